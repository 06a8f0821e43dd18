// The company folder of the period-end tests.
#include "app/tests/support/period_end_fixture.h"

#include "app/all_tables.h"
#include "app/subsystems.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"

namespace torq::app::testing {

// Builds a real installation in a temporary folder, with location LOC1 and a session on it, and
// gives the tests short ways to write and read its tables. Session stands on location and location
// on installation, so they are made in that order and released in reverse. The helpers open a
// cursor under an alias of their own and close it again, leaving the tests' cursors alone.
Value text(const std::string& s) {
    return Value::character(s);
}
Value number(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

void PeriodEndTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString();
    catalogue = declareAllTables();
    installation = std::make_unique<db::Installation>(
        root, catalogue, torq::testing::databaseOptions(root, true));
    location = std::make_unique<db::Location>(*installation, "LOC1", true);
    session = std::make_unique<db::Session>(*location);
    registerPeriodEndPasses(passes);
}

// The record number is read before the close, because the cursor reference is not to be used after
// it.
long long PeriodEndTest::add(const std::string& table, const db::FieldValues& values) {
    db::Cursor& c = session->use(table, "test_add");
    c.append(values);
    const long long recno = c.recno();
    session->close("test_add");
    return recno;
}

std::vector<std::map<std::string, Value>> PeriodEndTest::rows(const std::string& table,
                                                              const std::string& field,
                                                              const std::string& key) {
    // Puts the session's settings back on return, so that hiding deleted rows here does not change
    // what the tested pass sees.
    db::Session::SettingsGuard guard(*session);
    session->setDeleted(true);
    db::Cursor& c = session->use(table, "test_rows");
    db::TableDecl decl;
    location->companyDatabase()->findTable(table, decl);
    std::vector<std::map<std::string, Value>> out;
    for (c.goTop(); !c.eof(); c.skip()) {
        // An empty `field` takes every live row; otherwise only the key is trimmed here, so "A1  "
        // finds a row whose text is "A1".
        if (!field.empty() && c.text(field) != utf8::trimRight(key)) continue;
        std::map<std::string, Value> row;
        for (const auto& f : decl.fields) row[f.name] = c.value(f.name);
        out.push_back(std::move(row));
    }
    session->close("test_rows");
    return out;
}

long long PeriodEndTest::stored(const std::string& table) {
    db::Session::SettingsGuard guard(*session);
    session->setDeleted(false);
    db::Cursor& c = session->use(table, "test_count");
    const long long n = c.recordCount();
    session->close("test_count");
    return n;
}

shell::PeriodEndRun PeriodEndTest::run(Date today, framework::RunProgress& progress) {
    return shell::PeriodEndRun{*session, kCompany, today, "TESTER", progress, {}};
}

// The session goes first because it refers to the location. Cursors and references taken from the
// old session are invalid afterwards.
void PeriodEndTest::reopen() {
    session.reset();
    location.reset();
    location = std::make_unique<db::Location>(*installation, "LOC1");
    session = std::make_unique<db::Session>(*location);
}

}  // namespace torq::app::testing
