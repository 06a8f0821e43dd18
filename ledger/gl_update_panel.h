// The sub-ledger journal panel `gl_update_panel`, without its screen: the
// two clicks of a journal screen ("Preview", then "OK") as a state machine
// over one row of the journal screens' table and the screen's host. The
// first click prints the journal through the host's listing program and
// keeps its bound; the second tests the integration accounts, the period,
// the dates and the account locks, prints the G/L update sheet and runs the
// host's posting. Entry
// screens run the same tests around the save of their document.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ledger/integration_record.h"
#include "ledger/journal_host.h"
#include "ledger/journal_hosts.h"
#include "ledger/ledger_messages.h"
#include "shell/fiscal_calendar.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// How the panel reaches the user: boxes through the message service (or the
// message form `MESSAGEBOXHALVEX` for a message marked so) and the preview
// of a layout over a cursor of the session. Nothing is shown while a unit of
// work is open.
class PanelUi {
  public:
    virtual ~PanelUi() = default;
    virtual void show(const LedgerMessage& message) = 0;
    // A Yes/No question with No as default; true for Yes.
    virtual bool ask(const LedgerMessage& question) = 0;
    // Previews `layout` ("gl900") over the rows of `detailAlias`.
    virtual void preview(db::Session& session, const std::string& layout,
                         const std::string& detailAlias) = 0;
    // Runs the posting `post` under a progress the user can cancel (the
    // screen's progress window); without a screen, under one nobody
    // cancels.
    virtual JournalPostingResult runPosting(
        const std::function<JournalPostingResult(framework::RunProgress&)>& post);
    // Opens the integration screen on the account `field` ("gl536"), after
    // a refusal for accounts not named; a user interface without that
    // screen does nothing.
    virtual void openIntegration(const std::string& field) { (void)field; }
};

// The company and user the panel works for.
struct PanelCompany {
    std::string code;     // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
    std::string country;  // gccountry: "USA" takes the U.S. default accounts
    std::string dealerType;
    std::string userId;         // gcid
    std::string accessOptions;  // gcaccessoptions
    std::string vehicleInventory;
};

// The steps of the two clicks, as the panel runs them.
enum class PanelStep {
    Listing,       // the host's listing program
    UpdateSheet,   // the update sheet built (and previewed when it has rows)
    ClosedPeriod,  // the closed-period test
    DateTest,
    LockTest,
    Posting,  // the host's posting
    Save,     // an entry screen's save
};

// " :GENERAL LEDGER: " and the date conflict with the fiscal period: for an
// ordinary user a stop box; for "SUPERVISOR" the question whether to go on.
LedgerMessage dateConflictMessage(bool supervisor);
// The same test when a date box is empty: no dates selected can conflict,
// so the message says which dates are missing and, for "SUPERVISOR", that
// going on posts every document listed to fiscal period `period`.
LedgerMessage missingDatesMessage(bool supervisor, bool bothMissing, int period);
// The closed-period message of the panel: no icon and OK, or, for the
// screens that say so, through the message form with the stop icon.
LedgerMessage panelClosedMessage(int period, bool halvex);
// The history's calendar years: From and To must lie in one.
LedgerMessage calendarYearMessage();

class GlUpdatePanel {
  public:
    enum class Stage { Selection, Panel, Closed };

    // Reads the company's fiscal calendar and the current period of its
    // integration record; the spinner starts at that period when it lies
    // from 1 to 12, else at 1. The date boxes of a screen with a range in
    // the current month start at its first and last day.
    GlUpdatePanel(db::Session& session, const JournalHostConfig& config, JournalHost& host,
                  PanelUi& ui, PanelCompany company, Date today = Date::today());

    const JournalHostConfig& config() const { return config_; }
    Stage stage() const { return stage_; }
    bool closed() const { return stage_ == Stage::Closed; }
    // lnreccount: the bound the listing returned, 0 before it.
    long long bound() const { return bound_; }
    // The last listing found no document to list (the screen then closes
    // without a message box and says so in the status bar).
    bool nothingListed() const { return nothingListed_; }
    // The last first click did nothing for want of the dates it needs (both,
    // or either on a screen that takes one); the screen says so.
    bool datesWanted() const { return datesWanted_; }
    // The steps run so far, in order.
    const std::vector<PanelStep>& steps() const { return steps_; }
    bool ran(PanelStep step) const;
    // The button's caption: the first click's, then "OK".
    std::string buttonCaption() const;

