// The payable Invoice Inquiry.
#include "payables/ui/pa3c_frm.h"

#include <QBoxLayout>
#include <QStyle>
#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_error.h"
#include "payables/supplier_inquiry.h"
#include "payables/supplier_rules.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

// Fills the layout of the invoice entry with one stored register row, for reading only. The
// constructor takes over two of the base form's controls; Init() runs the base Init(), hides the
// entry controls, cuts the item text into its keys, reads supplier and row, fills the boxes and
// sizes the window last. expand() and allHistory() then work on what Init() left, the latter on
// the code kept in supplier_.
constexpr int kNarrowInquiry = 755;
constexpr int kWideInquiry = 947;

// Cuts by a zero-based offset and trims, so a right-justified supplier code loses its leading
// blanks.
std::string piece(std::string_view text, size_t from, size_t n) {
    return utf8::trimmed(utf8::midChars(text, from, n));
}

// The rows are replaced before the value is set, so the stored value is found among them even when
// the entry's own choices would not hold it.
void onlyEntry(ccombobox* box, const std::string& value) {
    box->setRows({QStringList{toQt(value)}});
    box->setValue(toQt(value));
    box->setEnabled(true);
}

Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

}  // namespace

// The base gets a null argument and the item string stays here for Init(). An argument of another
// type leaves citem_ empty; Init() then looks nothing up and fills no invoice.
frmPA_InvoiceInquiry::frmPA_InvoiceInquiry(const FormContext& context, QVariant* argument)
    : frmPA_Inquiry(context, nullptr) {
    if (argument && argument->typeId() == QMetaType::QString) citem_ = argument->toString();
    setWindowTitle("Invoice Inquiry");
    cmdDisplay = new ccommandbutton("Display", this);
    cmdDisplay->setObjectName("cmdDisplay");
    cmdPrint = new ccommandbutton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    for (ccommandbutton* b : {cmdDisplay, cmdPrint}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
        if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(b);
    }
    // Qt runs every connected slot, so without this cut one click would run the base's handler as
    // well as this one. It reaches only connections made by now, those of the base constructor.
    disconnect(cmdEXPANDscreen, nullptr, this, nullptr);
    connect(cmdEXPANDscreen, &QPushButton::clicked, this, &frmPA_InvoiceInquiry::expand);
    disconnect(chkALLHistory, nullptr, this, nullptr);
    connect(chkALLHistory, &QAbstractButton::clicked, this, &frmPA_InvoiceInquiry::allHistory);
}

