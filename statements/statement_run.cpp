// The statement run: the Header and page cursors, the fill of the grid by
// the maker's line map, the grid written in one unit, the pages put out,
// and the built programs with the run the bench measures.
#include "statements/statement_run.h"

#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "statements/statement_grid.h"
#include "statements/kia_statement.h"
#include "statements/mazda_generic_pages.h"
#include "statements/statement_header.h"
#include "statements/statistics_record.h"
#include "statements/value_sources.h"

namespace torq::statements {

namespace {

constexpr const char* kRunCaption = "Manufacturer Statement";

// The DAEWOO statement: no fill, its pages the Header and the grid as the
// launcher left it.
StatementProgramDecl daewooStatement() {
    StatementProgramDecl p;
    p.program = "progs/fs012";
    p.maker = "DAEWOO";
    p.tables = 4;
    p.layouts = "fs012";
    return p;
}

// The work cursors of a run, dropped when it ends however it ends.
class RunCursors {
  public:
    RunCursors(db::Session& session, const StatementHeader& h, int lastLine, bool everyPage)
        : session_(session) {
        using F = db::FieldDecl;
        std::vector<F> header = {F::character("pg1", 3), F::character("pg2", 3),
                                 F::character("pg3", 3), F::character("pg4", 3)};
        for (const char* f : {"rpt100", "rpt101", "rpt102", "rpt103"})
            header.push_back(F::character(f, 60));
        header.push_back(F::character("rpt104", 8));
        header.push_back(F::character("rpt105", 8));
        db::Cursor& head = session.createCursor(kHeaderCursor, db::TableDecl("header", header));
        head.append({{"pg1", Value::character(h.pg1)},
                     {"pg2", Value::character(h.pg2)},
                     {"pg3", Value::character(h.pg3)},
                     {"pg4", Value::character(h.pg4)},
                     {"rpt100", Value::character(h.rpt100)},
                     {"rpt101", Value::character(h.rpt101)},
                     {"rpt102", Value::character(h.rpt102)},
                     {"rpt103", Value::character(h.rpt103)},
                     {"rpt104", Value::character(h.rpt104)},
                     {"rpt105", Value::character(h.rpt105)}});
        std::vector<F> cells = {F::numeric("xx100pg", 1)};
        for (int line = GridFigures::kFirstLine; line <= lastLine; ++line)
            for (char c = 'a'; c <= kLastGridColumn; ++c)
                cells.push_back(F::numeric(gridCell(line, c), 15, 2));
        session.createCursor(kPageCursor, db::TableDecl("page", cells)).appendBlank();
        aliases_ = {kPageCursor, kHeaderCursor};
        for (int p = 1; everyPage && p <= kGridPages; ++p) {
            aliases_.push_back(pageCursor(p));
            session.createCursor(aliases_.back(), db::TableDecl("page" + std::to_string(p), cells))
                .appendBlank();
        }
    }
    ~RunCursors() {
        for (const std::string& alias : aliases_) {
            try {
                if (session_.isOpen(alias)) session_.close(alias);
            } catch (...) {
            }
        }
    }
    RunCursors(const RunCursors&) = delete;
    RunCursors& operator=(const RunCursors&) = delete;

