// Cursors against every backend: seeks, ties, descending walks, deleted rows,
// key changes, end of file, record numbers, EXACT, twins and bad input.
#include "platform/db/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/db/index_reads.h"
#include "platform/db/session_impl.h"
#include "platform/expr/expr.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using CursorTest = BackendTest;

// The record numbers of a walk from the top in the current order.
std::vector<long long> walk(Cursor& c) {
    // The walk moves the cursor and leaves it at end of file, so a test that needs a current row
    // must position again afterwards. An empty or fully hidden table gives an empty vector,
    // because eof() is tested before the first recno().
    std::vector<long long> out;
    for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.recno());
    return out;
}

// Accounts 1..6 of company "01" (with a tie on 2000) and one of company "02".
void fillAccounts(Cursor& gl) {
    // The numbers on the right hold only when the table starts empty. In company and account order
    // these rows read 4, 2, 1, 3, 6, 5: "10" is a prefix of "1000" and sorts first, the two 2000
    // rows tie, and company "02" comes last.
    addAccount(gl, "01", "2000", "Bank");        // 1
    addAccount(gl, "01", "1000", "Cash");        // 2
    addAccount(gl, "01", "2000", "Bank again");  // 3
    addAccount(gl, "01", "10", "Petty cash");    // 4
    addAccount(gl, "02", "1000", "Other cash");  // 5
    addAccount(gl, "01", "3000", "Payables");    // 6
}

// The appended row is current at once, so its fields can be read without a go or seek. padded()
// keeps the field's five-character width while text() drops the trailing blanks.
TEST_P(CursorTest, AppendedRowsReadBackPaddedAndExact) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "Cash", "12.50");
    EXPECT_EQ(1, gl.recno());
    EXPECT_EQ("01   ", gl.padded("gl100"));
    EXPECT_EQ("1000", gl.text("gl101"));
    EXPECT_EQ(Decimal::parse("12.50"), gl.decimal("gl104"));
    EXPECT_FALSE(gl.logical("gl1d8"));
}

// One cursor is taken through a table of seeks, with the EXACT, NEAR and direction settings
// changed between them. What counts is both the answer of seek() and the place it leaves the
// cursor.
TEST_P(CursorTest, SeekFollowsExactNearAndDirection) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    struct Case {
        const char* key;
        bool exact, nearSeek, descending;
        // Kept apart from recno because a near seek can miss and still land on a row: "01   25"
        // ascending returns false yet stands on record 6.
        bool found;
        long long recno;  // 0: end of file
    };
    // Ascending, the keys run 4 (10), 2 (1000), 1 and 3 (2000), 6 (3000), 5 (company "02").
    // Descending runs that list backwards, which is why the tie on 2000 then gives record 3 and
    // the key "01" gives record 6.
    const Case cases[] = {
        {"01   1000", false, false, false, true, 2},
        {"01   10", false, false, false, true, 4},    // prefix: "01   10" before "01   1000"
        {"01   10", true, false, false, true, 4},     // exact: only "01   10" itself
        {"01   100", false, false, false, true, 2},   // prefix of 1000
        {"01   100", true, false, false, false, 0},   // exact: no such key
        {"01   100", true, true, false, false, 2},    // near: the next greater key
        {"01   2000", false, false, false, true, 1},  // ties: the first appended
        {"01   2000", false, false, true, true, 3},   // descending: the last appended
        {"01   25", false, false, false, false, 0},
        {"01   25", false, true, false, false, 6},  // near ascending: 3000
        {"01   25", false, true, true, false, 3},   // near descending: the next smaller, 2000
        {"01 ", false, false, false, true, 4},      // trailing blank of the key counts
        {"01", false, false, false, true, 4},
        {"01", false, false, true, true, 6},
        {"03", false, true, false, false, 0},  // nothing greater: end of file
        {"", false, false, false, true, 4},    // empty key matches the first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.key + "\" exact " + std::to_string(c.exact) +
                     " near " + std::to_string(c.nearSeek) + " desc " +
                     std::to_string(c.descending));
        // The settings change on the session while the cursor stays open, so seek() has to use the
        // values in force at the time of the call.
        session_->setExact(c.exact);
        session_->setNear(c.nearSeek);
        // Direction belongs to the order and not to the seek, so it is set again for each case.
        gl.setOrder("GL001A", c.descending);
        EXPECT_EQ(c.found, gl.seek(c.key));
        EXPECT_EQ(c.found, gl.found());
        EXPECT_EQ(c.recno == 0, gl.eof());
        // At end of file recno() is one past the last record, not 0. The 0 in the table is only a
        // marker and must not be compared.
        if (c.recno) {
            EXPECT_EQ(c.recno, gl.recno());
        }
    }
}

// End of file is a state the cursor can be read in but not written in: fields give blanks, zero
// and false, while replace and a forward skip throw.
TEST_P(CursorTest, FailedSeekLeavesEndOfFileWithEmptyReads) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder(1);
    EXPECT_FALSE(gl.seek("99"));
    EXPECT_TRUE(gl.eof());
    // Six records exist, so the end-of-file position reports 6 + 1.
    EXPECT_EQ(7, gl.recno());
    // The blank is as wide as the field, eight characters for gl101, so code that joins padded
    // fields keeps its column positions.
    EXPECT_EQ(std::string(8, ' '), gl.padded("gl101"));
    EXPECT_EQ(Decimal(), gl.decimal("gl104"));
    EXPECT_FALSE(gl.logical("gl1d8"));
    EXPECT_THROW(gl.replace("gl102", "X"), DbError);
    // Moving forward from end of file is an error, whereas moving back is allowed and is how the
    // next step recovers a current row.
    EXPECT_THROW(gl.skip(1), DbError);
    gl.skip(-1);
    EXPECT_EQ(5, gl.recno());  // from end of file back onto the last row of the order
}

// Ties are broken by record number, and a descending order reverses that too: 1, 3 on account 2000
// becomes 3, 1. Without an order the walk is by record number.
TEST_P(CursorTest, EqualKeysKeepAppendOrderAndDescendingReversesIt) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    EXPECT_EQ((std::vector<long long>{4, 2, 1, 3, 6, 5}), walk(gl));
    gl.setOrder("GL001A", true);
    EXPECT_EQ((std::vector<long long>{5, 6, 3, 1, 2, 4}), walk(gl));
    gl.clearOrder();
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5, 6}), walk(gl));
}

