// The non-customer receipt screen: layout, lists, the line box and its
// balance rule, the vehicle checks and pickers, and the posting buttons.
#include "receivables/ui/ar5b_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/integration_record.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/noncustomer_entry.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receipt_save.h"
#include "receivables/ui/ar5_receipt.h"
#include "receivables/ui/screen_text.h"
#include "shell/fiscal_calendar.h"
#include "shell/lookup_lists.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kBankKey = "032";
constexpr const char* kAccountKey = "033";
constexpr int kCostOption = 5;
// The bank fields of the integration record, in the order the list takes them.
constexpr const char* kBankFields[] = {"gl576", "gl503", "gl524", "gl525", "gl504",
                                       "gl526", "gl527", "gl544", "gl545", "gl546"};

using screen::decimalOf;
using screen::q;
using screen::s;
using screen::trimmed;
// The amount as the list shows it: two decimals, right-aligned in 13.
std::string listed(const Decimal& amount) {
    std::string text = amount.rounded(2).toString(2);
    if (text.size() < 13) text.insert(0, 13 - text.size(), ' ');
    return text;
}
// The code of a combo box entry (its data), or its text.
std::string codeOf(const QComboBox* box) {
    const QVariant data = box->currentData();
    return trimmed(s(data.isValid() ? data.toString() : box->currentText()));
}
void choose(QComboBox* box, const std::string& code) {
    box->setCurrentIndex(code.empty() ? -1 : box->findData(q(code)));
}

}  // namespace

