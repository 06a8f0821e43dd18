// The adjustment screen offscreen: the Exit states, the pick list's
// double-click, an entry opened, refused and saved, the transfer through
// the look-up, the SUPERVISOR's receivable-account panel, the exclusive
// year boxes, and the journal button printing, posting and closing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/caption_beside.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/tests/support/adjustment_screen_checks.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar4_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/receipt_company.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"
#include "shell/ui/shared_forms.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::testing::whenShown;
using framework::ui::cbaseform;
using framework::ui::cgrid;
using framework::ui::FormContext;

constexpr const char* kCompany = "ABC";
constexpr const char* kFirst = "S-000010";
constexpr const char* kTarget = "S-000030";

Value text(const char* t) {
    return Value::character(t);
}

// Opens the adjustment screen over a small company: one customer with two open invoices, another
// with none to serve as a transfer target, and the accounts that postings need. The fixture owns
// the form, and the tests work through the reference that open returns.
class AdjustmentScreen : public screen_testing::ReceiptCompanyTest {
  protected:
    AdjustmentScreen() : ReceiptCompanyTest("torq-ar4", shell::declareLookupTables, kCompany) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        // The first std::pair fixes the element type for the plain braces after it. 1200 and 1210
        // share a type, which lets the receivable-account test move an invoice from one to the
        // other.
        for (const auto& [account, type] : {std::pair{"1200", "CURRENT ASSETS"},
                                            {"1210", "CURRENT ASSETS"},
                                            {"4900", "INCOME"},
                                            {"3900", "SHAREHOLDER'S EQUITY"}})
            add("gl001", {{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", text("ACCOUNT")},
                          {"gl103", text(type)}});
        integration({{"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", text("3900")},
                     {"gl505", text("1200")},
                     {"gl518", text("4900")}});
        fiscalYear({{"de1g9", Value::logical(true)}});
        add("cr001", {{"cr100", text(kCompany)},
                      {"cr101", text("CAN")},
                      {"cr102", Value::numeric(Decimal::parse("1.0000"))},
                      {"cr103", text("CANADIAN DOLLAR")}});
        for (const auto& [number, first, last] :
             {std::tuple{kFirst, "JANE", "DOE"}, {kTarget, "MARGARET", "WHITE"}})
            add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text(number)},
                          {"cu102", text(first)},
                          {"cu104", text(last)},
                          {"cu112", text("555-0100")}});
        // The two invoices make the 150.00 that the tests expect as the customer's total. kTarget
        // gets no document and therefore stays out of the pick list.
        document(kFirst, "0000101", "INV", "100.00");
        document(kFirst, "0000102", "INV", "50.00");
        fs::create_directories(root_ / "output");
        fs::copy_file(torq::testing::programFiles() / "output/ar600.lay",
                      root_ / "output" / "ar600.lay");

        wireReceiptScreen();
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        shell::ui::registerSharedForms(registry);
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // The status bar host records what the form shows there; the greyed Print test reads its
        // hint from it.
        context.host = &status;
    }
    void TearDown() override {
        report::setMessageHook(nullptr);
        // The form goes before the base takes down the database and session it works on.
        form.reset();
        ScreenCompanyTest::TearDown();
    }
    // Registers a scripted form under the given name. When the screen opens it, the argument it
    // was passed is noted in modes, an empty string standing for none, and answer is returned at
    // once. The pointer itself is captured, so answer must outlive the form's use of it; the tests
    // pass literals and constants.
    void lookup(const char* name, const char* answer) {
        registry.add(name, framework::testing::answering(
                               [this, answer](QVariant* argument) -> std::optional<QVariant> {
                                   modes << (argument ? argument->toString() : QString());
                                   return answer;
                               }));
    }
    // Builds, starts and shows the form, with a customer passed as its argument or a null pointer
    // when none is given. The argument is a local, alive only until open returns. A second call
    // destroys the earlier form, so references from the first call must not be used after it.
    ar4frm& open(const QString& customer = {}) {
        QVariant argument = customer;
        form = std::make_unique<ar4frm>(context, customer.isEmpty() ? nullptr : &argument);
        form->setFormClass("misc/ar4_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    int listRows() { return form->lstResults->model()->rowCount(); }
    // Trimmed, because a box may pad its text with blanks.
    std::string boxText(framework::ui::ctextbox* box) {
        return box->text().trimmed().toStdString();
    }

    framework::testing::StatusBarHost status;
    QStringList modes;
    // Declared after status and the base's members, so even without the reset in TearDown it would
    // be destroyed before them.
    std::unique_ptr<ar4frm> form;
};

TEST_F(AdjustmentScreen, AnEntryIsOpenedRefusedBeyondTheBalanceAndSavedWithItsPosting) {
    ar4frm& f = open();
    EXPECT_EQ("Receipt Adjustments and Discounts", f.windowTitle().toStdString());
    // exitState tells what the Exit button will do next: "Close" with no customer, "Exit" with one
    // chosen, "Cancel" while an entry is open. It is separate from the caption, which reads
    // "Cancel" already here.
    EXPECT_EQ("Close", f.exitState());
    EXPECT_EQ("Cancel", f.cmdExit->text().toStdString());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    // Two customers exist, but only the one with documents is listed.
    ASSERT_EQ(1, f.lstResults1->model()->rowCount());
    // Rows passed to the form's own methods count from 1.
    f.pickListed(1);
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_EQ("JANE DOE", boxText(f.txtName));
    EXPECT_EQ("555-0100", boxText(f.txtRes));
    EXPECT_EQ(2, listRows());
    // 100.00 and 50.00 from the two invoices.
    EXPECT_EQ("150.00", boxText(f.txtAgeing[0]));
    EXPECT_TRUE(f.cmdTransfer->isEnabled());
    EXPECT_FALSE(f.cmdPrint->isEnabled());

    f.doubleClickRow(1);
    EXPECT_EQ("Cancel", f.exitState());
    EXPECT_EQ("0000101", boxText(f.txtInvoice));
    EXPECT_EQ("100.00", boxText(f.txtBalance));
    EXPECT_EQ("1200", boxText(f.txtRecAccount));
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdTransfer->isEnabled());
    // Clicks on the list are ignored while the entry is open.
    f.clickRow(2);
    // With no entry open, a click on row 2 would put that invoice's 50.00 here, as the transfer
    // test shows.
    EXPECT_EQ("0.00", boxText(f.txtTransferAmt));

    // One cent more than the invoice's balance of 100.00. The check is called directly, as no
    // focus leaves the box, and the expected warning is queued before it.
    f.txtAmount->setValue(Value::numeric(Decimal::parse("-100.01")));
    messages.expect("* WARNING *", mb::kAnswerOk);
    EXPECT_FALSE(f.txtAmount->valid(*f.txtAmount));
    EXPECT_TRUE(messages.allAnswered());

    f.txtAmount->setValue(Value::numeric(Decimal::parse("-20.00")));
    f.txtRemark->setText("GOODWILL");
    f.cmdSave->click();
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_EQ(1u, count("ar006"));
    // One adjustment gives two ledger rows.
    EXPECT_EQ(2u, count("gl003"));
    // The adjustment is listed as a row of its own beside the two invoices, and the 150.00 falls
    // by 20.00 to 130.00.
    EXPECT_EQ(3, listRows());
    EXPECT_EQ("130.00", boxText(f.txtAgeing[0]));
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_TRUE(messages.allAnswered());

    // Exit drops the customer, then closes the screen.
    f.cmdExitClick();
    EXPECT_EQ("Close", f.exitState());
    EXPECT_EQ(0, listRows());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    f.cmdExitClick();
    EXPECT_TRUE(f.isReleased());
}

