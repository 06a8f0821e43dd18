// The non-customer receipt's posting: the batch and its totals, the bank
// item or the pending rows, the debit note, the vehicle costs by line and by
// pair with their record, and the refusals that leave nothing written.
#include <gtest/gtest.h>

#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/noncustomer_receipt.h"
#include "support/noncustomer_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Each test takes the receipt from receipt(), changes the fields it is about, posts it through
// post() on the shared session_ and then reads the tables back. The unchanged receipt has two
// lines of 60.00 and 40.00 against a bank amount of 100.00, so a test that replaces a line or the
// total has to keep them equal unless it wants a refusal.
class NonCustomerPostingTest : public NonCustomerTest {
  protected:
    NonCustomerPosting post(const NonCustomerReceipt& r) {
        return post_noncustomer_receipt(*session_, r);
    }
    // Each journal row becomes one string with the fields in the order 1, 5, 7, 6, 8, so the
    // amount stands before the description, as in "4000 INV -60.00 RENT 010000". Rows keep the
    // order in which rows() returns them, which makes the expected lists sensitive to posting
    // order.
    std::vector<std::string> journalTexts() {
        std::vector<std::string> out;
        // Table and field names both depend on the fiscal year, so the same y has to go into
        // journalTable and journalField.
        const auto y = ledger::FiscalYear::Current;
        for (const auto& row : rows(ledger::journalTable(y)))
            out.push_back(textOf(row.at(ledger::journalField(y, 1))) + " " +
                          textOf(row.at(ledger::journalField(y, 5))) + " " +
                          row.at(ledger::journalField(y, 7)).asDecimal().toString(2) + " " +
                          textOf(row.at(ledger::journalField(y, 6))) + " " +
                          textOf(row.at(ledger::journalField(y, 8))));
        return out;
    }
    // Nothing of a posting anywhere.
    void expectNothingWritten() {
        EXPECT_TRUE(rows(ledger::journalTable(ledger::FiscalYear::Current)).empty());
        EXPECT_TRUE(rows("gl006").empty());
        EXPECT_TRUE(rows("ar004").empty());
        EXPECT_TRUE(rows("pa001").empty());
        EXPECT_TRUE(rows("ar008").empty());
        // 20000.00 is the stock vehicle's cost before any posting; a receipt line applied to it
        // would have lowered it.
        EXPECT_EQ(money("20000.00"), stockField("ve115").asDecimal());
        EXPECT_EQ(Decimal(), periodTotal(kSales, 3));
        // Counter "002" gives out the batch numbers. A refused receipt must not even create it, or
        // the first good posting would no longer get 010000.
        EXPECT_FALSE(counter(kCompany, "002").has_value());
    }
};

TEST_F(NonCustomerPostingTest, LinesOnTwoAccountsAndTheBankMakeOneBatchWithABankItem) {
    const NonCustomerPosting p = post(receipt());
    ASSERT_TRUE(p.posted);
    EXPECT_EQ("010000", p.batchNumber);
    // The lines are credits and the bank is the debit: -60.00 - 40.00 + 100.00 = 0.
    EXPECT_EQ((std::vector<std::string>{"4000 INV -60.00 RENT 010000", "4010 INV -40.00 FEES 010000",
                                        "1000 CHK 100.00 JOHN PAYER 010000"}),
              journalTexts());
    EXPECT_EQ(money("-60.00"), periodTotal(kSales, 3));
    EXPECT_EQ(money("-40.00"), periodTotal(kOtherSales, 3));
    EXPECT_EQ(money("100.00"), periodTotal(kReceiptBank, 3));
    // One journal line on each account moves that account's line counter from nothing to 1.
    for (const char* account : {kSales, kOtherSales, kReceiptBank})
        EXPECT_EQ(1, lineCounter(account)) << account;
    const auto items = rows("gl006");
    // With the bank item the whole receipt is one gl006 row of 100.00, not one for each line, and
    // no deposit is left pending in ar004.
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("DEPOSIT RECEIVED BY BANK", textOf(items[0].at("gl601")));
    EXPECT_EQ(money("100.00"), items[0].at("gl605").asDecimal());
    EXPECT_EQ("JOHN PAYER", textOf(items[0].at("gl604")));
    EXPECT_EQ(kReceiptBank, textOf(items[0].at("gl607")));
    EXPECT_TRUE(rows("ar004").empty());
}

