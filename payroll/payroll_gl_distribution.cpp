// The payroll G/L distribution of a line and the register's table.
#include "payroll/payroll_gl_distribution.h"

#include <QString>
#include <algorithm>

#include "framework/app_globals.h"
#include "payroll/employees.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Turns one payroll line into signed amounts by account and gathers them into the register's
// table. distributionEmployee() and distributionSettings() first copy accounts and rates into
// plain structures, so the rule itself needs no cursor. payroll_gl_distribution() then picks an
// account for each amount, with split() sharing salary, commission and bonus over their chains.
// DistributionTable::apply() runs the rule, keeps the net pay sums beside it and merges the
// entries by trimmed account, except those marked for a line of their own.
const Decimal kZero;
const Decimal kHundred = Decimal::fromInt(100);

std::string code(std::string_view account) {
    return utf8::trimmed(account);
}

// The first named account of the list, else kNoAccount.
std::string firstOf(std::initializer_list<std::string_view> accounts) {
    for (std::string_view a : accounts) {
        std::string c = code(a);
        if (!c.empty()) return c;
    }
    return kNoAccount;
}

// The parts of `amount` over a chain: each pair with an account, then the
// final account with the remainder.
template <size_t N>
std::vector<std::pair<std::string, Decimal>> split(const Decimal& amount,
                                                   const std::array<SplitPair, N>& pairs,
                                                   const std::string& finalAccount,
                                                   bool defaultSalaryBlank) {
    std::vector<std::pair<std::string, Decimal>> parts;
    Decimal taken;
    for (size_t i = 0; i < N; ++i) {
        const std::string account = code(pairs[i].account);
        if (account.empty()) continue;
        bool later = false;
        for (size_t j = i + 1; j < N && !later; ++j) later = !code(pairs[j].account).empty();
        // The last named pair's own percent is ignored when the salary account is blank. For
        // 100.00 over two pairs of 33.33 percent the parts are 33.33, 33.33 and 33.34 for the
        // final account; with a blank salary account they are 33.33, 66.67 and 0.00.
        const Decimal part = !later && defaultSalaryBlank
                                 ? amount - taken
                                 : cents(amount * pairs[i].percent / kHundred);
        taken += part;
        parts.emplace_back(account, part);
    }
    // Subtracting the rounded parts leaves every rounding cent here. Without a named pair the
    // whole amount lands on this account.
    parts.emplace_back(finalAccount, amount - taken);
    return parts;
}

}  // namespace

DistributionEmployee distributionEmployee(const db::Cursor& e) {
    DistributionEmployee d;
    d.name = printedName(e);
    for (auto [field, target] : std::initializer_list<std::pair<const char*, std::string*>>{
             {"py125", &d.py125}, {"py1b1", &d.py1b1}, {"py1b2", &d.py1b2}, {"py1b3", &d.py1b3},
             {"py1b4", &d.py1b4}, {"py1g2", &d.py1g2}, {"py1g3", &d.py1g3}, {"py159", &d.py159},
             {"py160", &d.py160}, {"py161", &d.py161}, {"py162", &d.py162}, {"py1e3", &d.py1e3},
             {"py143", &d.py143}, {"py1d8", &d.py1d8}, {"py1e0", &d.py1e0}, {"py1e1", &d.py1e1},
             {"py1f2", &d.py1f2}, {"py1f7", &d.py1f7}})
        *target = e.text(field);
    // Fills the slots without a bounds check, so a list must not hold more pairs than its array.
    // Their order matters, since split() treats the last named pair differently.
    const auto pairs = [&](auto& chain, std::initializer_list<std::pair<const char*, const char*>> f) {
        size_t i = 0;
        for (const auto& [account, percent] : f)
            chain[i++] = SplitPair{e.text(account), e.decimal(percent)};
    };
    pairs(d.salary, {{"py1b5", "py1b6"},
                     {"py1b7", "py1b8"},
                     {"py1b9", "py1c0"},
                     {"py1c1", "py1c2"},
                     {"py1c3", "py1c4"}});
    pairs(d.commission, {{"py1c5", "py1c6"}, {"py1c7", "py1c8"}});
    pairs(d.bonus, {{"py1c9", "py1d0"}, {"py1d1", "py1d2"}, {"py1d3", "py1d4"}, {"py1d5", "py1d6"}});
    d.py1d9 = e.decimal("py1d9");
    return d;
}

