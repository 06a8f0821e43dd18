// The report selection screen driven offscreen: its opening values and what
// each program and report type shows, the user's default salesperson and
// the report user, the sorting choices, the pending and telephone boxes,
// the 33 values a run passes, the dates refused, the output boxes with the
// file dialog, E-Mail with its question; then the gross reports run from it
// to a PDF, a spreadsheet and a CSV file, read back, and mailed to the
// local test server; and the screen at 1024x768 and 1920x1080.
#include "customers/ui/rptsetup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "customers/cu200a.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/sales_report_programs.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/scripted_output_prompts.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "platform/mail/tests/support/test_smtp_server.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "shell/fmt_date.h"

namespace torq::customers::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using namespace customers::testing;

using ScriptedPrompts = framework::testing::ScriptedOutputPrompts;

// One message that reached the report library's hook. These are held apart from `messages`, which
// takes the screen's own questions and errors, so a test can check that both stayed empty or which
// of the two spoke.
struct Shown {
    report::MessageIcon icon;
    std::string title, text;
};

// Gives each test its own company data, application globals and form context, and collects what
// the screen does in `shown`, `calls`, `prompts` and `messages`. The prompts, the message hook and
// the program registry are reached through global functions, so whatever is set there has to be
// undone in the destructor or it would carry over into the next test.
class SalesReportScreenTest : public ::testing::Test {
  protected:
    SalesReportScreenTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        // The value ends in a slash and names the directory that file() also builds its paths
        // from. The mail test relies on this when it checks that the directory is empty after a
        // send.
        app.appGlobals.gcusertempfiles = QString::fromStdString(temp.string() + "/");
        fs::create_directories(temp);
        registerSalesReportForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        // The fixture keeps its own share of the prompts, so a test can still fill in `answers`
        // and read `asked` after the report library has been given them. With no answers left, a
        // dialog counts as cancelled.
        prompts = std::make_shared<ScriptedPrompts>();
        report::setOutputPrompts(prompts);
        // The hook captures this fixture, so it must be taken out again before `shown` is
        // destroyed.
        report::setMessageHook(
            [this](report::MessageIcon icon, const std::string& title, const std::string& text) {
                shown.push_back({icon, title, text});
            });
        company.add("de001", {{"de100", text(kCompany)}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE ADAMS")}});
        // OLD belongs to the same company as AL but has sp224 set, which keeps him out of the
        // salesperson list: the opening test finds just AL and the blank row. His deals can still
        // be reported, as the lease in deals() shows.
        company.add("sp002", {{"sp200", text(kCompany)},
                              {"sp201", text("OLD")},
                              {"sp202", text("OLIVER OLD")},
                              {"sp224", Value::logical(true)}});
        company.add("ct001",
                    {{"ct100", text(kCompany)}, {"ct101", text("RT")}, {"ct102", text("Retail")}});
    }
    // Forms go first, while the application, messages and registry that their context points to
    // still exist, and then the global hooks are cleared. A form that has already closed itself is
    // not released a second time.
    ~SalesReportScreenTest() override {
        for (QPointer<frmRpt>& f : opened)
            if (f && !f->isReleased()) f->release();
        // Qt holds deferred deletions until an event loop runs, and a test body has none running
        // at this point, so they are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A QPointer turns null once its object is gone, so this deletes just the forms that
        // survived the step above; for the others it is a delete of null, which does nothing.
        for (QPointer<frmRpt>& f : opened) delete f.data();
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        SalesReportPrograms::global().add(kGrossReportsProgram, cu200a_program);
        SalesReportPrograms::global().remove(kActivityReportsProgram);
    }

    // Opens a screen the way a menu would, with either a comma-separated string such as
    // "progs/cu200a,5,0" (program, report type, user flag), a list of the same three values, or
    // nothing. The form gets a pointer to the local argument, which stays valid through start().
    // The reference returned is good until the form is deleted, at the latest in the destructor.
    frmRpt& open(QVariant argument = QVariant()) {
        auto* f = new frmRpt(context, &argument);
        opened.push_back(f);
        f->setFormClass("misc/rptsetup");
        EXPECT_TRUE(f->start());
        // A child widget reports isVisible() as true only when its window is shown, so without
        // this every visibility check for a shown filter would fail.
        f->show();
        return *f;
    }

    // The runs of the screen's programs, caught instead of run.
    void catchRuns() {
        for (const char* program : {kGrossReportsProgram, kActivityReportsProgram})
            SalesReportPrograms::global().add(
                program, [this](const framework::AppGlobals&, db::Session&,
                                const SalesReportCall& c, framework::RunProgress&) {
                    // The call is copied because the reference belongs to the caller. The default
                    // result returned next is taken as a finished run, after which the screen
                    // releases itself, so tests can check isReleased() as well as the values.
                    calls.push_back(c);
                    return framework::RunResult{};
                });
    }

    // Sold deals of this month: AL's finance deal, a cash deal without a
    // salesperson, a lease of OLD's.
    void deals() {
        // Four days after the date the From box opens with, so the deals fall within the screen's
        // default range and no test needs to touch the date boxes.
        const Date day = shell::fmt_date(0).addDays(4);
        // Adds one sold deal. The number also makes the vehicle's identity, so "S-0000001" gets
        // "VINS-0000001" and the three deals stay distinct. The fields not passed in are the same
        // for all three.
        const auto deal = [&](const char* number, const char* name, const char* method,
                              const char* salesperson, const char* price) {
            company.customer(number, std::string("VIN") + number,
                             {{"cu104", text(name)},
                              {"cu191", text(method)},
                              {"cu171", text(salesperson)},
                              {"cu160", Value::date(day)},
                              {"cu1k4", Value::logical(true)},
                              {"cu190", money(price)},
                              {"cu1a4", money("20000.00")},
                              {"cu147", text("SEDAN")}});
        };
        deal("S-0000001", "ADAMS", "FINANCE", "AL", "30000.00");
        // The empty salesperson matters: this is the one deal that a restricted user without
        // linked salespeople gets to see.
        deal("S-0000002", "BAKER", "CASH", "", "21000.00");
        deal("S-0000003", "CRANE", "LEASE", "OLD", "25000.00");
    }

    // Builds a path in the temp directory without creating anything, so it serves for files that
    // should not exist as well.
    std::string file(const std::string& name) const { return (temp / name).string(); }

    // Declared first because `temp` is initialised from its root, and members are built in
    // declaration order. It is also destroyed last, after everything that works on its data.
    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::vector<Shown> shown;
    std::vector<SalesReportCall> calls;
    // Tracking pointers and not owners, since a screen may delete itself after a run; a plain
    // pointer would then dangle in the destructor.
    std::vector<QPointer<frmRpt>> opened;
    fs::path temp = company.root() / "temp";
};

TEST_F(SalesReportScreenTest, OpenedWithoutValuesItIsTheSalespersonSummary) {
    frmRpt& f = open();
    EXPECT_EQ(kGrossReportsProgram, f.opening().program);
    EXPECT_EQ(0, f.opening().reportType);
    EXPECT_EQ("Salesperson Summary", f.Label7->text().toStdString());
    // The window is named by its report, then its company.
    EXPECT_EQ("Salesperson Summary - MAPLE MOTORS", f.windowTitle().toStdString());
    // Types 1 and 5 differ in the window title, which adds "(Sold)" or "(Delivered)"; the label on
    // the screen carries no such suffix for type 1, as the table in the next test shows.
    for (const auto& [argument, title] :
         {std::pair{"progs/cu200a,5,0", "F&I Manager's Gross (Delivered) - MAPLE MOTORS"},
          std::pair{"progs/cu200a,1,0", "F&I Manager's Gross (Sold) - MAPLE MOTORS"}})
        EXPECT_EQ(title, open(QString(argument)).windowTitle().toStdString());
    EXPECT_TRUE(f.cmbSalesperson->isVisible());
    EXPECT_FALSE(f.cmbSalesManager->isVisible());
    EXPECT_FALSE(f.cmbSort1->isVisible());
    EXPECT_FALSE(f.chkDate1->isVisible());
    for (auto* b : {f.chkCash, f.chkFinance, f.chkLease, f.chkDealerTrade, f.chkWholesale}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isChecked());
    }
    EXPECT_EQ(shell::fmt_date(0), f.txtDate1->value()->asDate());
    EXPECT_EQ(shell::fmt_date(1), f.txtDate2->value()->asDate());
    EXPECT_EQ(0, f.reportUser());
    // The lists: the active salespeople with the blank row last, the
    // customer types, the vehicle types without one.
    f.cmbSalesperson->showPopup();
    f.cmbSalesperson->hidePopup();
    ASSERT_EQ(2, f.cmbSalesperson->count());
    EXPECT_EQ("AL", f.cmbSalesperson->itemText(0).toStdString());
    EXPECT_EQ("", f.cmbSalesperson->itemText(1).toStdString());
    f.cmbCustType->showPopup();
    f.cmbCustType->hidePopup();
    // The one type on file, Retail, plus the blank row.
    EXPECT_EQ(2, f.cmbCustType->count());
    EXPECT_EQ(3, f.cmbVehicleType->count());
}

