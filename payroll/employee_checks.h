// The checks of the employee maintenance screen, without widgets: the
// social insurance number, the bank account and the province of employment
// as they are stored in `py001`, a new employee number not yet on file, and
// the removal of an employee that no payroll line still waits for. No
// message here quotes a social insurance number or a bank account.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::payroll {

// A social insurance number as `py112` holds it: nine digits at 1-3, 5-7 and
// 9-11 with "-" at 4 and 8. Typed as nine digits, or in groups of three
// separated by "-" or one blank. Blank gives blank; nullopt for any other
// text or a number whose check digit (the ninth, by the alternate-doubling
// rule over the first eight) does not agree.
std::optional<std::string> storedSin(std::string_view typed);

// A bank account as `py118` holds it: the institution number (3 digits) at
// 1-3, the transit number (5 digits) at 5-9 and the account number (1 to 12
// digits, left-aligned) at 11-22, "-" at 4 and 10. Typed as three groups
// separated by "-" or one blank, or as 20 digits in a row. Blank gives blank
// (paid by cheque); nullopt for any other text.
std::optional<std::string> storedBankAccount(std::string_view typed);

// The provinces of employment `py167` takes, three characters each
// ("ON ", "QC ", ..., "NU ").
const std::vector<std::string>& provincesOfEmployment();
// Blank, or one of provincesOfEmployment (trailing blanks and letter case
// aside); `stored` gets the field's value.
bool isProvinceOfEmployment(std::string_view typed, std::string* stored = nullptr);

// What the screen says for each refusal.
extern const char* const kBadSinMessage;
extern const char* const kBadBankAccountMessage;
extern const char* const kBadProvinceMessage;
extern const char* const kOpenLineMessage;
// "Employee 000101 is already on file."
std::string employeeOnFileMessage(std::string_view number);

// Why the employee's G/L account `code` of the box `caption` cannot be
// saved: the code (trimmed) names no active account of the company's chart
// (the five characters and three blanks the postings look for), so the
// register's posting would refuse the run. Empty for a blank code or one
// on the chart.
std::string unknownAccountMessage(db::Session& session, std::string_view company,
                                  std::string_view caption, std::string_view code);

enum class EmployeeRemoval { Removed, OpenLine, Missing };

// Removes employee `number` of `company` in one unit of work by the removal
// convention (the company code blanked, then the row deleted), unless the
// employee has a line in a payroll file not yet posted (OpenLine, nothing
// changed). Takes the row's lock for the write; a row another user holds
// throws the lock error.
EmployeeRemoval removeEmployee(db::Session& session, std::string_view company,
                               std::string_view number);

}  // namespace torq::payroll
