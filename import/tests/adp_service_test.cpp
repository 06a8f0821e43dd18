// The ADP service files (`importfile04`) over a small company: a fixture
// pair written from the two files' column tables imported end to end (the
// line rows found by key wherever they stand, every row a labour line, the
// sums from amount texts, the NULL word, the names and company name, the
// telephones' blanks, the make codes, the header as the new customer), an
// internal line keeping its repair order out, a key without lines, a known
// customer's e-mail kept against "NULL", the make test on the code, and
// the refusals: a line key on two repair orders, a fault in the line file.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/import_choices.h"
#include "import/service_pipeline.h"
#include "import/staging.h"
#include "import/tests/support/dealer_reads.h"
#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::customerRecord;
using testing::DealerFile;
using testing::dealField;
using testing::ImportCompany;
using testing::number;
using testing::tableRows;
using testing::text;

constexpr const char* kDealer = "00001";
const Date kToday = Date::fromYmd(2024, 4, 15);
// What a telephone reads back as when its column holds "NULL" or "0", as columns 11 and 12 of the
// R.O. row do: the separators stay and the digits are blank.
constexpr const char* kMask = "   -   -";

std::string str(const Value& v) { return v.asString(); }
// Whole hundredths compare exactly, so 115.50 is tested as 11550 with no rounding.
long long cents(const Value& v) { return v.asDecimal().scaled(2); }

// R.O. 501 of VIN VADP1 by its column table.
std::map<int, std::string> smith() {
    // Keys are the file's column numbers, and a column left out stays empty. Column 28 must match
    // column 12 of a line row to join the two files. Column 26, the delivery date, is left out on
    // purpose, so the dates checked for 501 come from column 25. A copy that keeps "K1" under
    // another R.O. number gets the whole import refused, so tests change columns 1 and 28
    // together.
    return {{1, "501"},          {3, "MR"},         {4, "SMITH, JOHN A"},  {5, "null"},
            {6, " 12 main st "}, {7, "montreal"},   {8, "NULL"},           {9, "h3b 1a1"},
            {10, "(514) 555-1234"}, {11, "NULL"},   {12, "0"},             {13, "416 555 9999"},
            {14, "NULL"},        {17, "2020"},      {18, "MERCE"},         {20, "C300"},
            {22, "VADP1"},       {25, "04/10/2024"}, {27, "15000"},        {28, "K1"}};
}

// A line row of the line file: key, amounts, advisor, pay type, technician,
// code and description.
std::map<int, std::string> lineRow(const char* key, const char* total, const char* parts,
                                   const char* labour, const char* advisor, const char* pay,
                                   const char* tech, const char* code, const char* description) {
    // The key is the first argument but lands in column 12. The amounts stay texts so that a test
    // can pass a dollar sign, blanks or nothing at all.
    return {{2, total}, {3, parts}, {4, labour}, {6, advisor}, {7, pay},
            {8, tech},  {9, code},  {10, description}, {12, key}};
}

class AdpServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    ServiceImportRequest request() {
        ServiceImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:00:00";
        r.user = "TESTER";
        // Any question the import asks is recorded and answered with no. The lambda captures the
        // fixture, so a request must not outlive the test that made it.
        r.ask = [this](const std::string& q) {
            questions.push_back(q);
            return false;
        };
        return r;
    }
    // The line file goes in as the last argument, after the progress object. The two file names
    // matter: the refusal test compares them in the error texts.
    ServiceFileResult run(const DealerFile& ros, const DealerFile& lines,
                          const ServiceImportRequest& r) {
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile04Member(), ros.write("ro.csv"), r,
                                 quiet, lines.write("lines.csv"));
    }
    // The comparison is on text, so an R.O. number must be given as stored, padded to seven
    // digits: 501 is "0000501". Rows keep the order in which tableRows returns them, which the
    // checks by index rely on.
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : tableRows(company.location(), table))
            if (str(row.at(field)) == value) out.push_back(row);
        return out;
    }

    ImportCompany company;
    std::vector<std::string> questions;
};

