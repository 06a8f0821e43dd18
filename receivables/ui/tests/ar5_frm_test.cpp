// The receipt entry offscreen: the customer list and its double-click, the
// R.O. route, the grid's tick cell and the Save back to the empty screen,
// Cancel and its question, one-customer mode, the amount and payment-kind
// boxes, the apply modes, the period label, the permission test of the
// neighbouring screens, and "B/F Update".
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include <QCalendarWidget>
#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/caption_beside.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/fiscal_year.h"
#include "ledger/gl_update_panel.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar5_frm.h"
#include "receivables/ui/ar5b_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/receipt_company.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/shared_forms.h"

namespace torq::receivables::ui {
namespace {

namespace mb = framework::mb;

// The company code goes into each chart account and customer record seeded here, and into the
// document lookups the tests make.
constexpr const char* kCompany = "ABC";
// S-000010 is ANNA BERG, listed first. Her open items are an invoice of 100.00 and a credit note
// of -150.00, so she nets to -50.00.
constexpr const char* kFirst = "S-000010";
// S-000011 is OLE DAHL, listed second. His invoice of 100.00 and on-account item of -100.00 net to
// zero, which the "B/F Update" test relies on.
constexpr const char* kSecond = "S-000011";

using screen_testing::lookAtList;

// Fixture for the tests below: a small company with three chart accounts, two customers and four
// open documents, plus at most one receipt screen at a time in `form`. The expected row numbers,
// list counts and balances in the tests follow from this seed, so a change to SetUp shifts many of
// them.
class ReceiptEntryScreen : public screen_testing::ReceiptCompanyTest {
  protected:
    ReceiptEntryScreen()
        : ReceiptCompanyTest("torq-ar5", shell::declarePostalCodeTables, kCompany) {}
    // The seed is written through cursors under the name "setup", closed after each block. A fatal
    // failure in the base SetUp returns from here at once, so nothing is seeded into a company
    // that was not set up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        const auto text = [](const char* t) { return Value::character(t); };
        db::Cursor& gl001 = session_->use("gl001", "setup");
        // All three accounts have the type CURRENT ASSETS, so the receivable list offers each of
        // them after its blank row: four entries in all.
        for (const char* account : {"1010", "1200", "3900"})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", text("ACCOUNT")},
                          {"gl103", text("CURRENT ASSETS")}});
        session_->close("setup");
        // 1010 in gl503 is the account the Bank list offers, and a later test empties that list by
        // changing this field. 1200 in gl505 is the account the tests pick as receivable.
        integration({{"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", text("3900")},
                     {"gl503", text("1010")},
                     {"gl505", text("1200")}});
        fiscalYear();
        // cu102 and cu104 are the two halves of the name as the screen joins them: "ANNA" and
        // "BERG" show as "ANNA BERG".
        db::Cursor& cu = session_->use("cu001", "setup");
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text(kFirst)},
                   {"cu102", text("ANNA")},
                   {"cu104", text("BERG")}});
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text(kSecond)},
                   {"cu102", text("OLE")},
                   {"cu104", text("DAHL")}});
        session_->close("setup");
        // In the grid the invoice 0000101 is row 1 and the credit note 0000103 row 2. For the
        // second customer the on-account item comes first, so his invoice is row 2.
        document(kFirst, "0000101", "INV", "100.00");
        document(kFirst, "0000103", "C/N", "-150.00");
        document(kSecond, "0000201", "INV", "100.00");
        document(kSecond, "*100009", "O/A", "-100.00");

        wireReceiptScreen();
        shell::ui::registerSharedForms(registry);
    }
    void TearDown() override {
        // The screen works on the context that the base class provides, so it is destroyed before
        // the base TearDown. Left to the fixture's destructor, it would go only after that
        // TearDown had run.
        form.reset();
        ScreenCompanyTest::TearDown();
    }

    // Opens the screen the way the program does: with no argument for the list of customers, or
    // with a customer number for one-customer mode. The new screen replaces the one in `form`, so
    // a reference from an earlier call dangles after the next one. The argument is a local passed
    // by address, which is enough because start() runs before this returns.
    frmAR_Adjustment& open(const QString& customer = {}) {
        QVariant argument = customer;
        form =
            std::make_unique<frmAR_Adjustment>(context, customer.isEmpty() ? nullptr : &argument);
        form->setFormClass("misc/ar5_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Counts the rows of the screen opened last, whichever reference the test is holding.
    int gridRows() { return form->Grid1->model()->rowCount(); }
    void checkApplyAndPaymentBoxes(frmAR_Adjustment& f);
    size_t rows(const char* table) { return count(table); }
    // Sets the amount in code and then calls amountLeft() itself, so the screen recalculates
    // without a real change of focus. Messages the amount gives rise to come up inside this call,
    // so a test must script their answers first.
    void typeAmount(const char* amount) {
        form->txtAmount->setValue(Value::numeric(Decimal::parse(amount)));
        form->amountLeft();
    }

    // Owns the current screen; open() replaces it and TearDown destroys it.
    std::unique_ptr<frmAR_Adjustment> form;
};

// Follows one receipt from start to end: pick the customer, type the amount, tick the invoice,
// name the accounts, save, and find the screen empty again.
TEST_F(ReceiptEntryScreen, ADoubleClickedCustomerIsPaidAndTheScreenEmptiesAfterTheSave) {
    frmAR_Adjustment& f = open();
    EXPECT_EQ(2, f.lstCustomers->model()->rowCount());
    EXPECT_EQ("Exit", f.cmdExit->text());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    // pickListed counts the listed customers from 1, unlike the model's own rows, which start at
    // 0.
    f.pickListed(1);
    EXPECT_EQ(kFirst, f.lcfilter);
    EXPECT_EQ("Cancel", f.cmdExit->text());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_EQ(2, gridRows());
    // The whole account is aged here, credit note included: 100.00 - 150.00 = -50.00.
    EXPECT_EQ("-50.00", f.txtAgeing[0]->text().trimmed().toStdString());
    typeAmount("100.00");
    // The 100.00 is typed but not yet put against a document, so Save stays disabled until the
    // tick below uses it up.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    f.tickCell->toggle(1);  // the invoice, listed first by its reference
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.chkUpdateLedger->isEnabled());  // a clerk without option 43
    f.txtCheque->setText("4567");
    // The receivable list is filled only when it is wanted. Without this step findData("1200")
    // would find no row and the box would end up with no selection. The Bank box needs no such
    // step.
    lookAtList(f.cmbReceivable);
    f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1200"));
    f.cmbBank->setCurrentIndex(f.cmbBank->findData("1010"));
    f.cmdSave->click();
    EXPECT_EQ(1u, rows("ar004"));
    // The 100.00 pays the invoice in full, so it no longer has lines among the open items.
    EXPECT_TRUE(document_lines(*session_, kCompany, kFirst, "0000101").empty());
    EXPECT_EQ("Exit", f.cmdExit->text());
    EXPECT_TRUE(f.lcfilter.empty());
    EXPECT_EQ(0, gridRows());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptEntryScreen, ACustomerWithoutOpenInvoicesShowsAnEmptyGridAndNothingEnds) {
    // A listed customer whose items went meanwhile (taken at another
    // workstation), double-clicked; then the screen opened on a customer
    // with no items at all.
    frmAR_Adjustment& f = open();
    // Column 1 of the list holds the customer number. The row is searched for rather than assumed,
    // and the assertion after the loop stops the test if it is not there.
    QAbstractItemModel* list = f.lstCustomers->model();
    int row = 0;
    while (row < list->rowCount() &&
           list->index(row, 1).data().toString().trimmed() != QString(kSecond))
        ++row;
    ASSERT_LT(row, list->rowCount());
    {
        // The items are deleted after the screen has loaded its list, so the customer is still
        // shown there although nothing is open any more.
        db::Cursor& ar001 = session_->use("ar001", "gone");
        for (ar001.goTop(); !ar001.eof(); ar001.skip())
            if (ar001.text("ar101") == kSecond) ar001.markDeleted();
        session_->close("gone");
    }
    // Emits the view's own signal with a model index, so this test goes through the double-click
    // connection rather than through pickListed.
    emit f.lstCustomers->doubleClicked(list->index(row, 0));
    EXPECT_EQ(kSecond, f.lcfilter);
    EXPECT_EQ(0, gridRows());
    // With no row to tick, the full 25.00 still shows in the Applied box.
    typeAmount("25.00");
    EXPECT_EQ("25.00", f.txtApplied->text().trimmed().toStdString());
    f.cmdExitClick();
    EXPECT_TRUE(f.lcfilter.empty());

    // This replaces the first screen, so `f` must not be used from here on.
    frmAR_Adjustment& alone = open("S-000099");
    EXPECT_EQ("S-000099", alone.lcfilter);
    EXPECT_EQ(0, gridRows());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptEntryScreen, TheRONumberFindsItsAccountOrLeavesTheScreenEmpty) {
    // "201" is typed without its leading zeros and still finds 0000201, the full number finds
    // 0000101, and 999 matches no document, which leaves the account empty without a message.
    const struct {
        const char* typed;
        const char* account;
    } cases[] = {{"201", kSecond}, {"0000101", kFirst}, {"999", ""}};
    frmAR_Adjustment& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.txtRONumber->setText(c.typed);
        f.cmdAddClick();
        EXPECT_EQ(c.account, f.lcfilter);
        EXPECT_TRUE(messages.shown.empty());
        // The button is Cancel only while an account is chosen; with none it is Exit. Cancelling
        // brings back the empty screen and enables Add again, which the next case needs.
        if (!f.lcfilter.empty()) f.cmdExitClick();
        EXPECT_TRUE(f.lcfilter.empty());
        EXPECT_TRUE(f.cmdAdd->isEnabled());
    }
}

