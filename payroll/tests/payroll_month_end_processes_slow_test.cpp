// The month-end while another running copy of the program has the payroll
// lines open: nothing is packed and the busy table is named; once that copy
// lets the table go, the month-end packs.
#include <gtest/gtest.h>

#include <sstream>

#include "payroll/employees.h"
#include "payroll/payroll_period_end.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

TORQ_CHILD(PayrollTableHolder) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        std::string table;
        words >> table;
        if (verb == "open") company.session.use(table);
        if (verb == "close") company.session.close(table);
        torq::testing::reply("ok");
    });
}

class PayrollMonthEndProcessesTest : public PayrollTest {};

TEST_F(PayrollMonthEndProcessesTest, ALineTableOpenInAnotherProcessIsNamedAndNothingIsPacked) {
    addFile(kCompany, "100001", 2);
    {
        db::Cursor& lines = session_->use("py004");
        lines.goTop();
        removePayrollRecord(lines);
        session_->close("py004");
    }
    torq::testing::ChildProcess other(
        torq::testing::ChildSteps("PayrollTableHolder", root_.string()));
    ASSERT_EQ("ok", other.send("open py004"));
    const MonthEndResult busy = runPayrollMonthEnd(*session_);
    EXPECT_FALSE(busy.done);
    EXPECT_EQ(std::vector<std::string>{"py004"}, busy.busy);
    EXPECT_EQ(2u, rows("py004", true).size());
    ASSERT_EQ("ok", other.send("close py004"));
    const MonthEndResult done = runPayrollMonthEnd(*session_);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(1, done.removed);
    EXPECT_EQ(1u, rows("py004", true).size());
}

}  // namespace
}  // namespace torq::payroll
