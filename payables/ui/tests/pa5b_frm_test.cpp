// The payment take-back screen headless: its caption and boxes by mode,
// the non-cheque box rebuilding the list, the question, and a take-back
// that says what it did on the status bar.
#include "payables/ui/pa5b_frm.h"

#include <gtest/gtest.h>

#include "cheques/cheque_records.h"
#include "framework/app_ids.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "support/payment_fixture.h"

namespace torq::payables::ui {
namespace {

namespace mb = framework::mb;
using framework::ui::FormContext;
using testing::kCompany;
using testing::kSupplier;
using testing::money;

// Opens the take-back screen in a given mode over payments that the test itself writes. The form
// is driven through its boxes, tick() and the Delete button; the outcome is read from the live
// pa004 rows and from the text left on the status bar. The host is a member here, so it serves
// every test without being set and cleared in the test bodies.
class ReversePaymentScreen : public testing::PaymentTest {
  protected:
    // Adds the audit and id tables to the base catalogue instead of replacing it, so the payment
    // tables remain declared.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::PaymentTest::makeCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }
    void SetUp() override {
        testing::PaymentTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
    }
    // The form is destroyed while the database objects of the base fixture that its context points
    // to still exist.
    void TearDown() override {
        form.reset();
        testing::PaymentTest::TearDown();
    }
    // A waiting payment of the fixture's first invoice.
    void waitingPayment(const std::string& cheque, const char* amount) {
        // A new sync id for each payment keeps two payments of the same supplier and day apart.
        const long long sync = draw_payment_sync_id(*session_, kCompany);
        // The cheque text alone makes the difference in these tests: "8001" is listed from the
        // start, "E-TRANSFER" once the non-cheque box is ticked.
        write_payment_row(*session_, {kCompany, kSupplier, testing::day(2024, 6, 3), money(amount),
                                      "CAN", cheque, sync, ""});
    }
    // The mode is handed over as a QString inside a QVariant that lives until open() returns. Like
    // any form replaced in the fixture, an earlier one should be reset first, because the new form
    // is constructed before the old one is destroyed.
    frmPA_ReversePayment& open(const char* mode) {
        QVariant argument = QString(mode);
        form = std::make_unique<frmPA_ReversePayment>(context, &argument);
        form->setFormClass("misc/pa5b_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    FormContext context;
    std::unique_ptr<frmPA_ReversePayment> form;
};

TEST_F(ReversePaymentScreen, EachModeHasItsCaptionAndTheCardModeNoVoidBox) {
    const struct {
        const char* mode;
        const char* caption;
        bool voidShown;
    } cases[] = {
        {"CURRENT", "Delete Function {Current Payments}", true},
        {"HISTORY", "Delete Function {History Payments}", true},
        {"CREDIT CARD", "Delete Function {Credit Card Payments}", false},
        {"MODIFY", "Modify Payment Function {Current Payments}", true},
    };
    for (const auto& c : cases) {
        frmPA_ReversePayment& f = open(c.mode);
        EXPECT_EQ(c.caption, f.windowTitle().toStdString());
        // isVisible() is true in Qt only when the parents are shown as well, so this check relies
        // on open() having called show().
        EXPECT_EQ(c.voidShown, f.chkVOID->isVisible()) << c.mode;
        EXPECT_EQ("INCLUDE NON-CHEQUES {ie BANK TRANSFERS}",
                  f.chkNONCHEQUENO->text().toStdString());
        form.reset();
    }
}

TEST_F(ReversePaymentScreen, TheNonChequeBoxRebuildsTheListAndTheTakeBackSaysWhatItDid) {
    waitingPayment("8001", "40.00");
    waitingPayment("E-TRANSFER", "25.00");
    frmPA_ReversePayment& f = open("CURRENT");
    // Two payments wait but one is listed, as the transfer is left out until the box is clicked.
    EXPECT_EQ(1, f.listed());
    f.chkNONCHEQUENO->click();
    EXPECT_EQ(2, f.listed());

    // Rows count from 1 and the second is the transfer, which the checks after the Yes confirm:
    // 8001 is the payment that remains.
    f.tick(2, true);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f.cmdDelete->click();
    EXPECT_EQ(2u, live("pa004").size()) << "No changes nothing";
    // The form survives a No together with its tick; the second click below takes back the same
    // row without ticking it again.
    EXPECT_FALSE(f.isReleased());

    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdDelete->click();
    EXPECT_TRUE(messages.allAnswered());
    const auto left = live("pa004");
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("8001", testing::textOf(left[0].at("pa405")));
    EXPECT_EQ("1 payment taken back: E-TRANSFER; not yet posted, so the ledger is unchanged",
              host.status.toStdString());
}

TEST_F(ReversePaymentScreen, DeleteOnAnEmptyListAsksChangesNothingAndCloses) {
    waitingPayment("8001", "40.00");
    frmPA_ReversePayment& f = open("MODIFY");
    // The waiting payment 8001 does not appear in this mode, so Delete has nothing to work on.
    EXPECT_EQ(0, f.listed());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f.cmdDelete->click();
    // With nothing listed the question is still asked, and Yes closes the form while the payment
    // row stays as it was.
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1u, live("pa004").size());
}

TEST_F(ReversePaymentScreen, APaymentTakenBackMeanwhileIsNamedAndNothingMoreChanges) {
    waitingPayment("8001", "40.00");
    waitingPayment("8002", "25.00");
    frmPA_ReversePayment& f = open("CURRENT");
    ASSERT_EQ(2, f.listed());
    f.tick(1, true);
    // Another user takes the first payment back while the list is shown.
    const std::vector<ListedPayment> listed =
        reversal_list(*session_, {kCompany, ReversalMode::Current, false, Date::today()});
    // The payment is named by supplier, sync id, cheque, date and amount as they were listed. One
    // taken here proves that 8001 is really gone before the form tries the same row.
    ASSERT_EQ(
        1, take_back_payments(*session_, {kCompany,
                                          "OTHER",
                                          ReversalMode::Current,
                                          false,
                                          {{listed[0].supplier, listed[0].syncId, listed[0].cheque,
                                            listed[0].date, listed[0].amount, 0}}})
               .taken);
    // Two boxes follow one click, so they are queued in the order they appear: the question first,
    // then the notice naming the payment that changed.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("PAYMENT 8001 OF ACME IS NO LONGER AS LISTED", mb::kAnswerOk);
    f.cmdDelete->click();
    EXPECT_TRUE(messages.allAnswered());
    // The remaining row is 8002: 8001 went with the other user's take-back and the form's attempt
    // removed nothing further.
    EXPECT_EQ(1u, live("pa004").size()) << "the other payment stays";
    EXPECT_EQ("No payment taken back; 1 left as they were", host.status.toStdString());
}

}  // namespace
}  // namespace torq::payables::ui