// Here Save is enabled because 100.00 is typed and the invoice of 100.00 is ticked, and that is
// the state in which Cancel asks.
TEST_F(ReceiptEntryScreen, CancelAsksWhileSaveIsEnabledAndOneCustomerModeCloses) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    typeAmount("100.00");
    f.tickCell->toggle(1);
    ASSERT_TRUE(f.cmdSave->isEnabled());
    messages.expect("ARE YOU SURE YOU WANT TO [CANCEL] RECEIPT?", mb::kAnswerNo);
    f.cmdExitClick();
    EXPECT_EQ(kFirst, f.lcfilter);
    // A part of the question is enough for the script to match. Yes drops the receipt but keeps
    // the screen open, back at its list.
    messages.expect("[CANCEL] RECEIPT?", mb::kAnswerYes);
    f.cmdExitClick();
    EXPECT_TRUE(f.lcfilter.empty());
    EXPECT_FALSE(f.isReleased());

    // Opened for one customer there is no list to return to, so Cancel closes the screen. Nothing
    // was typed, so no question is scripted.
    frmAR_Adjustment& one = open(kSecond);
    EXPECT_EQ(kSecond, one.lcfilter);
    EXPECT_EQ(2, gridRows());
    one.cmdExitClick();
    EXPECT_TRUE(one.isReleased());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptEntryScreen, EscAsksBeforeDroppingATypedReceiptAndClosesAnUntouchedScreen) {
    // Key events go to the widget that has the focus, so the window is made active and the pending
    // events are run before a test types. The result of the wait is deliberately ignored.
    const auto activate = [](QWidget* w) {
        QApplication::setActiveWindow(w->window());
        (void)QTest::qWaitForWindowActive(w->window());
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    // No account chosen: the customer number shows the chosen account and
    // takes no typing, so there is nothing to drop.
    frmAR_Adjustment& idle = open();
    activate(idle.txtCustomer);
    QTest::keyClicks(idle.txtCustomer, "SMITH");
    EXPECT_EQ(QString(), idle.txtCustomer->text().trimmed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(idle.isReleased());
    EXPECT_TRUE(messages.shown.empty());

    frmAR_Adjustment& f = open();
    f.pickListed(1);
    activate(f.txtAmount);
    // Real keys are used here in place of typeAmount, and no row is ticked: a typed amount alone
    // is enough for Esc to ask.
    QTest::keyClicks(f.txtAmount, "100.00");
    messages.expect("ARE YOU SURE YOU WANT TO [CANCEL] RECEIPT?", mb::kAnswerNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(kFirst, f.lcfilter);
    // After Yes, Esc closes the whole screen, whereas the Cancel button in list mode only goes
    // back to the list.
    messages.expect("ARE YOU SURE YOU WANT TO [CANCEL] RECEIPT?", mb::kAnswerYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.allAnswered());
}

// Covers the negative amount first, as a clerk and as SUPERVISOR, and then hands a third screen to
// the helper for the apply and payment boxes.
TEST_F(ReceiptEntryScreen, TheReceiptBoxesFollowTheAmountAndThePaymentKinds) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    // The answer is scripted before the amount is set, because the message comes up while
    // typeAmount is still running.
    messages.expect("NEGATIVE represents a CANCELATION of DEPOSIT", mb::kAnswerOk);
    // A negative amount ticks O/A by itself and enables Save with no grid row ticked, while
    // applying a credit note is ruled out.
    typeAmount("-50.00");
    EXPECT_TRUE(f.chkOnAccount->isChecked());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.chkApplyCreditNote->isEnabled());
    EXPECT_FALSE(f.chkUpdateLedger->isEnabled());  // a clerk without option 43
    {
        // The panel's one check: "SUPERVISOR" gets the ledger boxes.
        app.appGlobals.gcid = "SUPERVISOR";
        // The user is changed before the screen is opened, so the new screen starts with the
        // supervisor's rights. `f` is gone after this call.
        frmAR_Adjustment& super = open();
        super.pickListed(1);
        messages.expect("NEGATIVE represents", mb::kAnswerOk);
        typeAmount("-50.00");
        EXPECT_TRUE(super.chkUpdateLedger->isEnabled());
        EXPECT_TRUE(super.ledgerPanel().entryControlsEnabled());
    }
    // The user is still SUPERVISOR here; nothing sets it back within this test.
    frmAR_Adjustment& g = open();
    g.pickListed(1);
    checkApplyAndPaymentBoxes(g);
}

// Needs a customer to be chosen already, and `f` must be the screen opened last, because
// typeAmount works on `form` and not on the parameter.
void ReceiptEntryScreen::checkApplyAndPaymentBoxes(frmAR_Adjustment& f) {
    typeAmount("10.00");
    // click() does nothing on a disabled box, so the box is enabled by hand to let the click reach
    // the screen's own refusal.
    f.chkApplyCreditNote->setEnabled(true);
    f.chkApplyCreditNote->click();  // refused while the amount is not 0.00
    EXPECT_FALSE(f.chkApplyCreditNote->isChecked());
    // At 0.00 the mode is accepted. It then locks the amount, since the credit note supplies the
    // value to apply, and unticking it further down gives the amount back.
    typeAmount("0.00");
    f.chkApplyCreditNote->click();
    EXPECT_TRUE(f.chkApplyCreditNote->isChecked());
    EXPECT_TRUE(f.lblBanner->isVisibleTo(&f));
    EXPECT_EQ("APPLY CREDIT NOTE TO INVOICE", f.lblBanner->text());
    EXPECT_FALSE(f.txtAmount->isEnabled());
    f.chkApplyOnAccount->click();  // refused while the other is ticked
    EXPECT_FALSE(f.chkApplyOnAccount->isChecked());
    f.chkApplyCreditNote->click();
    EXPECT_TRUE(f.txtAmount->isEnabled());

    // The payment boxes exclude each other and fill the cheque box: box 2 writes VISA and locks
    // it, and box 0 then replaces that with CASH and unticks box 2. Unticking the last one empties
    // the cheque box and opens it for typing.
    f.chkPayment[2]->click();
    EXPECT_EQ("VISA", f.txtCheque->text());
    EXPECT_FALSE(f.txtCheque->isEnabled());
    f.chkPayment[0]->click();
    EXPECT_EQ("CASH", f.txtCheque->text());
    EXPECT_FALSE(f.chkPayment[2]->isChecked());
    f.chkPayment[0]->click();
    EXPECT_EQ("", f.txtCheque->text());
    EXPECT_TRUE(f.txtCheque->isEnabled());
    EXPECT_TRUE(messages.allAnswered());
}

// No money comes in here, so the amount stays at zero, no bank is picked and no row is written to
// ar004. The credit of 150.00 pays the invoice of 100.00, which closes it, and the credit note
// keeps -150.00 + 100.00 = -50.00.
TEST_F(ReceiptEntryScreen, ACreditNoteIsAppliedFromTheGrid) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    f.chkApplyCreditNote->click();
    ASSERT_TRUE(f.chkApplyCreditNote->isChecked());
    // The credit note is ticked first because it provides the amount that the invoice's tick then
    // draws on.
    f.tickCell->toggle(2);  // the credit note: its whole balance
    f.tickCell->toggle(1);  // the invoice: what the credit covers
    lookAtList(f.cmbReceivable);
    f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1200"));
    f.cmdSave->click();
    EXPECT_TRUE(document_lines(*session_, kCompany, kFirst, "0000101").empty());
    EXPECT_EQ(Decimal::parse("-50.00"), document_balance(*session_, kCompany, kFirst, "0000103"));
    EXPECT_EQ(0u, rows("ar004"));
}

