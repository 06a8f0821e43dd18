// The ADP sales file (`importfile03`) over a small company: the make-code
// table, amount texts and the NULL word as tables of cases; a fixture file
// written from the file's column table imported end to end, its edge rows
// (a VIN already on file, two rows of one VIN, an empty VIN, no dates, the
// names without a comma, the telephones' blanks, an empty delivery date);
// the make test on the untranslated code, the company-name filter on every
// row and the panel's range ignored.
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
using testing::number;
using testing::statisticOf;
using testing::text;

constexpr const char* kDealer = "00001";
const Date kToday = Date::fromYmd(2024, 4, 15);
constexpr const char* kMask = "   -   -";  // the empty telephone without its trailing blanks

TEST(DealerFieldRules, MakeCodesAreTranslatedWholeInTheirCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"MERCE", "MERCEDES-BENZ"}, {"MERC", "MERCURY"}, {"SUZK", "SUZUKI"},
        {"CHEV", "CHEVROLET"},      {" INFIN ", "INFINITI"}, {"chev", "chev"},
        {"VOLV", "VOLV"},           {"CHEVROLET", "CHEVROLET"}, {"", ""}};
    for (const auto& [code, make] : cases) EXPECT_EQ(make, makeCodeName(code)) << code;
}

TEST(DealerFieldRules, AmountTextsDropTheDollarAndReadTheLeadingNumber) {
    const std::pair<const char*, long long> cases[] = {
        {"$125.50", 12550}, {"125.50", 12550}, {"  $125.50  ", 12550}, {"-$20.00", -2000},
        {"", 0},            {"N/A", 0},        {"12.5X", 1250},        {"$ 7", 700},
        {".5", 50},         {"3.", 300},       {"1.2.3", 120}};
    for (const auto& [t, cents] : cases) EXPECT_EQ(cents, amountText(t).scaled(2)) << t;
}

TEST(DealerFieldRules, OnlyTheCapitalNullWordIsEmpty) {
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
        SalesImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:30:00";
        return r;
    }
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

std::string str(const Value& v) { return v.asString(); }

TEST_F(AdpSalesTest, TheFixtureFileImportsByItsColumnTable) {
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
    noDates.erase(30);
    noDates.erase(31);
    auto onFile = smith();
    onFile[1] = "2T1BR32E04C000009";
    onFile[5] = "ROE, RICHARD";
    auto noComma = smith();
    noComma[1] = "5YJ3E1EA7KF000005";
    noComma[5] = "JOHN SMITH";
    noComma[10] = "null";
    noComma[11] = "N/A";
    noComma[12] = " ( 0 ) ";
    noComma[23] = "chev";
    noComma.erase(30);
    noComma[31] = "02/20/2024";
    auto twoLetters = smith();
    twoLetters[1] = "JM1BL1SF0A1000006";
    twoLetters[5] = "SMITH, JOHN AB";
    twoLetters[23] = "SUZK";
    DealerFile file(39);
    file.add(smith()).add(sameVin).add(noVin).add(noDates).add(onFile).add(noComma).add(twoLetters);

    SalesImportRequest r = request();
    r.fromDeal = 1;  // the range names deal numbers this file does not have
    r.toDeal = 2;
    const SalesFileResult result = run(file, r);
    ASSERT_TRUE(result.staged.ok());
    EXPECT_EQ(3, result.imported.added);
    EXPECT_EQ(2, result.imported.duplicates);
    EXPECT_EQ(1, result.imported.withoutDate);
    EXPECT_EQ(0, result.imported.withoutVin);
    EXPECT_EQ(0, result.imported.markedSold);

    auto john = customer("S-1000000");
    ASSERT_FALSE(john.empty());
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
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 1), "fix02"));
    EXPECT_EQ("AFT", str(customer("S-0000001")["cu1b9"]));
    EXPECT_EQ(4, company.count("cu001"));

    // A rerun counts every dated row in as a duplicate.
    const SalesFileResult again = run(file, r);
    EXPECT_EQ(0, again.imported.added);
    EXPECT_EQ(5, again.imported.duplicates);
}

TEST_F(AdpSalesTest, TheMakeTestSeesTheCodeAndTheNameFilterEveryRow) {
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
    r.companyOptions = std::string(63, '0') + "1";
    const SalesFileResult result = run(file, r);
    EXPECT_EQ(1, result.imported.added);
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
    EXPECT_EQ("trans03", choice->sales->workTable);
}

}  // namespace
}  // namespace torq::import
