// The invoice save: the checks in their order and what each leaves, the
// records one save writes (credit notes negated, payments at entry, the
// commission record, the closes), and the direct posting after the save.
#include <gtest/gtest.h>

#include "customers/commission_records.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Each test takes an entry from workedExample, changes what it needs, passes it to save_invoice
// and reads the tables back through the record functions. answer(yes) gives the same reply to each
// question and records the question in asked_, so a test can check both what was asked and what
// followed from the reply.
class InvoiceSaveTest : public InvoiceTest {
  protected:
    // Every row of the tables a save writes, for "nothing written" checks.
    std::map<std::string, size_t> counts() {
        // One row count per table, so comparing a map taken before a save with one taken after
        // shows rows added to or removed from any of these tables.
        std::map<std::string, size_t> c;
        for (const char* t : {"ar001", "ar002", "ar003", "ar004", "ar005", "cm001", "gl003"})
            c[t] = rows(t, true).size();
        return c;
    }
};

// The figures build on each other: 1000.00 less the 100.00 discount is 900.00, and 50.00 freight
// makes 950.00. The taxes of 47.50 and 76.00 are 5% and 8% of 950.00, and the three add up to
// 1073.50. The commission of 18.00 is 2% of the 900.00, without freight or taxes.
TEST_F(InvoiceSaveTest, TheWorkedExampleStoresItsFiguresAndCommission) {
    const InvoiceEntry e = workedExample();
    const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(true));
    ASSERT_EQ(SaveOutcome::Saved, r.outcome);
    // The entry is const here, so its number was already set by workedExample before the save.
    EXPECT_EQ("1000000", e.document.row.document);
    const RegisterRow row = *find_register_row(*session_, kCompany, "1000000");
    EXPECT_EQ(money("1000.00"), row.amount);
    EXPECT_EQ(money("100.00"), row.discount);
    EXPECT_EQ(money("50.00"), row.freight);
    EXPECT_EQ(money("47.50"), row.gst);
    EXPECT_EQ(money("76.00"), row.pst);
    EXPECT_EQ(money("1073.50"), row.total);
    EXPECT_EQ(money("18.00"), row.commission);
    // Updating the ledger was not asked for, so the register row stays without its "*".
    EXPECT_EQ("", row.posted);
    const auto line = document_line(*session_, kCompany, kInvoiceCustomer, "1000000");
    ASSERT_TRUE(line);
    EXPECT_EQ("INV", line->type);
    EXPECT_EQ(money("1073.50"), line->amount);
    EXPECT_EQ("REF-1", line->reference);
    EXPECT_EQ(kReceivable, line->receivableAccount);
    const auto cm = customers::find_commission_record(*session_, kCompany, "SP1", "1000000");
    ASSERT_TRUE(cm);
    // The commission record carries its "*" although the register row above is unposted, so one
    // mark cannot be read as standing for the other.
    EXPECT_EQ("*", cm->posted);
    EXPECT_EQ("  1", cm->sequence);
    EXPECT_EQ(money("18.00"), cm->commission);
    EXPECT_EQ(money("1073.50"), cm->total);
    // The commission record keeps the amount before the discount: 900.00 net plus 100.00 discount,
    // the same 1000.00 as in the register row.
    EXPECT_EQ(money("900.00") + money("100.00"), cm->amount);
    // The distribution equals the amount and nothing is paid at entry, so neither question is due.
    EXPECT_TRUE(asked_.empty());
}

