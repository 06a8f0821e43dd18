// The panel's two clicks and the entry screens' save, step by step.
#include "ledger/gl_update_panel.h"

#include <algorithm>

#include "framework/app_globals.h"
#include "framework/run_progress.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::ledger {
namespace {

// Icon values for LedgerMessage. kNoIcon is what panelClosedMessage puts in for screens that show
// the plain box.
constexpr int kNoIcon = 0;
constexpr int kStop = 16;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
// "05-MAR-2024".
std::string depositDateText(Date date) {
    std::string day = std::to_string(date.day());
    // Pads a one-digit day, so 5 becomes "05" while 12 stays as it is.
    if (day.size() < 2) day.insert(0, "0");
    return day + "-" +
           shell::FiscalCalendar::monthLabel(date.month(), date.year()).left(3).toStdString() +
           "-" + std::to_string(date.year());
}

// Closes the sheet's cursors on every way out.
class SheetCursors {
  public:
    // Holds a reference to the session, so the object must be a local that ends before the session
    // does.
    explicit SheetCursors(db::Session& session) : session_(session) {}
    ~SheetCursors() { closeUpdateSheet(session_); }

  private:
    db::Session& session_;
};

}  // namespace

LedgerMessage dateConflictMessage(bool supervisor) {
    std::string text =
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO DATES SELECTED CONFLICT WITH FISCAL "
        "PERIOD\n[UPDATE] MAY CAUSE RE-CONCILIATION DISCREPANCIES";
    // An ordinary user gets a statement with the stop icon, meant for show(). The supervisor's
    // text ends in a question and is meant for ask(), whose answer decides whether the update goes
    // on.
    if (!supervisor) return {text, kStop, "Warning", false};
    text +=
        "\n\n[ USER-ID: {SUPERVISOR} HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE WITH UPDATE?";
    return {text, kExclamation, "Warning", false};
}

// bothMissing chooses between the two wordings. It is meaningful just when at least one date is
// empty, which dateTestPasses checks before calling. With period 3 the text ends up naming "FISCAL
// PERIOD #3".
LedgerMessage missingDatesMessage(bool supervisor, bool bothMissing, int period) {
    const std::string missing = bothMissing ? "NO DATES WERE CHOSEN" : "ONLY ONE DATE WAS CHOSEN";
    const std::string periodText = "FISCAL PERIOD #" + std::to_string(period);
    if (!supervisor)
        return {" :GENERAL LEDGER: \nYOU MAY NOT PROCEED: " + missing +
                    "\nENTER THE FROM AND TO DATES WITHIN " + periodText,
                kStop, "Warning", false};
    return {" :GENERAL LEDGER: \n" + missing + ": EVERY DOCUMENT LISTED IS POSTED TO " +
                periodText +
                "\n[UPDATE] MAY CAUSE RE-CONCILIATION DISCREPANCIES\n\n[ USER-ID: {SUPERVISOR} "
                "HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE WITH UPDATE?",
            kExclamation, "Warning", false};
}

// Takes the wording from periodClosedMessage and overrides only the icon and the message form, so
// the text stays the same as elsewhere.
LedgerMessage panelClosedMessage(int period, bool halvex) {
    LedgerMessage message = periodClosedMessage(period);
    message.icon = halvex ? kStop : kNoIcon;
    message.halvex = halvex;
    return message;
}

LedgerMessage calendarYearMessage() {
    return {
        "   :SYSTEM MESSAGE:\nHISTORY RECORDS ARE STORED BY CALENDAR YEAR USING THE CLOSING "
        "DATE OF THE INVOICE - THEREFORE 'FROM DATE' AND 'TO DATE' MUST HAVE THE SAME "
        "CALENDAR YEAR TO PROCEED",
        kInformation, "Warning", true};
}

