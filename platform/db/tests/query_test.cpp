// The query builder against every backend: joins, conditions with bound
// values, grouping and aggregates, distinct, union, order, deleted rows, and
// conditions compiled to SQL agreeing with the evaluator.
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using QueryTest = BackendTest;

std::vector<std::string> column(Cursor& c, const std::string& field) {
    std::vector<std::string> out;
    for (c.goTop(); !c.eof(); c.skip()) {
        Value v = c.value(field);
        out.push_back(v.isText() ? std::string(c.text(field)) : v.asDecimal().toString());
    }
    return out;
}

class QueryData : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Cursor& gl = session_->use("gl001");
        addAccount(gl, "01", "1000", "Cash");
        addAccount(gl, "01", "2000", "Bank");
        addAccount(gl, "01", "3000", "Gone");
        gl.markDeleted();
        Cursor& lines = session_->use("gl003");
        struct Line {
            const char* account;
            int period;
            const char* amount;
            const char* description;
        };
        const Line rows[] = {{"1000", 1, "10.00", "Cash"},       {"1000", 2, "-2.50", "cash "},
                             {"2000", 1, "5.25", "Petty Cash"},  {"2000", 1, "5.25", "Petty Cash"},
                             {"9999", 3, "1.00", "Éclair"},      {"10", 3, "0.01", ""},
                             {"100", 2, "-6.00", "Bank charge"}, {"3000", 1, "99.00", "Deleted"}};
        int d = 1;
        for (const Line& r : rows) {
            lines.append({{"gl300", text("01")},
                          {"gl301", text(r.account)},
                          {"gl302", number(std::to_string(r.period))},
                          {"gl304", day(2023, 12, 20 + d++)},
                          {"gl306", text(r.description)},
                          {"gl307", number(r.amount)},
                          {"gl308", text(r.period == 3 ? "" : "000100")}});
        }
        lines.markDeleted();
    }
};

TEST_P(QueryData, InnerAndLeftJoinsLeaveOutDeletedRows) {
    // A live line on the deleted account: joined to nothing.
    session_->cursor("gl003").append({{"gl300", text("01")}, {"gl301", text("3000")}});
    Cursor& inner =
        Query(*session_)
            .from("gl003", "l")
            .join(JoinKind::Inner, "gl001", "a", "a.gl100 = l.gl300 AND a.gl101 == l.gl301")
            .select("l.gl301")
            .select("a.gl102", "name")
            .orderBy("gl301")
            .orderBy("l.gl307", true)
            .into("result");
    EXPECT_EQ((std::vector<std::string>{"1000", "1000", "2000", "2000"}), column(inner, "gl301"));
    EXPECT_EQ((std::vector<std::string>{"Cash", "Cash", "Bank", "Bank"}), column(inner, "name"));
    Cursor& left = Query(*session_)
                       .from("gl003", "l")
                       .join(JoinKind::Left, "gl001", "a", "a.gl101 == l.gl301")
                       .select("l.gl301")
                       .select("a.gl102", "name")
                       .where("EMPTY(a.gl102)")
                       .orderBy("gl301")
                       .into("result");  // replaces the earlier result
    EXPECT_EQ((std::vector<std::string>{"10", "100", "3000", "9999"}), column(left, "gl301"));
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), column(left, "name"));
    EXPECT_EQ(50, left.structure().fields[1].width);
}

TEST_P(QueryData, GroupsSumCountAverageMinimumAndMaximumExactly) {
    Cursor& r = Query(*session_)
                    .from("gl003")
                    .select("gl302", "period")
                    .select(Aggregate::Sum, "gl307", "total")
                    .select(Aggregate::Count, "*", "lines")
                    .select(Aggregate::Avg, "gl307", "mean")
                    .select(Aggregate::Min, "gl301", "low")
                    .select(Aggregate::Max, "gl307", "high")
                    .groupBy("gl302")
                    .having("lines > 1")
                    .orderBy("period", true)
                    .into("totals");
    EXPECT_EQ((std::vector<std::string>{"3", "2", "1"}), column(r, "period"));
    EXPECT_EQ((std::vector<std::string>{"1.01", "-8.50", "20.50"}), column(r, "total"));
    EXPECT_EQ((std::vector<std::string>{"2", "2", "3"}), column(r, "lines"));
    EXPECT_EQ((std::vector<std::string>{"0.5050", "-4.2500", "6.8333"}), column(r, "mean"));
    EXPECT_EQ((std::vector<std::string>{"10", "100", "1000"}), column(r, "low"));
    EXPECT_EQ((std::vector<std::string>{"1.00", "-2.50", "10.00"}), column(r, "high"));
    EXPECT_EQ(20, r.structure().fields[1].width);
    EXPECT_EQ(2, r.structure().fields[1].decimals);
}

