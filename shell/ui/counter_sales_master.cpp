// The counter sales container: its pages, lists and payment blocks.
#include "shell/ui/counter_sales_master.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/ui/cbaseform.h"
#include "framework/ui/cbomdx.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/pgfqvx.h"
#include "framework/ui/value_checks.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/ui/lookup_combos.h"

namespace torq::shell::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ctextbox;

namespace {

const char* const kPageCaptions[] = {"Main",         "Op Code {Details}", "Product {Details}",
                                     "Vehicle Info", "Invoice {Totals}",  "Payment {Method}",
                                     "Posting"};

QGridLayout* gridOf(QWidget* page) {
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    if (!grid) grid = new QGridLayout(page);
    return grid;
}

framework::ui::txtmdx* textBox() {
    return new framework::ui::txtmdx;
}
framework::ui::txtmdx* dateBox() {
    return new framework::ui::txtmdxdate;
}

QList<QStringList> rowsOf(const QStringList& items) {
    QList<QStringList> rows;
    for (const QString& item : items) rows.append(QStringList{item});
    return rows;
}

}  // namespace

counter_sales_master::counter_sales_master(QWidget* parent) : framework::ui::vbizobj(parent) {
    setObjectName(QStringLiteral("cntCounter_Sales_Master"));
    auto* layout = new QVBoxLayout(this);
    pgfCounter_Sales_Master = new framework::ui::pgfqvx(this);
    pgfCounter_Sales_Master->setObjectName(QStringLiteral("pgfCounter_Sales_Master"));
    layout->addWidget(pgfCounter_Sales_Master);
    for (const char* caption : kPageCaptions)
        pages_.append(pgfCounter_Sales_Master->addPage(QString::fromUtf8(caption)));
    // Every tab shows its caption whole: the page frame is as wide as its
    // tabs, rather than hiding some behind arrows.
    pgfCounter_Sales_Master->setUsesScrollButtons(false);
    pgfCounter_Sales_Master->setElideMode(Qt::ElideNone);
    buildMain(pages_[0]);
    addField(pages_[1], textBox(), "oe101", "RO Number");
    buildVehicle(pages_[3]);
    buildTotals(pages_[4]);
    buildPayment(pages_[5]);
}

QWidget* counter_sales_master::page(const QString& caption) const {
    const int n = pgfCounter_Sales_Master->getpagenumber(caption);
    return n > 0 ? pgfCounter_Sales_Master->widget(n - 1) : nullptr;
}

void counter_sales_master::setControlsReadOnly(bool readOnly) {
    framework::ui::vbizobj::setControlsReadOnly(readOnly);
    for (const Bound& b : bound_)
        if (b.field == QLatin1String("oe101")) b.control->setProperty("readOnly", true);
}

QWidget* counter_sales_master::control(const QString& field) const {
    for (const Bound& b : bound_)
        if (b.field == field) return b.control;
    return nullptr;
}

QWidget* counter_sales_master::addField(QWidget* page, QWidget* control, const QString& field,
                                        const QString& caption) {
    QGridLayout* grid = gridOf(page);
    const int row = grid->rowCount();
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, page);
        label->setObjectName("lbl" + field);
        grid->addWidget(label, row, 0);
    }
    control->setParent(page);
    control->setObjectName("txtoe001" + field);
    if (field == QLatin1String("oe101")) control->setProperty("readOnly", true);
    grid->addWidget(control, row, 1);
    bound_.append({control, field});
    return control;
}

