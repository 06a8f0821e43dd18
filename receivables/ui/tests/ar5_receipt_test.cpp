// The receipt entry's Receipt and Memory buttons offscreen: the stops before
// a number is taken, the number carried into the saved lines, copies,
// options 101 and 103, an apply mode's receipt, a cancelled receipt keeping
// its number; the put-aside receipt coming back ticked when the customer is
// chosen again; the receipt copies screen; and receipts by date on its panel.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_memory.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar400_frm.h"
#include "receivables/ui/ar5_frm.h"
#include "receivables/ui/ar5_receipt.h"
#include "receivables/ui/ar5c_frm.h"
#include "receivables/ui/receivable_forms.h"
#include "receivables/ui/tests/support/receipt_company.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"

namespace torq::receivables::ui {
namespace {

namespace mb = framework::mb;

constexpr const char* kCompany = "ABC";
constexpr const char* kFirst = "S-000010";

Value text(const char* t) {
    return Value::character(t);
}

using screen_testing::lookAtList;

// Seeds one company with two ledger accounts, one customer and three open documents, then runs the
// receipt form on them with printing replaced by a recorder. A test calls open(), usually prepares
// a receipt with readyReceipt(), presses the buttons and compares the recorded prints with the
// rows left in the tables.
class ReceiptButtons : public screen_testing::ReceiptCompanyTest {
  protected:
    ReceiptButtons() : ReceiptCompanyTest("torq-ar5r", shell::declareLookupTables, kCompany) {}
    void SetUp() override {
        // A fatal assertion inside the base SetUp returns only from that function, so this wrapper
        // is what keeps the seeding below from running on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        add("gl001", {{"gl100", text(kCompany)},
                      {"gl101", text("1010")},
                      {"gl102", text("BANK")},
                      {"gl103", text("CURRENT ASSETS")}});
        add("gl001", {{"gl100", text(kCompany)},
                      {"gl101", text("1200")},
                      {"gl102", text("RECEIVABLE")},
                      {"gl103", text("CURRENT ASSETS")}});
        // gl503 and gl505 name the two accounts added above. readyReceipt() later picks the same
        // codes, 1010 as the bank and 1200 as the receivable.
        integration({{"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", text("3900")},
                     {"gl503", text("1010")},
                     {"gl505", text("1200")}});
        fiscalYear({{"de108", text("555-0100")}});
        // The vehicle and V.I.N. text of the printed receipt comes from this record, so a changed
        // value here also changes what is expected of details[0].
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text(kFirst)},
                      {"cu101", text("1HGCM82633A")},
                      {"cu102", text("ANNA")},
                      {"cu104", text("BERG")},
                      {"cu145", Value::numeric(Decimal::fromInt(2019))},
                      {"cu146", text("TOYOTA")},
                      {"cu147", text("COROLLA")}});
        // The tests rest on these figures: 150.00 is paid in full, and 105.00 is split into 100.00
        // and 5.00.
        document("0000101", "INV", "150.00");
        document("0000102", "INV", "105.00");
        document("0000103", "C/N", "-50.00");

        wireReceiptScreen();
        app.appGlobals.gcdealername = "NORTH MOTORS";
        // All options start off. The string must reach past the highest option a test switches on,
        // because option() writes to an existing character.
        app.appGlobals.gccompaccessoptions = QString(200, '0');
    }
    void TearDown() override {
        // The form was built on the fixture's context, so it has to go before the base class takes
        // that down.
        form.reset();
        ScreenCompanyTest::TearDown();
    }

    void document(const char* number, const char* type, const char* amount) {
        ReceiptCompanyTest::document(kFirst, number, type, amount);
    }
    // Options count from 1, so option(103) sets the character at index 102. It can switch an
    // option on but not off, and needs the string filled by SetUp().
    void option(int n) { app.appGlobals.gccompaccessoptions[n - 1] = '1'; }

    frmAR_Adjustment& open() {
        form = std::make_unique<frmAR_Adjustment>(context, nullptr);
        form->setFormClass("misc/ar5_frm");
        // The function returns a reference, which rules out a fatal ASSERT; a failed start is
        // reported and the test carries on.
        EXPECT_TRUE(form->start());
        form->show();
        // Every print is recorded: its number, whether it previewed.
        form->receiptPart->output = [this](db::Session& s, const std::string&,
                                           const std::string& alias, bool preview) {
            // The values are read from the row on which the named cursor stands at the time of the
            // call. Each call adds one entry to each of the three vectors, so the same index in
            // them means the same print.
            db::Cursor& h = s.cursor(alias);
            printed.push_back(h.text("rpt117") + (preview ? " preview" : " print"));
            details.push_back(h.text("rpt116"));
            words.push_back(h.text("rpt113") + "|" + h.text("rpt114"));
        };
        return *form;
    }
    // The grid row (1-based) of an invoice.
    int rowOf(const char* invoice) {
        // Counts rows from the top in the cursor's present order and returns 0 when the invoice is
        // not listed. It moves the grid cursor, so a caller that reads or writes a row afterwards
        // has to position it first.
        db::Cursor& grid = form->session()->cursor("oGrid");
        int row = 0;
        for (grid.goTop(); !grid.eof(); grid.skip()) {
            ++row;
            if (grid.text("c2") == invoice) return row;
        }
        return 0;
    }
    // A receipt of 150.00 by cheque 4567 applied in full to the first invoice.
    void readyReceipt(frmAR_Adjustment& f, const char* amount = "150.00") {
        // The customer comes first because choosing one fills the grid that rowOf() searches.
        // Setting the amount from code is followed by amountLeft(), which does the work of leaving
        // the box. With the default amount the ticked 150.00 uses up everything, so nothing is
        // left to apply.
        f.pickListed(1);
        f.txtAmount->setValue(Value::numeric(Decimal::parse(amount)));
        f.amountLeft();
        f.tickCell->toggle(rowOf("0000101"));
        f.txtCheque->setText("4567");
        f.cmbBank->setCurrentIndex(f.cmbBank->findData("1010"));
        // The list is looked at before the search because findData() gives -1 for an entry it does
        // not hold, and setCurrentIndex(-1) would leave no receivable chosen without any failure
        // here.
        lookAtList(f.cmbReceivable);
        f.cmbReceivable->setCurrentIndex(f.cmbReceivable->findData("1200"));
    }
    long long receiptCounter() { return shell::nextCounterNumber(*session_, kCompany, "010") - 1; }
    std::string savedRemark() {
        // Returns the remark of the first REC line on invoice 0000101. When nothing was saved the
        // result is empty, so a comparison with a number fails plainly.
        const auto lines = document_lines(*session_, kCompany, kFirst, "0000101", true);
        for (const ReceivableLine& l : lines)
            if (l.type == "REC") return l.remarks;
        return {};
    }

    std::unique_ptr<frmAR_Adjustment> form;
    std::vector<std::string> printed, details, words;
};

