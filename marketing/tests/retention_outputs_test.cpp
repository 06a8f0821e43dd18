// The retention run's outputs: the web page against its golden file, its
// file name and replacement, its show rules; the filter tables report; and
// every retention layout printed over a run's cursors and read back.
#include "marketing/retention_page.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "marketing/retention_reports.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

namespace fs = std::filesystem;
using testing::kCompany;
using testing::number;
using testing::text;
using testing::ymd;

// Reads in binary mode so that line endings reach the comparison byte for byte; the page holds
// sequences such as \r\r\n that a text-mode read could change. A file that cannot be opened gives
// an empty string rather than an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Seeds a company, runs the retention run over it and leaves the results in the company's session.
// The page writer and the layouts read them from there, so a test must add its customers and
// events first, then call run(), and only then write or print. gtest builds a fresh fixture, and
// so a fresh company, for each test.
class RetentionOutputsTest : public ::testing::Test {
  protected:
    // The values set here are awkward on purpose for the checks below. The prefix "../A B" has to
    // come out as "AB" in the page's file name, and the company name carries &, < and >, which the
    // page must escape and the printed layouts must show as they are.
    RetentionOutputsTest() {
        db::Cursor& de = company.session().use("de001", "fixture_de");
        de.goTop();
        de.replace("de1g2", text("../A B"));
        company.session().close("fixture_de");
        choices.company = kCompany;
        choices.companyName = "A&B <Motors>";
        // March 2025 makes the twelve monthly columns run from April 2024 to March 2025, so
        // January is the tenth figure of a row, February the eleventh and March the twelfth.
        choices.month = 3;
        choices.year = 2025;
    }
    // The fields in more are appended after the two default name fields, which the lists print as
    // "Zed, Ann". Inside this helper and event() the parameter number hides testing::number.
    void customer(const std::string& number, const std::string& vin, db::FieldValues more = {}) {
        db::FieldValues values = {{"cu102", text("Ann")}, {"cu104", text("Zed")}};
        values.insert(values.end(), more.begin(), more.end());
        company.customer(number, vin, values);
    }
    // Takes the V.I.N. before the customer number, the reverse of customer(). Both are strings, so
    // swapped arguments still compile. The one date fills both date fields of the history row.
    void event(const std::string& vin, const std::string& number, const char* code, Date on,
               db::FieldValues more = {}) {
        shell::appendHistoryRow(company.session(),
                                {kCompany, vin, number, code, on, on, "TEST", std::move(more)});
    }
    // Uses choices as they stand at the call, so a test that changes them must do so before this.
    // The tests here drop the returned value and read the cursors left in the session.
    RetentionRun run() {
        framework::RunProgress progress;
        return runRetention(company.session(), choices, progress);
    }
    // March 2025: one enrolment in January, a customer moved in March, an
    // appointment letter and its visit in February.
    void march() {
        // Gives the single 1 in the ENROLMENTS row, in the January column, and the +1 of the net
        // gain.
        customer("S-1", "VIN1", {{"cu160", Value::date(ymd(2025, 1, 10))}});
        customer("V-2", "VIN2", {{"cu1b9", text("MOV")}});
        // The deletion falls in March, the reported month, and gives the -1 in the last monthly
        // column of the net gain row.
        event("VIN2", "V-2", "DEL", ymd(2025, 3, 12));
        customer("V-3", "VIN3");
        event("VIN3", "V-3", "APP", ymd(2025, 2, 1));
        // The visit comes two days after the letter of 1 February. With one letter and one visit
        // in that month, the February retention prints as 100%.
        shell::appendHistoryRow(company.session(),
                                {kCompany, "VIN3", "V-3", "SRV", ymd(2025, 2, 3), ymd(2025, 2, 3),
                                 "TEST",
                                 {{"hi120", customers::testing::money("75.00")},
                                  {"hi124", text("C")}}});
    }
    testing::FollowUpCompany company;
    RetentionChoices choices;
};

