// The void of a posted payroll cheque: the history row leaves every
// year-to-date reading, the employee's totals, the register row and the bank
// item follow, a reconciled item refuses, a direct deposit's summary item is
// lowered, and the whole lands in one unit.
#include <gtest/gtest.h>

#include "cheques/cheque_registers.h"
#include "framework/app_ids.h"
#include "payroll/cheque_void.h"
#include "payroll/history_edit.h"
#include "payroll/pay_stub.h"
#include "payroll/payroll_history.h"
#include "platform/db/cursor.h"
#include "support/cheque_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// A second payroll file for kFirst, posted after kChequeFile and never paid. It gives the first
// test a later pay stub whose year to date has an earlier row to count, and its register number
// bounds the year-to-date reading.
constexpr const char* kLaterFile = "700200";
constexpr const char* kLaterRegister = "200200";

class PayrollChequeVoidTest : public ChequeRunTest {
  protected:
    // A void also writes an audit row, so the audit and id tables are declared on top of the
    // payroll catalogue. The tests read that row back from appaudit.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payrollCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }

    // The five lines of kChequeFile with kFirst's carrying contributions
    // and a loan repayment, posted and paid by `start`.
    void postAndPay(const std::string& start) {
        std::vector<TestLine> lines = fiveLines();
        // The amounts balance, 500.00 - 20.00 - 8.00 = 472.00, so the net pay is also the amount
        // the cheque or deposit is written for.
        lines[0].values = {{"py405", amount("500.00")},
                           {"py417", amount("20.00")},
                           {"py419", amount("8.00")},
                           {"py408", amount("472.00")}};
        postFile(kChequeFile, kChequeRegister, lines);
        // The parental insurance and the loan repayment as their posting
        // leaves them (the fixture's chart has no accounts for them).
        db::Cursor& history = session_->use("py005", "fixture_history");
        for (history.goTop(); !history.eof(); history.skip())
            if (history.text("py502") == kFirst)
                history.replace({{"py579", amount("2.00")}, {"py541", amount("5.00")}});
        session_->close("fixture_history");
        // The employee's totals are set to agree with the history row changed above. When the void
        // takes that row back, py1e4 falls from 2.00 to 0.00 and py142 rises from 95.00 by the
        // 5.00 of py541 to 100.00.
        setEmployee(kFirst, {{"py1e4", amount("2.00")}, {"py142", amount("95.00")}});
        // ASSERT_TRUE needs a function returning void and leaves only this helper, so a calling
        // test runs on after a failure here.
        ASSERT_TRUE(run(start).updated);
    }

    // Looks through the cheques still open to a void, at most ten, which covers the five lines of
    // the file. An employee who is not offered is recorded as a failure and an empty cheque is
    // returned, since a function with a result cannot use ASSERT.
    VoidableCheque offeredLine(const std::string& employee) {
        for (const VoidableCheque& c : voidableChequesAfter(*session_, kCompany, kChequeFile, "", 10))
            if (c.employee == employee) return c;
        ADD_FAILURE() << employee << " is not offered";
        return {};
    }

    // The line is looked up among the offered cheques at each call, so a line already voided
    // cannot be sent again through here. The year sets only today's date: 2025 makes the 2024 pay
    // one of an earlier year.
    ChequeVoidResult voidLine(const std::string& employee, int year = 2024,
                              const std::string& user = "SUPERVISOR") {
        ChequeVoidRequest r;
        r.company = kCompany;
        r.user = user;
        r.payrollNumber = kChequeFile;
        r.lineRecno = offeredLine(employee).lineRecno;
        r.today = Date::fromYmd(year, 6, 20);
        return void_payroll_cheque(*session_, r);
    }

    Decimal employeeField(const std::string& field) {
        return rowsWhere("py001", "py101", kFirst).at(0).at(field).asDecimal();
    }
    // Takes the first history row of the employee. After the later file is posted kFirst has two,
    // and the first test counts on this being the row of kChequeFile.
    std::string historyMark(const std::string& employee) {
        return textOf(rowsWhere("py005", "py502", employee).at(0).at("py548"));
    }
    // What every reader of the year to date counts of kFirst's pension.
    Decimal yearToDatePension() {
        // The later register's own row stays out of the sum. With both files posted the result is
        // 20.00, while the employee's total py163 already stands at 40.00.
        return historySums(*session_, kCompany, kFirst,
                           yearToDateRows(Date::fromYmd(2024, 6, 19), kLaterRegister, true),
                           {"py536"})
            .at(0);
    }
};

