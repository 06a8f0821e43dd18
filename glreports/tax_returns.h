// The tax report setup's shared values (`gl_frm310`: year and range texts,
// as-of dates and their period texts, month numbers, registration numbers)
// and its three returns worked out from the account master `gl001` and the
// tax accounts of the integration record `gl005`: the GST/HST return
// (GL310A), the QST return (GL310B) and the PST return (GL310C). Fills the
// header row `header1` and the one row of `TAXRPT`; changes nothing.
// Amounts are signed, debit positive; a return line's sign is the return's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "glreports/report_run.h"
#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::shell {
class FiscalCalendar;
}

namespace torq::glreports {

class PostingOverride;

// lcyearrpt: "Current Year", "Previous Year", "Future Year", "2xPrevious
// Year" or "3xPrevious Year".
std::string taxYearText(ledger::FiscalYear year);
// lcrange: "<year> For Period 3" when both periods are equal, else "<year>
// From Period 1 To 3".
std::string taxRangeText(ledger::FiscalYear year, int from, int to);
// A period text of an as-of date: "01JAN'24"; empty for the empty date.
std::string taxPeriodText(Date date);
// calc_asofdates: the first day of period `from` and the last day of period
// `to` of the year (the month's real last day, 29 February in a leap
// year); empty dates for a period outside 1 to 12.
std::pair<Date, Date> taxAsOfDates(const shell::FiscalCalendar& calendar, ledger::FiscalYear year,
                                   int from, int to);
// lcfromdate, lctodate: the period's calendar month + 12 x its calendar year;
// 0 for a period outside 1 to 12.
int taxMonthNumber(const shell::FiscalCalendar& calendar, ledger::FiscalYear year, int period);

// What the screen hands every section of one run.
struct TaxReportValues {
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    int from = 1, to = 1;              // spn_period, spn_period2
    Date asOf1, asOf2;                 // txtASOFdate1, txtASOFdate2 as typed
    std::string yearText;              // lcyearrpt
    std::string range;                 // lcrange
    std::string fromPeriod, toPeriod;  // lcfromperiod, lctoperiod
    int fromMonth = 0, toMonth = 0;    // lcfromdate, lctodate
    std::string gstNumber;             // de001.de1e6, trailing blanks dropped
    std::string pstNumber;             // de001.de1e7
    std::string payrollNumber;         // py002.py208 of the company's row; empty without one
    std::string wsibNumber;            // py007.py709 of the company's row; empty without one
    std::string company;               // gcdealercode
    std::string dealerName;            // gcdealername
    std::string address;               // gcaddress
};

// Works the shared values out: the texts and month numbers from the choice
// and the as-of dates already in `values`, the numbers from de001's first
// row, py002 and py007 (read, never made). Throws DbError.
void fillTaxReportValues(db::Session& session, const shell::FiscalCalendar& calendar,
                         TaxReportValues& values);

enum class TaxReturn { Gst, Qst, Pst };

// The return's lines as TAXRPT holds them, in its column order.
struct TaxReturnFigures {
    std::vector<std::pair<std::string, Decimal>> lines;  // ("tax101", 350.00) ...
    // The line of a column; 0 for a column the return lacks.
    Decimal line(std::string_view column) const;
};

// One account's opening figure O and closing figure C: the brought-forward
// value plus the period totals 1 to from - 1, and 1 to to.
struct AccountFigures {
    Decimal opening, closing;
};
AccountFigures accountFigures(const Decimal& broughtForward, const Decimal* periods, int from,
                              int to);

// The return of `kind` for the company's accounts (deleted ones skipped) in
// one pass in account order, in one read snapshot. Only the GST/HST return
// takes the override's adjustments (`postingOverride` may be null); the
// future year has no figures and gives every line 0. The units are the
// accounts read, told to `progress` (may be null; its Cancel throws
// RunStopped). Throws DbError, std::out_of_range for periods outside 1 to 12
// or an ending period before the starting one.
TaxReturnFigures computeTaxReturn(db::Session& session, TaxReturn kind,
                                  const TaxReportValues& values,
                                  const PostingOverride* postingOverride = nullptr,
                                  framework::RunProgress* progress = nullptr);

// The tax accounts the return reads that the company's integration record
// leaves blank (every one without a record), in the G/L Integration File's
// order: their lines print 0.00 whatever was posted. Throws DbError.
std::vector<std::string> unsetTaxAccounts(db::Session& session, TaxReturn kind,
                                          const std::string& company);
// What the user is told of them: "GST/HST Return: no account is set for GST
// and GST on purchases on the page Taxes of the G/L Integration File; the
// lines they feed print 0.00."; empty when none is blank.
std::string unsetTaxAccountsNote(TaxReturn kind, const std::vector<std::string>& fields);

// "GL310A", "GL310B" or "GL310C".
std::string taxReturnLayout(TaxReturn kind);
// The return's title for the status line: "GST/HST Return" ...
std::string taxReturnTitle(TaxReturn kind);

// The cursors the layouts print, made anew: `header1` (rpt100 "Tax Report",
// rpt101 to rpt106; rpt104 the GST number, the PST number for the PST
// return; the QST return adds rpt107 to rpt109, empty) and `TAXRPT`, its
// one row selected.
void fillTaxReturnCursors(db::Session& session, TaxReturn kind, const TaxReportValues& values,
                          const TaxReturnFigures& figures);
void closeTaxReturnCursors(db::Session& session);

inline constexpr const char* kTaxReturnRows = "TAXRPT";

}  // namespace torq::glreports
