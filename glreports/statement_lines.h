// The financial statements' printed lines: each line of a statement is one
// row of the line cursor `rept`, formatted to fixed character positions
// (`col1`) and given its page number (`pg`), with the parts of the line in
// fields of their own (`rept101` onward) for the spreadsheet. The page
// mechanism both statements count their lines by, the number formats, the
// page heading rows and the cursors `header1` and `rept` the layouts print
// (GL500 for the balance sheet). The output itself is the screens' (see
// glreports/ui/statement_output.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::shell {
class FiscalCalendar;
}

namespace torq::glreports {

// One row of `rept`.
struct StatementLine {
    std::string col1;  // the line as printed, from position 1
    int pg = 0;        // its page, 1 for the first
    // rept101 to rept110; a column the row does not use is empty.
    std::array<std::string, 10> columns{};
    // The exact amounts behind rept103 to rept110 where the row prints one
    // (the spreadsheet writes them as numbers, also where the printed field
    // overflowed).
    std::array<std::optional<Decimal>, 8> amounts{};

    std::string& rept(int n) { return columns[size_t(n - 101)]; }
    const std::string& rept(int n) const { return columns[size_t(n - 101)]; }
    friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

// The amount right-aligned in `width` characters with two decimals (or
// `decimals`: 0 rounds to whole units), a minus sign directly before the
// first digit, no thousands separators. An amount too wide for its field
// shows the field full of "*" (never cut digits).
std::string statementAmount(const Decimal& amount, int width, int decimals = 2);

// The page heading row of period `period` (1 to 12) of `year`: "FOR PERIOD
// : 03 [AsOf 31MAR'24] " (the period's real last day, February's 29th in a
// leap year). Throws std::out_of_range for a period outside 1 to 12.
std::string statementPeriodRow(const shell::FiscalCalendar& calendar, ledger::FiscalYear year,
                               int period);
// "FOR PERIOD : 03", the row's rept102.
std::string statementPeriodLabel(int period);

// The lines of one statement with its line count L and page number P.
// L starts at 99 (nothing printed), 80 stands for a full page.
class StatementPages {
  public:
    static constexpr int kNothingPrinted = 99;
    static constexpr int kFullPage = 80;

    // `periodRow` and `periodLabel` as above; `linesPerPage` the statement's N.
    StatementPages(std::string periodRow, std::string periodLabel, int linesPerPage);

    int lines() const { return lines_; }
    int page() const { return page_; }
    int linesPerPage() const { return perPage_; }
    // Adds rows to the count (a heading 2, a line 1, a total block 4 ...).
    void count(int rows) { lines_ += rows; }
    // The count as a full page: the next check starts one.
    void fill() { lines_ = kFullPage; }

    // Page start: the page number increases, the three heading rows are
    // written with it, and the count becomes 10.
    void startPage();
    // The page check: a page starts when the count is above N. True when
    // one started (the section in progress writes its heading again).
    bool check();
    // The profit and loss statement's check before a printed line: when a
    // page starts and the section has printed a line on the old page, a
    // blank row and "         CONTINUE ..." close that page first.
    bool checkContinuing(bool sectionPrinted);
    // The end of a section: above N - 5 the count becomes a full page.
    void endSection();

    // Writes a line on the current page.
    void write(StatementLine line);
    // A row of nothing.
    void blank();

    const std::vector<StatementLine>& rows() const { return rows_; }
    std::vector<StatementLine> take() { return std::move(rows_); }

  private:
    std::string periodRow_, periodLabel_;
    int perPage_;
    int lines_ = kNothingPrinted;
    int page_ = 0;
    std::vector<StatementLine> rows_;
};

// --- the line form of the statements over several periods and the comparisons
// A label (the account text at 1-8, a blank and the name, or a heading or
// label padded) of `labelWidth` characters, 39 on the balance sheet and 36
// on the profit and loss statement, then four 15-character columns, their
// texts in rept103 to rept106.
inline constexpr int kPeriodColumnWidth = 15;

// One column's text and the exact amount behind it (none for a title or a
// percentage).
struct ColumnCell {
    std::string text;
    std::optional<Decimal> amount;
};
using ColumnCells = std::array<ColumnCell, 4>;

// The percentage rounded half away from zero to one decimal, right-aligned
// in six characters and followed by "%" ("  25.0%"); "******%" when wider.
std::string statementPercent(const Decimal& percent);
// The difference a - b as a percentage of b; "   0.0%" when b is 0.
std::string differencePercent(const Decimal& a, const Decimal& b);
// A statement over several periods: the four figures as amounts.
ColumnCells periodCells(const std::vector<Decimal>& figures);
// A comparison of two ranges: range 1, range 2, the difference (1 - 2) and
// the difference as a percentage of range 2.
ColumnCells comparisonCells(const Decimal& first, const Decimal& second);

class ColumnLineForm {
  public:
    // `titles`: the column titles of the section headings.
    ColumnLineForm(int labelWidth, std::array<std::string, 4> titles);
    int labelWidth() const { return labelWidth_; }
    // An account line: the account text (8), a blank, the name cut to the
    // label.
    StatementLine account(const std::string& code, const std::string& name,
                          const ColumnCells& cells) const;
    // The section heading with the titles, and its underline of dashes.
    std::array<StatementLine, 2> heading(const std::string& name) const;
    // A label line: `label` padded to the label's width, rept102 `description`.
    StatementLine label(const std::string& label, const std::string& description,
                        const ColumnCells& cells) const;
    // Two blanks less than the label, then 13 of `c` under each column, the
    // runs two blanks apart.
    StatementLine rule(char c) const;

  private:
    StatementLine line(std::string head, const ColumnCells& cells) const;
    int labelWidth_;
    std::array<std::string, 4> titles_;
};

// The header row `header1` of both statements.
struct StatementHeader {
    std::string title;    // rpt100: "Balance Sheet", "Profit & Loss Statement"
    std::string company;  // rpt101: gcdealername
    std::string address;  // rpt102: gcaddress
    std::string mark;     // rpt103: "[CONSOLIDATED]" or a blank
};

// `col1` is C(77) for the balance sheet and C(210) for the profit and loss
// statement; the balance sheet's rows have the columns rept101 to rept104.
// The line form of four columns has `col1` C(99) and rept101 to rept106.
enum class StatementWidth { BalanceSheet, ProfitLoss, Columns };
// The last of the columns rept101 onward a width's rows carry: 104, 110, 106.
int lastStatementColumn(StatementWidth width);

// Makes the cursors `header1` and `rept` anew in `session` (rept selected,
// at its top).
void fillStatementCursors(db::Session& session, const StatementHeader& header,
                          const std::vector<StatementLine>& lines, StatementWidth width);
// Closes them when open.
void closeStatementCursors(db::Session& session);

inline constexpr const char* kStatementRows = "rept";

}  // namespace torq::glreports
