// Reconciling a bank account: the three lists, Update and Close with the
// states they write, the closed reconciliation kept in gl006h, and the
// refusal to write over items other users changed meanwhile.
#include "ledger/bank_reconcile.h"

#include <gtest/gtest.h>

#include "ledger/tests/support/bank_rec_company.h"

namespace torq::ledger {
namespace {

using namespace bank_testing;
using testing::textOf;

// Adds to the shared company the helpers that list items, show them as text and look into gl006
// directly. The direct look uses an alias of its own, "look", and closes it before returning, so
// the calls under test do not find it open.
class BankReconcileTest : public BankRecCompany {
  protected:
    // An empty date text gives an empty Date, and an empty bank asks for the items of every bank.
    std::vector<ReconcileItem> listed(const char* bank = kBank, const char* asOf = "2025-03-31") {
        return reconcileItems(*session_, kCompany, bank, *asOf ? day(asOf) : Date());
    }
    // Each listed item as "list tick kind shown-amount".
    static std::vector<std::string> shown(const std::vector<ReconcileItem>& items) {
        std::vector<std::string> out;
        for (const ReconcileItem& i : items)
            out.push_back(std::string(i.list == ReconcileList::Debit    ? "D"
                                      : i.list == ReconcileList::Credit ? "C"
                                                                        : "H") +
                          (i.ticked ? "x " : "  ") + i.kind + " " + i.shownAmount().toString(2));
        return out;
    }
    // Each item of gl006 (live ones) as "state gl611 amount".
    std::map<long long, std::string> states() {
        // Keyed by record number. The state is read padded, so a blank one still takes up one
        // character: the state is at position 0 and gl611, when filled, at positions 2 to 9. The
        // prefix checks in the tests rely on this.
        std::map<long long, std::string> out;
        db::Cursor& c = session_->use("gl006", "look");
        for (c.goTop(); !c.eof(); c.skip())
            out[c.recno()] =
                c.padded("gl608") + " " + textOf(c.value("gl611")) + " " + textOf(c.value("gl605"));
        session_->close("look");
        return out;
    }
    // The record number picks the row directly, so the tests depend on the order in which the
    // items were added.
    void setItemField(long long recno, const char* field, const Value& v) {
        db::Cursor& c = session_->use("gl006", "look");
        c.go(recno);
        c.replace(field, v);
        session_->close("look");
    }
    // Gives the first item with that amount, so the amounts a test asks for must be unique in its
    // list. Callers use the pointer without a check; an amount that is not listed records a
    // failure and gives null.
    static ReconcileItem* find(std::vector<ReconcileItem>& items, const char* amount) {
        for (ReconcileItem& i : items)
            if (i.amount.toString(2) == amount) return &i;
        ADD_FAILURE() << amount;
        return nullptr;
    }
};

// State "*" puts an item in the history list whatever its direction; the others go to debit or
// credit. Both "+" and "*" items come ticked. A transfer goes by its amount: 100.00 is a debit and
// 0.00 a credit. A kind the program does not know is listed as a debit. The item of 2025-04-01 is
// left out although it is saved with "+", and the blank states come before "+" and "+" before "*".
TEST_F(BankReconcileTest, TheListsTakeTheItemsUpToTheDateByStateAndDirection) {
    item(kCompany, "SERVICE CHARGES", "2025-03-20", "9.00", kBank, "", "", "", "*");
    item(kCompany, "TRANSFERS", "2025-03-21", "-150.00", kBank, "", "", "", "*");
    item(kCompany, "TRANSFERS", "2025-03-22", "0.00", kBank);
    item(kCompany, "UNKNOWN KIND", "2025-03-23", "1.00", kBank);
    item(kCompany, "SERVICE CHARGES", "2025-04-01", "8.00", kBank, "", "", "", "+");
    EXPECT_EQ(
        (std::vector<std::string>{"D  OUTSTANDING CHECK 480.25", "D  OUTSTANDING CHECK 119.75",
                                  "D  SERVICE CHARGES 25.00", "D  TRANSFERS 100.00",
                                  "C  TRANSFERS 0.00", "D  UNKNOWN KIND 1.00",
                                  "C  DEPOSIT RECEIVED BY BANK 1250.00", "C  EARNED INTEREST 3.15",
                                  "Dx SERVICE CHARGES 7.00", "Hx DEPOSIT RECEIVED BY BANK 500.00",
                                  "Hx SERVICE CHARGES 9.00", "Hx TRANSFERS -150.00"}),
        shown(listed()));
    EXPECT_TRUE(listed(kBank, "").empty()) << "no as-of date lists nothing";
    EXPECT_EQ(listed(kBank).size() + 2, listed("").size()) << "every bank: 1010's two items more";
}

// The tick decides the new state. Ticked items become "+" on Update, and "*" with the as-of date
// in gl611 on Close. Unticked items become blank, except history items, which step back to "+"
// either way. A history item left ticked stays "*" and keeps its old date.
TEST_F(BankReconcileTest, UpdateAndCloseWriteTheStatesOfTheStateTable) {
    item(kCompany, "SERVICE CHARGES", "2025-03-20", "9.00", kBank, "", "", "", "*");
    // Only the record number is kept from here. The loop rebuilds the company and adds the same
    // two items in the same order, so the number fits there as well.
    const long long late =
        item(kCompany, "SERVICE CHARGES", "2025-04-01", "8.00", kBank, "", "", "", "+");
    const struct {
        const char* amount;
        bool tick;
        // These are prefixes of the text from states(). "+" checks the state alone and "*
        // 20250331" the state with its date; in "  " the second blank is only the separator.
        const char* afterUpdate;
        const char* afterClose;
    } cases[] = {
        {"25.00", true, "+", "* 20250331"},  // " " ticked
        {"119.75", false, "  ", "  "},       // " " unticked
        {"7.00", true, "+", "* 20250331"},   // "+" ticked
        {"1250.00", false, "  ", "  "},      // " " unticked (credit)
        {"500.00", true, "*", "*"},          // "*" ticked
        {"9.00", false, "+", "+"},           // "*" unticked: "+", gl611 kept
    };
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "update");
        TearDown();
        SetUp();
        item(kCompany, "SERVICE CHARGES", "2025-03-20", "9.00", kBank, "", "", "", "*");
        item(kCompany, "SERVICE CHARGES", "2025-04-01", "8.00", kBank, "", "", "", "+");
        // Record 9 is the closed deposit of 500.00. It gets a date different from the as-of date,
        // so that overwriting gl611 would show.
        setItemField(9, "gl611", Value::date(day("2025-02-28")));
        std::vector<ReconcileItem> items = listed();
        // Only the ticks in the list change here; nothing is written until the call below. Items
        // without a row in the table keep the tick they were listed with.
        for (const auto& c : cases) find(items, c.amount)->ticked = c.tick;
        ReconcileClosing closingRow{kBank, day("2025-03-31"), 3, Decimal::parse("9228.15"),
                                    Decimal::parse("10000.00")};
        const ReconcileWrite w = closing
                                     ? close_reconciliation(*session_, kCompany, items, closingRow)
                                     : update_reconciliation(*session_, items);
        ASSERT_TRUE(w.written);
        EXPECT_EQ(0, w.changedByOthers);
        // The count covers the whole list, including items whose state stays the same.
        EXPECT_EQ(int(items.size()), w.items);
        const auto after = states();
        for (const auto& c : cases) {
            const ReconcileItem* i = find(items, c.amount);
            const std::string& s = after.at(i->recno);
            const std::string want = closing ? c.afterClose : c.afterUpdate;
            // Compares only as many characters as the expected text has, so the amount at the end
            // does not matter.
            EXPECT_EQ(want, s.substr(0, want.size())) << c.amount << ": " << s;
        }
        // gl611 of a history item is kept, of an item not closed untouched.
        EXPECT_EQ("20250228", after.at(9).substr(2, 8));
        EXPECT_EQ("+", after.at(late).substr(0, 1)) << "an item after the date is not listed";
        const auto history = rows("gl006h");
        // Only Close adds a row to gl006h.
        ASSERT_EQ(closing ? 1u : 0u, history.size());
        if (closing) {
            EXPECT_EQ("ABC|1000|20250331|3|9228.15|10000.00",
                      textOf(history[0].at("gl600")) + "|" + textOf(history[0].at("gl601")) + "|" +
                          textOf(history[0].at("gl602")) + "|" + textOf(history[0].at("gl603")) +
                          "|" + textOf(history[0].at("gl604")) + "|" +
                          textOf(history[0].at("gl605")));
        }
    }
}

