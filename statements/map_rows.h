// The pieces the makers' line maps are written with: the rows of a page
// added in the order they are worked, sums of lines, and the maker account
// codes of three digits. Used by the line maps of this folder only.
#pragma once

#include <string>
#include <vector>

#include "statements/line_map.h"

namespace torq::statements::detail {

using Codes = std::vector<std::string>;

// "105  " and, with a letter, "105A " (a department) or "105* " (every
// department of the generic balance).
std::string code3(int number, char letter = ' ');
// The codes `first` to `last`, each with `letter`.
Codes codes3(int first, int last, char letter = ' ');

// The lines `first` to `last`.
std::vector<int> linesFrom(int first, int last);

// "147x + 148x + ... + 158x": the terms of lines `first` to `last`, or of
// `lines`, in the column `column` ('x' for each written cell's own).
std::string terms(int first, int last, char column = 'x');
std::string terms(const std::vector<int>& lines, char column = 'x');

// The rows of one page, added to `rows` in the order they are worked.
class PageRows {
  public:
    PageRows(std::vector<MapRow>& rows, int page) : rows_(rows), page_(page) {}

    // A balance or amount of the codes; a range is each added into the cell.
    void balance(int line, const char* cells, Codes codes, bool negate = false);
    void amount(int line, const char* cells, Codes codes, bool negate = false, bool add = false);
    void statistic(int line, const char* cells, int number);
    // One field a cell, in order; `add` adds them onto what the cells hold.
    void fields(int line, const char* cells, Codes names, bool add = false);
    void sum(int line, const char* cells, std::string formula, bool add = false);
    void formula(int line, const char* cells, std::string formula, int decimals = 2);
    void departmentTotal(int line);
    void percent(int line);
    void perUnit(int line);
    void ratio(int line);
    // A step of the maker's own over lines `line` to `toLine`.
    void step(int line, int toLine, const char* cells, MapProcedure procedure);

  private:
    std::vector<MapRow>& rows_;
    int page_;
};

}  // namespace torq::statements::detail
