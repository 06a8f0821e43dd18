// The invoice entry's lists, its customer, the distribution fill, the date
// window and the document a pick hands back.
#include "receivables/invoice_entry.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "receivables/invoice_pick_lists.h"
#include "receivables/invoice_save.h"
#include "support/invoice_company.h"

namespace torq::receivables::testing {
namespace {

// Runs the lookups behind the invoice entry against a small company held in a test session. The
// set-up adds two accounts the lists have to leave out, and the list tests then read each list
// whole and row by row through its key, expecting the same answer both ways. The InvoiceEntryRules
// tests need no session: they check plain functions over decimals and dates. The last test takes
// the full path, from a saved entry through the selector's list and its result text to the
// document shown.
class InvoiceEntryTest : public InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        db::Cursor& gl001 = session_->use("gl001", "setup");
        // 4999 has an ordinary INCOME type, so the true gl1d8 is what keeps it out of the account
        // list.
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("4999")},
                      {"gl102", Value::character("OLD SALES")},
                      {"gl103", Value::character("INCOME")},
                      {"gl1d8", Value::logical(true)}});
        // 1300 would pass as a current asset and carries no gl1d8, which leaves the company code
        // in gl100 as the reason to leave it out.
        gl001.append({{"gl100", Value::character(kOtherCompany)},
                      {"gl101", Value::character("1300")},
                      {"gl102", Value::character("THEIR RECEIVABLE")},
                      {"gl103", Value::character("CURRENT ASSETS")}});
        session_->close("setup");
    }

    std::vector<std::string> codes(const std::vector<CodeName>& rows) {
        std::vector<std::string> out;
        for (const CodeName& r : rows) out.push_back(r.code);
        return out;
    }
};

TEST_F(InvoiceEntryTest, TheAccountListLeavesOutEquityAndInactiveAccountsAndEndsBlank) {
    const InvoiceEntryLists lists = invoiceEntryLists(*session_, kCompany, "UV");
    // The chart's order, the retained earnings (equity), the inactive 4999
    // and the other company's 1300 left out, a blank row last.
    const std::vector<std::string> expected = {
        kReceivable, kGst,     kPst,        kQst,      kUsTax,        kCommissionCr, kSales,
        kOtherSales, kFreight, kWarrantyCr, kDiscount, kCommissionDr, kWarrantyDr,   ""};
    // The expected codes are sorted without their blank and the blank is put back after, because a
    // sort over all of them would bring the empty string to the front. The list under test is
    // compared unsorted, which pins both its code order and its blank last row.
    std::vector<std::string> sorted(expected.begin(), expected.end() - 1);
    std::sort(sorted.begin(), sorted.end());
    sorted.push_back("");
    EXPECT_EQ(sorted, codes(lists.accounts));
    EXPECT_EQ(3, lists.period);  // gl501
}