void counter_sales_master::buildMain(QWidget* p) {
    addField(p, textBox(), "oe101", "RO Number");
    addField(p, dateBox(), "oe102", "RO date");
    addField(p, textBox(), "oe103", "V.I.N.");
    auto* salutation = new framework::ui::cbomdx;
    QStringList salutations;
    for (const std::string& s : counterSalesSalutations()) salutations << QString::fromStdString(s);
    salutation->setRows(rowsOf(salutations));
    addField(p, salutation, "oe153", QString());
    const std::pair<const char*, const char*> names[] = {
        {"oe104", "First Name"},   {"oe105", "Initials"},  {"oe106", "Last Name"},
        {"oe107", "Company Name"}, {"oe108", "Address I"}, {"oe109", "Address II"},
        {"oe110", "City"}};
    for (const auto& [field, caption] : names) addField(p, textBox(), field, caption);
    addField(p, new cmb_prov, "oe111", "Province");
    addField(p, new cmb_country, "oe112", "Country");
    const std::pair<const char*, const char*> more[] = {{"oe113", "Postal Code"},
                                                        {"oe114", "Tel (Res)"},
                                                        {"oe115", "Tel (Bus)"},
                                                        {"oe116", "Tel (Other)"}};
    for (const auto& [field, caption] : more) addField(p, textBox(), field, caption);
    const std::pair<const char*, const char*> dates[] = {
        {"oe117", "Required Date"},        {"oe118", "Promised Date"},
        {"oe129", "Warranty Expiry Date"}, {"oe130", "Extended Warranty Expiry Date"},
        {"oe131", "RO Date Ready"},        {"oe132", "RO Date Close"}};
    for (const auto& [field, caption] : dates) addField(p, dateBox(), field, caption);
    addField(p, new framework::ui::cbomdx, "oe133", "Service Advisor");
    addField(p, textBox(), "oe134", "Customer PO Number");
    auto* types = new framework::ui::cbomdx;
    addField(p, types, "oe146", "RO Type");
    auto* customer = textBox();
    customer->setReadOnly(true);
    addField(p, customer, "oe154", QString());
    auto* choice = new framework::ui::optmdx;
    // Buttons without captions: their tool tips tell them apart.
    for (int i = 0; i < 3; ++i) {
        QRadioButton* button = choice->addButton(QString());
        const QString name = QString("Choice %1 of 3").arg(i + 1);
        button->setToolTip(name);
        button->setAccessibleName(name);
    }
    addField(p, choice, "oe155", QString());
}

void counter_sales_master::buildVehicle(QWidget* p) {
    addField(p, textBox(), "oe101", "RO Number");
    addField(p, new framework::ui::cbomdx, "oe124", "Make and Model Type");
    addField(p, new cmb_exterior_color, "oe125", "Color of Vehicle");
    addField(p, textBox(), "oe126", "License Number");
    addField(p, textBox(), "oe127", "Mileage In");
    addField(p, textBox(), "oe128", "Mileage Out");
    addField(p, new framework::ui::edbmdx, "oe148", QString());
    addField(p, textBox(), "oe184", QString());
    addField(p, dateBox(), "oe1b6", "Vehicle In-Service Date");
    addField(p, dateBox(), "oe1b7", "Vehicle Purchase Date");
    // The warranty table: a row per warranty, columns code, months, mileage.
    QGridLayout* grid = gridOf(p);
    const int top = grid->rowCount();
    const char* columns[] = {"Code", "Months", "Mileage"};
    for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(columns[c], p), top, 1 + c);
    const std::pair<const char*, std::array<const char*, 3>> rows[] = {
        {"Warranty", {"oe1c2", "oe1c3", "oe1c4"}},
        {"Extended Warranty", {"oe1c5", "oe1c6", "oe1c7"}}};
    int r = top + 1;
    for (const auto& [caption, fields] : rows) {
        grid->addWidget(new QLabel(caption, p), r, 0);
        for (int c = 0; c < 3; ++c) {
            auto* box = textBox();
            box->setParent(p);
            box->setObjectName(QStringLiteral("txtoe001") + fields[size_t(c)]);
            grid->addWidget(box, r, 1 + c);
            bound_.append({box, fields[size_t(c)]});
        }
        ++r;
    }
}

