// The cheque stock chooser misc/gl710: asked before a single cheque is
// printed, it gives the stock the cheque goes on: 1 continuous dot-matrix
// forms, 2 single-sheet laser forms, 3 laser envelopes, 0 when cancelled
// or closed. Exactly one box is ticked at all times, the second at
// opening; the boxes are out of the Tab order, and the Up and Down keys
// move the tick for a user at the keyboard. It reads and writes no table.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class gl710 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl710(const framework::ui::FormContext& context, QVariant* argument);

    int lntype = 0;  // the result: 0 until OK

    int ticked() const;
    void tick(int box);  // 1 to 3

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<framework::ui::ccheckbox*, 3> boxes_{};
    framework::ui::ccommandbutton* ok_ = nullptr;
    framework::ui::ccommandbutton* cancel_ = nullptr;
};

// misc/gl710 in the form registry.
void registerChequeStockChooser(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
