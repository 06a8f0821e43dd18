// Test support for the payroll cheque runs: the register fixture with five
// employees, a payroll file of five lines posted in cheque mode (its
// ".Payroll" ledger lines waiting for their numbers), runs asked for by
// their typed numbers, and readers of what an update wrote.
#pragma once

#include <string>
#include <vector>

#include "payroll/cheque_update.h"
#include "payroll/payroll_cheques.h"
#include "register_fixture.h"

namespace torq::payroll::testing {

// The five employees of the posted file, in number order: kFirst, kSecond
// and these three.
inline constexpr const char* kThird = "000103";
inline constexpr const char* kFourth = "000104";
inline constexpr const char* kFifth = "000105";
inline constexpr const char* kChequeFile = "700100";
inline constexpr const char* kChequeRegister = "200100";

class ChequeRunTest : public RegisterTest {
  protected:
    void SetUp() override;

    // Posts file `number` of register `reg` with one line per employee
    // (net pay 101.00, 102.00 ... by position unless given) in cheque mode.
    void postFile(const std::string& number, const std::string& reg,
                  const std::vector<TestLine>& lines, Date payEnding = RegisterTest::payEnding(),
                  Date deposit = RegisterTest::deposit());
    // The five lines of kChequeFile, posted.
    void postFiveLines();
    static std::vector<TestLine> fiveLines();

    ChequeRunRequest request(const std::string& start, const std::string& end = "",
                             const std::string& file = kChequeFile) const;
    ChequeRunPlan plan(const ChequeRunRequest& r) { return planChequeRun(*session_, r); }
    ChequeUpdateResult update(const ChequeRunPlan& p) {
        return clear_journal(*session_, p, {"", "CA"});
    }
    ChequeUpdateResult run(const std::string& start, const std::string& end = "") {
        return update(plan(request(start, end)));
    }

    // py436 of each line of `file`, in employee order, as "employee=number".
    std::vector<std::string> lineNumbers(const std::string& file = kChequeFile);
    // The employees' ".Payroll" lines left in `table`, and those numbered `number`.
    long long placeholders(const std::string& table);
    long long numbered(const std::string& table, const std::string& number);
};

}  // namespace torq::payroll::testing
