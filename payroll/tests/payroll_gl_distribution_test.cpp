// The payroll G/L distribution: the splits adding up to the cent with the
// last-pair rule, the fallbacks to the payables and "00000", the employer
// shares netted in a payable, the class accounts, the medical plan under
// the company options, the option-139 commission lines, the table's order
// and the balance of a whole line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payroll/payroll_gl_distribution.h"

namespace torq::payroll {
namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

DistributionSettings companyAccounts() {
    DistributionSettings s;
    for (int f = 601; f <= 624; ++f) s.accounts[size_t(f - 601)] = std::to_string(f * 10);
    return s;
}

std::map<std::string, Decimal> byAccount(const DistributionTable& t) {
    std::map<std::string, Decimal> out;
    for (const DistributionLine& l : t.lines()) out[l.account] += l.amount;
    return out;
}

Decimal sumOf(const DistributionTable& t) {
    Decimal sum;
    for (const DistributionLine& l : t.lines()) sum += l.amount;
    return sum;
}

struct Case {
    const char* name;
    std::function<void(PayLine&, DistributionEmployee&, DistributionSettings&)> make;
    std::map<std::string, const char*> expected;  // account -> summed amount
};

TEST(PayrollGlDistribution, AmountsByAccount) {
    const std::vector<Case> cases = {
        {"two pairs of 33.33 % with a default salary account",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py405 = d("1000.00");
             e.py125 = "50000";
             e.salary[0] = {"51000", d("33.33")};
             e.salary[1] = {"52000", d("33.33")};
         },
         {{"51000", "333.30"}, {"52000", "333.30"}, {"50000", "333.40"}}},
        {"the last pair takes the rest when the default salary account is blank",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py405 = d("1000.00");
             e.salary[0] = {"51000", d("33.33")};
             e.salary[2] = {"52000", d("33.33")};
         },
         {{"51000", "333.30"}, {"52000", "666.70"}, {"00000", "0.00"}}},
        {"an odd cent split in halves still adds up",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py405 = d("0.01");
             l.py433 = d("100.00");
             e.py125 = "50000";
             e.salary[0] = {"51000", d("50.00")};
             e.salary[1] = {"52000", d("50.00")};
         },
         {{"51000", "50.01"}, {"52000", "50.01"}, {"50000", "-0.01"}}},
        {"commission and bonus chains fall back to the salary account",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py406 = d("300.00");
             l.py438 = d("200.00");
             e.py125 = "50000";
             e.commission[1] = {"53000", d("10.00")};
             e.bonus[0] = {"54000", d("25.00")};
             e.py1b3 = "55000";
         },
         {{"53000", "30.00"}, {"50000", "270.00"}, {"54000", "50.00"}, {"55000", "150.00"}}},
        {"without employer expense accounts the pension nets in the payable",
         [](PayLine& l, DistributionEmployee&, DistributionSettings&) { l.py417 = d("50.00"); },
         {{"6100", "-50.00"}}},
        {"employment insurance: employer 1.4 times, payable 2.4 times",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py419 = d("10.00");
             e.py161 = "56000";
         },
         {{"56000", "14.00"}, {"6120", "-24.00"}}},
        {"a class A employee's net pay goes to its accrued payroll account",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py408 = d("812.34");
             e.py1f7 = "A";
         },
         {{"6200", "-812.34"}, {"6150", nullptr}}},
        {"a blank class account becomes 00000, not accrued payroll",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings& s) {
             l.py408 = d("100.00");
             e.py1f7 = "A";
             s.accounts[620 - 601] = "";
         },
         {{"00000", "-100.00"}, {"6150", nullptr}}},
        {"blank payables become 00000",
         [](PayLine& l, DistributionEmployee&, DistributionSettings& s) {
             l.py415 = d("80.00");
             l.py424 = d("20.00");
             s.accounts[604 - 601] = "";
         },
         {{"00000", "-100.00"}}},
        {"health fund company share H to the employee's two medical accounts",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings& s) {
             l.py429 = d("40.00");
             s.de2c1 = d("25.00");
             e.py1e0 = "57000";
             e.py1e1 = "58000";
         },
         {{"6090", "-40.00"}, {"57000", "10.00"}, {"58000", "-10.00"}}},
        {"option 70 on, 71 off: no medical plan amount, the share credited",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings& s) {
             l.py405 = d("1000.00");
             l.py442 = d("99.00");
             e.py1d9 = d("2.00");
             e.py1e0 = "57000";
             e.py1e1 = "58000";
             s.option70 = true;
         },
         {{"57000", "0.00"}, {"58000", "-20.00"}}},
        {"options 70 and 71: the company contribution at its rate",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings& s) {
             l.py405 = d("1000.00");
             l.py438 = d("500.00");
             l.py442 = d("99.00");
             e.py1e0 = "57000";
             e.py1e1 = "58000";
             s.option70 = s.option71 = true;
             s.de2c0 = d("3.00");
         },
         {{"57000", "30.00"}, {"58000", "-30.00"}}},
        {"without option 70 the line's medical plan is used",
         [](PayLine& l, DistributionEmployee& e, DistributionSettings&) {
             l.py442 = d("12.50");
             e.py1e0 = "57000";
             e.py1e1 = "58000";
         },
         {{"57000", "12.50"}, {"58000", "-12.50"}}},
        {"cheque mode leaves out the net pay and the advances repaid",
         [](PayLine& l, DistributionEmployee&, DistributionSettings& s) {
             l.py408 = d("812.34");
             l.py445 = d("50.00");
             s.chequeMode = true;
         },
         {{"6150", "0.00"}, {"6190", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayLine line;
        DistributionEmployee employee;
        DistributionSettings settings = companyAccounts();
        c.make(line, employee, settings);
        DistributionTable table;
        table.apply(line, employee, settings);
        const std::map<std::string, Decimal> got = byAccount(table);
        for (const auto& [account, amount] : c.expected) {
            SCOPED_TRACE(account);
            if (!amount) {
                EXPECT_EQ(0u, got.count(account));
                continue;
            }
            ASSERT_EQ(1u, got.count(account));
            EXPECT_EQ(d(amount), got.at(account));
        }
    }
}

TEST(PayrollGlDistribution, EntriesComeInOrderAndEveryAccountTakesItsLine) {
    PayLine line;
    line.py405 = d("500.00");
    DistributionEmployee employee;
    employee.py125 = "50000";
    DistributionSettings settings = companyAccounts();
    const std::vector<DistributionEntry> entries =
        payroll_gl_distribution(line, employee, settings);
    // Seven earnings, five employer shares, fourteen payables, the accrued
    // payroll's share of the health fund, loans, stock plan, the medical
    // pair, net pay, garnishee, other deduction, advances: the health fund
    // pair H is left out without a company share.
    ASSERT_EQ(35u, entries.size());
    EXPECT_EQ((DistributionEntry{"50000", d("500.00"), false, ""}), entries[0]);
    EXPECT_EQ("6100", entries[7].account);
    EXPECT_EQ("6010", entries[12].account);
    EXPECT_EQ("6190", entries.back().account);

    DistributionTable table;
    table.apply(line, employee, settings);
    std::vector<std::string> order;
    for (const DistributionLine& l : table.lines()) order.push_back(l.account);
    const std::vector<std::string> expected = {"50000", "6100", "6110", "6120", "6180",
                                               "6130",  "6010", "6020", "6030", "6040",
                                               "6050",  "6060", "6070", "6080", "6090",
                                               "6150",  "00000", "6160", "6170", "6190"};
    EXPECT_EQ(expected, order);
}

// The walk's employee with no account on his Accounts page: each blank
// account that took an amount is named, once, so the posting's refusal can
// say which box to fill.
TEST(PayrollGlDistribution, TheEmployeesBlankAccountsThatTookAnAmountAreNamed) {
    PayLine line;
    line.py405 = d("1000.00");
    line.py432 = d("40.00");  // vacation pay
    line.py417 = d("50.00");  // CPP: the expense, when neither account is named
    line.py419 = d("20.00");  // EI: its expense goes to the company's account
    line.py406 = d("0.00");   // no commission: its blank account takes nothing
    DistributionEmployee employee;
    DistributionSettings settings = companyAccounts();
    settings.accounts[size_t(610 - 601)] = "";
    DistributionTable table;
    EXPECT_EQ((std::vector<std::string>{"py125", "py1g2", "py159"}),
              table.apply(line, employee, settings));
    employee.py125 = "50000";
    employee.py159 = "51000";
    DistributionTable named;
    EXPECT_EQ(std::vector<std::string>{}, named.apply(line, employee, settings));
}

TEST(PayrollGlDistribution, OptionOneThirtyNineGivesEachEmployeeItsCommissionLines) {
    DistributionSettings settings = companyAccounts();
    const char* names[] = {"ANNE B. ROY", "PAUL LEE", "ZOE KIM"};
    for (bool option : {false, true}) {
        settings.option139 = option;
        DistributionTable t;
        for (const char* name : names) {
            PayLine line;
            line.py406 = d("100.00");
            DistributionEmployee employee;
            employee.name = name;
            employee.py1b1 = "40000";
            t.apply(line, employee, settings);
        }
        std::vector<std::pair<std::string, std::string>> commission;
        for (const DistributionLine& l : t.lines())
            if (l.account == "40000") commission.emplace_back(l.amount.toString(2), l.text);
        if (!option) {
            EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"300.00", ""}}),
                      commission);
        } else {
            EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                          {"100.00", "ANNE B. ROY"}, {"100.00", "PAUL LEE"}, {"100.00", "ZOE KIM"}}),
                      commission);
        }
    }
}

