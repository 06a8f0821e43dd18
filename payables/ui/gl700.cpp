// The direct cheque screen: its layout, the payee books, the date, period
// and year boxes, the balance and VOID, the customer box, the supplier's
// default split and the vehicle checks, and the history buttons.
#include "payables/ui/gl700.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/integration_record.h"
#include "payables/payment_entry.h"
#include "payables/supplier_rules.h"
#include "payables/ui/gl700_print.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/noncustomer_entry.h"
#include "receivables/receipt_entry_list.h"
#include "shell/counters.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"
#include "shell/ui/messageboxhalvex.h"
#include "vehicles/vehicle_status.h"

namespace torq::payables::ui {

using namespace framework::ui;
using ledger::ui::chooseCode;
using ledger::ui::codeOf;
namespace mb = framework::mb;

namespace {

constexpr int kCostOption = 4;
constexpr int kTodayOption = 93;
enum Book { kSupplierFile = 1, kCustomerFile = 2, kEmployeeFile = 3, kOther = 4 };

constexpr auto* s = &toStd;
constexpr auto* q = &toQt;
std::string trimmed(const std::string& text) {
    return std::string(utf8::trim(text));
}
// What a picker handed back as a text ("" for none).
std::string textOf(const QVariant& back) {
    return back.typeId() == QMetaType::QString ? trimmed(s(back.toString())) : std::string();
}
// What a picker handed back as a record number (0 for none).
long long recnoOf(const QVariant& back) {
    if (back.typeId() == QMetaType::Bool || !back.isValid()) return 0;
    bool ok = false;
    const long long n = back.toLongLong(&ok);
    return ok ? n : 0;
}
// The form that the next step of the cheque fills; until then its notice.
void notAvailable(gl700_frm& form, const char* what) {
    framework::reportFormNotAvailable(what, form.context().messageService());
}

}  // namespace

gl700_frm::gl700_frm(const FormContext& context, QVariant*)
    : BankEntryForm(context, {.costOption = kCostOption,
                              .blankAccountOnClear = true,
                              .acceptNeedsPayee = true,
                              .emptyListBalances = true,
                              .keepEditButtons = true}) {
    setWindowTitle("Check Printing");
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const auto button = makeButton;
    printCheque = [](gl700_frm& f) { printDirectCheque(f); };

    QGroupBox* payer = payerBox;
    Optiongroup1 = named(new coptiongroup(payer), "Optiongroup1");
    for (const char* book : {"Supplier File", "Customer File", "Employee File", "Other"})
        Optiongroup1->addButton(book);
    chkAddMasterFile = named(new ccheckbox("ADD Record to Master File (Name, Address etc.)", payer),
                             "chkAddMasterFile");
    chkPreviousYear = named(new ccheckbox("PREVIOUS FISCAL YEAR", payer), "chkPreviousYear");
    chkFutureYear = named(new ccheckbox("FUTURE FISCAL YEAR", payer), "chkFutureYear");
    txtMemo = named(new ctextbox(payer), "txtMemo");
    txtMemo->setValueType(Type::Character, 60);
    chkVOID = named(new ccheckbox("VOID", payer), "chkVOID");
    chkApplyPaymentCustomer =
        named(new ccheckbox("Apply PAYMENT to CUSTOMER ACCOUNT in RECEIVABLES", payer),
              "chkApplyPaymentCustomer");
    lblRECaccount = named(new clabel("", payer), "lblRECaccount");
    txtRECaccount = named(new ctextbox(payer), "txtRECaccount");
    txtRECaccount->setValueType(Type::Character, 10);
    txtRECaccount->setVisible(false);
    // The four books stand two by two, and the rows of each column close
    // together, so that the whole cheque keeps to the height of a screen 768
    // high.
    {
        delete Optiongroup1->layout();
        auto* books = new QGridLayout(Optiongroup1);
        for (int n = 1; n <= Optiongroup1->buttonCount(); ++n)
            books->addWidget(Optiongroup1->button(n), (n - 1) / 2, (n - 1) % 2);
    }
    for (QLayout* column :
         {static_cast<QLayout*>(payerGrid), entryBox->layout(), vehicleBox->layout()})
        if (auto* grid = qobject_cast<QGridLayout*>(column)) grid->setVerticalSpacing(2);
    {
        QGridLayout* l = payerGrid;
        l->addWidget(Optiongroup1, 0, 0, 1, 5);
        l->addWidget(new clabel("Pay", payer), 1, 0);
        l->addWidget(txtName, 1, 1, 1, 3);
        l->addWidget(cmdSearch, 1, 4);
        const auto caption = [&](const char* text, QWidget* box, int row) {
            auto* label = new clabel(text, payer);
            label->setBuddy(box);
            l->addWidget(label, row, 0);
        };
        caption("Address", txtAddr1, 2);
        l->addWidget(txtAddr1, 2, 1, 1, 3);
        l->addWidget(txtAddr2, 3, 1, 1, 3);
        caption("City", txtCity, 4);
        l->addWidget(txtCity, 4, 1);
        l->addWidget(cmbProv, 4, 2);
        l->addWidget(cmbCountry, 4, 3);
        caption("Postal Code/ZIP", txtPostal, 5);
        l->addWidget(txtPostal, 5, 1);
        l->addWidget(chkAddMasterFile, 6, 0, 1, 5);
        l->addWidget(new clabel("Date", payer), 7, 0);
        l->addWidget(txtDate, 7, 1);
        l->addWidget(new clabel("Period", payer), 8, 0);
        l->addWidget(spn_period, 8, 1);
        l->addWidget(lbl_period, 8, 2);
        l->addWidget(chkPreviousYear, 9, 1, 1, 2);
        l->addWidget(chkFutureYear, 9, 3, 1, 2);
        l->addWidget(new clabel("Bank", payer), 10, 0);
        l->addWidget(cmbBank, 10, 1, 1, 3);
        l->addWidget(new clabel("Currency", payer), 11, 0);
        l->addWidget(cmbCurrency, 11, 1);
        l->addWidget(new clabel("Check No.", payer), 12, 0);
        l->addWidget(txtCheque, 12, 1);
        l->addWidget(chkVOID, 12, 2);
        l->addWidget(new clabel("Check Amount", payer), 13, 0);
        l->addWidget(txtTotalAmt, 13, 1);
        l->addWidget(new clabel("Memo", payer), 14, 0);
        l->addWidget(txtMemo, 14, 1, 1, 4);
        l->addWidget(chkApplyPaymentCustomer, 15, 0, 1, 5);
        l->addWidget(lblRECaccount, 16, 1, 1, 4);
    }

    txtBalance = named(new clabel("$0.00", listingBox), "txtBalance");
    if (auto* l = qobject_cast<QVBoxLayout*>(listingBox->layout())) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new clabel("BALANCE", listingBox));
        row->addWidget(txtBalance);
        l->addLayout(row);
    }
    cmbCopies = named(new QComboBox(this), "cmbCopies");
    cmbCopies->setAccessibleName("[ NO.COPIES TO PRINT ]");
    cmbCopies->addItem("ONE COPY", "1");
    cmbCopies->addItem("MULTIPLE COPIES", "*");
    cmdPrint = button(this, "Save", "cmdPrint");
    cmdPreview = button(this, "Print", "cmdPreview");
    cmdHistory = button(this, "DISPLAY & REPRINT\nHISTORY CHECKS", "cmdHistory");
    cmdRemove = button(this, "REVERSE & VOID\nHISTORY CHECKS", "cmdRemove");
    cmdRegister = button(this, "PRINT REGISTER OF\nHISTORY CHECKS", "cmdRegister");
    cmdExit = button(this, "Re-Start", "cmdExit");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new clabel("[ NO.COPIES TO PRINT ]", this));
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCopies, cmdPreview, cmdPrint, cmdHistory,
                                                      cmdRemove, cmdRegister, cmdExit})
        bottom->addWidget(w);
    placeBoxes(bottom);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearchClick(); });
    connect(Optiongroup1, &coptiongroup::valueChanged, this, [this] { optionChosen(); });
    connect(chkAddMasterFile, &QCheckBox::clicked, this, [this] { chkAddMasterFileClick(); });
    connect(chkPreviousYear, &QCheckBox::clicked, this, [this] { yearClick(chkPreviousYear); });
    connect(chkFutureYear, &QCheckBox::clicked, this, [this] { yearClick(chkFutureYear); });
    connect(chkVOID, &QCheckBox::clicked, this, [this] { chkVOIDClick(); });
    connect(chkApplyPaymentCustomer, &QCheckBox::clicked, this,
            [this] { chkApplyPaymentCustomerClick(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { saveCheque(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { printCheque(*this); });
    connect(cmdHistory, &QPushButton::clicked, this,
            [this] { stepAside([&] { DoForm(this->context(), "misc/gl720"); }); });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { stepAside([&] { DoForm(this->context(), "misc/gl730"); }); });
    connect(cmdRegister, &QPushButton::clicked, this,
            [this] { stepAside([&] { DoForm(this->context(), "misc/gl721"); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    txtDate->valid = [this](ctextbox&) { return dateLeft(); };
    txtDate->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtDate, &QWidget::customContextMenuRequested, this, [this] {
        const Date chosen = shell::ui::calc_dt::pick(this->context(), txtName->text());
        if (!chosen.isEmpty()) txtDate->setValue(Value::date(chosen));
        txtDate->setFocus();
    });
    txt104->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txt104, &QWidget::customContextMenuRequested, this, [this] {
        const Decimal amount = shell::ui::calc_frm::pick(this->context(), txtName->text());
        if (!amount.isZero()) txt104->setValue(Value::numeric(amount.rounded(2)));
        txt104->setFocus();
    });
    // Choosing a book or ticking a year is no edit of the cheque.
    for (QWidget* w : std::initializer_list<QWidget*>{Optiongroup1, chkPreviousYear, chkFutureYear,
                                                      spn_period, cmbBank})
        notAnEdit(w);

    // Tab runs as the screen reads: the payee and the cheque, the line
    // boxes and their buttons, the vehicle block, then the bottom row. The
    // line list is chosen with the mouse.
    lstResults->setFocusPolicy(Qt::ClickFocus);
    std::vector<QWidget*> chain;
    for (int i = 1; i <= Optiongroup1->buttonCount(); ++i) chain.push_back(Optiongroup1->button(i));
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtName, cmdSearch, txtAddr1, txtAddr2, txtCity, cmbProv, cmbCountry, txtPostal,
             chkAddMasterFile, txtDate, spn_period, chkPreviousYear, chkFutureYear, cmbBank,
             cmbCurrency, txtCheque, chkVOID, txtTotalAmt, txtMemo, chkApplyPaymentCustomer,
             cmb103, txt102, txt110, txt104, cmdNew, cmdAccept, cmdCancel, cmdModify, cmdDelete,
             txtAmt1, chkCost})
        chain.push_back(w);
    for (size_t i = 0; i < txtVIN.size(); ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtVIN[i], Command[i], txtAMOUNT[i]})
            chain.push_back(w);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCopies, cmdPreview, cmdPrint, cmdHistory,
                                                      cmdRemove, cmdRegister, cmdExit})
        chain.push_back(w);
    for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

