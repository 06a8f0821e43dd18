// The commission journal in several running copies of the program: two
// copies pressing OK over their own printing post each row once, and a copy
// killed while it posts leaves the whole batch with its marks or nothing.
// The helper is this test program again, running only CommissionJournalChild.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>

#include "customers/commission_records.h"
#include "customers/commission_report.h"
#include "ledger/tests/support/journal_processes.h"
#include "payables/commission_journal.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// The helper's side, one command a line, one answer a line:
//   open <root>  the installation, location LOC1; "ok"
//   post         prints the "From Other" part of every date, answers
//                "posting", runs the journal into period 3: "posted <rows>"
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(paJournalCatalogue, [&](db::Session* session,
                                                                const std::string& command,
                                                                std::istringstream&) {
        if (command != "post") return false;
        customers::CommissionSelection s;
        s.company = kCompany;
        s.vehicleSales = false;
        s.other = true;
        const customers::CommissionListing listed = customers::commission_report(*session, s, {});
        customers::close_commission_report(*session);
        CommissionJournal run;
        run.company = kCompany;
        run.userId = "CLERK";
        run.period = 3;
        run.end = day(2024, 3, 31);
        reply("posting");
        const ledger::JournalPostingResult r = clear_journal(*session, listed, run);
        reply("posted " + std::to_string(r.documents.size()));
        return true;
    });
}

TORQ_CHILD(CommissionJournalChild) {
    serve();
}

torq::testing::ChildProcess helper() {
    return torq::testing::startChild("CommissionJournalChild", "");
}

class CommissionJournalProcessTest : public PaJournalTest {
  protected:
    void SetUp() override {
        PaJournalTest::SetUp();
        setIntegration("gl514", "2000");
        setIntegration("gl515", "6200");
    }
    void adjustments(int count) {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < count; ++i) {
            std::string control = std::to_string(i);
            control.insert(0, 7 - control.size(), '0');
            customers::append_commission_record(
                *session_,
                customers::adjustment_record(kCompany, "AL", control, "INV", day(2024, 3, 2), "CAN",
                                             money("1.00"), money("10.00"), {}, {}, {}, {}));
        }
        unit.commit();
    }
    // Rows with both marks, and rows with neither.
    std::pair<size_t, size_t> marked() {
        size_t both = 0, none = 0;
        for (const auto& r : rows("cm001")) {
            const bool posted = textOf(r.at("cm116")) == "*";
            const bool cleared = textOf(r.at("cm119")) == "*";
            EXPECT_EQ(posted, cleared);
            (posted ? both : none)++;
        }
        return {both, none};
    }
};

TEST_F(CommissionJournalProcessTest, TwoCopiesPressingOkPostEachRowOnce) {
    constexpr int kRows = 60;
    adjustments(kRows);
    torq::testing::ChildProcess a = helper(), b = helper();
    for (torq::testing::ChildProcess* c : {&a, &b})
        ASSERT_EQ("ok", c->send("open " + root_.string()));
    a.post("post");
    b.post("post");
    EXPECT_EQ(kRows, ledger::testing::postedTogether({&a, &b}));
    // One debit per row and the credits of the runs that found rows.
    size_t debits = 0, credits = 0;
    for (const auto& line : journal()) (textOf(line.at("gl301")) == "6200" ? debits : credits)++;
    EXPECT_EQ(size_t(kRows), debits);
    EXPECT_GE(credits, 1u);
    EXPECT_LE(credits, 2u);
    EXPECT_EQ("60.00", textOf(account("6200").at("gl107")));
    EXPECT_EQ(std::make_pair(size_t(kRows), size_t(0)), marked());
}

TEST_F(CommissionJournalProcessTest, ACopyKilledWhilePostingLeavesTheBatchWholeOrNothing) {
    constexpr int kRows = 1500;
    adjustments(kRows);
    std::mt19937 random(132);
    int whole = 0, none = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        {
            torq::testing::ChildProcess killed = helper();
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            ledger::testing::killWhilePosting(killed, "post", random,
                                              std::chrono::milliseconds(4 * (round + 1)), 100);
        }
        reopen();
        const auto [both, neither] = marked();
        if (both == 0) {
            EXPECT_TRUE(journal().empty());
            EXPECT_FALSE(counter(kCompany, "002").has_value());
            ++none;
            continue;
        }
        EXPECT_EQ(size_t(kRows), both);
        EXPECT_EQ(0u, neither);
        EXPECT_EQ(size_t(kRows + 1), journal().size());
        EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
        ++whole;
        break;
    }
    std::printf("journal runs killed before landing %d, landed whole %d\n", none, whole);
}

}  // namespace
}  // namespace torq::payables
