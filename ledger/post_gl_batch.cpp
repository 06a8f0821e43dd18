// The posting rule: preconditions, numbers, journal lines, account totals,
// brought-forward values, retained earnings and bank items of one batch, in
// one unit of work that holds the company database's write lock from before
// the first read, so that what the batch reads is what it overwrites.
#include "ledger/post_gl_batch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "framework/run_progress.h"
#include "ledger/account_book.h"
#include "ledger/period_checks.h"
#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using detail::AccountBook;
using detail::AccountState;
using detail::kVinWidth;
using detail::ScopedCursor;

// Posts a batch of entry lines in two passes. The first tests all that can refuse the batch and
// keeps, for each line, pointers to the account states of its debit and credit side. The second
// draws the numbers, streams one journal row for each side and adds the amounts up in those same
// states, which are stored last, after the bank items. A refusal therefore comes before anything
// is written, while a cancel stops the stream and skips the totals. Outside a caller's
// transaction, post_gl_batch commits only a batch that was posted.
constexpr size_t kControlWidth = 15;
constexpr size_t kBankDescriptionWidth = 50;
constexpr int kJournalFields = 21;

Decimal cents(const Decimal& amount) {
    // Each amount is rounded on its own before it is summed, so the balance test, the account
    // totals and the journal rows work with the same figures: 10.004 counts as 10.00 in all three.
    return amount.rounded(2);
}

// The account alone decides whether a side exists, not the amount; a line may have both sides, one
// or none.
bool hasDebit(const EntryLine& line) {
    return !detail::trimmedRight(line.debitAccount).empty();
}
bool hasCredit(const EntryLine& line) {
    return !detail::trimmedRight(line.creditAccount).empty();
}

// The vehicle stock, opened at the first VIN met.
class VehicleStock {
  public:
    VehicleStock(db::Session& session, const PostingContext& context)
        : session_(session), context_(context) {}

    // A number of up to 15 characters is returned trimmed. A longer one, up to the VIN width, is
    // looked up in the stock and replaced by the vehicle's ve111; 15 blanks come back when it is
    // too long, not in stock, or the dealer type is "MA".
    std::string controlNumber(std::string_view typed) {
        const std::string number(utf8::trim(typed));
        // Counted in characters, not bytes, so that a short number with accented letters is not
        // mistaken for a VIN.
        const size_t length = utf8::charCount(number);
        if (length <= kControlWidth) return number;
        const std::string blank(kControlWidth, ' ');
        if (length > kVinWidth) return blank;
        // Later VINs of the batch use the same open cursor, and a batch without any never opens
        // the table.
        if (!stock_) {
            stock_.emplace(session_, context_.vehicleInventory + "ve001");
            (*stock_)->setOrder("VE001F");
        }
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        session_.setDeleted(true);
        if (!(*stock_)->seek(detail::padded(number, kVinWidth))) return blank;
        if (detail::trimmed(context_.dealerType) == "MA") return blank;
        return (*stock_)->padded("ve111");
    }

  private:
    db::Session& session_;
    const PostingContext& context_;
    std::optional<ScopedCursor> stock_;
};

// How many journal lines are written between two words to the progress.
constexpr int kLinesBetweenTelling = 256;

// One batch through the rule. Its cursors stay open until it goes, so that a
// unit of work of its own commits before they close.
class Poster {
  public:
    Poster(db::Session& session, const PostingContext& context, const GlBatch& batch,
           const PostingChecks& checks)
        : session_(session),
          context_(context),
          batch_(batch),
          checks_(checks),
          guard_(session),
          accounts_(session, context.company, batch.year),
          vehicles_(session, context) {
        // These settings last as long as the Poster, because its guard is a member and was taken
        // before this body runs.
        session.setExact(true);
        session.setDeleted(true);
    }

    // The preconditions come before the counters, so a refused batch uses up neither a sync number
    // nor a batch number.
    PostingResult run() {
        PostingResult result;
        if (!preconditionsHold(result.messages)) return result;
        // all_of is true for an empty list, so the first test is what makes a batch without lines
        // still draw a number. One line without its own id is enough to need the shared one.
        const bool ownSyncIds =
            !batch_.lines.empty() &&
            std::all_of(batch_.lines.begin(), batch_.lines.end(),
                        [](const EntryLine& line) { return line.syncId.has_value(); });
        if (!ownSyncIds) result.syncId = shell::draw_counter(session_, context_.company, "021");
        result.batchNumber = batch_.batchNumber.empty()
                                 ? get_batch_number(session_, context_.company, context_.drawer)
                                 : batch_.batchNumber;
        write(result);
        // The counts were raised while rows were being made; they go back to 0 because a cancelled
        // batch is not to be kept.
        if (result.cancelled) {
            result.journalLines = 0;
            result.bankItems = 0;
            return result;
        }
        result.posted = true;
        return result;
    }

