// The batch search, the tests of a change to a posted batch, and the
// deletion of a batch with its bank items.
#include "ledger/delete_gl_batch.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "ledger/batch_lines.h"
#include "ledger/period_checks.h"
#include "ledger/reverse_gl_batch.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {

namespace {

using detail::padded;
using detail::ScopedCursor;

constexpr FiscalYear kCycle[] = {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                                 FiscalYear::ThirdBack, FiscalYear::Future};

// The bank items of `gl006` that go with a batch: the company's, with its
// batch number and one of its sync ids.
std::vector<long long> bankItemsOf(db::Session& session, std::string_view company,
                                   std::string_view batchNumber,
                                   const std::vector<long long>& syncIds, bool& cleared) {
    std::vector<long long> items;
    cleared = false;
    db::Session::SettingsGuard guard(session);
    session.setExact(false);  // the company part of the key
    session.setDeleted(true);
    ScopedCursor bank(session, "gl006");
    bank->setOrder("GL006A");
    const std::string key = padded(company, detail::kCompanyWidth);
    const std::string batch = padded(batchNumber, detail::kBatchWidth);
    if (!bank->seek(key)) return items;
    const db::Condition sameCompany(
        [&](const db::Cursor& row) { return row.padded("gl600") == key; });
    const db::Condition ofBatch([&](const db::Cursor& row) {
        return row.padded("gl603") == batch &&
               std::find(syncIds.begin(), syncIds.end(), row.integer("gl609")) != syncIds.end();
    });
    bank->scan({ofBatch, sameCompany, true}, [&](db::Cursor& row) {
        items.push_back(row.recno());
        if (detail::trimmed(row.text("gl608")) == "*") cleared = true;
    });
    return items;
}

}  // namespace

std::vector<FiscalYear> searchCycle(FiscalYear chosen) {
    const auto start = std::find(std::begin(kCycle), std::end(kCycle), chosen);
    if (start == std::end(kCycle)) throw std::invalid_argument("nothing posts into 4X");
    std::vector<FiscalYear> years;
    const size_t first = static_cast<size_t>(start - std::begin(kCycle));
    for (size_t i = 0; i < std::size(kCycle); ++i)
        years.push_back(kCycle[(first + i) % std::size(kCycle)]);
    return years;
}

BatchSearch searchBatch(db::Session& session, std::string_view company, FiscalYear chosen,
                        int period, std::string_view batchNumber) {
    if (period < 1 || period > 12) throw std::out_of_range("fiscal period");
    BatchSearch search;
    for (const FiscalYear year : searchCycle(chosen)) {
        search.year = year;
        const std::string accountField = journalField(year, 1);
        const std::string periodField = journalField(year, 2);
        const std::string scheduleField = journalField(year, 13);
        batchLines(session, company, year, batchNumber, [&](db::Cursor& line) {
            search.found = true;
            const int linePeriod = static_cast<int>(line.integer(periodField));
            if (linePeriod != period) search.whollyInPeriod = false;
            if (line.logical(scheduleField)) search.removed = true;
            search.batchPeriod = linePeriod;
            const std::string account = line.text(accountField);
            const AccountLock lock = accountLock(session, company, year, period, account);
            if (lock.found && lock.locked)
                search.lockMessages.push_back(accountLockedMessage(account, lock.lockPeriod));
        });
        if (search.found) break;
    }
    return search;
}

std::vector<LedgerMessage> batchRefusals(db::Session& session, FiscalYear chosen, int period,
                                         const BatchSearch& search) {
    if (!search.lockMessages.empty()) return search.lockMessages;
    if (search.removed) return {batchRemovedFromScheduleMessage()};
    if (isPeriodClosed(session, chosen, period)) return {periodClosedMessage(period)};
    if (search.batchPeriod >= 1 && search.batchPeriod <= 12 &&
        isPeriodClosed(session, search.year, search.batchPeriod))
        return {periodClosedMessage(search.batchPeriod)};
    return {};
}

DeletionResult delete_gl_batch(db::Session& session, const PostingContext& context,
                               FiscalYear chosen, int period, std::string_view batchNumber) {
    DeletionResult result;
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    db::holdWriteLock(session, "gl001");

    const BatchSearch search = searchBatch(session, context.company, chosen, period, batchNumber);
    result.year = search.year;
    if (!search.found) return result;
    result.messages = batchRefusals(session, chosen, period, search);
    if (!result.messages.empty()) return result;

    // The lines, locked for this unit: a batch another user has open for
    // modification holds them.
    std::vector<long long> syncIds;
    bool taken = false;
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        ScopedCursor journal(session, journalTable(search.year));
        std::vector<long long> recnos;
        const std::string syncField = journalField(search.year, 14);
        batchLines(session, context.company, search.year, batchNumber, [&](db::Cursor& line) {
            recnos.push_back(line.recno());
            const long long id = line.integer(syncField);
            if (std::find(syncIds.begin(), syncIds.end(), id) == syncIds.end())
                syncIds.push_back(id);
        });
        for (long long recno : recnos) {
            journal->go(recno);
            if (!journal->lock()) {
                taken = true;
                break;
            }
        }
    }
    if (taken) {
        result.messages = {batchBeingModifiedMessage(detail::trimmedRight(batchNumber))};
        return result;
    }
    bool cleared = false;
    const std::vector<long long> items =
        bankItemsOf(session, context.company, batchNumber, syncIds, cleared);
    if (cleared) {
        result.messages = {bankItemClearedMessage(detail::trimmedRight(batchNumber))};
        return result;
    }

    const ReversalResult reversal =
        reverse_gl_batch(session, context, search.year, batchNumber, ".....", context.userId);
    if (!reversal.reversed) {
        result.messages = reversal.messages;
        return result;
    }
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        ScopedCursor bank(session, "gl006");
        for (long long recno : items) {
            bank->go(recno);
            bank->markDeleted();
        }
    }
    if (unit) unit->commit();
    result.deleted = true;
    result.linesRemoved = reversal.linesRemoved;
    result.bankItemsRemoved = static_cast<int>(items.size());
    return result;
}

}  // namespace torq::ledger
