// The figures of the payroll deductions by tax year: the program file
// tax/payroll_deductions.txt, one section per edition of the payroll
// deductions formulas with the date it takes effect, read and checked whole,
// and beside it the installation's own file of the same name in the "tax"
// folder of its data folder, whose sections win for their dates.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// A pay date or slip year that no section covers: what() is
// "NO PAYROLL TAX TABLE FOR " + the year. Nothing is calculated.
class NoPayrollTaxTable : public std::runtime_error {
  public:
    explicit NoPayrollTaxTable(int year);
    int year() const { return year_; }

  private:
    int year_;
};

// One bracket of a rate table: incomes up to and including `upTo` (the last
// bracket has no bound), taxed at `rate` (a fraction: 0.205) less
// `constant`.
struct TaxBracket {
    std::optional<Decimal> upTo;
    Decimal rate;
    Decimal constant;
};

// Ontario's surtax step: `rate` (a fraction) of the basic provincial tax
// above `threshold`; the steps add up.
struct SurtaxStep {
    Decimal threshold;
    Decimal rate;
};

// Ontario's health premium above `threshold` of annual income: `base` plus
// `rate` of the income above the threshold, at most `cap`.
struct PremiumStep {
    Decimal threshold;
    Decimal base;
    Decimal rate;
    Decimal cap;
};

// British Columbia's tax reduction: `amount` up to an income of
// `threshold`, less `rate` of the income above it, nothing above `end`.
struct LowIncomeReduction {
    Decimal amount;
    Decimal threshold;
    Decimal end;
    Decimal rate;
};

// Alberta's supplemental credit K5P: the credits K1P + K2P above
// `threshold`, times `factor` (the credit rate the lowest rate falls short
// of, over the lowest rate), never below 0. Every section giving Alberta
// states it, "none" before the credit (July 2025).
struct SupplementalCredit {
    Decimal threshold;
    Decimal factor;
};

// The income tax of one province or territory outside Quebec. Its first
// bracket's rate is its lowest rate, the rate of its credits.
struct ProvinceTaxTable {
    std::string code;  // "ON", "YT" ... as the file names it
    std::vector<TaxBracket> brackets;
    std::optional<Decimal> employmentAmount;               // Yukon's employment credit base
    std::optional<LowIncomeReduction> lowIncomeReduction;  // British Columbia
    std::vector<SurtaxStep> surtax;                        // Ontario
    std::vector<PremiumStep> healthPremium;                // Ontario
    std::optional<Decimal> taxReduction;                   // Ontario's basic reduction
    std::optional<SupplementalCredit> supplementalCredit;  // Alberta, from July 2025

    const Decimal& lowestRate() const { return brackets.front().rate; }
};

// Every figure of one edition. Rates are fractions (5.95 % is 0.0595),
// amounts dollars; each is present, Quebec's own as a whole or not at all:
// a section without one is refused.
struct TaxYearSection {
    Date effective;
    std::string source;  // publication, edition and effective date
    // Each "read_from" line: what the figures were read from as it is
    // ("primary: <address>, <date>" or "secondary: ..."), in file order.
    std::vector<std::string> readFrom;
    // "status = provisional": read only from secondary copies, to be checked
    // against the agency's own edition before the year's first pay.
    bool provisional = false;
    std::string file;  // the file the section was read from
    int line = 0;      // the line of the file that opens the section

    Decimal pensionExemption;
    Decimal cppRate, cppBaseRate, ympe, cppMaximum, cppBaseMaximum;
    Decimal qppRate, qppBaseRate, qppMaximum, qppBaseMaximum;
    Decimal yampe, cpp2Rate, cpp2Maximum, qpp2Rate, qpp2Maximum;
    Decimal eiRate, eiInsurableMaximum, eiMaximum, eiQuebecRate, eiQuebecMaximum;
    Decimal qpipRate, qpipInsurableMaximum, qpipMaximum;
    std::vector<TaxBracket> federalBrackets;
    Decimal federalEmploymentAmount, quebecAbatement;
    std::vector<TaxBracket> quebecBrackets;
    Decimal quebecPersonalCreditRate;
    std::vector<ProvinceTaxTable> provinces;
    // Quebec's own figures (QPP, QPP2, the parental insurance's rate and
    // maximum, its tax brackets) come whole or not at all; a section
    // published before Quebec's has none, and refuses Quebec's employees.
    bool hasQuebec = false;

    const Decimal& federalLowestRate() const { return federalBrackets.front().rate; }
    // The table of an employee's province of employment `py167` ("ON ",
    // "YUK", "PEI", "NF " ...), or null when the section has none (Quebec,
    // whose tax is reckoned apart, Nunavut, a blank code).
    const ProvinceTaxTable* province(const std::string& py167) const;
};

// The maxima a year's slips are checked against.
struct SlipMaxima {
    Decimal ympe;                  // maximum pensionable earnings
    Decimal eiInsurableMaximum;    // employment insurance maximum insurable earnings
    Decimal qpipInsurableMaximum;  // parental insurance maximum insurable earnings
};

class TaxYearTable {
  public:
    // Reads the file; a missing, unreadable or malformed file, or a section
    // lacking a figure, throws db::ProgramFileError naming the file and the
    // line.
    static TaxYearTable load(const std::filesystem::path& file);
    // The same from text; `file` names it in the errors.
    static TaxYearTable parse(const std::string& text, const std::string& file);
    // The program's own file, in the "tax" folder of its data folder.
    static std::filesystem::path programFile();
    // The installation's own file: "tax/payroll_deductions.txt" in the
    // folder of the installation (`root`, the data folder).
    static std::filesystem::path installationFile(const std::filesystem::path& root);
    // The program's file with the installation's beside it, when there is
    // one: each of its sections, checked as the program's are, takes the
    // place of the program's section of the same date or comes in among
    // them by its date, so that it is in force from its date until the next
    // section of either file. Throws as load for either file.
    static TaxYearTable forInstallation(const std::filesystem::path& root);
    // forInstallation of the installation `session` works in.
    static TaxYearTable forSession(const db::Session& session);

    // The section in force on a pay's deposit date: the latest of its year
    // that has taken effect. Throws NoPayrollTaxTable when there is none.
    const TaxYearSection& forDeposit(Date deposit) const;
    // The maxima of a slip year: those of its last section, else those the
    // file lists for the years before its sections, as published. Throws
    // NoPayrollTaxTable for a year it has neither for.
    SlipMaxima forSlipYear(int year) const;

    const std::vector<TaxYearSection>& sections() const { return sections_; }

  private:
    std::vector<TaxYearSection> sections_;  // by effective date
    std::map<int, SlipMaxima> earlierSlipYears_;
};

}  // namespace torq::payroll
