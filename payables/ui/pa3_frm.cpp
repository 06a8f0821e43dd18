// The payable invoice entry screen.
#include "payables/ui/pa3_frm.h"
#include "payables/ui/pa3_frm_orders.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "ledger/status_words.h"
#include "payables/invoice_entry_checks.h"
#include "payables/invoice_save.h"
#include "payables/payable_error.h"
#include "payables/supplier_lookup.h"
#include "payables/supplier_rules.h"
#include "payables/ui/pa3a_frm.h"
#include "payables/vehicle_lines.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "receivables/noncustomer_entry.h"
#include "receivables/sales_tax.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kCaption = "Invoice Entry";
constexpr int kNarrow = 975;
constexpr int kWide = 1172;
const char* const kPayments[] = {"Cash", "Check", "Debit", "Visa",
                                 "M/C",  "AMEX",  "Other", "Invoice"};
constexpr size_t kInvoicePayment = 7;

ctextbox* textBox(QWidget* parent, const char* name, Type type, int width = 0, int decimals = 0) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(type, width, decimals);
    return box;
}

// Wide enough to show `characters` characters of a number or code whole.
void holdCharacters(ctextbox* box, int characters) {
    QStyleOptionFrame option;
    option.initFrom(box);
    const int text = box->fontMetrics().horizontalAdvance(QString(characters, QChar('N'))) + 2 * 2;
    box->setMinimumWidth(box->style()
                             ->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                QSize(text, box->sizeHint().height()), box)
                             .width());
}

ctextbox* amountBox(QWidget* parent, const char* name) {
    return textBox(parent, name, Type::Numeric, 10, 2);
}

ctextbox* percentBox(QWidget* parent, const char* name) {
    return textBox(parent, name, Type::Numeric, 6, 2);
}

ccombobox* comboBox(QWidget* parent, const char* name) {
    auto* box = new ccombobox(parent);
    box->setObjectName(name);
    box->setColumnCount(2);
    return box;
}

QList<QStringList> choiceRows(const std::vector<EntryChoice>& rows) {
    QList<QStringList> list;
    for (const EntryChoice& r : rows) list << QStringList{toQt(r.code), toQt(r.name)};
    return list;
}

void setChoices(ccombobox* box, const std::vector<EntryChoice>& rows) {
    box->setRows(choiceRows(rows));
}

ccommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

std::string detail_trimRight(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

bool isDigitKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

// The wheel over the distribution lines scrolls the lines, also at their
// first or last row, where it would otherwise go on to scroll the form.
class WheelStaysInLines : public QObject {
  public:
    explicit WheelStaysInLines(QScrollArea* area) : QObject(area), area_(area) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(area_->verticalScrollBar(), event);
        return true;
    }

  private:
    QScrollArea* area_;
};

// Distribution lines the form shows at once, on the smallest screen.
constexpr int kLinesInView = 6;

}  // namespace

frmPA_Inquiry::frmPA_Inquiry(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmPA_Inquiry");
    lAutoCenter = true;
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (argument && argument->typeId() == QMetaType::QString)
        lcfilter_ = argument->toString().trimmed();
    build();
    wire();
}

frmPA_Inquiry::~frmPA_Inquiry() = default;