gl700_frm::gl700_frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("gl700_frm");
    setWindowTitle("Non-Customer Receipt");
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const auto text = [&](QWidget* parent, const char* name, int width, const char* tip = nullptr) {
        auto* box = named(new ctextbox(parent), name);
        box->setValueType(Type::Character, width);
        if (tip) box->setToolTip(tip);
        return box;
    };
    const auto amount = [&](QWidget* parent, const char* name, int width = 13) {
        auto* box = named(new ctextbox(parent), name);
        box->setValueType(Type::Numeric, width, 2);
        box->setValue(Value::numeric(Decimal()));
        return box;
    };
    const auto button = [&](QWidget* parent, const char* caption, const char* name) {
        auto* b = named(new ccommandbutton(caption, parent), name);
        b->setAutoDefault(false);
        return b;
    };

    // The payer and the receipt.
    auto* payer = new QGroupBox(this);
    txtDate = named(new ctextbox(payer), "txtDate");
    txtDate->setValueType(Type::Date);
    txtDate->setCentury(true);
    txtName = text(payer, "txtName", 60, "Name");
    txtAddr1 = text(payer, "txtAddr1", 40, "Address");
    txtAddr2 = text(payer, "txtAddr2", 40, "Address");
    txtCity = text(payer, "txtCity", 30, "City");
    cmbProv = named(new QComboBox(payer), "cmbProv");
    cmbProv->setToolTip("Province/State");
    cmbCountry = named(new QComboBox(payer), "cmbCountry");
    cmbCountry->setToolTip("Country");
    txtPostal = text(payer, "txtPostal", 10, "Postal Code/ZIP");
    cmdSearch = button(payer, "...", "cmdSearch");
    cmdSearch->setToolTip("Search");
    cmdSearch->setMaximumWidth(32);
    cmbBank = named(new QComboBox(payer), "cmbBank");
    txtCheque = text(payer, "txtCheque", 8);
    txtTotalAmt = amount(payer, "txtTotalAmt");
    cmbCurrency = named(new QComboBox(payer), "cmbCurrency");
    spn_period = named(new QSpinBox(payer), "spn_period");
    spn_period->setRange(1, 12);
    lbl_period = named(new clabel("", payer), "lbl_period");
    chkUpdateBankRec = named(
        new ccheckbox("Update Bank Reconciliation Directly and ByPass Bank Deposit", payer),
        "chkUpdateBankRec");
    chkUpdateBankRec->setToolTip("Update Bank Reconciliation");
    chkApplyPaymentSupplier =
        named(new ccheckbox("Apply RECEIPT to SUPPLIER ACCOUNT in PAYABLES", payer),
              "chkApplyPaymentSupplier");
    lblPAYaccount = named(new clabel("", payer), "lblPAYaccount");
    txtPAYaccount = text(payer, "txtPAYaccount", 5);
    txtPAYaccount->setVisible(false);
    {
        auto* l = new QGridLayout(payer);
        l->addWidget(new clabel("Date", payer), 0, 0);
        l->addWidget(txtDate, 0, 1);
        l->addWidget(new clabel("From", payer), 1, 0);
        l->addWidget(txtName, 1, 1, 1, 3);
        l->addWidget(cmdSearch, 1, 4);
        l->addWidget(txtAddr1, 2, 1, 1, 3);
        l->addWidget(txtAddr2, 3, 1, 1, 3);
        l->addWidget(txtCity, 4, 1);
        l->addWidget(cmbProv, 4, 2);
        l->addWidget(cmbCountry, 4, 3);
        l->addWidget(txtPostal, 5, 1);
        l->addWidget(new clabel("Bank", payer), 6, 0);
        l->addWidget(cmbBank, 6, 1, 1, 3);
        l->addWidget(new clabel("Check No.", payer), 7, 0);
        l->addWidget(txtCheque, 7, 1);
        l->addWidget(new clabel("Check Amount", payer), 8, 0);
        l->addWidget(txtTotalAmt, 8, 1);
        l->addWidget(new clabel("Currency", payer), 8, 2);
        l->addWidget(cmbCurrency, 8, 3);
        l->addWidget(new clabel("Period", payer), 9, 0);
        l->addWidget(spn_period, 9, 1);
        l->addWidget(lbl_period, 9, 2);
        l->addWidget(chkUpdateBankRec, 10, 0, 1, 5);
        l->addWidget(chkApplyPaymentSupplier, 11, 0, 1, 3);
        l->addWidget(lblPAYaccount, 11, 3, 1, 2);
    }

    // The G/L data entry box and the listing.
    auto* entry = new QGroupBox(" G/L Data Entry Box ", this);
    cmb103 = named(new QComboBox(entry), "cmb103");
    txt102 = text(entry, "txt102", 100);
    txt110 = text(entry, "txt110", 15);
    txt104 = amount(entry, "txt104");
    {
        auto* l = new QGridLayout(entry);
        l->addWidget(new clabel("G/L Account", entry), 0, 0);
        l->addWidget(cmb103, 0, 1, 1, 3);
        l->addWidget(new clabel("Description", entry), 1, 0);
        l->addWidget(txt102, 1, 1, 1, 3);
        l->addWidget(new clabel("Control No.", entry), 2, 0);
        l->addWidget(txt110, 2, 1);
        l->addWidget(new clabel("Amount", entry), 2, 2);
        l->addWidget(txt104, 2, 3);
        l->addWidget(new clabel("[ CREDIT ]", entry), 3, 3);
    }
    auto* listing = new QGroupBox(" G/L Transaction Listing ", this);
    lstResults = named(new QTreeWidget(listing), "lstResults");
    lstResults->setColumnCount(3);
    lstResults->setHeaderLabels({"Account", "Description", "Amount"});
    lstResults->setRootIsDecorated(false);
    lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lstResults->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    txtAmt1 = named(new ctextbox(listing), "txtAmt1");
    txtAmt1->setReadOnly(true);
    {
        auto* l = new QVBoxLayout(listing);
        l->addWidget(lstResults);
        l->addWidget(txtAmt1, 0, Qt::AlignRight);
    }

    // The vehicle cost box.
    auto* vehicles = new QGroupBox(" Application to Vehicle Cost ", this);
    chkCost = named(new ccheckbox("Application to Vehicle (ACV)", vehicles), "chkCost");
    {
        auto* l = new QGridLayout(vehicles);
        l->addWidget(chkCost, 0, 0, 1, 3);
        l->addWidget(new clabel("VIN# or STOCK No.", vehicles), 1, 0);
        l->addWidget(new clabel("Amount", vehicles), 1, 2);
        for (size_t i = 0; i < 7; ++i) {
            const std::string n = std::to_string(i + 1);
            txtVIN[i] = text(vehicles, ("txtVIN" + n).c_str(), 17);
            Command[i] = button(vehicles, "...", ("Command" + n).c_str());
            txtAMOUNT[i] = amount(vehicles, ("txtAMOUNT" + n).c_str(), 10);
            l->addWidget(txtVIN[i], int(i) + 2, 0);
            l->addWidget(Command[i], int(i) + 2, 1);
            l->addWidget(txtAMOUNT[i], int(i) + 2, 2);
            Command[i]->setMaximumWidth(32);
        }
        l->setRowStretch(9, 1);
    }

    cmbReceiptCopies = named(new QComboBox(this), "cmbReceiptCopies");
    cmbReceiptCopies->setAccessibleName("Copies");
    const char* copies[] = {"ONE COPY", "TWO COPIES", "THREE COPIES", "FOUR COPIES"};
    for (int i = 0; i < 4; ++i) cmbReceiptCopies->addItem(copies[i], QString::number(i + 1));
    cmdNew = button(this, "New", "cmdNew");
    cmdAccept = button(this, "Accept", "cmdAccept");
    cmdCancel = button(this, "Cancel", "cmdCancel");
    cmdModify = button(this, "Modify", "cmdModify");
    cmdDelete = button(this, "Delete", "cmdDelete");
    cmdPrint = button(this, "Update", "cmdPrint");
    cmdReceipt = button(this, "Receipt", "cmdReceipt");
    cmdPreview = button(this, "Receipt", "cmdPreview");
    cmdHistory = button(this, "HISTORY\nRECEIPTS", "cmdHistory");
    cmdRemove = button(this, "DELETE (reverse)\nRECEIPTS", "cmdRemove");
    cmdExit = button(this, "Exit", "cmdExit");

    auto* main = new QGridLayout(this);
    main->addWidget(payer, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->addWidget(entry);
    auto* lineButtons = new QHBoxLayout;
    for (ccommandbutton* b : {cmdNew, cmdAccept, cmdCancel, cmdModify, cmdDelete})
        lineButtons->addWidget(b);
    middle->addLayout(lineButtons);
    middle->addWidget(listing);
    main->addLayout(middle, 0, 1);
    main->addWidget(vehicles, 0, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new clabel("Company Signature", this));
    bottom->addStretch();
    bottom->addWidget(new clabel("COPIES", this));
    for (QWidget* w : std::initializer_list<QWidget*>{cmbReceiptCopies, cmdReceipt, cmdPreview,
                                                      cmdPrint, cmdHistory, cmdRemove, cmdExit})
        bottom->addWidget(w);
    main->addLayout(bottom, 1, 0, 1, 3);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAcceptClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModifyClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
    connect(cmdReceipt, &QPushButton::clicked, this, [this] { cmdReceiptClick(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreviewClick(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearchClick(); });
    connect(chkCost, &QCheckBox::clicked, this, [this] { chkCostClick(); });
    connect(chkApplyPaymentSupplier, &QCheckBox::clicked, this, [this] { supplierClick(); });
    connect(cmdHistory, &QPushButton::clicked, this,
            [this] { stepAside([&] { DoForm(this->context(), "misc/ar5y_frm"); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        stepAside([&] {
            QVariant kind = QString("*");
            DoForm(this->context(), "misc/ar5a_frm", kind);
        });
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    connect(spn_period, &QSpinBox::valueChanged, this, [this] { calc_gl_period(); });
    connect(txt102, &QLineEdit::returnPressed, this, [this] { descriptionEnter(); });
    txt110->valid = [this](ctextbox&) { return controlNumberLeft(); };
    txtTotalAmt->valid = [this](ctextbox&) {
        recall_totals();
        return true;
    };
    for (int i = 0; i < 7; ++i) {
        txtVIN[size_t(i)]->valid = [this, i](ctextbox&) {
            vinLeft(i);
            return true;
        };
        connect(Command[size_t(i)], &QPushButton::clicked, this, [this, i] { pickVehicle(i); });
    }
    output = screenReceiptOutput(this->context());
}

bool gl700_frm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = trimmed(s(g.gcdealercode));
    supervisor_ = framework::isSupervisor(g.gcid);
    option5_ = g.companyHas(kCostOption);

    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(*data, company_);
    bool anyBank = false;
    if (integration) {
        for (const char* field : kBankFields)
            if (!integration->account(field).empty()) anyBank = true;
        vehicleAccounts_ = {integration->account("gl530"), integration->account("gl531"),
                            integration->account("gl532"), integration->account("gl570"),
                            integration->account("gl506"), integration->account("gl507"),
                            integration->account("gl509")};
    }
    if (!anyBank) {
        messages().messageBox("Banks required to be defined in Integration File", mb::kOk, {});
        return false;
    }

    for (const AccountChoice& a : receipt_bank_choices(*data, company_))
        cmbBank->addItem(q(a.account + "  " + a.description), q(a.account));
    choose(cmbBank, remembered_account(*data, company_, kBankKey));
    if (cmbBank->currentIndex() >= 0) cmbBank->setFocusPolicy(Qt::ClickFocus);
    connect(cmbBank, &QComboBox::activated, this,
            [this] { remember_account(*session(), company_, kBankKey, codeOf(cmbBank)); });

    for (const AccountChoice& a : noncustomer_account_choices(*data, company_))
        cmb103->addItem(q(a.account + "  " + a.description), q(a.account));
    cmb103->addItem(QString(), QString());
    choose(cmb103, remembered_account(*data, company_, kAccountKey));
    connect(cmb103, &QComboBox::activated, this, [this] {
        const std::string account = codeOf(cmb103);
        remember_account(*session(), company_, kAccountKey, account);
        if (account.empty()) txt104->setValue(Value::numeric(Decimal()));
    });

    for (const QStringList& row :
         shell::fillLookupList(*data, shell::LookupList::Province, company_))
        cmbProv->addItem(row.value(1), row.value(0));
    for (const AccountChoice& c : noncustomer_currency_choices(*data, company_)) {
        cmbCountry->addItem(q(c.account), q(c.account));
        cmbCurrency->addItem(q(c.account), q(c.account));
    }
    const std::string country = trimmed(s(g.gccountry));
    if (cmbCurrency->findData(q(country)) < 0) cmbCurrency->addItem(q(country), q(country));
    choose(cmbCurrency, country);
    cmbCountry->setCurrentIndex(-1);
    cmbProv->setCurrentIndex(-1);

    const int current = integration ? integration->currentPeriod : 1;
    spn_period->setValue(current >= 1 && current <= 12 ? current : 1);
    calc_gl_period();
    txtDate->setValue(Value::date(Date::today()));
    txtDate->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        return v && receiptDateAccepted(v->asDate(), Date::today(),
                                        s(app()->globals().gcid));
    };
    chkUpdateBankRec->setChecked(true);
    chkCost->setEnabled(option5_);
    chkCost->setVisible(supervisor_);
    for (size_t i = 1; i < 7; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtVIN[i], txtAMOUNT[i], Command[i]})
            w->setVisible(supervisor_);
    setEntering(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete}) w->setEnabled(false);
    recall_totals();
    return true;
}

// --- lines ----------------------------------------------------------------------------------

void gl700_frm::setEntering(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmb103, txt102, txt110, txt104, cmdAccept,
                                                      cmdCancel})
        w->setEnabled(on);
    cmdNew->setEnabled(!on);
}

