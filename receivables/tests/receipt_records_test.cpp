// Receipt records: first numbers, applications and rests, each writer's flags and
// refusals, the finder by sync id with its fall-back, and the agreement test.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

class ReceiptsTest : public ReceivableTest {
  protected:
    // The receipt is not complete yet: a test must add applications or an amount on account that
    // together equal the amount, otherwise append_receipt refuses it as Disagrees. The writer is
    // left at its default.
    NewReceipt receipt(const char* amount) {
        NewReceipt r;
        r.company = kCompany;
        r.account = kCustomer;
        r.date = day(2024, 6, 3);
        r.amount = money(amount);
        r.currency = "CAN";
        r.payment = "004417";
        r.bankAccount = kBank;
        r.receivableAccount = kReceivable;
        r.userId = "CLERK";
        return r;
    }
    // The account can differ from the receipt's own; the non-customer case below passes "[OTHER]".
    static ReceiptApplication pays(const char* invoice, const char* amount,
                                   const char* account = kCustomer) {
        return {account, invoice, money(amount), "", kReceivable};
    }
    // Returns the refusal, or nullopt if the receipt was accepted, in which case its rows really
    // have been written. Exceptions of another type pass through and fail the test.
    std::optional<Refusal> refusalOf(const NewReceipt& r) {
        try {
            append_receipt(*session_, r);
        } catch (const ReceivableError& e) {
            return e.refusal();
        }
        return std::nullopt;
    }
};

TEST_F(ReceiptsTest, TheFirstReceiptsOfACompanyGetSyncIdsAndOnAccountNumbersInTurn) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "1000.00"}});
    NewReceipt r = receipt("150.00");
    // 100.00 on the invoice and 50.00 on account make up the 150.00 of the receipt.
    r.applications = {pays("1000000", "100.00")};
    r.onAccount = money("50.00");
    const WrittenReceipt first = append_receipt(*session_, r);
    EXPECT_EQ(1, first.syncId);
    EXPECT_EQ("*100000", first.onAccountDocument);
    // The same input is written twice on purpose: nothing treats it as a duplicate, and it gets a
    // new sync id and a new on-account document.
    const WrittenReceipt second = append_receipt(*session_, r);
    EXPECT_EQ(2, second.syncId);
    EXPECT_EQ("*100001", second.onAccountDocument);
    // Line numbers are text, three wide and filled with blanks on the left. Both receipts pay the
    // same invoice, so the second one takes the next line of that document.
    EXPECT_EQ((std::vector<std::string>{"  1"}), first.recLines);
    EXPECT_EQ((std::vector<std::string>{"  2"}), second.recLines);
}

TEST_F(ReceiptsTest, CountersAtTheirTopWrap) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "1000.00"}});
    // Counter 025 gives the sync ids and 013 the on-account documents. Both hold the last number
    // used and start again at the second number, not the first: 9999999 is followed by 2, and
    // 999999 by 100001, although a new company begins with 1 and 100000.
    setCounter(kCompany, "025", 9999999);
    setCounter(kCompany, "013", 999999);
    NewReceipt r = receipt("10.00");
    r.onAccount = money("10.00");
    const WrittenReceipt w = append_receipt(*session_, r);
    EXPECT_EQ(2, w.syncId);
    EXPECT_EQ("*100001", w.onAccountDocument);
}