void frmPA_Inquiry::build() {
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new clabel("INVOICE ENTRY", this));
    head->addWidget(new clabel("FUNCTION", this));
    lblMode = new clabel(QString(), this);
    lblMode->setObjectName("lblMode");
    head->addWidget(lblMode);
    // The supplier beside the mode, to leave the height to the boxes.
    auto* supplierBox = new QGroupBox(" Supplier ", this);
    auto* supplier = new QHBoxLayout(supplierBox);
    supplier->setContentsMargins(6, 2, 6, 2);
    lblName = new clabel(QString(), supplierBox);
    lblName->setObjectName("lblName");
    txtCustNo = textBox(supplierBox, "txtCustNo", Type::Character, 5);
    txtCustNo->setVisible(false);
    supplier->addWidget(lblName);
    supplier->addWidget(txtCustNo);
    head->addWidget(supplierBox, 1);
    cmdEXPANDscreen = button(this, "cmdEXPANDscreen", "<>");
    cmdEXPANDscreen->setToolTip("Widen or narrow the screen");
    cmdEXPANDscreen->setAccessibleName(cmdEXPANDscreen->toolTip());
    head->addWidget(cmdEXPANDscreen);
    layout->addLayout(head);

    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    cmbType = comboBox(header, "cmbType");
    cmbType->setAccessibleName("Document Type");
    txtPA302 = textBox(header, "txtPA302", Type::Character, 7);
    txtPA302->setReadOnly(true);
    txtPA303 = textBox(header, "txtPA303", Type::Date);
    txtPA303->setCentury(true);
    txtPA303->setContextMenuPolicy(Qt::CustomContextMenu);
    txtReference = textBox(header, "txtReference", Type::Character, 15);
    holdCharacters(txtReference, 15);
    txtDesc = textBox(header, "txtDesc", Type::Character, 60);
    txtPA304 = amountBox(header, "txtPA304");
    txtPA304->setContextMenuPolicy(Qt::CustomContextMenu);
    txtPer1 = percentBox(header, "txtPer1");
    txtPA305 = amountBox(header, "txtPA305");
    txtPA306 = amountBox(header, "txtPA306");
    txtPer2 = percentBox(header, "txtPer2");
    txtPA307 = textBox(header, "txtPA307", Type::Numeric, 8, 2);
    txtPer3 = percentBox(header, "txtPer3");
    txtPA308 = textBox(header, "txtPA308", Type::Numeric, 8, 2);
    txtPer2itc = percentBox(header, "txtPer2itc");
    txtPA3B7 = amountBox(header, "txtPA3B7");
    txtPA309 = amountBox(header, "txtPA309");
    keepOutOfTabOrder(txtPA309, Qt::ClickFocus);  // not in the tab order
    cmbPA310 = comboBox(header, "cmbPA310");
    cmbPA311 = comboBox(header, "cmbPA311");
    txtPer4 = textBox(header, "txtPer4", Type::Numeric, 6, 2);
    txtPer4->setInputMaskText("999.99");
    txtPA327 = textBox(header, "txtPA327", Type::Numeric, 10, 2);
    txtPA327->setInputMaskText("9999999.99");
    txtDueDate = textBox(header, "txtDueDate", Type::Date);
    txtDueDate->setCentury(true);
    txtDiscountDate = textBox(header, "txtDiscountDate", Type::Date);
    txtDiscountDate->setCentury(true);
    txtPA3B6 = textBox(header, "txtPA3B6", Type::Character, 10);
    txtPA3B6->setAccessibleName("Job Control No.");
    cmbProjectsMasterFile = comboBox(header, "cmbProjectsMasterFile");
    lblFExchange1 = new clabel("F/E:", header);
    lblFExchange1->setObjectName("lblFExchange1");
    lblFExchange2 = new clabel("$0.00", header);
    lblFExchange2->setObjectName("lblFExchange2");
    lblGst = new clabel("GST Amount", header);
    lblPst = new clabel("PST Amount", header);
    lblPstPercent = new clabel("Percentage", header);
    lblProvince = new clabel("Province", header);
    int row = 0;
    const auto put = [&](QWidget* caption, QWidget* a, QWidget* caption2 = nullptr,
                         QWidget* b = nullptr) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(a, row, 1);
        if (caption2) grid->addWidget(caption2, row, 2);
        if (b) grid->addWidget(b, row, 3);
        ++row;
    };
    const auto caption = [&](const char* text) { return new clabel(text, header); };
    grid->addWidget(cmbType, row, 4);
    put(caption("Control #"), txtPA302, caption("Invoice Date"), txtPA303);
    put(caption("Invoice #"), txtReference, caption("and/or Control No."));
    clabel* descCaption = caption("Vehicle R.O. Cost Description");
    descCaption->setWordWrap(true);  // on two lines: the column stays narrow
    put(descCaption, txtDesc);
    put(caption("Amount"), txtPA304);
    put(caption("Discount"), txtPA305, caption("Percentage"), txtPer1);
    put(caption("Freight"), txtPA306);
    put(lblGst, txtPA307, caption("Percentage"), txtPer2);
    put(lblPst, txtPA308, lblPstPercent, txtPer3);
    put(caption("ITC Restricted Amount"), txtPA3B7, caption("%"), txtPer2itc);
    put(caption("Total"), txtPA309, lblFExchange1, lblFExchange2);
    put(caption("Currency"), cmbPA310, lblProvince, cmbPA311);
    buildPurchaseOrders(header, grid);
    // The header over the distribution lines; terms, job, payment and
    // history beside them.
    auto* body = new QHBoxLayout;
    auto* main = new QVBoxLayout;
    main->addWidget(header);
    body->addLayout(main, 1);
    auto* side = new QVBoxLayout;

    auto* termsBox = new QGroupBox(" Terms ", this);
    auto* terms = new QGridLayout(termsBox);
    terms->addWidget(new clabel("Due Date", termsBox), 0, 0);
    terms->addWidget(txtDueDate, 0, 1);
    terms->addWidget(new clabel("Discount Date", termsBox), 0, 2);
    terms->addWidget(txtDiscountDate, 0, 3);
    terms->addWidget(new clabel("Disc %", termsBox), 1, 0);
    terms->addWidget(txtPer4, 1, 1);
    terms->addWidget(new clabel("Amount $", termsBox), 1, 2);
    terms->addWidget(txtPA327, 1, 3);
    side->addWidget(termsBox);

    auto* jobBox = new QGroupBox(" Job Control No. ", this);
    auto* job = new QHBoxLayout(jobBox);
    job->addWidget(txtPA3B6);
    job->addWidget(new clabel("PROJECTS", jobBox));
    job->addWidget(cmbProjectsMasterFile);
    side->addWidget(jobBox);

    auto* paymentBox = new QGroupBox(" Payment ", this);
    auto* payment = new QGridLayout(paymentBox);
    for (size_t i = 0; i < paymentKinds.size(); ++i) {
        paymentKinds[i] = new ccheckbox(kPayments[i], paymentBox);
        paymentKinds[i]->setObjectName(QString("chkPayment%1").arg(i + 1));
        payment->addWidget(paymentKinds[i], int(i / 4), int(i % 4));
    }
    txtAmount = amountBox(paymentBox, "txtAmount");
    txtNumber = textBox(paymentBox, "txtNumber", Type::Character, 10);
    txtCard = textBox(paymentBox, "txtCard", Type::Character, 20);
    txtExpiry = textBox(paymentBox, "txtExpiry", Type::Character, 5);
    txtExpiry->setAccessibleName("Card expiry");
    txtExpiry->setInputMaskText("99/99");
    cmbBank = comboBox(paymentBox, "cmbBank");
    cmbCard = comboBox(paymentBox, "cmbCard");
    payment->addWidget(new clabel("Amount", paymentBox), 2, 0);
    payment->addWidget(txtAmount, 2, 1);
    payment->addWidget(new clabel("Cheque #", paymentBox), 2, 2);
    payment->addWidget(txtNumber, 2, 3);
    payment->addWidget(new clabel("Bank", paymentBox), 3, 0);
    payment->addWidget(cmbBank, 3, 1, 1, 3);
    payment->addWidget(new clabel("Card", paymentBox), 4, 0);
    payment->addWidget(cmbCard, 4, 1, 1, 3);
    payment->addWidget(new clabel("Card No.", paymentBox), 5, 0);
    payment->addWidget(txtCard, 5, 1);
    payment->addWidget(new clabel("Expiry", paymentBox), 5, 2);
    payment->addWidget(txtExpiry, 5, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{txtAmount, txtNumber, txtCard, txtExpiry,
                                                      cmbBank, cmbCard})
        keepOutOfTabOrder(w, Qt::ClickFocus);
    side->addWidget(paymentBox);
    buildModifyControls(side);
    side->addStretch();
    // The frames beside the header hold their boxes close, so that the
    // column is no taller than the header and its lines.
    for (QGroupBox* frame : {termsBox, jobBox, paymentBox, historyBox_}) {
        QLayout* inside = frame->layout();
        inside->setContentsMargins(6, 2, 6, 4);
        inside->setSpacing(3);
        if (auto* grid = qobject_cast<QGridLayout*>(inside)) grid->setVerticalSpacing(3);
    }
    side->setSpacing(3);
    body->addLayout(side);
    layout->addLayout(body, 1);
    // The 38 lines scroll within the form, so that it fits a small screen.
    auto* linesArea = new QScrollArea(this);
    linesArea->setObjectName("scrLines");
    linesArea->setWidgetResizable(true);
    linesArea->setFrameShape(QFrame::NoFrame);
    auto* lines = new QWidget(linesArea);
    auto* panels = new QHBoxLayout(lines);
    panels->setContentsMargins(0, 0, 0, 0);
    buildLines(panels);
    linesArea->setWidget(lines);
    linesArea->viewport()->installEventFilter(new WheelStaysInLines(linesArea));
    {
        const QGridLayout* first = lines->findChild<QGridLayout*>();
        const int spacing = first ? std::max(0, first->verticalSpacing()) : 6;
        linesArea->setMinimumHeight(kLinesInView * (lineAmounts[0]->sizeHint().height() + spacing));
    }
    main->addWidget(linesArea, 1);

    auto* buttons = new QHBoxLayout;
    cmdSave = button(this, "cmdSave", "Add");
    cmdExit = button(this, "cmdExit", "Exit");
    cmdInquire = button(this, "cmdInquire", "Inquire");
    cmdModify = button(this, "cmdModify", "Modify");
    cmdDelete = button(this, "cmdDelete", "Delete");
    // Not in the tab order.
    for (QWidget* w : {static_cast<QWidget*>(cmdInquire), static_cast<QWidget*>(cmdModify),
                       static_cast<QWidget*>(cmdDelete)})
        keepOutOfTabOrder(w, Qt::ClickFocus);
    chkCopy = new ccheckbox(QString(), this);
    notAnEdit(chkCopy);  // starts another document; edits nothing
    chkCopy->setObjectName("chkCopy");
    chkCopy->setToolTip("Copy");
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdExit, cmdInquire, cmdModify,
                                                      cmdDelete, chkCopy})
        buttons->addWidget(w);
    layout->addLayout(buttons);

    entryBoxes_ = {cmbType,
                   txtPA303,
                   txtPA304,
                   txtPA305,
                   txtPA306,
                   txtPA307,
                   txtPA308,
                   txtPA309,
                   txtPer1,
                   txtPer2,
                   txtPer2itc,
                   txtPer3,
                   cmbPA310,
                   cmbPA311,
                   txtPA3B6,
                   txtPA3B7,
                   cmbProjectsMasterFile,
                   txtDesc,
                   txtDueDate,
                   txtDiscountDate,
                   txtPer4,
                   txtPA327,
                   txtReference};
    for (ccheckbox* p : paymentKinds) entryBoxes_ << p;
    entryBoxes_ << txtAmount << cmbBank;
    // As tall as the header and every line ask, so that on a screen with the
    // room the lines show without scrolling; the room the window opens in
    // bounds it, and on a smaller screen the lines scroll within it.
    const int linesWanted = linesArea->widget()->sizeHint().height() + 2 * linesArea->frameWidth();
    resize(kNarrow,
           sizeHint().height() + std::max(0, linesWanted - linesArea->sizeHint().height()));
}

