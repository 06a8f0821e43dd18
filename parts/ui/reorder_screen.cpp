// The re-order screen.
#include "parts/ui/reorder_screen.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "ledger/ui/report_panel.h"

namespace torq::parts::ui {

using namespace framework::ui;

ReorderScreen::ReorderScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part54") {
    QGridLayout* grid = ownGrid();
    auto* label = new clabel("Lead Time (Days)", this);
    label->setObjectName("Label5");
    spnLead = new cspinner(this);
    spnLead->setObjectName("spnLead");
    spnLead->setAccessibleName("Lead Time (Days)");
    spnLead->setDecimals(0);
    spnLead->setRange(0, 365);
    spnLead->setSingleStep(1);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(spnLead, 0, 2);
    const struct {
        ccheckbox*& box;
        const char *caption, *name;
    } boxes[] = {{chkOption1, "Re-Order Report {Buy Qty > 0}", "chkOption1"},
                 {chkOption2, "Available to Sell Report", "chkOption2"},
                 {chkOption3, "BackOrder Report {Available < 0}", "chkOption3"}};
    for (const auto& b : boxes) {
        b.box = new ccheckbox(b.caption, this);
        b.box->setObjectName(b.name);
        grid->addWidget(b.box, nextRow(), 0, 1, 4);
    }
    ledger::ui::makeOneOf(this, {chkOption1, chkOption2, chkOption3});
    auto* note = new clabel("{ Available = OnHand - Allocated }", this);
    note->setObjectName("Label4");
    grid->addWidget(note, nextRow(), 0, 1, 4);
    finishLayout();
}

bool ReorderScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    spnLead->setValue(30);
    chkOption1->setChecked(true);
    chkOption2->setChecked(false);
    chkOption3->setChecked(false);
    return true;
}

ReorderList ReorderScreen::list() const {
    if (chkOption2->isChecked()) return ReorderList::AvailableToSell;
    if (chkOption3->isChecked()) return ReorderList::BackOrder;
    return ReorderList::Reorder;
}

ReportRun ReorderScreen::runProcedure(framework::RunProgress& progress) {
    ReorderRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.leadTime = int(spnLead->value());
    r.list = list();
    return part54(*session(), r, &progress);
}

}  // namespace torq::parts::ui
