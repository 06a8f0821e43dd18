// Bank deposits of the receipts waiting in `ar004`: the bank list of the
// deposit screen, the pick list of waiting receipts, the ledger lines of a
// deposit (what the G/L update sheet shows and the posting writes), the
// posting itself as one unit of work, the change of receipt dates, the
// outstanding-receipts listing and the cash receipts journal of repair-order
// receipts. No Widgets: the screen `oe610frm` drives these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/integration_record.h"
#include "ledger/journal_host.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// One waiting receipt, every field the deposit reads; texts trimmed on the
// right but `payment` (ar405), which keeps its width.
struct WaitingReceipt {
    long long recno = 0;
    std::string company;            // ar400
    std::string customer;           // ar401
    Date date;                      // ar402
    Decimal amount;                 // ar403
    std::string currency;           // ar404
    std::string payment;            // ar405, padded to 10
    long long syncId = 0;           // ar406
    std::string flag;               // ar407: "X", " " (read as "") or "*"
    std::string bank;               // ar408
    std::string receivable;         // ar409
    std::string name;               // ar410
    std::string warehouse;          // ar411
    std::string userId;             // ar413
    std::string authorisation;      // ar414

    bool nonCustomer() const { return flag == "*"; }
    bool repairOrder() const { return flag == "X"; }
    friend bool operator==(const WaitingReceipt&, const WaitingReceipt&) = default;
};

// A row of the pick list: the tick and the columns c3..c18 of its receipt.
// The row stands for its own `ar004` row (receipt.recno), whatever its sync id.
struct PickRow {
    bool ticked = false;     // c1
    WaitingReceipt receipt;  // c2 = receipt.syncId
    std::string invoice;     // c5
    std::string currencyShown;  // c7: currency + "$", blank without currency
    Decimal shown;              // c8: the amount without its sign
    std::string credit;         // c10: "CR" for a negative amount
    std::string vehicle;        // c11: cu101, else the customer number
    std::string payer;          // c12, at most 50 characters
    std::string receiptNumber;  // c15: "REC#" + 7 digits, or blank
    std::string remarks;        // c16: the receipt line's remarks, 15 characters
};

enum class DepositSort { ByDate, ByChequeNumber, ByAmount };

// What the panel's Preview (or the outstanding-receipts print) lists.
struct ListingFilter {
    Date from;
    Date to;
    std::string bank;  // blank: "DEFAULT", no filter
    DepositSort sort = DepositSort::ByDate;
    bool everyDate = false;  // the outstanding-receipts print: no date window
};

struct ReceiptListing {
    std::vector<PickRow> rows;
    long long bound = 0;  // ar004's record count when the listing began
};

// The company's waiting receipts (`ar400` = company, live rows, up to the
// record count taken at the start) that the filter takes, sorted as chosen
// (ties in record order), each made into a pick-list row.
ReceiptListing listReceipts(db::Session& session, std::string_view company,
                            const ListingFilter& filter);

// One entry of the bank list: account and its chart name (30 characters).
struct BankChoice {
    std::string account;
    std::string name;
    friend bool operator==(const BankChoice&, const BankChoice&) = default;
};

// The bank list of the ledger's bank drop-downs (ledger::bankAccountChoices),
// each name cut to 30 characters; then, with `withDefault`, the blank
// "DEFAULT" row.
std::vector<BankChoice> depositBanks(db::Session& session, std::string_view company,
                                     bool withDefault);

// The remembered bank of the panel: the first 8 characters of `dedata` of
// the `de000` row company + "011", blank without that row.
std::string rememberedBank(db::Session& session, std::string_view company);
// Writes the chosen bank into that row; a missing row is not created.
void rememberBank(db::Session& session, std::string_view company, std::string_view account);

// What a deposit reads of the company.
struct DepositCompany {
    std::string code;     // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
    std::string country;  // gccountry
    std::string userId;   // gcid
    std::string dealerType;
    std::string vehicleInventory;
    bool customerControlNumbers = false;  // company option 56
};

// The choices of the pick list a run works from.
struct DepositChoice {
    std::string bank;  // the deposit bank; blank: each receipt's own
    Date depositDate;
    Date toDate;  // the panel's To date
    Decimal adjustment;
    bool perAccount = true;  // chkUpdateMethod: one bank debit per account
    Date today = Date::today();
};

