// The check that keeps what is typed into a text box within its picture,
// and the marks it and the box's own key and focus handling leave on the
// box while an entry is cut, dropped or being typed.
#pragma once

#include <QString>

class QValidator;

namespace torq::framework::ui {

class ctextbox;

// Marks set on a box as properties, read by the box and by its check.
namespace typing_marks {

// Set on a text box while typing past its width was refused and not yet
// said as the box was left; on a number box, while digits past its limit
// were refused, with the reason kept in kCutReason and the number as typed
// so far in kCutTyped.
inline constexpr const char* kOverlongTyped = "overlongTyped";
inline constexpr const char* kCutReason = "cutReason";
inline constexpr const char* kCutTyped = "cutTyped";
// Set on a number box whose cut entry was refused and its value before
// brought back, until the user edits it: that value taken again mends
// nothing, and the refusal stays said.
inline constexpr const char* kEntryRestored = "entryRestored";
// Set on a number box while a letter or sign typed into the entry was
// dropped (so "1,OOO" shows as "1,"), until the entry is corrected by
// deleting or typing over; kLetterRefused marks the one key the box's
// check refused so, for the key handler.
inline constexpr const char* kDroppedTyped = "droppedTyped";
inline constexpr const char* kLetterRefused = "letterRefused";
// Set while a key the user pressed is typed, so that a text the code sets
// is never taken for a cut entry.
inline constexpr const char* kTyping = "typing";

}  // namespace typing_marks

// The refusal of a text longer than the `limit` characters its field holds.
QString overlongReason(int limit);

// The check of `box`, owned by it. A number that cannot fit, and a text
// longer than a box that refuses over-long text holds, are refused with
// their reason (ctextbox::refuse) as they are typed.
QValidator* makePictureValidator(ctextbox* box);

}  // namespace torq::framework::ui