// A customer without a vehicle carries its own number in the VIN's place:
// the V.I.N. box shows no VIN for it while holding the number, an adjustment
// saved leaves the number stored, and Exit empties the box. A vehicle's VIN
// shows as it is.
TEST_F(AdjustmentScreen, TheVinBoxShowsNoVinForACustomerWithoutAVehicleAndTheSaveKeepsItsNumber) {
    constexpr const char* kNone = "S-000050";
    constexpr const char* kCar = "S-000060";
    // The first customer's cu101 repeats its own number, the second's holds a real VIN. Only the
    // first gets a document, so the second cannot be reached through the pick list.
    for (const auto& [number, vin] :
         {std::pair{kNone, kNone}, std::pair{kCar, "1HGCM82633A004352"}})
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text(number)},
                      {"cu101", text(vin)},
                      {"cu104", text("BROOK")}});
    document(kNone, "0000301", "INV", "80.00");
    const auto storedVin = [this](const char* number) {
        db::Cursor& c = session_->use("cu001", "vin");
        std::string vin = "<none>";
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("cu1d9") == number) vin = c.text("cu101");
        session_->close("vin");
        return vin;
    };

    ar4frm& f = open();
    int listed = 0;  // the customer's row of the pick list
    const QAbstractItemModel* customers = f.lstResults1->model();
    // kFirst is listed as well, so the row is searched for instead of assumed. The result is
    // counted from 1 as pickListed expects, which leaves 0 free to mean not found.
    for (int r = 0; r < customers->rowCount() && !listed; ++r)
        for (int c = 0; c < customers->columnCount(); ++c)
            if (customers->index(r, c).data().toString().trimmed() == kNone) listed = r + 1;
    ASSERT_NE(0, listed);
    f.pickListed(listed);
    EXPECT_EQ(kNone, boxText(f.txtCustNo));
    EXPECT_EQ("", boxText(f.txtVIN));
    ASSERT_TRUE(f.txtVIN->value().has_value());
    // The text is blank while the value still holds the number. A save that took the text instead
    // would blank the stored field, which the check after the save would catch.
    EXPECT_EQ(kNone, f.txtVIN->value()->asString());
    ASSERT_EQ(1, listRows());
    f.doubleClickRow(1);
    f.txtAmount->setValue(Value::numeric(Decimal::parse("-10.00")));
    f.cmdSave->click();
    EXPECT_EQ(1u, count("ar006"));
    EXPECT_EQ(kNone, storedVin(kNone));
    EXPECT_EQ("", boxText(f.txtVIN));
    f.cmdExitClick();
    EXPECT_EQ("Close", f.exitState());
    EXPECT_EQ("", boxText(f.txtVIN));
    EXPECT_EQ("", f.txtVIN->value()->asString());

    // The second customer is opened through the form's argument, after the first form is gone.
    form.reset();
    EXPECT_EQ("1HGCM82633A004352", boxText(open(kCar).txtVIN));
}

