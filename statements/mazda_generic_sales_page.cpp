// Page 4 of the MAZDA and generic statements, "Sales & Gross Profit
// Analysis", and the totals across pages both programs end their fill
// with. A sales line holds a count (a, e), sales (b, f), gross (c, g: the
// sales less the cost code, sales + 100) and gross per unit (lines 102 to
// 147) or percent (149 to 182) in d and h; the month then the year to date.
#include "statements/mazda_generic_pages.h"

#include "statements/map_rows.h"
#include "statements/statistics_record.h"

namespace torq::statements {

using namespace detail;

namespace {

// One line of page 4: a sales line (statistic and sales code, either may
// be 0 for none), a line of one code whose results go into c and g as they
// come (`negated` turns them), or a sum of lines.
struct SalesLine {
    int line = 0;
    int statistic = 0;
    int sales = 0;
    int single = 0;
    bool negated = false;
    std::vector<int> sum;    // the lines b, c, f and g add
    std::vector<int> count;  // the lines a and e add, when not those of `sum`
};

SalesLine sales(int line, int statistic, int code) {
    SalesLine l;
    l.line = line;
    l.statistic = statistic;
    l.sales = code;
    return l;
}
SalesLine single(int line, int statistic, int code, bool negated = false) {
    SalesLine l;
    l.line = line;
    l.statistic = statistic;
    l.single = code;
    l.negated = negated;
    return l;
}
SalesLine total(int line, std::vector<int> lines, std::vector<int> count = {}) {
    SalesLine l;
    l.line = line;
    l.sum = std::move(lines);
    l.count = std::move(count);
    return l;
}

// The line table of page 4; the generic program's differences inline.
std::vector<SalesLine> salesLines(PageVariant variant) {
    const bool generic = variant == PageVariant::Generic;
    std::vector<SalesLine> l;
    if (generic) {
        // Generic: 250 to 256 with 300 to 306 on lines 102 to 107 and 110.
        for (int line = 102; line <= 107; ++line) l.push_back(sales(line, line + 148, line + 198));
        l.push_back(sales(110, 256, 306));
        l.push_back(total(111, linesFrom(102, 110)));
    } else {
        l.push_back(sales(102, 250, 300));
        l.push_back(sales(103, 251, 307));
        l.push_back(sales(104, 252, 306));
        l.push_back(sales(105, 253, 303));
        l.push_back(sales(106, 254, 301));
        l.push_back(sales(109, 255, 312));
        l.push_back(sales(110, 256, 304));
        l.push_back(total(111, linesFrom(102, 110), {102, 103, 104, 105, 106, 109, 110}));
    }
    // Generic: 308 to 312 in order; MAZDA 308 to 311 and then 305.
    for (int line = 112; line <= 115; ++line) l.push_back(sales(line, line + 145, line + 196));
    l.push_back(sales(116, 261, generic ? 312 : 305));
    l.push_back(total(117, linesFrom(112, 116)));
    l.push_back(total(118, {111, 117}));
    l.push_back(sales(119, 262, 313));
    l.push_back(sales(120, 263, 314));
    l.push_back(total(121, {119, 120}));
    l.push_back(total(122, {118, 121}));
    l.push_back(sales(123, 299, 316));
    for (int line = 125; line <= 129; ++line) l.push_back(sales(line, line + 164, line + 192));
    l.push_back(total(130, linesFrom(125, 129)));
    l.push_back(total(131, {122, 123, 130}));
    l.push_back(sales(133, 264, 324));
    // MAZDA stores 491 and 492 negated; Generic: as they come.
    l.push_back(single(134, 265, 491, !generic));
    l.push_back(sales(135, 266, 326));
    l.push_back(single(136, 267, 492, !generic));
    l.push_back(total(137, {133, 134, 135, 136}));
    l.push_back(sales(139, 294, 323));
    l.push_back(sales(140, 295, 325));
    // Generic: 327, 328, 329; MAZDA: 328, 329, 327.
    l.push_back(sales(141, 296, generic ? 327 : 328));
    l.push_back(sales(142, 297, generic ? 328 : 329));
    l.push_back(sales(143, 298, generic ? 329 : 327));
    l.push_back(total(144, linesFrom(139, 143)));
    l.push_back(total(145, {137, 144}));
    l.push_back(total(147, {131, 145}));
    l.push_back(sales(149, 268, 330));
    l.push_back(sales(150, 269, 331));
    l.push_back(sales(151, 270, 332));
    // Generic: 333; MAZDA: 338.
    l.push_back(sales(152, 271, generic ? 333 : 338));
    l.push_back(total(153, linesFrom(149, 152)));
    // Generic: 340, 341, 342; MAZDA: 335, 340, 341.
    l.push_back(sales(154, 272, generic ? 340 : 335));
    l.push_back(sales(155, 273, generic ? 341 : 340));
    l.push_back(sales(156, 274, generic ? 342 : 341));
    l.push_back(single(157, 0, 446));
    l.push_back(total(158, linesFrom(153, 157)));
    for (int line = 160; line <= 163; ++line) l.push_back(sales(line, 0, line + 190));
    if (generic) {
        // Generic: 280 / 354 on line 164, 281 / 355 on 165, line 166 empty.
        l.push_back(sales(164, 280, 354));
        l.push_back(sales(165, 281, 355));
    } else {
        l.push_back(sales(164, 0, 358));
        l.push_back(sales(165, 280, 354));
        l.push_back(sales(166, 281, 355));
    }
    l.push_back(single(167, 0, 456));
    l.push_back(single(168, 0, 457));
    l.push_back(total(169, linesFrom(160, 168)));
    l.push_back(sales(170, 283, 360));
    l.push_back(total(171, {169, 170}));
    for (int line = 173; line <= 175; ++line) l.push_back(sales(line, line + 111, line + 207));
    l.push_back(total(176, linesFrom(173, 175)));
    l.push_back(sales(177, 0, 383));
    l.push_back(sales(178, 0, 384));
    l.push_back(single(179, 0, 485));
    l.push_back(total(180, linesFrom(176, 179)));
    l.push_back(total(181, {158, 171, 180}));
    l.push_back(total(182, {147, 181}));
    return l;
}

}  // namespace

std::vector<MapRow> salesGrossMap(PageVariant variant) {
    const std::vector<SalesLine> lines = salesLines(variant);
    std::vector<MapRow> rows;
    PageRows m(rows, 4);
    // The counts first, every line up to 180.
    for (const SalesLine& l : lines) {
        if (l.statistic) m.statistic(l.line, "ae", l.statistic);
        if (!l.sum.empty() && l.line <= 180) m.sum(l.line, "ae", terms(l.count.empty() ? l.sum : l.count));
    }
    // Then the amounts, each line's gross per unit or percent right after
    // its own.
    for (const SalesLine& l : lines) {
        const std::string n = std::to_string(l.line);
        if (l.sales) {
            m.amount(l.line, "bf", {code3(l.sales)});
            m.amount(l.line, "cg", {code3(l.sales + 100)}, true);
            m.sum(l.line, "c", n + "b + " + n + "c");
            m.sum(l.line, "g", n + "f + " + n + "g");
        } else if (l.single) {
            m.amount(l.line, "cg", {code3(l.single)}, l.negated);
        } else if (l.line == 137) {
            // Both programs: the gross of 137 takes 134 and 136 off.
            m.sum(137, "bf", terms(l.sum));
            m.sum(137, "cg", "133x - 134x + 135x - 136x");
        } else {
            m.sum(l.line, "bcfg", terms(l.sum));
        }
        if (l.line <= 147)
            m.perUnit(l.line);
        else
            m.ratio(l.line);
    }
    return rows;
}

std::vector<MapRow> crossPageTotalsMap(PageVariant variant) {
    std::vector<MapRow> rows;
    PageRows p2(rows, 2), p3(rows, 3);
    // Page 4's totals: 182 all departments, 131 A, 145 B on page 2; 158 C,
    // 171 D, 180 E on page 3. Department F has none.
    const auto copy = [&](PageRows& m, int line, const std::string& cells, Codes from) {
        for (size_t i = 0; i < cells.size(); ++i) m.sum(line, cells.substr(i, 1).c_str(), from[i]);
    };
    copy(p2, 101, "acefgh", {"p4.182b", "p4.182f", "p4.131b", "p4.131f", "p4.145b", "p4.145f"});
    copy(p2, 102, "acefgh", {"p4.182c", "p4.182g", "p4.131c", "p4.131g", "p4.145c", "p4.145g"});
    copy(p3, 101, "abcdef", {"p4.158b", "p4.158f", "p4.171b", "p4.171f", "p4.180b", "p4.180f"});
    copy(p3, 102, "abcdef", {"p4.158c", "p4.158g", "p4.171c", "p4.171g", "p4.180c", "p4.180g"});

    // Each line's departments added into page 2's a and c; the subtotals
    // are not worked again, and line 114 takes none.
    for (int line = 104; line <= 159; ++line)
        if (line != 114) p2.departmentTotal(line);
    p2.sum(160, "acefgh", "102x - 159x");
    p3.sum(160, "abcdefgh", "102x - 159x");

    // Page 3's lines 164 to 178 from eleven accounts.
    const int expenses[] = {601, 602, 605, 608, 609, 610};
    for (int i = 0; i < 6; ++i) p3.amount(164 + i, "ab", {code3(expenses[i])});
    p3.sum(170, "ab", terms(164, 169));
    const int others[] = {701, 702, 705, 708, 709};
    for (int i = 0; i < 5; ++i) p3.amount(172 + i, "ab", {code3(others[i])});
    p3.sum(177, "ab", terms(172, 176));
    p3.sum(178, "ab", "170x - 177x");

    p2.sum(162, "ac", "160x");
    p2.sum(163, "a", "p3.178a");
    p2.sum(163, "c", "p3.178b");
    p2.sum(164, "ac", "162x + 163x");
    p2.sum(166, "ac", "164x - 165x");
    p2.sum(168, "ac", "166x - 167x");
    // Departments A and B, then C and D, then E; F is on neither line.
    const auto gross = [&](int line, const std::string& a, const std::string& b,
                           const std::string& d, const std::string& e) {
        const std::string n = std::to_string(line);
        p2.sum(line, "a", a);
        p2.sum(line, "b", b);
        p2.sum(line, "c", n + "a - " + n + "b");
        p2.sum(line, "d", d);
        p2.sum(line, "e", e);
        p2.sum(line, "f", n + "d - " + n + "e");
    };
    gross(171, "102e + 102g", "159e + 159g", "102f + 102h", "159f + 159h");
    gross(172, "p3.102a + p3.102c", "p3.159a + p3.159c", "p3.102b + p3.102d", "p3.159b + p3.159d");
    gross(173, "p3.102e", "p3.159e", "p3.102f", "p3.159f");

    if (variant == PageVariant::Mazda) {
        // MAZDA only, after the department totals have read them: the labour
        // rates over page 3's 105b to 107e, three fields down each column.
        for (int line = 105; line <= 107; ++line) {
            const int k = line - 105;
            p3.fields(line, "bcde", {statisticField(222 + k), statisticField(225 + k),
                                     statisticField(228 + k), statisticField(231 + k)});
        }
    }
    return rows;
}

std::vector<MapRow> mazdaGenericMap(PageVariant variant) {
    std::vector<MapRow> map;
    for (auto page : {balanceSheetMap, incomeExpenseMap, departmentalMap, salesGrossMap,
                      crossPageTotalsMap}) {
        std::vector<MapRow> rows = page(variant);
        map.insert(map.end(), rows.begin(), rows.end());
    }
    return map;
}

}  // namespace torq::statements