gl700_frm::~gl700_frm() {
    // A form destroyed with the focus in a box takes the focus out of it
    // while its parts are already gone: leaving the box then checks nothing.
    for (ctextbox* box : std::initializer_list<ctextbox*>{txtDate, txtTotalAmt, txt110})
        box->valid = nullptr;
    for (ctextbox* box : txtVIN) box->valid = nullptr;
}

bool gl700_frm::Init() {
    if (!BankEntryForm::Init()) return false;
    db::Session* data = session();
    const framework::AppGlobals& g = app()->globals();
    setRetVal(q(lcexit));
    if (!cheque_banks_named(*data, company_)) {
        messages().messageBox("Banks required to be defined in Integration File", mb::kOk, {});
        return false;
    }
    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(*data, company_);
    vehicleAccounts_ = {integration->account("gl530"), integration->account("gl531"),
                        integration->account("gl532"), integration->account("gl570"),
                        integration->account("gl510"), integration->account("gl511"),
                        integration->account("gl513")};

    for (const PaymentChoice& b : payment_bank_choices(*data, company_))
        cmbBank->addItem(q(b.code + "  " + b.name), q(b.code));
    chooseCode(cmbBank, receivables::remembered_account(*data, company_, kChequeBankKey));
    connect(cmbBank, &QComboBox::activated, this, [this] {
        receivables::remember_account(*session(), company_, kChequeBankKey, codeOf(cmbBank));
    });

    for (const auto& a : receivables::noncustomer_account_choices(*data, company_))
        cmb103->addItem(q(a.account + "  " + a.description), q(a.account));
    cmb103->addItem(QString(), QString());
    cmb103->setCurrentIndex(cmb103->count() - 1);

    for (const auto& c : receivables::noncustomer_currency_choices(*data, company_)) {
        cmbCountry->addItem(q(c.account + "  " + c.description), q(c.account));
        cmbCurrency->addItem(q(c.account + "  " + c.description), q(c.account));
    }
    cmbCountry->setCurrentIndex(-1);
    chooseCode(cmbCurrency, trimmed(s(g.gccountry)));

    Optiongroup1->setValue(kSupplierFile);
    const int current = integration->currentPeriod;
    spn_period->setValue(current >= 1 && current <= 12 ? current : 1);
    calc_gl_period();
    std::optional<Date> date;
    if (!g.companyHas(kTodayOption)) date = remembered_cheque_date(*data, company_);
    // A date box left empty last time remembers no date: today is offered.
    txtDate->setValue(Value::date(date && !date->isEmpty() ? *date : Date::today()));

    chkCost->setChecked(false);
    chkCost->setEnabled(costOn_);
    txtCheque->setText(QString::number(shell::chequeCounter(*data, company_)));
    recall_totals();
    watchEdits();
    return true;
}

