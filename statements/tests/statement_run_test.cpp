// The statement run on a small company: the chosen pages put out in order,
// each with the Header and its own page's cells; the fill of a line map
// written into the program's grid tables (none with blank forms); a page
// that fails leaving the next one to go; Cancel stopping before the next
// page; and the DAEWOO pages printed from the grid as the launcher left it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/program_folders.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

Decimal d(const char* v) {
    return Decimal::parse(v);
}

std::shared_ptr<db::Catalogue> runCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

// Stops the run once `after` pages are out.
class StopAfter : public framework::RunProgress {
  public:
    explicit StopAfter(long long after) : after_(after) {}

  protected:
    void changed() override {
        if (units() == "Pages" && completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

// A program of four tables filling 102a of page 1 and 150a of page 3, on
// the DAEWOO layouts.
StatementProgramDecl filling() {
    StatementProgramDecl p;
    p.program = "progs/test";
    p.tables = 4;
    p.layouts = "fs012";
    p.map = {{1, 102, "a", LineKind::Balance, {"2000 "}},
             {3, 150, "a", LineKind::Sum, {"p1.102a + 1"}}};
    return p;
}

// Every page of the filling program written as page<n>.pdf into `folder`.
framework::RunResult writePages(db::Session& session, StatementGrid& grid,
                                const std::string& folder) {
    StatementRunRequest r;
    r.call = statementCall("DAEWOO", {true, true, true, true}, 2, 0, false, false, {});
    r.company = kCompany;
    r.outputWords = "written";
    const report::LayoutStore layouts(framework::layoutFolders(&session.location()));
    framework::RunProgress progress;
    return runStatement(
        session, grid, filling(), r,
        [&](int page, const std::string& layout) {
            report::SessionData rows(session, kHeaderCursor);
            report::renderPdf(layouts.load(layout), rows,
                              folder + "/page" + std::to_string(page) + ".pdf");
            return PageOutcome{};
        },
        progress);
}

struct Printed {
    int page;
    std::string layout, company, firstDay;
    Decimal cell102a, cell150a, cell180j;
};

class StatementRunTest : public ::testing::Test {
  protected:
    StatementRunTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, runCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_),
          grid_(session_) {
        session_.use("de001").append({{"de100", Value::character(kCompany)},
                                      {"de101", Value::character("DAY ONE MOTORS")},
                                      {"de102", Value::character("12 MAIN ST")},
                                      {"de104", Value::character("HALIFAX")},
                                      {"de105", Value::character("NS")},
                                      {"de1b6", Value::character("D-4471")},
                                      {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                      {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        session_.close("de001");
        db::Cursor& gl = session_.use("gl001");
        gl.append({{"gl100", Value::character(kCompany)},
                   {"gl101", Value::character("2000")},
                   {"gl103", Value::character("CURRENT ASSETS")},
                   {"gl104", Value::numeric(d("100.00"))},
                   {"gl105", Value::numeric(d("25.00"))}});
        session_.close("gl001");
        EXPECT_TRUE(grid_.take());
        grid_.clear(kCompany);
    }

    StatementRunRequest request(std::vector<bool> pages, bool blank = false) {
        StatementRunRequest r;
        r.call = statementCall("DAEWOO", pages, 2, 0, blank, false, {});
        r.company = kCompany;
        return r;
    }

    // Runs and keeps what each page's output saw; pages in `failing` fail.
    framework::RunResult run(const StatementProgramDecl& program, const StatementRunRequest& r,
                             framework::RunProgress& progress, std::vector<int> failing = {}) {
        return runStatement(
            session_, grid_, program, r,
            [&](int page, const std::string& layout) {
                const db::Cursor& h = session_.cursor(kHeaderCursor);
                const db::Cursor& c = session_.cursor(kPageCursor);
                printed_.push_back({page, layout, h.text("rpt100"), h.text("rpt104"),
                                    c.decimal("xx102a"), c.decimal("xx150a"), c.decimal("xx180j")});
                for (int f : failing)
                    if (f == page) return PageOutcome{false, "550 mailbox unavailable"};
                return PageOutcome{};
            },
            progress);
    }

    // A cell of a page's record in the grid, as another user reads it.
    Decimal stored(const char* table, int page, const std::string& cell) {
        grid_.release();
        db::Session reader(location_);
        db::Cursor& c = reader.use(table);
        Decimal v;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.integer("xx100pg") == page) v += c.decimal(cell);
        reader.close(table);
        EXPECT_TRUE(grid_.take());
        return v;
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
    StatementGrid grid_;
    std::vector<Printed> printed_;
};

TEST_F(StatementRunTest, TheChosenPagesGoOutInOrderEachWithTheHeaderAndItsOwnCells) {
    framework::RunProgress progress;
    const framework::RunResult r = run(filling(), request({true, false, true, false}), progress);
    ASSERT_EQ(2u, printed_.size());
    EXPECT_EQ(1, printed_[0].page);
    EXPECT_EQ("fs012a", printed_[0].layout);
    EXPECT_EQ(3, printed_[1].page);
    EXPECT_EQ("fs012c", printed_[1].layout);
    EXPECT_EQ("DAY ONE MOTORS", printed_[0].company);
    EXPECT_EQ("01FEB'12", printed_[1].firstDay);
    // 2000 at the end of period 2: 100.00 + 25.00.
    EXPECT_EQ(d("125.00"), printed_[0].cell102a);
    EXPECT_EQ(Decimal(), printed_[0].cell150a);
    EXPECT_EQ(Decimal(), printed_[1].cell102a);
    EXPECT_EQ(d("126.00"), printed_[1].cell150a);
    EXPECT_EQ("Manufacturer Statement: pages 1 and 3 previewed.", r.note.toStdString());
    EXPECT_FALSE(r.cancelled);
    // The fill is in the grid tables, on the pages its rows name.
    EXPECT_EQ(d("125.00"), stored("xx001a", 1, "xx102a"));
    EXPECT_EQ(Decimal(), stored("xx001a", 3, "xx102a"));
    EXPECT_EQ(d("126.00"), stored("xx001c", 3, "xx150a"));
}

TEST_F(StatementRunTest, BlankFormsAndAProgramWithoutAMapPrintTheGridAsTheLauncherLeftIt) {
    for (bool blank : {true, false}) {
        SCOPED_TRACE(blank ? "blank forms" : "DAEWOO");
        printed_.clear();
        framework::RunProgress progress;
        const StatementProgramDecl program =
            blank ? filling() : *findStatementProgram("PROGS/FS012");
        run(program, request({true, true, true, true}, blank), progress);
        ASSERT_EQ(4u, printed_.size());
        for (const Printed& p : printed_) {
            EXPECT_EQ(Decimal(), p.cell102a);
            EXPECT_EQ(Decimal(), p.cell150a);
            EXPECT_EQ("DAY ONE MOTORS", p.company);
        }
        EXPECT_EQ(Decimal(), stored("xx001a", 1, "xx102a"));
    }
}

TEST_F(StatementRunTest, NoPageChosenStillFillsTheGridAndPutsNothingOut) {
    framework::RunProgress progress;
    const framework::RunResult r = run(filling(), request({false, false, false, false}), progress);
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ("Manufacturer Statement: no page was chosen.", r.note.toStdString());
    EXPECT_EQ(d("125.00"), stored("xx001a", 1, "xx102a"));
}

TEST_F(StatementRunTest, APageThatFailsLeavesTheNextOneToGoAndIsNamed) {
    framework::RunProgress progress;
    const framework::RunResult r =
        run(filling(), request({true, false, true, false}), progress, {1});
    ASSERT_EQ(2u, printed_.size());
    EXPECT_EQ(3, printed_[1].page);
    EXPECT_EQ("Manufacturer Statement: page 3 previewed; page 1 not sent.", r.note.toStdString());
    EXPECT_EQ(QStringList{"550 mailbox unavailable"}, r.problems);
}

TEST_F(StatementRunTest, CancelStopsBeforeTheNextPage) {
    StopAfter progress(1);
    const framework::RunResult r = run(filling(), request({true, true, true, true}), progress);
    ASSERT_EQ(1u, printed_.size());
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ("Cancelled: 1 of 4 pages previewed; nothing of the rest was put out.",
              r.note.toStdString());
}

TEST_F(StatementRunTest, ADaewooPageReadsBackWithItsHeaderAndItsZeroCells) {
    const std::string pdf = root_.string() + "/page.pdf";
    const report::LayoutStore layouts(framework::layoutFolders(&location_));
    framework::RunProgress progress;
    StatementRunRequest r = request({false, true, false, false});
    runStatement(
        session_, grid_, *findStatementProgram("progs/fs012"), r,
        [&](int, const std::string& layout) {
            report::SessionData rows(session_, kHeaderCursor);
            report::renderPdf(layouts.load(layout), rows, pdf);
            return PageOutcome{};
        },
        progress);
    const std::vector<std::string> pages = torq::testing::pdfPages(pdf);
    ASSERT_EQ(1u, pages.size());
    const std::string text = torq::testing::singleSpaced(pages[0]);
    for (const char* phrase :
         {"DAY ONE MOTORS", "12 MAIN ST", "HALIFAX, NS", "INCOME & EXPENSE STATEMENT",
          "Dealer No.: D-4471", "Period: 01FEB'12 to 28FEB'12", "Page 2", "101 0.00 0.00",
          "180 0.00 0.00"})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    // Every column, J the last, lies on the page with its heading and whole figures.
    std::string zeros;
    for (int column = 0; column < 10; ++column) zeros += " 0.00";
    for (const std::string& phrase :
         {std::string("LINE A B C D E F G H I J"), "101" + zeros, "150" + zeros, "180" + zeros})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
}

TEST_F(StatementRunTest, ADeclaredPagePrintsTheHeaderAndOnlyTheLinesAndCellsItsFillWrites) {
    StatementProgramDecl program = filling();
    PageLayoutDecl page1{"test1a", "TEST", 1, "Balance Sheet", "abcdefgh",
                         writtenLines(program.map, 1, {{102, "CASH ON HAND"}})};
    const report::Layout layout = report::parseLayout(pageLayoutText(page1), "test1a.lay");
    const std::string pdf = root_.string() + "/declared.pdf";
    framework::RunProgress progress;
    runStatement(
        session_, grid_, program, request({true, false, false, false}),
        [&](int, const std::string&) {
            report::SessionData rows(session_, kHeaderCursor);
            report::renderPdf(layout, rows, pdf);
            return PageOutcome{};
        },
        progress);
    const std::string text = torq::testing::singleSpaced(torq::testing::pdfText(pdf));
    for (const char* phrase : {"DAY ONE MOTORS", "HALIFAX", "BALANCE SHEET",
                               "Dealer No.: D-4471", "Period: 01FEB'12 to 28FEB'12", "Page 1",
                               "LINE A B C D E F G H", "102 CASH ON HAND 125.00"})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    // Lines the fill does not write on the page are not printed.
    EXPECT_FALSE(torq::testing::hasPhrase(text, "101")) << text;
    EXPECT_FALSE(torq::testing::hasPhrase(text, "150")) << text;
}

// Another copy of the program producing a statement: it takes the grid and
// clears it ("take"), fills it and writes its pages ("run <folder>"), and
// gives it back ("release").
TORQ_CHILD(StatementRunCopy) {
    static std::unique_ptr<StatementGrid> held;
    torq::testing::serveCompanyCommands(
        runCatalogue, [](db::Session* session, const std::string& command, std::istringstream& in) {
            if (command == "take") {
                held = std::make_unique<StatementGrid>(*session);
                const bool taken = held->take();
                if (taken) held->clear(kCompany);
                torq::testing::reply(taken ? "taken" : "refused");
            } else if (command == "run") {
                std::string folder;
                in >> folder;
                torq::testing::reply(writePages(*session, *held, folder).note.toStdString());
            } else if (command == "release") {
                held.reset();
                torq::testing::reply("released");
            } else {
                return false;
            }
            return true;
        });
}

TEST_F(StatementRunTest, TwoStatementsAtOnceOneIsRefusedAndTheOthersPagesComeOutWhole) {
    grid_.release();
    torq::testing::ChildProcess other(torq::testing::ChildSteps{"StatementRunCopy"});
    ASSERT_EQ("ok", other.send("open " + root_.string()));
    ASSERT_EQ("taken", other.send("take"));
    // This user's statement is refused while the other's is under way, and
    // clears nothing of it.
    StatementGrid mine(session_);
    EXPECT_FALSE(mine.take());
    EXPECT_EQ("Manufacturer Statement: pages 1, 2, 3 and 4 written.",
              other.send("run " + root_.string()));
    EXPECT_FALSE(mine.take());
    const std::string page1 =
        torq::testing::singleSpaced(torq::testing::pdfText(root_.string() + "/page1.pdf"));
    const std::string page3 =
        torq::testing::singleSpaced(torq::testing::pdfText(root_.string() + "/page3.pdf"));
    EXPECT_TRUE(torq::testing::hasPhrase(page1, "102 125.00 0.00")) << page1;
    EXPECT_TRUE(torq::testing::hasPhrase(page3, "150 126.00 0.00")) << page3;
    EXPECT_TRUE(torq::testing::hasPhrase(page3, "102 0.00 0.00")) << page3;
    ASSERT_EQ("released", other.send("release"));
    // The next statement takes the grid as the other left it.
    bool taken = mine.take();
    for (int i = 0; i < 100 && !taken; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        taken = mine.take();
    }
    ASSERT_TRUE(taken);
    db::Cursor& first = mine.table(1);
    first.goTop();
    Decimal filled;
    for (; !first.eof(); first.skip())
        if (first.integer("xx100pg") == 1) filled += first.decimal("xx102a");
    EXPECT_EQ(d("125.00"), filled);
}

}  // namespace
}  // namespace torq::statements
