// The security object: the signed-in user and the levels the user has on
// named resources. Creating one is the login; the application object holds
// it from the login to the logout.
#pragma once

#include <QString>
#include <optional>

class QObject;

namespace torq::framework {

// Security levels a secured object carries in its `nSecurity` property.
namespace security {
inline constexpr int kNoRestriction = 0;
inline constexpr int kAllowed = 1;
inline constexpr int kReadOnly = 2;  // visible but not usable
inline constexpr int kHidden = 3;    // hidden, no access
}  // namespace security

class csecurity {
  public:
    virtual ~csecurity() = default;
    // The signed-in user's id as stored in APPUSERS (at most 30 characters).
    virtual QString cUserId() const = 0;
    virtual bool lAdministrator() const = 0;
    virtual bool lGroupManager() const = 0;
    // The user's level (security::k*) for a security name; an empty name
    // gives kNoRestriction.
    virtual int GetPermission(const QString& securityName) const = 0;
    // Sets the QObject properties "nSecurity" from "cSecurity" and, where the
    // object has them, "nAddRight", "nEditRight" and "nDeleteRight" from
    // "cAddSecurity", "cEditSecurity" and "cDeleteSecurity". An empty name
    // leaves its level unchanged.
    virtual void SetSecurity(QObject* object) const = 0;
    // Ends the sign-in; called once by the application's cleanup.
    virtual void Logout() = 0;
};

// What the login asks the user. The running program shows dialogs; tests
// answer by script.
class LoginPrompt {
  public:
    struct Credentials {
        QString userId;
        QString password;
    };
    struct NewPassword {
        QString password;
        QString confirmation;
    };
    virtual ~LoginPrompt() = default;
    // Asks for a user id and password. `message` says why it asks again
    // (empty the first time); `userId` is the id to offer. Nullopt when the
    // user cancels.
    virtual std::optional<Credentials> askLogin(const QString& message, const QString& userId) = 0;
    // Asks for a new password for `userId`, typed twice. `message` says why
    // it asks again. Nullopt when the user cancels.
    virtual std::optional<NewPassword> askNewPassword(const QString& userId,
                                                      const QString& message) = 0;
};

}  // namespace torq::framework
