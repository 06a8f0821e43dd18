// The customer look-up driven offscreen over a fixture of two companies,
// with scripted message boxes and the forms it opens replaced by recorders
// in the form registry: set-up by mode, defaults, dispatch and results,
// special accounts, filters, the R.O. number, Add, the right-click, the
// header sorts and the detail panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "customers/ui/cu_srch.h"
#include "customers/ui/tests/support/lookup_screen_fixture.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/window_placement.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {
namespace {

using namespace customers::ui::testing;
using framework::ui::FormContext;
namespace mb = framework::mb;

// Each name is registered as a recorder, so that opening the form adds one line to the fixture's
// opened list, the form name followed by its argument, such as "CU_RV 00000|QUOTEADD". The tests
// compare whole lines, so the padding inside an argument counts too.
const char* const kOutsideForms[] = {"CU_AUTO", "CU_RV", "CU_BOAT", "CU_FRM20", "OE800", "ar1_frm"};

// Base of the tests below: a company with its two settings records, the look-up form registered
// and the forms it leads to replaced by recorders. A test adds its customers and settings first
// and then opens the form, since the set-up and, in some modes, a first search take place on
// opening.
class CuSrchTest : public LookupScreenTest<CU_SRCH> {
  protected:
    // The two settings tables get one record each here because setting() replaces a field in the
    // first record and adds none. The record of de002 starts without values, so a test that needs
    // a certain period or status letter sets it itself.
    CuSrchTest() : LookupScreenTest("cu_srch") {
        registerCuSrchForm(registry);
        for (const char* name : kOutsideForms) registerRecorder(name);
        company.add("de001", {{"de100", text(kCompany)}});
        company.add("de002", {});
    }

    // Changes one field in the first record of a settings table. Call it before open(), as the
    // form takes its defaults while it is set up. The cursor is closed again so that the same
    // alias can be used by the next call.
    void setting(const char* table, const char* field, const Value& value) {
        db::Cursor& c = company.session().use(table, "setting");
        c.goTop();
        c.replace(field, value);
        company.session().close("setting");
    }