DistributionSettings distributionSettings(const std::array<std::string, 24>& accounts,
                                          const Decimal& de2c0, const Decimal& de2c1,
                                          const std::string& companyOptions) {
    DistributionSettings s;
    s.accounts = accounts;
    s.de2c0 = de2c0;
    s.de2c1 = de2c1;
    const QString o = QString::fromStdString(companyOptions);
    s.option70 = framework::optionAllowed(o, 70);
    s.option71 = framework::optionAllowed(o, 71);
    s.option73 = framework::optionAllowed(o, 73);
    s.option74 = framework::optionAllowed(o, 74);
    s.option139 = framework::optionAllowed(o, 139);
    return s;
}

int classIndex(const std::string& employeeClass) {
    const std::string c = code(employeeClass);
    if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'E') return c[0] - 'A';
    return -1;
}

std::string classAccount(const DistributionSettings& settings, const std::string& employeeClass) {
    const int index = classIndex(employeeClass);
    // Class "C" has index 2 and so reads py622; index 4 reads py624, the last account there is.
    return firstOf({settings.account(index < 0 ? 615 : 620 + index)});
}

Decimal medicalPlanAmount(const PayLine& line, const DistributionSettings& settings) {
    if (!settings.option70) return line.py442;
    if (!settings.option71) return kZero;
    return cents(medicalPlanEarnings(line, settings.option73, settings.option74) * settings.de2c0 /
                 kHundred);
}

std::vector<DistributionEntry> payroll_gl_distribution(const PayLine& l,
                                                       const DistributionEmployee& e,
                                                       const DistributionSettings& s) {
    std::vector<DistributionEntry> out;
    out.reserve(48);
    // `field`: the employee's field the account was first looked for in.
    const auto add = [&](const std::string& account, const Decimal& amount,
                         const char* field = "") {
        // Only an entry on kNoAccount carries the field name. Company accounts pass no field, so
        // apply() does not report a blank one.
        out.push_back({account, amount, false, {}, account == kNoAccount ? field : ""});
    };
    const auto own = [&](const std::string& account, const Decimal& amount, const char* field) {
        if (s.option139)
            out.push_back({account, amount, true, e.name, account == kNoAccount ? field : ""});
        else
            add(account, amount, field);
    };
    const auto payable = [&](int field) { return firstOf({s.account(field)}); };
    // Looks at py125 alone and is handed to all three splits. With py125 blank and a commission
    // pair named, the last such pair takes the remainder even if py1b1 is named, and py1b1 gets 0.
    const bool salaryBlank = code(e.py125).empty();
    const std::string salary = firstOf({e.py125});

    for (const auto& [account, part] : split(l.py405 + l.py433, e.salary, salary, salaryBlank))
        add(account, part, "py125");
    // The salary account stands in for a blank py1g2, and likewise below. When both are blank, the
    // field reported is still the first one, py1g2.
    add(firstOf({e.py1g2, e.py125}), l.py432, "py1g2");
    add(firstOf({e.py1g3, e.py125}), l.py457, "py1g3");
    for (const auto& [account, part] :
         split(l.py406, e.commission, firstOf({e.py1b1, e.py125}), salaryBlank))
        own(account, part, "py1b1");
    add(firstOf({e.py1b2, e.py125}), l.py437, "py1b2");
    for (const auto& [account, part] :
         split(l.py438, e.bonus, firstOf({e.py1b3, e.py125}), salaryBlank))
        add(account, part, "py1b3");
    add(firstOf({e.py1b4, e.py125}), l.py407, "py1b4");

    const Decimal pension = l.py417 + l.py458;
    const Decimal provincialPension = l.py418 + l.py459;
    add(firstOf({e.py159, s.account(610)}), pension, "py159");
    add(firstOf({e.py160, s.account(611)}), provincialPension, "py160");
    add(firstOf({e.py161, s.account(612)}), cents(Decimal::parse("1.4") * l.py419), "py161");
    add(firstOf({e.py1e3, s.account(618)}), cents(Decimal::parse("1.4") * l.py444), "py1e3");
    add(firstOf({e.py162, s.account(613)}), l.py420, "py162");

    add(payable(601), -l.py421);
    add(payable(602), -l.py422);
    add(payable(603), -l.py423);
    add(payable(604), -(l.py415 + l.py424));
    // Covers the employer's share and an equal one of the employee: a pension of 50.00 is debited
    // once above and credited here as 100.00. If py159 is blank both entries use py610, which nets
    // to a credit of 50.00.
    add(payable(610), -(Decimal::fromInt(2) * pension));
    // The payable is the 1.4 times py419 expensed above plus py419 itself. With py419 at 10.33 the
    // expense is 14.46 and this credit 24.79, exactly 10.33 apart, so rounding each one separately
    // loses no cent.
    add(payable(612), -cents(Decimal::parse("2.4") * l.py419));
    add(payable(618), -cents(Decimal::parse("2.4") * l.py444));
    add(payable(605), -(l.py416 + l.py425));
    add(payable(611), -(Decimal::fromInt(2) * provincialPension));
    add(payable(613), -l.py420);
    add(payable(606), -l.py426);
    add(payable(607), -l.py427);
    add(payable(608), -l.py428);
    add(payable(609), -l.py429);

    const std::string accrued = classAccount(s, e.py1f7);
    add(accrued, l.py455);
    // A zero rate leaves out both entries instead of listing them at 0.
    if (!s.de2c1.isZero()) {
        const Decimal h = cents(l.py429 * s.de2c1 / kHundred);
        add(firstOf({e.py1e0}), h, "py1e0");
        add(firstOf({e.py1e1}), -h, "py1e1");
    }
    add(firstOf({e.py143}), -l.py430, "py143");
    add(firstOf({e.py1d8}), -l.py441, "py1d8");
    const Decimal m = medicalPlanAmount(l, s);
    add(firstOf({e.py1e0}), m, "py1e0");
    add(firstOf({e.py1e1}), -m, "py1e1");
    // Depends on option 70 alone: the employee's share has its own rate, py1d9, and is credited
    // even when option 71 is off and the pair above is 0.
    if (s.option70)
        add(firstOf({e.py1e1}),
            -cents(medicalPlanEarnings(l, s.option73, s.option74) * e.py1d9 / kHundred), "py1e1");
    if (!s.chequeMode) add(accrued, -l.py408);
    add(firstOf({s.account(616)}), -l.py439);
    add(firstOf({e.py1f2, s.account(617)}), -l.py440, "py1f2");
    if (!s.chequeMode) add(firstOf({s.account(619)}), -l.py445);
    return out;
}