// The earlier of two posted pays is voided, so each reading must lose exactly that one: totals
// that both postings raised drop by one row's amount, and the later stub loses its only history
// row.
TEST_F(PayrollChequeVoidTest, AVoidedRowLeavesTheYearToDateTheStubAndTheEmployeesTotals) {
    postAndPay("1001");
    postFile(kLaterFile, kLaterRegister,
             {{kFirst,
               {{"py405", amount("500.00")}, {"py417", amount("20.00")}, {"py408", amount("480.00")}}}},
             Date::fromYmd(2024, 6, 14), Date::fromYmd(2024, 6, 19));
    EXPECT_EQ(money("40.00"), employeeField("py163"));  // both postings
    EXPECT_EQ(money("20.00"), yearToDatePension());
    // Builds the stub input of the later file's line afresh at each call, so the count can be
    // compared across the void: one earlier row before it, none after.
    const auto stubHistory = [&] {
        db::Cursor& headers = session_->use("py003", "stub_file");
        db::Cursor& lines = session_->use("py004", "stub_line");
        // Both scans stop only on a match, so the later file must be posted before this runs. Its
        // single line is kFirst's.
        for (headers.goTop(); headers.text("py301") != kLaterFile; headers.skip()) {}
        for (lines.goTop(); lines.text("py401") != kLaterFile; lines.skip()) {}
        const PayStubInput input =
            readPayStubInput(*session_, payStubFile(headers), payStubLine(lines), "");
        session_->close("stub_file");
        session_->close("stub_line");
        return input.history.size();
    };
    EXPECT_EQ(1u, stubHistory());

    // The record number is kept now, because after the void the line is no longer offered and
    // could not be looked up for the second attempt.
    const long long firstLine = offeredLine(kFirst).lineRecno;
    const ChequeVoidResult done = voidLine(kFirst);
    ASSERT_TRUE(done.done) << done.message;
    EXPECT_TRUE(done.totalsLowered);
    EXPECT_EQ("*", historyMark(kFirst));
    EXPECT_EQ("", historyMark(kSecond));
    EXPECT_EQ(money("0.00"), yearToDatePension());
    EXPECT_EQ(0u, stubHistory());
    EXPECT_EQ(money("20.00"), employeeField("py163"));  // lowered by the row's CPP
    // Only the first posting carried py419, so the 8.00 it added goes back to nothing. The pension
    // total keeps the later file's 20.00.
    EXPECT_EQ(money("0.00"), employeeField("py165"));
    EXPECT_EQ(money("0.00"), employeeField("py1e4"));
    // The loan repayment goes back on the loan balance.
    EXPECT_EQ(money("100.00"), employeeField("py142"));

    // The register row survives under its number with the payee marked and the amount cleared,
    // whereas the bank item is removed outright. Five cheques gave five items, so four are left.
    const auto cheque = rowsWhere("pa008", "pa802", "1001").at(0);
    EXPECT_EQ("{VOID} - ANNE B. ROY", textOf(cheque.at("pa804")));
    EXPECT_EQ(money("0.00"), cheque.at("pa808").asDecimal());
    EXPECT_EQ("*", textOf(cheque.at("pa815")));
    EXPECT_TRUE(rowsWhere("gl006", "gl606", "1001").empty());
    EXPECT_EQ(4u, rows("gl006").size());
    EXPECT_EQ("", textOf(rowsWhere("pa008", "pa802", "1002").at(0).at("pa815")));
    // The ledger keeps the pay; the line keeps its number.
    EXPECT_EQ(1, numbered("gl003", "1001"));
    EXPECT_EQ("000101=1001", lineNumbers().at(0));

    const auto audit = rows("appaudit");
    ASSERT_EQ(1u, audit.size());
    EXPECT_EQ("VOID", textOf(audit[0].at("caction")));
    EXPECT_EQ("SUPERVISOR", textOf(audit[0].at("cuserid")));

    // Offered no more, and a second void of the line is refused.
    for (const VoidableCheque& c : voidableChequesAfter(*session_, kCompany, kChequeFile, "", 10))
        EXPECT_NE(kFirst, c.employee);
    // The request is built by hand with the saved record number, as voidLine would fail in its
    // lookup before reaching the refusal. The total must stay at 20.00; lowering it twice would
    // give 0.00.
    ChequeVoidRequest again;
    again.company = kCompany;
    again.user = "SUPERVISOR";
    again.payrollNumber = kChequeFile;
    again.lineRecno = firstLine;
    again.today = Date::fromYmd(2024, 6, 20);
    EXPECT_FALSE(void_payroll_cheque(*session_, again).done);
    EXPECT_EQ(money("20.00"), employeeField("py163"));
}

// The void runs with a date in 2025 against a pay of 2024. The history row is still marked, but
// py163 stays at 20.00 and the 5.00 loan repayment is not put back on the 95.00.
TEST_F(PayrollChequeVoidTest, ARowOfAnEarlierYearLeavesTheTotalsTheYearEndMade) {
    postAndPay("1001");
    const ChequeVoidResult done = voidLine(kFirst, 2025);
    ASSERT_TRUE(done.done) << done.message;
    EXPECT_FALSE(done.totalsLowered);
    EXPECT_EQ("*", historyMark(kFirst));
    EXPECT_EQ(money("20.00"), employeeField("py163"));
    EXPECT_EQ(money("95.00"), employeeField("py142"));
}

TEST_F(PayrollChequeVoidTest, AReconciledBankItemOrAnotherUserRefusesWithNothingWritten) {
    postAndPay("1001");
    // Either mark in gl608 must stop the void. One posting serves both rounds, because a refusal
    // writes nothing and the second round starts from the same rows.
    for (const char* state : {"*", "X"}) {
        SCOPED_TRACE(state);
        db::Cursor& bank = session_->use("gl006", "tick");
        for (bank.goTop(); !bank.eof(); bank.skip())
            if (bank.text("gl606") == "1001") bank.replace("gl608", Value::character(state));
        session_->close("tick");
        const ChequeVoidResult refused = voidLine(kFirst);
        EXPECT_FALSE(refused.done);
        EXPECT_NE(std::string::npos, refused.message.find("BANK RECONCILIATION"))
            << refused.message;
        EXPECT_EQ("", historyMark(kFirst));
        EXPECT_EQ(money("20.00"), employeeField("py163"));
        EXPECT_EQ("", textOf(rowsWhere("pa008", "pa802", "1001").at(0).at("pa815")));
        EXPECT_EQ(1u, rowsWhere("gl006", "gl606", "1001").size());
    }
    // The loop marked only the item of cheque 1001, so kSecond's is still open and the user is the
    // one reason left for this refusal.
    const ChequeVoidResult clerk = voidLine(kSecond, 2024, "CLERK");
    EXPECT_FALSE(clerk.done);
    EXPECT_EQ(kSupervisorOnly, clerk.message);
    EXPECT_EQ("", historyMark(kSecond));
    EXPECT_TRUE(rows("appaudit").empty());
}

// Starting the run with a deposit reference puts all five pays under it, with one bank item for
// their sum. Voiding one employee therefore lowers that item instead of removing it.
TEST_F(PayrollChequeVoidTest, ADirectDepositLowersTheSummaryItemAndVoidsTheEmployeesRowOnly) {
    postAndPay("DEFT1234");
    const VoidableCheque second = offeredLine(kSecond);
    EXPECT_TRUE(second.directDeposit);
    EXPECT_EQ("DEFT1234", second.cheque);
    const ChequeVoidResult done = voidLine(kSecond);
    ASSERT_TRUE(done.done) << done.message;
    const auto summary = rowsWhere("gl006", "gl606", "DEFT1234");
    ASSERT_EQ(1u, summary.size());
    // 472 + 102 + 103 + 104 + 105, less kSecond's 102.
    EXPECT_EQ(money("784.00"), summary[0].at("gl605").asDecimal());
    EXPECT_EQ(money("784.00"), done.summaryLeft);
    int voided = 0;
    // The five register rows share the reference, so the number alone cannot pick the right one.
    // Exactly one may carry the mark, and it must be kSecond's.
    for (const auto& row : rowsWhere("pa008", "pa802", "DEFT1234"))
        if (textOf(row.at("pa815")) == "*") {
            ++voided;
            EXPECT_EQ("{VOID} - PAUL LEE", textOf(row.at("pa804")));
        }
    EXPECT_EQ(1, voided);
    EXPECT_EQ("*", historyMark(kSecond));
    EXPECT_EQ("", historyMark(kFirst));
}

