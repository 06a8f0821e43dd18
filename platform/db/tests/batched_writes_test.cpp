// Many rows appended or changed in a few statements: record numbers in the
// order given, tag keys kept, the same refusals as row by row, and a unit
// that rolls back leaves nothing.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db {
namespace {

using testing::BackendTest;
using testing::number;
using testing::text;

class BatchedWritesTest : public BackendTest {
  protected:
    static std::vector<Value> line(const std::string& account, int sequence, const char* amount) {
        return {text("01"),          text(account),
                number("1"),         number(std::to_string(sequence)),
                Value::date(Date()), text("LINE " + std::to_string(sequence)),
                number(amount)};
    }
    std::vector<std::string> rows(Cursor& c) {
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(std::to_string(c.recno()) + ":" + c.text("gl301") + ":" +
                          c.decimal("gl307").toString(2) + ":" + c.text("gl308"));
        return out;
    }
};

TEST_P(BatchedWritesTest, AppendedRowsFollowTheGivenOrderAndTheirTags) {
    Cursor& c = session_->use("gl003");
    c.append({{"gl300", text("01")}, {"gl301", text("0001")}});
    std::vector<std::vector<Value>> many;
    for (int i = 0; i < 1203; ++i)
        many.push_back(line(std::to_string(5000 - i), i, i % 2 ? "-1.50" : "2.25"));
    c.appendRows(many);
    EXPECT_EQ(1204, c.recordCount());
    c.go(2);
    EXPECT_EQ("5000", c.text("gl301"));
    c.go(1204);
    EXPECT_EQ("3798", c.text("gl301"));
    // The tags were written with the rows: the positive amounts by account.
    c.setOrder("GL003F");
    c.goTop();
    EXPECT_EQ("3798", c.text("gl301"));
    EXPECT_EQ(Decimal::parse("2.25"), c.decimal("gl307"));
    EXPECT_EQ(602, c.count());
}

TEST_P(BatchedWritesTest, ARolledBackUnitLeavesNoneOfTheRows) {
    Cursor& c = session_->use("gl003");
    session_->begin();
    c.appendRows({line("1000", 1, "1.00"), line("2000", 2, "-1.00")});
    EXPECT_EQ(2, c.recordCount());
    session_->rollback();
    EXPECT_EQ(0, c.recordCount());
    // A value too wide for its field refuses every row before any is written.
    EXPECT_THROW(c.appendRows({line("1000", 1, "1.00"), line("2000", 2, "123456789012345.00")}),
                 DbError);
    EXPECT_EQ(0, c.recordCount());
}

// An untagged work cursor takes its rows in one stream on a server: every
// kind of field and every character that separates fields or rows comes
// back as given, in order, and a rolled-back unit or a refused text leaves
// nothing.
TEST_P(BatchedWritesTest, AnUntaggedWorkCursorKeepsEveryValueAndItsOrder) {
    Cursor& c = session_->createCursor(
        "lines", TableDecl{"lines",
                           {FieldDecl::character("name", 20), FieldDecl::numeric("amount", 10, 2),
                            FieldDecl::date("day"), FieldDecl::logical("done"),
                            FieldDecl::memo("note"), FieldDecl::integer("seq")}});
    const std::vector<std::string> names = {
        "TAB\tHERE", "LINE\nBREAK", "BACK\\SLASH", "CR\rEND", "\\N", "", "ÉTÉ ÇA", "\\t literal"};
    std::vector<std::vector<Value>> many;
    for (int i = 0; i < 2500; ++i)
        many.push_back({text(names[i % names.size()]), number(i % 3 ? "-12.34" : "0.00"),
                        Value::date(i % 2 ? Date::fromYmd(2024, 2, 29) : Date()),
                        Value::logical(i % 2 == 0), Value::memo(i % 4 ? "" : "A\tB\nC\\D"),
                        Value::integer(i - 1000)});
    c.appendRows(many);
    ASSERT_EQ(2500, c.recordCount());
    int i = 0;
    for (c.goTop(); !c.eof(); c.skip(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i + 1, c.recno());
        EXPECT_EQ(many[i][0].asString(), c.text("name"));
        EXPECT_EQ(many[i][1].asDecimal(), c.decimal("amount"));
        EXPECT_EQ(many[i][2].asDate(), c.value("day").asDate());
        EXPECT_EQ(i % 2 == 0, c.value("done").asBool());
        EXPECT_EQ(many[i][4].asString(), c.value("note").asString());
        EXPECT_EQ(i - 1000, c.value("seq").asInteger());
    }
    EXPECT_EQ(2500, i);

    session_->begin();
    c.appendRows({many[0], many[1]});
    session_->rollback();
    EXPECT_EQ(2500, c.recordCount());
    EXPECT_THROW(c.appendRows({many[0], {text(std::string("NUL\0IN", 6))}}), DbError);
    EXPECT_EQ(2500, c.recordCount());
    // The cursor takes rows again after the refusal.
    c.appendRows({many[3]});
    c.goBottom();
    EXPECT_EQ(2501, c.recno());
    EXPECT_EQ("CR\rEND", c.text("name"));
}

TEST_P(BatchedWritesTest, ReplacingInManyRowsChangesThoseRowsOnly) {
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 700; ++i) many.push_back(line("1000", i, "1.00"));
    c.appendRows(many);
    std::vector<long long> odd;
    for (long long r = 1; r <= 700; r += 2) odd.push_back(r);
    c.go(1);
    c.replaceInRows(odd, {{"gl306", text("POSTED")}});  // no tag reads it: in a few statements
    EXPECT_EQ("POSTED", c.text("gl306"));               // the current row shows the change
    c.go(2);
    EXPECT_EQ("LINE 2", c.text("gl306"));
    c.go(699);
    EXPECT_EQ("POSTED", c.text("gl306"));
    c.replaceInRows(odd, {{"gl308", text("010001")}, {"gl307", number("3.00")}});
    c.go(2);
    EXPECT_EQ("", c.text("gl308"));
    c.go(699);
    EXPECT_EQ(Decimal::parse("3.00"), c.decimal("gl307"));
    // gl307 and gl308 are read by tags, so they were written row by row
    // with their keys.
    c.setOrder("GL003P", true);
    c.goTop();
    EXPECT_EQ(Decimal::parse("3.00"), c.decimal("gl307"));
    c.clearOrder();
    session_->begin();
    c.replaceInRows({2, 4}, {{"gl308", text("X")}, {"gl306", text("X")}});
    c.replaceInRows({6}, {{"gl306", text("Y")}});
    session_->rollback();
    c.go(2);
    EXPECT_EQ("", c.text("gl308"));
    c.go(6);
    EXPECT_EQ("LINE 6", c.text("gl306"));
}

INSTANTIATE_TEST_SUITE_P(Backends, BatchedWritesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db
