// The checks the every-screen test makes of each screen it opens: every
// button and tick box a user sees is known by a caption, and no two of
// them on one window by the same one; every box is known by a label.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace torq::app::testing {

// The faults of `window`'s visible buttons (push buttons, tool buttons, tick
// boxes, option buttons), one line each: a button nothing names (no text,
// no accessible name, no caption beside it, no tool tip), and each caption
// two or more buttons share: a tool tip, which shows only under the mouse,
// does not tell them apart.
// The parts of compound controls (a spinner's arrows, a tab bar's scroll
// buttons) and the buttons of other windows are not looked at. `shared`
// holds the captions the window's buttons share by design.
QStringList buttonCaptionFaults(const QWidget* window, const QSet<QString>& shared = {});

// The boxes of `window` a user sees (text boxes, read-only ones among them,
// spinners and drop-down lists) that nothing names: no label of theirs, no
// caption beside them in their layout, no accessible name and no tool tip;
// one line each.
QStringList unlabelledBoxFaults(const QWidget* window);

}  // namespace torq::app::testing
