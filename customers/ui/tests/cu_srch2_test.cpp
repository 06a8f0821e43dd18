// The service and parts customer look-up driven offscreen over a fixture
// of two companies in one database and a second company folder, with
// scripted message boxes and the screens it opens replaced by recorders in
// the form registry: set-up by mode, results and dispatch, the service
// list of the inter-company modes, the vehicle list, "DISPLAY ALL", the
// count, the heading sorts and the detail panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "customers/ui/cu_srch2.h"
#include "customers/ui/tests/support/lookup_screen_fixture.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/window_placement.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers::ui {
namespace {

using namespace customers::ui::testing;
using framework::ui::cgrid;
using framework::ui::FormContext;
namespace mb = framework::mb;

// The screens the look-up can open. Each is registered as a recorder, so a test sees the screen's
// name and argument in "opened" instead of a real window.
const char* const kScreens[] = {"CU_AUTO", "CU_RV",   "CU_BOAT", "CU_AUTOX",
                                "CU_RVX",  "CU_PART", "SH_FRM"};

// Customer numbers are returned at a fixed width of 17: "V-0000001" is followed by eight blanks.
QString padded(const char* number) {
    return QString(number).leftJustified(17);
}
// Record numbers go to the opened screens right-aligned in 10 characters, so record 1 is nine
// blanks and "1".
QString recnoText(long long recno) {
    return QString::number(recno).rightJustified(10);
}

// Fixture for the look-up. A test sets the application's globals, opens the screen in a mode,
// searches with type() and reads the lists. After a choice or a close it takes the returned value
// from result() and the screens opened on the way from "opened".
class CuSrch2Test : public LookupScreenTest<CU_SRCH2> {
  protected:
    // Registers the real look-up and recorders for the screens behind it. Both companies get a
    // settings row in de001 here, because setting() changes a row and never adds one.
    CuSrch2Test() : LookupScreenTest("misc/cu_srch2") {
        app.appGlobals.gcintercompanyap = kSecondFolder;
        registerCuSrch2Form(registry);
        for (const char* name : kScreens) registerRecorder(name);
        company.add("de001", {{"de100", text(kCompany)}});
        company.add("de001", {{"de100", text(kCompany)}}, true);
    }

    // Changes a field in the first settings row of the own or the second company. A test calls it
    // before opening the look-up that is to work with the new value.
    void setting(const char* field, const Value& value, bool second = false) {
        db::Session& s = second ? company.secondSession() : company.session();
        db::Cursor& c = s.use("de001", "setting");
        c.goTop();
        c.replace(field, value);
        s.close("setting");
    }

    // The mode is the look-up's whole argument. start() gets the address of a local variant, which
    // lasts only for this call.
    CU_SRCH2& open(const QString& mode) {
        QVariant argument(mode);
        return start(&argument);
    }

    // The stock numbers, column 7 of the vehicle list, in the order shown. Vehicles are told apart
    // by stock number in these tests.
    QStringList stockListed() const {
        QStringList out;
        const QAbstractItemModel* rows = form->lstResultsVEHICLES->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->index(r, 7).data().toString().trimmed();
        return out;
    }