TEST_F(SalesReportScreenTest, EachProgramAndTypeShowsItsTitleAndFilters) {
    // One way of opening the screen and what must then be visible. `payment` is judged by the Cash
    // box alone and `dateKinds` by the second date box, each standing for its group.
    struct Case {
        const char* argument;
        const char* title;
        bool salesperson, manager, sort1, sort2, payment, dateKinds;
    };
    // Some rows cover the parsing of the argument: "progs/cu200a,6" leaves out the user flag, and
    // "progs/cu200a,x,y" has no numbers, so both values fall back to 0 and the screen is the
    // Salesperson Summary. The two type 11 rows differ in the flag alone: with 1, both the
    // salesperson and the manager lists are hidden.
    const Case cases[] = {
        {"progs/cu200a,1,0", "F&I Manager's Gross", false, false, true, false, true, false},
        {"progs/cu200a,6", "F&I Manager's Gross", false, false, true, false, true, false},
        {"progs/cu200a,2,0", "Sales Report Selections", false, false, false, false, true, false},
        {"progs/cu200a,4,0", "Sales Analysis by Vehicle Make and Model", false, false, false, true,
         true, false},
        {"progs/cu200a,9,0", "F&I Manager's Department Sales", true, false, true, false, true,
         false},
        {"progs/cu200a,11,0", "F&I Manager's Salesperson Summary", true, true, true, false, true,
         false},
        {"progs/cu200a,11,1", "F&I Manager's Salesperson Summary", false, false, true, false, true,
         false},
        {"progs/cu200b,0,0", "Activity Report", true, false, false, false, false, true},
        {"progs/cu200b,1,0", "Dealership Productivity", false, false, false, false, false, false},
        {"progs/cu200b,3,0", "Salesperson Contact", true, false, false, false, false, false},
        {"progs/cu200a,x,y", "Salesperson Summary", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        frmRpt& f = open(QString(c.argument));
        EXPECT_EQ(c.title, f.Label7->text().toStdString());
        EXPECT_EQ(c.salesperson, f.cmbSalesperson->isVisible());
        EXPECT_EQ(c.manager, f.cmbSalesManager->isVisible());
        EXPECT_EQ(c.sort1, f.cmbSort1->isVisible());
        EXPECT_EQ(c.sort2, f.cmbSort2->isVisible());
        EXPECT_EQ(c.payment, f.chkCash->isVisible());
        EXPECT_EQ(c.dateKinds, f.chkDate2->isVisible());
        f.release();
    }
}

// The links of a user to salespeople are rows of sa001, and a link counts when sa103 holds "X".
// OLD and AL are both marked, so AL, the later one, wins; BO comes last of all but has a blank
// mark and is passed over.
TEST_F(SalesReportScreenTest, TheUserFlagTakesTheLastMarkedSalespersonAsTheDefault) {
    company.add("sa001", {{"sa100", text(kCompany)},
                          {"sa101", text("CLERK")},
                          {"sa102", text("OLD")},
                          {"sa103", text("X")}});
    company.add("sa001", {{"sa100", text(kCompany)},
                          {"sa101", text("CLERK")},
                          {"sa102", text("AL")},
                          {"sa103", text("X")}});
    company.add("sa001", {{"sa100", text(kCompany)},
                          {"sa101", text("CLERK")},
                          {"sa102", text("BO")},
                          {"sa103", text(" ")}});
    catchRuns();
    // The opening values come as a list here and as a string further down; both forms lead to the
    // same program, type and flag.
    frmRpt& f = open(QVariantList{"progs/cu200a", 0, 1});
    EXPECT_FALSE(f.cmbSalesperson->isVisible());
    EXPECT_EQ("AL", f.cmbSalesperson->value().toStdString());
    // The flag is 1, yet the report user stays 0 because a linked salesperson was found and
    // already narrows the report. It becomes 1 when the flag is set and no link exists, as for
    // NOBODY below.
    EXPECT_EQ(0, f.reportUser());
    f.cmdDisplay->click();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("AL", calls[0].values.salesperson);
    EXPECT_EQ(0, calls[0].values.reportUser);
    EXPECT_TRUE(f.isReleased());

    // Another user without links: blank and report user 1.
    app.appGlobals.gcid = "NOBODY";
    frmRpt& g = open(QString("progs/cu200a,0,1"));
    EXPECT_FALSE(g.cmbSalesperson->isVisible());
    EXPECT_EQ("", g.cmbSalesperson->value().toStdString());
    EXPECT_EQ(1, g.reportUser());
    g.cmdPrint->click();
    ASSERT_EQ(2u, calls.size());
    // An empty salesperson box is passed as a single space and not as an empty string. The sort
    // choice and other blank values do the same.
    EXPECT_EQ(" ", calls[1].values.salesperson);
    EXPECT_EQ(1, calls[1].values.reportUser);
    EXPECT_FALSE(calls[1].values.preview);
}

TEST_F(SalesReportScreenTest, TheSortListsPassTheirMappedChoice) {
    catchRuns();
    // The dealer type has to be set before the screen opens, because it decides the entries and
    // the default of the sort list: "MA" starts with YEAR, "RV" below with MANUFACTURER.
    app.appGlobals.gcdealertype = "MA";
    frmRpt& f = open(QString("progs/cu200a,4,0"));
    std::vector<std::string> items;
    for (int i = 0; i < f.cmbSort2->count(); ++i)
        items.push_back(f.cmbSort2->itemText(i).toStdString());
    EXPECT_EQ((std::vector<std::string>{"YEAR", "SALES DEPARTMENT", "MAKE", "MODEL", "CLASS"}),
              items);
    EXPECT_EQ("YEAR", f.cmbSort2->value().toStdString());
    f.cmbSort2->setValue("SALES DEPARTMENT");
    f.cmdDisplay->click();
    ASSERT_EQ(1u, calls.size());
    // The program receives a code and not always the text in the list: SALES DEPARTMENT is passed
    // as "MAKE&MODEL", while SALESPERSON in the other list goes through unchanged.
    EXPECT_EQ("MAKE&MODEL", calls[0].values.sort);
    EXPECT_EQ(4, calls[0].values.reportType);

    app.appGlobals.gcdealertype = "RV";
    frmRpt& rv = open(QString("progs/cu200a,4,0"));
    EXPECT_EQ("MANUFACTURER", rv.cmbSort2->value().toStdString());
    // Closed without a run, so the next click is the second call and not the third.
    rv.release();

    frmRpt& g = open(QString("progs/cu200a,1,0"));
    g.cmdDisplay->click();
    ASSERT_EQ(2u, calls.size());
    // Nothing was picked in the first sort list, so a single space is passed.
    EXPECT_EQ(" ", calls[1].values.sort);
    frmRpt& h = open(QString("progs/cu200a,11,0"));
    h.cmbSort1->setValue("SALESPERSON");
    h.cmdDisplay->click();
    EXPECT_EQ("SALESPERSON", calls.back().values.sort);
}

// A box that does not apply to the report springs back when clicked. Type 1 of the gross reports
// refuses both, the Activity Report takes the pending box but not the telephone one, and the
// Salesperson Summary takes both.
TEST_F(SalesReportScreenTest, ThePendingAndTelephoneBoxesActOnlyWhereTheyCan) {
    catchRuns();
    frmRpt& f = open(QString("progs/cu200a,1,0"));
    f.chkNonDeliveredVehicles->click();
    f.chkTelephoneEmail->click();
    EXPECT_FALSE(f.chkNonDeliveredVehicles->isChecked());
    EXPECT_FALSE(f.chkTelephoneEmail->isChecked());
    f.release();
    frmRpt& b = open(QString("progs/cu200b,0,0"));
    b.chkNonDeliveredVehicles->click();
    b.chkTelephoneEmail->click();
    EXPECT_TRUE(b.chkNonDeliveredVehicles->isChecked());
    EXPECT_FALSE(b.chkTelephoneEmail->isChecked());
    // The date kinds: one on at a time.
    b.chkDate3->click();
    EXPECT_FALSE(b.chkDate1->isChecked());
    EXPECT_TRUE(b.chkDate3->isChecked());
    // Clicking the kind that is already on leaves it on, so one date kind is in force at any time
    // and a run cannot go out with none.
    b.chkDate3->click();
    EXPECT_TRUE(b.chkDate3->isChecked());
    b.release();

    frmRpt& g = open();
    g.chkNonDeliveredVehicles->click();
    g.chkTelephoneEmail->click();
    EXPECT_TRUE(g.chkNonDeliveredVehicles->isChecked());
    g.cmdDisplay->click();
    ASSERT_EQ(1u, calls.size());
    // The telephone box is not passed as a value of its own. It changes the report type, here from
    // 0 to the summary with contacts.
    EXPECT_EQ(kSummaryWithContactsType, calls[0].values.reportType);
    EXPECT_TRUE(calls[0].values.includePending);
    EXPECT_TRUE(calls[0].values.preview);
}

// The program reads its values by position, so a value moved or dropped would shift the meaning of
// those after it. Several widgets are set to values that differ from their defaults, so that a
// swap shows up.
TEST_F(SalesReportScreenTest, ARunPassesTheThirtyThreeValuesInOrder) {
    catchRuns();
    frmRpt& f = open(QString("progs/cu200b,0,0"));
    f.cmbVehicleType->setValue("USED");
    // Typed text that need not be in the list; it arrives unchanged as v[5].
    f.cmbSalesDepartment->setEditText("TRK");
    f.chkDate2->click();
    f.cmdPrint->click();
    ASSERT_EQ(1u, calls.size());
    const std::vector<Value> v = calls[0].values.values();
    ASSERT_EQ(size_t(kSalesReportValues), v.size());
    EXPECT_EQ(shell::fmt_date(0), v[0].asDate());
    EXPECT_EQ(" ", v[2].asString());
    EXPECT_EQ("USED", v[3].asString());
    EXPECT_EQ(Decimal::fromInt(0), v[4].asDecimal());
    EXPECT_EQ("TRK", v[5].asString());
    // Position 8 is the preview flag, false because Print was clicked. Positions 12 and 13 belong
    // to the first two date kinds: clicking chkDate2 leaves 12 false and 13 true, which is read
    // back below as inServiceDate.
    EXPECT_FALSE(v[8].asBool());
    EXPECT_FALSE(v[12].asBool());
    EXPECT_TRUE(v[13].asBool());
    // The payment boxes are hidden for progs/cu200b and still passed as 1.
    for (int i = 15; i < 20; ++i) EXPECT_EQ(Decimal::fromInt(1), v[size_t(i)].asDecimal()) << i;
    for (int i = 20; i < 26; ++i) EXPECT_EQ(Decimal::fromInt(0), v[size_t(i)].asDecimal()) << i;
    EXPECT_EQ("", v[27].asString());
    EXPECT_EQ(" ", v[29].asString());
    // The values read back as a program reads them.
    const SalesReportParameters back = SalesReportParameters::fromValues(v);
    EXPECT_EQ("USED", back.vehicleType);
    EXPECT_TRUE(back.inServiceDate);
    EXPECT_TRUE(back.wholesale);
    // Missing and mistyped values take the program's defaults.
    const SalesReportParameters none = SalesReportParameters::fromValues({Value::character("x")});
    EXPECT_EQ(shell::fmt_date(0), none.from);
    EXPECT_EQ(shell::fmt_date(1), none.to);
    EXPECT_EQ(1, none.reportType);
    EXPECT_EQ(" ", none.customerType);
}

// Preview is the screen's default button: Enter in a box previews; on a
// button it presses that one. Each closes the screen, as its click does.
TEST_F(SalesReportScreenTest, EnterInABoxPreviewsAndOnAButtonPressesIt) {
    catchRuns();
    // `where` picks the widget that gets the focus once the form exists, as each case opens a new
    // one. `runs` is 0 for Exit, which closes the screen without starting a program, so its
    // `preview` is not looked at.
    struct Case {
        const char* what;
        std::function<QWidget*(frmRpt&)> where;
        int runs;
        bool preview;
    } cases[] = {{"the From box", [](frmRpt& f) { return f.txtDate1; }, 1, true},
                 {"the To box", [](frmRpt& f) { return f.txtDate2; }, 1, true},
                 {"a payment box", [](frmRpt& f) { return f.chkCash; }, 1, true},
                 {"Print", [](frmRpt& f) { return f.cmdPrint; }, 1, false},
                 {"Exit", [](frmRpt& f) { return f.Command1; }, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls gather in the fixture, so they are emptied to let each case count from zero
        // and read its own run at index 0.
        calls.clear();
        frmRpt& f = open(QString("progs/cu200a,2,0"));
        QWidget* w = c.where(f);
        // Qt gives a widget the keyboard focus only in an active window, so the window is
        // activated before setFocus().
        f.activateWindow();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        ASSERT_EQ(size_t(c.runs), calls.size());
        if (c.runs) {
            EXPECT_EQ(c.preview, calls[0].values.values()[8].asBool());
        }
        EXPECT_TRUE(f.isReleased());
    }
}

// From is set to the default To date and the other way round. Both ways of running are tried, the
// button and an output box, and each is refused without any message; the output box also loses its
// tick, so it can be clicked again.
TEST_F(SalesReportScreenTest, DatesReversedRunNothingAndKeepTheScreenOpen) {
    catchRuns();
    frmRpt& f = open();
    f.txtDate1->setValue(Value::date(shell::fmt_date(1)));
    f.txtDate2->setValue(Value::date(shell::fmt_date(0)));
    f.cmdDisplay->click();
    // A usable file name is ready, so a missing run is down to the dates and not to a cancelled
    // dialog.
    prompts->answers = {file("out.pdf")};
    f.chkPDF->click();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.chkPDF->isChecked());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SalesReportScreenTest, AnOutputBoxAsksForItsFileAgainWhileTheNameHoldsABlank) {
    catchRuns();
    frmRpt& f = open(QString("progs/cu200a,1,0"));
    // setChecked() ticks the box without a click, and no dialog is asked for: the list of prompts
    // below holds "XLSX" alone. The tick is there to show that cancelling one output box clears
    // the others too.
    f.chkCSV->setChecked(true);
    f.chkXLS->click();  // cancelled: nothing runs, the box is cleared
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(f.chkXLS->isChecked());
    EXPECT_FALSE(f.chkCSV->isChecked());
    EXPECT_EQ((std::vector<std::string>{"XLSX"}), prompts->asked);
    // The first answer has a blank in its name and is turned down, so the dialog comes up again
    // and takes the second. That is why "PDF" is listed twice for one click.
    prompts->answers = {file("my report.pdf"), file("report.pdf")};
    f.chkPDF->click();
    EXPECT_EQ((std::vector<std::string>{"XLSX", "PDF", "PDF"}), prompts->asked);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(file("report.pdf"), calls[0].values.outputFile);
    EXPECT_TRUE(calls[0].values.pdf);
    EXPECT_FALSE(calls[0].values.spreadsheet);
    EXPECT_FALSE(calls[0].values.preview);
    EXPECT_TRUE(f.isReleased());

    // The name typed in the dialog gets its kind's ending unless it has it.
    struct Named {
        const char* box;
        const char* typed;
        const char* written;
    };
    // The ending is compared without regard to case, so "KEPT.PDF" and "rows.Csv" stay as typed.
    // An ending of another kind is kept as part of the name, so "gross.csv" for a PDF becomes
    // "gross.csv.pdf". The exception is "sheet.xls", which turns into "sheet.xlsx" and not
    // "sheet.xls.xlsx".
    const Named names[] = {{"chkXLS", "sheet", "sheet.xlsx"},   {"chkPDF", "gross2", "gross2.pdf"},
                           {"chkCSV", "rows", "rows.csv"},      {"chkPDF", "KEPT.PDF", "KEPT.PDF"},
                           {"chkCSV", "rows.Csv", "rows.Csv"},  {"chkPDF", "gross.csv", "gross.csv.pdf"},
                           {"chkXLS", "sheet.xls", "sheet.xlsx"}};
    for (const Named& n : names) {
        frmRpt& g = open(QString("progs/cu200a,1,0"));
        prompts->answers = {file(n.typed)};
        g.findChild<framework::ui::ccheckbox*>(n.box)->click();
        // Reading back() of an empty vector is undefined, hence the assertion. The list is not
        // emptied between names, but each expected path is different, so the call of an earlier
        // round cannot pass for this one.
        ASSERT_FALSE(calls.empty()) << n.box << " " << n.typed;
        EXPECT_EQ(file(n.written), calls.back().values.outputFile) << n.box << " " << n.typed;
        EXPECT_EQ(std::string(n.box) == "chkXLS", calls.back().values.spreadsheet);
        EXPECT_EQ(std::string(n.box) == "chkCSV", calls.back().values.csv);
    }
}

TEST_F(SalesReportScreenTest, EMailAsksItsQuestionAndRunsPrintWithTheAddress) {
    catchRuns();
    frmRpt& f = open(QString("progs/cu200a,1,0"));
    f.cmd_EMail->click();  // empty: nothing
    f.txtEmail1->setText("ann.buyer.example");
    f.cmd_EMail->click();  // no at sign: nothing
    EXPECT_TRUE(messages.shown.empty());
    f.txtEmail1->setText("ann@buyer.example");
    // The answer has to be scripted before the click, because the question is asked and answered
    // while click() is still running.
    messages.expect(
        " [E-MAIL] \nARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: "
        "ann@buyer.example",
        mb::kAnswerNo);
    f.cmd_EMail->click();
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(1u, messages.shown.size());
    // The second button, No, is the default, so pressing Enter by habit does not send anything.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    messages.expect("E-MAIL", mb::kAnswerYes);
    f.cmd_EMail->click();
    ASSERT_EQ(1u, calls.size());
    // The address travels beside the 33 values, in the call itself, so the report program's list
    // of values is the same with or without mail.
    EXPECT_EQ("ann@buyer.example", calls[0].mailTo);
    EXPECT_FALSE(calls[0].values.preview);
    EXPECT_EQ("F&I Manager's Gross", calls[0].title);
}

// The gross reports run from the screen into each kind of file, read back.
TEST_F(SalesReportScreenTest, TheGrossReportIsWrittenAsPdfSpreadsheetAndCsv) {
    // catchRuns() is not called in this test, so the real program runs against these deals. Each
    // finished file adds one message, which is why `shown` is expected to grow from 1 to 2 to 3.
    deals();
    prompts->answers = {file("gross.pdf")};
    open(QString("progs/cu200a,1,0")).chkPDF->click();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(report::MessageIcon::Information, shown[0].icon);
    EXPECT_EQ("Information", shown[0].title);
    EXPECT_EQ("MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " +
                  file("gross.pdf") + ") ",
              shown[0].text);
    const std::string pdf = torq::testing::pdfText(file("gross.pdf"));
    for (const char* says : {"MAPLE MOTORS", "F&I MANAGER'S GROSS", "(SOLD VEHICLES)", "ADAMS",
                             "BAKER", "CRANE", "Page 1 of 1", "30,000.00"})
        EXPECT_NE(std::string::npos, pdf.find(says)) << says << "\n" << pdf;

    // No ending is typed, so the file is written as gross.xlsx, although the message speaks of an
    // .XLS file.
    prompts->answers = {file("gross")};
    open(QString("progs/cu200a,1,0")).chkXLS->click();
    ASSERT_EQ(2u, shown.size());
    // A find() result of 0 means that the text begins with these words; the file name after them
    // is left unchecked.
    EXPECT_EQ(0u, shown[1].text.find("MESSAGE: CREATION OF .XLS FILE HAS BEEN COMPLETED"));
    const auto cells = torq::testing::xlsxCells(file("gross.xlsx"));
    std::string all;
    for (const auto& row : cells)
        for (const std::string& c : row) all += c + "|";
    for (const char* says : {"ADAMS", "BAKER", "CRANE"})
        EXPECT_NE(std::string::npos, all.find(says)) << says;

    prompts->answers = {file("gross.csv")};
    open(QString("progs/cu200a,1,0")).chkCSV->click();
    ASSERT_EQ(3u, shown.size());
    // Python's csv reader: a heading row and three rows of 122 columns.
    QProcess python;
    // Needs python3 on the path. The script prints the number of rows, then the distinct row
    // lengths, so "4 122" proves that all four rows have 122 columns; a row of another length
    // would add a second number. The customer names are looked up by heading and not by position.
    python.start("python3",
                 {"-c",
                  "import csv,sys\n"
                  "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                  "print(len(rows), *sorted(set(len(r) for r in rows)), rows[0][12], rows[0][13])\n"
                  "print(*[r[rows[0].index('custname')] for r in rows[1:]], sep='|')",
                  QString::fromStdString(file("gross.csv"))});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ("4 122 custname cu101", out[0].toStdString());
    // Each name ends in a comma. That it comes back whole, with the column count still right,
    // shows that the field was quoted in the file.
    EXPECT_EQ("ADAMS,|BAKER,|CRANE,", out[1].toStdString());
}

// CLERK has no rows in sa001 here, so opening with the flag 1 makes him report user 1. Of the
// three deals only BAKER's has no salesperson, so the file must hold the heading, that one line
// and nothing more.
TEST_F(SalesReportScreenTest, ARestrictedUserWithoutLinksListsTheDealsWithoutASalesperson) {
    deals();
    prompts->answers = {file("mine.csv")};
    open(QString("progs/cu200a,1,1")).chkCSV->click();
    std::ifstream in(file("mine.csv"));
    std::string heading, line, rest;
    std::getline(in, heading);
    std::getline(in, line);
    EXPECT_NE(std::string::npos, line.find("BAKER")) << line;
    EXPECT_FALSE(std::getline(in, rest)) << rest;
}

// The file dialog is answered, but deals() was not called, so the program finds no records. No
// file is created, and neither the report hook nor the screen shows a message.
TEST_F(SalesReportScreenTest, AnEmptySelectionWritesNothingAndSaysNothing) {
    prompts->answers = {file("none.pdf")};
    open(QString("progs/cu200a,1,0")).chkPDF->click();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(fs::exists(file("none.pdf")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SalesReportScreenTest, EMailSendsThePdfAndLeavesNoFileBehind) {
    deals();
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "sales@dealer.example");
    frmRpt& f = open(QString("progs/cu200a,1,0"));
    f.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL REPORT", mb::kAnswerYes);
    f.cmd_EMail->click();
    EXPECT_TRUE(f.isReleased());
    const auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("MAPLE MOTORS - F&I Manager's Gross", got[0]["subject"].toString().toStdString());
    const QJsonArray parts = got[0]["structure"].toObject()["parts"].toArray();
    // Two parts are expected, and the second is the attachment. Its name is made of today's date,
    // the user's id and a fixed ending, for example "20240131-CLERK-SA.PDF".
    ASSERT_EQ(2, parts.size());
    const QJsonObject attached = parts[1].toObject();
    EXPECT_EQ(QDate::currentDate().toString("yyyyMMdd") + "-CLERK-SA.PDF",
              attached["filename"].toString());
    const std::string pdf = file("got.pdf");
    {
        // The inner block closes the stream, so all bytes are on disk before the text is read from
        // the file.
        std::ofstream out(pdf, std::ios::binary);
        const QByteArray bytes = QByteArray::fromBase64(attached["data"].toString().toLatin1());
        out.write(bytes.constData(), bytes.size());
    }
    EXPECT_NE(std::string::npos, torq::testing::pdfText(pdf).find("CRANE"));
    // This copy was put in the temp directory by the test itself and has to go before that
    // directory is checked to be empty.
    fs::remove(pdf);
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_EQ(1u, messages.shown.size());  // the question, no error

    // A server that refuses the login: its error is shown, no file is left.
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "sales@dealer.example",
                                          "wrong");
    frmRpt& g = open(QString("progs/cu200a,1,0"));
    g.txtEmail1->setText("ann@buyer.example");
    messages.expect("E-MAIL REPORT", mb::kAnswerYes);
    // The wording of the error is left open with an empty text; what counts is that a second
    // message follows the question and is answered.
    messages.expect("", mb::kAnswerOk);
    g.cmd_EMail->click();
    // Still the one message from the first part, so nothing was delivered after the refused login.
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_TRUE(fs::is_empty(temp));
}

// The three ways of opening cover the filters that are not shown together: the salesperson and
// manager lists with the first sort list, the date kinds, and the second sort list. The faults are
// joined into one string and compared with an empty one, so a failure prints what does not fit.
TEST_F(SalesReportScreenTest, TheScreenFitsBothScreenSizes) {
    for (const char* argument : {"progs/cu200a,11,0", "progs/cu200b,0,0", "progs/cu200a,4,0"}) {
        frmRpt& f = open(QString(argument));
        EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f).join("\n").toStdString())
            << argument;
        EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f, QSize(1920, 1080))
                          .join("\n")
                          .toStdString())
            << argument;
        f.release();
    }
}

}  // namespace
}  // namespace torq::customers::ui
