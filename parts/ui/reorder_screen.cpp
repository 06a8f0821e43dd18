// The re-order screen.
#include "parts/ui/reorder_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "ledger/ui/report_panel.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

// The lead time's spinner says why a key it cannot take left the number as
// it was ("400" past the top, a letter), beside the box and on the status
// bar, as a text box says a refused value.
class LeadTimeSpinner : public cspinner {
  public:
    explicit LeadTimeSpinner(cbaseform* form) : cspinner(form), form_(form) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString before = lineEdit()->text();
        cspinner::keyPressEvent(event);
        const QString typed = event->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() || lineEdit()->text() != before) return;
        const QString reason = QStringLiteral("The lead time is a whole number of days from 0 to 365.");
        form_->messages().fieldNotice(this, reason, kRefusalNoticeMilliseconds);
        if (form_->context().host) form_->context().host->setStatusText(reason);
    }

  private:
    cbaseform* form_;
};

}  // namespace

ReorderScreen::ReorderScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part54") {
    QGridLayout* grid = ownGrid();
    auto* label = new clabel("Lead Time (Days)", this);
    label->setObjectName("Label5");
    spnLead = new LeadTimeSpinner(this);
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
