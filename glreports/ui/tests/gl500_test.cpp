// The financial statement setup offscreen: its opening as either
// statement, the interlocks of its boxes, the comparison area, the
// programs and their parameter lists, "+SEARCH ", and the balance sheet
// run to the preview, a PDF and a spreadsheet read back, the e-mail through
// the local test server, the refusals and the registered run.
#include "glreports/ui/gl500.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QRadioButton>
#include <QTest>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "glreports/balance_sheet.h"
#include "glreports/ui/balance_program.h"
#include "glreports/ui/tests/support/report_screen_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::glreports::testing {
namespace {

namespace mb = framework::mb;
using framework::ui::ccheckbox;
using torq::testing::hasPhrase;
using torq::testing::pdfText;
using torq::testing::xlsxCells;
using ui::gl_frm500;
using ui::StatementChoices;

// The setup whose programs are recorded instead of run.
struct Started {
    std::string program;
    QVariantList parameters;
};
std::vector<Started> started;

class RecordingGl500 : public gl_frm500 {
  public:
    using gl_frm500::gl_frm500;

  protected:
    bool startProgram(const std::string& program, const QVariantList& parameters) override {
        started.push_back({program, parameters});
        return true;
    }
};

// misc/gl500x as the setup opens it: the values it was given.
std::vector<QVariant> searched;
class SearchStandIn : public framework::ui::cbaseform {
  public:
    SearchStandIn(const framework::ui::FormContext& c, QVariant* a) : cbaseform(c) {
        searched.push_back(a ? *a : QVariant());
    }
    bool Init() override { return false; }
};

class Gl500Test : public ReportScreenTest {
  protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        setCurrentPeriod(kCompany, 3);
        ui::registerGl500Forms(registry);
        registry.add<SearchStandIn>("misc/gl500x");
        started.clear();
        searched.clear();
    }
    gl_frm500& setup(const char* caller = "B") {
        QVariant argument = QString(caller);
        return open<gl_frm500>("misc/gl500", &argument);
    }
    gl_frm500& recording(const char* caller = "B") {
        registry.add<RecordingGl500>("misc/gl500");
        return setup(caller);
    }
    // The rept rows the preview printed, col1 trimmed.
    std::vector<std::string> previewed(gl_frm500& f, const std::function<void()>& act) {
        std::vector<std::string> out;
        const bool shown = whilePreviewed(act, [&] {
            db::Cursor& c = f.session()->cursor("rept");
            for (c.goTop(); !c.eof(); c.skip()) out.push_back(utf8::trimmed(c.text("col1")));
        });
        if (!shown) out.push_back("no preview");
        return out;
    }
};

TEST_F(Gl500Test, OpensAsEitherStatementWithItsDefaultsAndIsOnTheAccountingPage) {
    struct Case {
        QVariant argument;
        const char* heading;
        bool budget;
    };
    const Case cases[] = {{QVariant(), "Balance Sheet", false},
                          {QVariant(5), "Balance Sheet", false},
                          {QString("B"), "Balance Sheet", false},
                          {QString("P"), "Profit & Loss Statement", true},
                          {QString("X"), "Profit & Loss Statement", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        QVariant argument = c.argument;
        gl_frm500& f = open<gl_frm500>("misc/gl500", c.argument.isValid() ? &argument : nullptr);
        EXPECT_EQ(QString(c.heading), f.Label7->text());
        EXPECT_EQ(c.budget, f.chkBudget->isVisible());
        EXPECT_EQ(QString("LAKESIDE MOTORS"), f.windowTitle());
        EXPECT_TRUE(f.opt_detail->isChecked());
        EXPECT_TRUE(f.opt_cyr->isChecked());
        EXPECT_EQ(3, int(f.spn_period->value()));
        EXPECT_EQ(3, int(f.spn_periodTOx2->value()));
        EXPECT_TRUE(f.chkYearToDate->isChecked());
        EXPECT_FALSE(f.fraCompare->isVisible());
        // A clerk sees no override.
        EXPECT_FALSE(f.chkOVERRIDE->isVisible());
        EXPECT_FALSE(f.boxOVERRIDE->isVisible());
        // The profit and loss statement is always to date.
        f.chkYearToDate->click();
        EXPECT_EQ(c.budget, f.chkYearToDate->isChecked());
    }
    // The company's departments, then a blank row.
    gl_frm500& f = setup();
    const int rows = f.cmbDepartmentCode->count();
    ASSERT_LE(1, rows);
    EXPECT_EQ(QString(), f.cmbDepartmentCode->itemText(rows - 1).trimmed());

    shell::ScreenRegistry screens;
    ui::addGl500Screens(screens);
    const auto entries = screens.entries(shell::MenuFamily::Kovi, "Accounting");
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(QString("Balance Sheet"), entries[0].caption);
    EXPECT_EQ(QString("B"), entries[0].argument);
    EXPECT_EQ(QString("Profit & Loss Statement"), entries[1].caption);
    EXPECT_EQ(QString("P"), entries[1].argument);
    for (const auto& e : entries) EXPECT_EQ(QString("misc/gl500"), e.formClass);
}

// Both statements, by a clerk and by the supervisor, with the comparison
// area shown and without, fit a 1024 x 768 screen.
TEST_F(Gl500Test, FitsTheScreenWithAndWithoutTheComparisonArea) {
    for (const char* user : {"CLERK", "SUPERVISOR"})
        for (const char* caller : {"B", "P"}) {
            SCOPED_TRACE(std::string(user) + " " + caller);
            app.appGlobals.gcid = user;
            gl_frm500& f = setup(caller);
            EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f).join("\n").toStdString());
            f.show();
            f.chkCompare->click();
            EXPECT_TRUE(f.fraCompare->isVisible());
            EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f).join("\n").toStdString());
        }
}

