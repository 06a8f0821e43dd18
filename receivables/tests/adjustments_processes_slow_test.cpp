// Adjustments and the adjustments journal in several running copies of the
// program: two copies reducing the last 50.00 of one invoice at once save
// one adjustment and refuse the other; two copies running the journal over
// the same discounts post each discount once. The helper is this test
// program again, running only AdjustmentChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/adjustments.h"
#include "receivables/adjustments_journal.h"
#include "receivables/receivable_lines.h"
#include "support/adjustment_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::seconds;

// Checks, with real concurrent processes on one database, that an adjustment or a journal posting
// happens once. The tests start two Child helpers, which run serve and answer text commands, and
// then read the resulting tables through their own session. Each helper must get "open" before
// other commands, and "print" before "post", because posting uses the panel that printing built.
// The tests use send where a step must finish before the next, and post followed by answer where
// both helpers should work at the same time.
AdjustmentCompany company() {
    AdjustmentCompany c;
    c.code = kCompany;
    c.userId = "CLERK";
    c.interCompanyPrefix = kOtherPrefix;
    return c;
}

// The helper: "open <root>" answers "ok"; "save <amount>" saves an
// adjustment of the amount on S-000010's 0000101 and answers "saved" or
// "refused <first message line>"; "print" prints the journal ("printed");
// "post" posts it and answers "posted <rows>".
void serve() {
    using torq::testing::reply;
    // These three outlive a single command, so "post" finds the panel made by "print". The panel
    // is declared last and so destroyed first, before the host and the screen it was given.
    RecordingUi ui;
    std::unique_ptr<AdjustmentsJournalHost> host;
    std::unique_ptr<ledger::GlUpdatePanel> panel;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "save") {
                std::string amount;
                words >> amount;
                AdjustmentEntry e;
                e.customer = kInvoiceCustomer;
                e.invoice = kInvoice;
                e.date = day(2024, 5, 20);
                e.amount = Decimal::parse(amount);
                e.currency = "CAN";
                e.receivableAccount = kReceivable;
                e.period = 3;
                const AdjustmentSaveResult r =
                    save_adjustment(*session, company(), e, day(2024, 5, 20));
                // Only the first line of the message is returned, so an answer stays on one line.
                reply(r.saved ? std::string("saved")
                              : "refused " + (r.messages.empty()
                                                  ? std::string()
                                                  : r.messages[0].text.substr(
                                                        0, r.messages[0].text.find('\n'))));
            } else if (command == "print") {
                ArJournalCompany c;
                c.code = kCompany;
                c.interCompanyPrefix = kOtherPrefix;
                host = std::make_unique<AdjustmentsJournalHost>(c, ui.listingPreview());
                // Nobody is at the helper's screen, so the journal's question is answered yes.
                host->setAsk([](const ledger::LedgerMessage&) { return true; });
                ledger::PanelCompany p;
                p.code = kCompany;
                p.userId = "CLERK";
                p.country = "CAN";
                panel = std::make_unique<ledger::GlUpdatePanel>(
                    *session, ledger::journalHost("progs/ar600"), *host, ui, p);
                panel->setPeriod(4);
                // The first click prints without posting. Keeping the second click in a separate
                // command lets the parent bring both copies to this point before either posts.
                panel->firstClick();
                reply("printed");
            } else if (command == "post") {
                panel->setUpdateJournal(true);
                panel->secondClick();
                const auto& posting = panel->lastPosting();
                // A run that leaves no posting result answers "posted 0", so the parent can still
                // add up the counts.
                reply("posted " + std::to_string(posting ? posting->documents.size() : 0));
            } else {
                // Tells the caller that the command is not one of those handled here.
                return false;
            }
            return true;
        });
}

TORQ_CHILD(AdjustmentChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    // The name must match the TORQ_CHILD above, which is what the new process runs.
    Child() : ChildProcess(torq::testing::ChildSteps{"AdjustmentChild"}) {}
};

using AdjustmentProcessTest = AdjustmentTest;

TEST_F(AdjustmentProcessTest, TwoCopiesReducingTheLast50SaveOneAdjustment) {
    // Brings the invoice down to its last 50.00, so just one of the two reductions can fit.
    add_line(*session_, line(kCompany, kInvoiceCustomer, kInvoice, "REC", "-50.00"));
    Child a, b;
    for (Child* c : {&a, &b}) ASSERT_EQ("ok", c->send("open " + root_.string()));
    // Both commands go out before either answer is awaited; using send here would run the saves
    // one after the other.
    a.post("save -50.00");
    b.post("save -50.00");
    const std::string first = a.answer(seconds(60)), second = b.answer(seconds(60));
    // Which copy wins is left open; exactly one must.
    EXPECT_EQ(1, (first == "saved") + (second == "saved")) << first << " / " << second;
    const std::string refused = first == "saved" ? second : first;
    EXPECT_EQ("refused INVOICE 0000101 IS NO LONGER OPEN", refused);
    EXPECT_EQ(1u, rows("ar006").size());
    // The line the invoice began with, the -50.00 receipt and the winner's adjustment. A second
    // adjustment would make four.
    EXPECT_EQ(3u, document_lines(*session_, kCompany, kInvoiceCustomer, kInvoice, true).size());
    EXPECT_EQ(2u, ledgerLines().size());
}

TEST_F(AdjustmentProcessTest, TwoCopiesRunningTheJournalPostEachDiscountOnce) {
    constexpr int kDiscounts = 40;
    // The remainder keeps the day between 1 and 28: i = 27 gives April 28 and i = 28 starts again
    // at April 1.
    for (int i = 0; i < kDiscounts; ++i)
        discount(kInvoiceCustomer, kInvoice, "-1.00", day(2024, 4, 1 + i % 28));
    Child a, b;
    for (Child* c : {&a, &b}) {
        ASSERT_EQ("ok", c->send("open " + root_.string()));
        // Both copies have printed all the discounts before either posts, so they compete for the
        // same rows.
        ASSERT_EQ("printed", c->send("print"));
    }
    a.post("post");
    b.post("post");
    const std::string first = a.answer(seconds(60)), second = b.answer(seconds(60));
    // Stops the test on an unexpected answer, since the count is read below from just after these
    // seven characters.
    ASSERT_EQ(0u, first.rfind("posted ", 0)) << first;
    ASSERT_EQ(0u, second.rfind("posted ", 0)) << second;
    // The split between the copies may vary, say 25 and 15 or 40 and 0, but the sum must be 40. A
    // discount posted by both would raise it.
    EXPECT_EQ(kDiscounts, std::stoi(first.substr(7)) + std::stoi(second.substr(7)));
    // Each discount makes two ledger lines, so 40 discounts give 80.
    EXPECT_EQ(size_t(2 * kDiscounts), ledgerLines().size());
    // This account is blank on an unposted row, so the check also shows that no discount was left
    // behind.
    for (const auto& r : rows("ar006")) EXPECT_EQ(kReceivable, textOf(r.at("ar607")));
}

}  // namespace
}  // namespace torq::receivables