TEST_P(QueryData, DistinctAndUnionRemoveOrKeepDuplicates) {
    Cursor& d = Query(*session_)
                    .from("gl003")
                    .select("gl301")
                    .select("gl307")
                    .where("gl301 = '2000'")
                    .distinct()
                    .into("d");
    EXPECT_EQ(1, d.recordCount());
    auto part = [&](const char* account) {
        Query q(*session_);
        q.from("gl003").select("gl301").where("gl301 == '" + std::string(account) + "'");
        return q;
    };
    Cursor& all = part("2000").unionWith(part("2000"), true).orderBy("gl301").into("u");
    EXPECT_EQ(4, all.recordCount());
    Cursor& unique = part("2000").unionWith(part("1000")).orderBy("gl301", true).into("u");
    EXPECT_EQ((std::vector<std::string>{"2000", "1000"}), column(unique, "gl301"));
}

TEST_P(QueryData, UserValuesAreBoundNeverWrittenIntoSql) {
    const std::string hostile = "1000' OR '1'='1";
    Query q(*session_);
    q.from("gl003").where("gl301", CompareOp::Equal, text(hostile));
    EXPECT_EQ(std::string::npos, q.sql().find("OR '1'"));
    EXPECT_EQ(0, q.into("r").recordCount());
    Cursor& prefix =
        Query(*session_).from("gl003").where("gl301", CompareOp::Equal, text("100")).into("r");
    EXPECT_EQ(3, prefix.recordCount());  // 1000, 1000 and 100 with EXACT off
    session_->setExact(true);
    EXPECT_EQ(1, Query(*session_)
                     .from("gl003")
                     .where("gl301", CompareOp::Equal, text("100 "))
                     .into("r")
                     .recordCount());
    EXPECT_EQ(3, Query(*session_)
                     .from("gl003")
                     .whereBetween("gl307", number("0.01"), number("5.25"))
                     .whereIn("gl301", {text("10"), text("2000")})
                     .into("r")
                     .count());
    EXPECT_EQ(1, Query(*session_)
                     .from("gl003")
                     .where("gl307", CompareOp::Greater, number("9.995"))
                     .into("r")
                     .count());
    EXPECT_EQ(
        err::kDataTypeMismatch, errorOf([&] {
            Query(*session_).from("gl003").where("gl307", CompareOp::Equal, text("1")).into("r");
        }));
}

TEST_P(QueryTest, ContainsMatchesTheTypedTextLiterallyWithCaseAside) {
    Cursor& gl = session_->use("gl001");
    const char* const names[] = {"50% off",  "50_OFF",     "5000FF", "O'Neil & Sons",
                                 "a\\b path", "Crème brûlée", "abc"};
    int n = 0;
    for (const char* name : names) addAccount(gl, "01", std::to_string(++n), name);
    addAccount(gl, "02", "9", "50% OFF ELSEWHERE");
    const struct {
        std::string text;
        std::vector<std::string> accounts;
    } cases[] = {
        {"%", {"1"}},                 // a percent sign is no wildcard
        {"_", {"2"}},                 // nor an underscore
        {"0%", {"1"}},                // 5000FF holds 0 then any text
        {"0_", {"2"}},                // not every 0 with a character after it
        {"OFF", {"1", "2"}},          // case aside
        {"o'nEIL", {"4"}},            // a quote is just a character
        {"' OR '1'='1", {}},          // nor does it end the text
        {"\\", {"5"}},                // the escape character itself
        {"a\\b", {"5"}},
        {"\\%", {}},
        {"CRème BR", {"6"}},           // beside letters beyond ASCII
        {"  ", {"1", "2", "3", "4", "5", "6", "7"}},  // empty once trimmed: every row
        {"abc ", {"7"}},              // trailing blanks do not count
        {" abc", {}},                 // leading ones do
        {std::string("a\0b", 3), {}},  // no stored text holds a NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        Query q(*session_);
        q.from("gl001")
            .where("gl100", CompareOp::Equal, text("01"))
            .whereContains("gl102", text(c.text))
            .select("gl101")
            .orderBy("gl101");
        EXPECT_EQ(std::string::npos, q.sql().find("OR '1'"));
        EXPECT_EQ(c.accounts, column(q.into("r"), "gl101"));
    }
    EXPECT_EQ(err::kDataTypeMismatch, errorOf([&] {
                  Query(*session_).from("gl001").whereContains("gl104", text("1")).into("r");
              }));
    EXPECT_EQ(err::kDataTypeMismatch, errorOf([&] {
                  Query(*session_).from("gl001").whereContains("gl102", number("1")).into("r");
              }));
}

