// The payables by invoice number and by transaction: the decisions of the
// ageing listing (its buckets, zero invoices, the lines that follow a
// decision, debit notes deciding for themselves, the supplier texts), its
// summary, and the transaction listing's range, orders, supplier texts
// and warranty contracts; never another company's lines.
#include "payables/ap_by_invoice.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// A fixed day that the fixture's dates count back from, so the ages do not depend on when the
// tests run.
const Date kToday = day(2024, 6, 30);
// The switches run from the youngest bucket to the oldest: an invoice of 29 days needs the first,
// 30 days the second, 89 days the third and 90 days the fourth.
constexpr ledger::BucketSwitches kAll = {true, true, true, true};

// One payable line as a test writes it. The members with defaults stand last so that most lines
// need just six values; a line of another company has to spell out remark, reference and currency
// before it.
struct Line {
    const char* supplier;
    const char* invoice;
    int line;
    const char* type;
    // Days before kToday, so a larger number is an older line and 0 is today.
    int daysBack;
    const char* amount;
    const char* remark = "";
    const char* reference = "";
    const char* currency = "CAN";
    const char* company = kCompany;
};

// Writes payables, suppliers and customer deals, and boils the listings down to short strings.
// Those strings keep the order of the rows, so comparing them checks the sorting along with the
// choice of lines.
class PayablesByInvoice : public PayableTest {
  protected:
    // The customer tables are added because the transaction listing looks up warranty contracts in
    // cu001, which the tests fill through deal.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = payableCatalogue();
        customers::declareTables(*c);
        return c;
    }
    // Open and history lines have the same fields under different prefixes, so one routine fills
    // either file.
    void write(bool history, const std::vector<Line>& lines) {
        db::Cursor& c = session_->use(history ? "pa002" : "pa001", "fixture");
        const std::string p = history ? "pa2" : "pa1";
        // Builds the field name from prefix and number: 3 gives "pa103" in the open file and
        // "pa203" in the history, 10 gives "pa110" or "pa210".
        const auto f = [&](int n) { return p + (n < 10 ? "0" : "") + std::to_string(n); };
        for (const Line& l : lines)
            c.append({{f(0), Value::character(l.company)},
                      {f(1), Value::character(l.supplier)},
                      {f(2), Value::character(l.invoice)},
                      {f(3), Value::character(lineNumberText(l.line))},
                      {f(4), Value::character(l.type)},
                      {f(5), Value::date(kToday.addDays(-l.daysBack))},
                      {f(6), Value::numeric(money(l.amount))},
                      {f(7), Value::character(l.currency)},
                      {f(8), Value::character("CHQ" + std::to_string(l.line))},
                      {f(9), Value::character(l.reference)},
                      {f(10), Value::character(l.remark)}});
        // Supplier and deal use the same alias for other tables, so each helper closes it when
        // done.
        session_->close("fixture");
    }
    void supplier(const char* code, const char* name, const char* company = kCompany) {
        db::Cursor& c = session_->use("su001", "fixture");
        c.append({{"su100", Value::character(company)},
                  {"su101", Value::character(code)},
                  {"su102", Value::character(name)}});
        session_->close("fixture");
    }
    // A deal has two product names but one contract number; a match on either name yields that
    // contract. The stock number is what a payable line's reference is compared with.
    void deal(const char* stock, const char* first, const char* second, const char* contract,
              const char* company = kCompany) {
        db::Cursor& c = session_->use("cu001", "fixture");
        c.append({{"cu100", Value::character(company)},
                  {"cu1a7", Value::character(stock)},
                  {"cu1k5", Value::character(first)},
                  {"cu1k7", Value::character(second)},
                  {"cu1h0", Value::character(contract)}});
        session_->close("fixture");
    }
    // "invoice/seq type|balance" of each ageing row.
    std::vector<std::string> aged(const ledger::BucketSwitches& buckets = kAll,
                                  bool summary = false) {
        // The text takes s_amount, the balance of the whole invoice, and not the amount of the
        // line, which is why a payment row shows the same figure as its invoice.
        std::vector<std::string> out;
        for (const PayableReportRow& r :
             payablesByInvoice(*session_, kCompany, buckets, kToday, summary))
            out.push_back(r.invoice + "/" + std::to_string(r.seqno) + " " + r.transtype + "|" +
                          r.s_amount);
        return out;
    }
    // "invoice/seq" of each transaction row.
    std::vector<std::string> listed(Date start, Date end,
                                    PayableTransactionOrder order = PayableTransactionOrder::Date) {
        std::vector<std::string> out;
        for (const PayableReportRow& r :
             payablesByTransaction(*session_, kCompany, start, end, order))
            out.push_back(r.invoice + "/" + std::to_string(r.seqno));
        return out;
    }
};

