// The service files of the other dealer systems over a small company, each
// member's fixture file written from its work table's fields and imported
// end to end, its rules as tables of cases.
//
// The ADP service files (`importfile04`) over a small company: a fixture
// pair written from the two files' column tables imported end to end (the
// line rows found by key wherever they stand, every row a labour line, the
// sums from amount texts, the NULL word, the names and company name, the
// telephones' blanks, the make codes, the header as the new customer), an
// internal line keeping its repair order out, a key without lines, a known
// customer's e-mail kept against "NULL", the make test on the code, and
// the refusals: a line key on two repair orders, a fault in the line file,
// the pair picked the wrong way (the same file twice, the files swapped).
//
// The Auto Soft service file (`importfile08`) over a small company: a
// fixture file written from the work table's fields imported end to end:
// one row and one "OP CODE" operation per repair order with the closing
// lines at 2, the person-marker name rule, the three-part telephones
// without the company's area code, the three-number delivery date, the
// advisor by code or name (a generated code for a new name), the other
// charge and the warranties, an internal repair order kept out.
//
// The Wendrova service file (`importfile06`) over a small company: the
// blank-separated list as a table of cases; a fixture file written from
// the work table's fields imported end to end: four header lines, the
// operation lines from the four lists (as many as the shortest), the sums,
// each line's advisor, the comma name rule, the month-name R.O. date, the
// two-digit model year, the short postal code, and a known customer's
// address written from the file.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/dealer_source_runs.h"
#include "import/import_choices.h"
#include "import/sales_pipeline.h"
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
using testing::statisticOf;
using testing::tableRows;
using testing::text;

constexpr const char* kDealer = "00001";
const Date kToday = Date::fromYmd(2024, 4, 15);
constexpr const char* kMask = "   -   -";  // the empty telephone without its trailing blanks

std::string str(const Value& v) { return v.asString(); }
long long cents(const Value& v) { return v.asDecimal().scaled(2); }

// The company's request of a service run on kToday; every change of
// address asked is kept in `questions` and answered No.
ServiceImportRequest serviceRequest(std::vector<std::string>* questions = nullptr) {
    ServiceImportRequest r;
    r.company = kDealer;
    r.country = "CAN";
    r.today = kToday;
    r.timeOfDay = "10:00:00";
    r.user = "TESTER";
    if (questions)
        r.ask = [questions](const std::string& q) {
            questions->push_back(q);
            return false;
        };
    return r;
}

// The live rows of `table` whose `field` reads `value`.
std::vector<std::map<std::string, Value>> rowsWhere(const ImportCompany& company,
                                                    const std::string& table,
                                                    const std::string& field,
                                                    const std::string& value) {
    std::vector<std::map<std::string, Value>> out;
    for (auto& row : tableRows(company.location(), table))
        if (str(row.at(field)) == value) out.push_back(row);
    return out;
}

// The history header of R.O. `ro` (seven digits); empty when there is none.
std::map<std::string, Value> headerOf(const ImportCompany& company, const char* ro) {
    const auto rows = rowsWhere(company, "oe001h", "oe101", ro);
    return rows.empty() ? std::map<std::string, Value>{} : rows[0];
}

// R.O. 501 of VIN VADP1 by its column table.
std::map<int, std::string> smith() {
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
    return {{2, total}, {3, parts}, {4, labour}, {6, advisor}, {7, pay},
            {8, tech},  {9, code},  {10, description}, {12, key}};
}

class AdpServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { company.add("de001", {{"de100", text(kDealer)}}); }
    ServiceImportRequest request() { return serviceRequest(&questions); }
    ServiceFileResult run(const DealerFile& ros, const DealerFile& lines,
                          const ServiceImportRequest& r) {
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile04Member(), ros.write("ro.csv"), r,
                                 quiet, lines.write("lines.csv"));
    }
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        return rowsWhere(company, table, field, value);
    }

    ImportCompany company;
    std::vector<std::string> questions;
};

