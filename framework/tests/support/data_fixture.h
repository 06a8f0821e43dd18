// Test support for the data environments and data behaviours: a temporary
// installation whose catalogue declares the system tables and a few tables
// of the database catalogue, an owner object holding a data session, an
// application object without screens, and a message service that records
// boxes and notices.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "framework/application.h"
#include "framework/data_owner.h"
#include "framework/message_service.h"
#include "framework/utility.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::framework::testing {

// Boxes answered with the Esc answer; every box and notice is recorded.
class RecordingMessages : public MessageService {
  public:
    struct Shown {
        QString text;
        int type;
        QString title;
    };
    int messageBox(const QString& text, int type, const QString& title) override {
        shown.push_back({text, type, title});
        return mb::escapeAnswer(type);
    }
    void notice(const QString& text, int) override { notices << text; }
    void beep() override { ++beeps; }
    std::vector<Shown> shown;
    QStringList notices;
    int beeps = 0;
};

// The status bar and wait window of a test: each text shown is recorded.
class RecordingStatus : public StatusText {
  public:
    QString text() const override { return text_; }
    void setText(const QString& text) override {
        text_ = text;
        history << text;
    }
    QString text_;
    QStringList history;
};
class RecordingWait : public WaitWindow {
  public:
    void show(const QString& text) override {
        shown_ = text;
        history << text;
    }
    void clear() override {
        shown_.clear();
        history << QStringLiteral("<clear>");
    }
    QString shown_;
    QStringList history;
};

// An application object of the core without screens: nothing of the
// sign-in runs; it only carries luselocaldata, cmessageclass, the message
// service and the status and wait windows.
class CoreApplication : public capplication {
  public:
    explicit CoreApplication(const ApplicationEnvironment& env) : capplication(env) {}

  protected:
    std::unique_ptr<csecurity> createSecurity() override;
    void openForm(const QString&) override {}
    void runEventLoop() override {}
    void endEventLoop() override {}
    bool releaseforms() override { return true; }
    bool activeFormIsModal() const override { return false; }
};

// The owner of data environments and behaviours: a form's stand-in.
class DataOwner : public QObject, public DataSessionOwner {
  public:
    explicit DataOwner(db::Session* session, capplication* app = nullptr)
        : session_(session), app_(app) {}
    db::Session* dataSession() override { return session_; }
    capplication* application() const override { return app_; }

  private:
    db::Session* session_;
    capplication* app_;
};

// Company tables of the catalogue's names, each C fields only:
//   de001 (de100 C(5)), co001 (co100 C(5)), cu001 (cu100 C(5), cu101 C(10);
//   tag CU001A), pr001/pr002 and sr001/sr002 in the catalogue's relation
//   shapes (below), tp001 (tp100 C(5), tp101 C(10), tp102 M; tags TP001A
//   on tp100, TP001N on UPPER(tp101)) for the behaviours, tx001 a table
//   outside the catalogue, tq001 (tq100 C(5)) whose delete trigger refuses
//   the rows holding "KEEP", the views lv_x and px over tp001 (key
//   fields tp100,tp101; tp101 updatable) and lv_tp over the tp001 rows
//   whose key and name begin with its parameters pkey and pname.
//   sr001: sr100 C(5), sr101 C(8), sr102 C(3), sr103 C(20); sr002: sr100,
//   sr101, sr102, sr203 C(3) line, sr204 C(20); tag Sr002b on
//   sr100+sr101+sr102+sr203.
// System tables: APPUSERS, APPRITES, ERRORLOG, APPAUDIT, APPIDS.
class DataFixture {
  public:
    DataFixture();
    ~DataFixture();

    static std::shared_ptr<db::Catalogue> catalogue();
    // The location of the fixture's installation at `root`, as another
    // running copy opens it.
    static db::Location reopen(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    const db::Location& location() const { return *location_; }
    db::Session& session() { return *session_; }
    std::unique_ptr<db::Session> newSession() const;

  private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::framework::testing
