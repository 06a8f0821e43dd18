// The maker layouts of the statistics record: for the standard, KIA and
// MAZDA layouts, which field each of the six pages of the statistics form
// shows in which block, line and column under which captions, what kind of
// figure it holds, what the automatic calculation does to it and how the
// maker's statement reads it; and each layout's sales account map, which
// turns a G/L sales account into the units field it counts in
// (integratefield). The statistics forms are generated from these tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::statements {

enum class FigureKind { Units, Amount, Headcount, Rate, Percent, Ratio };
// What the automatic calculation does to a field: sets it to 0 and counts
// or sums into it (Counted), sets it to 0 and counts into it through the
// sales account map (Map), sets it to 0 only (Zeroed), or leaves it (Typed).
enum class Calculation { Counted, Map, Zeroed, Typed };
// How the maker's statement reads a field: from the period's record alone
// (Point), as the month and the sum of periods 1 to n (Period), or not.
enum class StatementReading { Point, Period, NotRead };

// A heading over `columns` columns of boxes; an empty text heads nothing.
struct HeadingSpan {
    std::string text;
    int columns = 1;
};

// A block of boxes on a page: a framed heading over lines of boxes, a
// caption at the start of each line and headings over the columns.
struct StatisticsBlock {
    int page = 1;  // 1 to 6
    int side = 0;  // 0 the page's left half (its whole width when it has no right one), 1 its right
    // A heading over this block and those after it on its side, shown where
    // it changes ("WORKING ASSETS"); empty: none.
    std::string section{};
    std::string heading{};  // the block's own heading; may be empty
    // Rows of headings over the columns of boxes, top first; the last row
    // heads each column on its own.
    std::vector<std::vector<HeadingSpan>> columnHeadings{};
    // The captions of the lines in order; "" for a line without one. A
    // caption of two lines holds a line break.
    std::vector<std::string> lines{};
    std::string note{};  // a line of text under the block
    // Each box's own caption stands above it, and the lines have none.
    bool captionsAbove = false;
    // Drawn inside the frame of the block before it, under its lines.
    bool continues = false;
};

// One field of the record shown in a box.
struct StatisticsField {
    int number = 0;       // 103 to 299
    int block = 0;        // index into the layout's blocks
    int line = 0;         // index into the block's lines
    int column = 0;       // 0 the first column of boxes
    std::string caption;  // above the box, in a block of captionsAbove
    std::string name;     // the box's name for a user, when not built from its captions
    std::vector<std::string> before, after;  // texts beside the box ("$", "%", ":1")
    FigureKind kind = FigureKind::Units;
    Calculation calculation = Calculation::Typed;
    StatementReading reading = StatementReading::Point;
};

// A row of a sales account map: a G/L account code and the field it adds to.
struct SalesAccount {
    std::string account;
    int number = 0;
};

struct StatisticsLayout {
    std::string maker;  // "standard", "KIA", "MAZDA"
    std::vector<StatisticsBlock> blocks;
    // The fields with a box, page by page in the order Tab goes through them.
    std::vector<StatisticsField> fields;
    // The sales account map, in the order integratefield tries it.
    std::vector<SalesAccount> salesAccounts;

    // The field's box, or null when the layout shows the field nowhere.
    const StatisticsField* field(int number) const;
    // How a user and an assistive tool know the field's box: its block's
    // heading, its line's caption (or "line n" for a line without one) and
    // its column's heading ("INVENTORIES, New - Standard, CAR"), or the
    // field's own name.
    std::string boxName(const StatisticsField& field) const;
};

// The six page captions of every layout, pages 1 to 6.
const std::vector<std::string>& statisticsPageCaptions();

// The standard layout (every maker but KIA, MAZDA, DAEWOO and SUZUKI; the
// SUZUKI form shows it too), and the KIA and MAZDA layouts.
const StatisticsLayout& standardLayout();
const StatisticsLayout& kiaLayout();
const StatisticsLayout& mazdaLayout();

// The field of the layout's sales account map that the G/L account counts
// in: the first row whose code equals the account whole, trailing blanks
// ignored on both ("300" is the account 300, not 300A, 3000 or " 300").
// Nullopt when no row knows the account.
std::optional<int> integratefield(const StatisticsLayout& layout, std::string_view account);

}  // namespace torq::statements
