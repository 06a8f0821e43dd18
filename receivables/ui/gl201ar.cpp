// The receivable entries of a deleted deposit's batch.
#include "receivables/ui/gl201ar.h"

#include "framework/ui/form_registry.h"
#include "receivables/batch_entries.h"

namespace torq::receivables::ui {

namespace {

ledger::ui::SubLedgerDeleteSetup setup() {
    ledger::ui::SubLedgerDeleteSetup s;
    s.formName = "frmGL201ar";
    s.caption = "A/R Sub-Ledger {Delete}";
    s.referenceLabel = "Ref #";
    s.referenceWidth = 6;
    s.accountHeader = "Customer";
    s.entries = [](db::Session& session, const std::string& company, const std::string& reference) {
        return batch_entries(session, company, reference);
    };
    return s;
}

}  // namespace

frmGL201ar::frmGL201ar(const framework::ui::FormContext& context, QVariant* argument)
    : SubLedgerDeleteForm(context, argument, setup()) {}

void registerGl201arForm(framework::ui::FormRegistry& registry) {
    registry.add<frmGL201ar>("misc/GL201ar");
    registry.opens("misc/GL201ar", {"misc/ar5a_frm"});
}

}  // namespace torq::receivables::ui
