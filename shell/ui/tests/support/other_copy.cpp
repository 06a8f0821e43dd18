// The other copy's side: the disabled test it runs, and its start.
#include "other_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"

namespace torq::shell::ui::testing {

namespace {

void serve() {
    using torq::testing::reply;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    std::unique_ptr<db::Session> session;
    int units = 0;  // numbered on from one command to the next
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string argument, folder;
        words >> argument >> folder;
        if (command == "open") {
            auto catalogue = std::make_shared<db::Catalogue>();
            framework::declareSystemTables(*catalogue);
            framework::declareErrorLogTable(*catalogue);
            shell::declareTables(*catalogue);
            installation.emplace(argument, catalogue,
                                 torq::testing::databaseOptions(argument, false));
            location.emplace(*installation, folder);
            session = std::make_unique<db::Session>(*location);
            reply("ok");
        } else if (command == "use") {
            session->use(argument);
            reply("ok");
        } else if (command == "close") {
            session->close(argument);
            reply("ok");
        } else if (command == "units") {
            const int n = std::stoi(argument);
            db::Cursor& rows = session->use("cp001", "units_cp001");
            for (int i = 0; i < n; ++i) {
                const std::string unit = std::to_string(++units);
                db::Session::Transaction work(*session);
                for (int row = 0; row < 2; ++row)
                    rows.append(
                        {{"cp100", Value::character("UNIT")}, {"cp103", Value::character(unit)}});
                work.commit();
            }
            session->close("units_cp001");
            reply("ok");
        } else {
            reply("error unknown command " + command);
        }
    });
}

}  // namespace

TORQ_CHILD(ShellUiChild) {
    serve();
}

OtherCopy::OtherCopy(const std::filesystem::path& root, const std::filesystem::path& folder)
    : ChildProcess(torq::testing::ChildSteps{"ShellUiChild"}) {
    EXPECT_EQ("ok", send("open " + root.string() + " " + folder.string()));
}

}  // namespace torq::shell::ui::testing
