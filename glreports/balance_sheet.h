// The balance sheet (`progs/balance`): the asset, liability and equity
// sections of the company's accounts, complete or in summary groups, for one
// period of one of the four kept years, as the period's movement or the
// balance at its end, with the last year beside it; the profit of the year
// as "TOTAL PROFIT/LOSS" on the liabilities side; optionally for one
// department, merged over chosen company locations, with the parts
// inventory movement, restated at the currency table's rates (an exchange
// line per section and "FOREIGN EXCHANGE (UNREALIZED)" beside the profit)
// and with the override of deal posting dates. Composed
// as the statement lines of `rept` (statement_lines.h) for layout GL500.
// Reads only.
#pragma once

#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glreports/report_run.h"
#include "glreports/statement_accounts.h"
#include "glreports/statement_lines.h"
#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::shell {
class FiscalCalendar;
}

namespace torq::glreports {

class CurrencyRates;

// The fourteen arguments of `progs/balance`, in their order, with the
// company texts of the header.
struct BalanceSheetRequest {
    int period = 12;                // 1
    std::string format = "D";       // 2: "S" summary, "D" complete
    std::string yearCode = "CY";    // 3: "CY", "LY", "2X", "3X"
    std::string foreignExchange;    // 4: "YES" or "NO"
    std::string inventory;          // 5: "NO" leaves the inventory movement out
    std::string department;         // 6: blank for all
    std::string locations;          // 7: the chosen-locations list
    int previousYear = 0;           // 8: 1 prints the last-year column
    int yearToDate = 0;             // 9: 1 the balance at the period's end
    bool pdf = false;               // 10
    bool spreadsheet = false;       // 11
    std::string file;               // 12
    std::string email;              // 13
    bool postingOverride = false;   // 14
    std::string dealerName;         // gcdealername
    std::string address;            // gcaddress
};

// The request of an argument list as the setup screen hands it: a period
// that is not a number gives 12, a format or year code that is not text
// "D" and "CY"; the others take their type's empty value when missing.
BalanceSheetRequest balanceSheetRequestOf(const QVariantList& arguments);
// The list of a request, for the setup screen and the runs.
QVariantList balanceSheetArguments(const BalanceSheetRequest& request);

// Why the request is not run, or nullopt: the override's refusal of the
// future year ("FY"), a year code other than the four ("YEAR CODE XX IS
// NOT ONE OF CY, LY, 2X, 3X") and a period outside 1 to 12.
std::optional<std::string> balanceSheetRefusal(const BalanceSheetRequest& request);

// A row's two figures for the statement's period, year and year-to-date
// switch (`xCALC1`): the this-year and the last-year figure.
struct FigurePair {
    Decimal thisYear, lastYear;
};

// One amount column of a balance sheet: periods `first` to `last` of
// `year` summed; with `balance` the brought-forward value added to the
// account lines (the balance at the end of `last`); with `overridePeriod`
// (1 to 12) the override of deal posting dates prepared for that period of
// the year, its adjustments of periods 1 to it added once per account.
struct BalanceColumn {
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    int first = 1, last = 12;
    bool balance = false;
    int overridePeriod = 0;
    friend bool operator==(const BalanceColumn&, const BalanceColumn&) = default;
};

// The figure fields of one column within rows of `fields` (gl001's
// fields). A year without period fields (the future year) gives 0.
class ColumnFigures {
  public:
    ColumnFigures() = default;
    ColumnFigures(const std::vector<db::FieldDecl>& fields, const BalanceColumn& column);
    // The periods summed (the profit's and the inventory's figure).
    Decimal figure(const std::vector<Value>& row) const;
    // The account line's figure: with `balance` the brought-forward added.
    Decimal line(const std::vector<Value>& row) const;
    // The position of the last period's field, or -1.
    int lastField() const { return run_.empty() ? -1 : run_.back(); }

    // The restatement of an income or expense row's figure at `rates`: each
    // period's amount (with `extra` in the last) at its own period's rate.
    Decimal periodDifference(const std::vector<Value>& row, const CurrencyRates& rates,
                             const Decimal& extra) const;
    // The restatement of a balance-sheet row's line figure (with `extra`):
    // the whole figure, brought-forward included, at the last period's rate.
    Decimal lineDifference(const std::vector<Value>& row, const CurrencyRates& rates,
                           const Decimal& extra) const;

