// The statements' lines, pages and cursors.
#include "glreports/statement_lines.h"

#include <stdexcept>
#include <utility>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

// Rounds before measuring, so the width is tested on the text that prints. With width 6 and 2
// decimals, 12.5 gives " 12.50", while 1234.5 becomes "1234.50", one character too long, and gives
// six asterisks instead of a cut figure.
std::string statementAmount(const Decimal& amount, int width, int decimals) {
    const std::string text = amount.rounded(decimals).toString(decimals);
    const auto w = size_t(width);
    if (text.size() > w) return std::string(w, '*');
    return std::string(w - text.size(), ' ') + text;
}

std::string statementPeriodLabel(int period) {
    // Throws instead of printing a wrong period; statementPeriodRow relies on this too, as it
    // makes the label before it asks the calendar.
    if (period < 1 || period > 12) throw std::out_of_range("period outside 1 to 12");
    std::string digits = std::to_string(period);
    if (digits.size() < 2) digits = "0" + digits;
    return "FOR PERIOD : " + digits;
}

std::string statementPeriodRow(const shell::FiscalCalendar& calendar, ledger::FiscalYear year,
                               int period) {
    const std::string label = statementPeriodLabel(period);
    return label + " [AsOf " +
           calendar.lastDayText(ledger::fiscalYearCode(year), period).toStdString() + "] ";
}

StatementPages::StatementPages(std::string periodRow, std::string periodLabel, int linesPerPage)
    : periodRow_(std::move(periodRow)),
      periodLabel_(std::move(periodLabel)),
      perPage_(linesPerPage) {}

void StatementPages::startPage() {
    // Raised before the heading rows are written, because write() stamps each row with the current
    // page.
    ++page_;
    blank();
    StatementLine period;
    period.col1 = periodRow_;
    period.rept(102) = periodLabel_;
    write(std::move(period));
    blank();
    // Set outright, as write() and blank() do not count lines: the three rows above have not moved
    // lines_.
    lines_ = 10;
}

bool StatementPages::check() {
    // A count equal to perPage_ still belongs to the page; only one above it starts the next.
    if (lines_ <= perPage_) return false;
    startPage();
    return true;
}

bool StatementPages::checkContinuing(bool sectionPrinted) {
    if (lines_ <= perPage_) return false;
    // The notice goes out before startPage, so it carries the number of the page being left. With
    // page_ still 0 there is no page to continue from, and it is left out.
    if (sectionPrinted && page_ > 0) {
        blank();
        StatementLine more;
        more.col1 = "         CONTINUE ...";
        write(std::move(more));
    }
    startPage();
    return true;
}

void StatementPages::endSection() {
    // With 60 lines a page, a count of 56 is set to kFullPage and 55 is left alone. No page is
    // started here; that waits for a later check, so the last section is not followed by a page
    // with only a heading.
    if (lines_ > perPage_ - 5) lines_ = kFullPage;
}

void StatementPages::write(StatementLine line) {
    // Replaces any page number the caller put in the line.
    line.pg = page_;
    rows_.push_back(std::move(line));
}

void StatementPages::blank() {
    write(StatementLine{});
}

// The result has seven characters in every case: 12.34 gives "  12.3%", and -1000 needs seven
// before the sign and gives "******%".
std::string statementPercent(const Decimal& percent) {
    const std::string text = percent.rounded(1).toString(1);
    if (text.size() > 6) return "******%";
    return std::string(6 - text.size(), ' ') + text + "%";
}

std::string differencePercent(const Decimal& a, const Decimal& b) {
    // A zero base has no percentage and would divide by zero, so it shows 0.0% whatever `a` is.
    if (b.isZero()) return "   0.0%";
    // 150 against 120 gives 30 * 100 / 120 = 25.0%. The sign follows the base as well: -50 against
    // -100 gives -50.0%, though the figure rose.
    return statementPercent((a - b) * Decimal::fromInt(100) / b);
}

ColumnCells periodCells(const std::vector<Decimal>& figures) {
    ColumnCells cells;
    // Surplus figures are ignored, and cells without a figure keep their default text and amount.
    for (size_t k = 0; k < cells.size() && k < figures.size(); ++k)
        cells[k] = {statementAmount(figures[k], kPeriodColumnWidth), figures[k]};
    return cells;
}

ColumnCells comparisonCells(const Decimal& first, const Decimal& second) {
    const Decimal difference = first - second;
    const auto amount = [](const Decimal& d) {
        return ColumnCell{statementAmount(d, kPeriodColumnWidth), d};
    };
    // The percentage exists as text only; its amount stays at the default, so it cannot be taken
    // for money.
    return {amount(first), amount(second), amount(difference),
            ColumnCell{utf8::padLeft(differencePercent(first, second), kPeriodColumnWidth), {}}};
}

ColumnLineForm::ColumnLineForm(int labelWidth, std::array<std::string, 4> titles)
    : labelWidth_(labelWidth), titles_(std::move(titles)) {}