    // Adds a vehicle with its id, VIN and stock number. Further fields, such as ve119 for an
    // inactive vehicle, go in "more".
    long long vehicle(const char* id, const char* vin, const char* stock,
                      db::FieldValues more = {}) {
        db::FieldValues values = {
            {"ve100", text(id)}, {"ve107", text(vin)}, {"ve111", text(stock)}};
        values.insert(values.end(), more.begin(), more.end());
        return company.add("ve001", values);
    }
};

TEST_F(CuSrch2Test, EachModeSetsUpItsBoxesButtonsHeadingAndWidth) {
    // "usable" means that both the service and the parts box can be changed; "salesBox" that the
    // sales customer box is visible and enabled. The first heading follows the ticks: "VIN" where
    // Service alone is ticked, "Customer No." as soon as Parts is. The last row shows that modes
    // are case-sensitive: "service_edit" behaves like "OTHER".
    struct Case {
        const char* mode;
        bool service, parts, usable, add, salesBox;
        const char* heading;
        bool narrow;
    } cases[] = {
        {"APPOINTMENTx", true, false, false, false, true, "VIN", false},
        {"APPOINTMENTxIC", true, false, false, false, true, "VIN", false},
        {"SERVICE_EDIT", true, false, false, true, false, "VIN", false},
        {"SERVICE_EDITx", true, false, false, true, false, "VIN", false},
        {"SERVICE_EDITxIC", true, false, false, true, false, "VIN", false},
        {"PURCHASE_ENTRY", true, false, false, false, false, "VIN", false},
        {"PURCHASE_ENTRYxIC", true, false, false, false, false, "VIN", false},
        // A document's parts buyer may be added where he is looked up.
        {"PARTS_EDIT", false, true, true, true, true, "Customer No.", false},
        {"PARTS_EDITx", false, true, true, true, true, "Customer No.", false},
        {"ARcustomerpay", true, false, true, false, false, "VIN", false},
        {"ARwarranty", false, true, true, false, false, "Customer No.", false},
        {"SHIPTO_FORM", false, true, false, false, false, "Customer No.", false},
        {"MAIN_MENU", true, true, true, false, false, "Customer No.", true},
        {"MAIN_MENUxIC", true, true, true, false, false, "Customer No.", true},
        {"CUSTOMER_INFO", true, true, true, false, false, "Customer No.", true},
        {"CUSTOMER_INFOx", true, true, true, false, false, "Customer No.", true},
        {"OTHER", true, true, true, false, false, "Customer No.", false},
        {"OE2FORM", true, true, true, false, false, "Customer No.", false},
        {"ADJUSTMENTxIC", true, true, true, false, false, "Customer No.", false},
        {"service_edit", true, true, true, false, false, "Customer No.", false},
    };
    // "OTHER" is the measure for the wide modes. It is opened and closed once before the loop to
    // take its width.
    const int designWidth = designedSize(open("OTHER")).width();
    form->close();
    // If the plain width were 900 itself, the checks below could not tell a narrow mode from a
    // wide one.
    EXPECT_NE(900, designWidth);
    for (const Case& c : cases) {
        CU_SRCH2& f = open(c.mode);
        EXPECT_EQ(QString("Customer Look-Up"), f.windowTitle()) << c.mode;
        EXPECT_TRUE(f.cntDatabase->isVisible()) << c.mode;
        EXPECT_EQ(c.service, f.chkService->isChecked()) << c.mode;
        EXPECT_EQ(c.parts, f.chkParts->isChecked()) << c.mode;
        EXPECT_EQ(c.usable, f.chkService->isEnabled() && f.chkParts->isEnabled()) << c.mode;
        EXPECT_EQ(c.add, f.cmdAdd->isVisible()) << c.mode;
        EXPECT_EQ(c.salesBox, f.chkSalesCustomer->isVisible() && f.chkSalesCustomer->isEnabled())
            << c.mode;
        EXPECT_EQ(QString(c.heading), f.headers[0]->text()) << c.mode;
        // As wide as designed, where the screen has room for it.
        const int room =
            framework::ui::availableArea(f).width() - framework::ui::frameAllowance(f).width();
        // The narrow modes are held at 900; the others are at least as wide as
        // the plainest mode, wider where a mode shows more in a row.
        if (c.narrow)
            EXPECT_EQ(900, designedSize(f).width()) << c.mode;
        else
            EXPECT_LE(designWidth, designedSize(f).width()) << c.mode;
        // On a screen smaller than the designed width the window takes the room there is, so the
        // check holds on any test display.
        EXPECT_EQ(std::min(designedSize(f).width(), room), f.width()) << c.mode;
        // No customer has been added, so the total is 0 in every mode.
        EXPECT_EQ(QString("0 Records on file"), f.lblRecCount->text()) << c.mode;
        f.close();
        // A look-up closed without a choice returns "EXIT", so the caller always gets a value to
        // act on.
        EXPECT_EQ(QVariant(QString("EXIT")), result()) << c.mode;
    }
    // a boat dealer's look-up is narrow in every mode
    app.appGlobals.gcdealertype = "MA";
    EXPECT_EQ(900, designedSize(open("OTHER")).width());
}

TEST_F(CuSrch2Test, TheDefaultKeyIsTheSecondCompanysInTheInterCompanyModes) {
    // "own" and "second" are the de1j8 values of the two companies. Where they differ, the row
    // shows which one counts: with 3 and 4, "APPOINTMENTxIC" starts on Vin, the key of 4, and not
    // on Company, the key of 3. The values 0, 1 and 10 all give Last.
    struct Case {
        int own, second;
        const char* mode;
        SearchKey key;
    } cases[] = {{0, 4, "OTHER", SearchKey::Last},       {3, 0, "OTHER", SearchKey::Company},
                 {5, 0, "OTHER", SearchKey::StockNo},    {6, 0, "OTHER", SearchKey::Licence},
                 {7, 0, "OTHER", SearchKey::Phone},      {8, 0, "OTHER", SearchKey::Vin8},
                 {9, 0, "OTHER", SearchKey::Vin6},       {2, 0, "OTHER", SearchKey::First},
                 {10, 0, "OTHER", SearchKey::Last},      {3, 4, "APPOINTMENTxIC", SearchKey::Vin},
                 {3, 1, "MAIN_MENUxIC", SearchKey::Last}};
    for (const Case& c : cases) {
        // Both companies are written for every case, since the values of the case before are still
        // in the tables.
        setting("de1j8", number(c.own));
        setting("de1j8", number(c.second), true);
        CU_SRCH2& f = open(c.mode);
        EXPECT_TRUE(f.option(c.key)->isChecked()) << c.own << " " << c.mode;
        f.close();
    }
}

// Add, captioned beside its picture, returns "?"; opened from the main menu
// ("SERVICE_EDIT") it first opens the service master of the dealer type on
// a new customer, as its caller there adds none.
TEST_F(CuSrch2Test, AddAndTheCloseControlReturnTheirResults) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    // "opened" is the recorder's line for the screen Add must open first, with the argument of a
    // new customer. The modes ending in "x" open none; for "SERVICE_EDIT" the dealer type picks
    // the screen.
    const struct {
        const char* mode;
        const char* dealerType;
        QString opened;  // empty: none
    } cases[] = {{"SERVICE_EDIT", "NV", "CU_AUTOX 00000|SALESADD"},
                 {"SERVICE_EDIT", "MA", "CU_RVX 00000|SALESADD"},
                 {"SERVICE_EDITx", "NV", ""},
                 {"SERVICE_EDITxIC", "NV", ""},
                 {"PARTS_EDIT", "NV", "CU_PART 00000|SALESADD"},
                 {"PARTS_EDITx", "NV", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        app.appGlobals.gcdealertype = c.dealerType;
        // The recorder's list grows from case to case and is emptied so that each case sees its
        // own screen.
        opened.clear();
        CU_SRCH2& add = open(c.mode);
        EXPECT_EQ(QString("Add"), add.cmdAdd->text());
        add.cmdAdd->click();
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened);
        EXPECT_EQ(QVariant(QString("?")), result());
    }
    CU_SRCH2& searched = open("SERVICE_EDIT");
    type("smi");
    ASSERT_EQ(QStringList{"V-0000001"}, listed());
    // A customer is listed after the search and again after this button, but nothing is chosen, so
    // closing still returns "EXIT".
    searched.Command3->click();
    searched.close();
    EXPECT_EQ(QVariant(QString("EXIT")), result());
}

