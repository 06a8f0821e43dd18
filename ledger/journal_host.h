// What the sub-ledger journal panel asks of the screen it stands in: the
// host's listing program, the accounts of its counted documents and its
// default accounts for the lock test, the lines of its update sheet and its
// posting. Also the one claim by which every host's posting takes its
// documents, so that a document is posted once however many users press OK.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ledger/glupdate_journal.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::ledger {

// The choices the first click hands to the listing program.
struct ListingRequest {
    bool editList = false;
    bool integrationList = false;
    bool history = false;
    bool nonUpdated = false;
    int choice = 0;  // which first-click button: 0 the first ("Summary"), 1 the second ("Detail")
    Date start;
    Date end;
    std::vector<bool> types;  // the screen's type boxes, ticked or not (none: it has none)
};

// The documents a step takes: unposted ones (and posted ones too with
// `withPosted`), of the date range when both dates are given, with a record
// number from `firstRecno` to `bound` (0: no bound).
struct DocumentScope {
    long long firstRecno = 1;
    long long bound = 0;
    Date start;
    Date end;
    bool withPosted = false;
    // The screen's type boxes and its history and non-updated boxes, for a
    // host that selects by them.
    std::vector<bool> types;
    bool history = false;
    bool nonUpdated = false;

    bool inRange(Date date) const;
    bool inBounds(long long recno) const {
        return recno >= firstRecno && (bound == 0 || recno <= bound);
    }
};

// What the panel hands to the posting: the chosen period and year boxes,
// the bound and the dates, and the poster's context (the company, the user,
// the integration switch, the retained-earnings account and the default
// accounts the posting needs, as read when the OK cycle began).
struct JournalPosting {
    int period = 1;
    bool previousYear = false;
    bool futureYear = false;
    DocumentScope scope;
    PostingContext context;
    // The run's progress: the posting writes under it, Cancel before the
    // commit keeps nothing (the result says cancelled), and Cancel is
    // refused once the commit begins. Null: none.
    framework::RunProgress* progress = nullptr;
    FiscalYear year() const {
        return futureYear ? FiscalYear::Future
                          : (previousYear ? FiscalYear::Previous : FiscalYear::Current);
    }
};

struct JournalPostingResult {
    bool posted = false;
    bool cancelled = false;  // stopped on Cancel before the commit: nothing written
    std::vector<LedgerMessage> messages;  // why nothing was written
    std::vector<long long> documents;     // the record numbers claimed and posted
    std::string batchNumber;
    int journalLines = 0;
    // Posted without ledger lines because the company's integration switch
    // is off: the documents are marked and the ledger is left alone.
    bool integrationOff = false;
    // What the host adds to the result's words (where the money went), or
    // empty.
    std::string note;
};

class JournalHost {
  public:
    virtual ~JournalHost() = default;

    // The listing program: prints the journal (or the edit list, the
    // integration confirmation list, the history list) and returns none when
    // nothing was listed, else the bound: the highest record number of the
    // document table taken before it started reading. Writes nothing, unless
    // the host's own header says what it writes.
    virtual std::optional<long long> listing(db::Session& session,
                                             const ListingRequest& request) = 0;
    // A host whose listing gives its bound also when it printed nothing (the
    // panel then goes on to its update stage) says here that it printed nothing.
    virtual bool listedNothing() const { return false; }
    // Calls `visit` with the accounts of each document of `scope` that the
    // posting would take, in table order, until it returns false.
    virtual void documentAccounts(
        db::Session& session, const DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) = 0;
    // The sheet lines of the documents of `scope`, in the host's order.
    virtual std::vector<SheetLine> sheetLines(db::Session& session, const DocumentScope& scope) = 0;
    // The integration fields ("gl536") the posting of `scope` takes a default
    // account from and that are not named, each once, in the order first
    // met: by default those of its sheet lines.
    virtual std::vector<std::string> unnamedAccounts(db::Session& session,
                                                     const DocumentScope& scope) {
        return unnamedFields(sheetLines(session, scope));
    }
    // The posting (or, for a screen without ledger posting, its own update)
    // of the documents of the scope, as one unit of work.
    virtual JournalPostingResult post(db::Session& session, const JournalPosting& posting) = 0;
    // An entry screen's save of its document; its record number, or none when
    // nothing was saved. Journal screens save nothing.
    virtual std::optional<long long> saveDocument(db::Session&) { return std::nullopt; }
    // The accounts of the document an entry screen is about to save, for a
    // lock test before the save.
    virtual std::vector<std::string> entryAccounts(db::Session&) { return {}; }
    // Whether the update sheet's header leaves out "{INTEGRATION=OFF}", when
    // the host tests the integration its own way; none: the panel's test.
    virtual std::optional<bool> sheetIntegration(db::Session&) { return std::nullopt; }
    // The second header line of the update sheet when the host makes its
    // own (the batch it forecasts and its own date); none: the panel's.
    virtual std::optional<std::string> sheetSecondLine(db::Session&, Date /*panelEnd*/) {
        return std::nullopt;
    }
};

