// The notice check: a too-long-text refusal on each text box in view, its
// notice's place measured against the box's.
#include "framework/ui/testing/notice_check.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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
// right or left edge on its row.
bool besideBox(const QRect& notice, const QRect& box) {
    constexpr int kNear = 8;
    const bool overColumn = notice.left() <= box.right() && notice.right() >= box.left();
    const bool justAbove = notice.bottom() < box.top() && box.top() - notice.bottom() <= kNear;
    const bool justBelow = notice.top() > box.bottom() && notice.top() - box.bottom() <= kNear;
    const bool onRow = notice.top() <= box.bottom() && notice.bottom() >= box.top();
    const bool justRight = notice.left() > box.right() && notice.left() - box.right() <= kNear;
    const bool justLeft = notice.right() < box.left() && box.left() - notice.right() <= kNear;
    return ((justAbove || justBelow) && overColumn) || ((justRight || justLeft) && onRow);
}

// The other boxes of `form` (text, number, list and date boxes) a notice
// at `notice` would hide, by name.
QStringList hiddenBoxes(QWidget* form, const QWidget* box, const QRect& notice) {
    QStringList hidden;
    for (QWidget* other : form->findChildren<QWidget*>()) {
        if (other == box || !other->isVisible() || other->isWindow() || box->isAncestorOf(other) ||
            other->isAncestorOf(box))
            continue;
        if (!qobject_cast<QLineEdit*>(other) && !qobject_cast<QAbstractSpinBox*>(other) &&
            !qobject_cast<QComboBox*>(other) && !qobject_cast<QPlainTextEdit*>(other) &&
            !qobject_cast<QTextEdit*>(other))
            continue;
        // A combo's or a spin box's own line is the combo.
        if (qobject_cast<QLineEdit*>(other) && other->parentWidget() &&
            (other->parentWidget()->inherits("QComboBox") ||
             other->parentWidget()->inherits("QAbstractSpinBox")))
            continue;
        if (notice.intersects(globalRect(other)))
            hidden << (other->objectName().isEmpty() ? QString(other->metaObject()->className())
                                                      : other->objectName());
    }
    return hidden;
}

}  // namespace

QStringList fieldNoticeFaults(QWidget* form, const QRect& available, bool hidingNone) {
    QStringList faults;
    ui::QtMessageService notices;
    const QString refusal = "The text is longer than the 45 characters the field holds.";
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // Boxes the user sees whole (not scrolled out of view, not a
        // combo's own line), greyed or read-only ones too: a screen opened
        // bare greys its boxes until New or its customer, and their
        // notices stand then where they would stand now.
        if (!box->isVisible()) continue;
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
        if (const QStringList hidden = hidingNone ? hiddenBoxes(form, box, notice) : QStringList();
            !hidden.isEmpty())
            faults << "the notice of box '" + name + "' (" + text(notice) + ") hides " +
                          hidden.join(", ");
        if (!available.isEmpty() && !available.contains(notice))
            faults << "the notice of box '" + name + "' (" + text(notice) +
                          ") lies outside the screen's available area (" + text(available) + ")";
        shown->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return faults;
}

}  // namespace torq::framework::testing
