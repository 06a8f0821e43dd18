// The invoice entry screen: its boxes and lists, the three states, the
// recalculation as boxes are left, the distribution fill, the payment kinds
// and the keys, wired to the invoice save, the pick lists and the prints.
#include "receivables/ui/ar3_frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "ledger/status_words.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "receivables/invoice_copy.h"
#include "receivables/invoice_entry.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_numbers.h"
#include "receivables/vehicle_log.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"

namespace torq::receivables::ui::invoice_entry {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Runs one invoice document through three states: Empty, Entry for a new document and Viewing for
// a stored one. Choosing a customer takes an invoice number and enters Entry; a save or a cancel
// leads back to Empty, and a cancel gives the number back first. The boxes themselves hold the
// figures: they are read into a DocumentFigures, recalculated and written back whenever a box that
// matters is left. While loading_ is set, the box handlers ignore changes made by the code.
// overrides_ remembers which figures the user typed, and it goes along with the figures into the
// recalculation and the save.
constexpr const char* kCaption = "Invoice Entry";
constexpr const char* kLookupMode = "AR-INVOICE";
// Positions in kKinds, kKindCaptions, kKindNames and paymentKinds, which share one order. kInvoice
// has to stay last, because eventFilter loops up to it to cover the kinds that are paid at once.
constexpr int kCash = 0, kCheck = 1, kOther = 6, kInvoice = 7;
constexpr PaymentKind kKinds[] = {PaymentKind::Cash,  PaymentKind::Check,      PaymentKind::Debit,
                                  PaymentKind::Visa,  PaymentKind::MasterCard, PaymentKind::Amex,
                                  PaymentKind::Other, PaymentKind::Invoice};
constexpr const char* kKindCaptions[] = {"Cash", "Check", "Debit", "Visa",
                                         "M/C",  "AMEX",  "Other", "Invoice"};
constexpr const char* kKindNames[] = {"chkCash", "chkCheck", "chkDebit", "chkVisa",
                                      "chkMC",   "chkAMEX",  "chkOther", "chkInvoice"};

// The boxes show two decimals, so a figure is rounded here before it is stored in one; 12.345 is
// not kept at three places.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

ctextbox* textBox(QWidget* parent, const char* name, Type type, int width = 0, int decimals = 0) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(type, width, decimals);
    return box;
}

// Ten characters wide with two decimals, the common shape of the money boxes. Percentage boxes are
// made through textBox with a width of 6.
ctextbox* amountBox(QWidget* parent, const char* name) {
    return textBox(parent, name, Type::Numeric, 10, 2);
}

ccombobox* comboBox(QWidget* parent, const char* name) {
    auto* box = new ccombobox(parent);
    box->setObjectName(name);
    return box;
}

ccommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    // Qt lets Enter press an auto-default button in a dialog. This screen uses Enter to move
    // between boxes, so the buttons opt out.
    b->setAutoDefault(false);
    return b;
}

// The code goes into column 1 and the name into column 2. The salesperson's name is later read
// back with getcolumnvalue(2), so this order matters.
QList<QStringList> listRows(const std::vector<CodeName>& rows) {
    QList<QStringList> out;
    for (const CodeName& r : rows) out << QStringList{toQt(r.code), toQt(r.name)};
    return out;
}

