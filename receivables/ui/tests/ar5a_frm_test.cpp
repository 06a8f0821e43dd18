// The receipt reversal offscreen: the listing and its columns, the NSF box,
// the permission of company option 104, the question, a refused check that
// keeps the screen open, and a reversal that closes it.
#include <gtest/gtest.h>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "receivables/ui/ar5a_frm.h"
#include "support/noncustomer_screen.h"

namespace torq::receivables::ui {
namespace {

namespace mb = framework::mb;
using namespace testing;

// Works on an invoice of 100.00 with two receipts applied to it, 40.00 by cheque and -10.00 in
// cash. That makes three ar001 lines and two ar004 rows, the counts from which the tests measure
// what a reversal removed.
class ReceiptReversalScreen : public NonCustomerScreenTest {
  protected:
    void SetUp() override {
        NonCustomerScreenTest::SetUp();
        // The invoice is added before the receipts because both of them name it in their
        // applications.
        ReceivableLine l;
        l.company = kCompany;
        l.account = kCustomer;
        l.document = "0000101";
        l.type = "INV";
        l.date = Date::fromYmd(2024, 3, 1);
        l.amount = Decimal::parse("100.00");
        add_document_line(*session_, l);
        receipt("40.00", "004417");
        receipt("-10.00", "CASH");
    }
    void TearDown() override {
        form.reset();
        NonCustomerScreenTest::TearDown();
    }
    // The whole amount is applied to the one invoice, so receipt and application agree until a
    // test alters one of them.
    void receipt(const char* amount, const char* cheque) {
        NewReceipt r;
        r.company = kCompany;
        r.account = kCustomer;
        r.date = Date::fromYmd(2024, 3, 20);
        r.amount = Decimal::parse(amount);
        r.currency = "CAN";
        r.payment = cheque;
        r.bankAccount = kBank;
        r.applications = {{kCustomer, "0000101", Decimal::parse(amount), "", ""}};
        append_receipt(*session_, r);
    }
    frmAR_DeleteInvoice& open(const char* kind) {
        // The form gets a pointer to this local, which lives until open() returns and so covers
        // start() and show().
        QVariant argument = QString(kind);
        form = std::make_unique<frmAR_DeleteInvoice>(context, &argument);
        form->setFormClass("misc/ar5a_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Rows and columns count from 0 here, while tick() counts rows from 1. Padding is trimmed
    // before the comparison.
    QString cell(int row, int column) {
        return form->Grid1->model()->index(row, column).data().toString().trimmed();
    }
    std::unique_ptr<frmAR_DeleteInvoice> form;
};

TEST_F(ReceiptReversalScreen, ListsTheWaitingReceiptsWithTheirColumns) {
    frmAR_DeleteInvoice& f = open(" ");
    EXPECT_EQ(QString("Reciept Entry {Delete}"), f.windowTitle());
    ASSERT_EQ(2, f.Grid1->model()->rowCount());
    EXPECT_EQ(QString("ANNA M BERG"), cell(0, 1));
    EXPECT_EQ(QString("40.00"), cell(0, 3));
    EXPECT_EQ(QString(""), cell(0, 4));
    EXPECT_EQ(QString("CAN$"), cell(0, 5));
    EXPECT_EQ(QString("004417"), cell(0, 6));
    // The sign moves into its own column: -10.00 is listed as 10.00 with CR beside it, and a
    // positive receipt leaves that column blank.
    EXPECT_EQ(QString("10.00"), cell(1, 3));
    EXPECT_EQ(QString("CR"), cell(1, 4));
    EXPECT_FALSE(f.txtNSFdate->isEnabled());
    f.chkNSF->click();
    EXPECT_TRUE(f.txtNSFdate->isEnabled());
    EXPECT_EQ(Date::today(), f.txtNSFdate->value()->asDate());
    // The non-customer mode lists none of them.
    form.reset();
    EXPECT_EQ(0, open("*").Grid1->model()->rowCount());
}

TEST_F(ReceiptReversalScreen, OptionOneHundredFourLeavesTheReversalToTheSupervisor) {
    option(104, true);
    frmAR_DeleteInvoice& f = open(" ");
    f.tick(1, true);
    // The refusal comes in place of the question, so a clerk never gets as far as confirming.
    messages.expect("Ability to DELETE customer receipts is DISABLED", mb::kAnswerOk);
    f.cmdDelete->click();
    EXPECT_FALSE(f.isReleased());
    // The user is changed while the form is open, and the tick set by the clerk is still in force
    // for the supervisor.
    app.appGlobals.gcid = "SUPERVISOR";
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f.cmdDelete->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(2u, count("ar004"));
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdDelete->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1u, count("ar004"));
    EXPECT_EQ(2u, count("ar001"));  // the invoice and the other receipt's line
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptReversalScreen, AFailedCheckKeepsTheScreenOpenAndChangesNothing) {
    // The first ar005 row is lowered from 40.00 to 39.00, so it no longer agrees with its receipt.
    // The edit is closed before the form opens.
    db::Cursor& ar005 = session_->use("ar005", "edit");
    ar005.goTop();
    ar005.replace("ar504", Value::numeric(Decimal::parse("39.00")));
    session_->close("edit");
    frmAR_DeleteInvoice& f = open(" ");
    f.tick(1, true);
    f.tick(2, true);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("REVERSE & CANCEL OF RECEIPT CAN NOT BE PERFORMED", mb::kAnswerOk);
    f.cmdDelete->click();
    EXPECT_FALSE(f.isReleased());
    // Both receipts were ticked but only one was altered. The unchanged counts show that the other
    // was not reversed on its own either.
    EXPECT_EQ(2u, count("ar004"));
    EXPECT_EQ(3u, count("ar001"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptReversalScreen, NoTickedReceiptClosesWithoutChange) {
    frmAR_DeleteInvoice& f = open(" ");
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdDelete->click();
    // The question is asked even with nothing ticked, and a Yes then just closes the screen.
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(2u, count("ar004"));
}

}  // namespace
}  // namespace torq::receivables::ui
