// The entry of a bank's own item: its tests, its row and its posting.
#include "ledger/bank_item_entry.h"

#include <stdexcept>

#include "ledger/bank_items.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::ledger {
namespace {

// Tests, writes and posts a bank's own items, and later finds the journal batch behind an item so
// that it can be deleted or moved. An entry goes through bankEntryIncomplete and bankEntryRefusals
// before accept_bank_item, which writes the item row and, with integration on, its journal lines
// in one unit. The row and the lines share a sync number. For a later change, findItemBatch and
// itemBatchClosed tell which question or message applies, while deleteBankItem and moveBankItem
// touch only the item row.
std::string trimmed(std::string_view text) {
    return std::string(utf8::trim(text));
}

// A posting the ledger refused inside the unit: its messages, carried out
// of the unit so that the counters drawn before it are rolled back.
struct PostingRefused {
    std::vector<LedgerMessage> messages;
};

}  // namespace

FiscalYear entryYear(const BankItemEntry& entry) {
    if (entry.futureYear) return FiscalYear::Future;
    if (entry.previousYear) return FiscalYear::Previous;
    return FiscalYear::Current;
}

// Transfers are settled before the kind table is consulted, so their direction there plays no
// part. A kind the table does not hold gets +1.
int bankItemPostingSign(std::string_view kind) {
    const std::string k = trimmed(kind);
    if (k == kTransferKind) return -1;
    const BankItemKind* found = findBankItemKind(k);
    return found && found->direction > 0 ? -1 : 1;
}

bool bankIntegrationOn(db::Session& session, std::string_view) {
    // The company's switch alone, as every journal reads it: a blank
    // retained-earnings account does not turn the integration off (the
    // poster refuses by its name the one entry that needs it).
    return shell::ledgerIntegrationOn(session);
}

bool bankEntryIncomplete(const BankItemEntry& entry, bool integrationOn) {
    const std::string account = trimmed(entry.account);
    const std::string bank = trimmed(entry.bank);
    // The accounts are compared after trimming, so a difference in surrounding blanks does not
    // make them two accounts.
    if (trimmed(entry.kind).empty() || entry.date.isEmpty() || trimmed(entry.description).empty() ||
        bank.empty() || account == bank)
        return true;
    // With integration off no journal line is made, so the account may stay blank.
    return integrationOn && account.empty();
}

std::string integrationOffEntryQuestion() {
    return "G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL NOT UPDATE THE GENERAL LEDGER.\n"
           "DO YOU WANT TO INCLUDE THIS ENTRY IN THE BANK RECONCILIATION?";
}

std::vector<LedgerMessage> bankEntryRefusals(db::Session& session, std::string_view company,
                                             const BankItemEntry& entry, bool integrationOn) {
    // A future entry is tested as the current year's.
    const FiscalYear tested =
        entry.previousYear && !entry.futureYear ? FiscalYear::Previous : FiscalYear::Current;
    std::vector<LedgerMessage> messages;
    // A closed period ends the tests at once and is the only message returned. With integration
    // off the period is not tested, but the locks below still are.
    if (integrationOn && isPeriodClosed(session, tested, entry.period)) {
        messages.push_back(periodClosedMessage(entry.period));
        return messages;
    }
    for (const std::string& account : {trimmed(entry.account), trimmed(entry.bank)}) {
        // A blank account can reach this point with integration off; there is no lock to look up
        // for it.
        if (account.empty()) continue;
        const AccountLock lock = accountLock(session, company, tested, entry.period, account);
        // An account that is not found adds no message here. With integration on, the posting
        // itself refuses it.
        if (lock.found && lock.locked)
            messages.push_back(accountLockedMessage(account, lock.lockPeriod));
    }
    return messages;
}

