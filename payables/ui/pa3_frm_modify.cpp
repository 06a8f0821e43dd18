// The payable invoice entry's Inquire, Modify, Copy and Delete, the
// history list with "ALL History", and the vehicle-cost switch: loading a
// picked invoice, opening what Modify may change, Accept and the return
// to idle.
#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_error.h"
#include "payables/supplier_lookup.h"
#include "payables/supplier_rules.h"
#include "payables/ui/pa3_frm.h"
#include "platform/db/db_error.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr size_t kHistoryLimit = 18;

Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

// Cuts trailing blanks only; leading ones stay, so "  A1  " gives "  A1". A box without a value
// gives an empty string.
std::string textOf(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    if (!v) return {};
    std::string t = v->asString();
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace

// Creates the history, cost and receivables controls. It has to run before wireModify() and
// clearModifyControls(), which use these pointers without checking them.
void frmPA_Inquiry::buildModifyControls(QVBoxLayout* side) {
    auto* historyBox = historyBox_ = new QGroupBox(" History ", this);
    auto* history = new QVBoxLayout(historyBox);
    txtHistory = new ceditbox(historyBox);
    txtHistory->setObjectName("txtHistory");
    txtHistory->setReadOnly(true);
    txtHistory->setVisibleRows(3);
    keepOutOfTabOrder(txtHistory, Qt::ClickFocus);
    chkALLHistory = new ccheckbox("ALL History", historyBox);
    notAnEdit(chkALLHistory);  // what the history shows, not the invoice
    chkALLHistory->setObjectName("chkALLHistory");
    keepOutOfTabOrder(chkALLHistory, Qt::ClickFocus);
    history->addWidget(txtHistory);
    history->addWidget(chkALLHistory);
    side->addWidget(historyBox);

    chkCost = new ccheckbox(QString(), this);
    notAnEdit(chkCost);  // what the history shows, not the invoice
    chkCost->setObjectName("chkCost");
    chkCost->setToolTip("Vehicle cost");
    keepOutOfTabOrder(chkCost, Qt::ClickFocus);
    side->addWidget(chkCost);

    // On two lines, so that the column beside the header is no wider than
    // its boxes.
    chkApplyPaymentCustomer =
        new ccheckbox("Apply CREDIT NOTE to CUSTOMER ACCOUNT\nin RECEIVABLES", this);
    chkApplyPaymentCustomer->setObjectName("chkApplyPaymentCustomer");
    txtRECaccount = new ctextbox(this);
    txtRECaccount->setObjectName("txtRECaccount");
    txtRECaccount->setValueType(Type::Character, 17, 0);
    // Never shown to the clerk: it carries the customer number that receivableCustomer() reads,
    // while lblRECaccount shows the name.
    txtRECaccount->setVisible(false);
    lblRECaccount = new clabel(QString(), this);
    lblRECaccount->setObjectName("lblRECaccount");
    side->addWidget(chkApplyPaymentCustomer);
    side->addWidget(txtRECaccount);
    side->addWidget(lblRECaccount);
}

// The boxes are connected through clicked, not toggled, so the many setChecked() calls in this
// class do not start a look-up or a reload. Only the clerk's own click does.
void frmPA_Inquiry::wireModify() {
    connect(cmdInquire, &QPushButton::clicked, this, &frmPA_Inquiry::cmdInquire_click);
    connect(cmdModify, &QPushButton::clicked, this, &frmPA_Inquiry::cmdModify_click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPA_Inquiry::cmdDelete_click);
    connect(chkCopy, &QAbstractButton::clicked, this, &frmPA_Inquiry::chkCopy_click);
    connect(chkALLHistory, &QAbstractButton::clicked, this, &frmPA_Inquiry::chkALLHistory_click);
    connect(chkApplyPaymentCustomer, &QAbstractButton::clicked, this,
            &frmPA_Inquiry::applyCustomerClicked);
    connect(cmbType, &QComboBox::activated, this, [this] {
        if (loading_) return;
        // Set before typeConfirmed(), because that call may open a message box, and code running
        // while it is up must already see that the type was chosen.
        typeChosen_ = true;
        typeConfirmed();
    });
}

// Besides the controls, this drops the keys of the loaded invoice, so no register row of an
// earlier Modify remains in loaded_.
void frmPA_Inquiry::clearModifyControls() {
    txtHistory->setPlainText(QString());
    txtHistory->setEnabled(false);
    chkALLHistory->setChecked(false);
    chkALLHistory->setEnabled(false);
    chkCost->setChecked(false);
    chkCost->setEnabled(false);
    chkApplyPaymentCustomer->setChecked(false);
    chkApplyPaymentCustomer->setEnabled(false);
    clearReceivableCustomer();
    loaded_ = ModifyValues();
}

// The supplier is taken from lcfilter_. A limit of 0 asks for all references, otherwise at most 18
// come back. The text is replaced, not added to, so the method can be called again for the longer
// list.
void frmPA_Inquiry::fillHistory(bool all) {
    const std::vector<std::string> references =
        supplierReferences(*session(), company_, toStd(lcfilter_), all ? 0 : kHistoryLimit);
    QStringList lines;
    for (const std::string& r : references) lines << toQt(r);
    txtHistory->setPlainText(lines.join('\n'));
    txtHistory->setEnabled(true);
}

void frmPA_Inquiry::chkALLHistory_click() {
    if (state_ != State::Add) return;
    fillHistory(true);
    // Works one way: once the full list is shown the box is locked, and the short list does not
    // come back for this invoice.
    chkALLHistory->setEnabled(false);
}

// The check box serves as a push button. It is unticked at once, on every path, and then Add is
// started for the supplier in lastfilter_. When that code is no longer a supplier, startAdd()
// itself returns the screen to Idle, so its result is not examined here.
void frmPA_Inquiry::chkCopy_click() {
    chkCopy->setChecked(false);
    if (state_ != State::Idle) return;
    // Nothing remembered, or the last look-up abandoned: idle.
    if (lastfilter_.trimmed().isEmpty() || lastfilter_ == kLookupExit) return;
    startAdd(lastfilter_);
}

void frmPA_Inquiry::cmdDelete_click() {
    if (state_ != State::Idle) return;
    stepAside([&] { DoForm(context(), "misc/pa3a_frm"); });
    enterIdle();
}

// Inquire and Modify share the selector misc/pa3b_frm and differ only in the mode text handed to
// it and the state given to loadPicked(). A selector closed without a pick changes nothing, since
// loadPicked() returns early.
void frmPA_Inquiry::cmdInquire_click() {
    if (state_ != State::Idle) return;
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("Inquire"));
        chosen = DoForm(context(), "misc/pa3b_frm", mode);
    });
    loadPicked(chosen.toString(), State::Inquire);
}