// Cancel and closing the window dropped a typed adjustment without a word:
// they ask first, as the payables' twin does.
TEST_F(AdjustmentScreen, ATypedAdjustmentAsksBeforeCancelOrClosingTheWindowDropsIt) {
    ar4frm& f = open();
    f.pickListed(1);
    // Taken before anything is typed, so the helper can verify through the second callback that no
    // adjustment was written.
    const size_t before = count("ar006");
    ledger::testing::expectATypedAdjustmentAsksBeforeItIsDropped(
        f, messages, [&] { f.doubleClickRow(1); }, [&] { return count("ar006") == before; });
}

// Print stayed greyed while a customer was chosen, with no word why: the
// journal is of all customers, and the greyed button says so and that
// Cancel lets the customer go.
TEST_F(AdjustmentScreen, AGreyedPrintSaysTheJournalIsOfAllCustomersAndHowToPrintIt) {
    ar4frm& f = open();
    using ledger::testing::doubleClickRow;
    // The helper gets the ways to choose a customer, to open an entry and to read the status bar.
    // The shared doubleClickRow counts rows from 0, unlike the form's own doubleClickRow, which
    // counts from 1.
    ledger::testing::expectAGreyedPrintSaysWhyAndHowToPrint(
        f, "customer", [&] { doubleClickRow(f.lstResults1, 0); },
        [&] { doubleClickRow(f.lstResults, 0); }, [&] { return status.status; });
}

// The walk's customer owed 1,050.00, which the Current box showed as
// "050.00".
TEST_F(AdjustmentScreen, TheAgeingFiguresShowWholeOnASmallScreen) {
    // Added before the form opens, bringing the customer's invoices to 100.00 + 50.00 + 900.00 =
    // 1050.00, a figure one digit wider than the other tests use.
    document(kFirst, "0000103", "INV", "900.00");
    ar4frm& f = open();
    ledger::testing::expectTheAgeingFiguresShowWholeOnASmallScreen(f, [&] {
        ledger::testing::doubleClickRow(f.lstResults1, 0);
        EXPECT_EQ("1050.00", boxText(f.txtAgeing[1]));
    });
}

