// The invoice pick lists: which invoices each list shows and with what, the
// sorts, the delete that re-reads each ticked row, the selector's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "customers/commission_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/invoice_pick_lists.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Fills the register and its open and history lines, partly through the real save and partly
// straight into the tables, and reads the pick lists back. pickRows gives a list whole and serves
// as the yardstick: the windowed reads, joined end to end, must give the same rows in the same
// order for each window size tried. A window goes on from the last row of the one before, named by
// its registerRecno or, in a sorted list, by the row itself; 0 or null starts at an end. Deleting
// takes a list's ticked rows and checks them against the database again.
class PickListTest : public InvoiceTest {
  protected:
    // Saves an invoice of `amount` (with SP1 unless `salesperson` is empty)
    // and returns its number.
    std::string saved(const char* amount, PaymentKind payment = PaymentKind::Invoice,
                      const char* paid = "0.00", DocumentKind kind = DocumentKind::Invoice,
                      const char* reference = "REF") {
        InvoiceEntry e = workedExample(kind);
        // Clearing the example's figures and accounts leaves the amount as the whole total, so the
        // lists can be checked against the numbers passed in, such as -30.00 for a credit note of
        // 30.00.
        e.figures = {};
        e.figures.amount = money(amount);
        e.document.row.distributionAccounts = {};
        e.document.reference = reference;
        e.payment = payment;
        e.amountPaid = money(paid);
        // EXPECT is used here because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns a string.
        EXPECT_EQ(SaveOutcome::Saved, save_invoice(*session_, e, company(), answer(true)).outcome);
        return e.document.row.document;
    }
    static std::vector<std::string> documents(const std::vector<PickRow>& rows) {
        std::vector<std::string> d;
        for (const PickRow& r : rows) d.push_back(r.document);
        return d;
    }
};

TEST_F(PickListTest, EachListShowsItsInvoicesNewestFirst) {
    // Numbers run on in the order of the saves, which is why the expected lists are simply these
    // names in reverse.
    const std::string plain = saved("100.00");                                 // 1000000
    const std::string partPaid = saved("115.00", PaymentKind::Visa, "50.00");  // 1000001
    const std::string paidOff = saved("115.00", PaymentKind::Cash, "115.00");  // 1000002
    const std::string zero = saved("0.00");                                    // 1000003
    const std::string posted = saved("40.00");                                 // 1000004
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, posted));
    // Two numbers are drawn, 1000005 and 1000006. The first becomes a void row that neither list
    // shows, the second gets no invoice, and the credit note therefore takes 1000007.
    const std::string spare = get_invoice_number(*session_, kCompany);
    get_invoice_number(*session_, kCompany);
    voidinvoice(*session_, kCompany, kInvoiceCustomer, spare);  // a void placeholder
    const std::string credit = saved("30.00", PaymentKind::Invoice, "0.00",
                                     DocumentKind::CreditNote);  // 1000007

    // Two invoices qualify for deletion: a payment line shuts out partPaid, paidOff has left the
    // open lines, posted bears its mark, and the zero invoice is not offered either.
    EXPECT_EQ((std::vector<std::string>{credit, plain}),
              documents(pickRows(*session_, kCompany, PickList::Delete)));
    const auto selector = pickRows(*session_, kCompany, PickList::Selector);
    EXPECT_EQ((std::vector<std::string>{credit, posted, zero, paidOff, partPaid, plain}),
              documents(selector));
    EXPECT_TRUE(pickRows(*session_, kOtherCompany, PickList::Selector).empty());

    // Index 3 is paidOff. Its lines sit in history, so openRecno is 0 while the reference is still
    // found.
    const PickRow& inHistory = selector[3];
    EXPECT_EQ(0, inHistory.openRecno);
    EXPECT_NE(0, inHistory.historyRecno);
    EXPECT_EQ("REF", inHistory.reference);
    EXPECT_EQ("*", selector[1].posted);
    EXPECT_EQ(money("-30.00"), selector[0].total);
    EXPECT_EQ("JANE DOE", selector[0].name);
    EXPECT_EQ(kInvoiceCustomer, selector[0].customer);
    // This customer has no cu101 yet, so the vin column shows the customer number; the next test
    // fills cu101 and sees it take over.
    EXPECT_EQ(kInvoiceCustomer, selector[0].vin);
}

