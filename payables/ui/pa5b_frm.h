// The payment take-back misc/pa5b_frm (form frmPA_ReversePayment), opened
// by the payment entry with "CURRENT", "HISTORY", "CREDIT CARD" or
// "MODIFY": the payments of that kind with a tick each, read a window at a
// time, the non-cheque and "VOID" boxes, and "Delete", which takes the
// ticked payments back through take_back_payments. It writes no table
// itself.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payables/payment_reversal.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
class TickedWindowSource;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class frmPA_ReversePayment : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmPA_ReversePayment(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::clabel *lblPayment = nullptr, *lblFunction = nullptr;
    framework::ui::cgrid* Grid1 = nullptr;  // oGrid
    framework::ui::ccheckbox *chkNONCHEQUENO = nullptr, *chkVOID = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;

    ReversalMode mode = ReversalMode::Modify;
    // The day the HISTORY list counts back from; today unless a test sets it.
    Date today = Date::today();

    // Rebuilds the list of the mode (refreshlist1, 2 and 3; MODIFY lists nothing).
    void refreshlist();
    void cmdDeleteClick();
    // Ticks row `row` (1-based) of the grid, or clears its tick.
    void tick(int row, bool on);
    // The rows the grid holds now (read through its windows).
    int listed() const;

  private:
    std::string company_;
    std::shared_ptr<framework::ui::TickedWindowSource> payments_;
};

// Adds "misc/pa5b_frm" to `registry`.
void registerReversePaymentForm(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