void DistributionTable::add(const std::string& account, const Decimal& amount) {
    const std::string key = code(account);
    // The size is taken before the push, so it is the index of the line about to be added. An
    // index stays valid when the vector reallocates, where a pointer to a line would not.
    auto [at, isNew] = first_.try_emplace(key, lines_.size());
    if (isNew) lines_.push_back({key, {}, {}});
    lines_[at->second].amount += amount;
}

void DistributionTable::addOwn(const std::string& account, const Decimal& amount,
                               const std::string& text) {
    const std::string key = code(account);
    // Must come before the push, or the index would be one too high. A known account keeps its
    // earlier line; for a new one, later add() calls put their amounts on this employee's line.
    first_.try_emplace(key, lines_.size());
    lines_.push_back({key, amount, text});
}

std::vector<std::string> DistributionTable::apply(const PayLine& line,
                                                  const DistributionEmployee& employee,
                                                  const DistributionSettings& settings) {
    std::vector<std::string> blank;
    // Taken from the line, not from its entries, so the sums include the net pay in cheque mode
    // too.
    totalNet_ += line.py408;
    const int index = classIndex(employee.py1f7);
    if (index >= 0) classSums_[size_t(index)] += line.py408;
    for (const DistributionEntry& entry : payroll_gl_distribution(line, employee, settings)) {
        // An amount of 0 is not reported, but its entry still goes into the table and can open a
        // line there.
        if (!entry.blankField.empty() && !entry.amount.isZero() &&
            std::find(blank.begin(), blank.end(), entry.blankField) == blank.end())
            blank.push_back(entry.blankField);
        if (entry.ownLine)
            addOwn(entry.account, entry.amount, entry.text);
        else
            add(entry.account, entry.amount);
    }
    return blank;
}

}  // namespace torq::payroll