void frmPA_Inquiry::buildLines(QHBoxLayout* panels) {
    auto* ledgerBox = new QGroupBox(panelCaption(LinePanel::Ledger), this);
    auto* ledger = new QGridLayout(ledgerBox);
    auto* vehicleBox = new QGroupBox(kVehiclePanelCaption, this);
    auto* vehicle = new QGridLayout(vehicleBox);
    auto* plusBox = new QGroupBox(panelCaption(LinePanel::LedgerPlus), this);
    auto* plus = new QGridLayout(plusBox);
    for (QGridLayout* g : {ledger, plus}) {
        g->addWidget(new clabel("G/L Code", g->parentWidget()), 0, 1);
        g->addWidget(new clabel("Amount", g->parentWidget()), 0, 2);
    }
    vehicle->addWidget(new clabel("VIN# or STOCK No.", vehicleBox), 0, 0);
    vehicle->addWidget(new clabel("SEARCH", vehicleBox), 0, 1);
    for (const DistributionLine& d : distributionLines()) {
        const size_t i = size_t(d.number - 1);
        const bool onLedger = d.panel == LinePanel::Ledger;
        QWidget* box = onLedger ? ledgerBox : plusBox;
        QGridLayout* grid = onLedger ? ledger : plus;
        const int row = onLedger ? d.number : d.number - kVehicleLines;
        lineAccounts[i] = comboBox(box, controlName("cmb", d.account).c_str());
        lineAmounts[i] = amountBox(box, controlName("txt", d.amount).c_str());
        // The column's heading names every amount alike; each says its line.
        lineAmounts[i]->setAccessibleName(QString("Amount of line %1").arg(d.number));
        grid->addWidget(new clabel(d.rowLabel, box), row, 0);
        grid->addWidget(lineAccounts[i], row, 1);
        grid->addWidget(lineAmounts[i], row, 2);
        if (!d.hasVehicle()) continue;
        lineVins[i] = textBox(vehicleBox, controlName("txt", d.vin).c_str(), Type::Character, 17);
        lineSearches[i] = button(vehicleBox, d.searchButton, "...");
        // Each line's box and picker say their line, as its amount does.
        lineVins[i]->setAccessibleName(QString("VIN# or STOCK No. of line %1").arg(d.number));
        lineSearches[i]->setAccessibleName(QString("Search of line %1").arg(d.number));
        lineSearches[i]->setToolTip(
            QString("Search the vehicle of line %1 by V.I.N. or stock number").arg(d.number));
        keepOutOfTabOrder(lineSearches[i], Qt::ClickFocus);
        vehicle->addWidget(lineVins[i], d.number, 0);
        vehicle->addWidget(lineSearches[i], d.number, 1);
    }
    txtTempA = amountBox(ledgerBox, "_TempA");
    txtTempA->setReadOnly(true);
    ledger->addWidget(txtTempA, kVehicleLines + 1, 2);
    // Each panel as tall as its own lines, its heading over its first line.
    for (QGroupBox* panel : {ledgerBox, vehicleBox, plusBox})
        panels->addWidget(panel, 0, Qt::AlignTop);
}