AcceptedBankItem accept_bank_item(db::Session& session, const PostingContext& context,
                                  const BankItemEntry& entry) {
    AcceptedBankItem accepted;
    try {
        db::inUnit(
            session,
            [&] {
                const bool integrationOn = bankIntegrationOn(session, context.company);
                accepted.syncId = shell::draw_counter(session, context.company, "021");
                if (integrationOn)
                    accepted.batchNumber =
                        get_batch_number(session, context.company, shell::Drawer::OtherScreen);
                {
                    // The inner block ends the guard's scope and closes the item alias before the
                    // posting starts.
                    db::Session::SettingsGuard guard(session);
                    db::Cursor& items = session.use("gl006", "bank_item_entry");
                    // The item row keeps the amount with its typed sign, rounded to cents; the
                    // posting sign is applied only to the journal amount further down. `gl609`
                    // holds the sync number that the journal lines also carry.
                    items.append({{"gl600", Value::character(context.company)},
                                  {"gl601", Value::character(trimmed(entry.kind))},
                                  {"gl602", Value::date(entry.date)},
                                  {"gl603", Value::character(integrationOn ? accepted.batchNumber
                                                                           : entry.reference)},
                                  {"gl604", Value::character(entry.description)},
                                  {"gl605", Value::numeric(entry.amount.rounded(2))},
                                  {"gl606", Value::character(entry.cheque)},
                                  {"gl607", Value::character(trimmed(entry.bank))},
                                  {"gl608", Value::character(" ")},
                                  {"gl609", Value::numeric(Decimal::fromInt(accepted.syncId))}});
                    // The record number has to be read while the cursor is still open on the new
                    // row.
                    accepted.recno = items.recno();
                    session.close("bank_item_entry");
                }
                // Rounding comes before the sign and the zero test: a typed 0.004 becomes 0.00 and
                // is not posted. For a kind with sign -1, a typed 100.00 becomes -100.00.
                const Decimal amount =
                    entry.amount.rounded(2) * Decimal::fromInt(bankItemPostingSign(entry.kind));
                // This leaves only the lambda, not the function. The item row stays written, so
                // the result has `written` true and `posted` false, and with integration on it
                // also keeps the batch number already drawn.
                if (!integrationOn || amount.isZero()) return;

                // Company, user, dealer type and vehicle inventory come from the caller's context.
                // Retained earnings, the integration switch and the drawer are set here, so the
                // caller's values for those have no effect.
                PostingContext posting;
                posting.company = context.company;
                posting.userId = context.userId;
                posting.dealerType = context.dealerType;
                posting.vehicleInventory = context.vehicleInventory;
                const std::optional<IntegrationRecord> record =
                    readIntegrationRecord(session, context.company);
                // Without an integration record the account stays blank, and the poster decides
                // whether this entry needs it.
                posting.retainedEarnings = record ? record->retainedEarnings : std::string();
                posting.integrationOn = true;
                posting.drawer = shell::Drawer::OtherScreen;
                EntryLine line;
                line.date = entry.date;
                line.type = "J/E";
                line.description = entry.description;
                line.debitAccount = trimmed(entry.account);
                // Both sides carry the same signed amount and the accounts keep their places; the
                // sign alone turns the entry round. With -100.00 the G/L account gets -100.00 and
                // the bank its opposite, 100.00.
                line.debitAmount = amount;
                line.creditAccount = trimmed(entry.bank);
                line.creditAmount = amount;
                line.syncId = accepted.syncId;
                GlBatch batch;
                batch.year = entryYear(entry);
                batch.period = entry.period;
                batch.batchNumber = accepted.batchNumber;
                batch.lines.push_back(std::move(line));
                // The period and the locks are checked again inside the unit, because they may
                // have changed since bankEntryRefusals ran.
                PostingChecks checks;
                checks.integration = true;
                checks.closedPeriod = true;
                checks.accountLocks = true;
                const PostingResult result = post_gl_batch(session, posting, batch, checks);
                // The throw is what makes the unit fail. A plain return would keep the item row
                // and the drawn counters without any journal lines.
                if (!result.posted) throw PostingRefused{result.messages};
                accepted.posted = true;
                accepted.journalLines = result.journalLines;
            },
            "gl001");
    } catch (const PostingRefused& refused) {
        // A new result is built instead of returning `accepted`, whose sync number, batch number
        // and record number belong to the refused unit.
        return AcceptedBankItem{false, refused.messages};
    }
    accepted.written = true;
    return accepted;
}

}  // namespace torq::ledger

namespace torq::ledger {
namespace {

// Gives exactly `width` bytes: longer text is cut and shorter text filled with blanks, so "AB" at
// width 5 becomes "AB" and three blanks.
std::string padded(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

const char* kDeleteLine = "DO YOU WANT TO DELETE THIS ENTRY FROM THE BANK RECONCILIATION?";
const char* kModifyNote = "    NOTE: GENERAL LEDGER REQUIRES TO BE MODIFIED ACCORDINGLY.";

LedgerMessage stop(std::string text) {
    return {std::move(text), 16, "Warning", false};
}

}  // namespace

ItemBatch findItemBatch(db::Session& session, std::string_view company,
                        std::string_view reference) {
    ItemBatch batch;
    const std::string number = trimmed(reference);
    // A blank Ref # is reported as not found without opening a table.
    if (number.empty()) return batch;
    // The key is 11 bytes, five for the company and six for the batch. A batch "123" needs its
    // three trailing blanks to equal the padded fields compared in the loop.
    const std::string key = padded(company, 5) + padded(number, 6);
    db::Session::SettingsGuard guard(session);
    // Deleted lines are passed over, so a batch whose lines are all deleted counts as not found.
    // With exact matching off, the seek can match on the front part of an index key. The guard
    // covers both settings.
    session.setDeleted(true);
    session.setExact(false);
    // The order decides the result when a number occurs in more than one year: the first table
    // with a line wins and the later ones are not opened.
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::Future}) {
        db::Cursor& lines = session.use(journalTable(year), "item_batch");
        lines.setOrder(year == FiscalYear::Current    ? "GL003D"
                       : year == FiscalYear::Previous ? "GL004D"
                                                      : "GL007D");
        for (bool on = lines.seek(key); on && !lines.eof(); lines.skip()) {
            // The seek lands on the first matching line and the index order keeps the batch
            // together, so the first different key ends the batch.
            if (lines.padded(journalField(year, 0)) + lines.padded(journalField(year, 8)) != key)
                break;
            batch.found = true;
            batch.year = year;
            // Each line overwrites the period, so the last one read stands, whereas `locked` stays
            // set once a single line carries the mark.
            batch.period = int(lines.value(journalField(year, 2)).asDecimal().scaled(0));
            if (lines.value(journalField(year, 13)).asBool()) batch.locked = true;
        }
        // The same alias serves the next year's table, so it is closed on every pass, found or
        // not.
        session.close("item_batch");
        if (batch.found) return batch;
    }
    return batch;
}