TEST_F(AdpServiceTest, TheFixtureFilesImportByTheirColumnTables) {
    auto doe = smith();
    doe[1] = "502";
    // There is no blank after this comma, and the rest still splits into MARY and JO. A single
    // letter, as in "SMITH, JOHN A", gets a period, while the two letters JO stay as they are.
    doe[4] = "DOE,MARY JO";
    doe[5] = "Acme Ltd";
    doe[22] = "VADP2";
    doe[26] = "03/01/2024";
    doe[28] = "K2";
    // K3 gets one customer line and, further down the line file, one internal line. The one
    // internal line is enough to keep all of 503 out.
    auto internal = smith();
    internal[1] = "503";
    internal[22] = "VADP3";
    internal[28] = "K3";
    auto bare = smith();
    bare[1] = "504";
    bare[22] = "VADP4";
    bare[28] = "K9";
    // A row with an empty R.O. number is passed over. It still carries K1, so it also shows that
    // such a row does not clash with the key of 501.
    auto continuation = smith();
    continuation[1] = "";
    DealerFile ros(28);
    ros.add(smith()).add(doe).add(internal).add(bare).add(continuation);
    DealerFile lines(12);
    // The two K1 rows are separated by rows of other keys, so an import that only read
    // neighbouring rows together would lose the second. That row has an empty parts amount and no
    // pay type, to show what missing values turn into.
    lines.add(lineRow("K1", "$125.50", "$20.00", "105.50", "A1", "Customer", "T1", "LOF", "OIL"))
        .add(lineRow("K2", "40", "0", "40", "A1", "W", "T1", "ALN", "ALIGN"))
        .add(lineRow("K3", "10", "0", "10", "A1", "C", "T1", "LOF", "OIL"))
        .add(lineRow("K1", " $10.00 ", "", "10", "A2", "", "", "", ""))
        .add(lineRow("K3", "10", "0", "10", "A1", "Internal", "T1", "LOF", "OIL"));
    const ServiceFileResult r = run(ros, lines, request());
    ASSERT_TRUE(r.staged.ok()) << (r.staged.badLines.empty() ? "" : describe(r.staged.badLines[0]));
    // Five rows were written, but the one without a number is not counted. Of the four left, 501,
    // 502 and 504 are imported and 503 is not.
    EXPECT_EQ(4, r.imported.repairOrders);
    EXPECT_EQ(3, r.imported.imported);
    EXPECT_EQ(1, r.imported.notImported);
    EXPECT_TRUE(rowsOf("oe001h", "oe101", "0000503").empty());

    // R.O. 501: its two line rows, apart in the line file, in file order;
    // the second, empty but for its advisor and amounts, a labour line too.
    const auto labour = rowsOf("oe002h", "oe201", "0000501");
    // Two rows come from the line file, and the third is the LABOR row that carries the sum:
    // 105.50 and 10 make 115.50.
    ASSERT_EQ(3, labour.size());
    EXPECT_EQ("LOF", str(labour[0].at("oe203")));
    EXPECT_EQ("CP", str(labour[0].at("oe217")));
    EXPECT_EQ("T1", str(labour[0].at("oe211")));
    EXPECT_EQ("", str(labour[1].at("oe203")));
    // An empty pay type ends up as CP, the same as the word "Customer" in the first row.
    EXPECT_EQ("CP", str(labour[1].at("oe217")));
    EXPECT_EQ(2, labour[1].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ("LABOR", str(labour[2].at("oe203")));
    EXPECT_EQ(11550, cents(labour[2].at("oe205")));
    const auto parts = rowsOf("oe003h", "oe301", "0000501");
    // The parts amounts are gathered into a single row: 20.00 and an empty text make 20.00. Its
    // number is 3 because the two line rows have taken 1 and 2.
    ASSERT_EQ(1, parts.size());
    EXPECT_EQ(2000, cents(parts[0].at("oe308")));
    EXPECT_EQ(3, parts[0].at("oe302").asDecimal().scaled(0));

    const auto header = rowsOf("oe001h", "oe101", "0000501");
    ASSERT_EQ(1, header.size());
    const auto& h = header[0];
    // Column 5 holds "null" in small letters and still leaves oe107 empty, although
    // withoutNullWord empties only the capital word. The advisor is A1 from the first K1 row, not
    // A2 from the later one.
    const std::pair<const char*, const char*> headerTexts[] = {
        {"oe153", "MR"},          {"oe104", "JOHN"},    {"oe105", "A."},
        {"oe106", "SMITH"},       {"oe107", ""},        {"oe108", "12 MAIN ST"},
        {"oe110", "MONTREAL"},    {"oe111", ""},        {"oe113", "H3B 1A1"},
        {"oe114", "514-555-1234"}, {"oe115", kMask},    {"oe116", kMask},
        {"oe120", "MERCEDES-BENZ"}, {"oe121", "C300"},  {"oe146", "RO"},
        {"oe133", "A1"}};
    for (const auto& [field, value] : headerTexts) EXPECT_EQ(value, str(h.at(field))) << field;
    EXPECT_EQ(11550, cents(h.at("oe150")));
    EXPECT_EQ(2000, cents(h.at("oe151")));
    // Labour 115.50 and parts 20.00 make 135.50, which is also the sum of the two line totals,
    // 125.50 and 10.00.
    EXPECT_EQ(13550, cents(h.at("oe175")));
    EXPECT_EQ(0, cents(h.at("oe139")));
    EXPECT_EQ(0, cents(h.at("oe195")));
    EXPECT_EQ(0, cents(h.at("oe196")));

    // The customer number is read from the header, so the checks below also prove that header and
    // customer record are linked.
    const std::string smithNumber = str(h.at("oe154"));
    auto c = customerRecord(company.location(), smithNumber);
    ASSERT_FALSE(c.empty()) << smithNumber;
    const std::pair<const char*, const char*> customerTexts[] = {
        {"cu1i8", "MR"},          {"cu102", "JOHN"},     {"cu103", "A."},
        {"cu104", "SMITH"},       {"cu105", ""},         {"cu106", "12 MAIN ST"},
        {"cu107", ""},            {"cu109", ""},         {"cu112", "514-555-1234"},
        {"cu113", kMask},         {"cu114", kMask},      {"cu115", "416-555-9999"},
        {"cu117", ""},            {"cu146", "MERCEDES-BENZ"}, {"cu173", "A1"}};
    for (const auto& [field, value] : customerTexts) EXPECT_EQ(value, str(c[field])) << field;
    // No delivery date: cu160 the R.O. date, cu159 and cu258 empty.
    EXPECT_EQ(Date::fromYmd(2024, 4, 10), c["cu160"].asDate());
    EXPECT_TRUE(c["cu159"].asDate().isEmpty());
    EXPECT_TRUE(dealField(company.location(), "cu002", smithNumber, "cu258").asDate().isEmpty());

    // R.O. 502: its one warranty line makes a warranty header; name and
    // company both, the company as it came.
    const auto doeHeader = rowsOf("oe001h", "oe101", "0000502");
    ASSERT_EQ(1, doeHeader.size());
    EXPECT_EQ("WR", str(doeHeader[0].at("oe146")));
    EXPECT_EQ("MARY", str(doeHeader[0].at("oe104")));
    EXPECT_EQ("JO", str(doeHeader[0].at("oe105")));
    EXPECT_EQ("DOE", str(doeHeader[0].at("oe106")));
    EXPECT_EQ("Acme Ltd", str(doeHeader[0].at("oe107")));
    auto doeRecord = customerRecord(company.location(), str(doeHeader[0].at("oe154")));
    EXPECT_EQ("Acme Ltd", str(doeRecord["cu105"]));
    EXPECT_EQ("MARY", str(doeRecord["cu102"]));
    // With a delivery date in column 26, both fields take it, and the R.O. date of April 10 is not
    // used for cu160.
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), doeRecord["cu159"].asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), doeRecord["cu160"].asDate());

    // R.O. 504: a key without line rows.
    const auto bareLines = rowsOf("oe002h", "oe201", "0000504");
    // The LABOR row is written even when there is nothing to sum. With no line row before it, it
    // has number 1, its pay type is RO, and the header's advisor falls back to "000".
    ASSERT_EQ(1, bareLines.size());
    EXPECT_EQ("LABOR", str(bareLines[0].at("oe203")));
    EXPECT_EQ(1, bareLines[0].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ("RO", str(bareLines[0].at("oe217")));
    const auto bareHeader = rowsOf("oe001h", "oe101", "0000504");
    ASSERT_EQ(1, bareHeader.size());
    EXPECT_EQ("000", str(bareHeader[0].at("oe133")));
    EXPECT_EQ(0, cents(bareHeader[0].at("oe175")));

    // A rerun imports nothing more.
    const ServiceFileResult again = run(ros, lines, request());
    EXPECT_EQ(0, again.imported.imported);
    // Only the three repair orders stored by the first run count as duplicates. 503 was never
    // stored, so it is not among them.
    EXPECT_EQ(3, again.imported.duplicates);
}