// Each cell goes out twice, joined into col1 and alone in rept 103 to 106, with its amount beside
// them. Nothing is put between head and cells, so the caller must pad the head to the label width.
StatementLine ColumnLineForm::line(std::string head, const ColumnCells& cells) const {
    StatementLine l;
    l.col1 = std::move(head);
    for (size_t k = 0; k < cells.size(); ++k) {
        l.col1 += cells[k].text;
        l.rept(int(103 + k)) = cells[k].text;
        l.amounts[k] = cells[k].amount;
    }
    return l;
}

StatementLine ColumnLineForm::account(const std::string& code, const std::string& name,
                                      const ColumnCells& cells) const {
    const std::string account = utf8::padRight(code, 8);
    // The 9 is the eight characters of the code plus the space: a label width of 39 leaves 30 for
    // the name. The width must be at least 9, as a negative difference would turn into a huge
    // size_t.
    const std::string shown = utf8::padRight(name, size_t(labelWidth_ - 9));
    StatementLine l = line(account + " " + shown, cells);
    l.rept(101) = account;
    l.rept(102) = utf8::padRight(name, 30);
    return l;
}

std::array<StatementLine, 2> ColumnLineForm::heading(const std::string& name) const {
    ColumnCells cells;
    for (size_t k = 0; k < cells.size(); ++k)
        cells[k].text = utf8::padLeft(titles_[k], kPeriodColumnWidth);
    StatementLine head = line(utf8::padRight(name, size_t(labelWidth_)), cells);
    head.rept(102) = utf8::padRight(name, 30);
    StatementLine underline;
    // Counts characters, not bytes, so an accented letter gets one dash.
    underline.col1 = std::string(utf8::charCount(name), '-');
    return {std::move(head), std::move(underline)};
}

// The description goes to rept 102 alone; col1 shows the label.
StatementLine ColumnLineForm::label(const std::string& label, const std::string& description,
                                    const ColumnCells& cells) const {
    StatementLine l = line(utf8::padRight(label, size_t(labelWidth_)), cells);
    l.rept(102) = description;
    return l;
}

StatementLine ColumnLineForm::rule(char c) const {
    StatementLine l;
    // Each column takes two blanks and 13 rule characters, so a label width of 39 gives a row of
    // 39 + 4 * 15 = 99.
    l.col1 = std::string(size_t(labelWidth_ + 2), ' ') + std::string(13, c);
    for (int k = 1; k < 4; ++k) l.col1 += "  " + std::string(13, c);
    return l;
}

int lastStatementColumn(StatementWidth width) {
    switch (width) {
        case StatementWidth::ProfitLoss:
            return 110;
        case StatementWidth::Columns:
            return 106;
        case StatementWidth::BalanceSheet:
            break;
    }
    return 104;
}

void fillStatementCursors(db::Session& session, const StatementHeader& header,
                          const std::vector<StatementLine>& lines, StatementWidth width) {
    // Cursors left from an earlier run are closed first, so both are made anew.
    closeStatementCursors(session);
    using F = db::FieldDecl;
    db::TableDecl head{"header1",
                       {F::character("rpt100", 60), F::character("rpt101", 45),
                        F::character("rpt102", 120), F::character("rpt103", 80)}};
    db::Cursor& h = session.createCursor("header1", head);
    h.appendValues({Value::character(header.title), Value::character(header.company),
                    Value::character(header.address), Value::character(header.mark)});
    h.goTop();

    const bool wide = width == StatementWidth::ProfitLoss;
    const int columnsWidth = 39 + 4 * kPeriodColumnWidth;
    db::TableDecl rows{kStatementRows,
                       {F::character("col1", wide                                ? 210
                                             : width == StatementWidth::Columns ? columnsWidth
                                                                                 : 77),
                        F::numeric("pg", 3, 0), F::character("rept101", 8),
                        F::character("rept102", 50), F::character("rept103", 15),
                        F::character("rept104", 15)}};
    // The values below are matched to the fields by position, so `last` must agree with the fields
    // declared: 104 at the start, two more for Columns, six more for ProfitLoss.
    const int last = lastStatementColumn(width);
    if (width == StatementWidth::Columns)
        for (const char* n : {"rept105", "rept106"}) rows.fields.push_back(F::character(n, 15));
    if (wide) {
        for (const char* n : {"rept105", "rept106", "rept107"})
            rows.fields.push_back(F::character(n, 15));
        // Seven characters is the length of a statementPercent text.
        rows.fields.push_back(F::character("rept108", 7));
        rows.fields.push_back(F::character("rept109", 15));
        rows.fields.push_back(F::character("rept110", 7));
    }
    std::vector<std::vector<Value>> values;
    values.reserve(lines.size());
    for (const StatementLine& line : lines) {
        std::vector<Value> row = {Value::character(line.col1),
                                  Value::numeric(Decimal::fromInt(line.pg))};
        for (int n = 101; n <= last; ++n) row.push_back(Value::character(line.rept(n)));
        values.push_back(std::move(row));
    }
    db::Cursor& r = session.createCursor(kStatementRows, rows);
    r.appendRows(values);
    // Appending comes first, then the move to the top and the select, which leaves the statement
    // rows as the current cursor at their first row.
    r.goTop();
    session.select(kStatementRows);
}

void closeStatementCursors(db::Session& session) {
    // The open test lets this run when neither cursor exists, as on a first fill.
    for (const char* alias : {"header1", kStatementRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