// The table is made long enough that a walk cannot depend on rows fetched once at the start. Both
// the forward walk and the long backward skip must land on the right row.
TEST_P(CursorTest, LongWalksCrossFetchedBlocksBothWays) {
    Cursor& lines = session_->use("gl003");
    // The 1500 appends share one transaction, so they are committed once and not row by row.
    session_->begin();
    for (int i = 0; i < 1500; ++i)
        lines.append({{"gl300", text("01")}, {"gl308", text(std::to_string(1500 - i))}});
    session_->commit();
    lines.setOrder("GL003D");
    long long n = 0;
    std::string previous;
    for (lines.goTop(); !lines.eof(); lines.skip()) {
        std::string key = lines.text("gl308");
        EXPECT_LE(previous, key);
        // The values were appended from 1500 down to 1, so a walk in append order would fail the
        // comparison at once. Keys compare as text: "10" precedes "2".
        previous = key;
        ++n;
    }
    EXPECT_EQ(1500, n);
    lines.goBottom();
    // From row 1500, going back 1499 lands exactly on row 1, which is not yet beginning of file.
    // Only the further step back sets bof().
    lines.skip(-1499);
    EXPECT_FALSE(lines.bof());
    EXPECT_EQ("1", lines.text("gl308"));
    lines.skip(-1);
    EXPECT_TRUE(lines.bof());
    EXPECT_EQ("1", lines.text("gl308"));  // the first row stays current
    // The first step past the top is tolerated and sets bof(); another one from that state throws,
    // mirroring a forward skip at end of file.
    EXPECT_THROW(lines.skip(-1), DbError);
    // The count starts from the first row, which is still current; beginning of file is no extra
    // place before it. Two steps from "1" therefore reach the third key.
    lines.skip(2);
    EXPECT_EQ("100", lines.text("gl308"));  // text order: 1, 10, 100
}

// Reading starts with one field, and others join in the middle of the walk. A field asked for late
// must come from the current row and not from the row where the walk or a fetched block began.
TEST_P(CursorTest, FieldsFirstReadDeepInAWalkReadTheirRow) {
    Cursor& lines = session_->use("gl003");
    session_->begin();
    for (int i = 1; i <= 300; ++i)
        lines.append({{"gl303", number(std::to_string(i))},
                      {"gl306", text("line " + std::to_string(i))},
                      {"gl307", number(std::to_string(i) + ".01")}});
    session_->commit();
    long long i = 0;
    for (lines.goTop(); !lines.eof(); lines.skip()) {
        ++i;
        EXPECT_EQ(Decimal::fromInt(i), lines.decimal("gl303"));
        // This holds at rows 97, 194 and 291, well inside the walk.
        if (i % 97 == 0) {
            // A field this walk has not read yet, and a write beside it.
            EXPECT_EQ("line " + std::to_string(i), lines.text("gl306"));
            // The write goes to a different field than the one just read; the read after it shows
            // that the replace leaves gl306 of the row intact.
            lines.replace("gl307", number("0"));
            EXPECT_EQ("line " + std::to_string(i), lines.text("gl306"));
        }
    }
    EXPECT_EQ(300, i);
    // Row 194 was one of those set to zero (2 * 97) and 195 was not. The pair shows that the write
    // reached its own row and did not spill into the neighbour.
    lines.go(194);
    EXPECT_EQ(Decimal(), lines.decimal("gl307"));
    lines.skip();
    EXPECT_EQ(Decimal::parse("195.01"), lines.decimal("gl307"));
    EXPECT_EQ("line 195", lines.text("gl306"));
}

// The deleted mark hides a row from walks, counts and seeks, but not from go() or recordCount(),
// and not from the cursor already standing on it.
TEST_P(CursorTest, DeletedRowsAreSkippedWhileDeletedIsOn) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    gl.seek("01   1000");
    gl.markDeleted();
    EXPECT_TRUE(gl.isDeleted());
    EXPECT_EQ(2, gl.recno());  // stays current
    gl.go(6);
    gl.markDeleted();
    // Taking records 2 and 6 out of the key order 4, 2, 1, 3, 6, 5 leaves this list.
    EXPECT_EQ((std::vector<long long>{4, 1, 3, 5}), walk(gl));
    EXPECT_EQ(4, gl.count());
    // recordCount() is the size of the table and includes deleted rows, unlike count().
    EXPECT_EQ(6, gl.recordCount());
    EXPECT_FALSE(gl.seek("01   1000"));
    // The marks stay in the table; turning DELETED off merely shows the rows again, in their usual
    // key places.
    session_->setDeleted(false);
    EXPECT_EQ((std::vector<long long>{4, 2, 1, 3, 6, 5}), walk(gl));
    EXPECT_EQ(6, gl.count());
    EXPECT_TRUE(gl.seek("01   1000"));
    // The seek above has just made record 2 current, so that is the row restored. Record 6 keeps
    // its mark, hence five visible rows once DELETED is on again.
    gl.recall();
    session_->setDeleted(true);
    EXPECT_EQ(5, gl.count());
}

// Changing a key moves the current row within the order. Later skips must start from the new
// place, not from the neighbours the row had when it was found.
TEST_P(CursorTest, ReplacedKeyKeepsTheRowCurrentAtItsNewPlace) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    ASSERT_TRUE(gl.seek("01   10"));  // recno 4, first in order
    gl.replace("gl101", "2500");
    EXPECT_EQ(4, gl.recno());
    // With account 2500 the order is 2, 1, 3, 4, 6, 5, so one step forward from record 4 is record
    // 6 and two steps back from there is record 3.
    gl.skip();
    EXPECT_EQ(6, gl.recno());  // after 2500 comes 3000
    gl.skip(-2);
    EXPECT_EQ(3, gl.recno());  // before 2500: the second 2000
    EXPECT_EQ((std::vector<long long>{2, 1, 3, 4, 6, 5}), walk(gl));
}

// The scan goes in key order, and its callback may write to the row it stands on and run other
// counts on the same cursor without losing its place.
TEST_P(CursorTest, ScanVisitsMatchingRowsAndSeesItsOwnReplaces) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    std::vector<long long> seen;
    long long n = gl.scan({"gl100 = '01'", "gl101 < '3'", false}, [&](Cursor& c) {
        seen.push_back(c.recno());
        c.replace("gl104", number("1.25"));
        // Accounts 1000 exist in both companies, records 2 and 5, so the answer 2 also shows that
        // the scan's own conditions do not narrow the inner count.
        EXPECT_EQ(2, c.count("gl101 = '1000'"));  // a count inside leaves the scan alone
    });
    EXPECT_EQ(4, n);
    // Record 6 is left out because '3000' is not less than '3', and record 5 because its company
    // is "02".
    EXPECT_EQ((std::vector<long long>{4, 2, 1, 3}), seen);
    auto paid = [](const Cursor& c) { return c.decimal("gl104") == Decimal::parse("1.25"); };
    EXPECT_EQ(4, gl.count(paid));
    // locate() begins at the top of the order whatever came before, so it finds record 4 first;
    // continueLocate() goes on from there to record 2.
    EXPECT_TRUE(gl.locate(paid));
    EXPECT_EQ(4, gl.recno());
    EXPECT_TRUE(gl.continueLocate());
    EXPECT_EQ(2, gl.recno());
    // A locate without a match ends like a failed seek, at end of file.
    EXPECT_FALSE(gl.locate("gl102 = 'Nothing'"));
    EXPECT_TRUE(gl.eof());
}