// The configuration, host and user interface are kept as references and must outlive the panel;
// the company is held by value.
GlUpdatePanel::GlUpdatePanel(db::Session& session, const JournalHostConfig& config,
                             JournalHost& host, PanelUi& ui, PanelCompany company, Date today)
    : session_(session),
      config_(config),
      host_(host),
      ui_(ui),
      company_(std::move(company)),
      today_(today) {
    readCompany();
    types_.assign(config_.typeBoxes.size(), true);
    // Without an integration record currentPeriod_ is 0, which falls back to period 1 here.
    period_ = currentPeriod_ >= 1 && currentPeriod_ <= 12 ? currentPeriod_ : 1;
    // The last day is found as the day before the first of the next month, which needs no table of
    // month lengths. For 10 February 2024 the next month starts on 1 March, and one day less gives
    // 29 February; December steps into January of the next year.
    if (config_.currentMonth && !today_.isEmpty()) {
        start_ = Date::fromYmd(today_.year(), today_.month(), 1);
        const Date next = today_.month() == 12
                              ? Date::fromYmd(today_.year() + 1, 1, 1)
                              : Date::fromYmd(today_.year(), today_.month() + 1, 1);
        end_ = Date::fromDayNumber(next.dayNumber() - 1);
    }
}

// Runs at opening and again before the second click and the entry save, so that the switch, the
// accounts and the calendar are current when the tests use them. The chosen period_ is left alone,
// since the user may have moved the spinner.
void GlUpdatePanel::readCompany() {
    calendar_ = shell::FiscalCalendar::ofCompany(session_);
    integrationOn_ = shell::ledgerIntegrationOn(session_);
    record_ = readIntegrationRecord(session_, company_.code);
    currentPeriod_ = record_ ? record_->currentPeriod : 0;
    retainedEarnings_ = record_ ? record_->retainedEarnings : std::string();
    // Emptied first, so an account dropped from the record, or a record that is gone, leaves no
    // stale default for the lock test.
    defaults_.clear();
    if (record_)
        for (const auto& [field, account] : record_->accounts) defaults_[field] = account;
}

bool GlUpdatePanel::ran(PanelStep step) const {
    return std::find(steps_.begin(), steps_.end(), step) != steps_.end();
}

std::string GlUpdatePanel::buttonCaption() const {
    if (stage_ == Stage::Panel) return "OK";
    return config_.firstCaptions.empty() ? std::string("Preview") : config_.firstCaptions.front();
}

bool GlUpdatePanel::leaveStart() {
    // The order is tested only when both dates are given, and equal dates pass. Emptying the box
    // just left, rather than the other one, keeps the date the user entered earlier.
    if (!start_.isEmpty() && !end_.isEmpty() && start_ > end_) {
        start_ = Date();
        return false;
    }
    return true;
}

bool GlUpdatePanel::leaveEnd() {
    if (!start_.isEmpty() && !end_.isEmpty() && end_ < start_) {
        end_ = Date();
        return false;
    }
    return true;
}

void GlUpdatePanel::setEditList(bool on) {
    // A box the screen lacks stays clear, and the refused tick then leaves the other list's choice
    // untouched.
    editList_ = on && config_.boxes.editList;
    if (editList_) integrationList_ = false;
}

void GlUpdatePanel::setIntegrationList(bool on) {
    integrationList_ = on && config_.boxes.integrationList;
    if (integrationList_) editList_ = false;
}

void GlUpdatePanel::setUpdateSheet(bool on) {
    updateSheet_ = on && config_.boxes.updateSheet;
    // On screens with summaryAfterListing the summary is a form of the update sheet, so it can't
    // stay ticked without it. setSummary keeps the same rule from the other side by ticking the
    // sheet. Both write the fields directly and so don't call each other.
    if (!updateSheet_ && config_.summaryAfterListing) summary_ = false;
}
void GlUpdatePanel::setHistory(bool on) {
    history_ = on && config_.boxes.history;
}
void GlUpdatePanel::setSummary(bool on) {
    summary_ = on && config_.boxes.summary;
    if (summary_ && config_.summaryAfterListing) updateSheet_ = config_.boxes.updateSheet;
}
void GlUpdatePanel::setType(size_t box, bool on) {
    // An index beyond the screen's type boxes is ignored.
    if (box < types_.size()) types_[box] = on;
}
void GlUpdatePanel::setNonUpdated(bool on) {
    nonUpdated_ = on && config_.boxes.nonUpdated;
}
void GlUpdatePanel::setDeleteJournal(bool on) {
    deleteJournal_ = on && config_.boxes.deleteJournal;
}

void GlUpdatePanel::setPeriod(int period) {
    // 0 becomes 1 and 13 becomes 12, so later lookups by period stay in range.
    period_ = std::clamp(period, 1, 12);
}

