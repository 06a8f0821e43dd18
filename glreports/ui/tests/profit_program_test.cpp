// `progs/profit` as the setup screen starts it: the refusal of the future
// year with the override, the e-mailed "-PL.PDF" read back, the spreadsheet
// of the budget mode with its headings over their figures, its profit read
// back beside the balance sheet's, restated both, and the registered run.
#include "glreports/ui/profit_program.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "glreports/balance_sheet.h"
#include "glreports/profit_loss.h"
#include "glreports/ui/balance_program.h"
#include "glreports/ui/gl500.h"
#include "glreports/ui/statement_output.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/testing/read_back.h"

namespace torq::glreports::testing {
namespace {

namespace mb = framework::mb;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::xlsxCells;
using ui::gl_frm500;

// Runs the profit and loss program from an open setup screen against the sample company at period
// 3, and checks what reaches the user: messages, status lines, mail, PDF and spreadsheet. Tests
// start from the plain request, change the fields they are about and pass it on through
// profitLossArguments. The figures agree across tests: sales of 200.00 in the period and 350.00 to
// date, with a profit of 120.00 and 270.00.
class ProfitProgramTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        ui::registerGl500Forms(registry);
    }
    // "P" opens the setup for the profit and loss statement; the balance sheet test further down
    // uses the same screen as its caller too.
    gl_frm500& setup() {
        QVariant argument = QString("P");
        return open<gl_frm500>("misc/gl500", &argument);
    }
    // Returns a fresh copy each time, so a test can change its own request and still ask for the
    // plain one later.
    static ProfitLossRequest request() {
        ProfitLossRequest r;
        r.period = 3;
        r.budget = "NO";
        return r;
    }
};

// Covers two ways of ending without a preview, told apart by the status line: "nothing printed"
// after the refusal, "nothing to list" when no account qualifies.
TEST_F(ProfitProgramTest, TheFutureYearWithTheOverrideStopsAndPrintsNothing) {
    gl_frm500& f = setup();
    ProfitLossRequest r = request();
    r.yearCode = "FY";
    r.postingOverride = true;
    // The expected message and its answer are set up before the run, which asks for them while it
    // works.
    messages.expect("Future Year {ie Fiscal Year} may not be produced in conjunction with "
                    "Accounting 'OVERRIDE' Posting Date, Reports ONLY option",
                    mb::kOk);
    bool shown = whilePreviewed([&] { ui::runProfitLoss(f, profitLossArguments(r), root_); },
                                [] {});
    EXPECT_FALSE(shown);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    EXPECT_EQ("Profit & Loss Statement: nothing printed.", statuses.back());
    // No account of the fifteen codes: nothing shown, no message.
    for (const char* a : {ledger::testing::kSales, ledger::testing::kExpense})
        deleteAccount(kCompany, a);
    // Uses request() and not r, so the future year and the override are gone; the message count
    // staying at 1 shows that the empty statement raises none.
    shown = whilePreviewed([&] { ui::runProfitLoss(f, profitLossArguments(request()), root_); },
                           [] {});
    EXPECT_FALSE(shown);
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Profit & Loss Statement: nothing to list.", statuses.back());
}

