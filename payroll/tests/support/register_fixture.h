// Test support for the payroll register update: the payroll fixture with a
// company ready to post (integration on, retained earnings, a chart of the
// payroll accounts, the payroll integration record), registered payroll
// files with their lines, and readers of what a posting wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "payroll/payroll_register_update.h"
#include "payroll_fixture.h"

namespace torq::payroll::testing {

// The chart: the payroll accounts of `py006` and the employees' salary account.
inline constexpr const char* kBank = "10000";      // py614
inline constexpr const char* kAdvances = "12000";  // py619
inline constexpr const char* kFederal = "21000";   // py604
inline constexpr const char* kProvincial = "21100";  // py605
inline constexpr const char* kPension = "21200";   // py610
inline constexpr const char* kInsurance = "21300";  // py612
inline constexpr const char* kAccrued = "22000";   // py615
inline constexpr const char* kClassA = "22100";    // py620
inline constexpr const char* kRetained = "39000";  // gl502
inline constexpr const char* kSalary = "50000";    // py125 of both employees

// One payroll line of a file: the employee and the line's fields.
struct TestLine {
    std::string employee;
    db::FieldValues values;
};

class RegisterTest : public PayrollTest {
  protected:
    void SetUp() override;

    // A chart account of the company with line counters 7 (CY) and 12 (LY).
    void addAccount(const std::string& code, const std::string& type);
    // Sets a field of the company's payroll integration record.
    void setPayrollAccount(const std::string& field, const std::string& code);
    // Deposit mode: a bank file was written (`py202` 1); cheque mode without.
    void setDepositMode();
    void setEmployee(const std::string& number, const db::FieldValues& values);
    // A file of register `reg` with pay ending `payEnding` and deposit
    // `deposit`; returns its record number.
    long long addRegisterFile(const std::string& number, const std::string& reg, Date payEnding,
                              Date deposit, const std::vector<TestLine>& lines,
                              bool isPrivate = false);

    // The run of register `reg` dated as its files 2024-05-31 and 2024-06-05.
    RegisterUpdateRun run(const std::string& reg, int period = 3,
                          ledger::FiscalYear year = ledger::FiscalYear::Current) const;

    // The row counts of everything a posting writes, and the counters.
    std::map<std::string, long long> written();
    // A chart account's field.
    Value accountField(const std::string& code, const std::string& field);

    static Date payEnding() { return Date::fromYmd(2024, 5, 31); }
    static Date deposit() { return Date::fromYmd(2024, 6, 5); }
};

Value amount(const char* text);

}  // namespace torq::payroll::testing
