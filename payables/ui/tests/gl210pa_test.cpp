// The card-account look-up and the card reconciliation headless: the
// look-up lists the card accounts and hands back the chosen code or
// "EXIT"; the reconciliation ticks a line "+" through its box and "Clear"
// turns it "*", saying so on the status bar.
#include "payables/ui/gl210pa.h"

#include <gtest/gtest.h>


#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payables/payment_records.h"
#include "payables/ui/cc_srch.h"
#include "support/payment_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::FormContext;
using testing::kCard;
using testing::kCompany;
using testing::kSupplier;
using testing::money;

// Fixture for the two card screens. The tests own their forms as local variables, so a form is
// gone before TearDown runs and no override of it is needed here.
class CardScreens : public testing::PaymentTest {
  protected:
    void SetUp() override {
        testing::PaymentTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
    }
    // Builds, starts and shows either screen; the one argument means a caller for the look-up and
    // a card account for the reconciliation. Showing the form matters to the tests that ask
    // `isVisible` of a label, which is false in a form not shown.
    template <class Form>
    std::unique_ptr<Form> open(const char* argument, const char* name) {
        QVariant a = QString(argument);
        auto form = std::make_unique<Form>(context, &a);
        form->setFormClass(name);
        EXPECT_TRUE(form->start());
        form->show();
        return form;
    }
    // A card payment of `amount` to the fixture's supplier; its debit note's number.
    std::string cardPayment(const char* amount) {
        // A fresh sync number is drawn for each payment, so two calls in one test give two
        // separate payments to the same supplier on the same day.
        const long long sync = draw_payment_sync_id(*session_, kCompany);
        return add_card_debit_note(
            *session_,
            {kCompany, kSupplier, testing::day(2024, 6, 3), "CAN", "VISA", sync, "VISA CORPORATE"},
            kCard, money(amount), "ACME");
    }
    // Reads the mark from the table and not from the grid, which shows what the screen has stored.
    // "?" stands for a document with no row, so a missing record is not taken for an unmarked one,
    // whose mark is "".
    std::string markOf(const std::string& document) {
        for (const auto& row : rowsWhere("pa001", "pa102", document))
            return testing::textOf(row.at("pa120"));
        return "?";
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    FormContext context;
};

TEST_F(CardScreens, TheLookUpHandsBackTheChosenCardAccountOrExit) {
    auto chosen = open<frmCC_Search>("AP-PAYMENT_ENTRY", "misc/cc_srch");
    ASSERT_EQ(1, chosen->listed());
    // Column 1 of the first row holds the account's name; blanks around it do not count.
    EXPECT_EQ("VISA CORPORATE",
              chosen->lstCards->model()->index(0, 1).data().toString().trimmed().toStdString());
    // No row is picked first: the only account listed is already the one that Select hands back.
    chosen->cmdSelect->click();
    EXPECT_EQ(QString(kCard), chosen->uRetVal().toString());

    // A new form is opened for the second way out, so the "EXIT" cannot be mixed up with the code
    // chosen above.
    auto left = open<frmCC_Search>("AP-PAYMENT_ENTRY", "misc/cc_srch");
    left->cmdExit->click();
    EXPECT_EQ(QString("EXIT"), left->uRetVal().toString());
}

TEST_F(CardScreens, WithNoCardAccountTheLookUpSaysWhatOneIs) {
    auto listed = open<frmCC_Search>("AP-PAYMENT_ENTRY", "misc/cc_srch");
    EXPECT_FALSE(listed->lblNone->isVisible());
    // The company is changed after the first form was opened. The context points at `app`, so the
    // next form sees the new code, for which no card account is on file.
    app.appGlobals.gcdealercode = "OTHER";
    auto none = open<frmCC_Search>("AP-PAYMENT_ENTRY", "misc/cc_srch");
    EXPECT_EQ(0, none->listed());
    EXPECT_FALSE(none->cmdSelect->isEnabled());
    EXPECT_TRUE(none->lblNone->isVisible());
    // `indexOf` gives -1 when the text is absent, so this asks that the label names the range of
    // codes.
    EXPECT_NE(-1, none->lblNone->text().indexOf("****1 to ****9"));
}

TEST_F(CardScreens, ATickMarksALineAndClearTurnsTheTickedLinesCleared) {
    const std::string first = cardPayment("30.00");
    const std::string second = cardPayment("45.00");
    auto f = open<frmGL_CardReconcile>(kCard, "misc/gl210pa");
    // The payments are listed in the order they were made, so row 0 is `first`.
    ASSERT_EQ(2, f->listed());
    // The mark is read back straight after the tick, with no save between: ticking alone must
    // store the "+".
    f->tick(0, true);
    EXPECT_EQ("+", markOf(first));
    EXPECT_EQ("", markOf(second));
    // Clear acts on ticked lines only. The first goes from "+" to "*", the second keeps its empty
    // mark, and the status bar counts one line.
    f->cmdClear->click();
    EXPECT_EQ("*", markOf(first));
    EXPECT_EQ("", markOf(second));
    EXPECT_EQ("1 line cleared on ****1", host.status.toStdString());
    f->tick(0, false);
    EXPECT_EQ("*", markOf(first)) << "a cleared line can no longer be unticked";
}

TEST_F(CardScreens, OpenedWithoutACardAccountTheReconciliationListsNothing) {
    // A card payment is on file, so the empty list below comes from the argument, a supplier's
    // code, and not from a lack of payments.
    cardPayment("30.00");
    auto f = open<frmGL_CardReconcile>(kSupplier, "misc/gl210pa");
    EXPECT_EQ(0, f->listed());
    EXPECT_FALSE(f->cmdClear->isEnabled());
}

}  // namespace
}  // namespace torq::payables::ui