void gl700_frm::setPostingEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdReceipt, cmdPreview})
        w->setEnabled(on);
}

void gl700_frm::clearEntry() {
    txt102->setText({});
    txt110->setText({});
    txt104->setValue(Value::numeric(Decimal()));
}

void gl700_frm::recall_totals() {
    if (tmp_listing.empty()) {
        txtAmt1->setText({});
        setPostingEnabled(false);
        return;
    }
    Decimal sum;
    for (const Line& l : tmp_listing) sum += l.t104;
    txtAmt1->setText(q(sum.rounded(2).toString(2)));
    setPostingEnabled(sum.rounded(2) == decimalOf(txtTotalAmt).rounded(2));
}

void gl700_frm::calc_gl_period() {
    const std::optional<shell::FiscalCalendar> calendar =
        session() ? shell::FiscalCalendar::ofCompany(*session()) : std::nullopt;
    lbl_period->setText(calendar ? calendar->label("CY", spn_period->value()) : QString());
}

int gl700_frm::selectedLine() const {
    const QTreeWidgetItem* item = lstResults->currentItem();
    if (!item || !item->isSelected()) return -1;
    return lstResults->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

void gl700_frm::refreshListing() {
    lstResults->clear();
    for (const Line& l : tmp_listing) {
        auto* item = new QTreeWidgetItem({q(l.t103), q(l.t102), q(l.t104x)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        lstResults->addTopLevelItem(item);
    }
}

void gl700_frm::cmdNewClick() {
    clearEntry();
    setEntering(true);
    if (codeOf(cmb103).empty())
        cmb103->setFocus();
    else
        txt102->setFocus();
}

void gl700_frm::cmdAcceptClick() {
    if (codeOf(cmb103).empty()) {
        messages().messageBox("G/L Account field must be filled out before proceeding",
                              mb::kOk + mb::kExclamation, "Warning");
        return;
    }
    if (codeOf(cmbBank).empty()) {
        messages().messageBox("Bank field must be filled out before proceeding",
                              mb::kOk + mb::kExclamation, "Warning");
        return;
    }
    Line line;
    line.t103 = codeOf(cmb103);
    line.t102 = s(txt102->text());
    line.t110 = trimmed(s(txt110->text()));
    line.t104 = decimalOf(txt104).rounded(2);
    line.t104x = listed(line.t104);
    if (llmodify) {
        for (Line& l : tmp_listing)
            if (l.tid == lnitem) {
                line.tid = l.tid;
                l = line;
            }
    } else {
        line.tid = ++lnseqno;
        tmp_listing.push_back(line);
        lcrecall1 = line.t102;
    }
    refreshListing();
    recall_totals();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew, cmdDelete, cmdModify})
        w->setEnabled(true);
    vehicleQuestion(line);
    cmdCancelClick();
    cmdNew->setFocus();
}

void gl700_frm::vehicleQuestion(const Line& line) {
    if (!option5_ || chkCost->isChecked() || line.t110.empty() ||
        !vehicleAccounts_.isVehicleAccount(line.t103))
        return;
    if (ask("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]\nDO YOU WISH TO APPLY  C O S "
            "T  TO VEHICLE IN STOCK?"))
        chkCost->setChecked(true);
}

void gl700_frm::cmdCancelClick() {
    llmodify = false;
    clearEntry();
    setEntering(false);
}

void gl700_frm::cmdModifyClick() {
    const int row = selectedLine();
    if (row < 0) {
        messages().messageBox("Please select an item before modifying", mb::kOk + mb::kExclamation,
                              "Warning");
        return;
    }
    const Line& l = tmp_listing[size_t(row)];
    llmodify = true;
    lnitem = l.tid;
    choose(cmb103, l.t103);
    txt102->setText(q(l.t102));
    txt110->setText(q(l.t110));
    txt104->setValue(Value::numeric(l.t104));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete}) w->setEnabled(false);
    setPostingEnabled(false);
    setEntering(true);
    if (codeOf(cmb103).empty())
        cmb103->setFocus();
    else
        txt102->setFocus();
}

