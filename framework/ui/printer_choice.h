// How a screen offers the printer on a computer that may have none: the
// control that prints without showing the report first is disabled and says
// why, and a note on the screen says it too; the preview and the PDF file
// stay offered.
#pragma once

class QWidget;

namespace torq::framework::ui {

class clabel;

// Disables `control` (a button or box that sends the report to a printer)
// with the reason as its tool tip when no printer is installed; leaves it
// as it is otherwise.
void offerPrinter(QWidget* control);

// A note holding the reason, named "lblNoPrinter" and word-wrapped, shown
// only when no printer is installed.
clabel* noPrinterNote(QWidget* parent);

}  // namespace torq::framework::ui