  private:
    // The first three tests stop at the first refusal. The account tests run through all lines and
    // collect their messages, so the user sees each missing or locked account at once.
    bool preconditionsHold(std::vector<LedgerMessage>& messages) {
        if (checks_.integration && !integrationReady()) {
            messages.push_back(integrationOffMessage());
            return false;
        }
        if (checks_.closedPeriod && isPeriodClosed(session_, batch_.year, batch_.period)) {
            messages.push_back(periodClosedMessage(batch_.period));
            return false;
        }
        // The supervisor may post a batch that does not balance.
        if (checks_.balance && !detail::isSupervisor(context_.userId) && !balanced()) {
            messages.push_back(batchNotInBalanceMessage());
            return false;
        }
        Decimal earnings;
        std::vector<std::string> accounts;
        for (const EntryLine& line : batch_.lines) {
            if (hasDebit(line)) accounts.push_back(line.debitAccount);
            if (hasCredit(line)) accounts.push_back(line.creditAccount);
        }
        accounts_.findAll(accounts);
        sides_.reserve(batch_.lines.size());
        for (const EntryLine& line : batch_.lines) {
            // One entry is added for every line, even one without sides, so that sides_[l] belongs
            // to lines[l]; a new entry starts with two null pointers.
            auto& side = sides_.emplace_back();
            // The address is kept until the rows are written, which requires the account book to
            // leave its states in place while further accounts are looked up.
            if (hasDebit(line))
                side[0] = &testSide(line.debitAccount, cents(line.debitAmount), earnings, messages);
            if (hasCredit(line))
                side[1] =
                    &testSide(line.creditAccount, -cents(line.creditAmount), earnings, messages);
        }
        if (!messages.empty()) return false;
        // Debits count positive and credits negative here, so earnings that cancel out to zero
        // need no retained-earnings account.
        if (isPriorYear(batch_.year) && !earnings.isZero()) {
            // The earnings of an earlier year belong to the retained-earnings
            // account's later brought-forward values; without one they would be lost.
            if (detail::trimmedRight(context_.retainedEarnings).empty()) {
                messages.push_back(retainedEarningsMissingMessage());
                return false;
            }
            // Only the account's existence is tested, not its lock. The test comes now because
            // write() adds the earnings to this state when the journal rows are already out.
            AccountState& retained = accounts_.find(context_.retainedEarnings);
            if (!retained.found) {
                messages.push_back(accountNotFoundMessage(context_.retainedEarnings));
                return false;
            }
        }
        return true;
    }

    // The switch, and every default account the poster says its lines need.
    // The retained-earnings account is needed only by the earnings of an
    // earlier year, which are tested with the lines.
    bool integrationReady() const {
        if (!context_.integrationOn) return false;
        for (const std::string& account : context_.requiredAccounts)
            if (detail::trimmedRight(account).empty()) return false;
        return true;
    }

    // Compares the totals of the whole batch, not line by line: a debit of 100 on one line
    // balances credits of 60 and 40 on two others. Amounts on a side without an account are left
    // out.
    bool balanced() const {
        Decimal debits, credits;
        for (const EntryLine& line : batch_.lines) {
            if (hasDebit(line)) debits += cents(line.debitAmount);
            if (hasCredit(line)) credits += cents(line.creditAmount);
        }
        return debits == credits;
    }

    // Looks the side's account up and tests it; returns its state.
    AccountState& testSide(const std::string& account, const Decimal& amount, Decimal& earnings,
                           std::vector<LedgerMessage>& messages) {
        AccountState& state = accounts_.find(account);
        if (!state.found) {
            messages.push_back(accountNotFoundMessage(account));
            // A state that was not found is still returned, but the message just added keeps the
            // batch from reaching the write.
            return state;
        }
        // The amount arrives signed, credits already negated by the caller.
        if (state.earnings) earnings += amount;
        if (checks_.accountLocks && batch_.year != FiscalYear::Future &&
            isLockedPeriod(state.lockPeriod, batch_.period))
            messages.push_back(accountLockedMessage(account, state.lockPeriod));
        return state;
    }

