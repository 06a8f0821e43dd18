// The notice check: a too-long-text refusal on each text box in view, its
// notice's place measured against the box's.
#include "framework/ui/testing/notice_check.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "framework/ui/qt_message_service.h"

namespace torq::framework::testing {

namespace {

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString text(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether a notice at `notice` reads as about the box at `box`: touching
// its top or bottom edge (within a few pixels) over its column, or its
// right edge on its row.
bool besideBox(const QRect& notice, const QRect& box) {
    constexpr int kNear = 8;
    const bool overColumn = notice.left() <= box.right() && notice.right() >= box.left();
    const bool justAbove = notice.bottom() < box.top() && box.top() - notice.bottom() <= kNear;
    const bool justBelow = notice.top() > box.bottom() && notice.top() - box.bottom() <= kNear;
    const bool justRight = notice.left() > box.right() && notice.left() - box.right() <= kNear &&
                           notice.top() <= box.bottom() && notice.bottom() >= box.top();
    return ((justAbove || justBelow) && overColumn) || justRight;
}

}  // namespace

QStringList fieldNoticeFaults(QWidget* form, const QRect& available) {
    QStringList faults;
    ui::QtMessageService notices;
    const QString refusal = "The text is longer than the 45 characters the field holds.";
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // Boxes the user can type in and sees whole (not scrolled out of
        // view, not a combo's own line).
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        if (box->visibleRegion().boundingRect() != box->rect()) continue;
        if (box->parentWidget() && (box->parentWidget()->inherits("QComboBox") ||
                                    box->parentWidget()->inherits("QAbstractSpinBox")))
            continue;
        notices.fieldNotice(box, refusal, 0);
        QLabel* shown = nullptr;
        for (QLabel* label : box->window()->findChildren<QLabel*>("fieldNotice"))
            if (label->isVisible() && label->property("field").value<QObject*>() == box)
                shown = label;
        const QString name = box->objectName().isEmpty() ? QString(box->metaObject()->className())
                                                         : box->objectName();
        if (!shown) {
            faults << "no notice shown for box '" + name + "'";
            continue;
        }
        const QRect notice(shown->pos(), shown->size());
        const QRect at = globalRect(box);
        if (notice.intersects(at))
            faults << "the notice of box '" + name + "' (" + text(notice) + ") covers the box (" +
                          text(at) + ")";
        else if (!besideBox(notice, at))
            faults << "the notice of box '" + name + "' (" + text(notice) +
                          ") is not beside the box (" + text(at) + ")";
        if (!available.isEmpty() && !available.contains(notice))
            faults << "the notice of box '" + name + "' (" + text(notice) +
                          ") lies outside the screen's available area (" + text(available) + ")";
        shown->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return faults;
}

}  // namespace torq::framework::testing