TEST_F(Gl500Test, BudgetMultiplePeriodsAndThePreviousYearClearEachOther) {
    gl_frm500& f = setup("P");
    struct Case {
        const char* name;
        std::vector<ccheckbox*> clicks;
        bool budget, multiple, previous;
    };
    const Case cases[] = {
        {"multiple clears budget and previous year",
         {f.chkBudget, f.chkDisplayPreviousYear, f.chkMultiplePeriods}, false, true, false},
        {"budget clears multiple", {f.chkMultiplePeriods, f.chkBudget}, true, false, false},
        {"previous year clears multiple",
         {f.chkMultiplePeriods, f.chkDisplayPreviousYear}, false, false, true},
        {"budget and previous year go together", {f.chkBudget, f.chkDisplayPreviousYear}, true,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ccheckbox* b : {f.chkBudget, f.chkMultiplePeriods, f.chkDisplayPreviousYear})
            b->setChecked(false);
        for (ccheckbox* b : c.clicks) b->click();
        EXPECT_EQ(c.budget, f.chkBudget->isChecked());
        EXPECT_EQ(c.multiple, f.chkMultiplePeriods->isChecked());
        EXPECT_EQ(c.previous, f.chkDisplayPreviousYear->isChecked());
    }
}

TEST_F(Gl500Test, ComparisonMakesTheScreenTallerAndNeverGoesWithConsolidation) {
    gl_frm500& f = recording();
    const int shortHeight = f.sizeHint().height();
    // Consolidated, then comparison on and off: no consolidation remains.
    f.lcconsolidate = "  *";
    f.chkConsolidate->setChecked(true);
    f.chkCompare->click();
    EXPECT_TRUE(f.fraCompare->isVisible());
    EXPECT_LT(shortHeight, f.sizeHint().height());
    EXPECT_FALSE(f.chkConsolidate->isChecked());
    // The clerk's hatched override frame shows with the area, empty.
    EXPECT_TRUE(f.boxOVERRIDE->isVisible());
    EXPECT_FALSE(f.chkOVERRIDE->isVisible());
    f.chkCompare->click();
    EXPECT_FALSE(f.fraCompare->isVisible());
    EXPECT_FALSE(f.boxOVERRIDE->isVisible());
    EXPECT_EQ(shortHeight, f.sizeHint().height());
    EXPECT_TRUE(f.lcconsolidate.empty());
    f.cmd_OK->click();
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ("progs/balance", started[0].program);
    EXPECT_EQ(QString(""), started[0].parameters[6].toString());
    EXPECT_TRUE(f.isReleased());
}

