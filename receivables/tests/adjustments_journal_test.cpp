// The adjustments journal on the journal panel: the print of a range, the
// count question, the posting of the unposted rows into the chosen period
// and year, the lock, closed-period and integration refusals, the rows it
// leaves alone, and two runs that post every row once.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "ledger/tests/support/adjustments_journal_test.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/adjustments_journal.h"
#include "receivables/receivables_runs.h"
#include "support/adjustment_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

class AdjustmentsJournal
    : public ledger::testing::AdjustmentsJournalTest<AdjustmentTest, AdjustmentsJournalHost> {
  protected:
    void SetUp() override {
        AdjustmentTest::SetUp();
        // Discounts of March and April, one inter-company, one of the other
        // company, and an adjustment posted by its Save.
        discount(kInvoiceCustomer, kInvoice, "-2.00", day(2024, 3, 5));
        discount(kAwayCustomer, kAwayInvoice, "-1.50", day(2024, 4, 9), true);
        discount("S-000999", "0000999", "-9.00", day(2024, 3, 6), false, kOtherCompany);
        appendRow(receiptAdjustments(),
                  {0, kCompany, kInvoiceCustomer, kSecondInvoice, day(2024, 3, 20), money("5.00"),
                   "", "POSTED", kReceivable, kSales});
    }
    std::unique_ptr<AdjustmentsJournalHost> makeHost() override {
        return std::make_unique<AdjustmentsJournalHost>(journalCompany(), ui.listingPreview());
    }
    const char* program() const override { return "progs/ar600"; }

    // Prints and then posts through the panel with the spinner at `period`.
    ledger::GlUpdatePanel& run(Date start = {}, Date end = {}, int period = 4,
                               bool previous = false, bool future = false) {
        return runPanel({start, end, period, previous, future});
    }
    std::vector<std::string> accountsOfRows() {
        std::vector<std::string> out;
        for (const auto& r : rows("ar006"))
            out.push_back(textOf(r.at("ar607")) + "/" + textOf(r.at("ar608")));
        return out;
    }
};

TEST_F(AdjustmentsJournal, WithoutARangeEveryRowOfTheCompanyIsPrintedAndTheUnpostedArePosted) {
    run();
    const Shown print = ui.last("ar600");
    EXPECT_EQ("RECEIPT ADJUSTMENTS AND DISCOUNTS", print.header.at("rpt100"));
    EXPECT_EQ("MAPLE MOTORS", print.header.at("rpt101"));
    EXPECT_EQ("", print.header.at("rpt103"));
    ASSERT_EQ(3u, print.rows.size());  // the other company's row is not printed
    EXPECT_EQ("JANE Q DOE", print.rows[0].at("cname"));
    EXPECT_EQ(kInvoiceCustomer, print.rows[0].at("vin"));
    EXPECT_EQ("BOB SMITH [ACME LTD]", print.rows[1].at("cname"));
    EXPECT_EQ("", print.rows[1].at("ar607"));
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(
        "(2) ADJUSTMENTs and/or DISCOUNTs EXIST THAT HAVE YET TO BE POSTED.\nDO YOU WISH TO "
        "PERFORM UPDATE TO THE GENERAL LEDGER?",
        ui.questions[0]);
    // One batch into period 4, each line keeping its own date; the posted
    // row and the other company's row are untouched.
    EXPECT_EQ((std::vector<std::string>{"1200 -2.00", "4900 2.00", "1200 -1.50", "4900 1.50"}),
              ledgerLines());
    std::set<std::string> batches, periods;
    std::vector<Date> dates;
    for (const auto& r : rows("gl003")) {
        batches.insert(textOf(r.at("gl308")));
        periods.insert(textOf(r.at("gl302")));
        dates.push_back(r.at("gl304").asDate());
    }
    EXPECT_EQ(std::set<std::string>{"010000"}, batches);
    EXPECT_EQ(std::set<std::string>{"4"}, periods);
    EXPECT_EQ(day(2024, 3, 5), dates[0]);
    EXPECT_EQ(day(2024, 4, 9), dates[2]);
    EXPECT_EQ("ACME LTD - 0000201", textOf(rows("gl003")[2].at("gl306")));
    EXPECT_EQ((std::vector<std::string>{"1200/4900", "1200/4900", "/", "1200/4000"}),
              accountsOfRows());
    // A second run prints the posted rows and posts nothing again.
    ui.questions.clear();
    run();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(4u, ledgerLines().size());
}

// OK cancelled before the commit writes nothing (no journal line, no row
// marked posted) and says so; the next OK posts every row.
TEST_F(AdjustmentsJournal, ACancelBeforeTheCommitWritesNothing) {
    expectCancelBeforeTheCommitWritesNothing(
        {{}, {}, 4}, [this] { return accountsOfRows(); }, 4);
}