// A box whose list is read as it opens shows a stored code through the
// row found by key: the very row of the whole list, and none for a code the
// list leaves out.
TEST_F(InvoiceEntryTest, ARowFoundByItsCodeIsTheRowOfTheWholeList) {
    db::Cursor& cr001 = session_->use("cr001", "setup");
    cr001.append({{"cr100", Value::character(kCompany)},
                  {"cr101", Value::character("EUR")},
                  {"cr102", Value::numeric(Decimal::fromScaled(0, 4))},
                  {"cr103", Value::character("NO RATE")}});
    session_->close("setup");
    for (const InvoiceEntryList list :
         {InvoiceEntryList::Accounts, InvoiceEntryList::Salespeople, InvoiceEntryList::Currencies,
          InvoiceEntryList::Provinces}) {
        SCOPED_TRACE(int(list));
        const std::vector<CodeName> whole = invoiceEntryList(*session_, kCompany, list);
        for (const CodeName& row : whole) {
            SCOPED_TRACE(row.code);
            // Trailing spaces stand for a code padded to its field's width and must not spoil the
            // match. For a list with a blank row the code asked for is then two spaces, and the
            // blank row itself has to come back.
            EXPECT_EQ(row, invoiceEntryChoice(*session_, kCompany, list, row.code + "  "));
        }
        EXPECT_EQ(std::nullopt, invoiceEntryChoice(*session_, kCompany, list, "ZZZZ"));
    }
    // Apart from the blank, these codes exist in their tables. A lookup that just sought the key
    // would find them, so it has to apply the same conditions as the list.
    const struct {
        InvoiceEntryList list;
        const char* code;
    } leftOut[] = {
        {InvoiceEntryList::Accounts, "4999"},     // inactive
        {InvoiceEntryList::Accounts, kRetained},  // equity
        {InvoiceEntryList::Accounts, "1300"},     // the other company's
        {InvoiceEntryList::Currencies, "EUR"},    // no rate
        {InvoiceEntryList::Currencies, ""},       // no blank row
    };
    for (const auto& c : leftOut) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::nullopt, invoiceEntryChoice(*session_, kCompany, c.list, c.code));
    }
}

TEST_F(InvoiceEntryTest, TheReceivableListFollowsTheDealerType) {
    // For UV the rows come from integration fields: gl505 already holds kReceivable, gl508 repeats
    // it, gl528 has no chart row and gl529 adds kOtherSales, which makes two rows out of four
    // fields.
    setIntegrationAccount("gl508", kReceivable);  // the same account once
    setIntegrationAccount("gl528", "1250");       // not in the chart: no row
    setIntegrationAccount("gl529", kOtherSales);
    const struct {
        const char* dealerType;
        std::vector<std::string> rows;
        const char* defaultAccount;
    } cases[] = {
        // assets and liabilities of the company's chart, no default
        {"NV", {kReceivable, kGst, kPst, kQst, kUsTax, kCommissionCr}, ""},
        {"UV", {kReceivable, kOtherSales}, kReceivable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dealerType);
        const ReceivableAccounts got = receivableAccounts(*session_, kCompany, c.dealerType);
        std::vector<std::string> sortedGot = codes(got.rows), sortedWant = c.rows;
        std::sort(sortedGot.begin(), sortedGot.end());
        std::sort(sortedWant.begin(), sortedWant.end());
        EXPECT_EQ(sortedWant, sortedGot);
        EXPECT_EQ(c.defaultAccount, got.defaultAccount);
    }
    // The order of the integration fields, and a default missing from the chart.
    setIntegrationAccount("gl505", "1250");
    // With gl505 now at 1250, kReceivable gets in through gl508 and stays ahead of gl529's
    // kOtherSales. 1250 is still returned as the default although no row carries it.
    const ReceivableAccounts got = receivableAccounts(*session_, kCompany, "UV");
    EXPECT_EQ("1250", got.defaultAccount);
    EXPECT_EQ((std::vector<std::string>{kReceivable, kOtherSales}), codes(got.rows));
    // The entry's own list opens with a blank row in this case, one that receivableAccounts did
    // not return.
    const InvoiceEntryLists lists = invoiceEntryLists(*session_, kCompany, "UV");
    EXPECT_EQ("", lists.receivables.front().code);
}

