// Placing windows within the screen.
#include "framework/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace torq::framework::ui {

QRect availableArea(const QWidget& window, const QWidget* owner) {
    QScreen* screen = owner && owner->isVisible() ? owner->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect dialogRoom(const QRect& formArea, const QRect& available) {
    const QRect area = available.isEmpty() ? formArea : formArea & available;
    return area.isEmpty() ? available : area;
}

QSize frameAllowance(const QWidget& window) {
    // Once shown, the frame is what the window system drew (none where no
    // window manager draws one); before that a title bar and thin borders
    // are allowed for.
    if (window.isVisible() && window.testAttribute(Qt::WA_Mapped)) {
        const QSize drawn = window.frameGeometry().size() - window.geometry().size();
        if (!drawn.isEmpty()) return drawn;
        if (const QWindow* handle = window.windowHandle(); handle && handle->isExposed())
            return drawn.expandedTo(QSize(0, 0));
    }
    // A window system that knows the frame before the window is shown says so.
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull()) return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    return QSize(8, 34);
}

QRect fittedGeometry(QSize wanted, const QRect& available) {
    return centredWithin(QRect(), wanted, available);
}

QRect raisedWithin(const QRect& frame, const QRect& available) {
    if (available.isEmpty() || frame.bottom() <= available.bottom()) return frame;
    const int top = std::max(available.top(), frame.top() - (frame.bottom() - available.bottom()));
    return frame.translated(0, top - frame.top());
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
    // The frame too lies within the area: the window's own part is the
    // area less the frame's room.
    const QRect available = availableArea(window, nullptr);
    window.winId();  // the frame is known once the window exists
    const QSize frame = frameAllowance(window);
    QRect placed = fittedGeometry(wanted + frame, available);
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
}

QString windowPlaceText(const QWidget& window) {
    // A window that fills its screen is kept as such: on a screen of
    // another size it fills that one, rather than keeping the old size.
    const QRect available = availableArea(window, nullptr);
    const QSize whole = window.size() + frameAllowance(window);
    if (window.isMaximized() || (!available.isEmpty() && whole.width() >= available.width() &&
                                 whole.height() >= available.height()))
        return QStringLiteral("FULL");
    // Where its frame lies and the size of its own part, as move() and
    // resize() take them, so that a window put back does not creep by its
    // title bar.
    return QString("%1,%2,%3,%4")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height());
}

bool fillsScreen(const QString& text) {
    const QString word = text.trimmed().toUpper();
    return word == QLatin1String("FULL") || word == QLatin1String("MAXIMIZED");
}

bool restoreWindowPlace(QWidget& window, const QString& text) {
    if (fillsScreen(text)) {
        // Filled by the program, not left to a window manager to maximise.
        fitToAvailableScreen(window, availableArea(window).size());
        return true;
    }
    const QStringList parts = text.split(',');
    if (parts.size() != 4) return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    if (values[2] <= 0 || values[3] <= 0) return false;
    window.winId();  // the frame is known once the window exists
    const QSize frame = frameAllowance(window);
    const QSize size = QSize(values[2], values[3]) + frame;
    const QRect available = availableArea(window, nullptr);
    const QRect wanted(QPoint(values[0], values[1]), size);
    const QRect placed = available.isEmpty() ? wanted : centredWithin(wanted, size, available);
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
    return true;
}

void centreOnOwner(QWidget& dialog, const QWidget* owner, const QRect& room) {
    const QWidget* visibleOwner = owner && owner->isVisible() ? owner->window() : nullptr;
    const QRect ownerFrame = visibleOwner ? visibleOwner->frameGeometry() : QRect();
    // The frame is placed with the window where its size is known already.
    QSize frame(0, 0);
    if (dialog.isVisible()) {
        frame = dialog.frameGeometry().size() - dialog.size();
    } else if (const QWindow* handle = dialog.windowHandle()) {
        const QMargins m = handle->frameMargins();
        frame = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const QSize size = dialog.size() + frame;
    const QRect placed = centredWithin(ownerFrame, size,
                                       room.isEmpty() ? availableArea(dialog, visibleOwner) : room);
    if (placed.size() != size) dialog.resize(placed.size() - frame);
    dialog.move(placed.topLeft());
}

void placeWithin(QWidget& window, const QWidget* owner, const QRect& room) {
    window.winId();  // the frame is known once the window exists
    const QSize frame = frameAllowance(window);
    if (!room.isEmpty()) window.resize(window.size().boundedTo(room.size() - frame));
    centreOnOwner(window, owner, room);
}

}  // namespace torq::framework::ui