TEST_F(CuSrch2Test, ClearingBothBoxesTicksBothAndSearchesAgain) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("SAM")}});
    company.customer("P-0000002", "P-0000002", {{"cu104", text("SAM")}});
    // This mode starts with Service alone ticked and lets both boxes be changed, so one click is
    // enough to clear the last tick.
    CU_SRCH2& f = open("ARcustomerpay");
    type("sam");
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    EXPECT_EQ(QString("VIN"), f.headers[0]->text());
    f.chkService->click();  // both clear
    EXPECT_TRUE(f.chkService->isChecked());
    EXPECT_TRUE(f.chkParts->isChecked());
    // Ticking both boxes changes more than the ticks: the first heading turns to "Customer No."
    // and the search runs again, so the parts customer joins the list without a new key.
    EXPECT_EQ(QString("Customer No."), f.headers[0]->text());
    EXPECT_EQ((QStringList{"V-0000001", "P-0000002"}), listed());
    // Offscreen there may be no active window and so no focus widget at all; the focus is checked
    // only when there is one.
    EXPECT_TRUE(f.lstResults->hasFocus() || !QApplication::focusWidget());
    ASSERT_EQ(1, f.lstResults->selectionModel()->selectedRows().size());
    EXPECT_EQ(0, f.lstResults->selectionModel()->selectedRows()[0].row());
    // With both boxes ticked, the same click now simply takes Service away.
    f.chkService->click();
    EXPECT_EQ(QStringList{"P-0000002"}, listed());
    EXPECT_EQ(QString("Customer No."), f.headers[0]->text());
}

// Three customers share one name, so the boxes alone decide who is listed. S-0000002 has its own
// number in the VIN column, which means no vehicle. It needs Service and the sales customer box
// together; the parts customer is listed without that box.
TEST_F(CuSrch2Test, TheSalesCustomerBoxOfThePartsModesWidensTheListAtOnce) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("SAM")}});
    company.customer("S-0000002", "S-0000002", {{"cu104", text("SAM")}});
    company.customer("P-0000003", "P-0000003", {{"cu104", text("SAM")}});
    CU_SRCH2& f = open("PARTS_EDIT");
    type("sam");
    EXPECT_EQ(QStringList{"P-0000003"}, listed());
    f.chkSalesCustomer->click();  // Parts only: the box changes nothing
    EXPECT_EQ(QStringList{"P-0000003"}, listed());
    // The sales customer box is still ticked from the click before, so this one click brings in
    // both the service customer and the one without a vehicle.
    f.chkService->click();
    EXPECT_EQ((QStringList{"V-0000001", "S-0000002", "P-0000003"}), listed());
    f.chkSalesCustomer->click();
    EXPECT_EQ((QStringList{"V-0000001", "P-0000003"}), listed());
}

// A customer saved without a vehicle holds the customer number in its VIN
// column. The appointment book takes such customers, so its look-up lists
// them from the start, by DISPLAY ALL and by name, and the choice hands
// the number back; clearing the box hides them again.
TEST_F(CuSrch2Test, TheAppointmentLookUpListsCustomersWithoutAVehicle) {
    company.customer("S-1000000", "S-1000000", {{"cu102", text("JOHN")}, {"cu104", text("SMITH")}});
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMYTHE")}});
    CU_SRCH2& f = open("APPOINTMENTx");
    ASSERT_TRUE(f.chkSalesCustomer->isVisible());
    EXPECT_TRUE(f.chkSalesCustomer->isChecked());
    EXPECT_EQ(QString("2 Records on file"), f.lblRecCount->text());  // nothing listed yet
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ((QStringList{"S-1000000", "V-0000001"}), listed());
    // The total was 2 before anything was listed. After a list is built the text also says how
    // many of them are shown.
    EXPECT_EQ(QString("2 of 2 Records"), f.lblRecCount->text());
    f.txtSearch->setFocus();
    QTest::keyClicks(f.txtSearch, "SMITH");
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    ASSERT_EQ(QStringList{"S-1000000"}, listed());
    f.chkSalesCustomer->click();
    // The list is filtered again at the click, with the key still in the box, while the total
    // stays at 2.
    EXPECT_EQ(QStringList{}, listed());
    EXPECT_EQ(QString("0 of 2 Records"), f.lblRecCount->text());
    f.chkSalesCustomer->click();
    ASSERT_EQ(QStringList{"S-1000000"}, listed());
    selectRow(f.lstResults, 0);
    // The signal is sent by hand after the row is selected, which stands in for a double-click at
    // a position on the screen.
    emit f.lstResults->doubleClicked(f.lstResults->model()->index(0, 0));
    EXPECT_EQ(QVariant(padded("S-1000000")), result());
}

TEST_F(CuSrch2Test, AVehicleDoubleClickReturnsItsSequenceIdInEveryMode) {
    vehicle("VID000000000001", "1AAAAAAAAJFA12345", "ST-1");
    vehicle("VID2", "2AAAAAAAAJFA12399", "ST-2");
    for (const char* mode : {"OTHER", "OE2FORM", "ADJUSTMENTxIC", "SERVICE_EDIT", "MAIN_MENU"}) {
        opened.clear();
        // The vehicle list is full as soon as the look-up opens; no search is needed.
        CU_SRCH2& f = open(mode);
        ASSERT_EQ((QStringList{"ST-1", "ST-2"}), stockListed()) << mode;
        // Choosing without a selected row must neither return a value nor close the look-up.
        f.chooseVehicle();  // nothing selected
        EXPECT_FALSE(f.isReleased()) << mode;
        selectRow(f.lstResultsVEHICLES, 1);
        emit f.lstResultsVEHICLES->doubleClicked(f.lstResultsVEHICLES->model()->index(1, 0));
        // "+" marks a vehicle. The id follows at a fixed width of 15, which "VID000000000001"
        // fills and "VID2" reaches with eleven blanks. The mode makes no difference and no other
        // screen is opened.
        EXPECT_EQ(QVariant("+" + QString("VID2").leftJustified(15)), result()) << mode;
        EXPECT_TRUE(opened.isEmpty()) << mode;
    }
}