// A filter can be a condition text or a C++ predicate, and both must show the same rows. Setting a
// filter replaces the previous one; they do not add up.
TEST_P(CursorTest, FiltersHideRowsWhetherCompiledOrTestedRowByRow) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setOrder("GL001A");
    gl.setFilter("gl101 = '1000'");
    EXPECT_EQ((std::vector<long long>{2, 5}), walk(gl));
    gl.setFilter([](const Cursor& c) { return c.text("gl101") == "1000"; });
    EXPECT_EQ((std::vector<long long>{2, 5}), walk(gl));
    EXPECT_EQ(2, gl.count());
    gl.setFilter("LEN(TRIM(gl102)) > 8");  // no SQL form: tested row by row
    // "Petty cash", "Bank again" and "Other cash" have ten characters each. "Payables" has exactly
    // eight and fails the comparison.
    EXPECT_EQ((std::vector<long long>{4, 3, 5}), walk(gl));
    gl.clearFilter();
    EXPECT_EQ(6, gl.count());
}

// With EXACT off, = matches when the field begins with the text; with it on, the whole value must
// agree.
TEST_P(CursorTest, ExactDecidesTextEqualityInFilters) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.setFilter("gl101 = '10'");
    EXPECT_EQ(3, gl.count());  // 1000, 10, 1000 with EXACT off
    // The filter is not set again here, so the same condition has to follow the changed setting:
    // only account 10 is left of the three.
    session_->setExact(true);
    EXPECT_EQ(1, gl.count());
    // Trailing blanks do not matter to ==, so '10  ' still equals account 10, and 1000 stays out.
    gl.setFilter("gl101 == '10  '");
    EXPECT_EQ(1, gl.count());
}

// A filter comparing a key's fields joined by + with a text is bounded by
// that key's index; the rows it shows, in order and count, are those the
// same condition tested row by row shows.
TEST_P(CursorTest, FiltersOnAKeysJoinedFieldsShowTheRowsOfTheRowByRowTest) {
    // The predicate walk gives the expected result and the condition walk must reproduce it, so no
    // record numbers are listed for the combinations.
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    addAccount(gl, "0a", "1000", "Lower company");  // 7
    // The trailing blank vanishes in the padded field, so this row has the same key as record 2
    // and adds a tie.
    addAccount(gl, "01", "1000 ", "Padded");        // 8
    addAccount(gl, "01", "100", "Deleted");         // 9
    gl.markDeleted();
    // The list mixes conditions that fit the key's leading fields with ones that do not: fields in
    // the opposite order, UPPER around a field, an OR of two keys, and a third field joined after
    // the key's own.
    const char* conditions[] = {
        "gl100+gl101 == '01   2000'",
        "gl100+gl101 = '01   10'",
        "gl100+gl101 = '01'",
        "gl100+gl101 == '01   1000    '",
        "gl100+gl101 = '01   100'",
        "gl100+gl101 == '01   1000' OR gl100+gl101 == '02   1000'",
        "UPPER(gl100)+gl101 == '0A   1000'",
        "UPPER(gl100) == '0A'",
        "gl101+gl100 == '1000    01'",
        "gl100+gl101+gl102 == '01   10      Petty cash'",
    };
    // The empty tag stands for record-number order, so the conditions are also tried when their
    // rows are not walked in key order.
    for (const char* tag : {"GL001A", ""}) {
        if (*tag)
            gl.setOrder(tag);
        else
            gl.clearOrder();
        for (const char* text : conditions) {
            // The expression is bound to the cursor itself, so test() reads whichever row is
            // current and the predicate can ignore its argument. It is shared because the filter
            // stored in the cursor holds a copy of the lambda and may outlive this iteration.
            const auto tested = std::make_shared<expr::BoundExpression>(
                expr::Expression::parse(text, gl.settings()).bind(gl));
            for (bool exact : {false, true}) {
                for (bool deleted : {true, false}) {
                    SCOPED_TRACE(std::string(text) + (exact ? " exact" : "") +
                                 (deleted ? "" : " deleted shown") + " order " + tag);
                    session_->setExact(exact);
                    session_->setDeleted(deleted);
                    // The row-by-row filter must be set and walked first; the next setFilter
                    // replaces it.
                    gl.setFilter([tested](const Cursor&) { return tested->test(); });
                    const std::vector<long long> expected = walk(gl);
                    gl.setFilter(Condition(text));
                    EXPECT_EQ(expected, walk(gl));
                    EXPECT_EQ((long long)expected.size(), gl.count());
                }
            }
        }
    }
    // The loops end with EXACT on, deleted rows shown and no order, so these are put back before
    // the final check with fixed numbers.
    session_->setExact(false);
    session_->setDeleted(true);
    gl.setOrder("GL001A");
    gl.setFilter(Condition("gl100+gl101 = '01   10'"));
    // Record 4 holds "10"; records 2 and 8 tie on "1000" and come in record order. Record 9,
    // account "100", would stand between them and record 4 if it were not deleted.
    EXPECT_EQ((std::vector<long long>{4, 2, 8}), walk(gl));
}

// Keys need not be text. Numbers and dates sort by value, a seek takes a value of the key's own
// type, and a tag can cover only part of the rows.
TEST_P(CursorTest, NumberDateAndExpressionKeysSeekTheirValues) {
    Cursor& lines = session_->use("gl003");
    lines.append({{"gl301", text("1000")}, {"gl307", number("10.00")}, {"gl304", day(2024, 3, 1)}});
    lines.append(
        {{"gl301", text("2000")}, {"gl307", number("-5.50")}, {"gl304", day(2024, 1, 15)}});
    lines.append({{"gl301", text("3000")}, {"gl307", number("10")}, {"gl304", day(2023, 12, 31)}});
    lines.setOrder("GL003P");
    // The negative amount comes first. 10.00 and 10 are the same number, so records 1 and 3 tie
    // and keep their append order.
    EXPECT_EQ((std::vector<long long>{2, 1, 3}), walk(lines));
    EXPECT_TRUE(lines.seek(Decimal::parse("10")));
    EXPECT_EQ(1, lines.recno());
    // The sought number is not rounded to fit a key: 10.001 does not find 10.00.
    EXPECT_FALSE(lines.seek(Decimal::parse("10.001")));
    session_->setNear(true);
    // No key equals -1, so the answer is false, but with NEAR on the cursor stops at the next
    // greater amount, the 10.00 of record 1.
    EXPECT_FALSE(lines.seek(Decimal::parse("-1")));
    EXPECT_EQ(1, lines.recno());
    // Text is refused on a numeric key instead of being converted.
    EXPECT_THROW(lines.seek("10"), DbError);
    lines.setOrder("GL003T");
    EXPECT_EQ((std::vector<long long>{3, 2, 1}), walk(lines));
    EXPECT_TRUE(lines.seek(Date::fromYmd(2024, 1, 15)));
    EXPECT_EQ(2, lines.recno());
    lines.setOrder("GL003F");  // FOR gl307 > 0: the negative line is not in the tag
    // Records 1 and 3 have positive amounts. Both the walk and the count are limited to the rows
    // the tag covers.
    EXPECT_EQ((std::vector<long long>{1, 3}), walk(lines));
    EXPECT_EQ(2, lines.count());
}

// The key of this tag ignores case, so "BE" finds "beta". A stored key has to be computed anew
// when the field it is built from changes.
TEST_P(CursorTest, ExpressionKeysFollowTheirFields) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1", "zeta");
    addAccount(gl, "01", "2", "Alpha");
    addAccount(gl, "01", "3", "beta");
    gl.setOrder("GL001N");
    EXPECT_EQ((std::vector<long long>{2, 3, 1}), walk(gl));
    EXPECT_TRUE(gl.seek("BE"));
    EXPECT_EQ(3, gl.recno());
    // Record 3 is current from the seek. "aaa" then sorts before "Alpha", which it would not do if
    // the letters were compared as they are, since a capital A has the lower code.
    gl.replace("gl102", "aaa");
    EXPECT_EQ((std::vector<long long>{3, 2, 1}), walk(gl));
}

