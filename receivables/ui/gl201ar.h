// The bank reconciliation's receivable side misc/GL201ar ("A/R Sub-Ledger
// {Delete}"), opened with the Ref # of a deleted deposit (or an empty
// text): the receivable entries of that G/L batch, and the receipt
// reversal for a receipt still waiting. Nothing is deleted here.
#pragma once

#include "ledger/ui/sub_ledger_delete.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::receivables::ui {

class frmGL201ar : public ledger::ui::SubLedgerDeleteForm {
    Q_OBJECT

  public:
    frmGL201ar(const framework::ui::FormContext& context, QVariant* argument);
};

// Adds "misc/GL201ar" to `registry`, with the reversal screen it opens.
void registerGl201arForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
