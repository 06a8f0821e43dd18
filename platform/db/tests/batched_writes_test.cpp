// Many rows appended or changed in a few statements: record numbers in the
// order given, tag keys kept, the same refusals as row by row, and a unit
// that rolls back leaves nothing.
#include <gtest/gtest.h>

#include <map>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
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
        "TAB\tHERE", "LINE\nBREAK", "BACK\\SLASH",       "CR\rEND", "\\N",     "",
        "ÉTÉ ÇA",    "\\t literal", "O'NEIL \"QUOTED\"", "'';--",   " LEADING"};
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

// Rows made one at a time go as they come: in their order with their tags
// on a tagged table, in one stream on an untagged work cursor (here many
// stream chunks long); a refused row or a failing maker undoes the append,
// and inside an open unit its rollback does.
TEST_P(BatchedWritesTest, RowsMadeOneAtATimeGoInOrderOrNotAtAll) {
    Cursor& c = session_->use("gl003");
    int made = 0;
    const auto maker = [&](int count, int refusedAt) {
        made = 0;
        return [&made, count, refusedAt](std::vector<Value>& row) {
            EXPECT_TRUE(row.empty());
            if (made == count) return false;
            ++made;
            row = line(std::to_string(5000 - made), made, made % 2 ? "-1.50" : "2.25");
            if (made == refusedAt) row[6] = number("123456789012345.00");
            return true;
        };
    };
    c.appendRows(maker(0, 0));
    EXPECT_EQ(0, c.recordCount());
    c.appendRows(maker(1203, 0));
    ASSERT_EQ(1203, c.recordCount());
    c.go(1);
    EXPECT_EQ("4999", c.text("gl301"));
    c.go(1203);
    EXPECT_EQ("3797", c.text("gl301"));
    c.setOrder("GL003F");
    EXPECT_EQ(601, c.count());
    c.clearOrder();

    EXPECT_THROW(c.appendRows(maker(1203, 700)), DbError);
    EXPECT_EQ(700, made);
    EXPECT_EQ(1203, c.recordCount());
    session_->begin();
    EXPECT_THROW(c.appendRows(maker(1203, 1000)), DbError);
    session_->rollback();
    EXPECT_EQ(1203, c.recordCount());

    Cursor& work = session_->createCursor(
        "made", TableDecl{"made", {FieldDecl::numeric("seq", 8, 0), FieldDecl::memo("note")}});
    const std::string note(300, 'x');
    int n = 0;
    work.appendRows([&](std::vector<Value>& row) {
        if (n == 20000) return false;
        row = {number(std::to_string(++n)), Value::memo(note + "\t" + std::to_string(n))};
        return true;
    });
    ASSERT_EQ(20000, work.recordCount());
    work.go(12345);
    EXPECT_EQ(Decimal::fromInt(12345), work.decimal("seq"));
    EXPECT_EQ(note + "\t12345", work.value("note").asString());
    n = 0;
    EXPECT_THROW(work.appendRows([&](std::vector<Value>& row) {
        if (++n == 15000) throw std::runtime_error("the maker failed");
        row = {number(std::to_string(n))};
        return true;
    }),
                 std::runtime_error);
    EXPECT_EQ(20000, work.recordCount());
    work.appendRows([&, once = true](std::vector<Value>& row) mutable {
        if (!once) return false;
        once = false;
        row = {number("1")};
        return true;
    });
    EXPECT_EQ(20001, work.recordCount());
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
    // gl307 and gl308 are read by tags: each row's keys were written with it.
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

TEST_P(BatchedWritesTest, FieldsTakeOtherFieldsValuesAsTheyStoodBeforeInTheListedRowsOnly) {
    Cursor& c = session_->use("pa008");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 1200; ++i) {
        const std::string n = std::to_string(i);
        many.push_back({text("A" + n), text("B" + n), text("K" + n), Value::date(Date()),
                        number("1.25"), Value::logical(i % 2 == 0)});
    }
    c.appendRows(many);
    std::vector<long long> even;  // more rows than one statement's list
    for (long long r = 2; r <= 1200; r += 2) even.push_back(r);
    c.go(2);
    // A swap: each field takes the other's value from before the write.
    c.replaceFromFields(even, {{"pa800", "pa801"}, {"pa801", "pa800"}, {"pa808", ""}});
    EXPECT_EQ("B2", c.text("pa800"));  // the current row shows the change
    EXPECT_EQ("A2", c.text("pa801"));
    EXPECT_TRUE(c.decimal("pa808").isZero());
    c.go(1200);
    EXPECT_EQ("B1200:A1200", c.text("pa800") + ":" + c.text("pa801"));
    c.go(1199);
    EXPECT_EQ("A1199:B1199:1.25",
              c.text("pa800") + ":" + c.text("pa801") + ":" + c.decimal("pa808").toString(2));
    // A field a tag reads goes row by row, its keys written with it.
    c.replaceFromFields({3, 5}, {{"pa802", ""}});
    c.setOrder("pa008b");
    c.goTop();
    EXPECT_EQ(3, c.recno());
    c.skip();
    EXPECT_EQ(5, c.recno());
    c.clearOrder();
    // Fields declared unlike are refused before anything is written.
    try {
        c.replaceFromFields({7}, {{"pa801", "pa800"}, {"pa800", "pa802"}});
        ADD_FAILURE() << "a move between unlike fields was written";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kDataTypeMismatch, e.number());
    }
    c.go(7);
    EXPECT_EQ("A7:B7", c.text("pa800") + ":" + c.text("pa801"));
    // A unit rolled back takes the moves with it.
    session_->begin();
    c.replaceFromFields({9}, {{"pa800", "pa801"}});
    session_->rollback();
    c.go(9);
    EXPECT_EQ("A9", c.text("pa800"));
}

