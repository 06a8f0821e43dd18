// The invoice and receipt journal screens.
#include "receivables/ui/ar_journal_screens.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_context.h"
#include "ledger/journal_hosts.h"
#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_entry_list.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::receivables::ui {

ArJournalCompany journalCompany(const framework::ui::FormContext& context) {
    ArJournalCompany c;
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.code = g.gcdealercode.toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.companyOptions = g.gccompaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    c.interCompanyPrefix = g.gcintercompanyap.trimmed().toStdString();
    return c;
}

ListingPreview journalPreview(const framework::ui::FormContext& context) {
    return [context](db::Session& session, const std::string& layout, const std::string& alias) {
        ledger::ui::previewListing(context, session, layout, alias);
    };
}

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
    QObject::connect(boxes.future, &QCheckBox::clicked, owner, [boxes, panel](bool on) {
        if (ledger::GlUpdatePanel* p = panel()) p->setFutureYear(on);
        showPeriod(boxes, panel());
    });
}

void showPeriod(const PeriodBoxes& boxes, const ledger::GlUpdatePanel* panel) {
    if (!panel) return;
    {
        const QSignalBlocker quietPrevious(boxes.previous), quietFuture(boxes.future);
        boxes.previous->setChecked(panel->previousYear());
        boxes.future->setChecked(panel->futureYear());
    }
    boxes.label->setText(QString::fromStdString(panel->periodLabel()));
}

void showOpenCustomers(db::Session& session, db::Cursor& list, framework::ui::cgrid& grid,
                       const std::string& company, const std::string& interCompanyPrefix,
                       const char* nameHeader, const char* codeHeader) {
    grid.setRecordSource(nullptr, {});
    list.zap();
    for (const ReceiptCustomerRow& r : receipt_customers(session, company, interCompanyPrefix))
        list.append({{"cname", Value::character(r.cname)},
                     {"ccode", Value::character(r.ccode)},
                     {"ccompany", Value::character(r.ccompany)}});
    list.goTop();
    QList<framework::ui::cgridcolumn> columns;
    for (const auto& [field, header] :
         {std::pair{"cname", nameHeader}, {"ccode", codeHeader}, {"ccompany", ""}}) {
        framework::ui::cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        columns << c;
    }
    grid.setRecordSource(&list, columns);
    grid.setreadonly(true);
}

ar500frm::ar500frm(const framework::ui::FormContext& context, QVariant*)
    : JournalHostHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/ar500"), journalHost) {
    setObjectName("ar500frm");
}

ar300frm::ar300frm(const framework::ui::FormContext& context, QVariant*)
    : JournalHostHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/ar300"), journalHost) {
    setObjectName("ar300frm");
}

}  // namespace torq::receivables::ui
