// The framework's system tables of users and rights, declared once for the
// system database: APPUSERS (one row per user, with the password's salted
// hash), APPRITES (one row per user and secured resource), APPNAMES (the
// secured resources rights are given on) and APPLOGIN (one row per sign-in).
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::framework {

inline constexpr int kUserIdWidth = 30;
inline constexpr int kResourceWidth = 40;
inline constexpr int kAccessOptionsWidth = 50;
inline constexpr int kHostWidth = 40;
// The system database's schema step that added APPLOGIN's lrefused: the
// journal keeps every refused sign-in too.
inline constexpr int kRefusedLoginsStep = 6;

// Declares APPUSERS and APPRITES, and by schema step 5 APPNAMES (cresource,
// cdescript; tag CRESOURCE, unique) and APPLOGIN (cuserid, chost the
// workstation, nprocessid, tlogin, tlogout empty while signed in; tag
// CUSERID), with lrefused (a refused sign-in) by step 6, in the
// catalogue's system database.
// Throws DbError when they are declared already.
void declareSystemTables(db::Catalogue& catalogue);

}  // namespace torq::framework
