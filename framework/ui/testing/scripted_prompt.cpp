// Scripted answers for the login.
#include "framework/ui/testing/scripted_prompt.h"

#include <gtest/gtest.h>

namespace torq::framework::testing {

std::optional<LoginPrompt::Credentials> ScriptedLoginPrompt::askLogin(const QString& message,
                                                                      const QString&) {
    ++loginsAsked;
    messages << message;
    if (logins.empty()) {
        ADD_FAILURE() << "login asked more often than scripted";
        return std::nullopt;
    }
    const auto answer = logins.front();
    logins.pop_front();
    if (afterLogin) afterLogin(loginsAsked);
    return answer;
}

std::optional<LoginPrompt::NewPassword> ScriptedLoginPrompt::askNewPassword(
    const QString& userId, const QString& message) {
    ++newPasswordsAsked;
    messages << message;
    if (newPasswords.empty()) {
        ADD_FAILURE() << "new password for " << userId.toStdString() << " asked unexpectedly";
        return std::nullopt;
    }
    const auto answer = newPasswords.front();
    newPasswords.pop_front();
    return answer;
}

}  // namespace torq::framework::testing