// The customer pick list's heading lost its first letter at 1024x768: the
// list scrolled sideways, its columns wider than it. On a small screen,
// with more customers than it shows and one of them chosen (its heading
// drawn bold), every heading and number is whole and nothing scrolls
// sideways, the name list sorted too.
TEST_F(AdjustmentScreen, TheCustomerListShowsItsHeadingsAndNumbersWholeOnASmallScreen) {
    // Starting at 10 keeps two digits throughout: customers S-1000010 to S-1000039 and documents
    // 0000210 to 0000239. These clash with none of the fixture's, and the customer numbers are one
    // character longer than its own.
    for (int i = 0; i < 30; ++i) {
        const std::string number = "S-10000" + std::to_string(10 + i);
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text(number.c_str())},
                      {"cu102", text("CHRISTOPHER")},
                      {"cu104", text("WORTHINGTON-SMYTHE")}});
        document(number.c_str(), ("00002" + std::to_string(10 + i)).c_str(), "INV", "10.00");
    }
    ar4frm& f = open();
    EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(&f).join('\n').toStdString());
    EXPECT_EQ("", framework::testing::formAreaShortfall(f).toStdString());
    f.show();
    // Resized to the room a form has on a 1024x768 screen. The events are then processed so that
    // the new layout is in place before anything is measured.
    f.resize(framework::testing::formAreaRoomAt1024x768(f));
    QCoreApplication::processEvents();
    cgrid* list = f.lstResults1;
    // The 30 added customers and kFirst; kTarget owes nothing and is absent.
    ASSERT_EQ(31, list->model()->rowCount());
    ledger::testing::doubleClickRow(list, 0);
    // A filter that is not empty confirms that the double-click chose a customer, the state in
    // which the heading is drawn bold.
    ASSERT_FALSE(f.lcfilter.empty());
    // Run before and after sorting. It first lets pending layout finish, and an ASSERT that fails
    // inside leaves only this lambda, not the test.
    const auto expectWhole = [&] {
        QCoreApplication::processEvents();
        // The vertical scroll bar takes width from the columns. Were it hidden, the checks below
        // would pass under easier conditions than the ones meant.
        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        const QHeaderView* header = list->horizontalHeader();
        EXPECT_EQ("OPEN Customer Receivables",
                  header->model()->headerData(0, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ("", framework::testing::columnFaults(list, header).join('\n').toStdString());
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QString number = list->model()->index(row, 1).data().toString().trimmed();
            // The number's drawn width plus 6 pixels of margin must fit in column 1, otherwise it
            // would be cut off.
            EXPECT_LE(metrics.horizontalAdvance(number) + 6, header->sectionSize(1))
                << number.toStdString();
        }
    };
    expectWhole();
    // The click goes to the header's viewport, which is the widget that receives the mouse, 5
    // pixels inside the left edge of the first column.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    // CHRISTOPHER sorts before JANE, so an added customer now stands on top.
    EXPECT_EQ("CHRISTOPHER WORTHINGTON-SMYTHE",
              list->model()->index(0, 0).data().toString().trimmed().toStdString())
        << "sorted by name";
    expectWhole();
}

// The invoice's date and currency and the adjustment's share their
// captions; each pair stands under its own heading, where no caption
// repeats.
TEST_F(AdjustmentScreen, TheInvoicesAndTheAdjustmentsDateAndCurrencyStandApart) {
    ar4frm& f = open();
    const struct {
        const char* heading;
        QWidget* date;
        QWidget* currency;
    } cases[] = {{"Invoice", f.txtInvDate, f.txtInvCurrency},
                 {"Adjustment", f.txtDate, f.cmbCurrency}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        QGroupBox* box = nullptr;
        // The group is found by its title; if none matches, box stays null and the ASSERT below
        // stops the test before it is used.
        for (QGroupBox* g : f.findChildren<QGroupBox*>())
            if (g->title() == c.heading) box = g;
        ASSERT_NE(nullptr, box);
        EXPECT_TRUE(box->isAncestorOf(c.date));
        EXPECT_TRUE(box->isAncestorOf(c.currency));
        QStringList captions;
        for (QLabel* label : box->findChildren<QLabel*>()) captions << label->text();
        EXPECT_TRUE(captions.contains("Date"));
        EXPECT_TRUE(captions.contains("Currency"));
        // A repeated caption, such as a second "Date", would make the list shorter once duplicates
        // are removed.
        const qsizetype all = captions.size();
        captions.removeDuplicates();
        EXPECT_EQ(all, captions.size()) << captions.join(", ").toStdString();
    }
}

