// The closed reconciliation misc/gl210hist (form frm_gl210hist), opened by
// the reconcile screen's History button with its period, the as-of date of
// a closed reconciliation, the two year flags, the bank account and 0.00:
// the balances that reconciliation kept in `gl006h` and the items it
// closed, read a window at a time, with their preview on GL200. It writes
// nothing and returns nothing.
#pragma once

#include <QVariant>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/reconcile_history.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

class frm_gl210hist : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_gl210hist(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The six values as passed; the bank balance is not used.
    int lnperiod = 0;
    Date ldasofdate;
    int lnpreviousyear = 0, lnfutureyear = 0;
    std::string lcbank;

    framework::ui::ctextbox *txtBank = nullptr, *txtAsOfDate = nullptr, *txtPeriod = nullptr,
                            *txtBankBalance = nullptr, *txtBookBalance = nullptr;
    // The closed items, in the order they were written.
    framework::ui::cgrid* grdItems = nullptr;
    framework::ui::ccommandbutton *cmdPreview = nullptr, *cmdExit = nullptr;

    // The reconciliation found (nullopt: none on file for the values).
    std::optional<ReconcileClosing> closing;
    // The rows the list shows now (read through its windows).
    int listed() const;
    // The closed items on layout GL200, as the reconciled items' preview.
    void cmdPreviewClick();

  private:
    ClosedItems which_;
};

// Adds "misc/gl210hist" to `registry`.
void registerGl210HistForm(framework::ui::FormRegistry& registry);

}  // namespace torq::ledger::ui
