// The fill of a manufacturer statement as data: a maker's pages are rows of
// a line map, each naming the page and line it writes, its cells, the kind
// of value and the codes or formula it takes, and one interpreter works
// them through in order over the grid in memory. The makers' statements
// differ only in their maps (and the value sources' matching).
//
// A row's page is the page on which the line's table stands when the row
// is worked: every write lands there, and the cells a formula names without
// a page are read there too ("p2.102a" reads another page's cell).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "statements/value_sources.h"

namespace torq::statements {

enum class LineKind {
    // UPDATE1 of each code: sr1 into the first cell, sr2 into the second.
    Balance,
    // UPDATE2 of each code: the period's amount and the year to date.
    Amount,
    // UPDATE3 of each statistic number ("234"): the month and year to date.
    Statistic,
    // A field of the period's statistics record read directly: one field
    // ("fs103") a cell, in order.
    Field,
    // A sum of cells: `codes` holds one formula of cells joined by + and -.
    Sum,
    // A formula of cells and numbers with + - * / and parentheses, to two
    // decimals; a division by zero leaves the cells as they were.
    Formula,
    // UPDATE4 of the line in `codes` ("104"): its sr1 and sr2.
    DepartmentTotal,
    // UPDATE5 of the row's line (page 2, cells b and d).
    Percent,
    // UPDATE6a of the row's line on the row's page (cells d and h).
    PerUnit,
    // UPDATE6b of the row's line on the row's page (cells d and h).
    Ratio,
    // A step of the maker's own worked by `procedure`, writing `cells` of
    // lines `line` to `toLine` (the month-by-month result of a balance
    // sheet, a total taken only under a condition).
    Procedure,
};

struct MapRow;
// A Procedure row's step: it writes the row's page from the sources.
using MapProcedure = void (*)(const MapRow& row, const ValueSources& sources, GridFigures& grid);

// One row of a line map.
//
// `cells` are the columns written, a to j. For the kinds with two results
// (Balance, Amount, Statistic, DepartmentTotal) the first takes sr1 and the
// second sr2, "-" standing for a result not kept ("-c": sr2 into c only).
// For Field one cell a field. For Sum and Formula every cell listed takes
// the formula, in which "x" after a line stands for the cell's own column
// ("147x + 148x" over cells "efg"). Percent, PerUnit and Ratio write their
// own cells and take none.
//
// The results of every code are added up; `negate` turns the sign of what
// the row writes ("-(2260)"), and `add` adds it onto the cell instead of
// putting it there ("each added into a"). A Sum or Formula is taken to
// `decimals` (a percentage "to 1 decimal"). A Procedure row names its step
// and the last line it writes (`toLine`, its own line when 0); its codes
// are the step's own.
struct MapRow {
    int page = 1;
    int line = 0;
    std::string cells;
    LineKind kind = LineKind::Balance;
    std::vector<std::string> codes;
    bool negate = false;
    bool add = false;
    int decimals = 2;
    MapProcedure procedure = nullptr;
    int toLine = 0;

    int lastLine() const { return toLine ? toLine : line; }
};

// A line map row that cannot be worked: its page, line or cells outside
// the grid, a formula that does not read, or codes its kind does not take.
class LineMapError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The account codes of a range as the maps pass them: every number from
// `first` to `last`, both ends included, each as its four digits followed
// by `suffix` (a blank or a department letter): codeRange(2000, 2002) is
// {"2000 ", "2001 ", "2002 "}.
std::vector<std::string> codeRange(int first, int last, std::string_view suffix = " ");

// The value of a formula of cells on `page` of `grid` for the column
// `column` (what "x" stands for); nullopt on a division by zero. Throws
// LineMapError for a formula that does not read.
std::optional<Decimal> evaluateFormula(std::string_view formula, const GridFigures& grid, int page,
                                       char column);

// Checks every row of `map` against the grid of a program using lines 101
// to `lastLine`; throws LineMapError naming the first row that is wrong.
void checkLineMap(const std::vector<MapRow>& map, int lastLine);

// Works the rows of `map` in order onto `grid` through `sources` (whose
// statistics give the Field rows and whose last line bounds the grid).
// Throws LineMapError as checkLineMap, before any row is worked.
void runLineMap(const std::vector<MapRow>& map, const ValueSources& sources, GridFigures& grid);

}  // namespace torq::statements