TEST_F(ReceiptsTest, A500ReceiptAppliedAs300AndPut200OnAccount) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "300.00"}});
    // The 500.00 is split into 300.00 on the invoice and 200.00 on account. That gives one deposit
    // row, two application rows and two receivable lines, tied together by the sync id.
    NewReceipt r = receipt("500.00");
    r.applications = {pays("1000000", "300.00")};
    r.onAccount = money("200.00");
    r.note = "THANK YOU";
    r.receiptNumber = "REC#0000042";
    r.funding = true;
    const WrittenReceipt w = append_receipt(*session_, r);

    const auto deposits = rows("ar004");
    ASSERT_EQ(1u, deposits.size());
    EXPECT_EQ(money("500.00"), deposits[0].at("ar403").asDecimal());
    // The column holds a decimal; scaled(0) turns it into a whole number for comparison with the
    // sync id.
    EXPECT_EQ(w.syncId, deposits[0].at("ar406").asDecimal().scaled(0));
    EXPECT_EQ(" ", deposits[0].at("ar407").asString());
    const auto applications = rows("ar005");
    // The amount on account gets an application row of its own, after those for the invoices, with
    // the new on-account document in place of an invoice number.
    ASSERT_EQ(2u, applications.size());
    EXPECT_EQ(money("300.00"), applications[0].at("ar504").asDecimal());
    EXPECT_EQ("1000000", textOf(applications[0].at("ar502")));
    EXPECT_EQ(money("200.00"), applications[1].at("ar504").asDecimal());
    EXPECT_EQ(w.onAccountDocument, textOf(applications[1].at("ar502")));
    for (const auto& a : applications) {
        EXPECT_EQ(w.syncId, a.at("ar507").asDecimal().scaled(0));
        EXPECT_EQ(kBank, textOf(a.at("ar513")));
        EXPECT_EQ("CLERK", textOf(a.at("ar514")));
    }
    const auto invoice = document_lines(*session_, kCompany, kCustomer, "1000000");
    // The invoice's own line comes first, so the receipt's line is at index 1.
    ASSERT_EQ(2u, invoice.size());
    const ReceivableLine& rec = invoice[1];
    EXPECT_EQ("REC", rec.type);
    EXPECT_EQ("  1", rec.line);
    // Receivable lines carry the opposite sign of the deposit and the applications, because a
    // payment lowers what the customer owes.
    EXPECT_EQ(money("-300.00"), rec.amount);
    EXPECT_EQ("004417", rec.payment);
    // The note goes to the reference and the receipt number to the remarks; the same number stands
    // on the on-account line below.
    EXPECT_EQ("THANK YOU", rec.reference);
    EXPECT_EQ("REC#0000042", rec.remarks);
    EXPECT_EQ(kReceivable, rec.receivableAccount);
    EXPECT_EQ(w.syncId, rec.syncId);
    // The funding switch of the receipt is kept on the line as two stars.
    EXPECT_EQ("**", rec.funding);
    const auto onAccount = document_lines(*session_, kCompany, kCustomer, w.onAccountDocument);
    // The on-account document is new and has no invoice line, so its one line is numbered 0.
    ASSERT_EQ(1u, onAccount.size());
    EXPECT_EQ("O/A", onAccount[0].type);
    EXPECT_EQ("  0", onAccount[0].line);
    EXPECT_EQ(money("-200.00"), onAccount[0].amount);
    EXPECT_EQ(w.syncId, onAccount[0].syncId);
    EXPECT_EQ("REC#0000042", onAccount[0].remarks);

    const FoundReceipt found = find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417");
    EXPECT_EQ(1u, found.deposits.size());
    EXPECT_EQ(2u, found.applications.size());
    EXPECT_EQ(2u, found.lines.size());
    EXPECT_EQ("REC#0000042", found.receiptNumber);
    // Agreement means that the deposit equals the sum of the applications and that the lines sum
    // to the same amount with the sign turned: 500.00, 300.00 + 200.00 and -300.00 - 200.00.
    const ReceiptAgreement agreement = receipt_agreement(found);
    EXPECT_TRUE(agreement.agrees);
    EXPECT_EQ(money("500.00"), agreement.deposit);
    EXPECT_EQ(money("500.00"), agreement.applied);
    EXPECT_EQ(money("-500.00"), agreement.lines);
}