// Deleting a row does not free its number; pack() closes the gaps and zap() starts again from 1.
// Both need the exclusive open mode used here.
TEST_P(CursorTest, RecordNumbersGrowInAppendOrderUntilPack) {
    Cursor& gl = session_->use("gl001", "", OpenMode::Exclusive);
    fillAccounts(gl);
    gl.go(2);
    gl.markDeleted();
    gl.go(5);
    gl.markDeleted();
    addAccount(gl, "01", "4000", "Sales");
    // Records 2 and 5 are only marked, so the new row gets 7 and does not reuse a number.
    EXPECT_EQ(7, gl.recno());
    gl.pack();
    // The survivors 1, 3, 4, 6 and 7 are renumbered 1 to 5 with their sequence kept, so account
    // 3000 moves from record 6 to record 4.
    EXPECT_EQ(5, gl.recordCount());
    std::vector<std::string> accounts;
    for (gl.goTop(); !gl.eof(); gl.skip())
        accounts.push_back(gl.text("gl101") + "@" + std::to_string(gl.recno()));
    EXPECT_EQ((std::vector<std::string>{"2000@1", "2000@2", "10@3", "3000@4", "4000@5"}), accounts);
    gl.setOrder("GL001A");
    // The index has to lead to the new numbers after the pack, not to the old ones.
    EXPECT_TRUE(gl.seek("01   3000"));
    EXPECT_EQ(4, gl.recno());
    addAccount(gl, "01", "5000", "Costs");
    EXPECT_EQ(6, gl.recno());
    gl.zap();
    EXPECT_EQ(0, gl.recordCount());
    EXPECT_TRUE(gl.eof());
    addAccount(gl, "01", "1000", "Cash");
    EXPECT_EQ(1, gl.recno());
}

// The order reads keys stored beside the row, so damaged keys make a seek miss although the data
// is sound. reindex() computes them again from the fields.
TEST_P(CursorTest, ReindexRebuildsKeysFromTheRows) {
    Cursor& gl = session_->use("gl001", "", OpenMode::Exclusive);
    fillAccounts(gl);
    // Damage every key behind the engine's back, as a crashed tool might.
    for (const auto& conn : session_->impl().connections)
        if (conn->tables.count("gl001"))
            conn->connection->exec("UPDATE gl001 SET _tag_gl001a = 'x'");
    gl.setOrder("GL001A");
    // All stored keys are now 'x', so nothing begins with the sought key.
    EXPECT_FALSE(gl.seek("01   1000"));
    gl.reindex();
    EXPECT_TRUE(gl.seek("01   1000"));
    EXPECT_EQ((std::vector<long long>{4, 2, 1, 3, 6, 5}), walk(gl));
    // A cursor created like another one also has its tags, which is what lets setOrder and seek
    // work on the copy.
    Cursor& copy = session_->createCursorLike("glcopy", gl);
    // Record 2 is the row with account 1000, the key looked for in the copy.
    gl.go(2);
    copy.appendFrom(gl);
    copy.setOrder("GL001A");
    EXPECT_TRUE(copy.seek("01   1000"));
}

// The table is opened in the default shared mode, so the four maintenance calls must fail before
// they touch any row.
TEST_P(CursorTest, PackZapAndReindexNeedExclusiveUse) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    // The operations are called through member pointers, and the error is caught by hand because
    // the number is checked as well as the type.
    for (auto op : {&Cursor::pack, &Cursor::zap, &Cursor::reindex, &Cursor::packMemo}) {
        try {
            (gl.*op)();
            ADD_FAILURE() << "maintenance on a shared table";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kExclusiveRequired, e.number());
        }
    }
    // pack() and zap() would shrink the table, so an unchanged count shows that the refusal came
    // first.
    EXPECT_EQ(6, gl.recordCount());
}

// Packing memos must keep a text with a line break and an empty one, each still attached to its
// own record.
TEST_P(CursorTest, PackMemoUnderExclusiveUseKeepsEveryMemo) {
    {
        Cursor& cu = session_->use("cu001");
        cu.append({{"cu100", text("01")}, {"cu101", text("A")}, {"cu1m1", text("first\nnote")}});
        cu.append({{"cu100", text("01")}, {"cu101", text("B")}, {"cu1m1", text("")}});
        // The shared use is closed before the table is opened exclusively. The inner block ends
        // here as well, so the reference to the closed cursor cannot be used later.
        session_->close("cu001");
    }
    Cursor& cu = session_->use("cu001", {}, OpenMode::Exclusive);
    cu.packMemo();
    cu.go(1);
    EXPECT_EQ("first\nnote", cu.text("cu1m1"));
    cu.go(2);
    EXPECT_EQ("", cu.text("cu1m1"));
    EXPECT_EQ(2, cu.recordCount());
}

// These are the limits of movement: an empty table, a record number out of range, one step before
// the first row and a long step past the last.
TEST_P(CursorTest, GoAndSkipAtTheEdges) {
    Cursor& gl = session_->use("gl001");
    // On an empty table the top is already end of file, and recno() gives 0 + 1.
    gl.goTop();
    EXPECT_TRUE(gl.eof());
    EXPECT_EQ(1, gl.recno());
    fillAccounts(gl);
    gl.go(3);
    EXPECT_EQ("Bank again", gl.text("gl102"));
    // 7 is what recno() reports at end of file, but it is not a record, so go() refuses it.
    EXPECT_THROW(gl.go(7), DbError);
    EXPECT_EQ(3, gl.recno());  // a failed go leaves the pointer
    gl.goTop();
    gl.skip(-1);
    EXPECT_TRUE(gl.bof());
    EXPECT_EQ(1, gl.recno());
    // A forward move clears bof() and starts from record 1, which stayed current, so it reaches
    // record 2.
    gl.skip();
    EXPECT_FALSE(gl.bof());
    EXPECT_EQ(2, gl.recno());
    // From record 2 only four rows follow. Skipping further than that stops at end of file without
    // an error; only a skip that starts there throws.
    gl.skip(10);
    EXPECT_TRUE(gl.eof());
    EXPECT_EQ(7, gl.recno());
}

