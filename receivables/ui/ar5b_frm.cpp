// The non-customer receipt screen: layout, lists, the line box and its
// balance rule, the vehicle checks and pickers, and the posting buttons.
#include "receivables/ui/ar5b_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/integration_record.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/noncustomer_entry.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receipt_save.h"
#include "receivables/ui/ar5_receipt.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Takes in a receipt from someone who is not a customer, prints it and posts it to the ledger. The
// constructor arranges the widgets, many of them made by BankEntryForm, and Init fills the lists
// and refuses to open without a bank. Checking, printing and posting all work from receiptValues,
// which copies the screen into a NonCustomerReceipt. llreceiptprint and llreceiptsave link the two
// actions: printing can lead to posting and posting to printing, and the flags keep one from
// starting the other a second time. A successful posting clears the lines and closes the screen.
constexpr const char* kBankKey = "032";
// The remembered line account needs a key different from kBankKey, or choosing one would overwrite
// the other.
constexpr const char* kAccountKey = "033";
constexpr int kCostOption = 5;
// The bank fields of the integration record, in the order the list takes them.
constexpr const char* kBankFields[] = {"gl576", "gl503", "gl524", "gl525", "gl504",
                                       "gl526", "gl527", "gl544", "gl545", "gl546"};

using ledger::ui::chooseCode;
using ledger::ui::codeOf;
using utf8::trimmed;

}  // namespace