TEST_F(ReceiptButtons, TheStopsComeBeforeANumberIsTaken) {
    frmAR_Adjustment& f = open();
    EXPECT_FALSE(f.receiptPart->cmdReceipt->isEnabled());
    readyReceipt(f);
    EXPECT_TRUE(f.receiptPart->cmdReceipt->isEnabled());
    // Notes required and empty: marked, nothing printed.
    option(102);
    f.receiptPart->cmdReceiptClick();
    EXPECT_FALSE(f.txtNotesRemarks->styleSheet().isEmpty());
    f.txtNotesRemarks->setText("PAID");
    // An amount left to apply without O/A: silent.
    f.txtAmount->setValue(Value::numeric(Decimal::parse("200.00")));
    f.amountLeft();
    f.receiptPart->cmdReceiptClick();
    f.txtAmount->setValue(Value::numeric(Decimal::parse("150.00")));
    f.amountLeft();
    // No payment: the warning.
    f.txtCheque->clear();
    messages.expect("PAYMENT METHOD and/or CHECK NUMBER IS MANDATORY", mb::kAnswerOk);
    f.receiptPart->cmdReceiptClick();
    EXPECT_TRUE(printed.empty());
    // Three presses were stopped, and none of them left a row in ar007, where a printed receipt is
    // stored.
    EXPECT_EQ(0u, count("ar007"));
    EXPECT_TRUE(messages.allAnswered());
    // The mark set by the first press is gone again, since the notes had text at the later
    // presses.
    EXPECT_TRUE(f.txtNotesRemarks->styleSheet().isEmpty());
}

