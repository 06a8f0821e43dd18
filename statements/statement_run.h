// The statement run every maker's statement program is: the Header of the
// maker's pages, the period's statistics, the fill of the grid by the
// maker's line map (none with blank forms), and the chosen pages put out
// one by one, each on the maker's layout of that page. What differs between
// the makers is data (StatementProgramDecl); the page's output (a preview,
// a PDF mailed, a file) is the caller's.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "statements/line_map.h"
#include "statements/page_layout.h"
#include "statements/statement_call.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunRegistry;
}

namespace torq::statements {

class StatementGrid;

// What one maker's statement program is made of.
struct StatementProgramDecl {
    std::string program;  // "progs/fs012"
    std::string maker;    // "DAEWOO"; empty for the program of every other maker
    // The grid tables the program uses: 4 (xx001a to xx001d, lines 101-180)
    // or 5 (to xx001e, 199).
    int tables = 4;
    AccountMatching matching = AccountMatching::ByAccount;
    // The fill; empty for a program that fills nothing.
    std::vector<MapRow> map;
    // The layouts of pages 1 to 4 are this name and "a" to "d" ("fs012a").
    std::string layouts;
    // The layout of a fifth page printed from the filled grid ("fs013e"),
    // its cells read from the cursors Page1 to Page4; empty for none.
    std::string fifthPage;
    // The declarations the layout files of the pages are written from
    // (page_layout.h), one a page; empty where the files are kept by hand.
    std::vector<PageLayoutDecl> pageLayouts;

    int lastLine() const { return tables == 5 ? 199 : 180; }
    int pages() const { return fifthPage.empty() ? 4 : 5; }
    std::string layout(int page) const {
        return page == 5 ? fifthPage : layouts + char('a' + page - 1);
    }
};

// The statement programs that are built, in the order the launcher finds
// them; a maker's program that is not among them is not available.
const std::vector<StatementProgramDecl>& statementPrograms();
// The program of that name ("progs/fs012", letter case aside), or null.
const StatementProgramDecl* findStatementProgram(const std::string& program);

// The work cursors the layouts read: "Header", its one row (the page
// numbers "1" to "4", the company lines, the dealer number and the
// period's first and last day), which each page prints once, and "Page",
// one row holding `xx100pg` and every cell of the page being put out
// (xx101a to xx180j, or to xx199j), taken from the grid tables. A fifth
// page reads "Page1" to "Page4", each one page's row as "Page" holds it.
inline constexpr const char* kHeaderCursor = "Header";
inline constexpr const char* kPageCursor = "Page";


// How one page went out.
struct PageOutcome {
    bool done = true;   // shown, written or sent
    std::string error;  // why not, when not
};
// Puts out page `page` (1 to 4, or 5) on `layout`, the cursors above standing on
// the page's row; the run goes on with the next page whatever it returns.
using PageOutput = std::function<PageOutcome(int page, const std::string& layout)>;

// What the pages' output is, for the run's note: "previewed", "e-mailed to
// a@b.ca", "written".
struct StatementRunRequest {
    StatementCall call;
    std::string company;  // gcdealercode
    QString outputWords = QStringLiteral("previewed");
};

// The run on `grid`, taken and cleared by the caller, in `session`: the
// fill (unless blank forms, or a program without a map) written into the
// grid in one unit of work, then the chosen pages in the order 1 to 4 (and
// 5) through `output`. Counts the pages to `progress` and stops before the
// next one on its Cancel (before the fill's writing, nothing is written).
// The note says which pages went out and how, and which did not. Throws
// DbError for the tables, LineMapError for a map that does not read.
framework::RunResult runStatement(db::Session& session, StatementGrid& grid,
                                  const StatementProgramDecl& program,
                                  const StatementRunRequest& request, const PageOutput& output,
                                  framework::RunProgress& progress);

// The note of a run: "Manufacturer Statement: pages 1 and 3 e-mailed to
// a@b.ca." and for pages that did not go ", page 2 not sent" before the
// stop; "no page was chosen" when none was.
QString statementRunNote(const std::vector<int>& done, const std::vector<int>& failed,
                         const QString& outputWords);

// The runs bench_every_run measures: each built program's statement of
// every page (KIA, MAZDA, DAEWOO, SUZUKI and every other maker's), each
// page written as a PDF into the run's folder.
void registerStatementRuns(framework::RunRegistry& runs);

}  // namespace torq::statements
