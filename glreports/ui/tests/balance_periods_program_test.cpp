// The statements over several periods and the comparisons of two ranges
// as the statement setup starts them: the balance sheet's previewed from
// OK, written as a PDF read back with each column's sides balanced, as a
// spreadsheet of the four columns with numbers, e-mailed as "-BS.PDF"
// through the local test server, a reversed range refused; the profit and
// loss statement's previewed, filed and mailed as "-PL.PDF"; and their
// registered runs.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QRadioButton>
#include <regex>

#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "glreports/balance_periods.h"
#include "glreports/profit_loss.h"
#include "glreports/profit_periods.h"
#include "glreports/ui/balance_program.h"
#include "glreports/ui/profit_periods_program.h"
#include "glreports/ui/gl500.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

namespace mb = framework::mb;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::xlsxCells;
using ui::gl_frm500;

// The amounts after `label` on its line of the read-back text.
std::vector<std::string> amountsAfter(const std::string& text, const std::string& label) {
    // The space after the label keeps a longer word from matching, and only the first match is
    // read. A label that is not found gives an empty list, so comparing two missing labels
    // succeeds; tests that need figures check the count first.
    const size_t at = text.find(label + " ");
    if (at == std::string::npos) return {};
    // On a last line without a line break `end` is npos, and substr then simply takes the rest of
    // the text.
    const size_t end = text.find('\n', at);
    std::vector<std::string> out;
    const std::string line = text.substr(at + label.size(), end - at - label.size());
    // An amount needs a decimal point, so a bare period number such as "12" is passed over. A
    // percent sign stays with its figure, as in "84.7%".
    static const std::regex amount(R"((-?[0-9]+\.[0-9]+%?))");
    for (std::sregex_iterator m(line.begin(), line.end(), amount), e; m != e; ++m)
        out.push_back((*m)[1].str());
    return out;
}

// Prepares a company with figures in two years and opens the statement setup in the states the
// tests start from. Tests change figures or controls after these helpers and before the click that
// starts the run.
class BalancePeriodsProgramTest : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is tested here
        // before its data is used.
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        // The previous year's figures cancel out: 800.00 against -800.00 at the opening and 50.00
        // against -50.00 in period 1. Account 1000 thus ends that year at 850.00, the figure the
        // balance sheet tests expect for it. Changing one amount without its counterpart breaks
        // the comparison of assets with liabilities.
        setAmounts(kCompany, "1000", FiscalYear::Previous, "800.00", {"50.00"});
        setAmounts(kCompany, "3000", FiscalYear::Previous, "-800.00", {});
        setAmounts(kCompany, "4000", FiscalYear::Previous, "0.00", {"-50.00"});
        ui::registerGl500Forms(registry);
    }
    gl_frm500& setup() {
        // "B" opens the setup for the balance sheet; the profit and loss test passes "P" to the
        // same screen.
        QVariant argument = QString("B");
        return open<gl_frm500>("misc/gl500", &argument);
    }
    gl_frm500& severalPeriods() {
        gl_frm500& f = setup();
        f.chkMultiplePeriods->click();
        return f;
    }
    // Sets periods 1 to 3 for both ranges, the second in the previous year. A test that wants
    // other periods overwrites the spinners afterwards.
    gl_frm500& comparison() {
        gl_frm500& f = setup();
        f.chkCompare->click();
        f.spn_periodFROMx1->setValue(1);
        f.spn_periodTOx1->setValue(3);
        f.OptiongroupTO->findChildren<QRadioButton*>().at(1)->click();  // Previous Year
        f.spn_periodFROMx2->setValue(1);
        f.spn_periodTOx2->setValue(3);
        return f;
    }
    std::vector<std::string> previewed(gl_frm500& f, const std::function<void()>& act) {
        std::vector<std::string> out;
        // The rows are collected while the preview is up, because deliverStatement closes its
        // cursors before it returns.
        const bool shown = whilePreviewed(act, [&] {
            db::Cursor& c = f.session()->cursor("rept");
            for (c.goTop(); !c.eof(); c.skip()) out.push_back(utf8::trimmed(c.text("col1")));
        });
        // The marker tells a run that showed no preview from a preview without rows.
        if (!shown) out.push_back("no preview");
        return out;
    }
};

