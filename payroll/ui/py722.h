// The payroll factors screen `misc/py722`, "Payroll Constants and Factors":
// the 21 factors of the last income tax pass of one payroll line, read only,
// so that the payroll clerk can check a calculation.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"
#include "payroll/detail2.h"

namespace torq::framework::ui {
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; its argument is factorsArgument's list, and each factor shows in
// its box to at most six decimals, trailing zeros dropped ("52",
// "189.3346"). Without an argument every box shows 0. The boxes take the
// focus, by Tab too, but no change; the window's close control closes it.
class py722 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py722(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    std::array<framework::ui::ctextbox*, kFactorCount> boxes{};

  private:
    Detail2Factors factors_{};
};

// The argument a caller of the calculation hands the screen: the factors in
// their order, each as its decimal text.
QVariant factorsArgument(const Detail2Factors& factors);

// The text beside factor `i`.
const char* factorCaption(int i);

void registerPy722Form(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui
