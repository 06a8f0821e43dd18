// A pick list the user must fill elsewhere first (technicians, advisors,
// makes) says, while it has nothing to offer, where its entries are kept.
#pragma once

#include <QString>

class QComboBox;

namespace torq::framework::ui {

// When `box` has no entry with a text (blank rows do not count), it shows
// `hint` in place of a choice and as its tool tip; once it has one, the
// tool tip it had before comes back. Call it after each filling. A box too
// narrow for the whole hint shows `brief` in it instead, the tool tip
// still saying it all.
void hintWhenEmpty(QComboBox& box, const QString& hint, const QString& brief = QString());

}  // namespace torq::framework::ui
