// The employee maintenance screen's checks and its removal of an employee.
#include "payroll/employee_checks.h"

#include <cctype>

#include "framework/marlock.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_gl_accounts.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

const char* const kBadSinMessage =
    "The social insurance number must be nine digits, as 999-999-999, with a valid check digit.";
const char* const kBadBankAccountMessage =
    "The bank account must be the institution number (3 digits), the transit number (5 digits) "
    "and the account number (up to 12 digits), as 999-99999-999999999999.";
const char* const kBadProvinceMessage =
    "The province of employment must be one of ON, QC, BC, AB, SK, MB, NB, NS, PEI, NF, NL, YUK, "
    "NWT or NU.";
const char* const kOpenLineMessage =
    "This employee has a line in a payroll file that is not posted yet and cannot be deleted.";

std::string unknownAccountMessage(db::Session& session, std::string_view company,
                                  std::string_view caption, std::string_view code) {
    const std::string account = utf8::trimmed(code);
    if (account.empty() || payrollAccountChoice(session, company, AccountKind::AnyType, account))
        return std::string();
    return "The " + std::string(caption) + " account " + account +
           " is not in the chart of accounts: pick an account with F4, or leave the box blank.";
}

namespace {

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The typed text cut into its groups at "-" or single blanks; a text of
// digits alone is one group.
std::optional<std::vector<std::string>> groups(std::string_view text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '-' || c == ' ') {
            if (out.back().empty()) return std::nullopt;
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    for (const std::string& g : out)
        if (!allDigits(g)) return std::nullopt;
    return out;
}

bool checkDigitAgrees(const std::string& digits) {
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        int d = digits[i] - '0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    return sum % 10 == 0;
}

}  // namespace

std::optional<std::string> storedSin(std::string_view typed) {
    const std::string text = utf8::trimmed(typed);
    if (text.empty()) return std::string();
    const auto parts = groups(text);
    if (!parts) return std::nullopt;
    std::string digits;
    if (parts->size() == 1 && (*parts)[0].size() == 9) {
        digits = (*parts)[0];
    } else if (parts->size() == 3 && (*parts)[0].size() == 3 && (*parts)[1].size() == 3 &&
               (*parts)[2].size() == 3) {
        digits = (*parts)[0] + (*parts)[1] + (*parts)[2];
    } else {
        return std::nullopt;
    }
    if (!checkDigitAgrees(digits)) return std::nullopt;
    return digits.substr(0, 3) + "-" + digits.substr(3, 3) + "-" + digits.substr(6, 3);
}

std::optional<std::string> storedBankAccount(std::string_view typed) {
    const std::string text = utf8::trimmed(typed);
    if (text.empty()) return std::string();
    const auto parts = groups(text);
    if (!parts) return std::nullopt;
    std::string institution, transit, account;
    if (parts->size() == 1 && (*parts)[0].size() == 20) {
        institution = (*parts)[0].substr(0, 3);
        transit = (*parts)[0].substr(3, 5);
        account = (*parts)[0].substr(8);
    } else if (parts->size() == 3 && (*parts)[0].size() == 3 && (*parts)[1].size() == 5 &&
               (*parts)[2].size() <= 12) {
        institution = (*parts)[0];
        transit = (*parts)[1];
        account = (*parts)[2];
    } else {
        return std::nullopt;
    }
    return institution + "-" + transit + "-" + utf8::padRight(account, 12);
}

const std::vector<std::string>& provincesOfEmployment() {
    static const std::vector<std::string> codes = {"ON ", "QC ", "BC ", "AB ", "SK ", "MB ", "NB ",
                                                   "NS ", "PEI", "NF ", "NL ", "YUK", "NWT", "NU "};
    return codes;
}

bool isProvinceOfEmployment(std::string_view typed, std::string* stored) {
    std::string code = utf8::trimmed(typed);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (code.empty()) {
        if (stored) *stored = std::string();
        return true;
    }
    const std::string padded = utf8::padRight(code, 3);
    for (const std::string& p : provincesOfEmployment())
        if (p == padded) {
            if (stored) *stored = p;
            return true;
        }
    return false;
}

std::string employeeOnFileMessage(std::string_view number) {
    return "Employee " + utf8::trimmed(number) + " is already on file.";
}

EmployeeRemoval removeEmployee(db::Session& session, std::string_view company,
                               std::string_view number) {
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    if (employeeHasOpenLine(session, company, number)) return EmployeeRemoval::OpenLine;
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_remove");
    if (!seekEmployee(*employees, company, number)) return EmployeeRemoval::Missing;
    framework::marlock(*employees);
    removePayrollRecord(*employees);
    if (unit) unit->commit();
    return EmployeeRemoval::Removed;
}

}  // namespace torq::payroll
