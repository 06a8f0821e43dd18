// The cheque run over the queue `pa007`: numbering the pending rows of a
// currency from a starting number (`fillup_chequeno`), the rows each step
// takes (the pending list, printing, the transfers of a bank file), and the
// register update `clear_journal` that enters the printed cheques and sent
// transfers in `pa008`, `gl006` and the payment records in one unit of work.
// Every walk takes the connected company's rows only, in stored order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cheques/cheque_print.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

inline constexpr const char* kTransferNumber = "E-TRANSFER";

// What the panel chose.
struct ChequeRunChoice {
    std::string company;
    std::string currency;
    long long first = 0;    // "Starting Check No:"
    long long last = 0;     // "Ending Check No:"; 0 is no limit
    std::string debitText;  // "Debit No. and/or Cheque Description", as typed
    bool recreate = false;  // "Re-Create Bank File"
};

// The warning of a cheque number the supplier's payment lines carry already.
std::string duplicateChequeWarning(const std::string& supplier, const std::string& payee,
                                   const std::string& cheque);

struct NumberingResult {
    int numbered = 0;  // rows given a number, a debit text or "E-TRANSFER"
    // One warning per table (open, then paid lines) that carries the number
    // of the row where numbering stopped; empty when it ran through.
    std::vector<std::string> warnings;
    bool stopped() const { return !warnings.empty(); }
};

// Writes `pa702` of every pending row of the company in the chosen currency
// that is not held back: "E-TRANSFER" for a supplier with a bank account,
// else the debit text, else the next number of the range (blank past its
// end). A range number that the supplier's open or paid lines carry
// already stops numbering at that row with the warnings: the rows before
// it keep their new numbers, it and the rows after it keep their old ones.
// One unit of work.
NumberingResult fillupChequeNumbers(db::Session& session, const ChequeRunChoice& choice);

// A queue row as the steps read it.
struct QueueEntry {
    long long recno = 0;
    std::string supplier, number;
    Date date;
    std::string payee, address1, address2, address3;
    Decimal amount;
    std::string currency, printed, stub;
    long long syncId = 0;
    std::string bank, batch, voidMark, memo;
    cheques::ChequeSource source() const;
};

enum class QueueStep {
    PendingList,  // pending, numbered (transfers too); in re-creation the sent rows of the debit
                  // text
    Printing,     // pending, numbered, not "E-TRANSFER"
    Transfers,    // pending "E-TRANSFER"; in re-creation the sent rows of the debit text
};

// The company's rows of the chosen currency, not held back, that `step`
// takes, in stored order, up to record `bound` (0: every row).
std::vector<QueueEntry> queueRows(db::Session& session, const ChequeRunChoice& choice,
                                  QueueStep step, long long bound = 0);

// Sets or clears the held-back mark `pa7xx` of the company's pending queue
// row `recno`, and nothing else; false when the row is not the company's
// or no longer pending.
bool holdBack(db::Session& session, const std::string& company, long long recno, bool held);

// The rows of the queue now, deleted ones included: the bound of the
// update that follows a print or a file.
long long queueBound(db::Session& session);

enum class UpdateKind { Cheques, Transfers };

struct JournalUpdate {
    ChequeRunChoice choice;
    UpdateKind kind = UpdateKind::Cheques;
    long long bound = 0;  // the rows counted when the print or file began
    // The transfers written into the file; none: every pending transfer.
    std::optional<std::vector<long long>> rows;
};

// A transfer entered, as its notice needs it.
struct EnteredTransfer {
    QueueEntry entry;  // as copied to the register
    std::string supplierName, email, bankAccount;
};

// The transfers of `entries` that a notice goes to: those whose supplier
// (su001 of `company`) has both an e-mail address and a bank account, with
// its name, address and account.
std::vector<EnteredTransfer> transfersWithNotice(db::Session& session, const std::string& company,
                                                 const std::vector<QueueEntry>& entries);

struct JournalUpdateResult {
    int taken = 0;
    std::vector<EnteredTransfer> transfers;  // with a notice to send
    std::optional<long long> counter;        // "023" after the update, when raised
};

// `clear_journal`: for each row taken, `pa007` (the debit text on a
// transfer, then "Y"), a new `pa008` row, a `gl006` "OUTSTANDING CHECK",
// the number in `pa004`, `pa005`, `pa001` and `pa002` by sync id; after a
// cheque update "023" raised to the leading digits of the highest number
// entered + 1 when that is higher. One unit of work under the company's
// write lock; a row is taken only while still pending inside it, so two
// updates of one run enter each cheque once. Rows of sync id 0 write no
// payment records (nothing else shares that id).
JournalUpdateResult clearJournal(db::Session& session, const JournalUpdate& update);

// What the panel reads at opening: the company's currencies of `cr001`
// (order CR001A, rate above zero, not deleted) as code and name; the
// cheque layout letter `de1k2`. The remembered bank-file name is key
// "053" of shell's rememberedBankFile.
std::vector<std::pair<std::string, std::string>> runCurrencies(db::Session& session,
                                                               const std::string& company);
std::string chequeLayoutLetter(db::Session& session);

// The value of the leading digits of a cheque number (0 without any).
long long leadingNumber(const std::string& number);

}  // namespace torq::payables