void GlUpdatePanel::setPreviousYear(bool on) {
    // The previous-year box exists on every screen with year boxes, the future-year box only with
    // PreviousAndFuture. Each setter clears the other flag only after a tick that took effect, so
    // the two are never both set.
    previous_ = on && config_.years != YearBoxes::None;
    if (previous_) future_ = false;
}

void GlUpdatePanel::setFutureYear(bool on) {
    future_ = on && config_.years == YearBoxes::PreviousAndFuture;
    if (future_) previous_ = false;
}

FiscalYear GlUpdatePanel::year() const {
    if (future_) return FiscalYear::Future;
    return previous_ ? FiscalYear::Previous : FiscalYear::Current;
}

std::string GlUpdatePanel::yearCode() const {
    return std::string(fiscalYearCode(year()));
}

std::string GlUpdatePanel::periodLabel() const {
    if (config_.periodNotApplicable) return "N/A";
    // Empty when the company has no fiscal calendar.
    return calendar_ ? calendar_->label(yearCode(), period_).toStdString() : std::string();
}

bool GlUpdatePanel::supervisor() const {
    return detail::isSupervisor(company_.userId);
}

bool GlUpdatePanel::entryControlsEnabled() const {
    // An entryRight of 0 means that the screen asks for no right. Otherwise the supervisor passes
    // without a look at the access options.
    return config_.entryRight == 0 || supervisor() ||
           framework::optionAllowed(QString::fromStdString(company_.accessOptions),
                                    config_.entryRight);
}

std::vector<std::string> GlUpdatePanel::missingAccounts() {
    // An empty result means nothing stands in the way, including the cases where the question
    // doesn't apply to the screen.
    if (!config_.ledgerPosting || config_.hostTestsIntegration || !integrationOn_) return {};
    return host_.unnamedAccounts(session_, countedScope());
}

bool GlUpdatePanel::integrationReady() const {
    return integrationOn_;
}

// A posting with the switch on and an account its lines post to not named
// would leave those lines out of the ledger: it is refused before anything
// is asked or printed, naming only the accounts its own lines need, and can
// be run again once they are named (the refusal offers the screen that
// names them, on the first of them).
bool GlUpdatePanel::integrationRefuses() {
    const std::vector<std::string> missing = missingAccounts();
    if (missing.empty()) return false;
    // Answering Yes opens the screen but still refuses this click. The panel stays in its stage,
    // and the next OK reads the record again through readCompany.
    if (ui_.ask(integrationAccountsOffer(missing))) ui_.openIntegration(missing.front());
    return true;
}

// The switch and the retained-earnings account are those of the last readCompany, which is why
// secondClick and saveEntry call that before they post.
PostingContext GlUpdatePanel::postingContext() const {
    PostingContext c;
    c.company = company_.code;
    c.userId = detail::trimmed(company_.userId);
    c.dealerType = company_.dealerType;
    c.retainedEarnings = retainedEarnings_;
    c.integrationOn = integrationOn_;
    c.vehicleInventory = company_.vehicleInventory;
    c.drawer = shell::Drawer::OtherScreen;
    return c;
}

// The selection limited by the bound the listing returned. The account check, the lock test, the
// sheet and the posting of the second click share it, so they all speak of the same documents.
DocumentScope GlUpdatePanel::countedScope() const {
    DocumentScope scope = sheetScope();
    scope.bound = bound_;
    return scope;
}

// The documents of the selection as they are now, without a bound.
DocumentScope GlUpdatePanel::sheetScope() const {
    DocumentScope scope;
    scope.start = start_;
    scope.end = end_;
    scope.types = types_;
    scope.history = history_;
    scope.nonUpdated = nonUpdated_;
    return scope;
}

// An empty date counts as year 0. Two empty dates therefore agree, while one empty date beside one
// in 2024 is refused, as is December 2023 to January 2024. The non-updated selection is exempt.
bool GlUpdatePanel::calendarYearsAgree() {
    if (!config_.calendarYearRule || nonUpdated_) return true;
    const int from = start_.isEmpty() ? 0 : start_.year();
    const int to = end_.isEmpty() ? 0 : end_.year();
    if (from == to) return true;
    ui_.show(calendarYearMessage());
    return false;
}

