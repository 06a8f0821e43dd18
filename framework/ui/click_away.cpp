// The drop-down lists' choice of their highlighted row when the list is left
// by a click elsewhere.
#include "framework/ui/ccontrls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace torq::framework::ui {

namespace {

// Watches a drop-down list's open list for a press outside it and its box.
class ClickAwayChooser : public QObject {
  public:
    explicit ClickAwayChooser(QComboBox* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* popup = qobject_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!popup || popup->rect().contains(mouse->position().toPoint())) return false;
        const QPoint global = mouse->globalPosition().toPoint();
        // A press on the box closes its list as ever.
        if (QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()).contains(global)) return false;
        const QModelIndex highlighted = box_->view()->currentIndex();
        if (highlighted.isValid() && highlighted.row() != box_->currentIndex()) {
            box_->setCurrentIndex(highlighted.row());
            emit box_->activated(highlighted.row());
        }
        QPointer<QWidget> target = QApplication::widgetAt(global);
        QTimer::singleShot(0, box_, [target] {
            if (target && target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus))
                target->setFocus(Qt::MouseFocusReason);
        });
        return false;
    }

  private:
    QComboBox* box_;
};

}  // namespace

void takeHighlightedRowOnClickAway(QComboBox* box) {
    box->view()->window()->installEventFilter(new ClickAwayChooser(box));
}

}  // namespace torq::framework::ui
