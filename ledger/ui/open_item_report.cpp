// The open-item report screen both sub-ledgers' by-party reports are.
#include "ledger/ui/open_item_report.h"

#include "framework/ui/ccontrls.h"

namespace torq::ledger::ui {

OpenItemReport::OpenItemReport(const framework::ui::FormContext& context, const char* name)
    : cbaseform(context),
      controls_(makeReportScreen(*this, name, {&Check1, &Check2, &Check3, &Check4})) {}

Date OpenItemReport::asOfDate() const {
    return boxDate(txtAsOfDate);
}

}  // namespace torq::ledger::ui
