// The KIA statement's line map, page by page in the order the fill works
// it, with its own steps (the month-by-month result of the balance sheet
// and its rotation onto the calendar months, the absorption taken when the
// statistics give none) and the captions its printed pages carry.
#include "statements/kia_statement.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "statements/map_rows.h"
#include "statements/monthly_profit.h"

namespace torq::statements {

namespace {

using K = LineKind;
using detail::Codes;
using detail::PageRows;
using detail::terms;

Codes one(int code, const char* suffix = " ") {
    return codeRange(code, code, suffix);
}

std::string field(int number) {
    return "fs" + std::to_string(number);
}

// Page 1, 165c and 165d: when the statistics left both at 0, the gross
// profit of departments C to F as a percentage of page 2's line 154, the
// month and the year to date, each only when its divisor is not 0.
void absorption(const MapRow& row, const ValueSources&, GridFigures& grid) {
    Decimal& month = grid.cell(row.page, 165, 'c');
    Decimal& year = grid.cell(row.page, 165, 'd');
    if (!month.isZero() || !year.isZero()) return;
    Decimal monthProfit, yearProfit;
    for (char c : {'a', 'c', 'e', 'g'}) monthProfit += grid.cell(3, 102, c);
    for (char c : {'b', 'd', 'f', 'h'}) yearProfit += grid.cell(3, 102, c);
    // Stored at the cell's own two decimals, not brought to one.
    if (auto v = statementQuotient(monthProfit, grid.cell(2, 154, 'a'), 100, 2)) month = *v;
    if (auto v = statementQuotient(yearProfit, grid.cell(2, 154, 'c'), 100, 2)) year = *v;
}

void balanceSheet(std::vector<MapRow>& rows) {
    PageRows p(rows, 1);
    p.balance(102, "a", codeRange(2000, 2010));
    p.balance(102, "b", codeRange(3000, 3009));
    p.balance(103, "a", codeRange(2020, 2029));
    p.balance(103, "b", codeRange(3010, 3019));
    p.balance(104, "a", codeRange(2030, 2039));
    p.balance(104, "b", codeRange(3020, 3029));
    p.balance(105, "b", codeRange(3030, 3039));
    p.sum(106, "a", terms(102, 105, 'a'));
    p.balance(106, "b", codeRange(3040, 3049));
    p.balance(108, "a", one(2100));
    p.sum(108, "b", terms(102, 107, 'b'));
    p.balance(109, "a", one(2110));
    p.balance(110, "a", one(2120));
    p.balance(110, "b", one(3100));
    p.balance(111, "a", one(2130));
    p.balance(111, "b", one(3110));
    p.balance(112, "a", one(2150));
    p.balance(112, "b", codeRange(3120, 3129));
    p.balance(113, "a", one(2200));
    p.balance(113, "b", codeRange(3130, 3139));
    p.balance(114, "a", one(2240));
    p.balance(114, "b", one(3160));
    p.balance(115, "a", one(2250));
    p.balance(115, "b", codeRange(3170, 3180));
    p.balance(116, "a", one(2260), true);
    p.balance(116, "b", one(3190));
    p.balance(117, "a", codeRange(2270, 2280));
    p.balance(117, "b", one(3220));
    p.sum(118, "a", "108a + 109a + 110a + 111a + 112a + 113a + 114a + 115a - 116a + 117a");
    p.sum(118, "b", terms(110, 117, 'b'));
    p.balance(120, "a", one(2300));
    p.balance(120, "b", one(3300));
    p.fields(120, "cd", {"fs103", "fs105"});
    p.balance(121, "a", one(2320));
    p.balance(121, "b", one(3310));
    p.fields(121, "cd", {"fs104", "fs106"});
    p.balance(122, "b", one(3320));
    p.balance(123, "b", one(3400));
    p.fields(123, "c", {"fs107"});
    p.balance(124, "a", one(2400));
    p.balance(124, "b", one(3410));
    p.fields(124, "c", {"fs108"});
    p.balance(125, "a", one(2405));
    p.sum(126, "b", terms(120, 125, 'b'));
    p.balance(127, "a", one(2410));
    p.sum(127, "b", "108b + 118b + 126b");
    const int memo[] = {2430, 2440, 0, 2470, 2480};
    const int memoB[] = {3500, 3510, 3520, 3530, 0};
    for (int line = 129; line <= 133; ++line) {
        const int k = line - 129;
        if (line == 131)
            p.balance(131, "a", codeRange(2450, 2460));
        else
            p.balance(line, "a", one(memo[k]));
        if (memoB[k]) p.balance(line, "b", one(memoB[k]));
        p.fields(line, "c", {field(127 + k)});
    }
    p.sum(134, "a", terms(120, 133, 'a'));
    p.sum(134, "b", terms(129, 132, 'b'));
    p.sum(135, "b", "108b + 118b + 126b + 134b");
    p.balance(136, "a", one(2500));
    p.balance(137, "a", codeRange(2510, 2560));
    p.balance(138, "b", {"3900 ", "3950 "});
    p.sum(139, "a", terms(136, 138, 'a'));
    p.balance(139, "b", one(3970));
    p.balance(140, "b", one(3920));
    p.balance(141, "a", codeRange(2600, 2601));
    p.fields(141, "c", {"fs109"});
    p.balance(142, "a", codeRange(2610, 2611));
    // -(3930) - (3960): each balance subtracted from b.
    rows.push_back({1, 142, "b", K::Balance, {"3930 ", "3960 "}, true, true});
    p.fields(142, "c", {"fs110"});
    p.sum(143, "a", "141a + 142a");
    p.sum(143, "b", "138b + 139b + 140b + 141b - 142b");
    p.sum(144, "a", terms({106, 118, 134, 139, 143}, 'a'));
    for (int line = 147; line <= 158; ++line) {
        const int k = line - 147;
        p.fields(line, "efg", {field(132 + k), field(144 + k), field(156 + k)});
    }
    p.balance(147, "c", one(2700));
    p.sum(147, "a", "147c");
    const int fixed[] = {2710, 2720, 2730, 2735, 2740, 2750, 2760};
    for (int line = 148; line <= 154; ++line) {
        const int code = fixed[line - 148];
        const std::string l = std::to_string(line);
        p.balance(line, "c", one(code));
        p.balance(line, "d", one(code + 1), true);
        p.formula(line, "a", l + "c - " + l + "d");
    }
    p.sum(155, "acd", terms(147, 154));
    p.balance(157, "a", one(2800));
    p.balance(158, "a", one(2810));
    p.balance(159, "a", codeRange(2820, 2830));
    p.sum(159, "efg", terms(147, 158));
    p.balance(160, "a", one(2850));
    p.step(147, 158, "b", monthByMonthResult);
    // 3990 and the result of the periods in fiscal order, before they move.
    p.balance(161, "b", one(3990));
    p.sum(161, "b", terms(147, 158, 'b'), true);
    p.step(147, 158, "b", rotateToCalendarMonths);
    p.sum(159, "b", terms(147, 158, 'b'));
    p.sum(162, "a", terms(157, 161, 'a'));
    p.sum(162, "b", "143b + 161b");
    p.sum(163, "a", terms({106, 118, 134, 139, 143, 155, 162}, 'a'));
    p.sum(163, "b", "135b + 162b");
    p.fields(165, "abcd", {"fs121", "fs122", "fs123", "fs124"});
    p.fields(167, "ab", {"fs125", "fs126"});
}

// Page 2: the code with a blank into a and c, with "A" into e and f, with
// "B" into g and h, as `letters` says (" AB", " A", " ").
void incomeAndExpense(std::vector<MapRow>& rows) {
    PageRows p(rows, 2);
    const auto pairs = [&](int line, int code, const char* letters) {
        for (const char* l = letters; *l; ++l) {
            const char* cells = *l == ' ' ? "ac" : *l == 'A' ? "ef" : "gh";
            p.amount(line, cells, one(code, std::string(1, *l).c_str()));
        }
    };
    pairs(104, 7000, " AB");
    pairs(105, 7010, " A");
    for (int line = 106; line <= 107; ++line) pairs(line, 7020 + 10 * (line - 106), " AB");
    p.sum(108, "acefgh", terms(104, 107));
    for (int line = 110; line <= 115; ++line) pairs(line, 7100 + 10 * (line - 110), " AB");
    p.sum(116, "acefgh", terms(110, 115));
    pairs(117, 7200, " ");
    pairs(118, 7210, " ");
    for (int line = 119; line <= 120; ++line) pairs(line, 7220 + 10 * (line - 119), " AB");
    for (int line = 121; line <= 122; ++line) pairs(line, 7240 + 10 * (line - 121), " AB");
    pairs(123, 7260, " ");
    for (int line = 124; line <= 132; ++line) pairs(line, 7270 + 10 * (line - 124), " AB");
    // 116, the subtotal of 110 to 115, is not a term.
    p.sum(133, "acefgh", terms(110, 115) + " + " + terms(117, 132));
    for (int line = 135; line <= 138; ++line) pairs(line, 7400 + 10 * (line - 135), " AB");
    for (int line = 139; line <= 146; ++line) pairs(line, 7450 + 10 * (line - 139), " AB");
    for (int line = 148; line <= 152; ++line) pairs(line, 7530 + 10 * (line - 148), " AB");
    p.sum(153, "acefgh", terms(135, 152));
    p.sum(154, "acefgh", "133x + 153x");
    p.sum(155, "acefgh", "108x + 133x + 153x");
    for (int line = 164; line <= 169; ++line) {
        Codes names;
        for (int k = 0; k <= 6; ++k) names.push_back(field(168 + 6 * k + (line - 164)));
        p.fields(line, "abcdefg", names);
        const std::string l = std::to_string(line);
        p.sum(line, "h", l + "a + " + l + "b + " + l + "c + " + l + "d + " + l + "e + " + l +
                             "f + " + l + "g");
    }
    p.sum(170, "abcdefg", terms(164, 169));
    p.sum(170, "h", terms(164, 169, 'h'));
    for (int line = 174; line <= 177; ++line) {
        Codes names;
        for (int k = 0; k <= 5; ++k) names.push_back(field(210 + 4 * k + (line - 174)));
        p.fields(line, "abcdef", names);
    }
    p.sum(178, "cdef", terms(174, 177));
}

// Page 3: the departments C, D, E and F in the pairs a/b, c/d, e/f, g/h.
void departmental(std::vector<MapRow>& rows) {
    PageRows p(rows, 3);
    const auto departments = [&](int line, int code, const char* letters) {
        for (const char* l = letters; *l; ++l) {
            const char* cells = *l == 'C' ? "ab" : *l == 'D' ? "cd" : *l == 'E' ? "ef" : "gh";
            p.amount(line, cells, one(code, std::string(1, *l).c_str()));
        }
    };
    for (int line = 104; line <= 107; ++line) departments(line, 7000 + 10 * (line - 104), "F");
    p.sum(108, "gh", terms(104, 107));
    for (int line = 110; line <= 115; ++line) departments(line, 7100 + 10 * (line - 110), "CDEF");
    p.sum(116, "abcdefgh", terms(110, 115));
    departments(117, 7200, "CDE");
    departments(118, 7210, "CDE");
    for (int line = 119; line <= 122; ++line) departments(line, 7200 + 10 * (line - 117), "CDEF");
    departments(123, 7260, "DE");
    departments(124, 7270, "CDEF");
    departments(125, 7280, "CDE");
    for (int line = 126; line <= 130; ++line) departments(line, 7200 + 10 * (line - 117), "CDEF");
    departments(131, 7340, "F");
    departments(132, 7350, "CDEF");
    // In two steps: the terms of xx001a, then those of xx001b added.
    p.sum(133, "abcdefgh", terms(110, 115) + " + " + terms(117, 120));
    p.sum(133, "abcdefgh", terms(121, 132), true);
    for (int line = 135; line <= 138; ++line) departments(line, 7400 + 10 * (line - 135), "CDEF");
    for (int line = 139; line <= 146; ++line) departments(line, 7450 + 10 * (line - 139), "CDEF");
    for (int line = 148; line <= 152; ++line) departments(line, 7530 + 10 * (line - 148), "CDEF");
    p.sum(153, "abcdefgh", terms(135, 152));
    p.sum(154, "abcdefgh", "133x + 153x");
    p.sum(155, "abcdefgh", "108x + 133x + 153x");
}

// A line of page 4.
struct SalesLine {
    enum Kind { Detail, Total, Carry } kind = Detail;
    int line = 0;
    int statistic = 0;  // 0: no units
    int sales = 0;      // 0: no sales account
    Codes costs;        // the cost accounts
    char cost = ' ';    // ' ' sales - cost, '-' minus the cost, '+' the cost as it comes
    std::string sum;    // Total: the terms; Carry: the line carried
    bool units = true;  // Total: its units summed too
    bool ratio = false;
};

std::vector<SalesLine> salesLines() {
    std::vector<SalesLine> l;
    const auto detail = [&](int line, int statistic, int sales, int cost, bool ratio) {
        l.push_back({SalesLine::Detail, line, statistic, sales, one(cost), ' ', {}, true, ratio});
    };
    const auto costOnly = [&](int line, int statistic, Codes costs, char sign, bool ratio) {
        l.push_back({SalesLine::Detail, line, statistic, 0, std::move(costs), sign, {}, true, ratio});
    };
    const auto total = [&](int line, std::initializer_list<int> lines, bool ratio,
                           bool units = true) {
        l.push_back({SalesLine::Total, line, 0, 0, {}, ' ', terms(lines), units, ratio});
    };
    const auto carry = [&](int line, int from) {
        l.push_back({SalesLine::Carry, line, 0, 0, {}, ' ', std::to_string(from) + "x", false, false});
    };
    // New vehicles, per unit.
    detail(101, 234, 4000, 6000, false);
    detail(102, 235, 4005, 6005, false);
    detail(103, 236, 4020, 6020, false);
    detail(104, 237, 4025, 6025, false);
    detail(105, 238, 4030, 6030, false);
    detail(106, 0, 4035, 6035, false);
    total(109, {101, 102, 103, 104, 105, 106, 107, 108}, false);
    for (int line = 110; line <= 112; ++line)
        detail(line, 239 + (line - 110), 4040 + 10 * (line - 110), 6040 + 10 * (line - 110), false);
    total(113, {110, 111, 112}, false);
    total(114, {109, 113}, false);
    detail(115, 299, 4200, 6200, false);
    carry(116, 170);
    total(117, {114, 115, 116}, false);
    // Used vehicles, per unit.
    detail(119, 242, 4300, 6300, false);
    costOnly(120, 0, one(6310), '-', false);
    total(122, {119, 120, 121}, false);
    detail(123, 243, 4320, 6320, false);
    costOnly(124, 0, one(6330), '-', false);
    carry(125, 176);
    total(126, {122, 123, 124, 125}, false);
    // Service, ratio.
    detail(128, 247, 4400, 6400, true);
    detail(129, 248, 4420, 6420, true);
    detail(130, 249, 4430, 6430, true);
    total(131, {128, 129, 130}, true);
    detail(132, 250, 4440, 6440, true);
    detail(133, 251, 4450, 6450, true);
    costOnly(134, 0, one(6460), '+', true);
    total(135, {131, 132, 133, 134}, true);
    // Parts, ratio.
    for (int line = 137; line <= 142; ++line)
        detail(line, 252 + (line - 137), 4500 + 10 * (line - 137), 6500 + 10 * (line - 137), true);
    total(143, {137, 138, 139, 140, 141, 142}, true);
    for (int line = 144; line <= 146; ++line)
        detail(line, 258 + (line - 144), 4560 + 10 * (line - 144), 6560 + 10 * (line - 144), true);
    costOnly(147, 0, codeRange(6590, 6599), '-', true);
    total(148, {143, 144, 145, 146, 147}, true);
    // Body shop, ratio.
    for (int line = 150; line <= 152; ++line)
        detail(line, 261 + (line - 150), 4600 + 10 * (line - 150), 6600 + 10 * (line - 150), true);
    costOnly(154, 0, one(6630), '+', true);
    detail(155, 264, 4640, 6640, true);
    detail(156, 265, 4650, 6650, true);
    total(157, {150, 151, 152, 153, 154, 155, 156}, true);
    // Lease and rental, ratio.
    detail(159, 244, 4700, 6700, true);
    detail(160, 245, 4750, 6750, true);
    detail(161, 246, 4780, 6780, true);
    total(162, {159, 160, 161}, true);
    total(163, {117, 126, 135, 148, 157, 162}, true);
    // F&I, per unit; its subtotals sum no units.
    detail(165, 266, 4800, 6800, false);
    detail(166, 267, 4810, 6810, false);
    costOnly(167, 268, one(6820), '-', false);
    costOnly(168, 269, one(6830), '-', false);
    costOnly(169, 0, one(6840), '-', false);
    total(170, {165, 166, 167, 168, 169}, false, false);
    detail(171, 270, 4850, 6850, false);
    detail(172, 271, 4860, 6860, false);
    costOnly(173, 272, one(6870), '-', false);
    costOnly(174, 273, one(6880), '-', false);
    costOnly(175, 0, one(6890), '-', false);
    total(176, {171, 172, 173, 174, 175}, false, false);
    total(177, {170, 176}, false, false);
    return l;
}

// Page 4 in its three passes: the units, the amounts with per unit or
// ratio, then the F&I subtotals carried into lines 116 and 125 and the
// totals that hold them taken again.
void salesAndGrossProfit(std::vector<MapRow>& rows) {
    PageRows p(rows, 4);
    const std::vector<SalesLine> lines = salesLines();
    const auto perUnitOrRatio = [&](const SalesLine& l) {
        if (l.ratio)
            p.ratio(l.line);
        else
            p.perUnit(l.line);
    };
    for (const SalesLine& l : lines) {
        if (l.kind == SalesLine::Detail && l.statistic) p.statistic(l.line, "ae", l.statistic);
        if (l.kind == SalesLine::Total && l.units) p.sum(l.line, "ae", l.sum);
    }
    for (const SalesLine& l : lines) {
        if (l.kind == SalesLine::Detail) {
            if (l.sales) {
                p.amount(l.line, "bf", one(l.sales));
                p.amount(l.line, "cg", one(l.sales));
                p.amount(l.line, "cg", l.costs, true, true);
            } else {
                p.amount(l.line, "cg", l.costs, l.cost == '-');
            }
        } else if (l.kind == SalesLine::Total) {
            p.sum(l.line, "bcfg", l.sum);
        }
        perUnitOrRatio(l);
    }
    for (const SalesLine& l : lines) {
        const bool again = l.kind == SalesLine::Carry || l.line == 117 || l.line == 126 ||
                           l.line == 163;
        if (!again) continue;
        if (l.kind == SalesLine::Carry)
            p.formula(l.line, "bcfg", l.sum);
        else
            p.sum(l.line, "bcfg", l.sum);
        perUnitOrRatio(l);
    }
}

// The totals carried across the pages, in the order they build on each other.
void crossPageTotals(std::vector<MapRow>& rows) {
    PageRows p1(rows, 1), p2(rows, 2), p3(rows, 3);
    const auto put = [](PageRows& p, int line, char cell, const std::string& from) {
        const char cells[] = {cell, 0};
        p.formula(line, cells, from);
    };
    // Step 2: page 2, lines 101 and 102, all departments, A and B.
    const std::pair<const char*, const char*> page2[] = {{"ac", "163"}, {"ef", "117"}, {"gh", "126"}};
    for (const auto& [cells, from] : page2) {
        put(p2, 101, cells[0], std::string("p4.") + from + "b");
        put(p2, 101, cells[1], std::string("p4.") + from + "f");
        put(p2, 102, cells[0], std::string("p4.") + from + "c");
        put(p2, 102, cells[1], std::string("p4.") + from + "g");
    }
    // Step 3: page 3, lines 101 and 102, departments C to F.
    const std::pair<const char*, const char*> page3[] = {
        {"ab", "135"}, {"cd", "148"}, {"ef", "157"}, {"gh", "162"}};
    for (const auto& [cells, from] : page3) {
        put(p3, 101, cells[0], std::string("p4.") + from + "b");
        put(p3, 101, cells[1], std::string("p4.") + from + "f");
        put(p3, 102, cells[0], std::string("p4.") + from + "c");
        put(p3, 102, cells[1], std::string("p4.") + from + "g");
    }
    // Step 4: page 3, lines 166 to 172, with each one's share of the year's sales.
    const std::pair<int, const char*> shares[] = {{166, "117"}, {167, "126"}, {168, "135"},
                                                  {169, "148"}, {170, "157"}, {171, "162"},
                                                  {172, "163"}};
    for (const auto& [line, from] : shares) {
        const std::string f = std::string("p4.") + from;
        if (line <= 167) put(p3, line, 'a', f + "a");
        put(p3, line, 'b', f + "c");
        if (line <= 167) put(p3, line, 'e', f + "e");
        put(p3, line, 'f', f + "g");
        if (line <= 167) p3.formula(line, "g", std::to_string(line) + "f / p4.163f * 100", 1);
    }
    for (int line = 168; line <= 172; ++line)
        p3.formula(line, "g", std::to_string(line) + "f / p4.163f * 100", 1);
    // Step 5: each line's department total added into page 2.
    const auto listed = [](int line, int last) {
        return line != 109 && line != 134 && line <= last;
    };
    for (int line = 104; line <= 155; ++line)
        if (listed(line, 155)) p2.departmentTotal(line);
    // Step 6: line 156, line 102 less line 155.
    p2.formula(156, "acefgh", "102x - 155x");
    p3.formula(156, "abcdefgh", "102x - 155x");
    // Step 7: page 2, lines 157 to 161.
    p2.amount(157, "ac", codeRange(8000, 8140), false, true);
    p2.sum(158, "ac", "156x + 157x");
    p2.amount(159, "ac", codeRange(7700, 7710), false, true);
    p2.amount(160, "ac", one(7800));
    p2.formula(161, "ac", "158x - 159x - 160x");
    // Step 8: the gross profit as a percentage of the sales.
    p2.formula(102, "b", "102a / 101a * 100", 1);
    p2.formula(102, "d", "102c / 101c * 100", 1);
    // Step 9: the lines as percentages of the gross profit.
    for (int line = 104; line <= 161; ++line)
        if (listed(line, 161)) p2.percent(line);
    // Step 10: page 3, lines 173 to 177 from page 2's results.
    const std::pair<int, int> results[] = {{173, 155}, {174, 156}, {175, 157}, {176, 159}, {177, 161}};
    for (const auto& [line, from] : results) {
        put(p3, line, 'b', "p2." + std::to_string(from) + "a");
        put(p3, line, 'f', "p2." + std::to_string(from) + "c");
        p3.formula(line, "g", std::to_string(line) + "f / p4.163f * 100", 1);
    }
    // Step 11: the absorption of page 1, when the statistics gave none.
    p1.step(165, 0, "cd", absorption);
}

std::vector<MapRow> kiaMap() {
    std::vector<MapRow> rows;
    balanceSheet(rows);
    incomeAndExpense(rows);
    departmental(rows);
    salesAndGrossProfit(rows);
    crossPageTotals(rows);
    return rows;
}

// The captions of the printed lines, the line map's own words.
std::map<int, std::string> balanceSheetCaptions() {
    std::map<int, std::string> c = {
        {120, "Demonstrators in stock"},   {121, "New units in stock"},
        {123, "Total new and demonstrators"}, {124, "Used units"},
        {129, "LONG TERM DEBT"},           {141, "Lease Vehicles"},
        {142, "Rental Vehicles"},          {159, "Total of the months"},
        {161, "Current earnings"},         {165, "Working capital, absorption"},
    };
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int k = 0; k < 12; ++k) c[147 + k] = months[k];
    return c;
}

std::map<int, std::string> incomeAndExpenseCaptions() {
    return {{101, "Sales of all departments"},
            {102, "Gross profit of all departments"},
            {156, "Line 102 less line 155"},
            {164, "Dealer(s)"},
            {165, "Salespersons"},
            {166, "Managers"},
            {167, "Technicians"},
            {168, "Clerical"},
            {169, "Other"},
            {170, "Personnel"},
            {174, "Customer Selling Rate / 0-30"},
            {175, "Warranty Selling Rate / 31-60"},
            {176, "Internal Selling Rate / 61-90"},
            {177, "Average Technician Wage / >90"},
            {178, "INVENTORY AGING"}};
}

std::map<int, std::string> departmentalCaptions() {
    return {{101, "Sales"},          {102, "Gross profit"},   {156, "Line 102 less line 155"},
            {166, "Department A"},   {167, "Department B"},   {168, "Department C"},
            {169, "Department D"},   {170, "Department E"},   {171, "Department F"},
            {172, "All departments"}, {173, "Page 2, line 155"}, {174, "Page 2, line 156"},
            {175, "Page 2, line 157"}, {176, "Page 2, line 159"}, {177, "Page 2, line 161"}};
}

std::map<int, std::string> salesCaptions() {
    return {{116, "F&I (line 170)"},
            {117, "NEW VEHICLE DEPARTMENT"},
            {125, "F&I (line 176)"},
            {126, "USED VEHICLE DEPARTMENT"},
            {135, "SERVICE DEPARTMENT"},
            {148, "PARTS DEPARTMENT"},
            {157, "BODY SHOP"},
            {162, "LEASE & RENTAL DEPARTMENT"},
            {163, "All departments"},
            {177, "F&I DEPARTMENT"}};
}

}  // namespace

StatementProgramDecl kiaStatement() {
    StatementProgramDecl p;
    p.program = "progs/fs010";
    p.maker = "KIA";
    p.tables = 4;
    p.matching = AccountMatching::ByAccount;
    p.map = kiaMap();
    p.layouts = "fs010";
    const struct {
        const char* title;
        const char* columns;
        std::map<int, std::string> captions;
    } pages[] = {{"Balance Sheet", "abcdefg", balanceSheetCaptions()},
                 {"Income & Expense Statement", "abcdefgh", incomeAndExpenseCaptions()},
                 {"Departmental Income & Expenses", "abcdefgh", departmentalCaptions()},
                 {"Sales & Gross Profit Analysis", "abcdefgh", salesCaptions()}};
    for (int page = 1; page <= 4; ++page) {
        const auto& d = pages[page - 1];
        p.pageLayouts.push_back(
            {p.layout(page), "KIA", page, d.title, d.columns, writtenLines(p.map, page, d.captions), {}});
    }
    return p;
}

}  // namespace torq::statements
