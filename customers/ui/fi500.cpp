// The present value calculator.
#include "customers/ui/fi500.h"

#include <QPalette>

#include "customers/financial_recalc.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

namespace {

const char* const kPresentValueText =
    "RETURNS THE PRESENT VALUE OF AN INVESTMENT. PRESENT VALUE IS COMPUTED AS THE VALUE OF AN "
    "INVESTMENT BASED ON A SERIES OF EQUAL PERIODIC PAYMENTS AT A CONSTANT PERIODIC INTEREST "
    "RATE.";

}  // namespace

// The shared constructor has already built the controls when this body runs, so txtResult exists
// and only its look and state are changed here.
frm_fi500::frm_fi500(const framework::ui::FormContext& context, QVariant*)
    : ValueCalculator(context, "frm_fi500", "Present Value Calculation",
                      "The Present Value of the Investment:", kPresentValueText) {
    // Disabled, yet the one figure the screen exists for reads as clearly
    // as the future value's.
    QPalette readable = txtResult->palette();
    // Qt paints a disabled widget from the Disabled colour group, normally greyed. Copying text,
    // base and both window colours from the Active group keeps the figure at full contrast.
    for (QPalette::ColorRole role :
         {QPalette::Text, QPalette::Base, QPalette::Window, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    txtResult->setPalette(readable);
    // A disabled widget receives no mouse or keyboard input, so here the figure cannot be selected
    // with the mouse either. Setting its text from calculate still works.
    txtResult->setEnabled(false);
}

// Differs from the future value form in the formula alone: the rate is still the annual percentage
// as typed, and an empty answer is shown as asterisks.
std::optional<Decimal> frm_fi500::compute(const Decimal& payment, const Decimal& rate,
                                          int payments) const {
    return presentValue(payment, rate, payments);
}

// Registers both calculators under the names that the menu entries below refer to; a name changed
// here must be changed there too.
void registerValueCalculatorForms(framework::ui::FormRegistry& forms) {
    forms.add<frm_fi400>("misc/fi400");
    forms.add<frm_fi500>("misc/fi500");
}

void registerValueCalculatorScreens(shell::ScreenRegistry& screens) {
    // The loop variable is a plain character pointer, so it is wrapped in a string_view to compare
    // the text and not the address. The captions repeat the window titles of the two forms.
    for (const char* form : {"misc/fi400", "misc/fi500"}) {
        screens.add({.group = "Sales",
                     .caption = std::string_view(form) == "misc/fi400"
                                    ? "Future Value Calculation"
                                    : "Present Value Calculation",
                     .formClass = form});
    }
}

}  // namespace torq::customers::ui
