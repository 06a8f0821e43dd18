// The MAZDA, generic and SUZUKI statement programs: their fill, their
// grid, their way of matching accounts and the printed pages, each written
// from the page's fill; SUZUKI's fifth page gathers figures of pages 1 and
// 4 and computes none.
#include "statements/mazda_generic_pages.h"

#include <algorithm>
#include <map>
#include <set>

#include "statements/page_layout.h"

namespace torq::statements {

namespace {

const char* const kTitles[] = {"Balance Sheet", "Income & Expense Statement",
                               "Departmental Income & Expenses", "Sales & Gross Profit Analysis"};
const char* const kColumns[] = {"abcdefghi", "abcdefgh", "abcdefghi", "abcdefgh"};

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Page 4's block totals: departments A to E and every department. (The
// captions of a page of nine columns hold 20 characters.)
const std::map<int, std::string> kBlockTotals = {
    {131, "DEPARTMENT A"}, {145, "DEPARTMENT B"}, {158, "DEPARTMENT C"},
    {171, "DEPARTMENT D"}, {180, "DEPARTMENT E"}, {182, "ALL DEPARTMENTS"}};

std::map<int, std::string> captions(int page) {
    std::map<int, std::string> c;
    switch (page) {
        case 1:
            for (int m = 0; m < 12; ++m) c[159 + m] = kMonths[m];
            c[171] = "TOTALS";
            c[172] = "EARNINGS AND PROFIT";
            c[174] = "TOTAL";
            break;
        case 2:
            c = {{101, "SALES"},          {102, "GROSS PROFIT"},      {159, "TOTAL EXPENSES"},
                 {160, "NET"},            {171, "DEPARTMENTS A AND B"}, {172, "DEPARTMENTS C AND D"},
                 {173, "DEPARTMENT E"}};
            break;
        case 3:
            c = {{101, "SALES"}, {102, "GROSS PROFIT"}, {159, "TOTAL EXPENSES"}, {160, "NET"},
                 {180, "PERSONNEL TOTAL"}};
            break;
        default:
            c = kBlockTotals;
            break;
    }
    return c;
}

std::vector<PageLayoutDecl> layoutsOf(const std::vector<MapRow>& map, const std::string& name,
                                      const std::string& statement) {
    std::vector<PageLayoutDecl> pages;
    for (int page = 1; page <= 4; ++page) {
        PageLayoutDecl decl;
        decl.name = name + char('a' + page - 1);
        decl.statement = statement;
        decl.page = page;
        decl.title = kTitles[page - 1];
        decl.columns = kColumns[page - 1];
        decl.lines = writtenLines(map, page, captions(page));
        pages.push_back(std::move(decl));
    }
    return pages;
}

// The lines of `lines` from page `from` of the fill, keeping `columns` of
// each, with their decimals as the page prints them.
std::vector<PrintedLine> gathered(const std::vector<MapRow>& map, int from,
                                  const std::map<int, std::string>& lines,
                                  const std::map<int, std::string>& columns) {
    std::vector<PrintedLine> out;
    for (PrintedLine l : writtenLines(map, from, lines)) {
        const auto wanted = columns.find(l.line);
        if (wanted == columns.end()) continue;
        std::erase_if(l.cells, [&](const PrintedCell& c) {
            return wanted->second.find(c.column) == std::string::npos;
        });
        l.from = from;
        out.push_back(std::move(l));
    }
    return out;
}

// SUZUKI's page 5, "Management Operating Information": page 1's operating
// figures, its monthly profit and units, and page 4's block totals.
PageLayoutDecl managementPage(const std::vector<MapRow>& map) {
    PageLayoutDecl decl;
    decl.name = "fs013e";
    decl.statement = "SUZUKI";
    decl.page = 5;
    decl.title = "Management Operating Information";
    decl.columns = "abcdefghi";
    decl.note = {"It computes nothing: every figure is one the statement's pages 1 and 4",
                 "hold, printed as the fill left it."};
    std::map<int, std::string> operating = {{111, "OPERATING LINE $"},
                                            {160, "RETURN ON OP. INV. %"},
                                            {163, "NET PROFIT % SALES"},
                                            {166, "WHOLESALE CREDIT"},
                                            {169, "USED TO NEW RATIO"}};
    decl.lines = gathered(map, 1, operating,
                          {{111, "c"}, {160, "i"}, {163, "i"}, {166, "i"}, {169, "i"}});
    for (PrintedLine& l : decl.lines) l.caption = operating.at(l.line);
    std::map<int, std::string> months, monthCells;
    for (int m = 0; m < 12; ++m) {
        months[159 + m] = kMonths[m];
        monthCells[159 + m] = "befgh";
    }
    months[171] = "TOTALS";
    monthCells[171] = "ef";
    for (PrintedLine& l : gathered(map, 1, months, monthCells)) decl.lines.push_back(std::move(l));
    std::map<int, std::string> totals;
    for (const auto& [line, caption] : kBlockTotals) totals[line] = "abcdefgh";
    for (PrintedLine& l : gathered(map, 4, kBlockTotals, totals)) decl.lines.push_back(std::move(l));
    return decl;
}

}  // namespace

StatementProgramDecl mazdaStatement() {
    StatementProgramDecl p;
    p.program = "progs/fs011";
    p.maker = "MAZDA";
    p.tables = 5;
    p.matching = AccountMatching::ByAccount;
    p.map = mazdaGenericMap(PageVariant::Mazda);
    p.layouts = "fs011";
    p.pageLayouts = layoutsOf(p.map, p.layouts, "MAZDA");
    return p;
}

StatementProgramDecl genericStatement() {
    StatementProgramDecl p;
    p.program = "progs/fs080";
    p.tables = 5;
    p.matching = AccountMatching::Generic;
    p.map = mazdaGenericMap(PageVariant::Generic);
    p.layouts = "fs080";
    p.pageLayouts = layoutsOf(p.map, p.layouts, "generic");
    return p;
}

StatementProgramDecl suzukiStatement() {
    // Pages 1 to 4 are the generic program's, its fill and its layouts.
    StatementProgramDecl p = genericStatement();
    p.program = "progs/fs013";
    p.maker = "SUZUKI";
    p.fifthPage = "fs013e";
    p.pageLayouts.push_back(managementPage(p.map));
    return p;
}

}  // namespace torq::statements
