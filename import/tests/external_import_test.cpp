// The external vehicle file over small stocks: quoted values keep their
// commas and unquoted ones stay apart; lines update the vehicle in stock or
// add one, listed once; the cost only while unposted and 0; the type codes;
// VINs in upper case; receipt dates in the user's format; title lines, wide
// lines and unreadable values refuse the file with nothing written.
#include "import/external_import.h"

#include <gtest/gtest.h>

#include <map>

#include "import/tests/support/import_company.h"
#include "import/vehicle_layouts.h"
#include "platform/db/session.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::money;
using testing::text;

// A line of the file: the values by column, each in double quotes, 26
// columns in all.
std::string line(const std::map<int, std::string>& values, int count = 26) {
    std::string out;
    for (int c = 1; c <= count; ++c) {
        if (c > 1) out += ',';
        const auto it = values.find(c);
        out += '"' + (it == values.end() ? std::string() : it->second) + '"';
    }
    return out + "\r\n";
}

class ExternalImportTest : public ::testing::Test {
  protected:
    // Imports into the fixture's one company, so a second call in the same test sees whatever the
    // first one wrote.
    ExternalImportResult run(const std::string& bytes) {
        return importExternalFile(company.session(), company.file("ext.csv", bytes), "");
    }
    // EXPECT is used because ASSERT cannot return from a function with a result. If no row is
    // found the map is empty, and the caller's at() then throws and fails the test.
    std::map<std::string, Value> only(const std::string& vin) {
        auto rows = company.vehicles(vin);
        EXPECT_EQ(1u, rows.size()) << vin;
        return rows.empty() ? std::map<std::string, Value>{} : rows.front();
    }
    // GoogleTest builds a new fixture for each test, so vehicle ids may start again at 1 in every
    // one.
    ImportCompany company;
};

TEST_F(ExternalImportTest, ColumnsAreReadCleanedAndUpperCased) {
    const auto result =
        run(line({{3, " vin0001 "}, {4, "stk1"}, {5, "toyota"}, {6, "corolla, le"}, {10, "1997"},
                  {12, "45000"}, {13, "1"}, {16, "red"}, {17, "grey"}, {20, "15999.95"},
                  {22, "9000.00"}, {25, "12000"}, {26, "03/01/2005"}, {7, "IGNORED"}}));
    ASSERT_TRUE(result.imported());
    EXPECT_EQ((std::vector<std::string>{"STK1"}), result.added);
    const auto v = only("VIN0001");
    EXPECT_EQ("STK1", v.at("ve111").asString());
    EXPECT_EQ("TOYOTA", v.at("ve102").asString());
    EXPECT_EQ("COROLLA, LE", v.at("ve103").asString());  // the comma stays
    EXPECT_EQ(Decimal::fromInt(1997), v.at("ve101").asDecimal());
    EXPECT_EQ(Decimal::fromInt(45000), v.at("ve120").asDecimal());
    EXPECT_EQ("USED", v.at("ve124").asString());
    EXPECT_EQ("RED", v.at("ve106").asString());
    EXPECT_EQ("GREY", v.at("ve125").asString());
    EXPECT_EQ(Decimal::parse("15999.95"), v.at("ve116").asDecimal());
    EXPECT_EQ(Decimal::parse("9000.00"), v.at("ve115").asDecimal());
    EXPECT_EQ(Decimal::fromInt(12000), v.at("ve187").asDecimal());
    EXPECT_EQ(Date::fromYmd(2005, 3, 1), v.at("ve114").asDate());
    EXPECT_EQ("", v.at("ve109").asString());  // a column not read
}

TEST_F(ExternalImportTest, UnquotedNumbersSideBySideStayTwoColumns) {
    // Nine quoted values fill columns 1 to 9, so 1998 falls in column 10, 7 in column 11 and 50000
    // in column 12. The line stops there, which also shows that trailing columns may be absent.
    std::string bytes = "\"\",\"\",\"VIN2\",\"S2\",\"\",\"\",\"\",\"\",\"\",1998,7,50000\r\n";
    ASSERT_TRUE(run(bytes).imported());
    const auto v = only("VIN2");
    EXPECT_EQ(Decimal::fromInt(1998), v.at("ve101").asDecimal());
    EXPECT_EQ(Decimal::fromInt(50000), v.at("ve120").asDecimal());
}