TEST_F(CuSrch2Test, AMainListChoiceOpensTheScreenOfTheModeAndReturnsTheNumber) {
    // The same customer number is on file in both companies. The inter-company modes take the
    // record of the second company, the others the own one.
    const long long own = company.customer("P-0000001", "VIN1", {{"cu104", text("SMITH")}});
    const long long second =
        company.customer("P-0000001", "VIN1", {{"cu104", text("SMITH")}}, kCompany, true);
    const QString number = padded("P-0000001");
    // The screen depends on mode and dealer type together. "MAIN_MENU" opens a different screen
    // for NV, MA and RV, while "MAIN_MENUxIC" opens one for CY and none for RV or MA. An unknown
    // type such as ZZ opens nothing. "SHIPTO_FORM" hands over the customer number instead of a
    // record number.
    struct Case {
        const char* mode;
        const char* dealerType;
        QString opened;  // empty: none
    } cases[] = {
        {"MAIN_MENU", "NV", "CU_AUTO " + recnoText(own) + "|SALESINQUIRYx"},
        {"MAIN_MENU", "MA", "CU_BOAT " + recnoText(own) + "|SALESINQUIRYx"},
        {"MAIN_MENU", "RV", "CU_RV " + recnoText(own) + "|SALESINQUIRYx"},
        {"MAIN_MENUxIC", "CY", "CU_AUTO " + recnoText(second) + "|MAIN_MENUxIC"},
        {"MAIN_MENUxIC", "RV", ""},
        {"MAIN_MENUxIC", "MA", ""},
        {"SERVICE_EDIT", "UV", "CU_AUTOX " + recnoText(own) + "|SERVICE_EDIT"},
        {"SERVICE_EDIT", "RV", "CU_RVX " + recnoText(own) + "|SERVICE_EDIT"},
        {"SERVICE_EDIT", "ZZ", ""},
        {"PARTS_EDIT", "NV", "CU_PART " + recnoText(own) + "|PARTS_EDIT"},
        {"SHIPTO_FORM", "NV", "SH_FRM 0|SHIP-TO_MASTER|" + number},
        {"SERVICE_EDITx", "NV", ""},
        {"OTHER", "NV", ""},
        {"APPOINTMENTxIC", "NV", ""},
    };
    for (const Case& c : cases) {
        app.appGlobals.gcdealertype = c.dealerType;
        opened.clear();
        CU_SRCH2& f = open(c.mode);
        // Both boxes are ticked by hand because several modes start with one of them and would not
        // list this parts customer.
        f.chkService->setChecked(true);
        f.chkParts->setChecked(true);
        type("smi");
        ASSERT_EQ(QStringList{"P-0000001"}, listed()) << c.mode;
        // A search selects the first row by itself, so the selection is cleared to test the choice
        // without one.
        f.lstResults->clearSelection();
        f.chooseRow(f.lstResults);  // no row selected: nothing happens
        EXPECT_FALSE(f.isReleased()) << c.mode;
        selectRow(f.lstResults, 0);
        emit f.lstResults->doubleClicked(f.lstResults->model()->index(0, 0));
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened)
            << c.mode << " " << c.dealerType;
        // The number is returned in every mode, also where no screen was opened.
        EXPECT_EQ(QVariant(number), result()) << c.mode;
    }
}

TEST_F(CuSrch2Test, AScreenThatIsNotAvailableLeavesTheLookUpAsAfterAClosedScreen) {
    // Removed before the look-up opens, so the choice meets a screen name that the registry does
    // not know.
    registry.remove("CU_AUTOX");
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    messages.expect("not available", mb::kAnswerOk);
    CU_SRCH2& f = open("SERVICE_EDIT");
    type("smi");
    selectRow(f.lstResults, 0);
    f.chooseRow(f.lstResults);
    // The message does not stop the choice: once it is answered, the look-up returns the number as
    // usual.
    EXPECT_EQ(QVariant(padded("V-0000001")), result());
    EXPECT_TRUE(messages.allAnswered());
}

// In the inter-company modes the main list shows the second company and the service list the own
// one. The code in cu171 tests a restriction to the customers of "AL", which applies to the main
// list but not to the service list, so V-0000001 with "XX" is found in the one and missing from
// the other.
TEST_F(CuSrch2Test, TheServiceListOfTheInterCompanyModesHoldsTheOwnCustomers) {
    const long long own =
        company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}, {"cu171", text("XX")}});
    const long long parts = company.customer("P-0000002", "P-0000002",
                                             {{"cu104", text("SMYTH")}, {"cu171", text("AL")}});
    company.customer("V-0000003", "VIN3", {{"cu104", text("SMALL")}, {"cu171", text("AL")}},
                     kCompany, true);
    // Ties the user to the code "AL". This row is what turns the restriction on for the searches
    // below.
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("AL")}});
    // outside the inter-company modes the service list stays empty
    open("OTHER");
    type("sm");
    EXPECT_EQ(QStringList{"P-0000002"}, listed());  // the restriction: only AL's
    EXPECT_TRUE(form->serviceRows().empty());
    form->close();
    // in them: the second company in the main list, restricted; the own
    // company in the service list, not restricted
    CU_SRCH2& f = open("ADJUSTMENTxIC");
    type("sm");
    EXPECT_EQ(QStringList{"V-0000003"}, listed());
    EXPECT_EQ((QStringList{"V-0000001", "P-0000002"}), numbers(f.serviceRows()));
    // the count goes on counting the main list over the second company's table
    EXPECT_EQ(QString("1 of 1 Records"), f.lblRecCount->text());
    // A choice in the service list without a selected row is ignored, as in the main list.
    f.chooseRow(f.lstResultsSRV);  // nothing selected
    selectRow(f.lstResultsSRV, 0);
    // Selecting a row of the service list fills the detail panel from the own company's record.
    EXPECT_EQ(QString("SMITH"), f.lblSTATUS[1]->text().trimmed());
    emit f.lstResultsSRV->doubleClicked(f.lstResultsSRV->model()->index(0, 0));
    // In this mode a choice from the service list does not close the look-up. The number is kept
    // and returned when the window is closed, with "!" in front to mark the service list.
    EXPECT_FALSE(f.isReleased());
    f.close();
    EXPECT_EQ(QVariant("!" + padded("V-0000001")), result());
    // the screens of "MAIN_MENUxIC"
    struct Case {
        int row;
        const char* dealerType;
        QString opened;
    } cases[] = {{1, "NV", "CU_PART " + recnoText(parts) + "|SERVICE_EDIT"},
                 {0, "NV", "CU_AUTOX " + recnoText(own) + "|SERVICE_EDIT"},
                 {0, "MA", "CU_RVX " + recnoText(own) + "|SERVICE_EDIT"},
                 {0, "ZZ", ""}};
    for (const Case& c : cases) {
        app.appGlobals.gcdealertype = c.dealerType;
        opened.clear();
        CU_SRCH2& g = open("MAIN_MENUxIC");
        type("sm");
        selectRow(g.lstResultsSRV, c.row);
        g.chooseRow(g.lstResultsSRV);
        EXPECT_EQ(c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}, opened);
        EXPECT_EQ(QVariant("!" + QString::fromStdString(g.serviceRows()[size_t(c.row)].cu1d9)),
                  result());
    }
    // a key of double quotes only lists both companies
    CU_SRCH2& all = open("APPOINTMENTxIC");
    type("\"");
    EXPECT_EQ(QStringList{"V-0000003"}, listed());
    // The parts customer is absent because this mode ticks Service alone, a rule the service list
    // follows too.
    EXPECT_EQ(QStringList{"V-0000001"}, numbers(all.serviceRows()));
    all.close();
    // the modes that close at once
    for (const char* mode : {"SERVICE_EDITxIC", "PURCHASE_ENTRYxIC", "APPOINTMENTxIC"}) {
        CU_SRCH2& h = open(mode);
        type("sm");
        selectRow(h.lstResultsSRV, 0);
        h.chooseRow(h.lstResultsSRV);
        EXPECT_EQ(QVariant("!" + padded("V-0000001")), result()) << mode;
    }
}

