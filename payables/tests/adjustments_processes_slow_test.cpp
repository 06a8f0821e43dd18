// Payment adjustments and their journal in several running copies of the
// program: a copy killed during an adjustment's Save or during the
// journal's posting leaves all of it or nothing; two copies taking the
// last 500.00 of one invoice save one adjustment; two copies running the
// journal over the same discounts post each once. The helper is this test
// program again, running only PaymentAdjustmentChild.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/tests/support/journal_processes.h"
#include "payables/adjustments.h"
#include "payables/adjustments_journal.h"
#include "payables/payable_lines.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/adjustment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

// The helper's side, one command a line, one answer a line:
//   open <root>      the installation, location LOC1; "ok"
//   save <amount>    "saving", then saves the amount on ACME1's 1000001:
//                    "saved" or "refused <first message line>"
//   post             "posting", then prints and posts the journal of March
//                    2024 into period 3: "posted <rows>"
void serve() {
    using torq::testing::reply;
    // Declared outside the handler, which captures it by reference, so one recorder serves all the
    // commands of this helper.
    RecordingUi ui;
    torq::testing::serveCompanyCommands(paJournalCatalogue, [&](db::Session* session,
                                                                const std::string& command,
                                                                std::istringstream& words) {
        if (command == "save") {
            std::string amount;
            words >> amount;
            AdjustmentEntry e;
            e.supplier = kVendor;
            e.invoice = kInvoice;
            e.date = day(2024, 3, 20);
            e.amount = Decimal::parse(amount);
            e.currency = "CAN";
            e.period = 3;
            AdjustmentCompany c;
            c.code = kCompany;
            c.userId = "CLERK";
            // Answered before the save starts, so that the parent's random delay is measured from
            // here and not from the start of the process.
            reply("saving");
            const AdjustmentSaveResult r = save_adjustment(*session, c, e, day(2024, 3, 20));
            // The protocol allows one line an answer, so only the first line of the first message
            // is sent. Without a line break `find` gives npos and `substr` takes the whole text.
            reply(r.saved
                      ? std::string("saved")
                      : "refused " + (r.messages.empty() ? std::string()
                                                         : r.messages[0].text.substr(
                                                               0, r.messages[0].text.find('\n'))));
        } else if (command == "post") {
            const ledger::JournalCompany c = ledger::testing::helperCompany(kCompany);
            PaymentAdjustmentsJournalHost host(c, ui.listingPreview());
            // Nobody sits at the helper, so the question whether to update the general ledger is
            // answered yes.
            host.setAsk([](const ledger::LedgerMessage&) { return true; });
            reply(ledger::testing::postMarch(*session, "progs/pa600", host, ui,
                                             ledger::testing::panelOf(c)));
        } else {
            // False tells the caller that the command is not one of this helper's own; "open" has
            // no branch here either.
            return false;
        }
        return true;
    });
}

TORQ_CHILD(PaymentAdjustmentChild) {
    serve();
}

torq::testing::ChildProcess helper() {
    // The name must match the one given to TORQ_CHILD above, as it selects what the new process
    // runs.
    return torq::testing::startChild("PaymentAdjustmentChild", "");
}

class PaymentAdjustmentProcessTest : public AdjustmentTest {
  protected:
    // Counts the invoice's "ADJ" lines in both tables, so the figure does not depend on which of
    // them holds the line once the invoice is settled. The fifth character of the table name gives
    // the field prefix: "pa001" leads to "pa1", hence "pa102", "pa104" and "pa100".
    size_t adjLines() {
        size_t n = 0;
        for (const char* table : {"pa001", "pa002"}) {
            const std::string p = std::string("pa") + table[4];
            for (const auto& r : rowsWhere(table, p + "02", kInvoice))
                if (textOf(r.at(p + "04")) == "ADJ" && textOf(r.at(p + "00")) == kCompany) ++n;
        }
        return n;
    }
};

TEST_F(PaymentAdjustmentProcessTest, ACopyKilledDuringTheSaveLeavesTheAdjustmentWholeOrNothing) {
    // A fixed seed repeats the same delays in each run, though the point the save has reached when
    // the kill comes still varies.
    std::mt19937 random(121);
    int whole = 0, none = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        {
            torq::testing::ChildProcess killed = helper();
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("save -500.00");
            ASSERT_EQ("saving", killed.answer(seconds(60)));
            // The upper limit grows with the round, from under 20 ms in the first to under 120 ms
            // in the sixth, so that later kills can fall deeper into the save.
            std::this_thread::sleep_for(
                std::chrono::microseconds(random() % (20000 * (round + 1))));
            killed.killHard();
        }
        reopen();
        const size_t adjustments = rows("pa006").size() - 1;  // beside the fixture's discount
        // Without the adjustment row, none of the save's other writes may be there: no "ADJ" line,
        // no journal line, no counter, and the invoice still open with its single line. The next
        // round then starts from the same data.
        if (adjustments == 0) {
            EXPECT_EQ(0u, adjLines());
            EXPECT_EQ(1u, document_lines(*session_, kCompany, kVendor, kInvoice).size());
            EXPECT_TRUE(ledgerLines().empty());
            EXPECT_FALSE(counter(kCompany, "002").has_value());
            ++none;
            continue;
        }
        // With the row present, everything else must be there too: the invoice has left the open
        // lines and shows two lines once settled ones are included, and the journal holds the
        // balanced pair.
        ASSERT_EQ(1u, adjustments);
        EXPECT_EQ(1u, adjLines());
        EXPECT_TRUE(document_lines(*session_, kCompany, kVendor, kInvoice).empty());
        EXPECT_EQ(2u, document_lines(*session_, kCompany, kVendor, kInvoice, true).size());
        EXPECT_EQ((std::vector<std::string>{"4900 -500.00", "2000 500.00"}), ledgerLines());
        EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
        EXPECT_EQ("2000/4900", rowAccounts().back());
        ++whole;
        break;  // the invoice is settled: nothing is left to adjust
    }
    // The split is only printed. It depends on timing, and a run in which all six rounds land
    // nothing passes as well.
    std::printf("adjustments killed before landing %d, landed whole %d\n", none, whole);
}