TEST_P(BatchedWritesTest, RowsTakeTheirOwnValuesInTheWriteThatMovesTheirFields) {
    Cursor& c = session_->use("pa008");
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back({text("A" + n), text("B" + n), text("K" + n), Value::date(Date()),
                        number("1.25"), Value::logical(false)});
    }
    c.appendRows(rows);
    const std::vector<std::pair<std::string, std::string>> moves = {{"pa800", "pa801"},
                                                                    {"pa808", ""}};
    // A given value wins over a move of its field; rows without values of
    // their own take the moves alone; a row not listed keeps its values.
    // Rows giving the same fields each keep their own values, another
    // row's fields written between them.
    c.replaceFromFields({1, 2, 3, 7}, moves,
                        {{2, {{"pa808", number("9.50")}}},
                         {3, {{"pa800", text("OWN")}, {"pa815", Value::logical(true)}}},
                         {7, {{"pa808", number("3.75")}}}});
    const auto row = [&](long long r) {
        c.go(r);
        return c.text("pa800") + ":" + c.text("pa801") + ":" + c.decimal("pa808").toString(2) +
               ":" + (c.logical("pa815") ? "T" : "F");
    };
    EXPECT_EQ("B1:B1:0.00:F", row(1));
    EXPECT_EQ("B2:B2:9.50:F", row(2));
    EXPECT_EQ("OWN:B3:0.00:T", row(3));
    EXPECT_EQ("A4:B4:1.25:F", row(4));
    EXPECT_EQ("B7:B7:3.75:F", row(7));
    // A value a tag reads goes row by row, its key written with it.
    c.replaceFromFields({4, 5}, moves, {{5, {{"pa802", text("AAA")}}}});
    EXPECT_EQ("B4:B4:0.00:F", row(4));
    c.setOrder("pa008b");
    ASSERT_TRUE(c.seek("AAA"));
    EXPECT_EQ(5, c.recno());
    EXPECT_EQ("B5", c.text("pa800"));
    c.clearOrder();
    // A unit rolled back takes the rows' own values with the moves.
    session_->begin();
    c.replaceFromFields({6}, moves, {{6, {{"pa815", Value::logical(true)}}}});
    session_->rollback();
    EXPECT_EQ("A6:B6:1.25:F", row(6));
}

