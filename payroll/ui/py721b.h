// The statutory holiday pay chooser `misc/py721b` of the payroll file
// editor: the holiday days of a line, 0 to 9, and their pay, proposed as
// 8 x days x the line's effective hourly rate and open to change.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; its argument is the list of the employee number and the effective
// hourly rate on the editor's screen. OK returns the 11-character answer
// (the days, then the pay in ten characters); Cancel, Esc and the close box
// return an empty text. A change of the days proposes their pay again.
class py721b : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py721b(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    void ok();
    void cancel();
    // The pay of the days in the box at the rate the editor passed.
    void propose();

    framework::ui::ctextbox* days = nullptr;
    framework::ui::ctextbox* pay = nullptr;
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  protected:
    void reject() override;

  private:
    QString employee_;
    Decimal rate_;
};

void registerPy721bForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui
