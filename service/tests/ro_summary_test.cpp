// The day summary: the open and closed passes by opening and closing day,
// the internal, warranty and customer-pay buckets, credits counted
// negative, the percentage labels, and the budget right and store.
#include "service/ro_summary.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "service/ro_generations.h"
#include "support/company_fixture.h"

namespace torq::service {
namespace {

using namespace testing;

// Two different days, so that a total shows which of an order's dates placed it.
const Date kOpened = Date::fromYmd(2025, 3, 10);
const Date kClosed = Date::fromYmd(2025, 3, 14);

// Fixture that writes order headers straight into a named table, so that a test decides for itself
// whether an order is current, in history or in a yearly archive.
class RoSummaryTest : public CompanyTest {
  protected:
    void order(const std::string& table, const char* number, const char* status, Date opened,
               Date closed, const char* type, db::FieldValues more,
               const char* company = kCompany) {
        db::FieldValues v = {{"oe100", text(company)},       {"oe101", text(number)},
                             {"oe147", text(status)},        {"oe102", Value::date(opened)},
                             {"oe132", Value::date(closed)}, {"oe146", text(type)}};
        // The amounts and any further columns follow the fixed ones in the same row; columns not
        // given are left out of the write.
        v.insert(v.end(), more.begin(), more.end());
        put(table, v);
    }
};

TEST_F(RoSummaryTest, OpenOrdersCountOnTheirOpeningDayClosedOnesOnTheirClosingDay) {
    // Every amount of the rule, once: 10+20+30+40+5+6+7+8-3-2 = 121.
    const db::FieldValues all = {{"oe150", num("10")}, {"oe151", num("20")},  {"oe152", num("30")},
                                 {"oe186", num("40")}, {"oe189", num("5")},   {"oe139", num("6")},
                                 {"oe141", num("7")},  {"oe138", num("8")},   {"oe167", num("3")},
                                 {"oe199", num("2")},  {"oe143", num("0.05")}};
    order("oe001", "0000001", " ", kOpened, Date(), "RO", all);
    // Opened on the first day but closed on the second, its 100 must appear only in the closing
    // day's total; the opening day stays at 121.
    order("oe001h", "0000002", "H", kOpened, kClosed, "RO", {{"oe150", num("100")}});
    order("oe001h", "0000003", "H", kClosed, kClosed, "WR", {{"oe151", num("50")}});
    // Type CR counts negative, taking 30 off customer pay.
    order("oe001h", "0000004", "H", kClosed, kClosed, "CR", {{"oe150", num("30")}});
    // "IN" in oe1i0 sends an order to the internal bucket whatever its type, while the type still
    // sets the sign: this RT order gives -1 there, and the WR order after it gives +9 to internal
    // and nothing to warranty.
    order("oe001h", "0000005", "H", kClosed, kClosed, "RT",
          {{
               "oe150",
               num("1"),
           },
           {"oe1i0", text("IN")}});
    order("oe001h", "0000006", "H", kClosed, kClosed, "WR",
          {{"oe150", num("9")}, {"oe1i0", text("IN")}});
    order("oe001h", "0000007", "H", kClosed, kClosed, "IN", {{"oe150", num("4")}});
    // PI falls under customer pay, unlike the plain IN order before it.
    order("oe001h", "0000008", "H", kClosed, kClosed, "PI", {{"oe151", num("2")}});
    // Left out: a closed order still in the current tables, another
    // company's, and an order moved to the yearly archive.
    order("oe001", "0000009", "H", kClosed, kClosed, "RO", {{"oe150", num("500")}});
    order("oe001h", "0000010", "H", kClosed, kClosed, "RO", {{"oe150", num("700")}}, "OTHER");
    // 2026 is passed as the current year so that 2025 counts as a past year with an archive of its
    // own; the set must be ensured before the row is written to its table.
    const std::optional<ArchiveYear> year = ArchiveYear::of(2025, 2026);
    ensureArchiveSet(*session_, *year);
    order(Generation::archive(*year).table(RoTable::Header), "0000011", "H", kClosed, kClosed, "RO",
          {{"oe150", num("900")}});

    const DayTotals opening = ro_day_totals(*session_, kCompany, kOpened);
    EXPECT_EQ(Decimal::parse("121"), opening.customerPay);
    EXPECT_TRUE(opening.internal.isZero());
    const DayTotals closing = ro_day_totals(*session_, kCompany, kClosed);
    EXPECT_EQ(Decimal::parse("72"), closing.customerPay);  // 100 - 30 + 2
    // Only order 3 is left here, since the other WR order went to internal.
    EXPECT_EQ(Decimal::parse("50"), closing.warranty);
    EXPECT_EQ(Decimal::parse("12"), closing.internal);  // -1 + 9 + 4
}

TEST(RoSummaryRules, PercentageLabels) {
    const struct {
        const char* total;
        const char* budget;
        // A budget of zero gives "100%" whatever the total. Otherwise the percentage is rounded to
        // a whole number first and must then fit three characters, sign included: 999.40 of 100
        // gives "999%", but 999.50 rounds to 1000 and gives "***%". Likewise -99.50 rounds to
        // -100, which is too wide.
        const char* label;
    } cases[] = {{"0", "0", "100%"},         {"500", "0", "100%"},      {"-5", "100", "-5%"},
                 {"1250.00", "100", "***%"}, {"999.40", "100", "999%"}, {"999.50", "100", "***%"},
                 {"-99.40", "100", "-99%"},  {"-99.50", "100", "***%"}, {"50", "200", "25%"},
                 {"0", "100", "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.label, budgetPercentage(Decimal::parse(c.total), Decimal::parse(c.budget)))
            << c.total << " of " << c.budget;
    // Empty totals against empty budgets take the zero-budget rule in all three buckets.
    const DayPercentages none = ro_calc_summary({}, {});
    EXPECT_EQ("100%", none.internal);
    EXPECT_EQ("100%", none.customerPay);
    EXPECT_EQ("100%", none.warranty);
}

TEST(RoSummaryRules, BudgetsNeedPosition40OrTheSupervisor) {
    std::string granted(40, '0');
    // Position 40 is index 39. This string grants that position alone and the next one grants all
    // the others, so reading a neighbouring position would fail one of the two checks.
    granted[39] = '1';
    EXPECT_TRUE(mayChangeBudgets(granted, "CLERK"));
    std::string refused(40, '1');
    refused[39] = '0';
    EXPECT_FALSE(mayChangeBudgets(refused, "CLERK"));
    // A string too short to reach position 40 refuses, even when it is all ones.
    EXPECT_FALSE(mayChangeBudgets(std::string(39, '1'), "CLERK"));
    EXPECT_TRUE(mayChangeBudgets("", "SUPERVISOR"));
}

TEST_F(RoSummaryTest, BudgetsAreStoredInTheFirstSettingsRow) {
    // Before anything is saved, the budget reads as zero.
    EXPECT_TRUE(readDailyBudgets(*session_).internal.isZero());
    saveDailyBudgets(*session_,
                     {Decimal::parse("100"), Decimal::parse("250.50"), Decimal::parse("75")});
    // The second save changes only the internal budget; it must overwrite the stored row, as the
    // count of one at the end confirms.
    saveDailyBudgets(*session_,
                     {Decimal::parse("110"), Decimal::parse("250.50"), Decimal::parse("75")});
    const DailyBudgets read = readDailyBudgets(*session_);
    EXPECT_EQ(Decimal::parse("110"), read.internal);
    EXPECT_EQ(Decimal::parse("250.50"), read.customerPay);
    EXPECT_EQ(Decimal::parse("75"), read.warranty);
    EXPECT_EQ(1, [&] {
        // Counted through a separate alias, closed again inside the lambda. The count is copied
        // out first because the cursor reference should not be used after the close.
        db::Cursor& c = session_->use("de002", "count");
        const long long n = c.recordCount();
        session_->close("count");
        return int(n);
    }());
}

}  // namespace
}  // namespace torq::service
