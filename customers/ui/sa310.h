// The lease breakdown misc/sa310 (form SA310, "Quick Quote"): the second
// face of the quick quotes, a table of lease figures for one to five years
// that computes nothing; its result tells the quote whether to come back.
#pragma once

#include <QList>
#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class clabel;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Modal, no argument, reads and writes no table. Returns nmode: 1 when the
// user leaves through the switch button, 0 when the window is closed any
// other way.
class SA310 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    SA310(const framework::ui::FormContext& context, QVariant* argument);

    int nmode = 0;
    QList<framework::ui::clabel*> lblHeadings;   // "1yr Lease" .. "5yr Lease"
    QList<framework::ui::clabel*> lblRows;       // the fifteen row captions, top to bottom
    QList<framework::ui::ctextbox*> txtAmounts;  // the 45 boxes, row by row
    framework::ui::ccommandbutton* cmdType = nullptr;

    // The switch button: nmode 1, and the screen closes.
    void switchBack();
};

}  // namespace torq::customers::ui
