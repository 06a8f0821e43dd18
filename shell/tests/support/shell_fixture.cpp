// The temporary company of the shell tests.
#include "shell_fixture.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/followup_rows.h"
#include "shell/postal_tables.h"

namespace torq::shell::testing {

std::shared_ptr<db::Catalogue> ShellTest::catalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declarePostalCodeTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Customers});
    shell::declareFollowUpRows(*catalogue);
    return catalogue;
}

ShellTest::ShellTest() {
    auto catalogue = ShellTest::catalogue();
    db::DatabaseOptions options = torq::testing::databaseOptions(dir_.path().toStdString(), true);
    installation_.emplace(dir_.path().toStdString(), catalogue, options);
    location_.emplace(*installation_, "COMPANY", true);
    session_ = std::make_unique<db::Session>(*location_);
}

ShellTest::~ShellTest() {
    session_.reset();
    location_.reset();
    installation_.reset();
}

std::unique_ptr<db::Session> ShellTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

void ShellTest::add(const char* table, const db::FieldValues& values) const {
    db::Session writer(*location_);
    writer.use(table).append(values);
}

Value text(const char* s) {
    return Value::character(s);
}

}  // namespace torq::shell::testing