// The journal of rows that post without an update sheet and ask how many
// they are before they post: who answers the question (Yes: true), and the
// rows the last posting counted (0 before).
class CountingJournalHost : public JournalHost {
  public:
    void setAsk(std::function<bool(const LedgerMessage&)> ask) { ask_ = std::move(ask); }
    std::vector<SheetLine> sheetLines(db::Session&, const DocumentScope&) override { return {}; }
    long long lastCount() const { return count_; }

  protected:
    std::function<bool(const LedgerMessage&)> ask_;
    long long count_ = 0;
};

// The host of an entry screen whose save posts its own document: it lists,
// lock-tests, sheets and posts nothing; its save is `Save` of the company
// and of the entry the screen prepared (its period and year boxes
// included), on today's date, whose result says whether it `saved` and the
// row's `recno`.
template <class Company, class Entry, class Result,
          Result (*Save)(db::Session&, const Company&, const Entry&, Date)>
class SavingEntryHost : public JournalHost {
  public:
    explicit SavingEntryHost(Company company) : company_(std::move(company)) {}

    // What the next save stores.
    void prepare(Entry entry) { entry_ = std::move(entry); }
    const Result& lastSave() const { return last_; }

    std::optional<long long> listing(db::Session&, const ListingRequest&) override {
        return std::nullopt;
    }
    void documentAccounts(db::Session&, const DocumentScope&,
                          const std::function<bool(const std::vector<std::string>&)>&) override {}
    std::vector<SheetLine> sheetLines(db::Session&, const DocumentScope&) override { return {}; }
    JournalPostingResult post(db::Session&, const JournalPosting&) override { return {}; }
    std::optional<long long> saveDocument(db::Session& session) override {
        last_ = Save(session, company_, entry_, Date::today());
        if (!last_.saved) return std::nullopt;
        return last_.recno;
    }

  private:
    Company company_;
    Entry entry_;
    Result last_;
};

// A host made of the steps its sub-ledger configures, for the journals that
// list, lock-test, sheet and post their own documents. Each step is a
// function the sub-ledger hands over; the host runs it where the panel asks:
//   listing           the listing program (JournalHost::listing); required.
//   documentAccounts  the lock test's accounts of each document of a scope;
//                     empty: the journal has no lock test of its own and
//                     nothing is visited.
//   sheetLines        the update sheet's lines of a scope; required.
//   post              the posting of a scope. It runs only for a journal that
//                     listed something: a scope without a bound (below 1)
//                     posts nothing and the step is not called.
//   sheetIntegration  the sheet header's integration state when the journal
//                     tests it its own way; empty: the panel's test.
// The register a journal selects its documents from is named by a ClaimRule
// (table, company field, posted mark, void mark, date), the same rule its
// claim takes them by: scopeDocuments lists a scope's documents by it.
// A sub-ledger's host derives from this one and configures it in its
// constructor; the steps may keep state in the derived host, which is why
// the host is neither copied nor moved.
struct JournalSteps {
    using AccountVisit = std::function<bool(const std::vector<std::string>&)>;
    std::function<std::optional<long long>(db::Session&, const ListingRequest&)> listing;
    std::function<void(db::Session&, const DocumentScope&, const AccountVisit&)> documentAccounts;
    std::function<std::vector<SheetLine>(db::Session&, const DocumentScope&)> sheetLines;
    std::function<JournalPostingResult(db::Session&, const JournalPosting&)> post;
    std::function<std::optional<bool>(db::Session&)> sheetIntegration;
};

class SubLedgerJournalHost : public JournalHost {
  public:
    explicit SubLedgerJournalHost(JournalSteps steps);
    SubLedgerJournalHost(const SubLedgerJournalHost&) = delete;
    SubLedgerJournalHost& operator=(const SubLedgerJournalHost&) = delete;

    std::optional<long long> listing(db::Session& session, const ListingRequest& request) override;
    void documentAccounts(db::Session& session, const DocumentScope& scope,
                          const JournalSteps::AccountVisit& visit) override;
    std::vector<SheetLine> sheetLines(db::Session& session, const DocumentScope& scope) override;
    JournalPostingResult post(db::Session& session, const JournalPosting& posting) override;
    std::optional<bool> sheetIntegration(db::Session& session) override;

  private:
    JournalSteps steps_;
};

// The highest record number of `table` now (0 for an empty table): the bound
// of a listing. Record numbers grow in append order and no pack runs while
// the table is open, so a row beyond it was added after the listing began.
long long documentBound(db::Session& session, const std::string& table);

