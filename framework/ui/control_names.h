// The names a user and an assistive tool know a screen's controls by: a
// control the user acts on takes the caption beside it as its accessible
// name when it has none of its own.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace torq::framework::ui {

// Whether `control` is one a user acts on: a button, a box to type or
// choose in, a list or a grid, enabled, and not a part of another control
// (the text box of a spinner, the buttons of a tab bar).
bool isActionableControl(const QWidget* control);
// Whether `control` is one a user sees as a control of its own: a label, a
// button, a box (read-only too), a list or a grid, enabled or not, and not a
// part of another control.
bool isVisibleControlKind(const QWidget* control);
// Whether `button` is one of a form's command buttons, which end or keep its
// work: its caption begins with Save, OK, Close, Cancel, Exit, Done or Quit
// ("Close Invoice" among them). They stay in view when a form scrolls.
bool isCommandButton(const QWidget* button);
// The caption that names `control` on its screen: its accessible name, its
// own text (buttons, check boxes), the label whose buddy it is, its label in
// a form layout, or the label just before it in its row of a grid or box
// layout; else its tool tip. Access-key markers are removed. Empty when
// nothing names it.
QString controlCaption(const QWidget* control);
// Keeps `control` out of the Tab order on purpose (a screen's own rule: the
// Tab key passes over it), with `policy` NoFocus or ClickFocus; the layout
// check takes such a control as reached by the mouse alone.
void keepOutOfTabOrder(QWidget* control, Qt::FocusPolicy policy = Qt::NoFocus);
bool isKeptOutOfTabOrder(const QWidget* control);

// Gives every actionable control under `root` that has no accessible name
// the caption that names it on the screen.
void nameControlsByCaptions(QWidget* root);

}  // namespace torq::framework::ui