void frmPA_Inquiry::wire() {
    connect(cmdSave, &QPushButton::clicked, this, &frmPA_Inquiry::cmdSave_click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPA_Inquiry::cmdExit_click);
    connect(cmdEXPANDscreen, &QPushButton::clicked, this, &frmPA_Inquiry::cmdEXPANDscreen_click);

    // Leaving a figure box recalculates with its name as the caller.
    for (ctextbox* box : {txtPer1, txtPA305, txtPer2, txtPA307, txtPer3, txtPA308, txtPer2itc,
                          txtPA3B7, txtPer4, txtPA327}) {
        box->valid = [this](ctextbox& b) {
            if (!loading_ && recalcsOnLeaving(toStd(b.objectName()), overrides_))
                recalc_amounts(b.objectName());
            return true;
        };
        box->installEventFilter(this);
    }
    for (ctextbox* plain : {txtPA304, txtPA306}) {
        plain->valid = [this](ctextbox&) {
            if (!loading_) recalc_amounts();
            return true;
        };
        plain->installEventFilter(this);
    }
    txtPA309->valid = [this](ctextbox&) {
        if (loading_) return true;
        readFigures();
        amountFromTotal(figures_, boxDecimal(txtPA309, 2), taxContext());
        showFigures();
        recalc_amounts();
        return true;
    };
    txtPA303->valid = [this](ctextbox& box) {
        if (loading_) return true;
        const bool supervisor = app() && framework::isSupervisor(app()->globals().gcid);
        if (checkInvoiceDate(boxDate(&box), Date::today(), supervisor) !=
            InvoiceDateCheck::Accepted)
            return false;
        recalc_amounts("txtPA303");
        return true;
    };
    connect(txtPA303, &QWidget::customContextMenuRequested, this, [this] {
        const Date chosen = shell::ui::calc_dt::pick(context(), lblName->text());
        if (!chosen.isEmpty()) txtPA303->setValue(Value::date(chosen));
        txtPA303->setFocus();
    });
    connect(txtPA304, &QWidget::customContextMenuRequested, this, [this] {
        const Decimal amount = shell::ui::calc_frm::pick(context(), lblName->text());
        if (!amount.isZero()) {
            txtPA304->setValue(money(amount));
            recalc_amounts();
        }
        txtPA304->setFocus();
    });
    txtReference->valid = [this](ctextbox& box) {
        if (loading_) return true;
        const std::optional<Value> v = box.value();
        const std::string typed = v ? v->asString() : std::string();
        // Modify checks against the supplier's other documents only.
        duplicate_ = state_ == State::Modify
                         ? isDuplicateReferenceElsewhere(*session(), company_, loaded_.supplier,
                                                         typed, loaded_.control)
                         : isDuplicateReference(*session(), company_, toStd(suppliercode_), typed);
        return true;
    };
    // A change of currency by the user recalculates at once; of province, nothing.
    connect(cmbPA310, &QComboBox::activated, this, [this] {
        if (!loading_) recalc_amounts();
    });
    connect(cmbProjectsMasterFile, &QComboBox::activated, this, [this] {
        const QString code = cmbProjectsMasterFile->value();
        if (code.isEmpty()) return;
        txtPA3B6->setValue(Value::character(toStd(code)));
        cmbProjectsMasterFile->setCurrentIndex(-1);
    });
    for (QWidget* w : entryBoxes_)
        if (w != txtPA303) w->installEventFilter(this);
    for (size_t k = 0; k < paymentKinds.size(); ++k)
        connect(paymentKinds[k], &QAbstractButton::clicked, this, [this, k] { paymentTicked(k); });
    connect(cmbBank, &QComboBox::activated, this, [this] { cmbCard->setValue(QString()); });
    connect(cmbCard, &QComboBox::activated, this, [this] {
        cmbBank->setValue(QString());
        const QString code = cmbCard->value().trimmed();
        if (code.isEmpty()) return;
        if (const auto s = find_supplier(*session(), company_, toStd(code)))
            txtCard->setValue(Value::character(s->accountNumber));
    });
    for (int n = 1; n <= kDistributionLines; ++n) {
        const size_t i = size_t(n - 1);
        connect(lineAccounts[i], &QComboBox::activated, this, [this, n] { accountChanged(n); });
        lineAmounts[i]->valid = [this, n](ctextbox&) {
            if (!loading_) amountLeft(n);
            return true;
        };
        lineAmounts[i]->installEventFilter(this);
        lineAccounts[i]->installEventFilter(this);
        if (n > kVehicleLines) continue;
        lineVins[i]->valid = [this, n](ctextbox&) { return loading_ || vinValid(n); };
        connect(lineSearches[i], &QPushButton::clicked, this, [this, n] { vehicleSearch(n); });
    }
    wireModify();
}

