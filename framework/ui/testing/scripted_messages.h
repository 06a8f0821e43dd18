// A message service for tests: boxes are answered from a script of expected
// questions, and a box nobody expected fails the running test at once and is
// closed as with Esc, so a test never waits for a user.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "framework/message_service.h"

namespace torq::framework::testing {

class ScriptedMessages : public MessageService {
  public:
    struct Shown {
        QString text;
        int type = 0;
        QString title;
    };

    // Installs itself as the default message service while it lives.
    ScriptedMessages();
    // Fails the test for every expectation that no box consumed.
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The next box must show a text containing `textPart` (empty matches any
    // text); it is answered with `answer` (mb::kAnswer*). Expectations are
    // consumed in order.
    ScriptedMessages& expect(const QString& textPart, int answer);

    int messageBox(const QString& text, int type, const QString& title) override;
    void notice(const QString& text, int milliseconds) override;
    void beep() override { ++beeps; }

    bool allAnswered() const { return script_.empty(); }
    // Fails the test for every expectation no box consumed, and drops them
    // (a run that stopped early can still be answered on its way out).
    void dropExpected();

    // A box nobody expected is closed as with Esc without failing the test,
    // while this is set: for a sweep that opens screens without the values
    // their callers give them, where what they say is not what is tested.
    bool escapeUnexpected = false;

    std::vector<Shown> shown;  // every box, in order
    QStringList notices;       // every transient notice, in order
    int beeps = 0;

  private:
    struct Expected {
        QString textPart;
        int answer;
    };
    std::deque<Expected> script_;
    MessageService* previous_;
};

}  // namespace torq::framework::testing
