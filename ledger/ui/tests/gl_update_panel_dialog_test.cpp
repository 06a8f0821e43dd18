// The journal panel on the screen, offscreen, over the payables invoice
// journal's row and the stand-in host: the period the spinner starts at and
// the labels it shows, the date test for an ordinary user and for
// "SUPERVISOR", a closed period, a locked account, and the update sheet at
// the first click.
#include "ledger/ui/gl_update_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/program_files.h"
#include "shell/ui/shared_forms.h"
#include "support/panel_company.h"

namespace torq::ledger::paneltest {
namespace {

namespace mb = framework::mb;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::cspinner;
using framework::ui::ctextbox;

// Part of the refusal's text, not the whole of it: the message script is given this fragment, and
// the clerk's test below spells out the full wording around it.
constexpr const char* kDateConflict = "DATES SELECTED CONFLICT WITH FISCAL PERIOD";

class PanelDialog : public PanelCompanyTest {
  protected:
    // The context holds pointers to the fixture's own members, so anything a test changes in app
    // or messages is seen through it. The user starts as CLERK; the supervisor's test changes gcid
    // before it opens the screen.
    PanelDialog() {
        shell::ui::registerSharedForms(registry);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET EAST";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        context.app = &app;
        context.messages = &messages;
        context.location = &location();
        context.forms = &registry;
        namespace fs = std::filesystem;
        const fs::path programFiles = torq::testing::programFiles();
        fs::create_directories(root() / "output");
        // Both layouts are put under the test company's own root. Overwriting matters because
        // copy_file reports an error when the target already exists.
        for (const char* name : {"gl900.lay", "gl901.lay"})
            fs::copy_file(programFiles / "output" / name, root() / "output" / name,
                          fs::copy_options::overwrite_existing);
    }
    // This body runs before the members are destroyed, so a screen still open is released while
    // its host, messages and context are alive.
    ~PanelDialog() override { close(); }

