// The other running copy of the program for the year-end tests: this test
// program again, running only YearEndChild, on the folder its parent names.
// Commands, one a line: "hold <table>" opens the table shared and keeps it
// ("held"); "roll" runs the rollover of the fiscal year 2024 and answers
// "done" or the first line of its refusal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "ledger/gl_yr.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "year_end_company.h"

namespace torq::ledger::year_end_testing {
namespace {

TORQ_CHILD(YearEndChild) {
    db::Installation installation(folder, yearEndCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string table;
        words >> table;
        if (command == "hold") {
            session.use(table, "held_" + table);
            reply("held");
        } else if (command == "roll") {
            PeriodEndContext context;
            context.company = kCompany;
            context.userId = "SUPERVISOR";
            context.today = Date::fromYmd(2025, 1, 3);
            reply("started");
            const PeriodEndResult r = gl_yr(session, context, kFiscalYear);
            if (r.done)
                reply("done");
            else
                reply(r.messages.empty()
                          ? "refused"
                          : r.messages[0].text.substr(0, r.messages[0].text.find('\r')));
        }
    });
}

}  // namespace
}  // namespace torq::ledger::year_end_testing