TEST_F(PayablesByInvoice, TheAgeingListsOpenInvoicesWithABalanceAndNoHistory) {
    supplier(kSupplier, "ACME PARTS");
    write(false, {// Paid off but still open: neither it nor its payment.
                  {kSupplier, "0000001", 0, "INV", 20, "50.00"},
                  {kSupplier, "0000001", 1, "PAY", 2, "-50.00"},
                  {kSupplier, "0000002", 0, "INV", 20, "80.00"},
                  {kSupplier, "0000002", 1, "PAY", 2, "-30.00"},
                  {kSupplier, "0000009", 0, "INV", 20, "99.00", "", "", "CAN", kOtherCompany}});
    // This invoice has a balance of 70.00 and would be listed if it were open; being in the
    // history keeps it out.
    write(true, {{kSupplier, "0000003", 0, "INV", 20, "70.00"}});
    // 80.00 - 30.00 = 50.00 appears on both lines of invoice 0000002. Invoice 0000001 comes to
    // 50.00 - 50.00 = 0.00 and drops out together with its payment.
    EXPECT_EQ(
        (std::vector<std::string>{"0000002/0 INV|     50.00  ", "0000002/1 PAY|     50.00  "}),
        aged());
}

TEST_F(PayablesByInvoice, ALaterLineFollowsItsInvoicesDecisionNotItsOwnAge) {
    // A payment of today on a 95-day invoice is listed only with "90+ Days".
    supplier(kSupplier, "ACME PARTS");
    // The balance is 300.00 - 100.00 = 200.00 on both lines of the first invoice. The credit note
    // opens its own control number and is judged by its own 10 days, so it stays when the oldest
    // bucket is switched off.
    write(false, {{kSupplier, "0000001", 0, "INV", 95, "300.00"},
                  {kSupplier, "0000001", 1, "PAY", 0, "-100.00"},
                  {kSupplier, "0000002", 0, "C/N", 10, "-20.00"}});
    const struct {
        ledger::BucketSwitches buckets;
        std::vector<std::string> rows;
    } cases[] = {
        {kAll,
         {"0000001/0 INV|    200.00  ", "0000001/1 PAY|    200.00  ",
          "0000002/0 C/N|     20.00CR"}},
        {{true, true, true, false}, {"0000002/0 C/N|     20.00CR"}},
        {{false, false, false, true}, {"0000001/0 INV|    200.00  ", "0000001/1 PAY|    200.00  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buckets[0]) + std::to_string(c.buckets[3]));
        EXPECT_EQ(c.rows, aged(c.buckets));
    }
}

TEST_F(PayablesByInvoice, AgesFallAtTheSharedLimitsByEachDecidingLinesOwnDate) {
    supplier(kSupplier, "ACME PARTS");
    // The invoices sit in pairs on both sides of a limit, 29 and 30 days, 89 and 90 days, so a
    // limit shifted by one day would put one of them in the wrong bucket.
    write(false, {{kSupplier, "0000029", 0, "INV", 29, "1.00"},
                  {kSupplier, "0000030", 0, "INV", 30, "1.00"},
                  {kSupplier, "0000089", 0, "INV", 89, "1.00"},
                  {kSupplier, "0000090", 0, "INV", 90, "1.00"}});
    const struct {
        ledger::BucketSwitches buckets;
        std::vector<std::string> invoices;
    } cases[] = {
        {{true, false, false, false}, {"0000029"}},
        {{false, true, false, false}, {"0000030"}},
        {{false, false, true, false}, {"0000089"}},
        {{false, false, false, true}, {"0000090"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> invoices;
        for (const PayableReportRow& r :
             payablesByInvoice(*session_, kCompany, c.buckets, kToday, false))
            invoices.push_back(r.invoice);
        EXPECT_EQ(c.invoices, invoices);
    }
}

TEST_F(PayablesByInvoice, ADebitNoteDecidesForItselfLikeAnInvoice) {
    // A card account's debit notes: each shows its own balance and is aged
    // by its own date, not by the invoice before it.
    supplier("****1", "VISA");
    // The debit note's balance is 40.00 - 15.00 = 25.00. If it followed the invoice before it, it
    // would turn up with the 100-day lines and be missing from the youngest bucket; the two calls
    // with a single switch rule out both.
    write(false, {{"****1", "0000001", 0, "INV", 100, "500.00"},
                  {"****1", "0000002", 0, "D/N", 10, "40.00"},
                  {"****1", "0000002", 1, "PAY", 1, "-15.00"}});
    EXPECT_EQ((std::vector<std::string>{"0000001/0 INV|    500.00  ", "0000002/0 D/N|     25.00  ",
                                        "0000002/1 PAY|     25.00  "}),
              aged());
    EXPECT_EQ((std::vector<std::string>{"0000001/0 INV|    500.00  "}),
              aged({false, false, false, true}));
    EXPECT_EQ(
        (std::vector<std::string>{"0000002/0 D/N|     25.00  ", "0000002/1 PAY|     25.00  "}),
        aged({true, false, false, false}));
}

TEST_F(PayablesByInvoice, LinesBeforeAnyDecisionAreListedAndAChangeOfSupplierForgetsTheBalance) {
    supplier("AAA", "FIRST SUPPLY");
    supplier("BBB", "SECOND SUPPLY");
    // Supplier BBB's payment is listed because the last decision still stands, but the 60.00 of
    // AAA's invoice must not be shown against it. The decision outlives a change of supplier, the
    // balance does not.
    write(false, {// No decision yet: listed, with no balance.
                  {"AAA", "0000001", 1, "PAY", 5, "-10.00"},
                  {"AAA", "0000002", 0, "INV", 5, "60.00"},
                  // The next supplier's payment follows AAA's decision, with 0.00.
                  {"BBB", "0000003", 1, "PAY", 5, "-7.00"}});
    EXPECT_EQ((std::vector<std::string>{"0000001/1 PAY|      0.00  ", "0000002/0 INV|     60.00  ",
                                        "0000003/1 PAY|      0.00  "}),
              aged());
}

TEST_F(PayablesByInvoice, SupplierTextsAreCodeAndNameOrCustomerUndefined) {
    // The name has leading blanks, which are dropped, and is too long for the column. "(ACME) "
    // takes 7 characters and leaves room for 38 of the name, which cuts it after SOUTHERN.
    supplier(kSupplier, "  ACME PARTS AND ACCESSORIES OF SOUTHERN ONT");
    write(false, {{kSupplier, "0000001", 0, "INV", 5, "10.00"},
                  {"GONE", "0000002", 0, "INV", 5, "10.00"}});
    const std::vector<PayableReportRow> rows =
        payablesByInvoice(*session_, kCompany, kAll, kToday, false);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("(ACME) ACME PARTS AND ACCESSORIES OF SOUTHERN", rows[0].custname);
    EXPECT_EQ(45u, rows[0].custname.size());
    EXPECT_EQ("Customer Undefined...", rows[1].custname);
    // In the ageing rows the vin column holds the bare supplier code.
    EXPECT_EQ("ACME", rows[0].vin);
}

TEST_F(PayablesByInvoice, TheSummaryIsEachControlNumbersFirstLineWithoutItsAmountText) {
    supplier(kSupplier, "ACME PARTS");
    supplier(kOtherSupplier, "DECOR SUPPLY");
    // Four lines give three rows, since the payment is folded into its invoice: 100.00 - 30.00 =
    // 70.00.
    write(false, {{kOtherSupplier, "0000001", 0, "INV", 40, "100.00"},
                  {kOtherSupplier, "0000001", 1, "PAY", 2, "-30.00"},
                  {kSupplier, "0000002", 0, "INV", 5, "15.00"},
                  {kSupplier, "0000003", 0, "C/N", 5, "-8.00"}});
    const std::vector<PayableReportRow> rows =
        payablesByInvoice(*session_, kCompany, kAll, kToday, true);
    ASSERT_EQ(3u, rows.size());
    // DECOR's invoice comes before those of ACME, so the rows follow the control number and not
    // the supplier code.
    EXPECT_EQ("0000001", rows[0].invoice);
    EXPECT_EQ("INV", rows[0].transtype);
    EXPECT_EQ(kToday.addDays(-40), rows[0].transdate);
    // The line's own amount is left empty because the row stands for the whole invoice; the
    // balance in s_amount is the figure to read.
    EXPECT_EQ("", rows[0].amount);
    EXPECT_EQ("     70.00  ", rows[0].s_amount);
    EXPECT_EQ("(DECOR) DECOR SUPPLY", rows[0].custname);
    EXPECT_EQ("      8.00CR", rows[2].s_amount);
}

TEST_F(PayablesByInvoice, TheTransactionListingTakesOpenThenHistoryLinesOfTheRange) {
    supplier(kSupplier, "ACME PARTS");
    write(false, {{kSupplier, "0000001", 0, "INV", 10, "10.00"},
                  {kSupplier, "0000002", 0, "INV", 40, "10.00"},
                  {kSupplier, "0000009", 0, "INV", 10, "10.00", "", "", "CAN", kOtherCompany}});
    write(true, {{kSupplier, "0000003", 0, "INV", 30, "10.00"},
                 {kSupplier, "0000003", 1, "PAY", 20, "-10.00"},
                 {kSupplier, "0000008", 0, "INV", 30, "10.00", "", "", "CAN", kOtherCompany}});
    // The range runs from 35 to 15 days back. The lines of 30 and 20 days fall inside it, the
    // invoices of 40 and 10 days outside. An empty Date leaves that end open and lets one of them
    // in.
    const Date d35 = kToday.addDays(-35), d15 = kToday.addDays(-15);
    const struct {
        const char* name;
        Date start, end;
        std::vector<std::string> rows;
    } cases[] = {
        {"both", d35, d15, {"0000003/0", "0000003/1"}},
        {"end only", Date(), d15, {"0000002/0", "0000003/0", "0000003/1"}},
        {"start only", d35, Date(), {"0000003/0", "0000003/1", "0000001/0"}},
        {"one day", kToday.addDays(-10), kToday.addDays(-10), {"0000001/0"}},
    };
    // The one-day case has the same date at both ends and still finds its line, so both ends
    // belong to the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rows, listed(c.start, c.end));
    }
}

TEST_F(PayablesByInvoice, TheTransactionListingSortsByDateSupplierOrInvoice) {
    supplier("ZZZ", "ALPHA");
    supplier("AAA", "OMEGA");
    write(false, {{"AAA", "0000001", 0, "INV", 5, "10.00"},
                  {"AAA", "0000001", 1, "PAY", 1, "-5.00"},
                  {"ZZZ", "0000002", 0, "INV", 9, "10.00"},
                  {"ZZZ", "0000000", 0, "INV", 3, "10.00"}});
    // Going by date, the lines are 9, 5, 3 and 1 days old. The payment on 0000001 is the newest
    // and so comes last, apart from its invoice; the other two orders bring them together again.
    const Date start = kToday.addDays(-30);
    EXPECT_EQ((std::vector<std::string>{"0000002/0", "0000001/0", "0000000/0", "0000001/1"}),
              listed(start, kToday, PayableTransactionOrder::Date));
    // "(AAA) OMEGA" sorts before "(ZZZ) ALPHA": by the text, code first.
    EXPECT_EQ((std::vector<std::string>{"0000001/0", "0000001/1", "0000000/0", "0000002/0"}),
              listed(start, kToday, PayableTransactionOrder::Supplier));
    // Within an invoice the line number decides, so the payment follows its invoice.
    EXPECT_EQ((std::vector<std::string>{"0000000/0", "0000001/0", "0000001/1", "0000002/0"}),
              listed(start, kToday, PayableTransactionOrder::InvoiceNo));
}

TEST_F(PayablesByInvoice, TransactionsNameTheSupplierTheContractAndKeepABlankCurrency) {
    supplier(kSupplier, "ACME PARTS");
    // The first two deals cover both name fields: one has its product in the first, the other in
    // the second with blanks in front, which must not prevent the match.
    deal("STK100", "LIFEGUARD", "", "CONTRACT-1");
    deal("STK200", "", "  TIREPLAN", "CONTRACT-2");
    deal("STK300", "LIFEGUARD", "", "CONTRACT-X", kOtherCompany);
    // A contract is found when the reference is the deal's stock number and the remark names one
    // of its products. The remark may go on after the name, as in "LIFEGUARD 36M".
    write(false, {{kSupplier, "0000001", 0, "D/N", 5, "10.00", "LIFEGUARD 36M", "STK100"},
                  // The remarks name no product of the deal.
                  {kSupplier, "0000002", 0, "D/N", 5, "10.00", "GAP COVER", "STK100"},
                  {kSupplier, "0000003", 0, "D/N", 5, "10.00", "TIREPLAN 5Y", "STK200"},
                  // A blank product name matches nothing.
                  {kSupplier, "0000004", 0, "D/N", 5, "10.00", "ANY", "STK200"},
                  // Another company's deal is not looked at.
                  {kSupplier, "0000005", 0, "D/N", 5, "10.00", "LIFEGUARD", "STK300"},
                  {"GONE", "0000006", 0, "INV", 5, "10.00", "", "", ""}});
    const std::vector<PayableReportRow> rows = payablesByTransaction(
        *session_, kCompany, Date(), kToday, PayableTransactionOrder::InvoiceNo);
    ASSERT_EQ(6u, rows.size());
    std::vector<std::string> contracts;
    for (const PayableReportRow& r : rows) contracts.push_back(r.contractno);
    EXPECT_EQ((std::vector<std::string>{"CONTRACT-1", "", "CONTRACT-2", "", "", ""}), contracts);
    EXPECT_EQ("(ACME) ACME PARTS", rows[0].suppliername);
    // This listing puts the supplier in suppliername and leaves custname empty, where the ageing
    // puts the supplier in custname.
    EXPECT_EQ("", rows[0].custname);
    // A supplier not on file gives an empty text here and not the "Customer Undefined..." of the
    // ageing.
    EXPECT_EQ("", rows[5].suppliername);
    // A blank currency becomes four blanks, so it is not taken for CAN and gets no dollar sign.
    EXPECT_EQ("    ", rows[5].currencycd);
}

TEST_F(PayablesByInvoice, TheCursorCarriesTheColumnsOfEachListing) {
    supplier(kSupplier, "ACME PARTS");
    write(false, {{kSupplier, "0000001", 0, "INV", 5, "10.00"}});
    // The last argument chooses the set of columns: false for the ageing with its s_amount, true
    // for the transactions with suppliername and contractno.
    buildPayableReportCursors(*session_, "ACCOUNTS PAYABLE BY INVOICE NUMBER", "ABC MOTORS", "",
                              "Summary Listing",
                              payablesByInvoice(*session_, kCompany, kAll, kToday, true), false);
    db::Cursor& c = session_->cursor("INVOICE_RPT");
    // Read back through the cursor, the amount text has lost the two trailing blanks it carries in
    // the row.
    EXPECT_EQ("     10.00", c.text("s_amount"));
    EXPECT_EQ("Summary Listing", textOf(session_->cursor("header1").value("rpt103")));
    // The second build uses the same cursor name in the same session, so it must replace the
    // first. The cursor is fetched again by name afterwards instead of going on with c.
    buildPayableReportCursors(
        *session_, "ACCOUNTS PAYABLE BY TRANSACTION", "ABC MOTORS", "", "",
        payablesByTransaction(*session_, kCompany, Date(), kToday, PayableTransactionOrder::Date),
        true);
    db::Cursor& t = session_->cursor("INVOICE_RPT");
    EXPECT_EQ("(ACME) ACME PARTS", textOf(t.value("suppliername")));
    EXPECT_EQ("     10.00", t.text("amount"));
    // The column is there even when no line has a contract, and reads as empty text.
    EXPECT_EQ("", textOf(t.value("contractno")));
}

}  // namespace
}  // namespace torq::payables
