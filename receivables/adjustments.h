// Receipt adjustments and discounts `ar006`: the adjustment screen's lists
// (open lines with their ageing, the G/L codes, the currencies, the
// receivable accounts), its date and amount rules, the Save of an
// adjustment with its direct posting, the posting lines it shares with the
// adjustments journal, and the SUPERVISOR's change of an invoice's
// receivable account.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/adjustment_entry.h"
#include "ledger/adjustment_rows.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/value/value.h"
#include "receivables/receipt_entry_list.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The connected company and user as the adjustment routines need them.
struct AdjustmentCompany {
    std::string code;                // gcdealercode
    std::string userId;              // gcid
    std::string dealerType;          // gcdealertype
    std::string interCompanyPrefix;  // gcintercompanyap: the other company's customers
    std::string vehicleInventory;    // gcvehicleinventory
};

// --- the customer ---------------------------------------------------------

// A customer as the screen shows it (boxes of " Customer " and of the
// transfer target).
struct AdjustmentCustomer {
    std::string number;  // cu1d9
    std::string vin;     // cu101
    std::string name;    // the display name
    std::string companyName, first, initial, last;
    std::string stockNumber;     // cu1a7: the control number of its ledger lines
    std::string home, business;  // cu112, cu113
    std::string info[5];         // the five information boxes of a transfer target
};

// The customer `number` of the company in the own `cu001` or, with
// `otherCompany` and a prefix, in the other company's table; none when it is
// not there (a prefix that is empty makes the other table the own one).
std::optional<AdjustmentCustomer> adjustment_customer(db::Session& session,
                                                      const AdjustmentCompany& company,
                                                      std::string_view number, bool otherCompany);

// The customers of many rows, each table read once as a whole on first use
// (`wholeTables`) or each customer sought once.
class AdjustmentCustomers {
  public:
    AdjustmentCustomers(db::Session& session, AdjustmentCompany company, bool wholeTables);
    // The customer of a row: in the other company's table when `interCompany`
    // and a prefix is set, else in the own; nullptr when not found.
    const AdjustmentCustomer* find(const std::string& number, bool interCompany);

  private:
    db::Session& session_;
    AdjustmentCompany company_;
    bool whole_;
    std::map<std::pair<std::string, bool>, std::optional<AdjustmentCustomer>> sought_;
    std::map<std::string, AdjustmentCustomer> tables_[2];
    bool read_[2] = {false, false};
};

// --- the open-item list -----------------------------------------------------

// One row of the work table CURRENT.
struct AdjustmentListRow {
    std::string invoice;  // on an invoice's first row only
    std::string transtype;
    Date transdate;
    std::string transmemo;   // ar109 on the document line, ar108 on later lines
    std::string amount;      // the line text of the amount ("    100.00  ", "     25.00CR")
    std::string currencycd;  // "CAN$", four blanks without a code
    std::string remarks;
    std::string ar101, ar102, ar103;  // the hidden key
};

using ledger::AdjustmentAgeing;

struct AdjustmentList {
    std::vector<AdjustmentListRow> rows;  // key order: invoice, then line
    AdjustmentAgeing ageing;              // each invoice aged whole by its earliest line
};

AdjustmentList adjustment_open_items(db::Session& session, std::string_view company,
                                     std::string_view customer, Date today);

// --- the entry boxes --------------------------------------------------------

// The date window, the amount rule and the "G/L Code" and "Currency" lists
// are the ledger's, shared with the payment adjustments.
using ledger::adjustment_amount_refusal;
using ledger::adjustment_date_check;
using ledger::DateCheck;
// The company's lists of those boxes; the company code is checked first.
std::vector<AccountChoice> adjustment_gl_codes(db::Session& session, std::string_view company);
std::optional<AccountChoice> adjustment_gl_code(db::Session& session, std::string_view company,
                                                std::string_view code);
std::vector<AccountChoice> adjustment_currencies(db::Session& session, std::string_view company);

// --- the Save -----------------------------------------------------------------

struct AdjustmentEntry {
    std::string customer;       // lcfilter
    bool interCompany = false;  // lcfilterx
    std::string invoice;
    Date date;
    Decimal amount;  // negative lowers the balance
    std::string currency;
    std::string remark;             // at most 20 characters
    std::string receivableAccount;  // the box: the invoice's first line's ar112
    std::string glCode;             // blank: the discount account gl518
    int period = 1;
    bool previousYear = false;
    bool futureYear = false;
};

// The ledger's outcome of a Save, shared with the other adjustment screen.
using ledger::AdjustmentSaveResult;

// The Save as one unit of work: the closed-period test (the previous year's
// with its box, none for the future year alone), the lock test of both
// accounts (the future year is tested against the current year's locks),
// the invoice's lines read again (an invoice no longer open is refused) and
// the amount rule against that balance; then the `ar006` row, the "ADJ"
// line, the close to history at a zero balance, batch number "002" and,
// with the integration usable, the blank accounts filled from gl505/gl518
// and the posting. Without the integration the adjustment stays recorded
// unposted with the integration message. Any refusal, a posting refused (an
// account missing from the chart) and any error leave nothing written.
AdjustmentSaveResult save_adjustment(db::Session& session, const AdjustmentCompany& company,
                                     const AdjustmentEntry& entry, Date today = Date::today());

// --- the posting rule ---------------------------------------------------------

// One row of ar006: `party` the customer, `controlAccount` the receivable
// account ar607, `offsetAccount` ar608, `interCompany` ar609.
using ledger::AdjustmentRow;
// The table's columns and the defaults of its accounts (gl505, gl518).
const ledger::AdjustmentTable& receiptAdjustments();

// The entry lines of rows: per row with an amount other than 0.00 one line,
// the receivable account with the amount and the other account with minus
// it, dated with the row's date, type "ADJ", described by the customer's
// name (company name alone when filled) + " - " + invoice, or "{number}"
// when the customer is not found, with the customer's stock number as
// control number. Customers are looked up once each.
std::vector<ledger::EntryLine> adjustment_entry_lines(AdjustmentCustomers& customers,
                                                      const std::vector<AdjustmentRow>& rows);

// The rows of the company in table order with a record number up to `bound`
// (0: all).
std::vector<AdjustmentRow> adjustment_rows(db::Session& session, std::string_view company,
                                           long long bound = 0);

// --- the receivable account (SUPERVISOR only) ------------------------------------

// The list of the panel "Receivable Account": receipt_receivable_choices
// without its blank first row.
std::vector<AccountChoice> adjustment_receivable_choices(db::Session& session,
                                                         std::string_view company,
                                                         std::string_view dealerType,
                                                         bool plusExpense, bool plusIncome);

// Writes `account` into ar112 of the open line `recno` of the company, and
// nothing else. Refused (false) for another user than "SUPERVISOR" and for a
// line that has left the open items.
bool change_receivable_account(db::Session& session, const AdjustmentCompany& company,
                               long long recno, std::string_view account);

}  // namespace torq::receivables
