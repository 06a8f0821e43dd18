// The statements' lines, pages and cursors.
#include "glreports/statement_lines.h"

#include <stdexcept>
#include <utility>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

std::string statementAmount(const Decimal& amount, int width, int decimals) {
    const std::string text = amount.rounded(decimals).toString(decimals);
    const auto w = size_t(width);
    if (text.size() > w) return std::string(w, '*');
    return std::string(w - text.size(), ' ') + text;
}

std::string statementPeriodLabel(int period) {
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
    ++page_;
    blank();
    StatementLine period;
    period.col1 = periodRow_;
    period.rept(102) = periodLabel_;
    write(std::move(period));
    blank();
    lines_ = 10;
}

bool StatementPages::check() {
    if (lines_ <= perPage_) return false;
    startPage();
    return true;
}

bool StatementPages::checkContinuing(bool sectionPrinted) {
    if (lines_ <= perPage_) return false;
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
    if (lines_ > perPage_ - 5) lines_ = kFullPage;
}

void StatementPages::write(StatementLine line) {
    line.pg = page_;
    rows_.push_back(std::move(line));
}

void StatementPages::blank() {
    write(StatementLine{});
}

void fillStatementCursors(db::Session& session, const StatementHeader& header,
                          const std::vector<StatementLine>& lines, StatementWidth width) {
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
    db::TableDecl rows{kStatementRows,
                       {F::character("col1", wide ? 210 : 77), F::numeric("pg", 3, 0),
                        F::character("rept101", 8), F::character("rept102", 50),
                        F::character("rept103", 15), F::character("rept104", 15)}};
    const int last = wide ? 110 : 104;
    if (wide) {
        for (const char* n : {"rept105", "rept106", "rept107"})
            rows.fields.push_back(F::character(n, 15));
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
    r.goTop();
    session.select(kStatementRows);
}

void closeStatementCursors(db::Session& session) {
    for (const char* alias : {"header1", kStatementRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
