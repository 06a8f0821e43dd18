// The ship-to address screen over sh001.
#include "customers/ui/sh_frm.h"

#include "customers/customer_master.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using framework::ui::FormContext;

SH_FRM::SH_FRM(const FormContext& context, QVariant* argument)
    : MasterForm(context, QStringLiteral("Ship-To Addresses")) {
    addCustomerObjectClasses();
    cSecurity = QStringLiteral("Ship-To Addresses");
    lAddWhenEmptyTable = true;
    if (argument && argument->typeId() == QMetaType::QStringList) {
        const QStringList parts = argument->toStringList();
        if (parts.size() > 2) customer_ = parts[2];
    }
    QWidget* p = addPage(QStringLiteral("Ship-To"));
    addText(p, "sh102", "Ship-to number");
    addText(p, "sh103", "Name");
    addText(p, "sh104", "Address");
    addText(p, "sh105", "");
    addText(p, "sh106", "City");
    addText(p, "sh107", "Province");
    addText(p, "sh108", "Country");
    addText(p, "sh109", "Postal code");
    addText(p, "sh110", "Telephone");
    setAlwaysReadOnly("sh102");
    setRequired("sh103", QStringLiteral("Name"));
    setRecordName(QStringLiteral("ship-to address"), QStringLiteral("sh102"));
    bound_ = bindTable("ShipTo", "sh001", {{"cDefaultTag", "SH001A"}, {"cCustomer", customer_}},
                       "shiptobizobj");
}

bool SH_FRM::Init() {
    if (!bound_ || !app() || customer_.trimmed().isEmpty()) return false;
    // Only this customer's addresses: the filter compares values, so the
    // number is never read as an expression.
    const std::string key = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5) +
                            utf8::padRight(customer_.toStdString(), 17);
    db::Cursor* c = cursor();
    c->setFilter(db::Condition(
        [key](const db::Cursor& row) { return row.padded("sh100") + row.padded("sh101") == key; }));
    c->goTop();
    if (!MasterForm::Init()) return false;
    if (c->eof() && !c->isAdding()) openNew();
    showRow();
    return true;
}

void registerShFrmForm(framework::ui::FormRegistry& forms) {
    forms.add<SH_FRM>("SH_FRM");
    // As the customer look-up's ship-to mode opens it on a customer's number.
    forms.opening("SH_FRM", {"misc/cu_srch2: SHIPTO_FORM", [](const FormContext& c) {
                      const auto number = framework::ui::firstRowText(c, "cu001", "CU001E", "cu1d9");
                      if (!number) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{"0", "SHIP-TO_MASTER", number->toString()});
                  }});
}

}  // namespace torq::customers::ui