TEST_P(BatchedWritesTest, ReplacingAKeyFieldInManyRowsRewritesEachRowsKeys) {
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 450; ++i) many.push_back(line(i % 3 ? "1000" : "2000", i, "1.00"));
    c.appendRows(many);
    std::vector<long long> chosen;
    for (long long r = 1; r <= 450; r += 2) chosen.push_back(r);
    c.go(3);
    c.markDeleted();
    // Every key that reads the account is written with it: in both tags the
    // live chosen rows come last, in their sequence, after all the others.
    c.replaceInRows(chosen, {{"gl301", text("9999")}});
    std::vector<long long> expected;
    for (long long r : chosen)
        if (r != 3) expected.push_back(r);
    for (const char* tag : {"GL003A", "GL003F"}) {
        SCOPED_TRACE(tag);
        c.setOrder(tag);
        std::vector<long long> walked;
        bool others = true;
        for (c.goTop(); !c.eof(); c.skip()) {
            if (c.text("gl301") == "9999") {
                others = false;
                walked.push_back(c.recno());
            } else {
                EXPECT_TRUE(others) << c.recno();
            }
        }
        EXPECT_EQ(expected, walked);
    }
    c.setOrder("GL003A");
    EXPECT_TRUE(c.seek("01" + std::string(3, ' ') + "9999    " + " 1" + "    1"));
    EXPECT_EQ(1, c.recno());
    EXPECT_FALSE(c.seek("01" + std::string(3, ' ') + "1000    " + " 1" + "    1"));
    c.go(2);
    EXPECT_EQ("1000", c.text("gl301"));
}

TEST_P(BatchedWritesTest, RowsGivenEachTheirOwnKeyFieldValueAreFoundByThoseKeys) {
    // Each row its own account, given out of record order and over more
    // rows than one read takes; a row given twice keeps its last value, and
    // rows writing different fields are written too.
    std::vector<std::pair<long long, FieldValues>> all;
    for (long long r = 620; r >= 1; r -= 2)
        all.push_back({r, {{"gl301", text(std::to_string(9000 - r))}}});
    auto twice = all;
    twice.push_back({620, {{"gl301", text("7777")}}});
    auto mixed = all;
    mixed.push_back({1, {{"gl301", text("8999")}, {"gl306", text("MIXED")}}});
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    std::vector<long long> every;
    for (int i = 1; i <= 620; ++i) {
        many.push_back(line("1000", i, "1.00"));
        every.push_back(i);
    }
    c.appendRows(many);
    using Writes = std::vector<std::pair<long long, FieldValues>>;
    const std::vector<std::pair<const char*, Writes>> cases = {
        {"one write a row", all}, {"a row given twice", twice}, {"different fields", mixed}};
    for (const auto& [name, writes] : cases) {
        SCOPED_TRACE(name);
        c.clearOrder();
        c.replaceInRows(every, {{"gl301", text("1000")}});
        std::map<long long, std::string> expected;
        for (long long r = 1; r <= 620; ++r) expected[r] = "1000";
        for (const auto& [r, values] : writes) expected[r] = values.front().second.asString();
        c.go(620);
        c.replaceEach(writes);
        EXPECT_EQ(expected[620], c.text("gl301"));  // the current row shows the change
        c.setOrder("GL003A");
        int seen = 0;
        for (const auto& [r, account] : expected) {
            if (account == "1000") continue;
            const std::string n = std::to_string(r);
            ASSERT_TRUE(c.seek("01   " + account + "     1" + std::string(5 - n.size(), ' ') + n))
                << r << " " << account;
            EXPECT_EQ(r, c.recno());
            ++seen;
        }
        EXPECT_EQ(620 - seen, c.count("gl301 = '1000'"));
        EXPECT_FALSE(c.seek("01   1000     1  620"));
    }
}