// Each case stops at a different point of the checks. The account column matters: a zero
// distribution raises its question only when an account is chosen. The last case shows this, since
// it has a zero distribution but no account, asks one question and ends as PaymentDeclined, not
// ZeroDistribution.
TEST_F(InvoiceSaveTest, ChecksStopInOrderAndWriteNothing) {
    const struct {
        const char* name;
        const char* amount;
        const char* distribution;  // the first distribution amount
        bool account;              // an account chosen
        PaymentKind payment;
        const char* paid;
        bool yes;
        SaveOutcome outcome;
        SaveFocus focus;
        int questions;
    } cases[] = {
        {"negative amount", "-5.00", "0.00", false, PaymentKind::Invoice, "0.00", true,
         SaveOutcome::NegativeAmount, SaveFocus::Amount, 0},
        {"999 of 1000", "1000.00", "999.00", true, PaymentKind::Invoice, "0.00", true,
         SaveOutcome::DistributionDiffers, SaveFocus::FirstDistributionAccount, 0},
        {"negative distribution on zero amount", "0.00", "-5.00", true, PaymentKind::Invoice,
         "0.00", true, SaveOutcome::DistributionDiffers, SaveFocus::FirstDistributionAccount, 0},
        {"zero distribution answered No", "1000.00", "0.00", true, PaymentKind::Invoice, "0.00",
         false, SaveOutcome::ZeroDistribution, SaveFocus::FirstDistributionAccount, 1},
        {"paid on a zero total", "0.00", "0.00", false, PaymentKind::Cash, "10.00", true,
         SaveOutcome::PaidWithZeroTotal, SaveFocus::None, 0},
        {"payment answered No", "100.00", "0.00", false, PaymentKind::Cash, "50.00", false,
         SaveOutcome::PaymentDeclined, SaveFocus::None, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so questions from the case before would otherwise be
        // counted again.
        asked_.clear();
        InvoiceEntry e = workedExample();
        e.figures.amount = money(c.amount);
        // Freight is part of the total. Left at 50.00 it would keep the case with an amount of
        // 0.00 from reaching a total of zero.
        e.figures.freight = money("0.00");
        e.figures.distribution[0] = money(c.distribution);
        e.document.row.distributionAccounts[0] = c.account ? kSales : "";
        e.payment = c.payment;
        e.amountPaid = money(c.paid);
        // Posting is requested in each case, so the count comparison also covers a save that
        // stopped but went on to post.
        e.updateLedger = true;
        const auto before = counts();
        const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(c.yes));
        EXPECT_EQ(c.outcome, r.outcome);
        EXPECT_EQ(c.focus, r.focus);
        EXPECT_EQ(size_t(c.questions), asked_.size());
        // Holds for the declined questions as well: both are asked before the first row is
        // written.
        EXPECT_EQ(before, counts());
    }
}

// A zero distribution with an account chosen, together with a payment, brings up both questions in
// one save. The distribution question comes first, and Yes to both lets the save go through.
TEST_F(InvoiceSaveTest, TheQuestionsHaveTheirTexts) {
    InvoiceEntry e = workedExample();
    e.figures.distribution[0] = money("0.00");
    e.payment = PaymentKind::Visa;
    e.amountPaid = money("50.00");
    ASSERT_EQ(SaveOutcome::Saved, save_invoice(*session_, e, company(), answer(true)).outcome);
    ASSERT_EQ(2u, asked_.size());
    // The texts are compared character by character, including the spelling, the line break and
    // the indent, so a change of wording has to be made here too.
    EXPECT_EQ("DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( G/L APPLICATION = $0.00 )",
              asked_[0]);
    EXPECT_EQ("DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( INVOICE, INCLUDES PAYMENT )",
              asked_[1]);
    EXPECT_EQ("Update Warning", zeroDistributionQuestion().title);
    EXPECT_EQ(48, includesPaymentQuestion().icon);
}

// A plain invoice of `amount` with no taxes, discount or distribution.
InvoiceEntry plain(InvoiceEntry e, const char* amount) {
    // Resetting the figures clears discount, freight and taxes along with the distribution, so the
    // total equals the amount and the payment cases can be worked out by hand.
    e.figures = {};
    e.figures.amount = money(amount);
    // With no account chosen the zero distribution passes without a question. The entry came in by
    // value, so the caller's own copy is untouched.
    e.document.row.distributionAccounts = {};
    return e;
}

