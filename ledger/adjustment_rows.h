// The rows of the two adjustment tables (receipt adjustments `ar006` and
// payment adjustments `pa006`: the same columns under each ledger's prefix)
// and what both ledgers do with them alike: the row read, the rows of a
// company, the ageing of the screen's open items, the posting lines, the
// Save's unit of work and the adjustments journal on the panel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/adjustment_entry.h"
#include "ledger/fiscal_year.h"
#include "ledger/journal_host.h"
#include "ledger/open_item_access.h"
#include "ledger/open_item_line.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Which adjustment table, and the integration accounts its blank accounts take.
struct AdjustmentTable {
    std::string name;            // "ar006", "pa006"
    std::string openItems;       // "ar001", "pa001": whose write lock the Save holds
    std::string controlDefault;  // the integration field a blank x607 takes: "gl505", "gl523"
    std::string offsetDefault;   // a blank x608's: "gl518", "gl521"
    bool interCompany = false;   // the table has x609, the other company's customer
    // A row is posted once x607 and x608 are both filled (else x607 alone).
    bool postedByBoth = false;
    // The column `n` (600 to 609) under the table's prefix: "ar607".
    std::string column(int n) const;
};

// One row of an adjustment table.
struct AdjustmentRow {
    long long recno = 0;
    std::string company;         // x600
    std::string party;           // x601: the customer or the supplier
    std::string invoice;         // x602: the invoice or control number
    Date date;                   // x603
    Decimal amount;              // x604
    std::string currency;        // x605
    std::string remark;          // x606
    std::string controlAccount;  // x607: the receivable or payable control
    std::string offsetAccount;   // x608: the G/L code, the discount account by default
    bool interCompany = false;   // x609, where the table has it
};

// The row the cursor stands on, its texts trimmed on the right.
AdjustmentRow adjustmentRowOf(const db::Cursor& c, const AdjustmentTable& table);

// The accounts a row's blank x607 and x608 take when it is posted: the
// table's integration fields as the company's integration record names them
// now (empty while unnamed).
struct AdjustmentDefaults {
    std::string control;  // controlDefault's account
    std::string offset;   // offsetDefault's account
};
AdjustmentDefaults adjustmentDefaults(db::Session& session, const AdjustmentTable& table,
                                      std::string_view company);

// The row's values by column (x609 where the table has it), as an append
// takes them.
db::FieldValues adjustmentRowValues(const AdjustmentTable& table, const AdjustmentRow& row);

// The adjustments journal's print row of `row`: x601 to x608 under the
// table's prefix, with the party's `vin` and `name` as the layout's "vin"
// and "cname".
db::FieldValues adjustmentPrintRow(const AdjustmentTable& table, const AdjustmentRow& row,
                                   std::string vin, std::string name);

// The rows of the checked company `company` in table order with a record
// number up to `bound` (0: all), dated `from` to `to` when both are given
// (else of any date), read in one statement.
std::vector<AdjustmentRow> adjustmentRows(db::Session& session, const AdjustmentTable& table,
                                          std::string_view company, long long bound = 0,
                                          Date from = {}, Date to = {});

// --- the open-item list's ageing ---------------------------------------------------

struct AdjustmentAgeing {
    Decimal owing, current, days30, days60, days90;
};

// The ageing of an open-item list, its lines met in key order: each invoice
// aged whole by its earliest line.
class InvoiceAgeing {
  public:
    // A line of the list; `newInvoice` when it begins another invoice.
    void add(bool newInvoice, Date date, const Decimal& amount);
    AdjustmentAgeing aged(Date today) const;

  private:
    struct Invoice {
        Date earliest;
        Decimal sum;
    };
    std::vector<Invoice> invoices_;
};

// --- the posting lines -------------------------------------------------------------

// The entry lines of rows: per row with an amount other than 0.00 one line,
// dated with the row's date, type "ADJ", `describe` giving its description
// and control number. With `controlDebit` the control account takes the
// amount and the offset account minus it (the receivables), else the other
// way round.
std::vector<EntryLine> adjustmentEntryLines(
    const std::vector<AdjustmentRow>& rows, bool controlDebit,
    const std::function<void(const AdjustmentRow&, EntryLine&)>& describe);

// --- the Save ----------------------------------------------------------------------

// An adjustment's Save as both ledgers make it, after their own input checks.
struct AdjustmentSave {
    AdjustmentTable table;
    // The row as entered: the chosen accounts, blank for the defaults.
    AdjustmentRow row;
    std::string userId, dealerType, vehicleInventory;
    Date today;
    int period = 1;                          // the spinner's; outside 1 to 12: 1
    FiscalYear year = FiscalYear::Current;   // the year the lines go to
    FiscalYear guard = FiscalYear::Current;  // the year whose closed flags and locks are tested
    bool testClosed = true;                  // whether the closed flags are tested
    // The lock messages show the offset account's first (the payables).
    bool offsetLockedFirst = false;
    // The result counts the journal lines the posting wrote.
    bool countLines = true;
    // The ledger's own steps, inside the unit: the open invoice's balance
    // (none when it left the open items), the "ADJ" line written (its
    // number; adjustmentLine gives the line's shared part), and the invoice
    // moved to history at a zero balance (whether it went).
    std::function<std::optional<Decimal>()> openBalance;
    std::function<std::string(const AdjustmentRow&)> addLine;
    std::function<bool()> closeInvoice;
    // The posting lines of the saved row, its accounts filled.
    std::function<std::vector<EntryLine>(const AdjustmentRow&)> entryLines;
};