TEST_P(BatchedWritesTest, AChangeOfAKeyFieldInManyRowsMovesEachRowAsReplaceWould) {
    // A key of several fields (company, account and numbers): the new key
    // of each row is made of its own other fields, and rows left out or
    // in a filtered tag keep theirs.
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 1100; ++i)
        many.push_back(line(std::to_string(1000 + i % 7), i, i % 3 ? "1.00" : "-2.00"));
    c.appendRows(many);
    std::vector<long long> chosen;
    for (long long r = 1; r <= 1100; r += 3) chosen.push_back(r);
    session_->begin();
    c.replaceInRows(chosen, {{"gl300", text("02")}});
    session_->commit();
    const auto keyOf = [](const char* company, long long r) {
        const std::string n = std::to_string(r);
        return std::string(company) + "   " + std::to_string(1000 + r % 7) + "     1" +
               std::string(5 - n.size(), ' ') + n;
    };
    c.setOrder("GL003A");
    for (long long r : {1LL, 2LL, 550LL, 1099LL}) {
        ASSERT_TRUE(c.seek(keyOf((r - 1) % 3 == 0 ? "02" : "01", r))) << r;
        EXPECT_EQ(r, c.recno());
    }
    EXPECT_FALSE(c.seek(keyOf("01", 1)));
    c.setOrder("GL003D");
    EXPECT_EQ(367, c.count("gl300 = '02'"));
    c.seek("02");
    long long inOrder = 0;
    for (; !c.eof() && c.text("gl300") == "02"; c.skip()) ++inOrder;
    EXPECT_EQ(367, inOrder);
    c.setOrder("GL003F");
    EXPECT_EQ(734, c.count());
}

TEST_P(BatchedWritesTest, LockingManyRowsFailsWhileAnotherUserHoldsOneAndKeepsNone) {
    Cursor& c = session_->use("gl003");
    c.appendRows({line("1000", 1, "1.00"), line("1000", 2, "1.00"), line("1000", 3, "1.00")});
    auto other = newSession();
    Cursor& theirs = other->use("gl003");
    theirs.go(2);
    ASSERT_TRUE(theirs.lock());
    EXPECT_EQ(std::vector<long long>{2}, c.lockRows({1, 2, 3}));
    c.go(1);
    EXPECT_FALSE(c.isLocked());  // outside a unit nothing taken stays
    theirs.unlock();
    EXPECT_TRUE(c.lockRows({1, 3}).empty());
    theirs.go(3);
    EXPECT_FALSE(theirs.lock());
    c.unlock();
    EXPECT_TRUE(theirs.lock());
    theirs.unlock();
    // Inside a unit the rows stay locked until it ends.
    session_->begin();
    EXPECT_TRUE(c.lockRows({2}).empty());
    c.unlock();
    theirs.go(2);
    EXPECT_FALSE(theirs.lock());
    session_->commit();
    EXPECT_TRUE(theirs.lock());
}

// The rows under many key prefixes read together are the rows that a
// seek of each prefix and a walk while the key begins with it find: in
// key order, each once however the prefixes overlap, deleted rows hidden
// as the session says, and an order that cannot take a prefix refused.
TEST_P(BatchedWritesTest, RowsUnderManyKeyPrefixesAreTheRowsASeekOfEachWouldWalk) {
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 1200; ++i) many.push_back(line(std::to_string(1000 + i % 600), i, "1.00"));
    many.push_back(line("10000", 1201, "1.00"));  // begins with "1000"
    c.appendRows(many);
    c.go(600);  // account "1000", sequence 600
    c.markDeleted();
    c.setOrder("GL003A");
    std::vector<std::string> prefixes;
    for (int a = 0; a < 600; a += 2)
        prefixes.push_back("01   " + std::to_string(1000 + a) + "    ");
    prefixes.push_back("01   1000    ");                                // twice
    prefixes.push_back("01   1002    " + std::string(" 1") + "  602");  // inside another
    prefixes.push_back("02");                                           // nothing under it
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        session_->setDeleted(hidden);
        std::vector<long long> walked;
        std::vector<std::string> wanted = prefixes;
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        for (const std::string& p : wanted) {
            if (p.size() > 13 || p == "02") continue;
            for (c.seek(p); !c.eof() && c.padded("gl300") + c.padded("gl301") == p; c.skip())
                walked.push_back(c.recno());
        }
        const auto read = readKeyPrefixes(c, prefixes, {"gl301", "gl303"});
        std::vector<long long> recnos;
        for (const Cursor::KeyedRow& r : read) recnos.push_back(r.recno);
        EXPECT_EQ(walked, recnos);
        EXPECT_EQ(hidden ? 599u : 600u, read.size());
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(0u, read.front().values[0].asString().rfind("1000", 0));
        EXPECT_EQ(Decimal::fromInt(hidden ? 1200 : 600), read.front().values[1].asDecimal());
    }
    c.setOrder("GL003P");
    EXPECT_THROW(readKeyPrefixes(c, prefixes, {}), DbError);
}