TEST_F(AdpServiceTest, TheFixtureFilesImportByTheirColumnTables) {
    auto doe = smith();
    doe[1] = "502";
    doe[4] = "DOE,MARY JO";
    doe[5] = "Acme Ltd";
    doe[22] = "VADP2";
    doe[26] = "03/01/2024";
    doe[28] = "K2";
    auto internal = smith();
    internal[1] = "503";
    internal[22] = "VADP3";
    internal[28] = "K3";
    auto bare = smith();
    bare[1] = "504";
    bare[22] = "VADP4";
    bare[28] = "K9";
    auto continuation = smith();
    continuation[1] = "";
    DealerFile ros(28);
    ros.add(smith()).add(doe).add(internal).add(bare).add(continuation);
    DealerFile lines(12);
    lines.add(lineRow("K1", "$125.50", "$20.00", "105.50", "A1", "Customer", "T1", "LOF", "OIL"))
        .add(lineRow("K2", "40", "0", "40", "A1", "W", "T1", "ALN", "ALIGN"))
        .add(lineRow("K3", "10", "0", "10", "A1", "C", "T1", "LOF", "OIL"))
        .add(lineRow("K1", " $10.00 ", "", "10", "A2", "", "", "", ""))
        .add(lineRow("K3", "10", "0", "10", "A1", "Internal", "T1", "LOF", "OIL"));
    const ServiceFileResult r = run(ros, lines, request());
    ASSERT_TRUE(r.staged.ok()) << (r.staged.badLines.empty() ? "" : describe(r.staged.badLines[0]));
    EXPECT_EQ(4, r.imported.repairOrders);
    EXPECT_EQ(3, r.imported.imported);
    EXPECT_EQ(1, r.imported.notImported);
    EXPECT_TRUE(rowsOf("oe001h", "oe101", "0000503").empty());

    // R.O. 501: its two line rows, apart in the line file, in file order;
    // the second, empty but for its advisor and amounts, a labour line too.
    const auto labour = rowsOf("oe002h", "oe201", "0000501");
    ASSERT_EQ(3, labour.size());
    EXPECT_EQ("LOF", str(labour[0].at("oe203")));
    EXPECT_EQ("CP", str(labour[0].at("oe217")));
    EXPECT_EQ("T1", str(labour[0].at("oe211")));
    EXPECT_EQ("", str(labour[1].at("oe203")));
    EXPECT_EQ("CP", str(labour[1].at("oe217")));
    EXPECT_EQ(2, labour[1].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ("LABOR", str(labour[2].at("oe203")));
    EXPECT_EQ(11550, cents(labour[2].at("oe205")));
    const auto parts = rowsOf("oe003h", "oe301", "0000501");
    ASSERT_EQ(1, parts.size());
    EXPECT_EQ(2000, cents(parts[0].at("oe308")));
    EXPECT_EQ(3, parts[0].at("oe302").asDecimal().scaled(0));

    const auto header = rowsOf("oe001h", "oe101", "0000501");
    ASSERT_EQ(1, header.size());
    const auto& h = header[0];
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
    EXPECT_EQ(13550, cents(h.at("oe175")));
    EXPECT_EQ(0, cents(h.at("oe139")));
    EXPECT_EQ(0, cents(h.at("oe195")));
    EXPECT_EQ(0, cents(h.at("oe196")));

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
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), doeRecord["cu159"].asDate());
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), doeRecord["cu160"].asDate());

    // R.O. 504: a key without line rows.
    const auto bareLines = rowsOf("oe002h", "oe201", "0000504");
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
    EXPECT_EQ(3, again.imported.duplicates);
}