// The server has to be running before the globals are set, since they take its port.
TEST_F(ProfitProgramTest, TheEMailedPdfShowsTheStatementsLines) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    gl_frm500& f = setup();
    ProfitLossRequest r = request();
    r.pdf = true;
    // A file name is given along with the address to show that mailing wins: nothing is written
    // under this name, and the PDF is read from root_ / "tmp" instead.
    r.file = file("not-written.pdf");
    r.email = "ann@buyer.example";
    EXPECT_TRUE(ui::runProfitLoss(f, profitLossArguments(r), root_));
    EXPECT_FALSE(std::filesystem::exists(r.file));
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("LAKESIDE MOTORS - Profit & Loss Statement",
              got[0]["subject"].toString().toStdString());
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-PL.PDF";
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    // ASSERT, because the next line indexes the second part, which is the attachment.
    ASSERT_EQ(2, top.size());
    EXPECT_EQ(QString::fromStdString(name), top[1].toObject()["filename"].toString());
    const std::string text = pdfText((root_ / "tmp" / name).string());
    for (const char* phrase :
         {"Profit & Loss Statement", "FOR PERIOD : 03 [AsOf 31MAR'24]",
          "4000 ACCOUNT 4000 200.00 350.00", "TOTAL REVENUE 200.00 350.00",
          "GROSS PROFIT (LOSS) 120.00 270.00", "TOTAL PROFIT/LOSS 120.00 270.00"})
        EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
    // Without budget and last year the budget figures the line carries stay
    // unprinted.
    EXPECT_FALSE(hasPhrase(text, "0.0%")) << text;
    EXPECT_EQ("Profit & Loss Statement: e-mailed to ann@buyer.example.", statuses.back());
}

TEST_F(ProfitProgramTest, TheBudgetModesPdfAndSpreadsheet) {
    // Only period 3 gets a budget, so the period and the year to date both show 400. Sales of
    // 200.00 make 50.0% of it and 350.00 make 87.5%.
    setAccountField(kCompany, ledger::testing::kSales,
                    ledger::budgetField(ledger::FiscalYear::Current, 3),
                    Value::numeric(Decimal::fromInt(400)));
    gl_frm500& f = setup();
    ProfitLossRequest r = request();
    r.budget = "YES";
    r.pdf = true;
    r.spreadsheet = true;
    r.file = file("pl.pdf");
    const bool previewed =
        whilePreviewed([&] { ui::runProfitLoss(f, profitLossArguments(r), root_); }, [] {});
    EXPECT_TRUE(previewed);
    const std::string text = pdfText(r.file);
    EXPECT_TRUE(hasPhrase(text, "ACTUAL YTD ACTUAL BUDGET YTD BUDGET")) << text;
    EXPECT_TRUE(hasPhrase(text, "4000 ACCOUNT 4000 200.00 350.00 400 50.0% 400 87.5%")) << text;
    // The spreadsheet goes beside the PDF, its name made from the same r.file with the ending
    // changed.
    const auto cells = xlsxCells(report::withReportFileEnding(r.file, "XLS"));
    ASSERT_FALSE(cells.empty());
    // The heading and the account line are on different rows, so each flag keeps its value once a
    // row has matched.
    bool heading = false, line = false;
    for (const auto& row : cells) {
        // Shorter rows are passed over because the checks below read up to row[8].
        if (row.size() < 9) continue;
        // The headings stand over their figures.
        heading = heading || (row[1] == "SALES OF GOODS" && row[6] == "BUDGET" &&
                              row[8] == "YTD BUDGET" && row[4].empty());
        line = line || (row[0] == "4000" && row[6] == "400" && row[8] == "400");
    }
    EXPECT_TRUE(heading);
    EXPECT_TRUE(line);
}