TEST_F(ReceiptEntryScreen, TheBankAndReceivableBoxesShowAndRememberTheLastPick) {
    // The remembered accounts are kept per company in de000: key 014 for the Bank box and key 089
    // for the receivable box. They are written before open(), so the screen finds them when it
    // starts.
    db::Cursor& de = session_->use("de000", "setup");
    de.append({{"dedealer", Value::character(kCompany)},
               {"dekey", Value::character("014")},
               {"dedata", Value::character("1010")}});
    de.append({{"dedealer", Value::character(kCompany)},
               {"dekey", Value::character("089")},
               {"dedata", Value::character("")}});
    session_->close("setup");
    frmAR_Adjustment& f = open();
    EXPECT_EQ("1010", f.cmbBank->currentData().toString());
    EXPECT_EQ("", f.cmbReceivable->currentData().toString());
    lookAtList(f.cmbReceivable);
    const int at = f.cmbReceivable->findData("1200");
    f.cmbReceivable->setCurrentIndex(at);
    // Qt emits activated when a user picks an entry, not when code calls setCurrentIndex, so the
    // signal is emitted by hand before the stored account is checked.
    f.cmbReceivable->activated(at);
    EXPECT_EQ("1200", remembered_account(*session_, kCompany, "089"));
    // Each row names its account beside the code; the blank row stays blank.
    EXPECT_EQ("1200  ACCOUNT", f.cmbReceivable->itemText(at));
    EXPECT_EQ("1010  ACCOUNT", f.cmbBank->currentText());
    EXPECT_EQ("", f.cmbReceivable->itemText(0));
}