// The customer an invoice is transferred to reads box by box under its
// captions, and the date's step box says what it counts.
TEST_F(AdjustmentScreen, TheTransferBoxesAndTheDateStepHaveCaptions) {
    ar4frm& f = open();
    // Lets the layout settle, since captions are found by where they stand beside their box.
    QApplication::processEvents();
    const struct {
        QWidget* box;
        const char* caption;
        bool before;
    } cases[] = {{f.txtCustNoTXFR, "Customer #", true},
                 {f.txtCustInfoTXFR[0], "Name", true},
                 {f.txtCustInfoTXFR[1], "Address", true},
                 {f.txtCustInfoTXFR[2], "City", true},
                 {f.txtCustInfoTXFR[3], "Vehicle", true},
                 {f.txtCustInfoTXFR[4], "Purchased", true},
                 {f.spnDate, "days", false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.box->isVisible()) << c.caption;
        EXPECT_EQ(c.caption, framework::testing::captionBeside(f, c.box, c.before)) << c.caption;
    }
}

TEST_F(AdjustmentScreen, TheTransferTakesTheLookedUpTargetAndTheClickedBalance) {
    ar4frm& f = open();
    f.pickListed(1);
    // Registered before the click, because the form opens the look-up by name while handling it.
    lookup("cu_srch", kTarget);
    f.cmdTransferClick();
    // The argument the screen passed, which tells the look-up who is asking.
    EXPECT_EQ(QStringList{"AR-ADJUSTMENT"}, modes);
    EXPECT_EQ(kTarget, boxText(f.txtCustNoTXFR));
    EXPECT_EQ("MARGARET WHITE", boxText(f.txtCustInfoTXFR[0]));
    // Row 2 is invoice 0000102, whose whole balance of 50.00 becomes the amount to transfer.
    f.clickRow(2);
    EXPECT_EQ("50.00", boxText(f.txtTransferAmt));
    messages.expect("ARE YOU SURE YOU WANT TO CONTINUE WITH [INVOICE] TRANSFER?", mb::kAnswerYes);
    f.doubleClickRow(2);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1, listRows());
    // The invoice has left the first customer's list, where 0000101 remains, and now stands under
    // the target as a single line.
    EXPECT_EQ(1u, document_lines(*session_, kCompany, kTarget, "0000102").size());
    // The target stays; the transfer controls wait for the next customer.
    EXPECT_EQ(kTarget, boxText(f.txtCustNoTXFR));
    EXPECT_FALSE(f.cmdTransfer->isEnabled());
    // With a target chosen a double-click transfers, never opens an entry.
    messages.expect("[INVOICE] TRANSFER?", mb::kAnswerNo);
    f.doubleClickRow(1);
    // An opened entry would have turned the state to "Cancel".
    EXPECT_EQ("Exit", f.exitState());
    // "Other?" ticked: the other company's look-up.
    modes.clear();
    f.chkOther->setChecked(true);
    lookup("misc/cu_srch2", "EXIT");
    f.cmdTransferClick();
    EXPECT_EQ(QStringList{"ADJUSTMENTxIC"}, modes);
    // "EXIT" is the answer of a look-up left without a choice, and it keeps the earlier target.
    EXPECT_EQ(kTarget, boxText(f.txtCustNoTXFR));
}