bool frmPA_Inquiry::Init() {
    if (!cbaseform::Init()) return false;
    db::Session* data = session();
    if (!data || !app()) return false;
    data->setCentury(true);
    data->setDeleted(true);
    data->setExact(true);
    company_ = toStd(app()->globals().gcdealercode);
    setUpdatesEnabled(false);
    lists_ = payableEntryLists(*data, company_);
    loading_ = true;
    setChoices(cmbType, lists_.types);
    setChoices(cmbBank, lists_.banks);
    setChoices(cmbCard, lists_.cards);
    // The lists over tables that may be large: each read once, when the
    // first box of its list opens or takes the focus.
    const auto reader = [data, company = company_](EntryList list) {
        auto rows = std::make_shared<std::optional<QList<QStringList>>>();
        ccombobox::RowReader r;
        r.all = [data, company, list, rows] {
            if (!*rows) *rows = choiceRows(payableEntryList(*data, company, list));
            return **rows;
        };
        r.one = [data, company, list](const QString& code) -> std::optional<QStringList> {
            const auto row = payableEntryChoice(*data, company, list, toStd(code));
            if (!row) return std::nullopt;
            return choiceRows({*row}).front();
        };
        return r;
    };
    cmbPA310->setRowReader(reader(EntryList::Currencies));
    cmbPA311->setRowReader(reader(EntryList::Provinces));
    cmbProjectsMasterFile->setRowReader(reader(EntryList::Projects));
    const ccombobox::RowReader accounts = reader(EntryList::Accounts);
    const ccombobox::RowReader withEquity = reader(EntryList::AccountsWithEquity);
    for (const DistributionLine& d : distributionLines())
        lineAccounts[size_t(d.number - 1)]->setRowReader(
            d.list == AccountList::WithEquity ? withEquity : accounts);
    loading_ = false;
    localize();
    if (lcfilter_.isEmpty()) {
        enterIdle();
    } else {
        // Opened for a supplier: shown, nothing cleared, no number taken.
        txtCustNo->setValue(Value::character(toStd(lcfilter_)));
        if (const auto s = find_supplier(*data, company_, toStd(lcfilter_))) {
            for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
                w->setVisible(false);
            chkCopy->setEnabled(false);
            setWindowTitle(QString(kCaption) + " - " + toQt(s->name).trimmed());
            lblName->setCaption("(" + toQt(s->code).trimmed() + ") " + toQt(s->name).trimmed());
            cmbPA311->setValue(toQt(s->province));
            cmbPA310->setValue(toQt(s->currency));
        }
        for (QWidget* w : entryBoxes_) w->setEnabled(false);
        for (ccheckbox* p : paymentKinds) p->setEnabled(true);
        cmdSave->setCaption("Save");
        cmdExit->setCaption("Exit");
        state_ = State::OpenedForSupplier;
    }
    setUpdatesEnabled(true);
    return true;
}

bool frmPA_Inquiry::QueryUnload() {
    if (state_ == State::Add) {
        if (!isReleased() && !mayDropEdits()) return false;
        giveNumberBack();
    }
    return true;
}

void frmPA_Inquiry::localize() {
    const receivables::CompanyTaxDefaults d = receivables::localize(*session(), company_);
    usa_ = d.usa;
    loading_ = true;
    defaultCurrency_ = toQt(d.currency);
    cmbPA310->setValue(defaultCurrency_);
    txtPer2->setValue(money(d.gstRate));
    txtPer2itc->setValue(money(Decimal()));
    txtPer3->setValue(money(usa_ ? Decimal() : d.pstRate));
    if (usa_) {
        lblGst->setCaption("Tax Amount");
        lblProvince->setCaption("State");
        for (QWidget* w : std::initializer_list<QWidget*>{lblPst, lblPstPercent, txtPA308, txtPer3})
            w->setVisible(false);
        txtPer3->setEnabled(false);
    }
    figures_.exchangeRate = Decimal::fromScaled(100000, 5);
    lblMode->setCaption(QString());
    loading_ = false;
}

void frmPA_Inquiry::field_enabled(bool active) {
    if (!active) lblMode->setCaption(QString());
    for (QWidget* w : entryBoxes_) w->setEnabled(active);
    clearPurchaseOrders();
    lstPurchaseNo->setEnabled(active);
    if (usa_) txtPer3->setEnabled(false);
    if (active) {
        for (ccombobox* box : lineAccounts) box->setEnabled(true);
        return;
    }
    clearLines(lines_, figures_, fill_);
    loading_ = true;
    setWindowTitle(kCaption);
    cmbType->setValue("INV");
    txtPA302->setValue(Value::character(""));
    txtPA303->setValue(Value::date(Date::today()));
    for (ctextbox* box : {txtPA304, txtPA305, txtPA306, txtPA307, txtPA308, txtPA309, txtPer1,
                          txtPer2, txtPer3, txtPer2itc, txtPA3B7, txtPer4, txtPA327})
        box->setValue(money(Decimal()));
    cmbPA310->setValue(QString());
    cmbPA311->setValue(QString());
    for (ctextbox* box : {txtPA3B6, txtDesc, txtReference}) box->setValue(Value::character(""));
    txtDueDate->setValue(Value::date(Date()));
    txtDiscountDate->setValue(Value::date(Date()));
    paymentTicked(kInvoicePayment);
    for (QWidget* w : std::initializer_list<QWidget*>{txtAmount, cmbBank}) w->setEnabled(false);
    cmbBank->setValue(QString());
    lblFExchange1->setCaption("F/E:");
    lblFExchange2->setCaption("$0.00");
    figures_ = InvoiceFigures();
    loading_ = false;
    showLines();
}

void frmPA_Inquiry::enterIdle() {
    field_enabled(false);
    txtCustNo->setValue(Value::character(""));
    lblName->setCaption(QString());
    lcfilter_.clear();
    suppliercode_.clear();
    cmdExit->setCaption("Exit");
    cmdSave->setCaption("Add");
    cmdSave->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
        w->setVisible(true);
    chkCopy->setEnabled(true);
    clearModifyControls();
    state_ = State::Idle;
    stopWatchingEdits();
}

void frmPA_Inquiry::cmdSave_click() {
    if (state_ == State::Inquire || state_ == State::Modify) return;  // disabled there
    if (state_ == State::OpenedForSupplier) {
        // Nothing is saved without a control number: Add's supplier step
        // runs first for the supplier the screen was opened for.
        startAdd(lcfilter_);
        return;
    }
    if (state_ == State::Add) {
        save();
        return;
    }
    cmdSave->setCaption("Save");
    cmdExit->setCaption("Cancel");
    txtCustNo->setValue(Value::character(""));
    txtCustNo->setEnabled(true);
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("AP-INVOICE-ENTRY"));
        chosen = DoForm(context(), "su_srch", mode);
    });
    lastfilter_ = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString(kLookupExit);
    if (lastfilter_ == kLookupExit || lastfilter_.trimmed().isEmpty() || !startAdd(lastfilter_)) {
        // Left without a choice, or a code not on file: as a Cancel with no
        // number taken.
        lastfilter_ = kLookupExit;
        enterIdle();
    }
}