void gl700_frm::cmdDeleteClick() {
    const int row = selectedLine();
    if (row < 0) {
        messages().messageBox("Please select an item before deleting", mb::kOk + mb::kExclamation,
                              "Warning");
        return;
    }
    tmp_listing.erase(tmp_listing.begin() + row);
    refreshListing();
    recall_totals();
    if (tmp_listing.empty())
        for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete})
            w->setEnabled(false);
}

void gl700_frm::descriptionEnter() {
    if (trimmed(s(txt102->text())).empty()) txt102->setText(q(lcrecall1));
}

// --- vehicles -------------------------------------------------------------------------------

std::string gl700_frm::checkstock(const std::string& text) {
    return receivables::checkstock(*session(), company_, s(app()->globals().gcvehicleinventory),
                                   text);
}

bool gl700_frm::checkvin(const std::string& text) {
    return receivables::checkvin(*session(), company_, s(app()->globals().gcvehicleinventory),
                                 text);
}

bool gl700_frm::controlNumberLeft() {
    if (!option5_) return true;
    const std::string kind = checkstock(s(txt110->text()));
    if (kind != "B" && kind != "X") return true;
    const std::string first = kind == "B"
                                  ? "VEHICLE HAS BEEN SOLD AND REMOVED FROM CURRENT INVENTORY"
                                  : "VEHICLE DOES NOT EXIST IN CURRENT INVENTORY";
    if (ask(first + "\nARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?")) return true;
    txt110->setText({});
    return false;
}