bool gl700_frm::QueryUnload() {
    return isReleased() || mayDropEdits();
}

// --- payee ----------------------------------------------------------------------------------

void gl700_frm::fillPayee(const PayeeAddress& p) {
    txtName->setText(q(p.name));
    txtAddr1->setText(q(p.address1));
    txtAddr2->setText(q(p.address2));
    txtCity->setText(q(p.city));
    readProvinces();
    chooseCode(cmbProv, trimmed(p.province));
    chooseCode(cmbCountry, trimmed(p.country));
    txtPostal->setText(q(p.postal));
    noteEdit();
}

void gl700_frm::cmdSearchClick() {
    std::optional<PayeeAddress> payee;
    std::string supplier;
    db::Session& data = *session();
    switch (Optiongroup1->value()) {
        case kSupplierFile:
        case kCustomerFile: {
            const bool suppliers = Optiongroup1->value() == kSupplierFile;
            std::string picked;
            stepAside([&] {
                QVariant mode = QString("GL-CHEQUES");
                picked = textOf(DoForm(context(), suppliers ? "su_srch" : "cu_srch", mode));
            });
            if (picked.empty() || picked == "EXIT") break;
            if (suppliers) {
                payee = payee_of_supplier(data, company_, picked);
                if (payee) supplier = picked;
            } else if (const auto c = receivables::payer_of_customer(data, company_, picked)) {
                payee = PayeeAddress{c->name,     c->address1, c->address2, c->city,
                                     c->province, c->country,  c->postal};
            }
            break;
        }
        case kEmployeeFile:
            payee = payee_of_employee(data, recnoOf(DoForm(context(), "misc/py_srch")));
            break;
        case kOther:
            payee = payee_of_book(data, company_, recnoOf(DoForm(context(), "misc/su_extra")));
            break;
        default:
            break;
    }
    if (!payee) {
        txtName->setFocus();
        return;
    }
    fillPayee(*payee);
    if (!supplier.empty()) lcsupplier = supplier;
    cmdHistory->setEnabled(false);
    txtDate->setFocus();
}

