// Scripted answers for message boxes in tests.
#include "framework/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

namespace torq::framework::testing {

ScriptedMessages::ScriptedMessages() : previous_(setDefaultMessageService(this)) {}

ScriptedMessages::~ScriptedMessages() {
    dropExpected();
    setDefaultMessageService(previous_);
}

void ScriptedMessages::dropExpected() {
    for (const auto& e : script_)
        ADD_FAILURE() << "expected message box never shown: " << e.textPart.toStdString();
    script_.clear();
}

ScriptedMessages& ScriptedMessages::expect(const QString& textPart, int answer) {
    script_.push_back({textPart, answer});
    return *this;
}

int ScriptedMessages::messageBox(const QString& text, int type, const QString& title) {
    shown.push_back({text, type, title});
    if (script_.empty()) {
        if (escapeUnexpected) return mb::escapeAnswer(type);
        ADD_FAILURE() << "unanswered message box: \"" << text.toStdString() << "\" (type " << type
                      << ", title \"" << title.toStdString() << "\")";
        return mb::escapeAnswer(type);
    }
    const Expected next = script_.front();
    script_.pop_front();
    if (!text.contains(next.textPart)) {
        ADD_FAILURE() << "message box \"" << text.toStdString() << "\" shown where \""
                      << next.textPart.toStdString() << "\" was expected";
        return mb::escapeAnswer(type);
    }
    return next.answer;
}

void ScriptedMessages::notice(const QString& text, int) {
    notices << text;
}

}  // namespace torq::framework::testing