void gl700_frm::vinLeft(int i) {
    ctextbox* box = txtVIN[size_t(i)];
    if (checkvin(s(box->text()))) box->setText({});
}

void gl700_frm::pickVehicle(int i) {
    const std::string type = trimmed(s(app()->globals().gcdealertype));
    const QString picker = type == "RV" || type == "MA" ? "misc/ve300rv" : "misc/ve300";
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("SEARCH");
        const QVariant back = DoForm(context(), picker, mode);
        if (back.typeId() == QMetaType::QString) picked = s(back.toString());
    });
    const std::string stock =
        picked_stock_number(*session(), s(app()->globals().gcvehicleinventory), picked);
    if (!stock.empty()) txtVIN[size_t(i)]->setText(q(stock));
}

void gl700_frm::chkCostClick() {
    if (!option5_) return;
    const bool on = !chkCost->isChecked();
    for (size_t i = 0; i < 7; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtVIN[i], txtAMOUNT[i], Command[i]})
            w->setEnabled(on);
}

// --- payer and supplier ---------------------------------------------------------------------

void gl700_frm::cmdSearchClick() {
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("OE2FORM");
        const QVariant back = DoForm(context(), "misc/cu_srch2", mode);
        if (back.typeId() == QMetaType::QString) picked = trimmed(s(back.toString()));
    });
    if (!picked.empty() && picked != "EXIT") {
        if (const std::optional<Payer> p = payer_of_customer(*session(), company_, picked)) {
            txtName->setText(q(p->name));
            txtAddr1->setText(q(p->address1));
            txtAddr2->setText(q(p->address2));
            txtCity->setText(q(p->city));
            cmbProv->setCurrentIndex(cmbProv->findData(q(p->province)));
            cmbCountry->setCurrentIndex(cmbCountry->findData(q(p->country)));
            txtPostal->setText(q(p->postal));
        }
    }
    focusNextChild();
}