TEST_P(QueryTest, AKeyContainsTestFindsTheTextAfterTheKeysFirstFieldOnly) {
    // GL001A is company + account: the text is sought in the account alone,
    // of the one company, literally and case aside, deleted rows left out.
    Cursor& gl = session_->use("gl001");
    for (const char* account : {"1%00", "1_AB", "abc1", "7", "CRÈME", "Q\\Z", "GONE1"})
        addAccount(gl, "01", account, "x");
    gl.markDeleted();                    // GONE1
    addAccount(gl, "011", "1ABC", "x");  // a company the first one begins
    addAccount(gl, "02", "1000", "x");
    addAccount(gl, "AB", "7", "x");  // the text in the company part only
    const struct {
        std::string company;
        std::string text;
        std::vector<std::string> accounts;
    } cases[] = {
        {"01", "1", {"1%00", "1_AB", "abc1"}},
        {"01", "ABC", {"abc1"}},  // case aside
        {"01", "crè", {"CRÈME"}},  // beside letters beyond ASCII
        {"01", "cr", {"CRÈME"}},
        {"01", "%", {"1%00"}},    // no wildcard
        {"01", "_", {"1_AB"}},
        {"01", "\\", {"Q\\Z"}},  // nor an escape
        {"01", "%\\", {}},
        {"01", "b ", {"1_AB", "abc1"}},  // trailing blanks do not count
        {"01", "' OR '1'='1", {}},
        {"01", "0", {"1%00"}},
        {"AB", "B", {}},  // the company's own letters are not sought
        {"AB", "7", {"7"}},
        {"011", "1", {"1ABC"}},
        {"01", "", {"1%00", "1_AB", "7", "CRÈME", "Q\\Z", "abc1"}},  // the company alone
        {"0", "1", {}},                             // no company begins another
        {"01", std::string("1\0", 2), {}},
        {"0123456", "1", {}},  // wider than the company field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company + " \"" + c.text + "\"");
        Cursor& r = Query(*session_)
                        .from("gl001")
                        .whereKeyContains("gl001a", text(c.company), text(c.text))
                        .select("gl101")
                        .orderBy("gl101")
                        .into("r");
        EXPECT_EQ(c.accounts, column(r, "gl101"));
    }
    const auto run = [&](const char* tag, const Value& first, const Value& t) {
        return errorOf(
            [&] { Query(*session_).from("gl001").whereKeyContains(tag, first, t).into("r"); });
    };
    EXPECT_EQ(err::kDataTypeMismatch, run("GL001N", text("01"), text("1")));  // not plain fields
    EXPECT_EQ(err::kDataTypeMismatch, run("GL001A", text("01"), number("1")));
    EXPECT_EQ(err::kFieldNotFound, run("GL001Z", text("01"), text("1")));
}

TEST_P(QueryTest, AnEqualityOnAKeysFirstFieldHoldsAsWrittenThroughTheIndex) {
    Cursor& gl = session_->use("gl001");
    for (const char* company : {"0", "01", "011", "01A", "1"}) addAccount(gl, company, "1", "x");
    const struct {
        bool exact;
        const char* company;
        std::vector<std::string> found;
    } cases[] = {
        {false, "01", {"01", "011", "01A"}},
        {true, "01", {"01"}},
        {true, "01 ", {"01"}},
        {false, "", {"0", "01", "011", "01A", "1"}},
        {true, "", {}},
        {true, "011111", {}},  // wider than the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + (c.exact ? " exact" : ""));
        session_->setExact(c.exact);
        Cursor& r = Query(*session_)
                        .from("gl001")
                        .where("gl100", CompareOp::Equal, text(c.company))
                        .select("gl100")
                        .orderBy("gl100")
                        .into("r");
        EXPECT_EQ(c.found, column(r, "gl100"));
    }
}

