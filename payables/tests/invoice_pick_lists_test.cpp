// The payable invoice pick lists: which saved invoices the selector and the
// delete list offer and in what order, the selector's result, the sorts,
// and the delete of the ticked invoices with their vehicle cost lines.
#include "payables/invoice_pick_lists.h"

#include <gtest/gtest.h>

#include "payables/payable_lines.h"
#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "support/invoice_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Fixture for the pick list tests. A test saves invoices through the base fixture, changes some of
// them, then reads the register back through invoicePickRows. controls() turns a list into plain
// strings for one comparison, and ticked() turns it into the input that deletePickedPayables
// takes.
class InvoicePickListsTest : public InvoiceTest {
  protected:
    // Reads the list afresh and keeps its order, so comparing one vector checks which invoices are
    // offered, their order and their posted mark. A posted invoice 1000003 comes out as
    // "1000003*".
    std::vector<std::string> controls(InvoicePickList list) {
        std::vector<std::string> out;
        for (const InvoicePickRow& r : invoicePickRows(*session_, kCompany, list))
            out.push_back(r.control + (r.posted == "*" ? "*" : ""));
        return out;
    }
    // Returns the whole list, not just the ticked rows, because the delete has to skip the
    // unticked ones itself. The rows are a snapshot: a test can change the database afterwards and
    // pass them in as an outdated list. A control number that the list doesn't hold is ignored
    // without notice.
    std::vector<InvoicePickRow> ticked(InvoicePickList list,
                                       const std::vector<std::string>& which) {
        std::vector<InvoicePickRow> rows = invoicePickRows(*session_, kCompany, list);
        for (InvoicePickRow& r : rows)
            r.ticked = std::find(which.begin(), which.end(), r.control) != which.end();
        return rows;
    }
};

TEST_F(InvoicePickListsTest, AnEmptyRegisterGivesNoRowsAndANoPickResult) {
    EXPECT_TRUE(invoicePickRows(*session_, kCompany, InvoicePickList::Selector).empty());
    // A null row means that nothing was picked. The result still has its full width, so the caller
    // can cut it at fixed positions.
    const std::string none = invoiceSelectorResult(nullptr);
    EXPECT_EQ(80u, none.size());
    // Three record numbers, right-justified in ten characters each, take 30 characters, and 50
    // blanks for the supplier and name bring the text to 80.
    EXPECT_EQ("         0         0         0" + std::string(50, ' '), none);
    EXPECT_EQ(0, parseInvoicePick(none).registerRecno);
    // An empty text must parse to record number 0 as well, the same answer as an explicit result
    // without a pick.
    EXPECT_EQ(0, parseInvoicePick("").registerRecno);
}