bool itemBatchClosed(db::Session& session, const ItemBatch& batch) {
    // A batch that was not found, a future one, or one with a period outside 1 to 12 counts as not
    // closed, and the period flags are not read for it.
    if (!batch.found || batch.year == FiscalYear::Future || batch.period < 1 || batch.period > 12)
        return false;
    return isPeriodClosed(session, batch.year, batch.period);
}

std::string deleteMissingBatchQuestion() {
    return std::string(
               "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=MISSING], TRANSACTION "
               "WILL NOT UPDATE THE GENERAL LEDGER.\n") +
           kDeleteLine;
}
std::string deleteLockedBatchQuestion() {
    return std::string(
               "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=LOCKED], TRANSACTION "
               "WILL NOT UPDATE THE GENERAL LEDGER.\n") +
           kDeleteLine;
}
std::string deleteIntegrationOffQuestion() {
    return std::string(
               "G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL NOT UPDATE THE "
               "GENERAL LEDGER.\n") +
           kDeleteLine;
}
// This text tells the user to re-open the period first, while its modify counterpart says the
// change goes ahead in the bank files only.
LedgerMessage deleteClosedPeriodMessage(int period, std::string_view batch) {
    return stop("G/L INTEGRATION IS CURRENTLY [ON], BUT FISCAL PERIOD #" + std::to_string(period) +
                " HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED.\n    NOTE: FISCAL PERIOD "
                "REQUIRES TO BE RE-OPENED PRIOR TO PERFORMING THIS FUNCTION. [ BATCH #" +
                std::string(batch) + " ]");
}
std::string modifyQuestion(std::string_view bank) {
    return "DO YOU WANT TO CHANGE THE BANK RECONCILIATION ENTRY TO:\n   BANK: " +
           std::string(bank) + "?";
}
LedgerMessage modifyIntegrationOffMessage(std::string_view reference) {
    return stop(
        "G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL ONLY UPDATE THE BANK "
        "RECONCILIATION FILES.\n" +
        std::string(kModifyNote) + " [ BATCH #" + std::string(reference) + " ]");
}
// Unlike the other modify messages this one ends without a batch number, as there is no batch to
// name.
LedgerMessage modifyMissingBatchMessage() {
    return stop(
        "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=MISSING], TRANSACTION WILL ONLY "
        "UPDATE THE BANK RECONCILIATION FILES.\n" +
        std::string(kModifyNote));
}
LedgerMessage modifyLockedBatchMessage(std::string_view batch) {
    return stop(
        "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=LOCKED], TRANSACTION WILL ONLY "
        "UPDATE THE BANK RECONCILIATION FILES.\n" +
        std::string(kModifyNote) + " [ BATCH #" + std::string(batch) + " ]");
}
LedgerMessage modifyClosedPeriodMessage(int period, std::string_view batch) {
    return stop("G/L INTEGRATION IS CURRENTLY [ON], BUT FISCAL PERIOD #" + std::to_string(period) +
                " HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED. TRANSACTION WILL ONLY "
                "UPDATE THE BANK RECONCILIATION FILES.\n" +
                std::string(kModifyNote) + " [ BATCH #" + std::string(batch) + " ]");
}

// Only the item row is marked; journal lines of its batch are not touched here.
bool deleteBankItem(db::Session& session, long long recno) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& items = session.use("gl006", "bank_item_change");
    // The range test comes before the move, so 0 or a number past the end of the table returns
    // false.
    const bool inTable = recno >= 1 && recno <= items.recordCount();
    if (inTable) items.go(recno);
    // Going to a row by its number can land on a deleted one, so the mark is tested as well.
    // `found` is fixed before the row is marked and tells whether this call took it away.
    const bool found = inTable && !items.isDeleted();
    if (found) items.markDeleted();
    session.close("bank_item_change");
    return found;
}

bool moveBankItem(db::Session& session, long long recno, std::string_view bank) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& items = session.use("gl006", "bank_item_change");
    const bool inTable = recno >= 1 && recno <= items.recordCount();
    if (inTable) items.go(recno);
    const bool found = inTable && !items.isDeleted();
    // Only the bank account changes. Journal lines already posted keep the old bank, which is why
    // the modify messages say the ledger must be changed separately.
    if (found) items.replace("gl607", Value::character(trimmed(bank)));
    session.close("bank_item_change");
    return found;
}

}  // namespace torq::ledger