    void write(PostingResult& result) {
        ScopedCursor journal(session_, journalTable(batch_.year));
        const bool future = batch_.year == FiscalYear::Future;
        const bool prior = isPriorYear(batch_.year);
        const bool modified = batch_.mode == BatchMode::Modified;
        const Value company = Value::character(context_.company);
        const Value period = Value::numeric(Decimal::fromInt(batch_.period));
        const Value batchNumber = Value::character(result.batchNumber);
        const Value batchSyncId = Value::numeric(Decimal::fromInt(result.syncId));
        // In a modified batch the first user remains the one who entered it and the present user
        // is recorded as the one who changed it; otherwise the second name stays empty.
        const Value enteredBy = Value::character(modified ? batch_.firstUser : context_.userId);
        const Value changedBy = Value::character(modified ? context_.userId : std::string());
        const Value noText = Value::character({});
        Decimal earnings;
        // The control numbers first: a VIN among them is looked up in the
        // vehicle stock, and nothing else may use the session's tables while
        // the journal lines stream to the database.
        std::vector<Value> controls;
        controls.reserve(batch_.lines.size());
        for (size_t l = 0; l < batch_.lines.size(); ++l) {
            const EntryLine& line = batch_.lines[l];
            // A line without sides gets an empty entry, to keep the list in step with the lines. A
            // number marked as given is only cut to 15 characters and never looked up.
            controls.push_back(
                !sides_[l][0] && !sides_[l][1]
                    ? noText
                    : Value::character(
                          line.controlAsGiven
                              ? std::string(utf8::leftChars(line.controlNumber, kControlWidth))
                              : vehicles_.controlNumber(line.controlNumber)));
        }
        // The journal lines go in as they are made, the bank items after
        // them, each in few statements.
        std::vector<std::vector<Value>> bankItems;
        size_t l = 0;
        int side = 0;  // of line l, the next to write: 0 debit, 1 credit
        framework::RunProgress* progress = context_.progress;
        if (progress) {
            long long sides = 0;
            // Counts sides, not lines, because each side becomes a journal row and the progress is
            // told in rows.
            for (const auto& s : sides_) sides += (s[0] ? 1 : 0) + (s[1] ? 1 : 0);
            progress->begin(QStringLiteral("Journal lines"), sides);
        }
        // Makes one row a call and returns false when there are no more. `l` and `side` live
        // outside and carry the place from call to call: for a line with both sides, the first
        // call writes the debit, the second the credit, and the third moves on to the next line
        // with `side` back at 0.
        const auto nextLine = [&](std::vector<Value>& row) {
            // Asked before row 0, 256, 512 and so on; a false answer means Cancel and ends the
            // stream early, with the flag telling this apart from a normal end.
            if (progress && result.journalLines % kLinesBetweenTelling == 0 &&
                !progress->progressed(result.journalLines)) {
                result.cancelled = true;
                return false;
            }
            for (; l < batch_.lines.size(); ++l, side = 0) {
                const EntryLine& line = batch_.lines[l];
                while (side < 2) {
                    const bool debit = side++ == 0;
                    AccountState* found = sides_[l][debit ? 0 : 1];
                    if (!found) continue;
                    AccountState& state = *found;
                    const Value syncId =
                        line.syncId ? Value::numeric(Decimal::fromInt(*line.syncId)) : batchSyncId;
                    const Value account = Value::character(
                        detail::trimmedRight(debit ? line.debitAccount : line.creditAccount));
                    const Decimal amount = cents(debit ? line.debitAmount : line.creditAmount);
                    const Decimal signedAmount = debit ? amount : -amount;
                    long long sequence = 0;
                    if (!future) {
                        // Numbers run on from the account's stored counter: at 40, its first side
                        // in the batch gets 41 and the next 42. Rows of the future year keep 0 and
                        // leave the account's figures alone.
                        sequence = state.counter + ++state.sides;
                        // Period 1 is slot 0; checkBatch has made sure that the index stays within
                        // 0 to 11.
                        state.periodDelta[batch_.period - 1] += signedAmount;
                        // In an earlier year, an ordinary account carries the amount into its own
                        // later values, while earnings accounts are summed for the
                        // retained-earnings account. A debit of 100 to an ordinary account against
                        // a credit of 100 to an earnings account gives +100 there and -100 for
                        // retained earnings.
                        if (prior && state.earnings) earnings += signedAmount;
                        if (prior && !state.earnings) state.laterDelta += signedAmount;
                    }
                    // All 21 positions are assigned below on each call, so nothing from an earlier
                    // row can remain if the buffer is reused.
                    row.resize(kJournalFields);
                    row[0] = company;
                    row[1] = account;
                    row[2] = period;
                    row[3] = Value::numeric(Decimal::fromInt(sequence));
                    row[4] = Value::date(line.date);
                    row[5] = Value::character(line.type);
                    row[6] = Value::character(line.description);
                    row[7] = Value::numeric(signedAmount);
                    row[8] = batchNumber;
                    // The carried marks set the flag in the journal row but make no bank item;
                    // only `cheque` and `deposit` themselves do that.
                    row[9] = Value::logical(line.cheque || line.carriedCheque);
                    row[10] = Value::logical(line.deposit || line.carriedDeposit);
                    row[11] = controls[l];
                    // The credit side always carries the cheque number, the debit side only when
                    // the line asks for it.
                    row[12] = debit && !line.chequeNumberOnDebit
                                  ? noText
                                  : Value::character(line.chequeNumber);
                    row[13] = Value::logical(false);
                    // The zero applies to the journal row alone; a bank item of the same line
                    // still gets the sync id.
                    row[14] = line.withoutSyncId ? Value::numeric(Decimal()) : syncId;
                    row[15] = Value::character(line.jobNumber);
                    row[16] = Value::character(line.documentNumber);
                    row[17] = noText;
                    row[18] = noText;
                    row[19] = enteredBy;
                    row[20] = changedBy;
                    ++result.journalLines;

                    // A deposit is taken from the debit side and a cheque from the credit side, so
                    // a line with both marks and both sides gives two items. Their amount is
                    // stored without the credit's minus sign.
                    const bool depositItem = debit && line.deposit;
                    const bool chequeItem = !debit && line.cheque;
                    if (depositItem || chequeItem) {
                        bankItems.push_back(
                            {company,
                             Value::character(depositItem ? "DEPOSIT RECEIVED BY BANK"
                                                          : "OUTSTANDING CHECK"),
                             Value::date(line.date), batchNumber,
                             Value::character(std::string(
                                 utf8::leftChars(line.description, kBankDescriptionWidth))),
                             Value::numeric(amount),
                             depositItem ? noText : Value::character(line.chequeNumber), account,
                             noText, syncId});
                        ++result.bankItems;
                    }
                    return true;
                }
            }
            return false;
        };
        journal->appendRows(nextLine);
        // Leaves before the bank items and the account totals are written.
        if (result.cancelled) return;
        if (progress) progress->progressed(result.journalLines);
        if (!bankItems.empty()) ScopedCursor(session_, "gl006")->appendRows(bankItems);
        // The sum is complete only after the last row has been made, and it must be in the state
        // before apply() stores the totals.
        if (prior && !earnings.isZero())
            accounts_.find(context_.retainedEarnings).laterDelta += earnings;
        accounts_.apply();
    }

