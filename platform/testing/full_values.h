// A value for every field of a table declaration that fills the field
// whole, for the tests that write each field and read it back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::testing {

// A value filling the whole field, different for each field position: a
// text of its full width, a number of its full width (negative where the
// sign leaves room), a date, true, a long memo.
inline Value fullValue(const db::FieldDecl& f, int position) {
    switch (f.type) {
        case Type::Character: {
            std::string text;
            for (int i = 0; i < f.width; ++i) text += char('A' + (position + i) % 26);
            return Value::character(text);
        }
        case Type::Numeric: {
            const int integers = f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - 1;
            std::string text = position % 2 ? "-" : "";
            for (int i = 0; i < integers; ++i) text += char('1' + (position + i) % 9);
            if (f.decimals > 0) text += "." + std::string(size_t(f.decimals), '7');
            return Value::numeric(Decimal::parse(text));
        }
        case Type::Date:
            return Value::date(Date::fromYmd(2024, 1 + position % 12, 1 + position % 28));
        case Type::Logical:
            return Value::logical(true);
        case Type::Memo:
            return Value::memo(std::string(300, 'M') + std::to_string(position));
        default:
            ADD_FAILURE() << f.name << " has a type no value is made for";
            return Value::empty(f.type);
    }
}

}  // namespace torq::testing