// One ledger line of a deposit: debit positive, credit negative.
struct DepositLine {
    std::string account;
    Decimal amount;
    std::string type;  // "REC" or "ADJ"
    std::string description;
    std::string controlNumber;
    Date date;
    bool adjustment = false;  // one of the two adjustment lines
    // The account field of gl005 the account was taken from (the default
    // bank, gl505, gl5f2), empty for a receipt's or the chosen bank's own.
    std::string field = {};
    friend bool operator==(const DepositLine&, const DepositLine&) = default;
};

struct BankTotal {
    std::string account;
    Decimal amount;
};

// The lines of the selected receipts, the deposit totals per bank account
// in first-seen order, and the description and date rules of the run.
struct DepositRun {
    std::vector<DepositLine> lines;
    std::vector<BankTotal> banks;
    int selected = 0;
    std::string description;  // of the control line, the adjustment and the bank items
    Date itemDate;            // of the bank items
    // The default accounts the lines take and that are not named, by field.
    std::vector<std::string> unnamedFields;
    std::vector<std::string> missingAccounts;  // blank or not in the chart, in order
};

// The run's setup as read from the company's tables.
struct DepositSetup {
    DepositCompany company;
    ledger::IntegrationRecord accounts;  // gl005
    bool integrationSwitch = false;      // de001.de1g9

    std::string defaultBank() const;
    const char* defaultBankField() const;   // gl503, gl504 in the U.S.
    std::string adjustmentAccount() const;  // gl5f2, else the default bank
    const char* adjustmentField() const;    // the field it is taken from
    // The switch: the lines then post, each default account they take
    // named (a run whose lines take one not named is refused by its name).
    bool integrationReady() const;
};
DepositSetup readDepositSetup(db::Session& session, const DepositCompany& company);

// Computes the ledger lines of `receipts` (in record order). Non-customer
// receipts give no line but count as selected and go into the deposit
// totals.
DepositRun depositRun(db::Session& session, const DepositSetup& setup,
                      const std::vector<WaitingReceipt>& receipts, const DepositChoice& choice);

// The sheet lines of a run: the lines with the adjustment pair shown
// negated in the opposite column.
std::vector<ledger::SheetLine> sheetLinesOf(const DepositRun& run);

// The forecast batch number of the sheet: counter "002" of the company; a
// counter at 999999 is set to 10000 and a missing row is created holding
// 10000, so the forecast is the number the posting then takes.
long long forecastBatch(db::Session& session, std::string_view company);

// The sheet's header line: "BATCH #" + six digits, five blanks, "DATE: "
// and the date as "DD-MON-YYYY".
std::string sheetBatchLine(long long batch, Date date);

inline constexpr const char* kReceiptsChanged =
    "RECEIPTS HAVE CHANGED SINCE PREVIEW - PLEASE PREVIEW AGAIN";

struct DepositPosting {
    bool posted = false;
    std::vector<ledger::LedgerMessage> messages;  // why nothing was written
    std::string batchNumber;
    bool integrationOn = false;
    std::vector<long long> removed;  // ar004 record numbers
    std::vector<DepositLine> lines;
    int bankItems = 0;
};

// The posting of the ticked receipts, in one unit of work: under the
// receipt table's write lock each ticked row is read again and must be
// live, the company's and as listed (else kReceiptsChanged, nothing
// written); a batch number is drawn from counter "002"; with the
// integration ready the lines go through post_gl_batch (batch balanced,
// every account in the chart, else refused and nothing written), one
// `gl006` item per bank total, the batch number into `ar115`/`ar215` of the
// receivable lines of the removed sync ids (0 ties none); then the receipts
// leave `ar004`. Without the integration only the removal and the number.
DepositPosting postDeposit(db::Session& session, const DepositSetup& setup,
                           const std::vector<WaitingReceipt>& ticked, const DepositChoice& choice,
                           ledger::FiscalYear year, int period);

// Lock-test accounts of one receipt, in the order the test takes them.
std::vector<std::string> lockAccountsOf(db::Session& session, const DepositSetup& setup,
                                        const WaitingReceipt& receipt, std::string_view bank);

