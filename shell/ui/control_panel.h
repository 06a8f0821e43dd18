// The head of the control-panel windows (the system month-end and year-end,
// the payable analysis): the two pictures of the graphics folder, "Control
// Panel" and the window's own heading.
#pragma once

#include <QLayout>
#include <QString>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::shell::ui {

// Makes `form` a control-panel window named `name`: modal, centred,
// without maximise and minimise buttons.
void makeControlPanelWindow(framework::ui::cbaseform& form, const char* name);

// The picture `file` of the program's graphics folder, named after the
// file's stem ("ctrpanel"); shows nothing when the program has no such
// picture.
framework::ui::cimage* graphicsPicture(const char* file, QWidget* parent);

// A row of the two pictures, "Control Panel" and `heading`, for the top of
// `form`'s layout.
QLayout* controlPanelHead(QWidget* form, const char* leftPicture, const QString& heading);

}  // namespace torq::shell::ui
