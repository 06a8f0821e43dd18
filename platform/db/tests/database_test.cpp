// Declarations, database files and locations: checks of declarations,
// creation, upgrades in steps, refusal of newer files, name resolution.
#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using F = FieldDecl;
using DatabaseTest = BackendTest;

// Binary mode with raw buffer iterators skips no white space and changes no line ends, so the
// string holds the bytes exactly as stored. A file that cannot be opened reads as an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CatalogueTest, MalformedDeclarationsAreRefusedAndNotAdded) {
    struct Case {
        const char* what;
        TableDecl table;
        int error;
    };
    // Each row holds a table name, its fields and its tags, with one fault per row. The widths
    // probe the limits: 0 and 255 for text, 21 for a number, and four decimals in a number only
    // four wide. A key that names an unknown field has its own error, apart from a syntax error.
    const std::vector<Case> cases = {
        {"table name", {"9ab", {F::character("a", 1)}}, err::kSyntaxError},
        {"no fields", {"t1", {}}, err::kSyntaxError},
        {"field twice", {"t1", {F::character("a", 1), F::numeric("A", 2)}}, err::kSyntaxError},
        {"hidden name", {"t1", {F::character("_a", 1)}}, err::kSyntaxError},
        {"text width 0", {"t1", {F::character("a", 0)}}, err::kNumericOverflow},
        {"text width 255", {"t1", {F::character("a", 255)}}, err::kNumericOverflow},
        {"number width 21", {"t1", {F::numeric("a", 21)}}, err::kNumericOverflow},
        {"decimals too many", {"t1", {F::numeric("a", 4, 4)}}, err::kNumericOverflow},
        {"key syntax", {"t1", {F::character("a", 1)}, {{"k", "a+"}}}, err::kSyntaxError},
        {"key field", {"t1", {F::character("a", 1)}, {{"k", "a+b"}}}, err::kFieldNotFound},
        {"key function", {"t1", {F::character("a", 1)}, {{"k", "NOSUCH(a)"}}}, err::kSyntaxError},
        {"key types",
         {"t1", {F::character("a", 1), F::date("d")}, {{"k", "a+d"}}},
         err::kSyntaxError},
        {"FOR not logical", {"t1", {F::character("a", 1)}, {{"k", "a", "a"}}}, err::kSyntaxError},
        {"tag twice", {"t1", {F::character("a", 1)}, {{"k", "a"}, {"K", "a"}}}, err::kSyntaxError},
    };
    // One catalogue serves all rows, and most of them reuse the name t1. A refused table that
    // stayed behind would show up in the check for emptiness after the loop.
    Catalogue catalogue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            catalogue.declare(DatabaseKind::Company, c.table);
            // ADD_FAILURE records the failure and carries on, so one accepted row does not hide
            // the results of the rows after it.
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(c.error, e.number()) << e.what();
        }
    }
    EXPECT_TRUE(catalogue.tables(DatabaseKind::Company).empty());
    // Names ignore case: T1 is found as t1, and declaring t1 again throws even though its fields
    // differ. Each kind has its own set of tables, so System knows nothing of a Company table.
    catalogue.declare(DatabaseKind::Company, {"T1", {F::character("a", 1)}});
    EXPECT_NE(nullptr, catalogue.find(DatabaseKind::Company, "t1"));
    EXPECT_THROW(catalogue.declare(DatabaseKind::Company, {"t1", {F::character("b", 1)}}), DbError);
    EXPECT_EQ(nullptr, catalogue.find(DatabaseKind::System, "t1"));
}

TEST(CatalogueTest, VersionIsTheHighestStep) {
    EXPECT_EQ(1, sampleCatalogue(1)->version(DatabaseKind::Company));
    EXPECT_EQ(2, sampleCatalogue(2)->version(DatabaseKind::Company));
    // Versions are counted per kind: step 2 raises Company to 2 while System stays at 1.
    EXPECT_EQ(1, sampleCatalogue(2)->version(DatabaseKind::System));
}

TEST_P(DatabaseTest, CreatingADatabaseCreatesEveryDeclaredTable) {
    for (const TableDecl& t : catalogue_->tables(DatabaseKind::Company)) {
        Cursor& c = session_->use(t.name);
        EXPECT_EQ(0, c.recordCount()) << t.name;
        // The count must equal the declared fields alone, so internal columns such as _recno must
        // not be counted.
        EXPECT_EQ(t.fields.size(), static_cast<size_t>(c.fieldCount()));
    }
    EXPECT_EQ(1, location_->companyDatabase()->schemaVersion());
}