    // Opens the look-up with a mode, or with no argument at all for std::nullopt, which hands
    // start() a null pointer rather than an empty string. The two differ in the outcome: a form
    // closed without a choice gives "EXIT" when it had a mode and true when it had none. The
    // argument is a local of this call and is gone once it returns.
    CU_SRCH& open(std::optional<QString> mode) {
        QVariant argument = mode ? QVariant(*mode) : QVariant();
        return start(mode ? &argument : nullptr);
    }
};

// Runs through the modes one by one and checks what set-up left on, off, shown or hidden. The near
// misses matter as much as the real modes: "SHOWROOMQUOTEx" is still set up as a showroom quote,
// while "showroomquote" in small letters is set up like a call without a mode.
TEST_F(CuSrchTest, EachModeSetsUpItsCaptionBoxesPanelAndSearch) {
    // One sales and one quotation customer, so that a mode that searches on opening has to list
    // one of the two and not both. Both dates are today's because "CONTRACTS" starts on the
    // last-updated basis and the other searching modes on the as-of basis.
    for (const char* number : {"S-0000001", "Q-0000002"})
        company.customer(
            number, "VIN",
            {{"cu175", Value::date(Date::today())}, {"cu1i7", Value::date(Date::today())}});
    // What a mode should leave behind. The periods column covers the period boxes and the
    // container of the basis boxes, accounts covers the special accounts with the sales-customer
    // box and the R.O. number, and searched means that a list is there without a key having been
    // typed.
    struct Case {
        std::optional<QString> mode;
        const char* caption;
        bool periods;
        bool lastUpdated;
        bool accounts;
        bool addEnabled;
        bool quotationTools;
        bool searched;
    } cases[] = {
        {"SHOWROOMQUOTE", "Customer Look-Up", true, false, false, true, true, true},
        {"SHOWROOMQUOTEx", "Customer Look-Up", true, false, false, true, true, true},
        {"SHOWROOMEDIT", "Customer Look-Up", true, false, false, true, false, true},
        {"SALESADD", "Customer Look-Up", true, false, false, false, false, true},
        {"F10", "Customer Look-Up", true, false, false, false, false, true},
        {"CONTRACTS", "F&I Contracts", true, true, false, false, false, true},
        {"AR INQUIRE", "Customer Look-Up", true, false, true, false, false, false},
        {"AR-ADJUSTMENT", "Customer Look-Up", true, false, true, false, false, false},
        {"GL-CHEQUES", "Customer Look-Up", false, false, true, false, false, false},
        {"MAIN-REMINDERS", "Customer Look-Up", false, false, false, false, false, false},
        {"showroomquote", "Customer Look-Up", false, false, false, false, false, false},
        {std::nullopt, "Customer Look-Up", false, false, false, false, false, false},
    };
    // The list's height without the basis boxes, taken from a call without a mode, serves as the
    // measure for the other modes.
    const int listHeight = open(std::nullopt).lstResults->height();
    form->close();
    for (const Case& c : cases) {
        const std::string mode = c.mode ? c.mode->toStdString() : "(none)";
        CU_SRCH& f = open(c.mode);
        EXPECT_EQ(QString(c.caption), f.windowTitle()) << mode;
        EXPECT_EQ(c.periods, f.Check[0]->isEnabled()) << mode;
        EXPECT_EQ(c.periods, f.cntIndex->isVisible()) << mode;
        // Where periods are offered, one basis box is ticked: last updated for "CONTRACTS", as-of
        // for the others. Where they are not, neither is.
        EXPECT_EQ(c.periods && !c.lastUpdated, f.chkAsOfDate->isChecked()) << mode;
        EXPECT_EQ(c.lastUpdated, f.chkLastUpdated->isChecked()) << mode;
        // The basis boxes' row takes 20 pixels off the list.
        EXPECT_EQ(c.periods ? listHeight - 20 : listHeight, f.lstResults->height()) << mode;
        EXPECT_EQ(c.accounts, f.cntAR->isVisible()) << mode;
        EXPECT_EQ(c.accounts, f.chkSalesCustomer->isVisible() && f.chkSalesCustomer->isEnabled())
            << mode;
        EXPECT_EQ(c.accounts, f.txtRO->isVisible() && f.lblRO->isVisible()) << mode;
        EXPECT_EQ(c.addEnabled, f.cmdAdd->isEnabled()) << mode;
        // A picture button: never a blank bar beside "DISPLAY ALL".
        EXPECT_FALSE(f.cmdAdd->icon().pixmap(16).isNull()) << mode;
        EXPECT_EQ(c.quotationTools, f.cmdExport->isEnabled() && f.txtDate1->isEnabled()) << mode;
        // The flag lrelease is expected to be set where the mode searched on opening. The
        // double-click test relies on the same flag to decide whether it has to type a key first.
        EXPECT_EQ(c.searched, f.lrelease && f.shownRows().size() == 1) << mode;
        // The wording depends on whether a search has run: "1 of 2 Records" after one, "2 Records
        // on file" before.
        EXPECT_EQ(QString(c.searched ? "1 of 2 Records" : "2 Records on file"),
                  f.lblRecCount->text())
            << mode;
        // As tall as designed, where the screen has room for it.
        const int room =
            framework::ui::availableArea(f).height() - framework::ui::frameAllowance(f).height();
        // On a small screen the form may be lower than designed, so the expected height is the
        // smaller of the design and the room left once the window frame is taken off.
        EXPECT_EQ(std::min(designedSize(f).height(), room), f.height()) << mode;
        f.close();
        EXPECT_EQ(c.mode ? QVariant(QString("EXIT")) : QVariant(true), result()) << mode;
    }
}

// Three settings are read on opening. The search key follows de1j8 from 0 to 9, and 10 falls back
// to the last name. The period follows de2f0 from 1 to 6, and 0 and 7 give period 5. The status
// letter is de2b0 without its blanks, so "  B" gives "B", and a blank setting gives "A".
TEST_F(CuSrchTest, TheDefaultKeyPeriodAndStatusLetterComeFromTheCompanySettings) {
    struct Case {
        int de1j8;
        SearchKey key;
        int de2f0;
        int period;  // 1 ... 6
        const char* de2b0;
        const char* letter;
    } cases[] = {{0, SearchKey::Last, 0, 5, "", "A"},    {1, SearchKey::Last, 1, 1, "  B", "B"},
                 {2, SearchKey::First, 2, 2, "C", "C"},  {3, SearchKey::Company, 3, 3, "", "A"},
                 {4, SearchKey::Vin, 4, 4, "", "A"},     {5, SearchKey::StockNo, 6, 6, "", "A"},
                 {6, SearchKey::Licence, 7, 5, "", "A"}, {7, SearchKey::Phone, 5, 5, "", "A"},
                 {8, SearchKey::Vin8, 5, 5, "", "A"},    {9, SearchKey::Vin6, 5, 5, "", "A"},
                 {10, SearchKey::Last, 5, 5, "", "A"}};
    for (const Case& c : cases) {
        setting("de001", "de1j8", number(c.de1j8));
        setting("de002", "de2f0", number(c.de2f0));
        setting("de002", "de2b0", text(c.de2b0));
        // the period follows the setting where the boxes stay disabled too
        CU_SRCH& f = open(QString("MAIN-REMINDERS"));
        EXPECT_TRUE(f.option(c.key)->isChecked()) << c.de1j8;
        // The co-buyer switch makes sense for a name, so it is enabled for the last and first name
        // keys and disabled for the other keys.
        EXPECT_EQ(c.key == SearchKey::Last || c.key == SearchKey::First, f.chk_cobuyer->isEnabled())
            << c.de1j8;
        // Looks at all six boxes, so a second ticked box fails as well as a missing one. Boxes
        // count from 1 and Check from 0: period 5 is Check[4].
        for (int box = 1; box <= 6; ++box)
            EXPECT_EQ(box == c.period, f.Check[size_t(box - 1)]->isChecked()) << c.de2f0;
        EXPECT_EQ(QString(c.letter), f.vehiclestatus1);
        f.close();
    }
}

// Choosing a row does two things: it may open a further form, picked by mode and dealer type, and
// it returns the customer number. The table keeps the two apart, as "SALESEDIT" with dealer type
// "ZZ" opens nothing and still returns the number.
TEST_F(CuSrchTest, ADoubleClickOpensTheNextScreenOfTheModeAndReturnsTheCustomerNumber) {
    const Value today = Value::date(Date::today());
    const long long sales =
        company.customer("S-0000001", "VIN1", {{"cu104", text("SMITH")}, {"cu175", today}});
    const long long quote =
        company.customer("Q-0000002", "VIN2", {{"cu104", text("QUINN")}, {"cu175", today}});
    // The customer number comes back filled with blanks to 17 characters: "S-0000001" has 9 and
    // gets 8 more. Callers that compare it must allow for the padding.
    const QString s = QString("S-0000001").leftJustified(17);
    const QString q = QString("Q-0000002").leftJustified(17);
    // The master forms get the record number right-aligned in 10 places, then a bar and the mode.
    // Record 1 with "SALESEDIT" is nine blanks, "1" and "|SALESEDIT".
    const QString sr = QString::number(sales).rightJustified(10);
    const QString qr = QString::number(quote).rightJustified(10);
    // The mode handed on is not always the mode received: "SALESADD" opens the master form with
    // "SALESEDIT" and "QUOTEADD" opens it with "SHOWROOMQUOTE", since an existing record is opened
    // here. The inquiry forms get the padded customer number instead of a record number. A letter
    // too many, as in "AR INQUIREx", opens nothing.
    struct Case {
        std::optional<QString> mode;
        const char* dealerType;
        QString opened;  // empty: none
        QVariant result;
    } cases[] = {
        {"SALESADD", "NV", "CU_AUTO " + sr + "|SALESEDIT", s},
        {"QUOTEADD", "UV", "CU_AUTO " + qr + "|SHOWROOMQUOTE", q},
        {"SHOWROOMQUOTE", "CY", "CU_AUTO " + qr + "|SHOWROOMQUOTE", q},
        {"SHOWROOMEDIT", "RV", "CU_RV " + sr + "|SHOWROOMEDIT", s},
        {"SALESINQUIRY", "MA", "CU_BOAT " + sr + "|SALESINQUIRY", s},
        {"SALESEDIT", "ZZ", "", s},
        {"SHOWROOMQUOTEx", "NV", "", q},
        {"showroomquote", "NV", "", s},
        {"CONTRACTS", "NV", "", s},
        {"AR INQUIRE", "NV", "ar1_frm " + s, s},
        {"ORDER INQUIRY", "NV", "OE800 " + s, s},
        {"AR INQUIREx", "NV", "", s},
        {"MAIN-REMINDERS", "NV", "", s},
        {std::nullopt, "NV", "", QVariant(true)},
    };
    for (const Case& c : cases) {
        const std::string mode = c.mode ? c.mode->toStdString() : "(none)";
        app.appGlobals.gcdealertype = c.dealerType;
        // The recorder list belongs to the fixture and keeps growing, so it is emptied before each
        // case.
        opened.clear();
        CU_SRCH& f = open(c.mode);
        // The customers carry cu175 but no cu1i7, so the last-updated basis that "CONTRACTS"
        // starts with would find neither. The click moves the search to the as-of basis.
        if (c.mode == "CONTRACTS") f.chkAsOfDate->click();
        // Modes that do not search on opening need a key. "smi" finds SMITH although it is typed
        // in small letters, and leaves QUINN out, so one row is listed either way.
        if (!f.lrelease) type("smi");
        ASSERT_EQ(1u, f.shownRows().size()) << mode;
        f.chooseRow(f.lstResults);  // no row selected: nothing happens
        EXPECT_FALSE(f.isReleased()) << mode;
        selectRow(f.lstResults, 0);
        // The signal is emitted by hand, which reaches the form's handler without a mouse position
        // inside the list.
        emit f.lstResults->doubleClicked(f.lstResults->model()->index(0, 0));
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened) << mode;
        // Without a mode there is no caller to hand a number to, so the form stays open after the
        // double click and is closed here. It then returns true.
        if (!c.mode) {
            EXPECT_FALSE(f.isReleased());
            f.close();
        }
        EXPECT_EQ(c.result, result()) << mode;
    }
}

