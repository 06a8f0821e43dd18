// The strict reader of builder conditions: what the builder writes is read
// back, in canonical spelling; anything else is refused.
#include <gtest/gtest.h>

#include "framework/builder_condition.h"

namespace torq::framework {
namespace {

QList<SearchField> offered() {
    auto f = [](const char* table, const char* name, const char* type) {
        SearchField s;
        s.table = QString::fromLatin1(table);
        s.field = QString::fromLatin1(name);
        s.type = QString::fromLatin1(type);
        return s;
    };
    return {f("t1", "fc", "C"), f("t1", "fm", "M"), f("t1", "fn", "N"), f("t1", "fi", "I"),
            f("t1", "fd", "D"), f("t1", "ft", "T"), f("t1", "fl", "L"), f("t2", "gc", "C")};
}

struct Accepted {
    const char* text;
    const char* canonical;
};

TEST(BuilderCondition, ReadsWhatTheBuilderWrites) {
    const Accepted rows[] = {
        {"UPPER(t1.fc) = \"AB\"", "UPPER(fc) = \"AB\""},
        {"T1.FC = \"ab\"", "fc = \"ab\""},
        {"NOT UPPER(t1.fc) > \"M\"", "NOT (UPPER(fc) > \"M\")"},
        {"BETWEEN(UPPER(t1.fc), \"A\", \"B\")", "BETWEEN(UPPER(fc), \"A\", \"B\")"},
        {"INLIST(UPPER(t1.fc),\"A\",\"B\")", "INLIST(UPPER(fc),\"A\",\"B\")"},
        {"NOT EMPTY(t1.fc)", "NOT (EMPTY(fc))"},
        {"\"AB\"$UPPER(t1.fm) ", "\"AB\" $ UPPER(fm)"},
        {"t1.fn = 12.5 AND t1.fi < -3", "fn = 12.5 AND fi < -3"},
        {"t1.fd = {01/15/24}", "fd = {^2024-01-15}"},
        {"INLIST(t1.fd,{01/15/24},{12/31/99})", "INLIST(fd,{^2024-01-15},{^1999-12-31})"},
        {"t1.ft > CTOT(\"03/05/24 01:30:00 PM\")", "ft > {^2024-03-05 13:30:00}"},
        {"NOT CMONTH(t1.fd) = \"March\"", "NOT (CMONTH(fd) = \"March\")"},
        {"CDOW(t1.fd) = \"Friday\"", "CDOW(fd) = \"Friday\""},
        {"YEAR(t1.ft) = 2024", "YEAR(ft) = 2024"},
        {"t1.fl = .T.", "fl = .T."},
        {"t2.gc = \"%_\\\"", "t2.gc = \"%_\\\""},
        {"LIKE(\"S-*\", T1.FC)", "LEFT(fc, 2) == \"S-\""},
        {"NOT LIKE(\"[*\", t1.fc)", "NOT (LEFT(fc, 1) == \"[\")"},
        {"LIKE(\"%_?*\", UPPER(t1.fm))", "LEFT(UPPER(fm), 3) == \"%_?\""},
        {"T1.FD >= {01/15/24}", "fd >= {^2024-01-15}"},
        {"t1.fn <= -2", "fn <= -2"},
    };
    for (const Accepted& row : rows) {
        const CheckedCondition read = readBuilderCondition(row.text, offered(), "t1");
        ASSERT_TRUE(read) << row.text << ": " << read.error.toStdString();
        EXPECT_EQ(std::string(row.canonical), read.parsed->text()) << row.text;
    }
}

TEST(BuilderCondition, RefusesAnythingElse) {
    const char* rows[] = {
        "",
        "t1.fc = \"X\" OR .T.",       // a value closing its quote and adding OR
        "t1.fc = \"X\" \"Y\"",        // two literals
        "t3.zc = \"X\"",              // a field of another table
        "t1.secret = \"X\"",          // a field not offered
        "fc = \"X\"",                 // a field without its table
        "LEFT(t1.fc, 1) = \"X\"",     // an unknown function
        "t1.fc = 1",                  // a number for a text
        "t1.fn = \"1\"",              // a text for a number
        "t1.fd = \"01/15/24\"",       // a text for a date
        "t1.fd = {13/45/24}",         // no date
        "t1.ft > CTOT(\"garbage\")",  // no date-time
        "t1.fl > .T.",                // a logical ordered
        "UPPER(t1.fn) = 1",           // capitals of a number
        "\"a\"$t1.fn",                // a number containing a text
        "t1.fc = t1.fc",              // a field for a literal
        "t1.fc = \"X\" AND",          // an open conjunction
        "(t1.fc = \"X\")",            // parentheses
        "t1.fn = 1 + 1",              // arithmetic
        "t1.fc == \"X\"",             // another operator
        "t1.fc = 'X'",                // another quote
        "t1.fc = \"X",                // an unclosed quote
        "YEAR(t1.fc) = 2024",         // a date part of a text
        "INLIST(t1.fc)",              // an empty list
        "t1.fn = 1; DROP TABLE t1",   // anything after
        "LIKE(\"S-\", t1.fc)",          // a pattern without its *
        "LIKE(\"*\", t1.fc)",           // nothing but *
        "LIKE(\"*S\", t1.fc)",          // * first
        "LIKE(\"S*T*\", t1.fc)",        // two *
        "LIKE(\"S*\", t1.fn)",          // a pattern on a number
        "LIKE(t1.fc, \"S*\")",          // the field first
        "LIKE(\"S*\", t1.fc, t1.fc)",   // a third argument
        "t1.fl >= .T.",               // a logical ordered
        "t1.fn => 1",                 // a sign the builders do not write
        "t1.fn <> 1",                 // nor this one
        "t1.fn > = 1",                // nor a split one
    };
    for (const char* text : rows) {
        const CheckedCondition read = readBuilderCondition(text, offered(), "t1");
        EXPECT_FALSE(read) << text;
        EXPECT_FALSE(read.error.isEmpty()) << text;
    }
}

TEST(BuilderCondition, ReadsDatesInTheSessionsFormat) {
    ValueSettings british;
    british.dateFormat = DateFormat::British;
    british.century = true;
    const CheckedCondition read =
        readBuilderCondition("t1.fd = {15/01/2024}", offered(), "t1", british);
    ASSERT_TRUE(read) << read.error.toStdString();
    EXPECT_EQ("fd = {^2024-01-15}", read.parsed->text());
}

}  // namespace
}  // namespace torq::framework