TEST_P(DatabaseTest, LocationResolvesBareAndPrefixedNames) {
    Location other(*installation_, "LOC2", true);
    {
        Session s(other);
        // The row goes into LOC2 only. The checks below tell the two gl001 tables apart by it.
        addAccount(s.use("gl001"), "02", "9000", "Elsewhere");
    }
    EXPECT_EQ(location_->companyDatabase(), location_->resolve("GL001").database);
    EXPECT_EQ(installation_->systemDatabase(), location_->resolve("APPUSERS").database);
    EXPECT_EQ(installation_->installationDatabase(), location_->resolve("de_setup").database);
    EXPECT_EQ(other.companyDatabase(), location_->resolve("LOC2\\gl001").database);
    // A full path is accepted too: either slash separates the parts, and the directory in the
    // middle, the extension and the case make no difference to the database found.
    EXPECT_EQ(other.companyDatabase(), location_->resolve("LOC2/TEMPLATE/GL001.DBF").database);
    // The second argument is an alias, which lets this gl001 stay open beside the one opened two
    // lines below.
    Cursor& elsewhere = session_->use("LOC2\\gl001", "gl001x");
    EXPECT_EQ("Elsewhere", elsewhere.text("gl102"));
    Cursor& here = session_->use("gl001");
    EXPECT_TRUE(here.eof());
    // Three ways to miss: an unknown table, an unknown location, and a known location without that
    // table. All must give the same error.
    for (const char* name : {"gl777", "NOWHERE\\gl001", "LOC2\\gl777"}) {
        try {
            location_->resolve(name);
            ADD_FAILURE() << name;
        } catch (const DbError& e) {
            EXPECT_EQ(err::kFileNotFound, e.number()) << name;
        }
    }
}

TEST_P(DatabaseTest, OlderDatabaseIsUpgradedInStepsKeepingItsRows) {
    addAccount(session_->use("gl001"), "01", "1000", "zulu", "5.00");
    // A session is built on a location and a location on an installation, so they are released in
    // reverse order. All must be gone before the files are opened again with other declarations.
    session_.reset();
    location_.reset();
    installation_.reset();

    auto step2 = sampleCatalogue(2);
    // With options(false) nothing new is created, so the version and the rows checked below come
    // from the database that step 1 left behind.
    Installation upgraded(dir_.path(), step2, options(false));
    Location loc(upgraded, "LOC1");
    EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
    Session s(loc);
    Cursor& gl = s.use("gl001");
    EXPECT_EQ("zulu", gl.text("gl102"));
    EXPECT_EQ(Decimal::parse("5.00"), gl.decimal("gl104"));
    EXPECT_EQ("    ", gl.padded("gl1e1"));  // the new field holds its empty value
    gl.replace("gl103", "ASSET");
    gl.setOrder("GL001N");  // now UPPER(gl103)
    // The key is found by its beginning: "ASS" matches "ASSET". The write to gl103 must therefore
    // have reached the tag under its new expression.
    EXPECT_TRUE(gl.seek("ASS"));
    // The table gl008 arrives with step 2, so the upgrade must create it, empty.
    EXPECT_EQ(0, s.use("gl008").recordCount());
}

TEST_P(DatabaseTest, AStepThatOnlyAppendsFieldsIsRecordedSoTheNextOpenFindsItDone) {
    // The two steps differ only in the column t102; the table and its tag T1A stay the same. No
    // new table or index can then stand in as a sign that the step was done.
    const auto catalogue = [](int step) {
        auto c = std::make_shared<Catalogue>();
        std::vector<FieldDecl> fields = {F::character("t100", 5), F::character("t101", 10)};
        if (step >= 2) fields.push_back(F::numeric("t102", 9, 2).addedIn(2));
        c->declare(DatabaseKind::Company, {"t1", fields, {{"T1A", "t100+t101"}}});
        return c;
    };
    TempDir dir;
    {
        Installation first(dir.path(), catalogue(1),
                           torq::testing::databaseOptions(dir.path(), true, GetParam()));
        Location loc(first, "LOC1", true);
        // The temporary Session lives until the end of this statement, so it is closed before the
        // location and installation it uses.
        Session(loc).use("t1").append({{"t100", text("A")}, {"t101", text("ONE")}});
    }
    // The first pass carries out the step and the second must find it recorded as done. Otherwise
    // the second would try to add t102 to a table that already has it.
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        Installation again(dir.path(), catalogue(2),
                           torq::testing::databaseOptions(dir.path(), false, GetParam()));
        Location loc(again, "LOC1");
        EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
        Session s(loc);
        Cursor& t1 = s.use("t1");
        EXPECT_EQ("ONE", t1.text("t101"));
        // Written in the first pass only. Reading 12.50 again in the second shows that the column
        // was kept and not filled afresh.
        if (open == 1) t1.replace("t102", Decimal::parse("12.50"));
        EXPECT_EQ(Decimal::parse("12.50"), t1.decimal("t102"));
    }
}

