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

// The figure fields of the year code's two years within rows of `fields`
// (gl001's fields): the period runs and brought-forward fields of Y and of
// the year before it. A year code other than CY, LY, 2X, 3X gives 0.
class AccountFigures {
  public:
    AccountFigures(const std::vector<db::FieldDecl>& fields, std::string_view yearCode,
                   int period, int yearToDate);
    // Switch 0: period p of each year; switch 1: periods 1 to p summed.
    FigurePair figures(const std::vector<Value>& row) const;
    // The account line's figures: with switch 1 the brought-forward of each
    // year added.
    FigurePair lineFigures(const std::vector<Value>& row) const;
    // The position of the period-p field of Y's run, or -1.
    int periodField() const { return periodField_; }

    // The restatement at `rates` of an income or expense row's figures:
    // each period's amount at its own period's rate (Y's rates this year,
    // the year before's last year), over the periods figures() takes.
    FigurePair periodDifferences(const std::vector<Value>& row, const CurrencyRates& rates) const;
    // The restatement of a balance-sheet row's line figures: the whole
    // figure, brought-forward included, at the rate of period p.
    FigurePair lineDifferences(const std::vector<Value>& row, const CurrencyRates& rates) const;

  private:
    bool known_ = false;
    ledger::FiscalYear year_ = ledger::FiscalYear::Current;
    bool yearToDate_ = false;
    int period_ = 12;
    std::vector<int> thisRun_, lastRun_;
    int thisForward_ = -1, lastForward_ = -1;
    int periodField_ = -1;
};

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

inline constexpr const char* kBalanceSheetTitle = "Balance Sheet";
inline constexpr const char* kBalanceSheetLayout = "GL500";
inline constexpr int kBalanceSheetLinesPerPage = 55;

}  // namespace torq::glreports
