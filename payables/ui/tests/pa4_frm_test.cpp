// The payment adjustment screen offscreen: its menu entry, opening with a
// supplier, the look-up and the list, an entry refused beyond the balance
// and saved with its posting and status word, an unsaved entry that asks
// before it is dropped, the transfer through the look-up, the leaving
// button's roles, and the journal button printing, posting and closing.
#include "payables/ui/pa4_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/caption_beside.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/status_bar.h"
#include "ledger/gl_update_panel.h"
#include "ledger/ui/tests/support/adjustment_screen_checks.h"
#include "ledger/ui/tests/support/journal_screen.h"
#include "payables/payable_lines.h"
#include "payables/ui/pa600.h"
#include "platform/db/cursor.h"
#include "support/adjustment_fixture.h"

namespace torq::payables::ui {
namespace {

using namespace payables::testing;
using namespace ledger::ui::journal_testing;
namespace mb = framework::mb;
using framework::testing::whenShown;

class PaymentAdjustmentScreen : public JournalScreenTest<AdjustmentTest> {
  protected:
    void SetUp() override {
        AdjustmentTest::SetUp();
        openScreen(kCompany, {"PA600.lay"}, registerPaymentAdjustments);
        context.host = &status;
    }
    void TearDown() override {
        form.reset();
        AdjustmentTest::TearDown();
    }
    void lookup(const char* answer) {
        registry.add("su_srch", framework::testing::answering(
                                    [this, answer](QVariant* argument) -> std::optional<QVariant> {
                                        modes << (argument ? argument->toString() : QString());
                                        return answer;
                                    }));
    }
    frmAP_Adjustment& open(const QString& supplier = {}) {
        QVariant argument = supplier;
        form =
            std::make_unique<frmAP_Adjustment>(context, supplier.isEmpty() ? nullptr : &argument);
        form->setFormClass("misc/pa4_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    int listRows() { return form->lstResults->model()->rowCount(); }
    static std::string boxText(framework::ui::ctextbox* box) {
        return box->text().trimmed().toStdString();
    }

    framework::testing::StatusBarHost status;
    QStringList modes;
    std::unique_ptr<frmAP_Adjustment> form;
};

TEST_F(PaymentAdjustmentScreen, TheAccountingMenuHoldsTheScreen) {
    EXPECT_TRUE(onAccountingMenu(addPaymentAdjustmentsScreen, "misc/pa4_frm",
                                 "Payment Adjustments and Discounts"));
}

TEST_F(PaymentAdjustmentScreen, OpenedWithASupplierItShowsItButBuildsNoList) {
    frmAP_Adjustment& f = open(kVendor);
    EXPECT_EQ("Payment Adjustments and Discounts", f.windowTitle().toStdString());
    EXPECT_EQ("ACME SUPPLY", boxText(f.txtName));
    EXPECT_EQ("613-555-0101", boxText(f.txtPhone));
    EXPECT_EQ("613-555-0102", boxText(f.txtFax));
    EXPECT_EQ(0, listRows());
    EXPECT_TRUE(f.cmdTransfer->isEnabled());
    EXPECT_EQ("MAR'24", f.lbl_period->text().toStdString());
    EXPECT_EQ(3, f.spn_period->value());
}

TEST_F(PaymentAdjustmentScreen, AnEntryIsRefusedBeyondTheBalanceThenSavedWithItsPosting) {
    frmAP_Adjustment& f = open();
    EXPECT_EQ("Close", f.exitState());
    EXPECT_FALSE(f.cmdTransfer->isEnabled());
    lookup(kVendor);
    f.cmdAddClick();
    EXPECT_EQ(QStringList{"AP-ADJUSTMENT-ENTRY"}, modes);
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_EQ("(ACME1) ACME SUPPLY", boxText(f.txtName));
    EXPECT_EQ("1 MAIN STREET, OTTAWA, ON   K1A 0B1", boxText(f.txtAddress));
    EXPECT_EQ(4, listRows());
    EXPECT_EQ("690.00", boxText(f.txtAgeing[0]));
    EXPECT_TRUE(f.cmdTransfer->isEnabled());
    EXPECT_FALSE(f.cmdAdd->isEnabled());

    f.doubleClickRow(1);
    EXPECT_EQ("Cancel", f.exitState());
    EXPECT_EQ("1000001", boxText(f.txtInvoice));
    EXPECT_EQ("500.00", boxText(f.txtBalance));
    EXPECT_EQ("CAN", f.cmbCurrency->currentData().toString().toStdString());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdTransfer->isEnabled());
    EXPECT_FALSE(f.cmdPrint->isEnabled());

    f.txtAmount->setValue(Value::numeric(money("-500.01")));
    messages.expect("* WARNING *", mb::kAnswerOk);
    EXPECT_FALSE(f.txtAmount->valid(*f.txtAmount));
    EXPECT_TRUE(messages.allAnswered());

    f.txtAmount->setValue(Value::numeric(money("-25.00")));
    f.cmdSave->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_EQ(5, listRows());
    EXPECT_EQ("665.00", boxText(f.txtAgeing[0]));
    EXPECT_EQ((std::vector<std::string>{"4900 -25.00", "2000 25.00"}), ledgerLines());
    EXPECT_EQ("Adjustment 1000001 saved and posted in batch 010000: 2 journal lines.",
              status.status.toStdString());

    // Exit drops the supplier, then closes the screen.
    f.cmdExitClick();
    EXPECT_EQ("Close", f.exitState());
    EXPECT_EQ(0, listRows());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    f.cmdExitClick();
    EXPECT_TRUE(f.isReleased());
}

TEST_F(PaymentAdjustmentScreen, AnUnsavedEntryAsksBeforeCancelOrAnotherInvoiceDropsIt) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    f.cmdAddClick();
    f.doubleClickRow(1);
    // Nothing typed yet: another invoice opens without a question.
    f.doubleClickRow(2);
    EXPECT_EQ("1000002", boxText(f.txtInvoice));
    f.txtAmount->setFocus();
    QTest::keyClicks(f.txtAmount, "5");
    ASSERT_TRUE(f.hasEdits());
    messages.expect("", mb::kAnswerNo);
    f.doubleClickRow(1);
    EXPECT_EQ("1000002", boxText(f.txtInvoice));
    messages.expect("", mb::kAnswerNo);
    f.cmdExitClick();
    EXPECT_EQ("Cancel", f.exitState());
    messages.expect("", mb::kAnswerYes);
    f.cmdExitClick();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_EQ(1u, rows("pa006").size());
}

// Cancel and closing the window ask before a typed adjustment is dropped.
TEST_F(PaymentAdjustmentScreen, ATypedAdjustmentAsksBeforeCancelOrClosingTheWindowDropsIt) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    f.cmdAddClick();
    const size_t before = rows("pa006").size();
    ledger::testing::expectATypedAdjustmentAsksBeforeItIsDropped(
        f, messages, [&] { f.doubleClickRow(1); }, [&] { return rows("pa006").size() == before; });
}

// The questions said "Discard your changes and close?", and Yes closed
// nothing: a double-click opened the other invoice, Cancel emptied the
// entry. They say what Yes does, asked as the user double-clicks and types.
TEST_F(PaymentAdjustmentScreen, TheDropQuestionsSayWhatYesDoes) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    f.cmdAddClick();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    const auto doubleClick = [&](int row) { ledger::testing::doubleClickRow(f.lstResults, row); };
    doubleClick(0);
    ASSERT_EQ("1000001", boxText(f.txtInvoice));
    f.txtAmount->setFocus();
    QTest::keyClicks(f.txtAmount, "5");
    ASSERT_TRUE(f.hasEdits());
    messages.expect("Discard this adjustment and open invoice 1000002?", mb::kAnswerNo);
    doubleClick(1);
    EXPECT_EQ("1000001", boxText(f.txtInvoice));
    messages.expect("Discard this adjustment and open invoice 1000002?", mb::kAnswerYes);
    doubleClick(1);
    EXPECT_EQ("1000002", boxText(f.txtInvoice));
    QTest::keyClicks(f.txtAmount, "7");
    messages.expect("Discard this adjustment?", mb::kAnswerYes);
    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_FALSE(f.isReleased());
    for (const auto& m : messages.shown)
        EXPECT_EQ(-1, m.text.indexOf("close")) << m.text.toStdString();
}