// A file of the first storage format: wide N fields as scaled integers and
// computed numeric keys as binary floating point. Opening it converts both.
TEST_P(DatabaseTest, OlderStorageFormatIsUpgradedToExactNumbers) {
    if (GetParam() != "sqlite")
        GTEST_SKIP() << "no server database was ever written in the first storage format";
    Cursor& nb = session_->use("nb001");
    // In cents these values end in 501, 500 and 502 and lie above 2^53, where doubles are 2 apart.
    // The odd one cannot be held, so as binary keys two of the three would coincide.
    for (const char* edge : {"123456789012345.01", "123456789012345.00", "123456789012345.02"})
        nb.append({{"edge", number(edge)}, {"whole", number("1234567890123456789")}});
    session_.reset();
    location_.reset();
    installation_.reset();
    {
        // The backend is opened directly, past the Database class, to turn the current file back
        // into the old layout. The connection closes at the end of this block, before the upgrade
        // opens the file.
        auto c = backend::backendFor(options(false))
                     ->open((dir_.path() / "LOC1" / "TEMPLATE" / "AUTO.db").string(), false);
        // A file without a format row counts as one of the first format.
        c->exec("DELETE FROM _torq_meta WHERE name = 'format'");
        // The index has to go first, because SQLite refuses to drop a column that an index still
        // uses.
        c->exec("DROP INDEX nb001__nbedgec");
        c->exec("ALTER TABLE nb001 DROP COLUMN _tag_nbedgec");
        c->exec("ALTER TABLE nb001 ADD COLUMN _tag_nbedgec REAL");
        c->exec("UPDATE nb001 SET _tag_nbedgec = edge / 100.0");
        c->exec(
            "CREATE INDEX nb001__nbedgec ON nb001(_tag_nbedgec) WHERE _tag_nbedgec IS NOT NULL");
        // SQLite cannot change the type of a column in place, so each one is copied into a new
        // integer column, dropped, and replaced by the copy under its name. NOT NULL needs the
        // default because the table already has rows. As substr counts from 1, starting at 2
        // leaves out the first stored character.
        for (const char* field : {"big", "whole", "nine"}) {
            std::string f(field);
            c->exec("ALTER TABLE nb001 ADD COLUMN old INTEGER NOT NULL DEFAULT 0");
            c->exec("UPDATE nb001 SET old = CAST(substr(" + f + ", 2) AS BIGINT)");
            c->exec("ALTER TABLE nb001 DROP COLUMN " + f);
            c->exec("ALTER TABLE nb001 RENAME COLUMN old TO " + f);
        }
    }
    Installation again(dir_.path(), catalogue_, options(false));
    Location loc(again, "LOC1");
    Session s(loc);
    Cursor& upgraded = s.use("nb001");
    upgraded.go(2);
    EXPECT_EQ(Decimal::parse("1234567890123456789"), upgraded.decimal("whole"));
    EXPECT_EQ(Decimal::parse("123456789012345.00"), upgraded.decimal("edge"));
    upgraded.setOrder("NBEDGEC");
    EXPECT_TRUE(upgraded.seek(Decimal::parse("123456789012345.01")));
    EXPECT_EQ(1, upgraded.recno());
    // This value lies between two stored cents, so an exact key must miss. Doubles of this size
    // are 1/64 apart, so .015 and .02 would both become .015625 and a binary key would report a
    // match.
    EXPECT_FALSE(upgraded.seek(Decimal::parse("123456789012345.015")));
    upgraded.go(2);
    // Nineteen nines exceed the signed 64-bit limit of about 9.22e18, so this value fits only if
    // the column is no longer a plain integer.
    upgraded.replace("whole", number("-9999999999999999999"));
    EXPECT_EQ(Decimal::parse("-9999999999999999999"), upgraded.decimal("whole"));
}

