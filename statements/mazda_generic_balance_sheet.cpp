// Page 1 of the MAZDA and generic statements, "Balance Sheet": the asset
// side in column a to 174a, the liabilities and equity in b to 174b, the
// statistics of the period's record in c to i, and the monthly profit in
// 159b to 170b, January first. The generic program passes each balance code
// with "*" (every department letter) and differs on the lines marked.
#include "statements/mazda_generic_pages.h"

#include "statements/map_rows.h"
#include "statements/monthly_profit.h"
#include "statements/statistics_record.h"

namespace torq::statements {

using namespace detail;

namespace {

std::string field(int number) {
    return statisticField(number);
}

}  // namespace

std::vector<MapRow> balanceSheetMap(PageVariant variant) {
    const bool generic = variant == PageVariant::Generic;
    // A balance code: "105  " in MAZDA, "105* " in the generic program.
    const auto c = [&](int n) { return code3(n, generic ? '*' : ' '); };
    const auto cs = [&](int first, int last) { return codes3(first, last, generic ? '*' : ' '); };
    // MAZDA's "230 + 230A"; Generic: 230 alone (its "*" takes every letter).
    const auto withA = [&](int n) {
        return generic ? std::vector<std::string>{c(n)} : std::vector<std::string>{c(n), code3(n, 'A')};
    };
    std::vector<MapRow> rows;
    PageRows m(rows, 1);

    // Lines 101 to 120.
    m.balance(102, "a", cs(100, 104));
    m.balance(102, "b", {c(200)});
    m.balance(103, "a", {c(105)});
    m.balance(103, "b", {c(201)});
    m.sum(104, "a", "102a + 103a");
    m.balance(104, "b", {c(205)});
    m.balance(105, "b", {c(206)});
    m.balance(106, "a", {c(110)});
    m.sum(106, "b", "102b + 103b + 104b + 105b");
    m.balance(107, "a", cs(115, 118));
    m.sum(108, "a", "106a + 107a");
    m.balance(108, "b", {c(210)});
    m.balance(109, "a", {c(130)}, true);
    m.balance(109, "b", {c(211)});
    m.sum(110, "a", "108a - 109a");
    m.balance(110, "b", {c(212)});
    // 111a to 117a take the code line + 9.
    for (int line = 111; line <= 117; ++line) m.balance(line, "a", {c(line + 9)});
    m.balance(111, "b", {c(215)});
    m.fields(111, "c", {field(275)});
    m.balance(112, "b", {c(216)});
    m.balance(113, "b", {c(217)});
    m.sum(114, "b", "108b + 109b + 110b + 111b + 112b + 113b");
    // 116b to 120b take line + 114 with its A code. Generic: the code alone.
    for (int line = 116; line <= 120; ++line) m.balance(line, "b", withA(line + 114));
    // 118a is not in the sum.
    m.sum(119, "a", "110a + 111a + 112a + 113a + 114a + 115a + 116a + 117a");

    // Lines 121 to 140.
    m.balance(121, "a", cs(135, 146));
    // Generic: 235 to 237.
    m.balance(121, "b", generic ? cs(235, 237) : withA(235));
    m.fields(121, "cd", {field(103), field(104)});
    // 122b to 127b take line + 116 with its A code.
    for (int line = 122; line <= 127; ++line) m.balance(line, "b", withA(line + 116));
    m.fields(122, "cdefgh", {field(105), field(106), field(107), field(108), field(109), field(110)});
    m.fields(123, "defgh", {field(111), field(112), field(113), field(114), field(115)});
    // 124a to 126a take line + 23.
    for (int line = 124; line <= 126; ++line) {
        m.balance(line, "a", {c(line + 23)});
        m.fields(line, "cd", {field(116 + 2 * (line - 124)), field(117 + 2 * (line - 124))});
    }
    // 122a and 123a are never written and add 0.
    m.sum(127, "a", "121a + 122a + 123a + 124a + 125a + 126a");
    m.balance(129, "a", {c(150)});
    // 128b is never written and adds 0.
    m.sum(129, "b",
          "116b + 117b + 118b + 119b + 120b + 121b + 122b + 123b + 124b + 125b + 126b + 127b + "
          "128b");
    m.fields(129, "cd", {field(122), field(123)});
    m.sum(130, "b", "106b + 114b + 129b");
    m.fields(130, "cd", {field(124), field(125)});
    m.sum(131, "a", "127a + 129a");
    m.balance(132, "a", {c(155)});
    // Generic: 250 to 254.
    m.balance(132, "b", generic ? cs(250, 254) : std::vector<std::string>{c(250)});
    m.balance(133, "a", {c(156)});
    m.balance(133, "b", {c(255)});
    m.sum(134, "a", "132a + 133a");
    m.balance(134, "b", {c(260)});
    m.balance(135, "a", {c(157)});
    m.balance(135, "b", {c(265)});
    // MAZDA: 159 in 136a and 158 in 137a; Generic: the other way round.
    m.balance(136, "a", {c(generic ? 158 : 159)});
    m.sum(136, "b", "132b + 133b + 134b + 135b");
    m.balance(137, "a", {c(generic ? 159 : 158)});
    m.sum(137, "b", "130b + 136b");
    // 138a to 140a take line + 22.
    for (int line = 138; line <= 140; ++line) m.balance(line, "a", {c(line + 22)});
    m.fields(140, "cd", {field(130), field(131)});

    // Lines 141 to 160.
    m.sum(141, "a", "135a + 136a + 137a + 138a + 139a + 140a");
    m.sum(142, "a", "131a + 134a + 141a");
    m.balance(144, "a", {c(163)});
    m.balance(144, "b", {c(270)});
    m.balance(145, "a", cs(164, 167));
    m.balance(145, "b", {c(272)});
    m.sum(146, "a", "144a + 145a");
    m.balance(146, "b", {c(280)});
    m.sum(147, "a", "104a + 119a + 142a + 146a");
    m.balance(149, "a", {c(168)});
    m.balance(150, "a", {c(169)});
    m.balance(150, "b", {c(282)});
    m.fields(150, "c", {field(126)});
    m.fields(151, "d", {field(127)});
    m.sum(152, "a", "149a + 150a");
    m.balance(153, "b", {c(285)}, true);
    // Line 155: one code, its balance in a and in c.
    m.balance(155, "a", {c(170)});
    m.balance(155, "c", {c(170)});
    // Lines 156 to 163: c the code 171 + 2 x (line - 156), d the next one
    // negated, a their net.
    for (int line = 156; line <= 163; ++line) {
        m.balance(line, "c", {c(171 + 2 * (line - 156))});
        m.balance(line, "d", {c(172 + 2 * (line - 156))}, true);
        m.sum(line, "a", std::to_string(line) + "c - " + std::to_string(line) + "d");
    }

    // Lines 161 to 174: e to h of lines 159 to 170 the four monthly series.
    for (int line = 159; line <= 170; ++line) {
        const int k = line - 159;
        m.fields(line, "efgh", {field(132 + k), field(144 + k), field(156 + k), field(168 + k)});
    }
    m.fields(160, "i", {field(276)});
    m.fields(163, "i", {field(277)});
    m.fields(166, "i", {field(278)});
    m.fields(169, "i", {field(279)});
    std::string months = "", series = "";
    for (int line = 159; line <= 170; ++line) {
        const std::string l = std::to_string(line);
        months += (months.empty() ? "" : " + ") + l + "e + " + l + "f";
        series += (series.empty() ? "" : " + ") + l + "g + " + l + "h";
    }
    m.sum(171, "e", months);
    m.sum(171, "f", series);
    // 155d is never written and adds 0.
    m.sum(164, "acd", terms(155, 163));
    m.fields(165, "cd", {field(128), field(129)});
    // 167a to 171a take line + 25.
    for (int line = 167; line <= 171; ++line) m.balance(line, "a", {c(line + 25)});
    // 172a is never written and adds 0.
    m.sum(173, "a", "167a + 168a + 169a + 170a + 171a + 172a");
    m.sum(174, "a", "147a + 152a + 164a + 173a");

    // The monthly profit of the fiscal periods to the chosen one in 159b to
    // 170b; 172b the balance of 290 and those periods; then the months on
    // their calendar lines, January in 159b.
    m.step(159, 170, "b", monthByMonthResult);
    m.balance(172, "b", {c(290)});
    m.sum(172, "b", "172b + " + terms(159, 170));
    m.step(159, 170, "b", rotateToCalendarMonths);
    m.sum(173, "b", "144b + 145b + 146b + 150b - 153b + 172b");
    m.sum(174, "b", "137b + 173b");
    return rows;
}

}  // namespace torq::statements
