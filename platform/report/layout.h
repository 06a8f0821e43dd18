// A report layout as data: the four kinds (banded, line image, labels,
// positioned form) and the columnar shorthand that most listings use. Layouts
// are read from layout files (layout_file.h) or built in C++; every length
// here is in points (1/72 inch), every expression is text in the expression
// language, parsed and bound once when the report runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/report/page.h"

namespace torq::report {

enum class LayoutKind {
    Banded,     // title, page header, groups, detail, page footer, summary
    Columnar,   // a listing written as its columns; becomes a banded layout
    LineImage,  // one fixed-pitch text line per row, new page when a field changes
    Labels,     // n across by m down on a sheet, from a start position
    Form,       // one page per row, every element at a fixed place on the page
};

enum class ElementKind { Field, Text, Line, Box, Picture };

// One element of a band. `x`, `y` are from the band's top-left corner (for a
// Form, from the paper's top-left corner).
struct Element {
    ElementKind kind = ElementKind::Field;
    double x = 0, y = 0, w = 0, h = 0;
    std::string expr;     // Field: the value; Picture: a field holding the picture's bytes
    std::string text;     // Text: the text; Picture: a file in the picture folders
    std::string picture;  // Field: format code, e.g. "@Z 999,999.99", "@!", "@R (999) 999-9999"
    std::optional<FontSpec> font;  // the layout's font when unset
    Align align = Align::Left;
    std::string printWhen;  // logical expression; empty prints always
    bool stretch = false;   // Field: wrap to its width and grow the band downward
    double penWidth = 0.5;  // Line, Box
    // Dropped, instead of refused, when its expression names a field that
    // the data does not have (the columnar page header's header1 lines).
    bool optional = false;
    int sourceLine = 0;  // line in the layout file, 0 when built in C++
};

struct Band {
    double height = 0;
    std::vector<Element> elements;
    std::string printWhen;  // the whole band; empty prints always
    bool newPage = false;   // title: a page of its own; summary and group header: start a new page
    int sourceLine = 0;

    bool empty() const { return height <= 0 && elements.empty(); }
};

struct Group {
    std::string name;
    std::string key;  // the group breaks when this expression's value changes
    bool newPage = false;
    // Each of its groups numbers its own pages: _PAGENO counts from 1 on the
    // group's first page and _PAGETOTAL gives the group's pages (a customer's
    // statement in a run of statements). Taken with newPage only.
    bool ownPages = false;
    Band header;
    Band footer;
    int sourceLine = 0;
};

enum class Calc { Sum, Count, Average, Min, Max };
enum class Reset { Report, Page, Group };

// A report variable: readable in any field by its name (no alias), with the
// value of the rows counted since its last reset. Sum and average are exact
// decimals; count counts rows.
struct Variable {
    std::string name;
    Calc calc = Calc::Sum;
    std::string expr;
    Reset reset = Reset::Report;
    std::string group;  // Reset::Group: the group's name
    int sourceLine = 0;
};

// One column of a columnar layout. `width` is in characters of the layout's
// font; numbers are right-aligned. A total prints under the column in the
// summary and in the footer of every group.
struct Column {
    std::string expr;
    std::string heading;
    int width = 10;
    std::string picture;
    std::optional<Calc> total;
    int sourceLine = 0;
};

struct PageSetup {
    double width = 612;  // US letter, portrait
    double height = 792;
    double top = 36, right = 36, bottom = 36, left = 36;  // margins
};

// A sheet of labels: `across` by `down` labels of `labelWidth` x
// `labelHeight`, the first one's top-left at (`left`, `top`) of the paper,
// the next ones `pitchX` to the right and `pitchY` below. Positions are
// numbered from 1, left to right and then down.
struct LabelSheet {
    std::string name;
    int across = 3;
    int down = 10;
    double labelWidth = 189, labelHeight = 72;
    double left = 13.5, top = 36;
    double pitchX = 198, pitchY = 72;
};

// The character grid of a fixed-pitch form: every column `column` points
// wide and every line `row` points high. A layout with a grid places its
// text by columns and lines (each character one column), never by the
// measures of the font it prints with.
struct Grid {
    double column = 0;
    double row = 0;

    bool set() const { return column > 0 && row > 0; }
};

struct Layout {
    std::string name;  // the layout's name, also the PDF title
    std::string file;  // where it was read from, for messages; empty when built in C++
    LayoutKind kind = LayoutKind::Banded;
    PageSetup page;
    FontSpec font;
    Grid grid;  // fixed-pitch forms; unset: text is measured in the font

    std::vector<Variable> variables;
    std::vector<Group> groups;  // outermost first
    Band title, pageHeader, detail, pageFooter, summary;

    std::vector<Column> columns;  // Columnar
    // Columnar: a line of the page header under the selection text, centred
    // (`header1.rpt104`); none when empty. Dropped when it names a field
    // the data lacks.
    std::string subtitle;

    std::string lineText;  // LineImage: the printed line, unchanged
    std::string linePage;  // LineImage: a new page starts when this changes

    LabelSheet sheet;    // Labels; `detail` is one label
    int startLabel = 1;  // 1-based position of the first label on the first sheet
};

// The sheets that label layouts may name with `sheet = NAME`; nullptr when
// the name is unknown. Names compare case-insensitively.
const LabelSheet* findLabelSheet(const std::string& name);

}  // namespace torq::report