// A file of the second storage format: on a server the index of a tag
// that is not unique holds the key alone, so the server sorts a run of
// equal keys for the last row of it. Opening the file makes the indexes
// again with the record number after the key; the order stays.
TEST_P(DatabaseTest, SecondStorageFormatGetsIndexesListingTheRecordNumber) {
    Cursor& gl = session_->use("gl003");
    // Records 1 to 3 share the key B1 and record 4 has B0, which gives a run of equal keys whose
    // inner order can be checked.
    for (const char* batch : {"B1", "B1", "B1", "B0"})
        gl.append({{"gl300", text("01")}, {"gl308", text(batch)}, {"gl306", text("row")}});
    session_.reset();
    location_.reset();
    installation_.reset();
    const bool server = GetParam() != "sqlite";
    // A server knows the database by its place in the installation.
    const std::filesystem::path place = std::filesystem::path("LOC1") / "TEMPLATE" / "AUTO.db";
    // The same database is named in two ways: a relative place with forward slashes for a server,
    // a full path on disk for SQLite.
    const std::string file = server ? place.generic_string() : (dir_.path() / place).string();
    // The server's indexes of gl003 that list the record number, and those that do not.
    const auto indexes = [&](backend::Connection& c, bool listing) {
        std::vector<std::pair<std::string, std::string>> found;
        // The indexes of the primary key and of the deletion mark are left out because they belong
        // to no tag.
        auto stmt = c.prepare(
            "SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() "
            "AND tablename = 'gl003' AND indexname NOT IN ('gl003_pkey', 'gl003___deleted') "
            "ORDER BY indexname");
        while (stmt->step()) {
            std::string def(stmt->columnText(1));
            if ((def.find(", _recno)") != std::string::npos) == listing)
                found.emplace_back(std::string(stmt->columnText(0)), def);
        }
        return found;
    };
    {
        auto c = backend::backendFor(options(false))->open(file, false);
        // For SQLite this mark is the only change. On a server the indexes are also put back into
        // their old form below.
        c->exec("UPDATE _torq_meta SET value = '2' WHERE name = 'format'");
        if (server) {
            const auto listing = indexes(*c, true);
            // ASSERT ends the test here if the count is wrong, since the rest depends on having
            // rewritten all five.
            ASSERT_EQ(5u, listing.size());  // every tag of gl003
            for (const auto& [name, def] : listing) {
                std::string old = def;
                // The text ", _recno)" is 9 characters long, so a definition ending in "key,
                // _recno)" becomes "key)". It keeps the index name, which is why the old index is
                // dropped before the new one is made.
                old.replace(old.find(", _recno)"), 9, ")");
                c->exec("DROP INDEX " + name);
                c->exec(old);
            }
            EXPECT_EQ(5u, indexes(*c, false).size());
        }
    }
    Installation again(dir_.path(), catalogue_, options(false));
    Location loc(again, "LOC1");
    Session s(loc);
    Cursor& upgraded = s.use("gl003");
    if (server) {
        auto c = backend::backendFor(options(false))->open(file, false);
        EXPECT_EQ(5u, indexes(*c, true).size());
        EXPECT_TRUE(indexes(*c, false).empty());
    }
    upgraded.setOrder("GL003D", true);
    // The key starts with gl300 padded to five characters, so "01" takes three blanks before the
    // batch.
    ASSERT_TRUE(upgraded.seek("01   B1"));
    std::vector<long long> order;
    for (; !upgraded.eof(); upgraded.skip()) order.push_back(upgraded.recno());
    // In descending order the B1 rows come before B0, and equal keys run from the highest record
    // number down: 3, 2, 1, then 4.
    EXPECT_EQ((std::vector<long long>{3, 2, 1, 4}), order);
}

