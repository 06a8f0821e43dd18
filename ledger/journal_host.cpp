// The bound of a listing, the claim of the documents a posting takes, and
// the posting of claimed documents as one ledger batch.
#include "ledger/journal_host.h"

#include <algorithm>

#include "framework/run_progress.h"
#include "ledger/open_item_access.h"
#include "ledger/table_access.h"
#include "platform/db/batch_delete.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::ledger {

// Both ends count: a window of 1 to 30 April takes documents dated the 1st and the 30th. One empty
// end lifts the whole window, not just its own side, so a start of 1 April with no end also takes
// a document of March.
bool DocumentScope::inRange(Date date) const {
    if (start.isEmpty() || end.isEmpty()) return true;
    return date >= start && date <= end;
}

SubLedgerJournalHost::SubLedgerJournalHost(JournalSteps steps) : steps_(std::move(steps)) {}

std::optional<long long> SubLedgerJournalHost::listing(db::Session& session,
                                                       const ListingRequest& request) {
    return steps_.listing(session, request);
}

// An optional step: for a journal without it `visit` is never called. The listing, sheet line and
// posting steps are called untested, so every journal has to supply those.
void SubLedgerJournalHost::documentAccounts(db::Session& session, const DocumentScope& scope,
                                            const JournalSteps::AccountVisit& visit) {
    if (steps_.documentAccounts) steps_.documentAccounts(session, scope, visit);
}

std::vector<SheetLine> SubLedgerJournalHost::sheetLines(db::Session& session,
                                                        const DocumentScope& scope) {
    return steps_.sheetLines(session, scope);
}

// The bound has to be tested here, ahead of the step: claimDocuments reads a bound of 0 as the
// whole table, so an empty listing passed on to it would claim every open document.
JournalPostingResult SubLedgerJournalHost::post(db::Session& session,
                                                const JournalPosting& posting) {
    // A journal that listed nothing has no bound and posts nothing.
    if (posting.scope.bound < 1) return {};
    return steps_.post(session, posting);
}

// No value means that the journal has no such step, which a caller must keep apart from an answer
// of false.
std::optional<bool> SubLedgerJournalHost::sheetIntegration(db::Session& session) {
    if (!steps_.sheetIntegration) return std::nullopt;
    return steps_.sheetIntegration(session);
}

// Reads without a lock and marks nothing, so the rows it returns may be gone or taken by the time
// claimDocuments runs. The tests differ too: `withPosted` lets marked documents in here, and the
// second mark is not looked at.
std::vector<long long> scopeDocuments(db::Session& session, const ClaimRule& rule,
                                      const DocumentScope& scope) {
    const std::string company = detail::trimmedRight(rule.company);
    std::vector<long long> rows;
    items::ScopedTable documents(session, rule.table, {}, "journal_");
    const long long last = documents->recordCount();
    // With 100 records, a bound of 0 or 120 gives 100, and a bound of 80 leaves records 81 to 100
    // out. The loop stops at the first record past the bound, which relies on walking the table in
    // ascending record number.
    const long long bound = scope.bound == 0 ? last : std::min(scope.bound, last);
    for (documents->goTop(); !documents->eof() && documents->recno() <= bound;
         documents->skip()) {
        if (!scope.inBounds(documents->recno())) continue;
        if (!rule.companyField.empty() && documents->text(rule.companyField) != company) continue;
        if (!rule.voidField.empty() && !documents->text(rule.voidField).empty()) continue;
        if (!scope.withPosted && !documents->text(rule.markField).empty()) continue;
        if (!rule.dateField.empty() && !scope.inRange(documents->date(rule.dateField))) continue;
        if (rule.matches && !rule.matches(*documents)) continue;
        rows.push_back(documents->recno());
    }
    return rows;
}

// The record count serves as the highest record number, so documents appended after the listing
// lie past the bound and stay out of its posting. An empty table gives 0, for which `post` does
// nothing.
long long documentBound(db::Session& session, const std::string& table) {
    db::Session::SettingsGuard guard(session);
    detail::ScopedCursor documents(session, table);
    return documents->recordCount();
}