TEST_F(ReceiptsTest, ACancelledDepositLeavesAPositiveOnAccountLine) {
    NewReceipt r = receipt("-150.00");
    // A cancelled deposit is entered as a negative receipt. The deposit and the application stay
    // at -150.00, and turning the sign for the line gives +150.00, which raises the customer's
    // balance again. The agreement rule holds unchanged.
    r.onAccount = money("-150.00");
    const WrittenReceipt w = append_receipt(*session_, r);
    const auto deposits = rows("ar004");
    ASSERT_EQ(1u, deposits.size());
    EXPECT_EQ(money("-150.00"), deposits[0].at("ar403").asDecimal());
    const auto applications = rows("ar005");
    ASSERT_EQ(1u, applications.size());
    EXPECT_EQ(money("-150.00"), applications[0].at("ar504").asDecimal());
    const auto oa = document_lines(*session_, kCompany, kCustomer, w.onAccountDocument);
    ASSERT_EQ(1u, oa.size());
    EXPECT_EQ("O/A", oa[0].type);
    EXPECT_EQ(money("150.00"), oa[0].amount);
    EXPECT_TRUE(
        receipt_agreement(find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417")).agrees);
}

TEST_F(ReceiptsTest, AReceiptIsFoundThroughHistoryAfterItsInvoiceIsPaidOff) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "300.00"}});
    NewReceipt r = receipt("300.00");
    r.applications = {pays("1000000", "300.00")};
    r.receiptNumber = "REC#0000007";
    const WrittenReceipt w = append_receipt(*session_, r);
    // The invoice is paid in full, 300.00 less 300.00, before it is closed to history. The 2
    // returned is the invoice line plus the receipt line.
    ASSERT_TRUE(document_balance(*session_, kCompany, kCustomer, "1000000").isZero());
    EXPECT_EQ(2, close_invoice_to_history(*session_, kCompany, kCustomer, "1000000"));
    const FoundReceipt found = find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417");
    ASSERT_EQ(1u, found.lines.size());
    // The line has left ar001 for ar002. The table name in the result tells a caller where the row
    // is now, which matters if the row is to be changed.
    EXPECT_EQ("ar002", found.lines[0].table);
    EXPECT_EQ("REC", found.lines[0].type);
    EXPECT_EQ(w.syncId, found.lines[0].syncId);
    EXPECT_EQ("REC#0000007", found.receiptNumber);
    EXPECT_TRUE(receipt_agreement(found).agrees);
    // Another cheque number or account finds no line; the other company nothing.
    EXPECT_TRUE(find_receipt(*session_, kCompany, w.syncId, kCustomer, "999").lines.empty());
    EXPECT_TRUE(
        find_receipt(*session_, kCompany, w.syncId, kOtherCustomer, "004417").lines.empty());
    // Sync ids are counted per company, so the same id under the other company must not bring up
    // this receipt.
    const FoundReceipt other =
        find_receipt(*session_, kOtherCompany, w.syncId, kCustomer, "004417");
    EXPECT_TRUE(other.deposits.empty());
    EXPECT_TRUE(other.applications.empty());
    EXPECT_TRUE(other.lines.empty());
}

