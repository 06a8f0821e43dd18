// The invoice posting `ar510`: the ledger lines of a set of invoice
// register rows (the lines the invoice journal's update sheet shows) and the
// posting of exactly those lines, for the invoice journal (every qualifying
// row of a range) and the invoice save (the one row just written).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "receivables/receivable_register.h"

namespace torq::db {
class Cursor;
class Session;
}

namespace torq::framework {
class RunProgress;
}

namespace torq::receivables {

// What the posting knows of the company and the user.
struct InvoicePostingCompany {
    std::string company;         // gcdealercode
    std::string userId;          // gcid
    std::string dealerType;      // gcdealertype
    std::string country;         // gccountry: "CAN" or "USA"
    std::string companyOptions;  // gccompaccessoptions (option 193: one entry per invoice)
    std::string vehicleInventory;
};

// One ledger line as the sheet shows it: its amount in the debit or the
// credit column, with its sign (a credit note's sales line is a negative
// credit).
struct InvoiceLedgerLine {
    std::string account;
    std::string description;
    Decimal amount;
    bool credit = false;
    // Whose account it is, for a refusal's message: "<invoice> of
    // <customer>" (empty for the journal's totals) and its role
    // ("distribution account", "receivable account" ...).
    std::string document;
    std::string role;
    // The account field of gl005 the account was taken from ("gl517"),
    // empty for the row's own distribution account or receivable.
    std::string field = {};

    // Signed, debit positive, as the update sheet takes it.
    Decimal signedAmount() const { return credit ? -amount : amount; }
    friend bool operator==(const InvoiceLedgerLine&, const InvoiceLedgerLine&) = default;
};

// What the lines depend on besides the rows.
struct InvoiceSheetSetup {
    std::string country;                 // "CAN": GST, PST and QST lines; "USA": the sales-tax line
    bool perInvoice = false;             // company option 193: the totals after each row
    ledger::IntegrationRecord accounts;  // gl005
    // The account debited with the totals in place of gl505; empty: gl505.
    std::string receivableAccount;
};

// The customers of `rows`, each read once and all together in the
// customer order CU001E (a seek each was a round trip on a server): by the
// key of company and customer, the values of `fields` as stored, none for a
// customer not on file.
using RowCustomers = std::map<std::string, std::optional<std::vector<Value>>>;
RowCustomers rowCustomers(db::Cursor& customers, const std::vector<const RegisterRow*>& rows,
                          const std::vector<std::string>& fields);
std::string rowCustomerKey(const RegisterRow& row);

// The description of a row's lines: the customer's company name, or its
// first name, initial and last name; " - " and the invoice number. A
// customer not found gives "{" + the customer number in 17 characters + "}".
std::string invoiceDescription(db::Session& session, const RegisterRow& row);

// The lines of the rows in the order the sheet shows them: per row its
// distribution lines (when an account is set and the five amounts equal the
// amount or the amount is 0.00) or its sales line on gl517, and its warranty
// lines; then the totals (receivable, discount, freight, GST, PST, QST, U.S.
// sales tax, commission), each only when not 0.00, once after the last row
// or, per invoice, after each row with its description.
std::vector<InvoiceLedgerLine> invoiceSheetLines(db::Session& session,
                                                 const InvoiceSheetSetup& setup,
                                                 const std::vector<RegisterRow>& rows);

// The same as the update sheet's lines.
std::vector<ledger::SheetLine> toSheetLines(const std::vector<InvoiceLedgerLine>& lines);

// The refusal of the lines whose default account is not named (each
// default once, by its caption, in the integration refusal); else of the
// first line whose account is empty or not in the company's chart, naming
// the invoice and the account's role; none when every account is there.
std::vector<ledger::LedgerMessage> invoiceAccountRefusals(
    db::Session& session, const std::string& company, const std::vector<InvoiceLedgerLine>& lines);

// The eight arguments of `ar510`, by position.
struct Ar510Arguments {
    int period = 1;                 // 1: fiscal period 1 to 12
    int previousYear = 0;           // 2: 0 current, 1 previous
    long long recno = 0;            // 3: the one row to post; 0 = every qualifying row
    long long bound = 0;            // 4: the highest record number considered
    Date start;                     // 5: first invoice date (empty: no limit)
    Date end;                       // 6: last invoice date (empty: no limit)
    std::string receivableAccount;  // 7: in place of gl505; empty = gl505
    Date invoiceDate;               // 8: the invoice date of a single row
    // The run's progress: the ledger lines are written under it, and its
    // Cancel before the commit keeps nothing (the result says cancelled).
    framework::RunProgress* progress = nullptr;
};

struct Ar510Result {
    bool cancelled = false;  // stopped on Cancel before the commit: nothing written
    std::vector<long long> posted;  // the register rows marked "*"
    bool integrationOn = true;      // false: marked without ledger lines
    std::string batchNumber;
    int journalLines = 0;
    // The journal's number ("017"), drawn by a journal posting that took
    // rows; 0 for the one row of a save.
    long long journalNumber = 0;
    // The refusals (an account missing or not in the chart, a closed
    // period, a locked account, an unbalanced batch): nothing marked,
    // nothing posted.
    std::vector<ledger::LedgerMessage> messages;
};

// Posts the qualifying rows of the company's register (live, record number
// at most `bound` and equal to `recno` when that is not 0, `ar322` and
// `ar323` blank, dated inside start and end when both are given) as one
// unit of work: claims them "*", posts their lines as one batch by
// post_gl_batch with the integration, closed-period, balance and lock
// checks on, and writes the batch number into `ar115` of each document's
// line "  0" (open or in history). A journal posting (recno 0) that takes
// rows draws the next invoice journal number "017" in the same unit. With the integration switch
// off the rows are marked "*" with no ledger line and no batch number; with
// it on, a default account a line needs and not named refuses the run. A refusal undoes the
// claim. Throws db::DbError for table errors, after undoing.
Ar510Result ar510(db::Session& session, const InvoicePostingCompany& company,
                  const Ar510Arguments& arguments);

}  // namespace torq::receivables