void GlUpdatePanel::firstClick(int choice) {
    // Entry screens have no listing click; their work goes through saveEntry.
    if (stage_ != Stage::Selection || config_.firstClick == FirstClick::EntrySave) return;
    // Both flags describe the latest click only, so they are cleared before any early return
    // below.
    datesWanted_ = false;
    nothingListed_ = false;
    if (!calendarYearsAgree()) return;
    const bool bothDates = config_.eitherDate ? !start_.isEmpty() || !end_.isEmpty()
                                              : !start_.isEmpty() && !end_.isEmpty();
    // On these screens a ticked update sheet replaces the listing: it is printed from the
    // unbounded selection and the panel closes with nothing posted.
    if (updateSheet_ && !config_.sheetOnSecondClick) {
        if (config_.sheetRefusesHistory && history_) return;
        DocumentScope every = sheetScope();
        every.withPosted = config_.sheetWithHistory && history_;
        printSheet(every, config_.sheetSummaryForm && summary_);
        sheetAlone_ = true;
        stage_ = Stage::Closed;
        return;
    }
    // A screen without type boxes has an empty vector and goes on; one whose boxes are all clear
    // has nothing to list, and the click does nothing.
    if (!types_.empty() && std::none_of(types_.begin(), types_.end(), [](bool b) { return b; }))
        return;
    ListingRequest request;
    request.types = types_;
    request.editList = editList_;
    request.integrationList = integrationList_;
    request.history = history_;
    request.nonUpdated = nonUpdated_;
    request.choice = choice;
    request.start = start_;
    request.end = end_;
    // A history listing ends the run. Its documents never reach the panel stage, so no bound is
    // kept.
    if (history_) {
        if (!bothDates) {
            datesWanted_ = true;
            return;
        }
        steps_.push_back(PanelStep::Listing);
        nothingListed_ = !host_.listing(session_, request);
        stage_ = Stage::Closed;
        return;
    }
    if (config_.bothDatesRequired && !bothDates) {
        datesWanted_ = true;
        return;
    }
    steps_.push_back(PanelStep::Listing);
    const std::optional<long long> listed = host_.listing(session_, request);
    // A listing without a result counts as empty, and so does one for which the host says that it
    // listed nothing.
    nothingListed_ = !listed || host_.listedNothing();
    // Must come before the stage changes below, so that the user can correct the selection and
    // click again.
    if (nothingListed_ && config_.staysOpenWhenNothingListed) return;
    // The edit list and the integration list are for reading only, so they close the panel without
    // offering the update.
    if (editList_ || integrationList_ || !listed) {
        stage_ = Stage::Closed;
        return;
    }
    // Kept for countedScope; from here on the second click works from this bound.
    bound_ = *listed;
    if ((config_.closeUnlessDeleteJournal && !deleteJournal_) ||
        (config_.closeAfterNonUpdated && nonUpdated_)) {
        stage_ = Stage::Closed;
        return;
    }
    stage_ = Stage::Panel;
}

void GlUpdatePanel::secondClick() {
    if (stage_ != Stage::Panel) return;
    if (!calendarYearsAgree()) return;
    // Here the second click prints the sheet and ends, before any of the tests and without
    // posting, even with the update box ticked.
    if (config_.summaryAfterListing && updateSheet_) {
        printSheet(sheetScope(), summary_);
        stage_ = Stage::Closed;
        return;
    }
    readCompany();
    // Comes before the period, date and lock tests, so a refusal costs the user no questions.
    if (update_ && integrationRefuses()) return;
    // The result is only noted here and acted on after the date test, so a date message comes
    // first when both tests fail.
    bool closed = false;
    if (config_.closedPeriodTest && !config_.periodNotApplicable) {
        steps_.push_back(PanelStep::ClosedPeriod);
        closed = isPeriodClosed(session_, year(), period_);
    }
    if (config_.dateTest) {
        steps_.push_back(PanelStep::DateTest);
        if (!dateTestPasses()) return;
    }
    if (update_) {
        if (closed) {
            // The panel stays open, letting the user choose another period and press OK again.
            ui_.show(panelClosedMessage(period_, config_.closedPeriodHalvex));
            return;
        }
        const DocumentScope scope = countedScope();
        // A locked account stops both the sheet and the posting. Unlike a refused date or a closed
        // period, it also closes the panel.
        if (lockTestPasses(scope, std::nullopt)) {
            // With the update ticked, the sheet is printed on each screen that has one, whatever
            // its own box says, and before the posting runs.
            if (config_.hasSheet()) printSheet(scope, config_.sheetSummaryForm && summary_);
            runPosting(scope);
        }
        stage_ = Stage::Closed;
        return;
    }
    // Without the update ticked, a closed period stops the click with no message, and the panel
    // stays open.
    if (closed) return;
    if (config_.sheetOnSecondClick && updateSheet_) printSheet(countedScope(), false);
    stage_ = Stage::Closed;
}

