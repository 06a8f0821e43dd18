// The statistics record: found by its nine-character key, read as point and
// period figures (a missing record reads as zeros), rolled into last year by
// the ledger's year end and back by its reversal for the connected company
// only, and made 24 to a company, once, also by two copies at once.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/period_end_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";
constexpr const char* kOther = "00002";

std::shared_ptr<db::Catalogue> statisticsCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    declareTables(*c);
    return c;
}

Decimal n(long long v) {
    return Decimal::fromInt(v);
}

class StatisticsRecordTest : public ::testing::Test {
  protected:
    StatisticsRecordTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, statisticsCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_) {}

    // A record with the given figures (by field number), in append order.
    long long add(const char* company, const char* year, int period,
                  const std::map<int, long long>& figures = {}, bool deleted = false) {
        db::Cursor& c = session_.use("fs000", "add");
        db::FieldValues values = {{"fs100", Value::character(company)},
                                  {"fs101", Value::character(year)},
                                  {"fs102", Value::numeric(n(period))}};
        for (const auto& [field, v] : figures)
            values.emplace_back(statisticField(field), Value::numeric(n(v)));
        c.append(values);
        if (deleted) c.markDeleted();
        const long long recno = c.recno();
        session_.close("add");
        return recno;
    }
    // A field of the record as another user reads it now; nullopt when missing.
    std::optional<Decimal> stored(const char* company, const char* year, int period, int field) {
        db::Session reader(location_);
        db::Cursor& c = reader.use("fs000");
        if (!seekStatistics(c, company, year, period)) return std::nullopt;
        return c.decimal(statisticField(field));
    }
    long long rows(const char* company) {
        db::Session reader(location_);
        reader.setDeleted(false);
        db::Cursor& c = reader.use("fs000");
        long long count = 0;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("fs100") == company) ++count;
        return count;
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
};

TEST_F(StatisticsRecordTest, ARecordIsFoundByCompanyYearCodeAndPeriodRightAlignedInTwo) {
    EXPECT_EQ("00001TY 3", statisticsKey(kCompany, "TY", 3));
    EXPECT_EQ("00001TY12", statisticsKey(kCompany, "TY", 12));
    EXPECT_EQ("ABC  LY 1", statisticsKey("ABC", "LY", 1));
    // Periods 1, 3, 12 and 13's neighbours, both year codes, two companies:
    // each look-up lands on its own record or on none.
    add(kCompany, "TY", 12, {{103, 12}});
    add(kCompany, "TY", 3, {{103, 3}});
    add(kCompany, "LY", 3, {{103, 30}});
    add(kCompany, "TY", 1, {{103, 1}});
    add(kOther, "TY", 3, {{103, 300}});
    const struct {
        const char* company;
        const char* year;
        int period;
        std::optional<Decimal> figure;
    } cases[] = {
        {kCompany, "TY", 3, n(3)},  {kCompany, "TY", 12, n(12)}, {kCompany, "TY", 1, n(1)},
        {kCompany, "LY", 3, n(30)}, {kOther, "TY", 3, n(300)},   {kCompany, "TY", 2, {}},
        {kCompany, "LY", 12, {}},   {kCompany, "TY", 13, {}},    {kCompany, "TY", 0, {}},
        {"0000", "TY", 3, {}},      {"000011", "TY", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + c.year + std::to_string(c.period));
        EXPECT_EQ(c.figure, stored(c.company, c.year, c.period, 103));
        const StatisticsFigures read = readStatistics(session_, c.company, c.year, c.period);
        EXPECT_EQ(c.figure.has_value(), read.found);
        EXPECT_EQ(c.figure.value_or(Decimal()), read.value(103));
    }
    for (const auto& [flag, code] :
         std::vector<std::pair<int, std::string>>{{0, "TY"}, {1, "LY"}, {2, "LY"}, {-1, "LY"}})
        EXPECT_EQ(code, yearCodeOfFlag(flag)) << flag;
}