TEST_P(QueryData, ConditionsWithoutSqlFormAreTestedRowByRow) {
    Cursor& r =
        Query(*session_).from("gl003").where("LEN(TRIM(gl306)) > 4").where("gl307 > 0").into("r");
    EXPECT_EQ((std::vector<std::string>{"2000", "2000", "9999"}), column(r, "gl301"));
    EXPECT_EQ(err::kQueryNotSupported, errorOf([&] {
                  Query(*session_)
                      .from("gl003")
                      .select(Aggregate::Count, "*", "n")
                      .where("LEN(gl306) > 4")
                      .into("r");
              }));
}

// Windows of a list in record order, each read on from the record number
// the window before ended at, give the whole list, either way.
TEST_P(QueryData, LimitedWindowsReadOnFromARecordNumberAndGiveTheWholeList) {
    const std::vector<std::string> whole = {"1000", "1000", "2000", "2000", "9999", "10", "100"};
    for (const int n : {1, 3, 10})
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (backward ? " backward" : " forward"));
            std::vector<std::string> read;
            std::optional<long long> from;
            while (true) {
                Query q(*session_);
                q.from("gl003")
                    .select("gl301")
                    .selectRecordNumber("rn")
                    .orderBy("rn", backward)
                    .limit(n);
                if (from)
                    q.whereRecordNumber(backward ? CompareOp::Less : CompareOp::Greater, *from);
                Cursor& window = q.into("w");
                const std::vector<std::string> accounts = column(window, "gl301");
                EXPECT_LE(accounts.size(), size_t(n));
                read.insert(read.end(), accounts.begin(), accounts.end());
                if (accounts.size() < size_t(n)) break;
                window.goBottom();
                from = window.integer("rn");
            }
            std::vector<std::string> expected = whole;
            if (backward) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(expected, read);
        }
    // Conditions tested row by row count toward the limit only when they pass.
    Cursor& r = Query(*session_)
                    .from("gl003")
                    .where("LEN(TRIM(gl306)) > 4")
                    .where("gl307 > 0")
                    .whereRecordNumber(CompareOp::GreaterEqual, 4)
                    .limit(1)
                    .into("r");
    EXPECT_EQ((std::vector<std::string>{"2000"}), column(r, "gl301"));
    EXPECT_EQ(4, Query(*session_)
                     .from("gl003")
                     .selectRecordNumber("rn")
                     .where("gl307 > 0")
                     .limit(4)
                     .into("r")
                     .recordCount());
    // A limited query handed row by row stops at the limit too.
    std::vector<std::string> handed;
    Query(*session_)
        .from("gl003")
        .select("gl301")
        .selectRecordNumber("rn")
        .orderBy("rn", true)
        .limit(3)
        .each([&](const std::vector<Value>& row) {
            handed.push_back(std::string(utf8::trimRight(row[0].asString())));
        });
    EXPECT_EQ((std::vector<std::string>{"100", "10", "9999"}), handed);
}

TEST_P(QueryData, ARowByRowReadHandsTheRowsAWorkCursorWouldHold) {
    // Text, number, date and record number columns, a join, and a grouping.
    const auto build = [&](bool grouped) {
        Query q(*session_);
        q.from("gl003", "l").join(JoinKind::Left, "gl001", "a", "a.gl101 == l.gl301");
        if (grouped) {
            q.select("l.gl301").select(Aggregate::Sum, "l.gl307", "total").groupBy("l.gl301");
            q.orderBy("total", true);
        } else {
            q.select("l.gl301").select("a.gl102", "name").select("l.gl304").select("l.gl307");
            q.selectRecordNumber("recno").where("l.gl302 < 3").orderBy("l.gl304", true);
        }
        return q;
    };
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "rows");
        Cursor& r = build(grouped).into("result");
        std::vector<std::vector<Value>> expected;
        for (r.goTop(); !r.eof(); r.skip()) {
            std::vector<Value> row;
            for (const auto& f : r.structure().fields) row.push_back(r.value(f.name));
            expected.push_back(row);
        }
        session_->close("result");
        ASSERT_GE(expected.size(), 4u);
        std::vector<std::vector<Value>> read;
        build(grouped).each([&](const std::vector<Value>& row) { read.push_back(row); });
        EXPECT_EQ(expected, read);
    }
    EXPECT_EQ(err::kQueryNotSupported, errorOf([&] {
                  Query(*session_).from("gl003").where("LEN(TRIM(gl306)) > 4").each(
                      [](const std::vector<Value>&) {});
              }));
}

