// The sales files of the other dealer systems over a small company, each
// member's fixture file written from its column table and imported end to
// end, its rules as tables of cases.
//
// The ADP sales file (`importfile03`) over a small company: the make-code
// table, amount texts and the NULL word as tables of cases; a fixture file
// written from the file's column table imported end to end, its edge rows
// (a VIN already on file, two rows of one VIN, an empty VIN, no dates, the
// names without a comma, the telephones' blanks, an empty delivery date);
// the make test on the untranslated code, the company-name filter on every
// row and the panel's range ignored.
//
// The Auto Soft sales file (`importfile07`) over a small company: a fixture
// file written from the file's column table imported end to end, with the
// three-part telephones, the payment rule, a business as a row without a
// first name, the stock number, series, plate and payment, one date for
// the three date fields and a row without it.
//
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
using testing::number;
using testing::statisticOf;
using testing::tableRows;
using testing::text;

constexpr const char* kDealer = "00001";
// Fixed so that results do not depend on the clock. Rows without a date are counted on the first
// day of this date's month, hence the checks on April 1, 2024 below.
const Date kToday = Date::fromYmd(2024, 4, 15);
constexpr const char* kMask = "   -   -";  // the empty telephone without its trailing blanks

std::string str(const Value& v) { return v.asString(); }

// The company's request of a sales run on kToday.
SalesImportRequest salesRequest() {
    // The deal range and the company options keep their defaults here; a test that needs them sets
    // them on its own copy.
    SalesImportRequest r;
    r.company = kDealer;
    r.country = "CAN";
    r.today = kToday;
    r.timeOfDay = "10:30:00";
    return r;
}

TEST(DealerFieldRules, MakeCodesAreTranslatedWholeInTheirCase) {
    // The code is matched whole, after trimming: "MERC" and "MERCE" give different makes though
    // one begins the other. A code not in the table, or in small letters such as "chev", comes
    // back as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"MERCE", "MERCEDES-BENZ"}, {"MERC", "MERCURY"}, {"SUZK", "SUZUKI"},
        {"CHEV", "CHEVROLET"},      {" INFIN ", "INFINITI"}, {"chev", "chev"},
        {"VOLV", "VOLV"},           {"CHEVROLET", "CHEVROLET"}, {"", ""}};
    for (const auto& [code, make] : cases) EXPECT_EQ(make, makeCodeName(code)) << code;
}

TEST(DealerFieldRules, AmountTextsDropTheDollarAndReadTheLeadingNumber) {
    // Reading stops at the first character that cannot continue the number: "12.5X" gives 12.50
    // and "1.2.3" gives 1.20. A text with no leading number, such as "N/A", gives zero and not an
    // error. The sign may stand before the dollar.
    const std::pair<const char*, long long> cases[] = {
        {"$125.50", 12550}, {"125.50", 12550}, {"  $125.50  ", 12550}, {"-$20.00", -2000},
        {"", 0},            {"N/A", 0},        {"12.5X", 1250},        {"$ 7", 700},
        {".5", 50},         {"3.", 300},       {"1.2.3", 120}};
    for (const auto& [t, cents] : cases) EXPECT_EQ(cents, amountText(t).scaled(2)) << t;
}

TEST(DealerFieldRules, OnlyTheCapitalNullWordIsEmpty) {
    // The blanks around the word are ignored in the comparison, but a text that is not the word
    // comes back with its own blanks, as " 12 main " shows.
    EXPECT_EQ("", withoutNullWord(" NULL "));
    EXPECT_EQ("null", withoutNullWord("null"));
    EXPECT_EQ(" 12 main ", withoutNullWord(" 12 main "));
}

class AdpSalesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        company.add("de001", {{"de100", text(kDealer)},
                              {"de108", text("514-555-0000")},
                              {"de115", text("EN")},
                              {"de1g3", text("NV")}});
    }
    SalesImportRequest request() const {
        return salesRequest();
    }
    // The request is a parameter because the tests vary the deal range and the options. The file
    // is written anew at each call, so a second call with the same file is a true rerun.
    SalesFileResult run(const DealerFile& file, const SalesImportRequest& r) {
        framework::RunProgress quiet;
        return importSalesFile(company.session(), importfile03Member(), file.write("adp.csv"), r,
                               quiet);
    }
    std::map<std::string, Value> customer(const std::string& n) {
        return customerRecord(company.location(), n);
    }
    long long statistic(Date day, const char* counter) {
        return statisticOf(company.location(), kDealer, day, counter);
    }

    ImportCompany company;
};

// A row of the file by its column table.
std::map<int, std::string> smith() {
    // Columns not listed are empty in the file. Columns 10 to 13 hold telephones in different
    // forms, and the capital NULL word stands in several columns that must come out empty. Columns
    // 30 and 31 are the two dates the rows below erase or change.
    return {{1, "1HGCM82633A004352"}, {4, "MR"},           {5, "SMITH, JOHN A"},
            {6, " 12 main st "},      {7, "montreal"},     {8, "qc"},
            {9, "h3b 1a1"},           {10, "(514) 555-1234"}, {11, "NULL"},
            {12, "0"},                {13, "416 555 9999"}, {14, "NULL"},
            {17, "Demo"}    ,         {19, "03/14/2027"},  {20, "60000"},
            {21, "NULL"},             {22, "2020"},        {23, "MERCE"},
            {25, "C300"},             {26, "NULL"},        {30, "03/14/2024"},
            {31, "03/10/2024"},       {32, "12"},          {33, "PAT LEE"},
            {34, "PL"},               {36, "M"},           {39, "W1"}};
}