  private:
    ledger::FiscalYear year_ = ledger::FiscalYear::Current;
    int first_ = 1;
    std::vector<int> run_;
    int forward_ = -1;
};

// The figure fields of the year code's two years within rows of `fields`
// (gl001's fields): the period runs and brought-forward fields of Y and of
// the year before it. A year code other than CY, LY, 2X, 3X gives 0.
class BalanceFigures {
  public:
    BalanceFigures(const std::vector<db::FieldDecl>& fields, std::string_view yearCode,
                   int period, int yearToDate);
    // Switch 0: period p of each year; switch 1: periods 1 to p summed.
    FigurePair figures(const std::vector<Value>& row) const;
    // The account line's figures: with switch 1 the brought-forward of each
    // year added.
    FigurePair lineFigures(const std::vector<Value>& row) const;
    // The position of the period-p field of Y's run, or -1.
    int periodField() const { return thisYear_.lastField(); }

  private:
    ColumnFigures thisYear_, lastYear_;
};

// The one-period statement's two columns: period p of Y and of the year
// before it (periods 1 to p and the brought-forward with the year-to-date
// switch), the override applied to the first. Y must be one of the four.
std::vector<BalanceColumn> balanceSheetColumns(const BalanceSheetRequest& request);

struct BalanceSheet {
    StatementHeader header;
    std::vector<StatementLine> lines;  // empty: nothing to show, write or send
};

// Composes the balance sheet of the request, refused first by
// balanceSheetRefusal (std::invalid_argument with its text). Every database
// is read in one read snapshot, so a posting that runs meanwhile is wholly
// in or wholly out. The units are the locations read, told to `progress`
// (may be null), whose Cancel stops the run (RunStopped). Throws
// LocationUnreadable, DbError.
BalanceSheet computeBalanceSheet(db::Session& connected, const BalanceSheetRequest& request,
                                 framework::RunProgress* progress = nullptr);

// --- the sections, lines and sums of every balance sheet ------------------------
// The statements over several periods and the comparisons of two ranges
// print the one-period statement's sections, lines and closing sums over
// columns of their own, through a line form of their own.

// How a balance sheet's lines print, each line given its figures in column
// order (the account line's sign already that of its section).
class BalanceLineForm {
  public:
    // What a label line's rept102 holds: the label, positions 4-35 of a
    // section total, positions 1-30 of a side total.
    enum class Label { Plain, SectionTotal, SideTotal };
    virtual ~BalanceLineForm() = default;
    virtual void heading(StatementPages& pages, const std::string& section) = 0;
    virtual void account(StatementPages& pages, const std::string& code, const std::string& name,
                         const std::vector<Decimal>& figures) = 0;
    virtual void label(StatementPages& pages, const std::string& text, int position, Label kind,
                       const std::vector<Decimal>& figures) = 0;
    virtual void rule(StatementPages& pages) = 0;
};
// A label line's rept102 of `kind`, from the label padded to 39 characters
// (`padded`, its leading blanks included) and the label itself.
std::string balanceLabelText(const std::string& padded, const std::string& text,
                             BalanceLineForm::Label kind);

// The choices every balance sheet shares with the one-period statement.
struct BalanceSheetBasis {
    std::string format = "D";  // "S" summary, "D" complete
    std::string inventory;     // "NO" leaves the inventory movement out
    std::string department;    // blank for all
    std::string locations;     // the chosen-locations list
    std::string dealerName, address;
    // "YES" restates the accounts whose currency has live rates: an
    // exchange line per section, the profit restated and "FOREIGN EXCHANGE
    // (UNREALIZED)" beside it.
    std::string foreignExchange;
};

// The page heading's period row and its rept102, worked out from the
// company's calendar once it is read.
using StatementPeriodRows =
    std::function<std::pair<std::string, std::string>(const shell::FiscalCalendar&)>;

// Composes a balance sheet of `columns` (each of a year with period fields)
// through `form`: the accounts merged over the locations, the profit and
// the inventory movement per column, the seven sections with their page
// checks, lines, totals and the closes of both sides. A line prints when
// any of its columns is not 0. Read in one snapshot; `progress` as above.
// Throws std::invalid_argument when the company's calendar is not set,
// LocationUnreadable, DbError, RunStopped.
BalanceSheet composeBalanceSheet(db::Session& connected, const BalanceSheetBasis& basis,
                                 const std::vector<BalanceColumn>& columns,
                                 BalanceLineForm& form, const StatementPeriodRows& periodRows,
                                 framework::RunProgress* progress = nullptr);

inline constexpr const char* kBalanceSheetTitle = "Balance Sheet";
inline constexpr const char* kBalanceSheetLayout = "GL500";
inline constexpr int kBalanceSheetLinesPerPage = 55;

}  // namespace torq::glreports
