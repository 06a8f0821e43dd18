// The company the service screen tests start from.
#include "service/ui/tests/support/service_company.h"

#include <memory>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"

namespace torq::service::ui::testing {

// Sets up the base tables, then the caller's tables in the order given, opens the location over
// them and points the form context at the members. Tests derive from this class, and the context's
// pointers hold only while the object lives.
ServiceCompany::ServiceCompany(std::initializer_list<DeclareTables> tables, const char* company) {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    for (DeclareTables declare : tables) declare(*catalogue);
    const std::string root = dir.path().toStdString();
    installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
    location.emplace(*installation, "COMPANY", true);
    app.appGlobals.gcdealercode = company;
    context.app = &app;
    context.messages = &messages;
    context.location = &*location;
    context.forms = &forms;
}

ServiceCompany::~ServiceCompany() {
    // The location was built on the installation, so it is reset first.
    location.reset();
    installation.reset();
}

}  // namespace torq::service::ui::testing