void frmPA_Inquiry::cmdModify_click() {
    if (state_ != State::Idle) return;
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("Modify"));
        chosen = DoForm(context(), "misc/pa3b_frm", mode);
    });
    loadPicked(chosen.toString(), State::Modify);
}

// Loads in a fixed order: parse the pick, collect percentages and terms, fetch the invoice, and
// only then change state_ and the boxes. Both early returns lie before that change, so a missing
// pick or invoice leaves the screen Idle.
void frmPA_Inquiry::loadPicked(const QString& result, State mode) {
    const InvoicePick pick = parseInvoicePick(toStd(result));
    if (pick.registerRecno == 0) return;
    const framework::AppGlobals& g = app()->globals();
    InvoiceFigures percents;
    // Inquire passes on the percentages now standing in the boxes; Modify replaces the tax
    // percentages below with those of the invoice's supplier.
    readFigures();
    percents = figures_;
    InvoiceTerms terms;
    if (mode == State::Modify) {
        // The supplier's terms and rates serve the recalculations of Modify.
        std::optional<Supplier> s;
        if (!pick.supplier.empty()) {
            try {
                s = find_supplier(*session(), company_, pick.supplier);
            } catch (const PayableError&) {
            }
        }
        // Zeroed first so that an invoice whose supplier is blank or cannot be found still opens,
        // with 0 percent taxes and empty terms instead of figures left from the boxes.
        percents.gstPercent = percents.pstPercent = percents.itcPercent = Decimal();
        if (s) {
            const TaxRates rates = invoiceTaxRates(*s, toStd(g.gccountry));
            percents.gstPercent = rates.gst;
            percents.pstPercent = rates.pst;
            percents.itcPercent = rates.itc;
            terms = {s->terms, s->termsOnDay, s->discountDays, s->discountPercent};
        }
    }
    const std::optional<ShownInvoice> shown =
        shownInvoice(*session(), pick, percents, toStd(g.gcprovince));
    if (!shown) return;
    const RegisterRow& r = shown->stored;
    // Raised while the boxes are filled, so that handlers which test the flag do not take these
    // values for the clerk's entries.
    loading_ = true;
    state_ = mode;
    terms_ = terms;
    lblMode->setCaption(mode == State::Modify ? "[MODIFY]" : "[INQUIRE]");
    setWindowTitle(windowTitle() + " - " + toQt(pick.name));
    txtCustNo->setValue(Value::character(pick.supplier));
    lblName->setCaption("(" + toQt(pick.supplier) + ") " + toQt(pick.name));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
        w->setVisible(false);
    cmdSave->setEnabled(false);
    chkCopy->setEnabled(false);
    cmdExit->setCaption("Accept");
    txtPA302->setValue(Value::character(r.control));
    cmbType->setValue(toQt(shown->type));
    txtReference->setValue(Value::character(shown->reference));
    cmbPA310->setValue(toQt(r.currency));
    cmbPA311->setValue(toQt(r.province));
    txtPA3B6->setValue(Value::character(r.job));
    txtNumber->setValue(Value::character(r.cheque));
    txtCard->setValue(Value::character(r.card));
    txtExpiry->setValue(Value::character(r.cardExpiry));
    txtDesc->setValue(Value::character(r.description));
    cmbBank->setValue(toQt(r.bank));
    cmbCard->setValue(toQt(r.cardAccount));
    txtPA303->setValue(Value::date(r.date));
    figures_ = shown->figures;
    overrides_ = AmountOverrides();
    // Discount, GST, PST and ITC start out marked as overridden, because they are stored amounts
    // of an existing invoice and not results of the current percentages.
    overrides_.discount = overrides_.gst = overrides_.pst = overrides_.itc = true;
    fill_ = PercentFill();
    // The distribution may change only in Modify and only while the register row is not posted.
    // Inquire, or a posted invoice in either mode, keeps accounts, amounts and VINs locked.
    const bool opened = mode == State::Modify && r.posted.empty();
    for (int n = 1; n <= kDistributionLines; ++n) {
        EntryLine& l = lines_.lines[size_t(n - 1)];
        const DistributionEntry& e = r.line(n);
        l = EntryLine();
        l.account = e.account;
        l.vin = e.vin;
        const bool hasAccount = !e.account.empty();
        l.amountEnabled = opened && hasAccount;
        l.vehicleEnabled = opened && hasAccount && n <= kVehicleLines;
    }
    lines_.runOnce = false;
    loading_ = false;
    // Both figures_ and lines_ must be complete before they are shown, or the boxes would display
    // part of the previous invoice.
    showFigures();
    showLines();
    loading_ = true;
    for (ccombobox* box : lineAccounts) box->setEnabled(opened);
    if (mode == State::Modify) {
        // These header boxes open in Modify even for a posted invoice. The job box, handled after
        // them, follows the stricter rule of the distribution lines.
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtReference, txtPA303, cmbPA310, cmbPA311, txtDueDate,
                                             txtDiscountDate, txtPer4, txtPA327})
            w->setEnabled(true);
        txtPA3B6->setEnabled(opened);
    }
    loading_ = false;
    // A flag left from an earlier entry would make accept() refuse this invoice.
    duplicate_ = false;
    // Keeps what identifies the invoice apart from the boxes, so accept() writes to the row that
    // was loaded. loadedPosted records whether it was posted at that moment.
    loaded_ = ModifyValues();
    loaded_.company = company_;
    loaded_.registerRecno = pick.registerRecno;
    loaded_.supplier = r.supplier;
    loaded_.control = r.control;
    loaded_.loadedPosted = !r.posted.empty();
    loaded_.kind = shown->kind;
    if (mode == State::Modify) txtReference->setFocus();
}