void gl700_frm::supplierClick() {
    const auto clear = [this] {
        chkApplyPaymentSupplier->setChecked(false);
        txtPAYaccount->setText({});
        lblPAYaccount->setText({});
    };
    if (!chkApplyPaymentSupplier->isChecked()) {
        clear();
        return;
    }
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("AP-PAYMENT-ENTRY");
        const QVariant back = DoForm(context(), "misc/su_srch", mode);
        if (back.typeId() == QMetaType::QString) picked = trimmed(s(back.toString()));
    });
    const std::optional<std::string> name =
        picked.empty() || picked == "EXIT" ? std::nullopt
                                           : supplier_name(*session(), company_, picked);
    if (!name) {
        clear();
        return;
    }
    txtPAYaccount->setText(q(picked));
    lblPAYaccount->setText(q("-  " + *name));
}

// --- posting and printing -------------------------------------------------------------------

NonCustomerReceipt gl700_frm::receiptValues() const {
    const framework::AppGlobals& g = app()->globals();
    NonCustomerReceipt r;
    r.company = company_;
    r.userId = trimmed(s(g.gcid));
    r.dealerType = trimmed(s(g.gcdealertype));
    r.vehicleInventory = s(g.gcvehicleinventory);
    r.vehicleAccounts = vehicleAccounts_;
    r.costOption = option5_;
    const std::optional<Value> date = txtDate->value();
    r.date = date ? date->asDate() : Date();
    r.payer = trimmed(s(txtName->text()));
    r.bank = codeOf(cmbBank);
    r.payment = trimmed(s(txtCheque->text()));
    r.total = decimalOf(txtTotalAmt).rounded(2);
    r.currency = codeOf(cmbCurrency);
    r.period = spn_period->value();
    for (const Line& l : tmp_listing) r.lines.push_back({l.t103, l.t102, l.t110, l.t104});
    r.bankItem = chkUpdateBankRec->isChecked();
    if (chkApplyPaymentSupplier->isChecked()) r.supplier = trimmed(s(txtPAYaccount->text()));
    r.applyLines = chkCost->isChecked();
    for (size_t i = 0; i < 7; ++i) r.pairs[i] = {s(txtVIN[i]->text()), decimalOf(txtAMOUNT[i])};
    return r;
}

