// The predefined searches: the nineteen presets, their department
// conditions over a small set of customers, the date ranges, and values
// that look like pattern or query syntax, which select only the rows that
// hold them.
#include <gtest/gtest.h>

#include "framework/builder_condition.h"
#include "marketing/marketing_searches.h"
#include "marketing/testing/query_fixture.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"

namespace torq::marketing {
namespace {

using testing::QueryFixture;

// Reads `condition` as a marketing search and counts the customers it selects.
long long selected(QueryFixture& fixture, const QString& condition) {
    // The fields are the ones the marketing search offers, and the session's own value settings
    // are passed on so that dates in the condition are read the way the session writes them.
    const framework::CheckedCondition read = framework::readBuilderCondition(
        condition, withFixedFields(QueryFixture::customerFields()), "cu001",
        fixture.session().valueSettings());
    EXPECT_TRUE(read) << condition.toStdString() << ": " << read.error.toStdString();
    // No expected count is negative, so a condition that could not be read also fails the caller's
    // comparison and is not mistaken for one that selects nobody.
    if (!read) return -1;
    db::Cursor& c = fixture.session().use("cu001", "probe_cu");
    const long long n = c.count(db::Condition(*read.parsed));
    fixture.session().close("probe_cu");
    return n;
}

TEST(PresetSearches, TheNineteenCodesTheirTitlesAndFields) {
    struct Row {
        const char* code;
        const char* title;
        const char* prompt;
        const char* department;  // "" none
    };
    // The last two rows are not among the nineteen. An unlisted code still gets the default title
    // with no prompt, and its first letter still decides the department: S99 belongs to Sales, X01
    // to none.
    const Row rows[] = {
        {"S01", "Sales Customers by Birth Date", "Birth Date", "Sales Customers"},
        {"S02", "Sales Customers by ASOF Date", "ASOF Date", "Sales Customers"},
        {"S03", "Sales Customers by Sex", "Sex", "Sales Customers"},
        {"S04", "Sales Customers by Language", "Language", "Sales Customers"},
        {"S05", "Sales Customers by Postal Code", "Postal Code", "Sales Customers"},
        {"P01", "Parts Customers by Part Number", "Part Number", "Parts Customers"},
        {"P02", "Parts Customers by Invoice Date", "Invoice Date", "Parts Customers"},
        {"P03", "Parts Customers by Sex", "Sex", "Parts Customers"},
        {"P04", "Parts Customers by Language", "Language", "Parts Customers"},
        {"V01", "Service Customers by Vehicle Year", "Vehicle Year", "Service Customers"},
        {"V02", "Service Customers by Vehicle Make", "Vehicle Make", "Service Customers"},
        {"V03", "Service Customers by Vehicle Model", "Vehicle Model", "Service Customers"},
        {"V04", "Service Customers by Vehicle Make & Model Type", "Make and Model Type",
         "Service Customers"},
        {"V05", "Service Customers by Vehicle Mileage", "Vehicle Mileage", "Service Customers"},
        {"V06", "Service Customers by Birth Date", "Birth Date", "Service Customers"},
        {"V07", "Service Customers by R.O. Date", "R.O. Date", "Service Customers"},
        {"V08", "Service Customers by Sex", "Sex", "Service Customers"},
        {"V09", "Service Customers by Language", "Language", "Service Customers"},
        {"V10", "Service Customers by Postal Code", "Postal Code", "Service Customers"},
        {"S99", "Default Query", "", "Sales Customers"},
        {"X01", "Default Query", "", ""},
    };
    // Five S codes, four P codes and ten V codes.
    EXPECT_EQ(19, presetSearches().size());
    for (const Row& row : rows) {
        const auto preset = presetFor(QString::fromLatin1(row.code));
        // Fatal, because the lines below read through the preset.
        ASSERT_TRUE(preset) << row.code;
        EXPECT_STREQ(row.title, preset->title) << row.code;
        EXPECT_STREQ(row.prompt, preset->prompt) << row.code;
        const auto department = departmentCondition(QString::fromLatin1(row.code));
        // A missing department reads as an empty string, which matches the "" of the table, so one
        // comparison covers both cases.
        EXPECT_EQ(QString::fromLatin1(row.department),
                  department ? department->sentence : QString())
            << row.code;
        if (department) {
            EXPECT_EQ(QStringLiteral("Yes"), department->mark);
        }
    }
    // An empty code has no preset at all, unlike an unlisted one such as X01, which gets the
    // default.
    EXPECT_FALSE(presetFor(QString()));
}

TEST(PresetSearches, DepartmentConditionsSelectTheirCustomers) {
    QueryFixture fixture;
    struct Customer {
        const char* key;     // cu101
        const char* number;  // cu1d9
        bool sales, parts, service;
    };
    // No customer here is in two departments, and V-202 and D-300 are in none. That gives 1 for
    // sales (S-100), 2 for parts (S-101 and V-201) and 4 for service (V-200, V-203, s-204 and
    // %-205).
    const Customer customers[] = {
        {"S-100", "S-100", true, false, false},
        {"S-101", "P-101", false, true, false},  // a sales key, a parts number
        {"V-200", "S-200", false, false, true},  // a sales number alone is no sales customer
        {"V-201", "P-201", false, true, false},
        {"V-202", "[202", false, false, false},  // "[" leads no service customer
        {"D-300", "D-300", false, false, false},
        {"V-203", "203", false, false, true},
        {"s-204", "s-204", false, false, true},  // patterns keep their case
        {"%-205", "_-205", false, false, true},  // "%" and "_" are characters
    };
    // Each bool adds 0 or 1, so the expected totals follow the table when a customer is added to
    // it.
    long long sales = 0, parts = 0, service = 0;
    for (const Customer& c : customers) {
        fixture.add("cu001", {{"cu101", Value::character(c.key)},
                              {"cu1d9", Value::character(c.number)}});
        sales += c.sales;
        parts += c.parts;
        service += c.service;
    }
    // The number in the code plays no part in the department: S01, P03 and V10 stand here for
    // their whole groups, and below the letter alone is enough.
    EXPECT_EQ(sales, selected(fixture, departmentCondition("S01")->code));
    EXPECT_EQ(parts, selected(fixture, departmentCondition("P03")->code));
    EXPECT_EQ(service, selected(fixture, departmentCondition("V10")->code));
    // Each customer one by one, so a wrong row cannot hide behind a right count.
    for (const Customer& c : customers) {
        // Each cu101 occurs once in the table, so adding it narrows the count to 0 or 1. The key
        // "%-205" also relies on "=" comparing it as plain text.
        const QString mine = QStringLiteral(" AND cu001.cu101 = \"%1\"").arg(c.key);
        EXPECT_EQ(c.sales ? 1 : 0, selected(fixture, departmentCondition("S")->code + mine))
            << c.key;
        EXPECT_EQ(c.parts ? 1 : 0, selected(fixture, departmentCondition("P")->code + mine))
            << c.key;
        EXPECT_EQ(c.service ? 1 : 0, selected(fixture, departmentCondition("V")->code + mine))
            << c.key;
    }
}

TEST(PresetSearches, ValuesThatLookLikeSyntaxSelectOnlyTheirHolders) {
    QueryFixture fixture;
    // The seven names are all different, so each must select exactly one row. A "%" taken as a
    // wildcard would select all seven, and a "_" the three names of one character. None of them
    // holds a double quote, which is what encloses the value in the condition.
    const char* names[] = {"' OR 1=1 --", "%", "_", "*", "x' OR '1'='1", "Smith", "S%ith"};
    for (const char* name : names) fixture.add("cu001", {{"cu104", Value::character(name)}});
    for (const char* name : names) {
        const QString value = QString::fromLatin1(name);
        EXPECT_EQ(1, selected(fixture, QStringLiteral("cu001.cu104 = \"%1\"").arg(value)))
            << name;
        EXPECT_EQ(1, selected(fixture, QStringLiteral("INLIST(cu001.cu104,\"%1\")").arg(value)))
            << name;
    }
    // A pattern's "%" and "_" match only themselves; its "*" ends it.
    EXPECT_EQ(1, selected(fixture, "LIKE(\"%*\", cu001.cu104)"));
    EXPECT_EQ(1, selected(fixture, "LIKE(\"_*\", cu001.cu104)"));
    // Selects "S%ith" and not "Smith"; with "%" as a wildcard the count would be 2.
    EXPECT_EQ(1, selected(fixture, "LIKE(\"S%*\", cu001.cu104)"));
    // The pattern matches from the start of the name, so "x' OR '1'='1", which has the same
    // characters further on, is not counted.
    EXPECT_EQ(1, selected(fixture, "LIKE(\"' OR*\", cu001.cu104)"));
    // A field the search does not offer is refused, whatever it is called.
    for (const char* field : {"cu001.cu117", "cu001.cu104 OR 1", "cu002.cu104"}) {
        const framework::CheckedCondition read = framework::readBuilderCondition(
            QStringLiteral("%1 = \"x\"").arg(QString::fromLatin1(field)),
            withFixedFields(QueryFixture::customerFields()), "cu001");
        EXPECT_FALSE(read) << field;
    }
}

TEST(PresetSearches, DateRangesTakeBothEndsOrOne) {
    // The builder is given no fields. The range only needs the field's text, which goes into the
    // code exactly as passed, capitals included.
    framework::ConditionBuilder builder({});
    const Date from = Date::fromYmd(2024, 1, 15), to = Date::fromYmd(2024, 3, 1);
    const QString f = QStringLiteral("CU001.CU175");
    const auto both = dateRangeCondition(builder, f, "ASOF Date", from, to);
    ASSERT_TRUE(both);
    // The dates are written with two-digit years in both the code and the sentence.
    EXPECT_EQ(QStringLiteral("BETWEEN(CU001.CU175, {01/15/24}, {03/01/24})"), both->code);
    EXPECT_EQ(QStringLiteral("ASOF Date Is Between 01/15/24 to 03/01/24"), both->sentence);
    // A date range carries the mark "N/A", where a department condition carries "Yes".
    EXPECT_EQ(QStringLiteral("N/A"), both->mark);
    // An empty Date() means that end is open, so the BETWEEN becomes a single comparison that
    // still includes the given day.
    const auto start = dateRangeCondition(builder, f, "ASOF Date", from, Date());
    ASSERT_TRUE(start);
    EXPECT_EQ(QStringLiteral("CU001.CU175 >= {01/15/24}"), start->code);
    EXPECT_EQ(QStringLiteral("ASOF Date Is After and Equal to 01/15/24"), start->sentence);
    const auto end = dateRangeCondition(builder, f, "Last Update", Date(), to);
    ASSERT_TRUE(end);
    EXPECT_EQ(QStringLiteral("CU001.CU175 <= {03/01/24}"), end->code);
    EXPECT_EQ(QStringLiteral("Last Update Is Before and Equal to 03/01/24"), end->sentence);
    // With both ends empty there is nothing to restrict, and no condition is returned instead of
    // one that selects everybody. Callers must check before reading the result.
    EXPECT_FALSE(dateRangeCondition(builder, f, "ASOF Date", Date(), Date()));
}

TEST(PresetSearches, DateRangesSelectTheirCustomers) {
    QueryFixture fixture;
    for (int day : {10, 15, 20, 25})
        fixture.add("cu001", {{"cu175", Value::date(Date::fromYmd(2024, 1, day))}});
    // The builder writes dates as text and selected() reads them back. Both use the session's
    // value settings, so the two sides agree on the format.
    framework::ConditionBuilder builder({}, fixture.session().valueSettings());
    const QString f = QStringLiteral("CU001.CU175");
    const Date d15 = Date::fromYmd(2024, 1, 15), d20 = Date::fromYmd(2024, 1, 20);
    // Of the days 10, 15, 20 and 25 the range takes 15 and 20, giving 2. From the 15th on it is
    // 15, 20 and 25, and up to the 20th it is 10, 15 and 20, giving 3 each. If the ends did not
    // count, the results would be 0, 2 and 2.
    EXPECT_EQ(2, selected(fixture, dateRangeCondition(builder, f, "", d15, d20)->code));
    EXPECT_EQ(3, selected(fixture, dateRangeCondition(builder, f, "", d15, Date())->code));
    EXPECT_EQ(3, selected(fixture, dateRangeCondition(builder, f, "", Date(), d20)->code));
}

}  // namespace
}  // namespace torq::marketing
