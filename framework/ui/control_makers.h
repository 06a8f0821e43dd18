// Small makers for the controls a screen's constructor builds by the dozen:
// a widget given its object name, and text boxes typed as character, amount
// or date fields.
#pragma once

#include <QWidget>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

// Gives `widget` its object name and hands it back.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A text box for a character field of `width`.
ctextbox* characterBox(QWidget* parent, const char* name, int width);
// A text box for an amount, numeric with `width` digits and two decimals,
// holding zero.
ctextbox* amountBox(QWidget* parent, const char* name, int width = 10);
// A text box for a date shown with its century.
ctextbox* dateBox(QWidget* parent, const char* name);

}  // namespace torq::framework::ui