// State, bank, date and amount are compared with what was listed, and the row must still exist.
// One item that differs stops the write for the entire list, for Update and Close alike.
TEST_F(BankReconcileTest, ItemsOtherUsersChangedSinceTheyWereListedStopEveryWrite) {
    const struct {
        const char* what;
        const char* field;  // null: the row is deleted
        Value value;
    } cases[] = {
        {"state", "gl608", Value::character("+")},
        {"bank", "gl607", Value::character(kSecondBank)},
        {"date", "gl602", Value::date(day("2025-03-01"))},
        {"amount", "gl605", num("26.00")},
        {"deleted", nullptr, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool closing : {false, true}) {
            TearDown();
            SetUp();
            // The list has to be taken before the other session writes; otherwise it would already
            // hold the change and nothing would differ.
            std::vector<ReconcileItem> items = listed();
            for (ReconcileItem& i : items) i.ticked = true;
            {
                // A second session plays the other user. Its block ends before this session
                // writes.
                auto other = newSession();
                db::Cursor& row = other->use("gl006", "look");
                row.go(find(items, "25.00")->recno);
                if (c.field)
                    row.replace(c.field, c.value);
                else
                    row.markDeleted();
                other->close("look");
            }
            // Taken after the other user's change, so the comparison below shows that the refused
            // write itself altered nothing.
            const auto before = states();
            const ReconcileWrite w =
                closing ? close_reconciliation(*session_, kCompany, items,
                                               {kBank, day("2025-03-31"), 3, {}, {}})
                        : update_reconciliation(*session_, items);
            EXPECT_FALSE(w.written);
            EXPECT_EQ(1, w.changedByOthers);
            EXPECT_EQ(before, states());
            EXPECT_TRUE(rows("gl006h").empty());
        }
    }
    EXPECT_EQ("1 ITEMS WERE CHANGED BY OTHER USERS.", changedByOthersText(1));
}