TEST_F(PickListTest, NameRulesDifferBetweenTheLists) {
    // The customer with a company name: the delete list shows it alone, the
    // selector after the names.
    db::Cursor& cu001 = session_->use("cu001", "setup");
    // replace acts on the current row, so the cursor is first put on the first customer, the one
    // saved() invoices.
    cu001.goTop();
    cu001.replace("cu105", "DOE MOTORS");
    cu001.replace("cu101", "1FTVIN0000000001");
    session_->close("setup");
    saved("10.00");
    EXPECT_EQ("DOE MOTORS", pickRows(*session_, kCompany, PickList::Delete)[0].name);
    const PickRow s = pickRows(*session_, kCompany, PickList::Selector)[0];
    EXPECT_EQ("JANE DOE [DOE MOTORS]", s.name);
    EXPECT_EQ("1FTVIN0000000001", s.vin);
}

TEST_F(PickListTest, SortsOrderByTheirColumn) {
    saved("20.00", PaymentKind::Invoice, "0.00", DocumentKind::Invoice, "B");
    saved("10.00", PaymentKind::Invoice, "0.00", DocumentKind::CreditNote, "C");
    saved("30.00", PaymentKind::Invoice, "0.00", DocumentKind::Invoice, "A");
    auto rows = pickRows(*session_, kCompany, PickList::Selector);
    // Read newest first, the rows stand as 1000002, 1000001, 1000000, so the tick lands on the
    // credit note 1000001.
    rows[1].ticked = true;
    // By amount the credit note leads because its total counts as -10.00, ahead of 20.00 and
    // 30.00.
    const struct {
        PickSort sort;
        std::vector<std::string> expected;
    } cases[] = {
        {PickSort::Amount, {"1000001", "1000000", "1000002"}},
        {PickSort::Document, {"1000000", "1000001", "1000002"}},
        {PickSort::Reference, {"1000002", "1000000", "1000001"}},
    };
    for (const auto& c : cases) {
        // The same vector is sorted again and again, so each sort starts from the order the one
        // before left. The tick has to move with its row, which the last loop checks.
        sortPickRows(rows, c.sort);
        EXPECT_EQ(c.expected, documents(rows));
    }
    for (const PickRow& r : rows) EXPECT_EQ(r.document == "1000001", r.ticked);
}

TEST_F(PickListTest, DeleteRemovesTheTickedInvoicesThatStillQualify) {
    const std::string a = saved("100.00");
    const std::string b = saved("200.00");
    const std::string c = saved("300.00");
    auto list = pickRows(*session_, kCompany, PickList::Delete);
    ASSERT_EQ(3u, list.size());
    for (PickRow& r : list) r.ticked = r.document != c;
    // Meanwhile another user posts b.
    auto other = newSession();
    ASSERT_TRUE(mark_register_posted(*other, kCompany, b));
    // The list was read before b was posted, so its row for b still looks deletable. The delete
    // has to find the mark in the table, not in the list it was given.
    const PickDeleteResult r = deletePickedInvoices(*session_, kCompany, list);
    // A ticked row ends in one of the two results, deleted or kept; c was not ticked and is in
    // neither.
    EXPECT_EQ(std::vector<std::string>{a}, r.deleted);
    EXPECT_EQ(std::vector<std::string>{b}, r.kept);
    EXPECT_FALSE(find_register_row(*session_, kCompany, a));
    EXPECT_TRUE(document_lines(*session_, kCompany, kInvoiceCustomer, a).empty());
    EXPECT_FALSE(customers::find_commission_record(*session_, kCompany, "SP1", a));
    EXPECT_TRUE(customers::find_commission_record(*session_, kCompany, "SP1", b));
    EXPECT_TRUE(find_register_row(*session_, kCompany, c));
    // The removed rows keep no company code.
    for (const auto& row : rows("ar003", true))
        if (textOf(row.at("ar302")) == a) {
            EXPECT_EQ("", textOf(row.at("ar300")));
        }
}

