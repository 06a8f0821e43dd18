// The T4 edit form: the boxes of every T4 field in three columns, the
// totals, and the buttons that save, delete, recalculate and step.
#include "payroll/ui/py821.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/payroll_tables.h"
#include "payroll/t4_corrections.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// The width the other information's descriptions wrap at.
constexpr int kDescriptionWidth = 180;

constexpr const char* kChangedMessage = "THIS T4 WAS CHANGED BY ANOTHER USER";
constexpr const char* kNotOnFileMessage = "THIS EMPLOYEE IS NO LONGER ON FILE";

// The amounts shown: all but the two without a box.
bool shown(std::string_view field) {
    return field != "pya15" && field != "pya28";
}

// The boxes whose change refreshes the totals.
constexpr const char* kEarnings[] = {"pya07", "pya08", "pya09", "pya10", "pya11",
                                     "pya12", "pya13", "pya14", "pya29", "pya30"};

ctextbox* newAmountBox(QWidget* parent, const std::string& field, const QString& accessible) {
    auto* box = new ctextbox(parent);
    box->setObjectName(toQt("txtA" + field.substr(3)));
    box->setAccessibleName(accessible);
    box->setValueType(Type::Numeric, kMoneyWidth, 2);
    fitToMask(box);
    return box;
}

ctextbox* readOnlyBox(QWidget* parent, const QString& name, const QString& accessible) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    box->setValueType(Type::Numeric, 11, 2);
    fitToMask(box);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

Decimal amountIn(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v && v->isNumber() ? v->asDecimal() : Decimal();
}

}  // namespace