// A greyed Save says what it waits for, beside it and on the status bar, and
// stops saying it once the receipt can be saved; the save then says what it
// recorded.
TEST_F(ReceiptEntryScreen, AGreyedSaveSaysWhatItWaitsForAndTheSaveWhatItRecorded) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    frmAR_Adjustment& f = open();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    f.pickListed(2);  // OLE DAHL: an invoice of 100.00 and an on-account item
    // The invoice is 100.00. At 250.00 unticked the whole 250.00 is left, ticked 250.00 - 100.00 =
    // 150.00 is left, and at 100.00 ticked nothing is left, so Save is enabled.
    const struct {
        const char* amount;
        bool tickInvoice;
        const char* waits;  // empty: Save is enabled
    } cases[] = {
        {"0.00", false, "receipt's Amount"},
        {"250.00", false, "tick O/A to put the 250.00 left on account"},
        {"250.00", true, "tick O/A to put the 150.00 left on account"},
        {"100.00", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + (c.tickInvoice ? " ticked" : ""));
        typeAmount(c.amount);
        if (c.tickInvoice) f.tickCell->toggle(2);  // the invoice, after the O/A item
        EXPECT_EQ(*c.waits == 0, f.cmdSave->isEnabled());
        if (*c.waits == 0) {
            EXPECT_EQ(QString(), f.cmdSave->toolTip());
            // With no hint to show, the status bar holds the screen's title.
            EXPECT_EQ(QString("Receipt Entry"), bar.status);
        } else {
            EXPECT_TRUE(f.cmdSave->toolTip().contains(c.waits))
                << f.cmdSave->toolTip().toStdString();
            EXPECT_EQ(f.cmdSave->toolTip(), bar.status);
        }
        // Takes the tick off again so the next case starts clean. The last case keeps its tick,
        // and the steps after the loop build on it.
        if (c.tickInvoice && *c.waits) f.tickCell->toggle(2);
    }
    // O/A puts the rest on account: Save comes alive and the hint goes.
    typeAmount("250.00");
    // The invoice is still ticked, so of the 250.00 there is 150.00 left over for O/A to take.
    f.chkOnAccount->click();
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_EQ(QString(), f.cmdSave->toolTip());
    f.txtCheque->setText("CASH");
    lookAtList(f.cmbReceivable);
    f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1200"));
    f.cmbBank->setCurrentIndex(f.cmbBank->findData("1010"));
    f.cmdSave->click();
    EXPECT_EQ(1u, rows("ar004"));
    // The amount named is the full receipt of 250.00, and the one document closed is the invoice
    // that 100.00 of it paid.
    EXPECT_EQ(
        "Receipt saved (customer S-000011 OLE DAHL, 250.00); the Receipt Journal or Bank "
        "Deposits posts it; 1 document closed.",
        bar.status.toStdString());
    EXPECT_TRUE(messages.allAnswered());
}

