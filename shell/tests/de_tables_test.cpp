// The company settings tables: their layout, the rows every company is
// given, and the company globals read from them.
#include <gtest/gtest.h>

#include <set>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "shell/de_tables.h"
#include "shell/shell_tables.h"
#include "support/company_fixture.h"

using namespace torq;

namespace {

// Shortens the rows of test data below to a field name and its text.
Value text(const char* s) {
    return Value::character(s);
}

// Adds counting to the company fixture, whose session and add() the tests use to prepare rows
// before the settings functions run.
class DeTablesTest : public shell::testing::CompanyTest {
  protected:
    // Opens the table under a name of its own, so a cursor the test already has on it is not
    // moved. The count is copied before closing, since the reference cannot be used after that.
    long long rows(const char* table) {
        db::Cursor& c = session().use(table, "counted");
        const long long n = c.recordCount();
        session().close("counted");
        return n;
    }
};

}  // namespace

// Compares the declared fields with those of all screen sections together. A field missing from
// the screens, one shown twice and one that is not declared each make the two sides differ.
TEST(DeLayoutTest, EveryFieldOfTheSettingsRecordIsOnExactlyOneScreenSection) {
    db::Catalogue catalogue;
    shell::declareTables(catalogue);
    const db::TableDecl* de001 = catalogue.find(db::DatabaseKind::Company, "de001");
    ASSERT_NE(nullptr, de001);
    // A multiset keeps duplicates. In a plain set a field placed on two sections would be counted
    // once and go unnoticed.
    std::multiset<std::string> shown;
    for (const auto& section : shell::de001Sections())
        shown.insert(section.fields.begin(), section.fields.end());
    std::multiset<std::string> declared;
    for (const auto& f : de001->fields) declared.insert(f.name);
    EXPECT_EQ(declared, shown);
}

// Checks samples on both sides of the change from digits to letters, where numbering goes on from
// 99 to a0. A slip in a generated run of fields would shift the names after it, and then the type
// or width at a sample no longer fits.
TEST(DeLayoutTest, FieldsCountOnWithLettersAfterNinetyNine) {
    db::Catalogue catalogue;
    shell::declareTables(catalogue);
    struct Expected {
        const char* table;
        const char* field;
        Type type;
        int width;
    };
    // The bays of de001 (bay 10 ends at de1a0, 12 at de1b0, 13 begins at
    // de1c6 after the tax fields) and the per-bay fields of de002.
    const Expected fields[] = {
        {"de001", "de151", Type::Logical, 1},    {"de001", "de1a0", Type::Numeric, 4},
        {"de001", "de1a1", Type::Logical, 1},    {"de001", "de1b0", Type::Numeric, 4},
        {"de001", "de1b1", Type::Numeric, 7},    {"de001", "de1c6", Type::Logical, 1},
        {"de001", "de1c7", Type::Character, 25}, {"de001", "de1e5", Type::Numeric, 4},
        {"de001", "de1g6", Type::Numeric, 2},    {"de001", "de1g9", Type::Logical, 1},
        {"de002", "de2j9", Type::Character, 5},  {"de002", "de2k5", Type::Character, 5},
        {"de002", "de2k7", Type::Character, 4},  {"de002", "de2l0", Type::Character, 4},
        {"de002", "de2m2", Type::Character, 4},  {"de000", "dedata", Type::Character, 254},
    };
    for (const Expected& e : fields) {
        const db::TableDecl* t = catalogue.find(db::DatabaseKind::Company, e.table);
        ASSERT_NE(nullptr, t);
        const int at = t->fieldIndex(e.field);
        // The index is -1 for an unknown field, so the test has to stop here before using it on
        // the list.
        ASSERT_GE(at, 0) << e.field;
        EXPECT_EQ(e.type, t->fields[at].type) << e.field;
        EXPECT_EQ(e.width, t->fields[at].width) << e.field;
    }
    const db::TableDecl* de002 = catalogue.find(db::DatabaseKind::Company, "de002");
    // The numbering has gaps, and these two names must stay undeclared. Closing a gap would move a
    // value to another field name.
    EXPECT_EQ(-1, de002->fieldIndex("de2k6"));
    const db::TableDecl* de001 = catalogue.find(db::DatabaseKind::Company, "de001");
    EXPECT_EQ(-1, de001->fieldIndex("de1b4"));
}

// Creates the settings of a new company and calls the function again. It returns true only when it
// had to add something, so it can run at each start without doubling rows.
TEST_F(DeTablesTest, ANewCompanyGetsEverySettingsRowOnce) {
    shell::NewCompany company;
    company.code = "AB1";
    company.name = "Lakeshore Motors";
    company.dealerType = "MA";
    company.yearEndMonth = 3;
    company.fiscalYear = 2025;
    EXPECT_TRUE(shell::ensureCompanySettings(session(), company));
    EXPECT_FALSE(shell::ensureCompanySettings(session(), company));
    EXPECT_EQ(1, rows("de001"));
    EXPECT_EQ(1, rows("de002"));
    // The third table has one row for each known key, so the expected count comes from the list of
    // keys and need not be changed when a key is added.
    EXPECT_EQ(long(shell::de000Keys().size()), rows("de000"));

    db::Cursor& de001 = session().use("de001");
    // Read at full width to show the two blanks that fill the code up to five. The keys sought
    // below rely on this.
    EXPECT_EQ(std::string("AB1  "), de001.padded("de100"));
    EXPECT_EQ(std::string("Lakeshore Motors"), de001.text("de101"));
    EXPECT_EQ(std::string("MA"), de001.text("de1g3"));
    EXPECT_EQ(3, de001.integer("de1g6"));
    EXPECT_EQ(2025, de001.integer("de1g7"));
    EXPECT_TRUE(de001.logical("de1g9"));
    // Not set by the request above: de147 is on and de148 off by default, so a new row is not
    // simply left empty.
    EXPECT_TRUE(de001.logical("de147"));
    EXPECT_FALSE(de001.logical("de148"));

    db::Cursor& de000 = session().use("de000");
    de000.setOrder("DEINDEX");
    for (const auto& key : shell::de000Keys())
        EXPECT_TRUE(de000.seek(std::string("AB1  ") + key.key)) << key.key;
}

