// Test support for the T4 amounts: the payroll fixture with its employees,
// history rows of a deposit date, T4 rows written as they are stored, and a
// reader of one T4.
#pragma once

#include <optional>
#include <string>

#include "payroll/t4_amounts.h"
#include "payroll_fixture.h"

namespace torq::payroll::testing {

class T4Test : public PayrollTest {
  protected:
    void SetUp() override;

    // A history row of `employee` deposited on `deposit`, with `values`.
    void addHistory(const std::string& employee, Date deposit, const db::FieldValues& values,
                    const std::string& company = kCompany);
    // A T4 row of `employee` and `year` with `values` besides its key.
    long long putT4(const std::string& employee, int year, const db::FieldValues& values = {},
                    const std::string& company = kCompany);
    // The live T4 of the key in kCompany.
    std::optional<T4Amounts> t4(const std::string& employee, int year);
    // The live T4 rows of a company and year (all employees).
    long long liveT4s(int year, const std::string& company = kCompany);
};

}  // namespace torq::payroll::testing