void gl700_frm::optionChosen() {
    const int book = Optiongroup1->value();
    if (book == kCustomerFile || book == kEmployeeFile) chkAddMasterFile->setChecked(false);
}

void gl700_frm::chkAddMasterFileClick() {
    const int book = Optiongroup1->value();
    if (book != kSupplierFile && book != kOther) chkAddMasterFile->setChecked(false);
}

// --- date, period and year ------------------------------------------------------------------

bool gl700_frm::dateLeft() {
    const std::optional<Value> v = txtDate->value();
    const Date date = v ? v->asDate() : Date();
    if (!date.isEmpty() && !paymentDateAccepted(date, Date::today(), s(app()->globals().gcid)))
        return false;
    remember_cheque_date(*session(), company_, date);
    return true;
}

void gl700_frm::yearClick(ccheckbox* ticked) {
    if (ticked->isChecked())
        (ticked == chkPreviousYear ? chkFutureYear : chkPreviousYear)->setChecked(false);
    calc_gl_period();
}

std::string gl700_frm::yearCode() const {
    if (chkPreviousYear->isChecked()) return "LY";
    if (chkFutureYear->isChecked()) return "FY";
    return "CY";
}

// --- totals and VOID ------------------------------------------------------------------------

void gl700_frm::setPostingEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdPreview, cmbCopies})
        w->setEnabled(on);
}

