// The boxes and buttons the parts department's entry screens are built of.
#pragma once

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>
#include <QValidator>
#include <string>
#include <vector>

#include "framework/ui/ccontrls.h"

namespace torq::parts::ui {

// A text box named `name`, at most `width` characters (0: no bound); a
// read-only one takes no focus, so Tab passes over it.
inline framework::ui::ctextbox* box(QWidget* parent, const char* name, int width,
                                    bool readOnly = false) {
    auto* b = new framework::ui::ctextbox(parent);
    b->setObjectName(name);
    // A text past the width is refused with its reason, never cut.
    if (width > 0) b->setValueType(Type::Character, width);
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

// A drop-down list named `name` of `items`, in order, known by `caption`.
inline framework::ui::ccombobox* listBox(QWidget* parent, const char* name, const QString& caption,
                                         const std::vector<std::string>& items) {
    auto* c = new framework::ui::ccombobox(parent);
    c->setObjectName(name);
    c->setAccessibleName(caption.trimmed());
    QList<QStringList> rows;
    for (const std::string& item : items) rows << QStringList{QString::fromStdString(item)};
    c->setRows(rows);
    return c;
}

// Lets the box take a number of at most `digits` digits before the point
// and `decimals` after it, with a leading minus sign when `negative`; what
// else is typed or pasted is refused with its reason, not dropped unseen.
class NumberText : public QValidator {
  public:
    NumberText(framework::ui::ctextbox* box, int digits, int decimals, bool negative)
        : QValidator(box), box_(box), digits_(digits), decimals_(decimals), negative_(negative) {}
    State validate(QString& input, int&) const override {
        const QString pattern =
            QString("^\\s*%1\\d{0,%2}%3\\s*$")
                .arg(negative_ ? "-?" : "")
                .arg(digits_)
                .arg(decimals_ > 0 ? QString("(\\.\\d{0,%1})?").arg(decimals_) : QString());
        if (QRegularExpression(pattern).match(input).hasMatch()) return Acceptable;
        if (box_->isTheFocus()) {
            QString reason = QString("\"%1\" is not a number of at most %2 digits")
                                 .arg(input.trimmed())
                                 .arg(digits_);
            if (decimals_ > 0) reason += QString(" and %1 decimals").arg(decimals_);
            if (!negative_) reason += ", not below zero";
            box_->refuse(reason + ".");
        }
        return Invalid;
    }

  private:
    framework::ui::ctextbox* box_;
    int digits_, decimals_;
    bool negative_;
};

inline void numberOnly(framework::ui::ctextbox* b, int digits, int decimals, bool negative) {
    b->setValidator(new NumberText(b, digits, decimals, negative));
}

// Lets the box take at most `digits` digits and nothing else.
inline void digitsOnly(framework::ui::ctextbox* b, int digits) {
    b->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(digits)), b));
}

}  // namespace torq::parts::ui
