// Taking back a direct cheque from the register of printed cheques
// (misc/gl730): the row as the screen chooses it, the year its G/L batch is
// in, and `deletecheque`, which voids or deletes the row and takes out its
// outstanding bank item, its share of the supplier's paid-this-year and its
// batch, in one unit of work.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payables {

// A `pa008` row that a void or delete may take: live, of the company, with
// a batch number and not void. Texts without trailing blanks.
struct HistoryCheque {
    long long recno = 0;
    std::string supplier, number, payee, batch;
    Date date;
    Decimal amount;
    long long syncId = 0;  // pa812, 0 when the cheque has none
};

// The row `recno` of `pa008` as a void or delete takes it; nothing for a
// row gone, of another company, without a batch number (a cheque of the
// payment entry or of payroll) or already void ("*" in pa815).
std::optional<HistoryCheque> history_cheque(db::Session& session, const std::string& company,
                                            long long recno);

// The year the company's batch is in: CY when `gl003` holds a line of it,
// else LY when `gl004` does; nothing otherwise (a batch of the next year
// or one taken out already).
std::optional<ledger::FiscalYear> cheque_batch_year(db::Session& session,
                                                    const std::string& company,
                                                    const std::string& batch);

// The second question: "DO YOU WISH TO SAVE CHECK #<number> {<payee>} AS
// VOID?" and, on a second line, the note that void cheques stay listed.
std::string voidQuestion(const HistoryCheque& cheque);

struct DeleteChequeRequest {
    std::string company, user;  // gcdealercode, gcid
    HistoryCheque cheque;       // as the screen noted it
    bool asVoid = false;        // keep the row, marked void at 0.00; else delete it
    // Called inside the unit after its rows are written, before the commit
    // (tests stop a process there).
    std::function<void()> midway;
};

struct DeleteChequeResult {
    bool done = false;
    std::vector<ledger::LedgerMessage> refusals;  // why nothing changed
    ledger::FiscalYear year = ledger::FiscalYear::Current;
    int linesRemoved = 0;
    int bankItemsRemoved = 0;
};

// Voids or deletes the noted cheque, as one unit of work under the company
// database's write lock, its tests made again inside it. Refused, with a
// message and nothing written, when the row is no longer as noted (voided,
// deleted or changed meanwhile: of two voids of one cheque the second is
// refused), when its batch is in neither CY nor LY, when the ledger's own
// deletion of the batch would refuse it (a locked account, a line taken off
// a schedule, the batch's period closed) or when its outstanding bank item
// is ticked or cleared in the bank reconciliation. Otherwise:
//  - the row is voided ("{VOID} - " + payee cut to 50, amount 0.00, mark
//    "*", the address, stub, memo, printed flag, sync id, bank and batch
//    emptied) or deleted;
//  - the company's "OUTSTANDING CHECK" items of the cheque's sync id go;
//    a cheque without one takes those of its date, amount and number;
//  - the supplier's `su167` is lowered by the amount (a blank supplier code
//    or one not on file: no supplier changes);
//  - the batch leaves the ledger through ledger::reverse_gl_batch with a
//    blank company mark and the user as remover, the earnings of a
//    previous-year batch carried out of retained earnings (`gl502`);
//  - one audit row (user, VOID or DELETE, supplier, cheque, amount, batch).
// A row another user holds (a line of the batch) refuses it too, undone,
// with the ledger's "IS BEING MODIFIED BY ANOTHER USER" message. Throws
// DbError after undoing the unit.
DeleteChequeResult deletecheque(db::Session& session, const DeleteChequeRequest& request);

// What the status bar says after a void or delete.
std::string deleteChequeSummary(const DeleteChequeRequest& request,
                                const DeleteChequeResult& result);

// The routine that writes the audit row into APPAUDIT: owed to the system
// database by the unit (declared with the payables tables).
void declareDeleteChequeWork(db::Catalogue& catalogue);

}  // namespace torq::payables