TEST_F(AdpSalesTest, TheFixtureFileImportsByItsColumnTable) {
    // A customer who already has the VIN of the row onFile. Its cu1b9 of "AFT" is a mark the
    // import must leave unchanged, and its number stays clear of the new ones, which start at
    // S-1000000.
    company.add("cu001", {{"cu100", text(kDealer)},
                          {"cu101", text("2T1BR32E04C000009")},
                          {"cu1d9", text("S-0000001")},
                          {"cu1b9", text("AFT")}});
    auto sameVin = smith();
    sameVin[5] = "DOE, JANE";
    auto noVin = smith();
    noVin[1] = "";
    auto noDates = smith();
    noDates[1] = "3FAHP0HA7AR000004";
    // Both dates have to go: with column 31 left, the row would still be dated, as noComma shows.
    noDates.erase(30);
    noDates.erase(31);
    auto onFile = smith();
    onFile[1] = "2T1BR32E04C000009";
    onFile[5] = "ROE, RICHARD";
    auto noComma = smith();
    noComma[1] = "5YJ3E1EA7KF000005";
    noComma[5] = "JOHN SMITH";
    // These three texts are not the NULL word, yet none holds a usable number, so each must come
    // out as the empty telephone.
    noComma[10] = "null";
    noComma[11] = "N/A";
    noComma[12] = " ( 0 ) ";
    noComma[23] = "chev";
    noComma.erase(30);
    noComma[31] = "02/20/2024";
    auto twoLetters = smith();
    twoLetters[1] = "JM1BL1SF0A1000006";
    // A single initial gets a period, "A" to "A.", but the two letters "AB" stay as they are.
    twoLetters[5] = "SMITH, JOHN AB";
    twoLetters[23] = "SUZK";
    DealerFile file(39);
    // The order matters: smith() comes before sameVin, so JOHN is the one added and JANE the
    // duplicate. The added rows are numbered in file order, which gives noComma S-1000001 and
    // twoLetters S-1000002.
    file.add(smith()).add(sameVin).add(noVin).add(noDates).add(onFile).add(noComma).add(twoLetters);

    SalesImportRequest r = request();
    r.fromDeal = 1;  // the range names deal numbers this file does not have
    r.toDeal = 2;
    const SalesFileResult result = run(file, r);
    ASSERT_TRUE(result.staged.ok());
    // The counts cover six of the seven rows: three added, two duplicates and one without a date.
    // The row with an empty VIN enters none of them, so withoutVin is 0 as well.
    EXPECT_EQ(3, result.imported.added);
    EXPECT_EQ(2, result.imported.duplicates);
    EXPECT_EQ(1, result.imported.withoutDate);
    EXPECT_EQ(0, result.imported.withoutVin);
    EXPECT_EQ(0, result.imported.markedSold);

    auto john = customer("S-1000000");
    ASSERT_FALSE(john.empty());
    // The first name part is split at its blank into "JOHN" and "A.", and the text before the
    // comma is the last name. The model year and the amounts are compared as numbers below, since
    // str() would depend on how a number is written out.
    const std::pair<const char*, const char*> written[] = {
        {"cu101", "1HGCM82633A004352"}, {"cu1i8", "MR"},       {"cu102", "JOHN"},
        {"cu103", "A."},                {"cu104", "SMITH"},     {"cu105", ""},
        {"cu106", "12 MAIN ST"},        {"cu108", "MONTREAL"},  {"cu109", "QC"},
        {"cu111", "H3B 1A1"},           {"cu112", "514-555-1234"}, {"cu113", kMask},
        {"cu114", kMask},               {"cu115", "416-555-9999"}, {"cu117", ""},
        {"cu179", "Demo"}    ,          {"cu1c1", ""},          {"cu146", "MERCEDES-BENZ"},
        {"cu147", "C300"},              {"cu151", ""},          {"cu119", "M"},
        {"cu1k5", "W1"},                {"cu1a0", ""},          {"cu171", "PL"}};
    for (const auto& [field, value] : written) EXPECT_EQ(value, str(john[field])) << field;
    EXPECT_EQ(2020, john["cu145"].asDecimal().scaled(0));
    EXPECT_EQ(12, john["cu1c0"].asDecimal().scaled(0));
    EXPECT_EQ(60000, john["cu164"].asDecimal().scaled(0));
    EXPECT_EQ(Date::fromYmd(2027, 3, 14), john["cu165"].asDate());
    // Column 30 feeds cu160 and the deal's cu258, while column 31 feeds cu159. The two dates
    // differ by four days, so a mix-up shows.
    EXPECT_EQ(Date::fromYmd(2024, 3, 14), john["cu160"].asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 10), john["cu159"].asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 14),
              dealField(company.location(), "cu002", "S-1000000", "cu258").asDate());

    // Without a comma all of the name is the first-name part; column 30
    // empty: cu160 and the statistics date take column 31, cu258 stays empty.
    auto noCommaRecord = customer("S-1000001");
    EXPECT_EQ("JOHN SMITH", str(noCommaRecord["cu102"]));
    EXPECT_EQ("", str(noCommaRecord["cu104"]));
    EXPECT_EQ("chev", str(noCommaRecord["cu146"]));
    for (const char* f : {"cu112", "cu113", "cu114"}) EXPECT_EQ(kMask, str(noCommaRecord[f])) << f;
    EXPECT_EQ(Date::fromYmd(2024, 2, 20), noCommaRecord["cu160"].asDate());
    EXPECT_TRUE(dealField(company.location(), "cu002", "S-1000001", "cu258").asDate().isEmpty());
    auto ab = customer("S-1000002");
    EXPECT_EQ("JOHN", str(ab["cu102"]));
    EXPECT_EQ("AB", str(ab["cu103"]));
    EXPECT_EQ("SMITH", str(ab["cu104"]));
    EXPECT_EQ("SUZUKI", str(ab["cu146"]));

    // The second row of the VIN and the VIN of another customer are
    // duplicates; the earlier record keeps its code.
    EXPECT_EQ(2, statistic(Date::fromYmd(2024, 3, 14), "fix04"));
    // The row without dates has no day of its own, so it is counted on the first day of the run's
    // month.
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ("AFT", str(customer("S-0000001")["cu1b9"]));
    // The seeded customer and the three added ones; duplicates and skipped rows leave no record.
    EXPECT_EQ(4, company.count("cu001"));

    // A rerun counts every dated row in as a duplicate.
    const SalesFileResult again = run(file, r);
    EXPECT_EQ(0, again.imported.added);
    // The three rows added the first time are now on file too, and join sameVin and onFile as
    // duplicates. The rows without a date or a VIN are still not among them.
    EXPECT_EQ(5, again.imported.duplicates);
}

