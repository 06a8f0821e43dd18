// The login and the rights of the signed-in user.
#include "framework/security_qvx.h"

#include <QObject>
#include <QRandomGenerator>
#include <QVariant>
#include <map>
#include <mutex>

#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/sign_in_throttle.h"
#include "framework/string_table.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

const QString kSupervisor = QStringLiteral("SUPERVISOR");

std::string padUpper(const QString& text, int width) {
    return text.trimmed().toUpper().leftJustified(width, ' ', true).toStdString();
}

// Positions `users` on the row of `userId` (whole id, any case); false at
// end of file when there is none.
bool seekUser(db::Cursor& users, const QString& userId) {
    users.setOrder("CUSERID");
    return users.seek(padUpper(userId, kUserIdWidth));
}

// A database another copy of the program still holds once the wait for it
// is over: the login says so and asks again, never taking it for a wrong
// password.
bool isBusy(const db::DbError& e) {
    return e.number() == db::err::kFileInUseByAnother || e.number() == db::err::kRecordInUse ||
           e.number() == db::err::kFileInUse;
}
const QString kBusyText = QStringLiteral(
    "The company's data is in use by another copy of the program: please try again.");

// Two copies of a new installation both asking for the first SUPERVISOR
// password: the second keeps the first's.
const QString kSetMeanwhileText = QStringLiteral(
    "The SUPERVISOR password was set meanwhile by another copy of the program: sign in with that "
    "password.");

// What the login says while a failed sign-in's wait is running.
QString waitText(int seconds) {
    return QStringLiteral("Too many failed sign-ins: please wait %1 second%2, then try again.")
        .arg(seconds)
        .arg(seconds == 1 ? "" : "s");
}

}  // namespace

QVXSECURITY::QVXSECURITY(const db::Location& location, QString userId, bool administrator,
                         bool groupManager)
    : location_(location),
      userId_(std::move(userId)),
      administrator_(administrator),
      groupManager_(groupManager) {}

namespace {

enum class Stored { stored, alreadySet, failed };

// Stores the hash of `password` for `userId` under the user table's write
// lock, adding the user's row when there is none; with `keepSet` a
// password already stored (by another copy starting at the same moment) is
// kept and alreadySet given.
Stored storePassword(const db::Location& location, const QString& userId, const QString& password,
                     const PasswordHasher& hasher, bool keepSet) {
    if (password.isEmpty()) return Stored::failed;
    const QString hash = hasher.hash(password);
    if (hash.isEmpty()) return Stored::failed;
    db::Session session(location);
    db::Session::Transaction transaction(session);
    db::holdWriteLock(session, "APPUSERS");
    db::Cursor& users = session.use("APPUSERS", "users");
    if (!seekUser(users, userId)) {
        const bool supervisor = userId.trimmed().toUpper() == kSupervisor;
        users.append({{"cuserid", Value::character(userId.trimmed().toStdString())},
                      {"coptions",
                       Value::character(std::string(kAccessOptionsWidth, supervisor ? '1' : '0'))},
                      {"cwharehouse", Value::character("Main")},
                      {"lAdministrator", Value::logical(supervisor)}});
    } else if (keepSet && !users.text("cpassword").empty()) {
        return Stored::alreadySet;
    }
    users.replace("cpassword", Value::character(hash.toStdString()));
    transaction.commit();
    return Stored::stored;
}

}  // namespace

bool QVXSECURITY::setPassword(const db::Location& location, const QString& userId,
                              const QString& password, const PasswordHasher& hasher) {
    return storePassword(location, userId, password, hasher, false) == Stored::stored;
}

QString decoyHash(const PasswordHasher& hasher) {
    // One per cost, made once: an unknown user's password is checked
    // against it, at the same cost as a known user's.
    static std::mutex guard;
    static std::map<std::pair<unsigned long long, std::size_t>, QString> decoys;
    const std::lock_guard lock(guard);
    QString& decoy = decoys[{hasher.cost().opsLimit, hasher.cost().memLimit}];
    if (decoy.isEmpty()) {
        QByteArray random(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()),
                                              random.size() / int(sizeof(quint32)));
        decoy = hasher.hash(QString::fromLatin1(random.toBase64()));
    }
    return decoy;
}