bool gl700_frm::postingAllowed(bool balanced) const {
    return balanced || chkVOID->isChecked();
}

void gl700_frm::showBalance(const Decimal& lines, const Decimal& amount) {
    const Decimal difference = (amount - lines).rounded(2);
    txtBalance->setText(q("$" + (difference < Decimal() ? -difference : difference).toString(2)));
    txtBalance->setStyleSheet(lines > amount ? "color: red;" : "color: black;");
}

bool gl700_frm::needsNumberAndBank() {
    const auto warn = [this](const char* text) {
        messages().messageBox(text, mb::kOk + mb::kExclamation, "Warning");
    };
    if (trimmed(s(txtCheque->text())).empty()) {
        warn("Check Number field must be filled out before proceeding");
        return false;
    }
    if (codeOf(cmbBank).empty()) {
        warn("Bank field must be filled out before proceeding");
        return false;
    }
    return true;
}

void gl700_frm::chkVOIDClick() {
    if (chkVOID->isChecked()) {
        if (!needsNumberAndBank()) {
            chkVOID->setChecked(false);
            return;
        }
        setPostingEnabled(true);
        return;
    }
    recall_totals();
}

void gl700_frm::chkApplyPaymentCustomerClick() {
    applyToAccount(chkApplyPaymentCustomer, txtRECaccount, lblRECaccount, "cu_srch", "AR-RECEIPT",
                   [this](const std::string& number) -> std::optional<std::string> {
                       const auto c = receivables::payer_of_customer(*session(), company_, number);
                       if (!c) return std::nullopt;
                       return c->name;
                   });
}

void gl700_frm::cmdExitClick() {
    // The screen closes and its opener opens a fresh one: to the clerk the
    // cheque starts again.
    if (!mayDropEdits("Discard this cheque and start a new one?")) return;
    lcexit = "INIT";
    setRetVal(q(lcexit));
    release();
}

// --- the save -------------------------------------------------------------------------------

DirectChequeValues gl700_frm::chequeValues() const {
    const framework::AppGlobals& g = app()->globals();
    DirectChequeValues v;
    v.company = company_;
    v.userId = trimmed(s(g.gcid));
    v.dealerType = trimmed(s(g.gcdealertype));
    v.vehicleInventory = s(g.gcvehicleinventory);
    const std::optional<Value> date = txtDate->value();
    v.date = date ? date->asDate() : Date();
    v.period = spn_period->value();
    v.previousYear = chkPreviousYear->isChecked();
    v.futureYear = chkFutureYear->isChecked();
    v.bank = codeOf(cmbBank);
    v.currency = codeOf(cmbCurrency);
    v.cheque = trimmed(s(txtCheque->text()));
    v.amount = framework::ui::boxDecimal(txtTotalAmt).rounded(2);
    v.payee = {trimmed(s(txtName->text())), s(txtAddr1->text()), s(txtAddr2->text()),
               s(txtCity->text()),          codeOf(cmbProv),     codeOf(cmbCountry),
               s(txtPostal->text())};
    v.memo = s(txtMemo->text());
    for (const Line& l : tmp_listing) v.lines.push_back({l.t103, l.t102, l.t110, l.t104});
    v.supplier = lcsupplier;
    v.voided = chkVOID->isChecked();
    v.toCustomer = chkApplyPaymentCustomer->isChecked();
    v.customer = trimmed(s(txtRECaccount->text()));
    v.costOption = costOn_;
    v.applyLines = chkCost->isChecked();
    for (size_t i = 0; i < txtVIN.size(); ++i)
        v.vehicles.push_back({s(txtVIN[i]->text()), framework::ui::boxDecimal(txtAMOUNT[i])});
    v.vehicleAccounts = vehicleAccounts_;
    v.addToMasterFile = chkAddMasterFile->isChecked();
    v.book = static_cast<PayeeBook>(Optiongroup1->value());
    return v;
}

void gl700_frm::showMessage(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), q(m.text), m.icon, q(m.title));
        return;
    }
    messages().messageBox(q(m.text), mb::kOk + m.icon, q(m.title));
}

