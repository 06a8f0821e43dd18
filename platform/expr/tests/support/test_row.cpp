// The expression tests' row source and evaluation shortcuts.
#include "platform/expr/tests/support/test_row.h"

#include <strings.h>

namespace torq::expr::test_support {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

int TestRow::add(std::string alias, std::string name, Value value) {
    Type t = value.type();
    fields_.push_back({std::move(alias), std::move(name), t, std::move(value)});
    return static_cast<int>(fields_.size()) - 1;
}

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
    row.add("", "stamp", Value::dateTime(DateTime(Date::fromYmd(2024, 3, 15), 49509)));
    return row;
}

Value eval(std::string_view text, const TestRow& row) {
    return Expression::parse(text, row.settings()).bind(row).evaluate();
}

Value evalConstant(std::string_view text, const ValueSettings& settings) {
    return Expression::parse(text, settings).evaluateConstant(settings);
}

}  // namespace torq::expr::test_support
