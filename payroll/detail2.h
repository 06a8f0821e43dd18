// DETAIL2: the statutory deductions, income tax, plan amounts and net pay
// of one payroll line, from plain values. The caller reads the line, the
// employee, the file header, the history sums and the settings, and writes
// the line it gets back in its own unit of work; nothing here touches a
// table.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "payroll/tax_year_table.h"
#include "platform/value/value.h"

namespace torq::payroll {

// The payroll line `py004`: what the calculation reads, and the amounts it
// writes back. Amounts are dollars with two decimals.
struct PayLine {
    std::string py402;  // employee number, for messages
    std::string py443;  // pay code: "W", "B", "S", "M"; anything else counts 52 periods
    Decimal py403;      // straight-time hours
    Decimal py404;      // hourly rate
    Decimal py405;      // salary
    Decimal py406;      // commission
    Decimal py407;      // other earnings
    Decimal py432;      // vacation pay
    Decimal py433;      // holiday pay
    Decimal py437;      // taxable benefit
    Decimal py438;      // bonus
    Decimal py457;      // advance paid (paid out, not earned)
    // Deductions entered on the line.
    Decimal py421, py422, py423, py424, py425, py426, py427, py428, py429, py430;
    Decimal py439;  // garnishee: the fixed part and the percentage part
    Decimal py440;
    Decimal py445;
    // Written by the calculation (each kept when its argument says so).
    Decimal py408;  // net pay
    Decimal py415;  // income tax (federal, and outside Quebec provincial too)
    Decimal py416;  // Quebec provincial tax, plus any flat provincial percent
    Decimal py417;  // Canada Pension Plan
    Decimal py418;  // Quebec Pension Plan
    Decimal py419;  // employment insurance
    Decimal py420;  // provincial health insurance (employer's, not deducted)
    Decimal py441;  // stock purchase plan
    Decimal py442;  // company medical plan
    Decimal py444;  // Quebec parental insurance
    Decimal py455;  // employer's share of the health fund
    Decimal py458;  // second Canada Pension Plan contribution
    Decimal py459;  // second Quebec Pension Plan contribution
    // `py462`, the percentage garnishee the last calculation added to
    // `py439`: taken out again before the new one goes in, so it counts once
    // however often the line is recalculated.
    Decimal garnisheePercentPart;
};

// The employee `py001`. Switches are "Y" for on.
struct PayEmployee {
    std::string py167;  // province of employment: "ON ", "QC ", "YUK" ...
    std::string py137, py158, py138, py139, py1e2;  // CPP, QPP, EI, health, QPIP
    std::string py1a1;                              // "Y": the RRSP is taken on the line
    Decimal py126, py127, py128, py1a9, py1b0;      // normal pay (hours, rate, annual, per period)
    Decimal py130, py131;                           // flat federal and provincial % on commission
    Decimal py132, py133;         // federal and provincial taxable benefit per period
    Decimal py135, py136;         // federal and provincial claim amounts
    Decimal py149;                // RRSP per period made outside the payroll
    Decimal py155, py156, py157;  // automobile, insurance and other taxable benefits per period
    Decimal py163, py164, py165, py1e4;  // year to date CPP, QPP, EI, QPIP
    Decimal py1g5, py1g6;                // year to date CPP2, QPP2
    Decimal py1d7, py1d9;                // stock purchase and medical plan percents
    Decimal py1f9;                       // garnishee percent of net pay
};

// The file header `py003`.
struct PayFileHeader {
    Date py306;  // deposit date: picks the tax year
};

// The employee's posted history of the deposit year: rows of that year
// only, not deleted, not void.
struct PayHistorySums {
    Decimal pension;              // py536 + py537
    Decimal insurance;            // py535
    Decimal parental;             // py579
    Decimal pensionableEarnings;  // the earnings the history's contributions were on
};

// The company's settings the calculation reads.
struct PaySettings {
    Decimal py701;          // health insurance rate %, outside Quebec
    Decimal py702;          // health insurance rate %, Quebec
    Decimal de2c1;          // employer's share of the health fund, %
    bool option70 = false;  // net pay less the medical plan on the pay with the advance
    bool option73 = false;  // medical plan on the salary even when the line has an hourly rate
    bool option74 = false;  // medical plan on the bonus too
};

// The nine arguments: argument 1 asks the caller to show the factors of
// the result once the line is written (the calculation itself shows
// nothing); 2 to 9 keep the amount the line holds.
struct Detail2Arguments {
    bool showFactors = false;     // 1
    bool keepCpp = false;         // 2: py417
    bool keepQpp = false;         // 3: py418
    bool keepEi = false;          // 4: py419 and py444
    bool keepHealth = false;      // 5: py420
    bool keepFederal = false;     // 6: py415 with its additions
    bool keepProvincial = false;  // 7: py416 with its additions
    bool keepCpp2 = false;        // 8: py458
    bool keepQpp2 = false;        // 9: py459
};

// The 21 factors of the tax pass without the bonus, in the order the
// factors display shows them.
enum Factor {
    kP,
    kA,
    kC,
    kEI,
    kK,
    kKP,
    kK1,
    kK1P,
    kK2,
    kK2P,
    kK3,
    kK3P,
    kK4,
    kV,
    kV1,
    kV2,
    kS,
    kY,
    kT1,
    kT2,
    kT3,
    kFactorCount
};
using Detail2Factors = std::array<Decimal, kFactorCount>;

struct Detail2Result {
    // Set when the line cannot be calculated (its province has no table):
    // the message; `line` is then the input unchanged.
    std::optional<std::string> refused;
    PayLine line;
    Detail2Factors factors{};
    // Not displayed, for checking: the basic provincial tax, Yukon's
    // employment credit and Alberta's supplemental credit of the pass
    // without the bonus.
    Decimal t4, k4p, k5p;
};

// r(x): x rounded to cents, halves away from zero.
Decimal cents(const Decimal& v);

// The earnings the company medical plan is reckoned on with option 70:
// S + py432 + py433 + py406 + py407 + py457 + B, where S is the salary
// `py405` with option 73 or without an hourly rate, else r(py403 x py404),
// and B the bonus `py438` with option 74, else 0. The deductions take
// r(this x py1d9 / 100) off the net pay, and the company's contribution is
// r(this x de2c0 / 100).
Decimal medicalPlanEarnings(const PayLine& line, bool option73, bool option74);

// Calculates the line with the figures of `section` (the caller picks it by
// `header.py306`, TaxYearTable::forDeposit). An employee outside Quebec
// whose province has no table in the section is refused, naming the
// employee and the code. Intermediate values are exact decimals; only the
// stored amounts are rounded or cut to cents.
Detail2Result detail2(const PayLine& line, const PayEmployee& employee, const PayFileHeader& header,
                      const PayHistorySums& history, const PaySettings& settings,
                      const Detail2Arguments& arguments, const TaxYearSection& section);

}  // namespace torq::payroll