TEST_F(BalancePeriodsProgramTest, SeveralPeriodsPreviewFileSpreadsheetAndMail) {
    gl_frm500& f = severalPeriods();
    // With neither file box ticked, OK leads to the plain preview.
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    EXPECT_TRUE(f.isReleased());
    const auto has = [&](const std::string& line) {
        return std::find(rows.begin(), rows.end(), line) != rows.end();
    };
    // The current period is 3, so the columns run from the previous year's period 12 to period 3.
    // The whole line, label and columns, is one text in col1, which makes the spacing part of the
    // check.
    EXPECT_TRUE(has("CURRENT ASSETS                               Period 12      Period 01      "
                    "Period 02      Period 03"))
        << rows.size();
    // Period 12 of the previous year, then periods 1 to 3.
    EXPECT_TRUE(has("TOTAL ASSETS                                    850.00        1200.00        "
                    "1350.00        1570.00"));
    // deliverStatement sets no status line for a plain preview. This text comes from the report
    // run and carries a longer title than the "Balance Sheet" of the mail and the refusal.
    EXPECT_EQ("Balance Sheet Over Several Periods: 2 pages shown.", statuses.back());

    const std::string pdf = file("bx.pdf");
    // The file name has to be waiting before the click, since ticking the box already starts the
    // run and no OK follows.
    prompts->answers = {pdf};
    gl_frm500& g = severalPeriods();
    g.chkPDF->click();
    EXPECT_TRUE(g.isReleased());
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(hasPhrase(text, "Balance Sheet Over Several Periods") ||
                hasPhrase(text, "Balance Sheet"))
        << text;
    const auto assets = amountsAfter(text, "TOTAL ASSETS");
    // One amount for each of the four periods; the count also guards the index 3 used below.
    ASSERT_EQ(4u, assets.size()) << text;
    EXPECT_EQ(assets, amountsAfter(text, "TOTAL LIABILITIES"));
    EXPECT_EQ("1570.00", assets[3]);

    const std::string xls = file("bx.xlsx");
    prompts->answers = {xls};
    gl_frm500& h = severalPeriods();
    // A spreadsheet run ends with a preview, so the click has to happen inside whilePreviewed,
    // whose result confirms that the preview appeared.
    EXPECT_TRUE(whilePreviewed([&] { h.chkXLS->click(); }, [] {}));
    const auto cells = xlsxCells(xls);
    ASSERT_FALSE(cells.empty());
    // The first row holds the column names handed to writeXlsx. Two text columns and four periods
    // give rept101 to rept106.
    EXPECT_EQ((std::vector<std::string>{"rept101", "rept102", "rept103", "rept104", "rept105",
                                        "rept106"}),
              cells[0]);
    bool account = false;
    // row[3] is rept104, period 1, and row[5] is rept106, period 3. The amounts were written as
    // numbers, hence "1200" and not "1200.00".
    for (const auto& row : cells)
        account = account || (row.size() == 6 && row[0] == "1000" && row[3] == "1200" &&
                               row[5] == "1570");
    EXPECT_TRUE(account);

    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    // The signature goes into root_, the same folder that is passed to the program as its graphics
    // folder.
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    // The mail run is started from a request and not from the screen's controls, so the address
    // travels in the argument list.
    BalanceSheetRequest r;
    r.period = 3;
    r.foreignExchange = r.inventory = "NO";
    r.yearToDate = 1;
    r.email = "ann@buyer.example";
    QVariantList list = balanceSheetArguments(r).mid(0, 13);
    gl_frm500& m = setup();
    EXPECT_TRUE(ui::runBalancePeriods(m, list, root_));
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    // The end of the subject is the delivery's title, set as subjectTail in deliverStatement.
    EXPECT_EQ("LAKESIDE MOTORS - Balance Sheet", got[0]["subject"].toString().toStdString());
    // The "-BS" before the ending is the attachment suffix that deliverStatement builds from the
    // delivery's kind.
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-BS.PDF";
    const std::string kept = (root_ / "tmp" / name).string();
    // The PDF that was mailed is still in the tmp folder under root_, so its figures can be read
    // back from there.
    EXPECT_EQ(amountsAfter(pdfText(kept), "TOTAL ASSETS"),
              amountsAfter(pdfText(kept), "TOTAL LIABILITIES"));
    EXPECT_EQ("Balance Sheet: e-mailed to ann@buyer.example.", statuses.back());
}

