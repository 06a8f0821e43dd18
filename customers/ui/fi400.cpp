// The future value calculator, and the form both value calculators share:
// the three inputs with their bounds, the read-only result and explanation,
// "Calculate" and "EXIT".
#include "customers/ui/fi400.h"

#include <QGridLayout>
#include <QIcon>

#include "customers/financial_recalc.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/value/convert.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

const char* const kFutureValueText =
    "RETURNS THE FUTURE VALUE OF AN INVESTMENT. COMPUTES THE FUTURE VALUE OF A SERIES OF EQUAL "
    "PERIODIC PAYMENTS EARNING FIXED COMPOUNDED INTEREST. THE FUTURE VALUE IS THE TOTAL OF ALL "
    "PAYMENTS AND THE GENERATED INTEREST.";

// A box without a value counts as zero, so the bounds test and the calculation have a number to
// work with even after the user empties an input.
Decimal shownNumber(const ctextbox& box) {
    const std::optional<Value> v = box.value();
    return v ? v->asDecimal() : Decimal();
}

// On leaving, a number below `low` becomes `low` and one above `high` `high`.
void clampOnLeaving(ctextbox* box, Decimal low, Decimal high) {
    // The handler outlives this call, so it holds copies of the two bounds. The number is read
    // once, and with low not above high at most one correction applies: a rate of 150.000 becomes
    // 100.000. It returns true in either case, since an out-of-range number is corrected here
    // rather than refused.
    box->valid = [low, high](ctextbox& b) {
        const Decimal n = shownNumber(b);
        if (n < low) b.setValue(Value::numeric(low));
        if (n > high) b.setValue(Value::numeric(high));
        return true;
    };
}

}  // namespace

// Builds the whole form for both calculators; a derived class supplies its name, captions and
// text, and its formula through compute. That function is pure virtual and cannot be called from
// here, so the result box starts from a plain zero instead of a computed value.
ValueCalculator::ValueCalculator(const FormContext& context, const char* formName,
                                 const QString& caption, const QString& resultCaption,
                                 const QString& explanation)
    : cbaseform(context) {
    setModalForm(true);
    setObjectName(formName);
    setWindowTitle(caption);
    lAutoCenter = true;

    txtPayment = new ctextbox(this);
    txtPayment->setObjectName("txtPayment");
    txtPayment->setValueType(Type::Numeric, 8, 0);
    // Eight digits in the value type, in the mask and in the upper bound below belong together;
    // widening one means widening the others.
    txtPayment->setInputMaskText("99999999");
    txtPayment->setValue(Value::numeric(Decimal()));
    clampOnLeaving(txtPayment, Decimal(), Decimal::fromInt(99999999));

    txtRate = new ctextbox(this);
    txtRate->setObjectName("txtRate");
    txtRate->setValueType(Type::Numeric, 7, 3);
    txtRate->setInputMaskText("999.999");
    // Scaled by three, so the zero carries the three decimals of the box from the start.
    txtRate->setValue(Value::numeric(Decimal::fromScaled(0, 3)));
    // 100000 with three decimals is 100.000. The mask alone would let 999.999 through, so this
    // bound is what holds the rate to one hundred percent.
    clampOnLeaving(txtRate, Decimal::fromScaled(0, 3), Decimal::fromScaled(100000, 3));

    spnPayments = new cspinner(this);
    spnPayments->setObjectName("spnPayments");
    // calculate passes the count on without a test of its own, so this range is what keeps it
    // between 1 and 999. The starting 36 is three years at twelve periods a year.
    spnPayments->setRange(1, 999);
    spnPayments->setValue(36);

    txtResult = new ctextbox(this);
    txtResult->setObjectName("txtResult");
    txtResult->setReadOnly(true);
    // Read-only alone would still let the box take the focus by mouse or keyboard; without a focus
    // policy the user moves from input to button.
    txtResult->setFocusPolicy(Qt::NoFocus);
    // A figure, right-aligned like the inputs over it.
    txtResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shows 0.00 through the same formatting that later results get.
    txtResult->setText(resultText(Decimal()));

    edtExplanation = new ceditbox(this);
    edtExplanation->setObjectName("edtExplanation");
    edtExplanation->setReadOnly(true);
    edtExplanation->setFocusPolicy(Qt::NoFocus);
    // With both bars off, text beyond the visible rows gives no sign that it goes on. A longer
    // explanation therefore needs a larger row count below.
    edtExplanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtExplanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtExplanation->setPlainText(explanation);
    edtExplanation->setAccessibleName(caption);
    edtExplanation->setVisibleRows(5);

    cmdCalculate = new ccommandbutton("Calculate", this);
    cmdCalculate->setObjectName("cmdCalculate");
    cmdExit = new ccommandbutton("EXIT", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setIcon(QIcon(
        QString::fromStdString((framework::programFolder("graphics") / "close.png").string())));

    // Three columns: caption, input, and a note on the unit. The explanation spans the three of
    // them, and the result spans the last two because it has no note.
    auto* l = new QGridLayout(this);
    l->addWidget(edtExplanation, 0, 0, 1, 3);
    l->addWidget(new clabel("The Equal Periodic Payment:", this), 1, 0);
    l->addWidget(txtPayment, 1, 1);
    l->addWidget(new clabel("The Periodic Interest Rate:", this), 2, 0);
    l->addWidget(txtRate, 2, 1);
    l->addWidget(new clabel("Annual Interest Rate", this), 2, 2);
    l->addWidget(new clabel("The Total Number of Periodic Payments:", this), 3, 0);
    l->addWidget(spnPayments, 3, 1);
    l->addWidget(new clabel("1 Year equals 12 Periods", this), 3, 2);
    l->addWidget(new clabel(resultCaption, this), 4, 0);
    l->addWidget(txtResult, 4, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons, 5, 0, 1, 3);
    // The chain is built pair by pair and must stay unbroken: payment, rate, number of payments,
    // "Calculate", "EXIT". The result and the explanation take no focus and are left out.
    setTabOrder(txtPayment, txtRate);
    setTabOrder(txtRate, spnPayments);
    setTabOrder(spnPayments, cmdCalculate);
    setTabOrder(cmdCalculate, cmdExit);

    // The call waits for a click, when the derived object is complete, so compute reaches the
    // derived class's formula.
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// The number is formatted to the full box width with two decimals and its padding is then trimmed,
// so 1234.5 shows as 1234.50. An empty value gives twenty asterisks, which keeps a failed
// calculation apart from a true zero.
QString ValueCalculator::resultText(const std::optional<Decimal>& value) {
    if (!value) return QString(kResultWidth, '*');
    return QString::fromStdString(str(*value, kResultWidth, 2)).trimmed();
}

// Reads the three inputs afresh on each press and keeps no copy of them. After an input is
// changed, the old result stays on view until the next press.
void ValueCalculator::calculate() {
    const int payments = static_cast<int>(spnPayments->value());
    txtResult->setText(
        resultText(compute(shownNumber(*txtPayment), shownNumber(*txtRate), payments)));
}

frm_fi400::frm_fi400(const FormContext& context, QVariant*)
    : ValueCalculator(context, "frm_fi400", "Future Value Calculation",
                      "The Future Value of the Investment:", kFutureValueText) {}

// The rate goes on as typed, an annual percentage; nothing is converted to a monthly rate here. An
// empty answer reaches the user as asterisks through resultText.
std::optional<Decimal> frm_fi400::compute(const Decimal& payment, const Decimal& rate,
                                          int payments) const {
    return futureValue(payment, rate, payments);
}

}  // namespace torq::customers::ui