void counter_sales_master::buildTotals(QWidget* p) {
    const std::pair<const char*, const char*> fields[] = {{"oe101", "RO Number"},
                                                          {"oe150", ""},
                                                          {"oe151", ""},
                                                          {"oe152", ""},
                                                          {"oe139", "Other Amount I"},
                                                          {"oe140", "Description I"},
                                                          {"oe141", ""},
                                                          {"oe142", ""},
                                                          {"oe167", "Discount Amount"},
                                                          {"oe199", "Policy Adjustment"},
                                                          {"oe194", "Warranty Deductible"},
                                                          {"oe143", "GST Rate%"},
                                                          {"oe144", "PST Rate%"},
                                                          {"oe145", "Tax Rate%"},
                                                          {"oe1b5", "Warranty Tax Rate%"},
                                                          {"oe1d0", ""}};
    for (const auto& [field, caption] : fields) addField(p, textBox(), field, caption);
    addField(p, new framework::ui::edbmdx, "oe149", QString());
}

void counter_sales_master::buildPayment(QWidget* p) {
    QGridLayout* grid = gridOf(p);
    grid->addWidget(new QLabel("Default Labor Rate", p), 0, 0);
    cboLabourRate = new ccombobox(p);
    cboLabourRate->setObjectName("cboLabourRate");
    grid->addWidget(cboLabourRate, 0, 1);
    txtLabourRate = textBox();
    txtLabourRate->setParent(p);
    txtLabourRate->setObjectName("txtoe001oe135");
    bound_.append({txtLabourRate, "oe135"});
    grid->addWidget(txtLabourRate, 0, 2);
    grid->addWidget(new QLabel("Default Price Level code", p), 1, 0);
    cboPriceLevel = new ccombobox(p);
    cboPriceLevel->setObjectName("cboPriceLevel");
    grid->addWidget(cboPriceLevel, 1, 1);
    txtPriceLevel = textBox();
    txtPriceLevel->setParent(p);
    txtPriceLevel->setObjectName("txtoe001oe136");
    bound_.append({txtPriceLevel, "oe136"});
    grid->addWidget(txtPriceLevel, 1, 2);
    connect(cboLabourRate, &QComboBox::activated, this,
            [this] { rateChosen(cboLabourRate, txtLabourRate); });
    connect(cboPriceLevel, &QComboBox::activated, this,
            [this] { rateChosen(cboPriceLevel, txtPriceLevel); });

    for (int b = 0; b < 2; ++b) {
        const PaymentBlockFields& f = paymentBlockFields(b + 1);
        Block& block = blocks[size_t(b)];
        const int column = b * 3;
        const int top = 2;
        for (int m = 0; m < kPaymentMethodCount; ++m) {
            const PaymentMethodInfo& info = paymentMethodInfo(static_cast<PaymentMethod>(m));
            auto* box = new framework::ui::chkmdx(info.caption, p);
            box->setObjectName(QStringLiteral("chk") + (b == 0 ? info.block1 : info.block2));
            bound_.append({box, b == 0 ? info.block1 : info.block2});
            grid->addWidget(box, top + m, column);
            block.methods[size_t(m)] = box;
            // The click has toggled the box already; the rule runs on it.
            connect(box, &QCheckBox::clicked, this,
                    [this, b, m] { methodClicked(b + 1, static_cast<PaymentMethod>(m)); });
            box->setChecked(static_cast<PaymentMethod>(m) == PaymentMethod::Invoice);
        }
        const int details = top + kPaymentMethodCount;
        const char* labels[] = {"Cheque", "Card", b == 0 ? "Payment" : "  Payment "};
        block.number = textBox();
        block.number->setInputMaskText(QString(10, 'X'));
        // The card number and expiry boxes are not bound: only the card's
        // last four digits reach its field and the expiry none.
        block.card = new ctextbox;
        block.card->setValueType(Type::Character, 20);
        block.card->setInputMaskText(QString(20, 'X'));
        block.expiry = new ctextbox;
        block.expiry->setValueType(Type::Character, 5);
        block.expiry->setInputMaskText("99/99");
        block.amount = textBox();
        ctextbox* boxes[] = {block.number, block.card, block.expiry, block.amount};
        const char* fields[] = {f.number, f.card, f.expiry, f.amount};
        for (int i = 0; i < 4; ++i) {
            boxes[i]->setParent(p);
            boxes[i]->setObjectName(QStringLiteral("txtoe001") + fields[i]);
            boxes[i]->setFormat("K");
            boxes[i]->setEnabled(false);
            grid->addWidget(boxes[i], details + i, column + 1);
            if (i < 3) grid->addWidget(new QLabel(labels[i], p), details + i, column);
        }
        grid->addWidget(new QLabel(labels[2], p), details + 3, column);
        bound_.append({block.number, f.number});
        bound_.append({block.amount, f.amount});
        block.amount->setValueType(Type::Numeric, 12, 2);
        block.amount->setValue(Value::numeric(Decimal::fromScaled(0, 2)));
        ctextbox* card = block.card;
        const std::string cardField = f.card;
        connect(card, &QLineEdit::textChanged, this, [this, cardField](const QString& text) {
            if (showing_ || !oe001_ || oe001_->eof()) return;
            oe001_->replace(cardField, Value::character(storedCardNumber(text.toStdString())));
        });
    }
}

