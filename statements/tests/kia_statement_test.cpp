// The KIA statement over its fixture company: a chart with a distinct
// amount on every code the pages read (department accounts A to F, an
// account found only by its maker code and accounts the pages never read
// among them) and a statistics record for every period of both years. The
// four pages as the run stores them are the golden cells worked out from
// the pages' line maps (tests/golden/kia_golden.py), for this fiscal year
// and the last; the printed pages read back with their Header and cells.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/kia_statement.h"
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"
#include "statements/tests/support/golden_company.h"

namespace torq::statements {
namespace {

using namespace testing;

// Key shared by the rows the fixtures append, the grid run() clears and the company in the run
// request. These must agree, or the statement would be worked for a company that has no chart.
constexpr const char* kCompany = "00001";

// Table declarations for the installation: the shell's (de001, the company record), the ledger's
// (gl001, the accounts) and, through the unqualified call, those of this namespace. A table a
// fixture opens with session_.use() has to be declared here first.
std::shared_ptr<db::Catalogue> catalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

// Each TEST_F gets its own object of this class, and so its own temporary folder and tables;
// nothing carries over between tests. Within one test the records stay, so company() and any chart
// or statistics have to be loaded before run(), and dump() reads what the latest run left.
class KiaStatementTest : public ::testing::Test {
  protected:
    // Each member is built from the one before it: the folder gives the root path, the root the
    // installation, that the location, that the session, and that the grid. C++ initialises in
    // declaration order whatever this list says, so the two orders must be kept alike.
    KiaStatementTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, catalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_),
          grid_(session_) {}

