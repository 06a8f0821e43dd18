// The receivable journal screens on the sub-ledger journal panel: the
// invoice journal `misc/ar500` (form ar500frm) and the receipt journal
// `misc/ar300` (form ar300frm). Each is the panel with its row of the
// journal screens' table and its host; the panel does the rest.
#pragma once

#include <QVariant>
#include <functional>
#include <optional>

#include "ledger/gl_update_panel.h"
#include "ledger/ui/entry_panel.h"
#include "ledger/ui/gl_update_panel.h"
#include "ledger/ui/journal_screen_of.h"
#include "receivables/ar_journal_hosts.h"
#include "receivables/receipt_entry_list.h"

namespace torq::framework::ui {
class cgrid;
}

namespace torq::receivables::ui {

// The connected company of a form's context, as the journals need it.
ArJournalCompany journalCompany(const framework::ui::FormContext& context);
// The print preview of a form's context: the layout from the installation's
// output folders over `header1` and the detail cursor.
ListingPreview journalPreview(const framework::ui::FormContext& context);
// The panel's company, messages and period boxes of an entry screen are the
// ledger's.
using ledger::ui::connectPeriodBoxes;
using ledger::ui::FormPanelUi;
using ledger::ui::panelCompany;
using ledger::ui::PeriodBoxes;
using ledger::ui::showPeriod;

// Shows in the customer pick list `grid` (columns cname, ccode, ccompany)
// the company's customers with open items, headed `nameHeader` and
// `codeHeader`: read a window at a time as the user scrolls.
void showOpenCustomers(db::Session& session, framework::ui::cgrid& grid, const std::string& company,
                       const std::string& interCompanyPrefix, const char* nameHeader,
                       const char* codeHeader);
// Orders the list by name (equal names keeping account order): the whole
// list, read and sorted.
void sortOpenCustomersByName(db::Session& session, framework::ui::cgrid& grid,
                             const std::string& company, const std::string& interCompanyPrefix);
// The customer of row `row` (1-based) of the list, if any.
std::optional<ReceiptCustomerRow> listedCustomer(const framework::ui::cgrid& grid, int row);

// "Invoice Journal": Edit List, G/L Update Sheet, the history box; the
// date test, the lock test and the posting by ar510.
class ar500frm : public ledger::ui::JournalScreenOf<InvoiceJournalHost> {
  public:
    ar500frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

// "Receipt Journal": G/L Update Sheet and the history box; no edit list,
// no date test; the posting by oe615.
class ar300frm : public ledger::ui::JournalScreenOf<ReceiptJournalHost> {
  public:
    ar300frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::receivables::ui