// Gives false only when the base Init() does. An unknown supplier, a missing register row or a
// PayableError still opens the window, with the invoice boxes not filled.
bool frmPA_InvoiceInquiry::Init() {
    if (!frmPA_Inquiry::Init()) return false;
    // Holds back painting until the end, so that hiding, filling and resizing are not seen step by
    // step.
    setUpdatesEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdSave, cmdExit, cmdInquire, cmdModify, cmdDelete, chkCopy, lblMode, txtCustNo,
             lblFExchange1, lblFExchange2, chkApplyPaymentCustomer, lblRECaccount,
             lstPurchaseNo, cmdPartImport})
        w->setVisible(false);
    // With the item text "   12  34567INV889-B" the supplier is "12", the control number "34567",
    // the type "INV" and the reference "889-B".
    const std::string item = toStd(citem_);
    supplier_ = piece(item, 0, 5);
    const std::string control = piece(item, 5, 7);
    const std::string type = piece(item, 12, 3);
    // The length is tested first because substr(15) throws on a shorter text.
    const std::string reference = item.size() > 15 ? utf8::trimmed(item.substr(15)) : "";
    const std::string company = toStd(app()->globals().gcdealercode);
    std::optional<Supplier> supplier;
    std::optional<RegisterRow> row;
    // Both reads share one try: when the supplier lookup throws, the row is not read either, and
    // what was found before an error is kept.
    try {
        if (!supplier_.empty()) supplier = find_supplier(*session(), company, supplier_);
        if (!supplier_.empty() && !control.empty())
            row = find_register_row(*session(), company, supplier_, control);
    } catch (const PayableError&) {
    }
    const QString code = toQt(supplier ? utf8::trimmed(supplier->code) : supplier_);
    const QString name = supplier ? toQt(utf8::trimmed(supplier->name)) : QString();
    setWindowTitle("Invoice Inquiry - " + (supplier ? name : code));
    lblName->setCaption("(" + code + ") " + name);
    for (ccombobox* box : lineAccounts) onlyEntry(box, "");
    for (ccombobox* box : {cmbType, cmbPA310, cmbPA311, cmbBank, cmbCard}) onlyEntry(box, "");
    cmbProjectsMasterFile->setRows({});
    // A void placeholder counts as no invoice and fills nothing.
    if (row && !row->isVoidPlaceholder()) {
        const RegisterRow& r = *row;
        // The type and the supplier's invoice number are taken from the item text, not from the
        // register row.
        onlyEntry(cmbType, type);
        txtReference->setValue(Value::character(reference));
        txtPA302->setValue(Value::character(r.control));
        txtPA303->setValue(Value::date(r.date));
        // The tax boxes need percentages as well as amounts, so derivePercents works them out from
        // the row's figures and the dealer's province. The terms percent is read from the row
        // itself.
        InvoiceFigures f;
        f.amount = r.amount;
        f.discount = r.discount;
        f.freight = r.freight;
        f.gst = r.gst;
        f.pst = r.pst;
        f.itc = r.itcRestricted;
        derivePercents(f, toStd(app()->globals().gcprovince));
        const std::pair<ctextbox*, Decimal> figures[] = {
            {txtPA304, r.amount},        {txtPA305, r.discount},    {txtPA306, r.freight},
            {txtPA307, r.gst},           {txtPA308, r.pst},         {txtPA309, r.total},
            {txtPA3B7, r.itcRestricted}, {txtPer4, r.termsPercent}, {txtPA327, r.termsAmount},
            {txtPer2, f.gstPercent},     {txtPer3, f.pstPercent},   {txtPer2itc, f.itcPercent}};
        for (const auto& [box, value] : figures) box->setValue(money(value));
        onlyEntry(cmbPA310, r.currency);
        onlyEntry(cmbPA311, r.province);
        txtDueDate->setValue(Value::date(r.due));
        txtDiscountDate->setValue(Value::date(r.discountDate));
        txtNumber->setValue(Value::character(r.cheque));
        txtCard->setValue(Value::character(r.card));
        txtExpiry->setValue(Value::character(r.cardExpiry));
        onlyEntry(cmbBank, r.bank);
        onlyEntry(cmbCard, r.cardAccount);
        txtDesc->setValue(Value::character(r.description));
        txtPA3B6->setValue(Value::character(r.job));
        // Adds the unrounded amounts and rounds once: two lines of 1.004 would show 1.00 each and
        // a sum of 2.01.
        Decimal sum;
        // Lines count from 1 and the box arrays from 0, hence n - 1. Only the first kVehicleLines
        // lines have a vehicle box, and the test below keeps lineVins within its bounds.
        for (int n = 1; n <= kDistributionLines; ++n) {
            const DistributionEntry& e = r.line(n);
            onlyEntry(lineAccounts[size_t(n - 1)], e.account);
            lineAmounts[size_t(n - 1)]->setValue(money(e.amount));
            sum += e.amount;
            if (n <= kVehicleLines) lineVins[size_t(n - 1)]->setValue(Value::character(e.vin));
        }
        txtTempA->setValue(money(sum));
    }
    // The amount paid is not stored: its box stays empty.
    txtAmount->setValueType(Type::Character, 10, 0);
    // Empty text rather than a zero, which would read as nothing paid.
    txtAmount->setValue(Value::character(""));
    for (ccommandbutton* b : lineSearches) b->setEnabled(false);
    chkALLHistory->setEnabled(true);
    // The form opens as large as its controls need, within the room its
    // window has (the showing bounds it there), none squeezed. They sit in
    // a scroll area so that the expand button can switch the width between
    // 755 and 947 pixels, where they scroll as they must.
    if (QLayout* box = layout()) box->activate();
    // Measured before fitInto() is given the narrow width, so that this is the controls' own need.
    const QSize needed = neededSize();
    fitInto(QSize(kNarrowInquiry, height()));
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With a bar of 16 pixels, a need of 900 gives 916 and the window opens at 947; a need of 1000
    // opens it at 1016.
    resize(std::max(kWideInquiry, needed.width() + bar), needed.height());
    setUpdatesEnabled(true);
    return true;
}

// Only the exact narrow width counts as narrow: a window opened at 1016 goes to 755 on the first
// click and to 947 on the next.
void frmPA_InvoiceInquiry::expand() {
    resize(width() == kNarrowInquiry ? kWideInquiry : kNarrowInquiry, height());
}

void frmPA_InvoiceInquiry::allHistory() {
    // The check box serves as a button, so its tick is taken back at once. setChecked() does not
    // emit clicked, so this handler is not entered again.
    chkALLHistory->setChecked(false);
    if (supplier_.empty()) return;
    std::vector<std::string> references;
    try {
        references =
            supplierReferences(*session(), toStd(app()->globals().gcdealercode), supplier_, 0);
    } catch (const PayableError&) {
    }
    QStringList lines;
    for (const std::string& r : references) lines << toQt(r);
    txtHistory->setPlainText(lines.join('\n'));
    chkALLHistory->setEnabled(false);
}

void registerPayableInvoiceInquiry(FormRegistry& forms) {
    forms.add<frmPA_InvoiceInquiry>("misc/pa3c_frm");
    // As the supplier inquiry opens it on an invoice of its lists: the
    // supplier, the control number and the line's type, as its item text.
    forms.opening("misc/pa3c_frm", {"misc/pa1_frm: an invoice", [](const FormContext& c) {
                      const auto row = firstRow(c, "pa003", "PA003A", {"pa301", "pa302"});
                      if (!row) return std::optional<QVariant>();
                      SupplierInquiryRow line;
                      // The texts follow the order of the columns asked for: 0 is pa301, the
                      // supplier, and 1 is pa302, the control number.
                      line.invoice = row->texts[1].toStdString();
                      line.transtype = "INV";
                      return std::optional<QVariant>(
                          toQt(invoiceItemText(row->texts[0].toStdString(), line)));
                  }});
}

}  // namespace torq::payables::ui
