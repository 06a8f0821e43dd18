// The tables the application shell owns, declared once at start-up.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::shell {

// Declares the company settings (de001, de002, de000), the company
// connection tables (DE_SETUP, CO_SETUP, CO1SETUP, CO2SETUP, AppDirs) and
// the postal-code directory cp001, the lookup tables, the follow-up's
// history, journal and label rows (followup_rows.h), and the view `users`.
// Throws DbError when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::shell
