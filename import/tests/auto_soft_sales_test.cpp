// The Auto Soft sales file (`importfile07`) over a small company: a fixture
// file written from the file's column table imported end to end, with the
// three-part telephones, the payment rule, a business as a row without a
// first name, the stock number, series, plate and payment, one date for
// the three date fields and a row without it.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/import_choices.h"
#include "import/sales_pipeline.h"
#include "import/tests/support/dealer_reads.h"
#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::customerRecord;
using testing::DealerFile;
using testing::dealField;
using testing::ImportCompany;
using testing::statisticOf;
using testing::text;

constexpr const char* kDealer = "00001";
const Date kToday = Date::fromYmd(2024, 4, 15);
// The result of three empty telephone parts. A telephone for which the file has no columns, such
// as cu114, is expected as an empty text instead.
constexpr const char* kMask = "   -   -";

std::string str(const Value& v) { return v.asString(); }

// Deal 7001 by the column table.
std::map<int, std::string> deal() {
    // Columns 13 to 15 and 16 to 18 are two telephones in three parts each. The second has short
    // parts on purpose: 905, 5 and 12 must be filled with zeros to 905-005-0012. Column 4 holds a
    // company name that must not be used, because column 5 has a first name.
    return {{1, "7001"},       {2, "STK1"},        {3, "1HGCM82633A004352"}, {4, "IGNORED LTD"},
            {5, "JOHN A"},     {6, "smith"},       {7, "12 main st"},        {8, "toronto"},
            {9, "on"},         {10, "m5v 1a1"},    {11, "j@example.com"},    {12, "MR"},
            {13, "416"},       {14, "555"},        {15, "1234"},             {16, "905"},
            {17, "5"},         {18, "12"},         {19, "05/01/2026"},       {20, "M"},
            {21, "PL"},        {22, "PAT LEE"},    {23, "2021"},             {24, "HONDA"},
            {26, "CIVIC"},     {27, "LX"},         {28, "ABC 123"},          {29, "03/14/2024"},
            {31, "15"},        {32, "USED"},       {33, "W1"},               {36, "60"},
            {37, "450.25"},    {38, "F"},          {39, "RED"}};
}

class AutoSoftSalesTest : public ::testing::Test {
  protected:
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    SalesFileResult run(const DealerFile& file) {
        SalesImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:30:00";
        framework::RunProgress quiet;
        return importSalesFile(company.session(), importfile07Member(), file.write("autosoft.csv"),
                               r, quiet);
    }
    // New customers are numbered from S-1000000 in the order their rows are added, so n is the
    // position among the imported rows. The digit is simply appended, so n must stay between 0 and
    // 9.
    std::map<std::string, Value> customer(int n) {
        return customerRecord(company.location(), "S-100000" + std::to_string(n));
    }
    ImportCompany company;
};