TEST_P(BatchedWritesTest, PrefixesCloseTogetherAreReadAsOneRangeSortedIntoTheirPrefixes) {
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 200; ++i) many.push_back(line(std::to_string(1000 + i % 20), i, "1.00"));
    c.appendRows(many);
    c.go(21);  // account "1001", sequence 21
    c.markDeleted();
    c.setOrder("GL003A");
    const auto prefix = [](int account) { return "01   " + std::to_string(account) + "    "; };
    // The accounts of the range but 1007, whose rows lie between the
    // others' and belong to none; 1003 twice, 1004 inside a prefix of its
    // own, one with nothing under it inside the range, and an empty one.
    std::vector<std::string> prefixes;
    for (int a = 1000; a < 1020; ++a)
        if (a != 1007) prefixes.push_back(prefix(a));
    prefixes.push_back(prefix(1003));
    prefixes.push_back(prefix(1004) + " 1");
    prefixes.push_back("01   1010X   ");
    prefixes.push_back("");
    for (bool descending : {false, true})
        for (bool hidden : {false, true}) {
            SCOPED_TRACE(std::string(descending ? "descending, " : "") +
                         (hidden ? "deleted hidden" : "deleted shown"));
            session_->setDeleted(hidden);
            c.setOrder("GL003A", descending);
            const auto read = readKeySpan(c, prefixes, {"gl301", "gl303"});
            ASSERT_EQ(prefixes.size(), read.size());
            for (size_t i = 0; i < prefixes.size(); ++i) {
                SCOPED_TRACE(prefixes[i]);
                // What a walk of the order from the prefix's seek finds.
                const std::string account = prefixes[i].substr(0, 13);
                std::vector<long long> walked;
                c.setOrder("GL003A");
                if (!prefixes[i].empty())
                    for (c.seek(account);
                         !c.eof() && c.padded("gl300") + c.padded("gl301") == account; c.skip())
                        walked.push_back(c.recno());
                c.setOrder("GL003A", descending);
                if (descending) std::reverse(walked.begin(), walked.end());
                std::vector<long long> recnos;
                for (const Cursor::KeyedRow& r : read[i]) recnos.push_back(r.recno);
                EXPECT_EQ(walked, recnos);
            }
            EXPECT_EQ(hidden ? 9u : 10u, read[1].size());
            EXPECT_TRUE(read[prefixes.size() - 2].empty());
            ASSERT_FALSE(read[0].empty());
            EXPECT_EQ("1000", read[0].front().values[0].asString().substr(0, 4));
            EXPECT_EQ(Decimal::fromInt(descending ? 200 : 20),
                      read[0].front().values[1].asDecimal());
        }
    session_->setDeleted(false);
    // A key whose last part is blank is stored without its blanks, and
    // the prefix padded to the field's width finds it.
    c.setOrder("GL003D");
    for (long long r : {5LL, 6LL}) {
        c.go(r);
        c.replace("gl308", text("AB"));
    }
    const auto marked = readKeySpan(c, {"01   AB    ", "01   AC    "}, {});
    ASSERT_EQ(2u, marked.size());
    ASSERT_EQ(2u, marked[0].size());
    EXPECT_EQ(5, marked[0][0].recno);
    EXPECT_EQ(6, marked[0][1].recno);
    EXPECT_TRUE(marked[1].empty());
    EXPECT_EQ(198u, readKeySpan(c, {"01   " + std::string(6, ' ')}, {})[0].size());
    // Under a tag with a FOR condition only the rows it takes: a seek
    // walk's.
    c.go(23);  // account "1003"
    c.replace("gl307", number("0.00"));
    c.setOrder("GL003F");
    const auto taken = readKeySpan(c, {"1003    ", "1004    "}, {});
    for (size_t i = 0; i < 2; ++i) {
        const std::string account = i == 0 ? "1003    " : "1004    ";
        std::vector<long long> walked, recnos;
        for (c.seek(account); !c.eof() && c.padded("gl301") == account; c.skip())
            walked.push_back(c.recno());
        for (const Cursor::KeyedRow& r : taken[i]) recnos.push_back(r.recno);
        EXPECT_EQ(walked, recnos) << account;
        EXPECT_EQ(i == 0 ? 9u : 10u, recnos.size()) << account;
    }
    c.setOrder("GL003P");
    EXPECT_EQ(err::kDataTypeMismatch, testing::errorOf([&] { readKeySpan(c, {"01"}, {}); }));
}

