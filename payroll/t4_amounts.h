// The T4 amounts `py00a`: one row per company, calendar year and employee,
// summed from the year's payroll history and completed by hand; the year a
// T4 screen opens on, the reader of a year's T4s, the yearly calculation,
// and the choice of slips and the summary totals every federal output uses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// The schema step of `py00a`.
inline constexpr int kT4AmountsStep = 21;

// Declares `py00a` by kT4AmountsStep: `pya00` company C(5), `pya01` year
// C(4), `pya02` employee C(6); the hours `pya03` to `pya06` and every amount
// N(10,2); `pya44` C(10); `pya50` C(1). Order PY00AA = `pya00`+`pya01`+
// `pya02`, and PY00AU the same key unique over the live rows (a deleted T4
// has a blank `pya00` and drops out of it), so two writers never make two
// T4s of one key.
void declareT4AmountsTable(db::Catalogue& catalogue);

// The T4 year choice: whole years 1980 to 2050; opens on the current year,
// or the previous one when `today` falls in January or February.
inline constexpr int kFirstT4Year = 1980;
inline constexpr int kLastT4Year = 2050;
int defaultT4Year(Date today);

// The largest amount a T4 box takes ("9999999.99").
Decimal largestT4Amount();
// A box 45 code (`pya50`): blank, or "1" to "5".
bool isDentalBenefitCode(std::string_view code);
// The box 45 codes and what each says of the dental care the employer
// offered, as the agency's guide gives them (read from xyztax.ca, "T4 BOX45
// filling instruction", updated 1/1/2024, which quotes the agency's table;
// the agency's own page was not at hand).
inline constexpr const char* kDentalBenefitCodes =
    "1 NOT ELIGIBLE TO ACCESS ANY DENTAL CARE INSURANCE, OR COVERAGE OF DENTAL SERVICES OF ANY "
    "KIND; 2 PAYEE ONLY; 3 PAYEE, SPOUSE AND DEPENDENT CHILDREN; 4 PAYEE AND THEIR SPOUSE; "
    "5 PAYEE AND THEIR DEPENDENT CHILDREN";

// One row of `py00a`. Amounts are exact decimals of two places as stored.
struct T4Amounts {
    std::string pya00;  // company
    std::string pya01;  // year, four digits
    std::string pya02;  // employee number
    // Summed by the calculation from the valid history rows of the year.
    Decimal pya03, pya04, pya05, pya06;  // hours at 1.0, 1.5, 2.0, 2.5 x
    Decimal pya07, pya08, pya09, pya10;  // earnings at 1.0, 1.5, 2.0, 2.5 x
    Decimal pya11;                       // vacation pay
    Decimal pya12;                       // holiday pay
    Decimal pya13;                       // commission
    Decimal pya14;                       // other earnings
    Decimal pya15;                       // further deduction (no box)
    Decimal pya16;                       // federal income tax
    Decimal pya17;                       // provincial income tax
    Decimal pya18;                       // CPP contributions (first)
    Decimal pya19;                       // QPP contributions (first)
    Decimal pya20;                       // EI premiums
    Decimal pya21;                       // provincial health
    Decimal pya22;                       // union fees
    Decimal pya23;                       // insurance
    Decimal pya24;                       // RRSP
    Decimal pya25;                       // donations
    Decimal pya26;                       // savings bonds
    Decimal pya27;                       // health fund
    Decimal pya28;                       // company-loan repayments (no box)
    Decimal pya29;                       // taxable benefit paid with the pay
    Decimal pya30;                       // bonus
    Decimal pya31;                       // federal taxable benefits
    Decimal pya32;                       // provincial taxable benefits
    Decimal pya33;                       // automobile taxable benefits
    Decimal pya34;                       // insurance taxable benefits
    Decimal pya35;                       // other taxable benefits
    Decimal pya36;                       // garnishee
    Decimal pya37;                       // other deductions
    Decimal pya38;                       // QPIP premiums
    // Entered on the edit form; the calculation keeps them.
    Decimal pya39;     // code 40 other taxable allowances and benefits
    Decimal pya40;     // code 42 employment commissions
    Decimal pya41;     // code 77 workers' compensation repaid
    Decimal pya42;     // code 85 private health plan premiums
    Decimal pya43;     // code 20 RPP contributions
    std::string pya44; // code 50 RPP registration number, C(10)
    Decimal pya45;     // code 52 pension adjustment
    Decimal pya46, pya47, pya48, pya49;  // codes 57 to 60 (the 2020 periods)
    std::string pya50; // box 45 dental benefits code, blank or "1" to "5"
    // Summed like pya03 to pya38, from `py585` and `py586`.
    Decimal pya51;  // box 16A second CPP contributions
    Decimal pya52;  // box 17A second QPP contributions

    bool operator==(const T4Amounts&) const = default;
};

// Every amount of a T4 with its member, in field order: pya03 to pya43,
// pya45 to pya49, pya51, pya52.
struct T4AmountField {
    const char* name;
    Decimal T4Amounts::*member;
};
const std::vector<T4AmountField>& t4AmountFields();
// The amounts entered on the edit form only, which the calculation keeps:
// pya39 to pya49.
bool isEnteredT4Amount(std::string_view field);

