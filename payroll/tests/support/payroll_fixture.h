// Test support for the payroll: a temporary installation whose company
// database holds the counter, settings and payroll tables, with two
// companies whose codes differ only in their last character and two
// employees of the first, so that a reader missing the company key shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/tests/support/company_test.h"
#include "platform/db/catalogue.h"

namespace torq::payroll {
class TaxYearTable;
}

namespace torq::payroll::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kOtherCompany = "ABCD";
inline constexpr const char* kFirst = "000101";
inline constexpr const char* kSecond = "000102";
inline constexpr const char* kWeekly = "000201";

// The catalogue of the fixture: counters, settings, the error log, the
// chart of accounts, the payroll tables, the commission records and the
// payables tables (the cheque register of the payroll cheques).
std::shared_ptr<db::Catalogue> payrollCatalogue();
// The same with every customer table besides (the customers, salespeople
// and sales managers a commission report reads).
std::shared_ptr<db::Catalogue> payrollCustomerCatalogue();

Decimal money(const char* text);

// The lines of a text whose lines end in a carriage return alone (a stub
// or statement memo); one empty line for an empty text.
std::vector<std::string> linesOf(const std::string& text);

// The deduction figures the program ships, read once.
const TaxYearTable& deductionFigures();

class PayrollTest : public ledger::testing::CompanyTest {
  protected:
    PayrollTest() : CompanyTest("torq-payroll") {}
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return payrollCatalogue(); }

    // Appends a row to `table` and returns its record number.
    long long append(const std::string& table, const db::FieldValues& values);
    // The fixture's employees: kFirst "ANNE B. ROY", kSecond "PAUL LEE" of
    // kCompany, and kFirst of kOtherCompany "OTTO OTHER", all active.
    void addEmployees();
    // kWeekly of kCompany, "WENDY WEEKS": weekly in Ontario, 52,000 a year
    // on 40 hours, the pension and insurance taken, claims 15,000 and
    // 12,000, insurance 30.00 + 10.00, 5.00 of additional federal tax,
    // vacation 4 % by days (method "A").
    void addWeeklyEmployee();
    // Turns the company's piece-work switch `de1b5` on or off.
    void setPieceWork(bool on);
    // A payroll file header of `company` with `lines` lines whose net pays
    // are `net` each.
    void addFile(const std::string& company, const std::string& number, int lines,
                 const char* net = "100.00", bool isPrivate = false);
};

using ledger::testing::textOf;

}  // namespace torq::payroll::testing