// Started as a registered run, with nobody at the screen, the journal
// answers its count question as the run's Yes and posts what the screen's
// OK would post.
TEST_F(AdjustmentsJournal, TheRegisteredRunPostsTheUnpostedRows) {
    framework::RunRegistry runs;
    registerReceivablesRuns(runs);
    const framework::RunEntry* entry = runs.find("ar_adjustments_journal");
    ASSERT_NE(nullptr, entry);
    framework::AppGlobals globals;
    globals.gcdealercode = kCompany;
    globals.gcdealername = "MAPLE MOTORS";
    globals.gccountry = "CAN";
    globals.gcid = "SUPERVISOR";
    framework::RunProgress progress;
    framework::RunStart start{*session_, globals, progress, std::filesystem::temp_directory_path()};
    const framework::RunResult result = entry->start(start);
    EXPECT_TRUE(result.note.startsWith("Batch 010000 posted")) << result.note.toStdString();
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(4u, ledgerLines().size());
    EXPECT_EQ((std::vector<std::string>{"1200/4900", "1200/4900", "/", "1200/4000"}),
              accountsOfRows());
}

TEST_F(AdjustmentsJournal, ARangeSelectsByDateAndOnlyOneDateIsNoRange) {
    run(day(2024, 3, 1), day(2024, 3, 31));
    const Shown print = ui.last("ar600");
    EXPECT_EQ("Between 03/01/2024 AND 03/31/2024", print.header.at("rpt103"));
    ASSERT_EQ(2u, print.rows.size());
    EXPECT_EQ((std::vector<std::string>{"1200 -2.00", "4900 2.00"}), ledgerLines());
    ui.previews.clear();
    run(day(2024, 4, 1), Date());
    EXPECT_EQ(3u, ui.last("ar600").rows.size());
    EXPECT_EQ(4u, ledgerLines().size());
}

TEST_F(AdjustmentsJournal, NoRowInTheRangeShowsAndPostsNothing) {
    run(day(2023, 1, 1), day(2023, 1, 31));
    expectNothingDone();
}

TEST_F(AdjustmentsJournal, TheRefusalsPostNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool previous, future;
        const char* firstLine;
    };
    const std::vector<Case> cases = {
        {"locked discount account", [this] { lockAccount(kDiscount, 4); }, false, false,
         "[ SYSTEM INTEGRITY ]"},
        {"current locks guard the future year", [this] { lockAccount(kReceivable, 9); }, false,
         true, "[ SYSTEM INTEGRITY ]"},
        {"closed period", [this] { setClosed(4, true); }, false, false, "   :SYSTEM MESSAGE:"},
        {"integration off", [this] { setIntegrationSwitch(false); }, false, false,
         " :GENERAL LEDGER: "},
        {"no discount account", [this] { setIntegrationAccount("gl518", ""); }, false, false,
         "General-ledger integration is on, but these accounts of the posting are not named:"},
        {"answered No", [this] { ui.answer = false; }, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.arrange();
        run({}, {}, 4, c.previous, c.future);
        if (c.firstLine) {
            // An account not named is refused as a question offering the
            // screen that names it; every other refusal is a box.
            const std::vector<std::string>& said =
                ui.messages.empty() ? ui.questions : ui.messages;
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(c.firstLine, said[0].substr(0, said[0].find('\n')));
        }
        EXPECT_TRUE(ledgerLines().empty());
        EXPECT_TRUE(ledgerLines("gl007").empty());
        EXPECT_EQ("/", accountsOfRows()[0]);
    }
}

TEST_F(AdjustmentsJournal, TheLockTestStopsAtTheFirstLockedRow) {
    lockAccount(kReceivable, 4);
    run();
    // Two unposted rows, one message for the first row only.
    EXPECT_EQ(1u, ui.messages.size());
}

TEST_F(AdjustmentsJournal, RowsAddedAfterThePrintWaitForTheNextRun) {
    runPanel({{}, {}, 4},
             [this] { discount(kInvoiceCustomer, kInvoice, "-3.00", day(2024, 4, 10)); });
    EXPECT_EQ(4u, ledgerLines().size());
    EXPECT_EQ("/", accountsOfRows().back());
}

TEST_F(AdjustmentsJournal, ThePreviousYearPostsToItsTable) {
    run({}, {}, 4, true);
    EXPECT_EQ(4u, ledgerLines("gl004").size());
    EXPECT_TRUE(ledgerLines().empty());
}

TEST_F(AdjustmentsJournal, ASecondSessionsRunAfterTheFirstPostsNothing) {
    // Both printed before either posted: the claim takes each row once.
    auto other = newSession();
    RecordingUi otherUi;
    AdjustmentsJournalHost first(journalCompany(), ui.listingPreview());
    AdjustmentsJournalHost second(journalCompany(), otherUi.listingPreview());
    for (AdjustmentsJournalHost* h : {&first, &second})
        h->setAsk([](const ledger::LedgerMessage&) { return true; });
    ledger::GlUpdatePanel a(*session_, ledger::journalHost("progs/ar600"), first, ui,
                            panelCompany());
    ledger::GlUpdatePanel b(*other, ledger::journalHost("progs/ar600"), second, otherUi,
                            panelCompany());
    for (ledger::GlUpdatePanel* p : {&a, &b}) {
        p->setPeriod(4);
        p->firstClick();
        p->setUpdateJournal(true);
    }
    a.secondClick();
    b.secondClick();
    EXPECT_EQ(4u, ledgerLines().size());
}

}  // namespace
}  // namespace torq::receivables
