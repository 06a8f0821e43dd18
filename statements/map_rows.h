// The small pieces the maker line maps are written with: maker account
// codes of three digits, and rows of the kinds a page repeats. Used by the
// line maps of this folder only.
#pragma once

#include <string>
#include <vector>

#include "statements/line_map.h"

namespace torq::statements::detail {

// "105  " and, with a letter, "105A " (a department) or "105* " (every
// department of the generic balance).
std::string code3(int number, char letter = ' ');
// The codes `first` to `last`, each with `letter`.
std::vector<std::string> codes3(int first, int last, char letter = ' ');

// A sum over the same column of `lines` of the row's page, "x" standing
// for the cell's own column: sumOf({104, 105}) is "104x + 105x".
std::string sumOf(const std::vector<int>& lines);
// The lines `first` to `last`.
std::vector<int> linesFrom(int first, int last);

// The rows being written, in order.
class MapWriter {
  public:
    explicit MapWriter(int page) : page_(page) {}
    void page(int page) { page_ = page; }

    MapRow& balance(int line, const std::string& cells, std::vector<std::string> codes,
                    bool negate = false);
    MapRow& amount(int line, const std::string& cells, std::vector<std::string> codes,
                   bool negate = false);
    MapRow& statistic(int line, const std::string& cells, std::string number);
    // One field a cell, in order; `add` adds them onto what the cells hold.
    MapRow& fields(int line, const std::string& cells, std::vector<std::string> fields,
                   bool add = false);
    MapRow& sum(int line, const std::string& cells, std::string formula);
    MapRow& kind(int line, LineKind kind, const std::string& cells = {});
    MapRow& departmentTotal(int line);

    std::vector<MapRow> take() { return std::move(rows_); }

  private:
    MapRow& add(MapRow row);
    int page_;
    std::vector<MapRow> rows_;
};

}  // namespace torq::statements::detail