TEST_F(NonCustomerPostingTest, WithoutTheBankItemThePendingRowsWaitForTheDeposit) {
    NonCustomerReceipt r = receipt();
    r.bankItem = false;
    const NonCustomerPosting p = post(r);
    ASSERT_TRUE(p.posted);
    EXPECT_TRUE(rows("gl006").empty());
    const auto deposits = rows("ar004");
    ASSERT_EQ(1u, deposits.size());
    EXPECT_EQ("[OTHER]", textOf(deposits[0].at("ar401")));
    EXPECT_EQ("*", textOf(deposits[0].at("ar407")));
    EXPECT_EQ(p.batchNumber, textOf(deposits[0].at("ar412")));
    EXPECT_EQ(kReceiptBank, textOf(deposits[0].at("ar408")));
    const auto applications = rows("ar005");
    ASSERT_EQ(1u, applications.size());
    // The sync id ties the ar005 application to its ar004 deposit. Both sides are brought to zero
    // decimals, so the comparison is between whole numbers.
    EXPECT_EQ(p.syncId, applications[0].at("ar507").asDecimal().scaled(0));
    EXPECT_EQ(p.syncId, deposits[0].at("ar406").asDecimal().scaled(0));
    // There is no customer document behind the money, so the application names none and no
    // receivable appears in ar001.
    EXPECT_EQ("", textOf(applications[0].at("ar502")));
    EXPECT_TRUE(rows("ar001").empty());
}

TEST_F(NonCustomerPostingTest, ASupplierGetsADebitNoteOfTheTotalKeptAgainstTheBatch) {
    NonCustomerReceipt r = receipt();
    r.supplier = kSupplier;
    const NonCustomerPosting p = post(r);
    ASSERT_TRUE(p.posted);
    EXPECT_EQ("1000000", p.debitNote);
    const auto notes = rows("pa001");
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(kSupplier, textOf(notes[0].at("pa101")));
    EXPECT_EQ("1000000", textOf(notes[0].at("pa102")));
    // Read through asString because the two leading blanks belong to the stored value.
    EXPECT_EQ("  0", notes[0].at("pa103").asString());
    EXPECT_EQ("D/N", textOf(notes[0].at("pa104")));
    EXPECT_EQ(money("100.00"), notes[0].at("pa106").asDecimal());
    EXPECT_EQ("*TSFR", textOf(notes[0].at("pa110")));
    EXPECT_EQ("CASH", textOf(notes[0].at("pa108")));
    // The ar008 record is found by the batch number, and its "D" goes with the debit note made for
    // this batch.
    const auto record = rowsWhere("ar008", "ar801", p.batchNumber);
    ASSERT_EQ(1u, record.size());
    EXPECT_EQ("D", textOf(record[0].at("ar802")));
}

TEST_F(NonCustomerPostingTest, BatchNumbersStartAt10000AndWrapTo10001) {
    EXPECT_EQ("010000", post(receipt()).batchNumber);
    // The counter holds the last number used. After 999999 the next would need seven digits, so
    // numbering resumes at 010001; 010000 is what a company without a counter row gets.
    setCounter(kCompany, "002", 999999);
    EXPECT_EQ("010001", post(receipt()).batchNumber);
}

TEST_F(NonCustomerPostingTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        // Changes either the receipt or, in the cases that capture this, the company's own data.
        std::function<void(NonCustomerReceipt&)> prepare;
        std::string message;
    };
    // The base receipt of the loop balances and names a known supplier, so each case introduces
    // one cause. The lock case uses kNewStock because the loop books its first line there.
    const std::vector<Case> cases = {
        {"missing account", [](NonCustomerReceipt& r) { r.lines[1].account = "9999"; },
         "Unable to update journal with G/L Code: 9999"},
        {"missing bank", [](NonCustomerReceipt& r) { r.bank = "1999"; },
         "Unable to update journal with G/L Code: 1999"},
        {"closed period", [this](NonCustomerReceipt&) { setClosed(3, true); },
         "   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE "
         "MODIFIED"},
        {"locked account", [this](NonCustomerReceipt&) { lockAccount(kNewStock, 3); },
         "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 1400\nG/L CODE is "
         "LOCKED from PERIOD:01 to PERIOD:03"},
        {"out of balance", [](NonCustomerReceipt& r) { r.total = money("100.01"); },
         "THE G/L LINES MUST ADD UP TO THE CHECK AMOUNT BEFORE UPDATING"},
        {"unknown supplier", [](NonCustomerReceipt& r) { r.supplier = "NOPE"; },
         "SUPPLIER NOPE IS NOT ON FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the company for each case; otherwise the period closed by the third case would
        // refuse the later ones as well. Calling TearDown first keeps the pairs balanced with the
        // calls GoogleTest makes around the test body.
        TearDown();
        SetUp();
        // A receipt that would write every kind of row.
        NonCustomerReceipt r = receipt();
        r.bankItem = false;
        r.supplier = kSupplier;
        r.costOption = true;
        r.applyLines = true;
        // Again 60.00, so with the untouched second line of 40.00 the total of 100.00 still holds.
        r.lines[0] = {kNewStock, "ACV", kStockNumber, money("60.00")};
        // Has to follow the assignments above: the unknown-supplier case would otherwise be
        // overwritten by kSupplier.
        c.prepare(r);
        const NonCustomerPosting p = post(r);
        EXPECT_FALSE(p.posted);
        ASSERT_FALSE(p.messages.empty());
        EXPECT_EQ(c.message, p.messages.front().text);
        expectNothingWritten();
    }
}

