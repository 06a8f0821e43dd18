// User administration and the password change.
#include "framework/app_users.h"

#include "framework/security.h"
#include "framework/security_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

const QString kSupervisor = QStringLiteral("SUPERVISOR");

// Gives the form in which ids are looked up: trimmed, in capitals, filled with blanks or cut to
// `width`. A full-width key cannot match a longer id that merely begins the same.
std::string padUpper(const QString& text, int width) {
    return text.trimmed().toUpper().leftJustified(width, ' ', true).toStdString();
}

// On success the cursor stands on the user's row, and save, remove and changePassword then write
// to that current row. Nothing may move the cursor in between.
bool seekUser(db::Cursor& users, const QString& userId) {
    users.setOrder("CUSERID");
    return users.seek(padUpper(userId, kUserIdWidth));
}

// Ignores case and outer blanks, as padUpper does, so the checks made with it agree with what
// seekUser finds.
bool sameId(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Copies the current row without its password hash. The rights stay empty here; users() fills them
// from APPRITES.
AppUser readUser(const db::Cursor& users) {
    AppUser user;
    user.userId = QString::fromStdString(users.text("cuserid"));
    user.administrator = users.logical("lAdministrator");
    user.groupManager = users.logical("lGroupManager");
    user.options = QString::fromStdString(users.text("coptions"));
    user.warehouse = QString::fromStdString(users.text("cwharehouse"));
    return user;
}

QString toQ(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

}  // namespace

// A null pointer, meaning nobody is signed in, is refused like a user without either role.
bool mayManageUsers(const csecurity* security) {
    return security && (security->lAdministrator() || security->lGroupManager());
}

UserAdministration::UserAdministration(const db::Location& location, const csecurity& actor,
                                       const PasswordHasher& hasher)
    : location_(location), actor_(actor), hasher_(hasher) {}

std::vector<AppUser> UserAdministration::users() const {
    std::vector<AppUser> out;
    db::Session session(location_);
    db::Cursor& users = session.use("APPUSERS", "users");
    db::Cursor& rights = session.use("APPRITES", "rights");
    users.setOrder("CUSERID");
    rights.setOrder("IDNAME");
    for (users.goTop(); !users.eof(); users.skip(1)) {
        AppUser user = readUser(users);
        const std::string key = padUpper(user.userId, kUserIdWidth);
        // The id alone is the leading part of the IDNAME key, so the seek lands on the user's
        // first right. The rows of one id lie together in that order, and the loop stops at the
        // first row of another id. A user without rights keeps an empty map.
        if (rights.seek(key)) {
            for (; !rights.eof() && padUpper(toQ(rights.text("cuserid")), kUserIdWidth) == key;
                 rights.skip(1))
                user.rights.insert(toQ(rights.text("cresource")).toUpper(),
                                   int(rights.integer("nrights")));
        }
        out.push_back(user);
    }
    return out;
}

std::vector<AppName> UserAdministration::names() const {
    std::vector<AppName> out;
    db::Session session(location_);
    db::Cursor& names = session.use("APPNAMES", "names");
    names.setOrder("CRESOURCE");
    for (names.goTop(); !names.eof(); names.skip(1))
        out.push_back({toQ(names.text("cresource")), toQ(names.text("cdescript"))});
    return out;
}

// Reads the complete list through users() and returns a copy, so the result stays valid after the
// session is closed.
std::optional<AppUser> UserAdministration::user(const QString& userId) const {
    for (const AppUser& user : users())
        if (sameId(user.userId, userId)) return user;
    return std::nullopt;
}

// Returns the reason for a refusal, or an empty string when the actor may go on. save and remove
// both call it before they open a cursor for writing.
QString UserAdministration::refusalFor(const QString& userId, bool makesAdministrator) const {
    if (!mayManageUsers(&actor_)) return QString::fromLatin1(kAccessDenied);
    // An administrator passes here, so the checks below concern group managers only.
    if (actor_.lAdministrator()) return {};
    if (makesAdministrator)
        return QStringLiteral("Only an administrator can grant administrator rights.");
    // The stored flag counts, not the one submitted: otherwise a group manager could change an
    // administrator by sending the record with the flag turned off. SUPERVISOR is protected by
    // name, even when it has no row or no flag.
    const std::optional<AppUser> stored = user(userId);
    if ((stored && stored->administrator) || sameId(userId, kSupervisor))
        return QStringLiteral("Only an administrator can change an administrator.");
    return {};
}

// Makes every check and hashes the password before the unit of work begins, so a refusal has
// nothing to undo. The result is the message to show, or empty on success.
QString UserAdministration::save(const AppUser& user, const QString& password,
                                 const QString& confirmation) {
    const QString id = user.userId.trimmed();
    if (const QString refusal = refusalFor(id, user.administrator); !refusal.isEmpty())
        return refusal;
    if (id.isEmpty()) return QStringLiteral("The user ID cannot be empty.");
    if (id.size() > kUserIdWidth) return QStringLiteral("The user ID is too long.");
    QStringList known;
    for (const AppName& name : names()) known << name.resource.toUpper();
    for (auto it = user.rights.begin(); it != user.rights.end(); ++it) {
        // One unknown name refuses the whole save; no right is dropped silently. Both sides are
        // compared in capitals.
        if (!known.contains(it.key().trimmed().toUpper()))
            return QStringLiteral("%1 is not a secured name.").arg(it.key().trimmed());
        if (it.value() < security::kAllowed || it.value() > security::kHidden)
            return QStringLiteral("The rights of %1 must be 1, 2 or 3.").arg(it.key().trimmed());
    }
    // Two empty strings are equal, so an edit that leaves the password alone passes this check.
    if (password != confirmation) return QStringLiteral("The two passwords are not the same.");

    db::Session session(location_);
    db::Cursor& users = session.use("APPUSERS", "users");
    // Besides answering the question, this places the cursor on the row that the replace calls
    // below change.
    const bool exists = seekUser(users, id);
    if (!exists && password.isEmpty()) return QStringLiteral("A new user needs a password.");
    QString hash;
    if (!password.isEmpty()) {
        // An empty hash means that hashing failed. It has to be caught here, because further down
        // an empty hash stands for "keep the stored password".
        hash = hasher_.hash(password);
        if (hash.isEmpty()) return QStringLiteral("The password could not be stored.");
    }
    db::Cursor& rights = session.use("APPRITES", "rights");
    rights.setOrder("IDNAME");
    db::Session::Transaction unit(session);
    // A new row gets only its id here. The replace calls that follow fill in the rest, for new and
    // existing users alike.
    if (!exists) users.append({{"cuserid", Value::character(id.toStdString())}});
    users.replace("lAdministrator", Value::logical(user.administrator));
    users.replace("lGroupManager", Value::logical(user.groupManager));
    users.replace("coptions",
                  Value::character(user.options.left(kAccessOptionsWidth).toStdString()));
    users.replace("cwharehouse", Value::character(user.warehouse.trimmed().left(10).toStdString()));
    if (!hash.isEmpty()) users.replace("cpassword", Value::character(hash.toStdString()));
    // The rights are replaced as a set: all old rows are marked deleted, then the given ones
    // appended. A right absent from user.rights is thereby withdrawn. The loop needs a seek that
    // passes over marked rows, or it would never end.
    const std::string key = padUpper(id, kUserIdWidth);
    while (rights.seek(key)) rights.markDeleted();
    for (auto it = user.rights.begin(); it != user.rights.end(); ++it)
        rights.append({{"cuserid", Value::character(id.toStdString())},
                       {"cresource", Value::character(it.key().trimmed().toUpper().toStdString())},
                       {"nrights", Value::numeric(Decimal::fromInt(it.value()))}});
    unit.commit();
    return {};
}

QString UserAdministration::remove(const QString& userId) {
    // Passes false because a removal grants nothing; the protection of stored administrators still
    // applies.
    if (const QString refusal = refusalFor(userId, false); !refusal.isEmpty()) return refusal;
    // This holds for administrators too, whom refusalFor lets through.
    if (sameId(userId, kSupervisor)) return QStringLiteral("SUPERVISOR cannot be removed.");
    if (sameId(userId, actor_.cUserId()))
        return QStringLiteral("The signed-in user cannot be removed.");
    db::Session session(location_);
    db::Cursor& users = session.use("APPUSERS", "users");
    if (!seekUser(users, userId)) return QStringLiteral("There is no such user.");
    db::Cursor& rights = session.use("APPRITES", "rights");
    rights.setOrder("IDNAME");
    // The user row and its rights go in one unit, so no rights are left behind for a later user
    // with the same id.
    db::Session::Transaction unit(session);
    users.markDeleted();
    const std::string key = padUpper(userId, kUserIdWidth);
    while (rights.seek(key)) rights.markDeleted();
    unit.commit();
    return {};
}

QString changePassword(const db::Location& location, const QString& userId,
                       const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation, const PasswordHasher& hasher) {
    db::Session session(location);
    db::Cursor& users = session.use("APPUSERS", "users");
    // An unknown user yields an empty hash and so gets the same answer as a wrong password; the
    // message does not tell which ids exist.
    const QString stored =
        seekUser(users, userId) ? QString::fromStdString(users.text("cpassword")) : QString();
    if (stored.isEmpty() || !hasher.verify(stored, oldPassword))
        return QStringLiteral("The old password is not correct.");
    if (newPassword.isEmpty()) return QStringLiteral("The new password cannot be empty.");
    if (newPassword != confirmation)
        return QStringLiteral("The two new passwords are not the same.");
    const QString hash = hasher.hash(newPassword);
    if (hash.isEmpty()) return QStringLiteral("The password could not be stored.");
    // The cursor still stands on the row found by seekUser above.
    users.replace("cpassword", Value::character(hash.toStdString()));
    return {};
}

}  // namespace torq::framework