// The receipt entry shows whole, its command row among them, in the main
// window's form area of a 1024x768 screen: nothing scrolls.
TEST_F(ReceiptEntryScreen, TheScreenFitsASmallScreensFormAreaWithoutScrolling) {
    // Built directly and not shown, so its needed size is measured before a window size can
    // influence it. `form` stays empty, so the fixture's helpers cannot be used in this test.
    frmAR_Adjustment f(context, nullptr);
    f.setFormClass("misc/ar5_frm");
    ASSERT_TRUE(f.start());
    const QSize room(1008, 621);
    const QSize needed = f.neededSize();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    // False means that the screen fits as it is; the missing scroll area confirms that none was
    // put around it.
    EXPECT_FALSE(f.fitInto(room));
    EXPECT_EQ(nullptr, f.scrollArea());
}

// Three buttons read "Add" with nothing to tell them apart: the two that
// open the other kinds of receipt stand after their captions, and each
// tip says what its Add starts.
TEST_F(ReceiptEntryScreen, TheThreeAddButtonsAreToldApartByTheirCaptionsAndTips) {
    frmAR_Adjustment& f = open();
    EXPECT_EQ(QStringList(), framework::testing::layoutFaultsOnScreen(&f));
    f.show();
    f.resize(framework::testing::formAreaRoomAt1024x768(f));
    // Qt lays widgets out through posted events, so these are run before the captions are looked
    // up by their position beside the buttons.
    QCoreApplication::processEvents();
    for (auto* add : {f.cmdAdd, f.cmdOther1, f.cmdOther2}) EXPECT_EQ("Add", add->text());
    EXPECT_EQ("Other Non-Customer Receipts", framework::testing::captionBeside(f, f.cmdOther1));
    EXPECT_EQ("Multiple Receipts via Transfers", framework::testing::captionBeside(f, f.cmdOther2));
    EXPECT_TRUE(f.cmdAdd->toolTip().startsWith("Starts a receipt"))
        << f.cmdAdd->toolTip().toStdString();
    EXPECT_TRUE(f.cmdOther1->toolTip().startsWith("Opens Other Non-Customer Receipts"))
        << f.cmdOther1->toolTip().toStdString();
    EXPECT_TRUE(f.cmdOther2->toolTip().startsWith("Opens Multiple Receipts via Transfers"))
        << f.cmdOther2->toolTip().toStdString();
}

TEST_F(ReceiptEntryScreen, AnEmptyBankListSaysInTheStatusBarWhichSetUpFillsIt) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    // With the integration's bank account in the chart, the title; with the
    // account gone from the chart, the list is empty and the bar says why.
    for (const bool charted : {true, false}) {
        SCOPED_TRACE(charted);
        if (!charted) {
            db::Cursor& gl005 = session_->use("gl005", "setup");
            gl005.goTop();
            // 7777 is not in the seeded chart, so the one bank account named in the integration
            // record has no match there.
            gl005.replace("gl503", Value::character("7777"));
            session_->close("setup");
        }
        frmAR_Adjustment& f = open();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        // The chart holds three accounts, but only the one named in the integration record is
        // offered as a bank.
        EXPECT_EQ(charted ? 1 : 0, f.cmbBank->count());
        EXPECT_EQ(charted ? QString("Receipt Entry")
                          : QString("The Bank list is empty: it offers the bank accounts named in "
                                    "G/L Integration File that the Chart of Accounts holds."),
                  bar.status);
        // Closes this pass's screen before the next one edits the integration record.
        form.reset();
    }
}

