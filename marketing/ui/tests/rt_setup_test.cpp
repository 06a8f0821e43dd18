// The retention screen offscreen: its defaults and exclusive customer
// groups, its refusals of a year or a last date of service that is none,
// a run previewing its reports one after the other, and a run writing the
// web page instead.
#include "marketing/ui/rt_setup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <tuple>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "marketing/journal_page.h"
#include "marketing/tests/support/followup_company.h"
#include "marketing/ui/journal_forms.h"
#include "marketing/ui/tests/support/preview_watch.h"
#include "platform/report/report_output.h"

namespace torq::marketing::ui {
namespace {

using framework::ui::cbaseform;
using namespace marketing::testing;
namespace fs = std::filesystem;

// Each test drives the real retention form over a made-up company: the constructor fills the
// company and the form context, open() creates and shows the form, and the test sets its controls
// and clicks cmdPrint. Results are read from the form itself, from the notices in messages, from
// host.status and from the titles a PreviewWatch gathers. The form works through pointers to the
// fixture's members, so it has to be gone before they are.
class RtSetupTest : public ::testing::Test {
  protected:
    RtSetupTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "ANNE";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gccompaccessoptions = QString(60, '0');
        registerJournalForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        context.host = &host;
        // Set through a free function and not on one of the fixture's objects, so the destructor
        // has to take it back or it would outlive the test.
        report::setPrinterCheck([] { return true; });
        company.add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")},
                              {"mt102", text("Cars")}});
        company.customer("V-1", "VIN1", {{"cu102", text("Ann")}, {"cu104", text("Zed")}});
        company.customer("V-2", "VIN2", {{"cu1b9", text("MOV")}});
        // The history is dated today so that it falls in the month and year the screen opens on,
        // whatever day the tests run.
        const Date today = Date::today();
        company.history("VIN1", "V-1", "APP", today);
        company.add("fi001", {{"fi100", text(kCompany)}, {"fi101", text("K1A")}});
    }
    // A refused run leaves the form open, so it is released here unless the test's own run did so.
    // Flushing the deferred deletes destroys it now, while the context, host and company it points
    // to still exist; members are destroyed only after this body.
    ~RtSetupTest() override {
        report::setPrinterCheck(nullptr);
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Creates the form through the registry, starts and shows it, and checks its layout at a small
    // and a large screen size. It returns null when the registry gives no frmRpt, so callers
    // assert on the result before using it.
    frmRpt* open() {
        auto* f = dynamic_cast<frmRpt*>(forms.create("misc/rt_setup", context, nullptr));
        // EXPECT and not ASSERT, as a fatal assertion returns without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        // Kept before start(), so the destructor still finds the form if a later step fails.
        form = f;
        EXPECT_TRUE(f->start());
        f->show();
        QCoreApplication::processEvents();
        for (QRect screen : {QRect(0, 0, 1024, 768), QRect(0, 0, 1920, 1080)})
            EXPECT_EQ("", framework::testing::layoutFaults(f, f, screen).join("\n").toStdString());
        return f;
    }

    FollowUpCompany company;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    framework::testing::StatusBarHost host;
    // Becomes null by itself when the form is deleted, which lets the destructor tell a form that
    // is gone from one still open.
    QPointer<cbaseform> form;
};