TEST_F(InvoicePickListsTest, TheListsOfferTheCompanysInvoicesNewestFirst) {
    const std::string open = save({});
    const std::string paidOff = save({.amount = "0.00"});  // its line goes to history at once
    const std::string posted = save({});
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, kSupplier, posted));
    const std::string partPaid = save({.payment = "Cash", .paid = "40.00"});
    const std::string lineless = save({});
    // The register row stays but now has neither an open nor a history line, which is what keeps
    // it off both lists.
    remove_document_lines(*session_, kCompany, kSupplier, lineless);
    // A void placeholder has a register row too, under a control number of its own, and the
    // expected lists below leave it out.
    add_void_placeholder(*session_, kCompany, kSupplier, "1999999");
    save({.company = kOtherCompany});  // another company's: never listed
    const std::string credit = save({.creditNote = true, .receivableCustomer = "S-1234567"});
    // Newest first is the reverse of the order of saving. The lineless invoice, the void
    // placeholder and the other company's invoice are absent, while the paid-off and the posted
    // ones stay.
    EXPECT_EQ((std::vector<std::string>{credit, partPaid, posted + "*", paidOff, open}),
              controls(InvoicePickList::Selector));
    // The delete list is narrower: the part-paid, posted and paid-off invoices drop out, leaving
    // the two that are still open with nothing paid.
    EXPECT_EQ((std::vector<std::string>{credit, open}), controls(InvoicePickList::Delete));
    // The paid-off invoice carries its history line's record number and 0.
    const auto rows = invoicePickRows(*session_, kCompany, InvoicePickList::Selector);
    // Index 3 is the paid-off invoice: credit note 0, part paid 1, posted 2, paid off 3.
    const InvoicePickRow& p = rows[3];
    EXPECT_EQ(0, p.openRecno);
    EXPECT_EQ(rowsWhere("pa002", "pa202", paidOff).size(), 1u);
    EXPECT_LT(0, p.historyRecno);
    EXPECT_EQ("ACME SUPPLY", p.name);
    EXPECT_EQ("R" + paidOff, p.reference);
    // Writes the row as the selector's fixed-width text and parses it back, so the two functions
    // have to agree on each field's position.
    const InvoicePick back = parseInvoicePick(invoiceSelectorResult(&p));
    EXPECT_EQ(p.registerRecno, back.registerRecno);
    EXPECT_EQ(p.historyRecno, back.historyRecno);
    EXPECT_EQ(0, back.openRecno);
    EXPECT_EQ(kSupplier, back.supplier);
    EXPECT_EQ("ACME SUPPLY", back.name);
    // The newest row is the credit note, and its total is listed as a negative amount.
    EXPECT_EQ(money("-100.00"), rows[0].total);
}

TEST_F(InvoicePickListsTest, ASupplierNoLongerOnFileIsListedBlankWithItsRecordNumber) {
    const std::string control = save({.supplier = "GONE"});
    const auto rows = invoicePickRows(*session_, kCompany, InvoicePickList::Selector);
    ASSERT_EQ(1u, rows.size());
    // The supplier shown is blank when no supplier record matches, while registerSupplier keeps
    // the code written in the register. Code that needs the real key has to use the latter.
    EXPECT_EQ("", rows[0].supplier);
    EXPECT_EQ("", rows[0].name);
    EXPECT_EQ("GONE", rows[0].registerSupplier);
    const InvoicePick pick = parseInvoicePick(invoiceSelectorResult(&rows[0]));
    EXPECT_EQ("", pick.supplier);
    // With supplier and name blank, the register record number is what still identifies the picked
    // invoice.
    EXPECT_EQ(rows[0].registerRecno, pick.registerRecno);
}

TEST_F(InvoicePickListsTest, TheWindowsReadOnFromARowInEitherDirection) {
    std::vector<std::string> saved;
    for (int i = 0; i < 5; ++i) saved.push_back(save({}));
    // A starting record number of 0 means from the newest end, and the last argument is the most
    // rows wanted. This reads saved[4] and saved[3].
    const auto first = invoicePickRowsAfter(*session_, kCompany, InvoicePickList::Selector, 0, 2);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(saved[4], first[0].control);
    // Continues after the last row read, saved[3], which isn't repeated. Ten rows are asked for
    // but three remain: saved[2], saved[1] and saved[0].
    const auto next = invoicePickRowsAfter(*session_, kCompany, InvoicePickList::Selector,
                                           first[1].registerRecno, 10);
    ASSERT_EQ(3u, next.size());
    EXPECT_EQ(saved[0], next[2].control);
    // Reading before saved[2] goes towards newer invoices, and the nearest comes first: saved[3],
    // then saved[4]. The order is therefore oldest first, the reverse of the other direction.
    const auto back = invoicePickRowsBefore(*session_, kCompany, InvoicePickList::Selector,
                                            next[0].registerRecno, 10);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(saved[3], back[0].control);
}

// A register written directly, row kinds cycling so that every window
// meets rows both lists leave out, and what each list should hold, newest
// first.
class PickWindowsTest : public InvoicePickListsTest {
  protected:
    // What each list should show, newest first, as "control/reference" strings in the form that
    // shown() produces.
    struct Expected {
        std::vector<std::string> selector, deleteList;
    };

