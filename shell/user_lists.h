// The lists of authorised users: the view `users` of the company database's
// catalogue (one row per user that may log in) and the work table the user
// list misc/usr110 fills from APPUSERS.
#pragma once

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::shell {

// Declares the view `users`: `cuserid` of every APPUSERS row not marked
// deleted, in the order of the upper-cased user id; read-only (it sends no
// updates). Throws DbError when it is declared already.
void declareUserViews(db::Catalogue& catalogue);

// Creates the work table `oGrid` (cusername C(30)) in the session and adds
// the user id of every APPUSERS row not marked deleted, in order 1 (the
// upper-cased user id); APPUSERS is closed again. Returns oGrid on its
// first row.
db::Cursor& fillUserGrid(db::Session& session);

// True when the installation's company location table DE_SETUP has no row.
bool locationTableEmpty(db::Session& session);

}  // namespace torq::shell
