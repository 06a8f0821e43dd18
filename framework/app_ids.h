// Two tables of the framework's system database (QXSYS): the audit trail
// APPAUDIT, one row per audited change, which the audit trail viewer reads
// (nothing in the system writes it yet), and the key counters APPIDS, one
// row per named counter, from which nextAppId draws the sequence ids of
// subsystems 9 and 36 (key "VE001.VE100" for the vehicles' ve100).
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::framework {

inline constexpr int kAppIdKeyWidth = 30;
inline constexpr int kAppIdValueWidth = 15;

// Declares, by schema step 3:
// - appaudit: ccursor C(30) table of the changed row, malias M its alias,
//   cuserid C(30) who changed it, tchanged T when, caction C(10) kind of
//   change, ckeyvalue C(60) key value of the row, mvalue M the changed
//   fields (name, value after, value before); no tag.
// - appids: ckey C(30) the counter's key, cvalue C(15) the last value
//   handed out as 15 digits padded on the left with "0"; first tag CKEY on
//   UPPER(ckey), unique.
// Throws DbError 24 when either is declared already.
void declareAuditAndIdTables(db::Catalogue& catalogue);

// The next id of the counter `key` (compared in capitals, trimmed): the
// stored cvalue plus 1, as 15 digits padded with "0", written back under
// the row's lock; a missing row is inserted holding "000000000000001",
// which is then the id. The database's write lock is taken before the row
// is read, so two running copies never get the same id, and the unique tag
// keeps two first draws from both inserting (the second takes the first's
// row). Inside the session's unit of work the draw is part of it and undone
// with it; outside one it runs in a unit of its own. APPIDS is opened under
// an alias of its own and closed again; the selected alias stays selected.
// A row another user holds goes to the error handler as marlock's does.
// Throws DbError: 108 the database stays busy past the wait, 1 APPIDS not
// declared.
QString nextAppId(db::Session& session, const QString& key);

// The draws of nextAppId one after another inside the session's open unit
// of work, for a run that hands out many ids: the write lock is taken and
// APPIDS opened once, when the object is made, and the table stays open
// until it goes. Each next() is one draw as nextAppId makes it. Throws
// DbError 2052 when no unit of work is open, and as nextAppId does.
class AppIdDraws {
  public:
    AppIdDraws(db::Session& session, const QString& key);
    ~AppIdDraws();
    AppIdDraws(const AppIdDraws&) = delete;
    AppIdDraws& operator=(const AppIdDraws&) = delete;

    QString next();
    // `count` draws at once, in the order next() would hand them out, read
    // and written back in one go: the counter row moves on by `count`.
    // Empty for a count below 1.
    std::vector<QString> next(int count);

  private:
    struct Open;
    db::Session& session_;
    QString key_;
    std::string sought_;
    std::unique_ptr<Open> open_;
};

}  // namespace torq::framework
