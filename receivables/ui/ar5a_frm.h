// The receipt reversal misc/ar5a_frm (form frmAR_DeleteInvoice, "Reciept
// Entry {Delete}"): the receipts waiting in `ar004` with a tick each, the
// NSF box and its date, and "Reverse & Cancel Receipt", which undoes the
// ticked receipts through reverse_receipts. It writes no table itself.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/ledger_messages.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class cgrid;
class FormRegistry;
class TickedWindowSource;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

// Opened modally with the record type: "*" lists only the non-customer
// receipts, anything else every receipt.
class frmAR_DeleteInvoice : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmAR_DeleteInvoice(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* Grid1 = nullptr;  // oGrid
    framework::ui::ccheckbox* chkNSF = nullptr;
    framework::ui::ctextbox* txtNSFdate = nullptr;
    framework::ui::ccommandbutton *cmdDelete = nullptr, *cmdExit = nullptr;

    std::string lcrecordtype;

    void refreshlist();
    void clearform();
    void cmdDeleteClick();
    // Ticks row `row` (1-based) of the grid, or clears its tick.
    void tick(int row, bool on);

  private:
    void showMessage(const ledger::LedgerMessage& message);
    std::string company_;
    // The listed receipts, read a window at a time, with the user's ticks.
    std::shared_ptr<framework::ui::TickedWindowSource> receipts_;
};

// Adds "misc/ar5a_frm" to `registry`.
void registerAr5aForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
