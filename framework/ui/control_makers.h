// Small makers for the controls a screen's constructor builds by the dozen:
// a widget given its object name, text boxes typed as character, amount or
// date fields, and the program's pictures for buttons.
#pragma once

#include <QIcon>
#include <QString>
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

// The picture graphics/<stem>.png of the program's graphics folder ("save");
// a null icon when the program has no such folder.
QIcon programPicture(const char* stem);
// A button that shows only the picture `stem`, named for a user and an
// assistive tool by `caption`, its accessible name and tool tip. It is never
// the default button that Enter in a box of its window clicks.
ccommandbutton* pictureButton(QWidget* parent, const char* name, const char* stem,
                              const QString& caption);

}  // namespace torq::framework::ui