// A row's place is the number of visible rows before it in the order in
// force, whichever way the order runs and however the filter is tested.
TEST_P(CursorTest, PositionCountsTheVisibleRowsBeforeTheCurrentOne) {
    // Positions count from zero. The expected value is the row's index in a walk under the same
    // order and filter.
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    gl.go(5);
    gl.markDeleted();
    struct Case {
        const char* tag;  // empty: record-number order
        bool descending;
        const char* filter;
        // When this is set, the text in filter only labels the case and selects one of the
        // predicates below.
        bool byPredicate;  // the filter tested row by row
    };
    const Case cases[] = {
        {"", false, "", false},
        {"GL001A", false, "", false},
        {"GL001A", true, "", false},
        {"GL001A", false, "gl100 = '01'", false},
        {"GL001A", true, "gl100 = '01'", true},
        {"", false, "gl101 <> '10'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.descending ? " desc " : " ") + c.filter +
                     (c.byPredicate ? " row by row" : ""));
        if (*c.tag)
            gl.setOrder(c.tag, c.descending);
        else
            gl.clearOrder();
        // A filter naming gl100 is turned into the padded company, since the predicate compares
        // with padded(), which keeps all five characters.
        const std::string company = std::string(c.filter).find("gl100") != std::string::npos
                                        ? "01   "
                                        : std::string();
        if (!*c.filter) {
            gl.clearFilter();
        } else if (c.byPredicate && !company.empty()) {
            // The company is captured by value because the cursor keeps the filter beyond this
            // block.
            gl.setFilter([company](const Cursor& r) { return r.padded("gl100") == company; });
        } else if (c.byPredicate) {
            gl.setFilter([](const Cursor& r) { return r.text("gl101") != "10"; });
        } else {
            gl.setFilter(c.filter);
        }
        const std::vector<long long> rows = walk(gl);
        for (size_t i = 0; i < rows.size(); ++i) {
            gl.go(rows[i]);
            EXPECT_EQ(static_cast<long long>(i), gl.position()) << "record " << rows[i];
            EXPECT_EQ(rows[i], gl.recno());  // the pointer stays
        }
        // Stepping off the last row leads to end of file, whose position equals the number of
        // visible rows.
        gl.goBottom();
        gl.skip();
        EXPECT_EQ(static_cast<long long>(rows.size()), gl.position());
    }
    // A hidden row counts the rows before its place.
    gl.clearFilter();
    // The last case left the table in record-number order, so the key order has to be set again.
    // go() then reaches record 5 although it is hidden.
    gl.setOrder("GL001A");
    gl.go(5);  // deleted, "02   1000": after every "01" row
    EXPECT_EQ(5, gl.position());
}

// keysHolding() searches for a text inside the keys that begin with a prefix, ignoring case, and
// returns record numbers without moving the cursor. It gives no value at all when the order or
// filter rules out an answer from the index.
TEST_P(CursorTest, KeysHoldingATextAreFoundInTheIndexInKeyOrder) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    addAccount(gl, "01", "ab10", "Lower case");  // 7
    // The percent sign must be taken literally: were it a wildcard, searching "A%B" would also
    // return record 9, "axb".
    addAccount(gl, "01", "a%b", "Percent");      // 8
    addAccount(gl, "01", "axb", "Any letter");   // 9
    addAccount(gl, "01", "\u017Fx", "Long s");     // 10: its capital is an ASCII S
    gl.go(6);
    gl.markDeleted();
    gl.setOrder("GL001A");
    gl.go(4);
    using Rows = std::vector<long long>;
    // after names a record to continue from, in key order and not by number. With after = 1 the
    // answer is 3, 6: record 2 has a higher number but an earlier key. A limit of 2 cuts 2, 1, 3,
    // 6 down to 2, 1.
    const struct {
        const char* prefix;
        const char* text;
        long long after;
        int limit;
        Rows expected;
    } cases[] = {
        // In key order, equal keys in record order; the deleted row 6 is the
        // caller's to test; the other company's row 5 is outside the prefix.
        {"01   ", "000", 0, 10, {2, 1, 3, 6}}, {"01   ", "000", 1, 10, {3, 6}},
        {"01   ", "000", 0, 2, {2, 1}},        {"01   ", "B1", 0, 10, {7}},
        {"01   ", "A%B", 0, 10, {8}},          {"", "1000", 0, 10, {2, 5}},
        {"01   ", "9999", 0, 10, {}},          {"01   ", "SX", 0, 10, {10}},
        {"01   ", "\u017FX", 0, 10, {10}},     {"01   ", "b1", 0, 10, {7}},
        {"01   ", "Xb", 0, 10, {9}},
    };
    for (const auto& c : cases) {
        // An empty list, as for "9999", means that nothing matched; a missing value means the
        // question was not answered. Callers must keep the two apart.
        const std::optional<Rows> found = gl.keysHolding(c.prefix, c.text, c.after, c.limit);
        ASSERT_TRUE(found.has_value()) << c.text;
        EXPECT_EQ(c.expected, *found) << c.prefix << "/" << c.text << " after " << c.after;
    }
    EXPECT_EQ(4, gl.recno());  // the pointer stays
    // Keys the index does not hold as they are, or read in another way.
    gl.setOrder("GL001A", true);
    // Three things make the index unusable here: a descending order, a key that is not the plain
    // field text, and a filter that exists only as a C++ predicate.
    EXPECT_FALSE(gl.keysHolding("01   ", "000", 0, 10).has_value());
    gl.setOrder("GL001N");
    EXPECT_FALSE(gl.keysHolding("", "CASH", 0, 10).has_value());
    gl.setOrder("GL001A");
    gl.setFilter([](const Cursor& r) { return r.text("gl101") != "10"; });
    EXPECT_FALSE(gl.keysHolding("01   ", "000", 0, 10).has_value());
}

// A width of 0 counts the rows under the prefix; any other width used here counts the distinct
// beginnings of that many characters among their keys. Deleted rows are left out.
TEST_P(CursorTest, KeyCountCountsTheRowsOrTheKeyBeginningsOfAPrefixInTheIndex) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    addAccount(gl, "01", "2001", "Bank too");  // 7
    gl.go(6);
    gl.markDeleted();
    gl.setOrder("GL001A", true);  // the direction plays no part
    gl.go(4);
    const struct {
        const char* prefix;
        int width;
        long long expected;
    } cases[] = {
        // "01" holds 1000, 10, 2000 twice and 2001; 3000 is deleted.
        {"01   ", 0, 5}, {"01   ", 9, 4}, {"01   ", 8, 3}, {"01   2", 0, 3}, {"01   2", 8, 1},
        {"01   20", 9, 2}, {"", 0, 6},    {"", 5, 2},       {"03", 0, 0},
    };
    // no comment
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, keyCount(gl, c.prefix, c.width)) << c.prefix << "/" << c.width;
    EXPECT_EQ(4, gl.recno());  // the pointer stays
    gl.setFilter("gl102 = 'Bank'");  // compiled: counted in the same query
    // With EXACT off the filter also takes "Bank again" and "Bank too", which makes three rows.
    // Leaving out the width counts rows.
    EXPECT_EQ(3, keyCount(gl, "01   "));
    gl.setFilter([](const Cursor& r) { return r.text("gl101") != "10"; });
    // A predicate cannot be counted in the index, so there is no value, which differs from a count
    // of 0 as for prefix "03".
    EXPECT_FALSE(keyCount(gl, "01   ").has_value());
    gl.clearFilter();
    gl.setOrder("GL001N");
    EXPECT_FALSE(keyCount(gl, "").has_value());
}