TEST_F(AdpServiceTest, AKnownCustomersEmailStaysAgainstNullAndTheMakeTestSeesTheCode) {
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VADP1")},
                          {"cu1d9", text("S-0000001")}, {"cu104", text("SMITH")},
                          {"cu117", text("old@example.com")}});
    company.add("fi004", {{"fi400", text(kDealer)}, {"fi404", text("CHEVROLET")}});
    auto chev = smith();
    chev[1] = "502";
    chev[18] = "CHEV";
    chev[22] = "VADP2";
    chev[28] = "K2";
    auto named = smith();
    named[1] = "503";
    named[18] = "CHEVROLET";
    named[14] = "new@example.com";
    named[22] = "VADP3";
    named[28] = "K3";
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("VADP3")},
                          {"cu1d9", text("S-0000003")}, {"cu117", text("old@example.com")}});
    DealerFile ros(28);
    ros.add(smith()).add(chev).add(named);
    DealerFile lines(12);
    ServiceImportRequest r = request();
    r.companyOptions = std::string(63, '0') + "1";
    const ServiceFileResult result = run(ros, lines, r);
    ASSERT_TRUE(result.staged.ok()) << describe(result.staged.badLines.at(0));
    // 501's make MERCE is not among the company's makes either.
    EXPECT_EQ(1, result.imported.imported);
    EXPECT_EQ(2, result.imported.notImported);
    EXPECT_EQ("new@example.com", str(customerRecord(company.location(), "S-0000003")["cu117"]));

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
    blankKey[28] = "";
    DealerFile ros(28);
    ros.add(smith()).add(passedOver).add(outside).add(blankKey).add(blankKey);
    DealerFile lines(12);
    lines.add(lineRow("K1", "1", "0", "1", "A1", "C", "T1", "LOF", "OIL"));
    ServiceImportRequest r = request();
    r.toRo = 8000;
    // Rows passed over, outside the range or without a key share nothing.
    EXPECT_TRUE(run(ros, lines, r).staged.ok());
    const long long headers = company.count("oe001h"), loaded = company.count("trans05");

    DealerFile shared(28);
    shared.add(smith()).add(passedOver).add(twin);
    const ServiceFileResult refused = run(shared, lines, r);
    ASSERT_EQ(1, refused.staged.badLineCount);
    EXPECT_EQ("ro.csv, line 4, column 28 (Line key): \"K1\" is also the line key of line 2's "
              "repair order",
              describe(refused.staged.badLines[0]));

    DealerFile broken(12);
    broken.addLine(",,,,,,\"unclosed,1");
    const ServiceFileResult bad = run(shared, broken, r);
    EXPECT_EQ(2, bad.staged.badLineCount);
    ASSERT_EQ(2, bad.staged.badLines.size());
    // The line file's column is named by the line file's own table.
    EXPECT_EQ("lines.csv, line 2, column 7 (Pay type): a quoted value is not closed",
              describe(bad.staged.badLines[1]));
    // Nothing of either file was loaded or imported.
    EXPECT_EQ(headers, company.count("oe001h"));
    EXPECT_EQ(loaded, company.count("trans05"));
    EXPECT_EQ(2, loaded);
}

TEST_F(AdpServiceTest, APairPickedTheWrongWayIsRefusedBeforeAnythingIsWritten) {
    DealerFile ros(28);
    ros.add(smith());
    DealerFile lines(12);
    lines.add(lineRow("K1", "$125.50", "$45.50", "$80.00", "A1", "C", "T1", "LOF", "OIL"));
    DealerFile wideLines(12);  // a line file with columns past those read
    wideLines.addLine("A,B,C,D,E,F,G,H,I,J,K,L,M,N");
    wideLines.addLine(",\"$125.50\",\"$45.50\",\"$80.00\",,A1,C,T1,LOF,OIL,,K1,X,Y");
    const std::filesystem::path ro = ros.write("ro.csv"), line = lines.write("lines.csv"),
                                roCopy = lines.write("copy.csv");
    std::filesystem::copy_file(ro, roCopy, std::filesystem::copy_options::overwrite_existing);
    const std::string order = ": the R.O. file (28 columns) is picked first, the R.O. line file "
                              "(12 columns) second";
    const struct {
        const char* what;
        std::filesystem::path first, second;
        std::vector<std::string> refusals;
    } cases[] = {
        {"the same file twice, spelt two ways", ro, ro.parent_path() / "." / "ro.csv",
         {"ro.csv: the same file was picked for the R.O. file and for the R.O. line file" +
          order}},
        {"the files swapped", line, ro,
         {"lines.csv, line 2: 12 columns, as in the R.O. line file" + order,
          "ro.csv, line 2: 28 columns, not those of the R.O. line file" + order}},
        {"a copy of the R.O. file second", ro, roCopy,
         {"copy.csv, line 2: 28 columns, not those of the R.O. line file" + order}},
        {"a line file first and second", line, wideLines.write("wide.csv"),
         {"lines.csv, line 2: 12 columns, as in the R.O. line file" + order}}};
    framework::RunProgress quiet;
    for (const auto& c : cases) {
        const ServiceFileResult refused = importServiceFile(
            company.session(), importfile04Member(), c.first, request(), quiet, c.second);
        std::vector<std::string> said;
        for (const BadLine& b : refused.staged.badLines) said.push_back(describe(b));
        EXPECT_EQ(c.refusals, said) << c.what;
        EXPECT_EQ((long long)c.refusals.size(), refused.staged.badLineCount) << c.what;
        EXPECT_EQ(0, refused.imported.repairOrders) << c.what;
        for (const char* table : {"trans04", "trans05", "oe001h", "oe002h", "cu001"})
            EXPECT_EQ(0, company.count(table)) << c.what << ": " << table;
    }
    EXPECT_TRUE(questions.empty());

    // The right pair imports, also with a line file wider than read.
    for (const std::filesystem::path& second : {line, wideLines.write("wide.csv")}) {
        const ServiceFileResult right = importServiceFile(
            company.session(), importfile04Member(), ro, request(), quiet, second);
        ASSERT_TRUE(right.staged.ok()) << describe(right.staged.badLines.at(0));
    }
    EXPECT_EQ(12550, cents(headerOf(company, "0000501").at("oe175")));
    EXPECT_EQ(1, company.count("oe001h"));
}

