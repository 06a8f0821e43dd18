// The expression tests' row source and evaluation shortcuts.
#include "platform/expr/tests/support/test_row.h"

#include <gtest/gtest.h>
#include <strings.h>

namespace torq::expr::test_support {

namespace {
// Keeps a row in memory as a vector of fields, where the slot number handed out on adding a field
// is its index. The shortcuts parse an expression under the row's settings, bind it to the row and
// evaluate it, and the table check runs that path for each case. Settings changed on the row count
// only for evaluations started afterwards.
bool sameName(std::string_view a, std::string_view b) {
    // The length test comes first because views need not end in NUL; it keeps the comparison
    // within both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

int TestRow::add(std::string alias, std::string name, Value value) {
    // Read before the value is moved from in the next statement.
    Type t = value.type();
    fields_.push_back({std::move(alias), std::move(name), t, std::move(value)});
    return static_cast<int>(fields_.size()) - 1;
}

// The first match in order of adding wins, and an empty alias matches a field under any alias. In
// the standard row ("", "QTY") gives 4, while ("pt", "amount") gives -1.
int TestRow::resolve(std::string_view alias, std::string_view field) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        if (sameName(f.name, field) && (alias.empty() || sameName(f.alias, alias)))
            return static_cast<int>(i);
    }
    return -1;
}

TestRow standardRow() {
    TestRow row;
    row.add("cu", "cu100", Value::character("00001"));
    row.add("cu", "cu103", Value::character("Smith Motors        "));
    row.add("cu", "cu160", Value::date(Date::fromYmd(2024, 3, 15)));
    row.add("", "amount", Value::numeric(Decimal::parse("1234.50")));
    row.add("pt", "qty", Value::integer(3));
    row.add("", "paid", Value::logical(true));
    row.add("", "notes", Value::memo("memo text"));
    // 49509 is seconds since midnight: 13 * 3600 + 45 * 60 + 9.
    row.add("", "stamp", Value::dateTime(DateTime(Date::fromYmd(2024, 3, 15), 49509)));
    return row;
}

Value eval(std::string_view text, const TestRow& row) {
    return Expression::parse(text, row.settings()).bind(row).evaluate();
}

Value evalConstant(std::string_view text, const ValueSettings& settings) {
    return Expression::parse(text, settings).evaluateConstant(settings);
}

Value num(const char* decimal) {
    return Value::numeric(Decimal::parse(decimal));
}
Value chr(std::string text) {
    return Value::character(std::move(text));
}
Value yes() {
    return Value::logical(true);
}
Value no() {
    return Value::logical(false);
}
Value day(int year, int month, int day) {
    return Value::date(Date::fromYmd(year, month, day));
}

void expectAll(const std::vector<Case>& cases, const TestRow& row) {
    for (const Case& c : cases) {
        // Caught inside the loop, so an expression that throws is reported and the remaining cases
        // still run.
        try {
            Value v = eval(c.text, row);
            EXPECT_EQ(c.expected.type(), v.type()) << c.text;
            if (v.isText() && c.expected.isText())
                EXPECT_EQ(c.expected.asString(), v.asString()) << c.text;  // padding counts
            else
                EXPECT_EQ(c.expected, v) << c.text;
        } catch (const ExprError& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

}  // namespace torq::expr::test_support