// Starts from a company with part of its rows, one of them marked deleted. The missing ones must
// be added while what is already there keeps its content.
TEST_F(DeTablesTest, ExistingRowsAreKeptAndOnlyMissingOnesAdded) {
    add("de001", {{"de100", text("ZZ9")}, {"de101", text("Kept Name")}});
    add("de000", {{"dedealer", text("ZZ9")}, {"dekey", text("053")}, {"dedata", text("bank.txt")}});
    add("de000", {{"dedealer", text("ZZ9")}, {"dekey", text("089")}, {"dedata", text("11000")}});
    {
        db::Cursor& de000 = session().use("de000");
        de000.setOrder("DEINDEX");
        ASSERT_TRUE(de000.seek("ZZ9  089"));
        // A deleted row must count as missing. After the call the key is found again with 11000.
        de000.markDeleted();
        session().close("de000");
    }
    // Called without a company this time. The rows are still found under ZZ9, so the code is taken
    // from the existing settings record.
    EXPECT_TRUE(shell::ensureCompanySettings(session()));
    EXPECT_EQ(1, rows("de001"));
    // The total equals the number of keys, so neither the kept 053 nor the deleted 089 ended up
    // twice.
    EXPECT_EQ(long(shell::de000Keys().size()), rows("de000"));
    db::Cursor& de001 = session().use("de001");
    EXPECT_EQ(std::string("Kept Name"), de001.text("de101"));
    db::Cursor& de000 = session().use("de000");
    de000.setOrder("DEINDEX");
    ASSERT_TRUE(de000.seek("ZZ9  053"));
    EXPECT_EQ(std::string("bank.txt"), de000.text("dedata"));
    ASSERT_TRUE(de000.seek("ZZ9  089"));
    EXPECT_EQ(std::string("11000"), de000.text("dedata"));
}

// Fills the globals from the first row of de001 and from de002. Type and province are stored here
// in small letters to show that they are raised to capitals.
TEST_F(DeTablesTest, CompanyGlobalsComeFromBothSettingsRecords) {
    add("de001", {{"de100", text("7")},
                  {"de101", text("Harbour Marine")},
                  {"de102", text("12 Quay St")},
                  {"de104", text("Halifax")},
                  {"de105", text("ns")},
                  {"de106", text("CAN")},
                  {"de107", text("B3H 1A1")},
                  {"de1g3", text("ma")}});
    // A second record that must be ignored. The name and code expected below are those of the
    // first.
    add("de001", {{"de100", text("8")}, {"de101", text("Second Row")}});
    // Ten flags, counted from one: the ones at positions 2 and 10 make companyHas() true for these
    // numbers, and position 3 is a zero.
    add("de002", {{"de2q0", text("0100000001")},
                  {"de2q1", text("../stock/")},
                  {"de2q4", Value::logical(true)}});
    framework::AppGlobals globals;
    // Its setting is not given in the rows above, so the old value must be replaced by an empty
    // one and not survive the reading.
    globals.gcserviceros = "stale";
    shell::readCompanyGlobals(session(), globals);
    EXPECT_EQ(QString("7    "), globals.gcdealercode);
    EXPECT_EQ(QString("Harbour Marine"), globals.gcdealername);
    // The parts are joined by commas, with only a blank before the postal code. The unset de103
    // leaves no empty place between street and city, and the province appears as stored, not in
    // capitals.
    EXPECT_EQ(QString("12 Quay St, Halifax, ns B3H 1A1"), globals.gcaddress);
    EXPECT_EQ(QString("MA"), globals.gcdealertype);
    EXPECT_EQ(QString("CAN"), globals.gccountry);
    EXPECT_EQ(QString("NS"), globals.gcprovince);
    EXPECT_TRUE(globals.companyHas(2));
    EXPECT_TRUE(globals.companyHas(10));
    EXPECT_FALSE(globals.companyHas(3));
    EXPECT_EQ(QString("../stock/"), globals.gcvehicleinventory);
    EXPECT_EQ(QString(), globals.gcserviceros);
    EXPECT_TRUE(globals.glhidemenu);
}

// Reads from a company without settings rows, as after a change from one that had them. The
// earlier values must be cleared, not kept. The code still has its width of five blanks, while the
// other texts are empty.
TEST_F(DeTablesTest, AnEmptyCompanyGivesEmptyGlobals) {
    framework::AppGlobals globals;
    globals.gcdealername = "Old";
    globals.glhidemenu = true;
    shell::readCompanyGlobals(session(), globals);
    EXPECT_EQ(QString("     "), globals.gcdealercode);
    EXPECT_EQ(QString(), globals.gcdealername);
    EXPECT_EQ(QString(), globals.gcaddress);
    EXPECT_FALSE(globals.glhidemenu);
}
