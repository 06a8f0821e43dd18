// Where top-level windows open: within the screen's available area (the
// screen less its task bars), a dialog centred on the window it belongs to.
// The geometry rules are plain functions; the two helpers apply them to a
// window on its screen.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace torq::framework::ui {

// A window of `wanted` size centred in `available`, no larger than it.
QRect fittedGeometry(QSize wanted, const QRect& available);
// A window of `size` centred on `owner`, then moved (and if need be made
// smaller) so that it lies wholly within `available`. An empty `owner`
// centres it in `available`.
QRect centredWithin(const QRect& owner, QSize size, const QRect& available);
// A window's `frame` after it grew where it stands: moved up as far as it
// must for its bottom to stay in `available`, never above its top. An
// empty `available` leaves it.
QRect raisedWithin(const QRect& frame, const QRect& available);

// Where a form's window opens: inside the main window's form area
// `formArea` (as much of it as lies on the screen's `available` area), so
// that the menu, the toolbars and the status bar stay in view; a form
// larger than the area is made to fit it and scrolls within itself. An
// empty `formArea` (no main window shown) leaves `available`.
QRect dialogRoom(const QRect& formArea, const QRect& available);

// The available area of the screen `window` is on, or of the screen its
// visible `owner` is on; an empty rectangle without a screen.
QRect availableArea(const QWidget& window, const QWidget* owner = nullptr);
// The room a top-level window's frame (title bar and borders) takes, for a
// window whose frame the window system has not measured yet.
QSize frameAllowance(const QWidget& window);

// Gives the top-level `window` the `wanted` size, or where that is larger
// the available area of its screen less the room of its frame, and centres
// it, frame and all, there.
void fitToAvailableScreen(QWidget& window, QSize wanted);
// The place of the top-level `window` to keep between runs: "FULL" when it
// fills the available area of its screen (or is maximised), else
// "left,top,width,height" of its normal geometry.
QString windowPlaceText(const QWidget& window);
// Gives the top-level `window` the place `text` (as windowPlaceText gives
// it) names, moved and if need be made smaller so that it lies, frame and
// all, within the available area of its screen; "FULL" (or "MAXIMIZED",
// as earlier runs kept it) fills that area, whatever its size. False, and
// the window left as it is, when `text` names no place.
bool restoreWindowPlace(QWidget& window, const QString& text);
// Whether a kept place text fills the screen: "FULL" or "MAXIMIZED".
bool fillsScreen(const QString& text);

// Places the top-level `dialog` centred on `owner` (the window it belongs
// to) when that is visible, else on the available area of the screen, and
// keeps it within that area, or within `room` when one is given. Call it
// once the dialog has its size.
void centreOnOwner(QWidget& dialog, const QWidget* owner, const QRect& room = QRect());
// Makes the top-level `window` (not shown yet) no larger than `room` less
// the room of its frame, and centres it on `owner` within `room`.
void placeWithin(QWidget& window, const QWidget* owner, const QRect& room);

}  // namespace torq::framework::ui
