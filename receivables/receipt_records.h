// Receipt records: one call that writes a receipt's deposit
// row (`ar004`), its application rows (`ar005`) and its open-item lines
// ("REC" per invoice paid, "O/A" for a rest put on account) under one sync
// id, for every writer of receipts; the finder of a receipt's rows by
// sync id, with the fall-back by account and cheque number for sync id 0;
// and the agreement test the reversal makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "receivables/receivable_lines.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// Every field of an `ar004` row; texts without trailing blanks.
struct DepositRow {
    std::string company;            // ar400
    std::string account;            // ar401
    Date date;                      // ar402
    Decimal amount;                 // ar403; negative: a cancelled deposit
    std::string currency;           // ar404
    std::string payment;            // ar405: cheque number or payment kind
    long long syncId = 0;           // ar406
    std::string journalFlag;        // ar407: " ", "X" or "*"
    std::string bankAccount;        // ar408
    std::string receivableAccount;  // ar409
    std::string name;               // ar410: "Multiple Customer {Name}"
    std::string warehouse;          // ar411
    std::string batch;              // ar412
    std::string userId;             // ar413
    std::string authorisation;      // ar414
    bool interCompany = false;      // ar415
    long long recno = 0;

    friend bool operator==(const DepositRow&, const DepositRow&) = default;
};

// Every field of an `ar005` row; texts without trailing blanks.
struct ApplicationRow {
    std::string company;            // ar500
    std::string account;            // ar501: account of the item paid
    std::string invoice;            // ar502: its document, "*nnnnnn" or blank
    Date date;                      // ar503
    Decimal amount;                 // ar504
    std::string currency;           // ar505
    std::string payment;            // ar506
    long long syncId = 0;           // ar507
    std::string origin;             // ar508: " ", "X" or "*"
    std::string glAccount;          // ar509
    std::string receivableAccount;  // ar510
    std::string name;               // ar511
    std::string bankAccount;        // ar513
    std::string userId;             // ar514
    std::string authorisation;      // ar515
    bool interCompany = false;      // ar516
    long long recno = 0;

    friend bool operator==(const ApplicationRow&, const ApplicationRow&) = default;
};

// Who writes the receipt; the writer sets
// the journal flag `ar407` and the origin `ar508` (" ", " ", "X", "*").
enum class ReceiptWriter {
    ReceiptScreen,       // the receipt entry
    InvoiceEntry,        // an invoice paid at entry: one application, no bank
    RepairOrderClosing,  // the service department: no receivable account in ar004
    NonCustomer,         // "[OTHER]", posted at entry: a batch, no invoices, no open-item lines
};

// One item the receipt pays.
struct ReceiptApplication {
    std::string account;            // the item's account (ar501, the REC line's ar101)
    std::string invoice;            // its document (ar502); blank for a non-customer receipt
    Decimal amount;                 // applied; the REC line gets minus this
    std::string glAccount;          // ar509
    std::string receivableAccount;  // ar510 and the REC line's ar112 (blank: the receipt's)
};

// A receipt to write.
struct NewReceipt {
    ReceiptWriter writer = ReceiptWriter::ReceiptScreen;
    std::string company;
    std::string account;            // ar401
    Date date;                      // ar402, ar503, the lines' date
    Decimal amount;                 // ar403
    std::string currency;           // ar404, ar505, the lines' currency
    std::string payment;            // ar405, ar506, the lines' ar108
    std::string bankAccount;        // ar408, ar513
    std::string receivableAccount;  // ar409
    std::string name;               // ar410, ar511
    std::string warehouse;          // ar411
    std::string batch;              // ar412
    std::string userId;             // ar413, ar514
    std::string authorisation;      // ar414, ar515
    bool interCompany = false;      // ar415, ar516, the lines' ar116
    std::vector<ReceiptApplication> applications;
    // The rest put on account: an `ar005` row and an "O/A" document line
    // under a new on-account number, amount minus the rest.
    std::optional<Decimal> onAccount;
    // The open-item lines' fields: the note (ar109), the printed receipt
    // number "REC#" + 7 digits (ar110), the funding mark "**" (ar114).
    std::string note;
    std::string receiptNumber;
    bool funding = false;
};

struct WrittenReceipt {
    long long syncId = 0;
    std::string onAccountDocument;  // "*nnnnnn", or empty without a rest
    long long depositRecno = 0;
    std::vector<long long> applicationRecnos;
    // The REC lines' line numbers, in the order of the applications.
    std::vector<std::string> recLines;
};

// Writes a receipt as one unit of work (joining the session's open one):
// draws its sync id ("025"), appends the `ar004` row and one `ar005` row
// per application and for the rest, and (but for a non-customer receipt)
// a "REC" line after the last line of each invoice paid and the "O/A"
// document line of the rest, each with the sync id. The caller closes
// documents that are paid off. Refuses with ReceivableError, nothing
// written: an empty company or account, an amount that does not fit
// N(10,2), a text wider than its field, applications and rest that do not
// add up to the receipt's amount (Refusal::Disagrees), a receipt its writer
// cannot write (Refusal::BadReceipt: a non-customer receipt with an
// invoice, a rest, an account other than "[OTHER]" or no batch; an
// invoice paid at entry with other than one application or a rest), an
// invoice with no open line (Refusal::DocumentNotOpen).
WrittenReceipt append_receipt(db::Session& session, const NewReceipt& receipt);

// The rows of one receipt of the company.
struct FoundReceipt {
    std::vector<DepositRow> deposits;          // ar004 (one, until a journal takes it)
    std::vector<ApplicationRow> applications;  // ar005
    std::vector<ReceivableLine> lines;         // its "REC" and "O/A" lines, ar001 then ar002
    std::string receiptNumber;                 // from the lines' ar110 ("REC#..."), or empty
};

// Finds a receipt's rows: with a sync id S, the `ar004` rows with `ar406`
// S, the `ar005` rows with `ar507` S, and the "REC" and "O/A" lines with
// `ar113` S, `ar101` the receipt's account and `ar108` its cheque number or
// payment kind, in `ar001` and in `ar002`; the receipt number is read from
// those lines' `ar110` (11 characters starting "REC#"). A sync id of 0
// matches nothing by number: the rows are then those without a sync id
// whose account (`ar401`, `ar501`, `ar101`) and cheque number (`ar405`,
// `ar506`, `ar108`) are the receipt's.
FoundReceipt find_receipt(db::Session& session, std::string_view company, long long syncId,
                          std::string_view account, std::string_view payment);

// The `ar004` row at a record number (deleted rows too), or none when the
// table has no such row.
std::optional<DepositRow> deposit_at(db::Session& session, long long recno);
// The `ar004` rows at record numbers inside the table, in the given order,
// read through one cursor.
std::vector<DepositRow> deposits_at(db::Session& session, const std::vector<long long>& recnos);

// The agreement test: the `ar005` amounts add up to the `ar004` amount,
// and (but for a non-customer receipt, account "[OTHER]") the lines add up
// to minus that amount. Discount lines and `ar006` rows are not part of it.
struct ReceiptAgreement {
    bool agrees = false;
    Decimal deposit;  // the ar004 amounts
    Decimal applied;  // the ar005 amounts
    Decimal lines;    // the REC and O/A lines
};
ReceiptAgreement receipt_agreement(const FoundReceipt& receipt);

}  // namespace torq::receivables