TEST_F(AutoSoftSalesTest, TheFixtureFileImportsByItsColumnTable) {
    DealerFile file(39);
    file.add(deal());
    // Together with the F and USED of the first deal these cover the translations. Only the
    // capital letter F gives FINANCE: the full word and the small letter both fall to CASH, as
    // does an empty method. An unknown vehicle type such as X becomes empty.
    const struct {
        const char* method;
        const char* payment;
        const char* type;
        const char* vehicleType;
    } cases[] = {{"L", "LEASE", "N", "NEW"},
                 {"FINANCE", "CASH", "Demo", "DEMO"},
                 {"f", "CASH", "X", ""},
                 {"", "CASH", "", ""}};
    int n = 0;
    for (const auto& c : cases) {
        auto row = deal();
        // Each row needs its own deal number and VIN, otherwise a row could be taken for a
        // duplicate and the customer numbers below would shift.
        row[1] = std::to_string(7002 + n);
        row[3] = "2T1BR32E04C00000" + std::to_string(n);
        row[38] = c.method;
        row[32] = c.type;
        if (n == 0) {  // a business: no first name, the company from column 4
            row[5] = "";
            row[4] = " acme motors ";
        }
        if (n == 1) {  // three empty telephone parts
            row.erase(13);
            row.erase(14);
            row.erase(15);
        }
        file.add(row);
        ++n;
    }
    auto dateless = deal();
    dateless[1] = "7009";
    dateless[3] = "3FAHP0HA7AR000009";
    dateless.erase(29);
    file.add(dateless);

    const SalesFileResult r = run(file);
    ASSERT_TRUE(r.staged.ok());
    // The first deal and the four cases are added. The row without a date is counted apart and
    // gets no customer.
    EXPECT_EQ(5, r.imported.added);
    EXPECT_EQ(1, r.imported.withoutDate);
    // The count is read under April 1, the first day of the month of kToday, since every dated row
    // here was sold in March.
    EXPECT_EQ(1, statisticOf(company.location(), kDealer, Date::fromYmd(2024, 4, 1), "fix02"));

    auto john = customer(0);
    // Names and address are put in capitals, but the e-mail keeps its small letters. The initial
    // gets a period, and cu105 stays empty although column 4 was filled.
    const std::pair<const char*, const char*> written[] = {
        {"cu1a0", "7001"},    {"cu1a7", "STK1"},     {"cu101", "1HGCM82633A004352"},
        {"cu102", "JOHN"},    {"cu103", "A."},       {"cu104", "SMITH"},
        {"cu105", ""},        {"cu106", "12 MAIN ST"}, {"cu111", "M5V 1A1"},
        {"cu117", "j@example.com"}, {"cu1i8", "MR"}, {"cu112", "416-555-1234"},
        {"cu113", "905-005-0012"}, {"cu114", ""},    {"cu119", "M"},
        {"cu146", "HONDA"},   {"cu147", "CIVIC"},    {"cu148", "LX"},
        {"cu152", "ABC 123"}, {"cu179", "USED"},     {"cu1k5", "W1"},
        {"cu191", "FINANCE"}, {"cu151", "RED"},      {"cu171", "PL"}};
    for (const auto& [field, value] : written) EXPECT_EQ(value, str(john[field])) << field;
    EXPECT_EQ(45025, john["cu194"].asDecimal().scaled(2));
    EXPECT_EQ(60, john["cu195"].asDecimal().scaled(0));
    EXPECT_EQ(2021, john["cu145"].asDecimal().scaled(0));
    // A birth date two years ahead is a century earlier.
    EXPECT_EQ(Date::fromYmd(1926, 5, 1), john["cu161"].asDate());
    const Date sold = Date::fromYmd(2024, 3, 14);
    EXPECT_EQ(sold, john["cu159"].asDate());
    EXPECT_EQ(sold, john["cu160"].asDate());
    EXPECT_EQ(sold, dealField(company.location(), "cu002", "S-1000000", "cu258").asDate());

    // The business row still has "smith" in column 6, yet no last name is stored. The company name
    // loses its outer blanks and is put in capitals.
    auto acme = customer(1);
    EXPECT_EQ("ACME MOTORS", str(acme["cu105"]));
    EXPECT_EQ("", str(acme["cu102"]));
    EXPECT_EQ("", str(acme["cu104"]));
    EXPECT_EQ(kMask, str(customer(2)["cu112"]));
    for (int i = 0; i < 4; ++i) {
        // Customer 0 is the first deal, so case i belongs to customer i + 1.
        EXPECT_EQ(cases[i].payment, str(customer(i + 1)["cu191"])) << cases[i].method;
        EXPECT_EQ(cases[i].vehicleType, str(customer(i + 1)["cu179"])) << cases[i].type;
    }
}

TEST_F(AutoSoftSalesTest, ABusinessMeetsTheCompanyNameFilterAndAPersonDoesNot) {
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("ACME")}, {"fi202", text("*")}});
    auto business = deal();
    business[5] = "";
    // Both rows carry the filtered name in column 4 and differ in whether there is a first name.
    // That alone decides whether the company name is used and so whether the filter can match.
    business[4] = "ACME MOTORS";
    auto person = deal();
    person[1] = "7002";
    person[3] = "2T1BR32E04C000002";
    person[4] = "ACME MOTORS";
    DealerFile file(39);
    file.add(business).add(person);
    run(file);
    // The value written on a match is the country of the request, which run sets to CAN.
    EXPECT_EQ("CAN", str(customer(0)["cu1b9"]));
    EXPECT_EQ("", str(customer(1)["cu1b9"]));
}

TEST(DealerChoices, TheAutoSoftSalesChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SALES - Auto Soft File");
    ASSERT_NE(nullptr, choice);
    // The choice must point at the same member object that run passes to the import, so the tests
    // above cover what the choice starts.
    EXPECT_EQ(&importfile07Member(), choice->sales);
}

}  // namespace
}  // namespace torq::import