// Inquire goes straight to enterIdle(). In Modify the screen becomes idle only after the write
// returns; a refusal or an error leaves the clerk's changes in the boxes for another try.
void frmPA_Inquiry::accept() {
    if (state_ == State::Modify) {
        // While a duplicate reference stands Accept refuses, as Save does.
        if (duplicate_) {
            txtReference->setFocus();
            return;
        }
        // Terms and line amounts below come from figures_, so the boxes must be read into it
        // first.
        readFigures();
        // Works on a copy: after a failed write loaded_ still holds just the invoice's keys.
        ModifyValues v = loaded_;
        v.date = boxDate(txtPA303);
        v.currency = toStd(cmbPA310->value().trimmed());
        v.province = toStd(cmbPA311->value().trimmed());
        v.reference = textOf(txtReference);
        v.due = boxDate(txtDueDate);
        v.discountDate = boxDate(txtDiscountDate);
        v.termsPercent = figures_.termPercent;
        v.termsAmount = figures_.termDiscount;
        v.job = textOf(txtPA3B6);
        for (int n = 1; n <= kDistributionLines; ++n) {
            const EntryLine& l = lines_.lines[size_t(n - 1)];
            v.lines[size_t(n - 1)] = {l.account, figures_.lines[size_t(n - 1)],
                                      n <= kVehicleLines ? l.vin : ""};
        }
        ModifyOutcome outcome = ModifyOutcome::NotFound;
        try {
            outcome = accept_modify(*session(), v);
        } catch (const PayableError& e) {
            messages().messageBox(toQt(std::string("THE INVOICE WAS NOT CHANGED:\n") + e.what()),
                                  mb::kOk | mb::kExclamation, "Warning");
            return;
        } catch (const db::DbError& e) {
            messages().messageBox(toQt(std::string("THE INVOICE WAS NOT CHANGED:\n") + e.what()),
                                  mb::kOk | mb::kExclamation, "Warning");
            return;
        }
        // The write went through for the header alone, so the clerk is told before the screen is
        // cleared.
        if (outcome == ModifyOutcome::HeaderOnly)
            messages().messageBox(toQt(postedMeanwhileMessage(v.control)),
                                  mb::kOk | mb::kInformation, "Warning");
    }
    enterIdle();
}

}  // namespace torq::payables::ui