bool frmPA_Inquiry::startAdd(const QString& code) {
    // A look-up result that is not a supplier of the company counts as left.
    std::optional<Supplier> s;
    try {
        s = find_supplier(*session(), company_, toStd(code));
    } catch (const PayableError&) {
    }
    if (!s) {
        enterIdle();
        return false;
    }
    field_enabled(false);
    field_enabled(true);
    loading_ = true;
    lcfilter_ = toQt(s->code).trimmed();
    suppliercode_ = lcfilter_;
    suppliername_ = toQt(s->name).trimmed();
    txtCustNo->setValue(Value::character(s->code));
    lblName->setCaption("(" + lcfilter_ + ") " + suppliername_);
    setWindowTitle(QString(kCaption) + " - " + suppliername_);
    txtPA302->setValue(Value::character(get_invoice_number(*session(), company_)));
    const TaxRates rates = invoiceTaxRates(*s, toStd(app()->globals().gccountry));
    txtPer2->setValue(money(rates.gst));
    txtPer3->setValue(money(rates.pst));
    txtPer2itc->setValue(money(rates.itc));
    cmbPA310->setValue(toQt(s->currency));
    cmbPA311->setValue(toQt(s->province));
    txtPer4->setValue(money(s->discountPercent));
    terms_ = {s->terms, s->termsOnDay, s->discountDays, s->discountPercent};
    txtDueDate->setValue(Value::date(dueDate(*s, Date::today())));
    txtDiscountDate->setValue(Value::date(discountDate(*s, Date::today())));
    overrides_.gst = overrides_.pst = overrides_.itc = false;
    linesAtAdd(lines_, figures_, fill_, *s);
    showLines();
    fillHistory(false);
    chkALLHistory->setEnabled(true);
    chkCost->setEnabled(true);
    cmdSave->setCaption("Save");
    cmdExit->setCaption("Cancel");
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify, cmdInquire})
        w->setVisible(false);
    chkCopy->setEnabled(false);
    lblMode->setCaption("[ADD]");
    state_ = State::Add;
    fillPurchaseOrders();
    loading_ = false;
    recalc_amounts();
    // What the user types from here on is the new invoice.
    watchEdits();
    txtReference->setFocus();
    return true;
}

void frmPA_Inquiry::giveNumberBack() {
    const std::optional<Value> v = txtPA302->value();
    const std::string number = v ? v->asString() : std::string();
    voidinvoice(*session(), company_, toStd(lcfilter_), number);
    txtPA302->setValue(Value::character(""));
}

void frmPA_Inquiry::cmdExit_click() {
    if (state_ == State::Inquire || state_ == State::Modify) {
        accept();
        return;
    }
    if (state_ == State::Add) {
        if (!mayDropEdits(QString::fromLatin1(kCancelQuestion))) return;
        giveNumberBack();
        enterIdle();
        return;
    }
    release();
}

void frmPA_Inquiry::cmdEXPANDscreen_click() {
    resize(width() == kNarrow ? kWide : kNarrow, height());
}

InvoiceTaxContext frmPA_Inquiry::taxContext() const {
    InvoiceTaxContext c;
    const framework::AppGlobals& g = app()->globals();
    c.companyProvince = toStd(g.gcprovince);
    c.country = toStd(g.gccountry);
    c.option138 = receivables::companyOption(toStd(g.gccompaccessoptions), 138);
    db::Session* data = const_cast<frmPA_Inquiry*>(this)->session();
    const std::string company = company_;
    c.currencyRate = [data, company](std::string_view code) {
        return companyCurrencyRate(*data, company, code);
    };
    return c;
}

void frmPA_Inquiry::readFigures() {
    InvoiceFigures& f = figures_;
    f.amount = boxDecimal(txtPA304, 2);
    f.discountPercent = boxDecimal(txtPer1, 2);
    f.discount = boxDecimal(txtPA305, 2);
    f.freight = boxDecimal(txtPA306, 2);
    f.gstPercent = boxDecimal(txtPer2, 2);
    f.gst = boxDecimal(txtPA307, 2);
    f.pstPercent = boxDecimal(txtPer3, 2);
    f.pst = boxDecimal(txtPA308, 2);
    f.itcPercent = boxDecimal(txtPer2itc, 2);
    f.itc = boxDecimal(txtPA3B7, 2);
    f.termPercent = boxDecimal(txtPer4, 2);
    f.termDiscount = boxDecimal(txtPA327, 2);
    f.total = boxDecimal(txtPA309, 2);
    f.currency = toStd(cmbPA310->value());
    f.invoiceDate = boxDate(txtPA303);
    f.dueDate = boxDate(txtDueDate);
    f.discountDate = boxDate(txtDiscountDate);
    for (size_t i = 0; i < lineAmounts.size(); ++i) f.lines[i] = boxDecimal(lineAmounts[i], 2);
}

void frmPA_Inquiry::showFigures() {
    const InvoiceFigures& f = figures_;
    loading_ = true;
    const std::pair<ctextbox*, const Decimal*> boxes[] = {
        {txtPA304, &f.amount},       {txtPer1, &f.discountPercent},
        {txtPA305, &f.discount},     {txtPA306, &f.freight},
        {txtPer2, &f.gstPercent},    {txtPA307, &f.gst},
        {txtPer3, &f.pstPercent},    {txtPA308, &f.pst},
        {txtPer2itc, &f.itcPercent}, {txtPA3B7, &f.itc},
        {txtPer4, &f.termPercent},   {txtPA327, &f.termDiscount},
        {txtPA309, &f.total}};
    for (const auto& [box, value] : boxes) box->setValue(money(*value));
    txtDueDate->setValue(Value::date(f.dueDate));
    txtDiscountDate->setValue(Value::date(f.discountDate));
    lblFExchange2->setCaption(toQt(f.exchangeText));
    for (size_t i = 0; i < lineAmounts.size(); ++i) lineAmounts[i]->setValue(money(f.lines[i]));
    txtTempA->setValue(money(f.distributionTotal));
    loading_ = false;
}

void frmPA_Inquiry::recalc_amounts(const QString& caller) {
    readFigures();
    payables::recalc_amounts(figures_, overrides_, fill_, terms_, taxContext(), toStd(caller));
    showFigures();
}

bool frmPA_Inquiry::entryChecks(QWidget* box) {
    if (state_ != State::Add && state_ != State::Modify) return true;
    const EntryChecks checks = entryChecksOf(toStd(box->objectName()));
    if (checks.duplicate && duplicate_) {
        txtReference->setFocus();
        return false;
    }
    if (state_ == State::Modify) return true;
    if (checks.amount && amountRefused(boxDecimal(txtPA304, 2))) {
        txtPA304->setFocus();
        return false;
    }
    return true;
}