// The federal employment income: pya07 to pya14, pya29, pya30, pya31, pya33,
// pya35 and pya39 (not pya32 nor pya34).
Decimal federalEmploymentIncome(const T4Amounts& t4);
// A T4 with amounts: one of pya03 to pya43, pya45, pya51, pya52 is not zero
// (pya44, pya46 to pya50 are not looked at). Only these are ever printed.
bool hasAmounts(const T4Amounts& t4);

// The key of a T4 in PY00AA: company C(5) + year as four digits + employee
// C(6), each part blank-padded.
std::string t4Key(std::string_view company, int year, std::string_view employee);

// The T4 on the current row of a `py00a` cursor.
T4Amounts t4FromRow(const db::Cursor& row);

// The live T4s of `company` and `year`, in employee-number order, zeros
// included.
std::vector<T4Amounts> readT4s(db::Session& session, std::string_view company, int year);
// The live T4 of one key, if any.
std::optional<T4Amounts> readT4(db::Session& session, std::string_view company, int year,
                                std::string_view employee);

// The yearly calculation (the OK of `misc/py810`): for every employee of
// `company` in `py001` (active or not; deleted rows skipped), the sums of
// its valid history rows of `year` (deposit year, `py548` blank, every row
// private or not) into pya03 to pya38, pya51, pya52, rounded to the cent
// when stored. A missing T4 is made with zeros in pya39 to pya50; an
// existing one is replaced in its summed fields only when `overwrite`, its
// entered fields kept; otherwise left as it is. One unit: every T4 written
// or, on any failure (thrown), none. The history is read first without a
// lock; the writes then hold the company database's write lock, so a second
// calculation of the year waits and then finds this one's T4s. `progress`,
// when given, is called inside the unit after each T4 written with the
// count so far. Returns how many T4s it wrote (made or replaced).
struct T4CalculationResult {
    int written = 0;
    int made = 0;
};
T4CalculationResult calculateT4s(db::Session& session, std::string_view company, int year,
                                 bool overwrite,
                                 const std::function<void(int)>& progress = {});

// The master fields of an employee that the slips read (blank when the
// employee is no longer on file).
struct T4Employee {
    bool onFile = false;
    std::string py101, py102, py103, py104;  // number, first, middle, last name
    std::string py105, py106, py107, py108, py109, py154;  // address, country
    std::string py112;  // social insurance number (secret: never logged)
    std::string py123;  // active "Y"/"N"
    std::string py124;  // pay code
    std::string py137, py138, py158, py1e2;  // CPP, EI, QPP, QPIP flags
    std::string py167;  // province of employment
    std::string py153;  // language
    std::string py1f4;  // e-mail address
    bool py1g0 = false;  // left off the remittance form and the slips
};

enum class T4SlipKind { T4, T4A };

// What the federal slip form asks: the year, one employee or all (empty),
// the slip kind ticked, and the "Active?" list ("" both, "Y", "N").
struct T4SlipChoice {
    int year = 0;
    std::string employee;
    T4SlipKind kind = T4SlipKind::T4;
    std::string active;
};

struct T4Slip {
    T4Amounts t4;
    T4Employee employee;
};

// The choice of slips every output of the federal slip form shares, in
// employee-number order: the T4s of the year with amounts, of the chosen
// employee (or all), whose employee is not `py1g0`, of the chosen active
// value (an employee no longer on file only when none is chosen); then by
// kind: T4 takes pay codes other than "O", T4A pay code "O"; one chosen
// employee takes the ticked kind whatever the pay code.
std::vector<T4Slip> chooseT4Slips(db::Session& session, std::string_view company,
                                  const T4SlipChoice& choice);

// The federal summary of a list of slips (the T4 summary `misc/py860` and
// the XML return's T4_TAMT). Income tax is pya16 + pya17, pya16 alone for
// a Quebec company or an employee employed in Quebec (py167 "QC "). The employer's CPP and CPP2 equal the employees'; the
// employer's EI is 1.4 x each slip's pya20, rounded to the cent per slip.
struct T4SummaryTotals {
    int slips = 0;
    Decimal employmentIncome;
    Decimal cpp;          // pya18
    Decimal cpp2;         // pya51
    Decimal ei;           // pya20
    Decimal rpp;          // pya43
    Decimal incomeTax;
    Decimal pensionAdjustment;  // pya45
    Decimal employerCpp;
    Decimal employerCpp2;
    Decimal employerEi;
};
// The income tax of one slip: pya16 + pya17, or pya16 for a Quebec company.
Decimal slipIncomeTax(const T4Amounts& t4, bool quebecCompany);
// The employer's EI of one slip: 1.4 x pya20, rounded to the cent.
Decimal employerEiPremium(const T4Amounts& t4);
T4SummaryTotals summarizeT4Slips(const std::vector<T4Slip>& slips, bool quebecCompany);

}  // namespace torq::payroll