// A payment adds a REC line that offsets the document line. 115.00 paid 50.00 leaves 65.00 and
// both lines stay open; paid in full, the balance is 0.00 and both lines go to history. The
// reference is the cheque number if there is one, otherwise the name of the payment kind.
TEST_F(InvoiceSaveTest, PaymentsAtEntryWriteTheirLinesAndRows) {
    const struct {
        const char* name;
        DocumentKind kind;
        const char* amount;
        PaymentKind payment;
        const char* cheque;
        const char* paid;
        const char* reference;
        bool closed;  // both lines in history
        const char* balance;
        const char* stored;  // the receipt rows' amount; empty: no rows
    } cases[] = {
        {"115.00 paid in full by cash", DocumentKind::Invoice, "115.00", PaymentKind::Cash, "",
         "115.00", "CASH", true, "0.00", "115.00"},
        {"115.00 paid 50.00 by Visa", DocumentKind::Invoice, "115.00", PaymentKind::Visa, "",
         "50.00", "VISA", false, "65.00", "50.00"},
        {"credit note of 100.00 by cash", DocumentKind::CreditNote, "100.00", PaymentKind::Cash, "",
         "100.00", "CASH", true, "0.00", "-100.00"},
        {"check without a number", DocumentKind::Invoice, "20.00", PaymentKind::Check, "", "20.00",
         "CHECK", true, "0.00", "20.00"},
        {"check with a number", DocumentKind::Invoice, "20.00", PaymentKind::Check, "004512",
         "5.00", "004512", false, "15.00", "5.00"},
        {"kind ticked, nothing paid", DocumentKind::Invoice, "20.00", PaymentKind::Amex, "", "0.00",
         "AMEX", false, "20.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceEntry e = plain(workedExample(c.kind), c.amount);
        e.document.row.salesperson.clear();
        e.document.row.cheque = c.cheque;
        e.document.row.card = "4111111111111111";
        e.payment = c.payment;
        e.amountPaid = money(c.paid);
        const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(true));
        ASSERT_EQ(SaveOutcome::Saved, r.outcome);
        // The save returns a sync id even when no receipt is written, as in the case with nothing
        // paid.
        EXPECT_NE(0, r.syncId);
        const std::string doc = e.document.row.document;
        const auto open = document_lines(*session_, kCompany, kInvoiceCustomer, doc);
        const auto history = document_lines(*session_, kCompany, kInvoiceCustomer, doc, true);
        // An invoice is never split between open and history: all its lines are expected on one
        // side and none on the other.
        const auto& lines = c.closed ? history : open;
        EXPECT_TRUE((c.closed ? open : history).empty());
        EXPECT_EQ(money(c.balance), document_balance(*session_, kCompany, kInvoiceCustomer, doc));
        const FoundReceipt found = find_receipt(*session_, kCompany, r.syncId, kInvoiceCustomer,
                                                paymentReference(c.payment, c.cheque));
        // A payment kind with 0.00 paid writes only the document line. The invoice stays open at
        // 20.00, and the checks on the receipt below do not apply to it.
        if (std::string(c.stored).empty()) {
            EXPECT_EQ(1u, lines.size());
            EXPECT_TRUE(found.deposits.empty());
            EXPECT_TRUE(found.applications.empty());
            continue;
        }
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ("REC", lines[1].type);
        EXPECT_EQ("  1", lines[1].line);
        EXPECT_EQ(c.reference, lines[1].payment);
        EXPECT_EQ("PAYMENT", lines[1].remarks);
        // The receipt line has the opposite sign of the stored receipt amount. 50.00 by Visa gives
        // a line of -50.00; the credit note stores -100.00, so its line is 100.00 and cancels the
        // document line of -100.00.
        EXPECT_EQ(-money(c.stored), lines[1].amount);
        // The sync id ties the receipt line to its deposit and application rows: find_receipt
        // above was given the same id.
        EXPECT_EQ(r.syncId, lines[1].syncId);
        ASSERT_EQ(1u, found.deposits.size());
        ASSERT_EQ(1u, found.applications.size());
        EXPECT_EQ(money(c.stored), found.deposits[0].amount);
        EXPECT_EQ(c.reference, found.deposits[0].payment);
        EXPECT_EQ(kReceivable, found.deposits[0].receivableAccount);
        EXPECT_EQ("", found.deposits[0].bankAccount);
        EXPECT_EQ(money(c.stored), found.applications[0].amount);
        EXPECT_EQ(doc, found.applications[0].invoice);
        const RegisterRow row = *find_register_row(*session_, kCompany, doc);
        // The card number was entered with all sixteen digits; the register row keeps the last
        // four and has asterisks for the other twelve.
        EXPECT_EQ("************1111", row.card);
    }
}

