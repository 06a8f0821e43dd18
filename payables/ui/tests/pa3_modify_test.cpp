// The payable invoice entry's Inquire, Modify, Copy, history list and
// vehicle-cost switch, the credit note applied to receivables, the Enter
// jumps of the payment boxes and a save that fails, driven offscreen as a
// clerk would through the scripted message service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "parts/parts_tables.h"
#include "payables/payable_register.h"
#include "payables/ui/pa3_frm.h"
#include "payables/ui/pa3b_frm.h"
#include "platform/db/cursor.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "support/invoice_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::testing::whenShown;
using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using namespace testing;
namespace mb = framework::mb;
using State = frmPA_Inquiry::State;

// The look-ups answer what the test sets.
QString supplierAnswer, customerAnswer;

Value text(const char* t) {
    return Value::character(t);
}

// Drives one real entry form against the tables of InvoiceTest. SetUp adds the rows the form reads
// and puts scripted answers behind the two look-ups, open() brings the form to the screen, and
// type() and focus() act as the keyboard. The tests then compare what the boxes show with what the
// tables hold.
class Pa3ModifyTest : public InvoiceTest {
  protected:
    // Extends the invoice tables with those the form reads beyond them. A table has to be declared
    // here before SetUp or the form can open it.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = invoiceCatalogue();
        parts::declareTables(*c);  // Add lists the supplier's purchase orders
        shell::declarePostalCodeTables(*c);
        shell::declareLookupTables(*c);
        return c;
    }
    void SetUp() override {
        InvoiceTest::SetUp();
        // Opens the table under the alias "setup", appends one row and closes it again, so the
        // next call can use the same alias for another table.
        const auto add = [&](const char* table, db::FieldValues fields) {
            session_->use(table, "setup").append(fields);
            session_->close("setup");
        };
        // The tests put 6200 on plain expense lines, 6300 on a second line and 1400 on lines that
        // carry a vehicle; 1400 is also the account in gl530 below.
        for (const char* account : {"1400", "6200", "6300", "6500"})
            add("gl001", {{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", text("EXPENSE")}});
        add("gl005", {{"gl500", text(kCompany)}, {"gl503", text("6300")}, {"gl530", text("1400")}});
        add("cr001", {{"cr100", text(kCompany)},
                      {"cr101", text("CAN")},
                      {"cr102", Value::numeric(money("1"))}});
        add("de001", {{"de100", text(kCompany)}, {"de106", text("CAN")}});
        // The number must match customerAnswer below, because the credit note test expects this
        // row's MAKER MOTORS beside the tick box.
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text("S-1234567")},
                      {"cu105", text("MAKER MOTORS")}});
        // The same company code keys the rows above; with another one here the form would not
        // match them.
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcid = "CLERK";
        registerPayableInvoiceEntry(registry);
        // The lambda reads supplierAnswer when the look-up is opened, not now, so a test can
        // change the answer between two clicks.
        registry.add("su_srch", framework::testing::answering(
                                    [](QVariant*) { return QVariant(supplierAnswer); }));
        registry.add("cu_srch", framework::testing::answering(
                                    [](QVariant*) { return QVariant(customerAnswer); }));
        // Both answers are file-level variables that outlive a test. Setting them again here keeps
        // an "EXIT" left by one test out of the next.
        supplierAnswer = kSupplier;
        customerAnswer = "S-1234567";
        // The context holds plain pointers into the fixture, and location_ comes from the base, so
        // InvoiceTest::SetUp has to run first and the fixture must outlive the form.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    // The form goes before the base is torn down, since its context points at location_. A form
    // that has already released itself is not released a second time.
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        InvoiceTest::TearDown();
    }
    // Creates the form by its registered name, starts it and makes its window active, which the
    // focus checks depend on. Another call destroys the form of the previous one, so a reference
    // returned earlier is dead from then on.
    frmPA_Inquiry& open() {
        form_.reset(static_cast<frmPA_Inquiry*>(registry.create("misc/pa3_frm", context, nullptr)));
        EXPECT_TRUE(form_->start());
        form_->show();
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        return *form_;
    }
    // The selector's result for a saved invoice, as Select gives it.
    QString pickOf(const std::string& control) {
        // Looks the control number up among the rows the selector would list and turns that row
        // into the selector's result string. Tests can so call loadPicked directly, without
        // opening the dialog. A number that isn't listed fails the test and gives an empty string.
        for (const InvoicePickRow& r :
             invoicePickRows(*session_, kCompany, InvoicePickList::Selector))
            if (r.control == control) return QString::fromStdString(invoiceSelectorResult(&r));
        ADD_FAILURE() << control;
        return {};
    }
    // Runs the pending events after moving the focus, so that handlers queued by the move are done
    // before the test reads a box.
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Replaces the box's text as a clerk would: the selection makes the first key overwrite the
    // old value, and Tab then leaves the box so its leaving checks run. Tab is sent to the widget
    // that has the focus by then, which need not be the box if typing has moved it on.
    static void type(ctextbox* box, const QString& t) {
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, t);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString shown(const ctextbox* box) { return box->text().trimmed(); }
    // Joins the fields of six tables into one string. Comparing the string from before an action
    // with the one after it shows that the action left these tables alone; a table not listed here
    // is not covered.
    std::string everything() {
        std::string out;
        for (const char* table : {"pa003", "pa001", "pa002", "ve001", "ve002", "ar001"})
            for (const auto& row : rows(table, true))
                for (const auto& [field, value] : row) out += field + "=" + textOf(value) + ";";
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    // Declared last so that it is destroyed first, while the registry, the messages and the
    // context it was created with still exist.
    std::unique_ptr<frmPA_Inquiry> form_;
};

