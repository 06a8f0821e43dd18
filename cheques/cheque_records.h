// The cheque rows a payment leaves: a queued cheque in `pa007` waiting for
// the print run, a written cheque in the register `pa008` (its number typed
// at payment time), and the written cheque's "OUTSTANDING CHECK" item in the
// bank items `gl006`. Each writer checks its input first (PayableError,
// nothing written) and runs inside the session's open unit of work, else in
// one of its own; the new row is locked while its fields are written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::cheques {

// The register's payee field (pa804) and the bank item's cheque number
// (gl606), in characters.
inline constexpr size_t kChequePayeeWidth = 50;
inline constexpr size_t kBankChequeWidth = 8;
// The bank item kind of a written cheque (gl601).
inline constexpr const char* kOutstandingCheque = "OUTSTANDING CHECK";
// What a void cheque's payee begins with.
inline constexpr const char* kVoidPayeePrefix = "{VOID} - ";

// What a queued or written cheque holds. Texts longer than their fields
// (payee and address lines 50, memo 60) are refused, never cut.
struct ChequeRecord {
    std::string company, supplier;
    std::string number;  // blank for a queued cheque
    Date date;
    std::string payee;
    std::string address1, address2, address3;
    Decimal amount;  // positive
    std::string currency;
    std::string stub;  // the stub lines, parted by CR
    long long syncId = 0;
    std::string bank;     // the G/L account drawn on
    std::string memo;     // printed on the face
    std::string batch;    // the G/L batch that posted it (pa714, pa814, gl603); blank for none
    bool voided = false;  // a number recorded as void: pa815 "*"
    // A cheque the program printed itself (a payroll cheque): pa810 "Y"
    // whatever its number.
    bool printed = false;
};

// A queued cheque: `pa007` with `pa702` blank and `pa710` " " (waiting).
void write_queued_cheque(db::Session& session, const ChequeRecord& cheque);
// write_queued_cheque of many cheques, in their order, in a few statements:
// all are checked first (nothing written when one is refused).
void write_queued_cheques(db::Session& session, const std::vector<ChequeRecord>& cheques);

// A written cheque: `pa008` with the typed number; `pa810` "Y" for a
// printed cheque and for the card words ("VISA", "M/C", "AMEX", "DEBIT"),
// " " for any other number.
void write_written_cheque(db::Session& session, const ChequeRecord& cheque);

// The written cheque's bank item: "OUTSTANDING CHECK", the cheque's batch
// (blank for none), state " " (outstanding), the payee, amount, the first 8
// characters of the number, the bank account and the sync id.
void write_outstanding_cheque_item(db::Session& session, const ChequeRecord& cheque);

// write_written_cheque of many cheques, in their order, in a few
// statements, each with its bank item (write_outstanding_cheque_item, of the
// cheque's batch) when `withBankItems`; the register rows keep no batch.
// All are checked first: nothing is written when one is refused.
void write_written_cheques(db::Session& session, const std::vector<ChequeRecord>& cheques,
                           bool withBankItems);

// The company's "OUTSTANDING CHECK" items of a written cheque, in record
// order, each with its reconciliation state `gl608` (one character: " "
// while outstanding, anything else once ticked, cleared or in a closed
// reconciliation). A cheque with a sync id is found by it; one without by
// its date, amount and the first 8 characters of its number. Reads only.
struct OutstandingItem {
    long long recno = 0;
    std::string state;
    bool reconciled() const { return state != " "; }
};
std::vector<OutstandingItem> outstanding_cheque_items(db::Session& session,
                                                      const std::string& company,
                                                      const ChequeRecord& cheque);

// Marks bank items `gl006` deleted (company code blanked), each under its lock.
void remove_bank_items(db::Session& session, const std::vector<OutstandingItem>& items);

// Voids row `recno` of the cheque register `table` ("pa008", or "pa009"
// for a cheque of an earlier year) under its lock: "{VOID} - " before the
// payee (cut to 50), amount 0.00, mark "*", and the address, stub, memo,
// printed flag, sync id, bank account and batch emptied; company, supplier,
// number, date and currency kept. Run inside the caller's unit of work.
void void_register_cheque(db::Session& session, const std::string& table, long long recno);

// True for the cheque-number words of a card payment: "VISA", "M/C",
// "AMEX", "DEBIT" (any case, blanks around aside).
bool isCardWord(const std::string& number);

}  // namespace torq::cheques