// The screen reads the receivable list when its box opens: the set-up it
// reads first, and each chosen row found alone, are those of the whole list.
TEST_F(InvoiceEntryTest, TheReceivableRowsFoundAloneAreThoseOfTheWholeList) {
    setIntegrationAccount("gl505", "1250");  // not in the chart: no row, still the default
    setIntegrationAccount("gl508", kReceivable);
    setIntegrationAccount("gl529", kOtherSales);
    for (const char* dealerType : {"NV", "UV"}) {
        SCOPED_TRACE(dealerType);
        const InvoiceEntrySetUp whole = invoiceEntrySetUp(*session_, kCompany, dealerType);
        // invoiceEntryStart gives the default and the period but leaves the receivable rows
        // unread, so its list is empty even where the whole set-up has rows.
        const InvoiceEntrySetUp start = invoiceEntryStart(*session_, kCompany, dealerType);
        EXPECT_TRUE(start.receivables.empty());
        EXPECT_EQ(whole.defaultReceivable, start.defaultReceivable);
        EXPECT_EQ(whole.period, start.period);
        // At least two rows are required, or the loop below could pass having compared little or
        // nothing.
        ASSERT_LT(1u, whole.receivables.size());
        for (const CodeName& row : whole.receivables) {
            SCOPED_TRACE(row.code);
            const std::optional<CodeName> alone =
                receivableChoice(*session_, kCompany, dealerType, row.code + "  ");
            ASSERT_TRUE(alone.has_value());
            EXPECT_EQ(row.code, alone->code);
            EXPECT_EQ(row.name, alone->name);
        }
        // Being the default does not make 1250 a choice: it has no chart row, so the lookup by key
        // finds nothing.
        for (const char* code : {"1250", "ZZZ"})
            EXPECT_EQ(std::nullopt, receivableChoice(*session_, kCompany, dealerType, code));
    }
    // An income account is in the chart but not in the list of assets and
    // liabilities.
    EXPECT_EQ(std::nullopt, receivableChoice(*session_, kCompany, "NV", kOtherSales));
}

