// A journal screen's two clicks, run headless.
#include "ledger/journal_run.h"

#include "framework/app_globals.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"

namespace torq::ledger {

namespace {

// The panel's side of a run nobody watches but its progress.
class RunUi : public PanelUi {
  public:
    explicit RunUi(framework::RunProgress& progress) : progress_(progress) {}
    void show(const LedgerMessage& message) override {
        problems << QString::fromStdString(message.text);
    }
    bool ask(const LedgerMessage&) override { return true; }
    void preview(db::Session&, const std::string&, const std::string&) override {}
    JournalPostingResult runPosting(
        const std::function<JournalPostingResult(framework::RunProgress&)>& post) override {
        return post(progress_);
    }
    QStringList problems;

  private:
    framework::RunProgress& progress_;
};

}  // namespace

JournalCompany journalCompanyOf(const framework::AppGlobals& g) {
    JournalCompany c;
    c.code = g.gcdealercode.toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.companyOptions = g.gccompaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    c.interCompanyPrefix = g.gcintercompanyap.trimmed().toStdString();
    return c;
}

PanelCompany panelCompanyOf(const framework::AppGlobals& g) {
    PanelCompany c;
    c.code = g.gcdealercode.trimmed().toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.accessOptions = g.gcaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    return c;
}

framework::RunResult runJournal(framework::RunStart& start, const std::string& screen,
                                JournalHost& host, Date from) {
    RunUi ui(start.progress);
    // A journal that asks how many rows it posts asks the run's side, as
    // the screen's asks its panel: unanswered, it would post nothing.
    if (auto* counting = dynamic_cast<CountingJournalHost*>(&host))
        counting->setAsk([&ui](const LedgerMessage& m) { return ui.ask(m); });
    const Date today = Date::today();
    GlUpdatePanel panel(start.session, journalHost(screen), host, ui, panelCompanyOf(start.globals),
                        today);
    panel.setStart(from.isEmpty() ? Date::fromYmd(today.year() - 10, 1, 1) : from);
    panel.setEnd(today);
    panel.firstClick();
    framework::RunResult result;
    if (!panel.closed()) {
        panel.setUpdateJournal(true);
        panel.secondClick();
    }
    const auto& posted = panel.lastPosting();
    result.note = posted                  ? QString::fromStdString(postedJournalText(*posted))
                  : panel.nothingListed() ? QStringLiteral("Nothing to list")
                                          : QStringLiteral("Nothing posted.");
    result.cancelled = posted && posted->cancelled;
    result.problems = ui.problems;
    return result;
}

}  // namespace torq::ledger
