// The framework's system tables of users and rights, declared once for the
// system database: APPUSERS (one row per user, with the password's salted
// hash) and APPRITES (one row per user and secured resource).
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::framework {

inline constexpr int kUserIdWidth = 30;
inline constexpr int kResourceWidth = 40;
inline constexpr int kAccessOptionsWidth = 50;

// Declares APPUSERS and APPRITES in the catalogue's system database.
// Throws DbError when they are declared already.
void declareSystemTables(db::Catalogue& catalogue);

}  // namespace torq::framework