    // --- the selection ---------------------------------------------------------
    Date start() const { return start_; }
    Date end() const { return end_; }
    void setStart(Date date) { start_ = date; }
    void setEnd(Date date) { end_ = date; }
    // checkfield, as a date box is left: a start date later than a given end
    // date (an end date earlier than a given start date) is emptied, and
    // false says the focus goes back to it.
    bool leaveStart();
    bool leaveEnd();
    // Ticking one of Edit List and the integration confirmation clears the
    // other. Boxes the screen does not have stay clear.
    void setEditList(bool on);
    void setIntegrationList(bool on);
    void setUpdateSheet(bool on);
    void setHistory(bool on);
    void setSummary(bool on);
    void setNonUpdated(bool on);
    void setDeleteJournal(bool on);
    bool editList() const { return editList_; }
    bool integrationList() const { return integrationList_; }
    bool updateSheet() const { return updateSheet_; }
    bool history() const { return history_; }
    bool summary() const { return summary_; }
    bool nonUpdated() const { return nonUpdated_; }
    // The screen's type boxes, all ticked at opening.
    void setType(size_t box, bool on);
    const std::vector<bool>& types() const { return types_; }

    // --- the panel ------------------------------------------------------------
    void setUpdateJournal(bool on) { update_ = on; }
    bool updateJournal() const { return update_; }
    // The spinner, 1 to 12 (other values are brought into the range).
    void setPeriod(int period);
    int period() const { return period_; }
    // The year boxes: ticking one clears the other.
    void setPreviousYear(bool on);
    void setFutureYear(bool on);
    bool previousYear() const { return previous_; }
    bool futureYear() const { return future_; }
    // calc_gl_period: "APR'24", or "N/A" for a screen without period.
    std::string periodLabel() const;
    // Entry screens: whether the box, spinner and year boxes may be used.
    bool entryControlsEnabled() const;

    // --- the clicks -------------------------------------------------------------
    // The first click; `choice` is the button of a screen with two ("Summary"
    // 0, "Detail" 1). Nothing happens outside the selection stage.
    void firstClick(int choice = 0);
    // The OK cycle; nothing happens outside the panel stage.
    void secondClick();
    // An entry screen's save with its tests and, with the box ticked, the
    // posting of the saved document. True when the document was saved.
    bool saveEntry();
    void cancel() { stage_ = Stage::Closed; }

    // The integration switch de1g9 is on: the update sheet's header says so.
    bool integrationReady() const;
    // The integration fields the lines of the counted documents take their
    // account from and leave blank, in the order first met; none with the
    // switch off, or for a screen without ledger posting or whose host tests
    // the integration itself.
    std::vector<std::string> missingAccounts();
    // The context the posting gets, as read now: the company, the user, the
    // switch and the retained-earnings account; the default accounts are the
    // host's to add, from the lines it posts.
    PostingContext postingContext() const;
    // The last posting's result, when one ran.
    const std::optional<JournalPostingResult>& lastPosting() const { return posting_; }
    // The first click printed the update sheet alone and closed the panel:
    // nothing was listed or posted.
    bool sheetAlone() const { return sheetAlone_; }

  private:
    FiscalYear year() const;
    std::string yearCode() const;
    bool periodClosed();
    bool datesFit();
    bool calendarYearsAgree();
    DocumentScope sheetScope() const;
    bool dateTestPasses();
    bool integrationRefuses();
    bool lockTestPasses(const DocumentScope& scope,
                        const std::optional<std::vector<std::string>>& entry);
    void printSheet(const DocumentScope& scope, bool summaryForm);
    void runPosting(const DocumentScope& scope);
    DocumentScope countedScope() const;
    bool supervisor() const;
    void readCompany();

    db::Session& session_;
    const JournalHostConfig& config_;
    JournalHost& host_;
    PanelUi& ui_;
    PanelCompany company_;
    Date today_;
    std::optional<shell::FiscalCalendar> calendar_;
    int currentPeriod_ = 1;
    bool integrationOn_ = false;
    std::optional<IntegrationRecord> record_;
    std::string retainedEarnings_;
    std::map<std::string, std::string, std::less<>> defaults_;

    Stage stage_ = Stage::Selection;
    std::vector<PanelStep> steps_;
    long long bound_ = 0;
    bool nothingListed_ = false;
    bool datesWanted_ = false;
    bool sheetAlone_ = false;
    Date start_;
    Date end_;
    bool editList_ = false;
    bool integrationList_ = false;
    bool updateSheet_ = false;
    bool history_ = false;
    bool summary_ = false;
    bool nonUpdated_ = false;
    bool deleteJournal_ = false;
    std::vector<bool> types_;
    bool update_ = false;
    int period_ = 1;
    bool previous_ = false;
    bool future_ = false;
    std::optional<JournalPostingResult> posting_;
};

}  // namespace torq::ledger
