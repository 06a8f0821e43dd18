// Reversal of a posted batch: the batch's lines found by company and batch
// number, their effect taken out of the accounts, the rows marked removed,
// all in one unit of work under the company database's write lock.
#include "ledger/reverse_gl_batch.h"

#include <stdexcept>

#include "ledger/account_book.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {
namespace {

using detail::AccountBook;
using detail::AccountState;
using detail::ScopedCursor;

// Takes a posted batch back: it collects the batch's journal lines, subtracts their amounts from
// the accounts, and marks the rows as deleted. `reverse_gl_batch` takes the write lock before it
// builds a `Reversal`, whose `run` works in two stages: first everything is worked out and
// checked, then the rows and the accounts are written. A refused reversal therefore returns its
// message before any journal row is changed. The caller's transaction is used when one is open;
// otherwise the function opens and commits its own.
struct BatchLine {
    long long recno = 0;
    std::string account;
    int period = 0;
    Decimal amount;
};

// One reversal. Its cursors stay open until it goes, so that a unit of work
// of its own commits before they close.
class Reversal {
  public:
    // Members are built in the order they are declared, so `guard_` comes before the cursors and
    // goes after them. `context` is held by reference and must outlive the object.
    Reversal(db::Session& session, const PostingContext& context, FiscalYear year)
        : context_(context),
          year_(year),
          guard_(session),
          journal_(session, journalTable(year)),
          accounts_(session, context.company, year) {
        session.setExact(true);
        session.setDeleted(true);
        // `batchLines` seeks by company and batch, so it depends on the order chosen here for the
        // year's table.
        journal_->setOrder(year == FiscalYear::Future    ? "GL007D"
                           : year == FiscalYear::Current ? "GL003D"
                                                         : "GL004D");
    }

    ReversalResult run(std::string_view batchNumber, std::string_view removalMark,
                       std::string_view removedBy) {
        ReversalResult result;
        const bool future = year_ == FiscalYear::Future;
        const bool prior = isPriorYear(year_);
        std::vector<long long> removed;
        Decimal earnings;
        for (const BatchLine& line : batchLines(batchNumber)) {
            // Lines of the future year change no account here; their rows are only removed.
            if (!future) {
                AccountState& state = accounts_.find(line.account);
                // Such a line stays in the journal and is counted as kept. The period test also
                // guards the array index below, which is valid only for periods 1 to 12.
                if (!state.found || line.period < 1 || line.period > 12) {
                    ++result.linesKept;
                    continue;
                }
                // A line of 100.00 in period 3 lowers entry 2 by 100.00; a credit of -100.00
                // raises it.
                state.periodDelta[line.period - 1] -= line.amount;
                // In a prior year, amounts on earnings accounts are gathered for the retained
                // earnings account, while any other account takes the change in its own
                // `laterDelta`.
                if (prior && state.earnings) earnings += line.amount;
                if (prior && !state.earnings) state.laterDelta -= line.amount;
            }
            removed.push_back(line.recno);
        }
        // When the earnings lines cancel out, the retained earnings account is not needed and is
        // not checked either.
        if (prior && !earnings.isZero()) {
            if (detail::trimmedRight(context_.retainedEarnings).empty()) {
                result.messages.push_back(retainedEarningsMissingMessage());
                return result;
            }
            AccountState& retained = accounts_.find(context_.retainedEarnings);
            if (!retained.found) {
                result.messages.push_back(accountNotFoundMessage(context_.retainedEarnings));
                return result;
            }
            // Earnings lines of -500.00 and 120.00 add up to -380.00, so this raises the retained
            // earnings by 380.00.
            retained.laterDelta -= earnings;
        }

        const Value mark = Value::character(std::string(removalMark));
        const std::string companyField = journalField(year_, 0);
        const std::string removerField = journalField(year_, 20);
        // The rows are visited by the record numbers collected earlier. Replacing the company
        // changes the very key they were found by, so a scan along that key could not be relied on
        // while they are rewritten.
        for (long long recno : removed) {
            journal_->go(recno);
            journal_->replace(companyField, mark);
            if (!removedBy.empty())
                journal_->replace(removerField, Value::character(std::string(removedBy)));
            journal_->markDeleted();
        }
        // The account changes gathered above are applied only here, past both early returns.
        accounts_.apply();
        result.linesRemoved = static_cast<int>(removed.size());
        result.reversed = true;
        return result;
    }

  private:
    // The company's lines of the batch that are not deleted, in key order.
    std::vector<BatchLine> batchLines(std::string_view batchNumber) {
        const std::string key = detail::padded(context_.company, detail::kCompanyWidth) +
                                detail::padded(batchNumber, detail::kBatchWidth);
        std::vector<BatchLine> lines;
        // No match gives an empty list; `run` then ends with `reversed` set and 0 lines removed.
        if (!journal_->seek(key)) return lines;
        const std::string company = journalField(year_, 0);
        const std::string batch = journalField(year_, 8);
        // The scan starts at the row the seek found and lasts while company and batch still equal
        // the key.
        const db::Condition sameBatch(
            [&](const db::Cursor& row) { return row.padded(company) + row.padded(batch) == key; });
        journal_->scan({{}, sameBatch, true}, [&](db::Cursor& row) {
            lines.push_back({row.recno(), row.text(journalField(year_, 1)),
                             static_cast<int>(row.integer(journalField(year_, 2))),
                             row.decimal(journalField(year_, 7))});
        });
        return lines;
    }

    const PostingContext& context_;
    FiscalYear year_;
    db::Session::SettingsGuard guard_;
    ScopedCursor journal_;
    AccountBook accounts_;
};

}  // namespace

ReversalResult reverse_gl_batch(db::Session& session, const PostingContext& context,
                                FiscalYear year, std::string_view batchNumber,
                                std::string_view removalMark, std::string_view removedBy) {
    if (!isPostingYear(year))
        throw std::invalid_argument("nothing posts into " + std::string(fiscalYearCode(year)));
    // Inside the caller's transaction nothing is committed here: that remains the caller's
    // decision, also after a refusal.
    if (session.inTransaction()) {
        db::holdWriteLock(session, "gl001");
        Reversal reversal(session, context, year);
        return reversal.run(batchNumber, removalMark, removedBy);
    }
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "gl001");
    Reversal reversal(session, context, year);
    ReversalResult result = reversal.run(batchNumber, removalMark, removedBy);
    // The commit comes while `reversal` still exists, so its cursors are open until after it. A
    // refused reversal leaves without a commit.
    if (result.reversed) unit.commit();
    return result;
}

}  // namespace torq::ledger