std::unique_ptr<QVXSECURITY> QVXSECURITY::login(const db::Location& location, LoginPrompt& prompt,
                                                MessageService& messages,
                                                const PasswordHasher& hasher,
                                                SignInThrottle* throttle) {
    SignInThrottle ownThrottle;
    SignInThrottle& wait = throttle ? *throttle : ownThrottle;
    const QString title = applicationName();
    {
        bool supervisorSet = false;
        for (;;) {
            try {
                db::Session session(location);
                db::Cursor& users = session.use("APPUSERS", "users");
                supervisorSet = seekUser(users, kSupervisor) && !users.text("cpassword").empty();
                break;
            } catch (const db::DbError& e) {
                if (!isBusy(e)) throw;
                messages.messageBox(kBusyText, mb::kExclamation, title);
            }
        }
        QString why;
        while (!supervisorSet) {
            const auto chosen = prompt.askNewPassword(kSupervisor, why);
            if (!chosen) return nullptr;
            if (chosen->password.isEmpty()) {
                why = "The password cannot be empty.";
                continue;
            }
            if (chosen->password != chosen->confirmation) {
                why = "The two passwords are not the same.";
                continue;
            }
            try {
                const Stored stored =
                    storePassword(location, kSupervisor, chosen->password, hasher, true);
                if (stored == Stored::stored) break;
                if (stored == Stored::alreadySet) {
                    messages.messageBox(kSetMeanwhileText, mb::kExclamation, title);
                    break;
                }
                why = "The password could not be stored.";
            } catch (const db::DbError& e) {
                if (!isBusy(e)) throw;
                why = kBusyText;
            }
        }
    }

    QString why;
    QString lastUser = kSupervisor;
    for (;;) {
        const auto given = prompt.askLogin(why, lastUser);
        if (!given) return nullptr;
        lastUser = given->userId.trimmed();
        try {
            // An attempt before the user's wait is over is not checked at
            // all; the wait is the journal's, so it outlives the program.
            const RefusedStreak streak = refusedStreak(location, lastUser);
            if (const int seconds = wait.remainingSeconds(streak.refused, streak.last);
                seconds > 0) {
                why = waitText(seconds);
                continue;
            }
            db::Session session(location);
            db::Cursor& users = session.use("APPUSERS", "users");
            const bool found = !lastUser.isEmpty() && seekUser(users, lastUser);
            const QString stored =
                found ? QString::fromStdString(users.text("cpassword")) : QString();
            // A user id not on file costs the same check as one on file:
            // the answer's time tells nothing of which ids exist.
            const bool verified = hasher.verify(stored.isEmpty() ? decoyHash(hasher) : stored,
                                                given->password);
            if (!stored.isEmpty() && verified) {
                if (hasher.needsRehash(stored)) {
                    const QString renewed = hasher.hash(given->password);
                    // The stronger hash waits for the next sign-in when
                    // another copy holds the table now.
                    try {
                        if (!renewed.isEmpty())
                            users.replace("cpassword", Value::character(renewed.toStdString()));
                    } catch (const db::DbError& e) {
                        if (!isBusy(e)) throw;
                    }
                }
                std::unique_ptr<QVXSECURITY> signedIn(new QVXSECURITY(
                    location, QString::fromStdString(users.text("cuserid")),
                    users.logical("lAdministrator"), users.logical("lGroupManager")));
                session.closeAll();
                signedIn->journal_ = std::make_unique<LoginJournal>(location, signedIn->userId_);
                return signedIn;
            }
            recordRefusedLogin(location, lastUser, wait.now());
        } catch (const db::DbError& e) {
            if (!isBusy(e)) throw;
            why = kBusyText;
            continue;
        }
        messages.messageBox("The user ID or password is not correct.", mb::kExclamation, title);
        const RefusedStreak streak = refusedStreak(location, lastUser);
        const int seconds = wait.remainingSeconds(streak.refused, streak.last);
        why = seconds > 0 ? waitText(seconds) : QStringLiteral("Please try again.");
    }
}

void QVXSECURITY::Logout() {
    signedIn_ = false;
    if (journal_) journal_->close();
}

int QVXSECURITY::GetPermission(const QString& securityName) const {
    if (securityName.trimmed().isEmpty()) return security::kNoRestriction;
    if (administrator_ || userId_.trimmed().toUpper() == kSupervisor) return security::kAllowed;
    db::Session session(location_);
    db::Cursor& rights = session.use("APPRITES", "security");
    rights.setOrder("IDNAME");
    if (!rights.seek(padUpper(userId_, kUserIdWidth) + padUpper(securityName, kResourceWidth)))
        return security::kAllowed;
    const long long level = rights.integer("nrights");
    return level >= security::kAllowed && level <= security::kHidden ? int(level)
                                                                     : security::kHidden;
}

void QVXSECURITY::SetSecurity(QObject* object) const {
    if (!object) return;
    static const std::pair<const char*, const char*> levels[] = {
        {"cSecurity", "nSecurity"},
        {"cAddSecurity", "nAddRight"},
        {"cEditSecurity", "nEditRight"},
        {"cDeleteSecurity", "nDeleteRight"},
    };
    for (const auto& [name, level] : levels) {
        const QVariant securityName = object->property(name);
        if (!securityName.isValid() || securityName.toString().trimmed().isEmpty()) continue;
        object->setProperty(level, GetPermission(securityName.toString()));
    }
}

}  // namespace torq::framework