    void appendLine(db::Cursor& lines, bool history, const std::string& company,
                    const std::string& supplier, const std::string& control, int number,
                    const std::string& reference) {
        // The open and history tables share one layout and differ in the field prefix, so the
        // company is pa100 or pa200. The flag picks the prefix alone: the caller must pass the
        // cursor of the matching table.
        const std::string f = history ? "pa2" : "pa1";
        lines.append({{f + "00", Value::character(company)},
                      {f + "01", Value::character(supplier)},
                      {f + "02", Value::character(control)},
                      {f + "03", Value::character(lineNumberText(number))},
                      {f + "04", Value::character(number == 0 ? "INV" : "PAY")},
                      {f + "06", Value::numeric(money(number == 0 ? "10.00" : "-1.00"))},
                      {f + "09", Value::character(reference)}});
    }

    // One invoice of kind `i % 10`; returns the control number and adds
    // it, as "control/reference", to the lists that show it.
    std::string addInvoice(db::Session& session, int i, Expected& expected) {
        // The session is a parameter so that a test can add an invoice as another user. The
        // cursors are opened under names of their own and closed before returning, which lets the
        // next call use the same names.
        db::Cursor& reg = session.use("pa003", "fill_pa003");
        db::Cursor& open = session.use("pa001", "fill_pa001");
        db::Cursor& history = session.use("pa002", "fill_pa002");
        // Control numbers rise with i, so i = 104 gives 2000104 with reference R2000104.
        const std::string control = std::to_string(2000000 + i);
        const std::string reference = "R" + control;
        // The last digit of i decides the kind: 104 is kind 4, a plain open invoice that both
        // lists show.
        const int kind = i % 10;
        const std::string company = kind == 6 ? kOtherCompany : kCompany;
        // Kind 8 has a supplier that isn't on file and kind 9 a second supplier, so the name
        // lookup meets both a miss and a change of supplier between neighbouring rows.
        const std::string supplier = kind == 8 ? "GONE" : kind == 9 ? kOtherSupplier : kSupplier;
        // The day runs from 1 to 28 and starts over, so i = 28 is dated 1 January again. Dates
        // therefore don't follow the register's order, and a list ordered by date would not match
        // the expected one.
        reg.append({{"pa300", Value::character(company)},
                    {"pa301", Value::character(supplier)},
                    {"pa302", Value::character(control)},
                    {"pa303", Value::date(day(2024, 1, 1 + i % 28))},
                    {"pa309", Value::numeric(money("10.00"))},
                    {"pa322", Value::character(kind == 2 ? "*" : "")},
                    {"pa323", Value::character(kind == 7 ? "*" : "")}});
        // The selector leaves out kinds 3, 6 and 7, which gives seven rows in every ten. The
        // delete list starts as false and is set in the default branch alone.
        bool selector = kind != 3 && kind != 6 && kind != 7, deleteList = false;
        switch (kind) {
            case 0:  // paid off: its line in history
                appendLine(history, true, company, supplier, control, 0, reference);
                break;
            case 1:  // part paid
                appendLine(open, false, company, supplier, control, 0, reference);
                appendLine(open, false, company, supplier, control, 1, "");
                break;
            case 3:  // its lines gone
                break;
            // Here the payment has the lower record number, so a reader that took the first line
            // it found would get a blank reference instead of the document line's.
            case 5:  // a later line written before the document line
                appendLine(open, false, company, supplier, control, 1, "");
                appendLine(open, false, company, supplier, control, 0, reference);
                break;
            default:  // open with its document line only (posted for kind 2)
                appendLine(open, false, company, supplier, control, 0, reference);
                // Leaves kinds 4, 8 and 9, three in every ten. Kinds 6 and 7 also reach this
                // branch and get an open line, but their company or their void mark keeps them off
                // both lists.
                deleteList = selector && kind != 2;
        }
        for (const char* alias : {"fill_pa003", "fill_pa001", "fill_pa002"}) session.close(alias);
        const std::string shown = control + "/" + reference;
        // Each new invoice goes to the front, because the register is filled oldest first and the
        // lists run newest first.
        if (selector) expected.selector.insert(expected.selector.begin(), shown);
        if (deleteList) expected.deleteList.insert(expected.deleteList.begin(), shown);
        return control;
    }

