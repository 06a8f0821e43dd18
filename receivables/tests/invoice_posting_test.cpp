// The invoice posting: the sheet lines of register rows as a table of
// cases, and ar510's claim, batch and marks (the one row of the save, the
// journal's range, two users, integration off).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "ledger/journal_host.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "shell/counters.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// A register row of `amount` with no taxes, for kInvoiceCustomer.
RegisterRow row(const char* document, const char* amount) {
    // Amount and total start out equal because the row has no taxes. A case that adds tax, freight
    // or a discount has to set the total itself, or the receivable line will not match.
    RegisterRow r;
    r.company = kCompany;
    r.customer = kInvoiceCustomer;
    r.document = document;
    r.date = day(2024, 3, 12);
    r.amount = money(amount);
    r.total = money(amount);
    r.currency = "CAN";
    r.province = "ON";
    return r;
}

// One expected sheet line. The amount is text that goes through money() before the comparison, and
// credit names the column, not the sign, so a negative amount can stand in the credit column.
struct Expected {
    const char* account;
    const char* amount;
    bool credit;
    const char* description;
};

// The rows here are built in memory and handed straight to invoiceSheetLines; no invoice is saved
// or posted.
class InvoiceSheetTest : public InvoiceTest {};

TEST_F(InvoiceSheetTest, SheetLinesFollowTheirConditions) {
    // The table keeps jane.c_str() pointers, so this string must outlive the cases and stay
    // unchanged.
    const std::string jane = "JANE Q DOE - 1000001";
    const char* journal = "CUSTOMER INVOICE JOURNAL";
    // Each shape changes the default row of 1000.00 and its setup in place. The expected lines are
    // compared by position, so their order matters as well as their content.
    const struct {
        const char* name;
        std::function<void(std::vector<RegisterRow>&, InvoiceSheetSetup&)> shape;
        std::vector<Expected> expected;
    } cases[] = {
        {"distribution lines that add up",
         [](auto& rows, auto&) {
             // 600.00 + 400.00 equals the row's 1000.00, so each distribution line becomes its own
             // credit.
             rows[0].distributionAccounts = {kSales, kOtherSales};
             rows[0].distributionAmounts = {money("600.00"), money("400.00")};
         },
         {{kSales, "600.00", true, jane.c_str()},
          {kOtherSales, "400.00", true, jane.c_str()},
          {kReceivable, "1000.00", false, journal}}},
        {"distribution that does not add up: the sales line",
         [](auto& rows, auto&) {
             // One dollar short of 1000.00, so the whole distribution is dropped, including its
             // account, and the full amount goes to the sales account.
             rows[0].distributionAccounts = {kOtherSales};
             rows[0].distributionAmounts = {money("999.00")};
         },
         {{kSales, "1000.00", true, jane.c_str()}, {kReceivable, "1000.00", false, journal}}},
        {"zero amount with lines: the lines as they are",
         [](auto& rows, auto&) {
             // 50.00 + 0.00 - 50.00 matches the zero amount. The blank account yields no line, the
             // negative line stays a credit, and the zero total yields no receivable line.
             rows[0].amount = rows[0].total = money("0.00");
             rows[0].distributionAccounts = {kSales, "", kOtherSales};
             rows[0].distributionAmounts = {money("50.00"), money("0.00"), money("-50.00")};
         },
         {{kSales, "50.00", true, jane.c_str()}, {kOtherSales, "-50.00", true, jane.c_str()}}},
        {"warranty at 10 %",
         [](auto& rows, auto& setup) {
             // 10 % of 1000.00 gives a debit and a credit of 100.00. They cancel out, so the
             // receivable stays at 1000.00. gl5f9 takes the debit and gl5f7 the credit.
             rows[0].warranty = true;
             setup.accounts.accounts["gl5f7"] = kWarrantyCr;
             setup.accounts.accounts["gl5f9"] = kWarrantyDr;
             setup.accounts.percentage = money("10.00");
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {kWarrantyDr, "100.00", false, jane.c_str()},
          {kWarrantyCr, "100.00", true, jane.c_str()},
          {kReceivable, "1000.00", false, journal}}},
        {"warranty without its percentage",
         [](auto& rows, auto& setup) {
             // Both warranty accounts are set here, so it is the percentage alone that keeps the
             // pair of lines away.
             rows[0].exWarranty = true;
             setup.accounts.accounts["gl5f7"] = kWarrantyCr;
             setup.accounts.accounts["gl5f9"] = kWarrantyDr;
         },
         {{kSales, "1000.00", true, jane.c_str()}, {kReceivable, "1000.00", false, journal}}},
        {"QC with gl5b7: the PST to the QST account",
         [](auto& rows, auto& setup) {
             // The total is raised by hand: 1000.00 + 80.00 PST = 1080.00, which keeps the debit
             // equal to the two credits.
             rows[0].province = "QC";
             rows[0].pst = money("80.00");
             rows[0].total = money("1080.00");
             setup.accounts.accounts["gl5b7"] = kQst;
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {kReceivable, "1080.00", false, journal},
          {kQst, "80.00", true, journal}}},
        {"QC without gl5b7: the PST stays on gl507",
         [](auto& rows, auto&) {
             rows[0].province = "QC";
             rows[0].pst = money("80.00");
             rows[0].total = money("1080.00");
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {kReceivable, "1080.00", false, journal},
          {kPst, "80.00", true, journal}}},
        {"U.S.: one sales-tax line",
         [](auto& rows, auto& setup) {
             // The province QC and gl5b7 are set on purpose: the country wins over both. GST and
             // PST merge into one credit, 50.00 + 20.00 = 70.00.
             setup.country = "USA";
             setup.accounts.accounts["gl5b7"] = kQst;
             rows[0].province = "QC";
             rows[0].gst = money("50.00");
             rows[0].pst = money("20.00");
             rows[0].total = money("1070.00");
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {kReceivable, "1070.00", false, journal},
          {kUsTax, "70.00", true, journal}}},
        {"discount, freight, GST, commission; the receivable account given",
         [](auto& rows, auto& setup) {
             // The total is 1000.00 - 100.00 + 50.00 + 47.50 = 997.50. Commission stays out of it,
             // since its debit and credit of 18.00 cancel; each column then sums to 1115.50.
             rows[0].discount = money("100.00");
             rows[0].freight = money("50.00");
             rows[0].gst = money("47.50");
             rows[0].commission = money("18.00");
             rows[0].total = money("997.50");
             setup.receivableAccount = "1210";
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {"1210", "997.50", false, journal},
          {kDiscount, "100.00", false, journal},
          {kFreight, "50.00", true, journal},
          {kGst, "47.50", true, journal},
          {kCommissionDr, "18.00", false, journal},
          {kCommissionCr, "18.00", true, journal}}},
        {"option 193 off: one set of totals",
         [](auto& rows, auto&) { rows.push_back(row("1000002", "200.00")); },
         {{kSales, "1000.00", true, jane.c_str()},
          {kSales, "200.00", true, "JANE Q DOE - 1000002"},
          {kReceivable, "1200.00", false, journal}}},
        {"option 193 on: totals per invoice",
         [](auto& rows, auto& setup) {
             // Each invoice now gets its own receivable line right after its sales line, described
             // by customer and document instead of the journal title.
             setup.perInvoice = true;
             rows.push_back(row("1000002", "200.00"));
             // With no customer name to show, the description falls back to the padded customer
             // code in braces.
             rows[1].customer = "NOBODY";
         },
         {{kSales, "1000.00", true, jane.c_str()},
          {kReceivable, "1000.00", false, jane.c_str()},
          {kSales, "200.00", true, "{NOBODY           } - 1000002"},
          {kReceivable, "200.00", false, "{NOBODY           } - 1000002"}}},
        {"a credit note: negative amounts in the same columns",
         [](auto& rows, auto&) {
             rows[0].amount = rows[0].total = money("-1000.00");
             rows[0].distributionAccounts = {kSales};
             rows[0].distributionAmounts = {money("-1000.00")};
         },
         {{kSales, "-1000.00", true, jane.c_str()}, {kReceivable, "-1000.00", false, journal}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and setup are built anew for each case, so a shape cannot leak into the next one.
        std::vector<RegisterRow> rows = {row("1000001", "1000.00")};
        InvoiceSheetSetup setup;
        setup.country = "CAN";
        setup.accounts = integration();
        c.shape(rows, setup);
        const auto lines = invoiceSheetLines(*session_, setup, rows);
        // The loop below indexes both lists, so a differing count must stop here. It ends the
        // whole test, and the cases after it do not run.
        ASSERT_EQ(c.expected.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.expected[i].account, lines[i].account);
            EXPECT_EQ(money(c.expected[i].amount), lines[i].amount);
            EXPECT_EQ(c.expected[i].credit, lines[i].credit);
            EXPECT_EQ(c.expected[i].description, lines[i].description);
        }
    }
}

class Ar510Test : public InvoiceTest {
  protected:
    // Saves a plain invoice of `amount` to the sales account; its recno.
    long long saved(const char* amount, Date date = day(2024, 3, 12)) {
        // The worked example is stripped of its other figures, its distribution accounts and its
        // salesperson, so that posting gives just two lines: sales and receivable.
        InvoiceEntry e = workedExample();
        e.figures = {};
        e.figures.amount = money(amount);
        e.document.row.distributionAccounts = {};
        e.document.row.salesperson.clear();
        e.document.row.date = date;
        return save_invoice(*session_, e, company(), [](const auto&) { return true; }).recno;
    }
    // Leaves recno unset, which makes the call a journal over a range rather than the posting of
    // one row. A bound of 0 means no upper limit.
    Ar510Arguments journal(long long bound) {
        Ar510Arguments a;
        a.period = 3;
        a.bound = bound;
        return a;
    }
};

TEST_F(Ar510Test, TheJournalPostsItsRangeInOneBatchUpToTheBound) {
    const long long first = saved("100.00");
    const long long second = saved("200.00", day(2024, 4, 2));
    const long long third = saved("300.00");
    // A void placeholder is never posted.
    const std::string spare = get_invoice_number(*session_, kCompany);
    // Draws one more number, so that spare is no longer the latest when it is voided.
    get_invoice_number(*session_, kCompany);
    ASSERT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kInvoiceCustomer, spare));
    // Two limits act together: the bound keeps out the third row, and the March dates keep out the
    // second, dated April 2.
    Ar510Arguments a = journal(third - 1);
    a.start = day(2024, 3, 1);
    a.end = day(2024, 3, 31);
    Ar510Result r = ar510(*session_, company(), a);
    EXPECT_EQ(std::vector<long long>{first}, r.posted);
    // Posted lines carry the column as a sign: the sales credit of 100.00 is stored as -100.00.
    const std::vector<PostedLine> expected = {{kSales, "-100.00"}, {kReceivable, "100.00"}};
    EXPECT_EQ(expected, postedLines());
    // Without dates the rest up to the bound; the third row waits.
    r = ar510(*session_, company(), journal(third - 1));
    // The April row is taken although the period is 3; only the bound and the dates, when given,
    // limit the range.
    EXPECT_EQ(std::vector<long long>{second}, r.posted);
    EXPECT_EQ("", register_row_at(*session_, third)->posted);
    // Nothing is posted twice.
    r = ar510(*session_, company(), journal(third));
    // The bound now covers all three rows, but the first two are already marked as posted and are
    // passed over.
    EXPECT_EQ(std::vector<long long>{third}, r.posted);
    r = ar510(*session_, company(), journal(0));
    EXPECT_TRUE(r.posted.empty());
    // Three invoices of two lines each; the voided placeholder adds none.
    EXPECT_EQ(6u, postedLines().size());
}

