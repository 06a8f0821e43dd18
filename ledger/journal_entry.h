// The rules of the general transaction entry, apart from its screen: the
// integration accounts it reads, the batch list and its totals, the date
// window and the checks of an entry line, loading a posted batch for
// modification, and saving a batch: a new batch, or a modified one that
// replaces the posted batch in the same unit of work, with the receivable
// and payable documents and the vehicle costs a new batch brings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "ledger/vehicle_cost.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The accounts of the company's integration record `gl005` that the
// entry screen reads when it opens (`get_bankcodes`), and the company's
// accounts scheduled as "ACCOUNTS PAYABLE". Blank entries match nothing.
struct JournalAccounts {
    bool found = false;                  // the company has its own gl005 row
    std::string retainedEarnings;        // gl502
    std::vector<std::string> bank;       // gl503, gl524, gl525, gl504, gl526, gl527, gl544-gl546
    std::array<std::string, 4> vehicle;  // gl530, gl531, gl532, gl570
    std::vector<std::string>
        receivable;  // gl505, gl508, gl528, gl529, gl549, gl550, gl575, gl5b0, gl5f5, gl5f6
    std::vector<std::string> payable;  // gl523, gl5e7, gl5e8, gl5e9 and the scheduled accounts
    std::string payablesControl;       // gl523, the one payable account that makes documents

    // Accounts compare without trailing blanks; a blank account is none of these.
    bool isBank(std::string_view account) const;
    bool isVehicleInventory(std::string_view account) const;
    bool isReceivableControl(std::string_view account) const;
    bool isPayableControl(std::string_view account) const;
};

// Reads the company's integration record (empty accounts and found false
// when it has none) and the company's accounts whose schedule kind gl160 is "ACCOUNTS
// PAYABLE". Throws DbError for table errors.
JournalAccounts get_bankcodes(db::Session& session, std::string_view company);

// One row of the batch list `tmp_listing`: an entry line as typed.
struct BatchRow {
    Date date;
    std::string type;          // C(3)
    std::string description;   // C(100)
    std::string debitAccount;  // blank: no debit side
    Decimal debitAmount;
    std::string creditAccount;   // blank: no credit side
    Decimal creditAmount;        // as typed: a credit of 150.00 is 150.00
    bool cheque = false;         // "Check No." ticked
    bool carriedCheque = false;  // the loaded line was a cheque line
    bool deposit = false;
    bool carriedDeposit = false;
    int lineId = 0;
    std::string chequeNumber;   // C(8)
    std::string controlNumber;  // C(17)
    CostKind kind = CostKind::None;

    bool hasDebit() const;
    bool hasCredit() const;
};

// The entry line the posting rule takes for a row.
EntryLine entryLineOf(const BatchRow& row);

// `recall_totals`: the debit amounts of rows with a debit side and the
// credit amounts of rows with a credit side, in cents.
struct BatchTotals {
    Decimal debits;
    Decimal credits;
    bool balanced() const { return debits == credits; }
    // The absolute difference, shown after "BALANCE".
    Decimal difference() const { return (debits - credits).abs(); }
    // "BALANCE" shows red when the debits fall short of the credits.
    bool debitsShort() const { return debits < credits; }
};
BatchTotals recall_totals(const std::vector<BatchRow>& rows);

// The date window of an entry line.
enum class DateVerdict {
    Accepted,
    Refused,            // empty, or its year outside 2000 .. today's year + 1: no message
    OutsideEntryMonth,  // not in the entry month and year: entryMonthMessage
};
// A date the supervisor may enter, but before `yearStart` (the first day of
// the fiscal year the entry posts to): the entry asks before it takes it,
// since the entry's own year choice is the way to post to an earlier year.
bool beforeEntryYear(Date date, Date yearStart);
// The question asked then.
std::string earlierYearQuestion(Date date, Date yearStart);
// Every user but "SUPERVISOR" must also stay in the entry month and year.
DateVerdict checkEntryDate(Date date, int entryMonth, int entryYear, bool supervisor,
                           Date today = Date::today());
// The refusal of a date outside the entry month, ending with the required
// month as "REQUIRED MONTH-YEAR: 04-2024".
LedgerMessage entryMonthMessage(int entryMonth, int entryYear);

// Who is entering the line, and into what.
struct EntryRights {
    bool newBatch = true;
    std::string userId;         // gcid; "SUPERVISOR" may touch control accounts
    bool controlRight = false;  // position 45 or 46 of gcaccessoptions
};

// The outcome of "Accept" for a line in the data entry box, before it is
// listed.
struct LineCheck {
    enum class Verdict {
        Incomplete,  // no type, or "Check No." ticked without a number: nothing happens
        Refused,     // `message` says why
        Confirm,     // `message` is the Yes/No question; No refuses the line
        Accepted,
    };
    Verdict verdict = Verdict::Accepted;
    LedgerMessage message;
    // The "..." buttons a new batch enables: a receivable or a payable
    // control account is among the line's accounts.
    bool receivableControl = false;
    bool payableControl = false;
    // Refused for want of the right to touch control accounts: both "..."
    // buttons are disabled.
    bool lookupsDisabled = false;
};
LineCheck checkEntryLine(const BatchRow& row, const JournalAccounts& accounts,
                         const EntryRights& rights);