TEST_F(BalancePeriodsProgramTest, TheComparisonBalancesEachRangeAndRefusesAReversedOne) {
    const std::string pdf = file("by.pdf");
    prompts->answers = {pdf};
    gl_frm500& f = comparison();
    f.chkPDF->click();
    EXPECT_TRUE(f.isReleased());
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(hasPhrase(text, "RANGE 1 : 01JAN'24 - 31MAR'24 VS RANGE 2 : 01JAN'23 - 31MAR'23"))
        << text;
    const auto assets = amountsAfter(text, "TOTAL ASSETS");
    ASSERT_EQ(4u, assets.size()) << text;
    // Range 1 ends at 1570.00 and range 2 at 850.00 (800.00 + 50.00). The difference is 720.00,
    // and 720 / 850 gives 84.7%.
    EXPECT_EQ((std::vector<std::string>{"1570.00", "850.00", "720.00", "84.7%"}), assets);
    EXPECT_EQ(assets, amountsAfter(text, "TOTAL LIABILITIES"));

    const std::string xls = file("by.xlsx");
    prompts->answers = {xls};
    gl_frm500& x = comparison();
    EXPECT_TRUE(whilePreviewed([&] { x.chkXLS->click(); }, [] {}));
    bool total = false;
    // The two ranges and the difference are numeric cells, while the percentage is a text cell and
    // is trimmed before it is compared.
    for (const auto& row : xlsxCells(xls))
        total = total || (row.size() == 6 && row[1] == "TOTAL ASSETS" && row[2] == "1570" &&
                          row[3] == "850" && row[4] == "720" && utf8::trimmed(row[5]) == "84.7%");
    EXPECT_TRUE(total);

    // A reversed range: refused, nothing printed, the screen stays.
    gl_frm500& g = comparison();
    // Turns the first range around, 3 to 1, and leaves the second as it was.
    g.spn_periodFROMx1->setValue(3);
    g.spn_periodTOx1->setValue(1);
    // The expected box is announced before the click that brings it up.
    messages.expect("'FROM: Period' must not be after 'TO: Period'", mb::kOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(g, [&] { g.cmd_OK->click(); }));
    // This is the status line runStatementProgram sets on a refusal; it then returns false, and
    // the checks below show that the screen is still open with its values.
    EXPECT_EQ("Balance Sheet: nothing printed.", statuses.back());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_FALSE(g.isReleased());
    EXPECT_TRUE(g.chkCompare->isChecked());
    EXPECT_EQ(3, g.spn_periodFROMx1->value());
    EXPECT_EQ(1, g.spn_periodTOx1->value());
}

TEST_F(BalancePeriodsProgramTest, TheProfitAndLossStatementsPreviewFileSpreadsheetAndMail) {
    // Replaces the single -50.00 of the fixture. Sales are credits, stored negative and printed
    // positive, so the previous year's three periods print as 280.00 in all. They no longer match
    // the 50.00 on account 1000, so last year's two sides should not be compared in this test.
    setAmounts(kCompany, "4000", FiscalYear::Previous, "0.00", {"-80.00", "-100.00", "-100.00"});
    QVariant argument = QString("P");
    gl_frm500& f = open<gl_frm500>("misc/gl500", &argument);
    f.chkMultiplePeriods->click();
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    EXPECT_TRUE(f.isReleased());
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(),
                                    "SALES OF GOODS                            Period 12      "
                                    "Period 01      Period 02      Period 03"))
        << rows.size();
    EXPECT_EQ("Profit & Loss Statement Over Several Periods: 1 page shown.", statuses.back());

    // The comparison, written as a PDF and as a spreadsheet.
    const std::string pdf = file("py.pdf");
    prompts->answers = {pdf};
    gl_frm500& g = open<gl_frm500>("misc/gl500", &argument);
    g.chkCompare->click();
    g.spn_periodFROMx1->setValue(1);
    g.spn_periodTOx1->setValue(3);
    g.OptiongroupTO->findChildren<QRadioButton*>().at(1)->click();  // Previous Year
    g.spn_periodFROMx2->setValue(1);
    g.spn_periodTOx2->setValue(3);
    g.chkPDF->click();
    EXPECT_TRUE(g.isReleased());
    const std::string text = pdfText(pdf);
    // Range 1 has sales of 350.00 (150.00 + 200.00) and range 2 has 280.00 (80.00 + 100.00 +
    // 100.00). The difference of 70.00 is 25.0% of 280.00.
    EXPECT_EQ((std::vector<std::string>{"350.00", "280.00", "70.00", "25.0%"}),
              amountsAfter(text, "TOTAL SALES OF GOODS"))
        << text;
    const std::string xls = file("py.xlsx");
    prompts->answers = {xls};
    gl_frm500& h = open<gl_frm500>("misc/gl500", &argument);
    h.chkMultiplePeriods->click();
    EXPECT_TRUE(whilePreviewed([&] { h.chkXLS->click(); }, [] {}));
    // The columns are periods again: row[4] is rept105, period 2, and row[5] is rept106, period 3.
    bool sales = false;
    for (const auto& row : xlsxCells(xls))
        sales = sales || (row.size() == 6 && row[0] == "4000" && row[4] == "150" && row[5] == "200");
    EXPECT_TRUE(sales);

    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    ProfitLossRequest r;
    r.period = 3;
    r.budget = "NO";
    r.email = "ann@buyer.example";
    gl_frm500& m = open<gl_frm500>("misc/gl500", &argument);
    EXPECT_TRUE(ui::runProfitPeriods(m, profitLossArguments(r).mid(0, 14), root_));
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("LAKESIDE MOTORS - Profit & Loss Statement",
              got[0]["subject"].toString().toStdString());
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-PL.PDF";
    // These columns hold each period's own result, not a running balance. The previous year's
    // period 12 is 0.00 because its sales all lie in periods 1 to 3.
    EXPECT_EQ((std::vector<std::string>{"0.00", "0.00", "150.00", "120.00"}),
              amountsAfter(pdfText((root_ / "tmp" / name).string()), "TOTAL PROFIT/LOSS"));
}