TEST_F(AdpSalesTest, TheMakeTestSeesTheCodeAndTheNameFilterEveryRow) {
    // The make on file is the translated name. The row with the code "CHEV" would match it after
    // translation, yet it is the row dropped, so the test must look at the code as the file has
    // it.
    company.add("fi004", {{"fi400", text(kDealer)}, {"fi404", text("CHEVROLET")}});
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("JOHN")}, {"fi202", text("F")}});
    auto chev = smith();
    chev[23] = "CHEV";
    auto other = smith();
    other[1] = "5YJ3E1EA7KF000005";
    other[23] = "CHEVROLET";
    DealerFile file(39);
    file.add(chev).add(other);
    SalesImportRequest r = request();
    // Sets the sixty-fourth option character to 1 and all the others to 0.
    r.companyOptions = std::string(63, '0') + "1";
    const SalesFileResult result = run(file, r);
    EXPECT_EQ(1, result.imported.added);
    // The first new number goes to the second row, so a row that is dropped uses up no customer
    // number.
    auto kept = customer("S-1000000");
    EXPECT_EQ("5YJ3E1EA7KF000005", str(kept["cu101"]));
    // A person named JOHN: the company-name filter applies to every row.
    EXPECT_EQ("CAN", str(kept["cu1b9"]));
    EXPECT_EQ("COMPANY", str(dealField(company.location(), "cu002", "S-1000000", "cu2g7")));
}

TEST(DealerChoices, TheAdpSalesChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SALES - ADP File");
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(&importfile03Member(), choice->sales);
    // Besides pointing to its member, the choice must lead to the member's own work table.
    EXPECT_EQ("trans03", choice->sales->workTable);
}

