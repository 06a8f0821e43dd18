// The profit and loss statement (`progs/profit`): the income and expense
// accounts of the company in fifteen sections by profit and loss code, each
// with its total, the subtotals "TOTAL REVENUE", "GROSS PROFIT (LOSS)",
// "TOTAL EXPENSES" and "NET PROFIT (LOSS) BEFORE TAXES", and "TOTAL
// PROFIT/LOSS" at the end; per line the period's actual and the year to
// date, optionally last year's two figures and the budgets with the actual
// as a percentage of them; optionally restated at the currency table's
// rates, for one department, merged over chosen locations and with the
// override of deal posting dates. Composed in two steps a caller can
// configure apart: the statement's entries (lines with their figures, any
// number of figure columns) and their printing as the statement lines of
// `rept` (statement_lines.h) for layouts GL600, GL600A and GL600B. Reads
// only.
#pragma once

#include <QVariant>
#include <array>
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

namespace torq::glreports {

class CurrencyRates;

// The fifteen arguments of `progs/profit`, in their order, with the company
// texts of the header.
struct ProfitLossRequest {
    int period = 12;                  // 1
    std::string format = "D";         // 2: "S" summary, "D" complete
    std::string yearCode = "CY";      // 3: "CY", "LY", "2X", "3X"
    std::string foreignExchange = "NO";  // 4: "YES" restates
    std::string inventory = "NO";     // 5: no effect on this statement
    std::string department;           // 6: blank for all
    std::string budget = "YES";       // 7: "YES" shows the budget columns
    std::string locations;            // 8: the chosen-locations list
    int previousYear = 0;             // 9: not 0 shows last year
    int multiplePeriods = 0;          // 10: no effect
    bool pdf = false;                 // 11
    bool spreadsheet = false;         // 12
    std::string file;                 // 13
    std::string email;                // 14
    bool postingOverride = false;     // 15
    std::string dealerName;           // gcdealername
    std::string address;              // gcaddress
};

// The request of an argument list as the setup screen hands it: arguments
// 1 to 5 and 7 missing or not of their type take 12, "D", "CY", "NO", "NO"
// and "YES"; the others their type's empty value.
ProfitLossRequest profitLossRequestOf(const QVariantList& arguments);
QVariantList profitLossArguments(const ProfitLossRequest& request);

// Why the request is not run, or nullopt: the override's refusal of the
// future year ("FY"), a year code other than the four and a period outside
// 1 to 12.
std::optional<std::string> profitLossRefusal(const ProfitLossRequest& request);

// The mode of arguments 7 and 9.
struct ProfitLossMode {
    bool budget = false;    // budget calculations "YES"
    bool lastYear = false;  // previous year not 0
    int linesPerPage = 55;  // 58, 38 or 55
    std::string layout;     // "GL600A", "GL600B" or "GL600"
};
ProfitLossMode profitLossMode(std::string_view budget, int previousYear);

// One of the fifteen sections, in printing order.
struct ProfitLossSection {
    std::string code;      // the profit and loss code gl157
    std::string type;      // gl103: "INCOME" or "EXPENSE"
    bool income = false;   // the actual figures print with their sign turned
    std::string subtotal;  // the subtotal printed after it, or empty
};
// The codes are ledger::profitLossCodes' texts.
const std::vector<ProfitLossSection>& profitLossSections();

// The figures of a row: any number of columns, in the caller's order.
using StatementFigures = std::vector<Decimal>;

// `xCALC1`: the six figures of an account row for period p of year Y:
// actual of p, actual of 1 to p, last year's p and 1 to p, budget of p and
// of 1 to p, signed as the ledger keeps them. The runs of any periods for
// callers over other ranges. A year code other than CY, LY, 2X and 3X, or a
// period outside 1 to 12, gives 0.
class ProfitLossFigures {
  public:
    ProfitLossFigures(const std::vector<db::FieldDecl>& fields, std::string_view yearCode,
                      int period);
    std::array<Decimal, 6> figures(const std::vector<Value>& row) const;

    bool known() const { return known_; }
    int period() const { return period_; }
    ledger::FiscalYear year() const { return year_; }
    // Periods `from` to `to` (within 1 to 12) of the year's actual, the
    // year before's actual and the year's budget.
    Decimal actual(const std::vector<Value>& row, int from, int to) const;
    Decimal lastYear(const std::vector<Value>& row, int from, int to) const;
    Decimal budget(const std::vector<Value>& row, int from, int to) const;
    // The position of the year's actual field of period k (1 to 12), or -1.
    int actualField(int k) const;