TEST_F(ReceiptButtons, ThePrintedNumberGoesIntoTheSavedLinesAndCopiesShareIt) {
    frmAR_Adjustment& f = open();
    readyReceipt(f);
    // Index 2 gives three prints from one press, while index 0, used further down, gives a single
    // preview.
    f.receiptPart->cmbReceiptCopies->setCurrentIndex(2);  // THREE COPIES
    f.receiptPart->cmdReceiptClick();
    EXPECT_EQ((std::vector<std::string>{"1000000 print", "1000000 print", "1000000 print"}),
              printed);
    // The text joins the customer's vehicle with the ticked invoice, its parts separated by
    // carriage returns and not line feeds.
    EXPECT_EQ("VEHICLE:  2019 TOYOTA COROLLA\rV.I.N.:  1HGCM82633A\rINVOICE:  #0000101",
              details[0]);
    // Printed again before the Save: the last number is the one stored.
    f.receiptPart->cmbReceiptCopies->setCurrentIndex(0);
    f.receiptPart->cmdReceiptClick();
    EXPECT_EQ("1000001 preview", printed.back());
    EXPECT_EQ("REC#1000001", f.receiptPart->receiptnumber);
    f.cmdSave->click();
    EXPECT_EQ("REC#1000001", savedRemark());
    // One row is kept for each press, not for each sheet: four prints under two numbers make two
    // rows.
    EXPECT_EQ(2u, count("ar007"));
    // The copies choice stays; the number is blank for the next receipt.
    EXPECT_TRUE(f.receiptPart->receiptnumber.empty());
    EXPECT_EQ(0, f.receiptPart->cmbReceiptCopies->currentIndex());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptButtons, Option103SavesOnPrintAnd101With103PrintsAndSavesOnce) {
    option(103);
    frmAR_Adjustment& f = open();
    readyReceipt(f);
    f.receiptPart->cmdReceiptClick();
    EXPECT_EQ(1u, printed.size());
    EXPECT_EQ(1u, count("ar004"));
    // With 103 on, the press prints first and then saves, so the number just taken is already in
    // the saved line.
    EXPECT_EQ("REC#1000000", savedRemark());
    EXPECT_TRUE(f.lcfilter.empty());  // saved and cleared: no second print
    EXPECT_FALSE(f.receiptPart->cmdReceipt->isEnabled());

    option(101);
    // The first receipt used up the 150.00, so a new document under the same number gives
    // readyReceipt() something to tick.
    document("0000101", "INV", "150.00");
    readyReceipt(f);
    f.cmdSave->click();
    // Option 103 is still on, so printing could start a save and saving a print. One more print,
    // one more ar004 row and one more ar007 row show that the two do not set each other off again.
    EXPECT_EQ(2u, printed.size());
    EXPECT_EQ(2u, count("ar004"));
    EXPECT_EQ(2u, count("ar007"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptButtons, AnApplyModePrintsZeroAndACancelledReceiptKeepsItsNumber) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    f.chkApplyCreditNote->click();
    ASSERT_TRUE(f.chkApplyCreditNote->isChecked());
    EXPECT_FALSE(f.receiptPart->cmdMemory->isEnabled());
    // No cheque number was entered and no invoice ticked, yet the press goes through, unlike an
    // ordinary receipt without a payment, which is stopped with a warning.
    f.receiptPart->cmdReceiptClick();  // no cheque number needed
    ASSERT_EQ(1u, words.size());
    EXPECT_EQ("ZERO|XX", words[0]);
    messages.expect("[CANCEL] RECEIPT?", mb::kAnswerYes);
    f.cmdExitClick();
    // The cancelled receipt keeps its ar007 row, and its number 1000000 is not given out again:
    // the next one below is 1000001.
    EXPECT_EQ(1u, count("ar007"));
    readyReceipt(f);
    f.receiptPart->cmdReceiptClick();
    EXPECT_EQ("1000001 preview", printed.back());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptButtons, APutAsideReceiptComesBackWhenTheCustomerIsChosenAgain) {
    frmAR_Adjustment& f = open();
    EXPECT_FALSE(f.receiptPart->cmdMemory->isEnabled());
    f.pickListed(1);
    EXPECT_TRUE(f.receiptPart->cmdMemory->isEnabled());
    // 250.00 is the 150.00 of the first invoice plus 100.00 of the second; the 5.00 put into c11
    // below makes up the rest of that invoice's 105.00.
    f.txtAmount->setValue(Value::numeric(Decimal::parse("250.00")));
    f.amountLeft();
    // A date other than today shows that the old date was restored and not merely filled in
    // afresh.
    f.txtDate->setValue(Value::date(Date::today().addDays(-3)));
    f.chkPayment[2]->click();  // Visa
    f.tickCell->toggle(rowOf("0000101"));
    f.tickCell->toggle(rowOf("0000102"));
    // This reference is used again after the customer is chosen a second time, so the test needs
    // the grid cursor to remain the same object while its rows are reloaded.
    db::Cursor& grid = form->session()->cursor("oGrid");
    grid.go(rowOf("0000102"));
    grid.replace("c8", Value::numeric(Decimal::parse("100.00")));
    grid.replace("c11", Value::numeric(Decimal::parse("5.00")));
    f.receiptPart->cmdMemoryClick();
    EXPECT_TRUE(f.lcfilter.empty());
    EXPECT_FALSE(f.isReleased());
    // One row is stored for each ticked invoice; the unticked credit note leaves none.
    EXPECT_EQ(2u, count("ar001h"));

    f.pickListed(1);
    EXPECT_EQ("250.00", f.txtAmount->value()->asDecimal().toString(2));
    EXPECT_EQ(Date::today().addDays(-3), f.txtDate->value()->asDate());
    EXPECT_TRUE(f.chkPayment[2]->isChecked());
    EXPECT_EQ("VISA", f.txtCheque->text().toStdString());
    grid.go(rowOf("0000101"));
    EXPECT_TRUE(grid.logical("c1"));
    EXPECT_EQ("150.00", grid.decimal("c8").toString(2));
    grid.go(rowOf("0000102"));
    EXPECT_TRUE(grid.logical("c1"));
    EXPECT_EQ("100.00", grid.decimal("c8").toString(2));
    EXPECT_EQ("5.00", grid.decimal("c11").toString(2));
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // Taking the receipt back removes its stored rows, so it cannot return a second time.
    EXPECT_EQ(0u, count("ar001h"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(ReceiptButtons, MemoryWithNoTickedRowWritesNothingAndEmptiesTheScreen) {
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    f.receiptPart->cmdMemoryClick();
    EXPECT_EQ(0u, count("ar001h"));
    // The screen is cleared even though there was nothing to store.
    EXPECT_TRUE(f.lcfilter.empty());
    EXPECT_EQ(0, f.Grid1->model()->rowCount());
}

TEST_F(ReceiptButtons, ThePaidOffInvoiceStaysInMemoryAndTheOthersComeBack) {
    // The stored receipt of 255.00 covers 150.00 on an open invoice and 105.00 on 0000099, for
    // which no document exists. Recall ticks the first and removes its row, so one row of the two
    // remains.
    put_aside_receipt(*session_, kCompany, {Date::today(), Decimal::parse("255.00"), "CAN", "4567"},
                      {{kFirst, "0000101", Decimal::parse("150.00"), Decimal()},
                       {kFirst, "0000099", Decimal::parse("105.00"), Decimal()}});
    frmAR_Adjustment& f = open();
    f.pickListed(1);
    db::Cursor& grid = form->session()->cursor("oGrid");
    grid.go(rowOf("0000101"));
    EXPECT_TRUE(grid.logical("c1"));
    EXPECT_EQ(1u, count("ar001h"));
}

TEST_F(ReceiptButtons, TheCopiesScreenListsTheCompanysReceiptsNewestFirst) {
    // 0999999 has the lowest number but the latest date, so it proves that the date ranks first;
    // the two receipts of the 12th prove that the number breaks a tie. ABCD begins with the same
    // letters as ABC, so its receipt would show up if companies were matched by prefix.
    for (const auto& [company, number, date] :
         {std::tuple{kCompany, "1000000", 10}, std::tuple{kCompany, "1000002", 12},
          std::tuple{kCompany, "1000001", 12}, std::tuple{kCompany, "0999999", 13},
          std::tuple{"ABCD", "1000005", 11}})
        add("ar007", {{"ar700", text(company)},
                      {"ar715", text(number)},
                      {"ar710", Value::date(Date::fromYmd(2024, 3, date))},
                      {"ar709", text("ANNA BERG")}});
    // Both form names are started on the same class and must give the same list.
    for (const char* name : {"misc/ar5c_frm", "misc/ar5y_frm"}) {
        SCOPED_TRACE(name);
        ar5c_frm screen(context);
        screen.setFormClass(name);
        ASSERT_TRUE(screen.start());
        db::Cursor& c = screen.session()->cursor("ar5c_copies");
        std::vector<std::string> numbers;
        for (c.goTop(); !c.eof(); c.skip()) numbers.push_back(c.text("ar715"));
        // By date, then by number, both newest first.
        EXPECT_EQ((std::vector<std::string>{"0999999", "1000002", "1000001", "1000000"}), numbers);
        EXPECT_TRUE(screen.grdCopies->isGridReadOnly());
    }
}

}  // namespace
}  // namespace torq::receivables::ui
