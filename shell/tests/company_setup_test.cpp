// The company connection: the first start, the connected company at every
// later start, the Save of the Connect form with its refusals and the
// additional lists, and an older installation upgraded as it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/app_globals.h"
#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"
#include "shell/shell_tables.h"
#include "support/company_fixture.h"

using namespace torq;
using namespace torq::shell;

namespace {

// Runs each test against an installation and session supplied by the base fixture. The tests start
// with connectNow(), which leaves the first company and its settings rows in place, then change
// the stored choice through saveConnection() or the additional lists. They read the result back
// from the stored fields, not only from the returned outcome. An ASSERT guards a save when the
// steps after it depend on it.
class CompanySetupTest : public shell::testing::CompanyTest {
  protected:
    // Hands connect() a callback that only counts its runs, so a test can tell whether the session
    // was prepared without depending on what a preparation does.
    Connection connectNow() {
        return connect(installation(), [this](db::Session&) { ++prepared; });
    }

    // Runs of the callback so far. It reaches 1 after the first start and 2 after the second,
    // which shows that the callback runs at a later start too, not just when the company is
    // created.
    int prepared = 0;
};

}  // namespace

// Starts twice on the same installation. The first call must create the company and fill both the
// settings and the data folder. The second must find them and add nothing.
TEST_F(CompanySetupTest, TheFirstStartCreatesTheFirstCompanyAtLocationOne) {
    const Connection first = connectNow();
    EXPECT_TRUE(first.firstStart);
    EXPECT_EQ(1, prepared);
    // Only the sqlite backend keeps a company as a file on disk, so looking for AUTO.db makes
    // sense there alone.
    if (torq::testing::testBackend() == "sqlite") {
        EXPECT_TRUE(QFile::exists(dir.filePath("TEMPLATE/AUTO.db")));
    }
    EXPECT_EQ(QString("1"), field("de_setup", "company"));
    // On a server the first location is the installation's own, named so
    // that every workstation finds it.
    EXPECT_EQ(torq::testing::testBackend() == "sqlite" ? root() : QString("./"),
              field("de_setup", "local_path"));
    EXPECT_EQ(QString("NEW COMPANY"), field("de_setup", "comp_desc"));
    // The first company lies in the installation's own folder, so its data folder is kept in the
    // relative form, without the root in front.
    EXPECT_EQ(QString("TEMPLATE/"), field("appdirs", "mappdbfdir"));
    // The order within the search path matters: the common folders lead and the company's data
    // folder comes last. The two checks pin both ends and leave the middle open.
    EXPECT_TRUE(first.searchPath.startsWith("COMMONPATH/MISC, COMMONPATH/INCLUDE"));
    EXPECT_TRUE(first.searchPath.endsWith(", TEMPLATE/"));

    db::Session session(*first.location);
    db::Cursor& de001 = session.use("de001");
    de001.goTop();
    EXPECT_EQ(std::string("NEW COMPANY"), de001.text("de101"));

    const Connection again = connectNow();
    EXPECT_FALSE(again.firstStart);
    EXPECT_EQ(2, prepared);
    // Opened under a second name, so the cursor held in de001 stays as it is. A count of 1 proves
    // that the second start did not append another settings row.
    EXPECT_EQ(1, session.use("de001", "again").recordCount());
}

// Saves a second location as the connected one, then starts again. The company read after that
// start shows which data folder was really opened, since the two companies differ in code and
// name.
TEST_F(CompanySetupTest, ALaterStartOpensTheCompanyAppDirsNames) {
    connectNow();
    const QString other = company("west", "W1", "West Side Motors");
    {
        // Held by pointer because the local name hides the fixture's session() method, which
        // therefore has to be called through this. The block also ends the name before another
        // session is declared below.
        db::Session* session = &this->session();
        ConnectRequest request;
        // The five boxes of the form in order: index 0 is location 1. With ticked at 2, the path
        // at index 1 is the one to connect.
        request.paths = {root(), other, QString(), QString(), QString()};
        request.ticked = 2;
        ASSERT_TRUE(saveConnection(*session, request).saved);
    }
    const Connection next = connectNow();
    db::Session session(*next.location);
    framework::AppGlobals globals;
    readCompanyGlobals(session, globals);
    // The code keeps its field width of five, so "W1" comes back with three blanks, while the name
    // comes back without trailing blanks.
    EXPECT_EQ(QString("W1   "), globals.gcdealercode);
    EXPECT_EQ(QString("West Side Motors"), globals.gcdealername);
    // A company outside the installation's own folder is named by its full location followed by
    // TEMPLATE/, unlike the bare "TEMPLATE/" of the first company.
    EXPECT_TRUE(next.searchPath.endsWith(", " + other + "TEMPLATE/"));
}

