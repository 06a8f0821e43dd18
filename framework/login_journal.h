// The login journal APPLOGIN: every sign-in adds a row naming the user, the
// workstation and the process, and holds that row's lock until the logout
// closes the row; every refused sign-in adds a row marked refused. The lock dies with the process, so a row whose lock can be
// taken by anyone else belongs to a sign-in that is over, however it ended.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {

// One open sign-in's row, held by this object's own data session.
class LoginJournal {
  public:
    // Adds the row of `userId` with this workstation's host name, this
    // process's id and the time, and locks it. Throws DbError when APPLOGIN
    // cannot be written.
    LoginJournal(const db::Location& location, const QString& userId);
    // Closes the row when the logout did not.
    ~LoginJournal();
    LoginJournal(const LoginJournal&) = delete;
    LoginJournal& operator=(const LoginJournal&) = delete;

    // Writes the logout time and lets the row go; once only.
    void close();
    long long recno() const { return recno_; }

  private:
    std::unique_ptr<db::Session> session_;
    long long recno_ = 0;
    bool closed_ = false;
};

struct LoginEntry {
    long long recno = 0;
    QString userId;
    QString host;
    long long processId = 0;
    DateTime login;
    DateTime logout;
    // The sign-in still holds its row: its program runs and has not logged
    // out.
    bool active = false;
    bool refused = false;  // a refused sign-in's row
};

// The journal's rows in the order they were added.
std::vector<LoginEntry> loginEntries(const db::Location& location);

// Adds the row of a refused sign-in of `userId` (as typed, known or not):
// this workstation, this process, `when` as its login and logout, refused.
// Throws DbError when APPLOGIN cannot be written.
void recordRefusedLogin(const db::Location& location, const QString& userId, DateTime when);

// The refused sign-ins of `userId` (letter case aside) since its last
// sign-in: how many, and when the last of them was.
struct RefusedStreak {
    int refused = 0;
    DateTime last;
};
RefusedStreak refusedStreak(const db::Location& location, const QString& userId);

// Removes the row `recno` when no running sign-in holds it (logged out, or
// its process is gone). False, removing nothing, while its sign-in holds it
// or when there is no such row.
bool removeLoginEntry(const db::Location& location, long long recno);

}  // namespace torq::framework
