// The MAZDA, generic and SUZUKI statements run on a small company and
// printed to PDF: each page shows the Header and its cells, page 1's two
// sides agree for a balanced chart, SUZUKI's page 5 shows the figures of
// pages 1 and 4 and nothing else, and blank forms print five pages of
// zeros.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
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
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"

namespace torq::statements {
namespace {

using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::singleSpaced;

// The key written to the company, ledger and statistics records below and passed to each run; a
// record under another key would not belong to this company.
constexpr const char* kCompany = "00001";

// Holds the shell's, the ledger's and the statements' tables together, because one session here
// opens records of several of them. The last, unqualified call is this namespace's own
// declareTables.
std::shared_ptr<db::Catalogue> runCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

// The constructor builds a whole small company on disk and takes the grid; print() then runs one
// program over it and hands back the text of its pages. The tests change no ledger or statistics
// record, so two prints in one test start from the same figures.
class MazdaGenericRunTest : public ::testing::Test {
  protected:
    MazdaGenericRunTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, runCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_),
          grid_(session_) {
        // A year end in month 12 and the year 2012 make period 1 January 2012, which is where the
        // Header's 01JAN'12 to 31JAN'12 comes from. Name and dealer number are looked for on the
        // printed pages too.
        session_.use("de001").append({{"de100", Value::character(kCompany)},
                                      {"de101", Value::character("DAY ONE MOTORS")},
                                      {"de104", Value::character("HALIFAX")},
                                      {"de105", Value::character("NS")},
                                      {"de1b6", Value::character("D-4471")},
                                      {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                      {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        session_.close("de001");
        // A balanced chart: each balance-sheet account on one code page 1
        // reads once, the assets 2,000.00 against the other side's 1,960.00
        // and the period's profit of 40.00.
        const struct {
            const char* code;
            const char* type;
            const char* amount;
        } chart[] = {{"100", "CURRENT ASSETS", "300"},
                     {"105", "CURRENT ASSETS", "200"},
                     {"110", "CURRENT ASSETS", "100"},
                     {"130", "CURRENT ASSETS", "-50"},
                     {"135", "CURRENT ASSETS", "400"},
                     {"155", "FIXED ASSETS", "250"},
                     {"159", "FIXED ASSETS", "20"},
                     {"163", "OTHER ASSETS", "80"},
                     {"168", "OTHER ASSETS", "30"},
                     {"171", "FIXED ASSETS", "500"},
                     {"172", "FIXED ASSETS", "-100"},
                     {"192", "OTHER ASSETS", "40"},
                     {"196", "OTHER ASSETS", "230"},
                     {"200", "CURRENT LIABILITIES", "-400"},
                     {"215", "CURRENT LIABILITIES", "-300"},
                     {"235", "LONG TERM LIABILITIES", "-500"},
                     {"250", "SHAREHOLDER'S EQUITY", "-200"},
                     {"270", "SHAREHOLDER'S EQUITY", "-150"},
                     {"285", "SHAREHOLDER'S EQUITY", "-10"},
                     {"290", "SHAREHOLDER'S EQUITY", "-400"}};
        // The cursor serves both loops, so gl001 is closed only after the second. The chart goes
        // into gl104, the balance brought forward, and the period's sales and costs into gl105,
        // the first period.
        db::Cursor& gl = session_.use("gl001");
        for (const auto& a : chart)
            gl.append({{"gl100", Value::character(kCompany)},
                       {"gl101", Value::character(a.code)},
                       {"gl103", Value::character(a.type)},
                       {"gl104", Value::numeric(Decimal::parse(a.amount))}});
        // Sales of 300 at 1,000.00 less a cost of 600.00 (page 4's 102 and
        // its block totals), the profit of the period 400 - 360.
        const struct {
            const char* code;
            const char* type;
            const char* amount;
        } period[] = {{"300", "INCOME", "-1000"}, {"400", "EXPENSE", "600"}, {"601", "EXPENSE", "360"}};
        for (const auto& a : period)
            gl.append({{"gl100", Value::character(kCompany)},
                       {"gl101", Value::character(a.code)},
                       {"gl103", Value::character(a.type)},
                       {"gl105", Value::numeric(Decimal::parse(a.amount))}});
        session_.close("gl001");
        ensureStatisticsRecords(session_, kCompany);
        db::Cursor& fs000 = session_.use("fs000");
        EXPECT_TRUE(seekStatistics(fs000, kCompany, "TY", 1));
        fs000.replace({{"fs250", Value::numeric(Decimal::fromInt(4))},
                       {"fs275", Value::numeric(Decimal::parse("75000"))}});
        session_.close("fs000");
        // Taken once for the life of the fixture, so print() only clears the grid and a test may
        // print more than once. The check is an EXPECT because a fatal assertion cannot be used in
        // a constructor.
        EXPECT_TRUE(grid_.take());
    }

    // The program's pages written as PDFs; the text of each.
    std::vector<std::string> print(const char* program, const char* maker, bool blank = false) {
        // Without this, cells of an earlier print in the same test could show in the next, which
        // matters most for the blank forms printed after a filled statement.
        grid_.clear(kCompany);
        StatementRunRequest r;
        // All five page flags are set for each program, period 1 of this year; the program decides
        // how many pages come out, four for fs011 and fs080 and five for fs013.
        r.call = statementCall(maker, {true, true, true, true, true}, 1, 0, blank, false, {});
        r.company = kCompany;
        r.outputWords = "written";
        const report::LayoutStore layouts(framework::layoutFolders(&session_.location()));
        std::vector<std::string> texts;
        framework::RunProgress progress;
        const framework::RunResult result = runStatement(
            session_, grid_, *findStatementProgram(program), r,
            [&](int page, const std::string& layout) {
                // Named by layout, so a second print of the same program writes over the first
                // one's files. The text is therefore taken out at once and kept in memory.
                const std::string file = root_.string() + "/" + layout + ".pdf";
                report::SessionData rows(session_, kHeaderCursor);
                report::renderPdf(layouts.load(layout), rows, file);
                // Runs of spaces between columns shrink to one, which lets the tests look for a
                // line's number, caption and figures as a single phrase.
                texts.push_back(singleSpaced(pdfText(file)));
                // Pages count from 1 and the text has just been added, so this holds only if pages
                // arrive in order with none skipped; the tests rely on it when they index the
                // texts.
                EXPECT_EQ(size_t(page), texts.size());
                return PageOutcome{};
            },
            progress);
        EXPECT_FALSE(result.cancelled);
        return texts;
    }

    // Members are built in this order and destroyed in reverse: each needs the ones above it, and
    // the grid, session and database are gone before the temporary folder is removed.
    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
    StatementGrid grid_;
};

TEST_F(MazdaGenericRunTest, EachPageShowsTheHeaderAndABalancedChartsTwoSidesAgree) {
    for (const char* program : {"progs/fs011", "progs/fs080"}) {
        SCOPED_TRACE(program);
        // Character 10 is the last digit of the program's name: '1' in progs/fs011 picks MAZDA,
        // '0' in progs/fs080 picks OTHER.
        const std::vector<std::string> pages = print(program, program[10] == '1' ? "MAZDA" : "OTHER");
        // Fatal, since the checks below index up to pages[3].
        ASSERT_EQ(4u, pages.size());
        const char* titles[] = {"BALANCE SHEET", "INCOME & EXPENSE STATEMENT",
                                "DEPARTMENTAL INCOME & EXPENSES", "SALES & GROSS PROFIT ANALYSIS"};
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_TRUE(hasPhrase(pages[p], "DAY ONE MOTORS")) << pages[p];
            EXPECT_TRUE(hasPhrase(pages[p], titles[p])) << pages[p];
            EXPECT_TRUE(hasPhrase(pages[p], "Dealer No.: D-4471")) << pages[p];
            EXPECT_TRUE(hasPhrase(pages[p], "Period: 01JAN'12 to 31JAN'12")) << pages[p];
            EXPECT_TRUE(hasPhrase(pages[p], "Page " + std::to_string(p + 1))) << pages[p];
        }
        // The right side reaches 2,000.00 only with the period's profit: 1,960.00 of liabilities
        // and equity plus 1,000.00 - 600.00 - 360.00 = 40.00.
        EXPECT_TRUE(hasPhrase(pages[0], "174 TOTAL 2000.00 2000.00")) << pages[0];
        // 111c, the operating line, straight from the record.
        EXPECT_TRUE(hasPhrase(pages[0], "111 0.00 300.00 75000.00")) << pages[0];
        // Page 4's 102: 4 units, 1,000.00 of sales, 400.00 gross, 100 a unit.
        EXPECT_TRUE(hasPhrase(pages[3], "102 4.00 1000.00 400.00 100 4.00 1000.00 400.00 100"))
            << pages[3];
        // Page 2's sales and gross of every department, from page 4.
        EXPECT_TRUE(hasPhrase(pages[1], "101 SALES 1000.00 1000.00")) << pages[1];
    }
}

TEST_F(MazdaGenericRunTest, SuzukiPrintsFivePagesTheFifthFromPagesOneAndFour) {
    const std::vector<std::string> pages = print("progs/fs013", "SUZUKI");
    ASSERT_EQ(5u, pages.size());
    const std::string& fifth = pages[4];
    EXPECT_TRUE(hasPhrase(fifth, "MANAGEMENT OPERATING INFORMATION")) << fifth;
    EXPECT_TRUE(hasPhrase(fifth, "Page 5")) << fifth;
    EXPECT_TRUE(hasPhrase(fifth, "111 OPERATING LINE $ 75000.00")) << fifth;
    // With a December year end period 1 is January, so the profit of 40.00 falls on that month's
    // line.
    EXPECT_TRUE(hasPhrase(fifth, "159 JANUARY 40.00")) << fifth;
    // Four figures for the month, then the same four for the year to date, equal because the
    // statement is of the first period. The gross per unit is 400.00 / 4 = 100.
    EXPECT_TRUE(hasPhrase(fifth, "131 DEPARTMENT A 4.00 1000.00 400.00 100 4.00 1000.00 400.00 100"))
        << fifth;
    // The last figure of each half is gross as a percentage of sales: 400.00 / 1,000.00 = 40.0.
    EXPECT_TRUE(hasPhrase(fifth, "182 ALL DEPARTMENTS 1000.00 400.00 40.0 1000.00 400.00 40.0"))
        << fifth;
    // Pages 1 to 4 are the generic program's.
    EXPECT_TRUE(hasPhrase(pages[0], "174 TOTAL 2000.00 2000.00")) << pages[0];

    // Blank forms: five pages of zeros.
    const std::vector<std::string> blank = print("progs/fs013", "SUZUKI", true);
    ASSERT_EQ(5u, blank.size());
    for (const std::string& page : blank) {
        EXPECT_TRUE(hasPhrase(page, "DAY ONE MOTORS")) << page;
        // The ledger and statistics still hold these amounts and the print above showed both, so
        // their absence means the blank run neither filled them in nor kept the earlier cells. The
        // Header is still filled, as the company name shows.
        EXPECT_EQ(std::string::npos, page.find("75000")) << page;
        EXPECT_EQ(std::string::npos, page.find("2000.00")) << page;
        EXPECT_NE(std::string::npos, page.find("0.00")) << page;
    }
}

}  // namespace
}  // namespace torq::statements