TEST_F(StatisticsRecordTest,
       PeriodFiguresTakeTheMonthFromThePeriodAndTheYearToDateFromPeriodsOneOn) {
    add(kCompany, "TY", 1, {{250, 2}, {299, 5}, {103, 9}});
    add(kCompany, "TY", 3, {{250, 3}, {299, 1}});
    add(kCompany, "TY", 4, {{250, 4}});
    add(kCompany, "TY", 5, {{250, 100}});       // after the period: not counted
    add(kCompany, "LY", 2, {{250, 50}});        // the other year code
    add(kOther, "TY", 2, {{250, 70}});          // another company
    add(kCompany, "TY", 2, {{250, 60}}, true);  // marked deleted: missing
    // Period 1: month and year to date alike, field by field.
    const PeriodFigures first = readPeriodFigures(session_, kCompany, "TY", 1);
    for (int f = kFirstStatistic; f <= kLastStatistic; ++f)
        EXPECT_EQ(first.month.value(f), first.yearToDate.value(f)) << f;
    EXPECT_EQ((PeriodFigure{n(2), n(2)}), first.figure("fs250"));
    // Period 4 with period 2 missing: 1 + 3 + 4.
    const struct {
        int period, field;
        PeriodFigure expected;
    } cases[] = {
        {4, 250, {n(4), n(9)}}, {4, 299, {n(0), n(6)}},    {3, 250, {n(3), n(5)}},
        {2, 250, {n(0), n(2)}}, {12, 250, {n(0), n(109)}}, {13, 250, {n(0), n(0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " fs" + std::to_string(c.field));
        EXPECT_EQ(c.expected, periodFigure(session_, kCompany, "TY", c.period, c.field));
    }
    EXPECT_EQ(n(9), pointFigure(session_, kCompany, "TY", 1, 103));
    EXPECT_EQ(n(0), pointFigure(session_, kCompany, "TY", 2, 250));
    EXPECT_FALSE(readPeriodFigures(session_, kCompany, "TY", 2).month.found);
    EXPECT_THROW(first.month.value(300), std::out_of_range);
    EXPECT_THROW(first.month.value("gl100"), std::out_of_range);
}

TEST_F(StatisticsRecordTest, TheYearEndRollsThisYearIntoLastAndTheReversalBackForTheCompanyOnly) {
    ensureStatisticsRecords(session_, kCompany);
    ensureStatisticsRecords(session_, kOther);
    const auto set = [&](const char* company, const char* year, int period, int field,
                         long long v) {
        db::Cursor& c = session_.use("fs000", "set");
        ASSERT_TRUE(seekStatistics(c, company, year, period));
        c.replace(statisticField(field), n(v));
        session_.close("set");
    };
    set(kCompany, "TY", 5, 250, 7);
    set(kCompany, "LY", 5, 250, 3);
    set(kCompany, "TY", 5, 299, 4);
    set(kCompany, "TY", 8, 103, 6);
    set(kOther, "TY", 5, 250, 11);
    // Last year's period 8 is gone.
    {
        db::Cursor& c = session_.use("fs000", "drop", db::OpenMode::Exclusive);
        ASSERT_TRUE(seekStatistics(c, kCompany, "LY", 8));
        c.markDeleted();
        c.pack();
        session_.close("drop");
    }
    ledger::detail::moveStatistics(session_, kCompany, "TY", "LY");
    const struct {
        const char* what;
        const char* company;
        const char* year;
        int period, field;
        std::optional<Decimal> expected;
    } rolled[] = {
        {"LY 5 takes TY 5", kCompany, "LY", 5, 250, n(7)},
        {"TY 5 zeroed", kCompany, "TY", 5, 250, n(0)},
        {"every field moves", kCompany, "LY", 5, 299, n(4)},
        {"TY 8 zeroed without its partner", kCompany, "TY", 8, 103, n(0)},
        // The roll makes the partner it misses, so that the figures stay.
        {"LY 8 made by the roll", kCompany, "LY", 8, 103, n(6)},
        {"another company untouched", kOther, "TY", 5, 250, n(11)},
        {"its last year untouched", kOther, "LY", 5, 250, n(0)},
    };
    for (const auto& c : rolled)
        EXPECT_EQ(c.expected, stored(c.company, c.year, c.period, c.field)) << c.what;
    ledger::detail::moveStatistics(session_, kCompany, "LY", "TY");
    EXPECT_EQ(n(7), stored(kCompany, "TY", 5, 250));
    EXPECT_EQ(n(0), stored(kCompany, "LY", 5, 250));
    EXPECT_EQ(n(11), stored(kOther, "TY", 5, 250));
    EXPECT_EQ(24, rows(kCompany));
}

TEST_F(StatisticsRecordTest, ACompanyIsGivenItsTwentyFourRecordsOnceAndAnotherCompanyKeepsItsOwn) {
    add(kOther, "TY", 1, {{250, 5}});
    add(kCompany, "LY", 7, {{250, 8}});
    EXPECT_EQ(23, ensureStatisticsRecords(session_, kCompany));
    EXPECT_EQ(0, ensureStatisticsRecords(session_, kCompany));
    EXPECT_EQ(24, rows(kCompany));
    EXPECT_EQ(1, rows(kOther));
    EXPECT_EQ(n(8), stored(kCompany, "LY", 7, 250));
    for (const char* year : {"TY", "LY"})
        for (int p = 1; p <= 12; ++p) {
            const StatisticsFigures f = readStatistics(session_, kCompany, year, p);
            EXPECT_TRUE(f.found) << year << p;
            if (!(year == std::string("LY") && p == 7)) {
                EXPECT_EQ(n(0), f.value(250));
            }
        }
    EXPECT_EQ(n(5), stored(kOther, "TY", 1, 250));
}

TEST_F(StatisticsRecordTest, AKeyHeldByARowMarkedDeletedIsNotMadeAgainAndTheRecordStaysMissing) {
    add(kCompany, "TY", 4, {{250, 1}}, true);
    // The unique key refuses a second row of that key while the deleted
    // one is there: the other 23 are made, period 4 stays missing.
    EXPECT_EQ(23, ensureStatisticsRecords(session_, kCompany));
    EXPECT_FALSE(readStatistics(session_, kCompany, "TY", 4).found);
    EXPECT_TRUE(readStatistics(session_, kCompany, "TY", 5).found);
    db::Cursor& c = session_.use("fs000", "second");
    try {
        c.append({{"fs100", Value::character(kCompany)},
                  {"fs101", Value::character("TY")},
                  {"fs102", Value::numeric(n(4))}});
        ADD_FAILURE() << "a second row of the key was taken";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kUniquenessViolated, e.number());
    }
}

TEST(StatisticsRecordUpgrade, RecordsHeldTwiceAreMergedAsTheKeyBecomesUnique) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto now = statisticsCatalogue();
    {
        // The table as it stood before its key was unique.
        auto before = std::make_shared<db::Catalogue>();
        db::TableDecl fs000 = *now->find(db::DatabaseKind::Company, "fs000");
        fs000.tags.at(0).unique = false;
        before->declare(db::DatabaseKind::Company, fs000);
        before->requireVersion(db::DatabaseKind::Company, kStatisticsKeyStep - 1);
        db::Installation old(root, before, torq::testing::databaseOptions(root, true));
        db::Location location(old, "LOC1", true);
        db::Session s(location);
        db::Cursor& c = s.use("fs000");
        const auto row = [&](int period, long long figure) {
            c.append({{"fs100", Value::character(kCompany)},
                      {"fs101", Value::character("TY")},
                      {"fs102", Value::numeric(n(period))},
                      {"fs250", Value::numeric(n(figure))},
                      {"fs251", Value::numeric(n(period))}});
        };
        row(3, 0);
        row(3, 9);
        row(4, 2);
    }
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session s(location);
    EXPECT_EQ(2, s.use("fs000").recordCount());
    const StatisticsFigures three = readStatistics(s, kCompany, "TY", 3);
    EXPECT_EQ(n(9), three.value(250));
    EXPECT_EQ(n(3), three.value(251));
    EXPECT_EQ(22, ensureStatisticsRecords(s, kCompany));
}

