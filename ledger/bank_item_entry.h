// The bank's own items as the bank reconciliation enters them: the tests an
// entry passes before it is written (the silent ones, the closed period and
// the account locks), and the accepted item written with its sync number
// and, with integration on, posted at once as a two-line "J/E" entry
// between the chosen account and the bank under a batch number of its own.
// Headless: the screen asks its questions and shows the messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// One item as the entry box holds it, with the screen's year and period.
struct BankItemEntry {
    Date date;
    std::string kind;         // gl601, one of the ten kinds
    std::string description;  // C(50)
    std::string reference;    // the Ref # box; written only with integration off
    std::string cheque;       // C(8)
    Decimal amount;           // as typed, sign included
    std::string account;      // the G/L account; may be blank with integration off
    std::string bank;         // the bank account
    int period = 1;           // 1 to 12
    bool previousYear = false;
    bool futureYear = false;  // wins over previousYear
};

// The journal table the entry posts into: FY, else LY, else CY.
FiscalYear entryYear(const BankItemEntry& entry);

// -1 for the kinds that bring money in ("DEPOSIT RECEIVED BY BANK",
// "PROCEEDS FROM NOTES", "EARNED INTEREST") and "TRANSFERS", +1 for every
// other: the journal amount is the typed amount times this, on the G/L
// account's line, its opposite on the bank's.
int bankItemPostingSign(std::string_view kind);

// G/L integration for the bank items: the company's switch de1g9, the
// state the journals and the Fiscal Year and G/L page show.
bool bankIntegrationOn(db::Session& session, std::string_view company);

// An entry refused without a word: a blank kind, date, description or
// bank, the account equal to the bank, and with integration on a blank
// account.
bool bankEntryIncomplete(const BankItemEntry& entry, bool integrationOn);

// The question asked before an entry is accepted with integration off.
std::string integrationOffEntryQuestion();

// The refusals of an entry, in the order shown; empty when it may be
// written. Integration on: the closed period (the previous year's flags
// with the previous-year box, else the current year's, for a future entry
// too). On or off: the lock of the account, then of the bank (the
// previous year's lock period with the previous-year box, else the
// current year's), each locked one with its message.
std::vector<LedgerMessage> bankEntryRefusals(db::Session& session, std::string_view company,
                                             const BankItemEntry& entry, bool integrationOn);

// What Accept wrote.
struct AcceptedBankItem {
    bool written = false;
    std::vector<LedgerMessage> messages;  // why nothing was written
    long long recno = 0;                  // the new gl006 row
    long long syncId = 0;                 // counter "021"
    std::string batchNumber;              // counter "002", integration on; else empty
    bool posted = false;                  // the two journal lines were written
    int journalLines = 0;
};

// Writes an entry that passed the tests above, as one unit of work: a sync
// number from "021"; with integration on (read again here) a batch number
// from "002" drawn as a poster other than the journal entry; the `gl006`
// row in state " " with the batch number as its Ref # (the Ref # box with
// integration off); with integration on and a journal amount not 0.00 its
// two lines through post_gl_batch, in the entry's year and period, both
// carrying the item's sync number. A posting the ledger refuses (an
// account gone from the chart, a period closed meanwhile) writes nothing,
// not even the counters, and returns its messages. `context.company` and
// `context.userId` are used; the rest is read here. Inside the caller's
// open unit a refusal leaves the caller to roll that unit back.
AcceptedBankItem accept_bank_item(db::Session& session, const PostingContext& context,
                                  const BankItemEntry& entry);

}  // namespace torq::ledger

namespace torq::ledger {

// --- the batch behind a listed item ---------------------------------------

// The G/L batch of an item's Ref #: the company's live journal lines of
// that batch in gl003 (CY), else gl004 (LY), else gl007 (FY), the first
// table holding any.
struct ItemBatch {
    bool found = false;
    bool locked = false;  // a line carries the removed-from-schedule mark
    FiscalYear year = FiscalYear::Current;
    int period = 0;  // the period of the last line in table order
};
ItemBatch findItemBatch(db::Session& session, std::string_view company, std::string_view reference);

// Whether a found batch's period is closed: CY by gl801-gl812, LY by
// gl813-gl824; FY never.
bool itemBatchClosed(db::Session& session, const ItemBatch& batch);

// The questions and stop messages of Delete and Modify, line by line.
std::string deleteMissingBatchQuestion();
std::string deleteLockedBatchQuestion();
std::string deleteIntegrationOffQuestion();
LedgerMessage deleteClosedPeriodMessage(int period, std::string_view batch);
std::string modifyQuestion(std::string_view bank);
LedgerMessage modifyIntegrationOffMessage(std::string_view reference);
LedgerMessage modifyMissingBatchMessage();
LedgerMessage modifyLockedBatchMessage(std::string_view batch);
LedgerMessage modifyClosedPeriodMessage(int period, std::string_view batch);

// Takes the item `recno` away (marked deleted); false when it is gone
// already.
bool deleteBankItem(db::Session& session, long long recno);
// Moves the item `recno` to `bank`; false when it is gone.
bool moveBankItem(db::Session& session, long long recno, std::string_view bank);

}  // namespace torq::ledger