// The master form is taken out of the registry again after the fixture put its recorder there. The
// user gets one message box, and the customer number is returned as if the form had been opened
// and closed.
TEST_F(CuSrchTest, AFormThatIsNotAvailableLeavesTheLookUpAsAfterAClosedForm) {
    registry.remove("CU_AUTO");
    company.customer("S-0000001", "VIN1", {{"cu175", Value::date(Date::today())}});
    messages.expect("", mb::kAnswerOk);
    CU_SRCH& f = open(QString("SALESEDIT"));
    selectRow(f.lstResults, 0);
    f.chooseRow(f.lstResults);
    EXPECT_EQ(QVariant(QString("S-0000001").leftJustified(17)), result());
    // Without this check the test would also pass if no message had been shown, since an expected
    // box that stays away does not fail by itself at the point of the click.
    EXPECT_TRUE(messages.allAnswered());
}

// An account box stands in for a customer: one click closes the look-up with the bracketed name as
// the result. The name is filled to the same 17 characters as a customer number, so "[INTERNAL]"
// with its 10 characters gets 7 blanks. The two inquiry modes also pass it on to their form.
TEST_F(CuSrchTest, ASpecialAccountIsHandedBackPaddedOrOpensTheInquiryOfItsMode) {
    struct Case {
        const char* mode;
        const char* box;
        QString value;
        QString opened;
    } cases[] = {{"AR INQUIREx", "chkCOD", "[C.O.D.]         ", ""},
                 {"AR-RECEIPT", "chkInternal", "[INTERNAL]       ", ""},
                 {"GL-CHEQUES", "chkMisc", "[OTHER]          ", ""},
                 {"AR INQUIRE", "chkCIA", "[C.I.A.]         ", "ar1_frm [C.I.A.]         "},
                 {"ORDER INQUIRY", "chkCOD", "[C.O.D.]         ", "OE800 [C.O.D.]         "}};
    for (const Case& c : cases) {
        opened.clear();
        CU_SRCH& f = open(QString(c.mode));
        // The box is looked up by its object name, so renaming the widget breaks this line at run
        // time and not when it is compiled.
        f.findChild<framework::ui::ccheckbox*>(c.box)->click();
        EXPECT_EQ(QVariant(c.value), result()) << c.mode;
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened) << c.mode;
    }
}

// Outside the sales modes an empty key is no request for everybody. The rows of the last search
// stay, no message is shown and the cursor goes back to the search field.
TEST_F(CuSrchTest, AnEmptyKeyOutsideTheSalesModesChangesNothing) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    CU_SRCH& f = open(QString("AR-INVOICE"));
    type("smi");
    ASSERT_EQ(QStringList{"V-0000001"}, listed());
    f.txtSearch->setText("");
    f.Command1->click();
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    // Offscreen the window may not be the active one, and then the application has no focus widget
    // at all. That case is let through, while focus on another control fails.
    EXPECT_TRUE(f.txtSearch->hasFocus() || !QApplication::focusWidget());
    EXPECT_TRUE(messages.shown.empty());
}

// The period boxes and the two basis boxes are check boxes that act like radio buttons: a click on
// a ticked box must not leave the group without a tick.
TEST_F(CuSrchTest, PeriodAndBasisClicksKeepOneBoxTickedAndSearchAgain) {
    company.customer("S-0000001", "VIN1", {{"cu175", Value::date(Date::today())}});
    setting("de002", "de2f0", number(3));
    CU_SRCH& f = open(QString("SALESEDIT"));
    ASSERT_EQ(QStringList{"S-0000001"}, listed());
    // Added while the form is open, two days back. The list can show it only by searching again,
    // so the click on the ticked box proves that such a click is not ignored.
    company.customer("S-0000002", "VIN2", {{"cu175", Value::date(Date::today().addDays(-2))}});
    f.Check[2]->click();  // the ticked "Last Week"
    EXPECT_TRUE(f.Check[2]->isChecked());
    EXPECT_EQ(2, int(f.shownRows().size()));
    f.Check[0]->click();  // "Today"
    EXPECT_TRUE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[2]->isChecked());
    EXPECT_EQ(QStringList{"S-0000001"}, listed());
    // With two basis boxes, a click on the ticked one ticks the other. The list empties because
    // neither customer has a cu1i7 date.
    f.chkAsOfDate->click();  // the ticked basis: moves to "Last Updated"
    EXPECT_FALSE(f.chkAsOfDate->isChecked());
    EXPECT_TRUE(f.chkLastUpdated->isChecked());
    EXPECT_EQ(QStringList{}, listed());
    f.chkAsOfDate->click();
    EXPECT_TRUE(f.chkAsOfDate->isChecked());
    EXPECT_FALSE(f.chkLastUpdated->isChecked());
    EXPECT_EQ(QStringList{"S-0000001"}, listed());
}