TEST_F(ReceiptEntryScreen, TheSortBoxesReorderTheRowsKeepingTicksAndTheSpinnerMovesTheDate) {
    // Added before the screen opens, so the grid starts as 0000099, 0000101, 0000103 and the
    // invoice of 100.00 is row 2 instead of row 1.
    document(kFirst, "0000099", "INV", "120.00");
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    typeAmount("100.00");
    f.tickCell->toggle(2);  // 0000101, 100.00, listed after 0000099
    // Reads one grid column from top to bottom as trimmed text. The column counts from 0 as in the
    // model, so 4 is the shown balance and 7 the amount applied.
    const auto column = [&](int c) {
        std::vector<std::string> out;
        for (int r = 0; r < gridRows(); ++r)
            out.push_back(f.Grid1->model()->index(r, c).data().toString().trimmed().toStdString());
        return out;
    };
    // The credit note's balance is shown without its sign, and the sort by balance uses that shown
    // value: 150.00 comes last, not first.
    EXPECT_EQ((std::vector<std::string>{"120.00", "100.00", "150.00"}), column(4));
    f.chkSORTFunction[2]->click();  // by the shown balance
    // The box works like a button: it sorts and then clears itself.
    EXPECT_FALSE(f.chkSORTFunction[2]->isChecked());
    EXPECT_EQ((std::vector<std::string>{"100.00", "120.00", "150.00"}), column(4));
    // The applied 100.00 has moved from the second row to the first along with its invoice, so the
    // tick belongs to the document and not to the row position.
    EXPECT_EQ((std::vector<std::string>{"100.00", "0.00", "0.00"}), column(7));
    EXPECT_EQ(Decimal(), f.updateamount(false));

    const Date today = Date::today();
    // The spinner moves the date by one day per change, whatever the size of the step: setting 5
    // gives tomorrow, and setting 2 after that goes back to today.
    f.spnDate->setValue(5);
    EXPECT_EQ(today.addDays(1), f.txtDate->value()->asDate());
    f.spnDate->setValue(2);
    EXPECT_EQ(today, f.txtDate->value()->asDate());
}

TEST_F(ReceiptEntryScreen, ThePeriodLabelFollowsTheSpinnerAndTheExclusiveYearBoxes) {
    frmAR_Adjustment& f = open();
    // Period 3 of the seeded current year is March 2024. The previous-year box shows the same
    // month in 2023 and the future-year box in 2025.
    f.spn_period->setValue(3);
    EXPECT_EQ("MAR'24", f.lbl_period->text());
    // The year boxes are enabled by hand because a disabled box ignores click().
    f.chkPreviousYear->setEnabled(true);
    f.chkFutureYear->setEnabled(true);
    f.chkPreviousYear->click();
    EXPECT_EQ("MAR'23", f.lbl_period->text());
    f.chkFutureYear->click();
    EXPECT_FALSE(f.chkPreviousYear->isChecked());
    EXPECT_EQ("MAR'25", f.lbl_period->text());
}