// Both closes use the same list, read before either of them. The first turns the blank and "+"
// items into "*", so the second finds them different from the list and refuses.
TEST_F(BankReconcileTest, ASecondCloseOfTheSameItemsWritesNothing) {
    std::vector<ReconcileItem> items = listed();
    for (ReconcileItem& i : items) i.ticked = true;
    const ReconcileClosing closing{kBank, day("2025-03-31"), 3, {}, {}};
    auto other = newSession();
    EXPECT_TRUE(close_reconciliation(*other, kCompany, items, closing).written);
    const ReconcileWrite second = close_reconciliation(*session_, kCompany, items, closing);
    EXPECT_FALSE(second.written);
    // The list has eight items, so seven are counted as changed.
    EXPECT_EQ(int(items.size()) - 1, second.changedByOthers)
        << "every item but the history one, which stays \"*\"";
    EXPECT_EQ(1u, rows("gl006h").size());
}

// Unticking a closed item does not make it outstanding at once. It is saved as "+", and the next
// load lists it by direction, ticked: this deposit moves from history to credit.
TEST_F(BankReconcileTest, AnUntickedHistoryItemComesBackTickedInItsDirectionsList) {
    setItemField(9, "gl611", Value::date(day("2025-02-28")));
    Reconciliation state(kCompany, {kBank, 3, day("2025-03-31")}, Decimal());
    state.load(*session_);
    ASSERT_EQ(1u, state.rows(ReconcileList::History).size());
    state.setTick(9, false);
    // The comparison is with the ticks as loaded, so the load after the update brings it back to
    // false.
    EXPECT_TRUE(state.ticksChanged());
    ASSERT_TRUE(state.update(*session_).written);
    // The state steps back to "+", but the date of the earlier closing stays in gl611.
    EXPECT_EQ("+ 20250228 500.00", states().at(9));
    state.load(*session_);
    EXPECT_FALSE(state.ticksChanged());
    EXPECT_TRUE(state.rows(ReconcileList::History).empty());
    const ReconcileItem* back = state.item(9);
    // item() gives null for a record that is not listed, so this comes before the uses below.
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(ReconcileList::Credit, back->list);
    EXPECT_TRUE(back->ticked);
}

// A Close that closes no item still writes the states and adds a row to gl006h, even when that
// bank and date already have one.
TEST_F(BankReconcileTest, CloseWithNothingTickedStillKeepsTheReconciliationEachTime) {
    Reconciliation state(kCompany, {kBank, 3, day("2025-03-31")}, Decimal::parse("1.00"));
    for (int close = 1; close <= 2; ++close) {
        SCOPED_TRACE(close);
        // Each round lists again. The first close changed the states, and a list from before it
        // would be refused.
        state.load(*session_);
        state.untickAll(ReconcileList::Debit);
        state.untickAll(ReconcileList::Credit);
        state.untickAll(ReconcileList::History);
        state.recalculate(*session_);
        const ReconcileWrite w = state.close(*session_);
        ASSERT_TRUE(w.written);
        EXPECT_EQ(0, w.closed);
        const auto after = states();
        EXPECT_EQ(" ", after.at(8).substr(0, 1)) << "the saved charge is outstanding again";
        // The deposit needs two rounds: "*" unticked gives "+", then "+" unticked gives blank.
        EXPECT_EQ(close == 1 ? "+" : " ", after.at(9).substr(0, 1))
            << "the closed deposit is saved, then outstanding";
        EXPECT_EQ(size_t(close), rows("gl006h").size());
    }
    // gl605 keeps the book balance and gl604 the balance the reconciliation was started with.
    EXPECT_EQ("10000.00", textOf(rows("gl006h")[1].at("gl605")));
    EXPECT_EQ("1.00", textOf(rows("gl006h")[1].at("gl604")));
    // A match needs the same company, bank and exact date; one day earlier or an empty date finds
    // nothing.
    const struct {
        const char* bank;
        const char* date;
        bool found;
    } cases[] = {{kBank, "2025-03-31", true},
                 {kSecondBank, "2025-03-31", false},
                 {kBank, "2025-03-30", false},
                 {kBank, "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.found, reconciliationOnFile(*session_, kCompany, c.bank,
                                                *c.date ? day(c.date) : Date()))
            << c.bank << " " << c.date;
    EXPECT_FALSE(reconciliationOnFile(*session_, kOtherCompany, kBank, day("2025-03-31")));
}