// A key whose last part is blank is stored without its blanks: both reads
// under many prefixes find it under the prefix padded, as a seek of that
// prefix does, and a key that begins only like the prefix without its
// blanks under none, in either direction.
TEST_P(BatchedWritesTest, PrefixReadsFindAKeyWithABlankLastPartAsASeekDoes) {
    Cursor& c = session_->use("gl003");
    for (const char* batch : {"", "AB", "AB X", "ABC", "AC", ""})
        c.append({{"gl300", text("01")}, {"gl308", text(batch)}});
    c.append({{"gl300", text("02")}});
    const struct {
        std::string prefix;
        size_t rows;
    } cases[] = {
        {"01   ", 6},                     // the company's every row
        {"01" + std::string(9, ' '), 2},  // its rows of a blank batch
        {"01   AB    ", 1},               // batch AB alone
        {"01   AB ", 2},                  // AB and AB X
        {"01   AB", 3},                   // AB, AB X and ABC
        {"01   AD    ", 0},               // none
        {"02" + std::string(9, ' '), 1},  // the last key
    };
    std::vector<std::string> prefixes;
    for (const auto& k : cases) prefixes.push_back(k.prefix);
    const auto recnos = [](const std::vector<Cursor::KeyedRow>& rows) {
        std::vector<long long> out;
        for (const Cursor::KeyedRow& r : rows) out.push_back(r.recno);
        return out;
    };
    const auto under = [&](const std::string& prefix) {
        return (c.padded("gl300") + c.padded("gl308")).starts_with(prefix);
    };
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        c.setOrder("GL003D", descending);
        const auto span = readKeySpan(c, prefixes, {});
        ASSERT_EQ(prefixes.size(), span.size());
        for (size_t i = 0; i < prefixes.size(); ++i) {
            const std::string& p = prefixes[i];
            SCOPED_TRACE("\"" + p + "\"");
            std::vector<long long> walked;
            EXPECT_EQ(cases[i].rows > 0, c.seek(p));
            for (; !c.eof() && under(p); c.skip()) walked.push_back(c.recno());
            EXPECT_EQ(cases[i].rows, walked.size());
            EXPECT_EQ(walked, recnos(readKeyPrefixes(c, {p}, {})));
            EXPECT_EQ(walked, recnos(span[i]));
        }
        // All together: each row under any of them once, in the order's order.
        std::vector<long long> walked;
        for (c.goTop(); !c.eof(); c.skip())
            if (std::any_of(prefixes.begin(), prefixes.end(), under)) walked.push_back(c.recno());
        EXPECT_EQ(7u, walked.size());
        EXPECT_EQ(walked, recnos(readKeyPrefixes(c, prefixes, {})));
    }
}