// The limit is tested on both sides: 1500 records bring no question, 1501 do. The count is that of
// the whole table, with the other company's records and deleted ones in it, and not the number of
// rows that would be listed.
TEST_F(CuSrchTest, AllAndDisplayAllAskAboveFifteenHundredRecordsAndNoChangesNothing) {
    {
        db::Session& s = company.session();
        // One transaction round the 1499 appends writes them with a single commit. The block ends
        // it before the customer below is added as the 1500th record.
        db::Session::Transaction unit(s);
        db::Cursor& c = s.use("cu001", "many");
        for (int i = 0; i < 1499; ++i)
            c.append({{"cu100", text(kOtherCompany)}, {"cu1d9", text("S-OTHER")}});
        s.close("many");
        unit.commit();
    }
    const long long recno =
        company.customer("S-0000001", "VIN1", {{"cu175", Value::date(Date::today())}});
    setting("de002", "de2f0", number(4));
    // 1500 records: no question
    CU_SRCH& f = open(QString("SALESEDIT"));
    f.Check[5]->click();
    EXPECT_TRUE(f.Check[5]->isChecked());
    EXPECT_FALSE(f.Check[3]->isChecked());
    f.Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    f.close();
    // 1501 records, one of them deleted: the question, answered No
    const long long deleted = company.customer("S-0000002", "VIN2");
    {
        db::Cursor& c = company.session().use("cu001", "gone");
        c.go(deleted);
        c.markDeleted();
        company.session().close("gone");
    }
    CU_SRCH& g = open(QString("SALESEDIT"));
    ASSERT_EQ(QStringList{"S-0000001"}, listed());
    EXPECT_EQ(QString("1 of 1501 Records"), g.lblRecCount->text());
    // Added after the list was built. If a "No" still led to a search of all records, this
    // customer would turn up in the list and the check below would fail.
    company.customer("S-0000003", "VIN3");
    // Two answers are queued, one for the "All" box and one for DISPLAY ALL, which ask the same
    // question.
    for (int i = 0; i < 2; ++i)
        messages.expect("ARE YOU SURE YOU WANT TO DISPLAY ALL?", mb::kAnswerNo);
    g.Check[5]->click();
    // The click had already moved the tick before the question was answered, so "No" has to put it
    // back on the box that was ticked before, the fourth.
    EXPECT_TRUE(g.Check[3]->isChecked());
    EXPECT_FALSE(g.Check[5]->isChecked());
    g.Command3->click();
    EXPECT_EQ(QStringList{"S-0000001"}, listed());
    ASSERT_EQ(2u, messages.shown.size());
    // The second button is the default, so pressing Enter without reading means "No".
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    // "All" ticked already and answered No stays ticked
    messages.expect("DISPLAY ALL", mb::kAnswerYes);
    g.Check[5]->click();
    // Two rows and not three: S-0000001 and the newly added S-0000003. The deleted S-0000002
    // counts towards the limit but is not listed.
    EXPECT_EQ(2, int(g.shownRows().size()));
    messages.expect("DISPLAY ALL", mb::kAnswerNo);
    g.Check[5]->click();
    EXPECT_TRUE(g.Check[5]->isChecked());
    (void)recno;
}

// What is typed is trimmed, put in capitals and filled with zeros to seven places: "  12a "
// becomes "000012A" and "77" becomes "0000077". An order number that is in both order tables is
// taken from oe001h, so "000012A" leads to V-0000002 and not to V-0000001.
TEST_F(CuSrchTest, TheRoNumberIsPaddedAndFoundAmongTheClosedOrdersFirst) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("OPEN")}});
    company.customer("V-0000002", "VIN2", {{"cu104", text("CLOSED")}});
    company.add(
        "oe001",
        {{"oe100", text(kCompany)}, {"oe101", text("000012A")}, {"oe154", text("V-0000001")}});
    company.add(
        "oe001h",
        {{"oe100", text(kCompany)}, {"oe101", text("000012A")}, {"oe154", text("V-0000002")}});
    company.add(
        "oe001",
        {{"oe100", text(kCompany)}, {"oe101", text("0000077")}, {"oe154", text("V-0000001")}});
    company.add(
        "oe001",
        {{"oe100", text(kCompany)}, {"oe101", text("0000099")}, {"oe154", text("V-0000404")}});
    CU_SRCH& f = open(QString("AR-RECEIPT"));
    // The order of the cases matters. "77" leaves V-0000001 in the list, and the next two must
    // leave it there: "55" is no order at all, and "99" is an order whose customer V-0000404 is
    // not on file.
    struct Case {
        const char* typed;
        QStringList expected;
    } cases[] = {{"  12a ", {"V-0000002"}},
                 {"77", {"V-0000001"}},
                 {"55", {"V-0000001"}},
                 {"99", {"V-0000001"}}};
    for (const Case& c : cases) {
        f.txtRO->setFocus();
        f.txtRO->setText(c.typed);
        // Return in the field starts the look-up of the order; setting the text alone is not
        // relied on.
        QTest::keyClick(f.txtRO, Qt::Key_Return);
        EXPECT_EQ(c.expected, listed()) << c.typed;
        EXPECT_EQ(QString("1 of 2 Records"), f.lblRecCount->text());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Add passes "00000" where an existing customer's record number would stand, and a mode that says
// add: "SALESADD" from the showroom edit, "QUOTEADD" from the quotations. The look-up then returns
// "EXIT" and no customer number, even when the dealer type has no master form to open.
TEST_F(CuSrchTest, AddOpensTheMasterFormForANewRecordAndReturnsExit) {
    struct Case {
        const char* mode;
        const char* dealerType;
        QString opened;
    } cases[] = {{"SHOWROOMEDIT", "NV", "CU_AUTO 00000|SALESADD"},
                 {"SHOWROOMQUOTE", "RV", "CU_RV 00000|QUOTEADD"},
                 {"SHOWROOMEDITx", "ZZ", ""}};
    for (const Case& c : cases) {
        app.appGlobals.gcdealertype = c.dealerType;
        opened.clear();
        CU_SRCH& f = open(QString(c.mode));
        f.cmdAdd->click();
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened) << c.mode;
        EXPECT_EQ(QVariant(QString("EXIT")), result()) << c.mode;
    }
}