TEST_F(AdjustmentScreen, OnlyTheSupervisorsRightClickOpensTheReceivableAccountPanel) {
    ar4frm& clerk = open();
    clerk.pickListed(1);
    clerk.rightClickRow(1);
    EXPECT_FALSE(clerk.fraReceivable->isVisible());
    // On a test screen narrower than the form, the form takes the room there
    // is and its controls keep their width in a scroll area.
    const int clerkWidth = clerk.scrollArea()
                               ? std::max(clerk.width(), clerk.scrollArea()->widget()->width())
                               : clerk.width();
    EXPECT_EQ(ar4frm::kNormalWidth, clerkWidth);

    // Set before the second form is opened. That call destroys the first form, so clerk must not
    // be used from here on.
    app.appGlobals.gcid = "SUPERVISOR";
    ar4frm& f = open();
    f.pickListed(1);
    f.rightClickRow(1);
    EXPECT_TRUE(f.fraReceivable->isVisible());
    EXPECT_EQ(ar4frm::kWideWidth, f.width());
    // The list is locked while the panel is open, so the invoice being changed cannot be switched
    // underneath it.
    EXPECT_FALSE(f.lstResults->isEnabled());
    // The panel starts on the account the clicked invoice already has.
    EXPECT_EQ("1200", f.cmbReceivable->currentData().toString().toStdString());
    f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1210"));
    f.cmdAccept->click();
    EXPECT_FALSE(f.fraReceivable->isVisible());
    EXPECT_TRUE(f.lstResults->isEnabled());
    EXPECT_EQ("1210", document_lines(*session_, kCompany, kFirst, "0000101")[0].receivableAccount);
    // The change reaches the clicked invoice alone, and it writes no ledger rows.
    EXPECT_EQ("1200", document_lines(*session_, kCompany, kFirst, "0000102")[0].receivableAccount);
    EXPECT_EQ(0u, count("gl003"));
}

TEST_F(AdjustmentScreen, TheYearBoxesExcludeEachOtherAndTheLabelFollows) {
    ar4frm& f = open();
    EXPECT_EQ(3, f.spn_period->value());
    EXPECT_EQ("MAR'24", f.lbl_period->text().toStdString());
    // click() is used because it also emits the clicked signal, which setChecked() would not. The
    // label goes from '24 back to '23, then forward to '25 as the other box takes over.
    f.chkPreviousYear->click();
    EXPECT_EQ("MAR'23", f.lbl_period->text().toStdString());
    f.chkFutureYear->click();
    EXPECT_FALSE(f.chkPreviousYear->isChecked());
    EXPECT_EQ("MAR'25", f.lbl_period->text().toStdString());
}

// A From that is no date holds the print back: nothing is previewed or
// posted, and the screen stays with the text to be mended.
TEST_F(AdjustmentScreen, APrintWithAFromThatIsNoDatePrintsNothingAndStays) {
    // The text has the shape of a date, but February 2024 ends on the 29th.
    ledger::testing::expectPrintRefusesAFromThatIsNoDate(open(), "02/31/2024",
                                                         [&] { return count("gl003") == 0u; });
}

TEST_F(AdjustmentScreen, TheJournalKeepsItsDatesInOrderPrintsPostsAndCloses) {
    // Written straight to the table, so this adjustment has no ledger rows yet; it is the one the
    // journal is to post.
    add("ar006", {{"ar600", text(kCompany)},
                  {"ar601", text(kFirst)},
                  {"ar602", text("0000101")},
                  {"ar603", Value::date(Date::fromYmd(2024, 3, 5))},
                  {"ar604", Value::numeric(Decimal::parse("-2.00"))},
                  {"ar606", text("4567 DISCOUNT")}});
    ar4frm& f = open();
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    // The end lies before the start, so leaving is refused and the box is emptied. The slashes are
    // stripped before the check because the date mask may leave them in the text.
    EXPECT_FALSE(f.leaveEnd());
    EXPECT_TRUE(f.txtEnd->text().trimmed().remove('/').trimmed().isEmpty());
    EXPECT_FALSE(f.leaveEnd());  // an empty "To:" after a "From:"
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    // The start is still 03/31 at this point, so a range of a single day is accepted.
    EXPECT_TRUE(f.leaveEnd());
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    EXPECT_TRUE(f.leaveStart());
    int previews = 0;
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        ++previews;
        p.close();
    });
    // The (1) counts the adjustment added above. Answering yes posts it, giving two ledger rows as
    // a saved entry does.
    messages.expect("(1) ADJUSTMENTs and/or DISCOUNTs EXIST THAT HAVE YET TO BE POSTED.",
                    mb::kAnswerYes);
    f.cmdPrintClick();
    EXPECT_EQ(1, previews);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(2u, count("gl003"));
    // The screen closes by itself after posting; no Exit was clicked.
    EXPECT_TRUE(f.isReleased());
}

}  // namespace
}  // namespace torq::receivables::ui
