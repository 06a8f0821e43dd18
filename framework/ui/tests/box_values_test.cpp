// The one reading of a box's number and date gives what each screen read
// before it had its own copy: the zero of an empty box at the scale the
// screen wrote it with, the value typed, and the empty value for a box of
// another type.
#include <gtest/gtest.h>
#include <QApplication>
#include <functional>
#include <memory>
#include <optional>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"

using namespace torq;
using namespace torq::framework::ui;

namespace {

// A box of `type` with `text` typed into it ("" leaves it empty).
std::unique_ptr<ctextbox> box(Type type, const char* text) {
    auto b = std::make_unique<ctextbox>();
    if (type == Type::Numeric)
        b->setValueType(Type::Numeric, 10, 2);
    else if (type == Type::Date) {
        b->setValueType(Type::Date);
        b->setCentury(true);
    } else
        b->setValueType(Type::Character, 20);
    if (*text) b->setText(text);
    return b;
}

// The readings the screens had: a number only from a number, zero without
// decimals; any value as a number, zero without decimals or with two
// without one; a date only from a date; any value as a date.
Decimal numberOnly(const ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v && v->isNumber() ? v->asDecimal() : Decimal();
}
Decimal anyNumber(const ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v ? v->asDecimal() : Decimal();
}
Decimal anyNumberTwoDecimals(const ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v ? v->asDecimal() : Decimal::fromScaled(0, 2);
}
Date dateOnly(const ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}
Date anyDate(const ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v ? v->asDate() : Date();
}

}  // namespace

// A box typed into, and whether the "any value" readings read it: they
// read only boxes of their own type.
struct BoxCase {
    const char* what;
    Type type;
    const char* typed;
    bool anyValueReads;
};

TEST(BoxValues, EachScreensReadingOfANumberIsTheOneReadingAtItsScale) {
    const BoxCase cases[] = {
        {"an empty amount", Type::Numeric, "", true},
        {"a typed amount", Type::Numeric, "12.34", true},
        {"a negative amount", Type::Numeric, "-0.5", true},
        {"a typed zero", Type::Numeric, "0", true},
        {"an amount that is no number", Type::Numeric, "abc", true},
        {"a text box holding digits", Type::Character, "12.34", false},
        {"an empty text box", Type::Character, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = box(c.type, c.typed);
        const Decimal shared = boxDecimal(b.get());
        EXPECT_EQ(numberOnly(b.get()), shared);
        EXPECT_EQ(numberOnly(b.get()).scale(), shared.scale());
        if (!c.anyValueReads) continue;
        EXPECT_EQ(anyNumber(b.get()), shared);
        EXPECT_EQ(anyNumber(b.get()).scale(), shared.scale());
        const Decimal twoDecimals = boxDecimal(b.get(), 2);
        EXPECT_EQ(anyNumberTwoDecimals(b.get()), twoDecimals);
        EXPECT_EQ(anyNumberTwoDecimals(b.get()).scale(), twoDecimals.scale());
        EXPECT_EQ(anyNumberTwoDecimals(b.get()).toString(2), twoDecimals.toString(2));
    }
    // What the boxes read as, so that the table above is not empty against
    // empty.
    EXPECT_EQ("12.34", boxDecimal(box(Type::Numeric, "12.34").get()).toString(2));
    EXPECT_EQ(2, boxDecimal(box(Type::Numeric, "").get(), 2).scale());
    EXPECT_TRUE(boxDecimal(box(Type::Character, "12.34").get()).isZero());
}

TEST(BoxValues, EachScreensReadingOfADateIsTheOneReading) {
    const BoxCase cases[] = {
        {"an empty date", Type::Date, "", true},
        {"a typed date", Type::Date, "03/15/2024", true},
        {"a date that is none", Type::Date, "13/45/2024", true},
        {"a text box holding a date", Type::Character, "03/15/2024", false},
        {"an amount box", Type::Numeric, "12", false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = box(c.type, c.typed);
        EXPECT_EQ(dateOnly(b.get()), boxDate(b.get()));
        if (c.anyValueReads) {
            EXPECT_EQ(anyDate(b.get()), boxDate(b.get()));
        }
    }
    EXPECT_EQ(Date::fromYmd(2024, 3, 15), boxDate(box(Type::Date, "03/15/2024").get()));
    EXPECT_TRUE(boxDate(box(Type::Character, "03/15/2024").get()).isEmpty());
}