TEST_F(Gl500Test, OkStartsTheProgramOfTheChoicesWithItsParametersByPosition) {
    StatementChoices c;
    c.period = 4;
    c.format = "S";
    c.yearCode = "LY";
    c.foreignExchange = "YES";
    c.inventory = "NO";
    c.department = "01";
    c.budget = "YES";
    c.locations = "* ";
    c.previousYear = 1;
    c.yearToDate = 0;
    c.pdf = true;
    c.file = "/x/bs.pdf";
    c.postingOverride = true;
    c.fromYear = "2X";
    c.toYear = "CY";
    c.from1 = 5;
    c.to1 = 2;  // passed on unchanged
    c.from2 = 1;
    c.to2 = 12;
    const QVariantList bs = {4, "S", "LY", "YES", "NO", "01", "* ", 1, 0, true, false,
                             "/x/bs.pdf", "", true};
    const QVariantList pl = {4, "S", "LY", "YES", "NO", "01", "YES", "* ", 1, 0, true, false,
                             "/x/bs.pdf", "", true};
    const QVariantList ranges = {"2X", "CY", 5, 2, 1, 12};
    struct Case {
        bool balance, compare;
        int multiple;
        const char* program;
        QVariantList parameters;
    };
    const Case cases[] = {
        {true, false, 0, "progs/balance", bs},
        {false, false, 0, "progs/profit", pl},
        {true, false, 1, "progs/balancex", bs.mid(0, 13)},
        {false, false, 1, "progs/profitx", [&] {
             QVariantList l = pl.mid(0, 14);
             l[9] = 1;
             return l;
         }()},
        {true, true, 1, "progs/balancey", bs + ranges},
        {false, true, 0, "progs/profity", pl + ranges},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.program);
        StatementChoices x = c;
        x.balanceSheet = k.balance;
        x.compare = k.compare;
        x.multiplePeriods = k.multiple;
        EXPECT_EQ(k.program, ui::statementProgram(x));
        EXPECT_EQ(k.parameters, ui::statementParameters(x));
    }
    EXPECT_EQ(14, bs.size());
    EXPECT_EQ(15, pl.size());

    // From the screen: both comparison and several periods pick the
    // comparison program; a clerk's override is never true; a plain OK
    // drops the typed address.
    gl_frm500& f = recording();
    f.chkMultiplePeriods->click();
    f.chkCompare->click();
    f.chkOVERRIDE->setChecked(true);
    f.txtEmail1->setText("ann@buyer.example");
    f.cmd_OK->click();
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ("progs/balancey", started[0].program);
    ASSERT_EQ(20, started[0].parameters.size());
    EXPECT_EQ(QString(""), started[0].parameters[12].toString());
    EXPECT_EQ(false, started[0].parameters[13].toBool());
    EXPECT_TRUE(f.txtEmail1->text().isEmpty());

    // The supervisor's override goes through.
    app.appGlobals.gcid = "SUPERVISOR";
    gl_frm500& g = recording();
    EXPECT_TRUE(g.chkOVERRIDE->isVisible());
    g.chkOVERRIDE->setChecked(true);
    g.cmd_OK->click();
    ASSERT_EQ(2u, started.size());
    EXPECT_EQ(14, started[1].parameters.size());
    EXPECT_EQ(true, started[1].parameters[13].toBool());
}

TEST_F(Gl500Test, SearchOpensItsScreenOnlyForTheRecentYearsOfOneCompany) {
    gl_frm500& f = setup("P");
    const std::vector<std::function<void()>> refused = {
        [&] { f.option1->click(); }, [&] { f.option2->click(); },
        [&] {
            f.lcconsolidate = "*";
            f.chkConsolidate->setChecked(true);
        },
        [&] { f.chkCompare->click(); }};
    for (const auto& choose : refused) {
        f.opt_cyr->click();
        f.chkConsolidate->setChecked(false);
        f.chkCompare->setChecked(false);
        choose();
        f.cmd_Preview->click();
        EXPECT_TRUE(searched.empty());
    }
    f.chkCompare->setChecked(false);
    f.chkConsolidate->setChecked(false);
    f.opt_lyr->click();
    f.chkInventory->click();
    f.opt_summary->click();
    f.cmd_Preview->click();
    ASSERT_EQ(1u, searched.size());
    EXPECT_EQ((QVariantList{"P", 1, 0, 0, 1, "NO", "NO", "YES", 3, 0, 0, 1}),
              searched[0].toList());
    EXPECT_FALSE(f.isReleased());

    // Without its screen the status line says what is missing.
    registry.remove("misc/gl500x");
    messages.expect("The form you requested is not available.", framework::mb::kAnswerOk);
    f.cmd_Preview->click();
    EXPECT_EQ(1u, searched.size());
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Profit & Loss Statement: the +SEARCH screen is not available yet.",
              statuses.back());
    EXPECT_FALSE(f.isReleased());
}