    db::Session& session_;
    const PostingContext& context_;
    const GlBatch& batch_;
    const PostingChecks& checks_;
    // Declared before the account book and the vehicle stock, so it is destroyed after them and
    // the settings hold until their cursors are gone.
    db::Session::SettingsGuard guard_;
    AccountBook accounts_;
    VehicleStock vehicles_;
    // The accounts of each line's debit and credit side, null for no side.
    std::vector<std::array<AccountState*, 2>> sides_;
};

// A wrong year or period is a caller's error and is thrown, not returned as a message; it is found
// before the lock is taken.
void checkBatch(const GlBatch& batch) {
    if (!isPostingYear(batch.year))
        throw std::invalid_argument("nothing posts into " +
                                    std::string(fiscalYearCode(batch.year)));
    if (batch.period < 1 || batch.period > 12)
        throw std::invalid_argument("fiscal period " + std::to_string(batch.period) +
                                    " is not 1 to 12");
}

}  // namespace

PostingResult post_gl_batch(db::Session& session, const PostingContext& context,
                            const GlBatch& batch, const PostingChecks& checks) {
    checkBatch(batch);
    // Inside a caller's transaction nothing is committed here. The caller must look at the result
    // and drop its unit of work when the batch was cancelled.
    if (session.inTransaction()) {
        db::holdWriteLock(session, "gl001");
        Poster poster(session, context, batch, checks);
        return poster.run();
    }
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "gl001");
    Poster poster(session, context, batch, checks);
    PostingResult result = poster.run();
    // The poster is still alive at this point, so its cursors are open during the commit. Without
    // `posted` the unit ends uncommitted.
    if (result.posted) unit.commit();
    return result;
}

std::string get_batch_number(db::Session& session, std::string_view company, shell::Drawer drawer) {
    std::string number = std::to_string(shell::draw_counter(session, company, "002", drawer));
    // Filled with zeros on the left to the batch width; a number that is already wider is kept
    // whole.
    if (number.size() < detail::kBatchWidth)
        number.insert(0, detail::kBatchWidth - number.size(), '0');
    return number;
}

std::string controlNumberOf(db::Session& session, const PostingContext& context,
                            std::string_view controlNumber) {
    // The stock lives for this one call, so a VIN opens the table anew each time; a batch keeps
    // its own stock instead.
    VehicleStock stock(session, context);
    return stock.controlNumber(controlNumber);
}

}  // namespace torq::ledger