    // Writes invoices 0 to rows - 1 in a single transaction and returns what the two lists should
    // then hold.
    Expected fill(int rows) {
        Expected expected;
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < rows; ++i) addInvoice(*session_, i, expected);
        unit.commit();
        return expected;
    }

    // Brings rows into the form of Expected and checks each on the way, so every list read through
    // here also has its record numbers and supplier name verified.
    static std::vector<std::string> shown(const std::vector<InvoicePickRow>& rows) {
        std::vector<std::string> out;
        for (const InvoicePickRow& r : rows) {
            out.push_back(r.control + "/" + r.reference);
            // Passes when exactly one of the two numbers is 0: a listed invoice points to its open
            // line or to its history line, not to both and not to neither.
            EXPECT_NE(r.openRecno == 0, r.historyRecno == 0) << r.control;
            EXPECT_EQ(r.registerSupplier == kSupplier        ? "ACME SUPPLY"
                      : r.registerSupplier == kOtherSupplier ? "DECOR HOUSE"
                                                             : "",
                      r.name)
                << r.control;
        }
        return out;
    }

    // The list read window by window from the newest (or the oldest).
    std::vector<std::string> walk(InvoicePickList list, int n, bool fromOldest) {
        std::vector<std::string> out;
        long long last = 0;
        // The cap ends the loop if the windows never run short, for example because one kept
        // returning the same row. A walk must fit in 1000 windows to read its list whole.
        for (int guard = 0; guard < 1000; ++guard) {
            const auto rows = fromOldest ? invoicePickRowsBefore(*session_, kCompany, list, last, n)
                                         : invoicePickRowsAfter(*session_, kCompany, list, last, n);
            for (const std::string& r : shown(rows)) out.push_back(r);
            // A short window marks the end. When the row count is a multiple of n, one more, empty
            // window ends the walk: 18 rows by 3 take seven reads. This test has to come before
            // rows.back(), which needs at least one row.
            if (int(rows.size()) < n) break;
            last = rows.back().registerRecno;
        }
        return out;
    }
};

TEST_F(PickWindowsTest, WindowsOfAnySizeFromEitherEndReadTheListsRowsInOrder) {
    const Expected expected = fill(61);
    // Six full runs of ten give 3 rows each, and the 61st invoice, of kind 0, adds none. The count
    // guards against an expected list that is empty or too short to prove anything.
    ASSERT_EQ(18u, expected.deleteList.size());
    for (auto& [list, rows] : {std::pair{InvoicePickList::Selector, &expected.selector},
                               std::pair{InvoicePickList::Delete, &expected.deleteList}}) {
        const std::vector<std::string> oldestFirst(rows->rbegin(), rows->rend());
        // The selector holds 43 rows and the delete list 18, so 1, 3 and 7 need many windows while
        // 64 and 1000 take everything in one.
        for (int n : {1, 3, 7, 64, 1000}) {
            SCOPED_TRACE("window of " + std::to_string(n));
            EXPECT_EQ(*rows, walk(list, n, false));
            EXPECT_EQ(oldestFirst, walk(list, n, true));
        }
        EXPECT_EQ(*rows, shown(invoicePickRows(*session_, kCompany, list)));
    }
}