bool counter_sales_master::start(CounterSalesHost* host) {
    host_ = host;
    framework::ui::cbaseform* form = nullptr;
    for (QObject* o = parent(); o && !form; o = o->parent())
        form = qobject_cast<framework::ui::cbaseform*>(o);
    db::Session* session = form ? form->session() : nullptr;
    if (!session || !host_) return false;
    if (!framework::ui::vbizobj::start(QStringLiteral("vbizobj"), {{"cdataenvironment", "Order"}}))
        return false;
    if (!session->isOpen("oe001")) return false;
    oe001_ = &session->cursor("oe001");
    for (const Bound& b : bound_) {
        const QString source = "oe001." + b.field;
        if (auto* t = qobject_cast<ctextbox*>(b.control))
            t->setControlSource(oe001_, source);
        else if (auto* c = qobject_cast<ccombobox*>(b.control))
            c->setControlSource(oe001_, source);
        else if (auto* k = qobject_cast<ccheckbox*>(b.control))
            k->setControlSource(oe001_, source);
        else if (auto* e = qobject_cast<framework::ui::ceditbox*>(b.control))
            e->setControlSource(oe001_, source);
        else if (auto* o = qobject_cast<framework::ui::coptiongroup*>(b.control))
            o->setControlSource(oe001_, source);
        // A dictionary control takes its field's settings.
        if (b.control->metaObject()->indexOfMethod("start()") >= 0)
            QMetaObject::invokeMethod(b.control, "start");
        if (auto* combo = qobject_cast<LookupCombo*>(b.control)) combo->Init();
    }
    // The document types and salutations of these lists replace the
    // dictionary's.
    QList<QStringList> types;
    for (const DocumentType& t : counterSalesDocumentTypes())
        types.append({QString::fromUtf8(t.code), QString::fromUtf8(t.description)});
    auto* typeList = qobject_cast<ccombobox*>(control("oe146"));
    typeList->setRows(types);
    typeList->setColumnCount(2);
    QStringList salutations;
    for (const std::string& s : counterSalesSalutations()) salutations << QString::fromStdString(s);
    qobject_cast<ccombobox*>(control("oe153"))->setRows(rowsOf(salutations));
    cboLabourRate->setRows(rowsOf(host_->labourRateItems()));
    cboPriceLevel->setRows(rowsOf(host_->priceLevelItems()));
    pgfCounter_Sales_Master->Init();
    showRow();
    return true;
}

void counter_sales_master::showRow() {
    showing_ = true;
    refresh();
    for (const Bound& b : bound_) {
        if (auto* t = qobject_cast<ctextbox*>(b.control))
            t->refresh();
        else
            QMetaObject::invokeMethod(b.control, "refresh");
    }
    // The customer's province and country show even when the lists of this
    // company do not hold them (a customer of elsewhere, lists not filled).
    for (const char* field : {"oe111", "oe112"}) {
        auto* list = qobject_cast<LookupCombo*>(control(QString::fromUtf8(field)));
        if (!list || !oe001_ || oe001_->eof()) continue;
        const QString stored = QString::fromStdString(oe001_->text(field)).trimmed();
        if (stored.isEmpty() || list->setValue(stored)) continue;
        list->keepChoice(stored);
    }
    for (int b = 1; b <= 2; ++b) {
        PaymentBlock state = readBlock(b);
        enableForStoredMethod(state);
        Block& block = blocks[size_t(b - 1)];
        const PaymentBlockFields& f = paymentBlockFields(b);
        block.card->setText(oe001_ && !oe001_->eof() ? QString::fromStdString(oe001_->text(f.card))
                                                     : QString());
        block.expiry->setText(QString());
        block.number->setEnabled(state.numberEnabled);
        block.card->setEnabled(state.cardEnabled);
        block.expiry->setEnabled(state.expiryEnabled);
        block.amount->setEnabled(state.amountEnabled);
    }
    showDefaults();
    showing_ = false;
}