TEST_F(PaymentAdjustmentProcessTest, ACopyKilledDuringTheJournalPostsEveryDiscountOrNone) {
    constexpr int kDiscounts = 1000;
    // The remainder by 28 keeps the dates within 1 to 28 March 2024, inside the month the helper
    // posts.
    for (int i = 0; i < kDiscounts; ++i)
        discount(kVendor, kInvoice, "-1.00", day(2024, 3, 1 + i % 28));
    std::mt19937 random(600);
    int whole = 0, none = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            torq::testing::ChildProcess killed = helper();
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            ledger::testing::killWhilePosting(killed, "post", random,
                                              std::chrono::milliseconds(40 * (round + 1)), 100);
        }
        reopen();
        size_t marked = 0;
        // The comparison adds 1 for a row carrying both accounts of a posted discount and 0 for
        // any other.
        for (const std::string& a : rowAccounts()) marked += a == "2000/4900";
        const size_t lines = ledgerLines().size();
        if (marked == 0) {
            EXPECT_EQ(0u, lines);
            EXPECT_FALSE(counter(kCompany, "002").has_value());
            ++none;
            continue;
        }
        // All or nothing over the whole batch: 1001 rows marked and two journal lines for each,
        // 2002 in all. A count in between means that part of a posting survived the kill.
        EXPECT_EQ(size_t(kDiscounts + 1), marked);  // the fixture's discount too
        EXPECT_EQ(2 * marked, lines);
        EXPECT_EQ(10000, counter(kCompany, "002").value_or(0));
        ++whole;
        // Once the batch has landed no discount is left to post, so another round could not show a
        // partial posting.
        break;
    }
    std::printf("journal runs killed before landing %d, landed whole %d\n", none, whole);
}

TEST_F(PaymentAdjustmentProcessTest, TwoCopiesTakingTheLast500SaveOneAdjustment) {
    torq::testing::ChildProcess a = helper(), b = helper();
    // Both copies are open before either is told to save, so their start-up time does not decide
    // the race.
    for (torq::testing::ChildProcess* c : {&a, &b})
        ASSERT_EQ("ok", c->send("open " + root_.string()));
    a.post("save -500.00");
    b.post("save -500.00");
    std::vector<std::string> answers;
    for (torq::testing::ChildProcess* c : {&a, &b}) {
        ASSERT_EQ("saving", c->answer(seconds(60)));
        answers.push_back(c->answer(seconds(60)));
    }
    // Either copy may win, so the answers are sorted before the comparison; "refused" sorts ahead
    // of "saved".
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ((std::vector<std::string>{"refused INVOICE 1000001 IS NO LONGER OPEN", "saved"}),
              answers);
    // The fixture's discount and the one adjustment saved. That discount is not posted here, so
    // the two journal lines below are the adjustment's own.
    EXPECT_EQ(2u, rows("pa006").size());
    EXPECT_EQ(1u, adjLines());
    EXPECT_EQ(2u, ledgerLines().size());
}

TEST_F(PaymentAdjustmentProcessTest, TwoCopiesRunningTheJournalPostEachDiscountOnce) {
    constexpr int kDiscounts = 40;
    for (int i = 0; i < kDiscounts; ++i)
        discount(kVendor, kInvoice, "-1.00", day(2024, 3, 1 + i % 28));
    torq::testing::ChildProcess a = helper(), b = helper();
    for (torq::testing::ChildProcess* c : {&a, &b})
        ASSERT_EQ("ok", c->send("open " + root_.string()));
    a.post("post");
    b.post("post");
    // The figure is taken over both copies, since how they share the rows is not fixed: 40
    // discounts and the fixture's make 41, with 82 journal lines. A row posted twice would raise
    // the line count.
    EXPECT_EQ(kDiscounts + 1, ledger::testing::postedTogether({&a, &b}));
    EXPECT_EQ(size_t(2 * (kDiscounts + 1)), ledgerLines().size());
    // Here `a` is the account pair of a row and hides the helper of the same name.
    for (const std::string& a : rowAccounts()) EXPECT_EQ("2000/4900", a);
}

}  // namespace
}  // namespace torq::payables