// A box without a value gives an empty text. Only trailing blanks are cut, so "  A1  " becomes "
// A1"; use trimmed where both ends have to go.
std::string textOf(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    std::string text = v ? v->asString() : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The codes are those of column 1 of cmbType. Anything but "C/N" and "D/N", an empty choice
// included, counts as an invoice.
DocumentKind kindOf(const QString& type) {
    if (type == "C/N") return DocumentKind::CreditNote;
    if (type == "D/N") return DocumentKind::DebitNote;
    return DocumentKind::Invoice;
}

// Strips white space at both ends by way of QString. It is used for testing the lookup's answer,
// which itself is kept as it came.
std::string trimmed(const std::string& text) {
    return toStd(toQt(text).trimmed());
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Kept out of the header behind a unique_ptr, so that the entry types it holds need not be known
// there.
struct frmAR_Inquiry::Lists {
    InvoiceEntrySetUp setUp;
    QList<QWidget*> entryBoxes;  // enabled and disabled together
    // figureBoxes[i] and figureKinds[i] describe the same box. wire and eventFilter pair them by
    // index, so the two arrays must be changed together.
    std::array<ctextbox*, 8> figureBoxes{};
    std::array<Box, 8> figureKinds{};
};

// build has to come before wire, which connects the boxes build creates and would otherwise meet
// null pointers. Nothing is read from the database here; that waits for Init.
frmAR_Inquiry::frmAR_Inquiry(const FormContext& context, QVariant*)
    : cbaseform(context), lists_(std::make_unique<Lists>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    lAutoCenter = true;
    setWindowTitle(kCaption);
    build();
    wire();
}

// Defaulted here and not in the header, because unique_ptr needs the complete Lists type to delete
// it.
frmAR_Inquiry::~frmAR_Inquiry() = default;

// Creates the boxes, lays them out in three columns, then fixes the Tab order and the box lists
// that the other methods loop over. Values and list rows come later, from Init and field_enabled.
void frmAR_Inquiry::build() {
    // --- customer and document -------------------------------------------
    auto* customerBox = new QGroupBox(" Customer ", this);
    auto* customer = new QGridLayout(customerBox);
    txtAR301 = textBox(customerBox, "txtAR301", Type::Character, 17);
    txtAR301->setReadOnly(true);
    txtAR301->setAccessibleName("Customer number");
    lblVIN = new clabel(QString(), customerBox);
    lblVIN->setObjectName("lblVIN");
    lblName = new clabel(QString(), customerBox);
    lblName->setObjectName("lblName");
    // "VIN:" stands beside the box it names, and only while the box holds a
    // vehicle's VIN; the name goes under them.
    customer->addWidget(lblVIN, 0, 0);
    customer->addWidget(txtAR301, 0, 1);
    customer->addWidget(lblName, 1, 0, 1, 2);

    auto* documentBox = new QWidget(this);
    auto* document = new QGridLayout(documentBox);
    document->setContentsMargins(0, 0, 0, 0);
    txtAR302 = textBox(documentBox, "txtAR302", Type::Character, 7);
    txtAR302->setReadOnly(true);
    cmbType = comboBox(documentBox, "cmbType");
    cmbType->setColumnCount(2);
    cmbType->setAccessibleName("Document type");
    // kindOf and the save message compare with these codes, so a changed or added code has to be
    // carried through there as well.
    cmbType->setRows({{"INV", "INVOICE"}, {"C/N", "CREDIT NOTE"}, {"D/N", "DEBIT NOTE"}});
    txtAR303 = textBox(documentBox, "txtAR303", Type::Date);
    txtAR303->setCentury(true);
    // With this policy a right click emits customContextMenuRequested instead of opening the box's
    // own menu. wire answers it with the calendar here and with the calculator on the amount box.
    txtAR303->setContextMenuPolicy(Qt::CustomContextMenu);
    txtReference = textBox(documentBox, "txtReference", Type::Character, 15);
    txtAR304 = amountBox(documentBox, "txtAR304");
    txtAR304->setContextMenuPolicy(Qt::CustomContextMenu);
    txtPer1 = textBox(documentBox, "txtPer1", Type::Numeric, 6, 2);
    txtAR305 = amountBox(documentBox, "txtAR305");
    txtAR306 = amountBox(documentBox, "txtAR306");
    txtPer2 = textBox(documentBox, "txtPer2", Type::Numeric, 6, 2);
    txtAR307 = amountBox(documentBox, "txtAR307");
    txtPer3 = textBox(documentBox, "txtPer3", Type::Numeric, 6, 2);
    txtAR308 = amountBox(documentBox, "txtAR308");
    txtAR309 = amountBox(documentBox, "txtAR309");
    // The total is a result of the recalculation, so the user cannot type it.
    txtAR309->setReadOnly(true);
    cmbAR310 = comboBox(documentBox, "cmbAR310");
    cmbAR310->setColumnCount(2);
    cmbAR311 = comboBox(documentBox, "cmbAR311");
    cmbAR311->setColumnCount(2);
    // These three labels are members because Init changes their captions or hides one of them
    // according to the company's settings.
    lblGst = new clabel("GST Amount", documentBox);
    lblPst = new clabel("PST Amount", documentBox);
    lblProvince = new clabel("Province", documentBox);
    int row = 0;
    // Lays out one row of up to four cells and moves on to the next. A ready label in label2 wins
    // over caption2, which serves the labels that Init has to reach again.
    const auto line = [&](const char* caption, QWidget* a, const char* caption2 = nullptr,
                          QWidget* b = nullptr, clabel* label2 = nullptr) {
        document->addWidget(new clabel(caption, documentBox), row, 0);
        document->addWidget(a, row, 1);
        if (label2)
            document->addWidget(label2, row, 2);
        else if (caption2)
            document->addWidget(new clabel(caption2, documentBox), row, 2);
        if (b) document->addWidget(b, row, 3);
        ++row;
    };
    line("Invoice #", txtAR302, nullptr, cmbType);
    line("Invoice Date", txtAR303, "Reference", txtReference);
    line("Amount", txtAR304);
    line("Percentage", txtPer1, "Discount", txtAR305);
    line("Freight", txtAR306);
    line("Percentage", txtPer2, nullptr, txtAR307, lblGst);
    // This row puts its label and box in place by hand and therefore has to step the row counter
    // itself; without that step the Total row would land on top of it.
    auto* pstPercentLabel = new clabel("Percentage", documentBox);
    document->addWidget(pstPercentLabel, row, 0);
    document->addWidget(txtPer3, row, 1);
    document->addWidget(lblPst, row, 2);
    document->addWidget(txtAR308, row, 3);
    ++row;
    line("Total", txtAR309);
    line("Currency", cmbAR310, nullptr, cmbAR311, lblProvince);

    // --- distribution -----------------------------------------------------
    auto* distributionBox = new QGroupBox(" Application to G/L ", this);
    auto* distribution = new QGridLayout(distributionBox);
    distribution->addWidget(new clabel("G/L Code", distributionBox), 0, 1);
    for (int i = 0; i < 5; ++i) {
        const int field = 312 + 2 * i;
        distributionAccounts[i] =
            comboBox(distributionBox, toStd(QString("cmbAR%1").arg(field)).c_str());
        distributionAccounts[i]->setColumnCount(2);
        distributionAmounts[i] =
            amountBox(distributionBox, toStd(QString("txtAR%1").arg(field + 1)).c_str());
        distributionAmounts[i]->setAccessibleName(QString("Amount of line %1").arg(i + 1));
        distribution->addWidget(new clabel(QString("%1.").arg(i + 1), distributionBox), i + 1, 0);
        distribution->addWidget(distributionAccounts[i], i + 1, 1);
        distribution->addWidget(distributionAmounts[i], i + 1, 2);
    }
    _TempA = amountBox(distributionBox, "_TempA");
    // Shows the sum of the distribution lines and is filled by showFigures, so it is closed to
    // typing.
    _TempA->setReadOnly(true);
    distribution->addWidget(new clabel("Total", distributionBox), 6, 1);
    distribution->addWidget(_TempA, 6, 2);
    cmbReceivable = comboBox(distributionBox, "cmbReceivable");
    cmbReceivable->setColumnCount(2);
    keepOutOfTabOrder(cmbReceivable, Qt::ClickFocus);  // skipped by Tab
    distribution->addWidget(new clabel("Receivable Account", distributionBox), 7, 0, 1, 2);
    distribution->addWidget(cmbReceivable, 7, 2);

    // --- salesperson and payment -------------------------------------------
    auto* salesBox = new QGroupBox(" Salesperson ", this);
    auto* sales = new QGridLayout(salesBox);
    cmbAR324 = comboBox(salesBox, "cmbAR324");
    cmbAR324->setColumnCount(2);
    txtName = textBox(salesBox, "txtName", Type::Character, 45);
    txtName->setReadOnly(true);
    txtName->setAccessibleName("Salesperson name");
    txtPer4 = textBox(salesBox, "txtPer4", Type::Numeric, 6, 2);
    txtPer4->setInputMaskText("999.99");
    txtAR325 = amountBox(salesBox, "txtAR325");
    txtAR325->setInputMaskText("9999999.99");
    sales->addWidget(new clabel("Salesperson", salesBox), 0, 0);
    sales->addWidget(cmbAR324, 0, 1);
    sales->addWidget(txtName, 0, 2, 1, 2);
    sales->addWidget(new clabel("Percentage", salesBox), 1, 0);
    sales->addWidget(txtPer4, 1, 1);
    sales->addWidget(new clabel("Commission", salesBox), 1, 2);
    sales->addWidget(txtAR325, 1, 3);

    auto* paymentBox = new QGroupBox("  Payment ", this);
    auto* payment = new QGridLayout(paymentBox);
    for (int i = 0; i < 8; ++i) {
        paymentKinds[i] = new ccheckbox(kKindCaptions[i], paymentBox);
        paymentKinds[i]->setObjectName(kKindNames[i]);
        // Four boxes to a row: "Other" at index 6 lands in row 1, column 2.
        payment->addWidget(paymentKinds[i], i / 4, i % 4);
    }
    txtNumber = textBox(paymentBox, "txtNumber", Type::Character, 10);
    txtCard = textBox(paymentBox, "txtCard", Type::Character, 20);
    txtExpiry = textBox(paymentBox, "txtExpiry", Type::Character, 5);
    txtExpiry->setAccessibleName("Card expiry");
    txtExpiry->setInputMaskText("99/99");
    txtAmount = amountBox(paymentBox, "txtAmount");
    payment->addWidget(new clabel("Check No.", paymentBox), 2, 0);
    payment->addWidget(txtNumber, 2, 1);
    payment->addWidget(new clabel("Card", paymentBox), 3, 0);
    payment->addWidget(txtCard, 3, 1, 1, 2);
    payment->addWidget(txtExpiry, 3, 3);
    payment->addWidget(new clabel("$", paymentBox), 4, 0);
    payment->addWidget(txtAmount, 4, 1);

    // --- control, billing, log ---------------------------------------------
    auto* otherBox = new QWidget(this);
    auto* other = new QGridLayout(otherBox);
    other->setContentsMargins(0, 0, 0, 0);
    txtAR329 = textBox(otherBox, "txtAR329", Type::Character, 15);
    other->addWidget(new clabel("Control No.", otherBox), 0, 0);
    other->addWidget(txtAR329, 0, 1);
    auto* billingBox = new QGroupBox(" Billing Description on Invoice {PRINTING} ", this);
    auto* billing = new QVBoxLayout(billingBox);
    edtAR330 = new ceditbox(billingBox);
    edtAR330->setObjectName("edtAR330");
    edtAR330->setVisibleRows(4);
    billing->addWidget(edtAR330);
    auto* logBox = new QGroupBox(" Vehicle Identification Log {NON-PRINTING} ", this);
    auto* log = new QGridLayout(logBox);
    txtAR331 = textBox(logBox, "txtAR331", Type::Character, 17);
    txtAR332 = textBox(logBox, "txtAR332", Type::Character, 45);
    chkAR333 = new ccheckbox("Promotion", logBox);
    chkAR333->setObjectName("chkAR333");
    chkAR334 = new ccheckbox("Warranty", logBox);
    chkAR334->setObjectName("chkAR334");
    chkAR335 = new ccheckbox("Ex-Warranty", logBox);
    chkAR335->setObjectName("chkAR335");
    log->addWidget(new clabel("V.I.N.", logBox), 0, 0);
    log->addWidget(txtAR331, 0, 1, 1, 3);
    log->addWidget(new clabel("Description", logBox), 1, 0);
    log->addWidget(txtAR332, 1, 1, 1, 3);
    log->addWidget(chkAR333, 2, 1);
    log->addWidget(chkAR334, 2, 2);
    log->addWidget(chkAR335, 2, 3);

    // --- direct posting ------------------------------------------------------
    auto* postingBox = new QGroupBox(this);
    auto* posting = new QGridLayout(postingBox);
    chkUpdateLedger = new ccheckbox("Update Ledger", postingBox);
    chkUpdateLedger->setObjectName("chkUpdateLedger");
    spn_period = new cspinner(postingBox);
    spn_period->setObjectName("spn_period");
    // The posting period is kept within 1 to 12 by the spinner itself, and entry passes it on
    // without a further check.
    spn_period->setRange(1, 12);
    chkPreviousYear = new ccheckbox("PREVIOUS FISCAL YEAR", postingBox);
    chkPreviousYear->setObjectName("chkPreviousYear");
    posting->addWidget(new clabel("Option to Directly Update", postingBox), 0, 0, 1, 2);
    posting->addWidget(new clabel("Invoice to Sales Account", postingBox), 1, 0, 1, 2);
    posting->addWidget(chkUpdateLedger, 2, 0, 1, 2);
    posting->addWidget(new clabel("General Ledger Update on:", postingBox), 3, 0, 1, 2);
    posting->addWidget(new clabel("Period:", postingBox), 4, 0);
    posting->addWidget(spn_period, 4, 1);
    posting->addWidget(chkPreviousYear, 5, 0, 1, 2);

    // --- buttons ---------------------------------------------------------------
    chkCopy = new ccheckbox(QString(), this);
    notAnEdit(chkCopy);  // starts another document; edits nothing
    chkCopy->setObjectName("chkCopy");
    chkCopy->setToolTip("Copy: a new document for the customer last chosen");
    chkCopy->setAccessibleName("Copy");
    cmdSave = button(this, "cmdSave", "Add");
    cmdExit = button(this, "cmdExit", "Exit");
    cmdDelete = button(this, "cmdDelete", "Delete");
    cmdModify = button(this, "cmdModify", "Modify");
    cmdInquire = button(this, "cmdInquire", "Inquire");
    cmdPrint = button(this, "cmdPrint", "Print");
    cmdPrintLog = button(this, "cmdPrintLog", "Print Log");
    cmdSearch = button(this, "cmdSearch", "");
    cmdSearch->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCopy);
    for (ccommandbutton* b :
         {cmdSave, cmdExit, cmdDelete, cmdModify, cmdInquire, cmdPrint, cmdPrintLog})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(customerBox);
    left->addWidget(documentBox);
    left->addWidget(otherBox);
    left->addWidget(billingBox);
    auto* middle = new QVBoxLayout;
    middle->addWidget(distributionBox);
    middle->addWidget(salesBox);
    middle->addWidget(paymentBox);
    auto* right = new QVBoxLayout;
    right->addWidget(logBox);
    right->addWidget(postingBox);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The Tab order the Enter-key jumps are counted in.
    QList<QWidget*> order = {cmbType,  txtAR303, txtReference, txtAR304, txtPer1,
                             txtAR305, txtAR306, txtPer2,      txtAR307, txtPer3,
                             txtAR308, cmbAR310, cmbAR311};
    for (int i = 0; i < 5; ++i) order << distributionAccounts[i] << distributionAmounts[i];
    order << cmbAR324 << txtPer4 << txtAR325;
    for (ccheckbox* kind : paymentKinds) order << kind;
    order << txtNumber << txtCard << txtExpiry << txtAmount << txtAR329 << edtAR330 << txtAR331
          << txtAR332 << chkAR333 << chkAR334 << chkAR335 << chkUpdateLedger << spn_period
          << chkPreviousYear << cmdSave << cmdExit;
    // setTabOrder links two boxes at a time, so the chain holds only if every pair is set in list
    // order. A new entry box needs a place in this list to be reached in sequence.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Boxes missing here on purpose are the distribution amounts, the commission boxes and the
    // payment details. They depend on another choice and are enabled by distributionChosen,
    // salespersonChosen and tickPayment.
    lists_->entryBoxes = {cmbType,      txtAR303,        txtAR304,   txtPer1,        txtAR305,
                          txtAR306,     txtPer2,         txtAR307,   txtPer3,        txtAR308,
                          cmbAR310,     cmbAR311,        cmbAR324,   txtAR329,       edtAR330,
                          txtAR331,     txtAR332,        chkAR333,   chkAR334,       chkAR335,
                          txtReference, chkUpdateLedger, spn_period, chkPreviousYear};
    for (ccombobox* account : distributionAccounts) lists_->entryBoxes << account;
    for (ccheckbox* kind : paymentKinds) lists_->entryBoxes << kind;
    // Each percentage stands beside its amount, in the same order as the kinds below. A swapped
    // entry would make typing in one box count as an override of another.
    lists_->figureBoxes = {txtPer1, txtAR305, txtPer2, txtAR307,
                           txtPer3, txtAR308, txtPer4, txtAR325};
    lists_->figureKinds = {Box::DiscountPercent,   Box::DiscountAmount,  Box::GstPercent,
                           Box::GstAmount,         Box::PstPercent,      Box::PstAmount,
                           Box::CommissionPercent, Box::CommissionAmount};
}

// Connects buttons, box checks, lists and key filters. Handlers that recalculate test loading_
// first, because filling the boxes from code can set them off too.
void frmAR_Inquiry::wire() {
    connect(cmdSave, &QPushButton::clicked, this, &frmAR_Inquiry::cmdSave_click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAR_Inquiry::cmdExit_click);
    connect(chkCopy, &QAbstractButton::clicked, this, &frmAR_Inquiry::chkCopy_click);
    connect(cmdModify, &QPushButton::clicked, this, &frmAR_Inquiry::cmdModify_click);
    connect(cmdInquire, &QPushButton::clicked, this, &frmAR_Inquiry::cmdInquire_click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAR_Inquiry::cmdDelete_click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAR_Inquiry::cmdPrint_click);
    connect(cmdPrintLog, &QPushButton::clicked, this, &frmAR_Inquiry::cmdPrintLog_click);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { chooseCustomer(true); });

    // Leaving a figure box recalculates with that box's figure.
    for (size_t i = 0; i < lists_->figureBoxes.size(); ++i) {
        const Box box = lists_->figureKinds[i];
        // The check accepts any figure and returns true, so the user is not held in the box. Its
        // use is the moment of leaving: figureOnLeaving decides from the box and the overrides
        // whether there is anything to recalculate.
        lists_->figureBoxes[i]->valid = [this, box](ctextbox&) {
            if (loading_) return true;
            if (const auto changed = figureOnLeaving(box, overrides_)) recalc(*changed);
            return true;
        };
    }
    // Amount and freight have no percentage partner, so leaving them recalculates without naming a
    // changed figure.
    for (ctextbox* plain : {txtAR304, txtAR306}) {
        plain->valid = [this](ctextbox&) {
            if (!loading_) recalc(ChangedFigure::None);
            return true;
        };
    }
    for (ctextbox* amount : distributionAmounts) {
        // Leaving a distribution amount refreshes the total of the lines. The event filter
        // installed with it fills the line when the focus comes in.
        amount->valid = [this](ctextbox&) {
            if (!loading_) recalc(ChangedFigure::None);
            return true;
        };
        amount->installEventFilter(this);
    }
    // Returning false refuses the date. That happens for a box without a value and for a date
    // outside the entry window, whose limits also depend on whether the user is a supervisor.
    txtAR303->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        const bool supervisor = app() && framework::isSupervisor(app()->globals().gcid);
        return v && dateInEntryWindow(v->asDate(), Date::today(), supervisor);
    };
    // An empty answer from the calendar leaves the date as it was. The focus goes back to the box
    // either way, so a picked date still passes the check on leaving.
    connect(txtAR303, &QWidget::customContextMenuRequested, this, [this] {
        const Date chosen = shell::ui::calc_dt::pick(context(), lblName->text());
        if (!chosen.isEmpty()) txtAR303->setValue(Value::date(chosen));
        txtAR303->setFocus();
    });
    connect(txtAR304, &QWidget::customContextMenuRequested, this, [this] {
        const Decimal amount = shell::ui::calc_frm::pick(context(), lblName->text());
        // A zero answer from the calculator leaves the amount alone, so 0.00 has to be typed.
        // setValue is followed by an explicit recalc, so the total is right before the box is
        // left.
        if (!amount.isZero()) {
            txtAR304->setValue(money(amount));
            recalc(ChangedFigure::None);
        }
        txtAR304->setFocus();
    });
    for (int i = 0; i < 5; ++i)
        connect(distributionAccounts[i], &QComboBox::currentIndexChanged, this,
                [this, i] { distributionChosen(i); });
    connect(cmbAR324, &QComboBox::currentIndexChanged, this, [this] { salespersonChosen(); });
    // The province is part of the tax context, so choosing another one changes the taxes at once.
    // Outside Entry the change is ignored, which keeps a stored document's figures as they were
    // saved.
    connect(cmbAR311, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_ && state_ == State::Entry) recalc(ChangedFigure::None);
    });
    for (int i = 0; i < 8; ++i) {
        // clicked comes from the user only and is not sent by setChecked, so tickPayment can set
        // all eight boxes without calling itself.
        connect(paymentKinds[i], &QAbstractButton::clicked, this, [this, i] { tickPayment(i); });
        paymentKinds[i]->installEventFilter(this);
    }
    std::array<ccheckbox*, 3> flags = {chkAR333, chkAR334, chkAR335};
    for (ccheckbox* flag : flags)
        connect(flag, &QAbstractButton::toggled, this, [flag, flags](bool on) {
            if (!on) return;
            for (ccheckbox* other : flags)
                if (other != flag) other->setChecked(false);
        });
    // The filter sees a key before the box handles it, so a typed digit is on record by the time
    // the box is left.
    for (ctextbox* box : lists_->figureBoxes) box->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbType, cmbAR324})
        w->installEventFilter(this);
}

