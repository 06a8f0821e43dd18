// Test support for the two adjustments journals (receipt and payment
// adjustments and discounts) on the journal panel: a ledger's journal
// fixture with its host run through the panel, a row of the adjustment
// table written as given, and the checks both journals make alike.
// Header only: the receivables' and the payables' journal tests share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "ledger/adjustment_rows.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "platform/db/session.h"

namespace torq::ledger::testing {

// The panel's boxes for one run: the range, the period spinner and the
// year boxes.
struct PanelRun {
    Date start, end;
    int period = 1;
    bool previousYear = false;
    bool futureYear = false;
};

// `Fixture` is the ledger's journal fixture (its `session_`, its recording
// `ui`, `panelCompany()` and `ledgerLines()`), `Host` the ledger's
// adjustments journal host, made by `makeHost` over the ui's preview.
template <class Fixture, class Host>
class AdjustmentsJournalTest : public Fixture {
  protected:
    virtual std::unique_ptr<Host> makeHost() = 0;
    // The panel's program: "progs/ar600", "progs/pa600".
    virtual const char* program() const = 0;

    // Prints and then posts through the panel; `afterPrint` runs between
    // the two OKs.
    GlUpdatePanel& runPanel(const PanelRun& run, const std::function<void()>& afterPrint = {}) {
        host_ = makeHost();
        host_->setAsk([this](const LedgerMessage& m) { return this->ui.ask(m); });
        panel_ = std::make_unique<GlUpdatePanel>(*this->session_, journalHost(program()), *host_,
                                                 this->ui, this->panelCompany());
        panel_->setStart(run.start);
        panel_->setEnd(run.end);
        panel_->setPeriod(run.period);
        panel_->setPreviousYear(run.previousYear);
        panel_->setFutureYear(run.futureYear);
        panel_->firstClick();
        if (afterPrint) afterPrint();
        panel_->setUpdateJournal(true);
        panel_->secondClick();
        return *panel_;
    }

    // A case of a table of cases on a company as SetUp leaves it.
    void startOver() {
        this->TearDown();
        this->SetUp();
        this->ui = decltype(this->ui)();
    }

    // A row of the adjustment table, written as given.
    void appendRow(const AdjustmentTable& table, const AdjustmentRow& row) {
        db::Cursor& rows = this->session_->use(table.name, "adjustments_setup");
        rows.append(adjustmentRowValues(table, row));
        this->session_->close("adjustments_setup");
    }

    // A run that found no row: nothing printed, asked or posted.
    void expectNothingDone() {
        EXPECT_TRUE(this->ui.previews.empty());
        EXPECT_TRUE(this->ui.questions.empty());
        EXPECT_TRUE(this->ledgerLines().empty());
    }

    // OK cancelled before the commit writes nothing (no journal line, no
    // row marked posted, `accounts` giving the rows' accounts) and says so;
    // the next OK posts `lines` journal lines.
    void expectCancelBeforeTheCommitWritesNothing(
        const PanelRun& run, const std::function<std::vector<std::string>()>& accounts,
        size_t lines) {
        const std::vector<std::string> before = accounts();
        this->ui.watchPosting = [](framework::RunProgress& p) {
            if (!p.committing()) p.requestStop();
        };
        GlUpdatePanel& cancelled = runPanel(run);
        ASSERT_TRUE(cancelled.lastPosting());
        EXPECT_TRUE(cancelled.lastPosting()->cancelled);
        EXPECT_FALSE(cancelled.lastPosting()->posted);
        EXPECT_EQ("Cancelled: nothing was written.", postedJournalText(*cancelled.lastPosting()));
        EXPECT_TRUE(this->ledgerLines().empty());
        EXPECT_EQ(before, accounts());
        this->ui.watchPosting = nullptr;
        runPanel(run);
        EXPECT_EQ(lines, this->ledgerLines().size());
    }

    void TearDown() override {
        panel_.reset();
        host_.reset();
        Fixture::TearDown();
    }

    std::unique_ptr<Host> host_;
    std::unique_ptr<GlUpdatePanel> panel_;
};

}  // namespace torq::ledger::testing