    // Closes any earlier screen first, so a test can call it in a loop. The form is built directly
    // from the journal's row rather than through the registry. Returns null when start() refuses;
    // otherwise the pointer belongs to form_ and is good until the next open() or close().
    ui::gl_update_panel* open(const char* screen = "misc/pa500") {
        close();
        form_ = std::make_unique<ui::gl_update_panel>(context, journalHost(screen), host);
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    void close() {
        // A click or Cancel may already have released the form, so release() is called here just
        // for one that is still open.
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
    }
    // The form object outlives its release, which is how a test can ask this after the screen has
    // closed. It needs a form: after close(), or a failed open(), form_ is null.
    bool released() const { return form_->isReleased(); }

    template <class W>
    W* child(const char* name) const {
        // Looks up by widget type and object name together. A miss is recorded as a failure but
        // null is still returned, so tests that expect a control to be absent call findChild on
        // the form instead.
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    ccheckbox* box(const char* name) const { return child<ccheckbox>(name); }
    // Setting text moves no focus, so the leave handlers are called by hand. The order counts:
    // Starting is checked against whatever Ending held before, and then Ending is checked against
    // the new Starting.
    void dates(const QString& start, const QString& end) {
        child<ctextbox>("txtStart")->setText(start);
        form_->leaveStart();
        child<ctextbox>("txtEnd")->setText(end);
        form_->leaveEnd();
    }
    // Calls the handler directly, so no focus moves and no box is left on the way, unlike a mouse
    // click on the button.
    void click() { form_->clickPrint(); }
    // Shows the screen as a user has it, with the focus in Starting.
    void showAndFocusStart() {
        form_->show();
        // QApplication::focusWidget() answers for the active window, so the form has to be
        // activated before the focus checks mean anything. The result of the wait is dropped on
        // purpose; the checks on the focus itself decide the test.
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        child<ctextbox>("txtStart")->setFocus();
        QCoreApplication::processEvents();
    }
    // Types `keys` where the focus is, over what the box holds, then Tab.
    void typeAndTab(const QString& keys) {
        // Selecting the line's text makes the keys replace it instead of adding to it, and Tab
        // leaves the box as a user would. The assertion returns from this helper alone, so the
        // calling test carries on after a failure.
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(nullptr, at);
        if (auto* line = qobject_cast<QLineEdit*>(at)) line->selectAll();
        QTest::keyClicks(at, keys);
        QTest::keyClick(at, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QString shown(const char* name) const { return child<ctextbox>(name)->text(); }
    QString label() const { return child<clabel>("lbl_period")->text(); }
    void spin(int period) { child<cspinner>("spn_period")->setValue(period); }
    // A posting leaves two traces, a mark on each document and rows in gl003, and both must be
    // missing. One marked document is enough to make this false.
    bool nothingPosted() const {
        for (const auto& [number, mark] : marks())
            if (!mark.empty()) return false;
        return rows("gl003").empty();
    }

    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    // Records what the panel asks of it, in requests and accountRowsRead. It lives as long as the
    // fixture, so the records add up over several open() calls in one test.
    TestJournalHost host{kCompany};
    // Declared last and so destroyed first, ahead of the host and the context it was built with.
    std::unique_ptr<ui::gl_update_panel> form_;
};

TEST_F(PanelDialog, OpensWithTheFullestScreensControlsAndItsPeriod) {
    // A stored period from 1 to 12 is shown as it is; one outside that range, such as 0 or 13,
    // starts the spinner at 1.
    const struct {
        int stored;
        int shown;
    } cases[] = {{7, 7}, {12, 12}, {0, 1}, {13, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before open(), since the spinner takes its starting value from the record as the
        // screen starts.
        change("gl005", 1, {{"gl501", Value::numeric(Decimal::fromInt(c.stored))}});
        ASSERT_NE(nullptr, open());
        EXPECT_EQ("MAPLE MOTORS", form_->windowTitle());
        EXPECT_EQ(c.shown, child<cspinner>("spn_period")->value());
    }
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {{"chkEditList", "Edit List"},
                    {"chkGLUpdateIntegrationList", "G/L Update Integration Confirmation"},
                    {"chkUpdateSheet", "G/L Update Sheet"},
                    {"chkHistory", ""},
                    {"chkXLS", ".XLS File"},
                    {"chkPDF", ".PDF File"},
                    {"Check1", "Update Journal"},
                    {"chkPreviousYear", "PREVIOUS FISCAL YEAR"},
                    {"chkFutureYear", "FUTURE FISCAL YEAR"}};
    for (const auto& c : controls) EXPECT_EQ(QString(c.caption), box(c.name)->text()) << c.name;
    EXPECT_FALSE(box("chkXLS")->isEnabled());
    EXPECT_FALSE(box("chkPDF")->isEnabled());
    EXPECT_EQ(QString("Preview"), child<ccommandbutton>("cmdPrint")->text());
    EXPECT_EQ(QString("Cancel"), child<ccommandbutton>("cmdExit")->text());
    EXPECT_EQ(QString("General Ledger Update on:"), child<clabel>("InfoDesc1")->text());
    EXPECT_EQ(QString("Period:"), child<clabel>("InfoDesc2")->text());
    EXPECT_EQ(QString("Invoice Journal"), child<clabel>("lblJournal")->text());
    EXPECT_EQ(QString("Invoice Date"), child<clabel>("lblDate")->text());
    // The form has not been shown in this test, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the box would appear if the form did, which tells a hidden Check1
    // from one the first click has revealed.
    EXPECT_TRUE(box("Check1")->isHidden() || !box("Check1")->isVisibleTo(form_.get()));
    // The instruction line shows whole.
    auto* instruction = child<ctextbox>("txtInstruction");
    form_->adjustSize();
    EXPECT_GE(instruction->contentsRect().width(),
              instruction->fontMetrics().horizontalAdvance(instruction->text()));

    // Ticking one list clears the other.
    box("chkEditList")->setChecked(true);
    box("chkGLUpdateIntegrationList")->setChecked(true);
    EXPECT_FALSE(box("chkEditList")->isChecked());
    // Leaves neither list ticked, as the other was cleared by the line above, so the click below
    // is a plain first click.
    box("chkGLUpdateIntegrationList")->setChecked(false);

    document("D1", day(4, 3), "10.00");
    // The first click moves the screen to its second stage: the button turns from Preview to OK,
    // Check1 appears, and the dates and the update sheet box are frozen so that the range listed
    // stays the range posted.
    click();
    EXPECT_FALSE(released());
    EXPECT_EQ(QString("OK"), child<ccommandbutton>("cmdPrint")->text());
    EXPECT_TRUE(box("Check1")->isVisibleTo(form_.get()));
    EXPECT_TRUE(child<ctextbox>("txtStart")->isReadOnly());
    EXPECT_FALSE(box("chkUpdateSheet")->isEnabled());
    EXPECT_FALSE(box("chkXLS")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelDialog, AStartDateAfterTheEndDateIsEmptiedAndSoIsAnEndDateBeforeTheStart) {
    ASSERT_NE(nullptr, open());
    dates("04/10/2024", "04/30/2024");
    // Ending still holds 04/30/2024, so 05/01/2024 is one day too late. Just the box being left is
    // emptied, which is why the next Starting, 04/10/2024, is accepted against that same Ending.
    child<ctextbox>("txtStart")->setText("05/01/2024");
    form_->leaveStart();
    // An emptied box may still show the slashes of its date format, so they are removed before
    // comparing with nothing.
    EXPECT_EQ(QString(), child<ctextbox>("txtStart")->text().trimmed().remove('/'));
    dates("04/10/2024", "04/09/2024");
    EXPECT_EQ(QString("04/10/2024"), child<ctextbox>("txtStart")->text());
    EXPECT_EQ(QString(), child<ctextbox>("txtEnd")->text().trimmed().remove('/'));
    // Each emptied date says why.
    EXPECT_EQ((QStringList{"Starting 05/01/2024 is after Ending 04/30/2024: type Starting again.",
                           "Ending 04/09/2024 is before Starting 04/10/2024: type Ending again."}),
              messages.notices);
}

TEST_F(PanelDialog, DatesTypedByKeysAreReadAsTheBoxIsLeftAndShowTheirFourDigitYears) {
    // The session shows two-digit years; the panel's boxes show four.
    const struct {
        const char* start;
        const char* end;
    } cases[] = {{"04/01/2024", "04/30/2024"},
                 {"040124", "043024"},
                 {"04012024", "04302024"},
                 {"4/1/24", "4/30/2024"}};
    // Each pair is one way of typing the same range: with slashes, as six digits, as eight digits,
    // and with short months, days and years. For example 040124 and 4/1/24 both become 04/01/2024.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_NE(nullptr, open());
        showAndFocusStart();
        typeAndTab(c.start);
        EXPECT_EQ(child<ctextbox>("txtEnd"), QApplication::focusWidget());
        typeAndTab(c.end);
        EXPECT_EQ(QString("04/01/2024"), shown("txtStart"));
        EXPECT_EQ(QString("04/30/2024"), shown("txtEnd"));
        // The text could be right while the panel underneath holds something else, so the dates it
        // will list by are checked too.
        EXPECT_EQ(day(4, 1), form_->panel().start());
        EXPECT_EQ(day(4, 30), form_->panel().end());
    }
    EXPECT_TRUE(messages.notices.empty()) << messages.notices.join("; ").toStdString();
}

TEST_F(PanelDialog, ATypedTextThatIsNoDateStopsPreviewWithItsReasonAndIsKept) {
    document("D1", day(4, 3), "10.00");
    ASSERT_NE(nullptr, open());
    showAndFocusStart();
    typeAndTab("04/01/2024");
    typeAndTab("13/45/2024");
    // Leaving Ending may already have produced a notice. Clearing the list makes the check below
    // see what the Preview click itself says.
    messages.notices.clear();
    // A real mouse press, not click(), so that the button can take the focus as it does for a
    // user. The focus check further down then shows that the form puts it back in Ending.
    QTest::mouseClick(child<ccommandbutton>("cmdPrint"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Nothing was listed as if Ending were blank.
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(QString("Preview"), child<ccommandbutton>("cmdPrint")->text());
    EXPECT_EQ(QString("13/45/2024"), shown("txtEnd"));
    EXPECT_TRUE(messages.notices.contains("\"13/45/2024\" is not a date: there is no month 13."))
        << messages.notices.join("; ").toStdString();
    EXPECT_EQ(child<ctextbox>("txtEnd"), QApplication::focusWidget());
    // Mended, the same click lists the range.
    typeAndTab("04/30/2024");
    // The focus was returned to Ending, so the keys above replaced the wrong text there. One
    // request in total shows that the refused click had listed nothing.
    click();
    ASSERT_EQ(1u, host.requests.size());
    EXPECT_EQ(day(4, 30), host.requests[0].end);
}

TEST_F(PanelDialog, AFirstClickWithoutTheDatesItNeedsSaysSoAtTheEmptyBox) {
    document("D1", day(4, 3), "10.00");
    // The pa400 screen wants both dates for any first click tried here, while pa500 wants them
    // once chkHistory is ticked.
    const struct {
        const char* screen;
        const char* tick;  // a box that makes the click want both dates
        const char* start;
    } cases[] = {{"misc/pa400", nullptr, ""},
                 {"misc/pa400", nullptr, "04/01/2024"},
                 {"misc/pa500", "chkHistory", "04/01/2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.start);
        ASSERT_NE(nullptr, open(c.screen));
        showAndFocusStart();
        if (c.tick) box(c.tick)->setChecked(true);
        typeAndTab(c.start);
        // The message list is shared by all the cases, and the check below compares it whole, so
        // notices from earlier cases or from leaving the box must go first.
        messages.notices.clear();
        click();
        EXPECT_TRUE(host.requests.empty());
        EXPECT_FALSE(released());
        EXPECT_EQ(QStringList{"Type both dates, Starting and Ending."}, messages.notices);
        // Names the box left blank, where the focus should land: Ending if a start was typed,
        // otherwise Starting.
        const char* empty = *c.start ? "txtEnd" : "txtStart";
        EXPECT_EQ(child<ctextbox>(empty), QApplication::focusWidget()) << empty;
    }
}

TEST_F(PanelDialog, AMarchYearEndLabelsItsPeriodsAndTheYearBoxesMoveTheYear) {
    // The fiscal year ends in March 2024, so period 1 is April 2023, period 9 is December 2023 and
    // the calendar year turns at period 10, January 2024. The year boxes shift that by twelve
    // months: period 1 reads APR'22 for the previous year and APR'24 for the future one.
    setFiscalYear(3, 2024);
    document("D1", day(4, 3), "10.00");
    ASSERT_NE(nullptr, open());
    click();
    const struct {
        int period;
        bool previous;
        bool future;
        const char* label;
    } cases[] = {{1, false, false, "APR'23"},  {9, false, false, "DEC'23"},
                 {10, false, false, "JAN'24"}, {1, true, false, "APR'22"},
                 {1, false, true, "APR'24"},   {12, true, false, "MAR'23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        box("chkPreviousYear")->setChecked(c.previous);
        box("chkFutureYear")->setChecked(c.future);
        spin(c.period);
        EXPECT_EQ(QString(c.label), label());
    }
    // Each year box clears the other.
    box("chkPreviousYear")->setChecked(true);
    box("chkFutureYear")->setChecked(true);
    EXPECT_FALSE(box("chkPreviousYear")->isChecked());
    // The spinner still stands at 12 from the last case. Period 12 of the current year is March
    // 2024, so the future year gives March 2025.
    EXPECT_EQ(QString("MAR'25"), label());
}

TEST_F(PanelDialog, DatesOutsideThePeriodKeepAClerkOutWhileTheSupervisorMayPostAfterYes) {
    // Dated in March, while the test posts to kPeriod, which is period 4. That mismatch is what
    // the date test must catch.
    for (const char* number : {"M1", "M2"}) document(number, day(3, 12), "15.00");
    ASSERT_NE(nullptr, open());
    dates("03/01/2024", "03/31/2024");
    click();
    spin(kPeriod);
    // Without "Update Journal" too: OK does not let the clerk out.
    messages.expect(kDateConflict, mb::kAnswerOk);
    click();
    // The clerk gets a stop box with OK as its one answer, so there is no way to go on; the
    // supervisor's box further down is a question instead.
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ(QString(" :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO DATES SELECTED CONFLICT WITH "
                      "FISCAL PERIOD\n[UPDATE] MAY CAUSE RE-CONCILIATION DISCREPANCIES"),
              messages.shown.back().text);
    EXPECT_FALSE(released());
    box("Check1")->setChecked(true);
    messages.expect(kDateConflict, mb::kAnswerOk);
    click();
    EXPECT_FALSE(released());
    EXPECT_TRUE(nothingPosted());
    child<ccommandbutton>("cmdExit")->click();
    EXPECT_TRUE(released());
    EXPECT_TRUE(nothingPosted());

    // The supervisor is asked; No keeps the screen open, Yes posts.
    app.appGlobals.gcid = "SUPERVISOR";
    ASSERT_NE(nullptr, open());
    dates("03/01/2024", "03/31/2024");
    click();
    spin(kPeriod);
    box("Check1")->setChecked(true);
    messages.expect("HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE WITH UPDATE?", mb::kAnswerNo);
    click();
    // The default button is the second, No, so pressing Enter by habit does not post.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_TRUE(messages.shown.back().text.endsWith(
        "DISCREPANCIES\n\n[ USER-ID: {SUPERVISOR} HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE "
        "WITH UPDATE?"));
    EXPECT_FALSE(released());
    EXPECT_TRUE(nothingPosted());
    messages.expect("DO YOU WANT TO CONTINUE WITH UPDATE?", mb::kAnswerYes);
    // Must be armed before click(), because the preview opens during that call and something has
    // to close it for the test to go on.
    whenShown<report::PreviewDialog>([](report::PreviewDialog& p) { p.close(); });
    click();
    EXPECT_TRUE(released());
    EXPECT_EQ((std::map<std::string, std::string>{{"M1", "*"}, {"M2", "*"}}), marks());
    // The ledger rows carry the period chosen on the spinner, 4, and not March, the month of the
    // documents' dates.
    for (const Row& r : rows("gl003"))
        EXPECT_EQ(Decimal::fromInt(kPeriod), r.at("gl302").asDecimal());
    EXPECT_TRUE(messages.allAnswered());
}

// An empty date always fails the date test, and the message says which
// dates are missing rather than that the dates selected conflict.
TEST_F(PanelDialog, AnEmptyDateAlwaysFailsTheDateTestAndTheMessageSaysNoneWasChosen) {
    document("D1", day(4, 3), "10.00");
    const struct {
        const char* start;
        const char* said;
    } cases[] = {{"04/01/2024", "YOU MAY NOT PROCEED: ONLY ONE DATE WAS CHOSEN"},
                 {"", "YOU MAY NOT PROCEED: NO DATES WERE CHOSEN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_NE(nullptr, open());
        dates(c.start, "");
        // On this screen a plain first click goes through with a date missing. The gap is caught
        // at the second click, when the dates are tested against the period.
        click();
        spin(kPeriod);
        box("Check1")->setChecked(true);
        messages.expect(c.said, mb::kAnswerOk);
        click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_FALSE(messages.shown.back().text.contains("CONFLICT"));
        EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
        EXPECT_FALSE(released());
    }
    EXPECT_TRUE(nothingPosted());
}

TEST_F(PanelDialog, AClosedPeriodWithoutUpdateJournalDoesNothingAndWithItSaysSo) {
    document("D1", day(4, 3), "10.00");
    closePeriod(kPeriod);
    // Taken after the period is closed, so the comparison at the end covers what the screen did
    // and not the set-up.
    const auto before = everyTable();
    ASSERT_NE(nullptr, open());
    dates("04/01/2024", "04/30/2024");
    click();
    spin(kPeriod);
    // The second click with Check1 unticked: the dates fit period 4, so no date message comes up,
    // and the closed period is passed over in silence with the screen left open.
    click();
    EXPECT_FALSE(released());
    EXPECT_TRUE(messages.shown.empty());
    box("Check1")->setChecked(true);
    messages.expect("FISCAL PERIOD #4 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
                    mb::kAnswerOk);
    click();
    EXPECT_EQ(mb::kOk, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    // Position 0 means the message begins with this text; what follows it is left open.
    EXPECT_EQ(0, messages.shown.back().text.indexOf("   :SYSTEM MESSAGE:\nFISCAL PERIOD #4 "));
    EXPECT_FALSE(released());
    EXPECT_EQ(before, everyTable());
}

TEST_F(PanelDialog, OneLockedAccountStopsThePostingOfEveryDocumentAndClosesTheScreen) {
    document("D1", day(4, 3), "10.00");
    document("D2", day(4, 4), "20.00", kSales, kPayables);
    document("D3", day(4, 5), "30.00", kSales, kPayables);
    // The lock reaches period 6, so kPeriod, 4, falls inside it. D1 does not name this account and
    // could be posted alone, which makes it the proof that one lock holds back the whole batch.
    lockAccount(kSales, "gl1d9", 6);
    const auto before = everyTable();
    ASSERT_NE(nullptr, open());
    dates("04/01/2024", "04/30/2024");
    click();
    spin(kPeriod);
    box("Check1")->setChecked(true);
    messages.expect(
        "UNABLE to UPDATE JOURNAL with G/L CODE: 4000\nG/L CODE is LOCKED from "
        "PERIOD:01 to PERIOD:06",
        mb::kAnswerOk);
    click();
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ(0, messages.shown.back().text.indexOf("[ SYSTEM INTEGRITY ]\n"));
    // Unlike a date conflict or a closed period, which leave the screen open for another try, a
    // locked account ends it.
    EXPECT_TRUE(released());
    // The rows after the first with a locked account are not read.
    EXPECT_EQ((std::vector<long long>{1, 2}), host.accountRowsRead);
    EXPECT_EQ(before, everyTable());
}

TEST_F(PanelDialog, TheStatusBarSaysWhatThePostingDidOnceTheScreenHasClosed) {
    framework::testing::StatusBarHost bar;
    // The bar is local to this test while the context belongs to the fixture, so the pointer is
    // set back to null at the end.
    context.host = &bar;
    // One full run from opening to posting. The preview closer is armed just when a sheet is
    // expected, as a refused posting shows none.
    const auto post = [&](bool sheetShown) {
        ASSERT_NE(nullptr, open());
        dates("04/01/2024", "04/30/2024");
        click();
        spin(kPeriod);
        box("Check1")->setChecked(true);
        if (sheetShown)
            whenShown<report::PreviewDialog>([](report::PreviewDialog& p) { p.close(); });
        click();
        EXPECT_TRUE(released());
    };
    document("D1", day(4, 3), "10.00");
    document("D2", day(4, 4), "20.00");
    post(true);
    // The batch number and the count of lines are left open, but the count of documents must be
    // the 2 added above.
    EXPECT_TRUE(QRegularExpression("^Batch \\d+ posted: \\d+ journal lines, 2 documents\\.$")
                    .match(bar.status)
                    .hasMatch())
        << bar.status.toStdString();
    // A refused posting writes nothing and says so after its box.
    document("D3", day(4, 5), "30.00", kSales, kPayables);
    lockAccount(kSales, "gl1d9", 6);
    messages.expect("UNABLE to UPDATE JOURNAL with G/L CODE: 4000", mb::kAnswerOk);
    post(false);
    EXPECT_EQ(QString("Nothing posted."), bar.status);
    EXPECT_TRUE(messages.allAnswered());
    // Cancel after the listing says the same; Cancel before it says nothing.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed);
        // A marker text, so the check can tell a status the screen has cleared from one it has not
        // touched.
        bar.status = "before";
        ASSERT_NE(nullptr, open());
        dates("04/01/2024", "04/30/2024");
        if (listed) click();
        child<ccommandbutton>("cmdExit")->click();
        EXPECT_TRUE(released());
        EXPECT_EQ(listed ? QString("Nothing posted.") : QString(), bar.status);
    }
    context.host = nullptr;
}

TEST_F(PanelDialog, TheUpdateSheetAtTheFirstClickPrintsEveryUnpostedDocumentAndPostsNothing) {
    document("D1", day(4, 3), "10.00");
    document("D2", day(4, 9), "20.00");
    const long long posted = document("D3", day(4, 9), "30.00");
    // Gives D3 the mark that a posting leaves, using the row number document() returned, so the
    // sheet has a document to leave out.
    change("jt001", posted, {{"jt106", Value::character("*")}});
    const auto before = everyTable();
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    ASSERT_NE(nullptr, open());
    dates("04/01/2024", "04/30/2024");
    box("chkUpdateSheet")->setChecked(true);
    int pages = 0;
    // The dialog can be reached while it is open, so its page count is copied out before it is
    // closed.
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        pages = p.pageCount();
        p.close();
    });
    click();
    EXPECT_EQ(1, pages);
    EXPECT_TRUE(released());
    // With the sheet ticked the first click does not ask the host for a listing; it shows the
    // sheet and closes the panel.
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(before, everyTable());
    // The panel is gone without the posting: the status bar says that the
    // sheet posted nothing and how the posting is reached.
    EXPECT_EQ(QString("G/L Update Sheet shown; nothing was posted. To post, press Preview with "
                      "\"G/L Update Sheet\" unticked: the panel then offers Update Journal."),
              bar.status);
    context.host = nullptr;

    // What it printed: the two unposted documents, debit and credit each.
    RecordingUi ui;
    // Runs the panel's logic again without the form, with a recording ui in place of the dialog,
    // so the printed rows can be read one by one.
    GlUpdatePanel panel(session(), journalHost("misc/pa500"), host, ui, company());
    panel.setStart(day(4, 1));
    panel.setEnd(day(4, 30));
    panel.setUpdateSheet(true);
    panel.firstClick();
    ASSERT_EQ(1u, ui.previews.size());
    std::vector<std::string> shown;
    // Joins the first four characters of t101 with t103, a bar and t104. D1 for 10.00 gives a row
    // for 5000 with the amount left of the bar and a row for 2000 with it on the right; D3 gives
    // none.
    for (const Row& r : ui.previews.front().details)
        shown.push_back(r.at("t101").asString().substr(0, 4) + r.at("t103").asString() + "|" +
                        r.at("t104").asString());
    EXPECT_EQ((std::vector<std::string>{
                  "5000        10.00|             ", "2000             |        10.00",
                  "5000        20.00|             ", "2000             |        20.00"}),
              shown);
    EXPECT_TRUE(panel.closed());
    // The cursors opened for the sheet must be closed with the panel, or their aliases would stay
    // taken in the session.
    for (const char* alias : {"header1", "detail1", "detail2"})
        EXPECT_FALSE(session().isOpen(alias)) << alias;
}

}  // namespace
}  // namespace torq::ledger::paneltest

namespace torq::ledger::paneltest {
namespace {

TEST_F(PanelDialog, EachJournalScreensRowGivesItsButtonsBoxesAndPeriod) {
    document("D1", day(4, 3), "10.00");
    // Takes the expected controls from the same table that builds the screens, so a new row is
    // covered without a change here. Rows whose first click is EntrySave are skipped.
    for (const JournalHostConfig& c : journalHosts()) {
        if (c.firstClick == FirstClick::EntrySave) continue;
        SCOPED_TRACE(c.screen);
        ASSERT_NE(nullptr, open(c.screen.c_str()));
        EXPECT_EQ(QString::fromStdString(c.firstCaptions[0]),
                  child<ccommandbutton>("cmdPrint")->text());
        // The second button exists just for rows with two captions, so its absence is a valid
        // result and child() would wrongly fail on it.
        EXPECT_EQ(c.firstCaptions.size() > 1,
                  form_->findChild<ccommandbutton*>("cmdPrint2") != nullptr);
        EXPECT_EQ(QString::fromStdString(c.journalName), child<clabel>("lblJournal")->text());
        if (c.hasDates()) {
            EXPECT_EQ(QString::fromStdString(c.dateLabel), child<clabel>("lblDate")->text());
        }
        EXPECT_EQ(c.hasDates(), form_->findChild<ctextbox*>("txtStart") != nullptr);
        const struct {
            const char* name;
            bool shown;
        } boxes[] = {{"chkEditList", c.boxes.editList},
                     {"chkGLUpdateIntegrationList", c.boxes.integrationList},
                     {"chkUpdateSheet", c.boxes.updateSheet},
                     {"chkHistory", c.boxes.history},
                     {"chkSummary", c.boxes.summary},
                     {"chkNonUpdated", c.boxes.nonUpdated},
                     {"chkDeleteJournal", c.boxes.deleteJournal},
                     {"chkXLS", true},
                     {"chkPDF", true},
                     {"chkPreviousYear", c.years != YearBoxes::None},
                     {"chkFutureYear", c.years == YearBoxes::PreviousAndFuture}};
        for (const auto& b : boxes)
            EXPECT_EQ(b.shown, form_->findChild<ccheckbox*>(b.name) != nullptr) << b.name;
        EXPECT_EQ(QString::fromStdString(c.postingCaption), box(c.postingControl.c_str())->text());
        // Fills the range where the row has date boxes and does not go by cheque numbers, so that
        // the first click is not stopped for want of dates.
        if (c.hasDates() && !c.chequeNumbers) dates("04/01/2024", "04/30/2024");
        if (c.boxes.deleteJournal) box("chkDeleteJournal")->setChecked(true);
        click();
        // Stops the test here if the screen has closed, since the checks below read the controls
        // of the second stage.
        ASSERT_FALSE(released());
        EXPECT_EQ(QString("OK"), child<ccommandbutton>("cmdPrint")->text());
        // The spinner is not moved, so this is the label of the period the screen started at,
        // unless the row says that periods do not apply.
        EXPECT_EQ(QString(c.periodNotApplicable ? "N/A" : "APR'24"), label());
        EXPECT_EQ(!c.periodNotApplicable, child<cspinner>("spn_period")->isVisibleTo(form_.get()));
        child<ccommandbutton>("cmdExit")->click();
        EXPECT_TRUE(released());
    }
    EXPECT_TRUE(messages.shown.empty());
    // at() throws if D1 is gone, so this also shows that ticking chkDeleteJournal and then
    // cancelling removed nothing.
    EXPECT_EQ("", marks().at("D1"));
}

}  // namespace
}  // namespace torq::ledger::paneltest