TEST_F(PickWindowsTest, TheWholeListHoldsTheRowsOfItsWindowsUnderEitherDeletedSetting) {
    fill(61);
    // A row of both lists marked deleted: a removed invoice, never listed.
    const long long marked =
        invoicePickRows(*session_, kCompany, InvoicePickList::Delete).at(3).registerRecno;
    {
        // Marks the row through a second cursor and closes it again before the lists are read.
        db::Cursor& reg = session_->use("pa003", "mark");
        reg.go(marked);
        reg.markDeleted();
        session_->close("mark");
    }
    for (bool deleted : {true, false}) {
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(deleted);
        for (InvoicePickList list : {InvoicePickList::Selector, InvoicePickList::Delete}) {
            SCOPED_TRACE(std::string(deleted ? "deleted hidden, " : "deleted shown, ") +
                         (list == InvoicePickList::Selector ? "selector" : "delete list"));
            const std::vector<InvoicePickRow> whole = invoicePickRows(*session_, kCompany, list);
            // One window of 1000 rows covers the list, so the two ways of reading must agree on
            // whole rows, not just on control numbers.
            EXPECT_EQ(invoicePickRowsAfter(*session_, kCompany, list, 0, 1000), whole);
            // Checked separately, because the comparison above would also pass if both readings
            // wrongly listed the deleted invoice.
            EXPECT_FALSE(std::any_of(whole.begin(), whole.end(), [&](const InvoicePickRow& r) {
                return r.registerRecno == marked;
            }));
        }
    }
}

TEST_F(PickWindowsTest, TheWholeListTakesEachDocumentsOwnLinesOnly) {
    const Expected expected = fill(30);
    // Of 30 invoices the delete list starts 2000029, 2000028, 2000024, so this is an ordinary open
    // invoice of the main supplier.
    const InvoicePickRow d = invoicePickRows(*session_, kCompany, InvoicePickList::Delete).at(2);
    {
        // Another company's document of the same supplier and number with
        // two lines, and a history document line beside the open one.
        db::Cursor& open = session_->use("pa001", "more_pa001");
        db::Cursor& history = session_->use("pa002", "more_pa002");
        appendLine(open, false, kOtherCompany, d.registerSupplier, d.control, 0, "OTHER");
        // If this payment line were counted for our company's document, that document would look
        // part paid and drop off the delete list.
        appendLine(open, false, kOtherCompany, d.registerSupplier, d.control, 1, "");
        // The expected reference stays that of the open line, so an open document line takes
        // precedence over one in history.
        appendLine(history, true, kCompany, d.registerSupplier, d.control, 0, "HISTORY");
        session_->close("more_pa001");
        session_->close("more_pa002");
    }
    for (auto& [list, rows] : {std::pair{InvoicePickList::Selector, &expected.selector},
                               std::pair{InvoicePickList::Delete, &expected.deleteList}}) {
        const std::vector<InvoicePickRow> whole = invoicePickRows(*session_, kCompany, list);
        EXPECT_EQ(*rows, shown(whole));
        EXPECT_EQ(invoicePickRowsAfter(*session_, kCompany, list, 0, 1000), whole);
    }
}