// Several prefixes are answered in one call: one list of rows per prefix, in the order asked, with
// the requested fields attached. The cursor stays where it is.
TEST_P(CursorTest, RowsOfManyKeyBeginningsAreReadTogetherInIndexOrder) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    addAccount(gl, "01", "2001", "Bank too");  // 7
    addAccount(gl, "01", "9\"\\,{", "Quoted");    // 8: a key a list must quote
    addAccount(gl, "01", "9\"\\", "Quoted too");  // 9
    gl.go(6);
    gl.markDeleted();
    gl.setOrder("GL001A");
    gl.go(5);
    // Reduces the rows to their record numbers, so that contents and order can be compared with
    // the tables below.
    const auto recnos = [](const std::vector<Cursor::KeyedRow>& rows) {
        std::vector<long long> out;
        for (const Cursor::KeyedRow& r : rows) out.push_back(r.recno);
        return out;
    };
    using R = std::vector<long long>;
    // Overlapping prefixes are answered independently, so records 1 and 3 appear under both "01
    // 2000" and "01   200". The empty prefix gives no rows here, whereas keyCount() takes it to
    // mean the whole index.
    const struct {
        const char* prefix;
        R rows;
    } beginnings[] = {
        {"01   2000", {1, 3}},  // ties in record order
        {"01   200", {1, 3, 7}},
        {"01   10", {4, 2}},  // index order: "10" before "1000"
        {"01   10  ", {4}},   // the blanks count: "1000" does not begin so
        {"01   3000", {}},    // deleted
        {"03", {}},
        {"01   2000", {1, 3}},  // asked twice: both answered
        {"", {}},
        {"01   9\"\\", {9, 8}},
        {"01   9\"\\,{", {8}},
    };
    std::vector<std::string> prefixes;
    for (const auto& b : beginnings) prefixes.push_back(b.prefix);
    const auto found = rowsOfPrefixes(gl, prefixes, {"gl102"});
    ASSERT_TRUE(found.has_value());
    // The sizes must agree before the loop below indexes both lists with the same i.
    ASSERT_EQ(prefixes.size(), found->size());
    for (size_t i = 0; i < prefixes.size(); ++i)
        EXPECT_EQ(beginnings[i].rows, recnos((*found)[i])) << "\"" << prefixes[i] << "\"";
    // This is the second row of the first prefix, record 3. The value may carry trailing blanks,
    // so only the ten characters of the name are compared.
    EXPECT_EQ("Bank again", (*found)[0][1].values[0].asString().substr(0, 10));
    EXPECT_EQ(5, gl.recno());  // the pointer stays
    // With a limit, each prefix's first rows in index order.
    const struct {
        std::vector<std::string> prefixes;
        size_t limit;
        std::vector<R> rows;
    } limited[] = {
        {{"01   200", "01   2000", "01   200"}, 2, {{1, 3}, {1, 3}, {1, 3}}},
        {{"01   9\"\\", "01   10", "01   3000", "03"}, 1, {{9}, {4}, {}, {}}},
        {{"01   200"}, 5, {{1, 3, 7}}},
    };
    for (const auto& l : limited) {
        // The limit applies to each prefix separately: asking for "01   200" twice with limit 2
        // gives 1, 3 both times. A limit above the number of rows, 5 against 3, changes nothing.
        const auto rows = rowsOfPrefixes(gl, l.prefixes, {"gl102"}, l.limit);
        ASSERT_TRUE(rows.has_value());
        std::vector<R> got;
        for (const auto& r : *rows) got.push_back(recnos(r));
        EXPECT_EQ(l.rows, got) << l.prefixes[0] << " limit " << l.limit;
    }
    EXPECT_EQ("Bank again",
              (*rowsOfPrefixes(gl, {"01   2000"}, {"gl102"}, 2))[0][1].values[0].asString().substr(
                  0, 10));
    // Deleted rows are read while DELETED is off.
    session_->setDeleted(false);
    // Record 6 is the deleted account 3000. An empty field list is allowed and still yields the
    // record numbers.
    EXPECT_EQ((R{6}), recnos((*rowsOfPrefixes(gl, {"01   3"}, {}))[0]));
    session_->setDeleted(true);
    gl.setOrder("GL001N");
    EXPECT_FALSE(rowsOfPrefixes(gl, {"01"}, {}).has_value());
}

// Rows under a prefix are grouped by the first characters of their key, and each group reports its
// row count and the sum of one numeric field.
TEST_P(CursorTest, KeyGroupSumsCountAndSumEachKeyBeginningOfAPrefix) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "2000", "Bank", "10.25");     // 1
    addAccount(gl, "01", "1000", "Cash", "-3.00");     // 2
    addAccount(gl, "01", "2000", "Bank", "1.75");      // 3
    addAccount(gl, "01", "10", "Petty", "4.00");       // 4
    addAccount(gl, "02", "1000", "Other", "100.00");   // 5
    addAccount(gl, "01", "2001", "Bank too", "0.50");  // 6
    addAccount(gl, "01", "3000", "Gone", "7.00");      // 7
    gl.go(7);
    gl.markDeleted();
    gl.setOrder("GL001A");
    gl.go(2);
    // Writes each group as one string, and "none" when no value came back, so that a refusal
    // cannot pass for an empty result.
    const auto groups = [&](std::string_view prefix, int width) {
        std::vector<std::string> out;
        const auto found = keyGroupSums(gl, prefix, width, "gl104");
        if (!found) return std::vector<std::string>{"none"};
        for (const KeyGroupSum& g : *found)
            out.push_back("[" + g.key + "] " + std::to_string(g.rows) + " " + g.sum.toString());
        return out;
    };
    using S = std::vector<std::string>;
    // Width 6 takes in the first digit of the account. Group 1 is 4.00 - 3.00 = 1.00 over two
    // rows; group 2 is 10.25 + 1.75 + 0.50 = 12.50 over three. The deleted 3000 forms no group.
    EXPECT_EQ((S{"[01   1] 2 1.00", "[01   2] 3 12.50"}), groups("01   ", 6));
    EXPECT_EQ((S{"[01   10  ] 1 4.00", "[01   1000] 1 -3.00"}), groups("01   1", 9));
    EXPECT_EQ((S{"[01   2000] 2 12.00", "[01   2001] 1 0.50"}), groups("01   20", 9));
    EXPECT_EQ((S{"[01] 5 13.50", "[02] 1 100.00"}), groups("", 2));
    EXPECT_EQ(S{}, groups("03", 5));
    EXPECT_EQ(2, gl.recno());        // the pointer stays
    gl.setFilter("gl102 = 'Bank'");  // compiled: tested in the same query
    // The filter leaves no row with an account beginning with 1, and a group without rows is
    // absent, not listed with zero.
    EXPECT_EQ((S{"[01   2] 3 12.50"}), groups("01   ", 6));
    gl.setFilter([](const Cursor& r) { return r.text("gl101") != "10"; });
    EXPECT_FALSE(keyGroupSums(gl, "01", 5, "gl104").has_value());
    gl.clearFilter();
    EXPECT_FALSE(keyGroupSums(gl, "01", 5, "gl102").has_value());  // not a number
    gl.setOrder("GL001N");
    EXPECT_FALSE(keyGroupSums(gl, "", 5, "gl104").has_value());
}

