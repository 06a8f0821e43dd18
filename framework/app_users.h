// The rules of user administration over APPUSERS, APPRITES and APPNAMES:
// who may manage whom, saving a user with rights in one unit of work, and
// the signed-in user's own password change. Passwords pass only through the
// hasher; none is returned, shown or logged.
#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "framework/password_hash.h"

namespace torq::db {
class Location;
}

namespace torq::framework {

class csecurity;

struct AppUser {
    QString userId;
    bool administrator = false;
    bool groupManager = false;
    QString options;    // access options, one character each
    QString warehouse;  // warehouse code
    // Level (security::kAllowed .. kHidden) per resource name of APPNAMES.
    QMap<QString, int> rights;
};

struct AppName {
    QString resource;
    QString description;
};

// The message every manager of users refuses an unauthorised user with.
inline constexpr const char* kAccessDenied = "Access denied!";

// True when the signed-in user may manage users and read the system's logs:
// an administrator or a group manager.
bool mayManageUsers(const csecurity* security);

class UserAdministration {
  public:
    // `actor` is the signed-in user, borrowed.
    UserAdministration(const db::Location& location, const csecurity& actor,
                       const PasswordHasher& hasher);

    // The users by id, and the names rights are given on by resource.
    std::vector<AppUser> users() const;
    std::vector<AppName> names() const;
    std::optional<AppUser> user(const QString& userId) const;

    // Adds or updates `user` with exactly its rights, in one unit of work.
    // A non-empty `password` (typed twice) is stored as a hash; a new user
    // must have one. Returns the refusal, nothing written: the actor is
    // neither administrator nor group manager; a group manager touches an
    // administrator or makes one; an empty id; a rights name not in
    // APPNAMES or a level outside 1..3; a missing or differing password.
    // Empty when saved.
    QString save(const AppUser& user, const QString& password, const QString& confirmation);
    // Removes the user and its rights; refused as save, and for SUPERVISOR
    // and the signed-in user. Empty when removed.
    QString remove(const QString& userId);

  private:
    QString refusalFor(const QString& userId, bool makesAdministrator) const;

    const db::Location& location_;
    const csecurity& actor_;
    PasswordHasher hasher_;
};

// The signed-in user's password change: the old password must match the
// stored hash, the new one be typed twice alike and not be empty. Returns
// the refusal (nothing written) or empty when the new hash is stored.
QString changePassword(const db::Location& location, const QString& userId,
                       const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation, const PasswordHasher& hasher);

}  // namespace torq::framework
