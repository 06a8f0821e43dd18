// The temporary installation and sample catalogue of the table engine tests.
#include "db_fixture.h"

#include <unistd.h>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/db/session_impl.h"
#include "platform/testing/test_database.h"

namespace torq::db::testing {

// Supplies what the table engine tests run on: a temporary directory, a sample catalogue, and a
// fixture that stacks installation, location and session on top of them. Each layer is built from
// the one before, so they are set up in that order and taken down in reverse. The helpers make
// field values, append accounts, turn a DbError into its number, and reach below a session to
// query its connection directly.
TempDir::TempDir() {
    // mkdtemp() overwrites the six X's in place, so it needs a writable string, which afterwards
    // holds the path of the directory it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure instead of throwing, which a destructor must not do;
    // a directory that cannot be removed is simply left.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The step picks a stage of the schema. From step 2 on, tag GL001N is built on gl103 instead of
// gl102, gl001 gains the field gl1e1, and the table gl008 exists.
std::shared_ptr<Catalogue> sampleCatalogue(int step) {
    auto c = std::make_shared<Catalogue>();
    using F = FieldDecl;
    TableDecl gl001{
        "gl001",
        {F::character("gl100", 5, "Company"), F::character("gl101", 8, "Account"),
         F::character("gl102", 50, "Name"), F::character("gl103", 30, "Type"),
         F::numeric("gl104", 13, 2, "Balance"), F::logical("gl1d8", "Inactive")},
        {{"GL001A", "gl100+gl101"}, {"GL001N", step >= 2 ? "UPPER(gl103)" : "UPPER(gl102)"}}};
    if (step >= 2) gl001.fields.push_back(F::character("gl1e1", 4, "Tax class").addedIn(2));
    c->declare(DatabaseKind::Company, gl001);
    // STR() pads to a fixed width, so numbers inside the GL003A key sort by value: 9 becomes a
    // space and 9, which comes before 10. GL003F also carries a condition and covers only rows
    // with gl307 above 0.
    c->declare(
        DatabaseKind::Company,
        TableDecl{"gl003",
                  {F::character("gl300", 5), F::character("gl301", 8), F::numeric("gl302", 2),
                   F::numeric("gl303", 5), F::date("gl304"), F::character("gl306", 100),
                   F::numeric("gl307", 13, 2), F::character("gl308", 6)},
                  {{"GL003A", "gl300+gl301+STR(gl302,2)+STR(gl303,5)"},
                   {"GL003D", "gl300+gl308"},
                   {"GL003P", "gl307"},
                   {"GL003T", "gl304"},
                   {"GL003F", "gl301", "gl307 > 0"}}});
    c->declare(DatabaseKind::Company,
               TableDecl{"cu001",
                         {F::character("cu100", 5), F::character("cu101", 17),
                          F::character("cu103", 30), F::memo("cu1m1")},
                         {{"CU001A", "cu100+cu101", "", true}}});
    // Tags come in pairs, one on the field and one on the field plus 0, so the same values can be
    // ordered both directly and through an expression.
    c->declare(
        DatabaseKind::Company,
        TableDecl{
            "nb001",
            {F::numeric("big", 20, 2), F::numeric("whole", 20, 0), F::numeric("nine", 19, 0),
             F::numeric("edge", 18, 2)},
            {{"NBBIG", "big"}, {"NBBIGC", "big+0"}, {"NBEDGE", "edge"}, {"NBEDGEC", "edge+0"}}});
    // Makes two tables of the same shape under different names: pa8 gives pa008 with fields pa800,
    // pa801 and so on, and the tag pa008b on pa802.
    for (const char* p : {"pa8", "pa9"}) {
        std::string t = std::string(p) == "pa8" ? "pa008" : "pa009";
        std::string q(p);
        c->declare(DatabaseKind::Company,
                   TableDecl{t,
                             {F::character(q + "00", 5), F::character(q + "01", 5),
                              F::character(q + "02", 10), F::date(q + "03"),
                              F::numeric(q + "08", 10, 2), F::logical(q + "15")},
                             {{t + "b", q + "02"}}});
    }
    if (step >= 2)
        c->declare(DatabaseKind::Company,
                   TableDecl{"gl008", {F::logical("gl801"), F::logical("gl802")}, {}, 2});
    c->declare(DatabaseKind::System, TableDecl{"appusers", {F::character("cuserid", 30)}, {}});
    c->declare(DatabaseKind::Installation,
               TableDecl{"de_setup", {F::numeric("company", 1), F::character("path", 100)}, {}});
    return c;
}

Value text(const std::string& s) {
    return Value::character(s);
}
// Parses the decimal text directly, so an amount such as 12.34 never passes through binary
// floating point.
Value number(const std::string& s) {
    return Value::numeric(Decimal::parse(s));
}
Value day(int year, int month, int d) {
    return Value::date(Date::fromYmd(year, month, d));
}

void BackendTest::SetUp() {
    catalogue_ = sampleCatalogue();
    installation_.emplace(dir_.path(), catalogue_, options());
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<Session>(*location_);
}

// The session was built on the location and the location on the installation, so each is released
// before what it refers to.
void BackendTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
}

DatabaseOptions BackendTest::options(bool create) const {
    return torq::testing::databaseOptions(dir_.path(), create, GetParam());
}

// The caller owns the session and must let it go before TearDown, which destroys the location it
// was built on; a local in a test body does so.
std::unique_ptr<Session> BackendTest::newSession() const {
    return std::make_unique<Session>(*location_);
}

// Goes through the session's connections in order and returns the first whose database has the
// table. The reference is to the session's own connection, so it must not outlive the session.
backend::Connection& connectionHolding(Session& session, const std::string& table) {
    for (const auto& conn : session.impl().connections)
        if (conn->connection->hasTable(table)) return *conn->connection;
    throw std::logic_error("no connection holds " + table);
}

std::string firstValue(backend::Connection& connection, const std::string& sql) {
    auto stmt = connection.prepare(sql);
    EXPECT_TRUE(stmt->step()) << sql;
    return std::string(stmt->columnText(0));
}

// Returns 0 when nothing was thrown, so a comparison with an expected number fails then.
// Exceptions other than DbError pass through to the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

void addAccount(Cursor& cursor, const std::string& company, const std::string& account,
                const std::string& name, const std::string& amount) {
    cursor.append({{"gl100", text(company)},
                   {"gl101", text(account)},
                   {"gl102", text(name)},
                   {"gl104", number(amount)}});
}

}  // namespace torq::db::testing