TEST_F(InvoiceEntryTest, TheCustomerNamesFollowTheirParts) {
    db::Cursor& cu001 = session_->use("cu001", "setup");
    cu001.append({{"cu100", Value::character(kCompany)},
                  {"cu1d9", Value::character("S-000020")},
                  {"cu101", Value::character("2FTVIN")},
                  {"cu102", Value::character("JOHN")},
                  {"cu104", Value::character("ROE")},
                  {"cu105", Value::character("ROE HAULAGE")},
                  {"cu109", Value::character("QC")},
                  {"cu110", Value::character("USA")}});
    cu001.append({{"cu100", Value::character(kCompany)},
                  {"cu1d9", Value::character("S-000030")},
                  {"cu105", Value::character("FLEET LTD")}});
    session_->close("setup");
    // The box takes cu101 and falls back to the customer number, as S-000030 shows. The caption
    // prefers the company name to the person's, while the display name gives both, the company in
    // brackets: JOHN ROE [ROE HAULAGE]. With no person's name the company stands alone, without
    // brackets.
    const struct {
        const char* number;
        const char* box;
        const char* caption;
        const char* display;
    } cases[] = {
        {kInvoiceCustomer, kInvoiceCustomer, "JANE Q DOE", "JANE Q DOE"},
        {"S-000020", "2FTVIN", "ROE HAULAGE", "JOHN ROE [ROE HAULAGE]"},
        {"S-000030", "S-000030", "FLEET LTD", "FLEET LTD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const auto found = findEntryCustomer(*session_, kCompany, c.number);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(c.box, found->box);
        EXPECT_EQ(c.caption, found->captionName);
        EXPECT_EQ(c.display, found->displayName);
    }
    const auto roe = findEntryCustomer(*session_, kCompany, "S-000020");
    EXPECT_EQ("QC", roe->province);
    EXPECT_EQ("USA", roe->currency);
    // The customer number counts within its company, so the same number finds nothing under
    // another.
    EXPECT_FALSE(findEntryCustomer(*session_, kOtherCompany, kInvoiceCustomer));
    EXPECT_FALSE(findEntryCustomer(*session_, kCompany, "S-0000"));  // no prefix match
    EXPECT_FALSE(findEntryCustomer(*session_, kCompany, "EXIT"));
}

TEST(InvoiceEntryRules, AnEmptyDistributionLineTakesWhatIsLeftOfTheAmount) {
    const auto m = [](const char* t) { return Decimal::parse(t); };
    const struct {
        const char* amount;
        std::array<const char*, 5> lines;
        int entered;
        const char* filled;
    } cases[] = {
        {"1000.00", {"0", "0", "0", "0", "0"}, 0, "1000.00"},
        {"1000.00", {"600.00", "0", "0", "0", "0"}, 1, "400.00"},
        {"1000.00", {"1200.00", "0", "0", "0", "0"}, 2, "0.00"},
        {"1000.00", {"0", "0", "0", "0", "0"}, 3, "1000.00"},  // the difference, not line 1's rule
        {"1000.00", {"0", "250.00", "0", "0", "0"}, 0, "750.00"},
        {"1000.00", {"300.00", "0", "0", "0", "0"}, 0, "300.00"},  // a set line keeps its amount
        {"0.00", {"0", "0", "0", "0", "0"}, 0, "0.00"},
    };
    for (const auto& c : cases) {
        std::array<Decimal, 5> lines;
        for (int i = 0; i < 5; ++i) lines[i] = m(c.lines[i]);
        EXPECT_EQ(m(c.filled), fillDistributionLine(lines, m(c.amount), c.entered))
            << c.amount << " line " << c.entered + 1;
        EXPECT_EQ(m(c.filled), lines[c.entered]);
    }
}

TEST(InvoiceEntryRules, TheDateWindowIsSixtyDaysEitherWayAndTheSupervisorGoesBackTo1980) {
    // A fixed day is passed in, so the outcome does not hang on the clock. Sixty days either way
    // run from 16 April to 14 August 2024, both ends included.
    const Date today = Date::fromYmd(2024, 6, 15);
    // The supervisor gains ground backwards, down to and including 1 January 1980; the limit sixty
    // days ahead holds for both. An empty date is refused to both.
    const struct {
        Date date;
        bool clerk, supervisor;
    } cases[] = {
        {today, true, true},
        {today.addDays(-60), true, true},
        {today.addDays(-61), false, true},
        {today.addDays(60), true, true},
        {today.addDays(61), false, false},
        {Date::fromYmd(1980, 1, 1), false, true},
        {Date::fromYmd(1979, 12, 31), false, false},
        {Date(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clerk, dateInEntryWindow(c.date, today, false)) << c.date.toDtos();
        EXPECT_EQ(c.supervisor, dateInEntryWindow(c.date, today, true)) << c.date.toDtos();
    }
}

TEST_F(InvoiceEntryTest, APickedCreditNoteIsShownPositiveWithItsTypeAndReference) {
    InvoiceEntry credit = workedExample(DocumentKind::CreditNote);
    credit.document.reference = "RETURNED";
    ASSERT_EQ(SaveOutcome::Saved, save_invoice(*session_, credit, company(), answer(true)).outcome);
    const std::vector<PickRow> picked = pickRows(*session_, kCompany, PickList::Selector);
    ASSERT_EQ(1u, picked.size());
    // What passes from the list to the document is the selector's text alone, so shownDocument has
    // to read the figures from the session again.
    const auto shown = shownDocument(*session_, selectorResult(&picked[0]));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ("C/N", shown->type);
    EXPECT_EQ("RETURNED", shown->reference);
    EXPECT_EQ(kInvoiceCustomer, shown->customer);
    EXPECT_EQ("JANE DOE", shown->name);  // as the selector names it
    // A credit note is listed with a negative total, so the sign is turned for the screen;
    // distribution and commission come out positive as well.
    EXPECT_EQ(money("1073.50"), shown->row.total);
    EXPECT_EQ(money("1000.00"), shown->row.amount);
    EXPECT_EQ(money("1000.00"), shown->row.distributionAmounts[0]);
    EXPECT_EQ(money("18.00"), shown->row.commission);
    // Nothing picked.
    EXPECT_FALSE(shownDocument(*session_, selectorResult(nullptr)));
}

}  // namespace
}  // namespace torq::receivables::testing
