// The payroll factors screen.
#include "payroll/ui/py722.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"

namespace torq::payroll::ui {

using framework::ui::clabel;
using framework::ui::ctextbox;

const char* factorCaption(int i) {
    static const char* const captions[kFactorCount] = {
        "NUMBER OF PAY PERIODS IN THE YEAR: ",
        "ANNUAL TAXABLE INCOME:",
        "PENSION PLAN CONTRIBUTION:",
        "EMPLOYMENT INSURANCE PREMIUM: ",
        "FEDERAL CONSTANT:",
        "PROVINCIAL CONSTANT:",
        "NON-REFUNDABLE PERSONAL TAX CREDIT: ",
        "PROVINCIAL NON-REFUNDABLE PERSONAL TAX CREDIT: ",
        "PENSION PLAN AND EMPLOYMENT INSURANCE FEDERAL TAX CREDIT:",
        "PENSION PLAN AND EMPLOYMENT INSURANCE PROVINCIAL TAX CREDIT:",
        "OTHER FEDERAL TAX CREDITS:",
        "OTHER PROVINCIAL TAX CREDITS:",
        "CANADA EMPLOYMENT CREDIT",
        "PROVINCIAL TAX RATE FOR THE YEAR:",
        "PROVINCIAL SURTAX CALCULATED ON BASIC PROVINCIAL TAX:",
        "ADDITIONAL PROVINCIAL TAX CALCULATED ON ANNUAL TAXABLE INCOME:",
        "PROVINCIAL TAX REDUCTION:",
        "ADDITIONAL PROVINCIAL TAX REDUCTION:",
        "ANNUAL FEDERAL TAX DEDUCTION:",
        "ANNUAL PROVINCIAL TAX DEDUCTION:",
        "ANNUAL BASIC FEDERAL TAX:"};
    return captions[i];
}

QVariant factorsArgument(const Detail2Factors& factors) {
    QVariantList list;
    for (const Decimal& f : factors) list << QString::fromStdString(f.toString());
    return list;
}

py722::py722(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py722");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(QStringLiteral("Payroll Constants and Factors"));
    if (argument && argument->typeId() == QMetaType::QVariantList) {
        const QVariantList list = argument->toList();
        for (int i = 0; i < kFactorCount && i < list.size(); ++i)
            factors_[size_t(i)] = Decimal::parse(list[i].toString().toStdString());
    }
}

bool py722::Init() {
    if (!cbaseform::Init()) return false;
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kFactorCount; ++i) {
        auto* label = new clabel(QString::fromLatin1(factorCaption(i)), this);
        label->setObjectName(QString("lblFactor%1").arg(i + 1));
        auto* box = new ctextbox(this);
        box->setObjectName(QString("txtFactor%1").arg(i + 1));
        box->setValueType(Type::Character, 24);
        box->setValue(Value::character(factors_[size_t(i)].rounded(6).normalized().toString()));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(150);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes[size_t(i)] = box;
    }
    return true;
}

void registerPy722Form(framework::ui::FormRegistry& forms) {
    forms.add<py722>("misc/py722");
    // As the editor and its time-clock import show a line's factors.
    forms.opening("misc/py722", "misc/py721: a line's factors", factorsArgument(Detail2Factors{}));
}

}  // namespace torq::payroll::ui
