// The company test database of the appointment book's lists and reports.
#include "company_fixture.h"

#include <unistd.h>

#include "customers/customer_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::testing {

namespace fs = std::filesystem;

// Gives a test its own company database in a temporary folder and removes it afterwards. SetUp
// declares the tables, opens the installation, a company location and a stock location, and starts
// the session through which put and field work. Both address rows by record number, so what put
// returns can be handed to field.
Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

void CompanyTest::SetUp() {
    // mkdtemp replaces the six X characters inside this string, so it must be writable, and root_
    // can take the path only after the call.
    std::string pattern = (fs::temp_directory_path() / "torq-wip-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    declareTables(*catalogue);
    installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    shared_.emplace(*installation_, "STOCK", true);
    session_ = std::make_unique<db::Session>(*location_);
    session_->setDeleted(true);
}

// Releases what SetUp built in reverse order, users before what they use, and deletes the folder
// last. The error_code overload keeps a failed removal from throwing out of the teardown.
void CompanyTest::TearDown() {
    session_.reset();
    shared_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

long long CompanyTest::put(const std::string& table, const db::FieldValues& values) {
    db::Cursor& c = session_->use(table, "fixture_put");
    c.append(values);
    const long long row = c.recno();
    session_->close("fixture_put");
    return row;
}

Value CompanyTest::field(const std::string& table, long long row, const std::string& name) {
    db::Cursor& c = session_->use(table, "fixture_get");
    c.go(row);
    const Value v = c.value(name);
    session_->close("fixture_get");
    return v;
}

}  // namespace torq::service::testing