// Print stayed greyed while a supplier was chosen, with no word why: the
// journal is of all suppliers, and the greyed button says so and that
// Cancel lets the supplier go.
TEST_F(PaymentAdjustmentScreen, AGreyedPrintSaysTheJournalIsOfAllSuppliersAndHowToPrintIt) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    ledger::testing::expectAGreyedPrintSaysWhyAndHowToPrint(
        f, "supplier", [&] { QTest::mouseClick(f.cmdAdd, Qt::LeftButton); },
        [&] { ledger::testing::doubleClickRow(f.lstResults, 0); }, [&] { return status.status; });
}

TEST_F(PaymentAdjustmentScreen, TheAgeingFiguresShowWholeOnASmallScreen) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    ledger::testing::expectTheAgeingFiguresShowWholeOnASmallScreen(
        f, [&] { QTest::mouseClick(f.cmdAdd, Qt::LeftButton); });
}

// The supplier an invoice is transferred to reads line by line beside its
// captions, and the two-line save button shows each of its lines whole.
TEST_F(PaymentAdjustmentScreen, TheTransferLinesHaveCaptionsAndTheSaveButtonItsLines) {
    frmAP_Adjustment& f = open();
    QApplication::processEvents();
    const struct {
        QWidget* box;
        const char* caption;
    } cases[] = {{f.txtSupplierTXFR, "Supplier #"}, {f.txtInfoTXFR[0], "Name"},
                 {f.txtInfoTXFR[1], "Address"},     {f.txtInfoTXFR[2], "City"},
                 {f.txtInfoTXFR[3], "Phone"},       {f.txtInfoTXFR[4], "E-mail"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.box->isVisible()) << c.caption;
        EXPECT_EQ(c.caption, framework::testing::captionBeside(f, c.box)) << c.caption;
    }
    const QFontMetrics metrics(f.cmdSave->font());
    for (const char* line : {"SAVE", "ENTRY"})
        EXPECT_LE(metrics.horizontalAdvance(line), f.cmdSave->contentsRect().width()) << line;
    EXPECT_LE(2 * metrics.height(), f.cmdSave->contentsRect().height());
}

