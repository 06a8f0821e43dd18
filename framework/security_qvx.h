// The system's security object QVXSECURITY: the login against APPUSERS
// (passwords kept only as salted slow hashes), and the user's levels on
// secured resources from APPRITES. On a new installation the login first has
// the SUPERVISOR password set; there is no built-in password.
#pragma once

#include <memory>

#include "framework/login_journal.h"
#include "framework/password_hash.h"
#include "framework/security.h"

namespace torq::db {
class Location;
}

namespace torq::framework {

class MessageService;
class SignInThrottle;

// The hash an unknown user's password is checked against: made once per
// cost, of a random text no password matches, at `hasher`'s cost.
QString decoyHash(const PasswordHasher& hasher);

class QVXSECURITY : public csecurity {
  public:
    // The login. When no SUPERVISOR password is stored yet it is asked for
    // first (twice, the same and not empty) and stored as a hash. Then user
    // id and password are asked until they match a user of APPUSERS; a wrong
    // pair is refused with a message and asked again, and written to the
    // login journal. From the third wrong pair in a row of one user id on
    // (in the journal: across runs of the program), the next attempt for it
    // waits as `throttle` says (one on the wall clock when null): the prompt
    // shows the wait, and an attempt made before it is over is asked again
    // without being checked. A user id not on file costs the same password
    // check as one on file (against decoyHash). A sign-in adds its row to
    // the login journal and holds it until the logout. A database that another copy of the program still holds once
    // the backend's wait is over is never taken for a wrong password: the
    // login says so and asks again, counting no failure. When another copy
    // starting at the same moment stored the first SUPERVISOR password
    // meanwhile, that password is kept (the login says so) and asked for.
    // Null when the user cancels either prompt.
    static std::unique_ptr<QVXSECURITY> login(const db::Location& location, LoginPrompt& prompt,
                                              MessageService& messages,
                                              const PasswordHasher& hasher,
                                              SignInThrottle* throttle = nullptr);

    // Stores a new password for the user as a hash, adding the user's row
    // when there is none. False for an empty password.
    static bool setPassword(const db::Location& location, const QString& userId,
                            const QString& password, const PasswordHasher& hasher);

    QString cUserId() const override { return userId_; }
    bool lAdministrator() const override { return administrator_; }
    bool lGroupManager() const override { return groupManager_; }
    // Empty name: no restriction (0). An administrator, and "SUPERVISOR",
    // are allowed (1) everything; otherwise the APPRITES level of the name,
    // allowed when the user has no row for it.
    int GetPermission(const QString& securityName) const override;
    void SetSecurity(QObject* object) const override;
    // Ends the sign-in and closes its login journal row.
    void Logout() override;
    bool isSignedIn() const { return signedIn_; }

  private:
    QVXSECURITY(const db::Location& location, QString userId, bool administrator,
                bool groupManager);

    const db::Location& location_;
    QString userId_;
    bool administrator_;
    bool groupManager_;
    bool signedIn_ = true;
    std::unique_ptr<LoginJournal> journal_;
};

}  // namespace torq::framework
