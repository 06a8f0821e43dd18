// The Wendrova service file (`importfile06`) over a small company: the
// blank-separated list as a table of cases; a fixture file written from
// the work table's fields imported end to end: four header lines, the
// operation lines from the four lists (as many as the shortest), the sums,
// each line's advisor, the comma name rule, the month-name R.O. date, the
// two-digit model year, the short postal code, and a known customer's
// address written from the file.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/import_choices.h"
#include "import/sales_pipeline.h"
#include "import/service_pipeline.h"
#include "import/tests/support/dealer_reads.h"
#include "import/tests/support/import_company.h"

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
const Date kToday = Date::fromYmd(2024, 4, 15);
constexpr const char* kMask = "   -   -";

std::string str(const Value& v) { return v.asString(); }
long long cents(const Value& v) { return v.asDecimal().scaled(2); }

TEST(DealerFieldRules, BlankSeparatedListsSplitAtRunsOfBlanks) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"100 50", {"100", "50"}}, {"  OIL   ROT  BRK ", {"OIL", "ROT", "BRK"}},
        {"", {}},                  {"   ", {}},
        {"5.50", {"5.50"}}};
    for (const auto& [t, items] : cases) EXPECT_EQ(items, blankList(t)) << t;
}

// R.O. 701 by the work table's fields: the example of two lines.
std::map<int, std::string> repairOrder() {
    return {{1, "SMITH, JOHN A"}, {2, "12 main st"}, {3, "apt 4"},     {4, "laval"},
            {5, "qc"},            {6, "601"},        {7, "450-555-1000"}, {8, "450-555-2000"},
            {9, "05"},            {10, "Corolla"},   {11, "Toyota"},    {12, "15000"},
            {13, "VWE1"},         {14, "100 50"},    {15, "20 5.50"},   {16, "07-Mar-05"},
            {17, "701"},          {18, "A1 B2"},     {19, "OIL ROT"}};
}

class WendrovaServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        company.add("de001", {{"de100", text(kDealer)}});
        for (const char* code : {"A1", "B2"})
            company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text(code)}});
    }
    ServiceFileResult run(const DealerFile& file) {
        ServiceImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:00:00";
        r.user = "TESTER";
        r.ask = [this](const std::string& q) {
            questions.push_back(q);
            return false;
        };
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile06Member(), file.write("w.csv"), r,
                                 quiet);
    }
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : tableRows(company.location(), table))
            if (str(row.at(field)) == value) out.push_back(row);
        return out;
    }
    std::map<std::string, Value> header(const char* ro) {
        const auto rows = rowsOf("oe001h", "oe101", ro);
        return rows.empty() ? std::map<std::string, Value>{} : rows[0];
    }
    ImportCompany company;
    std::vector<std::string> questions;
};