TEST_F(PickWindowsTest, AWindowReadsOnPastRowsAnotherUserRemovesOrAddsMeanwhile) {
    const Expected expected = fill(40);
    const auto list = InvoicePickList::Delete;
    const auto first = invoicePickRowsAfter(*session_, kCompany, list, 0, 1);
    ASSERT_EQ(1u, first.size());
    const auto next = invoicePickRowsAfter(*session_, kCompany, list, first[0].registerRecno, 1);
    ASSERT_EQ(1u, next.size());
    // The delete list starts 2000039, 2000038, so the invoice about to disappear is 2000038, the
    // one right after the row where the list stands.
    const std::string removed = next[0].control + "/" + next[0].reference;
    // Another user removes the list's next invoice and its line, and saves
    // a new one, while the list stands at its first row.
    auto other = newSession();
    {
        db::Session::Transaction unit(*other);
        db::Cursor& reg = other->use("pa003", "other_pa003");
        reg.go(next[0].registerRecno);
        reg.markDeleted();
        other->close("other_pa003");
        // The lines go in the same transaction as the register row, so the first session can't
        // come upon a half-removed invoice.
        remove_document_lines(*other, kCompany, next[0].registerSupplier, next[0].control);
        // Collected apart from expected: the new invoice is newer than the row where the list
        // stands, so reading on towards older rows must not meet it.
        Expected added;
        addInvoice(*other, 104, added);
        unit.commit();
    }
    std::vector<std::string> rest;
    // Resumes from a record number that was read before the other user's change, as a screen that
    // is already open would.
    for (long long last = first[0].registerRecno;;) {
        const auto rows = invoicePickRowsAfter(*session_, kCompany, list, last, 2);
        for (const std::string& r : shown(rows)) rest.push_back(r);
        if (rows.size() < 2) break;
        last = rows.back().registerRecno;
    }
    // Skips the first row, which has been read already, and then takes out the removed one,
    // leaving 10 of the 12.
    std::vector<std::string> want(expected.deleteList.begin() + 1, expected.deleteList.end());
    want.erase(std::find(want.begin(), want.end(), removed));
    EXPECT_EQ(want, rest);
    // From the oldest the new invoice comes last, the removed one nowhere.
    const std::vector<std::string> back = walk(list, 3, true);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ("2000104/R2000104", back.back());
    EXPECT_EQ(back.end(), std::find(back.begin(), back.end(), removed));
    // One invoice went and one came, so the count is 12 as before.
    EXPECT_EQ(expected.deleteList.size(), back.size());
}

// The delete list reads a window by walking the register from the row
// asked for; past a few stretches of rows it leaves out (here 2,100 posted
// invoices between two runs of every kind) it reads its rows from the open
// document lines instead. Either way the windows give the whole list in
// order, forward and back, and so does the selector.
TEST_F(PickWindowsTest, ADeleteListThinAmongManyPostedRowsReadsWholeForwardAndBack) {
    Expected expected;
    {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < 20; ++i) addInvoice(*session_, i, expected);
        // 1002 + 10 * k always ends in 2, the posted kind. The last is 21992, below the 30000
        // where the next run starts, so control numbers keep rising in register order.
        for (int k = 0; k < 2100; ++k) addInvoice(*session_, 1002 + 10 * k, expected);
        for (int i = 30000; i < 30020; ++i) addInvoice(*session_, i, expected);
        unit.commit();
    }
    // Four runs of ten give 3 rows each, and the 2,100 posted invoices add none.
    ASSERT_EQ(12u, expected.deleteList.size());
    struct Case {
        InvoicePickList list;
        const std::vector<std::string>* rows;
        std::vector<int> windows;
    };
    // The selector does show posted invoices and so holds 2,128 rows. Windows of 1 would need more
    // reads than walk() allows, hence the larger sizes for that list.
    for (const Case& c : {Case{InvoicePickList::Delete, &expected.deleteList, {1, 5, 64}},
                          Case{InvoicePickList::Selector, &expected.selector, {64, 500}}}) {
        const auto& [list, rows, windows] = c;
        const std::vector<std::string> oldestFirst(rows->rbegin(), rows->rend());
        for (int n : windows) {
            SCOPED_TRACE("window of " + std::to_string(n));
            EXPECT_EQ(*rows, walk(list, n, false));
            EXPECT_EQ(oldestFirst, walk(list, n, true));
        }
    }
}