// Follows one profit through both statements, first plain and then restated. The plain runs come
// first in each case, and the later runs write over the same two files, so each text is read
// before the next run.
TEST_F(ProfitProgramTest, TheProfitMatchesTheBalanceSheetsAndTheRestatedSheetBalances) {
    gl_frm500& f = setup();
    ProfitLossRequest r = request();
    r.pdf = true;
    r.file = file("pl.pdf");
    EXPECT_TRUE(ui::runProfitLoss(f, profitLossArguments(r), root_));
    EXPECT_TRUE(hasPhrase(pdfText(r.file), "TOTAL PROFIT/LOSS 120.00 270.00"));
    // The balance sheet of period 3, restated: USD at 1.1 on the cash, the
    // payables and the sales.
    db::Cursor& c = session_->use("cr001", "test_cr001");
    std::vector<std::pair<std::string, Value>> values = {{"cr100", Value::character(kCompany)},
                                                         {"cr101", Value::character("USD")}};
    // Fills cr104 to cr163 in one row: the twelve fields up to cr115 get 1.1 and the rest get 1.
    for (int n = 104; n <= 163; ++n)
        values.push_back({"cr" + std::to_string(n),
                          Value::numeric(Decimal::parse(n <= 115 ? "1.1" : "1"))});
    c.append(values);
    // Closes the test's own alias before the statements are run.
    session_->close("test_cr001");
    for (const char* a : {"1000", "2000", ledger::testing::kSales})
        setAccountField(kCompany, a, "gl156", Value::character("USD"));
    BalanceSheetRequest b;
    b.period = 3;
    b.yearToDate = 1;
    b.inventory = "NO";
    b.pdf = true;
    b.file = file("bs.pdf");
    EXPECT_TRUE(ui::runBalanceSheet(f, balanceSheetArguments(b), root_));
    // The accounts are already marked USD and the rate is on file, yet the profit stays 270.00,
    // because restating waits for foreignExchange.
    const std::string plain = pdfText(b.file);
    EXPECT_TRUE(hasPhrase(plain, "TOTAL PROFIT/LOSS 270.00")) << plain;
    b.foreignExchange = "YES";
    EXPECT_TRUE(ui::runBalanceSheet(f, balanceSheetArguments(b), root_));
    const std::string text = pdfText(b.file);
    // At 1.1 the cash of 1570.00 gains 157.00, the payables of 700.00 lose 70.00 and the sales of
    // 350.00 add 35.00, so the profit is 305.00. The unrealized line takes the rest, 157.00 -
    // 70.00 - 35.00 = 52.00, which brings both totals to 1727.00.
    for (const char* phrase : {"GAIN on FOREIGN EXCHANGE 157.00", "TOTAL ASSETS 1727.00",
                               "LOSS on FOREIGN EXCHANGE 70.00", "FOREIGN EXCHANGE (UNREALIZED) 52.00",
                               "TOTAL PROFIT/LOSS 305.00", "TOTAL LIABILITIES 1727.00"})
        EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
    // The restated statement of the same accounts.
    r.foreignExchange = "YES";
    EXPECT_TRUE(ui::runProfitLoss(f, profitLossArguments(r), root_));
    // The period's sales of 200.00 add 20.00 to 120.00, and the year to date matches the restated
    // balance sheet's 305.00.
    EXPECT_TRUE(hasPhrase(pdfText(r.file), "TOTAL PROFIT/LOSS 140.00 305.00"));
}

// No request is passed here: the run sets its own choices and prints period 12, although the
// company's current period is 3.
TEST_F(ProfitProgramTest, TheRegisteredRunWritesTheStatementToAFile) {
    framework::RunRegistry runs;
    ui::registerProfitLossRun(runs);
    const framework::RunEntry* run = runs.find("profit_loss");
    ASSERT_TRUE(run);
    EXPECT_EQ(QString("Profit & Loss Statement"), run->caption);
    framework::RunProgress progress;
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    const framework::RunResult result = run->start(start);
    EXPECT_FALSE(result.cancelled);
    const std::string text = pdfText((root_ / "GL600B.pdf").string());
    EXPECT_TRUE(hasPhrase(text, "FOR PERIOD : 12")) << text;
    // Period 12 shows 0.00 while the year to date keeps the 270.00. A budget of 0 prints as 0.0%,
    // even against that 270.00.
    EXPECT_TRUE(hasPhrase(text, "TOTAL PROFIT/LOSS 0.00 270.00 0.00 0.00 0 0.0% 0 0.0%"))
        << text;
    // The run works on the shared session, so its report cursor must be closed again when it ends.
    EXPECT_FALSE(session_->isOpen("rept"));
}

}  // namespace
}  // namespace torq::glreports::testing