TEST_F(CuSrch2Test, SecondCompanyTablesThatCannotBeOpenedEndTheLookUpWithExit) {
    // Names a folder that does not exist. The message expected next must quote it, so the user can
    // see which setting failed.
    app.appGlobals.gcintercompanyap = "NOSUCH/";
    messages.expect("\"NOSUCH/\"", mb::kAnswerOk);
    open("APPOINTMENTxIC");
    // Gives the event loop a turn, so that a close left to it during opening takes place before
    // the result is read.
    QTest::qWait(10);
    EXPECT_EQ(QVariant(QString("EXIT")), result());
    EXPECT_TRUE(messages.allAnswered());
    // an empty prefix searches the own company in both lists
    app.appGlobals.gcintercompanyap = "";
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    CU_SRCH2& f = open("APPOINTMENTxIC");
    type("smi");
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    // With an empty prefix both lists read the same table, so the one customer appears twice, once
    // in each.
    EXPECT_EQ(QStringList{"V-0000001"}, numbers(f.serviceRows()));
    // outside the inter-company modes the prefix is never read
    app.appGlobals.gcintercompanyap = "NOSUCH/";
    // A bad folder name does no harm in a mode that needs no second company: there is no message
    // and the search works.
    CU_SRCH2& g = open("SERVICE_EDIT");
    type("smi");
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    g.close();
}

TEST_F(CuSrch2Test, ABlankKeySearchesNothingAndKeepsTheLists) {
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    CU_SRCH2& f = open("OTHER");
    type("smi");
    ASSERT_EQ(QStringList{"V-0000001"}, listed());
    // Blanks alone count as no key. The two buttons and the direct call must each return early and
    // leave the result of "smi" in place.
    f.txtSearch->setText("   ");
    f.Command1->click();
    f.Command2->click();
    f.searchrecords();
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    EXPECT_TRUE(f.txtSearch->hasFocus() || !QApplication::focusWidget());
    // a key of double quotes only lists the company in VIN order
    company.customer("V-0000002", "A-VIN", {{"cu104", text("ZED")}});
    // Unlike typed blanks, a key of quotes does search. Each quote becomes a blank in the box, and
    // the whole company is listed by VIN, so "A-VIN" comes before "VIN1". The customer added while
    // the look-up was open is found as well.
    type("\"\"");
    EXPECT_EQ(QString("  "), f.txtSearch->text());
    EXPECT_EQ((QStringList{"V-0000002", "V-0000001"}), listed());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CuSrch2Test, TheVehicleListSkipsInactiveVehiclesAndFollowsTheVinAndStockOptions) {
    // The last six characters decide the VIN searches: A12345, B67890, A12399 and Z99345. ID3
    // would match "a12" just as ID1 does, so its absence is due to the inactive mark alone.
    vehicle("ID1", "1AAAAAAAAJFA12345", "ST-1", {{"ve110", text("S-0000001")}});
    vehicle("ID2", "2BBBBBBBBKHB67890", "ST-2");
    vehicle("ID3", "3CCCCCCCCJFA12399", "ST-3", {{"ve119", text("{INACTIVE}")}});
    vehicle("ID4", "4DDDDDDDDZZZ99345", "ST-4");
    CU_SRCH2& f = open("OTHER");
    EXPECT_EQ((QStringList{"ST-1", "ST-2", "ST-4"}), stockListed());
    // setText() does not search by itself; the click on the option rebuilds the list. The
    // lower-case key still finds "A12345".
    f.txtSearch->setText("a12");
    f.option(SearchKey::Vin6)->click();  // rebuilt at the click
    EXPECT_EQ(QStringList{"ST-1"}, stockListed());
    // A VIN key has to match from the start of the last six characters, so "12" does not find
    // "A12345".
    f.txtSearch->setText("12");  // the last six begin with "A"
    f.option(SearchKey::Vin6)->click();
    EXPECT_EQ(QStringList{}, stockListed());
    // A key that does not concern vehicles, such as the last name, brings the whole vehicle list
    // back, whatever the box holds.
    f.option(SearchKey::Last)->click();
    EXPECT_EQ((QStringList{"ST-1", "ST-2", "ST-4"}), stockListed());
    f.option(SearchKey::StockNo)->click();
    // A stock number is matched anywhere in the text, not only from its start: "-2" finds "ST-2".
    type("-2");  // rebuilt after Enter
    EXPECT_EQ(QStringList{"ST-2"}, stockListed());
    // a box click does not rebuild it
    f.txtSearch->setText("ST");
    f.chkService->click();
    EXPECT_EQ(QStringList{"ST-2"}, stockListed());
    // the list's order is the company's de1o1: 4 is the stock number
    setting("de1o1", number(4));
    vehicle("ID0", "9ZZZZZZZZZZZ00000", "ST-0");
    open("OTHER");
    EXPECT_EQ((QStringList{"ST-0", "ST-1", "ST-2", "ST-4"}), stockListed());
}

