// The progress thermometer `frmTherm`: a small window showing a message and
// the share of the work done, for long runs such as a purge.
#pragma once

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

class cntqvxtherm;

class frmTherm : public cbaseform {
    Q_OBJECT

  public:
    explicit frmTherm(const FormContext& context, QWidget* parent = nullptr);
    void setmessage(const QString& text);
    // `fraction` from 0 to 1; the window is repainted at once.
    void update(double fraction);
    cntqvxtherm* therm() const { return therm_; }
    double lastFraction() const { return last_; }

  private:
    cntqvxtherm* therm_;
    double last_ = 0;
};

}  // namespace torq::framework::ui