TEST_F(RtSetupTest, OpensWithItsDefaultsAndOneCustomerGroupTicked) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    const Date today = Date::today();
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    // The list counts from 0 and months from 1: in March, month 3, index 2 is expected.
    EXPECT_EQ(today.month() - 1, f->cmbMth->currentIndex());
    EXPECT_EQ("JAN", f->cmbMth->itemText(0).toStdString());
    EXPECT_EQ(13, f->cmbNoMonths->count());
    EXPECT_EQ("  ", f->cmbNoMonths->currentText().toStdString());
    EXPECT_EQ("12", f->cmbNoMonths->itemText(12).toStdString());
    // Each case is start, steps and expected year. At either end a step must neither leave the
    // range nor wrap round; 2074 and 5 steps would be 2079 and stops at 2075, 2000 and -9 would be
    // 1991 and stops at 1998.
    for (auto [from, steps, to] : {std::tuple{2075, 1, 2075}, {1998, -1, 1998}, {2074, 5, 2075},
                                   {2000, -9, 1998}}) {
        f->spnYear->setValue(from);
        f->spnYear->stepBy(steps);  // the arrows spin within 1998 to 2075
        EXPECT_EQ(to, f->spnYear->value()) << from << " " << steps;
    }
    // The loop leaves the box at 1998; the current year goes back in before choices() reads the
    // screen.
    f->spnYear->setValue(today.year());
    EXPECT_TRUE(f->Check3->isChecked());
    EXPECT_EQ("", f->cmbMakeModelType->value().toStdString());  // every type
    EXPECT_TRUE(f->cmbMakeModelType->setValue("CAR"));
    EXPECT_EQ("CAR", f->choices()->makeModel);
    EXPECT_TRUE(f->cmbMakeModelType->setValue(""));
    EXPECT_EQ("", f->choices()->makeModel);
    EXPECT_EQ("", f->txtDate1->text().trimmed().toStdString());
    EXPECT_FALSE(f->chkEXCLUDERO->isChecked());
    EXPECT_FALSE(f->chkWEBPAGE->isChecked());

    struct Click {
        QCheckBox* box;
        // The ticks expected on Check1, Check2 and Check3 after the click.
        bool sales, service, all;
    } clicks[] = {{f->Check1, true, false, false},
                  {f->Check1, true, false, false},  // the ticked box stays ticked
                  {f->Check2, false, true, false},
                  {f->Check3, false, false, true}};
    // The clicks build on each other, starting from the ticked Check3. The second click on Check1
    // is the telling one: a plain check box would untick and leave no group chosen.
    for (const Click& c : clicks) {
        c.box->click();
        EXPECT_EQ(c.sales, f->Check1->isChecked());
        EXPECT_EQ(c.service, f->Check2->isChecked());
        EXPECT_EQ(c.all, f->Check3->isChecked());
    }
}

TEST_F(RtSetupTest, AYearOrALastDateOfServiceThatIsNoneIsRefusedAndNothingRuns) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    // Stands ready before the click: a preview opened by mistake would be closed by its timer and
    // show up in titles, instead of waiting for a user.
    testing::PreviewWatch previews;
    f->spnYear->setFocus();
    f->spnYear->selectAll();
    QTest::keyClicks(f->spnYear, "19");
    f->cmdPrint->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(previews.titles.empty());

    // With a valid year in place, only the date is left to refuse; February has no 30th day.
    f->spnYear->setValue(2025);
    f->txtDate1->setText("02/30/2025");
    f->cmdPrint->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(previews.titles.empty());
    EXPECT_FALSE(f->txtDate1->refusalReason().isEmpty());
}

// A year outside 1998 to 2075 typed into the box stays there when the box
// loses the focus (Tab, or the click on OK), is refused with a word at the
// box and in the status bar, and OK runs nothing.
TEST_F(RtSetupTest, AYearOutsideTheReportsYearsIsKeptInItsBoxAndRefused) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    testing::PreviewWatch previews;
    // One year below the range, one above it, and one with a digit missing.
    for (const char* typed : {"1997", "2076", "207"}) {
        SCOPED_TRACE(typed);
        // Emptied each round, so that last() below cannot find the notice of the year before.
        messages.notices.clear();
        f->spnYear->setFocus();
        f->spnYear->selectAll();
        QTest::keyClicks(f->spnYear, typed);
        // The event is sent straight to the box, so its handling of a lost focus runs at once and
        // does not depend on the offscreen window really holding the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f->spnYear, &out);
        // A plain QSpinBox would put a valid number back here; the typed text has to survive so
        // the user can see what was refused.
        EXPECT_EQ(typed, f->spnYear->text().toStdString());
        ASSERT_FALSE(messages.notices.isEmpty());
        EXPECT_EQ(QStringLiteral("\"%1\" is not a year of the report. The year must lie from "
                                 "1998 to 2075.")
                      .arg(typed)
                      .toStdString(),
                  messages.notices.last().toStdString());
        f->cmdPrint->click();
        EXPECT_FALSE(f->isReleased());
        EXPECT_TRUE(previews.titles.empty());
        EXPECT_NE(-1, host.status.indexOf("is not a year of the report")) << host.status.toStdString();
    }
    // Both ends of the range count as valid. The same form is used on, which also shows that the
    // refusals above left it in working order.
    for (int year : {1998, 2075}) {
        f->spnYear->selectAll();
        QTest::keyClicks(f->spnYear, QString::number(year));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f->spnYear, &out);
        // Asking for the choices directly proves the year accepted without running the reports;
        // the optional is checked before it is read.
        const std::optional<RetentionChoices> chosen = f->choices();
        ASSERT_TRUE(chosen.has_value()) << year;
        EXPECT_EQ(year, chosen->year);
    }
}