bool frmPA_Inquiry::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn && !loading_) {
        if (!entryChecks(w)) return true;
        for (int n = 1; n <= kDistributionLines; ++n)
            if (w == lineAmounts[size_t(n - 1)] && state_ == State::Add) amountEntered(n);
    }
    if (w && isDigitKey(event)) digitTyped(overrides_, toStd(w->objectName()));
    // Enter on Cash to AMEX moves to Other, on Invoice to the amount paid;
    // on the term discount to the payment box before the first ticked one.
    if (w && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && w == txtPA327) {
            std::vector<std::string> ticked;
            for (size_t i = 0; i < paymentKinds.size(); ++i)
                if (paymentKinds[i]->isChecked()) ticked.emplace_back(kPayments[i]);
            const std::string target = paymentPositionAfterTerms(ticked);
            for (size_t i = 0; i < paymentKinds.size(); ++i)
                if (target == kPayments[i]) {
                    paymentKinds[i]->setFocus(Qt::TabFocusReason);
                    return true;
                }
        }
        const auto kind = std::find(paymentKinds.begin(), paymentKinds.end(), w);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && kind != paymentKinds.end() &&
            *kind != paymentKinds[6]) {
            (*kind == paymentKinds[kInvoicePayment] ? static_cast<QWidget*>(txtAmount)
                                                    : paymentKinds[6])
                ->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Leaving the type box confirms it, unless a choice confirmed it already.
    if (w == cmbType && event->type() == QEvent::FocusIn) typeChosen_ = false;
    if (w == cmbType && event->type() == QEvent::FocusOut && !loading_ && state_ == State::Add &&
        !typeChosen_)
        typeConfirmed();
    return cbaseform::eventFilter(watched, event);
}

void frmPA_Inquiry::paymentTicked(size_t kind) {
    const bool loading = loading_;
    loading_ = true;
    for (size_t i = 0; i < paymentKinds.size(); ++i) paymentKinds[i]->setChecked(i == kind);
    const bool invoice = kind == kInvoicePayment;
    const bool cheque = kind == 1;
    const bool card = kind >= 2 && !invoice;
    txtAmount->setEnabled(true);
    cmbBank->setEnabled(true);
    if (invoice)
        txtAmount->setValue(money(Decimal()));
    else if (boxDecimal(txtAmount, 2).isZero())
        txtAmount->setValue(money(boxDecimal(txtPA309, 2)));
    cmbCard->setEnabled(card);
    txtCard->setEnabled(card);
    txtExpiry->setEnabled(card);
    if (!card) {
        cmbCard->setValue(QString());
        txtCard->setValue(Value::character(""));
        txtExpiry->setValue(Value::character(""));
    }
    txtNumber->setEnabled(cheque);
    txtNumber->setValue(Value::character(""));
    loading_ = loading;
}