// Read a window at a time either way, each list gives the whole list's
// rows in its order, whatever the window's size; the selector's count is
// its length.
TEST_F(PickListTest, WindowsReadTheWholeListsRowsInOrder) {
    saved("100.00");
    saved("115.00", PaymentKind::Visa, "50.00");
    saved("115.00", PaymentKind::Cash, "115.00");  // in history
    const std::string posted = saved("40.00");
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, posted));
    const std::string spare = get_invoice_number(*session_, kCompany);
    voidinvoice(*session_, kCompany, kInvoiceCustomer, spare);
    saved("30.00", PaymentKind::Invoice, "0.00", DocumentKind::CreditNote);
    saved("5.00");
    for (PickList list : {PickList::Selector, PickList::Delete}) {
        const std::vector<PickRow> whole = pickRows(*session_, kCompany, list);
        // Windows of 1 and 2 need at least three rows to meet a boundary inside the list; 100
        // takes the whole list in one short window.
        ASSERT_GE(whole.size(), 3u);
        for (int n : {1, 2, 100}) {
            SCOPED_TRACE(std::to_string(n) +
                         (list == PickList::Selector ? " selector" : " delete"));
            std::vector<PickRow> forward, backward;
            // Starting at 0 gives the newest rows. A window shorter than n ends the list, so
            // page.back() is reached only when the page is full. With six rows and n = 2 there are
            // three full windows and then an empty one.
            for (long long from = 0;;) {
                const auto page = pickRowsAfter(*session_, kCompany, list, from, n);
                forward.insert(forward.end(), page.begin(), page.end());
                if (int(page.size()) < n) break;
                from = page.back().registerRecno;
            }
            // Backward windows start at the oldest row and list the row nearest the starting point
            // first. For rows F to A, newest first, the first window of 2 is A, B and the next C,
            // D; each is turned round and put in front, giving D, C, B, A after two.
            for (long long from = 0;;) {
                const auto page = pickRowsBefore(*session_, kCompany, list, from, n);
                backward.insert(backward.begin(), page.rbegin(), page.rend());
                if (int(page.size()) < n) break;
                from = page.back().registerRecno;
            }
            EXPECT_EQ(documents(whole), documents(forward));
            EXPECT_EQ(documents(whole), documents(backward));
            // The loop stops at the shorter list, so a missing row is reported by the comparisons
            // above and not by reading past the end.
            for (size_t i = 0; i < whole.size() && i < forward.size(); ++i) {
                EXPECT_EQ(whole[i].name, forward[i].name);
                EXPECT_EQ(whole[i].vin, forward[i].vin);
                EXPECT_EQ(whole[i].reference, forward[i].reference);
                EXPECT_EQ(whole[i].openRecno, forward[i].openRecno);
                EXPECT_EQ(whole[i].historyRecno, forward[i].historyRecno);
                EXPECT_EQ(whole[i].total, forward[i].total);
            }
        }
        if (list == PickList::Selector) {
            EXPECT_EQ(static_cast<long long>(whole.size()),
                      pickRowCount(*session_, kCompany, list).value_or(-1));
        }
    }
    EXPECT_TRUE(pickRowsAfter(*session_, kOtherCompany, PickList::Selector, 0, 10).empty());
    EXPECT_EQ(0, pickRowCount(*session_, kOtherCompany, PickList::Selector).value_or(-1));
}