TEST_F(RtSetupTest, OKPreviewsTheReportsWithRowsThenTheFilterTablesAndCloses) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    testing::PreviewWatch previews;
    f->Check2->click();
    f->cmdPrint->click();
    QCoreApplication::processEvents();
    // Comparing the whole vector checks the order and the absence of further reports, not just
    // that these five came.
    EXPECT_EQ((std::vector<std::string>{"Monthly Customer Retention Report",
                                        "Retention Active Customers",
                                        "Retention Deleted Customers",
                                        "Retention Appointment Letters",
                                        "Retention Filter Tables"}),
              previews.titles);
    EXPECT_TRUE(f->isReleased());
    EXPECT_NE(-1, host.status.indexOf("reports previewed: 5")) << host.status.toStdString();
    // The run's work tables must be closed again in the company's session once the form has gone.
    for (const char* alias : {"tmpResults", "HEADER1", "tmpFILTERjournal"})
        EXPECT_FALSE(company.session().isOpen(alias)) << alias;
}

// While each report of the run shows, the status bar names that one, not
// the one shown before it.
TEST_F(RtSetupTest, WhileEachReportShowsTheStatusBarNamesIt) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    testing::PreviewWatch previews;
    std::vector<QString> whileShown;
    // Called while the preview is still open and just before its title is stored, so entry i of
    // whileShown belongs to titles[i].
    previews.onShown = [&] { whileShown.push_back(host.status); };
    f->Check2->click();
    f->cmdPrint->click();
    QCoreApplication::processEvents();
    // Both sizes are fatal checks because the loop indexes the two vectors side by side. For i = 0
    // the text names the Monthly Customer Retention Report as report 1.
    ASSERT_EQ(5u, previews.titles.size());
    ASSERT_EQ(previews.titles.size(), whileShown.size());
    for (size_t i = 0; i < whileShown.size(); ++i)
        EXPECT_EQ(QString("Showing %1, report %2 of the run: close it to go on.")
                      .arg(QString::fromStdString(previews.titles[i]))
                      .arg(i + 1),
                  whileShown[i]);
}

TEST_F(RtSetupTest, TheWebPageReplacesThePreviewsAndTheStatusBarNamesIt) {
    frmRpt* f = open();
    ASSERT_NE(nullptr, f);
    testing::PreviewWatch previews;
    f->Check1->click();
    f->chkWEBPAGE->setChecked(true);
    f->cmdPrint->click();
    QCoreApplication::processEvents();
    // The filter tables are still previewed with the web page ticked; the other reports are not.
    EXPECT_EQ((std::vector<std::string>{"Retention Filter Tables"}), previews.titles);
    // The file name is 001, today's date stamp and .htm, in the session's internet folder; the
    // status bar must give this full path.
    const fs::path page =
        internetFolder(company.session()) / ("001" + dateStamp(Date::today()) + ".htm");
    EXPECT_TRUE(fs::exists(page)) << page;
    EXPECT_NE(-1, host.status.indexOf(QString::fromStdString(page.string())))
        << host.status.toStdString();
}

}  // namespace
}  // namespace torq::marketing::ui
