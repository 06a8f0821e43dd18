// What the history copies and the sales analysis selection screens share on
// their face: the large heading, and the "Control Panel" frame with its
// read-only instruction line, shown whole, above the screen's buttons.
#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;

namespace torq::service::ui {

// A heading label in the screen's large bold type.
QLabel* screenHeading(const QString& text);
// Adds the frame to `root` and returns the layout the buttons go into,
// under the instruction line.
QVBoxLayout* addControlPanel(QVBoxLayout* root, const QString& instruction);

}  // namespace torq::service::ui
