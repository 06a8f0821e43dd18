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
    // The bank reconciliation opens it on a deleted deposit's batch, the
    // stamp its receipts carry: here the last receipt's.
    registry.opening("misc/GL201ar",
                     {"misc/gl200: a deleted deposit's batch",
                      [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                          const auto row =
                              framework::ui::firstRow(c, "ar004", "AR004A", {"ar412"}, true);
                          if (!row) return std::nullopt;
                          return row->texts[0].leftJustified(6, ' ');
                      }});
}

}  // namespace torq::receivables::ui