// Both lists thin among 2,100 rows neither holds (lines gone, another
// company's, void placeholders) between two runs of every kind: past the
// walk's limit each reads its rows through the company's document lines,
// open and for the selector in history. The windows give the whole list in
// order, forward and back.
TEST_F(PickWindowsTest, AListThinAmongManyRowsItLeavesOutReadsWholeForwardAndBack) {
    Expected expected;
    {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < 20; ++i) addInvoice(*session_, i, expected);
        // The three kinds that neither list shows. Added to a multiple of ten they become the last
        // digit, so the loop writes 700 of each in turn.
        const int leftOut[] = {3, 6, 7};
        for (int k = 0; k < 2100; ++k)
            addInvoice(*session_, 1000 + 10 * k + leftOut[k % 3], expected);
        for (int i = 30000; i < 30020; ++i) addInvoice(*session_, i, expected);
        unit.commit();
    }
    // Four runs of ten with 7 rows each. The selector is short here, so even windows of 1 stay
    // within the limit of walk().
    ASSERT_EQ(28u, expected.selector.size());
    ASSERT_EQ(12u, expected.deleteList.size());
    for (auto& [list, rows] : {std::pair{InvoicePickList::Selector, &expected.selector},
                               std::pair{InvoicePickList::Delete, &expected.deleteList}}) {
        const std::vector<std::string> oldestFirst(rows->rbegin(), rows->rend());
        for (int n : {1, 5, 64}) {
            SCOPED_TRACE((list == InvoicePickList::Selector ? "selector, window of "
                                                            : "delete list, window of ") +
                         std::to_string(n));
            EXPECT_EQ(*rows, walk(list, n, false));
            EXPECT_EQ(oldestFirst, walk(list, n, true));
        }
    }
}

TEST_F(InvoicePickListsTest, EachSortOrdersAscendingAndKeepsEqualRowsInTheirOrder) {
    // The record numbers 3, 2, 1 serve as labels and run against the input order, so a sort that
    // broke ties by record number would be noticed.
    std::vector<InvoicePickRow> rows(3);
    rows[0] = {.name = "ZED",
               .control = "1000003",
               .date = day(2024, 5, 1),
               .total = money("50.00"),
               .reference = "B",
               .registerRecno = 3};
    rows[1] = {.name = "ABLE",
               .control = "1000001",
               .date = day(2024, 5, 3),
               .total = money("-20.00"),
               .reference = "C",
               .registerRecno = 2};
    rows[2] = {.name = "ABLE",
               .control = "1000002",
               .date = day(2024, 5, 2),
               .total = money("50.00"),
               .reference = "A",
               .registerRecno = 1};
    // The order expected of each sort, as record numbers. By Amount, -20.00 comes first, and the
    // two rows of 50.00 stay as they came in, 3 before 1. By Name the two ABLE rows likewise stay
    // 2 before 1.
    const struct {
        InvoicePickSort sort;
        std::vector<long long> order;
    } cases[] = {{InvoicePickSort::Amount, {2, 3, 1}},  // the credit note first
                 {InvoicePickSort::Control, {2, 1, 3}},
                 {InvoicePickSort::Date, {3, 1, 2}},
                 {InvoicePickSort::Name, {2, 1, 3}},
                 {InvoicePickSort::Reference, {1, 3, 2}}};
    for (const auto& c : cases) {
        // Each sort starts from the original order, since the outcome for equal rows depends on
        // the order in which they come in.
        std::vector<InvoicePickRow> sorted = rows;
        sortInvoicePickRows(sorted, c.sort);
        std::vector<long long> order;
        for (const InvoicePickRow& r : sorted) order.push_back(r.registerRecno);
        EXPECT_EQ(c.order, order) << int(c.sort);
    }
}

