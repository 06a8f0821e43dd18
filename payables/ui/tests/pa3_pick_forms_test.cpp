// The payable invoice selector, the delete list and the invoice inquiry
// offscreen, opened by name as their callers open them, with scripted
// message boxes: the selector's caption and result, the sorts and ticks,
// the delete's question, and the inquiry's read-only display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "payables/payable_register.h"
#include "payables/ui/pa3a_frm.h"
#include "payables/ui/pa3b_frm.h"
#include "payables/ui/pa3c_frm.h"
#include "platform/db/cursor.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "support/invoice_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::testing::whenShown;
using framework::ui::ctextbox;
using framework::ui::DoForm;
using framework::ui::FormContext;
using namespace testing;
namespace mb = framework::mb;

// Opens the list and inquiry forms through DoForm, which returns when the form has closed. Work on
// an open form therefore sits in a whenShown callback registered beforehand, and results needed
// later are copied into variables of the test, since the form is gone by then.
class PayablePickFormsTest : public InvoiceTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = invoiceCatalogue();
        shell::declarePostalCodeTables(*c);
        shell::declareLookupTables(*c);
        return c;
    }
    void SetUp() override {
        InvoiceTest::SetUp();
        // The row is keyed by the same company code that gcdealercode gets below.
        session_->use("de001", "setup")
            .append({{"de100", Value::character(kCompany)}, {"de106", Value::character("CAN")}});
        session_->close("setup");
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        // Both registrations are needed: the tests open forms by name, and the registry knows just
        // the names added here.
        registerPayableInvoiceEntry(registry);
        registerPayableInvoiceInquiry(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    static QString shown(const ctextbox* box) { return box->text().trimmed(); }
    // Writes each listed row as its total, with " ticked" added where it applies, so one
    // comparison checks the order and the ticks together.
    std::vector<std::string> totals(PayablePickForm& f) {
        std::vector<std::string> out;
        for (const InvoicePickRow& r : f.rows())
            out.push_back(r.total.toString(2) + (r.ticked ? " ticked" : ""));
        return out;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
};

TEST_F(PayablePickFormsTest, TheSelectorGivesThePickedRowOrNothing) {
    // An empty list: Select gives zeros.
    whenShown<frm_pa3b>([](frm_pa3b& f) { f.pick(); });
    // With no rows, Select must give the same string as a null row, which callers can parse like
    // any other result.
    QString result = DoForm(context, "misc/pa3b_frm").toString();
    EXPECT_EQ(QString::fromStdString(invoiceSelectorResult(nullptr)), result);
    save({});
    save({.supplier = kOtherSupplier});
    QString caption;
    whenShown<frm_pa3b>([&](frm_pa3b& f) {
        caption = f.windowTitle();
        f.pick();  // the first row, the newest
    });
    // The word passed in becomes the end of the caption. The entry form opens the same selector
    // for its own modes.
    QVariant mode(QString("Modify"));
    result = DoForm(context, "misc/pa3b_frm", mode).toString();
    EXPECT_EQ(QString("Invoice Entry - Modify"), caption);
    // The result is a record of fixed width, which parseInvoicePick takes apart again.
    EXPECT_EQ(80, result.size());
    const InvoicePick pick = parseInvoicePick(result.toStdString());
    EXPECT_EQ(kOtherSupplier, pick.supplier);
    EXPECT_EQ("DECOR HOUSE", pick.name);
    // Both invoices sit in one register and the list starts with the newest, so the first row is
    // the second one saved.
    EXPECT_EQ(2, pick.registerRecno);
    EXPECT_LT(0, pick.openRecno);
    // Closed without Select: nothing picked.
    whenShown<frm_pa3b>([](frm_pa3b& f) { f.release(); });
    EXPECT_EQ(
        0,
        parseInvoicePick(DoForm(context, "misc/pa3b_frm").toString().toStdString()).registerRecno);
}

TEST_F(PayablePickFormsTest, ASortOrdersTheListAndASecondClickKeepsTheOrder) {
    save({.amount = "300.00"});
    save({.creditNote = true, .amount = "100.00"});
    save({.amount = "200.00"});
    std::vector<std::string> sorted, again;
    bool unticked = false;
    whenShown<frm_pa3b>([&](frm_pa3b& f) {
        // Created before the clicks so that no signal is missed. The wait below counts a signal
        // that comes while it waits, so the sort has to finish from the event loop, after the
        // click has returned.
        QSignalSpy done(&f, &PayablePickForm::sorted);
        f.sortBoxes[1]->click();  // by invoice number
        f.sortBoxes[0]->click();  // by amount: the other box unticks
        unticked = !f.sortBoxes[1]->isChecked();
        ASSERT_TRUE(done.wait(10000));
        sorted = totals(f);
        f.sortBoxes[0]->click();  // unticked: the order stays
        QCoreApplication::processEvents();
        again = totals(f);
        f.release();
    });
    DoForm(context, "misc/pa3b_frm");
    EXPECT_TRUE(unticked);
    // The credit note is saved as 100.00 but listed as -100.00, which puts it before the smaller
    // invoice.
    EXPECT_EQ((std::vector<std::string>{"-100.00", "200.00", "300.00"}), sorted);
    EXPECT_EQ(sorted, again);
}

// Answers No and then Yes to the same question on one open form, then opens the list again for a
// Yes with nothing ticked.
TEST_F(PayablePickFormsTest, TheDeleteListAsksKeepsItsTicksOnNoAndDeletesTheTickedOnYes) {
    save({.amount = "300.00"});
    const std::string ticked = save({.amount = "100.00"});
    save({.amount = "200.00"});
    std::vector<std::string> order, afterNo;
    bool open = false;
    // The answers are used in the order they are queued, so this one meets the first click on
    // Delete and the next one the second.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    whenShown<frm_pa3a>([&](frm_pa3a& f) {
        EXPECT_EQ(QString("Invoice Entry - Delete"), f.windowTitle());
        QAbstractItemModel& grid = *f.grdList->model();
        // The list starts newest first, 200.00, 100.00, 300.00, so row 1 is the invoice whose
        // number is in ticked.
        grid.setData(grid.index(1, 0), Qt::Checked, Qt::CheckStateRole);  // 100.00
        QSignalSpy done(&f, &PayablePickForm::sorted);
        // Sorting after the tick shows that it moves with its invoice: the 100.00 goes from row 1
        // to row 0 and must still be the ticked one.
        f.sortBoxes[0]->click();
        ASSERT_TRUE(done.wait(10000));
        order = totals(f);
        f.cmdDelete->click();  // No
        open = !f.isReleased();
        afterNo = totals(f);
        f.cmdDelete->click();  // Yes
    });
    // The form's result tells the caller whether anything was deleted: true here, false for the
    // empty Yes below.
    EXPECT_TRUE(DoForm(context, "misc/pa3a_frm").toBool());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ((std::vector<std::string>{"100.00 ticked", "200.00", "300.00"}), order);
    EXPECT_TRUE(open);
    EXPECT_EQ(order, afterNo);
    EXPECT_EQ(2u, rows("pa003").size());
    EXPECT_TRUE(rowsWhere("pa003", "pa302", ticked).empty());
    // Yes with nothing ticked closes and deletes nothing.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    whenShown<frm_pa3a>([](frm_pa3a& f) { f.cmdDelete->click(); });
    EXPECT_FALSE(DoForm(context, "misc/pa3a_frm").toBool());
    EXPECT_EQ(2u, rows("pa003").size());
}