TEST_F(ReceiptsTest, SyncIdZeroFallsBackToAccountAndChequeNumber) {
    // Rows written without a sync id, as older writers left them, and one
    // receipt with a sync id from the same account and cheque number.
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "300.00"}});
    // This receipt gets sync id 1 and shares account and cheque number with the old rows, so a
    // fall-back that ignored the sync id would wrongly pick up its 100.00.
    NewReceipt r = receipt("100.00");
    r.applications = {pays("1000000", "100.00")};
    append_receipt(*session_, r);
    {
        db::Cursor& ar004 = session_->use("ar004", "old");
        // The row is appended without ar406, the sync id, so it can be found by account and cheque
        // number alone.
        ar004.append({{"ar400", Value::character(kCompany)},
                      {"ar401", Value::character(kCustomer)},
                      {"ar403", Value::numeric(money("40.00"))},
                      {"ar405", Value::character("004417")}});
        // The same cheque number from another customer. If the account were not compared, this
        // 9.00 would be found as well.
        ar004.append({{"ar400", Value::character(kCompany)},
                      {"ar401", Value::character(kOtherCustomer)},
                      {"ar403", Value::numeric(money("9.00"))},
                      {"ar405", Value::character("004417")}});
        session_->close("old");
        db::Cursor& ar005 = session_->use("ar005", "old");
        ar005.append({{"ar500", Value::character(kCompany)},
                      {"ar501", Value::character(kCustomer)},
                      {"ar502", Value::character("1000000")},
                      {"ar504", Value::numeric(money("40.00"))},
                      {"ar506", Value::character("004417")}});
        session_->close("old");
        ReceivableLine old = line(kCompany, kCustomer, "1000000", "REC", "-40.00");
        old.payment = "004417";
        add_line(*session_, old);
    }
    // A sync id of 0 means the rows are searched by account and cheque number, and rows that do
    // have a sync id are left out. That finds the 40.00 deposit, its application and its -40.00
    // line, and passes over the 100.00 and the 9.00.
    const FoundReceipt found = find_receipt(*session_, kCompany, 0, kCustomer, "004417");
    ASSERT_EQ(1u, found.deposits.size());
    EXPECT_EQ(money("40.00"), found.deposits[0].amount);
    ASSERT_EQ(1u, found.applications.size());
    ASSERT_EQ(1u, found.lines.size());
    EXPECT_EQ(money("-40.00"), found.lines[0].amount);
    EXPECT_TRUE(receipt_agreement(found).agrees);
    // By number, 0 matches nothing of the receipt with sync id 1.
    EXPECT_EQ(1u, find_receipt(*session_, kCompany, 1, kCustomer, "004417").deposits.size());
    EXPECT_EQ(money("100.00"),
              find_receipt(*session_, kCompany, 1, kCustomer, "004417").deposits[0].amount);
}

