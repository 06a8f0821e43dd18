// The caption check of a window's buttons.
#include "button_captions.h"

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

#include "framework/ui/control_names.h"

namespace torq::app::testing {

QStringList buttonCaptionFaults(const QWidget* window, const QSet<QString>& shared) {
    QStringList faults;
    QMap<QString, QStringList> byCaption;  // caption and tip: the buttons' names
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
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
        byCaption[caption + '\n' + b->toolTip().simplified()] << name;
    }
    for (auto it = byCaption.cbegin(); it != byCaption.cend(); ++it) {
        const QString caption = it.key().section('\n', 0, 0);
        if (it.value().size() > 1 && !shared.contains(caption))
            faults << it.value().join(", ") + " share the caption \"" + caption + "\"";
    }
    return faults;
}

}  // namespace torq::app::testing
