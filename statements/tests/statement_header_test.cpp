// The Header of a manufacturer statement: the period's first and last day
// by the fiscal year's end month and the year asked for (February always
// ending on the 28th), and the company lines each maker's pages take.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "statements/statement_header.h"

namespace torq::statements {
namespace {

TEST(StatementHeaderDays, ThePeriodsMonthFollowsTheYearEndAndTheYearAskedFor) {
    const struct {
        int yearEnd, fiscalYear, period, year;
        const char* first;
        const char* last;
    } cases[] = {
        // A leap year still ends February on the 28th.
        {12, 2012, 2, 0, "01FEB'12", "28FEB'12"},
        {12, 2012, 2, 1, "01FEB'11", "28FEB'11"},
        {6, 2010, 6, 0, "01DEC'09", "31DEC'09"},
        {6, 2010, 7, 0, "01JAN'10", "31JAN'10"},
        {6, 2010, 6, 1, "01DEC'08", "31DEC'08"},
        {6, 2010, 7, 1, "01JAN'09", "31JAN'09"},
        {3, 2009, 1, 0, "01APR'08", "30APR'08"},
        {3, 2009, 10, 0, "01JAN'09", "31JAN'09"},
        {12, 2024, 11, 0, "01NOV'24", "30NOV'24"},
        // Outside the calendar: no texts.
        {12, 2024, 13, 0, "", ""},
        {13, 2024, 1, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.yearEnd) + "/" + std::to_string(c.fiscalYear) + " p" +
                     std::to_string(c.period) + " y" + std::to_string(c.year));
        EXPECT_EQ(c.first, statementFirstDay(c.yearEnd, c.fiscalYear, c.period, c.year));
        EXPECT_EQ(c.last, statementLastDay(c.yearEnd, c.fiscalYear, c.period, c.year));
    }
}

TEST(StatementHeaderLines, EachMakersPagesTakeTheirCompanyLinesPaddedToTheirWidths) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
    db::Location location(installation, "LOC1", true);
    db::Session session(location);
    session.use("de001").append({{"de100", Value::character("00001")},
                                 {"de101", Value::character("DAY ONE MOTORS")},
                                 {"de102", Value::character(" 12 MAIN ST ")},
                                 {"de103", Value::character("UNIT 4")},
                                 {"de104", Value::character("BARRIE ")},
                                 {"de105", Value::character("ON")},
                                 {"de1b6", Value::character("D-4471")},
                                 {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                 {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
    const auto pad = [](const std::string& s, size_t w) {
        return s + std::string(w - s.size(), ' ');
    };
    const struct {
        const char* program;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"progs/fs010", "12 MAIN ST UNIT 4", "BARRIE, ON"},
        {"progs/fs012", "12 MAIN ST UNIT 4", "BARRIE, ON"},
        {"progs/fs011", "BARRIE", "ON"},
        {"progs/fs080", "BARRIE", "ON"},
        {"progs/fs013", "BARRIE", "ON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const StatementHeader h = statementHeader(session, c.program, 2, 0);
        EXPECT_EQ("1  ", h.pg1);
        EXPECT_EQ("4  ", h.pg4);
        EXPECT_EQ(pad("DAY ONE MOTORS", 60), h.rpt100);
        EXPECT_EQ(pad(c.line1, 60), h.rpt101);
        EXPECT_EQ(pad(c.line2, 60), h.rpt102);
        EXPECT_EQ(pad("D-4471", 60), h.rpt103);
        EXPECT_EQ("01FEB'12", h.rpt104);
        EXPECT_EQ("28FEB'12", h.rpt105);
    }
}

TEST(StatementHeaderLines, AnEmptyAddressPartLeavesNoSeparatorBehind) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
    db::Location location(installation, "LOC1", true);
    db::Session session(location);
    db::Cursor& de001 = session.use("de001");
    de001.append({{"de100", Value::character("00001")}});
    const struct {
        const char *street1, *street2, *city, *province;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"12 MAIN ST", "UNIT 4", "", "ON", "12 MAIN ST UNIT 4", "ON"},
        {"12 MAIN ST", "", "  ", "ON", "12 MAIN ST", "ON"},
        {"", "UNIT 4", "BARRIE", "", "UNIT 4", "BARRIE"},
        {" ", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line1) + " / " + c.line2);
        de001.goTop();
        de001.replace(db::FieldValues{{"de102", Value::character(c.street1)},
                                      {"de103", Value::character(c.street2)},
                                      {"de104", Value::character(c.city)},
                                      {"de105", Value::character(c.province)}});
        const StatementHeader h = statementHeader(session, "progs/fs012", 2, 0);
        EXPECT_EQ(c.line1, h.rpt101.substr(0, h.rpt101.find_last_not_of(' ') + 1));
        EXPECT_EQ(c.line2, h.rpt102.substr(0, h.rpt102.find_last_not_of(' ') + 1));
    }
}

}  // namespace
}  // namespace torq::statements