void frmPA_Inquiry::showLines() {
    loading_ = true;
    for (int n = 1; n <= kDistributionLines; ++n) {
        const size_t i = size_t(n - 1);
        const EntryLine& l = lines_.lines[i];
        lineAccounts[i]->setValue(toQt(l.account));
        lineAmounts[i]->setValue(money(figures_.lines[i]));
        lineAmounts[i]->setEnabled(l.amountEnabled);
        if (n > kVehicleLines) continue;
        lineVins[i]->setValue(Value::character(l.vin));
        lineVins[i]->setEnabled(l.vehicleEnabled);
        lineSearches[i]->setEnabled(l.vehicleEnabled);
        const LineColour c = lineColour(l.code);
        lineAmounts[i]->setStyleSheet(
            QString("background-color: rgb(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue));
    }
    txtTempA->setValue(money(distributionTotal(figures_)));
    loading_ = false;
}

void frmPA_Inquiry::accountChanged(int line) {
    if (loading_ || (state_ != State::Add && state_ != State::Modify)) return;
    readFigures();
    if (payables::accountChosen(lines_, figures_, line,
                                toStd(lineAccounts[size_t(line - 1)]->value()))) {
        showLines();
        recalc_amounts();
    }
    showLines();
}

void frmPA_Inquiry::amountEntered(int line) {
    readFigures();
    const InvoiceTaxContext context = taxContext();
    payables::amountEntered(lines_, figures_, fill_, context, line, [&] {
        payables::recalc_amounts(figures_, overrides_, fill_, terms_, context);
    });
    showFigures();
    lineAmounts[size_t(line - 1)]->selectAll();
}

void frmPA_Inquiry::amountLeft(int) {
    recalc_amounts();
}

bool frmPA_Inquiry::vinValid(int line) {
    EntryLine& l = lines_.lines[size_t(line - 1)];
    ctextbox* box = lineVins[size_t(line - 1)];
    const std::optional<Value> v = box->value();
    l.vin = v ? detail_trimRight(v->asString()) : std::string();
    l.code = ' ';
    const char code = checkvin(*session(), company_, toStd(app()->globals().gcvehicleinventory),
                               l.vin);
    const std::vector<std::string> question = vinQuestion(code);
    if (!question.empty()) {
        const int answer = messages().messageBox(
            toQt(question[0] + "\n" + question[1]),
            mb::kYesNo | mb::kExclamation | mb::kDefaultSecond, "Warning");
        if (answer != mb::kAnswerYes) {
            l.vin.clear();
            showLines();
            return false;
        }
        l.code = code;
    }
    showLines();
    return true;
}

void frmPA_Inquiry::vehicleSearch(int line) {
    QVariant chosen;
    stepAside([&] {
        QVariant argument(QString("SEARCH"));
        chosen = DoForm(context(), toQt(vehiclePickerForm(toStd(app()->globals().gcdealertype))),
                        argument);
    });
    const std::string picked = chosen.typeId() == QMetaType::QString ? toStd(chosen.toString()) : "";
    if (picked.empty()) return;
    EntryLine& l = lines_.lines[size_t(line - 1)];
    const std::string stock = receivables::picked_stock_number(
        *session(), toStd(app()->globals().gcvehicleinventory), picked);
    if (!stock.empty()) l.vin = detail_trimRight(stock);
    if (l.vin.empty()) return;
    l.code = ' ';
    showLines();
    lineVins[size_t(line - 1)]->setFocus();
}

void frmPA_Inquiry::save() {
    readFigures();
    const framework::AppGlobals& g = app()->globals();
    InvoiceEntryValues v;
    RegisterRow& r = v.document.row;
    r.company = company_;
    r.supplier = toStd(lcfilter_);
    const std::optional<Value> control = txtPA302->value();
    r.control = control ? control->asString() : std::string();
    r.date = figures_.invoiceDate;
    r.amount = figures_.amount;
    r.discount = figures_.discount;
    r.freight = figures_.freight;
    r.gst = figures_.gst;
    r.pst = figures_.pst;
    r.total = figures_.total;
    r.currency = figures_.currency;
    r.province = toStd(cmbPA311->value());
    r.due = figures_.dueDate;
    r.discountDate = figures_.discountDate;
    r.termsPercent = figures_.termPercent;
    r.termsAmount = figures_.termDiscount;
    r.itcRestricted = figures_.itc;
    const auto text = [](const ctextbox* box) {
        const std::optional<Value> t = box->value();
        return t ? detail_trimRight(t->asString()) : std::string();
    };
    r.description = text(txtDesc);
    r.job = text(txtPA3B6);
    for (int n = 1; n <= kDistributionLines; ++n) {
        const EntryLine& l = lines_.lines[size_t(n - 1)];
        r.line(n) = {l.account, figures_.lines[size_t(n - 1)], n <= kVehicleLines ? l.vin : ""};
        if (n <= kVehicleLines) v.codes[size_t(n - 1)] = l.code;
    }
    v.document.kind = cmbType->value().trimmed() == "C/N" ? DocumentKind::CreditNote
                                                          : DocumentKind::Invoice;
    v.document.reference = text(txtReference);
    v.vehicleCost = chkCost->isChecked();
    if (v.document.kind == DocumentKind::CreditNote && chkApplyPaymentCustomer->isChecked())
        v.receivableCustomer = toStd(receivableCustomer());
    v.document.usCompany = usa_;
    v.duplicateReference = duplicate_;
    v.supplierName = toStd(suppliername_);
    for (size_t i = 0; i < paymentKinds.size(); ++i)
        if (paymentKinds[i]->isChecked()) v.payment = kPayments[i];
    v.amountPaid = boxDecimal(txtAmount, 2);
    v.chequeNumber = text(txtNumber);
    v.bank = toStd(cmbBank->value().trimmed());
    v.cardAccount = toStd(cmbCard->value().trimmed());
    r.cheque = v.chequeNumber;
    r.bank = v.bank;
    r.cardAccount = v.cardAccount;
    r.card = text(txtCard);
    r.cardExpiry = text(txtExpiry);
    v.purchaseOrder = nrecno;
    v.pricingResult = toStd(sresults);
    InvoiceSaveSettings s;
    s.province = toStd(g.gcprovince);
    s.option79 = g.companyHas(79);
    s.option138 = g.companyHas(138);
    s.supervisor = framework::isSupervisor(g.gcid);
    s.access6 = g.userMay(6);
    s.vehicleInventory = toStd(g.gcvehicleinventory);
    s.inventoryAccounts = lists_.inventoryAccounts;
    framework::MessageService& box = messages();
    const SaveCheck check = check_invoice_save(
        *session(), v, s,
        [&](const std::string& title, const std::string& question) {
            return box.messageBox(toQt(question),
                                       mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                                       toQt(title)) == mb::kAnswerYes;
        },
        [&](const std::string& message) {
            box.messageBox(toQt(message), mb::kOk | mb::kExclamation, "Warning");
        });
    if (!check.passed) {
        if (check.focus == SaveFocus::Amount) txtPA304->setFocus();
        if (check.focus == SaveFocus::Reference) txtReference->setFocus();
        if (check.focus == SaveFocus::FirstAccount) lineAccounts[0]->setFocus();
        if (check.focus == SaveFocus::ChequeNumber) txtNumber->setFocus();
        if (check.focus == SaveFocus::Bank) cmbBank->setFocus();
        if (check.focus == SaveFocus::CardAccount) cmbCard->setFocus();
        if (check.focus == SaveFocus::AmountPaid) txtAmount->setFocus();
        return;
    }
    // A failure lands nothing and keeps the entry on the screen in [ADD].
    try {
        save_invoice(*session(), v, s);
    } catch (const PayableError& e) {
        // Parts another invoice matched meanwhile: the order's own warning.
        if (e.refusal() == Refusal::AlreadyMatched) {
            box.messageBox(toQt(e.what()), mb::kOk | mb::kExclamation, "Warning");
            return;
        }
        saveFailed(QString::fromStdString(e.what()));
        return;
    } catch (const db::DbError& e) {
        saveFailed(QString::fromStdString(e.what()));
        return;
    }
    ledger::SavedDocument said;
    said.what = v.document.kind == DocumentKind::CreditNote ? "Credit note" : "Invoice";
    said.number = v.document.reference;
    said.party = "supplier " + toStd(lblName->text().trimmed());
    said.amount = boxDecimal(txtPA309, 2).toString(2);
    said.detail = "control number " + r.control;
    said.postedBy = "Payable Invoice Journal";  // the register waits for it
    note(QString::fromStdString(ledger::savedDocumentText(said)));
    enterIdle();
}

void frmPA_Inquiry::saveFailed(const QString& what) {
    messages().messageBox("THE INVOICE WAS NOT SAVED:\n" + what, mb::kOk | mb::kExclamation,
                          "Warning");
    txtReference->setFocus();
}

void registerPayableInvoiceEntry(FormRegistry& forms) {
    forms.add<frmPA_Inquiry>("misc/pa3_frm");
    registerPayablePickForms(forms);
    // The vehicle search opens the picker of the company's dealer type.
    forms.opens("misc/pa3_frm", {"misc/ve300", "misc/VE300RV", "misc/VE300BT"});
    registerPurchaseOrderForms(forms);
}

void addPayableInvoiceEntryScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "\\<Payable Invoice Entry", 0, "misc/pa3_frm"});
}

}  // namespace torq::payables::ui
