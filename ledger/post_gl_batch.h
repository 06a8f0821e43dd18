// The posting rule: how a batch of entry lines enters the ledger. Every
// poster (the journal entry, and the receivable, payable, repair-order,
// cash-receipt, cheque, payroll and bank-reconciliation journals) hands its
// lines to post_gl_batch, which writes the journal lines of the batch's
// fiscal year, the accounts' period totals and brought-forward values, the
// bank items and the counters as one unit of work, or refuses the batch and
// writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "shell/counters.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
class RunProgress;
}

namespace torq::ledger {

// What a poster knows of the company and the user; the caller reads it (the
// company settings `de001`, the integration record `gl005`) and hands it in.
struct PostingContext {
    std::string company;           // gcdealercode, C(5)
    std::string userId;            // gcid; "SUPERVISOR" may post an unbalanced batch
    std::string dealerType;        // gcdealertype: "NV", "UV", "CY", "RV" or "MA"
    std::string retainedEarnings;  // gl005.gl502 as read when the screen opened
    bool integrationOn = false;    // de001.de1g9, the G/L integration switch
    // The default accounts of `gl005` that the poster needs, as read; a
    // blank one is not assigned (the integration check refuses then).
    std::vector<std::string> requiredAccounts;
    // gcvehicleinventory: the path prefix of the vehicle stock `ve001`, ""
    // for the company's own folder.
    std::string vehicleInventory;
    // Who draws a new batch number: after 999999 the journal entry gets
    // 10000, the other posters 10001.
    shell::Drawer drawer = shell::Drawer::JournalEntry;
    // The run's progress, told the journal lines as they are written
    // ("Journal lines"); its Cancel stops the writing, and the batch is
    // refused as cancelled with nothing kept. Null: none.
    framework::RunProgress* progress = nullptr;
};

// One entry line. Each side whose account is not blank becomes one journal
// line: the debit side with +amount, the credit side with -amount (debit
// positive). Amounts are rounded to cents.
struct EntryLine {
    Date date;
    std::string type;          // C(3)
    std::string description;   // C(100)
    std::string debitAccount;  // C(8); blank: no debit side
    Decimal debitAmount;
    std::string creditAccount;  // C(8); blank: no credit side
    Decimal creditAmount;
    bool cheque = false;   // the user's cheque mark: a credit side makes an outstanding cheque
    bool deposit = false;  // the user's deposit mark: a debit side makes a deposit item
    // The marks the lines of a batch being modified already had: they set the
    // journal line's flags and make no bank item.
    bool carriedCheque = false;
    bool carriedDeposit = false;
    std::string chequeNumber;          // C(8), written on credit sides only, unless
    bool chequeNumberOnDebit = false;  // the debit side carries it too
    std::string controlNumber;         // C(17): a VIN (more than 15 characters) or C(15) as typed
    // The control number goes in as given, cut to 15 characters, with no VIN
    // rule and no trimming (the payables invoice journal's vehicle boxes).
    bool controlAsGiven = false;
    std::string jobNumber;       // C(15), gl315: the invoice's job control number
    std::string documentNumber;  // C(15), gl316: the invoice's control number
    bool withoutSyncId = false;  // the line keeps an empty sync id (no bank item pairs with it)
    // The line's own sync id (a payment's, 0 for a reversing row) in place
    // of the batch's; a batch whose every line has one draws none.
    std::optional<long long> syncId;
};

enum class BatchMode { New, Modified };

// A batch: every line goes into one fiscal year and period, whatever its date.
struct GlBatch {
    FiscalYear year = FiscalYear::Current;  // CY, LY, 2X, 3X or FY
    int period = 1;                         // 1 to 12
    std::string batchNumber;                // six digits, or empty to draw one
    std::vector<EntryLine> lines;
    BatchMode mode = BatchMode::New;
    std::string firstUser;  // a modified batch: the user id that first entered it
};

// Which preconditions apply; each poster chooses. Unknown accounts always
// refuse the batch.
struct PostingChecks {
    // The integration switch and the default accounts the poster needs
    // (requiredAccounts): the sub-ledger journals and the bank reconciliation
    // test them, the journal entry does not. The retained-earnings account is
    // tested only where a batch of an earlier year moves earnings.
    bool integration = false;
    bool closedPeriod = true;
    // Debits equal credits; the journal entry tests it for every user but
    // "SUPERVISOR".
    bool balance = false;
    bool accountLocks = true;
};

struct PostingResult {
    bool posted = false;
    // Not posted because the progress's Cancel came while the lines were
    // written; no message then, and the caller keeps nothing.
    bool cancelled = false;
    // The refusals, in the order the screen shows them; empty when posted.
    std::vector<LedgerMessage> messages;
    std::string batchNumber;  // the batch's number when posted
    // Counter "021", shared by the batch's lines and bank items; 0 when
    // every line brought its own.
    long long syncId = 0;
    int journalLines = 0;
    int bankItems = 0;
};

// Posts a batch, or refuses it. Preconditions, in order, before anything is
// written: integration (when chosen), closed period, balance (when chosen),
// and for every side of every line (debit first) the account: one that the
// company does not have refuses the batch with its message, and so does a
// locked one with the lock message; every side is tested and every message
// returned. A batch into LY, 2X or 3X whose income and expense sides do not
// net to zero also needs the retained-earnings account, or is refused.
//
// Then, as one unit of work: the sync id ("021", unless every line has its
// own) and, when the batch has
// none, a batch number ("002"); per side its journal line in the year's
// table with the account's next sequence number, its period total, for an
// earlier year the brought-forward values of the later years (balance-sheet
// accounts) or the earnings carried to the retained-earnings account
// (income and expense accounts), and its bank item when due. The company
// database's write lock is taken before the first read, so no other copy of
// the program writes between what the batch reads and what it writes.
// Inside the session's open unit of work the posting takes part in it (a
// failure then leaves the caller to roll its unit back); otherwise it runs
// in its own, committed at the end. A failure half-way (a database error, a
// crash) leaves nothing of the batch.
//
// Throws std::invalid_argument for 4X or a period outside 1..12 (a fault of
// the caller), db::DbError for table errors (108 busy database, 109 a row
// held by another user, 39 a total too wide), after undoing its own unit.
PostingResult post_gl_batch(db::Session& session, const PostingContext& context,
                            const GlBatch& batch, const PostingChecks& checks = {});

// Raises counter "002" of the company and returns the batch number as six
// digits with leading zeros ("010000" first). Takes part in the session's
// open unit of work, as shell::draw_counter.
std::string get_batch_number(db::Session& session, std::string_view company,
                             shell::Drawer drawer = shell::Drawer::JournalEntry);

// The control-number rule: a control number longer than 15 characters
// (without surrounding blanks) is a VIN and becomes the stock number of the
// stock vehicle `ve001` with that VIN (15 blanks for dealer type "MA", or
// when no vehicle has it); a shorter one is kept without surrounding blanks.
std::string controlNumberOf(db::Session& session, const PostingContext& context,
                            std::string_view controlNumber);

}  // namespace torq::ledger