TEST_F(PaymentAdjustmentScreen, TheTransferTakesTheLookedUpTargetForEachDoubleClick) {
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    f.cmdAddClick();
    lookup(kSecondVendor);
    f.cmdTransferClick();
    EXPECT_EQ(kSecondVendor, boxText(f.txtSupplierTXFR));
    EXPECT_EQ("DECOR SUPPLY", boxText(f.txtInfoTXFR[0]));
    messages.expect("ARE YOU SURE YOU WANT TO CONTINUE WITH [INVOICE] TRANSFER?", mb::kAnswerYes);
    f.doubleClickRow(2);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1, listRows());
    EXPECT_EQ(3u, document_lines(*session_, kCompany, kSecondVendor, kThreeLines).size());
    EXPECT_EQ("Invoice 1000002 transferred to supplier DECOR: 3 lines.",
              status.status.toStdString());
    EXPECT_EQ(kSecondVendor, boxText(f.txtSupplierTXFR));
    // With a target set a double-click transfers, never opens an entry.
    messages.expect("[INVOICE] TRANSFER?", mb::kAnswerNo);
    f.doubleClickRow(1);
    EXPECT_EQ("Exit", f.exitState());
    EXPECT_EQ(1, listRows());
    // The supplier itself as the target changes nothing, and says why.
    lookup(kVendor);
    f.cmdTransferClick();
    EXPECT_EQ(kSecondVendor, boxText(f.txtSupplierTXFR));
    EXPECT_EQ(
        "The invoices are on supplier " + std::string(kVendor) + " already: choose another one.",
        status.status.toStdString());
}

TEST_F(PaymentAdjustmentScreen, ThePrintShowsTheJournalPostsTheUnpostedRowsAndCloses) {
    frmAP_Adjustment& f = open();
    std::vector<std::string> previews;
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        previews.push_back(p.windowTitle().toStdString());
        p.close();
    });
    messages.expect("(1) ADJUSTMENTs and/or DISCOUNTs EXIST THAT HAVE YET TO BE POSTED.",
                    mb::kAnswerYes);
    f.cmdPrint->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(1u, previews.size());
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ((std::vector<std::string>{"4900 -12.50", "2000 12.50"}), ledgerLines());
    EXPECT_EQ("Batch 010000 posted: 2 journal lines, 1 document.", status.status.toStdString());
}

