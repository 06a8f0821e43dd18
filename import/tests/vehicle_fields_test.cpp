// The thirty vehicle fields and the conversions of file values: each target
// exists in the vehicle stock with the kind the field converts to; numbers,
// dates and texts are taken or refused as bad input by table; the VIN is
// trimmed, cut and upper-cased.
#include "import/vehicle_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "import/tests/support/import_company.h"
#include "platform/value/utf8.h"

namespace torq::import {
namespace {

// Holds the field table against the stock's catalogue and runs the conversions over tables of
// input and expected result. The table declaration comes from a catalogue kept in a static, so the
// reference handed out stays valid from one test to the next. Each field number leads to two
// things, the field's own description and its target's declaration, and a conversion needs both:
// the field gives the kind, the target the width and decimals.
const db::TableDecl& ve001() {
    static const auto catalogue = testing::importCatalogue();
    const db::TableDecl* decl = catalogue->find(db::DatabaseKind::Company, "ve001");
    EXPECT_NE(nullptr, decl);
    return *decl;
}

TEST(VehicleFields, EveryTargetIsAStockFieldOfTheFieldsKind) {
    std::set<std::string> targets;
    for (const VehicleField& f : vehicleFields()) {
        const db::FieldDecl decl = targetDecl(ve001(), f.number);
        switch (f.kind) {
            case FieldKind::Number:
                EXPECT_EQ(Type::Numeric, decl.type) << f.caption;
                break;
            case FieldKind::Date:
                EXPECT_EQ(Type::Date, decl.type) << f.caption;
                break;
            case FieldKind::Text:
                EXPECT_TRUE(decl.type == Type::Character || decl.type == Type::Memo) << f.caption;
                break;
        }
        // The second member of what insert returns is false when the name is already in the set,
        // so two fields aimed at one column are named here. The size check after the loop then
        // proves that the table has kFieldCount distinct targets.
        EXPECT_TRUE(targets.insert(f.target).second) << f.target << " is mapped twice";
    }
    EXPECT_EQ(size_t(kFieldCount), targets.size());
    EXPECT_STREQ("V.I.N.", vehicleField(kVinField).caption);
    EXPECT_STREQ("ve115", vehicleField(kCostField).target);
    // The description is a memo; its width is the proposed length.
    EXPECT_EQ(254, targetDecl(ve001(), 8).width);
    EXPECT_STREQ("Num(4)", vehicleField(18).exportHint);
    EXPECT_STREQ("Char(4)", vehicleField(18).hint);
    // Field numbers start at 1, not 0, so 0 and 31 are the nearest numbers on either side of the
    // thirty fields. Code that indexes an array by field has to subtract one.
    EXPECT_THROW(vehicleField(0), std::out_of_range);
    EXPECT_THROW(vehicleField(31), std::out_of_range);
}

TEST(VehicleFields, FileDatesReadMonthFirstAndTheCompactForm) {
    struct Case {
        const char* text;
        // Three outcomes are kept apart: a date, an empty Date for blank text, which is accepted,
        // and nullopt for text that is refused.
        std::optional<Date> expected;
    } cases[] = {
        {"03/01/2005", Date::fromYmd(2005, 3, 1)},
        {"3/1/2005", Date::fromYmd(2005, 3, 1)},
        {" 12/31/1999 ", Date::fromYmd(1999, 12, 31)},
        {"20050301", Date::fromYmd(2005, 3, 1)},
        {"", Date()},
        {"        ", Date()},
        {"02/30/2005", std::nullopt},
        {"13/01/2005", std::nullopt},
        {"03/01/05", std::nullopt},
        {"2005-03-01", std::nullopt},
        {"20051301", std::nullopt},
        {"RECEIPT DATE", std::nullopt},
        {"03/01/2005x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Date> got = fileDate(c.text);
        // Whether there is a value is compared first and ends the test on a mismatch, because the
        // next step dereferences both optionals.
        ASSERT_EQ(c.expected.has_value(), got.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(*c.expected, *got) << c.text;
        }
    }
}

TEST(VehicleFields, ValuesAreConvertedOrRefusedAsBadInput) {
    struct Case {
        int field;
        const char* text;
        bool trim;
        const char* expected;  // the value's text; null: refused
    } cases[] = {
        {13, "12500.00", false, "12500.00"},
        {13, "", false, "0"},
        {13, "   ", false, "0"},
        {13, " 12500.00", true, "12500.00"},
        {13, "12.345", false, "12.35"},  // rounded to the target's decimals
        {13, "-5", false, "-5"},
        {13, "12,500", false, nullptr},
        {13, "12abc", false, nullptr},
        {13, "COST", false, nullptr},
        {13, "1000000.00", false, nullptr},  // wider than N(9,2)
        {1, "1997", false, "1997"},
        {1, "19970", false, nullptr},
        {1, "VEHICLE YEAR", false, nullptr},
        {12, "03/01/2005", false, "20050301"},
        {12, "20050301", false, "20050301"},
        {12, "", false, "        "},
        {12, "no date", false, nullptr},
        {2, "Toyota", false, "Toyota"},
        {2, "Toyota              ", false, "Toyota"},
        {2, "  Toyota", false, "  Toyota"},  // texts are kept as found
        {2, "  Toyota  ", true, "Toyota"},   // a fixed-length slice loses its padding
        {2, "", false, ""},
        {2, "ABCDEFGHIJKLMNOPQRSTU", false, nullptr},  // 21 characters in C(20)
        {2, "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", false, "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},  // counted in characters
        {11, "ABCDEF", false, nullptr},  // the hint says six, the field holds five
    };
    for (const Case& c : cases) {
        const Converted got =
            convertFileValue(vehicleField(c.field), targetDecl(ve001(), c.field), c.text, c.trim);
        const std::string what = std::to_string(c.field) + " \"" + c.text + "\"";
        if (!c.expected) {
            EXPECT_FALSE(got.ok()) << what;
            // The message must quote the refused text without its outer blanks, so that a user can
            // find it in the file.
            EXPECT_NE(std::string::npos, got.problem.find(std::string(utf8::trim(c.text))))
                << got.problem;
            continue;
        }
        ASSERT_TRUE(got.ok()) << what << ": " << got.problem;
        // The type of the result picks the comparison. Dates are compared as eight characters, an
        // empty one being eight blanks; numbers as decimals; texts exactly, so a blank kept or
        // lost shows.
        if (got.value.type() == Type::Date)
            EXPECT_EQ(c.expected, got.value.asDate().toDtos()) << what;
        else if (got.value.type() == Type::Numeric)
            EXPECT_EQ(Decimal::parse(c.expected), got.value.asDecimal()) << what;
        else
            EXPECT_EQ(c.expected, got.value.asString()) << what;
    }
}

// Trimming has to come before the cut to 17. The first text is 21 characters long with its blanks;
// cut first, it would keep two leading blanks and lose the final "39".
TEST(VehicleFields, TheVinIsTrimmedCutAndUpperCased) {
    EXPECT_EQ("JT2VK11FXN0005439", normalisedVin("  jt2vk11fxn0005439  "));
    EXPECT_EQ("JT2VK11FXN0005439", normalisedVin("JT2VK11FXN0005439EXTRA"));
    EXPECT_EQ("AB", normalisedVin("ab"));
    EXPECT_EQ("", normalisedVin("    "));
}

}  // namespace
}  // namespace torq::import