// A total of 0.00 needs no payment to close: the single document line goes straight to history.
// The commission record is still written, with a zero total, and there are no receipt rows. plain
// leaves the salesperson in place, which this test depends on.
TEST_F(InvoiceSaveTest, AZeroInvoiceWithASalespersonClosesAtOnce) {
    InvoiceEntry e = plain(workedExample(), "0.00");
    ASSERT_EQ(SaveOutcome::Saved, save_invoice(*session_, e, company(), answer(true)).outcome);
    const std::string doc = e.document.row.document;
    EXPECT_TRUE(document_lines(*session_, kCompany, kInvoiceCustomer, doc).empty());
    const auto history = document_lines(*session_, kCompany, kInvoiceCustomer, doc, true);
    ASSERT_EQ(1u, history.size());
    EXPECT_EQ(money("0.00"), history[0].amount);
    const auto cm = customers::find_commission_record(*session_, kCompany, "SP1", doc);
    ASSERT_TRUE(cm);
    EXPECT_EQ(money("0.00"), cm->total);
    EXPECT_TRUE(rows("ar004").empty());
}

// A credit note is entered with the same positive figures as an invoice, and the save turns the
// signs. Amount, total, distribution, taxes and commission all change together, so the register
// row, document line and commission record agree.
TEST_F(InvoiceSaveTest, ACreditNoteIsStoredNegated) {
    InvoiceEntry e = workedExample(DocumentKind::CreditNote);
    ASSERT_EQ(SaveOutcome::Saved, save_invoice(*session_, e, company(), answer(true)).outcome);
    const RegisterRow row = *find_register_row(*session_, kCompany, e.document.row.document);
    EXPECT_EQ(money("-1000.00"), row.amount);
    EXPECT_EQ(money("-1073.50"), row.total);
    EXPECT_EQ(money("-1000.00"), row.distributionAmounts[0]);
    EXPECT_EQ(money("-18.00"), row.commission);
    const auto line = document_line(*session_, kCompany, kInvoiceCustomer, e.document.row.document);
    EXPECT_EQ("C/N", line->type);
    EXPECT_EQ(money("-1073.50"), line->amount);
    const auto cm =
        customers::find_commission_record(*session_, kCompany, "SP1", e.document.row.document);
    EXPECT_EQ(money("-18.00"), cm->commission);
    EXPECT_EQ(money("-47.50"), cm->gst);
}

TEST_F(InvoiceSaveTest, AFailedSaveLeavesNothing) {
    // The commission record cannot be written: the register row and the
    // document line written before it go too.
    InvoiceEntry e = workedExample();
    // The failure leaves save_invoice as an exception, not as a SaveOutcome. The test has saved
    // nothing else, so empty tables mean that no part of this save remained.
    e.document.row.salesperson = "TOOLONG";
    EXPECT_ANY_THROW(save_invoice(*session_, e, company(), answer(true)));
    EXPECT_TRUE(rows("ar003").empty());
    EXPECT_TRUE(rows("ar001").empty());
    EXPECT_TRUE(rows("cm001").empty());
}