TEST_F(Gl500Test, OkPreviewsTheBalanceSheetAndClosesTheScreen) {
    gl_frm500& f = setup();
    const auto rows = previewed(f, [&] { f.cmd_OK->click(); });
    EXPECT_TRUE(f.isReleased());
    const auto has = [&](const std::string& line) {
        return std::find(rows.begin(), rows.end(), line) != rows.end();
    };
    EXPECT_TRUE(has("TOTAL ASSETS                                   1570.00")) << rows.size();
    EXPECT_TRUE(has("TOTAL LIABILITIES                              1570.00"));
    EXPECT_TRUE(has("FOR PERIOD : 03 [AsOf 31MAR'24]"));
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Balance Sheet: 2 pages shown.", statuses.back());

    // The profit and loss statement previews too.
    gl_frm500& p = setup("P");
    const auto pl = previewed(p, [&] { p.cmd_OK->click(); });
    EXPECT_TRUE(p.isReleased());
    EXPECT_NE(pl.end(), std::find_if(pl.begin(), pl.end(), [](const std::string& line) {
                  return line.rfind("TOTAL PROFIT/LOSS", 0) == 0 &&
                         line.find("120.00         270.00") != std::string::npos;
              })) << pl.size();
    EXPECT_EQ("Profit & Loss Statement: 1 page shown.", statuses.back());
    // The other programs are named in the user's words too.
    for (const auto& [program, name] :
         {std::pair{"progs/balancex", "the statement over several periods"},
          std::pair{"progs/profity", "the comparison and analysis of two period ranges"},
          std::pair{"progs/balance", "the balance sheet"}})
        EXPECT_EQ(name, ui::statementProgramName(program));
}

TEST_F(Gl500Test, FileBoxesWriteThePdfAndTheSpreadsheetWithNumbers) {
    const std::string pdf = file("bs.pdf");
    prompts->answers = {pdf};
    gl_frm500& f = setup();
    f.chkPDF->click();
    EXPECT_TRUE(f.isReleased());
    ASSERT_EQ(1u, announced.size());
    EXPECT_NE(std::string::npos, announced[0].find(".PDF FILE"));
    const std::string text = pdfText(pdf);
    for (const char* phrase :
         {"LAKESIDE MOTORS", "1 LAKE ROAD, KINGSTON ON", "Balance Sheet", "Page 1 of 2",
          "FOR PERIOD : 03 [AsOf 31MAR'24]", "CURRENT ASSETS THIS YEAR",
          "1000 ACCOUNT 1000 1570.00", "TOTAL CURRENT ASSETS 1570.00", "TOTAL ASSETS 1570.00",
          "TOTAL PROFIT/LOSS 270.00", "TOTAL LIABILITIES 1570.00"})
        EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
    EXPECT_FALSE(hasPhrase(text, "999.00")) << text;

    const std::string xls = file("bs.xlsx");
    prompts->answers = {xls};
    gl_frm500& g = setup();
    std::vector<std::string> shown;
    const bool previewedToo = whilePreviewed([&] { g.chkXLS->click(); }, [] {});
    EXPECT_TRUE(previewedToo);
    EXPECT_TRUE(g.isReleased());
    ASSERT_EQ(2u, announced.size());
    EXPECT_NE(std::string::npos, announced[1].find(".XLS FILE"));
    const auto cells = xlsxCells(xls);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ((std::vector<std::string>{"rept101", "rept102", "rept103", "rept104"}), cells[0]);
    bool account = false, total = false;
    for (const auto& row : cells) {
        if (row.size() < 3) continue;
        account = account || (row[0] == "1000" && row[1] == "ACCOUNT 1000" && row[2] == "1570");
        total = total || (row[1] == "TOTAL LIABILITIES" && row[2] == "1570");
    }
    EXPECT_TRUE(account);
    EXPECT_TRUE(total);
    EXPECT_EQ("Balance Sheet: written to " + xls + ".", statuses.back());
}