// Where a host's documents keep their posted mark.
struct ClaimRule {
    std::string table;
    std::string companyField;  // empty: every row is the company's
    std::string company;
    std::string markField;  // blank: not posted
    std::string markValue = "*";
    // A second mark that must be blank too and is filled by the claim (the
    // adjustments mark a row posted by filling both of its accounts).
    std::string secondMarkField;
    std::string secondMarkValue;
    std::string dateField;  // empty: the table has no date and the scope's range is not tested
    std::string voidField;  // empty: the host has no void mark; else blank: not void
    // A further test a row must pass to be taken (the rows of one register,
    // the lines of some files); empty: none.
    std::function<bool(const db::Cursor&)> matches;
    // The table keeps no posted mark: a posted row leaves it. The claim then
    // removes the rows it takes (company blanked, then deleted, unless
    // `keepsCompany`) and reads no mark; the caller reads them first, in
    // the claim's unit of work.
    bool removes = false;
    // With `removes`: the removed rows keep their company and are only
    // marked deleted. Blanking the company moves every key of a row that
    // starts with it, where the mark alone changes no key, so that on the
    // server a table with room for updates writes the mark beside the row.
    bool keepsCompany = false;
};

// The record numbers of the register rows of `rule.table` a scope takes, in
// record order: the company's (every row when the rule names no company
// field), not void, unposted (posted ones too with `withPosted`), within
// the bound (0: the table's size now) and dated in the range when both
// dates are given. Reads only; rows marked deleted stay out of sight.
std::vector<long long> scopeDocuments(db::Session& session, const ClaimRule& rule,
                                      const DocumentScope& scope);

// Marks posted (or, with `removes`, removes) the rows of `rule.table` whose mark (and second
// mark) is blank, that are not
// void, whose record number lies in the scope's bounds and whose date is in
// its range when both dates are given; returns their record numbers in
// table order. Runs only inside the session's open unit of work (throws
// DbError 2052 otherwise), after taking the company database's write lock,
// so that a second user's claim waits and then finds the rows marked.
std::vector<long long> claimDocuments(db::Session& session, const ClaimRule& rule,
                                      const DocumentScope& scope);

// The claim of a removing rule whose caller has read the rows already, by
// the claim's own conditions with deleted rows hidden, inside the same unit
// of work and after taking the same write lock: no other user can have
// changed them since, so the listed rows are removed without reading the
// table again. Returns them in table order.
std::vector<long long> claimReadDocuments(db::Session& session, const ClaimRule& rule,
                                          std::vector<long long> rows);

// The commit of a posting's unit under the posting's progress: false,
// committing nothing, when Cancel came before it; otherwise the commit
// begins (Cancel refused from then, the reason said), `beforeCommit` runs
// and the unit commits.
bool commitPosting(const JournalPosting& posting, db::Session::Transaction& unit,
                   const std::function<void()>& beforeCommit = {});

// The last step of a host's posting, inside its open unit of work `unit`
// after its claim: `lines` as one batch through post_gl_batch into the
// chosen period and year under `context`, with every check on (the balance
// too with `balance`). When the batch posts, `onPosted` (if given) runs with
// its number inside the unit, then the unit is committed and the result
// names the `claimed` documents; a refusal or an error leaves the unit to
// roll back.
JournalPostingResult postClaimedBatch(db::Session& session, db::Session::Transaction& unit,
                                      const JournalPosting& posting, const PostingContext& context,
                                      std::vector<EntryLine> lines,
                                      const std::vector<long long>& claimed, bool balance,
                                      const std::function<void(const std::string&)>& onPosted = {});

// The posting of a host that posts its documents as one ledger batch: in one
// unit of work, the claim, then `linesOf` the claimed rows through
// post_gl_batch into the chosen period and year with every check on, the
// integration included. A refusal or an error undoes the claim together
// with the ledger lines; a claim that finds no row posts nothing.
JournalPostingResult postClaimedDocuments(
    db::Session& session, const ClaimRule& rule, const JournalPosting& posting,
    const std::function<std::vector<EntryLine>(db::Session&, const std::vector<long long>&)>&
        linesOf);

// The lines of claimed documents, or why they may not be posted: a host
// that tests its documents' lines itself (every account in the chart, each
// document netting to zero) returns its refusals, and nothing is written.
struct ClaimedLines {
    std::vector<EntryLine> lines;
    std::vector<LedgerMessage> refusals;
};

// postClaimedDocuments for such a host, the balance check on too. Claimed
// documents that give no line at all (void rows only) are marked in the
// unit without a batch: no batch number is drawn for a batch with nothing
// in it.
JournalPostingResult postClaimedDocuments(
    db::Session& session, const ClaimRule& rule, const JournalPosting& posting,
    const std::function<ClaimedLines(db::Session&, const std::vector<long long>&)>& linesOf);

}  // namespace torq::ledger
