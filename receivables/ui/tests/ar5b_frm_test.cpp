// The non-customer receipt offscreen: the bank check at opening, the balance
// rule, the date window, the description recall, the vehicle boxes and
// questions under company option 5, the look-ups, and the posting buttons
// with the receipt print and options 101 and 103.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSpinBox>
#include <QTreeWidget>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "receivables/ui/ar5a_frm.h"
#include "receivables/ui/ar5b_frm.h"
#include "support/noncustomer_screen.h"

namespace torq::receivables::ui {
namespace {

namespace mb = framework::mb;
using namespace testing;

// Runs the non-customer receipt form with its print output replaced by a recorder. The helpers
// drive the entry controls as a user would: choose a bank, add lines through New and Accept, set
// the total, then press a posting button. Tests judge the outcome by the recorded prints, the
// scripted messages and the table counts.
class NonCustomerReceiptScreen : public NonCustomerScreenTest {
  protected:
    void SetUp() override {
        NonCustomerScreenTest::SetUp();
        db::Cursor& de000 = session_->use("de000", "setup");
        for (const char* key : {"032", "033"})
            de000.append({{"dedealer", Value::character(kCompany)}, {"dekey", Value::character(key)}});
        session_->close("setup");
    }
    void TearDown() override {
        form.reset();
        NonCustomerScreenTest::TearDown();
    }
    gl700_frm& open() {
        form = std::make_unique<gl700_frm>(context);
        form->setFormClass("misc/ar5b_frm");
        EXPECT_TRUE(form->start());
        form->show();
        // Only the kind of print is kept, one entry for each call, so the length of the list is
        // the number of prints.
        form->output = [this](db::Session&, const std::string&, const std::string&, bool preview) {
            printed.push_back(preview ? "preview" : "print");
        };
        return *form;
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand to run the form's handler. A code not in the list gives index -1.
    void chooseCombo(QComboBox* box, const char* code) {
        box->setCurrentIndex(box->findData(QString(code)));
        box->activated(box->currentIndex());
    }
    // A line added through New and Accept.
    void addLine(const char* account, const char* description, const char* amount,
                 const char* control = "") {
        // The form must be open already, and a bank chosen, since Accept refuses a line without
        // one. New comes first because the entry boxes are disabled until it is pressed.
        gl700_frm& f = *form;
        f.cmdNew->click();
        chooseCombo(f.cmb103, account);
        f.txt102->setText(description);
        f.txt110->setText(control);
        f.txt104->setValue(Value::numeric(Decimal::parse(amount)));
        f.cmdAccept->click();
    }
    void setTotal(const char* amount) {
        form->txtTotalAmt->setValue(Value::numeric(Decimal::parse(amount)));
        // Setting the value from code is not relied on to refresh the form, so the comparison of
        // total and lines is run explicitly; it decides whether the posting buttons are enabled.
        form->recall_totals();
    }
    void select(int row) {
        form->lstResults->setCurrentItem(form->lstResults->topLevelItem(row));
    }
    // The three posting buttons have to agree. A difference is reported as a failure, and the
    // state of Print is what the caller gets.
    bool postingEnabled() {
        const bool on = form->cmdPrint->isEnabled();
        EXPECT_EQ(on, form->cmdReceipt->isEnabled());
        EXPECT_EQ(on, form->cmdPreview->isEnabled());
        return on;
    }
    // A ready receipt: bank, payer, 60.00 + 40.00 of a total 100.00.
    gl700_frm& ready() {
        gl700_frm& f = open();
        // The bank precedes the lines because Accept checks for it, and the total comes last so
        // that it is compared with both lines: 60.00 + 40.00 equals 100.00 and the posting buttons
        // become enabled.
        chooseCombo(f.cmbBank, kBank);
        f.txtName->setText("JOHN PAYER");
        f.txtCheque->setText("CASH");
        addLine(kRent, "RENT", "60.00");
        addLine(kFees, "FEES", "40.00");
        setTotal("100.00");
        return f;
    }

    std::unique_ptr<gl700_frm> form;
    std::vector<std::string> printed;
};

TEST_F(NonCustomerReceiptScreen, WithoutAnyBankInTheIntegrationRecordTheScreenDoesNotOpen) {
    db::Cursor& gl005 = session_->use("gl005", "edit");
    gl005.goTop();
    // A blank bank account in the integration record is enough to make start() fail.
    gl005.replace("gl503", Value::character({}));
    session_->close("edit");
    messages.expect("Banks required to be defined in Integration File", mb::kAnswerOk);
    // open() is not used here because it expects the start to succeed.
    gl700_frm f(context);
    EXPECT_FALSE(f.start());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(NonCustomerReceiptScreen, TheOpeningStateListsAndPeriod) {
    gl700_frm& f = open();
    EXPECT_EQ(3, f.spn_period->value());
    EXPECT_EQ("MAR'24", f.lbl_period->text());
    // The label follows the spin box by month within the year: 3 shows MAR'24 and 1 shows JAN'24.
    f.spn_period->setValue(1);
    EXPECT_EQ("JAN'24", f.lbl_period->text());
    EXPECT_TRUE(f.chkUpdateBankRec->isChecked());
    EXPECT_TRUE(f.cmdNew->isEnabled());
    // The element type is spelled out because the pointers are to different widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdAccept, f.cmdCancel, f.cmdModify,
                                                      f.cmdDelete, f.cmb103, f.txt104})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The last entry of the account list carries an empty code, which stands for no account
    // chosen.
    EXPECT_EQ(QString(""), f.cmb103->itemData(f.cmb103->count() - 1).toString());
    EXPECT_EQ(QString(kBank), f.cmbBank->itemData(0).toString());
    // A clerk sees one vehicle pair and no application box.
    EXPECT_FALSE(f.chkCost->isVisibleTo(&f));
    EXPECT_TRUE(f.txtVIN[0]->isVisibleTo(&f));
    EXPECT_FALSE(f.txtVIN[1]->isVisibleTo(&f));
    EXPECT_FALSE(postingEnabled());
}

TEST_F(NonCustomerReceiptScreen, ThePostingButtonsFollowTheBalanceOfTheSignedLines) {
    gl700_frm& f = open();
    chooseCombo(f.cmbBank, kBank);
    // Zero lines and a zero total do balance, yet the posting buttons stay off and the sum is
    // shown blank, so an empty receipt cannot be posted.
    setTotal("0.00");
    EXPECT_EQ("", f.txtAmt1->text().toStdString());
    EXPECT_FALSE(postingEnabled());
    addLine(kRent, "RENT", "60.00");
    addLine(kFees, "FEES", "40.00");
    setTotal("100.00");
    EXPECT_TRUE(postingEnabled());
    // A difference of one cent is enough to disable posting.
    setTotal("100.01");
    EXPECT_FALSE(postingEnabled());
    // Lines count with their sign: 60.00 + 40.00 - 0.99 = 99.01, which the new total matches.
    addLine(kFees, "REFUND", "-0.99");
    setTotal("99.01");
    EXPECT_TRUE(postingEnabled());
    EXPECT_EQ("99.01", f.txtAmt1->text().toStdString());
    // The listed amount is padded on the left to 13 characters, so that the figures line up.
    EXPECT_EQ("        -0.99", f.tmp_listing.back().t104x);
    // Modify disables them until the next total.
    select(0);
    f.cmdModifyClick();
    EXPECT_FALSE(postingEnabled());
    // The line is accepted unchanged, so the sum is 99.01 again and the balance returns without
    // the total being typed anew.
    f.cmdAccept->click();
    EXPECT_TRUE(postingEnabled());
    // The first row is selected anew each time because its item goes with the deleted line. The
    // loop ends only if each Delete really shortens the list.
    while (!f.tmp_listing.empty()) {
        select(0);
        f.cmdDelete->click();
    }
    EXPECT_EQ("", f.txtAmt1->text().toStdString());
    EXPECT_FALSE(f.cmdModify->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_FALSE(postingEnabled());
}

TEST_F(NonCustomerReceiptScreen, AcceptNeedsAnAccountAndABankAndModifyAndDeleteNeedALine) {
    gl700_frm& f = open();
    f.cmdNew->click();
    // Neither account nor bank is given here, and only the account message appears: the account is
    // checked first, the bank once an account is chosen.
    chooseCombo(f.cmb103, "");
    messages.expect("G/L Account field must be filled out before proceeding", mb::kAnswerOk);
    f.cmdAccept->click();
    chooseCombo(f.cmb103, kRent);
    messages.expect("Bank field must be filled out before proceeding", mb::kAnswerOk);
    f.cmdAccept->click();
    EXPECT_TRUE(f.tmp_listing.empty());
    messages.expect("Please select an item before modifying", mb::kAnswerOk);
    // The handlers are called directly because both buttons are disabled while there are no lines,
    // and click() does nothing on a disabled button.
    f.cmdModifyClick();
    messages.expect("Please select an item before deleting", mb::kAnswerOk);
    f.cmdDeleteClick();
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(NonCustomerReceiptScreen, TheDateWindowDependsOnTheUser) {
    gl700_frm& f = open();
    const Date today = Date::today();
    struct Case {
        const char* user;
        Date date;
        bool accepted;
    };
    // The cases sit on the edges. 120 days ahead is accepted and 121 is refused even for the
    // supervisor; 61 days back is refused to a clerk only. The supervisor still cannot go back to
    // 1999, and an empty date is refused.
    const Case cases[] = {{"CLERK", today.addDays(121), false},
                          {"SUPERVISOR", today.addDays(121), false},
                          {"CLERK", today.addDays(120), true},
                          {"CLERK", today.addDays(-61), false},
                          {"SUPERVISOR", today.addDays(-61), true},
                          {"SUPERVISOR", Date::fromYmd(1999, 12, 31), false},
                          {"CLERK", Date(), false}};
    for (const Case& c : cases) {
        // The user changes on the open form, so the rule has to look at the current user at each
        // validation.
        app.appGlobals.gcid = c.user;
        f.txtDate->setValue(Value::date(c.date));
        EXPECT_EQ(c.accepted, f.txtDate->validate()) << c.user << " " << c.date.toDtos();
    }
}

TEST_F(NonCustomerReceiptScreen, EnterInAnEmptyDescriptionRepeatsTheLastLineAdded) {
    gl700_frm& f = open();
    chooseCombo(f.cmbBank, kBank);
    addLine(kRent, "RENT", "60.00");
    addLine(kFees, "FEES", "40.00");
    // The first line is modified last, to separate the line most recently added, FEES, from the
    // one most recently accepted, RENT MARCH.
    select(0);
    f.cmdModifyClick();
    f.txt102->setText("RENT MARCH");
    f.cmdAccept->click();
    EXPECT_EQ("RENT MARCH", f.tmp_listing[0].t102);
    // A modified line keeps its place and its identifier; it is not removed and added again.
    EXPECT_EQ(1, f.tmp_listing[0].tid);
    f.cmdNew->click();
    f.descriptionEnter();
    EXPECT_EQ(QString("FEES"), f.txt102->text());
}

TEST_F(NonCustomerReceiptScreen, VinBoxesKeepKnownVehiclesAndThePickerGivesTheStockNumber) {
    gl700_frm& f = open();
    f.txtVIN[0]->setText(kSoldVin);
    // The handler for leaving the box is called directly, as setText() does not move the focus.
    f.vinLeft(0);
    // A sold vehicle is still a known one, so its number stays, while the made-up number below is
    // blanked.
    EXPECT_EQ(QString(kSoldVin), f.txtVIN[0]->text());
    f.txtVIN[0]->setText("MADEUP123");
    f.vinLeft(0);
    EXPECT_EQ(QString(""), f.txtVIN[0]->text());
    standIn("misc/ve300", QString("AV100"));
    f.Command[0]->click();
    EXPECT_EQ(QString(kStockNumber), f.txtVIN[0]->text());
    // Each entry holds the form's name, a space and the argument it was opened with.
    EXPECT_EQ(QStringList{"misc/ve300 SEARCH"}, opened);
}

TEST_F(NonCustomerReceiptScreen, WithoutOptionFiveNoVehicleCheckOrQuestion) {
    gl700_frm& f = open();
    EXPECT_FALSE(f.chkCost->isEnabled());
    chooseCombo(f.cmbBank, kBank);
    f.txt110->setText("NOSUCH");
    // An unknown control number is accepted without a message, because the check runs only under
    // option 5.
    EXPECT_TRUE(f.controlNumberLeft());
    addLine(kNewStock, "ACV", "500.00", kStockNumber);  // no question expected
    EXPECT_FALSE(f.chkCost->isChecked());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(NonCustomerReceiptScreen, WithOptionFiveTheControlNumberIsCheckedAndTheQuestionTicksTheBox) {
    // The option is set before the form opens because the state of the box is examined straight
    // after opening.
    option(5, true);
    gl700_frm& f = open();
    EXPECT_TRUE(f.chkCost->isEnabled());
    chooseCombo(f.cmbBank, kBank);
    f.cmdNew->click();
    f.txt110->setText(kStockNumber);
    // A vehicle in stock passes without a message. The next two cases do ask: Yes keeps the number
    // and returns true, No empties the box and returns false.
    EXPECT_TRUE(f.controlNumberLeft());
    messages.expect("VEHICLE HAS BEEN SOLD AND REMOVED FROM CURRENT INVENTORY", mb::kAnswerYes);
    f.txt110->setText(kSoldStock);
    EXPECT_TRUE(f.controlNumberLeft());
    EXPECT_EQ(QString(kSoldStock), f.txt110->text());
    messages.expect("VEHICLE DOES NOT EXIST IN CURRENT INVENTORY", mb::kAnswerNo);
    f.txt110->setText("NOSUCH");
    EXPECT_FALSE(f.controlNumberLeft());
    EXPECT_EQ(QString(""), f.txt110->text());
    // Ends the entry begun by the New above, since addLine() presses New itself.
    f.cmdCancel->click();
    // A clerk cannot see the box, but the question still ticks it.
    messages.expect("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]", mb::kAnswerYes);
    addLine(kNewStock, "ACV", "500.00", kStockNumber);
    EXPECT_TRUE(f.chkCost->isChecked());
    addLine(kGst, "GST", "25.00", kStockNumber);  // ticked: no second question
    EXPECT_TRUE(messages.allAnswered());
    // A click toggles the pairs.
    f.chkCost->click();
    // The pairs are enabled while the box is off. The Yes had ticked it, so the first click
    // unticks it and enables them, and the second reverses that.
    EXPECT_TRUE(f.txtVIN[0]->isEnabled());
    f.chkCost->click();
    EXPECT_FALSE(f.txtVIN[0]->isEnabled());
}

TEST_F(NonCustomerReceiptScreen, TheLookUpsFillThePayerAndTheSupplierNeedsItsScreen) {
    gl700_frm& f = open();
    standIn("misc/cu_srch2", QString(kCustomer));
    f.cmdSearch->click();
    EXPECT_EQ(QString("ANNA M BERG"), f.txtName->text());
    EXPECT_EQ(QString("12 MAIN ST"), f.txtAddr1->text());
    EXPECT_EQ(QString("TORONTO"), f.txtCity->text());
    EXPECT_EQ(QStringList{"misc/cu_srch2 OE2FORM"}, opened);
    // The supplier look-up is not built yet: the registry says so and the box unticks.
    messages.expect("", mb::kAnswerOk);
    f.chkApplyPaymentSupplier->click();
    EXPECT_FALSE(f.chkApplyPaymentSupplier->isChecked());
    EXPECT_TRUE(messages.allAnswered());
    // From here on the supplier screen can be opened, so the same click that was undone above now
    // keeps its tick and fills in the account.
    standIn("misc/su_srch", QString(kSupplier));
    f.chkApplyPaymentSupplier->click();
    EXPECT_TRUE(f.chkApplyPaymentSupplier->isChecked());
    EXPECT_EQ(QString("-  ACME WHOLESALE"), f.lblPAYaccount->text());
    EXPECT_EQ(QString(kSupplier), f.txtPAYaccount->text());
    f.chkApplyPaymentSupplier->click();
    // Unticking drops the supplier's account, so none is left behind for the posting.
    EXPECT_EQ(QString(""), f.txtPAYaccount->text());
}

// The province list is read when the user first wants it, not as the
// screen opens; the payer's province is chosen from it all the same, and
// the opened list holds the provinces in code order, the blank row last.
TEST_F(NonCustomerReceiptScreen, ThePayersProvinceIsChosenFromTheWholeProvinceList) {
    // QC is added before ON, so finding ON first in the list later proves that it is sorted by
    // code and not by entry.
    db::Cursor& cp = session_->use("cp002", "setup");
    for (const auto& [code, name] : {std::pair{"QC", "QUEBEC"}, {"ON", "ONTARIO"}})
        cp.append({{"cp200", Value::character(code)}, {"cp201", Value::character(name)}});
    session_->close("setup");
    db::Cursor& cu = session_->use("cu001", "setup");
    for (cu.goTop(); !cu.eof(); cu.skip())
        if (cu.text("cu1d9") == kCustomer) cu.replace("cu109", Value::character("QC"));
    session_->close("setup");
    {
        gl700_frm& f = open();
        standIn("misc/cu_srch2", QString(kCustomer));
        f.cmdSearch->click();
        EXPECT_EQ(QString("QC"), f.cmbProv->currentData().toString());
    }
    // The first form goes before the second is opened, so that the second begins with a list not
    // yet read.
    form.reset();
    gl700_frm& f = open();
    EXPECT_EQ(-1, f.cmbProv->currentIndex());
    // Opening the list is what fills it. Closing it again makes no choice, so the index must still
    // be -1 at the end.
    f.cmbProv->showPopup();
    f.cmbProv->hidePopup();
    QStringList codes;
    for (int i = 0; i < f.cmbProv->count(); ++i) codes << f.cmbProv->itemData(i).toString();
    EXPECT_EQ((QStringList{"ON", "QC", ""}), codes);
    EXPECT_EQ(-1, f.cmbProv->currentIndex());
}

TEST_F(NonCustomerReceiptScreen, UpdatePostsTheBatchClosesAndSaysWhatItPosted) {
    framework::ui::MainWindow window;
    // The window has to be in place before posting because the closing message is written to it.
    context.host = &window;
    gl700_frm& f = ready();
    f.cmdPrint->click();
    EXPECT_TRUE(f.isReleased());
    // Two entered lines give three gl003 rows, while the message counts only the lines entered.
    EXPECT_EQ(3u, count("gl003"));
    EXPECT_EQ(1u, count("gl006"));
    // With option 101 off, Update posts without printing a receipt.
    EXPECT_TRUE(printed.empty());
    db::Cursor& gl003 = session_->use("gl003", "posted");
    gl003.goTop();
    // The batch number is read back from the posted row, so the message is checked against what
    // was really stored.
    const QString batch = QString::fromStdString(gl003.value("gl308").asString()).trimmed();
    session_->close("posted");
    EXPECT_EQ(QString("Receipt posted in batch %1: 2 lines.").arg(batch), window.text());
    // The window is a local and is gone before TearDown() runs, so the context must not go on
    // pointing to it.
    context.host = nullptr;
}

TEST_F(NonCustomerReceiptScreen, ARefusedPostingOrANoToTheSupplierQuestionWritesNothing) {
    gl700_frm& f = ready();
    db::Cursor& gl001 = session_->use("gl001", "edit");
    gl001.setOrder("GL001A");
    // The key is the company padded to five characters followed by the account, hence the two
    // spaces after ABC.
    ASSERT_TRUE(gl001.seek(std::string("ABC  ") + kFees));
    gl001.markDeleted();
    session_->close("edit");
    messages.expect("Unable to update journal with G/L Code: 4010", mb::kAnswerOk);
    f.cmdPrint->click();
    EXPECT_FALSE(f.isReleased());
    // The rent account still exists, but its line is not written either: one bad account refuses
    // the whole posting.
    EXPECT_EQ(0u, count("gl003"));
    // Starts the second half on a fresh company. The framework's own TearDown() then matches this
    // SetUp(), and f is no longer valid.
    TearDown();
    SetUp();

    gl700_frm& g = ready();
    standIn("misc/su_srch", QString(kSupplier));
    g.chkApplyPaymentSupplier->click();
    // The question appears because a supplier is chosen. A No leaves the form open with neither
    // ledger nor supplier rows written.
    messages.expect("PLEASE VERIFY THAT YOU HAVE POSTED THE TOTAL $AMOUNT$", mb::kAnswerNo);
    g.cmdPrint->click();
    EXPECT_FALSE(g.isReleased());
    EXPECT_EQ(0u, count("gl003"));
    EXPECT_EQ(0u, count("pa001"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(NonCustomerReceiptScreen, TwoReceiptsGetConsecutiveNumbersAndThenTheQuestionButtonIsIdle) {
    gl700_frm& f = ready();
    // Without option 103 a receipt does not save, so the form stays open and a second press takes
    // the next number.
    f.cmdReceipt->click();
    f.cmdReceipt->click();
    const auto copies = rows("ar007");
    ASSERT_EQ(2u, copies.size());
    EXPECT_EQ("1000000", copies[0].at("ar715"));
    EXPECT_EQ("1000001", copies[1].at("ar715"));
    EXPECT_EQ("JOHN PAYER", copies[0].at("ar709"));
    // Only the latest number is held, although both receipts have their own ar007 row.
    EXPECT_EQ("REC#1000001", f.receiptnumber);
    f.cmdPreview->click();  // a receipt was printed: nothing happens
    EXPECT_EQ(0u, count("gl003"));
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ((std::vector<std::string>{"preview", "preview"}), printed);
}

TEST_F(NonCustomerReceiptScreen, OptionsTieOneReceiptToOnePosting) {
    struct Case {
        const char* name;
        bool option101, option103;
        int button;  // 0 Update, 1 Receipt, 2 Receipt with the question
    };
    // Whichever button starts it, each case must end with exactly one receipt, one posting and one
    // print. The two cases with both options on also show that printing and saving do not trigger
    // each other a second time.
    const Case cases[] = {{"101 from Update", true, false, 0},
                          {"103 from Receipt", false, true, 1},
                          {"both from Update", true, true, 0},
                          {"both from Receipt", true, true, 1},
                          {"question", false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so each round first takes that down and then
        // builds a fresh company.
        TearDown();
        SetUp();
        // The list of prints belongs to the test object and outlasts the TearDown() and SetUp()
        // above, so it is emptied by hand.
        printed.clear();
        option(101, c.option101);
        option(103, c.option103);
        gl700_frm& f = ready();
        // Only the third button asks before it saves; the message is queued for that case alone,
        // since one left unanswered would fail the check below.
        if (c.button == 2) messages.expect("PRINTING OF A RECEIPT WILL AUTOMATICALLY SAVE", mb::kAnswerYes);
        (c.button == 0 ? f.cmdPrint : c.button == 1 ? f.cmdReceipt : f.cmdPreview)->click();
        EXPECT_TRUE(f.isReleased());
        EXPECT_EQ(1u, count("ar007"));
        EXPECT_EQ(3u, count("gl003"));
        EXPECT_EQ(1u, printed.size());
        EXPECT_TRUE(messages.allAnswered());
    }
}

TEST_F(NonCustomerReceiptScreen, HistoryAndReverseOpenTheirScreens) {
    gl700_frm& f = open();
    standIn("misc/ar5y_frm");
    f.cmdHistory->click();
    bool reversal = false;
    // The callback is registered before the click because it is what presses Exit on the reversal
    // screen. The screen is opened for real here, with * as its record type, which is the
    // non-customer listing.
    framework::testing::whenShown<frmAR_DeleteInvoice>([&](frmAR_DeleteInvoice& r) {
        reversal = r.lcrecordtype == "*";
        r.cmdExit->click();
    });
    f.cmdRemove->click();
    EXPECT_TRUE(reversal);
    EXPECT_EQ(QStringList{"misc/ar5y_frm "}, opened);
    EXPECT_FALSE(f.isReleased());
}

}  // namespace
}  // namespace torq::receivables::ui
