// The save of the direct cheque screen (misc/gl700): the date and period
// check, the closed period, the accounts and their locks, the customer
// question, then in one unit of work either the void row of a number
// recorded as void, or the batch of the lines against the bank, the
// receivable, the supplier's year total, the register or queue row with its
// bank item, the on-account item and the vehicle costs; then the next
// cheque number and the master-file additions. Headless: the screen hands
// over its values, questions go through `ask`, messages come back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ledger/ledger_messages.h"
#include "ledger/receipt_vehicle_cost.h"
#include "payables/payee_book.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payables {

// One distribution line as the screen lists it.
struct DirectChequeLine {
    std::string account;      // t103
    std::string description;  // t102
    std::string control;      // t110: a stock number, VIN or other reference
    Decimal amount;           // t104: positive debits the account
};

// One of the seven vehicle lines: a VIN or stock number and its amount.
struct DirectChequeVehicle {
    std::string vinOrStock;
    Decimal amount;
};

// The book the payee was taken from (Optiongroup1).
enum class PayeeBook { Supplier = 1, Customer = 2, Employee = 3, Other = 4 };

// The screen's values at Save.
struct DirectChequeValues {
    std::string company;           // gcdealercode
    std::string userId;            // gcid; "SUPERVISOR" may save outside the period
    std::string dealerType;        // gcdealertype
    std::string vehicleInventory;  // gcvehicleinventory: prefix of the vehicle stock
    Date date;                     // txtDate; empty when the box is
    int period = 1;                // spn_period
    bool previousYear = false;     // chkPreviousYear
    bool futureYear = false;       // chkFutureYear
    std::string bank;              // cmbBank
    std::string currency;          // cmbCurrency
    std::string cheque;            // txtCheque; blank: the cheque is queued
    Decimal amount;                // txtTotalAmt
    PayeeAddress payee;            // txtName and the address boxes
    std::string memo;              // txtMemo
    std::vector<DirectChequeLine> lines;
    std::string supplier;     // lcsupplier: set only for a payee picked from the supplier file
    bool voided = false;      // chkVOID
    bool toCustomer = false;  // chkApplyPaymentCustomer
    std::string customer;     // txtRECaccount
    bool costOption = false;  // company option 4
    bool applyLines = false;  // chkCost: the lines, not the vehicle lines, go to the vehicles
    std::vector<DirectChequeVehicle> vehicles;
    // The integration record's inventory (gl530, gl531, gl532, gl570) and
    // tax accounts (gl510, gl511, gl513) as the screen read them.
    ledger::ReceiptVehicleAccounts vehicleAccounts;
    bool addToMasterFile = false;  // chkAddMasterFile
    PayeeBook book = PayeeBook::Supplier;
};

enum class DirectChequeOutcome {
    Stopped,  // a question not answered Yes
    Refused,  // the messages say why; nothing written
    Voided,   // the number is recorded as void
    Saved,    // posted and recorded
};

struct DirectChequeResult {
    DirectChequeOutcome outcome = DirectChequeOutcome::Refused;
    // The refusal, or what the save has to say after it wrote (an addition
    // to the supplier file that was refused).
    std::vector<ledger::LedgerMessage> messages;
    std::string batchNumber;    // "002", six digits
    long long syncId = 0;       // "022"
    std::string receivable;     // the customer's "D/N" document, or empty
    std::string onAccount;      // the supplier's "O/A" document, or empty
    bool queued = false;        // without a number: in pa007, no bank item
    std::string supplierAdded;  // the "+" code of a payee added to the supplier file
};

// Yes/No questions of the save; true for Yes.
using DirectChequeAsk = std::function<bool(const ledger::LedgerMessage&)>;

// The numeric value of a cheque number: its leading digits, 0 when none.
long long chequeNumberValue(const std::string& cheque);

// Saves the values. Checks first, writing nothing when one stops: the date
// against the chosen period (an ordinary user is stopped, "SUPERVISOR" is
// asked), a closed period, every line's account and the bank (missing or
// locked, all reported), the customer question. Then one unit of work:
// everything lands, or nothing (a refusal of the posting inside it, a
// database error or a crash). The vehicle stock's share, when the stock
// lies in another file, is done there right after the unit commits (or at
// the next open of the company). Counter "023" is only raised. Throws
// PayableError for a text or amount too wide for its field and db::DbError
// for table errors, nothing written.
DirectChequeResult save_direct_cheque(db::Session& session, const DirectChequeValues& values,
                                      const DirectChequeAsk& ask);

// Declares the pending work of the vehicle stock's share.
void declareDirectChequeWork(db::Catalogue& catalogue);

}  // namespace torq::payables