TEST_F(InvoicePickListsTest, TheDeleteRemovesTheInvoiceWithItsCostLinesAndLowersTheRoCost) {
    // Sets the last number given, so that the four saves below take 1000001 to 1000004.
    setCounter(kCompany, "011", 1000000);
    const std::string costed =
        save({.amount = "200.00",
              .lines = {{"6500", "150.00", kStockVin}, {"6500", "50.00", kStockVin}}});
    const std::string ownCost =
        save({.amount = "70.00", .lines = {{"6500", "70.00", kStockVin}}, .vehicleCost = true});
    const std::string credit = save({.creditNote = true, .receivableCustomer = "S-1234567"});
    const std::string kept = save({});
    // A line of another company's invoice of the same control number, in a
    // vehicle stock both companies share.
    session_->use("ve002", "setup")
        .append({{"ve200", Value::character("SEQ1")},
                 {"ve204", Value::character(kOtherSupplier)},
                 {"ve205", Value::numeric(money("9.00"))},
                 {"ve208", Value::character(costed)}});
    session_->close("setup");
    // Two lines of 150.00 and 50.00 raised the R.O. cost from 100.00, while the 70.00 saved with
    // the vehicle cost switch went to ve115 instead.
    EXPECT_EQ(money("300.00"), vehicleField("ve126"));
    EXPECT_EQ(money("20070.00"), vehicleField("ve115"));
    const InvoiceDeleteResult result = deletePickedPayables(
        *session_, kCompany, "", ticked(InvoicePickList::Delete, {costed, ownCost, credit}));
    EXPECT_TRUE(result.refresh);
    EXPECT_TRUE(result.kept.empty());
    EXPECT_EQ(3u, result.deleted.size());
    EXPECT_EQ(money("100.00"), vehicleField("ve126"));    // lowered by 150.00 + 50.00
    EXPECT_EQ(money("20070.00"), vehicleField("ve115"));  // the switch's cost stays
    // The surviving line has the same control number but another supplier, so the control number
    // alone must not decide which cost lines are deleted.
    const auto lines = rowsWhere("ve002", "ve208", costed);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(kOtherSupplier, textOf(lines[0].at("ve204")));
    EXPECT_EQ(1u, rowsWhere("ar001", "ar101", "S-1234567").size());  // the customer's credit stays
    for (const std::string& gone : {costed, ownCost, credit}) {
        EXPECT_TRUE(rowsWhere("pa003", "pa302", gone).empty()) << gone;
        EXPECT_TRUE(rowsWhere("pa001", "pa102", gone).empty()) << gone;
    }
    EXPECT_EQ(1u, rowsWhere("pa003", "pa302", kept).size());
    EXPECT_EQ(1000004, counter(kCompany, "011"));  // no number given back
}

TEST_F(InvoicePickListsTest, AnInvoicePaidOrPostedSinceTheListWasBuiltIsKeptAndNamed) {
    const std::string paid = save({});
    const std::string posted = save({});
    const std::string gone = save({});
    // Taken while all three could still be deleted. The changes that follow make this list
    // outdated, so the delete has to check each invoice again instead of relying on the row.
    const auto list = ticked(InvoicePickList::Delete, {paid, posted, gone});
    add_entry_payment_line(*session_, {kCompany, kSupplier, paid, day(2024, 5, 11), money("10.00"),
                                       "CAN", "CASH", ""});
    mark_register_posted(*session_, kCompany, kSupplier, posted);
    // Removes the third invoice through a fresh list, so the older one now ticks a row that no
    // longer exists.
    deletePickedPayables(*session_, kCompany, "", ticked(InvoicePickList::Delete, {gone}));
    const InvoiceDeleteResult result = deletePickedPayables(*session_, kCompany, "", list);
    // The refused invoices come back in the list's own order, newest first, and the one already
    // gone is reported among them.
    EXPECT_EQ((std::vector<std::string>{gone, posted, paid}), result.kept);
    EXPECT_TRUE(result.deleted.empty());
    // The document line and its payment are both still there, so a refused invoice loses none of
    // its lines.
    EXPECT_EQ(2u, rowsWhere("pa001", "pa102", paid).size());
    EXPECT_EQ(1u, rowsWhere("pa003", "pa302", posted).size());
    EXPECT_NE(std::string::npos, keptPayablesMessage(result.kept).find(paid));
}

TEST_F(InvoicePickListsTest, NothingTickedDeletesNothing) {
    save({});
    const InvoiceDeleteResult result =
        deletePickedPayables(*session_, kCompany, "", ticked(InvoicePickList::Delete, {}));
    // The list passed in does have a row, but unticked. With nothing deleted, the screen isn't
    // told to refresh.
    EXPECT_FALSE(result.refresh);
    EXPECT_EQ(1u, rows("pa003").size());
}

}  // namespace
}  // namespace torq::payables
