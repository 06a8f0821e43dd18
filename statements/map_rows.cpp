// The pieces of the maker line maps: three-digit codes, sums of lines and
// the rows a page is written with.
#include "statements/map_rows.h"

#include <cstdio>

namespace torq::statements::detail {

std::string code3(int number, char letter) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d%c ", number, letter);
    return text;
}

std::vector<std::string> codes3(int first, int last, char letter) {
    std::vector<std::string> codes;
    for (int n = first; n <= last; ++n) codes.push_back(code3(n, letter));
    return codes;
}

std::string sumOf(const std::vector<int>& lines) {
    std::string formula;
    for (int line : lines) {
        if (!formula.empty()) formula += " + ";
        formula += std::to_string(line) + "x";
    }
    return formula;
}

std::vector<int> linesFrom(int first, int last) {
    std::vector<int> lines;
    for (int l = first; l <= last; ++l) lines.push_back(l);
    return lines;
}

MapRow& MapWriter::add(MapRow row) {
    row.page = page_;
    rows_.push_back(std::move(row));
    return rows_.back();
}

MapRow& MapWriter::balance(int line, const std::string& cells, std::vector<std::string> codes,
                           bool negate) {
    return add({page_, line, cells, LineKind::Balance, std::move(codes), negate});
}

MapRow& MapWriter::amount(int line, const std::string& cells, std::vector<std::string> codes,
                          bool negate) {
    return add({page_, line, cells, LineKind::Amount, std::move(codes), negate});
}

MapRow& MapWriter::statistic(int line, const std::string& cells, std::string number) {
    return add({page_, line, cells, LineKind::Statistic, {std::move(number)}});
}

MapRow& MapWriter::fields(int line, const std::string& cells, std::vector<std::string> fields,
                          bool addOn) {
    return add({page_, line, cells, LineKind::Field, std::move(fields), false, addOn});
}

MapRow& MapWriter::sum(int line, const std::string& cells, std::string formula) {
    return add({page_, line, cells, LineKind::Sum, {std::move(formula)}});
}

MapRow& MapWriter::kind(int line, LineKind kind, const std::string& cells) {
    return add({page_, line, cells, kind, {}});
}

MapRow& MapWriter::departmentTotal(int line) {
    return add({page_, line, "ac", LineKind::DepartmentTotal, {std::to_string(line)}, false, true});
}

}  // namespace torq::statements::detail
