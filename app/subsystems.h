// Every subsystem the program is built from, in one place: the tables each
// declares, the forms and main-menu entries each registers, and the rows
// each needs in a company. The start-up calls these once; a subsystem that
// lands adds its line here.
#pragma once

#include <memory>

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::framework {
class RunRegistry;
}

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
struct PeriodEndPasses;
class ScreenRegistry;
}

namespace torq::app {

// Adds every subsystem's forms to `forms` and its screens to the main menu
// (replacing entries of the same names; the administrator's Data Dictionary
// in the System group), and gives the main toolbar the shell's main-menu
// procedures.
void registerAllForms(framework::ui::FormRegistry& forms, shell::ScreenRegistry& screens);

// Adds every subsystem's runs a user waits on to `runs` (each with its
// caption and how the runs bench starts it).
void registerAllRuns(framework::RunRegistry& runs);

// Fills the month-end's and year-end's passes with each owner's (the
// shell's forms and runs call them through shell::PeriodEndPasses).
void registerPeriodEndPasses(shell::PeriodEndPasses& passes);

// Adds the rows the subsystems need in the connected company when they are
// missing; runs at every start, after the company's settings rows: the
// ledger's integration record gl005 (the company, current period today's
// fiscal period) and period flags gl008 (every period open), each when its
// table is empty; and the data dictionary's catalogue MdxDbc brought in line
// with the declarations (with the registry's system record), then the field
// metadata filled when the catalogue or the products changed, or when an
// object still has no row id (a start that ended before its fill).
void prepareCompany(db::Session& session);

}  // namespace torq::app
