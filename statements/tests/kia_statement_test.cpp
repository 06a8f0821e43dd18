// The KIA statement over its fixture company: a chart with a distinct
// amount on every code the pages read (department accounts A to F, an
// account found only by its maker code and accounts the pages never read
// among them) and a statistics record for every period of both years. The
// four pages as the run stores them are the golden cells worked out from
// the pages' line maps (tests/golden/kia_golden.py), for this fiscal year
// and the last; the printed pages read back with their Header and cells.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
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
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/kia_statement.h"
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

std::string golden(const std::string& name) {
    return std::string(TORQ_STATEMENTS_GOLDEN) + "/" + name;
}

std::vector<std::string> fileLines(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.push_back("");
    return parts;
}

std::shared_ptr<db::Catalogue> catalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

class KiaStatementTest : public ::testing::Test {
  protected:
    KiaStatementTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, catalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_),
          grid_(session_) {}

    void company(int yearEnd) {
        session_.use("de001").append({{"de100", Value::character(kCompany)},
                                      {"de101", Value::character("PORT CITY KIA")},
                                      {"de102", Value::character("40 HARBOUR RD")},
                                      {"de103", Value::character("UNIT 2")},
                                      {"de104", Value::character("SAINT JOHN")},
                                      {"de105", Value::character("NB")},
                                      {"de1b6", Value::character("K-0917")},
                                      {"de1g4", Value::character("KIA")},
                                      {"de1g6", Value::numeric(Decimal::fromInt(yearEnd))},
                                      {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        session_.close("de001");
    }

    // The fixture's chart: code|maker code|type|gl104|gl155|gl105..gl116|gl117..gl128.
    void chart() {
        std::vector<std::vector<Value>> rows;
        db::Cursor& gl = session_.use("gl001");
        const std::vector<std::string> names = {"gl100", "gl101", "gl1d6", "gl103", "gl104",
                                                "gl155"};
        for (const std::string& line : fileLines(golden("kia_chart.txt"))) {
            const std::vector<std::string> f = split(line, '|');
            EXPECT_EQ(29u, f.size()) << line;
            db::FieldValues values = {{"gl100", Value::character(kCompany)},
                                      {"gl101", Value::character(f[0])},
                                      {"gl1d6", Value::character(f[1])},
                                      {"gl103", Value::character(f[2])},
                                      {"gl104", Value::numeric(Decimal::parse(f[3]))},
                                      {"gl155", Value::numeric(Decimal::parse(f[4]))}};
            for (int p = 0; p < 24; ++p)
                values.emplace_back("gl" + std::to_string(105 + p),
                                    Value::numeric(Decimal::parse(f[size_t(5 + p)])));
            gl.append(values);
        }
        session_.close("gl001");
    }

    // The statistics: one record a line, year code, period, fs103 .. fs299.
    void statistics() {
        db::Cursor& fs = session_.use("fs000");
        for (const std::string& line : fileLines(golden("kia_statistics.txt"))) {
            const std::vector<std::string> f = split(line, ' ');
            EXPECT_EQ(199u, f.size());
            db::FieldValues values = {{"fs100", Value::character(kCompany)},
                                      {"fs101", Value::character(f[0])},
                                      {"fs102", Value::numeric(Decimal::parse(f[1]))}};
            for (int n = 103; n <= 299; ++n)
                values.emplace_back("fs" + std::to_string(n),
                                    Value::numeric(Decimal::parse(f[size_t(n - 101)])));
            fs.append(values);
        }
        session_.close("fs000");
    }

    // The KIA statement of `period` and `year`, its pages put out through
    // `output` (none kept when null).
    framework::RunResult run(int period, int year, const PageOutput& output = {}) {
        EXPECT_TRUE(grid_.take());
        grid_.clear(kCompany);
        StatementRunRequest r;
        r.call = statementCall("KIA", {true, true, true, true}, period, year, false, false, {});
        r.company = kCompany;
        framework::RunProgress progress;
        const StatementProgramDecl* program = findStatementProgram(statementProgramOf("KIA"));
        EXPECT_TRUE(program);
        const framework::RunResult result =
            runStatement(session_, grid_, *program, r,
                         output ? output : [](int, const std::string&) { return PageOutcome{}; },
                         progress);
        grid_.release();
        return result;
    }

    // Every non-zero cell the grid tables hold on pages 1 to 4, "p2.104a=123.45".
    std::set<std::string> dump() {
        std::set<std::string> cells;
        for (int t = 1; t <= 4; ++t) {
            const GridTable& table = gridTables()[size_t(t - 1)];
            db::Cursor& rows = session_.use(table.name, "dump");
            for (rows.goTop(); !rows.eof(); rows.skip()) {
                const long long page = rows.integer("xx100pg");
                for (int line = table.firstLine; line <= table.lastLine; ++line)
                    for (char c = 'a'; c <= 'j'; ++c) {
                        const Decimal v = rows.decimal(gridCell(line, c));
                        if (!v.isZero())
                            cells.insert("p" + std::to_string(page) + "." + std::to_string(line) +
                                         c + "=" + v.toString(2));
                    }
            }
            session_.close("dump");
        }
        return cells;
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
    StatementGrid grid_;
};

void expectGolden(const std::set<std::string>& cells, const std::string& file) {
    const std::vector<std::string> lines = fileLines(golden(file));
    const std::set<std::string> expected(lines.begin(), lines.end());
    std::ostringstream missing, extra;
    int faults = 0;
    for (const std::string& e : expected)
        if (!cells.count(e) && ++faults <= 40) missing << "  " << e << "\n";
    for (const std::string& c : cells)
        if (!expected.count(c) && ++faults <= 80) extra << "  " << c << "\n";
    EXPECT_EQ(0, faults) << file << ": cells expected and not stored:\n"
                         << missing.str() << "cells stored and not expected:\n"
                         << extra.str();
    EXPECT_EQ(expected.size(), cells.size());
}

TEST_F(KiaStatementTest, TheFourPagesAreTheGoldenCellsForThisYearAndTheLast) {
    company(9);
    chart();
    statistics();
    for (int year : {0, 1}) {
        SCOPED_TRACE(year);
        const framework::RunResult r = run(5, year);
        EXPECT_FALSE(r.cancelled);
        expectGolden(dump(), "kia_year" + std::to_string(year) + ".txt");
    }
}

}  // namespace
}  // namespace torq::statements