// A posted batch as loaded for modification. Loading writes nothing: the
// batch stays in the ledger until the modified batch is saved.
struct LoadedBatch {
    FiscalYear year = FiscalYear::Current;  // the year it was found in
    std::string batchNumber;
    std::string firstUser;  // the user id that entered it (gl319 of the last line read)
    // Every live line of the batch, listed or not, as the save expects to
    // find them: another user's change in between refuses the save.
    std::vector<long long> lineRecnos;
    bool removedFromSchedule = false;  // a line carries gl313
    std::vector<int> periods;          // the periods its lines lie in, ascending
    std::vector<BatchRow> rows;        // the listed lines
};

// `loadbatchdata`: the company's lines of `batchNumber` in the table of
// `year`, in table order. Each line whose account the company has (always
// for FY) becomes a row whose line id is `nextLineId` raised by one: an amount of 0 or more a debit
// side, a negative one a credit side of the amount without its sign, the cheque and deposit flags
// as carried marks, the cheque and control numbers, no kind. Throws DbError for table errors,
// std::invalid_argument for 4X.
LoadedBatch loadbatchdata(db::Session& session, std::string_view company, FiscalYear year,
                          std::string_view batchNumber, int& nextLineId);

// Takes row locks on every line of a loaded batch for the session, so that
// a second user cannot open the same batch for modification while this one
// has it; the locks go when the session closes the journal table. False,
// with no lock kept, when another user holds one of the lines.
bool reserveBatch(db::Session& session, const LoadedBatch& batch, std::string_view alias);

// A batch as the screen saves it.
struct JournalEntry {
    FiscalYear year = FiscalYear::Current;  // where the batch is posted
    int period = 1;
    std::string batchNumber;  // empty: drawn at posting (counter "002")
    std::vector<BatchRow> rows;
    // A modification: the posted batch that the saved one replaces.
    const LoadedBatch* original = nullptr;
    std::string customer;  // the receivable customer chosen, or empty
    std::string supplier;  // the payable supplier chosen, or empty
};

// A payables note the user is asked about before the batch is saved.
struct VehicleOffer {
    size_t row = 0;  // index into JournalEntry::rows
    EntrySide side = EntrySide::Debit;
    PayablesNote note;
};

// The refusals a save would meet before anything is written: the balance
// (every user but "SUPERVISOR"), the closed period, unknown and locked
// accounts (the lock messages go through the message form). The screen
// shows them all; an empty list lets it go on.
std::vector<LedgerMessage> precheckJournalEntry(db::Session& session, const PostingContext& context,
                                                const JournalEntry& entry);

// The payables notes a new batch offers, row by row and debit side first:
// one for each side on a vehicle inventory account naming a vehicle in stock
// bought on a supplier's account. Asked before the save, so that no lock or
// unit of work waits on the user. A modification offers none.
std::vector<VehicleOffer> vehicleOffers(db::Session& session, const VehicleCostContext& vehicles,
                                        const JournalEntry& entry);

struct JournalEntryResult {
    bool posted = false;
    std::vector<LedgerMessage> messages;  // why nothing was written
    std::string batchNumber;
    int journalLines = 0;
    std::vector<std::string> receivableDocuments;  // ar001 document numbers written
    std::vector<std::string> payableDocuments;     // pa001 document numbers written (journal lines)
    int vehicleSides = 0;                          // sides applied to a vehicle
};

// Saves the batch as one unit of work: for a modification first the checks
// that the posted batch is still as it was loaded (no line added, removed
// or changed by another user, none taken off a schedule, its periods open)
// and its reversal (`reverse_gl_batch`, blank removal mark); then the
// batch through `post_gl_batch` under the entry's year and period (a
// modification under its own batch number, as entered by its first user,
// with no new bank item for carried marks); then, for a new batch only and
// row by row, the receivable documents (when a customer is chosen), the
// payable documents (when a supplier is chosen) and the vehicle costs of
// the debit and then the credit side, writing the payables notes in
// `acceptedNotes`. A refusal at any step leaves everything as it was and
// returns the messages; so does an error, which is thrown (DbError) after
// the unit is rolled back. A list whose rows have no side posts no lines: a
// modification then leaves the batch removed.
JournalEntryResult postJournalEntry(db::Session& session, const PostingContext& context,
                                    const VehicleCostContext& vehicles,
                                    const JournalAccounts& accounts, const JournalEntry& entry,
                                    const std::vector<VehicleOffer>& acceptedNotes = {});

// What a posted entry did, for the status bar: "Batch 010000 posted: 4
// journal lines" then, when there are any, the receivable and payable
// documents written and the vehicle costs applied ("1 receivable
// document", "2 vehicle costs"), and a full stop. "Batch 010000 removed:
// no lines left." for a modification posted without lines.
std::string postedEntryText(const JournalEntryResult& result);

// The boxes of the chosen receivable customer: its name (the company name,
// else first name, initial and last name) and five lines of information.
struct CustomerPanel {
    bool found = false;
    std::string name;
    std::string number;
    std::vector<std::string> lines;
};
CustomerPanel customerPanel(db::Session& session, std::string_view company,
                            std::string_view customerNumber);

// The name of the chosen payable supplier, empty when it is not on file.
std::string supplierName(db::Session& session, std::string_view company, std::string_view supplier);

// The batch number a new batch expects, without drawing it: 10000 after
// 999999 or without a counter row, else the stored number + 1, six digits.
std::string expectedBatchNumber(db::Session& session, std::string_view company);

}  // namespace torq::ledger