// Positive amounts are debits and negative ones credits, and the eight lines add up to zero:
// 1073.50 + 100.00 + 18.00 = 1191.50 against 1000.00 + 50.00 + 47.50 + 76.00 + 18.00 = 1191.50.
// The comparison is of whole vectors, so the order of the lines counts too.
TEST_F(InvoiceSaveTest, DirectPostingInAnOpenPeriodPostsTheWorkedExample) {
    InvoiceEntry e = workedExample();
    e.updateLedger = true;
    const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(true));
    ASSERT_EQ(SaveOutcome::Saved, r.outcome);
    EXPECT_TRUE(r.postingRan);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(r.keepUpdateLedger);
    const std::vector<PostedLine> expected = {{kSales, "-1000.00"},     {kReceivable, "1073.50"},
                                              {kDiscount, "100.00"},    {kFreight, "-50.00"},
                                              {kGst, "-47.50"},         {kPst, "-76.00"},
                                              {kCommissionDr, "18.00"}, {kCommissionCr, "-18.00"}};
    EXPECT_EQ(expected, postedLines());
    EXPECT_EQ("*", find_register_row(*session_, kCompany, "1000000")->posted);
    // The posting reports the record number of the register row that the save returned, and no
    // other.
    EXPECT_EQ(std::vector<long long>{r.recno}, r.posting.posted);
    // The document line takes the batch number of the posting, which links the receivable to its
    // ledger lines.
    const auto line = document_line(*session_, kCompany, kInvoiceCustomer, "1000000");
    EXPECT_EQ(r.posting.batchNumber, line->batch);
    EXPECT_FALSE(line->batch.empty());
}

// The same eight accounts in the same order as for the invoice, each with its sign turned, so the
// lines again add up to zero.
TEST_F(InvoiceSaveTest, ACreditNotePostsTheOppositeSigns) {
    InvoiceEntry e = workedExample(DocumentKind::CreditNote);
    e.updateLedger = true;
    ASSERT_TRUE(save_invoice(*session_, e, company(), answer(true)).messages.empty());
    const std::vector<PostedLine> expected = {{kSales, "1000.00"},       {kReceivable, "-1073.50"},
                                              {kDiscount, "-100.00"},    {kFreight, "50.00"},
                                              {kGst, "47.50"},           {kPst, "76.00"},
                                              {kCommissionDr, "-18.00"}, {kCommissionCr, "18.00"}};
    EXPECT_EQ(expected, postedLines());
}

// The posting runs after the save and cannot undo it: the outcome is Saved although the posting
// was refused. keepUpdateLedger is then true, where a successful posting returns false.
TEST_F(InvoiceSaveTest, RefusedPostingsLeaveTheInvoiceSavedAndUnposted) {
    const struct {
        const char* name;
        int closedPeriod;    // 0: none
        const char* locked;  // an account locked through period 3, or ""
        const char* message;
    } cases[] = {
        {"closed period 3", 3, "", "FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED"},
        {"locked account", 0, kPst, "G/L CODE is LOCKED from PERIOD:01 to PERIOD:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes period 3 for the first case and opens it again for the second, so that only the
        // locked account can cause the second refusal.
        setClosed(3, c.closedPeriod == 3);
        if (*c.locked) lockAccount(c.locked, 3);
        InvoiceEntry e = workedExample();
        e.updateLedger = true;
        const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(true));
        ASSERT_EQ(SaveOutcome::Saved, r.outcome);
        EXPECT_TRUE(r.keepUpdateLedger);
        ASSERT_FALSE(r.messages.empty());
        bool found = false;
        // The expected text may be in any of the messages and may be only part of one, so all are
        // searched.
        for (const auto& m : r.messages)
            found = found || m.text.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << r.messages[0].text;
        const RegisterRow row = *find_register_row(*session_, kCompany, e.document.row.document);
        EXPECT_EQ("", row.posted);
        // One locked account out of the eight is enough to hold back every line; a posting is
        // never left half written.
        EXPECT_TRUE(postedLines().empty());
        if (*c.locked) lockAccount(c.locked, 0);
    }
}

// With integration off the posting still runs and sets the "*", but writes no ledger lines and
// leaves the batch empty. A "*" in the register therefore does not by itself prove that ledger
// lines exist.
TEST_F(InvoiceSaveTest, WithIntegrationOffThePostingMarksWithoutLedgerLines) {
    setIntegrationSwitch(false);
    InvoiceEntry e = workedExample();
    e.updateLedger = true;
    const InvoiceSaveResult r = save_invoice(*session_, e, company(), answer(true));
    EXPECT_FALSE(r.posting.integrationOn);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ("*", find_register_row(*session_, kCompany, "1000000")->posted);
    EXPECT_TRUE(postedLines().empty());
    EXPECT_EQ("", document_line(*session_, kCompany, kInvoiceCustomer, "1000000")->batch);
}

}  // namespace
}  // namespace torq::receivables