// The date change of the pick list: every row carrying the sync id of a
// ticked receipt (not 0) gets `date` (ar105, ar205, ar402, ar503), in one
// unit. The number of rows changed.
int changeReceiptDates(db::Session& session, std::string_view company,
                       const std::vector<WaitingReceipt>& ticked, Date date);

// The deposit date test of the pick list. Empty when accepted, else the
// message: no date, a date more than 15 days after today, a year before
// 1980, or (for users other than "SUPERVISOR") more than 60 days ago.
std::optional<ledger::LedgerMessage> depositDateRefusal(Date date, Date today,
                                                        std::string_view userId);

// The deposit's bank test of the print and the posting: a ticked receipt
// (not a non-customer's) without a bank of its own, no bank `chosenBank`
// and no default bank (gl503, gl504 in the U.S.) leave the deposit with no
// bank to go to. The message then says to choose one, and with
// `bankListEmpty` where the Bank list's accounts come from.
std::optional<ledger::LedgerMessage> depositBankRefusal(const DepositSetup& setup,
                                                       const std::vector<WaitingReceipt>& ticked,
                                                       std::string_view chosenBank,
                                                       bool bankListEmpty);

// Which bank the ticked receipts of a deposit go to, for its result: the
// bank chosen, else each receipt's own, else the default bank (gl503, gl504
// in the U.S.), totalled by bank and reason in first-seen order: "200.00 to
// bank 1000, the receipt's own; 12.50 to bank 1000, the default bank (the
// receipt names none)".
std::string depositBanksNote(const DepositSetup& setup, const std::vector<WaitingReceipt>& ticked,
                             std::string_view chosenBank);

// The reprint of the internal copies of the invoices the ticked rows paid,
// in list order: each invoice found in the history `oe001h` (company and
// number) is prepared by its record number; a parts invoice or return
// previews `OE200`, any other document the dealer type's invoice layout
// (nothing for an unknown type). `preview` gets the layout with the print
// cursor selected. Rows without invoice, or whose invoice is not there,
// are passed over. The number of copies previewed.
struct ReprintCompany {
    std::string code;
    std::string dealerType;
    bool option61 = false;
    RoTaxCompany tax;
};
int reprintInternalCopies(db::Session& session, const ReprintCompany& company,
                          const std::vector<PickRow>& rows,
                          const std::function<void(const std::string& layout)>& preview);

// The deposit listing cursors for AR410: headerX, detailX (the adjustment)
// and Receipts (the rows ordered by invoice number). Returns the row count.
long long buildDepositListing(db::Session& session, const DepositCompany& company,
                              const std::vector<PickRow>& rows, const Decimal& adjustment);
void closeDepositListing(db::Session& session);

// progs/oe610: the cash receipts journal of repair-order receipts, header1
// and Receipts for AR400 from the company's `ar005` rows marked "X". The
// record count of `ar004` when something was listed, else none.
std::optional<long long> oe610(db::Session& session, const DepositCompany& company);
void closeOe610(db::Session& session);

// The deposit screen's host of the journal panel: its listing is the pick
// list; its lock test, sheet and posting work from the ticked rows.
class BankDepositHost : public ledger::JournalHost {
  public:
    BankDepositHost(DepositCompany company, Date today = Date::today());

    // The panel's choices for the listing.
    std::string panelBank;
    DepositSort sort = DepositSort::ByDate;
    bool perAccount = true;

    // The pick list, after the listing.
    std::vector<PickRow>& rows() { return rows_; }
    const std::vector<PickRow>& rows() const { return rows_; }
    DepositChoice choice;  // deposit bank, date and adjustment
    bool bankEditable() const { return panelBank.empty(); }
    void tickAll(bool on);
    Decimal total() const;  // the adjustment and the ticked amounts
    std::vector<WaitingReceipt> ticked() const;
    const std::optional<DepositPosting>& lastPosting() const { return posting_; }

    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    std::vector<ledger::SheetLine> sheetLines(db::Session& session,
                                              const ledger::DocumentScope& scope) override;
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;
    std::optional<std::string> sheetSecondLine(db::Session& session, Date panelEnd) override;

  private:
    DepositCompany company_;
    Date today_;
    std::vector<PickRow> rows_;
    std::optional<DepositPosting> posting_;
};

}  // namespace torq::service
