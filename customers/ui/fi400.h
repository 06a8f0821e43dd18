// The future value calculator misc/fi400 (frm_fi400), and the layout it
// shares with the present value calculator misc/fi500: a payment, an annual
// rate and a number of monthly payments in, one value out on "Calculate".
#pragma once

#include <QString>
#include <optional>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccommandbutton;
class ceditbox;
class cspinner;
class ctextbox;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// Opened without arguments, modal and centred; returns nothing and touches
// no table. The inputs are brought to their bounds as each is left; only
// "Calculate" changes the result, which a value too wide for its box shows
// as asterisks.
class ValueCalculator : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // The characters of the result box: the value with two decimals.
    static constexpr int kResultWidth = 20;

    framework::ui::ctextbox* txtPayment = nullptr;   // whole dollars, 0 to 99999999
    framework::ui::ctextbox* txtRate = nullptr;      // annual percent, 0.000 to 100.000
    framework::ui::cspinner* spnPayments = nullptr;  // 1 to 999
    framework::ui::ctextbox* txtResult = nullptr;
    framework::ui::ceditbox* edtExplanation = nullptr;
    framework::ui::ccommandbutton* cmdCalculate = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // What the result box shows for a value: two decimals, or asterisks
    // across the box when the value does not fit (or none was computed).
    static QString resultText(const std::optional<Decimal>& value);

  protected:
    ValueCalculator(const framework::ui::FormContext& context, const char* formName,
                    const QString& caption, const QString& resultCaption,
                    const QString& explanation);
    virtual std::optional<Decimal> compute(const Decimal& payment, const Decimal& rate,
                                           int payments) const = 0;

  private:
    void calculate();
};

class frm_fi400 : public ValueCalculator {
    Q_OBJECT

  public:
    frm_fi400(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    std::optional<Decimal> compute(const Decimal& payment, const Decimal& rate,
                                   int payments) const override;
};

// misc/fi400 and misc/fi500 (defined with frm_fi500), each on the Sales menu.
void registerValueCalculatorForms(framework::ui::FormRegistry& forms);
void registerValueCalculatorScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