std::vector<long long> claimDocuments(db::Session& session, const ClaimRule& rule,
                                      const DocumentScope& scope) {
    // The marks or removals must stand or fall with the ledger lines written after them, hence the
    // caller's unit of work.
    if (!session.inTransaction())
        throw db::DbError(2052, "the claim of " + rule.table + " needs an open unit of work");
    // Taken before the count and the scan: two postings running together could otherwise both find
    // the same document unmarked and post it twice.
    db::holdWriteLock(session, rule.table);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    std::vector<long long> claimed;
    detail::ScopedCursor documents(session, rule.table);
    const long long last = documents->recordCount();
    const long long bound = scope.bound == 0 ? last : std::min(scope.bound, last);
    // A first record past the bound, such as 101 with a bound of 100, leaves nothing to claim.
    if (scope.firstRecno > bound) return claimed;
    const std::string company = detail::trimmedRight(rule.company);
    const Value mark = Value::character(rule.markValue);
    const Value secondMark = Value::character(rule.secondMarkValue);
    const auto inRange = [&](const db::Cursor& row) {
        if (rule.matches && !rule.matches(row)) return false;
        return rule.dateField.empty() || scope.inRange(row.date(rule.dateField));
    };
    const auto takes = [&](const db::Cursor& row) {
        if (!scope.inBounds(row.recno())) return false;
        if (!rule.companyField.empty() && row.text(rule.companyField) != company) return false;
        // A rule that removes its documents leaves no mark on them, so neither the marks nor the
        // void field are tested.
        if (rule.removes) return inRange(row);
        // Both marks must be blank: a document carrying just one of them counts as taken.
        if (!row.text(rule.markField).empty()) return false;
        if (!rule.secondMarkField.empty() && !row.text(rule.secondMarkField).empty()) return false;
        if (!rule.voidField.empty() && !row.text(rule.voidField).empty()) return false;
        return inRange(row);
    };
    // The marks are written together once the rows are known: on the server
    // a few statements for the whole claim instead of one per document.
    std::vector<std::pair<long long, db::FieldValues>> marks;
    documents->scan({takes, [&](const db::Cursor& row) { return row.recno() <= bound; }, false},
                    [&](db::Cursor& row) {
                        claimed.push_back(row.recno());
                        // `marks` stays empty for a removing rule, so the replacement at the end
                        // is skipped and only the removal runs.
                        if (rule.removes) return;
                        db::FieldValues values{{rule.markField, mark}};
                        if (!rule.secondMarkField.empty())
                            values.push_back({rule.secondMarkField, secondMark});
                        marks.emplace_back(row.recno(), std::move(values));
                    });
    if (rule.removes && !claimed.empty()) {
        // The removal convention: a blank company, then deleted.
        if (!rule.companyField.empty() && !rule.keepsCompany)
            db::removeRows(*documents, claimed, {{rule.companyField, Value::character("")}});
        else
            db::markDeletedRows(*documents, claimed);
    }
    if (!marks.empty()) documents->replaceEach(marks);
    return claimed;
}

// Claims rows the caller has already read, by record number. Company, dates, marks and `matches`
// are not tested again, so the caller must pass only rows that belong to the claim.
std::vector<long long> claimReadDocuments(db::Session& session, const ClaimRule& rule,
                                          std::vector<long long> rows) {
    if (!session.inTransaction())
        throw db::DbError(2052, "the claim of " + rule.table + " needs an open unit of work");
    if (!rule.removes)
        throw db::DbError(2052, "the claim of read rows of " + rule.table + " removes them");
    db::holdWriteLock(session, rule.table);
    // `unique` drops only neighbouring duplicates, so the sort comes first: 7, 3, 7 becomes 3, 7,
    // which is also the list returned.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return rows;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor documents(session, rule.table);
    if (!rule.companyField.empty() && !rule.keepsCompany)
        db::removeRows(*documents, rows, {{rule.companyField, Value::character("")}});
    else
        db::markDeletedRows(*documents, rows);
    return rows;
}