TEST_F(Gl500Test, EMailWithThePdfFlagTooSendsOnlyTheMail) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@lakeside.example");
    framework::testing::writeTestSignature(QString::fromStdString(root_.string()));
    gl_frm500& f = setup();
    BalanceSheetRequest r;
    r.period = 3;
    r.foreignExchange = r.inventory = "NO";
    r.previousYear = 1;
    r.yearToDate = 1;
    r.pdf = true;
    r.file = file("not-written.pdf");
    r.email = "ann@buyer.example";
    EXPECT_TRUE(ui::runBalanceSheet(f, balanceSheetArguments(r), root_));
    EXPECT_FALSE(std::filesystem::exists(r.file));
    EXPECT_TRUE(announced.empty());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("LAKESIDE MOTORS - Balance Sheet", got[0]["subject"].toString().toStdString());
    const std::string name =
        QDate::currentDate().toString("yyyyMMdd").toStdString() + "-CLERK-BS.PDF";
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    ASSERT_EQ(2, top.size());
    EXPECT_EQ(QString::fromStdString(name), top[1].toObject()["filename"].toString());
    const std::string kept = (root_ / "tmp" / name).string();
    EXPECT_TRUE(hasPhrase(pdfText(kept), "TOTAL LIABILITIES 1570.00"));
    EXPECT_EQ("Balance Sheet: e-mailed to ann@buyer.example.", statuses.back());
    // A second mail the same day replaces the file.
    EXPECT_TRUE(ui::runBalanceSheet(f, balanceSheetArguments(r), root_));
    EXPECT_EQ(2u, server.messages().size());
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(Gl500Test, RefusalsAndAnEmptyStatementOutputNothing) {
    gl_frm500& f = setup();
    BalanceSheetRequest r;
    r.period = 3;
    r.yearCode = "FY";
    r.postingOverride = true;
    messages.expect("Future Year {ie Fiscal Year} may not be produced", mb::kOk);
    EXPECT_EQ((std::vector<std::string>{"no preview"}),
              previewed(f, [&] { ui::runBalanceSheet(f, balanceSheetArguments(r), root_); }));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    r.postingOverride = false;
    messages.expect("YEAR CODE FY IS NOT ONE OF CY, LY, 2X, 3X", mb::kOk);
    ui::runBalanceSheet(f, balanceSheetArguments(r), root_);
    EXPECT_EQ("Balance Sheet: nothing printed.", statuses.back());
    // No account of the seven types: nothing shown, no message.
    for (const char* a : {"1000", "2000", "3000"}) deleteAccount(kCompany, a);
    gl_frm500& g = setup();
    EXPECT_EQ((std::vector<std::string>{"no preview"}), previewed(g, [&] { g.cmd_OK->click(); }));
    EXPECT_TRUE(g.isReleased());
    EXPECT_EQ(2u, messages.shown.size());
    EXPECT_EQ("Balance Sheet: nothing to list.", statuses.back());
}

TEST_F(Gl500Test, TheRegisteredRunWritesTheBalanceSheetToAFile) {
    framework::RunRegistry runs;
    ui::registerBalanceSheetRun(runs);
    const framework::RunEntry* run = runs.find("balance_sheet");
    ASSERT_TRUE(run);
    EXPECT_EQ(QString("Balance Sheet"), run->caption);
    {
        framework::RunProgress progress;
        framework::RunStart start{*session_, app.appGlobals, progress, root_};
        const framework::RunResult result = run->start(start);
        EXPECT_FALSE(result.cancelled);
        const std::string text = pdfText((root_ / "GL500.pdf").string());
        for (const char* phrase : {"FOR PERIOD : 12", "TOTAL ASSETS 1570.00",
                                   "TOTAL LIABILITIES 1570.00"})
            EXPECT_TRUE(hasPhrase(text, phrase)) << phrase << "\n" << text;
        EXPECT_FALSE(session_->isOpen("rept"));
    }
    std::filesystem::remove(root_ / "GL500.pdf");
    framework::RunProgress progress;
    progress.requestStop();
    framework::RunStart start{*session_, app.appGlobals, progress, root_};
    EXPECT_TRUE(run->start(start).cancelled);
    EXPECT_FALSE(std::filesystem::exists(root_ / "GL500.pdf"));
}

}  // namespace
}  // namespace torq::glreports::testing