TEST_P(BatchedWritesTest, ASetOfKeysFindsTheRowsAnExactSeekOfEachWouldFind) {
    Cursor& c = session_->use("gl003");
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= 1500; ++i)
        many.push_back(line(std::to_string(10000 + i % 700), i, std::to_string(i).c_str()));
    // Keys holding what a list of texts must quote.
    const std::vector<std::string> odd = {"1\"2", "a,b", "{x}", "q\\r", "NULL", "it's", "x y"};
    for (size_t k = 0; k < odd.size(); ++k) many.push_back(line(odd[k], 1501 + int(k), "2.00"));
    c.appendRows(many);
    c.go(1);  // the first row of account 10001
    c.markDeleted();
    c.setOrder("GL003A");
    std::vector<Value> keys;
    for (int a = 0; a < 700; ++a) keys.push_back(text("01   " + std::to_string(10000 + a)));
    for (const std::string& o : odd) keys.push_back(text("01   " + o));
    keys.push_back(text("01   99999"));  // nothing
    keys.push_back(text("01   10001"));  // twice
    keys.push_back(text("01   1000"));   // the beginning of other keys only
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "deleted hidden" : "deleted shown");
        session_->setDeleted(hidden);
        const auto found = c.seekEach(keys, {"gl301", "gl307"});
        ASSERT_EQ(keys.size(), found.size());
        Session::SettingsGuard guard(*session_);
        session_->setExact(true);
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i].asString());
            const bool hit = c.seek(keys[i]);
            ASSERT_EQ(hit ? c.recno() : 0, found[i].recno);
            if (!hit) continue;
            EXPECT_EQ(c.text("gl301"), std::string(utf8::trimRight(found[i].values[0].asString())));
            EXPECT_EQ(c.decimal("gl307"), found[i].values[1].asDecimal());
        }
    }
}

TEST_P(BatchedWritesTest, RowsGivenEachTheirOwnValuesOfFieldsNoTagReadsKeepEveryValue) {
    // Rows of one set of fields (texts with quotes, commas, braces and
    // backslashes, an empty text, negative and zero amounts, empty and set
    // dates), a second set of fewer rows, a row alone with its own set, and
    // the same again with a row given twice (its last values kept).
    Cursor& c = session_->use("pa008");
    std::vector<std::vector<Value>> blank;
    for (int i = 1; i <= 30; ++i)
        blank.push_back({text("01"), text("A"), text("K" + std::to_string(i)), Value::date(Date()),
                         number("1.00"), Value::logical(false)});
    c.appendRows(blank);
    const char* texts[] = {"a\"b", "{x,y}", "c:\\d", "", "NULL", " lead"};
    std::vector<std::pair<long long, FieldValues>> writes;
    for (long long r = 1; r <= 20; ++r)
        writes.push_back(
            {r,
             {{"pa801", text(texts[r % 6])},
              {"pa803", r % 4 ? Value::date(Date::fromYmd(2026, 1, int(r))) : Value::date(Date())},
              {"pa808", number(std::to_string(10 - r) + ".25")}}});
    for (long long r = 21; r <= 25; ++r) writes.push_back({r, {{"pa815", Value::logical(true)}}});
    writes.push_back({26, {{"pa801", text("ALONE")}}});
    auto twice = writes;
    twice.push_back({3, {{"pa801", text("LAST")}, {"pa808", number("-0.50")}}});
    for (const auto& [name, given] :
         {std::pair{"each row once", writes}, std::pair{"a row given twice", twice}}) {
        SCOPED_TRACE(name);
        {
            Session::Transaction unit(*session_);
            c.replaceEach(given);
            unit.commit();
        }
        std::map<long long, std::map<std::string, Value>> expected;
        for (long long r = 1; r <= 30; ++r)
            expected[r] = {{"pa801", text("A")},
                           {"pa803", Value::date(Date())},
                           {"pa808", number("1.00")},
                           {"pa815", Value::logical(false)}};
        for (const auto& [r, values] : given)
            for (const auto& [field, value] : values) expected[r][field] = value;
        auto other = newSession();
        Cursor& read = other->use("pa008");
        for (const auto& [r, fields] : expected) {
            read.go(r);
            for (const auto& [field, value] : fields)
                EXPECT_EQ(value, read.value(field)) << r << " " << field;
        }
        // Back to the rows as appended for the next case.
        std::vector<std::pair<long long, FieldValues>> undo;
        for (long long r = 1; r <= 30; ++r)
            undo.push_back({r,
                            {{"pa801", text("A")},
                             {"pa803", Value::date(Date())},
                             {"pa808", number("1.00")},
                             {"pa815", Value::logical(false)}}});
        c.replaceEach(undo);
    }
}

