// The non-customer receipt: money that pays no customer's invoices, posted
// to the ledger when it is entered. One batch debits the bank and credits
// every distribution line; then a bank item, or the pending receipt rows for
// the bank deposit; optionally a supplier debit note and the vehicle costs.
// Its changes to vehicles and its debit note are kept in `ar008` against
// the batch, so that the reversal of a pending receipt undoes exactly those.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "ledger/receipt_vehicle_cost.h"
#include "platform/value/value.h"
#include "receivables/receipt_print.h"

namespace torq::db {
class Session;
struct TableDecl;
}  // namespace torq::db

namespace torq::receivables {

// The step that added `ar008`.
inline constexpr int kNonCustomerStep = 8;

// `ar008`, what a non-customer receipt changed outside the ledger, one row
// per change: `ar800` company C(5), `ar801` batch C(6), `ar802` kind C(1)
// ("A" amount lowered, "S" field set, "L" cost line added, "D" debit note),
// `ar803` table C(40) (with the vehicle-stock prefix), `ar804` record number
// N(10), `ar805` field C(10), `ar806` amount N(12,2), `ar807` previous text
// C(15), `ar808` row key C(17) (vehicle id, customer number, supplier),
// `ar809` debit-note number C(7). Tag AR008A = company + batch.
db::TableDecl receiptChangeTable();

// One distribution line of the receipt.
struct NonCustomerLine {
    std::string account;      // t103, C(8)
    std::string description;  // t102, C(100)
    std::string controlNumber;  // t110, C(15)
    Decimal amount;           // t104: credited (negative debits)
};

struct VehiclePair {
    std::string vinOrStock;  // 17 characters
    Decimal amount;
};

struct NonCustomerReceipt {
    std::string company;           // gcdealercode
    std::string userId;            // gcid
    std::string dealerType;        // gcdealertype
    std::string vehicleInventory;  // gcvehicleinventory
    ledger::ReceiptVehicleAccounts vehicleAccounts;  // from gl005 at the screen's opening
    bool costOption = false;       // company option 5

    Date date;
    std::string payer;
    std::string bank;
    std::string payment;  // cheque number or payment word, C(8)
    Decimal total;
    std::string currency;
    int period = 1;  // 1 to 12, of the current fiscal year
    std::vector<NonCustomerLine> lines;
    bool bankItem = true;  // chkUpdateBankRec: a bank item now, else the pending deposit
    std::string supplier;  // blank: no debit note
    bool applyLines = false;  // chkCost: the lines go to the vehicles, the pairs are ignored
    std::array<VehiclePair, 7> pairs;
};

struct NonCustomerPosting {
    bool posted = false;
    // Why nothing was written, in the order the screen shows them.
    std::vector<ledger::LedgerMessage> messages;
    std::string batchNumber;
    long long syncId = 0;     // the pending receipt's, 0 with a bank item
    std::string debitNote;    // the pa001 document, or empty
    int vehicleChanges = 0;
};

// Posts the receipt as one unit of work, or refuses it writing nothing:
// no line, lines that do not add up to the total, a period outside 1..12,
// a supplier not on file, and then the ledger's refusals for the current
// year (the closed period, every missing account "Unable to update journal
// with G/L Code: ", every locked account). Then: the batch (counter "002",
// lines "INV" of minus each line's amount, the bank line "CHK" of the total
// with the payer's name; with a bank item the deposit item of the batch),
// the debit note (counter "011", "  0" "D/N" of the total, "*TSFR"), the
// pending `ar004`/`ar005` rows with `ar407` "*" through the receipt writer,
// the vehicle costs (by line with the cost option on and `applyLines`,
// else by pair) and their `ar008` record. The unit reaches every database
// the session writes; with the vehicle stock in another folder each file
// commits in turn. Throws DbError for table errors, after undoing its unit.
NonCustomerPosting post_noncustomer_receipt(db::Session& session,
                                            const NonCustomerReceipt& receipt);

// The refusals the screen shows before its supplier question and its
// receipt print, writing nothing: the closed period, then for every line
// and then the bank an account missing from the chart ("Unable to update
// journal with G/L Code: ") or locked against the period. The posting
// tests them again inside its unit.
std::vector<ledger::LedgerMessage> noncustomer_refusals(db::Session& session,
                                                        const NonCustomerReceipt& receipt);

// The supplier question asked before a posting with a debit note.
std::string supplierQuestion();

// The receipt's print input: the payer, the date and the total, the lines'
// descriptions trimmed and joined by CR (cut at 254).
ReceiptPrintInput noncustomer_print_input(const NonCustomerReceipt& receipt);

// Undoes what `ar008` holds for the company's batch: the vehicle changes,
// last first, and the debit note, which must still be the lone "  0" line
// of its document (neither paid nor settled); the record rows go too.
// Returns the refusal, having changed nothing, or empty. Inside the
// session's open unit of work.
std::string undo_receipt_changes(db::Session& session, std::string_view company,
                                 std::string_view batch);

}  // namespace torq::receivables