TEST_F(ReceiptsTest, RowsThatDoNotAgreeAreFound) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "300.00"}});
    NewReceipt r = receipt("300.00");
    r.applications = {pays("1000000", "300.00")};
    const WrittenReceipt w = append_receipt(*session_, r);
    // One amount is moved by 1.00 in one table at a time, so the test fails if the agreement
    // leaves out any of the three sums.
    const struct {
        const char* what;
        const char* table;
        const char* field;
        const char* value;
    } cases[] = {
        {"an application changed", "ar005", "ar504", "299.00"},
        {"a line changed", "ar001", "ar106", "-299.00"},
        {"the deposit changed", "ar004", "ar403", "301.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked before every change, this also proves that the round before put its value back;
        // otherwise a later disagreement could come from an earlier change.
        EXPECT_TRUE(
            receipt_agreement(find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417"))
                .agrees);
        db::Cursor& t = session_->use(c.table, "change");
        // The last row is the receipt's own. In ar001 this matters, because the invoice line comes
        // before it.
        t.goBottom();
        const Value was = t.value(c.field);
        t.replace(c.field, money(c.value));
        EXPECT_FALSE(
            receipt_agreement(find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417"))
                .agrees);
        // The old value goes back and the alias is closed, since the next round opens another
        // table under the same name.
        t.replace(c.field, was);
        session_->close("change");
    }
    // No deposit row (a journal took it) is no agreement to reverse.
    FoundReceipt found = find_receipt(*session_, kCompany, w.syncId, kCustomer, "004417");
    // This empties the result in memory, not the table. Applications and lines still match each
    // other, but without a deposit the answer must be no.
    found.deposits.clear();
    EXPECT_FALSE(receipt_agreement(found).agrees);
}

TEST_F(ReceiptsTest, EachWriterSetsItsFlags) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "900.00"}});
    // The last column says whether the writer adds a receivable line. The non-customer writer does
    // not, as there is no customer's document to pay.
    const struct {
        ReceiptWriter writer;
        const char* flag;
        bool lines;
    } cases[] = {
        {ReceiptWriter::ReceiptScreen, " ", true},
        {ReceiptWriter::InvoiceEntry, " ", true},
        {ReceiptWriter::RepairOrderClosing, "X", true},
        {ReceiptWriter::NonCustomer, "*", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // The invoice stays open through the loop: the three customer rounds take 30.00 of its
        // 900.00.
        NewReceipt r = receipt("10.00");
        r.writer = c.writer;
        r.applications = {pays("1000000", "10.00")};
        if (c.writer == ReceiptWriter::NonCustomer) {
            // A non-customer receipt needs a batch and the account "[OTHER]", and its application
            // names no invoice. BadReceiptsAreRefused below breaks these conditions one by one.
            r.account = "[OTHER]";
            r.batch = "012345";
            r.receivableAccount = "";
            r.applications = {pays("", "10.00", "[OTHER]")};
        }
        // Repair order closing is accepted without a receivable account on the receipt itself; its
        // application still carries one.
        if (c.writer == ReceiptWriter::RepairOrderClosing) r.receivableAccount = "";
        const WrittenReceipt w = append_receipt(*session_, r);
        const FoundReceipt found =
            find_receipt(*session_, kCompany, w.syncId, r.account, r.payment);
        ASSERT_EQ(1u, found.deposits.size());
        // The same flag is written twice, on the deposit as journalFlag and on the application as
        // origin, so both must change together.
        EXPECT_EQ(c.flag, found.deposits[0].journalFlag);
        ASSERT_EQ(1u, found.applications.size());
        EXPECT_EQ(c.flag, found.applications[0].origin);
        EXPECT_EQ(c.lines ? 1u : 0u, found.lines.size());
        // For the non-customer receipt this must hold with no lines at all, so a missing line is
        // not a disagreement for that writer.
        EXPECT_TRUE(receipt_agreement(found).agrees);
    }
}

