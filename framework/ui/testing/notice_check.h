// The notice check of a shown screen: where the refusal notice of each of
// its text boxes comes up, as the running program shows it.
#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace torq::framework::testing {

// The faults of the notices of the shown `form`'s text boxes in view (a
// refusal shown on each in turn, as the running program shows it, and
// taken away again; greyed and read-only boxes too, as a screen opened
// bare shows its boxes until New): a notice stands just above or below its
// box, or on its row to its right or left, never over the box itself, and
// within `available` (the screen's available area, global coordinates).
// With `hidingNone` it also hides none of the form's other text, number,
// list and date boxes. Each fault names the box and where its notice stood.
QStringList fieldNoticeFaults(QWidget* form, const QRect& available, bool hidingNone = false);

}  // namespace torq::framework::testing
