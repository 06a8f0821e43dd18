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

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::app {

// A catalogue holding every subsystem's tables: the framework's system
// tables and error log, the shell's, the customers', the marketing's.
std::shared_ptr<db::Catalogue> declareAllTables();

// Adds every subsystem's forms to `forms` and its screens to the main menu
// (replacing entries of the same names).
void registerAllForms(framework::ui::FormRegistry& forms, shell::ScreenRegistry& screens);

// Adds the rows the subsystems need in the connected company when they are
// missing; runs at every start, after the company's settings rows. A
// catalogue declaring the ledger's integration record gl005 and period
// flags gl008 gets, when they are empty, a gl005 row for the company
// (current period: today's fiscal period) and a gl008 row with every period
// open.
void prepareCompany(db::Session& session);

}  // namespace torq::app
