// The invoice transfer: the whole move, its refusal onto a target that has
// lines under the invoice number, the pair of notes for any other amount,
// the target-company rule, and what a transfer never writes.
#include <gtest/gtest.h>

#include "receivables/invoice_transfer.h"
#include "receivables/receivable_lines.h"
#include "support/adjustment_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The usual target, a customer that SetUp adds to the home company.
constexpr const char* kTarget = "S-000030";

// The tests call transfer and then compare the lines of both customers as text through linesOf.
// The fixture's invoice has one open line of 100.00, so an amount of 100.00 means a whole move and
// other amounts a pair of notes.
class InvoiceTransfer : public AdjustmentTest {
  protected:
    // The defaults describe a transfer between two customers of the home company, so a test names
    // only what differs.
    TransferResult transfer(const char* amount, const std::string& target = kTarget,
                            bool otherTicked = false, bool customerInOther = false,
                            const std::string& customer = kInvoiceCustomer,
                            const std::string& invoice = kInvoice) {
        TransferRequest r;
        r.customer = customer;
        r.customerInOther = customerInOther;
        r.invoice = invoice;
        r.target = target;
        r.otherTicked = otherTicked;
        r.amount = money(amount);
        r.today = today();
        return transfer_invoice(*session_, adjustmentCompany(), r);
    }
    // "line type amount reference flag" of each open line of an account's invoice.
    std::vector<std::string> linesOf(const std::string& account,
                                     const std::string& invoice = kInvoice) {
        // Empty fields still get their separating space, so a line without reference and remarks
        // ends in two spaces. Lines in history are not listed, which means a closed invoice gives
        // an empty result.
        std::vector<std::string> out;
        for (const ReceivableLine& l : document_lines(*session_, kCompany, account, invoice))
            out.push_back(l.line + " " + l.type + " " + l.amount.toString() + " " + l.reference +
                          " " + l.remarks + (l.interCompany ? " X" : ""));
        return out;
    }
    void SetUp() override {
        // The base must come first, because it prepares the session that the new customer row is
        // written through.
        AdjustmentTest::SetUp();
        db::Cursor& cu = session_->use("cu001", "setup");
        cu.append({{"cu100", Value::character(kCompany)},
                   {"cu1d9", Value::character(kTarget)},
                   {"cu102", Value::character("MARGARET")},
                   {"cu104", Value::character("OLDFIELD-WHITE")}});
        session_->close("setup");
    }
    void expectNoOtherRecords() {
        EXPECT_TRUE(rows("ar006").empty());
        EXPECT_TRUE(rows("ar002").empty());
        EXPECT_TRUE(ledgerLines().empty());
    }
};

// 100.00 less the receipt of 40.00 leaves 60.00, so transferring 60.00 is a whole move. The lines
// keep their numbers, types and amounts, and no notes are written.
TEST_F(InvoiceTransfer, TheWholeBalanceMovesEveryLineWithItsNumber) {
    add_line(*session_, line(kCompany, kInvoiceCustomer, kInvoice, "REC", "-40.00"));
    const TransferResult r = transfer("60.00");
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.whole);
    EXPECT_TRUE(linesOf(kInvoiceCustomer).empty());
    EXPECT_EQ((std::vector<std::string>{"  0 INV 100.00  ", "  1 REC -40.00  "}), linesOf(kTarget));
    expectNoOtherRecords();
}

// 100.00 is the full balance, so this counts as a whole move. Only a whole move is refused for
// this reason; notes can be added to a target that already has lines, as the second partial
// transfer shows.
TEST_F(InvoiceTransfer, AWholeMoveOntoATargetWithLinesOnTheInvoiceIsRefused) {
    addDocument(kCompany, kTarget, kInvoice, {{"INV", "5.00"}});
    const TransferResult r = transfer("100.00");
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(
        "CUSTOMER S-000030 ALREADY HAS LINES ON INVOICE 0000101\nNOTHING HAS BEEN TRANSFERRED",
        r.messages[0].text);
    EXPECT_EQ(1u, linesOf(kInvoiceCustomer).size());
    EXPECT_EQ(1u, linesOf(kTarget).size());
}

