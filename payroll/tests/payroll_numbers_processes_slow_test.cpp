// Two workstations and more drawing payroll numbers at once: eight running
// copies of the program draw 300 numbers each, and no number is handed out
// twice.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "payroll/payroll_files.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

TORQ_CHILD(PayrollNumberChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        if (verb != "draw") return;
        int n = 0;
        words >> n;
        std::string numbers;
        for (int i = 0; i < n; ++i) numbers += drawPayrollNumber(company.session, kCompany) + " ";
        torq::testing::reply(numbers);
    });
}

class PayrollNumberProcessesTest : public PayrollTest {};

TEST_F(PayrollNumberProcessesTest, EightProcessesDrawingThreeHundredNumbersEachShareNone) {
    session_.reset();
    std::vector<std::unique_ptr<torq::testing::ChildProcess>> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(std::make_unique<torq::testing::ChildProcess>(
            torq::testing::ChildSteps("PayrollNumberChild", root_.string())));
    for (auto& child : children) child->post("draw 300");
    std::set<std::string> numbers;
    size_t drawn = 0;
    for (auto& child : children) {
        std::istringstream answer(child->answer(std::chrono::seconds(240)));
        std::string number;
        while (answer >> number) {
            EXPECT_EQ(6u, number.size()) << number;
            numbers.insert(number);
            ++drawn;
        }
    }
    EXPECT_EQ(2400u, drawn);
    EXPECT_EQ(2400u, numbers.size());
    EXPECT_EQ("100000", *numbers.begin());
    EXPECT_EQ("102399", *numbers.rbegin());
}

}  // namespace
}  // namespace torq::payroll