// Here the groups come from field values instead of key beginnings, and each one also carries the
// greatest key among its rows.
TEST_P(CursorTest, FieldGroupSumsGroupAPrefixByFieldValuesWithTheirLastKey) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "2000", "Bank", "10.25");    // 1
    addAccount(gl, "01", "1000", "Cash", "-3.00");    // 2
    addAccount(gl, "01", "2500", "Bank", "1.75");     // 3
    addAccount(gl, "01", "10", "Petty", "4.00");      // 4
    addAccount(gl, "02", "1000", "Bank", "100.00");   // 5
    addAccount(gl, "01", "3000", "Gone", "7.00");     // 6
    addAccount(gl, "01", "2600", "Bank", "1.75");     // 7
    gl.go(6);
    gl.markDeleted();
    gl.setOrder("GL001A");
    gl.go(2);
    const auto groups = [&](std::string_view prefix, const std::vector<std::string>& by) {
        std::vector<std::string> out;
        const auto found = fieldGroupSums(gl, prefix, by, "gl104");
        if (!found) return std::vector<std::string>{"none"};
        for (const FieldGroupSum& g : *found) {
            std::string text;
            // Group values can be text or numbers; text loses its padding so that the expected
            // strings stay short.
            for (const Value& v : g.values)
                text += "[" +
                        (v.isText() ? std::string(utf8::trimRight(v.asString()))
                                    : v.asDecimal().toString()) +
                        "]";
            out.push_back(text + " " + std::to_string(g.rows) + " " + g.sum.toString() + " " +
                          std::string(utf8::trimRight(g.lastKey)));
        }
        // Sorting makes the comparison independent of the sequence in which the groups are
        // returned.
        std::sort(out.begin(), out.end());
        return out;
    };
    using S = std::vector<std::string>;
    // Bank gathers accounts 2000, 2500 and 2600: 10.25 + 1.75 + 1.75 = 13.75, with 2600 as its
    // last key.
    EXPECT_EQ((S{"[Bank] 3 13.75 01   2600", "[Cash] 1 -3.00 01   1000",
                 "[Petty] 1 4.00 01   10"}),
              groups("01", {"gl102"}));
    // With the amount as second grouping field, the two 1.75 rows merge into one group of 3.50 and
    // the 10.25 row stands alone.
    EXPECT_EQ((S{"[Bank][1.75] 2 3.50 01   2600", "[Bank][10.25] 1 10.25 01   2000"}),
              groups("01   2", {"gl102", "gl104"}));
    EXPECT_EQ(S{}, groups("03", {"gl102"}));
    EXPECT_EQ(2, gl.recno());  // the pointer stays
    gl.setFilter("gl102 = 'Bank'");  // compiled: tested in the same query
    EXPECT_EQ((S{"[Bank] 1 100.00 02   1000"}), groups("02", {"gl102"}));
    gl.setFilter([](const Cursor& r) { return r.text("gl101") != "10"; });
    EXPECT_EQ(S{"none"}, groups("01", {"gl102"}));
    gl.clearFilter();
    EXPECT_FALSE(fieldGroupSums(gl, "01", {"gl102"}, "gl102").has_value());  // not a number
    gl.setOrder("GL001N");
    EXPECT_FALSE(fieldGroupSums(gl, "", {"gl102"}, "gl104").has_value());
}

// This test is about cost, not content: reading all fields on each row must not cause a separate
// fetch per field or per row.
TEST_P(CursorTest, AWalkReadingEveryFieldOfEachRowFetchesBlocksHoldingThemAll) {
    Cursor& gl = session_->use("gl001");
    for (int i = 0; i < 300; ++i)
        addAccount(gl, "01", std::to_string(1000 + i), "Account " + std::to_string(i),
                   std::to_string(i) + ".00");
    // The walk is done by a cursor opened afresh under another alias, not by the one that appended
    // the rows.
    session_->close("gl001");
    Cursor& walker = session_->use("gl001", "walker");
    walker.setOrder("GL001A");
    // The counter is read before the seek, so the statements of the seek are part of the measured
    // total.
    const backend::RoundTrips before = backend::roundTrips();
    int rows = 0;
    for (walker.seek("01"); !walker.eof(); walker.skip()) {
        for (const FieldDecl& f : walker.structure().fields) walker.value(f.name);
        ++rows;
    }
    const backend::RoundTrips after = backend::roundTrips();
    EXPECT_EQ(300, rows);
    // On a server: the first row read whole, then blocks of 16, 64, 256 and
    // the rest, not a row and a block for each field in turn.
    EXPECT_LE(after.statements - before.statements, 8u);
}

// Two aliases of one table have their own order and record pointer but share the data.
TEST_P(CursorTest, SecondAliasOfATableWalksOnItsOwnAndSeesWrites) {
    Cursor& gl = session_->use("gl001");
    fillAccounts(gl);
    Cursor& glx = session_->use("gl001", "gl001x");
    glx.setOrder("GL001A", true);
    gl.go(2);
    glx.goTop();
    EXPECT_EQ(5, glx.recno());
    EXPECT_EQ(2, gl.recno());
    // Both cursors stand on record 2 before the write, so the second one must not go on showing a
    // value it held from earlier.
    glx.go(2);
    gl.replace("gl102", "Petty");
    EXPECT_EQ("Petty", glx.text("gl102"));
    // Aliases are compared without regard to case, so "GL001X" clashes with the open "gl001x".
    EXPECT_THROW(session_->use("gl001", "GL001X"), DbError);
}

// The field names differ between the two tables (pa802 against pa902), so the copy can only match
// fields by their position.
TEST_P(CursorTest, TwinTablesCopyRowsByPosition) {
    Cursor& current = session_->use("pa008");
    Cursor& history = session_->use("pa009");
    current.append({{"pa800", text("01")},
                    {"pa802", text("001234")},
                    {"pa803", day(2023, 5, 1)},
                    {"pa808", number("123.45")},
                    {"pa815", Value::logical(true)}});
    history.appendFrom(current);
    EXPECT_EQ("001234", history.text("pa902"));
    EXPECT_EQ(Date::fromYmd(2023, 5, 1), history.date("pa903"));
    EXPECT_EQ(Decimal::parse("123.45"), history.decimal("pa908"));
    EXPECT_TRUE(history.logical("pa915"));
    // The copied row must also be entered in the target's own index, which this seek relies on.
    history.setOrder("pa009b");
    EXPECT_TRUE(history.seek("001234"));
    Cursor& accounts = session_->use("gl001");
    // Where the types at the same position do not fit, the copy is refused as a whole, and the
    // count of 0 shows that no partial row remains.
    EXPECT_THROW(accounts.appendFrom(current), DbError);  // C(5) then D into C fields
    EXPECT_EQ(0, accounts.recordCount());
}