// The difference is the given balance plus deposits less outstanding cheques, minus the book
// balance with the added or deducted items. Unticked items count as outstanding. As listed:
// 9228.15 + 1250.00 - 600.00 = 9878.15, and 10000.00 - 121.85 = 9878.15, so the difference is
// 0.00.
TEST_F(BankReconcileTest, TheFiguresFollowTheTicksAndAReorderKeepsThem) {
    Reconciliation state(kCompany, {kBank, 3, day("2025-03-31")}, Decimal::parse("9228.15"));
    state.load(*session_);
    const auto text = [](const ReconciliationFigures& f) {
        return f.bookBalance.toString(2) + " " + f.outstandingCheques.toString(2) + " " +
               f.deposits.toString(2) + " " + f.addedDeducted.toString(2) + " " +
               f.difference.rounded(2).toString(2);
    };
    // The same figures worked out straight from the tables, to compare with those of the loaded
    // state before any tick changes.
    const ReconciliationFigures table =
        get_reconciliation(*session_, kCompany, {kBank, 3, day("2025-03-31")},
                           Decimal::parse("9228.15"));
    EXPECT_EQ(text(table), text(state.recalculate(*session_)));
    std::vector<long long> reversed;
    // Inserting at the front turns the order of the debit list around.
    for (const ReconcileItem& i : state.rows(ReconcileList::Debit)) reversed.insert(reversed.begin(), i.recno);
    for (long long recno : reversed) state.setTick(recno, true);
    // Only the order changes. The figures below still have every debit ticked.
    state.reorder(ReconcileList::Debit, reversed);
    EXPECT_EQ(reversed.front(), state.rows(ReconcileList::Debit).front().recno);
    // With the debits ticked no cheque is outstanding: 9228.15 + 1250.00 = 10478.15 against
    // 10000.00 + 3.15 = 10003.15, which leaves 475.00.
    EXPECT_EQ("10000.00 0.00 1250.00 3.15 475.00", text(state.recalculate(*session_)));
    state.untickAll(ReconcileList::Debit);
    // The cheques return as 480.25 + 119.75 = 600.00, and the other debits give 3.15 - 25.00 -
    // 100.00 - 7.00 = -128.85. The 7.00 left over is the saved charge, which had been ticked when
    // listed.
    EXPECT_EQ("10000.00 600.00 1250.00 -128.85 7.00", text(state.recalculate(*session_)));
    // Record 8 is that charge, the only debit that was listed ticked.
    state.setTick(8, true);
    EXPECT_EQ(text(table), text(state.recalculate(*session_)));
    EXPECT_FALSE(state.ticksChanged()) << "every tick as listed again";
    EXPECT_FALSE(state.setTick(7, true)) << "an item after the date is not listed";
}

// A zero difference leaves out the second line. Otherwise the amount is shown with two decimals,
// 1234.5 as 1234.50, and a minus sign stands after the dollar sign.
TEST_F(BankReconcileTest, TheCloseQuestionShowsADifferenceOtherThanZero) {
    const struct {
        const char* difference;
        const char* text;
    } cases[] = {
        {"0.00", "ARE YOU SURE YOU WANT TO UPDATE (CLOSE) BANK RECONCILIATION RECORDs?"},
        {"-12.50",
         "ARE YOU SURE YOU WANT TO UPDATE (CLOSE) BANK RECONCILIATION RECORDs?\n   (+/- "
         "Difference: $-12.50)"},
        {"1234.5",
         "ARE YOU SURE YOU WANT TO UPDATE (CLOSE) BANK RECONCILIATION RECORDs?\n   (+/- "
         "Difference: $1234.50)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, closeQuestion(Decimal::parse(c.difference))) << c.difference;
}

}  // namespace
}  // namespace torq::ledger