// The count's "of N" holds every customer on file, whatever its kind: a
// DISPLAY ALL or a search that leaves out a customer the boxes keep from
// the list says so on the status bar, naming the one customer of an empty
// list, why it is not listed and what lists it, on one line of a 1024 px
// screen. Nothing left out: the title.
TEST_F(CuSrch2Test, ACustomerTheBoxesLeaveOutIsNamedWithWhyAndWhatListsIt) {
    framework::testing::StatusBarHost bar;
    // The host receives the status texts. It is a local of this test while the context belongs to
    // the fixture, so the pointer is reset at the end, before the host goes.
    context.host = &bar;
    const QString title = "Customer Look-Up";
    const QString noVehicle =
        "DUNN has no vehicle on file, so is not listed: give the customer a V.I.N. on the "
        "Vehicle page of Sales > Customer and Deal Master File.";
    const QString tickService =
        "DUNN is not a parts customer, so is not listed: tick \"Service Customers\"%1 to list "
        "the customer.";
    const QString tickParts =
        "DUNN is a parts customer, so is not listed: tick \"Parts Customers + OTHER\"%1 to list "
        "the customer.";
    // The same customer gets different advice by mode. Where the boxes can be changed, the hint
    // names the one to tick. Where they are fixed, it points elsewhere: to Add in "SERVICE_EDIT",
    // or to the Vehicle page for a customer without a vehicle.
    const struct {
        const char* number;  // the one customer of the company (the VIN holds it: no vehicle)
        const char* mode;
        QString hint;  // after DISPLAY ALL and after a search (%1: " and press DISPLAY ALL")
    } cases[] = {
        {"S-1000000", "SERVICE_EDITx", noVehicle},
        {"S-1000000", "PURCHASE_ENTRY", noVehicle},
        {"S-1000000", "PARTS_EDIT", tickService},
        {"S-1000000", "APPOINTMENTx", ""},  // listed from the start
        {"P-1000000", "SERVICE_EDIT",
         "DUNN is a parts customer, so is not listed: this look-up lists service customers; Add "
         "makes one."},
        {"P-1000000", "ARcustomerpay", tickParts},
    };
    int onFile = 0;  // the ones of the cases before stay on file, deleted
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.mode);
        ++onFile;
        // The record number is kept to delete this customer at the end of the case, so that each
        // case has one customer the hint can name.
        const long long only = company.customer(c.number, c.number, {{"cu104", text("DUNN")}});
        CU_SRCH2& f = open(c.mode);
        QApplication::setActiveWindow(&f);
        // Focus takes effect only in an active window, so the test does not go on without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        // No hint means that the mode lists the customer, so one row is expected; otherwise none.
        const int listedRows = c.hint.isEmpty() ? 1 : 0;
        EXPECT_EQ(listedRows, listed().size());
        // After DISPLAY ALL, ticking the box is not enough and the button has to be pressed again,
        // so the hint says so. After a search the box repeats it at once and that part is left
        // out.
        EXPECT_EQ(
            (c.hint.isEmpty() ? title : QString(c.hint).replace("%1", " and press DISPLAY ALL"))
                .toStdString(),
            bar.status.toStdString());
        EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(bar.status), 1000);
        // The total includes deleted records. In the third case it is 3, although two of those
        // customers have been marked deleted.
        EXPECT_EQ(QString("%1 of %2 Records").arg(listedRows).arg(onFile).toStdString(),
                  f.lblRecCount->text().toStdString());
        // The same by the name typed: a search ticks the box's list at once.
        f.txtSearch->setFocus();
        QTest::keyClicks(f.txtSearch, "dunn");
        QTest::keyClick(f.txtSearch, Qt::Key_Return);
        EXPECT_EQ(listedRows, listed().size());
        EXPECT_EQ((c.hint.isEmpty() ? title : QString(c.hint).replace("%1", "")).toStdString(),
                  bar.status.toStdString());
        f.close();
        db::Cursor& gone = company.session().use("cu001", "gone");
        gone.go(only);
        // A deleted customer still counts in the total but must not be named in a later hint.
        gone.markDeleted();
        company.session().close("gone");
    }
    // Only another company's customer, or none at all: nothing to say.
    company.add("cu001",
                {{"cu100", text(kOtherCompany)}, {"cu1d9", text("S-2")}, {"cu101", text("S-2")}});
    CU_SRCH2& f = open("SERVICE_EDITx");
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    // Neither the deleted customers nor the one of the other company is reported as left out, so
    // the status bar shows the title.
    EXPECT_EQ(title, bar.status);
    f.close();
    context.host = nullptr;
}

// Each box the hint names, clicked, lists what it said it would: a sales
// customer without a vehicle in the parts look-up takes "Service
// Customers", then the sales-customer box.
TEST_F(CuSrch2Test, TheBoxesTheHintNamesListTheCustomerClickByClick) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    // The number stands in the VIN column, so this customer is kept out for two reasons in turn:
    // first as no parts customer, then for want of a vehicle. The hint names one step at a time.
    company.customer("S-1000000", "S-1000000", {{"cu102", text("DORA")}, {"cu104", text("KING")}});
    CU_SRCH2& f = open("PARTS_EDIT");
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtSearch->setFocus();
    QTest::keyClicks(f.txtSearch, "king");
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(
        "DORA KING is not a parts customer, so is not listed: tick \"Service Customers\" to "
        "list the customer.",
        bar.status.toStdString());
    // Clicks near the left edge, on the tick itself. The default is the middle of the widget,
    // which on a wide box may lie beside the caption, where a click does nothing.
    QTest::mouseClick(f.chkService, Qt::LeftButton, {}, QPoint(5, f.chkService->height() / 2));
    ASSERT_TRUE(f.chkService->isChecked());
    // The first step alone does not list the customer yet; it changes the reason, and the hint
    // with it.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(
        "DORA KING has no vehicle on file, so is not listed: tick \"Include ALL Customer UPS "
        "with NO VIN Defined and/or Updated\" to list the customer.",
        bar.status.toStdString());
    QTest::mouseClick(f.chkSalesCustomer, Qt::LeftButton, {},
                      QPoint(5, f.chkSalesCustomer->height() / 2));
    ASSERT_TRUE(f.chkSalesCustomer->isChecked());
    EXPECT_EQ(QStringList{"S-1000000"}, listed());
    EXPECT_EQ("Customer Look-Up", bar.status.toStdString());
    f.close();
    context.host = nullptr;
}

