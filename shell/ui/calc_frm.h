// The amount calculator calc_frm: a pocket calculator under the caller's
// title that hands back the amount worked out, or 0.00 when the user
// cancels.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"
#include "shell/amount_calculator.h"

class QLineEdit;

namespace torq::shell::ui {

// Opened modally with DoForm and one argument, the title. Keys on the form
// or typed (digits, ".", + - * /, "=" or Enter, Backspace, "C" or Delete)
// drive an AmountCalculator. "OK" completes the pending operation and hands
// back the result rounded to cents; "Cancel", Esc and the close box hand
// back 0.00. The result is a torq::Decimal with two decimals in the
// returned value (QVariant::value<Decimal>()).
class calc_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    calc_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // DoForm("calc_frm") with `title`; the amount, 0.00 when cancelled.
    static Decimal pick(const framework::ui::FormContext& context, const QString& title);

    // The keys as the buttons send them (see AmountCalculator::press).
    void press(QChar key);
    QString display() const;
    void choose();
    void cancel();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    AmountCalculator calculator_;
    QLineEdit* display_;
};

}  // namespace torq::shell::ui
