// The printer control and the note of a screen on a computer without a printer.
#include "framework/ui/printer_choice.h"

#include "framework/ui/ccontrls.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {

void offerPrinter(QWidget* control) {
    if (!control || report::printerInstalled()) return;
    control->setEnabled(false);
    control->setToolTip(QString::fromUtf8(report::kNoPrinterReason));
}

clabel* noPrinterNote(QWidget* parent) {
    auto* note = new clabel(QString::fromUtf8(report::kNoPrinterReason), parent);
    note->setObjectName("lblNoPrinter");
    note->setWordWrap(true);
    note->setVisible(!report::printerInstalled());
    return note;
}

}  // namespace torq::framework::ui
