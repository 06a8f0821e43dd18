// The bank reconciliation's payable side misc/GL201ap ("A/P Sub-Ledger
// {Delete}"), opened with the number of a deleted cheque padded to ten (or
// an empty text): the payments and applications of that cheque, and the
// payment take-back for the highlighted one. Nothing is deleted here.
#pragma once

#include "ledger/ui/sub_ledger_delete.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payables::ui {

class frmGL201ap : public ledger::ui::SubLedgerDeleteForm {
    Q_OBJECT

  public:
    frmGL201ap(const framework::ui::FormContext& context, QVariant* argument);
};

// Adds "misc/GL201ap" to `registry`, with the take-back screen it opens.
void registerGl201apForm(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
