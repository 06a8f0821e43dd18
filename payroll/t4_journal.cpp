// The T4 journal's line images: headings, details and the totals block.
#include "payroll/t4_journal.h"

#include <array>

#include "payroll/employees.h"
#include "payroll/t4_amounts.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// A page holds one heading block and this many details.
constexpr int kLinesAbove = 42;
constexpr int kFirstLine = 10;

const std::array<std::string, 4>& headings() {
    static const std::array<std::string, 4> lines = {
        " ",
        std::string(42, ' ') +
            "EMPLOYMENT EMPLOYEE'S EMPLOYEE'S EMPLOYEE'S EMPLOYMENT INCOME TAX INCOME TAX",
        "No.    EMPLOYEE NAME            S.I.N.      INCOME       CPP        QPP        EI     "
        "COMMISSION  DEDUCTED   {QUEBEC} ",
        "------ --------------------  -----------  ---------- ---------- ---------- ---------- "
        "---------- ---------- ----------"};
    return lines;
}

std::string rule() {
    std::string line(42, ' ');
    for (int i = 0; i < 7; ++i) line += (i ? " " : "") + std::string(10, '=');
    return line;
}

}  // namespace

std::vector<RegisterLine> t4JournalLines(db::Session& session, const T4JournalRequest& request) {
    std::vector<RegisterLine> lines;
    int counter = 99;
    int page = 0;
    int count = 0;
    std::array<Decimal, 7> totals{};
    db::ScopedTable employees(session, "py001", "t4_journal_employees", "PY001A");
    for (const T4Amounts& t4 : readT4s(session, request.company, request.year)) {
        if (!hasAmounts(t4)) continue;
        std::string name, sin;
        if (seekEmployee(*employees, request.company, t4.pya02)) {
            if (employees->logical("py1g0") && !request.includeNonPayroll) continue;
            name = printedName(*employees);
            sin = employees->text("py112");
        }
        if (counter > kLinesAbove) {
            ++page;
            for (const std::string& h : headings()) lines.push_back({h, page});
            counter = kFirstLine;
        }
        const std::array<Decimal, 7> amounts = {federalEmploymentIncome(t4), t4.pya18, t4.pya19,
                                                t4.pya20, t4.pya13, t4.pya16, t4.pya17};
        std::string line = utf8::padRight(t4.pya02, 6) + " " + utf8::padRight(name, 20) + "  " +
                           utf8::padRight(sin, 11) + " ";
        for (size_t i = 0; i < amounts.size(); ++i) {
            line += " " + registerAmount(amounts[i], 10);
            totals[i] += amounts[i];
        }
        lines.push_back({line, page});
        ++counter;
        ++count;
    }
    if (count == 0) return lines;
    std::string sums = utf8::padRight("(" + std::to_string(count) + ")", 7) + std::string(34, ' ');
    for (const Decimal& t : totals) sums += registerAmount(t, 11);
    lines.push_back({rule(), page});
    lines.push_back({sums, page});
    lines.push_back({rule(), page});
    return lines;
}

}  // namespace torq::payroll
