// The line-map interpreter over a small chart and a period's statistics in
// memory: each kind of row as a case of a table (the cells it writes, the
// cells it leaves), the formulas of cells, the order of the rows, and the
// rows refused before anything is written.
#include <gtest/gtest.h>

#include <tuple>

#include "statements/line_map.h"

namespace torq::statements {
namespace {

Decimal d(const char* v) {
    return Decimal::parse(v);
}

// The amounts are ledger-signed, credits negative. statementCode is the maker's code for the
// account; give it when the account's own code differs from the one the rows ask for.
LedgerAccount account(const char* code, const char* type, const char* forward,
                      std::vector<const char*> periods, const char* statementCode = "") {
    LedgerAccount a;
    a.code = code;
    a.type = type;
    a.statementCode = statementCode;
    a.broughtForward = d(forward);
    for (size_t p = 0; p < periods.size(); ++p) a.thisYear[p] = d(periods[p]);
    return a;
}

// 2000 and 2002 (2001 missing), a liability 2100, an asset 2260 in credit,
// an income 4000 and its department A, and 7000 found through its maker
// account code only.
AccountIndex chart() {
    // Balances at period 2, which the cases rely on: 2000 is 100 + 10 + 5 = 115, 2002 is 40 + 10 =
    // 50, and 2100 is -320, shown as 320. 4000 has 250 in the month and 350 in the year, 4000A 60
    // and 100, and 9700, asked for as 7000, has 4 and 7.
    return AccountIndex({account("2000", "CURRENT ASSETS", "100.00", {"10.00", "5.00"}),
                         account("2002", "CURRENT ASSETS", "40.00", {"10.00"}),
                         account("2100", "CURRENT LIABILITIES", "-300.00", {"-20.00"}),
                         account("2260", "CURRENT ASSETS", "-75.00", {}),
                         account("4000", "INCOME", "0", {"-100.00", "-250.00"}),
                         account("4000A", "INCOME", "0", {"-40.00", "-60.00"}),
                         account("9700", "EXPENSE", "0", {"3.00", "4.00"}, "7000")});
}

// Statistics 103 and 105 are set for the month alone, so the Field case gets its 7 and 2 only if
// such rows read the month's record. 234 differs between the two, 12 and 30, to show a swap of
// month and year to date.
PeriodFigures statistics() {
    PeriodFigures f;
    f.month.found = f.yearToDate.found = true;
    f.month.set(103, d("7"));
    f.month.set(105, d("2"));
    f.month.set(234, d("12"));
    f.yearToDate.set(234, d("30"));
    return f;
}

// The value is text and goes through Decimal::parse, so a case gives exact decimals and no binary
// fraction can creep in.
struct Cell {
    int page, line;
    char column;
    const char* value;
};

// A cell set in before must be listed again in after, even if the map merely reads it, since any
// cell missing from after is expected to be 0.
struct Case {
    const char* name;
    std::vector<Cell> before;  // cells set before the map runs
    std::vector<MapRow> map;
    std::vector<Cell> after;  // cells expected afterwards (every other cell stays 0)
};

// Leaves decimals, procedure and toLine at their MapRow defaults; toDecimals() and step() below
// set those. A plain Formula row therefore rounds to two decimals.
MapRow row(int page, int line, const char* cells, LineKind kind, std::vector<std::string> codes,
           bool negate = false, bool add = false) {
    return {page, line, cells, kind, std::move(codes), negate, add};
}

// Takes the row by value and hands back the changed copy, so it can wrap row() inside a table of
// cases.
MapRow toDecimals(MapRow r, int decimals) {
    r.decimals = decimals;
    return r;
}

// A step of its own: the row's code's balance into its first cell of every
// line it names.
void eachLine(const MapRow& row, const ValueSources& sources, GridFigures& grid) {
    // Uses the first cell letter and the first code without checking that there is one. runLineMap
    // refuses a step that names no cell before calling it. For a step from 147 to 149 the loop
    // writes three lines, each with the same balance.
    for (int line = row.line; line <= row.lastLine(); ++line)
        grid.cell(row.page, line, row.cells[0]) = sources.update1(row.codes.front()).sr1;
}

// Codes are five characters, four digits and a department letter or a blank, hence the space in
// the default "2002 ". Its balance of 50.00 is what the step case expects on each line.
MapRow step(int page, int line, int toLine, const char* cells, MapProcedure procedure,
            std::vector<std::string> codes = {"2002 "}) {
    MapRow r{page, line, cells, LineKind::Procedure, std::move(codes)};
    r.procedure = procedure;
    r.toLine = toLine;
    return r;
}

// Period 2 of this fiscal year.
TEST(LineMap, EachKindOfRowWritesItsCellsOnItsPage) {
    using K = LineKind;
    // Some results worked out: the range 2000 to 2002 is 115 + 0 + 50 = 165. (10.00 - 0.05) / 2 =
    // 4.975 rounds to 4.98, and its negative to -4.98. The department total adds 1 + 2 + 100 to
    // the 1000 already in a, giving 1103, and 10 + 5 = 15 in b. Per unit, 10 / 4 = 2.5 rounds to
    // 3; the ratio 1 / 3 is 33.3. A "-" among the cells drops that result.
    const std::vector<Case> cases = {
        {"a range adds each code's balance, a missing code adding 0",
         {},
         {row(1, 102, "a", K::Balance, codeRange(2000, 2002))},
         {{1, 102, 'a', "165.00"}}},
        {"a balance with its sign reversed: an asset in credit shows positive",
         {},
         {row(1, 116, "a", K::Balance, {"2260 "}, true)},
         {{1, 116, 'a', "75.00"}}},
        {"a liability's balance is turned; sr2 (last year) into the second cell",
         {},
         {row(1, 110, "ab", K::Balance, {"2100 "})},
         {{1, 110, 'a', "320.00"}}},
        {"a code found through its maker account code",
         {},
         {row(2, 104, "ac", K::Amount, {"7000 "})},
         {{2, 104, 'a', "4.00"}, {2, 104, 'c', "7.00"}}},
        {"an income's amount and year to date, its department letter apart",
         {},
         {row(2, 104, "ac", K::Amount, {"4000 "}), row(2, 104, "ef", K::Amount, {"4000A"})},
         {{2, 104, 'a', "250.00"},
          {2, 104, 'c', "350.00"},
          {2, 104, 'e', "60.00"},
          {2, 104, 'f', "100.00"}}},
        {"only the year to date kept",
         {},
         {row(2, 105, "-c", K::Amount, {"4000 "})},
         {{2, 105, 'c', "350.00"}}},
        {"a statistic's month and year to date",
         {},
         {row(3, 150, "gh", K::Statistic, {"234"})},
         {{3, 150, 'g', "12"}, {3, 150, 'h', "30"}}},
        {"fields of the period's record, one a cell",
         {},
         {row(1, 120, "cd", K::Field, {"fs103", "fs105"})},
         {{1, 120, 'c', "7"}, {1, 120, 'd', "2"}}},
        {"a row put in its cell replaces what stood there; an added one adds",
         {{1, 108, 'a', "1.00"}, {1, 109, 'a', "1.00"}},
         {row(1, 108, "a", K::Balance, {"2002 "}),
          row(1, 109, "a", K::Balance, {"2002 "}, false, true)},
         {{1, 108, 'a', "50.00"}, {1, 109, 'a', "51.00"}}},
        {"a sum reads its own page, and another's with the page in front",
         {{1, 102, 'a', "10.00"}, {1, 103, 'a', "5.00"}, {4, 117, 'b', "2.50"}},
         {row(1, 106, "a", K::Sum, {"102a + 103a - p4.117b"})},
         {{1, 102, 'a', "10.00"},
          {1, 103, 'a', "5.00"},
          {4, 117, 'b', "2.50"},
          {1, 106, 'a', "12.50"}}},
        {"\"x\" stands for each cell's own column",
         {{2, 147, 'e', "1"}, {2, 148, 'e', "2"}, {2, 147, 'g', "3"}, {2, 148, 'g', "4"}},
         {row(2, 159, "eg", K::Sum, {"147x + 148x"})},
         {{2, 147, 'e', "1"},
          {2, 148, 'e', "2"},
          {2, 147, 'g', "3"},
          {2, 148, 'g', "4"},
          {2, 159, 'e', "3"},
          {2, 159, 'g', "7"}}},
        {"rows work in order: a sum before its input reads 0, one after reads the input",
         {},
         {row(1, 106, "a", K::Sum, {"102a"}), row(1, 102, "a", K::Balance, {"2000 "}),
          row(1, 107, "a", K::Sum, {"102a"})},
         {{1, 102, 'a', "115.00"}, {1, 107, 'a', "115.00"}}},
        {"a formula to two decimals, halves away from zero; a zero divisor leaves the cell",
         {{1, 148, 'c', "10.00"}, {1, 148, 'd', "-0.05"}, {1, 149, 'a', "9.00"}},
         {row(1, 148, "a", K::Formula, {"(148c + 148d) / 2"}),
          row(1, 148, "b", K::Formula, {"-(148c + 148d) / 2"}),
          row(1, 149, "a", K::Formula, {"148c / 148e"})},
         {{1, 148, 'c', "10.00"},
          {1, 148, 'd', "-0.05"},
          {1, 148, 'a', "4.98"},
          {1, 148, 'b', "-4.98"},
          {1, 149, 'a', "9.00"}}},
        {"a formula to the row's decimals: a share to one, quotient first",
         {{3, 166, 'f', "200"}, {4, 163, 'f', "300"}},
         {toDecimals(row(3, 166, "g", K::Formula, {"166f / p4.163f * 100"}), 1),
          toDecimals(row(3, 167, "g", K::Formula, {"166f / p4.163f * 100"}), 2)},
         {{3, 166, 'f', "200"}, {4, 163, 'f', "300"}, {3, 166, 'g', "66.7"}, {3, 167, 'g', "66.67"}}},
        {"a step of its own writes the lines it names",
         {},
         {step(1, 147, 149, "b", eachLine)},
         {{1, 147, 'b', "50.00"}, {1, 148, 'b', "50.00"}, {1, 149, 'b', "50.00"}}},
        {"a department total over pages 3 and 2, added onto page 2",
         {{3, 120, 'a', "1"},
          {3, 120, 'c', "2"},
          {3, 120, 'b', "10"},
          {2, 120, 'e', "100"},
          {2, 120, 'a', "1000"},
          {2, 120, 'f', "5"}},
         {row(2, 120, "ab", K::DepartmentTotal, {"120"}, false, true)},
         {{3, 120, 'a', "1"},
          {3, 120, 'c', "2"},
          {3, 120, 'b', "10"},
          {2, 120, 'e', "100"},
          {2, 120, 'f', "5"},
          {2, 120, 'a', "1103"},
          {2, 120, 'b', "15"}}},
        {"a percentage of page 2's line 102, a zero 102a leaving column b",
         {{2, 102, 'c', "200"}, {2, 130, 'a', "50"}, {2, 130, 'c', "50"}},
         {row(2, 130, "", K::Percent, {})},
         {{2, 102, 'c', "200"}, {2, 130, 'a', "50"}, {2, 130, 'c', "50"}, {2, 130, 'd', "25.0"}}},
        {"per unit and ratio on the row's page",
         {{3, 141, 'a', "4"}, {3, 141, 'c', "10"}, {4, 162, 'b', "3"}, {4, 162, 'c', "1"}},
         {row(3, 141, "", K::PerUnit, {}), row(4, 162, "", K::Ratio, {})},
         {{3, 141, 'a', "4"},
          {3, 141, 'c', "10"},
          {3, 141, 'd', "3"},
          {4, 162, 'b', "3"},
          {4, 162, 'c', "1"},
          {4, 162, 'd', "33.3"}}},
    };
    const AccountIndex accounts = chart();
    // Period 2 of the current year, with 199 as the last line allowed. All cases share it because
    // it is const; what a case changes is confined to its own grid.
    const ValueSources sources(accounts, statistics(), AccountMatching::ByAccount, 2, 0, 199);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFigures grid;
        for (const Cell& b : c.before) grid.cell(b.page, b.line, b.column) = d(b.value);
        runLineMap(c.map, sources, grid);
        // Compares the whole grid, pages 1 to 4, all lines and columns a to j, with one built from
        // the expected cells. A row that writes its right cell and also a wrong one fails, which
        // checking the listed cells alone would miss.
        GridFigures expected;
        for (const Cell& a : c.after) expected.cell(a.page, a.line, a.column) = d(a.value);
        for (int p = 1; p <= 4; ++p)
            for (int line = GridFigures::kFirstLine; line <= GridFigures::kLastLine; ++line)
                for (char col = 'a'; col <= 'j'; ++col)
                    EXPECT_EQ(expected.cell(p, line, col), grid.cell(p, line, col))
                        << "page " << p << " cell " << line << col << " is "
                        << grid.cell(p, line, col).toString();
    }
}

// The map is checked as a whole before it is worked, so a bad row far down can't leave a
// half-filled grid behind. Each entry breaks one rule, and the comparison row in the loop below
// shows that nothing was written.
TEST(LineMap, RowsThatCannotBeWorkedAreRefusedBeforeAnyIsWritten) {
    using K = LineKind;
    // The rules, by example: lines stop at the limit given to ValueSources, also inside a formula,
    // so 185a fails under 180. Balance has two results and takes at most two cells, of which one
    // must be kept. Field needs one code for each cell. Sum allows no multiplying, Formula does.
    // Percent and PerUnit have fixed columns and take no cells, and Percent belongs to page 2.
    const std::vector<std::tuple<const char*, MapRow>> bad = {
        {"page 5", row(5, 102, "a", K::Balance, {"2000 "})},
        {"line 100", row(1, 100, "a", K::Balance, {"2000 "})},
        {"line 181 of a grid ending at 180", row(1, 181, "a", K::Balance, {"2000 "})},
        {"column k", row(1, 102, "k", K::Balance, {"2000 "})},
        {"three cells for two results", row(1, 102, "abc", K::Balance, {"2000 "})},
        {"no result kept", row(1, 102, "--", K::Balance, {"2000 "})},
        {"no code", row(1, 102, "a", K::Amount, {})},
        {"a field short of its cell", row(1, 120, "cd", K::Field, {"fs103"})},
        {"no such field", row(1, 120, "c", K::Field, {"fs999"})},
        {"a sum that multiplies", row(1, 106, "a", K::Sum, {"102a * 2"})},
        {"a formula cut short", row(1, 106, "a", K::Formula, {"102a +"})},
        {"a cell of page 5", row(1, 106, "a", K::Sum, {"p5.102a"})},
        {"a cell of a line past the grid", row(1, 106, "a", K::Sum, {"185a"})},
        {"a four-digit cell", row(1, 106, "a", K::Sum, {"1020a"})},
        {"an unclosed parenthesis", row(1, 106, "a", K::Formula, {"(102a + 103a"})},
        {"a word in a formula", row(1, 106, "a", K::Formula, {"102a + total"})},
        {"a percentage off page 2", row(1, 130, "", K::Percent, {})},
        {"a per unit given cells", row(3, 141, "d", K::PerUnit, {})},
        {"a department total of no line", row(2, 120, "ab", K::DepartmentTotal, {"10"})},
        {"seven decimals", toDecimals(row(1, 106, "a", K::Formula, {"102a / 3"}), 7)},
        {"a step of no procedure", step(1, 147, 158, "b", nullptr)},
        {"a step writing no cell", step(1, 147, 158, "", eachLine)},
        {"a step past the grid", step(1, 170, 181, "b", eachLine)},
        {"a last line before the first", step(1, 158, 147, "b", eachLine)},
        {"a last line on a row that is no step",
         [] {
             MapRow r = row(1, 102, "a", K::Balance, {"2000 "});
             r.toLine = 103;
             return r;
         }()},
    };
    const AccountIndex accounts = chart();
    const ValueSources sources(accounts, statistics(), AccountMatching::ByAccount, 2, 0, 180);
    for (const auto& [name, wrong] : bad) {
        SCOPED_TRACE(name);
        GridFigures grid;
        // The good row goes first on purpose. Were rows checked one at a time as they are worked,
        // it would have put 115.00 in 102a before the bad one was met; the zero expected after the
        // throw rules that out.
        const std::vector<MapRow> map = {row(1, 102, "a", K::Balance, {"2000 "}), wrong};
        EXPECT_THROW(runLineMap(map, sources, grid), LineMapError);
        EXPECT_EQ(Decimal(), grid.cell(1, 102, 'a'));
    }
}

TEST(LineMap, CodeRangesAreFourDigitsAndTheirSuffix) {
    // Without a suffix the fifth character is a blank, so codes keep one width, and both ends of
    // the range are included. 700 is padded to "0700A", and a first code above the last gives an
    // empty list and no error.
    EXPECT_EQ((std::vector<std::string>{"2000 ", "2001 ", "2002 "}), codeRange(2000, 2002));
    EXPECT_EQ((std::vector<std::string>{"0700A"}), codeRange(700, 700, "A"));
    EXPECT_TRUE(codeRange(5, 4).empty());
}

}  // namespace
}  // namespace torq::statements