// Returning false stops the screen from opening, which happens without a session or an application
// object. The order below matters: company first, then its defaults, then the list readers, then
// the values chosen from those lists.
bool frmAR_Inquiry::Init() {
    if (!cbaseform::Init()) return false;
    db::Session* data = session();
    if (!data || !app()) return false;
    data->setCentury(true);
    data->setDeleted(true);
    const framework::AppGlobals& g = app()->globals();
    company_ = toStd(g.gcdealercode);
    const std::string dealerType = toStd(g.gcdealertype);
    lists_->setUp = invoiceEntryStart(*data, company_, dealerType);
    defaults_ = localize(*data, company_);
    // An empty caption in the defaults keeps the label that build gave.
    if (!defaults_.gstAmountCaption.empty()) lblGst->setCaption(toQt(defaults_.gstAmountCaption));
    if (!defaults_.provinceCaption.empty())
        lblProvince->setCaption(toQt(defaults_.provinceCaption));
    // Label, amount and percentage are hidden together. Hidden boxes still hold values, and
    // figures goes on reading them.
    lblPst->setVisible(defaults_.pstShown);
    txtAR308->setVisible(defaults_.pstShown);
    txtPer3->setVisible(defaults_.pstShown);
    loading_ = true;
    // The lists over tables that may be large: each read once, when the
    // first box of its list opens or takes the focus.
    const auto reader = [data, company = company_](InvoiceEntryList list) {
        // The rows sit behind a shared pointer, so copies of the reader share one reading. The
        // five account boxes get copies of the same reader and so cause one read between them;
        // rows added to the table meanwhile do not show until the screen is opened again.
        auto rows = std::make_shared<std::optional<QList<QStringList>>>();
        ccombobox::RowReader r;
        r.all = [data, company, list, rows] {
            if (!*rows) *rows = listRows(invoiceEntryList(*data, company, list));
            return **rows;
        };
        r.one = [data, company, list](const QString& code) -> std::optional<QStringList> {
            // Asks for the one row directly and does not fill the shared rows. An unknown code
            // gives no row.
            const auto row = invoiceEntryChoice(*data, company, list, toStd(code));
            if (!row) return std::nullopt;
            return listRows({*row}).front();
        };
        return r;
    };
    const ccombobox::RowReader accounts = reader(InvoiceEntryList::Accounts);
    for (ccombobox* account : distributionAccounts) account->setRowReader(accounts);
    cmbAR324->setRowReader(reader(InvoiceEntryList::Salespeople));
    cmbAR310->setRowReader(reader(InvoiceEntryList::Currencies));
    cmbAR311->setRowReader(reader(InvoiceEntryList::Provinces));
    {
        // For dealer type "NV" the receivable accounts are the chart's.
        auto rows = std::make_shared<std::optional<QList<QStringList>>>();
        ccombobox::RowReader r;
        // Takes the receivables out of a freshly read set-up on first use, then keeps them like
        // the other lists.
        r.all = [data, company = company_, dealerType, rows] {
            if (!*rows) *rows = listRows(invoiceEntrySetUp(*data, company, dealerType).receivables);
            return **rows;
        };
        r.one = [data, company = company_,
                 dealerType](const QString& code) -> std::optional<QStringList> {
            const auto row = receivableChoice(*data, company, dealerType, toStd(code));
            if (!row) return std::nullopt;
            return listRows({*row}).front();
        };
        cmbReceivable->setRowReader(r);
    }
    // The defaults go in after the readers are attached, since a box needs its reader to find the
    // code. loading_ is still set, so the choices do not start a recalculation.
    cmbReceivable->setValue(toQt(lists_->setUp.defaultReceivable));
    cmbAR310->setValue(toQt(defaults_.currency));
    spn_period->setValue(lists_->setUp.period);
    loading_ = false;
    // Runs after loading_ is cleared and puts the buttons, boxes and state into their starting
    // position.
    enterEmpty();
    return true;
}

