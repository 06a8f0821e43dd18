// The Wendrova sales file (`importfile05`) over a small company: the
// month-name date text and the two-digit model year as tables of cases; a
// fixture file written from the file's column table imported end to end:
// three header lines, the VIN as key, the comma name rule, the short postal
// code, the vehicle type by the odometer, the salesperson by code alone
// and one date for the three date fields.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/import_choices.h"
#include "import/sales_pipeline.h"
#include "import/tests/support/dealer_reads.h"
#include "import/tests/support/import_company.h"
#include "platform/db/cursor.h"

namespace torq::import {
namespace {

using testing::customerRecord;
using testing::DealerFile;
using testing::dealField;
using testing::ImportCompany;
using testing::statisticOf;
using testing::tableRows;
using testing::text;

constexpr const char* kDealer = "00001";
// Stands for the day of the import. Sales without a usable date are counted on the first of its
// month, 1 April 2024.
const Date kToday = Date::fromYmd(2024, 4, 15);

std::string str(const Value& v) { return v.asString(); }

// The day is read from characters 1-2, the month from 4-6 and the year from 8-9. The separators
// are not looked at, so "07/Mar/05" reads, while "5-Mar-09" is shifted by one place and gives an
// empty date. The month name must match in case. A missing year counts as 00, hence 2000. With
// 2025 passed in, 25 stays 2025 and 26 becomes 1926.
TEST(DealerFieldRules, MonthNameDatesReadByTheirPositions) {
    const struct {
        const char* text;
        Date date;
    } cases[] = {{"05-Mar-09", Date::fromYmd(2009, 3, 5)},
                 {" 7-Mar-05", Date::fromYmd(2005, 3, 7)},
                 {"07/Mar/05", Date::fromYmd(2005, 3, 7)},
                 {"15-Jan-99", Date::fromYmd(1999, 1, 15)},  // the loader's window
                 {"15-Jan-25", Date::fromYmd(2025, 1, 15)},
                 {"15-Jan-26", Date::fromYmd(1926, 1, 15)},
                 {"31-Apr-09", Date()},
                 {"29-Feb-05", Date()},
                 {"00-Mar-05", Date()},
                 {"05-MAR-09", Date()},
                 {"5-Mar-09", Date()},
                 {"05-Mar-", Date::fromYmd(2000, 3, 5)},
                 {"", Date()},
                 {"AB-Mar-09", Date()}};
    for (const auto& c : cases) EXPECT_EQ(c.date, monthNameDate(c.text, 2025)) << c.text;
}

// Values below 80 get 2000 added and 80 to 99 get 1900, so 79 gives 2079 and 80 gives 1980. From
// 100 on the value is kept, so a year written in full passes through.
TEST(DealerFieldRules, TwoDigitModelYearsTakeTheirCentury) {
    const std::pair<long long, long long> cases[] = {
        {9, 2009}, {0, 2000}, {79, 2079}, {80, 1980}, {85, 1985}, {99, 1999}, {2004, 2004},
        {100, 100}};
    for (const auto& [v, year] : cases) EXPECT_EQ(year, twoDigitModelYear(v)) << v;
}

// A sale by the column table.
std::map<int, std::string> sale(const std::string& vin) {
    // The keys are column numbers counted from 1; column 13 is not filled. Tests copy this row and
    // overwrite the columns they are about.
    return {{1, "SMITH, JOHN A"}, {2, "12 main st"}, {3, "quebec"},   {4, "qc"},
            {5, "g1r 2b3"},       {6, "418-555-1000"}, {7, "418-555-2000"}, {8, "Toyota"},
            {9, "Corolla"},       {10, "9"},         {11, "100"},      {12, vin},
            {14, "S1"},           {15, "05-Mar-09"}};
}

class WendrovaSalesTest : public ::testing::Test {
  protected:
    // The company's own de001 record is in place before each test adds its data and runs the
    // import.
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    SalesFileResult run(const DealerFile& file) {
        SalesImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:30:00";
        r.fromDeal = 1;  // ignored: the file has no deal number
        r.toDeal = 1;
        framework::RunProgress quiet;
        return importSalesFile(company.session(), importfile05Member(), file.write("wendrova.csv"),
                               r, quiet);
    }
    // Finds a customer by the VIN in cu101 and returns a copy of the row, or an empty map if there
    // is none. Callers may use [] on the copy: a field that is absent then reads as a default
    // Value instead of throwing.
    std::map<std::string, Value> customer(const std::string& vin) {
        for (auto& row : tableRows(company.location(), "cu001"))
            if (str(row.at("cu101")) == vin) return row;
        return {};
    }
    ImportCompany company;
};

TEST_F(WendrovaSalesTest, TheFixtureFileImportsByItsColumnTable) {
    // VONFILE is a customer before the import, so the file's row with that VIN must count as a
    // duplicate. The sp002 row holds S9 as a name under the code PL, and the fi002 row is the
    // filter that ACME MOTORS meets.
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VONFILE")},
                          {"cu1d9", text("S-0000001")}, {"cu1b9", text("AFT")}});
    company.add("sp002", {{"sp200", text(kDealer)}, {"sp201", text("PL")}, {"sp202", text("S9")}});
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("ACME")}, {"fi202", text("*")}});
    DealerFile file(15, 2);
    // This row is as complete as the V1 row, so its place as the third line is the one thing that
    // keeps it out.
    file.add(sale("VHEADER"));  // the third line: a heading too
    file.add(sale("V1"));
    const struct {
        const char* vin;
        const char* name;
        const char* date;
        const char* year;
        const char* odometer;
        const char* postal;
        const char* salesperson;
    } rows[] = {{"V2", "ACME MOTORS", "15-Jan-99", "85", "101", "123", "S9"},
                {"V3", "DOE, MARY JO", " 7-Mar-05", "2004", "0", "H2X 1Y4", ""},
                {"V4", "ROE, AL", "31-Apr-09", "", "5", "1", "S1"},
                {"V5", "ROE, AL", "05-MAR-09", "", "5", "1", "S1"},
                {"", "NOBODY, AL", "05-Mar-09", "", "5", "1", "S1"},
                {"VONFILE", "ROE, AL", "06-Mar-09", "", "5", "1", "S1"},
                {"V6", "ROE, AL", "06-Mar-09", "", "5", "1", "S1"}};
    for (const auto& r : rows) {
        auto row = sale(r.vin);
        row[1] = r.name;
        row[15] = r.date;
        row[10] = r.year;
        row[11] = r.odometer;
        row[5] = r.postal;
        row[14] = r.salesperson;
        // A sale without a year has column 10 left out altogether. Its year then counts as 0,
        // which the two-digit rule turns into 2000, as checked for V6.
        if (std::string(r.year).empty()) row.erase(10);
        file.add(row);
    }
    const SalesFileResult result = run(file);
    // The import's counts and records mean nothing if the file was not staged, so the test stops
    // here.
    ASSERT_TRUE(result.staged.ok());
    // V1, V2, V3 and V6 are added. VONFILE is the duplicate; V4, with 31 April, and V5, with its
    // month in capitals, have no date. The row with an empty VIN falls under none of the three
    // counts.
    EXPECT_EQ(4, result.imported.added);
    EXPECT_EQ(1, result.imported.duplicates);
    EXPECT_EQ(2, result.imported.withoutDate);
    EXPECT_TRUE(customer("VHEADER").empty());
    // Two rows carry 6 March 2009, VONFILE and V6, but this statistic counts one.
    EXPECT_EQ(1, statisticOf(company.location(), kDealer, Date::fromYmd(2009, 3, 6), "fix04"));
    // The two sales without a date, V4 and V5, are counted on the first of the month of kToday.
    EXPECT_EQ(2, statisticOf(company.location(), kDealer, Date::fromYmd(2024, 4, 1), "fix02"));
    // The import leaves this field of the existing customer as it was.
    EXPECT_EQ("AFT", str(customer("VONFILE")["cu1b9"]));

    auto john = customer("V1");
    // Name, address and postal code are put in capitals, while make and model keep the file's
    // case. A single middle initial gets a full stop. The telephones cross over: column 6 goes to
    // cu113 and column 7 to cu112. An odometer of exactly 100 still makes the vehicle NEW.
    const std::pair<const char*, const char*> written[] = {
        {"cu102", "JOHN"},    {"cu103", "A."},        {"cu104", "SMITH"},
        {"cu105", ""},        {"cu106", "12 MAIN ST"}, {"cu108", "QUEBEC"},
        {"cu111", "G1R 2B3"}, {"cu112", "418-555-2000"}, {"cu113", "418-555-1000"},
        {"cu114", ""},        {"cu146", "Toyota"},    {"cu147", "Corolla"},
        {"cu179", "NEW"},     {"cu171", "S1"},        {"cu1a0", ""},
        {"cu1b9", ""}};
    for (const auto& [field, value] : written) EXPECT_EQ(value, str(john[field])) << field;
    EXPECT_EQ(2009, john["cu145"].asDecimal().scaled(0));
    const Date sold = Date::fromYmd(2009, 3, 5);
    EXPECT_EQ(sold, john["cu159"].asDate());
    EXPECT_EQ(sold, john["cu160"].asDate());
    // The third date is in cu002, in the record that the customer's cu1d9 leads to.
    EXPECT_EQ(sold, dealField(company.location(), "cu002", str(john["cu1d9"]), "cu258").asDate());

    auto acme = customer("V2");
    // A name without a comma goes whole into cu105 and leaves the last name empty.
    EXPECT_EQ("ACME MOTORS", str(acme["cu105"]));
    EXPECT_EQ("", str(acme["cu104"]));
    EXPECT_EQ("CAN", str(acme["cu1b9"]));  // the company-name filter applies to a business
    // A postal code shorter than five characters is filled with zeros on the left: "123" gives
    // "00123". The longer "H2X 1Y4" of V3 is kept.
    EXPECT_EQ("00123", str(acme["cu111"]));
    EXPECT_EQ(1985, acme["cu145"].asDecimal().scaled(0));
    // An odometer of 101 is the first value past the limit for NEW.
    EXPECT_EQ("USED", str(acme["cu179"]));
    EXPECT_EQ(Date::fromYmd(1999, 1, 15), acme["cu160"].asDate());
    // "S9" is a salesperson's name, not a code: a salesperson is added.
    EXPECT_EQ("S9", str(acme["cu171"]));

    auto doe = customer("V3");
    EXPECT_EQ("MARY", str(doe["cu102"]));
    // A second name of two letters gets no full stop, unlike the single "A" of V1.
    EXPECT_EQ("JO", str(doe["cu103"]));
    EXPECT_EQ("H2X 1Y4", str(doe["cu111"]));
    EXPECT_EQ(2004, doe["cu145"].asDecimal().scaled(0));
    EXPECT_EQ(Date::fromYmd(2005, 3, 7), doe["cu159"].asDate());
    // An empty salesperson column gives the code "*0000", which is also added to sp002 below.
    EXPECT_EQ("*0000", str(doe["cu171"]));
    EXPECT_EQ(2000, customer("V6")["cu145"].asDecimal().scaled(0));

    // Maps each code to its name. PL keeps the name S9, and the codes the import added have an
    // empty name.
    std::map<std::string, std::string> salespeople;
    for (auto& row : tableRows(company.location(), "sp002"))
        salespeople[str(row.at("sp201"))] = str(row.at("sp202"));
    EXPECT_EQ((std::map<std::string, std::string>{{"PL", "S9"}, {"S1", ""}, {"S9", ""}, {"*0000", ""}}),
              salespeople);
}

TEST(DealerChoices, TheWendrovaSalesChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SALES - Wendrova File");
    ASSERT_NE(nullptr, choice);
    // Addresses are compared, so the choice must point to the very object that
    // importfile05Member() returns, not to an equal copy.
    EXPECT_EQ(&importfile05Member(), choice->sales);
}

}  // namespace
}  // namespace torq::import