// Connects a company, takes its data away and starts again. The start must fail with an error and
// must not quietly fall back to the first company.
TEST_F(CompanySetupTest, ADataFolderWithoutACompanyStopsTheStartAndChangesNothing) {
    connectNow();
    const QString other = company("gone", "G1", "Gone");
    {
        // The company still exists at this point, so the save succeeds and AppDirs really names
        // the folder that is removed next.
        db::Session* session = &this->session();
        ConnectRequest request;
        request.paths = {other, QString(), QString(), QString(), QString()};
        request.ticked = 1;
        ASSERT_TRUE(saveConnection(*session, request).saved);
    }
    torq::testing::removeLocation(dir.path().toStdString(), "gone");
    // A later run of the program: nothing of the earlier one is open.
    db::Installation later(dir.path().toStdString(), shell::testing::companyCatalogue(),
                           torq::testing::databaseOptions(dir.path().toStdString(), false));
    // Passing nullptr means there is no preparation to run, so the error comes from opening the
    // company itself.
    EXPECT_THROW(connect(later, nullptr), db::DbError);
    // The stored folder still names the missing company, so a failed start does not rewrite the
    // choice. Once the data is back, the same choice would be found again.
    EXPECT_EQ(other + "TEMPLATE/", field("appdirs", "mappdbfdir"));
    EXPECT_EQ(QString("1"), field("de_setup", "company"));
}

// Fills all five locations and ticks the third while two additional lists hold a choice. The
// numbered location must win, and the lists must lose their choices so that only one source names
// the company.
TEST_F(CompanySetupTest, SavingANumberedLocationConnectsItAndForgetsAdditionalChoices) {
    connectNow();
    std::array<QString, kLocationCount> paths;
    // Each location gets a company of its own: n = 2 gives folder loc3, code C3 and the name
    // "Company 3". A result that is off by one would therefore point to a different folder.
    for (int n = 0; n < kLocationCount; ++n)
        paths[n] = company(QString("loc%1").arg(n + 1), QString("C%1").arg(n + 1),
                           QString("Company %1").arg(n + 1));
    db::Session* session = &this->session();
    // Choices left over from earlier, set without any path in these entries. The save has to reset
    // them, not resolve them.
    setAdditionalChoice(*session, "CO_SETUP", 4);
    setAdditionalChoice(*session, "CO2SETUP", 9);
    ConnectRequest request;
    request.paths = paths;
    request.names = {"One", "Two", "Three", "Four", "Five"};
    request.ticked = 3;
    const ConnectOutcome outcome = saveConnection(*session, request);
    ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();
    // Ticked 3 is counted from one and the array from zero, so the connected location is paths[2].
    EXPECT_EQ(paths[2] + "TEMPLATE/", outcome.dataFolder);
    EXPECT_TRUE(outcome.searchPath.endsWith(", " + paths[2] + "TEMPLATE/"));
    const LocationList stored = readLocationList(*session);
    EXPECT_EQ(3, stored.company);
    EXPECT_EQ(QString("Three"), stored.names[2]);
    EXPECT_EQ(paths[4], stored.paths[4]);
    // Two different values are kept: connectedDataFolder() includes TEMPLATE/, while desetup()
    // gives the location alone.
    EXPECT_EQ(paths[2] + "TEMPLATE/", connectedDataFolder(*session));
    EXPECT_EQ(paths[2], desetup(*session));
    // Goes over the full set of lists, so CO1SETUP, which held no choice before, is checked to be
    // 0 as well.
    for (const char* list : kAdditionalLists)
        EXPECT_EQ(0, readAdditionalList(*session, list).company) << list;
}