TEST_F(Ar510Test, EachPostedJournalDrawsItsOwnNumber) {
    // A known value in counter 015 lets the last check show that the journals leave it alone.
    setCounter(kCompany, "015", 123456);
    const long long first = saved("100.00");
    // This call only looks at the next number: the first journal below still receives 10000.
    EXPECT_EQ(10000, shell::nextCounterNumber(*session_, kCompany, "017"));
    // The save's own posting of its row is no journal.
    Ar510Arguments direct = journal(first);
    // Naming the row makes this a direct posting. It also marks the row, which is why the journal
    // after it finds nothing to take.
    direct.recno = first;
    EXPECT_EQ(0, ar510(*session_, company(), direct).journalNumber);
    // A journal that takes nothing draws nothing.
    EXPECT_EQ(0, ar510(*session_, company(), journal(0)).journalNumber);
    saved("200.00");
    EXPECT_EQ(10000, ar510(*session_, company(), journal(0)).journalNumber);
    EXPECT_EQ(10001, shell::nextCounterNumber(*session_, kCompany, "017"));
    // A refused posting gives its number back.
    saved("300.00");
    // Closes the period that journal() posts into, so the run is refused with messages.
    setClosed(3, true);
    const Ar510Result refused = ar510(*session_, company(), journal(0));
    EXPECT_FALSE(refused.messages.empty());
    EXPECT_EQ(10001, shell::nextCounterNumber(*session_, kCompany, "017"));
    // Integration off still posts a journal.
    setClosed(3, false);
    setIntegrationSwitch(false);
    // The row refused above is still unposted and is taken now, with the number that was given
    // back. A number other than 0 shows that the journal did take it.
    EXPECT_EQ(10001, ar510(*session_, company(), journal(0)).journalNumber);
    EXPECT_EQ(123456, counter(kCompany, "015").value_or(0));
}

