// The supplier master screen.
#include "payables/ui/suform.h"

#include <QPushButton>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/supplier_lookup.h"
#include "payables/supplier_master.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/lookup_form.h"

namespace torq::payables::ui {

using framework::ui::FormContext;
namespace result = framework::result;

SUFORM::SUFORM(const FormContext& context, QVariant* argument)
    : MasterForm(context, QStringLiteral("Supplier Master File")) {
    shell::ui::addLookupObjectClasses();
    cSecurity = QStringLiteral("Supplier Master File");
    lAddWhenEmptyTable = true;
    if (argument && argument->typeId() == QMetaType::QString) {
        const QString text = argument->toString();
        if (text.startsWith('N')) recno_ = text.mid(1).trimmed().toLongLong();
    }
    QWidget* supplier = addPage(QStringLiteral("Supplier"));
    addText(supplier, "su101", "Supplier code");
    addText(supplier, "su102", "Supplier name");
    addText(supplier, "su103", "Address line 1");
    addText(supplier, "su104", "Address line 2");
    addText(supplier, "su105", "City");
    addText(supplier, "su106", "Province/State");
    addText(supplier, "su108", "Postal code");
    addText(supplier, "su107", "Currency");
    addText(supplier, "su109", "Telephone");
    addText(supplier, "su110", "Fax");
    addText(supplier, "su111", "Other number");
    addText(supplier, "su112", "E-mail");
    addText(supplier, "su113", "Language");
    addText(supplier, "su125", "Attention #1");
    addText(supplier, "su129", "Attention #2");
    addText(supplier, "su184", "Ship via");
    addText(supplier, "su185", "Web site");
    cmdSearch = addButton(supplier, QStringLiteral("Search"));
    cmdSearch->setObjectName("cmdSearch");

    QWidget* terms = addPage(QStringLiteral("Terms and Taxes"));
    addText(terms, "su115", "Terms");
    addCheck(terms, "su157", "Terms on a day of the next month");
    addText(terms, "su116", "Discount %");
    addText(terms, "su117", "Discount days");
    addText(terms, "su120", "GST rate %");
    addText(terms, "su122", "PST rate %");
    addText(terms, "su124", "Tax rate %");
    addText(terms, "su180", "ITC-restricted rate %");
    addText(terms, "su167", "Paid this year");
    setAlwaysReadOnly("su167");

    QWidget* accounts = addPage(QStringLiteral("G/L Accounts"));
    const char* const defaults[][2] = {{"su118", "su162"},
                                       {"su158", "su163"},
                                       {"su159", "su164"},
                                       {"su160", "su165"},
                                       {"su161", "su166"}};
    for (int n = 0; n < 5; ++n) {
        addText(accounts, defaults[n][0], QString("G/L code %1").arg(n + 1));
        addText(accounts, defaults[n][1], QString("Percent %1").arg(n + 1));
    }

    QWidget* cheques = addPage(QStringLiteral("Cheques"));
    addText(cheques, "su114", "Cheque printing name");
    addText(cheques, "su170", "Mailing address line 1");
    addText(cheques, "su171", "Mailing address line 2");
    addText(cheques, "su172", "Mailing city");
    addText(cheques, "su173", "Mailing province/state");
    addText(cheques, "su175", "Mailing postal code");
    addText(cheques, "su169", "Supplier's Acct No.");
    addText(cheques, "su181", "Bank account for electronic payments");

    setRequired("su101", QStringLiteral("Supplier code"));
    setRecordName(QStringLiteral("supplier"), QStringLiteral("su101"));
    setKeyFixedOnceSaved(true);
    setMinimumWidth(560);
    bound_ = bindTable("Supplier", "su001", {{"cDefaultTag", "SU001A"}, {"cCompanyField", "su100"}},
                       "lookupbizobj");
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
}

bool SUFORM::Init() {
    if (!bound_ || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    const std::string padded = utf8::padRight(company_, 5);
    db::Cursor* c = cursor();
    c->setFilter(
        db::Condition([padded](const db::Cursor& row) { return row.padded("su100") == padded; }));
    c->goTop();
    if (!MasterForm::Init()) return false;
    if (recno_ > 0 && openRecord(recno_)) return true;
    if (c->eof() && !c->isAdding()) openNew();
    showRow();
    return true;
}

void SUFORM::showEvent(QShowEvent* event) {
    MasterForm::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Opened on a saved supplier, the focus waits on New: what a clerk types
    // at once never lands in that supplier's boxes.
    const db::Cursor* c = cursor();
    if (c && !c->eof() && !c->isAdding() && cmdNew->isEnabled()) cmdNew->setFocus();
}

void SUFORM::search() {
    QVariant mode(QStringLiteral("SUFORM"));
    const QVariant chosen = DoForm(context(), "su_srch", mode);
    const QString code = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    if (code.isEmpty() || code == QString(kLookupExit)) return;
    if (const auto s = find_supplier(*session(), company_, toStd(code))) openRecord(s->recno);
}

bool SUFORM::checkRecord() {
    db::Cursor* c = cursor();
    const std::string code = c->text("su101");
    if (c->isAdding()) {
        try {
            checkNewSupplierCode(*session(), company_, code);
        } catch (const PayableError& e) {
            framework::ErrorMsg(messages(), QString::fromStdString(e.what()));
            if (QWidget* box = control("su101")) box->setFocus();
            return false;
        }
    }
    const std::string number = c->text("su169");
    const std::string stored = storedAccountNumber(code, number);
    if (stored != number) {
        c->replace("su169", Value::character(stored));
        showRow();
    }
    return true;
}

bool SUFORM::mayDelete() {
    const std::string held = supplierHolds(*session(), company_, cursor()->text("su101"));
    if (held.empty()) return true;
    framework::ErrorMsg(messages(), QString::fromStdString(held));
    return false;
}

int SUFORM::deleteRecord() {
    db::Cursor* c = cursor();
    if (readOnlyMode() || !c || c->eof() || c->isAdding()) return MasterForm::deleteRecord();
    if (!mayDelete()) return result::kNothingDone;
    if (!framework::YesNo(messages(), QStringLiteral("Delete this supplier?")))
        return result::kNothingDone;
    try {
        delete_supplier(*session(), company_, c->text("su101"));
    } catch (const PayableError& e) {
        framework::ErrorMsg(messages(), QString::fromStdString(e.what()));
        return result::kNothingDone;
    }
    c->goTop();
    if (c->eof()) openNew();
    showRow();
    return result::kDone;
}

void registerSupplierMaster(framework::ui::FormRegistry& forms) {
    forms.add<SUFORM>("SUFORM");
}

void addSupplierMasterScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Supplier \\<Master File", 0, "SUFORM"});
}

}  // namespace torq::payables::ui