  private:
    db::Session& session_;
    std::vector<std::string> aliases_;
};

// The record number of each page's record (1 to 4) of a grid table: the
// first live one of the page; 0 where the page has none.
using PageRecords = std::array<long long, kGridPages + 1>;

// The page records of the program's tables, by grid table number, found
// once for the run: the read stops at the last page's first record.
std::array<PageRecords, 6> gridRecords(StatementGrid& grid, const StatementProgramDecl& program) {
    std::array<PageRecords, 6> tables{};
    for (int t = 1; t <= program.tables; ++t) {
        PageRecords& records = tables[size_t(t)];
        db::Cursor& rows = grid.table(t);
        int found = 0;
        for (rows.goTop(); !rows.eof() && found < kGridPages; rows.skip()) {
            const long long p = rows.integer("xx100pg");
            if (p >= 1 && p <= kGridPages && records[size_t(p)] == 0) {
                records[size_t(p)] = rows.recno();
                ++found;
            }
        }
    }
    return tables;
}

// The grid in memory written onto the page records of the program's tables.
void writeGrid(db::Session& session, StatementGrid& grid, const StatementProgramDecl& program,
               const std::array<PageRecords, 6>& pageRecords, const GridFigures& figures) {
    db::inUnit(session, [&] {
        for (int t = 1; t <= program.tables; ++t) {
            const GridTable& table = gridTables()[size_t(t - 1)];
            db::Cursor& rows = grid.table(t);
            const PageRecords& records = pageRecords[size_t(t)];
            std::vector<std::pair<long long, db::FieldValues>> writes;
            for (int p = 1; p <= kGridPages; ++p) {
                if (records[size_t(p)] == 0) continue;
                db::FieldValues values;
                for (int line = table.firstLine; line <= table.lastLine; ++line)
                    for (char c = 'a'; c <= kLastGridColumn; ++c)
                        values.emplace_back(gridCell(line, c),
                                            Value::numeric(figures.cell(p, line, c)));
                writes.emplace_back(records[size_t(p)], std::move(values));
            }
            rows.replaceEach(writes);
        }
    });
}

// The cursor `alias` on page `page` of the program's tables.
void loadPage(db::Session& session, StatementGrid& grid, const StatementProgramDecl& program,
              const std::array<PageRecords, 6>& pageRecords, int page,
              const std::string& alias = kPageCursor) {
    db::FieldValues values = {{"xx100pg", Value::numeric(Decimal::fromInt(page))}};
    for (int t = 1; t <= program.tables; ++t) {
        const GridTable& table = gridTables()[size_t(t - 1)];
        db::Cursor& rows = grid.table(t);
        const long long record = pageRecords[size_t(t)][size_t(page)];
        if (record) rows.go(record);
        for (int line = table.firstLine; line <= table.lastLine; ++line)
            for (char c = 'a'; c <= kLastGridColumn; ++c)
                values.emplace_back(
                    gridCell(line, c),
                    Value::numeric(record ? rows.decimal(gridCell(line, c)) : Decimal()));
    }
    db::Cursor& cells = session.cursor(alias);
    cells.goTop();
    cells.replace(values);
    session.cursor(kHeaderCursor).goTop();
}

QString pageList(const std::vector<int>& pages) {
    QStringList numbers;
    for (int p : pages) numbers << QString::number(p);
    if (numbers.size() == 1) return "page " + numbers.front();
    const QString last = numbers.takeLast();
    return "pages " + numbers.join(", ") + " and " + last;
}

}  // namespace

const std::vector<StatementProgramDecl>& statementPrograms() {
    static const std::vector<StatementProgramDecl> programs = {
        kiaStatement(), mazdaStatement(), daewooStatement(), suzukiStatement(), genericStatement()};
    return programs;
}

const StatementProgramDecl* findStatementProgram(const std::string& program) {
    for (const StatementProgramDecl& p : statementPrograms())
        if (QString::fromStdString(p.program).compare(QString::fromStdString(program),
                                                      Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QString statementRunNote(const std::vector<int>& done, const std::vector<int>& failed,
                         const QString& outputWords) {
    QString note = QString(kRunCaption) + ": ";
    if (done.empty() && failed.empty()) return note + "no page was chosen.";
    if (!done.empty()) note += pageList(done) + " " + outputWords;
    if (!failed.empty()) note += (done.empty() ? "" : "; ") + pageList(failed) + " not sent";
    return note + ".";
}

framework::RunResult runStatement(db::Session& session, StatementGrid& grid,
                                  const StatementProgramDecl& program,
                                  const StatementRunRequest& request, const PageOutput& output,
                                  framework::RunProgress& progress) {
    const StatementCall& call = request.call;
    checkLineMap(program.map, program.lastLine());
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const StatementHeader header =
        statementHeader(session, program.program, call.period, call.year);
    const RunCursors cursors(session, header, program.lastLine(), program.pages() > kGridPages);

    std::vector<int> chosen;
    for (int p = 1; p <= program.pages(); ++p)
        if (size_t(p - 1) < call.pages.size() && call.pages[size_t(p - 1)]) chosen.push_back(p);

    const std::array<PageRecords, 6> records = gridRecords(grid, program);
    framework::RunResult result;
    if (!call.blankForms && !program.map.empty()) {
        progress.begin(QStringLiteral("Statement lines"), 0);
        const AccountIndex accounts = AccountIndex::read(session, request.company);
        ValueSources sources(
            accounts,
            readPeriodFigures(session, request.company, yearCodeOfFlag(call.year), call.period),
            program.matching, call.period, call.year, program.lastLine());
        sources.setYearEndMonth(header.yearEndMonth);
        GridFigures figures;
        runLineMap(program.map, sources, figures);
        if (progress.stopRequested()) {
            result.cancelled = true;
            result.note = framework::RunProgress::cancelledBeforeCommit();
            return result;
        }
        writeGrid(session, grid, program, records, figures);
    }

    std::vector<int> done, failed;
    progress.begin(QStringLiteral("Pages"), static_cast<long long>(chosen.size()));
    for (int page : chosen) {
        if (progress.stopRequested()) break;
        if (page <= kGridPages) {
            loadPage(session, grid, program, records, page);
        } else {
            for (int p = 1; p <= kGridPages; ++p)
                loadPage(session, grid, program, records, p, pageCursor(p));
            session.cursor(kPageCursor).goTop();
        }
        const PageOutcome outcome = output(page, program.layout(page));
        (outcome.done ? done : failed).push_back(page);
        if (!outcome.done && !outcome.error.empty()) result.problems << toQt(outcome.error);
        progress.unitDone();
    }
    if (progress.stopRequested() && done.size() + failed.size() < chosen.size()) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledNote(
            static_cast<long long>(done.size()), static_cast<long long>(chosen.size()),
            "pages " + request.outputWords, "put out");
        return result;
    }
    result.note = statementRunNote(done, failed, request.outputWords);
    return result;
}

void registerStatementRuns(framework::RunRegistry& runs) {
    for (const char* maker : {"KIA", "MAZDA", "DAEWOO", "SUZUKI", "OTHER"}) {
        const std::string program = statementProgramOf(maker);
        const std::string name = program.substr(program.find('/') + 1) + "_statement";
        runs.add({name, kRunCaption,
                  QString("Accounting > Manufacturer Statements (misc/gl600), OK (maker %1)")
                      .arg(maker),
                  [maker, program](framework::RunStart& s) {
                      StatementGrid grid(s.session);
                      if (!grid.take()) throw std::runtime_error(kGridInUseMessage);
                      const std::string company = toStd(s.globals.gcdealercode);
                      grid.clear(company);
                      StatementRunRequest request;
                      request.call = statementCall(maker, {true, true, true, true, true}, 12, 0,
                                                   false, false, {});
                      request.company = company;
                      request.outputWords = QStringLiteral("written");
                      const report::LayoutStore layouts(
                          framework::layoutFolders(&s.session.location()));
                      return runStatement(
                          s.session, grid, *findStatementProgram(program), request,
                          [&](int, const std::string& layout) {
                              const std::string file = (s.folder / (layout + ".pdf")).string();
                              report::SessionData rows(s.session, kHeaderCursor);
                              report::renderPdf(layouts.load(layout), rows, file);
                              return PageOutcome{};
                          },
                          s.progress);
                  }});
    }
}

}  // namespace torq::statements