// The return value speaks of the save alone: a document that was saved but not posted still gives
// true.
bool GlUpdatePanel::saveEntry() {
    if (config_.firstClick != FirstClick::EntrySave) return false;
    // A ticked update box counts only for a user who may use the entry controls; for others the
    // document is saved without being posted.
    const bool post = update_ && entryControlsEnabled();
    readCompany();
    if (post && config_.entryTests == EntryTests::BeforeSave) {
        steps_.push_back(PanelStep::ClosedPeriod);
        if (isPeriodClosed(session_, year(), period_)) {
            ui_.show(panelClosedMessage(period_, config_.closedPeriodHalvex));
            return false;
        }
        // The document isn't stored yet, so the accounts come from the entry itself. When the host
        // supplies them, the empty scope isn't used.
        if (!lockTestPasses(DocumentScope{}, host_.entryAccounts(session_))) return false;
    }
    steps_.push_back(PanelStep::Save);
    const std::optional<long long> saved = host_.saveDocument(session_);
    if (!saved) return false;
    if (!post) return true;
    if (config_.entryTests == EntryTests::AfterSave) {
        steps_.push_back(PanelStep::ClosedPeriod);
        if (isPeriodClosed(session_, year(), period_)) {
            ui_.show(panelClosedMessage(period_, config_.closedPeriodHalvex));
            // The document is already stored at this point, so a closed period only prevents its
            // posting.
            return true;
        }
    }
    DocumentScope one;
    // Both ends are set to the saved record number, so a document saved as 412 gives the scope 412
    // to 412 and is posted alone.
    one.firstRecno = *saved;
    one.bound = *saved;
    runPosting(one);
    return true;
}

bool GlUpdatePanel::datesFit() {
    // Without a fiscal calendar no dates can be matched to the period, so the test fails and the
    // date conflict is raised.
    if (start_.isEmpty() || end_.isEmpty() || !calendar_) return false;
    // Both dates must lie in one month, which must be the calendar month of the chosen period and
    // year. If period 3 is March 2024, the 1st to the 31st of March fits, while 15 March to 2
    // April fails here already.
    if (start_.year() != end_.year() || start_.month() != end_.month()) return false;
    const auto month = calendar_->monthOf(yearCode(), period_);
    return month && month->month == start_.month() && month->year == start_.year();
}

bool GlUpdatePanel::dateTestPasses() {
    if (datesFit()) return true;
    if (start_.isEmpty() || end_.isEmpty()) {
        const LedgerMessage said =
            missingDatesMessage(supervisor(), start_.isEmpty() && end_.isEmpty(), period_);
        // The supervisor's answer is the result of the test, so Yes lets the click go on despite
        // the dates.
        if (supervisor()) return ui_.ask(said);
        ui_.show(said);
        return false;
    }
    if (supervisor()) return ui_.ask(dateConflictMessage(true));
    ui_.show(dateConflictMessage(false));
    return false;
}