// The inquiry finds its invoice by a packed key and shows the amounts with the sign they are
// stored with.
TEST_F(PayablePickFormsTest, TheInquiryShowsACreditNoteAsStoredAndReadOnly) {
    // A supplier code of three characters comes right-justified.
    {
        db::Cursor& s = session_->use("su001", "setup");
        s.append({{"su100", Value::character(kCompany)},
                  {"su101", Value::character("ABC")},
                  {"su102", Value::character("ABC PARTS")}});
        session_->close("setup");
    }
    const std::string control = save({.supplier = "ABC",
                                      .creditNote = true,
                                      .amount = "100.00",
                                      .gst = "5.00",
                                      .reference = "CN-77",
                                      .lines = {{"6200", "100.00", ""}}});
    // The key is the supplier padded on the left to five characters, then the control number, the
    // type and the reference. "ABC" so needs two spaces in front.
    QVariant item(QString("  ABC") + QString::fromStdString(control) + "C/NCN-77");
    int opened = 0, narrow = 0, wide = 0, back = 0;
    bool historyOnce = false;
    whenShown<frmPA_InvoiceInquiry>([&](frmPA_InvoiceInquiry& f) {
        EXPECT_EQ(QString("Invoice Inquiry - ABC PARTS"), f.windowTitle());
        EXPECT_EQ(QString("(ABC) ABC PARTS"), f.lblName->text());
        EXPECT_EQ(QString("C/N"), f.cmbType->value());
        EXPECT_EQ(1, f.cmbType->count());
        EXPECT_EQ(QString("CN-77"), shown(f.txtReference));
        EXPECT_EQ(QString("-100.00"), shown(f.txtPA304));
        EXPECT_EQ(QString("-5.00"), shown(f.txtPA307));
        // The total follows the stored signs: -100.00 and -5.00 make -105.00. The rate below stays
        // positive, because -5.00 on -100.00 is again 5.00 percent.
        EXPECT_EQ(QString("-105.00"), shown(f.txtPA309));
        EXPECT_EQ(QString("5.00"), shown(f.txtPer2));
        EXPECT_EQ(QString("-100.00"), shown(f.lineAmounts[0]));
        EXPECT_EQ(QString("6200"), f.lineAccounts[0]->value());
        EXPECT_EQ(QString(""), f.lineAccounts[1]->value());  // an empty line
        EXPECT_EQ(QString("0.00"), shown(f.lineAmounts[1]));
        EXPECT_EQ(QString("-100.00"), shown(f.txtTempA));
        EXPECT_TRUE(f.paymentKinds[7]->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.txtPA304, f.txtReference, f.lineSearches[0], f.cmdDisplay, f.cmdPrint})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The type box stays enabled on a read-only screen, but its list holds just the invoice's
        // own type, so there is nothing to change it to.
        EXPECT_TRUE(f.cmbType->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{f.cmdSave, f.cmdExit, f.cmdModify,
                                                          f.chkCopy, f.lblMode, f.lstPurchaseNo,
                                                          f.cmdPartImport})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // It opens as wide as its controls need within its room; the
        // expand button then switches between 755 and 947 pixels.
        opened = f.width();
        // The first click goes to 755 whatever the opening width was; from then on the clicks
        // alternate, 947 and back to 755.
        f.cmdEXPANDscreen->click();
        narrow = f.width();
        f.cmdEXPANDscreen->click();
        wide = f.width();
        f.cmdEXPANDscreen->click();
        back = f.width();
        f.chkALLHistory->click();
        historyOnce = !f.chkALLHistory->isEnabled() && f.txtHistory->toPlainText() == "CN-77";
        f.release();
    });
    DoForm(context, "misc/pa3c_frm", item);
    EXPECT_GT(opened, 755);
    EXPECT_EQ(755, narrow);
    EXPECT_EQ(947, wide);
    EXPECT_EQ(755, back);
    EXPECT_TRUE(historyOnce);
}