TEST_F(ReceiptEntryScreen, TheNeighbouringScreensNeedTheirPermission) {
    frmAR_Adjustment& f = open();
    // The test starts as an ordinary clerk, who is refused; the same button is pressed again after
    // the user becomes SUPERVISOR.
    messages.expect("[ ACCESS DENIED ]", mb::kAnswerOk);
    f.cmdModify->click();
    EXPECT_TRUE(messages.allAnswered());
    app.appGlobals.gcid = "SUPERVISOR";
    messages.expect("", mb::kAnswerOk);  // not available yet
    f.cmdModify->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.chkApplyPaymentSupplier->isEnabled());
    bool opened = false;
    // The handler is registered before the click, because the other screen opens and closes while
    // click() is still running. `opened` proves that it really ran.
    framework::testing::whenShown<gl700_frm>([&](gl700_frm& other) {
        opened = true;
        other.cmdExit->click();
    });
    f.cmdOther1->click();  // no permission test; the screen closes with the other one
    EXPECT_TRUE(opened);
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptEntryScreen, BFUpdateMovesACustomerWhoseItemsNetToZero) {
    frmAR_Adjustment& f = open();
    // With option 95 off the button must leave the items alone and ask nothing, which the line
    // count below confirms.
    f.cmdReCalc->click();  // option 95 off: nothing
    EXPECT_EQ(1u, document_lines(*session_, kCompany, kSecond, "0000201").size());
    // Options are numbered from 1 but the string is indexed from 0, so option 95 is character 94,
    // the last one of a string of 95.
    app.appGlobals.gccompaccessoptions = QString(95, '0');
    app.appGlobals.gccompaccessoptions[94] = '1';
    messages.expect("CUSTOMERS WITH $0.00 BALANCES WILL CLEAR", mb::kAnswerYes);
    f.cmdReCalc->click();
    // OLE DAHL nets to 100.00 - 100.00 = 0.00, so both his documents leave the open items and are
    // found only with the extra `true` argument. ANNA BERG, at -50.00, stays as the one customer
    // listed.
    EXPECT_TRUE(document_lines(*session_, kCompany, kSecond, "0000201").empty());
    EXPECT_EQ(1u, document_lines(*session_, kCompany, kSecond, "0000201", true).size());
    EXPECT_EQ(1u, document_lines(*session_, kCompany, kSecond, "*100009", true).size());
    EXPECT_EQ(1, f.lstCustomers->model()->rowCount());
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::receivables::ui

namespace torq::receivables::ui {
namespace {

// The customer's record exists only in the second folder, while the open document is kept at home
// and marked as inter-company.
TEST_F(ReceiptEntryScreen, AnInterCompanyCustomerIsListedAndPaidOnlyWithTheOtherFolder) {
    db::Location second(*installation_, "LOC2", true);
    {
        db::Session other(second);
        other.use("cu001", "setup")
            .append({{"cu100", Value::character(kCompany)},
                     {"cu1d9", Value::character("S-000012")},
                     {"cu102", Value::character("OTTO")},
                     {"cu104", Value::character("AWAY")}});
        other.close("setup");
    }
    document("S-000012", "0000301", "INV", "40.00", true);
    frmAR_Adjustment& f = open();
    EXPECT_EQ(2, f.lstCustomers->model()->rowCount());  // no record at home, no folder
    // The folder is set only after this screen is done with; the next open() starts one that knows
    // about it.
    f.release();

    app.appGlobals.gcintercompanyap = "LOC2/";
    frmAR_Adjustment& g = open();
    ASSERT_EQ(3, g.lstCustomers->model()->rowCount());
    // Column 2 marks the inter-company customer with an X; a home customer has it blank.
    EXPECT_EQ("X", g.lstCustomers->model()->index(2, 2).data().toString().trimmed());
    EXPECT_EQ("", g.lstCustomers->model()->index(0, 2).data().toString().trimmed());
    // A home customer is picked first to show that the inter-company flag and label follow the
    // customer chosen, and not just the folder being set.
    g.pickListed(1);
    EXPECT_FALSE(g.lcfilterx);
    EXPECT_FALSE(g.lblInterCompany->isVisibleTo(&g));
    g.cmdExitClick();
    g.pickListed(3);
    EXPECT_TRUE(g.lcfilterx);
    EXPECT_TRUE(g.lblInterCompany->isVisibleTo(&g));
    // The name can come only from the second folder, since the home customer file has no such
    // record.
    EXPECT_EQ("OTTO AWAY", g.txtName->text().trimmed());
    ASSERT_EQ(1, gridRows());
    typeAmount("40.00");
    g.tickCell->toggle(1);
    g.txtCheque->setText("77");
    lookAtList(g.cmbReceivable);
    g.cmbReceivable->setCurrentIndex(g.cmbReceivable->findData("1200"));
    g.cmbBank->setCurrentIndex(g.cmbBank->findData("1010"));
    g.cmdSave->click();
    db::Cursor& receipt = session_->use("ar004", "check");
    receipt.goTop();
    ASSERT_FALSE(receipt.eof());
    EXPECT_TRUE(receipt.value("ar415").asBool());  // the receipt keeps the mark
    session_->close("check");
    // The save returns to the empty screen, and that must clear the flag, or the next home
    // customer would be treated as inter-company.
    EXPECT_FALSE(g.lcfilterx);
    EXPECT_FALSE(g.lblInterCompany->isVisibleTo(&g));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptEntryScreen, AmountAndDiscountCellsAreEditableOnlyOnATickedRowAsTheyAreEntered) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    typeAmount("100.00");
    auto* model = f.Grid1->model();
    // Takes row and column counted from 1 and reports whether the cell can be edited once entered.
    // It goes through the row's first cell because Qt signals a change of current cell only when
    // the cell differs, so entering the same cell twice running would otherwise go unnoticed.
    const auto enter = [&](int row, int column) {
        f.Grid1->setCurrentIndex(model->index(row - 1, 0));
        f.Grid1->setCurrentIndex(model->index(row - 1, column - 1));
        return bool(model->flags(model->index(row - 1, column - 1)) & Qt::ItemIsEditable);
    };
    // Column 8 is the amount applied and 9 the discount. Each turn ends with row 1 unticked, so
    // the second column starts from the same state as the first.
    for (int column : {8, 9}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(enter(1, column));
        f.tickCell->toggle(1);
        EXPECT_TRUE(enter(1, column));
        EXPECT_FALSE(enter(2, column));  // the credit note, not ticked
        f.tickCell->toggle(1);
        EXPECT_FALSE(enter(1, column));
    }
    EXPECT_FALSE(enter(1, 5));  // display only
}

TEST_F(ReceiptEntryScreen, ARightClickOnTheDatePutsTheCalculatorsDateUnderTheCustomersName) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    const Date wanted = Date::today().addDays(-3);
    QString title;
    // Registered before the signal is emitted, because the calculator opens while that signal is
    // being handled. The title is copied out since the window is gone by the time it is checked.
    framework::testing::whenShown<shell::ui::calc_dt>([&](shell::ui::calc_dt& calc) {
        title = calc.windowTitle();
        calc.calendar()->setSelectedDate(QDate(wanted.year(), wanted.month(), wanted.day()));
        calc.choose();
    });
    // Emits the signal that a right click on the box would cause; the position plays no part in
    // the checks.
    emit f.txtDate->customContextMenuRequested(QPoint());
    EXPECT_EQ(wanted, f.txtDate->value()->asDate());
    EXPECT_EQ("ANNA BERG", title.toStdString());
    EXPECT_EQ(f.txtDate, f.focusWidget());
    // Cancelled: the box keeps its date.
    framework::testing::whenShown<shell::ui::calc_dt>(
        [](shell::ui::calc_dt& calc) { calc.cancel(); });
    emit f.txtDate->customContextMenuRequested(QPoint());
    EXPECT_EQ(wanted, f.txtDate->value()->asDate());
}

TEST_F(ReceiptEntryScreen, UpdateLedgerPostsThroughThePanelOrLeavesTheReceiptWaitingWhenClosed) {
    // The ledger box is enabled for SUPERVISOR and not for the clerk, so the user is set before
    // either screen opens.
    app.appGlobals.gcid = "SUPERVISOR";
    // The two passes share one database, so the second starts with the first pass's receipt still
    // in ar004. Each pass uses a different customer and therefore has an unpaid invoice of 100.00
    // to tick.
    const struct {
        bool closed;
        const char* customer;
        int invoiceRow;  // an on-account item with no note is listed first
    } cases[] = {{true, kFirst, 1}, {false, kSecond, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed ? "closed" : "open");
        {
            db::Cursor& gl008 = session_->use("gl008", "setup");
            gl008.goTop();
            // Sets the closed flag of period 3 in the current year, the same period the spinner is
            // given below. It is done before open() and set again on each pass.
            gl008.replace(ledger::closedFlagField(ledger::FiscalYear::Current, 3), c.closed);
            session_->close("setup");
        }
        frmAR_Adjustment& f = open(c.customer);
        typeAmount("100.00");
        f.tickCell->toggle(c.invoiceRow);
        f.txtCheque->setText("4567");
        lookAtList(f.cmbReceivable);
        f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1200"));
        f.cmbBank->setCurrentIndex(f.cmbBank->findData("1010"));
        ASSERT_TRUE(f.chkUpdateLedger->isEnabled());
        f.chkUpdateLedger->click();
        f.spn_period->setValue(3);
        if (c.closed)
            messages.expect("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED", mb::kAnswerOk);
        f.cmdSave->click();
        EXPECT_TRUE(messages.allAnswered());
        const ledger::GlUpdatePanel& panel = f.ledgerPanel();
        // The save and the closed-period test run in both passes; posting runs only when the
        // period is open.
        EXPECT_TRUE(panel.ran(ledger::PanelStep::Save));
        EXPECT_TRUE(panel.ran(ledger::PanelStep::ClosedPeriod));
        EXPECT_EQ(!c.closed, panel.ran(ledger::PanelStep::Posting));
        // The receipt is stored either way; only the closed period's waits.
        db::Cursor& deposits = session_->use("ar004", "check");
        deposits.goTop();
        ASSERT_FALSE(deposits.eof());
        // Both passes expect exactly one row, and it is the first customer's. The second pass
        // posts its receipt, so that one is not left waiting here beside it.
        EXPECT_EQ(kFirst, deposits.text("ar401"));
        deposits.skip();
        EXPECT_TRUE(deposits.eof());
        session_->close("check");
        // Each receipt adds two rows to ar002, and the count carries over from pass to pass: 2
        // after the first, 4 after the second.
        EXPECT_EQ(c.closed ? 2u : 4u, rows("ar002"));
    }
}

TEST_F(ReceiptEntryScreen, ThePlusBoxesRebuildTheReceivableBoxKeepingTheRememberedAccount) {
    // Adds one income and one expense account, which must stay out of the receivable list until
    // their boxes are ticked.
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (const auto& [account, type] : {std::pair{"4000", "INCOME"}, {"6000", "EXPENSE"}})
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(account)},
                      {"gl102", Value::character("ACCOUNT")},
                      {"gl103", Value::character(type)}});
    session_->close("setup");
    session_->use("de000", "setup")
        .append({{"dedealer", Value::character(kCompany)},
                 {"dekey", Value::character("089")},
                 {"dedata", Value::character("1200")}});
    session_->close("setup");
    frmAR_Adjustment& f = open();
    // "NV": the chart's asset and liability accounts after a blank row.
    // Until the list is wanted it holds the blank row and the remembered account.
    EXPECT_EQ(2, f.cmbReceivable->count());
    EXPECT_EQ("1200", f.cmbReceivable->currentData().toString());
    lookAtList(f.cmbReceivable);
    // The blank row plus 1010, 1200 and 3900. Filling the list must not lose the account already
    // selected.
    EXPECT_EQ(4, f.cmbReceivable->count());
    EXPECT_EQ("1200", f.cmbReceivable->currentData().toString());
    EXPECT_LT(f.cmbReceivable->findData("4000"), 0);
    // Ticking a box rebuilds the list with that kind added: income brings 4000 in, and expense
    // then brings 6000, for 4 + 1 + 1 = 6 entries. The selection stays on 1200 after the income
    // rebuild.
    f.chkPlusIncomeAccounts->click();
    EXPECT_GE(f.cmbReceivable->findData("4000"), 0);
    EXPECT_LT(f.cmbReceivable->findData("6000"), 0);
    EXPECT_EQ("1200", f.cmbReceivable->currentData().toString());
    f.chkPlusExpenseAccounts->click();
    EXPECT_EQ(6, f.cmbReceivable->count());
    EXPECT_TRUE(f.chkPlusExpenseAccounts->isEnabled());  // in every state
}

}  // namespace
}  // namespace torq::receivables::ui