TEST_F(AdpServiceTest, AKnownCustomersEmailStaysAgainstNullAndTheMakeTestSeesTheCode) {
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VADP1")},
                          {"cu1d9", text("S-0000001")}, {"cu104", text("SMITH")},
                          {"cu117", text("old@example.com")}});
    company.add("fi004", {{"fi400", text(kDealer)}, {"fi404", text("CHEVROLET")}});
    auto chev = smith();
    chev[1] = "502";
    // CHEV would become CHEVROLET, which is on the company's list, yet the row is turned away
    // because the test looks at the code before it is translated.
    chev[18] = "CHEV";
    chev[22] = "VADP2";
    chev[28] = "K2";
    auto named = smith();
    named[1] = "503";
    named[18] = "CHEVROLET";
    named[14] = "new@example.com";
    named[22] = "VADP3";
    named[28] = "K3";
    // This customer shares the VIN of 503, so the real address in column 14 has a record to
    // replace.
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VADP3")},
                          {"cu1d9", text("S-0000003")}, {"cu117", text("old@example.com")}});
    DealerFile ros(28);
    ros.add(smith()).add(chev).add(named);
    DealerFile lines(12);
    ServiceImportRequest r = request();
    // The option string has 64 characters, and the last one turns the make test on.
    r.companyOptions = std::string(63, '0') + "1";
    const ServiceFileResult result = run(ros, lines, r);
    ASSERT_TRUE(result.staged.ok()) << describe(result.staged.badLines.at(0));
    // 501's make MERCE is not among the company's makes either.
    EXPECT_EQ(1, result.imported.imported);
    EXPECT_EQ(2, result.imported.notImported);
    EXPECT_EQ("new@example.com", str(customerRecord(company.location(), "S-0000003")["cu117"]));

    // The first run kept 501 out, so its customer's e-mail would have proved nothing there. The
    // options are cleared and the files run again so that "NULL" actually meets the stored
    // address.
    r.companyOptions.clear();
    run(ros, lines, r);
    EXPECT_EQ("old@example.com", str(customerRecord(company.location(), "S-0000001")["cu117"]));
}