TEST_F(ExternalImportTest, LinesUpdateTheVehicleInStockOrAddOneListedOnce) {
    company.vehicle("000000000000001", "SOLDONLY", "OLD1", {{"ve110", text("DEAL")}});
    company.vehicle("000000000000002", "DELETED", "OLD2");
    {
        db::Cursor& c = company.session().use("ve001", "del");
        // Record 2 is the DELETED vehicle, because the rows were added in that order.
        c.go(2);
        c.markDeleted();
        company.session().close("del");
    }
    company.vehicle("000000000000003", "TWOROWS", "SOLD3", {{"ve110", text("DEAL")}});
    company.vehicle("000000000000004", "TWOROWS", "STOCK4", {{"ve102", text("OLD")}});
    company.vehicle("000000000000005", "UPPERVIN", "UP5");
    // The rows above were given ids 1 to 5 by hand. The counter must be moved past them, or the
    // vehicles added by the import would not start at 6.
    company.lastId(5);
    // SOLDONLY and DELETED have no row open to update, so both are added. The first NEWTWICE line
    // adds a vehicle and the second finds it. With TWOROWS and uppervin, that makes three added
    // and three updated; the line without a VIN and the blank line count as neither.
    const auto result = run(line({{3, "SOLDONLY"}, {4, "n1"}}) + line({{3, "DELETED"}, {4, "n2"}}) +
                            line({{3, "TWOROWS"}, {4, "STOCK4"}, {5, "Ford"}}) +
                            line({{3, "NEWTWICE"}, {4, "n3"}}) +
                            line({{3, "NEWTWICE"}, {4, "n3"}, {5, "Second"}}) +
                            line({{3, "uppervin"}, {4, "UP5"}, {5, "Lower"}}) + line({{4, "NOVIN"}}) +
                            "\r\n");
    ASSERT_TRUE(result.imported());
    EXPECT_EQ((std::vector<std::string>{"N1", "N2", "N3"}), result.added);
    EXPECT_EQ(3, result.updated);
    EXPECT_EQ(2u, company.vehicles("SOLDONLY").size());
    EXPECT_EQ("000000000000006", company.vehicles("SOLDONLY")[1].at("ve100").asString());
    const auto two = company.vehicles("TWOROWS");
    ASSERT_EQ(2u, two.size());
    // The row marked DEAL comes first and shares the VIN, yet its make must stay empty: only the
    // row still in stock takes the update.
    EXPECT_EQ("", two[0].at("ve102").asString());
    EXPECT_EQ("FORD", two[1].at("ve102").asString());
    EXPECT_EQ("SECOND", only("NEWTWICE").at("ve102").asString());
    EXPECT_EQ("LOWER", only("UPPERVIN").at("ve102").asString());
    EXPECT_TRUE(company.vehicles("uppervin").empty());
    // The three additions used ids 6, 7 and 8, so the next is 9. A higher number would mean that
    // an update or a skipped line had used one up.
    EXPECT_EQ("000000000000009", get_seqid(company.session()).toStdString());
}

TEST_F(ExternalImportTest, TheCostIsWrittenOnlyWhileUnpostedAndZero) {
    company.vehicle("000000000000001", "ZERO", "Z", {});
    company.vehicle("000000000000002", "ONFILE", "F", {{"ve115", money("100.00")}});
    // The cost here is still zero, so the mark in ve171 alone must keep the 5000.00 out.
    company.vehicle("000000000000003", "POSTED", "P", {{"ve171", text("*")}});
    company.lastId(3);
    std::string bytes;
    for (const char* vin : {"ZERO", "ONFILE", "POSTED", "NEWONE"})
        bytes += line({{3, vin}, {4, vin}, {22, "5000.00"}});
    ASSERT_TRUE(run(bytes).imported());
    EXPECT_EQ(Decimal::parse("5000.00"), only("ZERO").at("ve115").asDecimal());
    EXPECT_EQ(Decimal::parse("100.00"), only("ONFILE").at("ve115").asDecimal());
    EXPECT_TRUE(only("POSTED").at("ve115").asDecimal().isZero());
    EXPECT_EQ(Decimal::parse("5000.00"), only("NEWONE").at("ve115").asDecimal());
}