TEST_F(RetentionOutputsTest, ThePageMatchesItsGoldenFile) {
    march();
    run();
    QTemporaryDir folder;
    const fs::path internet = fs::path(folder.path().toStdString()) / "internet";
    // The date passed here, not the reported month, names the file: prefix AB, 003 for all
    // customers, then APR, 2025 and 07. The internet folder does not exist yet; writing the page
    // creates it.
    const fs::path page = writeRetentionPage(company.session(), choices, internet, ymd(2025, 4, 7));
    EXPECT_EQ(internet / "AB003APR202507.htm", page);
    const std::string golden = std::string(TORQ_MARKETING_GOLDEN) + "/retention_march.htm";
    // With TORQ_WRITE_GOLDEN set, the golden file is overwritten first, so the comparison after it
    // holds by construction; the new file has to be checked by eye. The temporary stream closes at
    // the end of this statement, before the file is read back.
    if (std::getenv("TORQ_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << fileText(page);
    EXPECT_EQ(fileText(golden), fileText(page));
    const std::string t = fileText(page);
    EXPECT_NE(std::string::npos, t.find("<TITLE>A&amp;B &lt;Motors&gt; Monthly Performance Analysis"));
    // march() adds no REM event, so the reminders row is left out; the next test adds one and
    // expects the row.
    EXPECT_EQ(std::string::npos, t.find("REMINDERS"));
    // The net loss of March, from the moved customer.
    EXPECT_NE(std::string::npos, t.find("<TD align=\"right\">-1</TD>"));
    EXPECT_NE(std::string::npos, t.find("CANCELLED</TD>\r\r\n    <TD align=\"center\">0</TD>"));
    EXPECT_EQ(std::string::npos, t.find("DECEASED"));
    EXPECT_EQ(std::string::npos, t.find("<Motors>"));
}

TEST_F(RetentionOutputsTest, ThePageShowsRowsByTheirRulesAndReplacesTheDaysPage) {
    march();
    // 2 May 2024 lies inside the twelve months from April 2024, which is enough to bring the
    // reminders row onto the page.
    event("VIN1", "S-1", "REM", ymd(2024, 5, 2));
    // Switches the page title to Spanish, while the deleted customers' heading is still expected
    // in English.
    company.session().use("de001", "fixture_de").replace("de115", text("SP"));
    company.session().close("fixture_de");
    run();
    QTemporaryDir folder;
    const fs::path internet = fs::path(folder.path().toStdString()) / "web" / "internet";
    const fs::path first = writeRetentionPage(company.session(), choices, internet, ymd(2025, 4, 7));
    // A foreign file in the folder, to show that writing the page again leaves other files alone.
    std::ofstream(internet / "other.htm") << "x";
    const fs::path second = writeRetentionPage(company.session(), choices, internet, ymd(2025, 4, 7));
    EXPECT_EQ(first, second);
    const std::string t = fileText(second);
    EXPECT_NE(std::string::npos, t.find("Analisis de Ejecucion Mensual</TITLE>"));
    EXPECT_NE(std::string::npos, t.find("Breakdown of Deleted Customers"));
    EXPECT_NE(std::string::npos, t.find(">REMINDERS<"));
    EXPECT_NE(std::string::npos, t.find(">DELETED<"));
    EXPECT_EQ(std::string::npos, t.find(">INACTIVE<"));
    // VIN1 and VIN3 are active and VIN2 is deleted. Nobody is on hold, so that count is not shown
    // at all.
    EXPECT_NE(std::string::npos, t.find("CUSTOMERS (Active): 2"));
    EXPECT_NE(std::string::npos, t.find("CUSTOMERS (Deleted): 1"));
    EXPECT_EQ(std::string::npos, t.find("CUSTOMERS (Hold)"));
    // Just the page and other.htm: the second write replaced the first page under the same name
    // and left no extra file behind.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(internet), fs::directory_iterator()));
    // The group gives the number 001, 002 or 003. Slashes, backslashes and dots drop out of the
    // prefix while its letter case stays, so "a/b\c..d" becomes "abcd"; an empty prefix leaves the
    // name starting with the number.
    struct Case {
        RetentionGroup group;
        const char* prefix;
        const char* name;
    } cases[] = {{RetentionGroup::Sales, "ABC", "ABC001MAR202407.htm"},
                 {RetentionGroup::Service, "a/b\\c..d", "abcd002MAR202407.htm"},
                 {RetentionGroup::All, "", "003MAR202407.htm"}};
    for (const Case& c : cases)
        EXPECT_EQ(fs::path("x") / c.name,
                  retentionPagePath("x", c.prefix, c.group, ymd(2024, 3, 7)));
}

TEST_F(RetentionOutputsTest, TheFilterReportListsEachTablesRows) {
    company.add("fi001", {{"fi100", text(kCompany)}, {"fi101", text("K1A")},
                          {"fi102", text("Ottawa")}});
    company.add("fi002", {{"fi200", text(kCompany)}, {"fi201", text("LEASING")},
                          {"fi202", text("*")}});
    // A blank company name is listed as "< ALL COMPANIES >". It is added after LEASING but
    // expected before it, so the rows come in name order, not in the order they were added.
    company.add("fi002", {{"fi200", text(kCompany)}, {"fi201", text("")}, {"fi202", text("A")}});
    company.add("fi002", {{"fi200", text(kCompany)}, {"fi201", text("SMITH")},
                          {"fi202", text("L")}});
    company.add("fi004", {{"fi400", text(kCompany)}});  // nothing set: no row
    db::FieldValues full = {{"fi400", text(kCompany)}, {"fi401", number(1995)},
                            {"fi402", number(250000)}, {"fi403", number(300000)}};
    // Eight makes, fi404 to fi411. With the two mileage rows and the year row before them they
    // fill rows 3 to 10, and the year of the next record becomes row 11, twelve rows in all.
    for (int n = 404; n <= 411; ++n)
        full.push_back({"fi" + std::to_string(n), text("MAKE" + std::to_string(n))});
    company.add("fi004", full);
    company.add("fi004", {{"fi400", text(kCompany)}, {"fi401", number(2001)}});
    company.add("fi003", {{"fi300", text("OTHER")}, {"fi301", text("613")}});  // another company

    // Builds the journal for one filter table, 0 to 3 for fi001 to fi004, and returns its rows as
    // type|description|description. The cursor is fetched again after each build, and the returned
    // count must match the rows walked.
    auto rows = [&](int table, bool usa) {
        const long long n = buildFilterJournal(company.session(), kCompany, table, 12, 2023, usa);
        std::vector<std::string> out;
        db::Cursor& c = company.session().cursor(kFilterJournal);
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("xtype") + "|" + c.text("xdescription1") + "|" +
                          c.text("xdescription2"));
        EXPECT_EQ(n, static_cast<long long>(out.size()));
        // The month and year are read from the journal's first row, so an empty journal, as for
        // table 2, has nothing to check.
        if (!out.empty()) {
            c.goTop();
            EXPECT_EQ("December", c.text("rptmth"));
            EXPECT_EQ("2023", c.text("rptyear"));
        }
        return out;
    };
    using Rows = std::vector<std::string>;
    EXPECT_EQ((Rows{"K1A|Ottawa|"}), rows(0, false));
    EXPECT_EQ((Rows{"-|< ALL COMPANIES >|EXACT", "-|LEASING|EXACT", "-|SMITH|"}), rows(1, false));
    EXPECT_EQ(Rows{}, rows(2, false));
    const Rows vehicles = rows(3, false);
    ASSERT_EQ(12u, vehicles.size());
    EXPECT_EQ("SALES|VEHICLE MILEAGE GREATER THAN [250000 KMS]|", vehicles[0]);
    EXPECT_EQ("SERVICE|VEHICLES MANUFACTURED BEFORE YEAR [1995]|", vehicles[1]);
    EXPECT_EQ("SERVICE|VEHICLE MILEAGE GREATER THAN [300000 KMS]|", vehicles[2]);
    EXPECT_EQ("MAKE|MAKE404|", vehicles[3]);
    EXPECT_EQ("MAKE|MAKE411|", vehicles[10]);
    EXPECT_EQ("SERVICE|VEHICLES MANUFACTURED BEFORE YEAR [2001]|", vehicles[11]);
    EXPECT_EQ("SALES|VEHICLE MILEAGE GREATER THAN [250000 MILES]|", rows(3, true)[0]);
    // The walk in rows() left the cursor past the last row, so it must go back to the top before a
    // field is read. The journal is still that of table 3, the last one built.
    company.session().cursor(kFilterJournal).goTop();
    EXPECT_EQ("FILTER REPORT BY VEHICLE", company.session().cursor(kFilterJournal).text("rptheader1"));
}

TEST_F(RetentionOutputsTest, EveryLayoutPrintsItsCursor) {
    ASSERT_TRUE(report::loadPrintFonts());
    march();
    company.add("fi001", {{"fi100", text(kCompany)}, {"fi101", text("K1A")}});
    run();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    QTemporaryDir folder;
    // Renders a layout over the cursor with the given alias and returns the PDF's text with runs
    // of blanks reduced to one, so the phrases below do not depend on column gaps.
    auto print = [&](const std::string& layout, const std::string& alias) {
        const std::string pdf = (folder.path() + "/" + QString::fromStdString(layout) + ".pdf")
                                    .toStdString();
        report::SessionData data(company.session(), alias);
        report::renderPdf(store.load(layout), data, pdf);
        return torq::testing::singleSpaced(torq::testing::pdfText(pdf));
    };
    const std::string summary = print("RT100", "tmpResults");
    for (const char* phrase : {"A&B <Motors>", "( ALL CUSTOMERS )", "Apr May Jun Jul Aug Sep Oct Nov Dec Jan Feb Mar Average YTD LTD",
                               "ENROLMENTS 0 0 0 0 0 0 0 0 0 1 0 0 0 1 1", "MOVED 1 1 1",
                               "NET GAIN/LOSS CUSTOMERS 0 0 0 0 0 0 0 0 0 1 0 -1 0", "Page 1 of 1",
                               "VISITS 0 0 0 0 0 0 0 0 0 0 1 0 0 1 1", "% RETENTION 0% 0% 0% 0% 0% 0% 0% 0% 0% 0% 100% 0% 0% 100% 100%"})
        EXPECT_TRUE(torq::testing::hasPhrase(summary, phrase)) << phrase << "\n" << summary;
    // The remaining layouts are only checked for the company name, which shows that each loads,
    // renders and reads its cursor. RT100 was checked in detail above.
    for (const RetentionListing& l : retentionListings()) {
        if (std::string(l.layout) == "RT100") continue;
        const std::string t = print(l.layout, l.alias);
        EXPECT_TRUE(torq::testing::hasPhrase(t, "A&B <Motors>")) << l.layout << "\n" << t;
    }
    EXPECT_TRUE(torq::testing::hasPhrase(print("RT108", "tmpACTIVEjournal"), "VIN1 Zed, Ann"));
    // The filter journal is not a product of run(); it is built here from the fi001 row added
    // above.
    buildFilterJournal(company.session(), kCompany, 0, 3, 2025, false);
    EXPECT_TRUE(torq::testing::hasPhrase(print("RT112", kFilterJournal), "FILTER REPORT BY POSTAL CODE"));
}

// The lists over a customer whose every text is as long as its field: the
// V.I.N. stands apart from the name, and an address longer than its column
// is cut at its edge, leaving the e-mail and the date whole beside it.
TEST_F(RetentionOutputsTest, EachListColumnKeepsToItsRoom) {
    ASSERT_TRUE(report::loadPrintFonts());
    const std::string vin = "1FTBR1C80NK000005";
    customer("S-9", vin,
             {{"cu160", Value::date(ymd(2025, 1, 10))},
              {"cu105", text("ACME FLEET SERVICES INTERNATIONAL LIMITED")},
              {"cu106", text("1234 VERY LONG STREET NAME BOULEVARD WEST")},
              {"cu107", text("SUITE 1501 BUILDING C NORTH TOWER")},
              {"cu108", text("SAINT-JEAN-SUR-RICHE")},
              {"cu117", text("fleet.manager@acme-fleet-service.ca")}});
    // A visit in the reported month puts the customer on the RT103 list, where its date prints as
    // 12-Mar-25, right of the address.
    shell::appendHistoryRow(company.session(),
                            {kCompany, vin, "S-9", "SRV", ymd(2025, 3, 12), ymd(2025, 3, 12),
                             "TEST",
                             {{"hi120", customers::testing::money("350.00")},
                              {"hi124", text("C")}}});
    run();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    QTemporaryDir folder;
    // The printed line that holds the V.I.N.
    auto line = [&](const std::string& layout, const std::string& alias) {
        const std::string pdf = (folder.path() + "/" + QString::fromStdString(layout) + ".pdf")
                                    .toStdString();
        report::SessionData data(company.session(), alias);
        report::renderPdf(store.load(layout), data, pdf);
        std::istringstream text(torq::testing::pdfText(pdf));
        // Keeps the text as printed, unlike print() in the test above, because the blanks between
        // columns are what is measured here. No matching line gives an empty string, which the
        // caller's assertion catches.
        for (std::string l; std::getline(text, l);)
            if (l.find(vin) != std::string::npos) return l;
        return std::string();
    };
    const struct {
        const char* layout;
        const char* alias;
        const char* after;  // the column right of the address, whole
    } lists[] = {{"RT108", "tmpACTIVEjournal", "fleet.manager@acme-fleet-service.ca"},
                 {"RT103", "tmpSRVjournal", "12-Mar-25"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.layout);
        const std::string printed = line(l.layout, l.alias);
        ASSERT_FALSE(printed.empty());
        // Only the start of the name and of the address is searched for, since both may be cut at
        // their column's edge.
        const auto name = printed.find("ACME FLEET");
        ASSERT_NE(std::string::npos, name) << printed;
        EXPECT_EQ(0u, printed.find(vin)) << printed;
        // The V.I.N. starts the line and has 17 characters, so the name may begin at position 19
        // at the earliest.
        EXPECT_GE(name, vin.size() + 2) << printed;  // two blanks at least between them
        const auto address = printed.find("1234 VERY LONG STREET");
        // Searched for in full, so a column that was cut or overprinted by the address is not
        // found and fails the assertion below.
        const auto next = printed.find(l.after);
        ASSERT_NE(std::string::npos, address) << printed;
        ASSERT_NE(std::string::npos, next) << printed;
        // At least two blanks between the cut name and the address, and
        // between the cut address and the next column.
        EXPECT_EQ("  ", printed.substr(address - 2, 2)) << printed;
        EXPECT_EQ("  ", printed.substr(next - 2, 2)) << printed;
    }
}

}  // namespace
}  // namespace torq::marketing
