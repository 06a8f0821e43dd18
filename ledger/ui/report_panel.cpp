// The open-item report screens' control panel.
#include "ledger/ui/report_panel.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ctextbox;

ReportPanel makeReportPanel(QWidget* parent) {
    ReportPanel p;
    p.panel = new QGroupBox("Control Panel", parent);
    p.note = new ctextbox(p.panel);
    p.note->setObjectName("txtNote");
    p.note->setText(
        "Check off the appropriate boxes for the items you wish to clear and/or update");
    p.note->setCursorPosition(0);
    p.note->setReadOnly(true);
    p.ageing = new QGroupBox("Ageing Options:", p.panel);
    auto* l = new QVBoxLayout(p.ageing);
    const char* const captions[] = {"Current", "30 Days", "60 Days", "90+ Days"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new ccheckbox(captions[i], p.ageing);
        box->setObjectName(QString("Check%1").arg(i + 1));
        box->setChecked(true);
        l->addWidget(box);
        p.buckets[size_t(i)] = box;
    }
    return p;
}

void endReportRun(framework::ui::cbaseform& form, bool listed) {
    if (listed) {
        form.release();
        return;
    }
    form.messages().messageBox(QStringLiteral("Nothing to list"),
                               framework::mb::kOk + framework::mb::kInformation,
                               form.windowTitle());
}

}  // namespace torq::ledger::ui