TEST(PayrollGlDistribution, ClassSumsAndTotalNetPay) {
    DistributionSettings settings = companyAccounts();
    DistributionTable table;
    for (const auto& [klass, net] :
         std::vector<std::pair<const char*, const char*>>{{"A", "1500.00"}, {"A", "2300.00"},
                                                          {"C", "10.00"}, {"", "5.00"}}) {
        PayLine line;
        line.py408 = d(net);
        DistributionEmployee employee;
        employee.py1f7 = klass;
        table.apply(line, employee, settings);
    }
    table.addNetPayOnly(d("1.00"));
    EXPECT_EQ(d("3816.00"), table.totalNet());
    EXPECT_EQ(d("3800.00"), table.classSums()[0]);
    EXPECT_EQ(d("10.00"), table.classSums()[2]);
    EXPECT_EQ(d("0.00"), table.classSums()[1]);
}

// A line whose net pay is its gross less the deductions, as the deductions
// calculation makes it, balances: with option 70 too, the employee's
// medical share taken off the net pay being credited.
TEST(PayrollGlDistribution, AWholeLineBalances) {
    for (bool option70 : {false, true}) {
        SCOPED_TRACE(option70);
        PayLine l;
        l.py405 = d("1000.00");
        l.py406 = d("250.00");
        l.py432 = d("40.00");
        l.py433 = d("30.00");
        l.py437 = d("15.00");
        l.py438 = d("100.00");
        l.py407 = d("20.00");
        l.py457 = d("200.00");
        l.py415 = d("150.00");
        l.py416 = d("60.00");
        l.py424 = d("5.00");
        l.py417 = d("55.55");
        l.py458 = d("3.33");
        l.py419 = d("17.77");
        l.py444 = d("3.21");
        l.py420 = d("9.99");
        l.py421 = d("12.00");
        l.py429 = d("40.00");
        l.py455 = d("10.00");
        l.py430 = d("25.00");
        l.py441 = d("8.00");
        l.py442 = d("14.00");
        l.py439 = d("7.00");
        l.py440 = d("6.00");
        l.py445 = d("50.00");
        DistributionEmployee e;
        e.py125 = "50000";
        e.py1d9 = d("1.50");
        e.py1e0 = "57000";
        e.py1e1 = "58000";
        DistributionSettings s = companyAccounts();
        s.de2c1 = d("25.00");
        s.option70 = option70;
        const Decimal gross = l.py405 + l.py406 + l.py432 + l.py433 + l.py437 + l.py438 +
                              l.py407 + l.py457;
        const Decimal deductions = l.py415 + l.py416 + l.py424 + l.py417 + l.py458 + l.py419 +
                                   l.py444 + l.py421 + l.py429 + l.py430 + l.py441 + l.py439 +
                                   l.py440;
        l.py408 = gross - deductions - l.py445 + l.py455;
        if (option70)
            l.py408 -= (medicalPlanEarnings(l, false, false) * e.py1d9 / Decimal::fromInt(100))
                           .rounded(2);
        DistributionTable table;
        table.apply(l, e, s);
        EXPECT_EQ(d("0.00"), sumOf(table));
    }
}

}  // namespace
}  // namespace torq::payroll
