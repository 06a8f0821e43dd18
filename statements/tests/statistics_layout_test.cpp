// The maker layouts as their pages give them: the fields each shows on
// which page, those none of its boxes shows, every box in a cell of its own
// with a name of its own, the sales account maps and integratefield's
// look-up of an account.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "statements/statistics_layout.h"
#include "statements/statistics_record.h"

namespace torq::statements {
namespace {

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int n = from; n <= to; ++n) out.insert(n);
    return out;
}

std::set<int> unbound(const StatisticsLayout& layout) {
    std::set<int> out = range(kFirstStatistic, kLastStatistic);
    for (const StatisticsField& f : layout.fields) out.erase(f.number);
    return out;
}

struct Expected {
    const StatisticsLayout* layout;
    size_t boxes;
    std::vector<int> perPage;  // pages 1 to 6
    std::set<int> unbound;
    size_t accounts;
};

std::vector<Expected> expectations() {
    std::set<int> kiaUnbound = range(111, 120);
    for (int n : range(274, 298)) kiaUnbound.insert(n);
    return {
        {&standardLayout(), 194, {27, 55, 54, 16, 32, 10}, {282, 287, 288}, 37},
        {&mazdaLayout(), 194, {27, 55, 54, 16, 32, 10}, {282, 287, 288}, 42},
        {&kiaLayout(), 162, {14, 41, 50, 16, 33, 8}, kiaUnbound, 41},
    };
}

TEST(StatisticsLayout, EachLayoutShowsTheFieldsOfItsPagesAndNoOthers) {
    for (const Expected& e : expectations()) {
        const StatisticsLayout& layout = *e.layout;
        SCOPED_TRACE(layout.maker);
        EXPECT_EQ(e.boxes, layout.fields.size());
        std::vector<int> perPage(6, 0);
        std::set<int> numbers;
        for (const StatisticsField& f : layout.fields) {
            ASSERT_GE(f.block, 0);
            ASSERT_LT(size_t(f.block), layout.blocks.size());
            ++perPage.at(size_t(layout.blocks[size_t(f.block)].page - 1));
            EXPECT_TRUE(numbers.insert(f.number).second) << "fs" << f.number << " twice";
        }
        EXPECT_EQ(e.perPage, perPage);
        EXPECT_EQ(e.unbound, unbound(layout));
        EXPECT_EQ(6u, statisticsPageCaptions().size());
    }
    // MAZDA binds the standard layout's fields, each on the same page.
    for (const StatisticsField& f : standardLayout().fields) {
        const StatisticsField* m = mazdaLayout().field(f.number);
        ASSERT_NE(nullptr, m) << f.number;
        EXPECT_EQ(standardLayout().blocks[size_t(f.block)].page,
                  mazdaLayout().blocks[size_t(m->block)].page)
            << f.number;
    }
}

TEST(StatisticsLayout, EveryBoxHasACellAndANameOfItsOwn) {
    for (const Expected& e : expectations()) {
        const StatisticsLayout& layout = *e.layout;
        SCOPED_TRACE(layout.maker);
        std::set<std::tuple<int, int, int>> cells;
        std::set<std::string> names;
        int lastPage = 1;
        for (const StatisticsField& f : layout.fields) {
            const StatisticsBlock& b = layout.blocks[size_t(f.block)];
            EXPECT_LT(size_t(f.line), b.lines.size()) << f.number;
            int columns = 0;
            if (!b.columnHeadings.empty())
                for (const HeadingSpan& h : b.columnHeadings.back()) columns += h.columns;
            if (columns > 0) {
                EXPECT_LT(f.column, columns) << f.number;
            }
            EXPECT_TRUE(cells.insert({f.block, f.line, f.column}).second) << f.number;
            const std::string name = layout.boxName(f);
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_EQ(std::string::npos, name.find("\n")) << name;
            // Tab goes page by page.
            EXPECT_LE(lastPage, b.page) << f.number;
            lastPage = b.page;
        }
        // Every heading row spans the columns of the last.
        for (const StatisticsBlock& b : layout.blocks) {
            if (b.columnHeadings.empty()) continue;
            int last = 0;
            for (const HeadingSpan& h : b.columnHeadings.back()) last += h.columns;
            for (const auto& row : b.columnHeadings) {
                int spanned = 0;
                for (const HeadingSpan& h : row) spanned += h.columns;
                EXPECT_EQ(last, spanned) << b.heading;
            }
        }
    }
}

