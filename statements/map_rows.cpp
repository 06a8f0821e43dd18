// The pieces of the makers' line maps: three-digit codes, sums of lines
// and the rows a page is written with.
#include "statements/map_rows.h"

#include <cstdio>

namespace torq::statements::detail {

using K = LineKind;

// The buffer holds seven characters and the end mark; snprintf cuts a longer text.
std::string code3(int number, char letter) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d%c ", number, letter);
    return text;
}

Codes codes3(int first, int last, char letter) {
    Codes codes;
    for (int n = first; n <= last; ++n) codes.push_back(code3(n, letter));
    return codes;
}

// Lines {104, 106} with 'x' give "104x + 106x". An empty list gives an empty formula, which the
// map's check refuses.
std::string terms(const std::vector<int>& lines, char column) {
    std::string f;
    for (int line : lines) {
        if (!f.empty()) f += " + ";
        f += std::to_string(line) + column;
    }
    return f;
}

std::vector<int> linesFrom(int first, int last) {
    std::vector<int> lines;
    for (int line = first; line <= last; ++line) lines.push_back(line);
    return lines;
}

std::string terms(int first, int last, char column) {
    return terms(linesFrom(first, last), column);
}

void PageRows::balance(int line, const char* cells, Codes codes, bool negate) {
    // Taken before `codes` is moved away. With 100 in the cell, two codes of 30 and 20 leave 150,
    // while a single code of 50 replaces the 100 by 50.
    const bool range = codes.size() > 1;
    rows_.push_back({page_, line, cells, K::Balance, std::move(codes), negate, range});
}

void PageRows::amount(int line, const char* cells, Codes codes, bool negate, bool add) {
    // Several codes always add onto the cell, whatever the caller passed; `add` matters for a
    // single code only.
    if (codes.size() > 1) add = true;
    rows_.push_back({page_, line, cells, K::Amount, std::move(codes), negate, add});
}

void PageRows::statistic(int line, const char* cells, int number) {
    rows_.push_back({page_, line, cells, K::Statistic, {std::to_string(number)}});
}

void PageRows::fields(int line, const char* cells, Codes names, bool add) {
    rows_.push_back({page_, line, cells, K::Field, std::move(names), false, add});
}

void PageRows::sum(int line, const char* cells, std::string formula, bool add) {
    rows_.push_back({page_, line, cells, K::Sum, {std::move(formula)}, false, add});
}

void PageRows::formula(int line, const char* cells, std::string formula, int decimals) {
    // The braces end at `add`, so `decimals` is set by name; sum() leaves it at the default of 2.
    MapRow r{page_, line, cells, K::Formula, {std::move(formula)}, false, false};
    r.decimals = decimals;
    rows_.push_back(std::move(r));
}

void PageRows::departmentTotal(int line) {
    // The row totals its own line: 104 asks for the total of "104" and adds sr1 onto 104a and sr2
    // onto 104c.
    rows_.push_back({page_, line, "ac", K::DepartmentTotal, {std::to_string(line)}, false, true});
}

void PageRows::percent(int line) {
    // Cells and codes stay empty because checkRow refuses them for this kind, as for the two
    // below.
    rows_.push_back({page_, line, "", K::Percent, {}});
}

void PageRows::perUnit(int line) {
    rows_.push_back({page_, line, "", K::PerUnit, {}});
}

void PageRows::ratio(int line) {
    rows_.push_back({page_, line, "", K::Ratio, {}});
}

void PageRows::step(int line, int toLine, const char* cells, MapProcedure procedure) {
    // `toLine` may be 0 for a step on one line; a null `procedure` is refused when the map is
    // checked.
    MapRow r{page_, line, cells, K::Procedure, {}};
    r.procedure = procedure;
    r.toLine = toLine;
    rows_.push_back(std::move(r));
}

}  // namespace torq::statements::detail