// Closing in Entry asks before typed data is dropped, unless the form is already released, and
// then gives the invoice number back. In the other states there is nothing to lose and the form
// closes at once.
bool frmAR_Inquiry::QueryUnload() {
    if (state_ == State::Entry) {
        if (!isReleased() && !mayDropEdits()) return false;
        giveNumberBack();
    }
    return true;
}

// --- states -------------------------------------------------------------------

void frmAR_Inquiry::field_enabled(bool on) {
    // Switching off also blanks the whole document; switching on only enables the boxes and leaves
    // their contents. Callers that load a customer or a document therefore switch off first and
    // fill in afterwards.
    if (!on) {
        loading_ = true;
        // The customer is cleared along with the boxes. Anything that still needs it, such as
        // giving a number back, has to run before this.
        lcfilter_.clear();
        for (ctextbox* box : {txtAR301, txtAR302, txtReference, txtName, txtNumber, txtCard,
                              txtExpiry, txtAR329, txtAR331, txtAR332})
            box->setValue(Value::character(""));
        cmbType->setValue("INV");
        txtAR303->setValue(Value::date(Date::today()));
        // Figures and overrides are reset together from one start value. Old overrides left behind
        // would make the next document treat its figures as typed by the user.
        const DocumentStart start = newDocument(defaults_);
        showFigures(start.figures);
        overrides_ = start.overrides;
        txtAmount->setValue(money(Decimal()));
        cmbAR311->setValue(QString());
        for (ccombobox* account : distributionAccounts) account->setValue(QString());
        cmbAR324->setValue(QString());
        edtAR330->setPlainText(QString());
        for (ccheckbox* flag : {chkAR333, chkAR334, chkAR335}) flag->setChecked(false);
        // Invoice is ticked as the starting kind, which matches payment's answer when no kind is
        // ticked.
        for (int i = 0; i < 8; ++i) paymentKinds[i]->setChecked(i == kInvoice);
        setWindowTitle(kCaption);
        loading_ = false;
    }
    for (QWidget* w : lists_->entryBoxes) w->setEnabled(on);
    // These stay disabled even when the document is switched on: an amount opens when its line
    // gets an account, the commission boxes when a salesperson is chosen and the payment boxes
    // when a kind is ticked.
    for (ctextbox* amount : distributionAmounts) amount->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPer4, txtAR325, txtNumber, txtCard,
                                                      txtExpiry, txtAmount})
        w->setEnabled(false);
}