TEST_F(AdpServiceTest, ALineKeyOnTwoRepairOrdersOrAFaultInTheLineFileRefusesBoth) {
    auto twin = smith();
    twin[1] = "502";
    auto passedOver = smith();
    passedOver[1] = "";
    auto outside = smith();
    outside[1] = "9000";
    auto blankKey = smith();
    blankKey[1] = "503";
    // This row is added twice with no key, to show that two empty keys do not count as a shared
    // key.
    blankKey[28] = "";
    DealerFile ros(28);
    ros.add(smith()).add(passedOver).add(outside).add(blankKey).add(blankKey);
    DealerFile lines(12);
    lines.add(lineRow("K1", "1", "0", "1", "A1", "C", "T1", "LOF", "OIL"));
    ServiceImportRequest r = request();
    r.toRo = 8000;
    // Rows passed over, outside the range or without a key share nothing.
    EXPECT_TRUE(run(ros, lines, r).staged.ok());
    // Both counts are taken after the accepted run and serve as the baseline for the two refusals.
    // As trans05 is not empty here, the later check also catches a refused run that clears the
    // work table.
    const long long headers = company.count("oe001h"), loaded = company.count("trans05");

    DealerFile shared(28);
    shared.add(smith()).add(passedOver).add(twin);
    const ServiceFileResult refused = run(shared, lines, r);
    ASSERT_EQ(1, refused.staged.badLineCount);
    EXPECT_EQ("ro.csv, line 4, column 28 (Line key): \"K1\" is also the line key of line 2's "
              "repair order",
              describe(refused.staged.badLines[0]));

    DealerFile broken(12);
    broken.addLine("\"unclosed,1");
    // Both files have a fault now. The two are reported together, the R.O. file's first, so a
    // clash in one file does not stop the other from being read.
    const ServiceFileResult bad = run(shared, broken, r);
    EXPECT_EQ(2, bad.staged.badLineCount);
    ASSERT_EQ(2, bad.staged.badLines.size());
    EXPECT_EQ("lines.csv", bad.staged.badLines[1].file);
    // Nothing of either file was loaded or imported.
    EXPECT_EQ(headers, company.count("oe001h"));
    EXPECT_EQ(loaded, company.count("trans05"));
    EXPECT_EQ(2, loaded);
}

TEST(DealerChoices, TheAdpServiceChoiceTakesTwoFiles) {
    const ImportChoice* choice = findImportChoice("SERVICE - ADP File (2-files)");
    ASSERT_NE(nullptr, choice);
    EXPECT_TRUE(choice->twoFiles());
    // Addresses are compared, so the choice has to point at the member object itself and not at an
    // equal copy.
    EXPECT_EQ(&importfile04Member(), choice->service);
}

}  // namespace
}  // namespace torq::import