    // yearEnd goes into de1g6 as a month number from 1 to 12 and de1g7 holds the year. With 12 and
    // 2012, period 1 prints as "01JAN'12 to 31JAN'12"; the other fields supply the name, address
    // and dealer number that the printed pages are searched for.
    void company(int yearEnd) {
        session_.use("de001").append({{"de100", Value::character(kCompany)},
                                      {"de101", Value::character("PORT CITY KIA")},
                                      {"de102", Value::character("40 HARBOUR RD")},
                                      {"de103", Value::character("UNIT 2")},
                                      {"de104", Value::character("SAINT JOHN")},
                                      {"de105", Value::character("NB")},
                                      {"de1b6", Value::character("K-0917")},
                                      {"de1g4", Value::character("KIA")},
                                      {"de1g6", Value::numeric(Decimal::fromInt(yearEnd))},
                                      {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        session_.close("de001");
    }

    void chart() { loadChart(session_, kCompany, "kia_chart.txt"); }
    void statistics() { loadStatistics(session_, kCompany, "kia_statistics.txt"); }

    // The KIA statement of `period` and `year`, its pages put out through
    // `output` (none kept when null).
    framework::RunResult run(int period, int year, const PageOutput& output = {}) {
        // Take, clear, run, release is the order to keep. A failed take is recorded by EXPECT and
        // not ASSERT, since a fatal assertion can't be used in a function that returns a value.
        EXPECT_TRUE(grid_.take());
        // Drops the cells of an earlier run for this company. The golden test runs twice over one
        // fixture, and a cell non-zero in the first year and zero in the second could otherwise
        // turn up in the second dump.
        grid_.clear(kCompany);
        StatementRunRequest r;
        // Asks for all four pages. The year is an offset and not a calendar year: 0 is this fiscal
        // year, 1 the last.
        r.call = statementCall("KIA", {true, true, true, true}, period, year, false, false, {});
        r.company = kCompany;
        framework::RunProgress progress;
        const StatementProgramDecl* program = findStatementProgram(statementProgramOf("KIA"));
        EXPECT_TRUE(program);
        // An empty output is replaced by one that returns a default PageOutcome, so the run has a
        // function to call for each page. Pages put out this way still count as previewed, as the
        // note checked in the test without accounts shows.
        const framework::RunResult result =
            runStatement(session_, grid_, *program, r,
                         output ? output : [](int, const std::string&) { return PageOutcome{}; },
                         progress);
        // Gives the grid back so that a second run() in the same test can take it again. The
        // figures stay in the tables, which is why dump() can be called after this.
        grid_.release();
        return result;
    }

    // Every non-zero cell the grid tables hold on pages 1 to 4, "p2.104a=123.45".
    std::set<std::string> dump() { return gridDump(session_, 4); }

    // Declared first because the members below live in its folder. Destruction goes in reverse, so
    // the session, location and installation are gone before QTemporaryDir deletes the files under
    // them.
    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
    StatementGrid grid_;
};

// A year end of 9 puts period 1 in October and period 5 in February, so the fiscal year crosses
// January and the month lines of page 1 wrap from 158 back to 147. A year end of 12 would leave
// that wrap untested.
TEST_F(KiaStatementTest, TheFourPagesAreTheGoldenCellsForThisYearAndTheLast) {
    company(9);
    chart();
    statistics();
    for (int year : {0, 1}) {
        SCOPED_TRACE(year);
        const framework::RunResult r = run(5, year);
        EXPECT_FALSE(r.cancelled);
        // The offset picks the file: kia_year0.txt for this year, kia_year1.txt for the last. A
        // change to the line map that moves a figure has to be matched in both.
        expectGolden(dump(), "kia_year" + std::to_string(year) + ".txt");
    }
}

// The chart has one account, an asset on code 1000 with 55.00 brought forward, and there is no
// fs000 record. The 55.00 must not reach any cell, and neither the unread account nor the absent
// record may be reported as a problem. The dump lists non-zero cells, so an empty set means that
// all four pages are zero.
TEST_F(KiaStatementTest, NoAccountForAnyCodeAndNoStatisticsRecordGiveFourPagesOfZeros) {
    company(12);
    session_.use("gl001").append({{"gl100", Value::character(kCompany)},
                                  {"gl101", Value::character("1000")},
                                  {"gl103", Value::character("CURRENT ASSETS")},
                                  {"gl104", Value::numeric(Decimal::parse("55.00"))}});
    session_.close("gl001");
    const framework::RunResult r = run(4, 0);
    EXPECT_EQ("Manufacturer Statement: pages 1, 2, 3 and 4 previewed.", r.note.toStdString());
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_TRUE(dump().empty());
}

// A small company whose balance-sheet accounts each sit once on a code that
// page 1 reads, in balance with the period's income and expense.
class KiaPagesTest : public KiaStatementTest {
  protected:
    void balancedCompany() {
        company(12);
        db::Cursor& gl = session_.use("gl001");
        // gl104 takes the balance brought forward and gl105 the amount of period 1. The
        // balance-sheet accounts use the first and income and expense the second, so the whole
        // result of 100 falls in the month that is printed.
        const auto add = [&](const char* code, const char* type, const char* forward,
                             const char* period1) {
            gl.append({{"gl100", Value::character(kCompany)},
                       {"gl101", Value::character(code)},
                       {"gl103", Value::character(type)},
                       {"gl104", Value::numeric(Decimal::parse(forward))},
                       {"gl105", Value::numeric(Decimal::parse(period1))}});
        };
        add("2000", "CURRENT ASSETS", "1000.00", "0");
        add("2711", "CURRENT ASSETS", "-200.00", "0");
        add("3000", "CURRENT LIABILITIES", "-300.00", "0");
        add("3990", "SHAREHOLDER'S EQUITY", "-400.00", "0");
        add("4000", "INCOME", "0", "-500.00");
        add("6000", "EXPENSE", "0", "400.00");
        session_.close("gl001");
        db::Cursor& fs = session_.use("fs000");
        fs.append({{"fs100", Value::character(kCompany)},
                   {"fs101", Value::character("TY")},
                   {"fs102", Value::numeric(Decimal::fromInt(1))},
                   {"fs234", Value::numeric(Decimal::fromInt(5))}});
        session_.close("fs000");
    }
};

// Follows a run through to paper: each page is rendered to a PDF inside the run's output callback,
// then read back as text and searched. It covers the layouts and the header as well as the
// figures, which the grid dump can't show.
TEST_F(KiaPagesTest, ThePrintedPagesShowTheHeaderAndTheFilledCellsAndPage1Balances) {
    balancedCompany();
    const report::LayoutStore layouts(framework::layoutFolders(&location_));
    std::vector<std::string> layoutNames;
    // Called once a page with the page number and its layout name. Rendering happens here, while
    // the run is still going, with the rows taken from the header cursor of the same session. The
    // names are kept to check both which layouts were used and their order.
    const framework::RunResult r = run(1, 0, [&](int page, const std::string& layout) {
        layoutNames.push_back(layout);
        report::SessionData rows(session_, kHeaderCursor);
        report::renderPdf(layouts.load(layout), rows,
                          root_.string() + "/page" + std::to_string(page) + ".pdf");
        return PageOutcome{};
    });
    EXPECT_EQ("Manufacturer Statement: pages 1, 2, 3 and 4 previewed.", r.note.toStdString());
    EXPECT_EQ((std::vector<std::string>{"fs010a", "fs010b", "fs010c", "fs010d"}), layoutNames);
    const char* titles[] = {"BALANCE SHEET", "INCOME & EXPENSE STATEMENT",
                            "DEPARTMENTAL INCOME & EXPENSES", "SALES & GROSS PROFIT ANALYSIS"};
    const std::vector<std::vector<std::string>> cells = {
        // Assets 1000 less 200 of 2711; liabilities 300, equity 400 and the
        // period's result of 100 on 3990's line.
        {"102 1000.00 300.00", "148 Feb -200.00 0.00 0.00 200.00",
         "155 Sep -200.00 0.00 0.00 200.00", "147 Jan 0.00 100.00", "161 Current earnings 500.00",
         "163 800.00 800.00"},
        {"101 Sales of all departments 500.00 500.00", "102 Gross profit of all departments 100.00 20.0 100.00 20.0"},
        {"172 All departments 100.00 100.00 20.0"},
        {"101 5.00 500.00 100.00 20 5.00 500.00 100.00 20",
         "163 All departments 5.00 500.00 100.00 20.0"}};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const std::vector<std::string> pages =
            torq::testing::pdfPages(root_.string() + "/page" + std::to_string(page) + ".pdf");
        // Fatal, because the next statement indexes pages[0]. It also pins each layout to one
        // sheet: a layout that spills onto a second fails here and not in a puzzling phrase
        // search.
        ASSERT_EQ(1u, pages.size());
        // Column gaps in the extracted text vary with the layout, so the text is brought to single
        // spaces and the phrases are written with single spaces to match.
        const std::string text = torq::testing::singleSpaced(pages[0]);
        std::vector<std::string> phrases = {"PORT CITY KIA", "40 HARBOUR RD UNIT 2",
                                            "SAINT JOHN, NB", titles[page - 1],
                                            "Dealer No.: K-0917",
                                            "Period: 01JAN'12 to 31JAN'12",
                                            "Page " + std::to_string(page)};
        phrases.insert(phrases.end(), cells[size_t(page - 1)].begin(),
                       cells[size_t(page - 1)].end());
        for (const std::string& phrase : phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    }
}

TEST_F(KiaPagesTest, InPeriod1TheUnitsOfTheYearToDateAreThoseOfTheMonth) {
    balancedCompany();
    run(1, 0);
    const std::set<std::string> cells = dump();
    EXPECT_TRUE(cells.count("p4.101a=5.00"));
    EXPECT_TRUE(cells.count("p4.101e=5.00"));
}

// ---------------------------------------------------------------------------
// The edge cases of the pages on small charts, the map worked in memory.

LedgerAccount account(const char* code, const char* type, const char* forward,
                      std::vector<const char*> periods, const char* statementCode = "") {
    LedgerAccount a;
    a.code = code;
    a.type = type;
    a.statementCode = statementCode;
    a.broughtForward = Decimal::parse(forward);
    // periods[0] is period 1. Periods not listed keep their default of zero, so {"0", "-80.00"} is
    // an account with nothing in period 1 and a credit of 80 in period 2.
    for (size_t p = 0; p < periods.size(); ++p) a.thisYear[p] = Decimal::parse(periods[p]);
    return a;
}

// Filled by position, so a case has to spell out period, year end and statistics, if only as {},
// to reach its expected cells. Only the cells named in a case are checked; a figure that strays
// into another cell goes unnoticed here, unlike in the golden test.
struct EdgeCase {
    const char* name;
    std::vector<LedgerAccount> accounts;
    int period = 2, yearEnd = 12;
    // The number is that of the statistic, 103 for field fs103, and not a page line.
    std::vector<std::pair<int, const char*>> statistics = {};  // month; the year to date the same
    std::vector<std::pair<const char*, const char*>> cells = {};  // "p1.147b", "60.00"
};

// Works the statement's real line map with no database, grid tables or printing. A case that fails
// here points at the map or the interpreter and not at loading or storing.
GridFigures kiaFill(const EdgeCase& c) {
    static const StatementProgramDecl kia = kiaStatement();
    PeriodFigures statistics;
    // Marks both records as found even when a case lists no statistics, so such a case stands for
    // a record full of zeros and not for a missing one.
    statistics.month.found = statistics.yearToDate.found = true;
    for (const auto& [number, value] : c.statistics) {
        statistics.month.set(number, Decimal::parse(value));
        statistics.yearToDate.set(number, Decimal::parse(value));
    }
    const AccountIndex accounts(c.accounts);
    // The 0 is this fiscal year, as in run(), and 180 is the last line a page may use; a row past
    // it is refused.
    ValueSources sources(accounts, statistics, AccountMatching::ByAccount, c.period, 0, 180);
    sources.setYearEndMonth(c.yearEnd);
    GridFigures grid;
    runLineMap(kia.map, sources, grid);
    return grid;
}

void expectCells(const EdgeCase& c, const GridFigures& grid) {
    for (const auto& [cell, value] : c.cells) {
        const std::string name = cell;
        // Reads fixed positions: in "p1.147b" the page is the character at 1, the line the three
        // digits from 3, the column the character at 6. Cell names must therefore keep a one-digit
        // page and a three-digit line.
        const int page = name[1] - '0', line = std::stoi(name.substr(3, 3));
        EXPECT_EQ(Decimal::parse(value), grid.cell(page, line, name[6]))
            << name << " is " << grid.cell(page, line, name[6]).toString(2);
    }
}

// The type decides the sign shown. Income, liabilities and equity are credits in the ledger and
// are turned, so an income of -100.00 shows as 100.00; assets and expenses keep their ledger sign.
constexpr const char* kIncome = "INCOME";
constexpr const char* kExpense = "EXPENSE";
constexpr const char* kAsset = "CURRENT ASSETS";

TEST(KiaStatementEdges, TheBalanceSheet) {
    const std::vector<EdgeCase> cases = {
        {"year end 12, period 3: three months, 161b is 3990 and the three",
         {account("3990", "SHAREHOLDER'S EQUITY", "-1000.00", {}),
          account("4000", kIncome, "0", {"-100.00", "-200.00", "-300.00", "-999.00"}),
          account("6000", kExpense, "0", {"40.00", "50.00", "60.00", "999.00"})},
         3,
         12,
         {},
         {{"p1.147b", "60.00"},
          {"p1.148b", "150.00"},
          {"p1.149b", "240.00"},
          {"p1.150b", "0"},
          {"p1.158b", "0"},
          {"p1.159b", "450.00"},
          {"p1.161b", "1450.00"},
          {"p1.162b", "1450.00"}}},
        {"year end 6, period 8: period 1 on line 153, 6 on 158, 7 on 147, 8 on 148",
         {account("4000", kIncome, "0",
                  {"-10.00", "-20.00", "-30.00", "-40.00", "-50.00", "-60.00", "-70.00", "-80.00",
                   "-90.00"})},
         8,
         6,
         {},
         {{"p1.153b", "10.00"},
          {"p1.158b", "60.00"},
          {"p1.147b", "70.00"},
          {"p1.148b", "80.00"},
          {"p1.149b", "0"},
          {"p1.152b", "0"},
          {"p1.159b", "360.00"},
          {"p1.161b", "360.00"}}},
        {"year end 3, period 2: April on line 150, May on 151",
         {account("6000", kExpense, "0", {"10.00", "20.00"})},
         2,
         3,
         {},
         {{"p1.150b", "-10.00"}, {"p1.151b", "-20.00"}, {"p1.147b", "0"}, {"p1.159b", "-30.00"}}},
        {"2260 of an asset type in credit shows positive in 116a and lowers 118a",
         {account("2260", kAsset, "-75.00", {}), account("2100", kAsset, "100.00", {})},
         2,
         12,
         {},
         {{"p1.116a", "75.00"}, {"p1.118a", "25.00"}}},
        {"2260 in debit shows negative and raises 118a",
         {account("2260", kAsset, "75.00", {}), account("2100", kAsset, "100.00", {})},
         2,
         12,
         {},
         {{"p1.116a", "-75.00"}, {"p1.118a", "175.00"}}},
        {"142b the negated balances of 3930 and 3960, which 143b adds with their own sign",
         {account("3930", "SHAREHOLDER'S EQUITY", "-100.00", {}),
          account("3960", "CURRENT LIABILITIES", "-50.00", {}),
          account("3970", "SHAREHOLDER'S EQUITY", "-7.00", {})},
         2,
         12,
         {},
         {{"p1.142b", "-150.00"}, {"p1.139b", "7.00"}, {"p1.143b", "157.00"}}},
        {"147a and 147c the balance of 2700, 147d 0 and 155d only 148d to 154d",
         {account("2700", kAsset, "500.00", {}), account("2701", kAsset, "1.00", {}),
          account("2710", kAsset, "300.00", {}), account("2711", kAsset, "-30.00", {}),
          account("2761", kAsset, "-5.00", {})},
         2,
         12,
         {},
         {{"p1.147a", "500.00"},
          {"p1.147c", "500.00"},
          {"p1.147d", "0"},
          {"p1.148d", "30.00"},
          {"p1.148a", "270.00"},
          {"p1.154d", "5.00"},
          {"p1.154a", "-5.00"},
          {"p1.155a", "765.00"},
          {"p1.155c", "800.00"},
          {"p1.155d", "35.00"}}},
        {"statistics read straight from the period's record",
         {},
         2,
         12,
         {{103, "4"}, {105, "2"}, {132, "11"}, {167, "12"}, {125, "3"}},
         {{"p1.120c", "4"}, {"p1.120d", "2"}, {"p1.147e", "11"}, {"p1.158g", "12"},
          {"p1.159e", "11"}, {"p1.159g", "12"}, {"p1.167a", "3"}}},
    };
    for (const EdgeCase& c : cases) {
        // The checks are non-fatal, so one run can report several failing cases, and the trace
        // tells which one a message belongs to. Every case also gets a fresh grid from kiaFill, so
        // their order doesn't matter.
        SCOPED_TRACE(c.name);
        expectCells(c, kiaFill(c));
    }
}

// Departments are columns here: on page 2 account suffix A lands in e and B in g, on page 3 suffix
// C lands in a, b and F in g, h, the second of each pair being the year to date. The cases guard
// codes that look as if they should be read but aren't, such as 7010B, and totals that skip a
// line.
TEST(KiaStatementEdges, TheIncomeAndExpenseAndTheDepartmentalPages) {
    const std::vector<EdgeCase> cases = {
        {"an INCOME account on page 2 and on page 3 shows with its sign turned",
         {account("7000", kIncome, "0", {"0", "-80.00"}),
          account("7100C", kIncome, "0", {"-5.00", "-20.00"})},
         2,
         12,
         {},
         {{"p2.104a", "80.00"}, {"p2.104c", "80.00"}, {"p3.110a", "20.00"}, {"p3.110b", "25.00"}}},
        {"lines without a B code add 0: 7010B is never read",
         {account("7000B", kExpense, "0", {"0", "1.00"}),
          account("7010B", kExpense, "0", {"0", "50.00"}),
          account("7010A", kExpense, "0", {"0", "2.00"})},
         2,
         12,
         {},
         {{"p2.105g", "0"}, {"p2.105e", "2.00"}, {"p2.108g", "1.00"}, {"p2.108e", "2.00"}}},
        {"line 133 leaves out its subtotal 116, line 153 counts 147 as 0",
         {account("7100", kExpense, "0", {"0", "10.00"}),
          account("7200", kExpense, "0", {"0", "3.00"}),
          account("7400", kExpense, "0", {"0", "4.00"})},
         2,
         12,
         {},
         {{"p2.116a", "10.00"}, {"p2.133a", "13.00"}, {"p2.153a", "4.00"}, {"p2.155a", "17.00"}}},
        {"178 totals only the ageing columns; 164h to 169h and 170h row totals",
         {},
         2,
         12,
         {{210, "55"}, {211, "60"}, {218, "3"}, {219, "4"}, {233, "9"}, {168, "1"}, {174, "2"},
          {209, "5"}},
         {{"p2.174a", "55"},
          {"p2.178a", "0"},
          {"p2.178b", "0"},
          {"p2.178c", "7"},
          {"p2.178f", "9"},
          {"p2.164h", "3"},
          {"p2.169h", "5"},
          {"p2.170h", "8"},
          {"p2.170a", "1"}}},
        {"7200F, 7260C and 7340C are never read, nor 7440 between 7430 and 7450",
         {account("7200F", kExpense, "0", {"0", "11.00"}),
          account("7260C", kExpense, "0", {"0", "12.00"}),
          account("7340C", kExpense, "0", {"0", "13.00"}),
          account("7440C", kExpense, "0", {"0", "14.00"}),
          account("7440", kExpense, "0", {"0", "14.00"})},
         2,
         12,
         {},
         {{"p3.117g", "0"},
          {"p3.123a", "0"},
          {"p3.131a", "0"},
          {"p3.155a", "0"},
          {"p3.155g", "0"},
          {"p2.155a", "0"}}},
        {"page 3's line 108 reaches 155 only in g and h",
         {account("7000F", kExpense, "0", {"1.00", "10.00"}),
          account("7100F", kExpense, "0", {"0", "5.00"}),
          account("7100C", kExpense, "0", {"0", "6.00"})},
         2,
         12,
         {},
         {{"p3.108g", "10.00"},
          {"p3.108h", "11.00"},
          {"p3.154g", "5.00"},
          {"p3.155g", "15.00"},
          {"p3.155h", "16.00"},
          {"p3.154a", "6.00"},
          {"p3.155a", "6.00"}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCells(c, kiaFill(c));
    }
}

// On page 4 columns a to d are units, sales, gross profit and either gross per unit or gross as a
// percentage of sales, depending on the line. Per unit is rounded to a whole number: 399 / 4 =
// 99.75 shows as 100. The percentage has one decimal: -50 / 200 gives -25.0. With no units, or no
// sales, d stays 0.
TEST(KiaStatementEdges, TheSalesAndGrossProfitPage) {
    const std::vector<EdgeCase> cases = {
        {"sales without units give no per-unit value; with units a whole one",
         {account("4000", kIncome, "0", {"0", "-1000.00"}),
          account("6000", kExpense, "0", {"0", "600.00"}),
          account("4005", kIncome, "0", {"0", "-1000.00"}),
          account("6005", kExpense, "0", {"0", "601.00"})},
         2,
         12,
         {{235, "4"}},
         {{"p4.101b", "1000.00"},
          {"p4.101c", "400.00"},
          {"p4.101d", "0"},
          {"p4.102c", "399.00"},
          {"p4.102d", "100"},
          {"p4.109a", "4"},
          {"p4.109d", "200"}}},
        {"a negative gross gives a negative per unit and ratio",
         {account("4000", kIncome, "0", {"0", "-100.00"}),
          account("6000", kExpense, "0", {"0", "300.00"}),
          account("4400", kIncome, "0", {"0", "-200.00"}),
          account("6400", kExpense, "0", {"0", "250.00"})},
         2,
         12,
         {{234, "4"}},
         {{"p4.101c", "-200.00"}, {"p4.101d", "-50"}, {"p4.128c", "-50.00"}, {"p4.128d", "-25.0"}}},
        {"6460 and 6630 raise the gross profit of their lines and blocks",
         {account("6460", kExpense, "0", {"0", "50.00"}),
          account("6630", kExpense, "0", {"0", "30.00"}),
          account("6310", kExpense, "0", {"0", "20.00"})},
         2,
         12,
         {},
         {{"p4.134c", "50.00"},
          {"p4.135c", "50.00"},
          {"p4.154c", "30.00"},
          {"p4.157c", "30.00"},
          {"p4.120c", "-20.00"},
          {"p4.134d", "0"}}},
        {"6590 to 6599 each negated on line 147, 6589 and 6600 not read",
         {account("6589", kExpense, "0", {"0", "100.00"}),
          account("6590", kExpense, "0", {"0", "10.00"}),
          account("6595", kExpense, "0", {"0", "5.00"}),
          account("6599", kExpense, "0", {"0", "1.00"})},
         2,
         12,
         {},
         {{"p4.147c", "-16.00"}, {"p4.147g", "-16.00"}, {"p4.148c", "-16.00"}}},
        {"the F&I reaches blocks 116, 125 and 163, its units none",
         {account("4800", kIncome, "0", {"0", "-100.00"}),
          account("6800", kExpense, "0", {"0", "40.00"}),
          account("4850", kIncome, "0", {"0", "-200.00"}),
          account("6850", kExpense, "0", {"0", "50.00"}),
          account("6820", kExpense, "0", {"0", "7.00"})},
         2,
         12,
         {{266, "2"}, {270, "3"}, {268, "1"}},
         {{"p4.165d", "30"},
          {"p4.167c", "-7.00"},
          {"p4.167d", "-7"},
          {"p4.170a", "0"},
          {"p4.170b", "100.00"},
          {"p4.170c", "53.00"},
          {"p4.116b", "100.00"},
          {"p4.116c", "53.00"},
          {"p4.116a", "0"},
          {"p4.117b", "100.00"},
          {"p4.117a", "0"},
          {"p4.125c", "150.00"},
          {"p4.126b", "200.00"},
          {"p4.126a", "0"},
          {"p4.163b", "300.00"},
          {"p4.163c", "203.00"},
          {"p4.163d", "67.7"},
          {"p4.163a", "0"},
          {"p4.177c", "203.00"}}},
        {"163 keeps the second pass's percentage when the F&I cancels its sales",
         {account("4000", kIncome, "0", {"0", "-100.00"}),
          account("6000", kExpense, "0", {"0", "60.00"}),
          account("4800", kIncome, "0", {"0", "100.00"})},
         2,
         12,
         {},
         {{"p4.163b", "0"}, {"p4.163c", "-60.00"}, {"p4.163d", "40.0"}, {"p4.117d", "0"}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCells(c, kiaFill(c));
    }
}

TEST(KiaStatementEdges, TheCrossPageTotals) {
    const std::vector<EdgeCase> cases = {
        {"100 on the code, 10 on A, 20 on B and 5 on C give 135 in p2.110a",
         {account("7100", kExpense, "0", {"0", "100.00"}),
          account("7100A", kExpense, "0", {"0", "10.00"}),
          account("7100B", kExpense, "0", {"0", "20.00"}),
          account("7100C", kExpense, "0", {"0", "5.00"})},
         2,
         12,
         {},
         {{"p2.110a", "135.00"}, {"p2.110c", "135.00"}, {"p2.116a", "135.00"},
          {"p2.109a", "0"}, {"p2.134a", "0"}}},
        {"percentages of the gross profit: 10000 sales, 2000 gross, a line of 500",
         {account("4000", kIncome, "0", {"0", "-10000.00"}),
          account("6000", kExpense, "0", {"0", "8000.00"}),
          account("7800", kExpense, "0", {"0", "500.00"})},
         2,
         12,
         {},
         {{"p2.101a", "10000.00"},
          {"p2.102a", "2000.00"},
          {"p2.102b", "20.0"},
          {"p2.160a", "500.00"},
          {"p2.160b", "25.0"},
          {"p2.161a", "1500.00"},
          {"p2.161b", "75.0"}}},
        {"no gross profit in the month leaves every b at 0, d still computed",
         {account("4000", kIncome, "0", {"-10000.00", "0"}),
          account("6000", kExpense, "0", {"8000.00", "0"}),
          account("7800", kExpense, "0", {"400.00", "100.00"})},
         2,
         12,
         {},
         {{"p2.102a", "0"},
          {"p2.102b", "0"},
          {"p2.102c", "2000.00"},
          {"p2.102d", "20.0"},
          {"p2.160a", "100.00"},
          {"p2.160b", "0"},
          {"p2.160d", "25.0"}}},
        {"no sales in the year leaves the g cells of page 3 at 0",
         {account("7100", kExpense, "0", {"0", "50.00"}),
          account("6310", kExpense, "0", {"0", "20.00"})},
         2,
         12,
         {{242, "1"}},
         {{"p3.173b", "50.00"},
          {"p3.173f", "50.00"},
          {"p3.173g", "0"},
          {"p3.167a", "1"},
          {"p3.167f", "-20.00"},
          {"p3.167g", "0"}}},
        {"8000 and 8140 reach 157a, 8141 not; 161a = 156a + 157a - 159a - 160a",
         {account("8000", kIncome, "0", {"0", "-10.00"}),
          account("8140", kIncome, "0", {"0", "-5.00"}),
          account("8141", kIncome, "0", {"0", "-100.00"}),
          account("7700", kExpense, "0", {"0", "3.00"}),
          account("7710", kExpense, "0", {"0", "4.00"}),
          account("7711", kExpense, "0", {"0", "40.00"}),
          account("7800", kExpense, "0", {"0", "2.00"}),
          account("7100", kExpense, "0", {"0", "1.00"})},
         2,
         12,
         {},
         {{"p2.156a", "-1.00"},
          {"p2.157a", "15.00"},
          {"p2.158a", "14.00"},
          {"p2.159a", "7.00"},
          {"p2.160a", "2.00"},
          {"p2.161a", "5.00"},
          {"p3.175b", "15.00"},
          {"p3.176b", "7.00"},
          {"p3.177b", "5.00"}}},
        {"165c and 165d at two decimals when both statistics are 0",
         {account("4400", kIncome, "0", {"0", "-2000.00"}),
          account("7100", kExpense, "0", {"0", "3000.00"})},
         2,
         12,
         {},
         {{"p3.102a", "2000.00"}, {"p2.154a", "3000.00"}, {"p1.165c", "66.67"},
          {"p1.165d", "66.67"}}},
        {"165c and 165d keep the statistics when either is not 0",
         {account("4400", kIncome, "0", {"0", "-2000.00"}),
          account("7100", kExpense, "0", {"0", "3000.00"})},
         2,
         12,
         {{124, "85.0"}},
         {{"p1.165c", "0"}, {"p1.165d", "85.00"}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCells(c, kiaFill(c));
    }
}

}  // namespace
}  // namespace torq::statements