py821frm::py821frm(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py821frm");
    setWindowTitle("Modify T4s for Calendar Year");
    if (argument && argument->typeId() == QMetaType::QVariantList) {
        const QVariantList list = argument->toList();
        if (!list.isEmpty() && list[0].typeId() == QMetaType::Int) year_ = list[0].toInt();
        if (list.size() > 1 && list[1].typeId() == QMetaType::QString)
            employee_ = list[1].toString().trimmed().toStdString();
    }

    std::vector<QWidget*> tabOrder;
    const auto amount = [&](const char* field, const QString& caption) {
        ctextbox* b = newAmountBox(this, field, caption);
        boxes[field] = b;
        if (std::string(field) >= "pya07") tabOrder.push_back(b);
        return b;
    };
    const auto label = [&](const QString& text, QWidget* buddy = nullptr) {
        auto* l = new clabel(text, this);
        if (buddy) l->setBuddy(buddy);
        return l;
    };

    txtYear = new ctextbox(this);
    txtYear->setObjectName("txtYear");
    txtYear->setAccessibleName("Calendar Year");
    txtYear->setValueType(Type::Character, 4);
    fitToField(txtYear);
    txtEmpNo = new ctextbox(this);
    txtEmpNo->setObjectName("txtEmpNo");
    txtEmpNo->setAccessibleName("Employee Number");
    txtEmpNo->setValueType(Type::Character, kEmployeeWidth);
    fitToField(txtEmpNo);
    for (ctextbox* b : {txtYear, txtEmpNo}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // The earnings column: hours beside earnings, then the other earnings.
    auto* earnings = new QGroupBox(this);
    auto* e = new QGridLayout(earnings);
    e->addWidget(label("Hours"), 0, 1);
    e->addWidget(label("Earnings"), 0, 2);
    const char* factors[] = {"1.0 x", "1.5 x", "2.0 x", "2.5 x"};
    for (int i = 0; i < 4; ++i) {
        const std::string hours = "pya0" + std::to_string(3 + i);
        const std::string pay = i == 3 ? "pya10" : "pya0" + std::to_string(7 + i);
        ctextbox* h = newAmountBox(this, hours, QString("Hours %1").arg(factors[i]));
        h->setReadOnly(true);
        h->setFocusPolicy(Qt::NoFocus);
        boxes[hours] = h;
        e->addWidget(label(factors[i]), i + 1, 0);
        e->addWidget(h, i + 1, 1);
        e->addWidget(amount(pay.c_str(), QString("Earnings %1").arg(factors[i])), i + 1, 2);
    }
    txtCal1 = readOnlyBox(this, "txtCal1", "Total of the hours");
    txtCal2 = readOnlyBox(this, "txtCal2", "Total of the earnings");
    e->addWidget(txtCal1, 5, 1);
    e->addWidget(txtCal2, 5, 2);
    int row = 6;
    const auto earningRow = [&](const char* field, const char* caption) {
        ctextbox* b = amount(field, caption);
        e->addWidget(label(caption, b), row, 0, 1, 2);
        e->addWidget(b, row++, 2);
    };
    earningRow("pya11", "Vacation$");
    earningRow("pya12", "Holiday$");
    earningRow("pya13", "Commission$");
    earningRow("pya29", "Benefit$");
    earningRow("pya30", "Bonus$");
    earningRow("pya14", "Other$");
    txtCal3 = readOnlyBox(this, "txtCal3", "Total of all earnings");
    e->addWidget(txtCal3, row++, 2);
    e->setRowStretch(row, 1);

    // The deductions column, then the taxable benefits.
    auto* deductions = new QGroupBox(this);
    auto* d = new QGridLayout(deductions);
    row = 0;
    const auto deductionRow = [&](QGridLayout* grid, const char* field, const QString& caption) {
        ctextbox* b = amount(field, caption);
        grid->addWidget(label(caption, b), row, 0);
        grid->addWidget(b, row++, 1);
    };
    deductionRow(d, "pya16", "Federal Tax");
    deductionRow(d, "pya17", "Provincial Tax");
    deductionRow(d, "pya18", "Federal Pension Plan");
    deductionRow(d, "pya51", "Second Federal Pension Plan (16A)");
    deductionRow(d, "pya19", "Provincial Pension Plan");
    deductionRow(d, "pya52", "Second Provincial Pension Plan (17A)");
    deductionRow(d, "pya20", "Employment Insurance");
    deductionRow(d, "pya38", "Quebec Parental Insurance (QPIP)");
    deductionRow(d, "pya21", "Provincial Health Insurance Plan");
    deductionRow(d, "pya22", "Union Fees");
    deductionRow(d, "pya23", "Insurance");
    deductionRow(d, "pya24", "RRSP");
    deductionRow(d, "pya25", "Donations");
    deductionRow(d, "pya26", "Savings Bonds");
    deductionRow(d, "pya27", "Health Fund");
    deductionRow(d, "pya36", "Garnisheed $");
    deductionRow(d, "pya37", "Other");
    d->setRowStretch(row, 1);

    auto* benefits = new QGroupBox(this);
    auto* b = new QGridLayout(benefits);
    row = 0;
    deductionRow(b, "pya31", "Federal Taxable Benefits");
    deductionRow(b, "pya32", "Provincial Taxable Benefits");
    deductionRow(b, "pya33", "Automobile Taxable Benefits");
    deductionRow(b, "pya34", "Insurance Taxable Benefits");
    b->addWidget(label("(ie Group Insurance)"), row++, 0);
    deductionRow(b, "pya35", "Other Taxable Benefits");

    // The other information: codes with their descriptions.
    auto* codes = new QGroupBox(this);
    auto* c = new QGridLayout(codes);
    row = 0;
    const auto heading = [&] {
        auto* h = label("Other Information (Code ??)");
        QFont bold = h->font();
        bold.setBold(true);
        h->setFont(bold);
        c->addWidget(h, row++, 0, 1, 3);
    };
    const auto codeRow = [&](const char* code, const char* description, QWidget* w) {
        c->addWidget(label(code, w), row, 0);
        auto* text = label(description);
        wrapAt(text, kDescriptionWidth);
        c->addWidget(text, row, 1);
        c->addWidget(w, row++, 2);
    };
    const auto codeAmount = [&](const char* code, const char* description, const char* field) {
        codeRow(code, description, amount(field, QString("%1 %2").arg(code, description)));
    };
    heading();
    codeAmount("Code 40", "Other Taxable Allowances and Benefits", "pya39");
    codeAmount("Code 42", "Employment Commissions", "pya40");
    codeAmount("Code 77", "Workers' Compensation Benefits Repaid to the Employer", "pya41");
    codeAmount("Code 85", "Employee-Paid Premiums for Private Health Services Plans", "pya42");
    codeAmount("Code 20", "RPP Contributions - Line 207", "pya43");
    auto* registration = new ctextbox(this);
    registration->setObjectName("txtA44");
    registration->setAccessibleName("Code 50 RPP Registration Number");
    registration->setValueType(Type::Character, 10);
    fitToMask(registration);
    boxes["pya44"] = registration;
    tabOrder.push_back(registration);
    codeRow("Code 50", "RPP Registration Number", registration);
    codeAmount("Code 52", "Pension Adjustment - Line 206", "pya45");
    auto* dental = new ctextbox(this);
    dental->setObjectName("txtA50");
    dental->setAccessibleName("Box 45 Employer-Offered Dental Benefits");
    dental->setValueType(Type::Character, 1);
    fitToMask(dental);
    dental->valid = [](ctextbox& box) {
        if (isDentalBenefitCode(box.text().toStdString())) return true;
        box.refuse(QString("Box 45 takes a code from 1 to 5: ") + kDentalBenefitCodes + ".");
        return false;
    };
    boxes["pya50"] = dental;
    tabOrder.push_back(dental);
    codeRow("Box 45", "Employer-Offered Dental Benefits (1 to 5)", dental);
    heading();
    codeAmount("Code 57", "Employment Income (March.15 - May.9)", "pya46");
    codeAmount("Code 58", "Employment Income (May.10 - July.4)", "pya47");
    codeAmount("Code 59", "Employment Income (July.5 - August.29)", "pya48");
    codeAmount("Code 60", "Employment Income (August.30 - September.26)", "pya49");
    c->setRowStretch(row, 1);

    cmdPrevious = new ccommandbutton(QString(), this);
    cmdPrevious->setObjectName("cmdPrevious");
    cmdPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdPrevious->setAccessibleName("Previous T4");
    cmdPrevious->setToolTip("Save and show the previous T4");
    cmdSave = new ccommandbutton("Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdDelete = new ccommandbutton("Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdCalculate = new ccommandbutton("Calculate", this);
    cmdCalculate->setObjectName("cmdCalculate");
    cmdCalculate->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdNext = new ccommandbutton(QString(), this);
    cmdNext->setObjectName("cmdNext");
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdNext->setAccessibleName("Next T4");
    cmdNext->setToolTip("Save and show the next T4");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* button : {cmdPrevious, cmdSave, cmdDelete, cmdCalculate, cmdNext, cmdCancel}) {
        button->setAutoDefault(false);
        tabOrder.push_back(button);
    }

    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(label("Calendar Year:", txtYear));
    top->addWidget(txtYear);
    top->addSpacing(20);
    top->addWidget(label("Employee Number: ", txtEmpNo));
    top->addWidget(txtEmpNo);
    top->addStretch();
    l->addLayout(top);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(earnings);
    left->addWidget(benefits);
    columns->addLayout(left);
    columns->addWidget(deductions);
    columns->addWidget(codes);
    l->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdNext);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons);
    for (size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    for (const char* field : kEarnings)
        connect(boxes[field], &QLineEdit::editingFinished, this, [this] { recalc_totals(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { remove(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { step(false); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { step(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
}

bool py821frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Modify T4s for Calendar Year"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(application->globals().gcdealercode.toStdString());
    const std::optional<OpenedT4> opened = openT4(*session(), company_, year_, employee_);
    if (!opened) {
        messages().messageBox(kNotOnFileMessage, mb::kOk + mb::kExclamation, "Warning");
        return false;
    }
    showT4(opened->t4, opened->name);
    return true;
}

ctextbox* py821frm::box(const char* field) const {
    const auto it = boxes.find(field);
    return it == boxes.end() ? nullptr : it->second;
}

void py821frm::showT4(const T4Amounts& t4, const std::string& name) {
    stopWatchingEdits();
    loaded_ = t4;
    employee_ = utf8::trimmed(t4.pya02);
    // The name comes padded to its width: the caption ends with its last letter.
    setWindowTitle(toQt("Modify T4s for Calendar Year - " + utf8::trimmed(name)));
    txtYear->setValue(Value::character(std::to_string(year_)));
    txtEmpNo->setValue(Value::character(employee_));
    for (const T4AmountField& f : t4AmountFields())
        if (shown(f.name)) box(f.name)->setValue(Value::numeric(t4.*(f.member)));
    box("pya44")->setValue(Value::character(t4.pya44));
    box("pya50")->setValue(Value::character(t4.pya50));
    recalc_totals();
    watchEdits();
}

void py821frm::recalc_totals() {
    Decimal hours, pay, all;
    for (const char* f : {"pya03", "pya04", "pya05", "pya06"}) hours += amountIn(box(f));
    for (const char* f : {"pya07", "pya08", "pya09", "pya10"}) pay += amountIn(box(f));
    all = pay;
    for (const char* f : {"pya11", "pya12", "pya13", "pya14", "pya29", "pya30"})
        all += amountIn(box(f));
    txtCal1->setValue(Value::numeric(hours.rounded(2)));
    txtCal2->setValue(Value::numeric(pay.rounded(2)));
    txtCal3->setValue(Value::numeric(all.rounded(2)));
}

T4Amounts py821frm::edited() const {
    T4Amounts t = loaded_;
    for (const T4AmountField& f : t4AmountFields())
        if (shown(f.name)) t.*(f.member) = amountIn(box(f.name));
    t.pya44 = box("pya44")->text().toStdString();
    t.pya50 = box("pya50")->text().trimmed().toStdString();
    return t;
}

bool py821frm::saverecord() {
    for (const auto& [field, b] : boxes)
        if (!b->isReadOnly() && !b->validate()) {
            b->setFocus();
            return false;
        }
    switch (saveT4(*session(), loaded_, edited())) {
    case T4Save::Saved:
        note(toQt("T4 of " + employee_ + " for " + std::to_string(year_) + " saved."));
        stopWatchingEdits();
        return true;
    case T4Save::ChangedByAnother:
        messages().messageBox(kChangedMessage, mb::kOk + mb::kExclamation, "Warning");
        if (std::optional<OpenedT4> again = findT4(*session(), company_, year_, employee_))
            showT4(again->t4, again->name);
        return false;
    case T4Save::Gone:
        break;
    }
    messages().messageBox(kChangedMessage, mb::kOk + mb::kExclamation, "Warning");
    stopWatchingEdits();
    release();
    return false;
}

void py821frm::save() {
    if (saverecord()) release();
}

void py821frm::remove() {
    if (messages().messageBox("ARE YOU SURE YOU WANT TO DELETE?\n (T4 WILL BE DELETED PERMANENTLY)",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    deleteT4(*session(), company_, year_, employee_);
    note(toQt("T4 of " + employee_ + " for " + std::to_string(year_) + " deleted."));
    stopWatchingEdits();
    release();
}

void py821frm::calculate() {
    if (messages().messageBox("ARE YOU SURE YOU WANT TO RE-CALCULATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    const auto periods = periodIncomes(*session(), company_, year_, employee_);
    if (!periods) return;
    const char* fields[] = {"pya46", "pya47", "pya48", "pya49"};
    for (size_t i = 0; i < 4; ++i) box(fields[i])->setValue(Value::numeric((*periods)[i].rounded(2)));
    noteEdit();
}

void py821frm::step(bool forward) {
    if (!saverecord()) return;
    const std::optional<std::string> next =
        neighbourT4(*session(), company_, year_, employee_, forward);
    std::optional<OpenedT4> found;
    if (next) found = findT4(*session(), company_, year_, *next);
    if (!found) {
        release();
        return;
    }
    showT4(found->t4, found->name);
}

bool py821frm::QueryUnload() {
    if (isReleased()) return true;
    if (!mayDropEdits()) return false;
    stopWatchingEdits();
    return true;
}

void registerPy821Form(FormRegistry& registry) {
    registry.add<py821frm>("misc/py821");
    // As the T4 chooser opens it: the year its spinner starts on and an
    // employee of its list.
    registry.opening("misc/py821", {"misc/py820: an employee's T4", [](const FormContext& c) {
                         const auto employee = firstRowText(c, "py001", "PY001A", "py101");
                         if (!employee) return std::optional<QVariant>();
                         return std::optional<QVariant>(
                             QVariantList{Date::today().year(), employee->toString()});
                     }});
}

}  // namespace torq::payroll::ui
