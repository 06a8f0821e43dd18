// The caption check of a window's buttons.
#include "button_captions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

#include "framework/ui/control_names.h"

namespace torq::app::testing {

// Both checks walk all descendants of a window, keep the visible controls that belong to that very
// window, and return one line for each fault, so an empty list means a pass. Buttons without a
// caption are reported at once, while the others are gathered by caption first, since sharing is
// known only after the last one.
QStringList buttonCaptionFaults(const QWidget* window, const QSet<QString>& shared) {
    QStringList faults;
    QMap<QString, QStringList> byCaption;  // caption: the buttons' names
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // findChildren also goes into dialogs parented to this window; their window() is the
        // dialog itself, which leaves them out.
        if (b->window() != window || !b->isVisible() ||
            !framework::ui::isVisibleControlKind(b))
            continue;
        const QString name = b->objectName().isEmpty()
                                 ? QString(b->metaObject()->className())
                                 : b->objectName();
        const QString caption = framework::ui::controlCaption(b);
        if (caption.isEmpty()) {
            faults << name + " has no caption";
            continue;
        }
        byCaption[caption] << name;
    }
    for (auto it = byCaption.cbegin(); it != byCaption.cend(); ++it) {
        const QString caption = it.key();
        // Two buttons "ok1" and "ok2" captioned OK give one line, "ok1, ok2 share the caption
        // "OK"", unless `shared` contains OK.
        if (it.value().size() > 1 && !shared.contains(caption))
            faults << it.value().join(", ") + " share the caption \"" + caption + "\"";
    }
    return faults;
}

QStringList unlabelledBoxFaults(const QWidget* window) {
    QStringList faults;
    for (const QWidget* box : window->findChildren<QWidget*>()) {
        // An editable combo box or a spinner holds a line edit of its own, which passes this test
        // too and is left to isVisibleControlKind() below.
        if (!qobject_cast<const QLineEdit*>(box) && !qobject_cast<const QAbstractSpinBox*>(box) &&
            !qobject_cast<const QComboBox*>(box))
            continue;
        if (box->window() != window || !box->isVisible() ||
            !framework::ui::isVisibleControlKind(box))
            continue;
        if (!framework::ui::controlCaption(box).isEmpty()) continue;
        // A box without a name of its own is told by the widget it is in.
        QString name = box->objectName();
        if (name.isEmpty()) {
            name = box->metaObject()->className();
            if (const QWidget* in = box->parentWidget())
                name +=
                    " in " + (in->objectName().isEmpty() ? QString(in->metaObject()->className())
                                                         : in->objectName());
        }
        faults << name + " has no label";
    }
    return faults;
}

}  // namespace torq::app::testing