// KIA's page 1 prints the absorption percentages in 165c and 165d, from
// fields 123 and 124: the boxes captioned so write those fields, and the
// working capital and unabsorbed overhead the others.
TEST(StatisticsLayout, TheKiaAbsorptionBoxesWriteTheFieldsLine165Prints) {
    const StatisticsLayout& layout = kiaLayout();
    std::map<std::string, int> byCaption;
    for (const StatisticsField& f : layout.fields) {
        const StatisticsBlock& b = layout.blocks[size_t(f.block)];
        if (b.heading == "ACCOUNTS PAYABLE") byCaption[b.lines[size_t(f.line)]] = f.number;
    }
    EXPECT_EQ((std::map<std::string, int>{{"Net Working Capital Requirement", 121},
                                          {"Actual Working Capital", 122},
                                          {"Absorption Current Month", 123},
                                          {"Absorption YTD", 124},
                                          {"Unabsorbed Overhead Current Month", 125},
                                          {"Unabsorbed Overhead YTD", 126}}),
              byCaption);
}

TEST(StatisticsLayout, TheSalesAccountMapsReachTheMapFieldsOnceEach) {
    for (const Expected& e : expectations()) {
        const StatisticsLayout& layout = *e.layout;
        SCOPED_TRACE(layout.maker);
        EXPECT_EQ(e.accounts, layout.salesAccounts.size());
        std::set<std::string> codes;
        std::set<int> reached;
        for (const SalesAccount& row : layout.salesAccounts) {
            EXPECT_TRUE(codes.insert(row.account).second) << row.account << " twice";
            EXPECT_TRUE(reached.insert(row.number).second) << "fs" << row.number << " twice";
            const StatisticsField* f = layout.field(row.number);
            ASSERT_NE(nullptr, f) << row.account;
            EXPECT_EQ(Calculation::Map, f->calculation) << row.account;
            EXPECT_EQ(StatementReading::Period, f->reading) << row.account;
            // Each code finds its own row.
            EXPECT_EQ(std::optional<int>(row.number), integratefield(layout, row.account));
        }
        std::set<int> mapped;
        for (const StatisticsField& f : layout.fields)
            if (f.calculation == Calculation::Map) mapped.insert(f.number);
        EXPECT_EQ(mapped, reached);
    }
    for (const SalesAccount& row : kiaLayout().salesAccounts) {
        EXPECT_EQ(5u, row.account.size()) << row.account;
        EXPECT_EQ(' ', row.account.back()) << row.account;
    }
    for (int n = 257; n <= 261; ++n)
        EXPECT_EQ(Calculation::Zeroed, standardLayout().field(n)->calculation) << n;
}

TEST(StatisticsLayout, AnAccountCountsInTheFieldOfTheMapRowItEqualsWhole) {
    const struct {
        const StatisticsLayout* layout;
        const char* account;
        std::optional<int> field;
    } cases[] = {
        {&standardLayout(), "380", 284}, {&standardLayout(), "380     ", 284},
        {&standardLayout(), "300A", {}}, {&standardLayout(), "3000", {}},
        {&standardLayout(), "30", {}},   {&standardLayout(), "", {}},
        {&standardLayout(), "302", 252}, {&standardLayout(), "327", 296},
        {&kiaLayout(), "4000    ", 234}, {&kiaLayout(), "4000", 234},
        {&kiaLayout(), "4000A", {}},     {&kiaLayout(), "40001", {}},
        {&kiaLayout(), " 4000", {}},     {&kiaLayout(), "4300", 242},
        {&kiaLayout(), "4200", 299},     {&kiaLayout(), "4035", {}},
        {&kiaLayout(), "6820", 268},     {&kiaLayout(), "380", {}},
        {&mazdaLayout(), "380", 284},    {&mazdaLayout(), "302", {}},
        {&mazdaLayout(), "333", {}},     {&mazdaLayout(), "342", {}},
        {&mazdaLayout(), "311", 260},    {&mazdaLayout(), "305", 261},
        {&mazdaLayout(), "328", 296},    {&mazdaLayout(), "308", 257},
        {&mazdaLayout(), "3080", {}},    {&mazdaLayout(), "327", 298},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout->maker + " '" + c.account + "'");
        EXPECT_EQ(c.field, integratefield(*c.layout, c.account));
    }
}

}  // namespace
}  // namespace torq::statements