// Puts one bad path at a time into an otherwise good form. Each attempt must be refused with the
// message of the offending box, and at the end the stored state must still be that of the first
// start.
TEST_F(CompanySetupTest, ALocationWithoutACompanyIsRefusedAndNothingIsWritten) {
    connectNow();
    const QString good = company("good", "G1", "Good");
    const QString empty = folder("empty");
    const QString picked = folder("picked/TEMPLATE");  // the data folder itself, not a location
    // The garbage folder has the right layout and a database file of the right name, but its
    // content is plain text. The name of the file alone must not be enough to count as a company.
    QDir(dir.filePath("garbage/TEMPLATE")).mkpath(".");
    {
        QFile junk(dir.filePath("garbage/TEMPLATE/AUTO.db"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a database of this program, just text");
    }
    const QString garbage = locationText(dir.filePath("garbage"));
    db::Session* session = &this->session();
    // A choice that a successful save with a numbered location would reset to 0. Finding it
    // unchanged at the end shows that the refusals left the lists alone too.
    setAdditionalChoice(*session, "CO1SETUP", 2);
    // Pairs of box number and bad path. The last one names a folder that this test does not
    // create.
    const std::pair<int, QString> refused[] = {
        {1, empty}, {4, empty}, {5, picked}, {2, garbage}, {3, locationText(dir.filePath("none"))}};
    for (const auto& [location, path] : refused) {
        ConnectRequest request;
        request.paths = {good, good, good, good, good};
        // Only this box is bad, and box 1 is the ticked one. For {4, empty} the path at index 3 is
        // refused although location 4 is not being connected, so unticked boxes are checked as
        // well.
        request.paths[location - 1] = path;
        request.ticked = 1;
        const ConnectOutcome outcome = saveConnection(*session, request);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(locationRefusal(location), outcome.message);
    }
    EXPECT_EQ(QString("The COMPANY IV DIRECTORY does not contain the DATABASE"),
              locationRefusal(4));
    // Box 1 held the good company in four of the five attempts, so finding the root here shows
    // that no part of a refused form was stored. storedLocation() gives the root in the form the
    // field holds.
    EXPECT_EQ(storedLocation(installation(), root()), readLocationList(*session).paths[0]);
    EXPECT_EQ(1, readLocationList(*session).company);
    EXPECT_EQ(QString("TEMPLATE/"), connectedDataFolder(*session));
    EXPECT_EQ(2, readAdditionalList(*session, "CO1SETUP").company);
}

// Tests the limits set by the width of two fields. A location may fit its own field and still be
// unusable as the connected one, because the data folder built from it is longer. Refusal keeps a
// path from being cut short in the table.
TEST_F(CompanySetupTest, ALocationTooLongToBeKeptWholeIsRefusedAndNothingIsWritten) {
    connectNow();
    // Builds a company whose whole location has exactly the given length. The folder name takes
    // what is left after the root and one closing slash: with a root of 20 characters and a length
    // of 100, it has 79 letters.
    const auto located = [&](int length) {
        return company(QString(length - int(root().size()) - 1, 'x'), "L1", "Long Road Motors");
    };
    // It fits DE_SETUP, but its data folder, "TEMPLATE/" longer, does not fit AppDirs.
    const QString nearlyFull = located(kPathWidth - 4);
    // Too long for the location field itself, so it has to be refused even when its box is not the
    // ticked one. nearlyFull, by contrast, grows to kPathWidth + 5 only once TEMPLATE/ is added.
    const QString tooLong = located(kPathWidth + 2);
    // The cases depend on the exact length. If the helper were off by a few characters, they would
    // no longer stand on the intended side of the limit.
    ASSERT_EQ(kPathWidth - 4, nearlyFull.size());
    db::Session* session = &this->session();
    // Storing the path in the list is allowed. It only becomes a problem when this entry is
    // chosen.
    setAdditionalPath(*session, "CO_SETUP", 5, nearlyFull);
    struct Case {
        const char* name;
        int location;  // the box holding `path`, 0 for none
        QString path;
        // The number of the ticked box, or -1 when the company comes from the additional lists.
        int ticked;
        int listEntry;  // the entry chosen in CO_SETUP
        QString message;
    };
    // In the first case the long path is the ticked one, so its data folder is too long. In the
    // second, box 1 is ticked and box 3 alone causes the refusal. In the third no box is filled,
    // and entry 5 of the list leads to the long path with the message for lists.
    const Case cases[] = {
        {"chosen location", 2, nearlyFull, 2, 0, locationRefusal(2)},
        {"location longer than its field", 3, tooLong, 1, 0, locationRefusal(3)},
        {"additional entry", 0, QString(), -1, 5,
         "The DIRECTORY selected does not contain the DATABASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each save, also when it is 0, so that a case does not inherit the choice of
        // the one before.
        setAdditionalChoice(*session, "CO_SETUP", c.listEntry);
        ConnectRequest request;
        if (c.location) request.paths[c.location - 1] = c.path;
        request.ticked = c.ticked;
        const ConnectOutcome outcome = saveConnection(*session, request);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(c.message, outcome.message);
        EXPECT_EQ(QString("TEMPLATE/"), connectedDataFolder(*session));
        EXPECT_EQ(storedLocation(installation(), root()), readLocationList(*session).paths[0]);
        // A refused save must leave the list's choice as it was set above: 5 in the last case, 0
        // in the others.
        EXPECT_EQ(c.listEntry, readAdditionalList(*session, "CO_SETUP").company);
    }
    // Kept but not chosen, the same location is stored whole.
    setAdditionalChoice(*session, "CO_SETUP", 0);
    // Box 1 is ticked with an empty path, which stands for the application folder, so the data
    // folder is short and the long location in box 2 only has to fit its own field.
    ConnectRequest request;
    request.paths[1] = nearlyFull;
    request.ticked = 1;
    ASSERT_TRUE(saveConnection(*session, request).saved);
    EXPECT_EQ(nearlyFull, readLocationList(*session).paths[1]);
}

// Covers a save without a numbered location. The lists are looked at in the order CO_SETUP,
// CO1SETUP, CO2SETUP and a later choice overrides an earlier one: with 4 in CO1SETUP and 9 in
// CO2SETUP, the folder of "nine" is connected.
TEST_F(CompanySetupTest, WithTheDefaultBoxTheLastListHoldingAChoiceNamesTheLocation) {
    connectNow();
    const QString four = company("four", "F4", "Four");
    const QString nine = company("nine", "N9", "Nine");
    db::Session* session = &this->session();
    setAdditionalPath(*session, "CO1SETUP", 4, four);
    setAdditionalPath(*session, "CO2SETUP", 9, nine);
    // Entry 6 exists but has an empty path, which leads to the default folder and not to a
    // refusal.
    setAdditionalPath(*session, "CO_SETUP", 6, QString());
    struct Case {
        // The entry chosen in each of the three lists, 0 for none.
        int co, co1, co2;
        QString expected;
    };
    const Case cases[] = {
        {0, 4, 0, four + "TEMPLATE/"},
        {0, 4, 9, nine + "TEMPLATE/"},
        {6, 0, 0, "TEMPLATE/"},  // a chosen entry without a location: the default one
        {0, 0, 0, "TEMPLATE/"},
    };
    // Each round writes all three choices, zeros included, because this kind of save keeps them
    // and they would otherwise carry over.
    for (const Case& c : cases) {
        setAdditionalChoice(*session, "CO_SETUP", c.co);
        setAdditionalChoice(*session, "CO1SETUP", c.co1);
        setAdditionalChoice(*session, "CO2SETUP", c.co2);
        ConnectRequest request;
        // The sum is taken before the test, so any choice gives -1 and none gives 0: {0, 4, 9}
        // adds up to 13 and sends -1.
        request.ticked = c.co + c.co1 + c.co2 ? -1 : 0;
        const ConnectOutcome outcome = saveConnection(*session, request);
        ASSERT_TRUE(outcome.saved);
        EXPECT_EQ(c.expected, outcome.dataFolder);
        // 0 records that no numbered location is connected. The list keeps its choice, in contrast
        // to a save with a numbered location, which resets it.
        EXPECT_EQ(0, readLocationList(*session).company);
        EXPECT_EQ(c.co1, readAdditionalList(*session, "CO1SETUP").company);
    }
}

// The check for a company also applies to a location reached through a list. The message does not
// name a box, since none is involved.
TEST_F(CompanySetupTest, AChosenAdditionalEntryWithoutACompanyIsRefused) {
    connectNow();
    db::Session* session = &this->session();
    setAdditionalPath(*session, "CO2SETUP", 3, folder("nothing"));
    setAdditionalChoice(*session, "CO2SETUP", 3);
    ConnectRequest request;
    request.ticked = -1;
    const ConnectOutcome outcome = saveConnection(*session, request);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(QString("The DIRECTORY selected does not contain the DATABASE"), outcome.message);
    EXPECT_EQ(QString("TEMPLATE/"), connectedDataFolder(*session));
}

// Different spellings of the application folder must all lead to the same relative data folder, so
// the comparison cannot be on the plain text.
TEST_F(CompanySetupTest, TheApplicationFolderItselfGivesTheRelativeDataFolder) {
    connectNow();
    const QString child = company("app/sub", "S1", "Sub");
    // Empty, with "/./" inside and without a closing slash all mean the application folder. A
    // folder below it is a location of its own and keeps its full path, also when given with the
    // platform's separators and no slash at the end.
    const std::pair<QString, QString> cases[] = {
        {QString(), "TEMPLATE/"},
        {root(), "TEMPLATE/"},
        {dir.path() + "/./", "TEMPLATE/"},
        {dir.path(), "TEMPLATE/"},
        {child, child + "TEMPLATE/"},
        {QDir::toNativeSeparators(dir.filePath("app/sub")), child + "TEMPLATE/"},
    };
    for (const auto& [location, expected] : cases)
        EXPECT_EQ(expected, dataFolderFor(installation(), location)) << location.toStdString();
}

// The name is read from the location itself, without connecting it. An empty path reads the
// company of the application folder, and a folder without a company gives no result, not an empty
// name.
TEST_F(CompanySetupTest, TheConnectFormReadsEachLocationsCompanyName) {
    connectNow();
    const QString west = company("west", "W1", "West Side Motors");
    EXPECT_EQ(QString("West Side Motors"), readLocationCompany(installation(), west)->name);
    EXPECT_EQ(QString("NEW COMPANY"), readLocationCompany(installation(), QString())->name);
    EXPECT_FALSE(readLocationCompany(installation(), folder("empty")));
}

// Builds an installation with a smaller catalogue, closes it and opens the same folder with the
// current one. It manages its own temporary folder because the tables must first be created in the
// earlier layout.
TEST(CompanyUpgradeTest, AnInstallationOfAnEarlierLayoutIsUpgradedAsItOpens) {
    QTemporaryDir dir;
    // The earlier layout: de001 with a handful of fields, no de002, no
    // de000, and no additional lists.
    {
        // Declares only what the earlier layout had. What the current catalogue has beyond this
        // must be added when the folder is opened again.
        auto older = std::make_shared<db::Catalogue>();
        framework::declareSystemTables(*older);
        older->declare(db::DatabaseKind::Company,
                       db::TableDecl("de001", {db::FieldDecl::character("de100", 5),
                                               db::FieldDecl::character("de101", 45),
                                               db::FieldDecl::numeric("de1g6", 2)}));
        // This table has no fields for location names and only one path, which is why reading the
        // fifth name at the end is a real test of the upgrade.
        db::TableDecl setup("de_setup", {db::FieldDecl::numeric("company", 1),
                                         db::FieldDecl::character("comp_desc", 45),
                                         db::FieldDecl::character("local_path", 254)});
        older->declare(db::DatabaseKind::Installation, setup);
        older->declare(db::DatabaseKind::System,
                       db::TableDecl("appdirs", {db::FieldDecl::character("mappdbfdir", 254)}));
        db::DatabaseOptions options =
            torq::testing::databaseOptions(dir.path().toStdString(), true);
        // Installation, location and session live only in this block. They are destroyed in
        // reverse order at its end, so nothing of the older layout is open when the folder is
        // opened again.
        db::Installation installation(dir.path().toStdString(), older, options);
        db::Location location(installation, installation.root(), true);
        db::Session session(location);
        session.use("de001").append({{"de100", Value::character("OLD")},
                                     {"de101", Value::character("Earlier Build Motors")},
                                     {"de1g6", Value::numeric(Decimal::fromInt(9))}});
        // These rows make the folder count as already set up. They are what lets connect() report
        // that this is not a first start.
        session.use("de_setup")
            .append({{"company", Value::numeric(Decimal::fromInt(1))},
                     {"local_path", Value::character("")}});
        session.use("appdirs").append({{"mappdbfdir", Value::character("TEMPLATE/")}});
    }
    db::Installation installation(dir.path().toStdString(), shell::testing::companyCatalogue(),
                                  torq::testing::databaseOptions(dir.path().toStdString(), false));
    const Connection connection = connect(installation, nullptr);
    EXPECT_FALSE(connection.firstStart);
    db::Session session(*connection.location);
    db::Cursor& de001 = session.use("de001");
    de001.goTop();
    // One row with the old name and the old number 9: the record was carried over, and no new
    // company was put beside it.
    EXPECT_EQ(1, de001.recordCount());
    EXPECT_EQ(std::string("Earlier Build Motors"), de001.text("de101"));
    EXPECT_EQ(9, de001.integer("de1g6"));
    // Neither field existed in the earlier layout, so the old row shows an empty value for each:
    // zero for the number and false for the logical one.
    EXPECT_EQ(0, de001.integer("de1g7"));
    EXPECT_FALSE(de001.logical("de1g9"));
    // The table is new to this installation and must also have received its row, not just its
    // layout.
    EXPECT_EQ(1, session.use("de002").recordCount());
    db::Cursor& de000 = session.use("de000");
    de000.setOrder("DEINDEX");
    // The key is the company code filled up to five characters plus the setting's key, hence the
    // two blanks between OLD and 089.
    EXPECT_TRUE(de000.seek("OLD  089"));
    EXPECT_EQ(0, readAdditionalList(session, "CO2SETUP").company);
    EXPECT_EQ(QString(), readLocationList(session).names[4]);
}
