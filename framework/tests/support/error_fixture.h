// Test support for the error handler and marlock: a temporary installation
// whose system database has ERRORLOG, a small shared table, message boxes
// answered by script, and a handler that records the end of the program
// instead of ending the test.
#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::framework::testing {

// gl003: gl300 C(5) company, gl301 C(20) description, gl302 N(12,2)
// amount; no tag. Rows 1 to 3 exist: ("00001", "first", 1), ("00001",
// "second", 2), ("00001", "third", 3).
class ErrorFixture {
  public:
    ErrorFixture();
    // The same installation made in `root`, a folder the caller owns and
    // removes: a test whose process ends without its destructors has the
    // folder made where it can remove it afterwards.
    explicit ErrorFixture(const std::filesystem::path& root);
    ~ErrorFixture();

    // The location of an installation another fixture made at `root`, as a
    // second running copy of the program opens it.
    static db::Location reopen(const std::filesystem::path& root);

    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    // A new data session on the location, as another form or user has.
    std::unique_ptr<db::Session> newSession() const;

    // Every ERRORLOG row, field name to text (character fields trimmed,
    // numbers without decimals, memos whole), read in a session of its own.
    std::vector<QMap<QString, QString>> logRows() const;
    // The amount of gl003 row `recno` with two decimals ("2.00"), read in a
    // session of its own.
    QString amountOf(long long recno) const;

  private:
    void make(const std::filesystem::path& root);

    std::unique_ptr<QTemporaryDir> dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
};

// A message service whose boxes are answered from a script. Each expected
// box names a part of its text, the answer and an optional action run
// before answering (another process releasing a lock). A box nobody
// expected fails the test and is answered as closed with Esc.
class ScriptedBoxes : public MessageService {
  public:
    struct Shown {
        QString text;
        int type;
        QString title;
    };
    ~ScriptedBoxes() override;

    ScriptedBoxes& expect(const QString& textPart, int answer, std::function<void()> before = {});
    int messageBox(const QString& text, int type, const QString& title) override;
    void notice(const QString&, int) override {}
    void beep() override {}

    std::vector<Shown> shown;

  private:
    struct Expected {
        QString textPart;
        int answer;
        std::function<void()> before;
    };
    std::deque<Expected> script_;
};

// A handler whose quit() records the exit code; dataSessions() adds the
// sessions a test names to the error's own.
class RecordingHandler : public ErrorHandler {
  public:
    using ErrorHandler::ErrorHandler;
    std::vector<int> quits;
    std::vector<db::Session*> sessions;

  protected:
    void quit(int exitCode) override { quits.push_back(exitCode); }
    std::vector<db::Session*> dataSessions() const override;
};

}  // namespace torq::framework::testing
