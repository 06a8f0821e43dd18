// Writing, reading and clearing the login journal.
#include "framework/login_journal.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <algorithm>

#include "framework/security_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/lock_probe.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

constexpr const char* kTable = "APPLOGIN";

// The row's fields this workstation and process give.
db::FieldValues rowOf(const QString& userId, DateTime when) {
    return {{"cuserid", Value::character(userId.trimmed().left(kUserIdWidth).toStdString())},
            {"chost", Value::character(QSysInfo::machineHostName().left(kHostWidth).toStdString())},
            {"nprocessid", Value::numeric(Decimal::fromInt(QCoreApplication::applicationPid()))},
            {"tlogin", Value::dateTime(when)}};
}

}  // namespace

LoginJournal::LoginJournal(const db::Location& location, const QString& userId)
    : session_(std::make_unique<db::Session>(location)) {
    db::Cursor& logins = session_->use(kTable, "loginjournal");
    logins.append(rowOf(userId, DateTime::now()));
    recno_ = logins.recno();
    logins.lock();
}

void recordRefusedLogin(const db::Location& location, const QString& userId, DateTime when) {
    db::Session session(location);
    db::Cursor& logins = session.use(kTable, "refused");
    db::FieldValues row = rowOf(userId, when);
    row.push_back({"tlogout", Value::dateTime(when)});
    row.push_back({"lrefused", Value::logical(true)});
    logins.append(row);
}

RefusedStreak refusedStreak(const db::Location& location, const QString& userId) {
    RefusedStreak streak;
    db::Session session(location);
    session.setDeleted(true);
    session.setExact(true);
    db::Cursor& logins = session.use(kTable, "streak");
    logins.setOrder("CUSERID");
    const std::string key = userId.trimmed().toUpper().left(kUserIdWidth).toStdString();
    if (key.empty() || !logins.seek(key)) return streak;
    // Equal keys keep append order: the user's rows, oldest first.
    for (; !logins.eof() && QString::fromStdString(logins.text("cuserid")).trimmed().toUpper() ==
                                QString::fromStdString(key);
         logins.skip()) {
        if (!logins.logical("lrefused")) {
            streak = {};
            continue;
        }
        ++streak.refused;
        streak.last = std::max(streak.last, logins.dateTime("tlogin"));
    }
    return streak;
}

LoginJournal::~LoginJournal() {
    try {
        close();
    } catch (...) {
        // The row stays open; its lock goes with the session, so the
        // journal shows the sign-in as over and an administrator may
        // remove it.
    }
}

void LoginJournal::close() {
    if (closed_) return;
    closed_ = true;
    db::Cursor& logins = session_->cursor("loginjournal");
    logins.go(recno_);
    logins.replace("tlogout", DateTime::now());
    logins.unlock();
    session_->closeAll();
}

std::vector<LoginEntry> loginEntries(const db::Location& location) {
    std::vector<LoginEntry> entries;
    db::Session session(location);
    session.setDeleted(true);
    db::Cursor& logins = session.use(kTable, "logins");
    for (logins.goTop(); !logins.eof(); logins.skip(1)) {
        LoginEntry entry;
        entry.recno = logins.recno();
        entry.userId = QString::fromStdString(logins.text("cuserid")).trimmed();
        entry.host = QString::fromStdString(logins.text("chost")).trimmed();
        entry.processId = logins.integer("nprocessid");
        entry.login = logins.dateTime("tlogin");
        entry.logout = logins.dateTime("tlogout");
        // A running sign-in holds its row's lock; asking who holds it waits
        // for nothing and leaves the row as it is.
        entry.active = db::heldByAnother(logins);
        entry.refused = logins.logical("lrefused");
        entries.push_back(entry);
    }
    return entries;
}

bool removeLoginEntry(const db::Location& location, long long recno) {
    db::Session session(location);
    session.setDeleted(true);
    db::Cursor& logins = session.use(kTable, "logins");
    if (recno < 1 || recno > logins.recordCount()) return false;
    logins.go(recno);
    if (logins.isDeleted() || !logins.lock()) return false;
    logins.markDeleted();
    logins.unlock();
    return true;
}

}  // namespace torq::framework
