// The receipt posting `oe615`: the ledger lines of a set of unposted
// receipts (the lines the receipt journal's update sheet shows) and the
// posting of exactly those lines, for the receipt journal (every qualifying
// row up to its bound) and the receipt entry (the one row just written).
#pragma once

#include <string>
#include <vector>

#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "receivables/receipt_records.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
class RunProgress;
}

namespace torq::receivables {

// What the posting knows of the company and the user.
struct ReceiptPostingCompany {
    std::string company;  // gcdealercode
    std::string userId;   // gcid
    std::string dealerType;
    std::string country;  // gccountry: "USA" debits gl504 in place of gl503
    std::string vehicleInventory;
};

// One line of the receipt sheet. `receipt` and `role` say whose account it
// is, for a refusal's message.
struct ReceiptLedgerLine {
    std::string account;
    std::string description;
    Decimal amount;
    bool credit = false;
    std::string controlNumber;  // the customer's stock number of a credit line
    std::string receipt;        // "<cheque> of <customer>"; empty for the A/R control line
    std::string role;           // "bank account", "receivable account", ...
    // The account field of gl005 the account was taken from (the default
    // bank, the A/R control gl505), empty for the receipt's own.
    std::string field = {};

    Decimal signedAmount() const { return credit ? -amount : amount; }
};

struct ReceiptSheetSetup {
    std::string company;
    std::string country;
    ledger::IntegrationRecord accounts;  // gl005
};

// The debit account of a receipt without its own bank account: gl503, or
// gl504 in the U.S.; and that account's field.
std::string defaultBankAccount(const ReceiptSheetSetup& setup);
const char* defaultBankField(const ReceiptSheetSetup& setup);

// The description of a receipt's lines: the name (`ar410`, else the
// customer's company name, else its first name, initial and last name),
// " - " and the cheque number as stored. A customer not found gives
// "{" + the customer number in 17 characters + "}", or `ar410` when set.
std::string receiptDescription(db::Session& session, const DepositRow& receipt);

// The lines of the receipts in the sheet's order: one debit per receipt (its
// bank account, else the default), then the A/R control credit (gl505) when
// not 0.00, then the other credits (the receipt's `ar409` whole, or each
// application's `ar510`) in the order first taken: credits without a stock
// number summed per account, each with one on a line of its own.
std::vector<ReceiptLedgerLine> receiptSheetLines(db::Session& session,
                                                 const ReceiptSheetSetup& setup,
                                                 const std::vector<DepositRow>& receipts);

std::vector<ledger::SheetLine> toSheetLines(const std::vector<ReceiptLedgerLine>& lines);

// The receipts `oe615` would take, in table order: the company's live
// `ar004` rows numbered `first` to `bound` (0: no bound) whose `ar407` is
// blank and, when both dates are given, dated between them.
std::vector<DepositRow> unpostedReceipts(db::Session& session, const std::string& company,
                                         long long first, long long bound, Date start, Date end);

// The arguments of the one posting routine, as the receipt entry passes them.
struct Oe615Arguments {
    int period = 1;
    int previousYear = 0;
    int futureYear = 0;
    long long first = 1;  // first ar004 row
    long long last = 0;   // last ar004 row; 0: no bound
    Date start;
    Date end;
    // The run's progress: the ledger lines are written under it, and its
    // Cancel before the commit keeps nothing (the result says cancelled).
    framework::RunProgress* progress = nullptr;
};

struct Oe615Result {
    bool cancelled = false;  // stopped on Cancel before the commit: nothing written
    std::vector<long long> posted;  // the ar004 rows removed
    bool integrationOn = true;      // false: removed without ledger lines
    std::string batchNumber;
    int journalLines = 0;
    // Why nothing was written (closed period, locked, missing or unknown
    // account, unbalanced batch).
    std::vector<ledger::LedgerMessage> messages;
};

// In one unit of work: claims the qualifying receipts, posts their sheet
// lines as one batch by post_gl_batch (integration, closed-period, balance
// and lock checks on), writes the batch number into the batch field of
// each receipt's open-item lines (by sync id), and removes the `ar004`
// rows; their `ar005` rows stay. The integration switch off: the rows
// are removed with no ledger line and no batch number. A refusal (a
// default account the lines need and not named among them) writes
// nothing. Throws db::DbError for table errors, after undoing.
Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company,
                  const Oe615Arguments& arguments);

// The journal's call: every qualifying row up to the journal's bound.
Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company, int period,
                  int previousYear, long long bound, Date start, Date end,
                  framework::RunProgress* progress = nullptr);

// The receipt entry's call: the one row it has just written.
Oe615Result oe615(db::Session& session, const ReceiptPostingCompany& company, int period,
                  int previousYear, int futureYear, long long recno);

}  // namespace torq::receivables
