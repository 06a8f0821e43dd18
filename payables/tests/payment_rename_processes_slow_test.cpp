// Payment renames of a running copy of the program killed at a random
// moment: every row of the payment carries the one number or the other,
// never a mix, and a rename has its audit row exactly when it landed. The
// helper is this test program again, running only PaymentRenameChild.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "payables/payment_rename.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/payment_reversal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

const Date kMay3 = Date::fromYmd(2024, 5, 3);
constexpr int kDocuments = 30;

// The helper: "flip" renames the payment from 7001 to 7100 or back, again
// and again, each rename a moment long inside its unit, answering
// "renamed" after each.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(reversalCatalogue, [&](db::Session* session,
                                                               const std::string& command,
                                                               std::istringstream&) {
        if (command != "flip") return false;
        PaymentRenameRequest request{kCompany, "SUPERVISOR", kVendor, "#7001", kMay3, "7100", {}};
        request.midway = [] { std::this_thread::sleep_for(milliseconds(3)); };
        for (int i = 0; i < 200; ++i) {
            request.reference = "#7001";
            request.typed = "7100";
            if (rename_payment(*session, request).total() == 0) {
                request.reference = "#7100";
                request.typed = "7001";
                rename_payment(*session, request);
            }
            reply("renamed");
        }
        reply("done");
        return true;
    });
}

TORQ_CHILD(PaymentRenameChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PaymentRenameChild"}) {}
};

class PaymentRenameProcessTest : public PaymentReversalTest {
  protected:
    // How many live rows of each table carry `number`.
    std::string carrying(const std::string& number) {
        std::string out;
        for (const auto& [table, field] :
             {std::pair{"pa001", "pa108"}, std::pair{"pa004", "pa405"}, std::pair{"pa005", "pa506"},
              std::pair{"pa008", "pa802"}}) {
            const size_t n = rowsWhere(table, field, number).size();
            if (n) out += (out.empty() ? "" : " ") + std::string(table) + "=" + std::to_string(n);
        }
        return out;
    }
};

TEST_F(PaymentRenameProcessTest, CopiesKilledWhileRenamingLeaveThePaymentWhollyOneNumber) {
    std::vector<std::pair<std::string, const char*>> documents;
    for (int i = 0; i < kDocuments; ++i) {
        const std::string doc = std::to_string(1000001 + i);
        invoice(kVendor, doc, "100.00");
        documents.push_back({doc, "10.00"});
    }
    pay({.cheque = "7001", .date = kMay3, .documents = documents});
    const std::string whole = "pa001=30 pa004=1 pa005=30 pa008=1";
    ASSERT_EQ(whole, carrying("7001"));
    std::mt19937 random(123);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("flip");
            ASSERT_EQ("renamed", killed.answer(seconds(60)));
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<>(0, 40)(random)));
            killed.killHard();
        }
        reopen();  // finishes an audit row a kill left owed
        const std::string old = carrying("7001"), renamed = carrying("7100");
        EXPECT_TRUE((old == whole && renamed.empty()) || (old.empty() && renamed == whole))
            << "7001: " << old << "; 7100: " << renamed;
        // Each rename that landed has its audit row, and no other did.
        const size_t audits = rows("appaudit").size();
        EXPECT_EQ(audits % 2 == 1, renamed == whole) << audits << " audit rows";
    }
}

}  // namespace
}  // namespace torq::payables
