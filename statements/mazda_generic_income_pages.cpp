// Pages 2 and 3 of the MAZDA and generic statements: the income and
// expense accounts 510 to 574 on lines 104 to 159, for the period and the
// year to date, page 2 without a department letter and for departments A
// and B, page 3 for departments C to F; page 2's balances of lines 175 to
// 180 and page 3's personnel summary of lines 174 to 180. Both programs
// write the same cells; the generic program's codes differ where marked.
#include "statements/mazda_generic_pages.h"

#include "statements/map_rows.h"
#include "statements/statistics_record.h"

namespace torq::statements {

using namespace detail;

namespace {

// What a line of lines 104 to 159 holds: the accounts of `codes` (added),
// or the sum of `sum` when it has none.
struct IncomeLine {
    int line;
    std::vector<int> codes;
    std::vector<int> sum;
};

// The line table of both pages, with the generic program's differences.
std::vector<IncomeLine> incomeLines(PageVariant variant) {
    const bool generic = variant == PageVariant::Generic;
    std::vector<IncomeLine> lines;
    for (int line = 104; line <= 108; ++line) lines.push_back({line, {line + 406}, {}});
    lines.push_back({109, {515, 516}, {}});
    // MAZDA: 519, 517, 518; Generic: 517, 518, 519.
    lines.push_back({110, {generic ? 517 : 519}, {}});
    lines.push_back({111, {generic ? 518 : 517}, {}});
    lines.push_back({112, {generic ? 519 : 518}, {}});
    lines.push_back({113, {}, linesFrom(104, 112)});
    for (int line = 115; line <= 121; ++line) lines.push_back({line, {line + 405}, {}});
    if (generic) {
        // Generic: 527 on line 122, the subtotal moved to 123.
        lines.push_back({122, {527}, {}});
        lines.push_back({123, {}, linesFrom(115, 122)});
    } else {
        lines.push_back({122, {}, linesFrom(115, 121)});
        lines.push_back({123, {528}, {}});
    }
    // Generic: one code lower (528 to 537).
    for (int line = 124; line <= 133; ++line) lines.push_back({line, {line + (generic ? 404 : 405)}, {}});
    for (int line = 134; line <= 138; ++line) lines.push_back({line, {line + 405}, {}});
    // No line reads 544.
    for (int line = 139; line <= 141; ++line) lines.push_back({line, {line + 406}, {}});
    lines.push_back({142, {}, linesFrom(generic ? 124 : 123, 141)});
    for (int line = 143; line <= 150; ++line) lines.push_back({line, {line + 417}, {}});
    lines.push_back({151, {}, linesFrom(143, 150)});
    for (int line = 152; line <= 156; ++line) lines.push_back({line, {line + 418}, {}});
    lines.push_back({157, {}, linesFrom(151, 156)});
    lines.push_back({158, {}, {generic ? 123 : 122, 142, 157}});
    lines.push_back({159, {}, {113, 158}});
    return lines;
}

std::vector<std::string> withLetter(const std::vector<int>& codes, char letter) {
    std::vector<std::string> out;
    for (int n : codes) out.push_back(code3(n, letter));
    return out;
}


}  // namespace

std::vector<MapRow> incomeExpenseMap(PageVariant variant) {
    const bool generic = variant == PageVariant::Generic;
    std::vector<MapRow> rows;
    PageRows m(rows, 2);
    for (const IncomeLine& l : incomeLines(variant)) {
        if (!l.sum.empty()) {
            m.sum(l.line, "acefgh", terms(l.sum));
            continue;
        }
        m.amount(l.line, "ac", withLetter(l.codes, ' '));
        // Lines 119 and 134 have no departments.
        if (l.line == 119 || l.line == 134) continue;
        m.amount(l.line, "ef", withLetter(l.codes, 'A'));
        m.amount(l.line, "gh", withLetter(l.codes, 'B'));
    }
    // The balances at the end of the period. Generic: each code with "*".
    const char any = generic ? '*' : ' ';
    m.balance(175, "a", {code3(110, any)});
    m.balance(176, "a", codes3(115, 117, any));
    m.balance(177, "a", {code3(118, any)});
    m.sum(178, "a", "175a + 176a + 177a");
    m.balance(179, "a", {code3(130, any)}, true);
    m.sum(180, "a", "178a - 179a");
    return rows;
}

std::vector<MapRow> departmentalMap(PageVariant variant) {
    std::vector<MapRow> rows;
    PageRows m(rows, 3);
    // Department C in a/b, D in c/d, E in e/f, F in g/h.
    const struct {
        char letter;
        const char* cells;
    } departments[] = {{'C', "ab"}, {'D', "cd"}, {'E', "ef"}, {'F', "gh"}};
    for (const IncomeLine& l : incomeLines(variant)) {
        if (!l.sum.empty()) {
            // Page 3's line 113 adds lines 108 to 112 only.
            m.sum(l.line, "abcdefgh", terms(l.line == 113 ? linesFrom(108, 112) : l.sum));
            continue;
        }
        for (const auto& d : departments) {
            // Line 119 reads 524C and 524E only; line 134 539C to 539E.
            if (l.line == 119 && (d.letter == 'D' || d.letter == 'F')) continue;
            if (l.line == 134 && d.letter == 'F') continue;
            m.amount(l.line, d.cells, withLetter(l.codes, d.letter));
        }
    }
    // The personnel summary: six groups of seven fields from fs180, the
    // first four on lines 174 to 177, the fifth and sixth added on 178, the
    // seventh on 179; column i the six groups' total.
    const auto group = [](int k) {
        std::vector<std::string> f;
        for (int g = 0; g < 6; ++g) f.push_back(statisticField(180 + 7 * g + k));
        return f;
    };
    for (int line = 174; line <= 177; ++line) m.fields(line, "cdefgh", group(line - 174));
    m.fields(178, "cdefgh", group(4));
    m.fields(178, "cdefgh", group(5), true);
    m.fields(179, "cdefgh", group(6));
    for (int line = 174; line <= 179; ++line) {
        const std::string l = std::to_string(line);
        m.sum(line, "i", (l + "c + " + l + "d + " + l + "e + " + l + "f + " + l + "g + " + l + "h"));
    }
    m.sum(180, "cdefghi", terms(174, 179));
    return rows;
}

}  // namespace torq::statements