TEST_F(Ar510Test, TwoUsersPostARowOnce) {
    const long long recno = saved("100.00");
    // The second user needs a session of its own, as both calls run at the same time.
    auto other = newSession();
    Ar510Arguments a;
    a.period = 3;
    a.recno = recno;
    a.bound = recno;
    // Both results are declared before the thread, which writes to theirs by reference; theirs may
    // be read only after the join.
    Ar510Result mine, theirs;
    std::thread t([&] { theirs = ar510(*other, company(), a); });
    mine = ar510(*session_, company(), a);
    t.join();
    // Either user may win the claim, so the test checks the sum and not who posted the row.
    EXPECT_EQ(1u, mine.posted.size() + theirs.posted.size());
    EXPECT_EQ(2u, postedLines().size());
}

TEST_F(Ar510Test, AnotherCompanysRowIsNotPosted) {
    const long long recno = saved("100.00");
    InvoicePostingCompany other = company();
    // Only the company code differs, and the bound of 0 excludes nothing, so the company alone
    // keeps the row out.
    other.company = kOtherCompany;
    Ar510Arguments a = journal(0);
    EXPECT_TRUE(ar510(*session_, other, a).posted.empty());
    EXPECT_EQ("", register_row_at(*session_, recno)->posted);
}

}  // namespace
}  // namespace torq::receivables