TEST_F(ReceiptsTest, BadReceiptsAreRefusedWithNothingWritten) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "900.00"}});
    // Starts from a receipt that would be accepted and applies the change, so the refusal can be
    // put down to that change.
    const auto with = [&](auto change) {
        NewReceipt r = receipt("100.00");
        r.applications = {pays("1000000", "100.00")};
        change(r);
        return r;
    };
    // Where an amount is changed, the application is changed with it, so the refusal is BadAmount
    // and not Disagrees. For the same reason the two payments at entry are 50.00 each: their sum
    // is right, and having two of them is what gets refused. The plain Disagrees cases are off by
    // 0.01 below and 1.00 above the receipt's 100.00. The note has sixteen characters.
    const struct {
        const char* what;
        NewReceipt receipt;
        Refusal refusal;
    } cases[] = {
        {"empty company", with([](NewReceipt& r) { r.company = ""; }), Refusal::EmptyCompany},
        {"empty account", with([](NewReceipt& r) { r.account = " "; }), Refusal::EmptyAccount},
        {"application of an empty account",
         with([](NewReceipt& r) { r.applications[0].account = ""; }), Refusal::EmptyAccount},
        {"amount too wide", with([](NewReceipt& r) {
             r.amount = money("10000000.00");
             r.applications[0].amount = r.amount;
         }),
         Refusal::BadAmount},
        {"three decimals", with([](NewReceipt& r) {
             r.amount = money("100.001");
             r.applications[0].amount = r.amount;
         }),
         Refusal::BadAmount},
        {"applied as less", with([](NewReceipt& r) { r.applications[0].amount = money("99.99"); }),
         Refusal::Disagrees},
        {"a rest too many", with([](NewReceipt& r) { r.onAccount = money("1.00"); }),
         Refusal::Disagrees},
        {"invoice not open", with([](NewReceipt& r) { r.applications[0].invoice = "1000009"; }),
         Refusal::DocumentNotOpen},
        {"another company's invoice", with([](NewReceipt& r) { r.company = kOtherCompany; }),
         Refusal::DocumentNotOpen},
        {"a customer receipt without invoice",
         with([](NewReceipt& r) { r.applications[0].invoice = ""; }), Refusal::BadReceipt},
        {"a non-customer receipt with an invoice", with([](NewReceipt& r) {
             r.writer = ReceiptWriter::NonCustomer;
             r.account = "[OTHER]";
             r.batch = "000001";
         }),
         Refusal::BadReceipt},
        {"a non-customer receipt for a customer", with([](NewReceipt& r) {
             r.writer = ReceiptWriter::NonCustomer;
             r.applications[0].invoice = "";
             r.batch = "000001";
         }),
         Refusal::BadReceipt},
        {"a non-customer receipt without its batch", with([](NewReceipt& r) {
             r.writer = ReceiptWriter::NonCustomer;
             r.account = "[OTHER]";
             r.applications[0].invoice = "";
         }),
         Refusal::BadReceipt},
        {"a payment at entry of two invoices", with([](NewReceipt& r) {
             r.writer = ReceiptWriter::InvoiceEntry;
             r.applications = {pays("1000000", "50.00"), pays("1000000", "50.00")};
         }),
         Refusal::BadReceipt},
        {"a note too wide", with([](NewReceipt& r) { r.note = "1234567890123456"; }),
         Refusal::TooWide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.refusal, refusalOf(c.receipt));
        EXPECT_TRUE(rows("ar004", true).empty());
        EXPECT_TRUE(rows("ar005", true).empty());
        // The one row is the invoice added at the start.
        EXPECT_EQ(1u, rows("ar001", true).size());
        // A refused receipt must not use up a sync id either, so the counter does not even exist
        // yet.
        EXPECT_EQ(std::nullopt, counter(kCompany, "025"));
    }
}

TEST_F(ReceiptsTest, ATooLongAuthorisationCodeIsRefusedWithoutBeingNamed) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "900.00"}});
    NewReceipt r = receipt("100.00");
    r.applications = {pays("1000000", "100.00")};
    // Eleven characters. The code is refused rather than cut.
    r.authorisation = "AUTH1234567";
    try {
        append_receipt(*session_, r);
        FAIL() << "a code of 11 characters was stored";
    } catch (const ReceivableError& e) {
        EXPECT_EQ(Refusal::TooWide, e.refusal());
        // The message may say that a value is too wide, but it must not repeat the code, because
        // error texts can end up on screens and in logs.
        EXPECT_EQ(std::string::npos, std::string(e.what()).find("AUTH1234567")) << e.what();
    }
    EXPECT_TRUE(rows("ar004", true).empty());
}

TEST_F(ReceiptsTest, AReceiptJoinsTheCallersUnit) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "900.00"}});
    {
        // The unit is opened by the caller and left without a commit, so its end undoes the work.
        // append_receipt must therefore join an open unit and not commit on its own; otherwise its
        // rows would outlive the caller's rollback.
        db::Session::Transaction unit(*session_);
        NewReceipt r = receipt("100.00");
        r.applications = {pays("1000000", "60.00")};
        r.onAccount = money("40.00");
        append_receipt(*session_, r);
        // rolled back
    }
    EXPECT_TRUE(rows("ar004").empty());
    EXPECT_TRUE(rows("ar005").empty());
    // The invoice line written before the unit stays; the receipt line and the on-account line are
    // gone.
    EXPECT_EQ(1u, rows("ar001").size());
    // The counters are undone with the rows, so the next receipt would again get sync id 1 and
    // document *100000, with no gap.
    EXPECT_EQ(std::nullopt, counter(kCompany, "025"));
    EXPECT_EQ(std::nullopt, counter(kCompany, "013"));
}

}  // namespace
}  // namespace torq::receivables
