// The balance sheet over several periods (`progs/balancex`) and the
// comparison of two period ranges (`progs/balancey`): the one-period
// statement's sections, lines, sums and pages over columns of their own,
// printed in the line form of four 15-character columns (layouts GL500X and
// GL500Y). Over several periods each column shows what the one-period
// statement of its period shows (period p and the three before it, into
// the year before for p below 4); a comparison shows the balance at the end
// of each range's last period (year to date) or the movement over the
// range, their difference and the difference as a percentage of range 2.
// Reads only.
#pragma once

#include <QVariant>
#include <array>
#include <optional>
#include <string>

#include "glreports/balance_sheet.h"

namespace torq::glreports {

// --- several periods ---------------------------------------------------------------
// `progs/balancex` takes the first thirteen arguments of `progs/balance`
// (no override): balanceSheetRequestOf reads them.

// The four columns of period p of Y, with the year-to-date switch as given.
std::vector<BalanceColumn> balancePeriodColumns(const BalanceSheetRequest& request);
// The column headings: "Period 11", "Period 12", "Period 01", "Period 02".
std::array<std::string, 4> periodColumnTitles(ledger::FiscalYear year, int period);

// Refused as the one-period statement refuses (a year code other than the
// four, a period outside 1 to 12); the override is not among its choices.
std::optional<std::string> balancePeriodsRefusal(const BalanceSheetRequest& request);
// Throws std::invalid_argument with the refusal; otherwise as
// computeBalanceSheet.
BalanceSheet computeBalancePeriods(db::Session& connected, const BalanceSheetRequest& request,
                                   framework::RunProgress* progress = nullptr);

// --- two ranges ----------------------------------------------------------------------
// A range of periods of one year.
struct PeriodRange {
    std::string yearCode = "CY";
    int from = 1, to = 1;
};

// The twenty arguments of `progs/balancey`: the fourteen of
// `progs/balance`, then the first range's year, the second range's year,
// the first range's from and to and the second range's from and to.
struct BalanceComparisonRequest {
    BalanceSheetRequest statement;
    PeriodRange first, second;
};
BalanceComparisonRequest balanceComparisonRequestOf(const QVariantList& arguments);
QVariantList balanceComparisonArguments(const BalanceComparisonRequest& request);

// Why a comparison is not run, or nullopt: the override's refusal of the
// future year; a year code other than the four ("YEAR CODE 4X IS NOT ONE OF
// CY, LY, 2X, 3X"); a period outside 1 to 12; a range whose first period
// lies after its last ("'FROM: Period' must not be after 'TO: Period'");
// with the override, a range of more than one period (the override's range
// message naming `reportName`).
std::optional<std::string> rangeRefusal(const PeriodRange& range, bool postingOverride,
                                        std::string_view reportName);
std::optional<std::string> balanceComparisonRefusal(const BalanceComparisonRequest& request);

// A range's column: year to date, the balance at the end of its last
// period; else the movement over it. With the override (a one-period
// range) its own preparation for that period of its year.
BalanceColumn rangeColumn(const PeriodRange& range, bool yearToDate, bool postingOverride);
// "01JAN'24 - 31MAR'24": the first day of the range's first period and the
// last day of its last.
std::string rangeText(const shell::FiscalCalendar& calendar, const PeriodRange& range);
// The page heading row naming both ranges: "RANGE 1 : 01JAN'24 - 31MAR'24
// VS RANGE 2 : 01JAN'23 - 31MAR'23"; its rept102 is the part before "VS".
std::pair<std::string, std::string> comparisonPeriodRows(const shell::FiscalCalendar& calendar,
                                                         const PeriodRange& first,
                                                         const PeriodRange& second);
inline constexpr std::array<const char*, 4> kComparisonTitles = {"RANGE 1", "RANGE 2",
                                                                 "DIFFERENCE", "%"};

// Throws std::invalid_argument with the refusal; otherwise as
// computeBalanceSheet.
BalanceSheet computeBalanceComparison(db::Session& connected,
                                      const BalanceComparisonRequest& request,
                                      framework::RunProgress* progress = nullptr);

inline constexpr const char* kBalancePeriodsLayout = "GL500X";
inline constexpr const char* kBalanceComparisonLayout = "GL500Y";

}  // namespace torq::glreports