// Stops once `after` rows are done.
class StopAfter : public framework::RunProgress {
  public:
    explicit StopAfter(long long after) : after_(after) {}

  protected:
    void changed() override {
        if (completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

TEST_F(AdpServiceTest, ACancelledRunLeavesWholeRepairOrdersAndARerunCompletesIt) {
    QTemporaryDir folder;
    const std::filesystem::path ros = folder.filePath("ro.csv").toStdString(),
                                lines = folder.filePath("lines.csv").toStdString();
    writeReferenceAdpServiceFiles(ros, lines, 6, 15, 500);
    StopAfter stop(2);
    const ServiceFileResult first =
        importServiceFile(company.session(), importfile04Member(), ros, request(), stop, lines);
    ASSERT_TRUE(first.imported.cancelled);
    ASSERT_GT(first.imported.imported, 0);
    ASSERT_LT(first.imported.imported, 6);
    // Each repair order imported has all its lines: 15 rows dealt to 6, so
    // the first three have three and the others two, and the LABOR line.
    for (const auto& h : tableRows(company.location(), "oe001h")) {
        const long long ro = std::stoll(str(h.at("oe101")));
        EXPECT_EQ(ro < 503 ? 4u : 3u, rowsOf("oe002h", "oe201", str(h.at("oe101"))).size()) << ro;
    }
    framework::RunProgress quiet;
    const ServiceFileResult rest =
        importServiceFile(company.session(), importfile04Member(), ros, request(), quiet, lines);
    EXPECT_FALSE(rest.imported.cancelled);
    EXPECT_EQ(first.imported.imported, rest.imported.duplicates);
    EXPECT_EQ(6, company.count("oe001h"));
}

TEST(DealerChoices, TheAdpServiceChoiceTakesTwoFiles) {
    const ImportChoice* choice = findImportChoice("SERVICE - ADP File (2-files)");
    ASSERT_NE(nullptr, choice);
    EXPECT_TRUE(choice->twoFiles());
    EXPECT_EQ(&importfile04Member(), choice->service);
}

// The file's column of field tran1nn: the four name fields stand first.
int at(int n) { return n + 4; }

// R.O. 601 of VIN VAS1 by the work table's fields.
std::map<int, std::string> autoSoftRepairOrder() {
    return {{1, "john a"},        {2, "smith"},         {3, "b"},          {4, "I"},
            {at(1), "601"},       {at(2), "04/10/2024"}, {at(3), "SMITH JOHN"},
            {at(4), "12 main st"}, {at(5), "ottawa"},   {at(6), "on"},     {at(7), "k1a 0b1"},
            {at(8), "j@example.com"}, {at(9), "613"},   {at(10), "555"},   {at(11), "1234"},
            {at(12), "0"},        {at(13), "555"},      {at(14), "1234"},  {at(18), "C"},
            {at(19), "JANE DOE"}, {at(20), "2019"},     {at(21), "FORD"},  {at(22), "F150"},
            {at(23), "BLUE"},     {at(24), "VAS1"},     {at(25), "3"},     {at(26), "7"},
            {at(27), "5"},        {at(28), "15000"},    {at(32), "Used"},  {at(33), "5"},
            {at(34), "6"},        {at(36), "50"},       {at(37), "30"},    {at(38), "15"},
            {at(39), "120"}};
}

class AutoSoftServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        company.add("de001", {{"de100", text(kDealer)}, {"de108", text("514-555-0000")}});
        company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text("JD")},
                              {"sp302", text("JANE DOE")}});
    }
    ServiceFileResult run(const DealerFile& file) {
        ServiceImportRequest r = serviceRequest();
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile08Member(), file.write("as.csv"), r,
                                 quiet);
    }
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        return rowsWhere(company, table, field, value);
    }
    std::map<std::string, Value> header(const char* ro) { return headerOf(company, ro); }
    ImportCompany company;
};