// Walks the whole Inquire path: button, selector, read-only display, then Accept back to the idle
// screen.
TEST_F(Pa3ModifyTest, InquireShowsAPickedCreditNoteReadOnlyAndAcceptWritesNothing) {
    const std::string control = save(
        {.creditNote = true, .amount = "100.00", .gst = "5.00", .lines = {{"6200", "100.00", ""}}});
    frmPA_Inquiry& f = open();
    QString caption;
    // Has to be set up before the click, because the click does not return until the selector it
    // opens has closed.
    whenShown<frm_pa3b>([&](frm_pa3b& s) {
        caption = s.windowTitle();
        s.pick();
    });
    QTest::mouseClick(f.cmdInquire, Qt::LeftButton);
    EXPECT_EQ(QString("Invoice Entry - Inquire"), caption);
    ASSERT_EQ(State::Inquire, f.state());
    EXPECT_EQ(QString("[INQUIRE]"), f.lblMode->text());
    EXPECT_EQ(QString("Invoice Entry - ACME SUPPLY"), f.windowTitle());
    EXPECT_EQ(QString("(ACME) ACME SUPPLY"), f.lblName->text());
    EXPECT_EQ(QString::fromStdString(control), shown(f.txtPA302));
    EXPECT_EQ(QString("C/N"), f.cmbType->value());
    // This screen shows a credit note's amounts without a sign. The separate invoice inquiry shows
    // the same kind of note as -100.00.
    EXPECT_EQ(QString("100.00"), shown(f.txtPA304));
    EXPECT_EQ(QString("5.00"), shown(f.txtPA307));
    // The rate belongs to the amounts above: 5.00 of tax on 100.00 is 5.00 percent.
    EXPECT_EQ(QString("5.00"), shown(f.txtPer2));
    EXPECT_EQ(QString("100.00"), shown(f.lineAmounts[0]));
    EXPECT_EQ(QString("100.00"), shown(f.txtTempA));
    // One button serves as Exit when idle and as Accept here, so the click on cmdExit below
    // accepts and does not close the form.
    EXPECT_EQ(QString("Accept"), f.cmdExit->text());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdInquire->isVisible());
    EXPECT_FALSE(f.chkCopy->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtReference, f.txtPA303, f.txtPA304,
                                                      f.lineAccounts[0], f.lineAmounts[0]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Taken after the note is loaded, so the comparison at the end covers just what Accept does.
    const std::string before = everything();
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ(State::Idle, f.state());
    EXPECT_EQ(QString("Invoice Entry"), f.windowTitle());
    EXPECT_EQ(QString(""), f.lblName->text());
    EXPECT_EQ(QString("Exit"), f.cmdExit->text());
    EXPECT_EQ(QString("Add"), f.cmdSave->text());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdModify->isVisible());
    EXPECT_TRUE(f.chkCopy->isEnabled());
    EXPECT_EQ(before, everything());
}