TEST_F(ExternalImportTest, OnlyTheTypeCodesZeroAndOneChangeTheVehicleType) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {{"0", "NEW"}, {"1", "USED"}, {"2", "DEMO"}, {"", "DEMO"}, {"NEW", "DEMO"}};
    for (const Case& c : cases) {
        // Each code needs its own company, since a type changed by one case would otherwise be the
        // starting value of the next.
        ImportCompany fresh;
        fresh.vehicle("000000000000001", "TYPED", "T", {{"ve124", text("DEMO")}});
        ASSERT_TRUE(importExternalFile(fresh.session(),
                                       fresh.file("t.csv", line({{3, "TYPED"}, {13, c.code}})), "")
                        .imported());
        EXPECT_EQ(c.expected, fresh.vehicles("TYPED").front().at("ve124").asString()) << c.code;
    }
}

TEST_F(ExternalImportTest, TheReceiptDateIsReadInTheUsersFormatThenAsWritten) {
    // The same text, 03/01/2005, is 1 March in the first test under the default format and 3
    // January here. 20050301 has no separators and reads the same in either.
    company.session().setDateFormat(DateFormat::British);
    ASSERT_TRUE(run(line({{3, "BRIT"}, {26, "03/01/2005"}}) + line({{3, "DTOS"}, {26, "20050301"}}))
                    .imported());
    EXPECT_EQ(Date::fromYmd(2005, 1, 3), only("BRIT").at("ve114").asDate());
    EXPECT_EQ(Date::fromYmd(2005, 3, 1), only("DTOS").at("ve114").asDate());
}

TEST_F(ExternalImportTest, BadLinesRefuseTheFileNamingTheirLine) {
    company.vehicle("000000000000001", "KEEP", "K", {{"ve102", text("BEFORE")}});
    struct Case {
        const char* name;
        std::string bytes;
        // The first bad value is the one expected. In the title line, columns 3 and 4 pass as
        // text, so column 10 is reported, though 12 and 26 are unreadable too. "12,500" is quoted,
        // so it stays one value in column 20 and fails as a number.
        long long line, column;
    } cases[] = {
        {"a title line",
         line({{3, "KEEP"}, {5, "AFTER"}}) +
             line({{3, "VIN"}, {4, "STOCK"}, {10, "YEAR"}, {12, "MILES"}, {26, "RECEIVED"}}),
         2, 10},
        {"more than 36 values", line({{3, "KEEP"}}, 37), 1, 37},
        {"a number with a thousands separator", line({{3, "KEEP"}, {20, "12,500"}}), 1, 20},
        {"no date", line({{3, "KEEP"}, {26, "someday"}}), 1, 26},
        {"a make too wide", line({{3, "KEEP"}, {5, std::string(21, 'M')}}), 1, 5},
        {"an unterminated quote", line({{3, "KEEP"}}) + "\"A,B\r\n", 2, 1},
    };
    for (const Case& c : cases) {
        // All cases share one company, which works only because a refused file leaves it
        // unchanged. The title line case has a good line first, so finding BEFORE afterwards
        // proves that valid lines are held back too.
        const auto result = run(c.bytes);
        ASSERT_FALSE(result.imported()) << c.name;
        // This has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(1, result.staged.badLineCount) << c.name;
        EXPECT_EQ(c.line, result.staged.badLines.front().line) << c.name;
        EXPECT_EQ(c.column, result.staged.badLines.front().column)
            << c.name << ": " << describe(result.staged.badLines.front());
        EXPECT_EQ("BEFORE", only("KEEP").at("ve102").asString()) << c.name;
        EXPECT_EQ(1, company.count("ve001")) << c.name;
    }
}

}  // namespace
}  // namespace torq::import