TEST_F(PayablePickFormsTest, TheInquiryShowsACardPaymentWithOnlyInvoiceTicked) {
    const std::string control = save({});
    {
        // Writes the card and bank fields straight into the one saved row, so the test depends on
        // how the inquiry reads them and not on how an entry stores them.
        db::Cursor& reg = session_->use("pa003", "setup");
        reg.goTop();
        reg.replace({{"pa328", Value::character("77")},
                     {"pa329", Value::character("4242")},
                     {"pa3b5", Value::character("****2")},
                     {"pa352", Value::character("1010")}});
        session_->close("setup");
    }
    // The saved invoice has no reference given, and the key ends with the one it then gets: an R
    // followed by its control number.
    QVariant item(QString(" ACME") + QString::fromStdString(control) + "INVR" +
                  QString::fromStdString(control));
    whenShown<frmPA_InvoiceInquiry>([&](frmPA_InvoiceInquiry& f) {
        EXPECT_EQ(QString("77"), shown(f.txtNumber));
        EXPECT_EQ(QString("4242"), shown(f.txtCard));
        EXPECT_EQ(QString("****2"), f.cmbCard->value());
        EXPECT_EQ(QString("1010"), f.cmbBank->value());
        // Card details on file do not tick a payment box. Box 7 is the one ticked, and the amount
        // paid stays empty.
        for (size_t i = 0; i < f.paymentKinds.size(); ++i)
            EXPECT_EQ(i == 7, f.paymentKinds[i]->isChecked()) << i;
        EXPECT_EQ(QString(""), shown(f.txtAmount));
        f.release();
    });
    DoForm(context, "misc/pa3c_frm", item);
    // No row for the key: the caption and the supplier label only.
    QVariant missing(QString(" ACME9999999INV"));
    whenShown<frmPA_InvoiceInquiry>([&](frmPA_InvoiceInquiry& f) {
        // The caption comes from the supplier part of the key, so it is filled even when the
        // control number finds no invoice.
        EXPECT_EQ(QString("Invoice Inquiry - ACME SUPPLY"), f.windowTitle());
        EXPECT_EQ(QString(""), shown(f.txtPA302));
        f.release();
    });
    DoForm(context, "misc/pa3c_frm", missing);
    // A key without an invoice is no reason for a message box; the screen just stays empty.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::payables::ui
