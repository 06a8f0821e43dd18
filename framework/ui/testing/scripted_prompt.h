// A login prompt for tests: answers from a script (nullopt entries cancel),
// and fails the test when asked more often than scripted.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "framework/security.h"

namespace torq::framework::testing {

class ScriptedLoginPrompt : public LoginPrompt {
  public:
    std::deque<std::optional<Credentials>> logins;
    std::deque<std::optional<NewPassword>> newPasswords;
    // Called with the login's number (1, 2 ...) after each answer is given.
    std::function<void(int)> afterLogin;

    int loginsAsked = 0;
    int newPasswordsAsked = 0;
    QStringList messages;  // the `message` of every prompt, in order

    std::optional<Credentials> askLogin(const QString& message, const QString& userId) override;
    std::optional<NewPassword> askNewPassword(const QString& userId,
                                              const QString& message) override;
};

}  // namespace torq::framework::testing