// The common way back after a save, a cancel or a viewed document. It blanks the boxes and forgets
// the customer, so the number must be given back or used up before the call. Setting the state and
// ending the watch on edits comes last, so the blanking does not count as user input.
void frmAR_Inquiry::enterEmpty() {
    field_enabled(false);
    lblName->setCaption(QString());
    lblVIN->setCaption(QString());
    cmdSave->setCaption("Add");
    cmdSave->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
        w->setVisible(true);
    chkCopy->setEnabled(true);
    cmdPrintLog->setEnabled(true);
    exitMode_ = "Exit";
    state_ = State::Empty;
    stopWatchingEdits();
}

// Needs both the number and the customer and does nothing when one is missing. The box is emptied
// afterwards, so a second call finds no number and cannot void it twice.
void frmAR_Inquiry::giveNumberBack() {
    const std::string number = textOf(txtAR302);
    if (number.empty() || lcfilter_.empty()) return;
    voidinvoice(*session(), company_, lcfilter_, number);
    txtAR302->setValue(Value::character(""));
}

// The one button means cancel in Entry, back in Viewing and close in Empty.
void frmAR_Inquiry::cmdExit_click() {
    switch (state_) {
        case State::Entry:
            if (!mayDropEdits(QString::fromLatin1(kCancelQuestion))) return;
            // Has to stand before enterEmpty, which clears the number box and the customer that
            // this call reads.
            giveNumberBack();
            enterEmpty();
            return;
        // No number is given back here, because the one on show belongs to a stored document.
        case State::Viewing:
            enterEmpty();
            return;
        case State::Empty:
            release();
            return;
    }
}

// --- the customer choice --------------------------------------------------------

void frmAR_Inquiry::chooseCustomer(bool fromLookup) {
    // Starts from a blank document, whatever was on the screen. lastfilter_ is not cleared by
    // this, which is what lets the Copy box start again with the customer chosen last.
    field_enabled(false);
    if (fromLookup) {
        stepAside([&] {
            QVariant mode = QString(kLookupMode);
            lastfilter_ = toStd(DoForm(context(), "cu_srch", mode).toString());
        });
    }
    // A blank choice ends here with the boxes still switched off, so the screen stays empty and no
    // invoice number is taken.
    if (trimmed(lastfilter_).empty()) return;
    field_enabled(true);
    const std::optional<EntryCustomer> customer =
        findEntryCustomer(*session(), company_, lastfilter_);
    // Taken before the rates are looked up, so that applyCustomerRates has a full set of figures
    // to work on. Only the two tax percentages are shown from it at the end.
    DocumentFigures f = figures();
    if (!customer) {
        // "EXIT" is tested only after the search has failed, so a customer really filed under that
        // text would still be found. Clearing lastfilter_ keeps the Copy box from repeating the
        // answer.
        if (trimmed(lastfilter_) == "EXIT") {
            lastfilter_.clear();
            field_enabled(false);
            return;
        }
        lcfilter_ = lastfilter_;
        txtAR301->setValue(Value::character(""));
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
            w->setVisible(false);
        chkCopy->setEnabled(false);
        cmdPrintLog->setEnabled(false);
        lcfilter_ = customer->number;
        setWindowTitle(toQt(std::string(kCaption) + " - " + customer->captionName));
        lblVIN->setCaption(boxHoldsVin(customer->box, customer->number) ? "VIN:" : "");
        lblName->setCaption(toQt(customer->displayName));
        loading_ = true;
        // The province has to be in its box before applyCustomerRates below, which reads it from
        // there. A customer without a currency keeps the one already chosen.
        cmbAR311->setValue(toQt(customer->province));
        if (!customer->currency.empty()) cmbAR310->setValue(toQt(customer->currency));
        loading_ = false;
        txtAR301->setValue(Value::character(customer->box));
        // The number is taken now and not at the save. From here on each way out of Entry either
        // saves the document or calls giveNumberBack.
        txtAR302->setValue(Value::character(get_invoice_number(*session(), company_)));
        cmdSave->setCaption("Save");
        exitMode_ = "Cancel";
        state_ = State::Entry;
        // What the user types from here on is the new invoice.
        watchEdits();
        txtReference->setFocus();
    }
    const framework::AppGlobals& g = app()->globals();
    applyCustomerRates(*session(), toStd(g.gccountry), company_, lcfilter_,
                       toStd(cmbAR311->value()), f);
    loading_ = true;
    // Shown under loading_, because these percentages come from the customer and not from typing
    // and should not set off a recalculation.
    txtPer2->setValue(money(f.gstPercent));
    txtPer3->setValue(money(f.pstPercent));
    loading_ = false;
}