// Sorted by date or by invoice number through the register's index, read a
// window at a time from the first row, from the last and on either side of
// a row in the middle (where a jump lands), each list gives the rows of the
// whole list sorted in memory, in its order: equal values newest first,
// other companies' rows, void, posted and paid rows where they belong.
TEST_F(PickListTest, ASortThroughAnIndexGivesTheWholeSortedListsRowsInOrder) {
    const Date d1 = Date::fromYmd(2024, 3, 1), d2 = Date::fromYmd(2024, 3, 2),
               d3 = Date::fromYmd(2024, 2, 28);
    db::Cursor& ar003 = session_->use("ar003", "setup");
    db::Cursor& ar001 = session_->use("ar001", "setup1");
    // Writes a register row with its document line "  0"; paid adds a second line "  1", which
    // takes the invoice out of the delete list. The reference is R with the document number, so a
    // row joined to another document's lines shows up.
    const auto add = [&](const char* company, const char* customer, const char* document, Date date,
                         int total, const char* posted = "", const char* mark = "",
                         bool paid = false) {
        ar003.append({{"ar300", Value::character(company)},
                      {"ar301", Value::character(customer)},
                      {"ar302", Value::character(document)},
                      {"ar303", Value::date(date)},
                      {"ar309", Value::numeric(Decimal::fromInt(total))},
                      {"ar322", Value::character(posted)},
                      {"ar323", Value::character(mark)}});
        const auto line = [&](const char* number) {
            ar001.append({{"ar100", Value::character(company)},
                          {"ar101", Value::character(customer)},
                          {"ar102", Value::character(document)},
                          {"ar103", Value::character(number)},
                          {"ar109", Value::character(std::string("R") + document)}});
        };
        line("  0");
        if (paid) line("  1");
    };
    // The rows are laid out to clash. Five of this company's share d1, and in the selector by date
    // they must come newest first: 2000007, 2000006, 2000001, 2000003, 2000005. Three share the
    // number 2000005 under different customers. The delete list drops the posted and the part-paid
    // one, leaving 2000007, 2000006, 2000005 for d1.
    add(kCompany, kInvoiceCustomer, "2000005", d1, 10);
    add(kCompany, "NOT-ON-FILE", "2000005", d2, 20);  // the same number, another customer
    add(kOtherCompany, kInvoiceCustomer, "2000001", d1, 30);
    add(kCompany, kInvoiceCustomer, "2000003", d1, 40, "*");           // posted
    add(kCompany, kInvoiceCustomer, "2000002", Date(), 50);            // no date
    add(kCompany, kInvoiceCustomer, "2000004", d2, 60, "", "*");       // void
    add(kCompany, kInvoiceCustomer, "2000001", d1, 70, "", "", true);  // paid in part
    add(kCompany, "ANOTHER", "2000005", d3, 80);
    add(kOtherCompany, kInvoiceCustomer, "2000009", d3, 90);
    add(kCompany, kInvoiceCustomer, "2000006", d1, 100);
    // 200000 is the beginning of the other numbers and must still be placed as a number of its
    // own.
    add(kCompany, kInvoiceCustomer, "200000", d2, 110);  // a shorter number
    add(kCompany, kInvoiceCustomer, "2000007", d1, 120);
    session_->close("setup");
    session_->close("setup1");
    // Record numbers are compared and not documents, since three rows share 2000005 and swapping
    // them would go unseen.
    const auto recnos = [](const std::vector<PickRow>& rows) {
        std::vector<long long> r;
        for (const PickRow& row : rows) r.push_back(row.registerRecno);
        return r;
    };
    for (PickList list : {PickList::Selector, PickList::Delete}) {
        for (PickSort sort : {PickSort::Date, PickSort::Document}) {
            ASSERT_TRUE(pickSortIndexed(sort));
            std::vector<PickRow> whole = pickRows(*session_, kCompany, list);
            sortPickRows(whole, sort);
            ASSERT_GE(whole.size(), 6u);
            const std::vector<long long> expected = recnos(whole);
            // Windows of 1 and 2 break inside a run of equal dates or numbers, so the starting row
            // has to settle the place among equals and not just the value.
            for (int n : {1, 2, 5, 100}) {
                SCOPED_TRACE(std::to_string(n) +
                             (list == PickList::Selector ? " selector" : " delete") +
                             (sort == PickSort::Date ? " by date" : " by number"));
                std::vector<PickRow> forward, backward;
                // from points into forward. The next call uses it before the insert can move the
                // vector's storage, and it is set afresh after the insert.
                for (const PickRow* from = nullptr;;) {
                    const auto page = pickRowsSortedAfter(*session_, kCompany, list, sort, from, n);
                    forward.insert(forward.end(), page.begin(), page.end());
                    if (int(page.size()) < n) break;
                    from = &forward.back();
                }
                // Going backward the row to go on from is copied, because page is gone once the
                // round ends.
                for (std::optional<PickRow> from;;) {
                    const auto page = pickRowsSortedBefore(*session_, kCompany, list, sort,
                                                           from ? &*from : nullptr, n);
                    backward.insert(backward.begin(), page.rbegin(), page.rend());
                    if (int(page.size()) < n) break;
                    from = page.back();
                }
                EXPECT_EQ(expected, recnos(forward));
                EXPECT_EQ(expected, recnos(backward));
                for (size_t i = 0; i < whole.size() && i < forward.size(); ++i) {
                    EXPECT_EQ(whole[i].name, forward[i].name);
                    EXPECT_EQ(whole[i].reference, forward[i].reference);
                    EXPECT_EQ(whole[i].openRecno, forward[i].openRecno);
                    EXPECT_EQ(whole[i].total, forward[i].total);
                }
                // With nine rows the middle is index 4. For n = 2 the rows after it are 5 and 6,
                // and those before it 3 and 2, nearest first, hence the reversal. Near an end
                // std::min cuts the expected rows to what there is.
                const size_t mid = whole.size() / 2;
                const std::vector<long long> after(
                    expected.begin() + long(mid) + 1,
                    expected.begin() + long(std::min(whole.size(), mid + 1 + size_t(n))));
                std::vector<long long> before(
                    expected.begin() + long(mid - std::min(mid, size_t(n))),
                    expected.begin() + long(mid));
                std::reverse(before.begin(), before.end());
                EXPECT_EQ(after, recnos(pickRowsSortedAfter(*session_, kCompany, list, sort,
                                                            &whole[mid], n)));
                EXPECT_EQ(before, recnos(pickRowsSortedBefore(*session_, kCompany, list, sort,
                                                              &whole[mid], n)));
            }
        }
    }
    EXPECT_FALSE(pickSortIndexed(PickSort::Amount));
    // A null start reads from the first row, and the earlier date leads: 2000009 of 28 February
    // before 2000001 of 1 March.
    EXPECT_EQ((std::vector<std::string>{"2000009", "2000001"}),
              documents(pickRowsSortedAfter(*session_, kOtherCompany, PickList::Selector,
                                            PickSort::Date, nullptr, 10)));
}