PaymentBlock counter_sales_master::readBlock(int number) const {
    const Block& block = blocks[size_t(number - 1)];
    PaymentBlock state;
    for (int m = 0; m < kPaymentMethodCount; ++m)
        state.methods[size_t(m)] = block.methods[size_t(m)]->isChecked();
    state.number = block.number->text().toStdString();
    state.card = block.card->text().toStdString();
    state.expiry = block.expiry->text().toStdString();
    const std::optional<Value> amount = block.amount->value();
    state.amount = amount ? amount->asDecimal() : Decimal();
    return state;
}

void counter_sales_master::showBlock(int number, const PaymentBlock& state) {
    Block& block = blocks[size_t(number - 1)];
    for (int m = 0; m < kPaymentMethodCount; ++m) {
        block.methods[size_t(m)]->setChecked(state.methods[size_t(m)]);
        block.methods[size_t(m)]->writebuffer();
    }
    block.number->setValue(Value::character(utf8::padBytes(state.number, 10)));
    block.number->writebuffer();
    block.card->setText(QString::fromStdString(utf8::padBytes(state.card, 20)));
    if (oe001_ && !oe001_->eof())
        oe001_->replace(paymentBlockFields(number).card,
                        Value::character(storedCardNumber(state.card)));
    block.expiry->setText(QString::fromStdString(utf8::padBytes(state.expiry, 5)));
    block.amount->setValue(Value::numeric(state.amount));
    block.amount->writebuffer();
    block.number->setEnabled(state.numberEnabled);
    block.card->setEnabled(state.cardEnabled);
    block.expiry->setEnabled(state.expiryEnabled);
    block.amount->setEnabled(state.amountEnabled);
    ctextbox* text = number == 1 ? host_->txtoe001oe137() : host_->txtoe001oe1b2();
    if (text) {
        text->setValue(Value::character(state.methodText));
        text->writebuffer();
    }
}

void counter_sales_master::methodClicked(int number, PaymentMethod method) {
    if (!host_) return;
    if (recalculatesFirst(method)) host_->ro_recalc();
    const PaymentBlock before = readBlock(number);
    const Decimal other = number == 2 ? readBlock(1).amount : Decimal();
    PaymentBlock after = choosePaymentMethod(before, number, method, host_->txttotalcp(), other);
    if (before.methods[size_t(method)]) {
        showBlock(number, after);
        return;
    }
    // A cleared box is only ticked again; the details stay as they are.
    Block& block = blocks[size_t(number - 1)];
    block.methods[size_t(method)]->setChecked(true);
    block.methods[size_t(method)]->writebuffer();
}

void counter_sales_master::rateChosen(ccombobox* list, ctextbox* box) {
    box->setValue(Value::numeric(listItemValue(list->value().toStdString())));
    box->writebuffer();
    showDefaults();
}

void counter_sales_master::showDefaults() {
    const auto show = [](ccombobox* list, ctextbox* box, bool rate) {
        const std::optional<Value> v = box->value();
        const Decimal number = v ? v->asDecimal() : Decimal();
        const QString text =
            QString::fromStdString(rate ? labourRateText(number) : priceLevelText(number));
        if (!list->setValue(text)) list->setCurrentIndex(-1);
        list->setProperty("shownText", text);
    };
    show(cboLabourRate, txtLabourRate, true);
    show(cboPriceLevel, txtPriceLevel, false);
}

}  // namespace torq::shell::ui