bool gl700_frm::saveCheque() {
    const DirectChequeValues v = chequeValues();
    DirectChequeResult saved;
    try {
        saved = save_direct_cheque(*session(), v, [this](const ledger::LedgerMessage& m) {
            return messages().messageBox(q(m.text), mb::kYesNo + m.icon + mb::kDefaultSecond,
                                         q(m.title)) == mb::kAnswerYes;
        });
    } catch (const std::exception& e) {
        messages().messageBox(q(e.what()), mb::kOk + mb::kStop, "Warning");
        return false;
    }
    for (const ledger::LedgerMessage& m : saved.messages) showMessage(m);
    if (saved.outcome != DirectChequeOutcome::Saved && saved.outcome != DirectChequeOutcome::Voided)
        return false;
    QString said;
    if (saved.outcome == DirectChequeOutcome::Voided)
        said = QString("Check %1 recorded as void.").arg(q(v.cheque));
    else if (saved.queued)
        said = QString("Check of %1 queued for printing, posted in batch %2.")
                   .arg(q(v.amount.toString(2)), q(saved.batchNumber));
    else
        said = QString("Check %1 of %2 recorded, posted in batch %3.")
                   .arg(q(v.cheque), q(v.amount.toString(2)), q(saved.batchNumber));
    // A name typed under "Supplier File" is paid as a one-time payee: the
    // clerk hears that it was no supplier of the file.
    if (saved.outcome == DirectChequeOutcome::Saved && v.book == PayeeBook::Supplier &&
        v.supplier.empty() && !v.addToMasterFile)
        said += QString(" %1 is not on the supplier file: paid as a one-time payee.")
                    .arg(q(v.payee.name));
    tmp_listing.clear();
    refreshListing();
    recall_totals();
    lcexit = "INIT";
    setRetVal(q(lcexit));
    // Said as the screen closes, and kept as it opens afresh for the next
    // cheque.
    keepNote(said);
    release();
    return true;
}

// --- supplier split and vehicles ------------------------------------------------------------

bool gl700_frm::openingLines() {
    if (lnseqno != 0 || lcsupplier.empty()) return false;
    const std::optional<Supplier> supplier = find_supplier(*session(), company_, lcsupplier);
    if (!supplier) return false;
    const std::array<DefaultLine, 5> defaults = defaultDistribution(*supplier);
    if (!hasDefaultAccounts(defaults)) return false;
    QVariant given = QStringList{q(std::string(kSplitDescriptionWidth, ' ')),
                                 q(std::string(kSplitControlWidth, ' '))};
    const QVariant back = DoForm(context(), "GL700x", given);
    const std::optional<SplitHeading> heading =
        readGl700xText(back.typeId() == QMetaType::QString ? s(back.toString()) : std::string());
    if (!heading) return false;
    lcrecall1 = heading->description;
    const std::vector<SplitLine> split =
        default_split(defaults, framework::ui::boxDecimal(txtTotalAmt).rounded(2),
                      heading->description, heading->control, lnseqno + 1);
    for (const SplitLine& l : split) {
        Line line;
        line.t103 = trimmed(l.account);
        line.t102 = l.description;
        line.t110 = trimmed(l.control);
        line.t104 = l.amount;
        appendLine(line);
        if (costOn_ && !chkCost->isChecked() && fillsVehicleLine(line.t103) &&
            stockStatus(line.t110) == 'A')
            fillFreeVehicleLine(line.t110, line.t104);
    }
    return !split.empty();
}

char gl700_frm::stockStatus(const std::string& text) {
    return vehicles::vehicle_status_by_stock(*session(), company_,
                                             s(app()->globals().gcvehicleinventory), text);
}

bool gl700_frm::fillsVehicleLine(const std::string& account) const {
    return vehicleAccounts_.isInventory(account);
}

bool gl700_frm::asksAcv(const std::string& account) const {
    return vehicleAccounts_.isVehicleAccount(account);
}

std::string gl700_frm::pickedStockNumber(const std::string& picked) {
    return receivables::picked_stock_number(*session(), s(app()->globals().gcvehicleinventory),
                                            picked);
}

bool gl700_frm::vinLeft(int i) {
    ctextbox* box = txtVIN[size_t(i)];
    const char status = vehicles::vehicle_status_by_vin(
        *session(), company_, s(app()->globals().gcvehicleinventory), s(box->text()));
    return vehicleAnswer(status, box);
}

void registerDirectChequeForm(FormRegistry& registry) {
    registry.add<gl700_frm>("misc/gl700");
}

void addDirectChequeScreen(shell::ScreenRegistry& screens) {
    screens.add(
        {"Accounting", "Direct Check Entry", 0, "MISC/GL700", shell::MenuFamily::Both, {}, {}});
}

}  // namespace torq::payables::ui