// --- two copies at once ---------------------------------------------------------

TORQ_CHILD(StatisticsCopy) {
    torq::testing::serveCompanyCommands(statisticsCatalogue, [](db::Session* session,
                                                                const std::string& command,
                                                                std::istringstream& words) {
        if (command != "make") return false;
        std::string company;
        words >> company;
        torq::testing::reply("made " + std::to_string(ensureStatisticsRecords(*session, company)));
        return true;
    });
}

TEST_F(StatisticsRecordTest, TwoCopiesMakingACompanysRecordsAtOnceLeaveTwentyFour) {
    torq::testing::ChildProcess other(torq::testing::ChildSteps{"StatisticsCopy"});
    ASSERT_EQ("ok", other.send("open " + root_.string()));
    for (const char* company : {"C0001", "C0002", "C0003", "C0004", "C0005"}) {
        SCOPED_TRACE(company);
        other.post(std::string("make ") + company);
        const int mine = ensureStatisticsRecords(session_, company);
        const std::string theirs = other.answer();
        ASSERT_EQ(0u, theirs.rfind("made ", 0)) << theirs;
        EXPECT_EQ(24, mine + std::stoi(theirs.substr(5)));
        EXPECT_EQ(24, rows(company));
    }
}

}  // namespace
}  // namespace torq::statements