TEST_F(Pa3ModifyTest, ASelectorClosedWithoutAPickLeavesTheScreenIdle) {
    save({});
    frmPA_Inquiry& f = open();
    // Releasing the selector without pick() stands for closing its window: the form gets no
    // invoice and must stay as it was.
    whenShown<frm_pa3b>([](frm_pa3b& s) { s.release(); });
    QTest::mouseClick(f.cmdModify, Qt::LeftButton);
    EXPECT_EQ(State::Idle, f.state());
    EXPECT_EQ(QString("Invoice Entry"), f.windowTitle());
    EXPECT_TRUE(f.cmdModify->isVisible());
}

// Runs the same steps on an unposted and then on a posted invoice. The header items open in both
// passes, while the line boxes open just for the unposted one.
TEST_F(Pa3ModifyTest, ModifyOpensTheHeaderItemsAndTheLinesOfAnUnpostedInvoiceOnly) {
    for (bool posted : {false, true}) {
        SCOPED_TRACE(posted ? "posted" : "unposted");
        const std::string control = save({.lines = {{"6200", "100.00", ""}}});
        // Posted before it is loaded, so the form already knows when it decides which boxes to
        // open. The test of an invoice posted during the change covers the other order.
        if (posted) mark_register_posted(*session_, kCompany, kSupplier, control);
        frmPA_Inquiry& f = open();
        f.loadPicked(pickOf(control), State::Modify);
        ASSERT_EQ(State::Modify, f.state());
        EXPECT_EQ(QString("[MODIFY]"), f.lblMode->text());
        for (QWidget* w : std::initializer_list<QWidget*>{f.txtReference, f.txtPA303, f.cmbPA310,
                                                          f.cmbPA311, f.txtDueDate,
                                                          f.txtDiscountDate, f.txtPer4, f.txtPA327})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // These stay closed in both passes. The second line's amount is among them because that
        // line has no account yet; it opens once 6300 is set below.
        for (QWidget* w : std::initializer_list<QWidget*>{f.cmbType, f.txtPA304, f.txtPA307,
                                                          f.txtPA3B7, f.txtPer2itc, f.txtDesc,
                                                          f.txtAmount, f.lineAmounts[1]})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The boxes whose state depends on posting: enabled in the first pass, disabled in the
        // second.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.txtPA3B6, f.lineAccounts[0], f.lineAccounts[1],
                                             f.lineAmounts[0], f.lineVins[0], f.lineSearches[0]})
            EXPECT_EQ(!posted, w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(f.lineVins[1]->isEnabled());
        if (!posted) {
            // The line fill is off: entering a new line's amount takes nothing.
            ASSERT_TRUE(f.lineAccounts[1]->setValue("6300"));
            // Setting the value from code is followed by the handler called by hand. It counts
            // lines from 1 while the arrays count from 0, so 2 means lineAccounts[1].
            f.accountChanged(2);
            focus(f.lineAmounts[1]);
            EXPECT_EQ(QString("0.00"), shown(f.lineAmounts[1]));
            // 60.00 and 30.00 come to 90.00 against an invoice of 100.00. Accept must store the
            // lines as typed and leave pa309 at 100.00, without a message.
            type(f.lineAmounts[0], "60.00");
            type(f.lineAmounts[1], "30.00");
        }
        // The two passes need different references. Both invoices belong to one supplier, and a
        // reference already in use would hold Accept in the second pass.
        type(f.txtReference, posted ? "CHANGED-P" : "CHANGED-U");
        QTest::mouseClick(f.cmdExit, Qt::LeftButton);
        EXPECT_EQ(State::Idle, f.state());
        const auto row = registerRow(control);
        // Unposted, the first line takes the new 60.00; posted, it keeps the 100.00 it was saved
        // with, though the reference is changed in both cases.
        EXPECT_EQ(money(posted ? "100.00" : "60.00"), row.at("pa313").asDecimal());
        EXPECT_EQ(posted ? "" : "6300", textOf(row.at("pa314")));
        EXPECT_EQ(money(posted ? "0.00" : "30.00"), row.at("pa315").asDecimal());
        EXPECT_EQ(money("100.00"), row.at("pa309").asDecimal());
        EXPECT_EQ(posted ? "CHANGED-P" : "CHANGED-U",
                  textOf(rowsWhere("pa001", "pa102", control).at(0).at("pa109")));
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(Pa3ModifyTest, ADuplicateReferenceHoldsAcceptSilently) {
    save({.reference = "TAKEN"});
    const std::string control = save({.reference = "MINE"});
    frmPA_Inquiry& f = open();
    f.loadPicked(pickOf(control), State::Modify);
    // Typed in small letters against a stored "TAKEN": a difference in case alone does not make a
    // reference new.
    type(f.txtReference, "taken");
    EXPECT_TRUE(f.duplicateInvoice());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    // Accept is refused without a message box. The clerk sees it by the form staying in Modify
    // with the cursor back in the reference.
    EXPECT_EQ(State::Modify, f.state());
    EXPECT_TRUE(f.txtReference->hasFocus());
    type(f.txtReference, "MINE");  // its own reference is no duplicate
    EXPECT_FALSE(f.duplicateInvoice());
    type(f.txtReference, "");
    EXPECT_FALSE(f.duplicateInvoice());
    type(f.txtReference, "MINE-2");
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ(State::Idle, f.state());
    EXPECT_EQ("MINE-2", textOf(rowsWhere("pa001", "pa102", control).at(0).at("pa109")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Pa3ModifyTest, AnInvoicePostedWhileItIsModifiedKeepsItsLinesAndTheClerkIsTold) {
    const std::string control = save({.lines = {{"6200", "100.00", ""}}});
    frmPA_Inquiry& f = open();
    f.loadPicked(pickOf(control), State::Modify);
    // The form loaded the invoice as unposted, so the box is open and takes the 10.00. Posting
    // comes after this, which leaves Accept as the step that has to notice it.
    type(f.lineAmounts[0], "10.00");
    mark_register_posted(*session_, kCompany, kSupplier, control);
    // Queued before the click, because the box comes up while Accept is still running and needs
    // its answer then.
    messages.expect("WAS POSTED BY ANOTHER USER", mb::kAnswerOk);
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(State::Idle, f.state());
    // The typed 10.00 is dropped and the line keeps its saved 100.00.
    EXPECT_EQ(money("100.00"), registerRow(control).at("pa313").asDecimal());
}

// Copy needs a supplier remembered from an earlier Add that is still on file. Each case prepares a
// different past and then ticks Copy once.
TEST_F(Pa3ModifyTest, CopyStartsAnAddForTheLastSupplierOnlyWhenThereIsOne) {
    const struct {
        const char* what;
        QString answer;  // the look-up of an Add before the Copy; empty: none
        bool removeSupplier;
        // The removing case has to stay last: it deletes the supplier's row for good, and the case
        // for ACME needs that row.
        bool adds;
    } cases[] = {{"right after opening", "", false, false},
                 {"after an abandoned look-up", "EXIT", false, false},
                 {"after an Add for ACME", kSupplier, false, true},
                 {"for a supplier removed since", kSupplier, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmPA_Inquiry& f = open();
        if (!c.answer.isEmpty()) {
            supplierAnswer = c.answer;
            QTest::mouseClick(f.cmdSave, Qt::LeftButton);
            // Leaves the Add without saving, so that nothing but the remembered supplier remains.
            // After an abandoned look-up the form is still idle and the button would mean Exit,
            // hence the check.
            if (f.state() == State::Add) QTest::mouseClick(f.cmdExit, Qt::LeftButton);
        }
        // The supplier goes after the Add has remembered it, so Copy has to look at the table
        // again and not trust the name it kept.
        if (c.removeSupplier) {
            db::Cursor& s = session_->use("su001", "setup");
            for (s.goTop(); !s.eof(); s.skip())
                if (s.text("su101") == kSupplier) s.markDeleted();
            session_->close("setup");
        }
        f.chkCopy->click();
        // The box works as a button: it unticks itself whether or not an Add was started.
        EXPECT_FALSE(f.chkCopy->isChecked());
        EXPECT_EQ(c.adds ? State::Add : State::Idle, f.state());
        if (c.adds) {
            EXPECT_EQ(QString("[ADD]"), f.lblMode->text());
            EXPECT_EQ(QString("(ACME) ACME SUPPLY"), f.lblName->text());
            EXPECT_FALSE(shown(f.txtPA302).isEmpty());
            EXPECT_EQ(QString("Save"), f.cmdSave->text());
            // What Copy carries over is the supplier; the amounts start from zero as in a plain
            // Add.
            EXPECT_EQ(QString("0.00"), shown(f.txtPA304));
            QTest::mouseClick(f.cmdExit, Qt::LeftButton);
        }
        EXPECT_TRUE(rows("pa003").empty());
        form_->release();
        form_.reset();
        supplierAnswer = kSupplier;
    }
}

TEST_F(Pa3ModifyTest, TheHistoryShows18ReferencesAndALLHistoryAllOnce) {
    // Saves REF0 to REF24 in turn. The list puts the newest first, so REF24 heads it, and the
    // first view stops at 18 of the 25.
    for (int i = 0; i < 25; ++i) save({.reference = "REF" + std::to_string(i)});
    frmPA_Inquiry& f = open();
    EXPECT_FALSE(f.chkALLHistory->isEnabled());
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    QStringList lines = f.txtHistory->toPlainText().split('\n');
    ASSERT_EQ(18, lines.size());
    EXPECT_EQ(QString("REF24"), lines.first());
    EXPECT_TRUE(f.chkALLHistory->isEnabled());
    f.chkALLHistory->click();
    EXPECT_EQ(25, f.txtHistory->toPlainText().split('\n').size());
    // With the full list on show there is nothing more to fetch, so the box can't be used again
    // until another supplier's history is loaded.
    EXPECT_FALSE(f.chkALLHistory->isEnabled());
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ(QString(""), f.txtHistory->toPlainText());
    EXPECT_FALSE(f.chkALLHistory->isEnabled());
}

// The box opens once a line has both the vehicle account 1400 and a stock VIN. Ticked, it sends
// the line into the vehicle's row in ve001 instead of a row in ve002.
TEST_F(Pa3ModifyTest, TheVehicleCostSwitchSendsTheLineIntoTheVehiclesOwnCost) {
    frmPA_Inquiry& f = open();
    EXPECT_FALSE(f.chkCost->isEnabled());
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtPA304, "100.00");
    ASSERT_TRUE(f.lineAccounts[0]->setValue("1400"));
    f.accountChanged(1);
    focus(f.lineAmounts[0]);  // takes the whole base, 108.00
    type(f.lineVins[0], kStockVin);
    ASSERT_TRUE(f.chkCost->isEnabled());
    f.chkCost->click();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    ASSERT_EQ(State::Idle, f.state());
    // The last 108.00 of this figure is the invoice line: 100.00 plus the 8.00 of tax that belongs
    // to the base.
    EXPECT_EQ(money("20108.00"), vehicleField("ve115"));
    EXPECT_EQ(money("100.00"), vehicleField("ve126"));
    EXPECT_TRUE(rows("ve002").empty());
    EXPECT_FALSE(f.chkCost->isChecked());
}

TEST_F(Pa3ModifyTest, ACreditNoteIsAppliedToTheChosenCustomerInTheReceivables) {
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isEnabled());
    // Choosing a type by hand fires activated, which a value set from code does not, so the signal
    // is sent here. A failed ASSERT leaves just this lambda, not the test.
    const auto chooseType = [&](const char* type) {
        ASSERT_TRUE(f.cmbType->setValue(type));
        emit f.cmbType->activated(f.cmbType->currentIndex());
    };
    // Yes runs the look-up; the customer's company name shows.
    messages.expect("DO YOU WANT THIS [CREDIT NOTE] TO BE APPLIED TO THE RECEIVABLES?",
                    mb::kAnswerYes);
    // The question is asked and the look-up is run inside this call, so both answers must be in
    // place beforehand.
    chooseType("C/N");
    EXPECT_TRUE(f.chkApplyPaymentCustomer->isChecked());
    EXPECT_EQ(QString("-  MAKER MOTORS"), f.lblRECaccount->text());
    EXPECT_EQ(QString("S-1234567"), f.receivableCustomer());
    // Back to an invoice: cleared and disabled.
    chooseType("INV");
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isChecked());
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isEnabled());
    EXPECT_EQ(QString(""), f.lblRECaccount->text());
    // No leaves the box to tick; a look-up left or a number not on file
    // unticks it again.
    messages.expect("APPLIED TO THE RECEIVABLES?", mb::kAnswerNo);
    chooseType("C/N");
    EXPECT_TRUE(f.chkApplyPaymentCustomer->isEnabled());
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isChecked());
    // "EXIT" is a look-up left without a choice, and S-9999999 has no row in cu001. Ticking by
    // hand goes straight to the look-up, so no message is queued here.
    for (const char* answer : {"EXIT", "S-9999999"}) {
        customerAnswer = answer;
        f.chkApplyPaymentCustomer->click();
        EXPECT_FALSE(f.chkApplyPaymentCustomer->isChecked()) << answer;
        EXPECT_EQ(QString(""), f.receivableCustomer());
    }
    customerAnswer = "S-1234567";
    f.chkApplyPaymentCustomer->click();
    ASSERT_TRUE(f.chkApplyPaymentCustomer->isChecked());
    type(f.txtPA304, "300.00");
    ASSERT_TRUE(f.lineAccounts[0]->setValue("6200"));
    f.accountChanged(1);
    // Entering the amount fills the line with the invoice's whole base, so the entry balances and
    // can be saved.
    focus(f.lineAmounts[0]);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(State::Idle, f.state());
    const auto credit = rowsWhere("ar001", "ar101", "S-1234567");
    ASSERT_EQ(1u, credit.size());
    EXPECT_EQ("O/A", textOf(credit[0].at("ar104")));
    // The PST is 8.00 on 100.00 in the vehicle test, so 24.00 here; with 15.00 of GST that makes
    // 339.00. It is negative because it lowers what the customer owes.
    EXPECT_EQ(money("-339.00"), credit[0].at("ar106").asDecimal());  // 300.00 + GST + PST
    EXPECT_EQ("*TSFR-CR", textOf(credit[0].at("ar108")));
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isEnabled());
    EXPECT_EQ(QString(""), f.lblRECaccount->text());
}

