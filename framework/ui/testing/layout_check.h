// The layout check of a shown screen: its window lies within the available
// area (a sub-window within its form area), every control a user acts on can
// be reached there (on screen, or in a scroll area that is), is named by a
// caption or an accessible name, and is reached by Tab; buttons are wide
// enough for their captions, and those with one caption are told apart by
// their names. Every visible control, labels among them, is at least its
// minimum size (its own, else its minimum size hint), a label's text and a
// button's caption fit it whole, no two controls overlap, and the command
// buttons (Save, Close ...) are in view without scrolling. A form too large
// for its window scrolls up and down only, never sideways.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractScrollArea;
class QHeaderView;
class QLineEdit;
class QWidget;

namespace torq::framework::testing {

// The faults of the shown `form`, each naming the control ("Save button
// 'cmdSave' lies outside ..."); empty when it passes. `window` is the
// window the form shows in (the form itself, or its sub-window in the
// main window's form area); `available` the screen's available area, in
// global coordinates. Every page of the form's tab widgets is looked at in
// turn; the page in front is put back afterwards. With the main window's
// form area `formArea` (global coordinates), a form's window lies inside
// it, clear of the menu, the toolbars and the status bar.
QStringList layoutFaults(QWidget* form, QWidget* window, const QRect& available,
                         const QRect& formArea = QRect());

// The faults of `form` laid out as a display of `screen` would show it: the
// headless screen is smaller than 1024 x 768, so the form is put for the
// check in a stand-in screen of that size, in a window of its room less a
// title bar, and taken out of it again afterwards (hidden).
QStringList layoutFaultsOnScreen(QWidget* form, QSize screen = QSize(1024, 768));

// The room a window has in the main window's form area of a 1024 x 768
// display: 1024 x 689 below the menu and the toolbar, above the status bar,
// less the window's frame. A form that needs more is fitted into it and
// scrolls within itself.
QSize formAreaRoomAt1024x768(const QWidget& window);

// What the layout of `form` needs beyond that room ("needs 1020x699 of
// 1016x655"); empty when it fits whole.
QString formAreaShortfall(QWidget& form);

// The fault of line edit `box` that is narrower than its text needs to show
// whole ("'txtCurrent' cuts its text \"1050.00\": 51 px wide for 61 px"), as
// a figure too wide for its box shows only its last digits; empty when the
// text shows whole.
QString cutTextFault(const QLineEdit* box);

// The faults of a shown list's columns: a shown column narrower than its
// heading's text needs, drawn bold too as over a selected cell ("heading
// 'Amount' needs 61 px, its column has 40"), or the list's horizontal scroll
// bar showing. Empty when it passes.
QStringList columnFaults(const QAbstractScrollArea* list, const QHeaderView* header);

}  // namespace torq::framework::testing
