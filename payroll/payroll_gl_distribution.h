// The payroll G/L distribution: how one payroll line becomes amounts by
// account (earnings and employer contributions to expense accounts,
// deductions to liability accounts, net pay to accrued payroll), and the
// register's distribution table that the register print's update sheet and
// the register update's journal both fill with it. Pure: nothing here reads
// a table.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "payroll/detail2.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::payroll {

// The account a blank account finally becomes.
inline constexpr const char* kNoAccount = "00000";

// One pair of a distribution chain: an account and its percent.
struct SplitPair {
    std::string account;
    Decimal percent;
};

// What the rule reads of the employee `py001`. Accounts are as stored
// (trailing blanks do not matter); blank means not named.
struct DistributionEmployee {
    std::string name;  // the printed name (printedName)
    std::string py125, py1b1, py1b2, py1b3, py1b4, py1g2, py1g3;
    std::string py159, py160, py161, py162, py1e3;
    std::string py143, py1d8, py1e0, py1e1, py1f2;
    std::array<SplitPair, 5> salary;      // py1b5/py1b6 .. py1c3/py1c4
    std::array<SplitPair, 2> commission;  // py1c5/py1c6, py1c7/py1c8
    std::array<SplitPair, 4> bonus;       // py1c9/py1d0 .. py1d5/py1d6
    std::string py1f7;                    // accrued payroll class "A" to "E"
    Decimal py1d9;                        // the employee's medical plan percent
};

// The employee at the cursor's row of `py001`.
DistributionEmployee distributionEmployee(const db::Cursor& employee);

// The company's side: the payroll accounts `py006` (index 0 is `py601`,
// 23 is `py624`), the rates of `de002` and the company options.
struct DistributionSettings {
    std::array<std::string, 24> accounts;
    Decimal de2c0;  // company medical plan rate, percent
    Decimal de2c1;  // company share of the health fund, percent
    bool option70 = false, option71 = false, option73 = false, option74 = false;
    bool option139 = false;  // one line per employee for each commission part
    // Cheque mode of the register update: the net pay to accrued payroll
    // and the advances repaid (entries 33 and 36) are left out, the
    // journal's employee lines take their place.
    bool chequeMode = false;

    const std::string& account(int field) const { return accounts.at(size_t(field - 601)); }
};

// The settings from the `py006` codes, the first `de002` record's rates
// and the company options text (gccompaccessoptions).
DistributionSettings distributionSettings(const std::array<std::string, 24>& accounts,
                                          const Decimal& de2c0, const Decimal& de2c1,
                                          const std::string& companyOptions);

// One entry of a line: an amount (debit positive, credit negative) for an
// account never blank. `ownLine` entries (the commission parts under
// option 139) take a table line of their own, whose text is the name.
struct DistributionEntry {
    std::string account;
    Decimal amount;
    bool ownLine = false;
    std::string text;
    // An entry that went to kNoAccount because the employee's account was
    // left blank: that field of `py001` (the first the rule looks at).
    std::string blankField = {};
    bool operator==(const DistributionEntry& o) const {
        return account == o.account && amount == o.amount && ownLine == o.ownLine &&
               text == o.text;
    }
};

// The entries of one payroll line in their order: the salary split, the
// vacation pay, the advance paid, the commission split, the taxable
// benefit, the bonus split, the other earnings, the five employer
// contributions, the deductions and payables, the health fund with its
// company share, the medical plan pair, the net pay to the class's accrued
// payroll, the garnishee, the other deduction and the advances repaid.
// A split gives each pair with an account its rounded share (the last pair
// with an account takes what is left when `py125` is blank) and the final
// account the remainder, so the parts add up to the amount to the cent;
// every entry is given, amounts of 0 too. With option 70 the employee's
// medical plan share that the deductions take off the net pay follows the
// medical plan pair as a credit to `py1e1`, so the line balances.
std::vector<DistributionEntry> payroll_gl_distribution(const PayLine& line,
                                                       const DistributionEmployee& employee,
                                                       const DistributionSettings& settings);

// The accrued payroll account of an employee class: `py620` .. `py624`
// for "A" .. "E", `py615` for any other; blank gives kNoAccount.
std::string classAccount(const DistributionSettings& settings, const std::string& employeeClass);
// 0 .. 4 for classes "A" .. "E", -1 for any other.
int classIndex(const std::string& employeeClass);

// The medical plan amount M of a line (entries 31 and 32): `py442` without
// option 70; with options 70 and 71 the company's contribution at `de2c0`;
// 0 with option 70 alone.
Decimal medicalPlanAmount(const PayLine& line, const DistributionSettings& settings);

// One line of the register's table.
struct DistributionLine {
    std::string account;
    Decimal amount;
    std::string text;  // the employee name of an option-139 line, else empty
};

// The distribution table of a register with its sums: lines in the order
// their accounts first appear, without a limit on their number.
class DistributionTable {
  public:
    // Applies the rule to one line: the net pay to the total and the
    // class's sum, then the entries. Gives the employee's fields left blank
    // whose amounts went to kNoAccount, each once, in the entries' order.
    std::vector<std::string> apply(const PayLine& line, const DistributionEmployee& employee,
               const DistributionSettings& settings);
    // A line whose employee is not on file: only its net pay, to the total.
    void addNetPayOnly(const Decimal& net) { totalNet_ += net; }

    // Adds to the first line holding the account (trailing blanks aside),
    // or to a new one.
    void add(const std::string& account, const Decimal& amount);
    // Adds a line of its own.
    void addOwn(const std::string& account, const Decimal& amount, const std::string& text);

    const std::vector<DistributionLine>& lines() const { return lines_; }
    const Decimal& totalNet() const { return totalNet_; }
    // The net pay of classes "A" to "E".
    const std::array<Decimal, 5>& classSums() const { return classSums_; }

  private:
    std::vector<DistributionLine> lines_;
    std::unordered_map<std::string, size_t> first_;
    Decimal totalNet_;
    std::array<Decimal, 5> classSums_{};
};

}  // namespace torq::payroll
