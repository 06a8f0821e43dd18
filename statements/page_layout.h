// The printed pages of a manufacturer statement, as one piece every maker's
// statement configures: a page prints the `Header` (the company lines, the
// page's title, the dealer number, the period and the page number) and, for
// every line the page's fill writes, the line number, its caption and each
// written cell in its column, the others left blank.
//
// The layouts are files of the output folder (output/fs010a.lay), written
// from their declarations: the statement's test compares each file with
// the text below and, run with TORQ_WRITE_LAYOUTS=1, writes it anew.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "statements/line_map.h"

namespace torq::statements {

// A cell a page prints: its column a to j and the decimals it prints with.
struct PrintedCell {
    char column = 'a';
    int decimals = 2;
    friend bool operator==(const PrintedCell&, const PrintedCell&) = default;
};

// One printed line: its number, caption and cells in column order. A page
// that gathers other pages' figures (a fifth page) names the page whose
// line it prints in `from`, read from that page's cursor ("Page1").
struct PrintedLine {
    int line = 0;
    std::string caption;
    std::vector<PrintedCell> cells;
    int from = 0;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

// The cursor a gathering page reads page `page`'s cells from: "Page1".
std::string pageCursor(int page);

// One page's layout.
struct PageLayoutDecl {
    std::string name;        // "fs010a": the file output/fs010a.lay
    std::string statement;   // "KIA", for the file's opening words
    int page = 1;            // the page printed: its record of the grid and its number
    std::string title;       // "Balance Sheet": the report's name and, in capitals, the heading
    std::string columns = "abcdefgh";  // the columns headed, the cells' places
    std::vector<PrintedLine> lines;
    // Words on what the page prints, put in the file's head (one line a
    // sentence, without the "#").
    std::vector<std::string> note;
};

// The lines `map` writes on page `page`, in line order, each with the
// cells any of its rows writes (a Percent row b and d, a PerUnit or Ratio
// row d and h) in column order and `captions`' words for the line. A cell
// prints with the decimals of the last row that writes it: one for a
// percentage or ratio, none for a per-unit value, a Sum's or Formula's own.
std::vector<PrintedLine> writtenLines(const std::vector<MapRow>& map, int page,
                                      const std::map<int, std::string>& captions = {});

// The layout file's text: a form of one page per `Header` row, reading the
// cells from the `Page` cursor (statement_run.h). Throws LineMapError for
// a printed cell outside the layout's columns.
std::string pageLayoutText(const PageLayoutDecl& layout);

}  // namespace torq::statements
