// The default-distribution dialog `GL700x` of the direct cheque screen: a
// description and a control number for every line of a supplier's default
// split. Opened through DoForm with a list of the two texts (the
// description, 100 blanks, and the control number, 15 blanks); it returns
// the 115-character text gl700xText makes of the boxes ("OK"), or of two
// blanks ("Cancel" or closing the window), which readGl700xText reads as
// cancelled.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class GL700x : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    GL700x(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ctextbox *txtDescription = nullptr, *txtControl = nullptr;
    framework::ui::ccommandbutton *cmdOK = nullptr, *cmdCancel = nullptr;

    void cmdOKClick();
    void cmdCancelClick();
};

// Adds "GL700x" to `registry`.
void registerDefaultSplitDialog(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
