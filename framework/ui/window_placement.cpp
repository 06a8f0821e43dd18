// Placing windows within the screen.
#include "framework/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace torq::framework::ui {

namespace {

QRect availableFor(const QWidget& window, const QWidget* owner) {
    QScreen* screen = owner && owner->isVisible() ? owner->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QRect fittedGeometry(QSize wanted, const QRect& available) {
    return centredWithin(QRect(), wanted, available);
}

QRect centredWithin(const QRect& owner, QSize size, const QRect& available) {
    if (available.isEmpty()) {
        QRect placed(QPoint(), size);
        if (!owner.isEmpty()) placed.moveCenter(owner.center());
        return placed;
    }
    QRect placed(QPoint(), size.boundedTo(available.size()));
    placed.moveCenter(owner.isEmpty() ? available.center() : owner.center());
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               available.left() + available.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(),
                              available.top() + available.height() - placed.height()));
    return placed;
}

void fitToAvailableScreen(QWidget& window, QSize wanted) {
    const QRect placed = fittedGeometry(wanted, availableFor(window, nullptr));
    window.resize(placed.size());
    window.move(placed.topLeft());
}

void centreOnOwner(QWidget& dialog, const QWidget* owner) {
    const QWidget* visibleOwner = owner && owner->isVisible() ? owner->window() : nullptr;
    const QRect ownerFrame = visibleOwner ? visibleOwner->frameGeometry() : QRect();
    const QSize size = dialog.isVisible() ? dialog.frameGeometry().size() : dialog.size();
    const QRect placed = centredWithin(ownerFrame, size, availableFor(dialog, visibleOwner));
    if (placed.size() != size) dialog.resize(placed.size());
    dialog.move(placed.topLeft());
}

}  // namespace torq::framework::ui