TEST_F(WendrovaServiceTest, TheFixtureFileImportsByItsFields) {
    // V-KNOWN's customer: its address and telephones come from the file.
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VKNOWN")},
                          {"cu1d9", text("S-0000001")}, {"cu102", text("ANN")},
                          {"cu104", text("ROY")}, {"cu106", text("1 OLD RD")},
                          {"cu108", text("MONTREAL")}, {"cu110", text("USA")},
                          {"cu112", text("514-555-9999")}, {"cu117", text("ann@example.com")}});
    auto headerRo = repairOrder();
    headerRo[17] = "700";
    headerRo[13] = "VHEAD";
    DealerFile file(19, 3);
    file.add(headerRo);  // the fourth line: a heading too
    file.add(repairOrder());
    auto threeCodes = repairOrder();
    threeCodes[17] = "702";
    threeCodes[13] = "VWE2";
    threeCodes[1] = "ACME MOTORS";
    threeCodes[19] = "OIL ROT BRK";
    threeCodes[18] = "A1 C3 D4";
    threeCodes[14] = "100 50";
    threeCodes[15] = "20 5.50 7";
    threeCodes[16] = " 7-Mar-05";
    threeCodes[9] = "98";
    threeCodes[6] = "A1B";
    auto noParts = repairOrder();
    noParts[17] = "703";
    noParts[13] = "VWE3";
    noParts[15] = "";
    noParts[16] = "31-Apr-05";
    noParts[9] = "2004";
    noParts[6] = "H2X 1Y4";
    auto known = repairOrder();
    known[17] = "704";
    known[13] = "VKNOWN";
    for (int n : {2, 3, 4, 5, 6, 7, 8}) known.erase(n);
    known.erase(9);
    file.add(threeCodes).add(noParts).add(known);

    const ServiceFileResult r = run(file);
    ASSERT_TRUE(r.staged.ok());
    EXPECT_EQ(4, r.imported.imported);
    EXPECT_TRUE(header("0000700").empty());

    // The example: two lines, the sums at 3, B2 the advisor.
    const auto lines = rowsOf("oe002h", "oe201", "0000701");
    ASSERT_EQ(3, lines.size());
    const char* codes[] = {"OIL", "ROT"};
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(codes[k], str(lines[size_t(k)].at("oe203")));
        EXPECT_EQ(std::string("{") + codes[k] + "}", str(lines[size_t(k)].at("oe204")));
        EXPECT_EQ("CP", str(lines[size_t(k)].at("oe217")));
        EXPECT_EQ("000", str(lines[size_t(k)].at("oe211")));
        EXPECT_EQ(k + 1, lines[size_t(k)].at("oe202").asDecimal().scaled(0));
    }
    EXPECT_EQ("LABOR", str(lines[2].at("oe203")));
    EXPECT_EQ(3, lines[2].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ(15000, cents(lines[2].at("oe205")));
    EXPECT_EQ("CP", str(lines[2].at("oe217")));
    const auto parts = rowsOf("oe003h", "oe301", "0000701");
    ASSERT_EQ(1, parts.size());
    EXPECT_EQ(2550, cents(parts[0].at("oe308")));
    auto h = header("0000701");
    EXPECT_EQ(17550, cents(h["oe175"]));
    EXPECT_EQ(0, cents(h["oe139"]));
    EXPECT_EQ("B2", str(h["oe133"]));
    EXPECT_EQ("RO", str(h["oe146"]));
    EXPECT_EQ("00601", str(h["oe113"]));
    EXPECT_EQ(2005, h["oe119"].asDecimal().scaled(0));
    EXPECT_EQ(Date::fromYmd(2005, 3, 7), h["oe102"].asDate());
    EXPECT_EQ("JOHN", str(h["oe104"]));
    EXPECT_EQ("A.", str(h["oe105"]));
    EXPECT_EQ("SMITH", str(h["oe106"]));
    EXPECT_EQ("", str(h["oe116"]));
    auto c = customerRecord(company.location(), str(h["oe154"]));
    EXPECT_EQ("B2", str(c["cu173"]));
    EXPECT_EQ("00601", str(c["cu111"]));
    EXPECT_EQ("Corolla", str(c["cu147"]));
    EXPECT_EQ("", str(c["cu114"]));
    for (const char* f : {"cu159", "cu160"}) EXPECT_EQ(Date::fromYmd(2005, 3, 7), c[f].asDate()) << f;
    EXPECT_EQ(Date::fromYmd(2005, 3, 7),
              dealField(company.location(), "cu002", str(h["oe154"]), "cu258").asDate());

    // Three codes, two labour amounts: two lines; every amount counts; the
    // advisors not on file are added and the last line's is the advisor.
    EXPECT_EQ(3, rowsOf("oe002h", "oe201", "0000702").size());
    EXPECT_TRUE(rowsOf("op001", "op101", "BRK").empty());
    auto acme = header("0000702");
    EXPECT_EQ(18250, cents(acme["oe175"]));
    EXPECT_EQ("C3", str(acme["oe133"]));
    EXPECT_EQ(1, rowsOf("sp003", "sp301", "C3").size());
    EXPECT_TRUE(rowsOf("sp003", "sp301", "D4").empty());
    EXPECT_EQ("ACME MOTORS", str(acme["oe107"]));
    EXPECT_EQ("00A1B", str(acme["oe113"]));
    EXPECT_EQ(1998, acme["oe119"].asDecimal().scaled(0));
    EXPECT_EQ(Date::fromYmd(2005, 3, 7), acme["oe102"].asDate());

    // No parts: no line, the advisor "000", the labour on an "RO" line; an
    // impossible date: empty dates, counted on the first of this month.
    const auto bare = rowsOf("oe002h", "oe201", "0000703");
    ASSERT_EQ(1, bare.size());
    EXPECT_EQ("RO", str(bare[0].at("oe217")));
    EXPECT_EQ(15000, cents(bare[0].at("oe205")));
    auto noPartsHeader = header("0000703");
    EXPECT_EQ("000", str(noPartsHeader["oe133"]));
    EXPECT_TRUE(noPartsHeader["oe102"].asDate().isEmpty());
    EXPECT_EQ("H2X 1Y4", str(noPartsHeader["oe113"]));
    EXPECT_EQ(2004, noPartsHeader["oe119"].asDecimal().scaled(0));

    // The known customer: the file's empty address and telephones, the
    // company's country; the name and e-mail stay.
    auto ann = customerRecord(company.location(), "S-0000001");
    const std::pair<const char*, const char*> annTexts[] = {
        {"cu102", "ANN"},  {"cu104", "ROY"}, {"cu106", ""},   {"cu107", ""}, {"cu108", ""},
        {"cu109", ""},     {"cu110", "CAN"}, {"cu111", ""},   {"cu112", kMask},
        {"cu113", kMask},  {"cu117", "ann@example.com"}};
    for (const auto& [field, value] : annTexts) EXPECT_EQ(value, str(ann[field])) << field;
    EXPECT_EQ(1, questions.size());

    // A rerun: every repair order already in the history.
    const ServiceFileResult again = run(file);
    EXPECT_EQ(4, again.imported.duplicates);
    EXPECT_EQ(1, statisticOf(company.location(), kDealer, Date::fromYmd(2024, 4, 1), "fix10"));
}

TEST(DealerChoices, TheWendrovaServiceChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SERVICE - Wendrova File");
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(&importfile06Member(), choice->service);
}

}  // namespace
}  // namespace torq::import