// Builds and connects widgets without reading the database. The lists that depend on the company
// are filled later, in Init.
gl700_frm::gl700_frm(const FormContext& context, QVariant*)
    : BankEntryForm(context, {.costOption = kCostOption, .amountCaption = "[ CREDIT ]"}) {
    setWindowTitle("Non-Customer Receipt");
    // Returns the same pointer with its own type, so a widget can be created, named and stored in
    // one expression.
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const auto button = makeButton;

    // The payer and the receipt.
    QGroupBox* payer = payerBox;
    chkUpdateBankRec = named(
        new ccheckbox("Update Bank Reconciliation Directly and ByPass Bank Deposit", payer),
        "chkUpdateBankRec");
    chkUpdateBankRec->setToolTip("Update Bank Reconciliation");
    chkApplyPaymentSupplier =
        named(new ccheckbox("Apply RECEIPT to SUPPLIER ACCOUNT in PAYABLES", payer),
              "chkApplyPaymentSupplier");
    lblPAYaccount = named(new clabel("", payer), "lblPAYaccount");
    txtPAYaccount = named(new ctextbox(payer), "txtPAYaccount");
    txtPAYaccount->setValueType(Type::Character, 5);
    // The supplier code is kept in this hidden box, and receiptValues reads it from here while the
    // supplier box is ticked.
    txtPAYaccount->setVisible(false);
    {
        QGridLayout* l = payerGrid;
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

    cmbReceiptCopies = named(new QComboBox(this), "cmbReceiptCopies");
    cmbReceiptCopies->setAccessibleName("Copies");
    const char* copies[] = {"ONE COPY", "TWO COPIES", "THREE COPIES", "FOUR COPIES"};
    // The number of copies is stored as the item's data, so "THREE COPIES" carries "3".
    // printReceipt converts that data and does not depend on the caption.
    for (int i = 0; i < 4; ++i) cmbReceiptCopies->addItem(copies[i], QString::number(i + 1));
    cmdPrint = button(this, "Update", "cmdPrint");
    cmdReceipt = button(this, "Receipt", "cmdReceipt");
    // Has the same caption as cmdReceipt but another path: it asks first, and then posts whether
    // or not option 103 is set.
    cmdPreview = button(this, "Receipt", "cmdPreview");
    cmdHistory = button(this, "HISTORY\nRECEIPTS", "cmdHistory");
    cmdRemove = button(this, "DELETE (reverse)\nRECEIPTS", "cmdRemove");
    cmdExit = button(this, "Exit", "cmdExit");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new clabel("Company Signature", this));
    bottom->addStretch();
    bottom->addWidget(new clabel("COPIES", this));
    for (QWidget* w : std::initializer_list<QWidget*>{cmbReceiptCopies, cmdReceipt, cmdPreview,
                                                      cmdPrint, cmdHistory, cmdRemove, cmdExit})
        bottom->addWidget(w);
    placeBoxes(bottom);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
    connect(cmdReceipt, &QPushButton::clicked, this, [this] { cmdReceiptClick(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreviewClick(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearchClick(); });
    // Uses clicked rather than toggled, because Qt does not send clicked when code changes the
    // tick. Setting the box from the program therefore does not start a supplier search.
    connect(chkApplyPaymentSupplier, &QCheckBox::clicked, this, [this] { supplierClick(); });
    connect(cmdHistory, &QPushButton::clicked, this,
            [this] { stepAside([&] { DoForm(this->context(), "misc/ar5y_frm"); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        stepAside([&] {
            // The "*" reaches the reversal screen as its record type and limits its list to
            // non-customer receipts.
            QVariant kind = QString("*");
            DoForm(this->context(), "misc/ar5a_frm", kind);
        });
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    output = screenReceiptOutput(this->context());
}

// Returns false, so the screen does not open, when the base fails or no bank is defined.
// Everything after the bank test can rely on an integration record being there.
bool gl700_frm::Init() {
    if (!BankEntryForm::Init()) return false;
    db::Session* data = session();
    const framework::AppGlobals& g = app()->globals();
    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(*data, company_);
    // One filled bank field out of the ten is enough. A missing integration record leaves this
    // false and ends in the same message as ten empty fields.
    bool anyBank = false;
    if (integration) {
        for (const char* field : kBankFields)
            if (!integration->account(field).empty()) anyBank = true;
        // The accounts are assigned by position, so their order must follow that of
        // ReceiptVehicleAccounts. asksAcv tests line accounts against them, and receiptValues
        // sends them with the receipt.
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
        cmbBank->addItem(toQt(a.account + "  " + a.description), toQt(a.account));
    chooseCode(cmbBank, remembered_account(*data, company_, kBankKey));
    // With a bank already selected, Tab passes over the box and only a click reaches it. Without
    // one it stays in the tab order, since the user still has to choose.
    if (cmbBank->currentIndex() >= 0) cmbBank->setFocusPolicy(Qt::ClickFocus);
    // Qt sends activated only for a choice made by the user, so restoring the remembered bank
    // above does not write it back.
    connect(cmbBank, &QComboBox::activated, this,
            [this] { remember_account(*session(), company_, kBankKey, codeOf(cmbBank)); });

    for (const AccountChoice& a : noncustomer_account_choices(*data, company_))
        cmb103->addItem(toQt(a.account + "  " + a.description), toQt(a.account));
    // An entry with an empty code lets the user go back to having no account selected.
    cmb103->addItem(QString(), QString());
    chooseCode(cmb103, remembered_account(*data, company_, kAccountKey));
    connect(cmb103, &QComboBox::activated, this,
            [this] { remember_account(*session(), company_, kAccountKey, codeOf(cmb103)); });

    // AccountChoice is reused here with the currency code in its account member. The same codes
    // fill both the country and the currency list.
    for (const AccountChoice& c : noncustomer_currency_choices(*data, company_)) {
        cmbCountry->addItem(toQt(c.account), toQt(c.account));
        cmbCurrency->addItem(toQt(c.account), toQt(c.account));
    }
    const std::string country = trimmed(toStd(g.gccountry));
    // The company's own country may be absent from the choices. findData then gives -1 and the
    // code is added, so that it can be selected as the starting currency without appearing twice.
    if (cmbCurrency->findData(toQt(country)) < 0)
        cmbCurrency->addItem(toQt(country), toQt(country));
    chooseCode(cmbCurrency, country);
    // Qt selects the first item added to an empty combo box, so the country is cleared here until
    // a payer or the user supplies it.
    cmbCountry->setCurrentIndex(-1);

    const int current = integration ? integration->currentPeriod : 1;
    // A stored period outside 1 to 12 falls back to 1: 7 stays 7, while 0 or 13 becomes 1. The
    // value is set before calc_gl_period runs.
    spn_period->setValue(current >= 1 && current <= 12 ? current : 1);
    calc_gl_period();
    txtDate->setValue(Value::date(Date::today()));
    // An empty box has no value and is rejected. Today's date and the user are read at each check,
    // so a screen left open past midnight is judged by the new day.
    txtDate->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        return v && receiptDateAccepted(v->asDate(), Date::today(), toStd(app()->globals().gcid));
    };
    chkUpdateBankRec->setChecked(true);
    // Two separate conditions: the cost option decides whether the box can be used, and being a
    // supervisor decides whether it is seen.
    chkCost->setEnabled(costOn_);
    chkCost->setVisible(supervisor_);
    // Starts at 1, so the first vehicle row is left as it is for everyone and the other six appear
    // for supervisors only. receiptValues still reads all seven.
    for (size_t i = 1; i < 7; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtVIN[i], txtAMOUNT[i], Command[i]})
            w->setVisible(supervisor_);
    recall_totals();
    return true;
}

// --- lines and vehicles ---------------------------------------------------------------------

void gl700_frm::setPostingEnabled(bool on) {
    // All three buttons can end in a posting, so they are switched together. History, delete and
    // Exit are left alone and stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdReceipt, cmdPreview})
        w->setEnabled(on);
}

bool gl700_frm::asksAcv(const std::string& account) const {
    return vehicleAccounts_.isVehicleAccount(account);
}

// Reduces the answer of checkstock to one character. An empty answer becomes '-', so callers get a
// visible mark instead of the null character that kind[0] would give.
char gl700_frm::stockStatus(const std::string& text) {
    const std::string kind = checkstock(text);
    return kind.empty() ? '-' : kind[0];
}

std::string gl700_frm::pickedStockNumber(const std::string& picked) {
    return picked_stock_number(*session(), toStd(app()->globals().gcvehicleinventory), picked);
}

std::string gl700_frm::checkstock(const std::string& text) {
    // The namespace is needed because this method hides the free function of the same name;
    // without it the call would be looked up as the member itself. checkvin below does the same.
    return receivables::checkstock(*session(), company_, toStd(app()->globals().gcvehicleinventory),
                                   text);
}

bool gl700_frm::checkvin(const std::string& text) {
    return receivables::checkvin(*session(), company_, toStd(app()->globals().gcvehicleinventory),
                                 text);
}

// A true from checkvin means the vehicle was not found, which is why the box is emptied on true.
// The method returns true in both cases.
bool gl700_frm::vinLeft(int i) {
    ctextbox* box = txtVIN[size_t(i)];
    if (checkvin(toStd(box->text()))) box->setText({});
    return true;
}

// --- payer and supplier ---------------------------------------------------------------------

void gl700_frm::cmdSearchClick() {
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("OE2FORM");
        const QVariant back = DoForm(context(), "misc/cu_srch2", mode);
        // An answer that is not a string leaves picked empty and counts as no choice, just like
        // "EXIT" below. The payer fields then keep what they had.
        if (back.typeId() == QMetaType::QString) picked = trimmed(toStd(back.toString()));
    });
    if (!picked.empty() && picked != "EXIT") {
        if (const std::optional<Payer> p = payer_of_customer(*session(), company_, picked)) {
            txtName->setText(toQt(p->name));
            txtAddr1->setText(toQt(p->address1));
            txtAddr2->setText(toQt(p->address2));
            txtCity->setText(toQt(p->city));
            // The province list is read again before the province is looked up in it. A province
            // or country not in its list gives index -1, which leaves that box with nothing
            // selected.
            readProvinces();
            cmbProv->setCurrentIndex(cmbProv->findData(toQt(p->province)));
            cmbCountry->setCurrentIndex(cmbCountry->findData(toQt(p->country)));
            txtPostal->setText(toQt(p->postal));
        }
    }
    focusNextChild();
}

// Leaves the work to applyToAccount, passing it the tick box, the hidden code box, the label and
// the search screen. The function passed last finds a supplier's name from its code.
void gl700_frm::supplierClick() {
    applyToAccount(chkApplyPaymentSupplier, txtPAYaccount, lblPAYaccount, "misc/su_srch",
                   "AP-PAYMENT-ENTRY", [this](const std::string& code) {
                       return supplier_name(*session(), company_, code);
                   });
}

// --- posting and printing -------------------------------------------------------------------

NonCustomerReceipt gl700_frm::receiptValues() const {
    const framework::AppGlobals& g = app()->globals();
    // A separate copy of the screen. Later changes to the boxes or to tmp_listing do not reach a
    // receipt already taken.
    NonCustomerReceipt r;
    r.company = company_;
    r.userId = trimmed(toStd(g.gcid));
    r.dealerType = trimmed(toStd(g.gcdealertype));
    r.vehicleInventory = toStd(g.gcvehicleinventory);
    r.vehicleAccounts = vehicleAccounts_;
    r.costOption = costOn_;
    const std::optional<Value> date = txtDate->value();
    r.date = date ? date->asDate() : Date();
    r.payer = trimmed(toStd(txtName->text()));
    r.bank = codeOf(cmbBank);
    r.payment = trimmed(toStd(txtCheque->text()));
    // The total is rounded to cents here, so 12.344 becomes 12.34. The vehicle amounts further
    // down are passed on unrounded.
    r.total = boxDecimal(txtTotalAmt).rounded(2);
    r.currency = codeOf(cmbCurrency);
    r.period = spn_period->value();
    // The line's fields are given by position, and that order is not the numeric order of their
    // names. Keep it when adding a field.
    for (const Line& l : tmp_listing) r.lines.push_back({l.t103, l.t102, l.t110, l.t104});
    r.bankItem = chkUpdateBankRec->isChecked();
    // The code is taken only while the box is ticked, so one left in the hidden box is not sent.
    // An empty supplier also makes cmdPrintClick skip its question.
    if (chkApplyPaymentSupplier->isChecked()) r.supplier = trimmed(toStd(txtPAYaccount->text()));
    r.applyLines = chkCost->isChecked();
    for (size_t i = 0; i < 7; ++i)
        r.pairs[i] = {toStd(txtVIN[i]->text()), boxDecimal(txtAMOUNT[i])};
    return r;
}

void gl700_frm::showMessage(const ledger::LedgerMessage& m) {
    if (m.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(m.text), m.icon, toQt(m.title));
        return;
    }
    messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
}

// Takes the receipt once, so the refusals, the supplier question and the posting all concern the
// same values. All refusals are shown together before it gives up, and nothing is printed or
// posted until they are cleared.
void gl700_frm::cmdPrintClick() {
    const NonCustomerReceipt r = receiptValues();
    const std::vector<ledger::LedgerMessage> refusals = noncustomer_refusals(*session(), r);
    for (const ledger::LedgerMessage& m : refusals) showMessage(m);
    if (!refusals.empty()) return;
    if (!r.supplier.empty() && !ask(supplierQuestion())) return;
    const framework::AppGlobals& g = app()->globals();
    // With option 101 a receipt not yet printed is printed before it is posted. When a Receipt
    // button led here the flag is already set, so there is no second print.
    if (g.companyHas(101) && !llreceiptprint) {
        llreceiptsave = true;
        printReceipt();
    }
    NonCustomerPosting posted;
    try {
        posted = post_noncustomer_receipt(*session(), r);
    } catch (const std::exception& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        // Nothing was posted, so the flag goes back to false. With option 103, cmdReceiptClick can
        // then go on to post at a later click.
        llreceiptsave = false;
        return;
    }
    // A refusal by the posting itself arrives as messages, not as an exception, and is handled the
    // same way: the lines stay and the screen remains open.
    if (!posted.posted) {
        for (const ledger::LedgerMessage& m : posted.messages) showMessage(m);
        llreceiptsave = false;
        return;
    }
    llreceiptsave = true;
    // The lines are emptied only once the posting has succeeded. The note below counts r.lines,
    // which is its own copy, so a receipt of 3 lines still reads "3 lines" after this.
    tmp_listing.clear();
    refreshListing();
    recall_totals();
    // Said as the screen closes, and kept as it opens afresh for the next
    // receipt.
    keepNote(QString("Receipt posted in batch %1: %2 %3.")
                 .arg(toQt(trimmed(posted.batchNumber)))
                 .arg(r.lines.size())
                 .arg(r.lines.size() == 1 ? "line" : "lines"));
    release();
}

// Returns false only when print_receipt throws, and then leaves llreceiptprint and receiptnumber
// unchanged. Callers that test the result stop there and do not post.
bool gl700_frm::printReceipt() {
    const framework::AppGlobals& g = app()->globals();
    ReceiptPrintInput in = noncustomer_print_input(receiptValues());
    in.dealerName = trimmed(toStd(g.gcdealername));
    in.address = trimmed(toStd(g.gcaddress));
    in.copies = cmbReceiptCopies->currentData().toString().toInt();
    PrintedReceipt printed;
    try {
        printed = print_receipt(*session(), in, output);
    } catch (const std::exception& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kExclamation, "Warning");
        return false;
    }
    llreceiptprint = true;
    receiptnumber = printed.receiptNumber;
    // An output problem reported here does not undo the receipt: it keeps its number, counts as
    // printed and the method returns true. The callers therefore go on to post.
    if (!printed.printError.empty())
        messages().messageBox(toQt(printed.printError), mb::kOk + mb::kExclamation, "Warning");
    return true;
}

// With options 101 and 103 both set, the print sets llreceiptprint, cmdPrintClick then sees the
// receipt as printed and goes straight to posting. Without option 103 this button prints and
// leaves the posting to Update.
void gl700_frm::cmdReceiptClick() {
    if (!printReceipt()) return;
    if (app()->globals().companyHas(103) && !llreceiptsave) cmdPrintClick();
}

void gl700_frm::cmdPreviewClick() {
    // Once the receipt is printed or posted this button does nothing, unlike cmdReceipt, which
    // prints again.
    if (llreceiptprint || llreceiptsave) return;
    if (!ask("PRINTING OF A RECEIPT WILL AUTOMATICALLY SAVE AND UPDATE\nARE YOU SURE YOU WANT TO "
             "[PRINT] RECEIPT?"))
        return;
    // A failed print ends here, so this button does not post a receipt that was not produced.
    if (!printReceipt()) return;
    if (!llreceiptsave) cmdPrintClick();
}

// Other screens open the form by this name, so it has to change together with their calls.
void registerAr5bForm(FormRegistry& registry) {
    registry.add<gl700_frm>("misc/ar5b_frm");
}

}  // namespace torq::receivables::ui