// Takes the arguments from the registered menu entries instead of writing them down again, so a
// changed argument in the menu that loses the Add button is noticed here.
TEST_F(CuSrchTest, TheMainMenusLookUpsOfferAddWhereTheyAddCustomers) {
    app.appGlobals.gcdealertype = "NV";
    shell::ScreenRegistry screens;
    registerCuSrchScreens(screens);
    struct Case {
        const char* caption;
        bool addEnabled;
        QString added;  // what Add opens
    } cases[] = {
        {"Customer and Deal Master File", true, "CU_AUTO 00000|SALESADD"},
        {"Showroom Quotations", true, "CU_AUTO 00000|QUOTEADD"},
        {"Sales Inquiry", false, ""},
    };
    const std::vector<shell::ScreenEntry> sales = screens.entries(shell::MenuFamily::Main, "Sales");
    for (const Case& c : cases) {
        // The entry is found by its caption. The ASSERT below stops the test when there is none,
        // because the iterator would then be the end of the list and must not be read.
        const auto entry = std::find_if(sales.begin(), sales.end(),
                                        [&](const auto& e) { return e.caption == c.caption; });
        ASSERT_NE(sales.end(), entry) << c.caption;
        opened.clear();
        CU_SRCH& f = open(entry->argument);
        EXPECT_EQ(c.addEnabled, f.cmdAdd->isEnabled()) << c.caption;
        if (!c.addEnabled) {
            f.close();
            continue;
        }
        f.cmdAdd->click();
        EXPECT_EQ(QStringList{c.added}, opened) << c.caption;
    }
}

// The main window's form area on a 1024x768 screen, and its status bar.
struct FormArea : framework::ui::FormHost {
    // Adopting does nothing and no form is reported as open or active: a test needs a size and a
    // status bar from the host, not the handling of windows.
    void adoptForm(framework::ui::cbaseform*) override {}
    QSize displaySize() const override { return room.size(); }
    QList<framework::ui::cbaseform*> openForms() const override { return {}; }
    framework::ui::cbaseform* activeForm() const override { return nullptr; }
    // Keeps the last text alone, so a test sees what the status bar shows now and not the texts
    // that were replaced on the way.
    void setStatusText(const QString& text) override { status = text; }
    QRect areaOnScreen() const override { return room; }
    // The area in screen coordinates: 1008 by 621 pixels with its corner at 8, 56. displaySize()
    // and areaOnScreen() both come from it, so they cannot disagree.
    QRect room{8, 56, 1008, 621};
    QString status;
};

// The area is used for its measures and is not set as the form's host. The designed size plus the
// window frame has to fit into 1008 by 621.
TEST_F(CuSrchTest, EveryModeFitsTheFormAreaOfA1024x768ScreenWithoutScrolling) {
    company.customer("Q-0000001", "", {{"cu175", Value::date(Date::today())}});
    const FormArea area;
    for (const char* mode : {"FI-QUICKQUOTE", "SHOWROOMQUOTE", "SALESEDIT", "AR INQUIRE",
                             "CONTRACTS", "MAIN-REMINDERS"}) {
        CU_SRCH& f = open(QString(mode));
        const QSize frame = framework::ui::frameAllowance(f);
        const QSize needed = designedSize(f);
        EXPECT_LE(needed.width() + frame.width(), area.room.width()) << mode;
        EXPECT_LE(needed.height() + frame.height(), area.room.height()) << mode;
        // Every row's controls at their size: nothing is squeezed below it.
        EXPECT_GE(needed.height(), f.layout() ? f.layout()->minimumSize().height() : 0) << mode;
        f.close();
    }
}

// Select and a double click share their result, the customer number of the row. Select without a
// row leaves the form open, and Cancel ignores a selected row. Without a mode Select is disabled,
// as there is no caller waiting for a number.
TEST_F(CuSrchTest, SelectTakesTheSelectedRowAsADoubleClickAndCancelGivesExit) {
    company.customer("S-0000001", "VIN1", {{"cu104", text("SMITH")}});
    company.customer("S-0000002", "VIN2", {{"cu104", text("SMYTHE")}});
    struct Case {
        std::optional<QString> mode;
        int row;  // selected in the main list; -1 none
        bool cancel;
        QVariant result;  // null: the selected row's customer number
        bool closed;
    } cases[] = {
        {QString("FI-QUICKQUOTE"), 1, false, QVariant(), true},
        {QString("FI-QUICKQUOTE"), -1, false, QVariant(), false},
        {QString("FI-QUICKQUOTE"), 0, true, QString("EXIT"), true},
        {std::nullopt, 0, true, QVariant(true), true},
    };
    for (const Case& c : cases) {
        const std::string name = (c.mode ? c.mode->toStdString() : "(none)") +
                                 (c.cancel ? " Cancel" : " Select") + std::to_string(c.row);
        CU_SRCH& f = open(c.mode);
        EXPECT_EQ(c.mode.has_value(), f.cmdSelect->isEnabled()) << name;
        EXPECT_TRUE(f.cmdCancel->isEnabled()) << name;
        f.optSearch->setValue(1);
        type("SM");
        ASSERT_EQ(2u, f.shownRows().size()) << name;
        if (c.row >= 0) selectRow(f.lstResults, c.row);
        // Worked out before the click, because the click may close the form whose rows are read
        // here. The number is taken as the row holds it, without trimming, since the result must
        // match it to the last blank.
        const QVariant expected =
            c.result.isValid() || c.row < 0
                ? c.result
                : QVariant(QString::fromStdString(f.shownRows()[size_t(c.row)].cu1d9));
        (c.cancel ? f.cmdCancel : f.cmdSelect)->click();
        EXPECT_EQ(c.closed, f.isReleased()) << name;
        if (c.closed) {
            EXPECT_EQ(expected, result()) << name;
        }
        // The case without a selected row leaves the form open, so it is closed before the next
        // one is opened.
        if (!f.isReleased()) f.close();
    }
    EXPECT_TRUE(opened.isEmpty());
}