// Beside the customers listed, the hint counts those left out by kind,
// each record once, and says what lists them.
TEST_F(CuSrch2Test, TheHintCountsTheCustomersLeftOutBesideThoseListed) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    company.customer("S-1000000", "1HGCM82633A004352",
                     {{"cu102", text("CLARA")}, {"cu104", text("DUNN")}});
    company.customer("S-1000001", "S-1000001", {{"cu102", text("DORA")}, {"cu104", text("KING")}});
    company.customer("S-1000002", "S-1000002", {{"cu102", text("ED")}, {"cu104", text("KERR")}});
    company.customer("P-1000003", "P-1000003", {{"cu102", text("PAT")}, {"cu104", text("KANE")}});
    // An internal record is part of the total of 5 but is not reported: with one customer listed,
    // four are missing and the hint speaks of 3.
    company.customer("[INTERNAL]", "[INTERNAL]", {{"cu104", text("KITCHEN")}});
    CU_SRCH2& f = open("SERVICE_EDITx");
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ(QStringList{"S-1000000"}, listed());
    EXPECT_EQ("1 of 5 Records", f.lblRecCount->text().toStdString());
    EXPECT_EQ(
        "3 customers are not listed: 2 without a vehicle (give each a V.I.N. on the Vehicle "
        "page of Sales > Customer and Deal Master File) and 1 parts customer.",
        bar.status.toStdString());
    EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(bar.status), 1000);
    f.txtSearch->setFocus();
    // "ke" fits KERR alone, so the hint changes from counts to the customer's name.
    QTest::keyClicks(f.txtSearch, "ke");
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(
        "ED KERR has no vehicle on file, so is not listed: give the customer a V.I.N. on "
        "the Vehicle page of Sales > Customer and Deal Master File.",
        bar.status.toStdString());
    // The old key is selected so that the new one replaces it; otherwise the box would hold "kek".
    f.txtSearch->selectAll();
    QTest::keyClicks(f.txtSearch, "k");
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    // "k" finds KING, KERR, KANE and KITCHEN, none of them listed. The internal one is left out
    // again, which gives 2 without a vehicle and 1 parts customer.
    EXPECT_EQ(
        "3 customers are not listed: 2 without a vehicle (give each a V.I.N. on the Vehicle "
        "page of Sales > Customer and Deal Master File) and 1 parts customer.",
        bar.status.toStdString());
    f.close();
    context.host = nullptr;
}

TEST_F(CuSrch2Test, DisplayAllAsksAboveFifteenHundredAndListsTheConnectedCompanyOnly) {
    {
        db::Session& s = company.session();
        // The 1499 records are appended as one unit and committed together.
        db::Session::Transaction unit(s);
        db::Cursor& c = s.use("cu001", "many");
        // 1499 records of the other company and the one customer below make 1500, the highest
        // total that brings no question.
        for (int i = 0; i < 1499; ++i)
            c.append({{"cu100", text(kOtherCompany)},
                      {"cu1d9", text("V-OTHER")},
                      {"cu101", text("VIN")}});
        s.close("many");
        unit.commit();
    }
    company.customer("V-0000001", "VIN1", {{"cu104", text("SMITH")}});
    // 1500 records: no question; the other company's records never show
    CU_SRCH2& f = open("OTHER");
    f.Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    // The total counts the records of all companies in the table, although the list shows those of
    // the connected company only.
    EXPECT_EQ(QString("1 of 1500 Records"), f.lblRecCount->text());
    EXPECT_EQ(QString("SMITH"), f.lblSTATUS[1]->text().trimmed());
    f.close();
    // 1501, one of them deleted: the question; No changes nothing
    const long long gone = company.customer("V-0000002", "VIN2", {{"cu104", text("SMYTH")}});
    {
        db::Cursor& c = company.session().use("cu001", "gone");
        c.go(gone);
        c.markDeleted();
        company.session().close("gone");
    }
    CU_SRCH2& g = open("OTHER");
    type("sm");
    ASSERT_EQ(QStringList{"V-0000001"}, listed());
    messages.expect("ARE YOU SURE YOU WANT TO DISPLAY ALL?", mb::kAnswerNo);
    g.Command3->click();
    // After No, both the key and the list of the last search are still there.
    EXPECT_EQ(QString("sm"), g.txtSearch->text());
    EXPECT_EQ(QStringList{"V-0000001"}, listed());
    ASSERT_EQ(1u, messages.shown.size());
    // The second button, No, is the default, so pressing Enter by mistake does not start the long
    // list.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ(QString("Warning"), messages.shown[0].title);
    messages.expect("DISPLAY ALL", mb::kAnswerYes);
    company.customer("V-0000003", "VIN3");
    g.Command3->click();
    // After Yes the key is cleared, since the list no longer belongs to it.
    EXPECT_EQ(QString(""), g.txtSearch->text());
    EXPECT_EQ((QStringList{"V-0000001", "V-0000003"}), listed());
    // Three customers and 1499 other records make 1502. The deleted one is in that total but not
    // among the 2 listed.
    EXPECT_EQ(QString("2 of 1502 Records"), g.lblRecCount->text());
}

