// The payable entries of a deleted cheque.
#include "payables/ui/gl201ap.h"

#include "framework/ui/form_registry.h"
#include "payables/cheque_entries.h"

namespace torq::payables::ui {

namespace {

ledger::ui::SubLedgerDeleteSetup setup() {
    ledger::ui::SubLedgerDeleteSetup s;
    s.formName = "frmGL201ap";
    s.caption = "A/P Sub-Ledger {Delete}";
    s.referenceLabel = "Check #";
    s.referenceWidth = 10;
    s.accountHeader = "Supplier";
    s.entries = [](db::Session& session, const std::string& company, const std::string& reference) {
        return cheque_entries(session, company, reference);
    };
    return s;
}

}  // namespace

frmGL201ap::frmGL201ap(const framework::ui::FormContext& context, QVariant* argument)
    : SubLedgerDeleteForm(context, argument, setup()) {}

void registerGl201apForm(framework::ui::FormRegistry& registry) {
    registry.add<frmGL201ap>("misc/GL201ap");
    registry.opens("misc/GL201ap", {"misc/pa5b_frm"});
    // The bank reconciliation opens it on a deleted outstanding cheque's
    // number, the one its payments carry: here the last payment's.
    registry.opening("misc/GL201ap",
                     {"misc/gl200: a deleted cheque's number",
                      [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                          const auto row =
                              framework::ui::firstRow(c, "pa004", "PA004S", {"pa405"}, true);
                          if (!row) return std::nullopt;
                          return row->texts[0].leftJustified(10, ' ');
                      }});
}

}  // namespace torq::payables::ui