// A control without a caption has nothing for a screen reader to read out, so its tip has to be
// its accessible name as well.
TEST_F(CuSrchTest, TheControlsWithoutACaptionAreNamedByTheirTips) {
    CU_SRCH& f = open(QString("FI-QUICKQUOTE"));
    struct Case {
        QWidget* control;
        const char* tip;
    } cases[] = {{f.chk_cobuyer, "Search by Co-Buyer"}, {f.cmdAdd, "Add"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.tip, c.control->toolTip().toStdString()) << c.tip;
        EXPECT_EQ(c.tip, c.control->accessibleName().toStdString()) << c.tip;
    }
    // The VIN column's heading keeps its caption and tells what else it shows.
    EXPECT_EQ("VIN", f.headers[0]->text().toStdString());
    EXPECT_TRUE(f.headers[0]->toolTip().contains("customer number"));
}

// The cases build on each other: the note for "99999" must give way to the form's title when SMITH
// is found, and come back with the new key for "JONES". No message box may appear for a key that
// finds nobody.
TEST_F(CuSrchTest, AKeyThatFindsNobodyIsSaidOnTheStatusBarUntilASearchFindsSomeone) {
    company.customer("S-0000001", "VIN1", {{"cu104", text("SMITH")}});
    FormArea area;
    // The host has to be set before the form is opened, so that the texts of the set-up go to this
    // status bar too.
    context.host = &area;
    CU_SRCH& f = open(QString("FI-QUICKQUOTE"));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    struct Case {
        const char* typed;
        QString status;
    } cases[] = {
        {"99999", "No customer found for \"99999\"."},
        {"SMITH", "Customer Look-Up"},
        {"JONES", "No customer found for \"JONES\"."},
    };
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(c.status.toStdString(), area.status.toStdString()) << c.typed;
    }
    EXPECT_TRUE(messages.shown.empty());
    f.close();
    // The host is a local of this test, so the pointer is cleared before the area goes out of
    // scope.
    context.host = nullptr;
}