TEST_F(Pa3ModifyTest, EnterOnAPaymentBoxJumpsToOtherOrToTheAmountPaid) {
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    for (size_t kind = 0; kind < 8; ++kind) {
        // Box 6 is the one the others jump to, so it is left out. Boxes 0 to 5 must land on it,
        // and box 7 on the amount paid.
        if (kind == 6) continue;
        focus(f.paymentKinds[kind]);
        QTest::keyClick(f.paymentKinds[kind], Qt::Key_Return);
        QWidget* expected = kind == 7 ? static_cast<QWidget*>(f.txtAmount) : f.paymentKinds[6];
        EXPECT_EQ(expected, QApplication::focusWidget()) << kind;
    }
}

// Makes the save fail late, at the vehicle, and checks that neither the tables nor the clerk's
// entry lose anything.
TEST_F(Pa3ModifyTest, ASaveThatFailsKeepsTheEntryInAddAndSaysWhatFailed) {
    {
        db::Cursor& stock = session_->use("ve001", "setup");
        stock.goTop();
        // Nine characters with two decimals hold at most 999999.99, which leaves 49.99 of room.
        // The cost of this invoice is more than that, so the update of the vehicle fails.
        stock.replace("ve126", Value::numeric(money("999950.00")));  // N(9,2)
        session_->close("setup");
    }
    // Fixes the number the Add will show: the next one after 1000000 is 1000001, and it must still
    // stand there after the failed save.
    setCounter(kCompany, "011", 1000000);
    frmPA_Inquiry& f = open();
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    type(f.txtReference, "OVER-1");
    type(f.txtPA304, "100.00");
    ASSERT_TRUE(f.lineAccounts[0]->setValue("1400"));
    f.accountChanged(1);
    focus(f.lineAmounts[0]);
    type(f.lineVins[0], kStockVin);
    // Taken just before the click, so an equal string afterwards means the failed save left no
    // part of itself in the six tables.
    const std::string before = everything();
    messages.expect("THE INVOICE WAS NOT SAVED", mb::kAnswerOk);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(State::Add, f.state());
    EXPECT_EQ(QString("[ADD]"), f.lblMode->text());
    EXPECT_EQ(QString("1000001"), shown(f.txtPA302));
    EXPECT_EQ(QString("OVER-1"), shown(f.txtReference));
    EXPECT_EQ(QString("108.00"), shown(f.lineAmounts[0]));
    EXPECT_EQ(QString(kStockVin), shown(f.lineVins[0]));
    EXPECT_EQ(before, everything());
    EXPECT_TRUE(rows("pa003").empty());
}

}  // namespace
}  // namespace torq::payables::ui