// The list is a copy taken by the search, while the panel reads the record again at each
// selection. The test changes the table behind the look-up: a new company name must appear on the
// panel, and a record deleted in the meantime must leave it unchanged.
TEST_F(CuSrch2Test, TheDetailPanelRereadsTheRecordAndIgnoresDeletedOnes) {
    company.customer("V-0000001", "VIN1",
                     {{"cu104", text("Smith")},
                      {"cu102", text("Ann")},
                      {"cu145", number(2015)},
                      {"cu146", text("FORD")},
                      {"cu147", text("F-150")},
                      {"cu148", text("XLT")},
                      {"cu194", money("123.4")},
                      {"cu193", money("4.5")},
                      {"cu195", number(36)},
                      {"cu112", text("905-555-4444")},
                      {"cu113", text("   -   -    ")},  // the import's empty telephone
                      {"cu114", text("   -   -    ")}});
    company.customer("V-0000002", "VIN2", {{"cu104", text("Smyth")}, {"cu105", text("ACME")}});
    CU_SRCH2& f = open("OTHER");
    // Until a row is selected each label shows a dash.
    for (auto* label : f.lblSTATUS) EXPECT_EQ(QString("-"), label->text());
    type("sm");
    ASSERT_EQ((QStringList{"V-0000001", "V-0000002"}), listed());
    // the search selects the first row
    EXPECT_EQ(QString("Ann Smith"), f.lblSTATUS[1]->text());
    EXPECT_EQ(QString("2015 FORD F-150 XLT"), f.lblSTATUS[13]->text());
    // Figures are formatted for the panel: 123.4 becomes "$123.40" and 4.5 becomes "4.50%".
    EXPECT_EQ(QString("$123.40"), f.lblSTATUS[15]->text());
    EXPECT_EQ(QString("36 Mths "), f.lblSTATUS[16]->text());
    EXPECT_EQ(QString("4.50%"), f.lblSTATUS[17]->text());
    EXPECT_EQ(QString("905-555-4444"), f.lblSTATUS[7]->text().trimmed());
    // A telephone number of blanks and dashes counts as empty and leaves the label blank.
    EXPECT_EQ(QString(""), f.lblSTATUS[8]->text());
    EXPECT_EQ(QString(""), f.lblSTATUS[9]->text());
    {
        db::Cursor& c = company.session().use("cu001", "edit");
        // The two customers are the first records of the table, so their record numbers are 1 and
        // 2.
        c.go(2);
        c.markDeleted();
        c.go(1);
        c.replace("cu105", "RENAMED");
        company.session().close("edit");
    }
    selectRow(f.lstResults, 1);  // deleted since: the panel stays
    EXPECT_EQ(QString("Ann Smith"), f.lblSTATUS[1]->text());
    selectRow(f.lstResults, 0);
    EXPECT_EQ(QString("RENAMED"), f.lblSTATUS[0]->text());
}

// The window asks for the width of its headings and grids whole: a screen
// that has the room shows them without cutting them at the right.
TEST_F(CuSrch2Test, TheLookUpAsksForTheWholeWidthOfItsLists) {
    for (const char* mode : {"SERVICE_EDIT", "OTHER"}) {
        CU_SRCH2& f = open(mode);
        // Found by object name, as the lists stand inside a scroll area. If the name changes, this
        // test and the form must change together.
        auto* area = f.findChild<QScrollArea*>("listsArea");
        ASSERT_NE(nullptr, area) << mode;
        const int lists = area->widget()->sizeHint().width();
        // Size hints are compared, not real sizes, so the result does not depend on the width of
        // the test display.
        EXPECT_GE(lists, 930) << mode;  // the seven columns
        // The form's controls, on the page it scrolls when the screen is
        // too small for them.
        QWidget* holder = f.findChild<QWidget*>("formPage");
        // "formPage" exists only when the form had to be made scrollable; otherwise the form holds
        // the controls itself.
        if (!holder) holder = &f;
        EXPECT_GE(holder->sizeHint().width(), lists) << mode;
        f.close();
    }
}

TEST_F(CuSrch2Test, TheHeadingsShowTheirAmpersandOnce) {
    // What a push button shows: "&&" is one "&", a lone "&" marks the key.
    const auto shown = [](const QString& text) {
        QString out;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size()) ++i;
            out += text[i];
        }
        return out;
    };
    CU_SRCH2& f = open("SERVICE_EDIT");
    // Both the main and the service list have their own row of headings, and the third caption of
    // each is checked.
    for (const auto* row : {&f.headers, &f.serviceHeaders})
        EXPECT_EQ("Address I & II", shown((*row)[2]->text()).toStdString());
}

TEST_F(CuSrch2Test, AHeadingClickSortsACopyOfTheMainOrServiceList) {
    // The names, VINs and cu171 codes are chosen so that sorting by code gives 3, 1, 2, while
    // sorting by name or VIN gives 2, 3, 1.
    company.customer("V-0000001", "VIN9", {{"cu104", text("AZ")}, {"cu171", text("B")}});
    company.customer("V-0000002", "VIN1", {{"cu104", text("AB")}, {"cu171", text("C")}});
    company.customer("V-0000003", "VIN5", {{"cu104", text("AC")}, {"cu171", text("A")}});
    company.customer("V-0000004", "VIN4", {{"cu104", text("AA")}}, kCompany, true);
    CU_SRCH2& f = open("SERVICE_EDITxIC");
    // There is no list yet, so the click must pass without effect.
    f.headers[0]->click();  // before the first search: nothing
    type("a");
    ASSERT_EQ(QStringList{"V-0000004"}, listed());
    ASSERT_EQ((QStringList{"V-0000002", "V-0000003", "V-0000001"}), numbers(f.serviceRows()));
    struct Case {
        // Counted from 1, hence the "- 1" where the heading is clicked.
        int header;
        QStringList expected;
    } cases[] = {{1, {"V-0000002", "V-0000003", "V-0000001"}},
                 {5, {"V-0000003", "V-0000001", "V-0000002"}},
                 {2, {"V-0000002", "V-0000003", "V-0000001"}}};
    for (const Case& c : cases) {
        f.serviceHeaders[size_t(c.header - 1)]->click();
        EXPECT_EQ(c.expected, numbers(f.serviceRows())) << c.header;
        // Sorting the service list leaves the count alone, as it belongs to the main list.
        EXPECT_EQ(QString("1 of 1 Records"), f.lblRecCount->text());
    }
    f.close();
    CU_SRCH2& g = open("OTHER");
    type("a");
    ASSERT_EQ((QStringList{"V-0000002", "V-0000003", "V-0000001"}), listed());
    g.headers[0]->click();
    EXPECT_EQ((QStringList{"V-0000002", "V-0000003", "V-0000001"}), listed());
    // The fifth heading sorts by cu171, A, B, C, which gives an order that the search itself does
    // not. The search repeated below can therefore be seen to undo it.
    g.headers[4]->click();
    EXPECT_EQ((QStringList{"V-0000003", "V-0000001", "V-0000002"}), listed());
    // a new search shows the unsorted result again
    type("a");
    EXPECT_EQ((QStringList{"V-0000002", "V-0000003", "V-0000001"}), listed());
}

}  // namespace
}  // namespace torq::customers::ui