TEST_F(NonCustomerPostingTest, ALockEndsAtItsPeriodAndALockOfZeroNeverRefuses) {
    // A lock of 3 covers periods 1 to 3, so period 4 is the first that passes.
    lockAccount(kSales, 3);
    NonCustomerReceipt r = receipt();
    r.period = 4;
    EXPECT_TRUE(post(r).posted);
    // Period 1 would fall under the earlier lock, so the second posting succeeds because zero
    // replaced it.
    lockAccount(kSales, 0);
    r.period = 1;
    EXPECT_TRUE(post(r).posted);
}

TEST_F(NonCustomerPostingTest, LinesAppliedToVehiclesLowerStockOrDealCostsAndIgnoreThePairs) {
    NonCustomerReceipt r = receipt();
    r.costOption = true;
    r.applyLines = true;
    r.total = money("1600.00");
    // The five lines add up to the new total: 500.00 + 20.00 + 500.00 + 30.00 + 550.00 = 1600.00.
    // The last one names no stock number and fills the remainder.
    r.lines = {{kNewStock, "ACV", kStockNumber, money("500.00")},
               {kGst, "GST", kStockNumber, money("20.00")},
               {kNewStock, "ACV SOLD", kSoldStock, money("500.00")},
               {kGst, "GST SOLD", kSoldStock, money("30.00")},
               {kSales, "REST", "", money("550.00")}};
    r.pairs[0] = {kStockVin, money("50.00")};
    const NonCustomerPosting p = post(r);
    ASSERT_TRUE(p.posted);
    // 20000.00 less the ACV line of 500.00; the GST line of 20.00 goes to ve182 instead.
    EXPECT_EQ(money("19500.00"), stockField("ve115").asDecimal());
    EXPECT_EQ(money("19500.00"), stockField("ve181").asDecimal());
    EXPECT_EQ(money("980.00"), stockField("ve182").asDecimal());
    EXPECT_EQ(kNewStock, textOf(stockField("ve175")));
    EXPECT_EQ(kGst, textOf(stockField("ve176")));
    EXPECT_EQ("*", textOf(stockField("ve171")));
    EXPECT_EQ(money("3"), stockField("ve172").asDecimal());
    // The pair of 50.00 is ignored while lines are applied. Had it counted, this would be 250.00,
    // as in the next test.
    EXPECT_EQ(money("300.00"), stockField("ve126").asDecimal());
    EXPECT_EQ(money("14500.00"), dealField("cu1a4").asDecimal());
    // Lines applied to a vehicle change its costs without adding a cost line in ve002.
    EXPECT_TRUE(rows("ve002").empty());
    EXPECT_FALSE(rowsWhere("ar008", "ar801", p.batchNumber).empty());
}

TEST_F(NonCustomerPostingTest, PairsLowerTheROCostWithACostLineOrAddASoldVehiclesLine) {
    NonCustomerReceipt r = receipt();
    r.costOption = true;
    r.pairs[0] = {kStockVin, money("50.00")};
    r.pairs[1] = {kSoldVin, money("50.00")};
    // No vehicle has this VIN. The posting still goes through, and the single rows in ve002 and
    // ve003 show that the pair left nothing there.
    r.pairs[2] = {"NOSUCHVIN", money("50.00")};
    // The line names a stock vehicle, but applyLines is not switched on here, so ve115 keeps its
    // 20000.00 below.
    r.lines[0] = {kNewStock, "ACV", kStockNumber, money("60.00")};
    const NonCustomerPosting p = post(r);
    ASSERT_TRUE(p.posted);
    // 300.00 less the first pair's 50.00; the matching ve002 line carries the same amount as
    // -50.00.
    EXPECT_EQ(money("250.00"), stockField("ve126").asDecimal());
    EXPECT_EQ(money("20000.00"), stockField("ve115").asDecimal());
    const auto stockLines = rows("ve002");
    ASSERT_EQ(1u, stockLines.size());
    EXPECT_EQ("V100", textOf(stockLines[0].at("ve200")));
    EXPECT_EQ("RO", textOf(stockLines[0].at("ve203")));
    EXPECT_EQ(money("-50.00"), stockLines[0].at("ve205").asDecimal());
    EXPECT_EQ("JOHN PAYER", textOf(stockLines[0].at("ve206")));
    const auto soldLines = rows("ve003");
    ASSERT_EQ(1u, soldLines.size());
    EXPECT_EQ(kSoldId, textOf(soldLines[0].at("ve300")));
    EXPECT_EQ(money("-50.00"), soldLines[0].at("ve305").asDecimal());
    EXPECT_EQ(3, p.vehicleChanges);
}

TEST_F(NonCustomerPostingTest, TheReceiptPrintCarriesTheLinesDescriptions) {
    // The print input is built from the receipt alone, without a session or a posting. The line
    // descriptions are joined by a carriage return, with none after the last.
    const ReceiptPrintInput in = noncustomer_print_input(receipt());
    EXPECT_EQ("JOHN PAYER", in.payer);
    EXPECT_EQ(money("100.00"), in.amount);
    EXPECT_EQ("RENT\rFEES", in.detail);
}

}  // namespace
}  // namespace torq::receivables