void gl700_frm::showMessage(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), q(m.text), m.icon, q(m.title));
        return;
    }
    messages().messageBox(q(m.text), mb::kOk + m.icon, q(m.title));
}

bool gl700_frm::ask(const std::string& text) {
    return messages().messageBox(q(text), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

void gl700_frm::cmdPrintClick() {
    const NonCustomerReceipt r = receiptValues();
    const std::vector<ledger::LedgerMessage> refusals = noncustomer_refusals(*session(), r);
    for (const ledger::LedgerMessage& m : refusals) showMessage(m);
    if (!refusals.empty()) return;
    if (!r.supplier.empty() && !ask(supplierQuestion())) return;
    const framework::AppGlobals& g = app()->globals();
    if (g.companyHas(101) && !llreceiptprint) {
        llreceiptsave = true;
        printReceipt();
    }
    NonCustomerPosting posted;
    try {
        posted = post_noncustomer_receipt(*session(), r);
    } catch (const std::exception& e) {
        messages().messageBox(q(e.what()), mb::kOk + mb::kStop, "Warning");
        llreceiptsave = false;
        return;
    }
    if (!posted.posted) {
        for (const ledger::LedgerMessage& m : posted.messages) showMessage(m);
        llreceiptsave = false;
        return;
    }
    llreceiptsave = true;
    tmp_listing.clear();
    refreshListing();
    recall_totals();
    // Said after the release, which clears the form's own status text.
    framework::ui::FormHost* host = context().host;
    release();
    if (host)
        host->setStatusText(QString("Receipt posted in batch %1: %2 %3.")
                                .arg(q(trimmed(posted.batchNumber)))
                                .arg(r.lines.size())
                                .arg(r.lines.size() == 1 ? "line" : "lines"));
}

bool gl700_frm::printReceipt() {
    const framework::AppGlobals& g = app()->globals();
    ReceiptPrintInput in = noncustomer_print_input(receiptValues());
    in.dealerName = trimmed(s(g.gcdealername));
    in.address = trimmed(s(g.gcaddress));
    in.copies = cmbReceiptCopies->currentData().toString().toInt();
    PrintedReceipt printed;
    try {
        printed = print_receipt(*session(), in, output);
    } catch (const std::exception& e) {
        messages().messageBox(q(e.what()), mb::kOk + mb::kExclamation, "Warning");
        return false;
    }
    llreceiptprint = true;
    receiptnumber = printed.receiptNumber;
    if (!printed.printError.empty())
        messages().messageBox(q(printed.printError), mb::kOk + mb::kExclamation, "Warning");
    return true;
}

void gl700_frm::cmdReceiptClick() {
    if (!printReceipt()) return;
    if (app()->globals().companyHas(103) && !llreceiptsave) cmdPrintClick();
}

void gl700_frm::cmdPreviewClick() {
    if (llreceiptprint || llreceiptsave) return;
    if (!ask("PRINTING OF A RECEIPT WILL AUTOMATICALLY SAVE AND UPDATE\nARE YOU SURE YOU WANT TO "
             "[PRINT] RECEIPT?"))
        return;
    if (!printReceipt()) return;
    if (!llreceiptsave) cmdPrintClick();
}

void registerAr5bForm(FormRegistry& registry) {
    registry.add<gl700_frm>("misc/ar5b_frm");
}

}  // namespace torq::receivables::ui
