// The refusal of a box's value last said on the status bar, kept so that it
// leaves the bar once that box takes a mended value.
#pragma once

#include <QString>

namespace torq::framework::ui {

class ctextbox;

// `box`'s value was refused with `text`, said on the status bar.
void rememberSaidRefusal(ctextbox* box, const QString& text);
// `box` took a value: its refusal leaves the status bar, once, and only
// while the bar still shows it (anything said since stays).
void forgetSaidRefusal(const ctextbox* box);

}  // namespace torq::framework::ui
