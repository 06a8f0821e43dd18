// frmQVXAppSplash: the splash form, showing the application's name and
// version. Its argument, when a number above 0, is how many milliseconds it
// stays before it releases itself; it also goes on a click or Esc. Its
// uRetVal is true: the start goes on.
#pragma once

#include "framework/ui/cbasemodalform.h"

class QLabel;
class QTimer;

namespace torq::framework::ui {

class frmQVXAppSplash : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXAppSplash(const FormContext& context, QVariant* argument);

    QLabel* lblName;
    QTimer* tmrClose;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace torq::framework::ui
