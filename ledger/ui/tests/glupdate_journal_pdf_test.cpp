// The G/L update sheet over its two layouts, written to a PDF and read
// back: the journal's title, the company, the period line with the
// integration mark when the integration is off, and the lines or the
// account totals.
#include "ledger/glupdate_journal.h"

#include <gtest/gtest.h>

#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/panel_company.h"

namespace torq::ledger::paneltest {
namespace {

using torq::testing::pdfText;

// Both tests' worth of setup is the message hook: it is replaced by one that takes the icon and
// two strings and drops them, so a message raised while a report runs goes nowhere.
class UpdateSheetPdf : public PanelCompanyTest {
  protected:
    void SetUp() override {
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    // The hook is set through a free function and not held by the fixture, so it has to be cleared
    // here or it would stay in force for later tests in the same process.
    void TearDown() override { report::setMessageHook(nullptr); }
};

TEST_F(UpdateSheetPdf, TheSheetShowsItsTitleThePeriodLineAndTheIntegrationMark) {
    UpdateSheet sheet;
    sheet.companyName = "MAPLE MOTORS";
    sheet.address = "12 KING STREET EAST";
    sheet.period = 4;
    // Each account gets two amounts, 125.50 and 14.50, which add up to the 140.00 the summary case
    // looks for. Debits are positive and credits negative, so the four lines cancel out.
    sheet.lines = {{kExpense, "D1 OFFICE SUPPLIES", Decimal::parse("125.50")},
                   {kPayables, "D1 OFFICE SUPPLIES", Decimal::parse("-125.50")},
                   {kExpense, "D2 PAPER", Decimal::parse("14.50")},
                   {kPayables, "D2 PAPER", Decimal::parse("-14.50")}};
    struct Case {
        std::string title;
        bool ready;
        bool summary;
        std::string secondLine;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const std::vector<Case> cases = {
        {"Invoice Journal {Payables}",
         true,
         false,
         "",
         {"Period:  4", "D1 OFFICE SUPPLIES", "125.50", "D2 PAPER", "14.50"},
         {"{INTEGRATION=OFF}"}},
        {"Receipts by Check Number",
         false,
         false,
         "BATCH #010000     DATE: 30-APR-2024",
         {"Period:  4  {INTEGRATION=OFF}", "BATCH #010000", "DATE: 30-APR-2024", "D2 PAPER"},
         {}},
        {"Invoice Register",
         false,
         true,
         "",
         {"Period:  4  {INTEGRATION=OFF}", "5000", "2000", "140.00", "TOTALS"},
         {"D1 OFFICE SUPPLIES"}},
    };
    const report::LayoutStore store(
        {torq::testing::programFiles() / "output"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto s = newSession();
        sheet.title = c.title;
        sheet.integrationReady = c.ready;
        sheet.summary = c.summary;
        sheet.secondLine = c.secondLine;
        // The count is 4 in the summary case too, although its lines fall on two accounts: it
        // counts the sheet's lines, not the totals printed from them.
        ASSERT_EQ(4, buildUpdateSheet(*s, sheet));
        // Layout and alias must change together: gl901 prints the account totals from detail2,
        // gl900 the single lines from detail1.
        const std::string layout = c.summary ? "gl901" : "gl900";
        const std::string alias = c.summary ? "detail2" : "detail1";
        s->select(alias);
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        // The case's position in the vector keeps the file names apart, as in gl9000.pdf,
        // gl9001.pdf and gl9012.pdf. The subtraction works only because the loop takes c by
        // reference; a copy would not lie inside the vector.
        request.fileName =
            (root() / (layout + std::to_string(&c - cases.data()) + ".pdf")).string();
        {
            // The inner block ends the life of rows, which refers to the session and its alias,
            // before closeUpdateSheet runs.
            report::SessionData rows(*s, alias);
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        const std::string text = torq::testing::singleSpaced(pdfText(request.fileName));
        for (const std::string& phrase : {c.title, std::string("MAPLE MOTORS")})
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
        // Expected phrases go through singleSpaced just as the PDF text did; otherwise "Period:
        // 4" with its two blanks could miss.
        for (const std::string& phrase : c.shown)
            EXPECT_NE(std::string::npos, text.find(torq::testing::singleSpaced(phrase)))
                << phrase << "\n"
                << text;
        // Hidden phrases are searched as written, so a new one must not contain double blanks: it
        // would be absent from the single-spaced text whatever the sheet printed.
        for (const std::string& phrase : c.hidden)
            EXPECT_EQ(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
        closeUpdateSheet(*s);
    }
}

// "125.50" has six characters and gets seven blanks in front, "99999999.99" has eleven and gets
// two. The period takes two places, so 4 is printed with an extra blank and 12 without.
TEST(UpdateSheetText, AmountsArePrintedThirteenWideAndThePeriodRightAligned) {
    EXPECT_EQ("       125.50", sheetAmount(Decimal::parse("125.5")));
    EXPECT_EQ("  99999999.99", sheetAmount(Decimal::parse("99999999.99")));
    EXPECT_EQ("Period:  4", sheetPeriodLine(4, true));
    EXPECT_EQ("Period: 12  {INTEGRATION=OFF}", sheetPeriodLine(12, false));
}

}  // namespace
}  // namespace torq::ledger::paneltest