// Deal 7001 by the column table.
std::map<int, std::string> deal() {
    // Column 4 holds a company name that must be ignored, because column 5 gives a first name. The
    // second telephone, "905", "5" and "12", needs its zeros filled in, and the birth date in
    // column 19 lies after kToday.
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

TEST(DealerRefusals, ABadLineNamesItsColumnByNumberAndName) {
    DealerFile adpQuote(39);
    // The quote opens in the fifth column and runs to the end of the line, so the commas after it
    // separate nothing. The refusal names the column where the quote opened.
    adpQuote.addLine("1HGCM82633A004352,,,MR,\"SMITH, JOHN A,12 MAIN ST,TORONTO");
    DealerFile adpAsAutoSoft(39);  // a sales file of another member's layout
    adpAsAutoSoft.add({{1, "7001"}, {14, "john@example.com"}});
    DealerFile unread(39);  // column 25 feeds nothing here
    // Twenty-four commas put the open quote in column 25. That column has no name to report, and
    // the refusal must give its number alone.
    unread.addLine(std::string(24, ',') + "\"open");
    // The member and the file are held by reference, so the three files above are declared first
    // and outlive the table.
    const struct {
        const char* what;
        const SalesMember& member;
        const DealerFile& file;
        const char* refusal;
    } cases[] = {
        {"an unclosed quote", importfile03Member(), adpQuote,
         "line 2, column 5 (First name): a quoted value is not closed"},
        {"a text in a number column", importfile07Member(), adpAsAutoSoft,
         "line 2, column 14 (Home telephone exchange): \"john@example.com\" is not a number"},
        {"a column no input reads", importfile07Member(), unread,
         "line 2, column 25: a quoted value is not closed"}};
    for (const auto& c : cases) {
        // A new company for each case, so the count of 0 customers below speaks for this case
        // alone.
        ImportCompany company;
        company.add("de001", {{"de100", text(kDealer)}});
        framework::RunProgress quiet;
        const SalesFileResult result =
            importSalesFile(company.session(), c.member, c.file.write("file.csv"), salesRequest(),
                            quiet);
        ASSERT_EQ(1, result.staged.badLineCount) << c.what;
        EXPECT_EQ(c.refusal, describe(result.staged.badLines[0])) << c.what;
        EXPECT_EQ(0, company.count("cu001")) << c.what;
    }
}

class AutoSoftSalesTest : public ::testing::Test {
  protected:
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    SalesFileResult run(const DealerFile& file) {
        SalesImportRequest r = salesRequest();
        framework::RunProgress quiet;
        return importSalesFile(company.session(), importfile07Member(), file.write("autosoft.csv"),
                               r, quiet);
    }
    // The number is built by adding one digit to "S-100000", so n must lie between 0 and 9. 0 is
    // the first customer the run adds.
    std::map<std::string, Value> customer(int n) {
        return customerRecord(company.location(), "S-100000" + std::to_string(n));
    }
    ImportCompany company;
};

TEST_F(AutoSoftSalesTest, TheFixtureFileImportsByItsColumnTable) {
    DealerFile file(39);
    file.add(deal());
    // The payment code counts when it is the whole capital letter: "L" gives LEASE, and the "F" of
    // deal() gives FINANCE, but the word "FINANCE" and a small "f" both fall to CASH. An unknown
    // vehicle type gives an empty text.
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
        // Each row needs its own deal number and VIN, or it would count as a duplicate. Row n
        // becomes customer n + 1, because the plain deal() stands first.
        row[1] = std::to_string(7002 + n);
        row[3] = "2T1BR32E04C00000" + std::to_string(n);
        row[38] = c.method;
        row[32] = c.type;
        if (n == 0) {  // a business: no first name, the company from column 4
            // The empty first name is what makes the row a business; the last name in column 6 is
            // still filled and must not appear in cu104.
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
    // The plain deal and the four cases. The dateless row is not added and is counted on the first
    // of the run's month.
    EXPECT_EQ(5, r.imported.added);
    EXPECT_EQ(1, r.imported.withoutDate);
    EXPECT_EQ(1, statisticOf(company.location(), kDealer, Date::fromYmd(2024, 4, 1), "fix02"));

    auto john = customer(0);
    // The telephone parts are filled to three, three and four digits: "905", "5" and "12" give
    // 905-005-0012. The third telephone has no columns and stays an empty text, unlike one whose
    // three parts are empty, which gives the dashes.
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
    // Column 29 is the file's one sale date, and it must reach all three date fields.
    const Date sold = Date::fromYmd(2024, 3, 14);
    EXPECT_EQ(sold, john["cu159"].asDate());
    EXPECT_EQ(sold, john["cu160"].asDate());
    EXPECT_EQ(sold, dealField(company.location(), "cu002", "S-1000000", "cu258").asDate());

    auto acme = customer(1);
    EXPECT_EQ("ACME MOTORS", str(acme["cu105"]));
    EXPECT_EQ("", str(acme["cu102"]));
    EXPECT_EQ("", str(acme["cu104"]));
    EXPECT_EQ(kMask, str(customer(2)["cu112"]));
    // Case i is customer i + 1, since customer 0 is the plain deal.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].payment, str(customer(i + 1)["cu191"])) << cases[i].method;
        EXPECT_EQ(cases[i].vehicleType, str(customer(i + 1)["cu179"])) << cases[i].type;
    }
}

// Both rows carry ACME MOTORS in column 4. In the second a first name is present, so the company
// name is not used and the filter finds nothing to match.
TEST_F(AutoSoftSalesTest, ABusinessMeetsTheCompanyNameFilterAndAPersonDoesNot) {
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("ACME")}, {"fi202", text("*")}});
    auto business = deal();
    business[5] = "";
    business[4] = "ACME MOTORS";
    auto person = deal();
    person[1] = "7002";
    person[3] = "2T1BR32E04C000002";
    person[4] = "ACME MOTORS";
    DealerFile file(39);
    file.add(business).add(person);
    run(file);
    EXPECT_EQ("CAN", str(customer(0)["cu1b9"]));
    EXPECT_EQ("", str(customer(1)["cu1b9"]));
}