TEST_F(PaymentAdjustmentScreen, ARefusedPostingOpensTheIntegrationFileAtTheFirstAccountMissing) {
    // The payables control account unnamed: the posting refuses, and Yes
    // to its offer opens the G/L Integration File on that box.
    {
        db::Cursor& integration = session_->use("gl005", "blanked");
        for (integration.goTop(); !integration.eof(); integration.skip())
            integration.replace("gl523", Value::character(""));
        session_->close("blanked");
    }
    QStringList opened;
    registry.add("misc/gl_int", framework::testing::answering([&](QVariant* argument) {
                     opened << (argument ? argument->toString() : QString());
                     return std::optional<QVariant>(true);
                 }));
    frmAP_Adjustment& f = open();
    whenShown<report::PreviewDialog>([](report::PreviewDialog& p) { p.close(); });
    messages.expect("at the first of them now?", mb::kAnswerYes);
    f.cmdPrint->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(QStringList{"gl523"}, opened);
    EXPECT_TRUE(ledgerLines().empty());
}

// A save while the payables control account is unnamed keeps the entry
// for its journal: the words say it is saved and not posted, never that it
// is to be entered again.
TEST_F(PaymentAdjustmentScreen, ASaveWithAnAccountUnnamedSaysTheEntryIsKeptForItsJournal) {
    {
        db::Cursor& integration = session_->use("gl005", "blanked");
        for (integration.goTop(); !integration.eof(); integration.skip())
            integration.replace("gl523", Value::character(""));
        session_->close("blanked");
    }
    frmAP_Adjustment& f = open();
    lookup(kVendor);
    f.cmdAddClick();
    f.doubleClickRow(1);
    f.txtAmount->setValue(Value::numeric(money("-25.00")));
    messages.expect(
        "The adjustment is saved and waits for its journal, which posts it once they "
        "are named in the G/L Integration File",
        mb::kAnswerOk);
    f.cmdSave->click();
    ASSERT_TRUE(messages.allAnswered());
    ASSERT_FALSE(messages.shown.empty());
    const std::string said = messages.shown.back().text.toStdString();
    EXPECT_EQ(std::string::npos, said.find("post again")) << said;
    EXPECT_NE(std::string::npos, said.find("Nothing was posted to the general ledger yet."));
    EXPECT_EQ(5, listRows());
    EXPECT_TRUE(ledgerLines().empty());
    EXPECT_EQ("Adjustment 1000001 saved; not posted.", status.status.toStdString());
}

TEST_F(PaymentAdjustmentScreen, APrintWithAFromThatIsNoDatePrintsNothingAndStays) {
    ledger::testing::expectPrintRefusesAFromThatIsNoDate(open(), "02/31/2026",
                                                         [&] { return ledgerLines().empty(); });
}

// The journal run by name with its two dates: a range holding the discount
// prints it, a range without it prints nothing, one date missing prints every
// row, and a parameter that is not a date stands for today.
TEST_F(PaymentAdjustmentScreen, TheJournalRunByNamePrintsTheRowsOfItsDates) {
    const struct {
        QVariant from, to;
        QVariant printed;
    } cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31), 1LL},
        {QDate(2024, 3, 16), QDate(2024, 3, 31), false},
        {QDate(2024, 4, 1), QDate(), 1LL},
        {QString("03/01/2024"), QDate(2024, 3, 31), false},
        {QDate(2024, 3, 1), 0, 1LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString() + " to " + c.to.toString().toStdString());
        int previews = 0;
        if (c.printed.toBool())
            whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
                ++previews;
                p.close();
            });
        QVariant dates = QVariantList{c.from, c.to};
        pa600prg run(context, &dates);
        run.setFormClass("progs/pa600");
        EXPECT_FALSE(run.start()) << "it prints in its start and never shows";
        EXPECT_EQ(c.printed, run.result());
        EXPECT_EQ(c.printed.toBool() ? 1 : 0, previews);
    }
    // The name reaches the program through the registry.
    int previews = 0;
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        ++previews;
        p.close();
    });
    QVariant dates = QVariantList{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    framework::ui::DoForm(context, "progs/pa600", dates);
    EXPECT_EQ(1, previews);
}

}  // namespace
}  // namespace torq::payables::ui