bool GlUpdatePanel::lockTestPasses(const DocumentScope& scope,
                                   const std::optional<std::vector<std::string>>& entry) {
    // None leaves no trace in steps_, while AlwaysPasses is recorded as a step although it reads
    // no lock.
    if (config_.lockTest == LockTest::None) return true;
    steps_.push_back(PanelStep::LockTest);
    if (config_.lockTest == LockTest::AlwaysPasses) return true;
    if (year() == FiscalYear::Future && !config_.futureTestsCurrentLocks) return true;
    // A future year gets this far only on screens that test it against the current year's locks.
    const FiscalYear lockYear = year() == FiscalYear::Future ? FiscalYear::Current : year();
    std::map<std::string, AccountLock, std::less<>> known;
    bool anyLocked = false;
    // One account of a row or a default: true when it is locked (and said so).
    const auto locked = [&](const std::string& typed) {
        // Trailing blanks are cut so that padded and unpadded forms of an account share one entry
        // in the map; a blank account has no lock to test.
        const std::string account = detail::trimmedRight(typed);
        if (account.empty()) return false;
        // Each account's lock is read once per test and then taken from the map. The message isn't
        // held back in the same way: an account locked on two rows is announced twice.
        auto at = known.find(account);
        if (at == known.end())
            at = known
                     .emplace(account,
                              accountLock(session_, company_.code, lockYear, period_, account))
                     .first;
        if (!at->second.locked) return false;
        LedgerMessage message = accountLockedMessage(account, at->second.lockPeriod);
        message.halvex = !config_.lockPlainBoxes;
        ui_.show(message);
        anyLocked = true;
        return true;
    };
    const auto row = [&](const std::vector<std::string>& accounts) {
        bool rowLocked = false;
        // Goes through the whole row even after a hit, so the user sees every locked account of
        // it. The host is told false for a row with at least one.
        for (const std::string& account : accounts)
            if (locked(account)) rowLocked = true;
        return !rowLocked;
    };
    // The row's own result can be dropped here, since anyLocked carries the verdict for the whole
    // test.
    if (entry)
        row(*entry);
    else
        host_.documentAccounts(session_, scope, row);
    // Default accounts are tested as well as those on the documents. A field that the integration
    // record doesn't hold is skipped.
    for (const std::string& field : config_.lockDefaults) {
        const auto at = defaults_.find(field);
        if (at != defaults_.end()) locked(at->second);
    }
    return !anyLocked;
}

void GlUpdatePanel::printSheet(const DocumentScope& scope, bool summaryForm) {
    steps_.push_back(PanelStep::UpdateSheet);
    // Declared before the sheet is built, so its cursors stay open through the preview at the end
    // and are closed even if a step throws.
    SheetCursors closing(session_);
    UpdateSheet sheet;
    sheet.title = config_.sheetTitle;
    sheet.companyName = company_.name;
    sheet.address = company_.address;
    sheet.period = config_.sheetPeriod == SheetPeriod::Chosen ? period_ : currentPeriod_;
    // The host's own answer about the integration goes before the general switch.
    sheet.integrationReady = host_.sheetIntegration(session_).value_or(integrationReady());
    const std::optional<std::string> hostLine =
        config_.sheetBatchLine ? host_.sheetSecondLine(session_, end_) : std::nullopt;
    // A line from the host replaces the batch line, and then no batch number is asked for. Without
    // one, the batch line is dated with the end date, or with today when that is empty.
    if (hostLine) {
        sheet.secondLine = *hostLine;
    } else if (config_.sheetBatchLine) {
        const long long next =
            shell::nextCounterNumber(session_, company_.code, "002", shell::Drawer::OtherScreen);
        const Date date = !end_.isEmpty() ? end_ : today_;
        sheet.secondLine = "BATCH #" + detail::zeroFilled(next, detail::kBatchWidth) +
                           "     DATE: " + depositDateText(date);
    }
    sheet.lines = host_.sheetLines(session_, scope);
    sheet.summary = summaryForm;
    // A sheet without rows opens no preview, though the step is still recorded.
    if (buildUpdateSheet(session_, sheet) > 0)
        ui_.preview(session_, summaryForm ? "gl901" : "gl900", summaryForm ? "detail2" : "detail1");
}

void GlUpdatePanel::runPosting(const DocumentScope& scope) {
    steps_.push_back(PanelStep::Posting);
    JournalPosting posting;
    posting.period = period_;
    posting.previousYear = previous_;
    posting.futureYear = future_;
    posting.scope = scope;
    posting.context = postingContext();
    // The progress exists only while the user interface runs the posting, so it is attached inside
    // the call. The lambda refers to the local posting and must not be kept after runPosting
    // returns.
    posting_ = ui_.runPosting([&](framework::RunProgress& progress) {
        posting.progress = &progress;
        return host_.post(session_, posting);
    });
    // Shown only after the host's posting has returned, since nothing may be shown while a unit of
    // work is open.
    for (const LedgerMessage& message : posting_->messages) ui_.show(message);
}

JournalPostingResult PanelUi::runPosting(
    const std::function<JournalPostingResult(framework::RunProgress&)>& post) {
    // Lives only for this call, so the posting must not hold on to it.
    framework::RunProgress unwatched;
    return post(unwatched);
}

}  // namespace torq::ledger
