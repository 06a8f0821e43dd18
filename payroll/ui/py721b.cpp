// The statutory holiday pay chooser.
#include "payroll/ui/py721b.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/py721.h"
#include "payroll/line_entry.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"

namespace torq::payroll::ui {

using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;

namespace {

}  // namespace

py721b::py721b(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py721b");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(QStringLiteral("Statutory Holiday Pay"));
    if (argument && argument->canConvert<QStringList>()) {
        const QStringList a = argument->toStringList();
        employee_ = a.value(0).trimmed();
        try {
            rate_ = Decimal::parse(a.value(1).trimmed().toStdString());
        } catch (const ValueError&) {
            rate_ = Decimal();
        }
    }
    setRetVal(QString());
}

bool py721b::Init() {
    if (!cbaseform::Init()) return false;
    auto* grid = new QGridLayout(this);
    grid->addWidget(new clabel("Employee No.", this), 0, 0);
    grid->addWidget(new clabel(employee_, this), 0, 1);
    days = new ctextbox(this);
    days->setObjectName("txtDays");
    days->setValueType(Type::Numeric, 1, 0);
    days->setInputMaskText("9");
    framework::ui::fitToMask(days);
    pay = new ctextbox(this);
    pay->setObjectName("txtPay");
    pay->setValueType(Type::Numeric, kMoneyWidth, 2);
    framework::ui::fitToMask(pay);
    pay->valid = [](ctextbox& box) {
        return fitsLineBox(LineBox::amount, framework::ui::boxDecimal(&box));
    };
    auto* daysLabel = new clabel("Holiday Days (0 - 9)", this);
    daysLabel->setBuddy(days);
    auto* payLabel = new clabel("Holiday Pay $", this);
    payLabel->setBuddy(pay);
    grid->addWidget(daysLabel, 1, 0);
    grid->addWidget(days, 1, 1);
    grid->addWidget(payLabel, 2, 0);
    grid->addWidget(pay, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new ccommandbutton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(days, &QLineEdit::editingFinished, this, &py721b::propose);
    connect(cmdOk, &QPushButton::clicked, this, &py721b::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &py721b::cancel);
    days->setValue(Value::numeric(Decimal()));
    propose();
    days->setFocus();
    return true;
}

void py721b::propose() {
    pay->setValue(
        Value::numeric((Decimal::fromInt(8) * framework::ui::boxDecimal(days) * rate_).rounded(2)));
}

void py721b::ok() {
    if (!days->validate() || !pay->validate()) return;
    HolidayChoice choice;
    choice.days = std::stoi(framework::ui::boxDecimal(days).toString(0));
    choice.pay = framework::ui::boxDecimal(pay);
    setRetVal(QString::fromStdString(holidayChoiceText(choice)));
    release();
}

void py721b::cancel() {
    setRetVal(QString());
    release();
}

void py721b::reject() {
    setRetVal(QString());
    cbaseform::reject();
}

void registerPy721bForm(framework::ui::FormRegistry& forms) {
    forms.add<py721b>("misc/py721b");
    // As the editor's holiday choice opens it on the line shown: the
    // employee and the line's rate.
    forms.opening("misc/py721b", {"misc/py721: a line's holiday", [](const framework::ui::FormContext& c) {
                      const auto line = firstPayrollLine(c);
                      if (!line) return std::optional<QVariant>();
                      return std::optional<QVariant>(QStringList{line->employee, line->rate});
                  }});
}

}  // namespace torq::payroll::ui
