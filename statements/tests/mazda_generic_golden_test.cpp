// The MAZDA and generic statements over their fixture company: a chart
// with an amount on every code either program reads (each number with and
// without its department letters A to F, and accounts found only by their
// maker code, two on one code) and a statistics record for every period of
// both years. The four pages as the run stores them are the golden cells
// worked out from the pages' line tables (tests/golden/
// mazda_generic_golden.py), for this fiscal year and the last.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"
#include "statements/tests/support/golden_company.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

std::shared_ptr<db::Catalogue> catalogue() {
    auto c = std::make_shared<db::Catalogue>();
    shell::declareTables(*c);
    ledger::declareTables(*c);
    declareTables(*c);
    return c;
}

class MazdaGenericGoldenTest : public ::testing::Test {
  protected:
    MazdaGenericGoldenTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, catalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_),
          grid_(session_) {
        // The fiscal year ends in March; the statement is of period 7.
        session_.use("de001").append({{"de100", Value::character(kCompany)},
                                      {"de101", Value::character("HARBOUR MOTORS")},
                                      {"de1g6", Value::numeric(Decimal::fromInt(3))},
                                      {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        session_.close("de001");
    }

    void fixture() {
        testing::loadChart(session_, kCompany, "mazda_chart.txt");
        testing::loadStatistics(session_, kCompany, "mazda_statistics.txt");
    }

    std::set<std::string> fill(const char* maker, int year,
                               framework::RunResult* outcome = nullptr) {
        EXPECT_TRUE(grid_.take());
        grid_.clear(kCompany);
        StatementRunRequest r;
        r.call = statementCall(maker, {false, false, false, false, false}, 7, year, false, false,
                               {});
        r.company = kCompany;
        framework::RunProgress progress;
        const framework::RunResult result = runStatement(
            session_, grid_, *findStatementProgram(statementProgramOf(maker)), r,
            [](int, const std::string&) { return PageOutcome{}; }, progress);
        EXPECT_FALSE(result.cancelled);
        if (outcome) *outcome = result;
        grid_.release();
        return testing::gridDump(session_, 5);
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
    StatementGrid grid_;
};

TEST_F(MazdaGenericGoldenTest, TheFourPagesOfBothProgramsAreTheGoldenCellsForThisYearAndTheLast) {
    fixture();
    for (const char* maker : {"MAZDA", "OTHER"}) {
        for (int year : {0, 1}) {
            SCOPED_TRACE(std::string(maker) + " year " + std::to_string(year));
            const std::string program = maker[0] == 'M' ? "fs011" : "fs080";
            testing::expectGolden(fill(maker, year),
                                  program + "_year" + std::to_string(year) + ".txt");
        }
    }
}

TEST_F(MazdaGenericGoldenTest, NoAccountForAnyCodeAndNoStatisticsRecordGiveFourPagesOfZeros) {
    session_.use("gl001").append({{"gl100", Value::character(kCompany)},
                                  {"gl101", Value::character("9999")},
                                  {"gl103", Value::character("CURRENT ASSETS")},
                                  {"gl104", Value::numeric(Decimal::parse("55.00"))}});
    session_.close("gl001");
    for (const char* maker : {"MAZDA", "OTHER"}) {
        SCOPED_TRACE(maker);
        framework::RunResult r;
        EXPECT_TRUE(fill(maker, 0, &r).empty());
        EXPECT_TRUE(r.problems.isEmpty());
    }
}

}  // namespace
}  // namespace torq::statements