// Each of the four programs in each output mode: the preview, the PDF file,
// the spreadsheet file (then previewed) and the e-mail of its file kind.
TEST_F(BalancePeriodsProgramTest, EveryProgramReachesEveryOutput) {
    // Last year's figures do not balance after this change. The checks below only count amounts
    // and look for labels, so they are not affected.
    setAmounts(kCompany, "4000", FiscalYear::Previous, "0.00", {"-80.00", "-100.00", "-100.00"});
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    using Run = bool (*)(framework::ui::cbaseform&, const QVariantList&,
                         const std::filesystem::path&);
    // One row of the table: the program, a builder of its arguments for an output mode, the kind
    // in the mailed file's name, and a label that its output must contain.
    struct Program {
        const char* name;
        Run run;
        std::function<QVariantList(bool pdf, bool xls, const std::string& file,
                                   const std::string& email)>
            arguments;
        const char* kind;
        const char* phrase;
    };
    // Both builders fix period 3 and leave only the output mode to the caller. The table's lambdas
    // hold them by reference, so they have to stay in scope while the loop runs.
    const auto balance = [](bool pdf, bool xls, const std::string& file, const std::string& email) {
        BalanceSheetRequest r;
        r.period = 3;
        r.foreignExchange = r.inventory = "NO";
        r.yearToDate = 1;
        r.pdf = pdf;
        r.spreadsheet = xls;
        r.file = file;
        r.email = email;
        return r;
    };
    const auto profit = [](bool pdf, bool xls, const std::string& file, const std::string& email) {
        ProfitLossRequest r;
        r.period = 3;
        r.budget = "NO";
        r.pdf = pdf;
        r.spreadsheet = xls;
        r.file = file;
        r.email = email;
        return r;
    };
    const std::vector<Program> programs = {
        {"progs/balancex", &ui::runBalancePeriods,
         [&](bool p, bool x, const std::string& f, const std::string& e) {
             return balanceSheetArguments(balance(p, x, f, e)).mid(0, 13);
         },
         "BS", "TOTAL ASSETS"},
        {"progs/balancey", &ui::runBalanceComparison,
         [&](bool p, bool x, const std::string& f, const std::string& e) {
             BalanceComparisonRequest c;
             c.statement = balance(p, x, f, e);
             // Range one is periods 1 to 3 of the current year, range two the same periods of the
             // previous year, as in comparison().
             c.first = {"CY", 1, 3};
             c.second = {"LY", 1, 3};
             return balanceComparisonArguments(c);
         },
         "BS", "TOTAL LIABILITIES"},
        {"progs/profitx", &ui::runProfitPeriods,
         [&](bool p, bool x, const std::string& f, const std::string& e) {
             return profitLossArguments(profit(p, x, f, e)).mid(0, 14);
         },
         "PL", "TOTAL PROFIT/LOSS"},
        {"progs/profity", &ui::runProfitComparison,
         [&](bool p, bool x, const std::string& f, const std::string& e) {
             ProfitComparisonRequest c;
             c.statement = profit(p, x, f, e);
             c.first = {"CY", 1, 3};
             c.second = {"LY", 1, 3};
             return profitComparisonArguments(c);
         },
         "PL", "TOTAL SALES OF GOODS"},
    };
    // The one server collects the mails of the whole loop, so the expected number grows by one
    // with each program.
    size_t mails = 0;
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        // The balance sheet's screen serves the profit and loss programs too, since each program
        // takes its choices from the argument list and not from the controls.
        gl_frm500& f = setup();
        const auto rows = previewed(f, [&] {
            EXPECT_TRUE(program.run(f, program.arguments(false, false, "", ""), root_));
        });
        // A match at position 0 only: the phrase must begin the row, and the amounts after it are
        // ignored.
        EXPECT_NE(rows.end(), std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
                      return r.rfind(program.phrase, 0) == 0;
                  }));
        // Skipping six characters drops "progs/", so "progs/balancex" writes "balancex.pdf".
        const std::string pdf = file(std::string(program.name + 6) + ".pdf");
        EXPECT_TRUE(program.run(f, program.arguments(true, false, pdf, ""), root_));
        EXPECT_EQ(4u, amountsAfter(pdfText(pdf), program.phrase).size()) << pdfText(pdf);
        const std::string xls = file(std::string(program.name + 6) + ".xlsx");
        EXPECT_TRUE(whilePreviewed(
            [&] { EXPECT_TRUE(program.run(f, program.arguments(false, true, xls, ""), root_)); },
            [] {}));
        const auto cells = xlsxCells(xls);
        // In the sheet the label has a cell of its own, so it is compared whole here and not as
        // the beginning of a line.
        EXPECT_NE(cells.end(), std::find_if(cells.begin(), cells.end(), [&](const auto& row) {
                      return row.size() == 6 && row[1] == program.phrase;
                  }));
        // The PDF flag and file name are given together with an address: the address wins, and the
        // run must send one mail.
        EXPECT_TRUE(program.run(f, program.arguments(true, false, pdf, "ann@buyer.example"), root_));
        ASSERT_EQ(++mails, server.messages().size());
        const std::string name = QDate::currentDate().toString("yyyyMMdd").toStdString() +
                                 "-CLERK-" + program.kind + ".PDF";
        EXPECT_EQ(4u, amountsAfter(pdfText((root_ / "tmp" / name).string()), program.phrase).size());
    }
}

