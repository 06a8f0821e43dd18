// The printed statement pages: the lines a fill writes and the layout text
// that prints them under the Header.
#include "statements/page_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "statements/statement_grid.h"

namespace torq::statements {

namespace {

// The page's places, in millimetres from the paper's top-left corner.
constexpr double kLeft = 10, kRight = 206;
constexpr double kCellWidth = 18;   // a cell: 13 characters of the font, right-aligned
// Nine columns start the cells at 206 - 9 * 18 = 44 mm and leave a caption 26 mm; eight start them
// at 62 and leave 44.
constexpr double kCaptionX = 17;    // after the three digits of the line number
constexpr double kFirstLineY = 38;  // under the column headings' rule
constexpr double kLastLineY = 270;  // the last line's bottom
// The height is an upper limit: 232 mm of space holds 80 lines at 2.9, and a longer page gets
// thinner lines.
constexpr double kLineHeight = 2.9;

// The cells a row writes on its lines, each with its decimals.
std::vector<PrintedCell> cellsOf(const MapRow& row) {
    // These three kinds have fixed cells, so whatever `row.cells` holds is not looked at for them.
    switch (row.kind) {
        case LineKind::Percent:
            return {{'b', 1}, {'d', 1}};
        case LineKind::PerUnit:
            return {{'d', 0}, {'h', 0}};
        case LineKind::Ratio:
            return {{'d', 1}, {'h', 1}};
        default:
            break;
    }
    // Only Sum and Formula rows bring their own decimals; the remaining kinds print two.
    const int decimals =
        row.kind == LineKind::Sum || row.kind == LineKind::Formula ? row.decimals : 2;
    std::vector<PrintedCell> cells;
    // A '-' in the row's cells holds a place without naming a column, so nothing is printed for
    // it.
    for (char c : row.cells)
        if (c != '-') cells.push_back({c, decimals});
    return cells;
}

// Rounds to a tenth of a millimetre for the text only; callers keep adding up the unrounded
// values.
std::string mm(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string at(double x, double y, double w, double h) {
    return "  at = " + mm(x) + " " + mm(y) + " " + mm(w) + " " + mm(h) + "\n";
}

std::string upper(std::string s) {
    // The cast matters because toupper is undefined for a negative char, which a byte above 127
    // can be.
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

}  // namespace

std::string pageCursor(int page) {
    return "Page" + std::to_string(page);
}

std::vector<PrintedLine> writtenLines(const std::vector<MapRow>& map, int page,
                                      const std::map<int, std::string>& captions) {
    // Both maps are ordered, which alone gives the line order and the column order of the result,
    // and a cell written by several rows appears once.
    std::map<int, std::map<char, int>> lines;  // line -> column -> decimals
    for (const MapRow& row : map) {
        if (row.page != page) continue;
        // The last line is included, and rows are taken in fill order, so a later row replaces the
        // decimals an earlier one set for the same cell.
        for (int line = row.line; line <= row.lastLine(); ++line)
            for (const PrintedCell& c : cellsOf(row)) lines[line][c.column] = c.decimals;
    }
    std::vector<PrintedLine> printed;
    for (const auto& [line, cells] : lines) {
        PrintedLine p;
        p.line = line;
        // A caption is only looked up for a line that some row writes; one given for any other
        // line adds nothing to the page.
        if (auto caption = captions.find(line); caption != captions.end()) p.caption = caption->second;
        for (const auto& [column, decimals] : cells) p.cells.push_back({column, decimals});
        printed.push_back(std::move(p));
    }
    return printed;
}

// Builds the text from top to bottom in one string: head comments, report settings, the fixed
// heading fields, then the lines. An undeclared column throws midway, so the caller never receives
// a partial layout.
std::string pageLayoutText(const PageLayoutDecl& layout) {
    const std::string& columns = layout.columns;
    const double cellsX = kRight - kCellWidth * double(columns.size());
    const double captionWidth = cellsX - kCaptionX - 1;
    // The empty case is taken out first to avoid dividing by zero. A page of 100 lines gets a step
    // of 232 / 100 = 2.32 mm.
    const double step =
        layout.lines.empty()
            ? kLineHeight
            : std::min(kLineHeight, (kLastLineY - kFirstLineY) / double(layout.lines.size()));
    // A column's place is its position in `columns`, not its letter: in "abcdefghi" column c is at
    // index 2, so x = 44 + 2 * 18 = 80 mm.
    const auto columnX = [&](const PrintedLine& line, char column) {
        const size_t k = columns.find(column);
        if (k == std::string::npos)
            throw LineMapError(layout.name + ": line " + std::to_string(line.line) +
                               " prints column \"" + std::string(1, column) +
                               "\", which the page does not have");
        return cellsX + kCellWidth * double(k);
    };

    std::string t;
    t += "# The " + layout.statement + " statement's page " + std::to_string(layout.page) + ", " +
         lower(layout.title) + ": the Header and every line\n";
    // One gathered line is enough to change the wording of the head; the cursor itself is chosen
    // line by line further down.
    const bool gathers = std::any_of(layout.lines.begin(), layout.lines.end(),
                                     [](const PrintedLine& l) { return l.from != 0; });
    if (gathers) {
        t += "# of other pages it prints, with its number, caption and cells, the\n";
        t += "# cells read from `Page1` to `Page4`. Written from the page's declaration\n";
    } else {
        t += "# the page's fill writes, with its number, caption and written cells,\n";
        t += "# the cells read from `Page`. Written from the page's declaration\n";
    }
    t += "# (statements/page_layout.h): the statements' tests run with\n";
    t += "# TORQ_WRITE_LAYOUTS=1 write it again.\n";
    for (const std::string& n : layout.note) t += "# " + n + "\n";
    t += "\n";
    t += "[report]\nkind = form\n";
    t += "name = Manufacturer Statement - " + layout.title + "\n";
    t += "page = letter portrait\nfont = Courier New 6\n\n[band form]\n";
    t += "field\n" + at(kLeft, 8, kRight - kLeft, 5) +
         "  value = header.rpt100\n  font = Courier New 10 bold\n  align = center\n";
    t += "field\n" + at(kLeft, 13, kRight - kLeft, 4) +
         "  value = TRIM(header.rpt101)\n  font = Courier New 8\n  align = center\n";
    t += "field\n" + at(kLeft, 17, kRight - kLeft, 4) +
         "  value = TRIM(header.rpt102)\n  font = Courier New 8\n  align = center\n";
    t += "text\n" + at(kLeft, 22, kRight - kLeft, 4) + "  text = " + upper(layout.title) +
         "\n  font = Courier New 9 bold\n  align = center\n";
    t += "field\n" + at(kLeft, 27, 100, 3) + "  value = \"Dealer No.: \" + TRIM(header.rpt103)\n";
    t += "field\n" + at(kRight - 100, 27, 100, 3) +
         "  value = \"Period: \" + header.rpt104 + \" to \" + header.rpt105\n  align = right\n";
    // The header's page number fields are used for pages 1 to `kGridPages` only; any other page
    // prints its number as fixed text.
    if (layout.page >= 1 && layout.page <= kGridPages)
        t += "field\n" + at(kLeft, 30, 100, 3) + "  value = \"Page \" + TRIM(header.pg" +
             std::to_string(layout.page) + ")\n";
    else
        t += "text\n" + at(kLeft, 30, 100, 3) + "  text = Page " + std::to_string(layout.page) +
             "\n";
    t += "text\n" + at(kLeft, 34, 6, 3) + "  text = LINE\n";
    // Headings use the same x and width as the cells and are right-aligned like them, so each
    // stands over its figures.
    for (size_t k = 0; k < columns.size(); ++k)
        t += "text\n" + at(cellsX + kCellWidth * double(k), 34, kCellWidth, 3) + "  text = " +
             std::string(1, char(std::toupper((unsigned char)columns[k]))) + "\n  align = right\n";
    t += "line\n  from = " + mm(kLeft) + " 37.2\n  to = " + mm(kRight) +
         " 37.2\n  width = 0.3pt\n";

    // `y` stays unrounded through the loop, so at a step of 2.32 the rounding in `mm` never adds
    // up down the page.
    double y = kFirstLineY;
    for (const PrintedLine& line : layout.lines) {
        const std::string number = std::to_string(line.line);
        t += "text\n" + at(kLeft, y, 6, step) + "  text = " + number + "\n";
        // Without a caption the text item is left out altogether; the number and the cells keep
        // their places.
        if (!line.caption.empty())
            t += "text\n" + at(kCaptionX, y, captionWidth, step) + "  text = " + line.caption +
                 "\n";
        for (const PrintedCell& c : line.cells) {
            const double x = columnX(line, c.column);
            // A `from` of 0 means the page's own record, read as "page"; a gathered line with
            // `from` 4 reads "page4".
            const std::string cursor = line.from ? lower(pageCursor(line.from)) : "page";
            // The width of 13 matches the characters `kCellWidth` has room for at the form's font,
            // so changing one means changing the other.
            t += "field\n" + at(x, y, kCellWidth, step) + "  value = STR(" + cursor + "." +
                 gridCell(line.line, c.column) + ", 13, " + std::to_string(c.decimals) +
                 ")\n  align = right\n";
        }
        y += step;
    }
    return t;
}

}  // namespace torq::statements