// A window read on from a row another user removed meanwhile goes on from
// its place: nothing skipped, nothing twice.
TEST_F(PickListTest, AWindowReadsOnPastARowRemovedMeanwhile) {
    const std::string a = saved("100.00");
    const std::string b = saved("200.00");
    const std::string c = saved("300.00");
    // The window ends on b, the row about to be removed, so the next read has to start from a
    // place with no row in it.
    const auto first = pickRowsAfter(*session_, kCompany, PickList::Delete, 0, 2);
    ASSERT_EQ((std::vector<std::string>{c, b}), documents(first));
    auto other = newSession();
    PickRow gone = first[1];
    gone.ticked = true;
    ASSERT_EQ(std::vector<std::string>{b}, deletePickedInvoices(*other, kCompany, {gone}).deleted);
    // b's record number still marks its place: reading after it gives a, reading before it gives
    // c.
    EXPECT_EQ(
        std::vector<std::string>{a},
        documents(pickRowsAfter(*session_, kCompany, PickList::Delete, first[1].registerRecno, 2)));
    EXPECT_EQ(std::vector<std::string>{c},
              documents(pickRowsBefore(*session_, kCompany, PickList::Delete,
                                       first[1].registerRecno, 2)));
}

// Each way a register row can miss the delete list, written straight into
// the tables: the list read a window at a time keeps the rows the whole
// list keeps, in its order (newest first), and nothing of a company or a
// customer whose code begins with this one's.
TEST_F(PickListTest, TheDeleteListKeepsUnpostedInvoicesWhoseOnlyOpenLineIsTheDocumentLine) {
    struct Line {
        const char* company;
        const char* customer;
        const char* number;
    };
    // posted and voided hold the marks written to the register row, lines are the open lines given
    // to its document, and listed says whether the delete list should show it.
    struct Case {
        const char* document;
        const char* company;   // of the register row
        const char* customer;  // of the register row
        const char* posted;
        const char* voided;
        std::vector<Line> lines;
        bool listed;
    };
    // The rows left out fail one condition each. 0000105 has its line under S-100, which begins
    // with S-10, and 0000110 has the line number "0" without the two leading spaces. 0000130 is
    // written first though its number is the highest, so it comes last and shows that the order
    // follows the records. The second 0000111 brings no line and is listed on the strength of the
    // first one's.
    const std::vector<Case> cases = {
        {"0000130", kCompany, "S-10", "", "", {{kCompany, "S-10", "  0"}}, true},
        {"0000101", kCompany, "S-10", "", "", {{kCompany, "S-10", "  0"}}, true},
        {"0000102",
         kCompany,
         "S-10",
         "",
         "",
         {{kCompany, "S-10", "  0"}, {kCompany, "S-10", "  1"}},
         false},
        {"0000103", kCompany, "S-10", "", "", {{kCompany, "S-10", "  1"}}, false},
        {"0000104", kCompany, "S-10", "", "", {{kCompany, "S-11", "  0"}}, false},
        {"0000105", kCompany, "S-10", "", "", {{kCompany, "S-100", "  0"}}, false},
        {"0000106", kCompany, "S-10", "", "", {{kOtherCompany, "S-10", "  0"}}, false},
        {"0000107", kOtherCompany, "S-10", "", "", {{kOtherCompany, "S-10", "  0"}}, false},
        {"0000108", kCompany, "S-10", "*", "", {{kCompany, "S-10", "  0"}}, false},
        {"0000109", kCompany, "S-10", "", "*", {{kCompany, "S-10", "  0"}}, false},
        {"0000110", kCompany, "S-10", "", "", {{kCompany, "S-10", "0"}}, false},
        {"0000111", kCompany, "S-10", "", "", {{kCompany, "S-10", "  0"}}, true},
        {"0000111", kCompany, "S-10", "", "", {}, true},  // a second register row
    };
    std::vector<std::string> expected;
    {
        db::Cursor& reg = session_->use("ar003", "fixture_register");
        db::Cursor& lines = session_->use("ar001", "fixture_lines");
        for (const Case& c : cases) {
            reg.append({{"ar300", Value::character(c.company)},
                        {"ar301", Value::character(c.customer)},
                        {"ar302", Value::character(c.document)},
                        {"ar309", Value::numeric(money("10.00"))},
                        {"ar322", Value::character(c.posted)},
                        {"ar323", Value::character(c.voided)}});
            for (const Line& l : c.lines)
                lines.append({{"ar100", Value::character(l.company)},
                              {"ar101", Value::character(l.customer)},
                              {"ar102", Value::character(c.document)},
                              {"ar103", Value::character(l.number)},
                              {"ar106", Value::numeric(money("10.00"))}});
            // Inserting at the front turns the writing order into newest first: 0000111, 0000111,
            // 0000101, 0000130.
            if (c.listed) expected.insert(expected.begin(), c.document);
        }
        session_->close("fixture_register");
        session_->close("fixture_lines");
    }
    EXPECT_EQ(expected, documents(pickRows(*session_, kCompany, PickList::Delete)));
    // With n = 1, the window after the two 0000111 rows has to pass nine rows left out, 0000110
    // down to 0000102, before it finds 0000101.
    for (int n : {1, 2, 100}) {
        SCOPED_TRACE(n);
        std::vector<PickRow> forward, backward;
        for (long long from = 0;;) {
            const auto page = pickRowsAfter(*session_, kCompany, PickList::Delete, from, n);
            forward.insert(forward.end(), page.begin(), page.end());
            if (int(page.size()) < n) break;
            from = page.back().registerRecno;
        }
        for (long long from = 0;;) {
            const auto page = pickRowsBefore(*session_, kCompany, PickList::Delete, from, n);
            backward.insert(backward.begin(), page.rbegin(), page.rend());
            if (int(page.size()) < n) break;
            from = page.back().registerRecno;
        }
        EXPECT_EQ(expected, documents(forward));
        EXPECT_EQ(expected, documents(backward));
    }
}