TEST_P(QueryData, BadQueriesNameTheirFault) {
    EXPECT_EQ(err::kFileNotFound, errorOf([&] { Query(*session_).from("gl777").into("r"); }));
    EXPECT_EQ(err::kFieldNotFound,
              errorOf([&] { Query(*session_).from("gl003").where("gl999 = 1").into("r"); }));
    EXPECT_EQ(err::kFieldNotFound,
              errorOf([&] { Query(*session_).from("gl003", "l").select("x.gl301").into("r"); }));
    EXPECT_EQ(err::kSyntaxError,
              errorOf([&] { Query(*session_).from("gl003").where("gl301 = ").into("r"); }));
    EXPECT_EQ(err::kAliasInUse, errorOf([&] { Query(*session_).from("gl003").into("gl003"); }));
    EXPECT_FALSE(session_->isOpen("r"));
    // A condition failing while rows are tested leaves no result behind.
    EXPECT_THROW(Query(*session_).from("gl003").where("1 / (gl302 - gl302) > 0").into("r"),
                 expr::ExprError);
    EXPECT_FALSE(session_->isOpen("r"));
}

TEST_P(QueryData, DeletedRowsFollowTheSessionsDeletedSetting) {
    auto count = [&](const char* condition) {
        Query q(*session_);
        q.from("gl003", "l")
            .join(JoinKind::Inner, "gl001", "a", "a.gl101 == l.gl301")
            .select(Aggregate::Count, "*", "n");
        if (*condition) q.where(condition);
        return q.into("r").integer("n");
    };
    EXPECT_EQ(4, count(""));
    session_->setDeleted(false);
    EXPECT_EQ(5, count(""));  // the deleted line on the deleted account joins again
    EXPECT_EQ(1, count("l.gl306 = 'Deleted'"));
}

TEST_P(QueryData, WorkCursorsJoinTablesInQueries) {
    Cursor& wanted =
        session_->createCursor("wanted", TableDecl{"wanted", {FieldDecl::character("account", 8)}});
    wanted.append({{"account", text("2000")}});
    wanted.append({{"account", text("10")}});
    Cursor& r = Query(*session_)
                    .from("wanted", "w")
                    .join(JoinKind::Inner, "gl003", "l", "l.gl301 == w.account")
                    .select("w.account")
                    .select(Aggregate::Sum, "l.gl307", "total")
                    .groupBy("w.account")
                    .orderBy("account")
                    .into("r");
    EXPECT_EQ((std::vector<std::string>{"10", "2000"}), column(r, "account"));
    EXPECT_EQ((std::vector<std::string>{"0.01", "10.50"}), column(r, "total"));
}

TEST_P(QueryData, ResultIsAWritableCursorInTheQueryOrder) {
    Cursor& r =
        Query(*session_).from("gl003").select("gl301").select("gl307").orderBy("gl307").into("r");
    EXPECT_EQ("100", r.text("gl301"));
    EXPECT_EQ(1, r.recno());
    r.replace("gl307", number("1"));
    r.appendBlank();
    EXPECT_EQ(8, r.recno());
    r.addTag({"byaccount", "gl301"});
    r.setOrder("byaccount");
    EXPECT_TRUE(r.seek("9999"));
}