TEST(DealerChoices, TheAutoSoftSalesChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SALES - Auto Soft File");
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(&importfile07Member(), choice->sales);
}

TEST(DealerFieldRules, MonthNameDatesReadByTheirPositions) {
    // The text is read by position: day in the first two characters, month name in the next three
    // after a separator, then the year. "5-Mar-09" is one character short and gives no date, while
    // " 7-Mar-05" keeps its place with a blank. The month name must be written as "Mar", and a day
    // the month does not have gives no date. With 2025 given, 25 is 2025 and 26 is 1926; a missing
    // year reads as 0, hence 2000.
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

TEST(DealerFieldRules, TwoDigitModelYearsTakeTheirCentury) {
    // 0 to 79 fall in the 2000s and 80 to 99 in the 1900s, with no regard to the current year: 79
    // becomes 2079. A value of 100 or more is kept as it is.
    const std::pair<long long, long long> cases[] = {
        {9, 2009}, {0, 2000}, {79, 2079}, {80, 1980}, {85, 1985}, {99, 1999}, {2004, 2004},
        {100, 100}};
    for (const auto& [v, year] : cases) EXPECT_EQ(year, twoDigitModelYear(v)) << v;
}

// A sale by the column table.
std::map<int, std::string> sale(const std::string& vin) {
    // Both telephones are filled with different numbers because the file's order is the reverse of
    // the record's: column 7 goes to cu112 and column 6 to cu113. The odometer of 100 is the
    // highest in these rows that still gives NEW.
    return {{1, "SMITH, JOHN A"}, {2, "12 main st"}, {3, "quebec"},   {4, "qc"},
            {5, "g1r 2b3"},       {6, "418-555-1000"}, {7, "418-555-2000"}, {8, "Toyota"},
            {9, "Corolla"},       {10, "9"},         {11, "100"},      {12, vin},
            {14, "S1"},           {15, "05-Mar-09"}};
}

class WendrovaSalesTest : public ::testing::Test {
  protected:
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    SalesFileResult run(const DealerFile& file) {
        SalesImportRequest r = salesRequest();
        r.fromDeal = 1;  // ignored: the file has no deal number
        r.toDeal = 1;
        framework::RunProgress quiet;
        return importSalesFile(company.session(), importfile05Member(), file.write("wendrova.csv"),
                               r, quiet);
    }
    // Searches by VIN, which is this file's key, so the checks do not depend on the customer
    // numbers given out. An empty map means that the row was not added.
    std::map<std::string, Value> customer(const std::string& vin) {
        for (auto& row : tableRows(company.location(), "cu001"))
            if (str(row.at("cu101")) == vin) return row;
        return {};
    }
    ImportCompany company;
};

TEST_F(WendrovaSalesTest, TheFixtureFileImportsByItsColumnTable) {
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VONFILE")},
                          {"cu1d9", text("S-0000001")}, {"cu1b9", text("AFT")}});
    // "S9" is here the name of the salesperson PL. Row V2 gives "S9" as its salesperson, so a
    // search by name would wrongly find PL.
    company.add("sp002", {{"sp200", text(kDealer)}, {"sp201", text("PL")}, {"sp202", text("S9")}});
    company.add("fi002", {{"fi200", text(kDealer)}, {"fi201", text("ACME")}, {"fi202", text("*")}});
    // The second argument sets two heading lines, and the first row added becomes the third. It is
    // a complete sale, so it would be imported if the member skipped fewer than three lines.
    DealerFile file(15, 2);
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
        // An absent year reads as 0, and V6 therefore ends with the model year 2000, by the same
        // rule that turns 9 into 2009.
        if (std::string(r.year).empty()) row.erase(10);
        file.add(row);
    }
    const SalesFileResult result = run(file);
    ASSERT_TRUE(result.staged.ok());
    // Added are V1, V2, V3 and V6. VONFILE is the duplicate, V4 and V5 are without a date, and the
    // row with an empty VIN is in none of the counts.
    EXPECT_EQ(4, result.imported.added);
    EXPECT_EQ(1, result.imported.duplicates);
    EXPECT_EQ(2, result.imported.withoutDate);
    EXPECT_TRUE(customer("VHEADER").empty());
    // A duplicate is counted on its own sale date, but the two rows without a date on the first
    // day of the run's month.
    EXPECT_EQ(1, statisticOf(company.location(), kDealer, Date::fromYmd(2009, 3, 6), "fix04"));
    EXPECT_EQ(2, statisticOf(company.location(), kDealer, Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ("AFT", str(customer("VONFILE")["cu1b9"]));

    auto john = customer("V1");
    // The make and the model keep the file's letters, while the name, the address and the city are
    // put in capitals. cu1a0 stays empty because the file has no deal number.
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
    // The deal record is found through the customer's own number in cu1d9, since the lookup here
    // was by VIN.
    EXPECT_EQ(sold, dealField(company.location(), "cu002", str(john["cu1d9"]), "cu258").asDate());

    auto acme = customer("V2");
    EXPECT_EQ("ACME MOTORS", str(acme["cu105"]));
    EXPECT_EQ("", str(acme["cu104"]));
    EXPECT_EQ("CAN", str(acme["cu1b9"]));  // the company-name filter applies to a business
    // A numeric postal code is filled with zeros to five digits, while "H2X 1Y4" below is kept
    // whole.
    EXPECT_EQ("00123", str(acme["cu111"]));
    EXPECT_EQ(1985, acme["cu145"].asDecimal().scaled(0));
    // An odometer of 101 gives USED where 100 gave NEW, so the limit lies between the two.
    EXPECT_EQ("USED", str(acme["cu179"]));
    EXPECT_EQ(Date::fromYmd(1999, 1, 15), acme["cu160"].asDate());
    // "S9" is a salesperson's name, not a code: a salesperson is added.
    EXPECT_EQ("S9", str(acme["cu171"]));

    auto doe = customer("V3");
    EXPECT_EQ("MARY", str(doe["cu102"]));
    EXPECT_EQ("JO", str(doe["cu103"]));
    EXPECT_EQ("H2X 1Y4", str(doe["cu111"]));
    EXPECT_EQ(2004, doe["cu145"].asDecimal().scaled(0));
    EXPECT_EQ(Date::fromYmd(2005, 3, 7), doe["cu159"].asDate());
    // The empty salesperson gives a generated code, and a row for it appears in sp002 below.
    EXPECT_EQ("*0000", str(doe["cu171"]));
    EXPECT_EQ(2000, customer("V6")["cu145"].asDecimal().scaled(0));

    // Keyed by code, so the comparison does not depend on the order of the rows. PL keeps its
    // name, and S1, S9 and the generated code were added with empty names, because the file gives
    // codes alone.
    std::map<std::string, std::string> salespeople;
    for (auto& row : tableRows(company.location(), "sp002"))
        salespeople[str(row.at("sp201"))] = str(row.at("sp202"));
    EXPECT_EQ((std::map<std::string, std::string>{{"PL", "S9"}, {"S1", ""}, {"S9", ""}, {"*0000", ""}}),
              salespeople);
}

TEST(DealerChoices, TheWendrovaSalesChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SALES - Wendrova File");
    ASSERT_NE(nullptr, choice);
    // The choice must hold the address of the one member object, so an equal copy would not pass.
    EXPECT_EQ(&importfile05Member(), choice->sales);
}

}  // namespace
}  // namespace torq::import