TEST_P(DatabaseTest, FailedUpgradeLeavesTheOlderDatabaseWhole) {
    Cursor& cu = session_->use("cu001");
    cu.append({{"cu100", text("01")}, {"cu101", text("A")}});
    // "A" and "a" are different values as stored, but UPPER makes them equal, so a unique tag on
    // UPPER(cu101) cannot be built over these two rows.
    cu.append({{"cu100", text("01")}, {"cu101", text("a")}});
    session_.reset();
    location_.reset();
    installation_.reset();
    // A new unique tag that the rows break: the whole step must fail.
    auto broken = sampleCatalogue(2);
    TableDecl t{"cu001x", {F::character("z", 1)}};
    broken->declare(DatabaseKind::Company, t);
    // A table cannot be declared twice, so changing cu001 means copying all declarations into a
    // fresh catalogue.
    auto upper = std::make_shared<Catalogue>();
    for (DatabaseKind k : {DatabaseKind::Installation, DatabaseKind::System})
        for (const TableDecl& d : broken->tables(k)) upper->declare(k, d);
    // The loop takes each declaration by value, so the tag is added to a copy and the source
    // catalogue stays as it was.
    for (TableDecl d : broken->tables(DatabaseKind::Company)) {
        if (d.name == "cu001") d.tags.push_back({"CU001U", "UPPER(cu101)", "", true});
        upper->declare(DatabaseKind::Company, d);
    }
    Installation inst(dir_.path(), sampleCatalogue(1), options(false));
    try {
        Installation again(dir_.path(), upper, options(false));
        // The company database is opened, and so upgraded, only by this call; the constructor
        // above does not touch it.
        again.companyDatabase("LOC1");
        ADD_FAILURE() << "upgrade over duplicate keys succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kUniquenessViolated, e.number());
    }
    Location loc(inst, "LOC1");
    // Had the failed step left version 2 behind, the step 1 catalogue would be refused here as too
    // old for the database.
    EXPECT_EQ(1, loc.companyDatabase()->schemaVersion());
    Session s(loc);
    EXPECT_EQ(2, s.use("cu001").recordCount());
    EXPECT_THROW(s.use("gl008"), DbError);
}

TEST_P(DatabaseTest, NewerDatabaseIsRefusedAndLeftUntouched) {
    session_.reset();
    location_.reset();
    installation_.reset();
    auto file = dir_.path() / "LOC2" / "TEMPLATE" / "AUTO.db";
    {
        Installation newer(dir_.path(), sampleCatalogue(2), options(false));
        // The last argument asks for LOC2 to be created even though the options were made with
        // false.
        Location loc(newer, "LOC2", true);
        Session s(loc);
        addAccount(s.use("gl001"), "01", "1000", "Cash");
    }
    // Read only after the block has closed the session and the database, so that no pending write
    // can change the bytes later.
    std::string before = fileBytes(file);
    Installation older(dir_.path(), sampleCatalogue(1), options(false));
    try {
        older.companyDatabase("LOC2");
        ADD_FAILURE() << "newer database opened";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kNewerDatabase, e.number());
    }
    EXPECT_EQ(before, fileBytes(file));
}

TEST_P(DatabaseTest, MissingDatabaseIsNotCreatedUnlessAsked) {
    try {
        installation_->companyDatabase("LOC9");
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileNotFound, e.number());
    }
    // The refused open must not leave an empty directory behind either.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "LOC9"));
    // A file that is not one of this program's databases is never taken over.
    auto foreign = dir_.path() / "LOC8" / "TEMPLATE" / "AUTO.db";
    std::filesystem::create_directories(foreign.parent_path());
    if (GetParam() == "sqlite") {
        std::ofstream(foreign) << "not a database";
    } else {
        // On a server: a schema of that name holding someone else's table.
        auto stranger = backend::backendFor(options(true))->open(foreign.string(), true);
        stranger->exec("CREATE TABLE stranger (x integer)");
    }
    // Permission to create covers a missing database only. Where something foreign already exists,
    // both settings give access denied, not file not found.
    for (bool create : {false, true}) {
        try {
            Database::open(foreign, DatabaseKind::Company, catalogue_, options(create));
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kFileAccessDenied, e.number());
        }
    }
    if (GetParam() == "sqlite") {
        EXPECT_EQ("not a database", fileBytes(foreign));
    }
}

TEST_P(DatabaseTest, TableCreatedLikeAnotherOpensByNameInLaterSessions) {
    Cursor& oe = session_->use("gl003");
    oe.append({{"gl300", text("01")}, {"gl308", text("000123")}});
    session_->createTableLike("gl003y2023", oe);
    // The name is taken regardless of case, so the second call must throw and leave the first
    // table in place.
    EXPECT_THROW(session_->createTableLike("GL003Y2023", oe), DbError);
    auto other = newSession();
    Cursor& year = other->use("gl003y2023");
    // The source cursor belongs to another session, so rows are copied across sessions here.
    year.appendFrom(oe);
    // The tag GL003D was never declared for the new table by this test; it comes with the copied
    // structure.
    year.setOrder("GL003D");
    EXPECT_TRUE(year.seek("01   000123"));
}

// Each TEST_P runs once per backend name, which GetParam returns; the catalogue tests are plain
// TESTs and run once.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