void frmAR_Inquiry::chkCopy_click() {
    // The box serves as a button: it is unticked at once, so it can be clicked again. Outside
    // Empty nothing else happens.
    chkCopy->setChecked(false);
    if (state_ != State::Empty) return;
    chooseCustomer(false);
}

// --- figures ------------------------------------------------------------------------

DocumentFigures frmAR_Inquiry::figures() const {
    // Reads the figures back from the boxes at two decimals, so what the user sees is what is
    // calculated and saved. It is the counterpart of showFigures; a new figure needs a line in
    // both.
    DocumentFigures f;
    f.amount = boxDecimal(txtAR304, 2);
    f.discountPercent = boxDecimal(txtPer1, 2);
    f.discount = boxDecimal(txtAR305, 2);
    f.freight = boxDecimal(txtAR306, 2);
    f.gstPercent = boxDecimal(txtPer2, 2);
    f.gst = boxDecimal(txtAR307, 2);
    f.pstPercent = boxDecimal(txtPer3, 2);
    f.pst = boxDecimal(txtAR308, 2);
    f.commissionPercent = boxDecimal(txtPer4, 2);
    f.commission = boxDecimal(txtAR325, 2);
    f.total = boxDecimal(txtAR309, 2);
    for (int i = 0; i < 5; ++i) f.distribution[i] = boxDecimal(distributionAmounts[i], 2);
    f.distributionTotal = boxDecimal(_TempA, 2);
    return f;
}

void frmAR_Inquiry::showFigures(const DocumentFigures& f) {
    // The previous setting is put back, not simply false. field_enabled and pickDocument call this
    // while they are loading themselves, and clearing the flag would start recalculations in the
    // middle of their work.
    const bool was = loading_;
    loading_ = true;
    const std::pair<ctextbox*, const Decimal*> boxes[] = {{txtAR304, &f.amount},
                                                          {txtPer1, &f.discountPercent},
                                                          {txtAR305, &f.discount},
                                                          {txtAR306, &f.freight},
                                                          {txtPer2, &f.gstPercent},
                                                          {txtAR307, &f.gst},
                                                          {txtPer3, &f.pstPercent},
                                                          {txtAR308, &f.pst},
                                                          {txtPer4, &f.commissionPercent},
                                                          {txtAR325, &f.commission},
                                                          {txtAR309, &f.total},
                                                          {_TempA, &f.distributionTotal}};
    for (const auto& [box, value] : boxes) box->setValue(money(*value));
    for (int i = 0; i < 5; ++i) distributionAmounts[i]->setValue(money(f.distribution[i]));
    loading_ = was;
}

TaxContext frmAR_Inquiry::taxContext() const {
    // Gathered afresh on each call, because the province box can change during entry. Without an
    // application object the default context is returned.
    TaxContext t;
    if (!app()) return t;
    const framework::AppGlobals& g = app()->globals();
    t.usa = defaults_.usa;
    t.companyProvince = toStd(g.gcprovince);
    t.option30 = companyOption(toStd(g.gccompaccessoptions), 30);
    t.documentProvince = toStd(cmbAR311->value());
    return t;
}

// The full circle: read the boxes, recalculate, show the result. changed names the figure the user
// has just altered, so the calculation can tell it from its partner; None means that another input
// moved.
void frmAR_Inquiry::recalc(ChangedFigure changed) {
    showFigures(recalc_amounts(figures(), overrides_, changed, taxContext()));
}

// Returns true when the amount is below zero and moves the focus to it, so the caller only has to
// stop. 0.00 passes and -5.00 does not.
bool frmAR_Inquiry::amountNegative() {
    if (boxDecimal(txtAR304, 2).sign() >= 0) return false;
    txtAR304->setFocus();
    return true;
}

void frmAR_Inquiry::distributionChosen(int line) {
    if (loading_) return;
    const bool chosen = !distributionAccounts[line]->value().isEmpty();
    // A line takes an amount only with an account, and only in Entry, so a viewed document stays
    // closed.
    distributionAmounts[line]->setEnabled(chosen && state_ == State::Entry);
    if (chosen) return;
    // Clearing the account also clears its amount. Otherwise the line would go on counting in the
    // distribution total with no account to carry it.
    distributionAmounts[line]->setValue(money(Decimal()));
    recalc(ChangedFigure::None);
}

// Works like distributionChosen, for the commission. pickDocument sets the salesperson under
// loading_, so this does not run there and the name has to be filled in by hand.
void frmAR_Inquiry::salespersonChosen() {
    if (loading_) return;
    const bool chosen = !cmbAR324->value().isEmpty();
    txtPer4->setEnabled(chosen && state_ == State::Entry);
    txtAR325->setEnabled(chosen && state_ == State::Entry);
    txtName->setValue(
        Value::character(chosen ? toStd(cmbAR324->getcolumnvalue(2)) : std::string()));
    if (chosen) return;
    // Without a salesperson there is no commission. Both boxes are zeroed under loading_, and no
    // recalculation follows here.
    loading_ = true;
    txtPer4->setValue(money(Decimal()));
    txtAR325->setValue(money(Decimal()));
    loading_ = false;
}

// The first ticked box wins. With none ticked the document counts as a plain invoice, to be paid
// later.
PaymentKind frmAR_Inquiry::payment() const {
    for (int i = 0; i < 8; ++i)
        if (paymentKinds[i]->isChecked()) return kKinds[i];
    return PaymentKind::Invoice;
}

void frmAR_Inquiry::tickPayment(int kind) {
    // Sets all eight boxes, so exactly one stays ticked. Clicking the ticked kind again does not
    // clear it.
    for (int i = 0; i < 8; ++i) paymentKinds[i]->setChecked(i == kind);
    const PaymentKind k = kKinds[kind];
    // Debit, the three card brands and Other count as card kinds. Check opens the check number,
    // and Cash opens the amount alone.
    const bool card =
        k != PaymentKind::Invoice && k != PaymentKind::Cash && k != PaymentKind::Check;
    txtNumber->setEnabled(k == PaymentKind::Check);
    txtCard->setEnabled(card);
    txtExpiry->setEnabled(card);
    txtAmount->setEnabled(k != PaymentKind::Invoice);
    // Details typed for another kind are dropped on each click, so a card number cannot travel
    // along with a check.
    for (ctextbox* box : {txtNumber, txtCard, txtExpiry}) box->setValue(Value::character(""));
    // An invoice has nothing paid now, so its amount is zeroed. For the other kinds a zero amount
    // takes the total: with a total of 113.00, 0.00 becomes 113.00, while a typed 50.00 stays. A
    // total that changes later does not alter this box.
    if (k == PaymentKind::Invoice)
        txtAmount->setValue(money(Decimal()));
    else if (boxDecimal(txtAmount, 2).isZero())
        txtAmount->setValue(money(boxDecimal(txtAR309, 2)));
}