// A pay corrected after its cheque was written (the history edit moves the
// net pay, never the cheque) is offered and voided at the amount its cheque
// was written for.
TEST_F(PayrollChequeVoidTest, ACorrectedPayIsVoidedAtTheAmountItsChequeWasWrittenFor) {
    postAndPay("1001");
    const HistoryChoice choice{kCompany, kChequeFile, kChequeRegister, kFirst};
    const HistoryEdit opened = readHistoryEdit(*session_, choice);
    ASSERT_TRUE(opened.found);
    HistoryAmounts typed = opened.amounts;
    // Raising the pension by 5.00 lowers the net pay from 472.00 to 467.00, while the cheque stays
    // written for 472.00.
    typed[size_t(historyAmountIndex("py536"))] += money("5.00");
    // The net pay of a paid pay changes only when the user confirms it.
    EXPECT_FALSE(saveHistoryEdit(*session_, choice, opened, typed, "SUPERVISOR", deposit()).saved);
    const HistorySaveResult corrected =
        saveHistoryEdit(*session_, choice, opened, typed, "SUPERVISOR", deposit(), true);
    ASSERT_TRUE(corrected.saved) << corrected.message;
    const VoidableCheque c = offeredLine(kFirst);
    EXPECT_EQ(money("467.00"), c.net);
    EXPECT_EQ(money("472.00"), c.amount);
    EXPECT_NE(std::string::npos, chequeVoidQuestion(c).find("OF $472.00?")) << chequeVoidQuestion(c);
    const ChequeVoidResult done = voidLine(kFirst);
    ASSERT_TRUE(done.done) << done.message;
    EXPECT_EQ("*", textOf(rowsWhere("pa008", "pa802", "1001").at(0).at("pa815")));
    EXPECT_TRUE(rowsWhere("gl006", "gl606", "1001").empty());
    EXPECT_EQ("*", historyMark(kFirst));
}

TEST_F(PayrollChequeVoidTest, AChequeMovedToTheEarlierYearsRegisterIsVoidedThere) {
    postAndPay("1001");
    // All five cheques leave pa008 for pa009, whose columns follow the same numbering under pa9.
    // The void has to find the row there, and registerTable reports where it did.
    ASSERT_EQ(5, cheques::moveAllChequesAtYearEnd(*session_));
    const ChequeVoidResult done = voidLine(kFirst);
    ASSERT_TRUE(done.done) << done.message;
    EXPECT_EQ("pa009", done.registerTable);
    const auto cheque = rowsWhere("pa009", "pa902", "1001").at(0);
    EXPECT_EQ("*", textOf(cheque.at("pa915")));
    EXPECT_EQ("{VOID} - ANNE B. ROY", textOf(cheque.at("pa904")));
}

TEST_F(PayrollChequeVoidTest, AVoidFailingBeforeItsCommitLeavesEveryTableAsItWas) {
    postAndPay("1001");
    ChequeVoidRequest r;
    r.company = kCompany;
    r.user = "SUPERVISOR";
    r.payrollNumber = kChequeFile;
    r.lineRecno = offeredLine(kFirst).lineRecno;
    r.today = Date::fromYmd(2024, 6, 20);
    // The callback throws inside the void, before its commit. The exception must reach the caller
    // and every table must read as before, with all five cheques still offered.
    r.midway = [] { throw std::runtime_error("stopped"); };
    EXPECT_THROW(void_payroll_cheque(*session_, r), std::runtime_error);
    EXPECT_EQ("", historyMark(kFirst));
    EXPECT_EQ(money("20.00"), employeeField("py163"));
    EXPECT_EQ(money("95.00"), employeeField("py142"));
    EXPECT_EQ("", textOf(rowsWhere("pa008", "pa802", "1001").at(0).at("pa815")));
    EXPECT_EQ(1u, rowsWhere("gl006", "gl606", "1001").size());
    EXPECT_TRUE(rows("appaudit").empty());
    EXPECT_EQ(5u, voidableChequesAfter(*session_, kCompany, kChequeFile, "", 10).size());
}

TEST(PayrollChequeVoidForms, AReferenceHoldsALetterAndAChequeNumberOnlyDigits) {
    // One letter anywhere is enough, as in PAY12A, and length does not matter: 9999999 is still a
    // cheque number.
    for (const char* reference : {"DEFT1234", "DEFT123", "PAY12A", "PAY12"}) EXPECT_TRUE(isDepositReference(reference));
    for (const char* cheque : {"1001", "9999999", ""}) EXPECT_FALSE(isDepositReference(cheque));
}

}  // namespace
}  // namespace torq::payroll
