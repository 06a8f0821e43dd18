// Several workstations opening the payroll G/L accounts for the first time
// at once: eight running copies of the program open the screen's record for
// the same 150 companies, and each company ends with one record, no copy
// refused.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "payroll/payroll_gl_accounts.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr int kCompanies = 150;

std::string companyCode(int n) {
    return "P" + std::to_string(1000 + n).substr(1);
}

TORQ_CHILD(PayrollAccountsChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream&) {
        if (verb != "open") return;
        std::string answer = "ok";
        try {
            for (int n = 0; n < kCompanies; ++n)
                openPayrollAccounts(company.session, companyCode(n));
        } catch (const std::exception& e) {
            answer = std::string("refused: ") + e.what();
        }
        torq::testing::reply(answer);
    });
}

class PayrollAccountsProcessesTest : public PayrollTest {};

TEST_F(PayrollAccountsProcessesTest, EightFirstOpeningsAtOnceMakeOneRecordPerCompany) {
    session_.reset();
    std::vector<std::unique_ptr<torq::testing::ChildProcess>> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(std::make_unique<torq::testing::ChildProcess>(
            torq::testing::ChildSteps("PayrollAccountsChild", root_.string())));
    for (auto& child : children) child->post("open");
    for (auto& child : children) EXPECT_EQ("ok", child->answer(std::chrono::seconds(240)));
    session_ = newSession();
    std::map<std::string, int> records;
    for (const auto& row : rows("py006")) ++records[textOf(row.at("py600"))];
    EXPECT_EQ(size_t(kCompanies), records.size());
    for (const auto& [company, count] : records) EXPECT_EQ(1, count) << company;
}

}  // namespace
}  // namespace torq::payroll