// --- keys -------------------------------------------------------------------------------

bool frmAR_Inquiry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only a single digit counts as typing a figure, so Tab, Enter or an arrow key leaves the
        // overrides unchanged. The event is not consumed and still reaches the box.
        if (typed.size() == 1 && typed[0].isDigit())
            for (size_t i = 0; i < lists_->figureBoxes.size(); ++i)
                if (watched == lists_->figureBoxes[i])
                    digitTyped(overrides_, lists_->figureKinds[i]);
    }
    if (isEnter(event)) {
        // setpaymentposition: from a blank salesperson or a 0 commission
        // percentage to the ticked payment kind.
        const bool toPayment = (watched == cmbAR324 && cmbAR324->value().isEmpty()) ||
                               (watched == txtPer4 && boxDecimal(txtPer4, 2).isZero());
        if (toPayment) {
            // Stops short of Invoice, so a plain invoice returns false and Enter goes on to the
            // box as usual. With Visa ticked, for example, the focus jumps to that check box.
            for (int i = 0; i < kInvoice; ++i)
                if (paymentKinds[i]->isChecked()) {
                    paymentKinds[i]->setFocus();
                    return true;
                }
            return false;
        }
        // From a payment kind past the others to the first payment box it
        // enables, or on to the control number when it enables none.
        for (int i = 0; i < 8; ++i) {
            // Enter on "Other" is left to the base class. For the rest the enabled boxes decide,
            // and they follow the ticked kind: Check leads to the number, Visa to the card, Cash
            // to the amount and Invoice to the control number.
            if (watched != paymentKinds[i] || i == kOther) continue;
            for (QWidget* next : std::initializer_list<QWidget*>{txtNumber, txtCard, txtExpiry,
                                                                 txtAmount, txtAR329})
                if (next->isEnabled()) {
                    next->setFocus();
                    return true;
                }
        }
    }
    if (event->type() == QEvent::FocusIn && state_ == State::Entry) {
        // The negative amount is caught as the focus enters one of these boxes. amountNegative has
        // already sent the focus back, so the event is swallowed.
        if ((watched == txtPer1 || watched == cmbType || watched == txtAR305) && amountNegative())
            return true;
        for (int i = 0; i < 5; ++i) {
            if (watched != distributionAmounts[i]) continue;
            DocumentFigures f = figures();
            // On entry the line is offered a value worked out from the document amount and all
            // five lines. The total under the lines follows when the box is left and its check
            // recalculates.
            const Decimal filled = fillDistributionLine(f.distribution, f.amount, i);
            distributionAmounts[i]->setValue(money(filled));
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// --- the save ---------------------------------------------------------------------------

InvoiceEntry frmAR_Inquiry::entry() const {
    // Collects the screen into one value for the save and the print. The money goes into e.figures
    // and not into the register row, so a user of the row's amounts has to copy them over, as
    // cmdPrint_click does.
    InvoiceEntry e;
    e.document.kind = kindOf(cmbType->value());
    RegisterRow& r = e.document.row;
    r.company = company_;
    r.customer = lcfilter_;
    r.document = textOf(txtAR302);
    const std::optional<Value> date = txtAR303->value();
    // A box without a date gives an empty Date rather than stopping here.
    r.date = date ? date->asDate() : Date();
    r.currency = toStd(cmbAR310->value());
    r.province = toStd(cmbAR311->value());
    for (int i = 0; i < 5; ++i) r.distributionAccounts[i] = toStd(distributionAccounts[i]->value());
    r.salesperson = toStd(cmbAR324->value());
    r.cheque = textOf(txtNumber);
    r.card = textOf(txtCard);
    r.cardExpiry = textOf(txtExpiry);
    r.control = textOf(txtAR329);
    r.billing = toStd(edtAR330->toPlainText());
    r.vin = textOf(txtAR331);
    r.vehicleLog = textOf(txtAR332);
    r.promotion = chkAR333->isChecked();
    r.warranty = chkAR334->isChecked();
    r.exWarranty = chkAR335->isChecked();
    e.document.reference = textOf(txtReference);
    e.document.receivableAccount = toStd(cmbReceivable->value());
    e.figures = figures();
    // The overrides and the tax context go along, so that the figures can be recalculated by the
    // same rules as on the screen.
    e.overrides = overrides_;
    e.tax = taxContext();
    e.payment = payment();
    e.amountPaid = boxDecimal(txtAmount, 2);
    e.updateLedger = chkUpdateLedger->isChecked();
    e.period = static_cast<int>(spn_period->value());
    e.previousYear = chkPreviousYear->isChecked();
    return e;
}

// The button opens the customer choice in Empty and saves in Entry. A refusal at any step leaves
// the state, the number and the typed boxes as they are, so the user can correct and try again.
void frmAR_Inquiry::cmdSave_click() {
    if (state_ == State::Empty) {
        chooseCustomer(true);
        return;
    }
    if (state_ != State::Entry) return;
    if (amountNegative()) return;
    const framework::AppGlobals& g = app()->globals();
    InvoicePostingCompany c;
    c.company = company_;
    c.userId = toStd(g.gcid);
    c.dealerType = toStd(g.gcdealertype);
    c.country = toStd(g.gccountry);
    c.companyOptions = toStd(g.gccompaccessoptions);
    c.vehicleInventory = toStd(g.gcvehicleinventory);
    // Handed to save_invoice for its questions. The second button, No, is the default, so a hasty
    // Enter does not agree, and any answer but Yes counts as a refusal.
    const auto ask = [this](const ledger::LedgerMessage& m) {
        return messages().messageBox(toQt(m.text), mb::kYesNo + m.icon + mb::kDefaultSecond,
                                     toQt(m.title)) == mb::kAnswerYes;
    };
    // Read before the save, as the box is set from the result further down while the closing
    // message still needs the user's original wish.
    const bool postingAsked = chkUpdateLedger->isChecked();
    InvoiceSaveResult result;
    try {
        result = save_invoice(*session(), entry(), c, ask);
    } catch (const ReceivableError& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        return;
    }
    // A focus in the result points to the box that needs attention, and the method ends there
    // without leaving Entry.
    switch (result.focus) {
        case SaveFocus::Amount:
            txtAR304->setFocus();
            return;
        case SaveFocus::FirstDistributionAccount:
            distributionAccounts[0]->setFocus();
            return;
        case SaveFocus::None:
            break;
    }
    // Covers a save that ended without storing anything and without naming a box. The number must
    // stay with the open document, so enterEmpty is not reached.
    if (result.outcome != SaveOutcome::Saved) return;
    for (const ledger::LedgerMessage& m : result.messages)
        messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
    // Taken before enterEmpty, which sets the type back to INV; read later, a credit note would be
    // announced as an invoice.
    const QString type = cmbType->value().trimmed();
    ledger::SavedDocument said;
    said.what = type == "C/N" ? "Credit note" : type == "D/N" ? "Debit note" : "Invoice";
    said.number = result.stored.document;
    // Asked for and refused (a closed period) counts as not posted.
    said.postingRan = result.postingRan || postingAsked;
    said.posted = !result.posting.posted.empty();
    said.batchNumber = result.posting.batchNumber;
    said.journalLines = result.posting.journalLines;
    note(toQt(ledger::savedDocumentText(said)));
    // field_enabled does not reset this box, so the setting made here carries over to the next
    // document.
    chkUpdateLedger->setChecked(result.keepUpdateLedger);
    // No giveNumberBack here: the number now belongs to the stored document.
    enterEmpty();
}

// --- the pick lists ---------------------------------------------------------------------

void frmAR_Inquiry::pickDocument(const char* mode) {
    // The screen is changed only after a document has been found. Leaving the list without a
    // choice that can be loaded keeps everything as it was.
    std::string picked;
    stepAside([&] {
        QVariant argument = QString(mode);
        picked = toStd(DoForm(context(), "misc/ar3b_frm", argument).toString());
    });
    const std::optional<ShownDocument> document = shownDocument(*session(), picked);
    if (!document) return;
    // Blanks the old contents and locks the boxes. It must come before lcfilter_ is set below,
    // since it clears that field, and the boxes stay locked while the document is viewed.
    field_enabled(false);
    setWindowTitle(toQt(std::string(kCaption) + " - " + document->name));
    lblVIN->setCaption(boxHoldsVin(document->row.customer, document->customer) ? "VIN:" : "");
    lblName->setCaption(toQt(document->name));
    lcfilter_ = document->customer;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
        w->setVisible(false);
    cmdSave->setEnabled(false);
    chkCopy->setEnabled(false);
    cmdPrintLog->setEnabled(false);
    exitMode_ = "Quit";
    state_ = State::Viewing;

    const RegisterRow& r = document->row;
    // Without this flag the list handlers would react to the stored values; clearing or
    // recalculating then would alter the figures on show.
    loading_ = true;
    cmbType->setValue(toQt(document->type));
    txtReference->setValue(Value::character(document->reference));
    txtAR301->setValue(Value::character(r.customer));
    txtAR302->setValue(Value::character(r.document));
    txtAR303->setValue(Value::date(r.date));
    // Only stored amounts are filled in; the percentages keep their zero start. The distribution
    // total is added up from the five lines: 60.00 and 40.00 show 100.00.
    DocumentFigures f;
    f.amount = r.amount;
    f.discount = r.discount;
    f.freight = r.freight;
    f.gst = r.gst;
    f.pst = r.pst;
    f.total = r.total;
    f.commission = r.commission;
    f.distribution = r.distributionAmounts;
    for (const Decimal& a : f.distribution) f.distributionTotal = f.distributionTotal + a;
    showFigures(f);  // GST and PST percentages 0.00
    cmbAR310->setValue(toQt(r.currency));
    cmbAR311->setValue(toQt(r.province));
    for (int i = 0; i < 5; ++i) distributionAccounts[i]->setValue(toQt(r.distributionAccounts[i]));
    cmbAR324->setValue(toQt(r.salesperson));
    // Filled by hand because salespersonChosen returns early while loading. It has to follow
    // cmbAR324, whose chosen row supplies the name.
    txtName->setValue(Value::character(r.salesperson.empty() ? std::string()
                                                             : toStd(cmbAR324->getcolumnvalue(2))));
    txtNumber->setValue(Value::character(r.cheque));
    txtCard->setValue(Value::character(r.card));
    txtExpiry->setValue(Value::character(r.cardExpiry));
    txtAR329->setValue(Value::character(r.control));
    edtAR330->setPlainText(toQt(r.billing));
    txtAR331->setValue(Value::character(r.vin));
    txtAR332->setValue(Value::character(r.vehicleLog));
    chkAR333->setChecked(r.promotion);
    chkAR334->setChecked(r.warranty);
    chkAR335->setChecked(r.exWarranty);
    loading_ = false;
}

// Modify and Inquire differ in the mode text passed to the pick list; both end in the same locked
// view.
void frmAR_Inquiry::cmdModify_click() {
    pickDocument("Modify");
}

void frmAR_Inquiry::cmdInquire_click() {
    pickDocument("Inquire");
}

void frmAR_Inquiry::cmdDelete_click() {
    // The dialog gets no argument and its answer is not used. The button is visible in Empty only,
    // so no open document is affected.
    stepAside([&] { DoForm(context(), "misc/ar3a_frm"); });
}

// --- the prints -------------------------------------------------------------------------

namespace {

// Previews `layout` over `alias` and closes the report cursors afterwards,
// also when the preview fails.
void preview(db::Session& data, const char* layout, const char* alias) {
    // The guard is declared first and so destroyed last: the reader over the cursor is gone before
    // the cursor is closed. isOpen is tested because a print need not have opened both names.
    struct Cursors {
        db::Session& data;
        ~Cursors() {
            for (const char* name : {"header1", "detail1"})
                if (data.isOpen(name)) data.close(name);
        }
    } cursors{data};
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout loaded = layouts.load(layout);
    data.select(alias);
    report::SessionData rows(data, alias);
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(loaded, rows, request);
}

}  // namespace

// Prints what is on the screen, so a new document can be printed before it is saved. Without a
// document number there is nothing to print.
void frmAR_Inquiry::cmdPrint_click() {
    if (state_ == State::Empty || textOf(txtAR302).empty()) return;
    const framework::AppGlobals& g = app()->globals();
    InvoiceCopy copy;
    InvoiceEntry e = entry();
    // In Entry the figures are recalculated, so the copy agrees with the present inputs. A viewed
    // document has only zero percentages on the screen, so its stored figures are printed as they
    // are.
    if (state_ == State::Entry)
        e.figures = recalc_amounts(e.figures, e.overrides, ChangedFigure::None, e.tax);
    copy.document = e.document;
    RegisterRow& r = copy.document.row;
    // entry leaves the money out of the register row, and the copy takes it from there, so each
    // amount is carried over by hand.
    r.amount = e.figures.amount;
    r.discount = e.figures.discount;
    r.freight = e.figures.freight;
    r.gst = e.figures.gst;
    r.pst = e.figures.pst;
    r.total = e.figures.total;
    r.commission = e.figures.commission;
    copy.payment = e.payment;
    copy.salespersonName = textOf(txtName);
    copy.country = toStd(g.gccountry);
    copy.dealerType = toStd(g.gcdealertype);
    buildInvoiceCopy(*session(), copy);
    preview(*session(), "oe600", "header1");
}

// Available in Empty only, as the log covers the company and not the document on the screen.
void frmAR_Inquiry::cmdPrintLog_click() {
    if (state_ != State::Empty || !textOf(txtAR302).empty()) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    // With no rows there is no preview, and so no guard to tidy up; the cursors that may have been
    // opened are closed here instead.
    if (buildVehicleLog(data, company_, toStd(g.gcdealername), toStd(g.gcaddress)) == 0) {
        for (const char* name : {"header1", "detail1"})
            if (data.isOpen(name)) data.close(name);
        return;
    }
    preview(data, "ar800", "detail1");
}

}  // namespace torq::receivables::ui::invoice_entry
