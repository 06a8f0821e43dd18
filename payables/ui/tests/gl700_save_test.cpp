// The direct cheque screen's Save offscreen: a balanced cheque is saved,
// the status bar names the cheque and its batch and the screen closes with
// "INIT"; a refused save shows why and keeps the cheque on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ui/gl700.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/postal_tables.h"
#include "support/direct_cheque_fixture.h"

namespace torq::payables::ui {
namespace {

namespace mb = framework::mb;
using namespace payables::testing;

// Fixture that puts the real screen on top of the direct cheque fixture's database. The save is
// the screen's own here, so the tests read the result from the tables as well as from the screen.
class DirectChequeSaveScreen : public DirectChequeTest {
  protected:
    // The fixture's catalogue with the postal code tables added.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = directChequeCatalogue();
        shell::declarePostalCodeTables(*catalogue);
        return catalogue;
    }
    // The base opens the session and location first; the currency row is then added through that
    // session, before any screen is opened.
    void SetUp() override {
        DirectChequeTest::SetUp();
        session_->use("cr001", "setup")
            .append({{"cr100", Value::character(kCompany)},
                     {"cr101", Value::character("CAN")},
                     {"cr102", Value::numeric(Decimal::parse("1.00"))},
                     {"cr103", Value::character("CANADA")}});
        session_->close("setup");
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerDirectChequeForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // The status bar is a host that keeps the last text, which is how the tests read what the
        // save reported.
        context.host = &bar;
    }
    // The screen is destroyed before the base takes down the location it works on.
    void TearDown() override {
        form.reset();
        DirectChequeTest::TearDown();
    }
    gl700_frm& open() {
        form = std::make_unique<gl700_frm>(context);
        form->setFormClass("misc/gl700");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Qt emits `activated` only when a user picks an entry, not for `setCurrentIndex`. It is
    // emitted by hand so that whatever the screen does on a choice also happens here.
    void choose(QComboBox* box, const char* code) {
        box->setCurrentIndex(box->findData(QString(code)));
        box->activated(box->currentIndex());
    }
    void addLine(const char* account, const char* description, const char* amount) {
        gl700_frm& f = *form;
        f.cmdNew->click();
        choose(f.cmb103, account);
        f.txt102->setText(description);
        f.txt104->setValue(Value::numeric(Decimal::parse(amount)));
        f.cmdAccept->click();
    }
    // The fixture's cheque typed in: 100.00 to a one-time payee in March
    // 2024, dated `date`.
    gl700_frm& typed(Date date) {
        // A balanced cheque: the lines of 60.00 and 40.00 make up the total of 100.00. Since bank,
        // period and amounts stay the same, the date alone decides whether the save is accepted;
        // for period 3 it must lie in March 2024.
        gl700_frm& f = open();
        choose(f.cmbBank, "1010");
        f.txtName->setText("JOHN PAYEE");
        f.txtDate->setValue(Value::date(date));
        f.spn_period->setValue(3);
        f.txtCheque->setText("100");
        f.txtTotalAmt->setValue(Value::numeric(Decimal::parse("100.00")));
        addLine(kRent, "RENT", "60.00");
        addLine(kRepairs, "REPAIRS", "40.00");
        // Last, when both the total and the lines are in place, so the screen compares the final
        // figures.
        f.recall_totals();
        return f;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::testing::StatusBarHost bar;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<gl700_frm> form;
};

TEST_F(DirectChequeSaveScreen, SaveRecordsTheChequeSaysWhereAndClosesWithInit) {
    gl700_frm& f = typed(day(2024, 3, 15));
    // Only an enabled button takes the click, so this first makes sure that the cheque balances.
    ASSERT_TRUE(f.cmdPrint->isEnabled());
    f.cmdPrint->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ("INIT", f.lcexit);
    // "INIT" is both the screen's exit word and the value handed to its caller.
    EXPECT_EQ(QVariant(QString("INIT")), f.uRetVal());
    EXPECT_EQ(
        "Check 100 of 100.00 recorded, posted in batch 010000. JOHN PAYEE is not on the "
        "supplier file: paid as a one-time payee.",
        bar.status);
    ASSERT_EQ(1u, live("pa008").size());
    EXPECT_EQ("JOHN PAYEE", textOf(live("pa008")[0].at("pa804")));
    // Two lines make three rows in the ledger table, one more than the cheque has lines.
    EXPECT_EQ(3u, rows("gl003").size());
}

// A payee typed under "Supplier File" saved without a word that it was
// none of the file's suppliers; under "Other" the one-time payee is what
// the clerk chose, and nothing more is said.
TEST_F(DirectChequeSaveScreen, APayeeTypedUnderSupplierFileIsSaidToBeAOneTimePayee) {
    const struct {
        int book;
        const char* said;
    } cases[] = {
        {1,
         "Check 100 of 100.00 recorded, posted in batch 010000. OFFICE SUPPLY CO is not on the "
         "supplier file: paid as a one-time payee."},
        {4, "Check 100 of 100.00 recorded, posted in batch 010001."},
    };
    // Both cases run on one database without a restart, so the second cheque goes into the next
    // batch, 010001, and pa008 has two rows at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        gl700_frm& f = typed(day(2024, 3, 15));
        QRadioButton* book = f.Optiongroup1->button(c.book);
        // The click is aimed near the left edge, at the round indicator, because a radio button
        // reacts only on its indicator and text and the middle of a wide one may be empty.
        QTest::mouseClick(book, Qt::LeftButton, {}, QPoint(6, book->height() / 2));
        ASSERT_EQ(c.book, f.Optiongroup1->value());
        f.txtName->setFocus();
        // Ctrl+A selects the name that `typed` put in, so the new one replaces it instead of being
        // added to it. Tab then leaves the field as a clerk would.
        QTest::keyClick(f.txtName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.txtName, "OFFICE SUPPLY CO");
        QTest::keyClick(f.txtName, Qt::Key_Tab);
        ASSERT_TRUE(f.cmdPrint->isEnabled());
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(c.said, bar.status.toStdString());
        // The finished screen is let go before the next case opens its own.
        form.reset();
    }
    ASSERT_EQ(2u, live("pa008").size());
    // Neither cheque carries a supplier's code: what is chosen in the option group changes the
    // message, not the record.
    for (const auto& row : live("pa008")) EXPECT_EQ("", textOf(row.at("pa801")));
}

TEST_F(DirectChequeSaveScreen, ARefusedSaveShowsWhyAndKeepsTheCheque) {
    // 2 April 2024 lies outside period 3, and the cheque is otherwise the same one that saves
    // above.
    gl700_frm& f = typed(day(2024, 4, 2));
    messages.expect("YOU MAY NOT PROCEED DUE TO THE DATE SELECTED CONFLICTS WITH FISCAL PERIOD",
                    mb::kAnswerOk);
    // Called directly, so that the false it returns can be checked along with the message.
    EXPECT_FALSE(f.saveCheque());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
    // Still "EXIT" and not "INIT", so a caller would not take the cheque for a saved one.
    EXPECT_EQ("EXIT", f.lcexit);
    EXPECT_EQ(2u, f.tmp_listing.size());
    // Nothing may be left half done: neither the cheque nor its ledger rows are written when the
    // date is refused.
    EXPECT_TRUE(rows("pa008").empty());
    EXPECT_TRUE(rows("gl003").empty());
}

}  // namespace
}  // namespace torq::payables::ui