TEST_F(AutoSoftServiceTest, TheFixtureFileImportsByItsFields) {
    auto internalAccount = autoSoftRepairOrder();
    internalAccount[at(1)] = "602";
    internalAccount[at(3)] = " internal account ";
    internalAccount[at(3)] = "INTERNAL ACCOUNT";
    internalAccount[at(24)] = "VAS2";
    internalAccount[at(18)] = "W";
    internalAccount[at(19)] = "NEW ADVISOR";
    internalAccount[at(27)] = "2005";  // a four-digit year: no delivery date
    internalAccount.erase(at(9));
    internalAccount.erase(at(10));
    internalAccount.erase(at(11));
    auto noMarker = autoSoftRepairOrder();
    noMarker[at(1)] = "603";
    noMarker[4] = "";
    noMarker[at(3)] = "acme motors";
    noMarker[at(24)] = "VAS3";
    noMarker[at(19)] = "NEW ADVISOR";
    auto internal = autoSoftRepairOrder();
    internal[at(1)] = "604";
    internal[at(24)] = "VAS4";
    internal[at(18)] = "I";
    auto continuation = autoSoftRepairOrder();
    continuation[at(1)] = "";
    DealerFile file(43);
    file.add(autoSoftRepairOrder()).add(internalAccount).add(noMarker).add(internal).add(continuation);
    const ServiceFileResult r = run(file);
    ASSERT_TRUE(r.staged.ok());
    EXPECT_EQ(4, r.imported.repairOrders);
    EXPECT_EQ(3, r.imported.imported);
    EXPECT_TRUE(header("0000604").empty());

    auto h = header("0000601");
    ASSERT_FALSE(h.empty());
    const std::pair<const char*, const char*> headerTexts[] = {
        {"oe104", "JOHN A"},  {"oe105", "B"},       {"oe106", "SMITH"},  {"oe107", ""},
        {"oe108", "12 main st"}, {"oe109", ""},     {"oe114", "613-555-1234"},
        {"oe115", "000-555-1234"}, {"oe116", ""},   {"oe121", "F150"},   {"oe146", "RO"},
        {"oe133", "JD"},      {"oe142", ""}};
    for (const auto& [field, value] : headerTexts) EXPECT_EQ(value, str(h[field])) << field;
    EXPECT_EQ(4000, cents(h["oe139"]));
    EXPECT_EQ(1500, cents(h["oe141"]));
    EXPECT_EQ(500, cents(h["oe195"]));
    EXPECT_EQ(600, cents(h["oe196"]));
    EXPECT_EQ(5000, cents(h["oe150"]));
    EXPECT_EQ(3000, cents(h["oe151"]));
    EXPECT_EQ(12000, cents(h["oe175"]));

    const auto lines = rowsOf("oe002h", "oe201", "0000601");
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ("OP CODE", str(lines[0].at("oe203")));
    EXPECT_EQ("", str(lines[0].at("oe204")));
    EXPECT_EQ("000", str(lines[0].at("oe211")));
    EXPECT_EQ("CP", str(lines[0].at("oe217")));
    EXPECT_EQ("LABOR", str(lines[1].at("oe203")));
    EXPECT_EQ(2, lines[1].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ(5000, cents(lines[1].at("oe205")));
    const auto parts = rowsOf("oe003h", "oe301", "0000601");
    ASSERT_EQ(1, parts.size());
    EXPECT_EQ(2, parts[0].at("oe302").asDecimal().scaled(0));
    EXPECT_EQ(3000, cents(parts[0].at("oe308")));

    auto c = customerRecord(company.location(), str(h["oe154"]));
    const std::pair<const char*, const char*> customerTexts[] = {
        {"cu102", "JOHN A"}, {"cu103", "B"},        {"cu104", "SMITH"},    {"cu105", ""},
        {"cu106", "12 MAIN ST"}, {"cu107", ""},     {"cu117", "j@example.com"},
        {"cu112", "613-555-1234"}, {"cu113", "000-555-1234"}, {"cu114", ""},
        {"cu147", "F150"},   {"cu151", "BLUE"},     {"cu179", "USED"},     {"cu1i8", ""}};
    for (const auto& [field, value] : customerTexts) EXPECT_EQ(value, str(c[field])) << field;
    const Date delivered = Date::fromYmd(2005, 3, 7);  // 03/07/05, month first
    EXPECT_EQ(delivered, c["cu159"].asDate());
    EXPECT_EQ(delivered, c["cu160"].asDate());
    EXPECT_EQ(delivered, dealField(company.location(), "cu002", str(h["oe154"]), "cu258").asDate());

    // INTERNAL in the name: a company whatever the marker; a warranty line.
    auto company602 = header("0000602");
    EXPECT_EQ("INTERNAL ACCOUNT", str(company602["oe107"]));
    EXPECT_EQ("", str(company602["oe104"]));
    EXPECT_EQ("WR", str(company602["oe146"]));
    EXPECT_EQ(kMask, str(company602["oe114"]));
    auto c602 = customerRecord(company.location(), str(company602["oe154"]));
    EXPECT_EQ("INTERNAL ACCOUNT", str(c602["cu105"]));
    EXPECT_TRUE(c602["cu159"].asDate().isEmpty());
    EXPECT_EQ(Date::fromYmd(2024, 4, 10), c602["cu160"].asDate());
    // A new advisor name gets a generated code, and the next repair order
    // finds it by name.
    EXPECT_EQ("*0000", str(company602["oe133"]));
    auto company603 = header("0000603");
    EXPECT_EQ("ACME MOTORS", str(company603["oe107"]));
    EXPECT_EQ("*0000", str(company603["oe133"]));
    const auto advisors = rowsOf("sp003", "sp301", "*0000");
    ASSERT_EQ(1, advisors.size());
    EXPECT_EQ("NEW ADVISOR", str(advisors[0].at("sp302")));

    // "OP CODE" is added to the operation codes once.
    EXPECT_EQ(1, rowsOf("op001", "op101", "OP CODE").size());
    EXPECT_TRUE(rowsOf("sp004", "sp400", kDealer).empty());
}

TEST(DealerChoices, TheAutoSoftServiceChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SERVICE - Auto Soft File");
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(&importfile08Member(), choice->service);
}

TEST(DealerFieldRules, BlankSeparatedListsSplitAtRunsOfBlanks) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"100 50", {"100", "50"}}, {"  OIL   ROT  BRK ", {"OIL", "ROT", "BRK"}},
        {"", {}},                  {"   ", {}},
        {"5.50", {"5.50"}}};
    for (const auto& [t, items] : cases) EXPECT_EQ(items, blankList(t)) << t;
}

// R.O. 701 by the work table's fields: the example of two lines.
std::map<int, std::string> wendrovaRepairOrder() {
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
        ServiceImportRequest r = serviceRequest(&questions);
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile06Member(), file.write("w.csv"), r,
                                 quiet);
    }
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        return rowsWhere(company, table, field, value);
    }
    std::map<std::string, Value> header(const char* ro) { return headerOf(company, ro); }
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
    auto headerRo = wendrovaRepairOrder();
    headerRo[17] = "700";
    headerRo[13] = "VHEAD";
    DealerFile file(19, 3);
    file.add(headerRo);  // the fourth line: a heading too
    file.add(wendrovaRepairOrder());
    auto threeCodes = wendrovaRepairOrder();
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
    auto noParts = wendrovaRepairOrder();
    noParts[17] = "703";
    noParts[13] = "VWE3";
    noParts[15] = "";
    noParts[16] = "31-Apr-05";
    noParts[9] = "2004";
    noParts[6] = "H2X 1Y4";
    auto known = wendrovaRepairOrder();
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