  private:
    Decimal sum(const std::vector<int>& run, const std::vector<Value>& row, int from,
                int to) const;
    bool known_ = false;
    int period_ = 12;
    ledger::FiscalYear year_ = ledger::FiscalYear::Current;
    std::vector<int> actual_, last_, budget_;
};

// `xCALC2`: adds an account's restatement differences to the six
// accumulators r1a to r1f at its currency's rates: each period k of 1 to p
// at its own rate (the year Y's rates for the actual and the budget, the
// year before's for last year), period p alone for the period columns.
void addExchangeDifferences(const ProfitLossFigures& figures, const CurrencyRates& rates,
                            const std::vector<Value>& row, StatementFigures& differences);

// How the statement takes its figures.
struct ProfitLossColumns {
    // Per figure: true when an income section prints it with its sign
    // turned (the actual amounts), false when as kept (the budgets).
    std::vector<bool> turned;
    std::function<StatementFigures(const std::vector<Value>& row)> figures;
    // Adds a row's restatement differences, one per figure; empty when the
    // statement is not restated. Called only for a row with a figure not 0.
    std::function<void(const std::vector<Value>& row, StatementFigures& differences)> exchange;
};

// The six columns of the statement (xCALC1 and, with `rates`, xCALC2 for
// the rows whose currency has live rates), holding `figures` and `rates` by
// reference.
class CurrencyTable;
ProfitLossColumns profitLossColumns(const ProfitLossFigures& figures, const CurrencyTable* rates,
                                    int currencyField);

// One entry of the statement, in printing order, its figures in printed
// sign.
struct ProfitLossEntry {
    enum class Kind {
        Account,     // an account line: `account` its text, `text` the name
        Exchange,    // "GAIN on FOREIGN EXCHANGE" or "LOSS on FOREIGN EXCHANGE"
        Total,       // "   TOTAL " and the section's code
        Subtotal,    // "   TOTAL REVENUE" ...
        SectionEnd,  // the section is closed (no row of its own)
        Final,       // "TOTAL PROFIT/LOSS"
    };
    Kind kind = Kind::Account;
    size_t section = 0;  // 0 to 14
    std::string account;
    std::string text;  // the name, or the label as printed from position 1
    StatementFigures figures;
    friend bool operator==(const ProfitLossEntry&, const ProfitLossEntry&) = default;
};

// The sections walked over the accounts' rows in their order. A row belongs
// to the section of its type and code (both without surrounding blanks); in
// the summary format a line joins the following rows of the same first N
// characters and type, counting only those of the section's code (the rows
// of other codes count in their own sections). Empty when no account line
// is printed.
std::vector<ProfitLossEntry> profitLossEntries(const StatementAccounts& accounts, bool summary,
                                               const ProfitLossColumns& columns);

// How the entries print: the section heading, a line and a rule line.
class ProfitLossFormat {
  public:
    virtual ~ProfitLossFormat() = default;
    virtual int linesPerPage() const = 0;
    // The heading's two rows.
    virtual std::array<StatementLine, 2> heading(const ProfitLossSection& section) const = 0;
    virtual StatementLine line(const ProfitLossEntry& entry) const = 0;
    virtual StatementLine rule(char c) const = 0;
};

// The six columns of a mode: ACTUAL and YTD ACTUAL (15 characters, two
// decimals), LAST YEAR and YTD LAST YEAR (15, or 15 blanks, or nothing),
// BUDGET and YTD BUDGET (12, whole units) each with its percentage (7).
class ProfitLossColumnsFormat : public ProfitLossFormat {
  public:
    explicit ProfitLossColumnsFormat(ProfitLossMode mode) : mode_(std::move(mode)) {}
    int linesPerPage() const override { return mode_.linesPerPage; }
    std::array<StatementLine, 2> heading(const ProfitLossSection& section) const override;
    StatementLine line(const ProfitLossEntry& entry) const override;
    StatementLine rule(char c) const override;

  private:
    ProfitLossMode mode_;
};

// The label of a line padded to 36 characters and its rept102.
std::string profitLossLabel(const ProfitLossEntry& entry);
std::string profitLossDescription(const ProfitLossEntry& entry);

// The budget percentage of a printed actual A and its budget B: "   0.0%"
// for B = 0, else 100 x (1 - (B - A) / B) to one decimal in six characters
// and "%"; "******%" when it needs more than six.
std::string budgetPercentage(const Decimal& actual, const Decimal& budget);

// Prints the entries on the pages: a page check before each account line
// ("CONTINUE ..." first when its section printed a line on the old page),
// the heading at a section's first line and at the top of each page, the
// total block (rule, total, two blank rows), the subtotal block (subtotal,
// two blank rows), the end-of-section rule and the final block between
// rules of "=".
void printProfitLoss(const std::vector<ProfitLossEntry>& entries, const ProfitLossFormat& format,
                     StatementPages& pages);

struct ProfitLoss {
    StatementHeader header;
    ProfitLossMode mode;
    std::vector<StatementLine> lines;  // empty: nothing to show, write or send
};

// The accounts the request reads (the override adding each period k of 1
// to p into period k of year Y), in the caller's snapshot.
StatementAccounts readProfitLossAccounts(db::Session& connected,
                                         const ProfitLossRequest& request,
                                         framework::RunProgress* progress = nullptr);

// Composes the statement of the request, refused first by
// profitLossRefusal (std::invalid_argument with its text), in one read
// snapshot. The units are the locations read, told to `progress` (may be
// null), whose Cancel stops the run (RunStopped). Throws
// LocationUnreadable, DbError.
ProfitLoss computeProfitLoss(db::Session& connected, const ProfitLossRequest& request,
                             framework::RunProgress* progress = nullptr);

inline constexpr const char* kProfitLossTitle = "Profit & Loss Statement";

}  // namespace torq::glreports