// The delete list reads a window by walking the register from the row
// asked for; past a few stretches of rows it leaves out (here 2,100 posted
// invoices) it reads its rows from the open documents instead. Either way
// the windows give the whole list in order, forward and back.
TEST_F(PickListTest, ADeleteListThinAmongManyPostedRowsReadsWholeForwardAndBack) {
    {
        // One transaction covers all 4,206 rows written here, two for each of 2,103 invoices, and
        // is committed before the lists are read.
        db::Session::Transaction unit(*session_);
        db::Cursor& reg = session_->use("ar003", "fixture_register");
        db::Cursor& lines = session_->use("ar001", "fixture_lines");
        const auto row = [&](const std::string& document, bool posted) {
            reg.append({{"ar300", Value::character(kCompany)},
                        {"ar301", Value::character("S-10")},
                        {"ar302", Value::character(document)},
                        {"ar309", Value::numeric(money("10.00"))},
                        {"ar322", Value::character(posted ? "*" : "")}});
            // Posted invoices get an open document line as well, so nothing but the register's
            // mark keeps them out. A read that starts from the open documents has to check it too.
            lines.append({{"ar100", Value::character(kCompany)},
                          {"ar101", Value::character("S-10")},
                          {"ar102", Value::character(document)},
                          {"ar103", Value::character("  0")},
                          {"ar106", Value::numeric(money("10.00"))}});
        };
        // One wanted row is written before the posted block and two after it, so the block has to
        // be crossed in both directions.
        row("0000001", false);
        for (int i = 0; i < 2100; ++i) row("P" + std::to_string(100000 + i), true);
        row("0000002", false);
        row("0000003", false);
        session_->close("fixture_register");
        session_->close("fixture_lines");
        unit.commit();
    }
    const std::vector<std::string> expected = {"0000003", "0000002", "0000001"};
    EXPECT_EQ(expected, documents(pickRows(*session_, kCompany, PickList::Delete)));
    // With n = 1 the window that goes on from 0000002 meets the block at once; with 64 a single
    // window has to cover both sides of it.
    for (int n : {1, 2, 64}) {
        SCOPED_TRACE(n);
        std::vector<PickRow> forward, backward;
        for (long long from = 0;;) {
            const auto page = pickRowsAfter(*session_, kCompany, PickList::Delete, from, n);
            forward.insert(forward.end(), page.begin(), page.end());
            if (int(page.size()) < n) break;
            from = page.back().registerRecno;
        }
        for (long long from = 0;;) {
            const auto page = pickRowsBefore(*session_, kCompany, PickList::Delete, from, n);
            backward.insert(backward.begin(), page.rbegin(), page.rend());
            if (int(page.size()) < n) break;
            from = page.back().registerRecno;
        }
        EXPECT_EQ(expected, documents(forward));
        EXPECT_EQ(expected, documents(backward));
    }
}

