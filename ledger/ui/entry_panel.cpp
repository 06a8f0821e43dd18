// The entry screens' side of the journal panel.
#include "ledger/ui/entry_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_context.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

ledger::PanelCompany panelCompany(const framework::ui::FormContext& context) {
    ledger::PanelCompany c;
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.code = g.gcdealercode.trimmed().toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.accessOptions = g.gcaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    return c;
}

void FormPanelUi::show(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(form_.context(), QString::fromStdString(m.text), m.icon,
                                          QString::fromStdString(m.title));
        return;
    }
    form_.messages().messageBox(QString::fromStdString(m.text), framework::mb::kOk + m.icon,
                                QString::fromStdString(m.title));
}

bool FormPanelUi::ask(const ledger::LedgerMessage& question) {
    namespace mb = framework::mb;
    return form_.messages().messageBox(QString::fromStdString(question.text),
                                       mb::kYesNo + question.icon + mb::kDefaultSecond,
                                       QString::fromStdString(question.title)) == mb::kAnswerYes;
}

void connectPeriodBoxes(QObject* owner, const PeriodBoxes& boxes,
                        std::function<ledger::GlUpdatePanel*()> panel) {
    QObject::connect(boxes.spinner, &QSpinBox::valueChanged, owner, [boxes, panel](int period) {
        if (ledger::GlUpdatePanel* p = panel()) p->setPeriod(period);
        showPeriod(boxes, panel());
    });
    QObject::connect(boxes.previous, &QCheckBox::clicked, owner, [boxes, panel](bool on) {
        if (ledger::GlUpdatePanel* p = panel()) p->setPreviousYear(on);
        showPeriod(boxes, panel());
    });
    if (boxes.future)
        QObject::connect(boxes.future, &QCheckBox::clicked, owner, [boxes, panel](bool on) {
            if (ledger::GlUpdatePanel* p = panel()) p->setFutureYear(on);
            showPeriod(boxes, panel());
        });
}

void showPeriod(const PeriodBoxes& boxes, const ledger::GlUpdatePanel* panel) {
    if (!panel) return;
    {
        const QSignalBlocker quietPrevious(boxes.previous);
        boxes.previous->setChecked(panel->previousYear());
        if (boxes.future) {
            const QSignalBlocker quietFuture(boxes.future);
            boxes.future->setChecked(panel->futureYear());
        }
    }
    boxes.label->setText(QString::fromStdString(panel->periodLabel()));
}

}  // namespace torq::ledger::ui
