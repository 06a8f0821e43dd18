// Taking back a direct cheque from history: the void and the delete, what
// each leaves in the register, the bank items, the supplier total and the
// ledger of the current and the previous year; the cheques refused and why;
// and the windowed list the screen reads them from.
#include "payables/delete_cheque.h"

#include <gtest/gtest.h>

#include "cheques/cheque_history.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "support/delete_cheque_fixture.h"

namespace torq::payables {
namespace {

using ledger::FiscalYear;
using testing::DirectCheque;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kRetained;
using testing::kVendor;
using testing::money;
using testing::textOf;

using DeleteCheque = testing::DeleteChequeTest;

class DeleteChequeEither : public DeleteCheque, public ::testing::WithParamInterface<bool> {};

// Voiding and deleting a current-year cheque of 500.00 both take out its
// bank item, 500.00 of the supplier's paid-this-year and every line of its
// batch with the period totals; the void keeps the row at 0.00.
TEST_P(DeleteChequeEither, ACurrentYearChequeLeavesTheBankItemsSupplierAndLedger) {
    const bool asVoid = GetParam();
    const HistoryCheque c = direct();
    ASSERT_EQ(2u, batchLines("gl003", c.batch)) << "the expense and the bank line";
    ASSERT_EQ(money("500.00"), amountOf(kExpense, "gl107"));
    ASSERT_EQ(money("-500.00"), amountOf(kBank, "gl107"));
    ASSERT_EQ(money("500.00"), paidThisYear(kVendor));
    ASSERT_EQ(1u, rows("gl006").size());

    const DeleteChequeResult r = take(c, asVoid);
    ASSERT_TRUE(r.done) << (r.refusals.empty() ? "" : r.refusals[0].text);
    EXPECT_EQ(FiscalYear::Current, r.year);
    EXPECT_EQ(2, r.linesRemoved);
    EXPECT_EQ(1, r.bankItemsRemoved);
    EXPECT_EQ(0u, batchLines("gl003", c.batch));
    EXPECT_EQ(money("0.00"), amountOf(kExpense, "gl107"));
    EXPECT_EQ(money("0.00"), amountOf(kBank, "gl107"));
    EXPECT_EQ(money("0.00"), amountOf(kRetained, "gl104"));
    EXPECT_EQ(money("0.00"), paidThisYear(kVendor));
    EXPECT_EQ(0u, rows("gl006").size());
    // The lines leave with a blank company and the remover.
    size_t removed = 0;
    for (const auto& line : rows("gl003", true)) {
        if (textOf(line.at("gl308")) != c.batch) continue;
        ++removed;
        EXPECT_TRUE(line.at("_deleted").asBool());
        EXPECT_EQ("", textOf(line.at("gl300")));
        EXPECT_EQ("CLERK", textOf(line.at("gl320")));
    }
    EXPECT_EQ(2u, removed);

    const auto audit = rows("appaudit");
    ASSERT_EQ(1u, audit.size());
    EXPECT_EQ(asVoid ? "VOID" : "DELETE", textOf(audit[0].at("caction")));
    EXPECT_EQ("CLERK", textOf(audit[0].at("cuserid")));

    const auto listed = cheques::chequesByNumberAfter(*session_, kCompany, nullptr, 10, {});
    const auto looked =
        cheques::currentYearCheques(*session_, kCompany, cheques::ChequeOrder::Date, "", {});
    const auto register_ = cheques::historyRegisterLines(*session_, kCompany, {});
    if (asVoid) {
        const auto kept = rows("pa008");
        ASSERT_EQ(1u, kept.size());
        const auto& row = kept[0];
        EXPECT_EQ("{VOID} - ACME SUPPLY", textOf(row.at("pa804")));
        EXPECT_EQ(money("0.00"), row.at("pa808").asDecimal());
        EXPECT_EQ("*", textOf(row.at("pa815")));
        EXPECT_EQ("1001", textOf(row.at("pa802")));
        EXPECT_EQ(kVendor, textOf(row.at("pa801")));
        EXPECT_EQ("20240312", textOf(row.at("pa803")));
        for (const char* emptied :
             {"pa805", "pa806", "pa807", "pa810", "pa811", "pa813", "pa814", "pa816"})
            EXPECT_EQ("", textOf(row.at(emptied))) << emptied;
        EXPECT_EQ(money("0"), row.at("pa812").asDecimal());
        ASSERT_EQ(1u, listed.size());
        EXPECT_EQ("(ACME1) {VOID} - ACME SUPPLY", listed[0].payee);
        EXPECT_EQ(money("0.00"), listed[0].amount);
        EXPECT_EQ(1u, looked.size());
        EXPECT_EQ(1u, register_.size());
        // Chosen again, it is no cheque to take back.
        EXPECT_FALSE(history_cheque(*session_, kCompany, listed[0].recno));
    } else {
        EXPECT_EQ(0u, rows("pa008").size());
        EXPECT_TRUE(listed.empty());
        EXPECT_TRUE(looked.empty());
        EXPECT_TRUE(register_.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(VoidOrDelete, DeleteChequeEither, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Void" : "Delete"; });

// A previous-year cheque: the expense's earnings come out of retained
// earnings' brought-forward value, the bank line's out of the bank's own.
TEST_F(DeleteCheque, APreviousYearChequeMovesRetainedEarningsAndTheBanksBroughtForward) {
    const HistoryCheque c =
        direct({.year = FiscalYear::Previous, .period = 5, .date = Date::fromYmd(2023, 5, 10)});
    ASSERT_EQ(2u, batchLines("gl004", c.batch));
    const Decimal expensePeriod = amountOf(kExpense, "gl121");
    const Decimal bankPeriod = amountOf(kBank, "gl121");
    const Decimal retained = amountOf(kRetained, "gl104");
    const Decimal bankForward = amountOf(kBank, "gl104");
    const Decimal expenseForward = amountOf(kExpense, "gl104");
    const Decimal paid = paidThisYear(kVendor);

    const DeleteChequeResult r = take(c, false);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(FiscalYear::Previous, r.year);
    EXPECT_EQ(0u, rows("pa008").size());
    EXPECT_EQ(0u, rows("gl006").size());
    EXPECT_EQ(0u, batchLines("gl004", c.batch));
    EXPECT_EQ(paid - money("500.00"), paidThisYear(kVendor));
    EXPECT_EQ(expensePeriod - money("500.00"), amountOf(kExpense, "gl121"));
    EXPECT_EQ(retained - money("500.00"), amountOf(kRetained, "gl104"));
    EXPECT_EQ(bankPeriod + money("500.00"), amountOf(kBank, "gl121"));
    EXPECT_EQ(bankForward + money("500.00"), amountOf(kBank, "gl104"));
    EXPECT_EQ(expenseForward, amountOf(kExpense, "gl104"));
    EXPECT_EQ(money("0.00"), amountOf(kRetained, "gl104"));
    EXPECT_EQ(money("0.00"), amountOf(kBank, "gl104"));
}

// What the screen passes over without a word: a row without a batch, a
// void row; and a batch of the next year, which neither year holds.
TEST_F(DeleteCheque, ChequesWithoutABatchVoidOnesAndNextYearBatchesAreNotTaken) {
    const HistoryCheque c = direct();
    {
        db::Cursor& pa008 = session_->use("pa008", "edit");
        pa008.go(c.recno);
        pa008.replace("pa814", Value::character(""));
        session_->close("edit");
    }
    EXPECT_FALSE(history_cheque(*session_, kCompany, c.recno)) << "no batch";
    {
        db::Cursor& pa008 = session_->use("pa008", "edit");
        pa008.go(c.recno);
        pa008.replace({{"pa814", Value::character(c.batch)}, {"pa815", Value::character("*")}});
        session_->close("edit");
    }
    EXPECT_FALSE(history_cheque(*session_, kCompany, c.recno)) << "void";
    EXPECT_FALSE(history_cheque(*session_, "ABCD", c.recno)) << "another company's";

    const HistoryCheque next = direct({.number = "1002",
                                       .year = FiscalYear::Future,
                                       .period = 2,
                                       .date = Date::fromYmd(2025, 2, 3)});
    EXPECT_FALSE(cheque_batch_year(*session_, kCompany, next.batch));
    EXPECT_EQ(FiscalYear::Current, cheque_batch_year(*session_, kCompany, c.batch));
    const size_t items = rows("gl006").size();
    const Decimal paid = paidThisYear(kVendor);
    const DeleteChequeResult r = take(next, true);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.refusals.size());
    EXPECT_EQ(2u, batchLines("gl007", next.batch));
    EXPECT_EQ(items, rows("gl006").size());
    EXPECT_EQ(paid, paidThisYear(kVendor));
    EXPECT_EQ("ACME SUPPLY", textOf(rows("pa008").at(1).at("pa804")));
    EXPECT_TRUE(rows("appaudit").empty());
}

// A payee who is no supplier changes no supplier total.
TEST_F(DeleteCheque, APayeeWhoIsNoSupplierChangesNoSupplierTotal) {
    direct({.number = "900"});
    const Decimal paid = paidThisYear(kVendor);
    const HistoryCheque c = direct({.supplier = "", .payee = "CITY OF HALIFAX"});
    EXPECT_TRUE(take(c, true).done);
    EXPECT_EQ(paid, paidThisYear(kVendor));
    EXPECT_EQ("{VOID} - CITY OF HALIFAX", textOf(rows("pa008").at(1).at("pa804")));
}

// The bank item is the cheque's own, found by its sync id: a second item
// alike (kind, date, amount, number) stays. An item ticked or cleared in
// the bank reconciliation refuses the take-back; so does what the ledger's
// batch deletion refuses. Nothing is written then.
TEST_F(DeleteCheque, TheOwnBankItemGoesAndRefusalsLeaveEverything) {
    const HistoryCheque c = direct();
    bankItem(c.syncId + 50, "1001", "500.00");
    ASSERT_EQ(2u, rows("gl006").size());

    struct Case {
        const char* name;
        std::function<void()> set, reset;
        const char* message;
    };
    auto bankState = [&](const char* state) {
        return [this, state] {
            db::Cursor& gl006 = session_->use("gl006", "edit");
            gl006.goTop();
            gl006.replace("gl608", Value::character(state));
            session_->close("edit");
        };
    };
    const Case cases[] = {
        {"cleared", bankState("*"), bankState(" "), "TICKED OR CLEARED"},
        {"ticked", bankState("X"), bankState(" "), "TICKED OR CLEARED"},
        {"closed period", [&] { setField("gl008", "", "gl803", Value::logical(true)); },
         [&] { setField("gl008", "", "gl803", Value::logical(false)); }, "FISCAL PERIOD #3"},
        {"locked account",
         [&] { setField("gl001", kExpense, "gl1d9", Value::numeric(Decimal::fromInt(3))); },
         [&] { setField("gl001", kExpense, "gl1d9", Value::numeric(Decimal::fromInt(0))); }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.set();
        const DeleteChequeResult r = take(c, true);
        EXPECT_FALSE(r.done);
        ASSERT_EQ(1u, r.refusals.size());
        EXPECT_NE(std::string::npos, r.refusals[0].text.find(k.message)) << r.refusals[0].text;
        EXPECT_EQ("ACME SUPPLY", textOf(rows("pa008").at(0).at("pa804")));
        EXPECT_EQ(2u, rows("gl006").size());
        EXPECT_EQ(2u, batchLines("gl003", c.batch));
        EXPECT_EQ(money("500.00"), paidThisYear(kVendor));
        EXPECT_TRUE(rows("appaudit").empty());
        k.reset();
    }

    ASSERT_TRUE(take(c, false).done);
    const auto kept = rows("gl006");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(c.syncId + 50, kept[0].at("gl609").asDecimal().scaled(0));
}

// Another user holding a line of the cheque's batch refuses the take-back
// in the ledger's words, and nothing changes; once the line is free it goes.
TEST_F(DeleteCheque, ABatchLineHeldByAnotherUserIsRefusedAsBeingModified) {
    const HistoryCheque c = direct();
    auto other = newSession();
    db::Cursor& held = other->use("gl003", "held");
    held.goTop();
    while (!held.eof() && utf8::trimmed(held.text("gl308")) != utf8::trimmed(c.batch)) held.skip();
    ASSERT_FALSE(held.eof());
    ASSERT_TRUE(held.lock());
    const DeleteChequeResult r = take(c, true);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.refusals.size());
    EXPECT_NE(std::string::npos, r.refusals[0].text.find("G/L BATCH # " + utf8::trimmed(c.batch) +
                                                         " IS BEING MODIFIED BY ANOTHER USER"))
        << r.refusals[0].text;
    EXPECT_EQ("ACME SUPPLY", textOf(rows("pa008").at(0).at("pa804")));
    EXPECT_EQ(2u, batchLines("gl003", c.batch));
    EXPECT_EQ(money("500.00"), paidThisYear(kVendor));
    EXPECT_TRUE(rows("appaudit").empty());
    held.unlock();
    other.reset();
    EXPECT_TRUE(take(c, true).done);
}

// The cheque as noted is what goes: taken once, a second take-back of the
// same noted cheque is refused and changes nothing more.
TEST_F(DeleteCheque, TheSecondTakeBackOfOneChequeIsRefused) {
    const HistoryCheque c = direct();
    direct({.number = "1002", .amount = "40.00"});
    ASSERT_TRUE(take(c, true).done);
    const DeleteChequeResult again = take(c, true);
    EXPECT_FALSE(again.done);
    ASSERT_EQ(1u, again.refusals.size());
    EXPECT_NE(std::string::npos, again.refusals[0].text.find("MEANWHILE"));
    EXPECT_EQ(money("40.00"), paidThisYear(kVendor));
    EXPECT_EQ(1u, rows("gl006").size());
    EXPECT_EQ(1u, rows("appaudit").size());
}

TEST_F(DeleteCheque, TheVoidQuestionNamesTheChequeAndPayee) {
    HistoryCheque c;
    c.number = "1001";
    c.payee = "ACME SUPPLY";
    EXPECT_EQ(
        "DO YOU WISH TO SAVE CHECK #1001 {ACME SUPPLY} AS VOID?\n"
        "( NOTE: VOID CHECKS REMAIN IN THE REGISTER OF HISTORY CHECKS )",
        voidQuestion(c));
}

// The list by cheque number from the highest, read a window at a time:
// windows join into the whole list, equal numbers the later row first,
// other companies' rows left out, a payroll cheque masked but keeping its
// place.
TEST_F(DeleteCheque, TheListReadsByNumberDescendingAWindowAtATime) {
    const char* numbers[] = {"1003", "1001", "1005", "1002", "1005", "1004", "0999"};
    for (const char* n : numbers)
        direct({.number = n,
                .amount = "10.00",
                .stub = std::string(n) == "1002" ? "SALARY\rNET PAY" : ""});
    {
        db::Cursor& pa008 = session_->use("pa008", "edit");
        pa008.append({{"pa800", Value::character("ABCD")}, {"pa802", Value::character("2000")}});
        session_->close("edit");
    }
    const std::vector<cheques::ChequeListRow> whole =
        cheques::chequesByNumberAfter(*session_, kCompany, nullptr, 100, {});
    std::string order;
    for (const cheques::ChequeListRow& r : whole)
        order += r.number + "@" + std::to_string(r.place) + " ";
    EXPECT_EQ("1005@5 1005@3 1004@6 1003@1 1002@4 1001@2 0999@7 ", order);
    EXPECT_EQ(0, whole[4].recno);
    EXPECT_EQ("* PAYROLL *", whole[4].payee);
    EXPECT_EQ(money("0"), whole[4].amount);

    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        std::vector<cheques::ChequeListRow> joined;
        for (;;) {
            auto part = cheques::chequesByNumberAfter(
                *session_, kCompany, joined.empty() ? nullptr : &joined.back(), n, {});
            joined.insert(joined.end(), part.begin(), part.end());
            if (static_cast<int>(part.size()) < n) break;
        }
        ASSERT_EQ(whole.size(), joined.size());
        for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i].place, joined[i].place);
    }
    const cheques::PayrollView sees{true, false, false};
    EXPECT_EQ(4, cheques::chequesByNumberAfter(*session_, kCompany, nullptr, 100, sees)[4].recno);
    const cheques::PayrollView supervisor{false, false, true};
    EXPECT_EQ(4,
              cheques::chequesByNumberAfter(*session_, kCompany, nullptr, 100, supervisor)[4].recno)
        << "the caller decides who sees payroll cheques";
}

}  // namespace
}  // namespace torq::payables