// A positive amount gives the first customer a C/N and the target a D/N; a negative one swaps
// them, and 0.00 gives two D/N. The amount is not limited to the balance: 150.00 leaves the first
// customer at -50.00. Each note names the other customer, cut to 15 characters, so MARGARET
// OLDFIELD-WHITE becomes MARGARET OLDFIE.
TEST_F(InvoiceTransfer, AnyOtherAmountIsTransferredAsTypedByAPairOfNotes) {
    struct Case {
        const char* amount;
        std::vector<std::string> first, target;
    };
    const std::vector<Case> cases = {
        {"30.00",
         {"  0 INV 100.00  ", "  1 C/N -30.00 MARGARET OLDFIE *TSFR"},
         {"  0 D/N 30.00 JANE Q DOE *TSFR"}},
        {"-10.00",
         {"  0 INV 100.00  ", "  1 D/N 10.00 MARGARET OLDFIE *TSFR"},
         {"  0 C/N -10.00 JANE Q DOE *TSFR"}},
        {"0.00",
         {"  0 INV 100.00  ", "  1 D/N 0.00 MARGARET OLDFIE *TSFR"},
         {"  0 D/N 0.00 JANE Q DOE *TSFR"}},
        {"150.00",
         {"  0 INV 100.00  ", "  1 C/N -150.00 MARGARET OLDFIE *TSFR"},
         {"  0 D/N 150.00 JANE Q DOE *TSFR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        TearDown();
        SetUp();
        const TransferResult r = transfer(c.amount);
        ASSERT_TRUE(r.done);
        EXPECT_FALSE(r.whole);
        EXPECT_EQ(c.first, linesOf(kInvoiceCustomer));
        EXPECT_EQ(c.target, linesOf(kTarget));
        expectNoOtherRecords();
    }
}

TEST_F(InvoiceTransfer, ASecondPartialTransferNumbersTheTargetsNextLineAndZeroStaysOpen) {
    ASSERT_TRUE(transfer("40.00").done);
    ASSERT_TRUE(transfer("-40.00").done);
    EXPECT_EQ("  1 C/N -40.00 JANE Q DOE *TSFR", linesOf(kTarget).back());
    // The target's balance is 0.00 and the invoice stays open under it.
    EXPECT_EQ(Decimal(), document_balance(*session_, kCompany, kTarget, kInvoice));
    EXPECT_EQ(2u, linesOf(kTarget).size());
    EXPECT_TRUE(rows("ar002").empty());
}

// "Other?" means the company opposite to the customer's own, so the target is in the other company
// when exactly one of the two flags is set.
TEST_F(InvoiceTransfer, TheTargetCompanyRuleGivesTheNamesAndTheFlag) {
    EXPECT_FALSE(transferTargetInOther(false, false));
    EXPECT_TRUE(transferTargetInOther(false, true));
    EXPECT_TRUE(transferTargetInOther(true, false));
    EXPECT_FALSE(transferTargetInOther(true, true));
    // From the inter-company customer to a home target: "Other?" ticked.
    ASSERT_TRUE(transfer("10.00", kTarget, true, true, kAwayCustomer, kAwayInvoice).done);
    EXPECT_EQ("  0 D/N 10.00 BOB SMITH [ACME *TSFR", linesOf(kTarget, kAwayInvoice).back());
    // To the inter-company customer: its lines carry the flag.
    ASSERT_TRUE(transfer("20.00", kAwayCustomer, true).done);
    // The flag follows the company of the line's own customer: the target's line has the X, the
    // matching note of the home customer does not.
    EXPECT_EQ("  0 D/N 20.00 JANE Q DOE *TSFR X", linesOf(kAwayCustomer).back());
    EXPECT_EQ("  1 C/N -20.00 BOB SMITH [ACME *TSFR", linesOf(kInvoiceCustomer).back());
}

// Both refusals come back as done being false. The first customer's single line at the end shows
// that the transfer to itself added no notes.
TEST_F(InvoiceTransfer, TheCustomerItselfOrAClosedInvoiceChangesNothing) {
    EXPECT_FALSE(transfer("30.00", kInvoiceCustomer).done);
    close_invoice_to_history(*session_, kCompany, kInvoiceCustomer, kSecondInvoice);
    const TransferResult r =
        transfer("30.00", kTarget, false, false, kInvoiceCustomer, kSecondInvoice);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_TRUE(linesOf(kTarget, kSecondInvoice).empty());
    EXPECT_EQ(1u, linesOf(kInvoiceCustomer).size());
}

}  // namespace
}  // namespace torq::receivables