// Both lists thin among 2,100 rows neither holds (another company's and
// void placeholders): past the walk's limit the selector reads the
// company's register rows through its index, the delete list its open
// documents. The windows give the whole list in order, forward and back,
// with each row's lines.
TEST_F(PickListTest, AListThinAmongAnotherCompanysAndVoidRowsReadsWholeForwardAndBack) {
    {
        db::Session::Transaction unit(*session_);
        db::Cursor& reg = session_->use("ar003", "fixture_register");
        db::Cursor& open = session_->use("ar001", "fixture_lines");
        db::Cursor& history = session_->use("ar002", "fixture_history");
        // paid puts the document line in ar002 and not in ar001. The two tables' fields differ in
        // their first digit, so f + "09" is ar209 for history and ar109 for open lines.
        const auto row = [&](const char* company, const std::string& document, bool posted,
                             bool voided, bool paid) {
            reg.append({{"ar300", Value::character(company)},
                        {"ar301", Value::character("S-10")},
                        {"ar302", Value::character(document)},
                        {"ar309", Value::numeric(money("10.00"))},
                        {"ar322", Value::character(posted ? "*" : "")},
                        {"ar323", Value::character(voided ? "*" : "")}});
            const std::string f = paid ? "ar2" : "ar1";
            (paid ? history : open)
                .append({{f + "00", Value::character(company)},
                         {f + "01", Value::character("S-10")},
                         {f + "02", Value::character(document)},
                         {f + "03", Value::character("  0")},
                         {f + "06", Value::numeric(money("10.00"))},
                         {f + "09", Value::character("R" + document)}});
        };
        row(kCompany, "0000001", false, false, false);
        row(kCompany, "0000002", false, false, true);
        // Odd rows are this company's and void, even rows another company's and not void, 1,050 of
        // each. One half tests the void mark, the other the company.
        for (int i = 0; i < 2100; ++i)
            row(i % 2 ? kCompany : kOtherCompany, "P" + std::to_string(100000 + i), false,
                i % 2 == 1, false);
        row(kCompany, "0000003", true, false, false);
        row(kCompany, "0000004", false, false, false);
        session_->close("fixture_register");
        session_->close("fixture_lines");
        session_->close("fixture_history");
        unit.commit();
    }
    struct Case {
        PickList list;
        std::vector<std::string> expected;
    };
    // 0000002 is in history and 0000003 is posted: the selector shows both, the delete list
    // neither.
    for (const Case& c : {Case{PickList::Selector, {"0000004", "0000003", "0000002", "0000001"}},
                          Case{PickList::Delete, {"0000004", "0000001"}}}) {
        const std::vector<PickRow> whole = pickRows(*session_, kCompany, c.list);
        EXPECT_EQ(c.expected, documents(whole));
        // For the selector a window of 3 reaches across the block, from 0000003 to 0000002.
        for (int n : {1, 3, 64}) {
            SCOPED_TRACE(std::to_string(n) +
                         (c.list == PickList::Selector ? " selector" : " delete"));
            std::vector<PickRow> forward, backward;
            for (long long from = 0;;) {
                const auto page = pickRowsAfter(*session_, kCompany, c.list, from, n);
                forward.insert(forward.end(), page.begin(), page.end());
                if (int(page.size()) < n) break;
                from = page.back().registerRecno;
            }
            for (long long from = 0;;) {
                const auto page = pickRowsBefore(*session_, kCompany, c.list, from, n);
                backward.insert(backward.begin(), page.rbegin(), page.rend());
                if (int(page.size()) < n) break;
                from = page.back().registerRecno;
            }
            EXPECT_EQ(c.expected, documents(forward));
            EXPECT_EQ(c.expected, documents(backward));
            // Documents alone would not show a row joined to the wrong lines, so the record
            // numbers and the reference are compared as well.
            for (size_t i = 0; i < whole.size() && i < forward.size(); ++i) {
                EXPECT_EQ(whole[i].registerRecno, forward[i].registerRecno);
                EXPECT_EQ(whole[i].openRecno, forward[i].openRecno);
                EXPECT_EQ(whole[i].historyRecno, forward[i].historyRecno);
                EXPECT_EQ(whole[i].reference, forward[i].reference);
            }
        }
    }
}

TEST_F(PickListTest, TheSelectorResultIs107Characters) {
    // Three record numbers of ten characters each make 30, and 77 blanks fill the text to 107.
    // With nothing picked all three are 0.
    EXPECT_EQ("         0         0         0" + std::string(77, ' '), selectorResult(nullptr));
    PickRow row;
    row.registerRecno = 12;
    row.historyRecno = 0;
    row.openRecno = 345;
    row.customer = kInvoiceCustomer;
    row.name = "JANE DOE";
    const std::string r = selectorResult(&row);
    ASSERT_EQ(107u, r.size());
    // The numbers come in the order register, history, open. The customer fills 17 characters from
    // position 30, so the name starts at 47 and its eight characters end the 55 looked at here.
    EXPECT_EQ("        12         0       345S-000010         JANE DOE", r.substr(0, 55));
    EXPECT_EQ("Invoice Entry -  Modify", selectorCaption("Modify"));
    // An empty mode reads as Inquire.
    EXPECT_EQ("Invoice Entry -  Inquire", selectorCaption(""));
}

}  // namespace
}  // namespace torq::receivables