// The stop request is honoured only before the commit is announced. False means nothing was
// committed and `beforeCommit` did not run. What `beforeCommit` writes belongs to the same unit,
// and an exception from it prevents the commit.
bool commitPosting(const JournalPosting& posting, db::Session::Transaction& unit,
                   const std::function<void()>& beforeCommit) {
    if (posting.progress) {
        if (posting.progress->stopRequested()) return false;
        posting.progress->commitBegins(QStringLiteral("The journal is being posted."));
    }
    if (beforeCommit) beforeCommit();
    unit.commit();
    return true;
}

// Expects the documents to be claimed already in `unit`. A refused or stopped posting returns
// without committing, so the claim is not kept either.
JournalPostingResult postClaimedBatch(db::Session& session, db::Session::Transaction& unit,
                                      const JournalPosting& posting, const PostingContext& context,
                                      std::vector<EntryLine> lines,
                                      const std::vector<long long>& claimed, bool balance,
                                      const std::function<void(const std::string&)>& onPosted) {
    JournalPostingResult result;
    GlBatch batch;
    batch.year = posting.year();
    batch.period = posting.period;
    batch.lines = std::move(lines);
    PostingChecks checks;
    checks.integration = true;
    checks.closedPeriod = true;
    checks.accountLocks = true;
    checks.balance = balance;
    // The context is copied so that the posting reports to this run's progress, whatever the
    // caller's context held.
    PostingContext watched = context;
    watched.progress = posting.progress;
    const PostingResult posted = post_gl_batch(session, watched, batch, checks);
    if (!posted.posted) {
        result.cancelled = posted.cancelled;
        result.messages = posted.messages;
        return result;
    }
    // `onPosted` runs once the batch number is known but before the commit, so a number it writes
    // to the documents is saved together with the batch.
    if (!commitPosting(posting, unit, [&] {
            if (onPosted) onPosted(posted.batchNumber);
        })) {
        result.cancelled = true;
        return result;
    }
    result.posted = true;
    result.documents = claimed;
    result.batchNumber = posted.batchNumber;
    result.journalLines = posted.journalLines;
    return result;
}

// For lines that cannot be refused; the batch goes out without the balance check. With nothing
// claimed the result is not posted and carries no message.
JournalPostingResult postClaimedDocuments(
    db::Session& session, const ClaimRule& rule, const JournalPosting& posting,
    const std::function<std::vector<EntryLine>(db::Session&, const std::vector<long long>&)>&
        linesOf) {
    JournalPostingResult result;
    db::Session::Transaction unit(session);
    const std::vector<long long> claimed = claimDocuments(session, rule, posting.scope);
    if (claimed.empty()) return result;
    return postClaimedBatch(session, unit, posting, posting.context, linesOf(session, claimed),
                            claimed, false);
}

// Here `linesOf` may refuse the claimed documents, and the batch must balance. Any refusal ends
// the posting before the commit, for all the claimed documents together.
JournalPostingResult postClaimedDocuments(
    db::Session& session, const ClaimRule& rule, const JournalPosting& posting,
    const std::function<ClaimedLines(db::Session&, const std::vector<long long>&)>& linesOf) {
    JournalPostingResult result;
    db::Session::Transaction unit(session);
    const std::vector<long long> claimed = claimDocuments(session, rule, posting.scope);
    if (claimed.empty()) return result;
    ClaimedLines lines = linesOf(session, claimed);
    if (!lines.refusals.empty()) {
        result.messages = std::move(lines.refusals);
        return result;
    }
    // Documents that yield no lines are still committed as claimed, so they do not come up again.
    // The result is then posted with an empty batch number.
    if (lines.lines.empty()) {
        if (!commitPosting(posting, unit)) {
            result.cancelled = true;
            return result;
        }
        result.posted = true;
        result.documents = claimed;
        return result;
    }
    return postClaimedBatch(session, unit, posting, posting.context, std::move(lines.lines),
                            claimed, true);
}

}  // namespace torq::ledger
