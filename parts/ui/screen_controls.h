// The boxes and buttons the parts department's entry screens are built of.
#pragma once

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>

#include "framework/ui/ccontrls.h"

namespace torq::parts::ui {

// A text box named `name`, at most `width` characters (0: no bound); a
// read-only one takes no focus, so Tab passes over it.
inline framework::ui::ctextbox* box(QWidget* parent, const char* name, int width,
                                    bool readOnly = false) {
    auto* b = new framework::ui::ctextbox(parent);
    b->setObjectName(name);
    if (width > 0) b->setMaxLength(width);
    b->setReadOnly(readOnly);
    if (readOnly) b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A button that Enter in a box does not press.
inline framework::ui::ccommandbutton* button(QWidget* parent, const QString& caption,
                                             const char* name) {
    auto* b = new framework::ui::ccommandbutton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Lets the box take at most `digits` digits and nothing else.
inline void digitsOnly(framework::ui::ctextbox* b, int digits) {
    b->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(digits)), b));
}

}  // namespace torq::parts::ui
