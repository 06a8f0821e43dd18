// The editor's line list read a window at a time: employee order from
// either end, a row found again by its line, the columns the list keeps
// for loading a row, and lines of other files or removed lines left out.
#include <gtest/gtest.h>

#include "payroll/employees.h"
#include "payroll/ui/payroll_line_rows.h"
#include "platform/db/cursor.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

class PayrollLineRowsTest : public PayrollTest {
  protected:
    long long line(const char* number, const char* employee, const char* rate, bool severance) {
        return append("py004", {{"py400", Value::character(kCompany)},
                                {"py401", Value::character(number)},
                                {"py402", Value::character(employee)},
                                {"py404", Value::numeric(money(rate))},
                                {"py443", Value::character("W")},
                                {"py445", Value::numeric(money("15.00"))},
                                {"py454", Value::logical(severance)}});
    }
};

TEST_F(PayrollLineRowsTest, TheLinesOfTheFileInEmployeeOrderFromEitherEnd) {
    addEmployees();
    const long long second = line("100001", kSecond, "20.00", true);
    line("100001", kFirst, "18.00", false);
    line("100001", "000103", "0", false);
    line("100002", kFirst, "99.00", false);

    ui::PayrollLineRows rows(*session_, kCompany, "100001");
    ASSERT_EQ(rows.fields().size(), 15u);
    EXPECT_EQ(rows.fieldIndex("t108"), 11);
    EXPECT_EQ(rows.fieldIndex("tseverancepay"), 14);

    const auto first = rows.after(nullptr, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(ui::PayrollLineRows::employeeOf(first[0]), kFirst);
    EXPECT_EQ(textOf(first[0].values[1]), "ANNE B. ROY         (W)");
    EXPECT_EQ(textOf(first[0].values[11]), "18.00");
    const auto rest = rows.after(&first[1], 10);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(ui::PayrollLineRows::employeeOf(rest[0]), "000103");
    const auto last = rows.before(nullptr, 2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(ui::PayrollLineRows::employeeOf(last[0]), "000103");
    EXPECT_EQ(ui::PayrollLineRows::employeeOf(last[1]), kSecond);

    const auto found = rows.find(second);
    ASSERT_TRUE(found);
    EXPECT_EQ(textOf(found->values[12]), "W");
    EXPECT_EQ(textOf(found->values[13]), "15.00");
    EXPECT_EQ(textOf(found->values[14]), "*");

    // A line of another file, and a removed line, are not found.
    ui::PayrollLineRows other(*session_, kCompany, "100002");
    EXPECT_FALSE(other.find(second));
    db::Cursor& c = session_->use("py004", "remove");
    c.go(second);
    removePayrollRecord(c);
    session_->close("remove");
    EXPECT_FALSE(rows.find(second));
    EXPECT_EQ(rows.after(nullptr, 10).size(), 2u);

    EXPECT_EQ(ui::payrollLineColumns().size(), 11);
}

}  // namespace
}  // namespace torq::payroll
