// The payroll remittance forms of the tax report setup (`gl_frm310`) from
// the posted payroll history `py005` of the connected company's employees:
// the payroll deduction remittance (GL310D: source deductions and the
// employer's shares) and the workplace-insurance premium remittance (GL310E:
// insurable earnings and premiums by classification), then the
// workplace-insurance payroll journal that follows GL310E (PY602WSIB,
// PY602QCWSIB). Reads only, without locks.
#pragma once

#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "glreports/tax_returns.h"
#include "payroll/payroll_journal.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

// The figures of the payroll deduction remittance, unrounded until the
// cursors store them with two decimals.
struct DeductionRemittance {
    Decimal tax101;    // gross pay less advances: py504 - py584
    int tax102 = 0;    // employees with a counted row
    Decimal tax103;    // provincial income tax: py540 + py530
    Decimal tax104;    // federal income tax: py539 + py529
    Decimal tax105;    // provincial health: py538
    Decimal tax106;    // the employees' pensions: py536 + py537 + py585 + py586
    Decimal tax106qc;  // the employees' parental insurance: py579
    Decimal tax107;    // the employer's pension share: 1.0 x tax106
    Decimal tax107qc;  // the employer's parental share: 1.4 x py579
    Decimal tax108;    // tax106 + tax107 + tax106qc + tax107qc
    Decimal tax109;    // the employees' employment insurance: py535
    Decimal tax110;    // the employer's share: 1.4 x py535
    Decimal tax111;    // tax109 + tax110
    Decimal tax112;    // tax103 + tax104 + tax105 + tax108 + tax111
    // rpt107: the register numbers py501 of the counted rows, each once, in
    // the order first met, joined by ",", cut at 254 characters.
    std::string registers;
    long long rows = 0;  // counted history rows
};

// The payroll deduction remittance of `values` (company, month numbers
// lcfromdate to lctodate, as-of dates): the live, unvoided history rows of
// the company's employees in employee order whose deposit month lies in the
// range and whose deposit date lies within the as-of dates set (one date
// set leaves the other side open); employees flagged py1g0 take no part.
// Every history row counts, private ones too. The units are the employees,
// told to `progress` (may be null; its Cancel throws RunStopped). Throws
// DbError.
DeductionRemittance computeDeductionRemittance(db::Session& session, const TaxReportValues& values,
                                               framework::RunProgress* progress = nullptr);

// rpt103 of GL310D: the range text, and when either as-of date is set
// "  [ 05/01/2024  TO  05/31/2024 ]" (an empty date written empty).
std::string deductionRemittanceRange(const TaxReportValues& values);

// header1 (rpt100 "Tax Report" to rpt107, rpt104 the business number) and
// the one row of TAXRPT (tax101 to tax112, N(14,2), tax102 N(5)), made anew,
// TAXRPT selected.
void fillDeductionRemittanceCursors(db::Session& session, const TaxReportValues& values,
                                    const DeductionRemittance& figures);

// One workplace-insurance classification of the remittance.
struct WsibClassLine {
    std::string code;         // py1a6 as met, trimmed
    std::string rateGroup;    // of the built-in classifications, blank for another code
    std::string description;  // likewise
    Decimal earnings;         // insurable earnings
    Decimal rate;             // per $100, from py007 (0 without a row or a pair)
    Decimal premium;          // earnings x rate / 100, unrounded
};

// The workplace-insurance remittance: `classes` in the order met; the first
// three are classes 1 to 3 of the form, any further one is printed under
// "OTHER CLASSIFICATIONS" and counts in both totals.
struct WsibRemittance {
    std::vector<WsibClassLine> classes;
    Decimal tax100;  // every class's earnings
    Decimal tax200;  // every class's premium, summed unrounded
    long long rows = 0;
};

// The workplace-insurance remittance of `values`: the live, unvoided
// history rows whose deposit month lies from lcfromdate to lctodate (the
// as-of dates play no part) of the company's employees with a
// classification code py1a6, py1g0 ones included. Insurable earnings are
// py504 - py584, less py507 for an employee whose py1g4 is set. Units and
// failures as computeDeductionRemittance.
WsibRemittance computeWsibRemittance(db::Session& session, const TaxReportValues& values,
                                     framework::RunProgress* progress = nullptr);

// rpt107 of GL310E: "DEC-2024", or "NOV-2024 To DEC-2024" when the periods
// differ; empty for a month number of 0.
std::string wsibMonthsText(const TaxReportValues& values);

// header1 (rpt100 "Tax Report" to rpt107, rpt104 the account number) and
// TAXRPT, made anew and selected: its first row the form (tax100, tax101
// to tax103e, tax200, `taxline` 0), then one row per further class (its
// code, rate group, description, earnings, rate and premium in tax101a,
// tax101b, tax101c, tax101d, tax101e and tax101, `taxline` 1, 2 ...); every
// row carries both totals.
void fillWsibRemittanceCursors(db::Session& session, const TaxReportValues& values,
                               const WsibRemittance& figures);

// Closes the cursors of either form.
void closePayrollRemittanceCursors(db::Session& session);

inline constexpr const char* kDeductionRemittanceTitle = "Payroll Deduction Remittance Form";
inline constexpr const char* kWsibRemittanceTitle =
    "Workplace Safety & Insurance Board Premium Remittance Form";
inline constexpr const char* kWsibJournalTitle = "Workplace Safety & Insurance Payroll Journal";

// What the status line says of a form printed from `rows` history rows:
// "<title>: shown.", or "<title>: no payroll history was found for the
// range; the form shows zeros." for none.
std::string remittanceNote(const std::string& title, long long rows);

// print_payrolljournal: the workplace-insurance payroll journal of the
// periods' months (never the as-of dates) in `session`'s cursors header1,
// XempList, YempList and emplist (payroll::buildPayrollJournal's), with
// rpt100 "PAYROLL JOURNAL {WORKPLACE SAFETY & INSURANCE BOARD}" and rpt103
// the range text. `quebec` is gcprovince "QC". The layout is PY602QCWSIB or
// PY602WSIB, empty without a line taken; `cancelled` when `progress` was
// stopped (every cursor closed then). Throws DbError.
payroll::JournalRun buildWsibJournal(db::Session& session, const TaxReportValues& values,
                                     bool quebec, bool payrollManager,
                                     framework::RunProgress* progress = nullptr);

}  // namespace torq::glreports
