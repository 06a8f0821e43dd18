// The pending-request forms CU_FRM22 and CU_FRM23.
#include "service/ui/cu_frm22.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "service/ui/cu_frm23.h"

namespace torq::service::ui {

namespace {

QString itemsText(const RequestItems& items) {
    RequestItems only = items;
    only.note.clear();
    return toQt(requestDescription(only)).remove('\r');
}

}  // namespace

RequestForm::RequestForm(const framework::ui::FormContext& context, QVariant* argument, bool stock)
    : cbaseform(context), stock_(stock) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle(stock ? "Pending Vehicle in Stock" : "Pending Vehicle Sale");
    if (argument) {
        const QStringList parts = argument->toStringList();
        if (!parts.isEmpty()) key_ = parts[0].trimmed();
        otherCompany_ = parts.size() > 2 && parts[2].trimmed() == "INTER-COMPANY";
    }
    auto* grid = new QGridLayout(this);
    lblCustomer = new QLabel;
    lblVehicle = new QLabel;
    lblItems = new QLabel;
    edtNote = new QPlainTextEdit;
    edtNote->setReadOnly(true);
    lblDelivery = new QLabel;
    int r = 0;
    grid->addWidget(new QLabel(stock ? "Stock Vehicle" : "Customer"), r, 0);
    grid->addWidget(lblCustomer, r++, 1);
    grid->addWidget(new QLabel("Vehicle"), r, 0);
    grid->addWidget(lblVehicle, r++, 1);
    grid->addWidget(new QLabel("Work Requested"), r, 0);
    grid->addWidget(lblItems, r++, 1);
    grid->addWidget(new QLabel("Note"), r, 0);
    grid->addWidget(edtNote, r++, 1);
    if (!stock) {
        grid->addWidget(new QLabel("Delivery"), r, 0);
        grid->addWidget(lblDelivery, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    cmdTake = new QPushButton("Take");
    cmdCancel = new QPushButton("Cancel");
    buttons->addWidget(cmdTake);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, r, 0, 1, 2);
    connect(cmdTake, &QPushButton::clicked, this, [this] { take(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool RequestForm::Init() {
    if (!app() || !session() || key_.isEmpty()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    ctx_.company = g.gcdealercode.toStdString();
    ctx_.userLocation = g.gclotno.toStdString();
    ctx_.stockPrefix = g.gcvehicleinventory.toStdString();
    ctx_.dateFormat = session()->settings().dateFormat;
    request_ = stock_ ? stockRequest(*session(), ctx_, key_.toStdString())
                      : deliveryRequest(*session(), ctx_, key_.toStdString(), otherCompany_);
    if (!request_.found) return false;
    lblCustomer->setText(toQt(request_.customerLine));
    lblVehicle->setText(toQt(request_.vehicleLine));
    lblItems->setText(itemsText(request_.items));
    edtNote->setPlainText(toQt(request_.items.note));
    if (!request_.delivery.isEmpty())
        lblDelivery->setText(
            framework::ui::dateEntryText(request_.delivery, ctx_.dateFormat, true) +
            (request_.timeOfDay.empty() ? QString() : " " + toQt(request_.timeOfDay)));
    return true;
}

void RequestForm::take() {
    const PendingKind kind = stock_          ? PendingKind::Stock
                             : otherCompany_ ? PendingKind::SaleOtherCompany
                                             : PendingKind::Sale;
    setPendingMarkByKey(*session(), ctx_, kind, key_.toStdString(), "*");
    release();
}

void RequestForm::cancel() {
    release();
}

void registerRequestForms(framework::ui::FormRegistry& forms) {
    forms.add<CU_FRM22>("CU_FRM22");
    forms.add<CU_FRM23>("CU_FRM23");
    // The appointment screen opens them on a pending line: a deal's
    // customer number, or a stock vehicle's number (the second text "X",
    // the third who holds it).
    forms.opening("CU_FRM22", {"APP_FRM: a pending sale of this company",
                               [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                                   const auto row =
                                       framework::ui::firstRow(c, "cu004", "CU004A", {"cu401"});
                                   if (!row) return std::nullopt;
                                   return QStringList{row->texts[0], "X", " "};
                               }});
    forms.opening("CU_FRM23",
                  {"APP_FRM: a pending stock vehicle",
                   [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                       const auto row = framework::ui::firstRow(c, "ve001", "VE001F", {"ve100"});
                       if (!row || !c.app) return std::nullopt;
                       const bool stock =
                           !c.app->globals().gcvehicleinventory.toStdString().empty();
                       return QStringList{row->texts[0], "X", stock ? "INTER-COMPANY" : " "};
                   }});
}

}  // namespace torq::service::ui