TEST_F(BalancePeriodsProgramTest, TheRegisteredRunsWriteTheirLayouts) {
    // A sale in period 12 for the runs of period 12.
    setAmounts(kCompany, "4000", FiscalYear::Current, "0.00",
               {"0", "-150.00", "-200.00", "0", "0", "0", "0", "0", "0", "0", "0", "-5.00"});
    // The 5.00 in the last place, period 12, offsets the -5.00 of sales above, which keeps assets
    // and liabilities equal in the runs of period 12.
    setAmounts(kCompany, "1000", FiscalYear::Current, "1000.00",
               {"200.00", "150.00", "220.00", "0", "0", "0", "0", "0", "0", "0", "0", "5.00"});
    framework::RunRegistry runs;
    ui::registerBalanceSheetRun(runs);
    ui::registerProfitPeriodsRuns(runs);
    for (const auto& [name, layout, phrase] :
         {std::tuple{"balance_periods", "GL500X", "Period 12"},
          std::tuple{"balance_comparison", "GL500Y", "DIFFERENCE"},
          std::tuple{"profit_periods", "GL600X", "Period 12"},
          std::tuple{"profit_comparison", "GL600Y", "DIFFERENCE"}}) {
        SCOPED_TRACE(name);
        const framework::RunEntry* run = runs.find(name);
        ASSERT_TRUE(run);
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        EXPECT_FALSE(run->start(start).cancelled);
        // writeStatementRunPdf names the file after the layout and puts it into the run's folder,
        // which is root_ here.
        const std::string out = (root_ / (std::string(layout) + ".pdf")).string();
        const std::string text = pdfText(out);
        EXPECT_TRUE(hasPhrase(text, phrase)) << text;
        // On a statement without these two labels both lists are empty and the comparison passes,
        // so one check serves all four runs.
        EXPECT_EQ(amountsAfter(text, "TOTAL ASSETS"), amountsAfter(text, "TOTAL LIABILITIES"));
        // The file has to go before the stopped run; otherwise the last check would find the one
        // written by the first run.
        std::filesystem::remove(out);
        framework::RunProgress stopped;
        // The stop is requested before the run starts, so the run must end as cancelled and leave
        // no file.
        stopped.requestStop();
        framework::RunStart again{*session_, app.appGlobals, stopped, root_};
        EXPECT_TRUE(run->start(again).cancelled);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace torq::glreports::testing