// Every condition gives the same rows compiled to SQL as evaluated row by row.
TEST_P(QueryData, CompiledConditionsAgreeWithTheEvaluator) {
    const char* conditions[] = {
        "gl301 = '10'",
        "gl301 == '10'",
        "gl301 <> '10'",
        "gl301 < '2'",
        "gl301 <= '10'",
        "gl301 >= '10'",
        "gl301 > '10'",
        "gl301 = ''",
        "gl307 > 5",
        "gl307 * 2 >= 10.5",
        "gl307 + 0.005 > 10",
        "-gl307 > 0",
        "gl304 >= {^2023-12-25}",
        "gl304 - 3 < {^2023-12-23}",
        "EMPTY(gl308)",
        "EMPTY(gl306)",
        "BETWEEN(gl307, -6, 5.25)",
        "INLIST(gl301, '1000', '10')",
        "UPPER(gl306) = 'CASH'",
        "LOWER(gl306) == 'éclair'",
        "UPPER(gl306) == 'ÉCLAIR'",
        "'ash' $ gl306",
        "'' $ gl306",
        "SUBSTR(gl301, 2, 2) = '00'",
        "SUBSTR(gl301, 2) = '0'",
        "LEFT(gl301, 1) = '2'",
        "RIGHT(gl301, 2) = '00'",
        "gl300 + gl301 = '01   1000'",
        "gl300 + gl301 == '01   10'",
        "IIF(gl307 > 0, gl301, gl308) = '1000'",
        "NOT gl307 > 0 OR gl302 = 3",
        "TRIM(gl306) == 'Cash'",
        "ALLTRIM(gl306) = 'cash'",
        "RTRIM(gl306) + '!' = 'cash!'",
        "gl306 = 'Petty'",
        "gl306 < 'P'",
    };
    Cursor& lines = session_->cursor("gl003");
    for (bool exact : {false, true}) {
        session_->setExact(exact);
        for (const char* condition : conditions) {
            SCOPED_TRACE(std::string(condition) + (exact ? " exact" : ""));
            auto bound = expr::Expression::parse(condition).bind(lines);
            long long evaluated = 0;
            for (lines.goTop(); !lines.eof(); lines.skip()) evaluated += bound.test() ? 1 : 0;
            // A grouped query has no row-by-row fallback: the condition must compile.
            Cursor& r = Query(*session_)
                            .from("gl003")
                            .select(Aggregate::Count, "*", "n")
                            .where(condition)
                            .into("r");
            EXPECT_EQ(evaluated, r.integer("n"));
        }
    }
}

// Texts holding characters below the blank, a DEL and characters above 127,
// each compared with each (and with values holding a NUL, which no stored
// text holds) by every operator: a query counts what the evaluator counts.
TEST_P(QueryTest, TextsBelowTheBlankCompareAlikeInQueriesAndTheEvaluator) {
    const std::vector<std::string> stored = {
        "",      "x",         "x\t",      "x\ty",   "x\n",   "x \tz", "x y", "xy",  "\t",
        "x\x7F", "x\xC3\xA9", "\xC3\xA9", "x  \nz", "x\x01", "X",     "x z", "x\t "};
    std::vector<std::string> values = stored;
    values.push_back(std::string("x\0y", 3));
    values.push_back(std::string("x\0", 2));
    values.push_back(std::string("\0", 1));
    values.push_back(std::string("x \0", 3));
    values.push_back(std::string("\0x", 2));
    // A C field (stored without trailing blanks) and a memo (stored as given).
    Cursor& lines = session_->use("gl003");
    Cursor& customers = session_->use("cu001");
    for (size_t i = 0; i < stored.size(); ++i) {
        lines.append({{"gl300", text("01")}, {"gl306", text(stored[i])}});
        customers.append({{"cu101", text(std::to_string(i))}, {"cu1m1", Value::memo(stored[i])}});
    }
    struct Op {
        const char* text;
        std::optional<CompareOp> bound;
    };
    const Op ops[] = {{"=", CompareOp::Equal},        {"==", std::nullopt},
                      {"<>", CompareOp::NotEqual},    {"<", CompareOp::Less},
                      {"<=", CompareOp::LessEqual},   {">", CompareOp::Greater},
                      {">=", CompareOp::GreaterEqual}};
    auto count = [&](Query q) {
        return q.select(Aggregate::Count, "*", "n").into("r").integer("n");
    };
    for (auto [table, field] : {std::pair{"gl003", "gl306"}, std::pair{"cu001", "cu1m1"}}) {
        Cursor& rows = session_->cursor(table);
        for (bool exact : {false, true}) {
            session_->setExact(exact);
            for (const std::string& v : values) {
                for (const Op& op : ops) {
                    for (bool valueLeft : {false, true}) {
                        std::string condition =
                            valueLeft ? "'" + v + "' " + op.text + " " + field
                                      : std::string(field) + " " + op.text + " '" + v + "'";
                        SCOPED_TRACE(::testing::PrintToString(condition) + (exact ? " exact" : ""));
                        auto bound = expr::Expression::parse(condition).bind(rows);
                        long long evaluated = 0;
                        for (rows.goTop(); !rows.eof(); rows.skip())
                            evaluated += bound.test() ? 1 : 0;
                        EXPECT_EQ(evaluated,
                                  count(std::move(Query(*session_).from(table).where(condition))));
                        if (op.bound && !valueLeft) {
                            EXPECT_EQ(evaluated, count(std::move(Query(*session_).from(table).where(
                                                     field, *op.bound, text(v)))));
                        }
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, QueryTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));
INSTANTIATE_TEST_SUITE_P(Backends, QueryData,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