// A company without a customer, looked up where the mode offers no Add
// (invoice entry), is told where customers are added; with a customer on
// file, or where Add is offered, nothing of the kind is said.
TEST_F(CuSrchTest, WithNoCustomerAndNoAddTheStatusBarSaysWhereCustomersAreAdded) {
    const std::string hint =
        "No customer is on file yet: customers are added in Sales > Customer and Deal Master "
        "File.";
    FormArea area;
    context.host = &area;
    // The case with a customer comes last because the customer stays on file for the cases after
    // it.
    struct Case {
        const char* mode;
        bool customer;
        std::string status;
    } cases[] = {
        {"AR-INVOICE", false, hint},
        {"SHOWROOMEDIT", false, "Customer Look-Up"},
        {"AR-INVOICE", true, "Customer Look-Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.customer) company.customer("S-0000001", "VIN1", {{"cu104", text("SMITH")}});
        CU_SRCH& f = open(QString(c.mode));
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(c.status, area.status.toStdString());
        // A key typed finds nobody: still where customers are added.
        if (c.status == hint) {
            // With an empty file the usual "No customer found" note would be true but of little
            // help, so the hint about where to add customers goes before it.
            type("SMITH");
            EXPECT_EQ(c.status, area.status.toStdString());
        }
        f.close();
    }
    context.host = nullptr;
}

// Invoice Entry's Add on a company with one customer: the look-up lists
// nobody until DISPLAY ALL, and its count says so rather than "0 of 1"
// (read as none found); once listed, it counts what the list shows.
TEST_F(CuSrchTest, TheCountSaysWhatIsOnFileBeforeASearchAndWhatIsListedAfter) {
    // One customer on file and a mode that lists nobody on opening. The label goes through three
    // states: "1 Records on file" before a search, "1 of 1 Records" after DISPLAY ALL and "0 of 1
    // Records" after a key that finds nobody.
    company.customer("S-1000000", "S-1000000", {{"cu104", text("BROOK")}});
    CU_SRCH& f = open(QString("AR-INVOICE"));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(QString("1 Records on file"), f.lblRecCount->text());
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ(QStringList{"S-1000000"}, listed());
    EXPECT_EQ(QString("1 of 1 Records"), f.lblRecCount->text());
    // A key that finds nobody lists nothing: none of the one on file.
    type("NOBODY");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(QString("0 of 1 Records"), f.lblRecCount->text());
    f.close();
}

// Invoice Entry's look-up leaves a customer without a vehicle out of its
// search unless the sales-customer box is ticked: the status bar says so,
// naming her when the list is empty, counting beside those listed, and
// "No customer found" only when the search reached nobody. DISPLAY ALL,
// which lists her, and each later search replace the note.
TEST_F(CuSrchTest, InvoiceEntrysLookUpSaysWhichBoxListsTheCustomerWithoutAVehicle) {
    const Value today = Value::date(Date::today());
    // The empty second argument means no V.I.N. The three name parts are filled so that the note
    // has to put them together as "CLARA M DUNN".
    company.customer("S-1000000", "",
                     {{"cu102", text("CLARA")},
                      {"cu103", text("M")},
                      {"cu104", text("DUNN")},
                      {"cu175", today}});
    company.customer("S-1000001", "1HGCM82633A004352", {{"cu104", text("DOE")}, {"cu175", today}});
    FormArea area;
    context.host = &area;
    CU_SRCH& f = open(QString("AR-INVOICE"));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Types with key events as a user would. The old key is selected first, so the new one
    // replaces it instead of being added to its end.
    const auto search = [&](const char* typed) {
        f.txtSearch->setFocus();
        f.txtSearch->selectAll();
        QTest::keyClicks(f.txtSearch, typed);
        QTest::keyClick(f.txtSearch, Qt::Key_Return);
    };
    // Clicks 5 pixels from the left edge at half height, where a check box has its square. The
    // middle of a wide box may lie beside its caption, where Qt does not take the click.
    const auto click = [](QWidget* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    };
    const std::string title = "Customer Look-Up";
    const std::string named =
        "CLARA M DUNN has no vehicle on file, so is not listed: tick \"Include ALL Customer UPS "
        "with NO VIN Defined and/or Updated\" to list the customer.";
    search("DUNN");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ("0 of 2 Records", f.lblRecCount->text().toStdString());
    EXPECT_EQ(named, area.status.toStdString());
    // The note is of use when it can be read in one piece, so it must stay below 1000 pixels, a
    // little less than the 1008 of the form area.
    EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(area.status), 1000);
    // "All" for "Last Year": the account search takes no period.
    click(f.Check[5]);
    ASSERT_TRUE(f.Check[5]->isChecked());
    EXPECT_EQ(named, area.status.toStdString());
    // "D" fits both DUNN and DOE. DOE is listed, so the note counts the customer left out and does
    // not name her.
    search("D");
    EXPECT_EQ(QStringList{"S-1000001"}, listed());
    EXPECT_EQ(
        "1 customer without a vehicle is not listed: tick \"Include ALL Customer UPS with NO VIN "
        "Defined and/or Updated\" to list it.",
        area.status.toStdString());
    search("NOBODY");
    EXPECT_EQ("No customer found for \"NOBODY\".", area.status.toStdString());
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ((QStringList{"S-1000000", "S-1000001"}), listed());
    EXPECT_EQ(title, area.status.toStdString());
    // Brings the note back after DISPLAY ALL had cleared it, so that the click on the box below
    // starts from the state in which a user would read it.
    search("DUNN");
    EXPECT_EQ(named, area.status.toStdString());
    // The box the note names lists her.
    click(f.chkSalesCustomer);
    // Ticking the box repeats the search with the key still in the field: DUNN is listed now and
    // DOE, who does not match, is not. With nobody left out, the title returns to the status bar.
    ASSERT_TRUE(f.chkSalesCustomer->isChecked());
    EXPECT_EQ(QStringList{"S-1000000"}, listed());
    EXPECT_EQ(title, area.status.toStdString());
    f.close();
    // Where the look-up offers no such box, the way a customer gets a vehicle.
    CU_SRCH& plain = open(std::nullopt);
    QApplication::setActiveWindow(&plain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    type("dunn");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(
        "CLARA M DUNN has no vehicle on file, so is not listed: give the customer a V.I.N. on "
        "the Vehicle page of Sales > Customer and Deal Master File.",
        area.status.toStdString());
    plain.close();
    context.host = nullptr;
}

// The status form is about a vehicle, so a customer without one gives nothing to open. The form is
// opened beside the look-up, which stays open and returns no result.
TEST_F(CuSrchTest, ARightClickOpensTheStatusFormExceptOnCustomersWithoutAVehicle) {
    const Value today = Value::date(Date::today());
    company.customer("S-0000001", "", {{"cu104", text("NOVIN")}, {"cu175", today}});
    const long long withVin =
        company.customer("S-0000002", "1VIN",
                         {{"cu104", text("NOVA")}, {"cu1e4", text("2TRADE")}, {"cu175", today}});
    CU_SRCH& f = open(QString("AR-INVOICE"));
    // In this mode customers without a vehicle are listed only with this box ticked, and the test
    // needs one of them in the list.
    f.chkSalesCustomer->click();
    type("nov");
    // The row numbers used below depend on this order: row 0 has a vehicle, row 1 has none.
    ASSERT_EQ((QStringList{"S-0000002", "S-0000001"}), listed());
    f.rightClick(f.lstResults);  // no row selected
    selectRow(f.lstResults, 1);  // "S-0000001" stands in the VIN column
    f.rightClick(f.lstResults);
    EXPECT_EQ(QStringList{}, opened);
    selectRow(f.lstResults, 0);
    f.rightClick(f.lstResults);
    // The record number goes out as it is, not filled to 10 places as it is for the master forms.
    EXPECT_EQ(QStringList{"CU_FRM20 " + QString::number(withVin)}, opened);
    EXPECT_FALSE(f.isReleased());
    // the trade-in list: a row found by its trade-in VIN
    f.optSearch->button(3)->click();
    type("2TR");
    ASSERT_EQ(1, int(f.tradeRows().size()));
    selectRow(f.lstResultsTRADE, 0);
    f.rightClick(f.lstResultsTRADE);
    EXPECT_EQ(2, int(opened.size()));
}

// The salespeople are added as ZED, AL and one of the other company. The list must show AL before
// ZED, leave out XX, fill each code to 5 characters and end with 5 blanks, which stand for no
// filter.
TEST_F(CuSrchTest, TheCoBuyerSwitchFollowsTheKeyAndTheSalespersonListEndsWithABlank) {
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("ZED")}, {"sp202", text("ZED Z")}});
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("AL A")}});
    company.add("sp002", {{"sp200", text(kOtherCompany)}, {"sp201", text("XX")}});
    company.customer("S-0000001", "VIN1", {{"cu104", text("ONE")}, {"cu171", text("AL")}});
    company.customer("S-0000002", "VIN2", {{"cu104", text("TWO")}, {"cu171", text("ZED")}});
    CU_SRCH& f = open(QString("SALESEDIT"));
    ASSERT_EQ(3, f.cmbSman->count());
    EXPECT_EQ(QString("AL   "), f.cmbSman->itemText(0));
    EXPECT_EQ(QString("ZED  "), f.cmbSman->itemText(1));
    EXPECT_EQ(QString(5, ' '), f.cmbSman->itemText(2));
    // Ticked first to show that changing to a key that is no name clears the tick as well as
    // disabling the box. Going back to the last name enables it again but does not bring the tick
    // back.
    f.chk_cobuyer->setChecked(true);
    f.option(SearchKey::Vin)->click();
    EXPECT_FALSE(f.chk_cobuyer->isChecked());
    EXPECT_FALSE(f.chk_cobuyer->isEnabled());
    f.option(SearchKey::Last)->click();
    EXPECT_TRUE(f.chk_cobuyer->isEnabled());
    EXPECT_FALSE(f.chk_cobuyer->isChecked());
    // The two customers have no dates, so a period would leave them out. "All" takes the period
    // away and lets the salesperson alone decide.
    f.Check[5]->click();
    for (const auto& [item, expected] : {std::pair{0, QStringList{"S-0000001"}},
                                         std::pair{2, QStringList{"S-0000002", "S-0000001"}}}) {
        f.cmbSman->setCurrentIndex(item);
        // In Qt setCurrentIndex() does not emit activated(), which is kept for a choice made by
        // the user, so the signal is sent by hand.
        emit f.cmbSman->activated(item);
        EXPECT_EQ(expected, listed()) << item;
    }
}

