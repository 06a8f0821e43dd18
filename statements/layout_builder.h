// The pieces the maker layouts are written with: a layout filled block by
// block and box by box. Used by the layout tables of this folder only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "statements/statistics_layout.h"

namespace torq::statements::detail {

// One heading a column, for a block whose columns have one row of headings.
std::vector<std::vector<HeadingSpan>> headings(std::initializer_list<const char*> texts);

class LayoutBuilder {
  public:
    explicit LayoutBuilder(std::string maker) { layout_.maker = std::move(maker); }

    // Adds a block; its index.
    int block(StatisticsBlock block);
    // Adds the box of field `number` at a line and column of `block`.
    StatisticsField& box(int number, int block, int line, int column, FigureKind kind,
                         Calculation calculation, StatementReading reading);
    void account(const char* code, int number) { layout_.salesAccounts.push_back({code, number}); }

    // The layout, its fields in the order Tab goes through them: page by
    // page, a page's left half before its right, each half's blocks in the
    // order they were added.
    StatisticsLayout take();

  private:
    StatisticsLayout layout_;
};

// The months of the year as the monthly tables' lines.
std::vector<std::string> monthLines();

// Page 4's "INVENTORY AGING": the four rows of days in stock under the new
// and the used vehicles' units and dollars, four fields a column from
// `first` (new units, 0 - 30 days) on, each counted by the calculation.
void addAgingPage(LayoutBuilder& b, int first, StatementReading reading);

}  // namespace torq::statements::detail