// Each bad value is tried in a replace and in an append, together with a valid field, to show that
// the valid part is not written either.
TEST_P(CursorTest, BadValuesAreRefusedAndWriteNothing) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "Cash", "1.00");
    struct Case {
        const char* field;
        Value value;
        int error;
    };
    // The nine characters for gl101 exceed its width of eight. In gl104, 1234567890.13 fits, as
    // shown below, but the minus sign of -1234567890.00 needs one place more. The text with a zero
    // byte is built with its length, since it would otherwise end at "x".
    const Case cases[] = {
        {"gl999", text("x"), err::kFieldNotFound},
        {"gl101", number("1"), err::kDataTypeMismatch},
        {"gl104", text("1"), err::kDataTypeMismatch},
        {"gl1d8", text("T"), err::kDataTypeMismatch},
        {"gl101", text("123456789"), err::kStringTooLong},
        {"gl102", text(std::string("x\0y", 3)), err::kDataTypeMismatch},
        {"gl104", number("12345678901.00"), err::kNumericOverflow},
        {"gl104", number("-1234567890.00"), err::kNumericOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            // The good value comes first, so writing field by field would leave "Changed" behind
            // when the second one fails.
            gl.replace({{"gl102", text("Changed")}, {c.field, c.value}});
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(c.error, e.number());
        }
        try {
            gl.append({{"gl101", text("2000")}, {c.field, c.value}});
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(c.error, e.number());
        }
    }
    EXPECT_EQ(1, gl.recordCount());
    // Goes back to the only record by number, so the check does not depend on where the failed
    // calls left the cursor.
    gl.go(1);
    EXPECT_EQ("Cash", gl.text("gl102"));
    gl.replace("gl101", "12345678");                // the full width fits
    gl.replace("gl104", number("1234567890.125"));  // rounded to the field's decimals
    // The third decimal is rounded, .125 to .13, and is no reason to refuse the value; only too
    // many digits before the point are.
    EXPECT_EQ(Decimal::parse("1234567890.13"), gl.decimal("gl104"));
    EXPECT_THROW(session_->use("gl999"), DbError);
}

// The second row repeats both cu100 and cu101. It must fail with the uniqueness error and leave no
// row behind.
TEST_P(CursorTest, UniqueTagRefusesADuplicateKey) {
    Cursor& cu = session_->use("cu001");
    cu.append({{"cu100", text("01")}, {"cu101", text("VIN1")}});
    try {
        cu.append({{"cu100", text("01")}, {"cu101", text("VIN1")}});
        ADD_FAILURE() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kUniquenessViolated, e.number());
    }
    EXPECT_EQ(1, cu.recordCount());
}

// On some database servers a failed statement makes the whole open transaction unusable. Here a
// refused duplicate must undo only itself, so that later writes and the commit still go through.
TEST_P(CursorTest, ADuplicateRefusedInsideAUnitLeavesTheRestOfTheUnitToCommit) {
    Cursor& cu = session_->use("cu001");
    {
        Session::Transaction unit(*session_);
        cu.append({{"cu100", text("01")}, {"cu101", text("VIN1")}});
        cu.append({{"cu100", text("01")}, {"cu101", text("VIN2")}});
        // Two refusals in a row show that the transaction recovers each time, and that rows
        // appended earlier in the same unit already count as duplicates.
        for (const char* vin : {"VIN1", "VIN2"}) {
            try {
                cu.append({{"cu100", text("01")}, {"cu101", text(vin)}});
                ADD_FAILURE() << "duplicate accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(err::kUniquenessViolated, e.number());
            }
        }
        // A key changed to another row's is refused the same way.
        cu.goTop();
        // The top row is VIN1, so the change would create a second VIN2. Its old value must
        // survive, as the final list confirms.
        try {
            cu.replace("cu101", text("VIN2"));
            ADD_FAILURE() << "duplicate accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kUniquenessViolated, e.number());
        }
        cu.append({{"cu100", text("01")}, {"cu101", text("VIN3")}});
        unit.commit();
    }
    // A separate session is used because it sees what was committed, not the first session's own
    // state.
    auto other = newSession();
    Cursor& seen = other->use("cu001");
    EXPECT_EQ(3, seen.recordCount());
    std::vector<std::string> vins;
    seen.scan([&](Cursor& c) { vins.push_back(c.text("cu101")); });
    EXPECT_EQ((std::vector<std::string>{"VIN1", "VIN2", "VIN3"}), vins);
}

// A comparison of a key's first field with a text is also answered through
// the key's index: the counts and walks are those of the comparison alone,
// whichever side the field stands on and whatever the text holds.
TEST_P(CursorTest, ComparisonsOnAKeysFirstFieldCountAsWithoutTheIndex) {
    // The companies are chosen around "01": longer values that begin with it, one with an inner
    // blank, shorter ones, an empty one and some with a letter outside ASCII.
    Cursor& gl = session_->use("gl001");
    for (const char* company : {"01", "012", "01 9", "02", "0", "", "01\u0100", "\u01001"})
        addAccount(gl, company, "1", "x");
    gl.markDeleted();  // the last row, "\u01001", is deleted
    gl.setOrder("GL001A");
    const struct {
        const char* condition;
        bool exact;
        long long rows;
        const char* first;  // company of the first row in key order
    } cases[] = {
        {"gl100 = \"01\"", false, 4, "01"},
        {"gl100 == \"01\"", false, 1, "01"},
        {"gl100 = \"01\"", true, 1, "01"},
        {"gl100 = \"01 \"", false, 4, "01"},
        {"\"012\" = gl100", false, 4, ""},
        {"\"012\" == gl100", false, 1, "012"},
        {"gl100 = \"01\u0100\"", false, 1, "01\u0100"},
        {"gl100 = \"\u0100\"", false, 0, ""},
        {"gl100 = \"\"", false, 7, ""},
        {"gl100 = \"0123456\"", false, 0, ""},
        {"NOT (gl100 == \"01\")", false, 6, ""},
        {"gl100 = \"01\" AND gl102 = \"x\"", false, 4, "01"},
        {"gl100 < \"01\" OR gl100 = \"02\"", false, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        session_->setExact(c.exact);
        // The condition is passed to count() directly and then set as a filter, so both ways of
        // applying it are compared with the same number.
        EXPECT_EQ(c.rows, gl.count(Condition(c.condition)));
        gl.setFilter(Condition(c.condition));
        gl.goTop();
        EXPECT_EQ(c.rows == 0, gl.eof());
        if (c.rows > 0) {
            EXPECT_EQ(c.first, gl.text("gl100"));
        }
        long long walked = 0;
        for (; !gl.eof(); gl.skip()) ++walked;
        EXPECT_EQ(c.rows, walked);
        // Cleared so that the next case's count is not narrowed by this filter.
        gl.clearFilter();
    }
    // A pending change counts as the table will hold it.
    session_->setExact(false);
    // From here on changes are held back until they are written or reverted, and the count must
    // take them into account even though the table does not have them yet.
    gl.setBuffering(5);
    gl.goTop();
    ASSERT_EQ("", gl.text("gl100"));
    gl.replace("gl100", text("01X"));
    gl.append({{"gl100", text("01Y")}});
    // The four stored rows are joined by the empty company changed to "01X" and by the new "01Y".
    // Reverting drops both and gives 4 again.
    EXPECT_EQ(6, gl.count(Condition("gl100 = \"01\"")));
    gl.revertBuffer(BufferedRows::All);
    EXPECT_EQ(4, gl.count(Condition("gl100 = \"01\"")));
}

// The tests above are only patterns until this line creates one instance of each for every backend
// returned by the function; a backend added there is covered without changes here.
INSTANTIATE_TEST_SUITE_P(Backends, CursorTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