// The balance of an invoice's open lines; none when it has none (it has
// left the open items).
template <class Line>
std::optional<Decimal> openBalance(const std::vector<Line>& lines) {
    if (lines.empty()) return std::nullopt;
    Decimal balance;
    for (const Line& l : lines) balance = balance + l.amount;
    return balance;
}

// The "ADJ" line of the row as both ledgers' open items keep it: its
// company, invoice, date, amount and currency (the party and the remark are
// each ledger's own fields).
void adjustmentLine(items::OpenItemLine& line, const AdjustmentRow& row);

// The Save's parts both ledgers' entries and companies name alike: the
// checked company code, party and invoice, the entry's date, amount,
// currency, remark, G/L code (the offset account) and period, and the
// company's user, dealer type and vehicle stock.
template <class Company, class Entry>
AdjustmentSave adjustmentSave(AdjustmentTable table, const Company& company, std::string code,
                              std::string party, std::string invoice, const Entry& e, Date today) {
    AdjustmentSave s;
    s.table = std::move(table);
    s.userId = company.userId;
    s.dealerType = company.dealerType;
    s.vehicleInventory = company.vehicleInventory;
    s.today = today;
    s.period = e.period;
    s.row.company = std::move(code);
    s.row.party = std::move(party);
    s.row.invoice = std::move(invoice);
    s.row.date = e.date;
    s.row.amount = e.amount;
    s.row.currency = e.currency;
    s.row.remark = e.remark;
    s.row.offsetAccount = items::trimmedRight(e.glCode);
    return s;
}

// The Save as one unit of work: the date window (a refused date saves
// nothing and says nothing), the closed-period test, the lock tests of both
// accounts (each blank one its default), the invoice's balance read again
// (an invoice no longer open is refused) and the amount rule against it;
// then the row, the "ADJ" line, the move to history at a zero balance,
// batch number "002" and, with the integration usable, the blank accounts
// filled from their defaults and the lines posted with the closed-period
// and lock tests left out. Without the integration the adjustment stays
// recorded unposted, with the integration message; a default not named
// leaves it unposted with that message. Any refusal, a posting refused and
// any error leave nothing written.
AdjustmentSaveResult saveAdjustment(db::Session& session, const AdjustmentSave& save);

// --- the adjustments journal -------------------------------------------------------

// What an adjustments journal on the panel is made of.
struct AdjustmentsJournal {
    AdjustmentTable table;
    std::string company;  // the connected company's code
    std::function<std::optional<long long>(db::Session&, const ListingRequest&)> listing;
    // The lock test's visits over the scope's unposted rows (some at least)
    // of the company.
    std::function<void(db::Session&, const std::string& company, const std::vector<AdjustmentRow>&,
                       const JournalSteps::AccountVisit&)>
        documentAccounts;
    // The posting lines of the claimed rows of the company (its code
    // trimmed), their accounts filled.
    std::function<std::vector<EntryLine>(db::Session&, const std::string& company,
                                         const std::vector<AdjustmentRow>&)>
        entryLines;
};

// The journal of a ledger's adjustments: its unposted rows are the scope's
// (within the bound and, when both dates are given, the range) whose x607 is
// blank (and x608 too, where both mark it posted). Its posting counts them,
// tests the integration (the switch, and the defaults unnamedAccounts
// names), asks the count question and then, in one unit, claims the rows
// still unposted, filling x607 (and x608 where both mark it) with the
// defaults, gives a blank x608 its default, and posts their lines as one
// batch; two users running it post every row once. A row's account missing
// from the chart refuses the whole run and writes nothing.
class AdjustmentsJournalHost : public CountingJournalHost {
  public:
    explicit AdjustmentsJournalHost(AdjustmentsJournal journal);

    std::optional<long long> listing(db::Session& session, const ListingRequest& request) override;
    void documentAccounts(db::Session& session, const DocumentScope& scope,
                          const JournalSteps::AccountVisit& visit) override;
    // The control default when blank and the scope has an unposted row; the
    // offset default when blank and such a row has no G/L code of its own.
    std::vector<std::string> unnamedAccounts(db::Session& session,
                                             const DocumentScope& scope) override;
    JournalPostingResult post(db::Session& session, const JournalPosting& posting) override;

    // The unposted rows of the scope, in table order.
    std::vector<AdjustmentRow> unposted(db::Session& session, const DocumentScope& scope);

  private:
    AdjustmentsJournal journal_;
};

}  // namespace torq::ledger
