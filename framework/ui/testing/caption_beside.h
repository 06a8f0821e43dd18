// The caption a user reads beside a box: the nearest shown label on the
// box's row, before it (to its left) or after it (to its right).
#pragma once

#include <QString>

class QWidget;

namespace torq::framework::testing {

// The text of the shown, non-empty label of `form` nearest to `box` on its
// row, before the box's left edge (`before`) or after its right edge, and
// less than 60 pixels away; empty when none is that near.
QString captionBeside(QWidget& form, QWidget* box, bool before = true);

}  // namespace torq::framework::testing