TEST_P(BatchedWritesTest, KeysOfEveryKindAreWrittenWithTheRowsWhoseFieldsTheyRead) {
    // Rows each given new values of fields that tags read: a date key, a
    // wide number's key, a text key and a text key some rows are left out
    // of by the tag's condition; every row is then found by each new key,
    // and by none of the old.
    Cursor& c = session_->createCursor(
        "keyed", TableDecl{"keyed",
                           {FieldDecl::character("name", 10), FieldDecl::numeric("amount", 20, 2),
                            FieldDecl::date("day"), FieldDecl::integer("seq")},
                           {{"KDAY", "day"},
                            {"KAMOUNT", "amount"},
                            {"KNAME", "name"},
                            {"KKEPT", "name", "MOD(seq, 3) <> 0"}}});
    constexpr int kRows = 2300;  // more rows than one statement takes
    const auto nameOf = [](const char* first, int i) {
        return std::string(first) + std::to_string(i);
    };
    const auto amountOf = [](int i, int offset) {
        return number(std::to_string(i + offset) + "." + std::to_string(10 + i % 90));
    };
    std::vector<std::vector<Value>> many;
    for (int i = 1; i <= kRows; ++i)
        many.push_back({text(nameOf("OLD", i)), amountOf(i, 0),
                        Value::date(Date::fromYmd(2020, 1, 1).addDays(i)), Value::integer(i)});
    c.appendRows(many);
    std::vector<std::pair<long long, FieldValues>> writes;
    for (int i = kRows; i >= 1; --i)
        writes.push_back({i,
                          {{"name", text(nameOf("NEW", i))},
                           {"amount", amountOf(i, 100000)},
                           {"day", Value::date(Date::fromYmd(2030, 1, 1).addDays(i))}}});
    {
        Session::Transaction unit(*session_);
        c.replaceEach(writes);
        unit.commit();
    }
    session_->setExact(true);
    for (int i : {1, 2, 3, 1999, 2000, 2001, kRows}) {
        SCOPED_TRACE(i);
        c.setOrder("KDAY");
        ASSERT_TRUE(c.seek(Value::date(Date::fromYmd(2030, 1, 1).addDays(i))));
        EXPECT_EQ(i, c.recno());
        EXPECT_FALSE(c.seek(Value::date(Date::fromYmd(2020, 1, 1).addDays(i))));
        c.setOrder("KAMOUNT");
        ASSERT_TRUE(c.seek(amountOf(i, 100000)));
        EXPECT_EQ(i, c.recno());
        EXPECT_FALSE(c.seek(amountOf(i, 0)));
        c.setOrder("KNAME");
        ASSERT_TRUE(c.seek(text(nameOf("NEW", i))));
        EXPECT_EQ(i, c.recno());
        c.setOrder("KKEPT");
        EXPECT_EQ(i % 3 != 0, c.seek(text(nameOf("NEW", i))));
        EXPECT_FALSE(c.seek(text(nameOf("OLD", i))));
    }
    c.setOrder("KKEPT");
    int kept = 0;
    for (c.goTop(); !c.eof(); c.skip()) {
        EXPECT_NE(0, c.value("seq").asInteger() % 3) << c.recno();
        ++kept;
    }
    EXPECT_EQ(kRows - kRows / 3, kept);
}

INSTANTIATE_TEST_SUITE_P(Backends, BatchedWritesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db