// The panel is filled when a row is selected, from the customer's record and not from the list.
// The three customers have all, some and hardly any of the fields filled.
TEST_F(CuSrchTest, TheDetailPanelShowsTheSelectedRecordReadAfresh) {
    company.customer("S-0000001", "VIN1",
                     {{"cu104", text("Smith")},
                      {"cu102", text(" Ann")},
                      {"cu145", number(2015)},
                      {"cu146", text("FORD")},
                      {"cu147", text("F-150")},
                      {"cu148", text("XLT")},
                      {"cu195", number(36)},
                      {"cu194", money("123.40")},
                      {"cu193", money("4.5")},
                      {"cu112", text("555-1234")}});
    company.customer("S-0000002", "VIN2",
                     {{"cu104", text("Smyth")}, {"cu196", number(20000)}, {"cu146", text("KIA")}});
    company.customer("S-0000003", "VIN3", {{"cu104", text("Smithers")}, {"cu105", text("ACME")}});
    CU_SRCH& f = open(QString("SALESEDIT"));
    f.Check[5]->click();
    ASSERT_EQ(3, int(f.shownRows().size()));
    // Before a row is selected each label of the panel shows a dash, also when the list has rows.
    for (auto* label : f.lblSTATUS) EXPECT_EQ(QString("-"), label->text());
    // Parts are joined by blanks even when they are empty, so the blanks are part of what is
    // expected. KIA without year, model and trim gives " KIA  ", and no vehicle data at all gives
    // three blanks. Terms are months, a blank and kilometres: "36 Mths " or " 20000 Kms". A zero
    // payment or rate is left empty and not shown as 0.00.
    struct Case {
        const char* number;
        QString name, vehicle, payment, terms, rate;
    } cases[] = {{"S-0000001", "Ann Smith", "2015 FORD F-150 XLT", "$123.40", "36 Mths ", "4.50%"},
                 {"S-0000002", " Smyth", " KIA  ", "", " 20000 Kms", ""},
                 {"S-0000003", " Smithers", "   ", "", " ", ""}};
    for (const Case& c : cases) {
        const auto& rows = f.shownRows();
        // The row is searched by number because the list is not in the order in which the
        // customers were added. The row holds the number with its padding, so it is trimmed before
        // comparing.
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const LookupRow& r) {
            return QString::fromStdString(r.cu1d9).trimmed() == c.number;
        });
        selectRow(f.lstResults, int(it - rows.begin()));
        EXPECT_EQ(c.name, f.lblSTATUS[1]->text()) << c.number;
        EXPECT_EQ(c.vehicle, f.lblSTATUS[13]->text()) << c.number;
        EXPECT_EQ(c.payment, f.lblSTATUS[15]->text()) << c.number;
        EXPECT_EQ(c.terms, f.lblSTATUS[16]->text()) << c.number;
        EXPECT_EQ(c.rate, f.lblSTATUS[17]->text()) << c.number;
    }
    // a new search keeps the panel; the next selection reads the record again
    f.Check[5]->click();
    EXPECT_EQ(QString(" Smithers"), f.lblSTATUS[1]->text());
    {
        db::Cursor& c = company.session().use("cu001", "edit");
        // Record 3 is S-0000003, the third customer added above. The change is made behind the
        // form's back, so the new name can only reach the panel from the table.
        c.go(3);
        c.replace("cu105", "ACME RENAMED");
        company.session().close("edit");
    }
    ASSERT_EQ(QString("S-0000003"), QString::fromStdString(f.shownRows()[0].cu1d9).trimmed());
    // Selecting another row first makes the selection of row 0 a change, which is what has the
    // panel filled again.
    selectRow(f.lstResults, 1);
    selectRow(f.lstResults, 0);
    EXPECT_EQ(QString("ACME RENAMED"), f.lblSTATUS[0]->text());
}

// A header click has to reorder all rows of the search and leave the count as it was.
TEST_F(CuSrchTest, AHeaderClickSortsTheSearchResultAfreshAndKeepsTheCount) {
    company.customer("S-0000001", "VIN9", {{"cu102", text("Zoe")}, {"cu171", text("B")}});
    company.customer("S-0000002", "VIN1", {{"cu105", text("Acme")}, {"cu171", text("C")}});
    company.customer("S-0000003", "VIN5", {{"cu102", text("Bob")}, {"cu171", text("A")}});
    CU_SRCH& f = open(QString("SALESEDIT"));
    f.Check[5]->click();
    // Before a header is clicked the rows stand as VIN9, VIN5, VIN1. None of the three sorts below
    // gives this order, so a click that did nothing would be seen.
    ASSERT_EQ((QStringList{"S-0000001", "S-0000003", "S-0000002"}), listed());
    // Header 2 gives Acme, Bob, Zoe, header 6 orders by the salesperson A, B, C and header 1 by
    // VIN1, VIN5, VIN9. Headers 2 and 1 lead to the same order of customers, so header 6 stands
    // between them and each click has to change the list.
    struct Case {
        int header;
        QStringList expected;
    } cases[] = {{2, {"S-0000002", "S-0000003", "S-0000001"}},
                 {6, {"S-0000003", "S-0000001", "S-0000002"}},
                 {1, {"S-0000002", "S-0000003", "S-0000001"}}};
    for (const Case& c : cases) {
        // The cases number the headers from 1, the array counts from 0.
        f.headers[size_t(c.header - 1)]->click();
        EXPECT_EQ(c.expected, listed()) << c.header;
        EXPECT_EQ(QString("3 of 3 Records"), f.lblRecCount->text());
    }
}

}  // namespace
}  // namespace torq::customers::ui
