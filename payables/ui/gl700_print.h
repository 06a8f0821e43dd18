// The Print button of the direct cheque screen: the cheque on the screen,
// before it is saved, on continuous forms, single sheets or an envelope,
// through the print every entry screen shares; under company option 66 the
// screen's save follows a print on sheets or an envelope.
#pragma once

#include <functional>

#include "cheques/ui/cheque_output.h"
#include "payables/ui/entry_cheque_print.h"
#include "payables/ui/gl700.h"

namespace torq::payables::ui {

// The warning when the save after a print is refused.
inline constexpr const char* kChequePrintedNotSaved =
    " [WARNING] \nTHE CHECK HAS BEEN PRINTED BUT IT WAS NOT RECORDED\nSAVE THE CHECK OR VOID THE "
    "PRINTED CHECK";

// Where the direct cheque's prints go; the program's own by default.
struct DirectChequeOutput {
    cheques::ui::ChequeDestinations destinations;
    // Single sheets at "MULTIPLE COPIES": the printer with its dialog.
    report::OutputRequest sheetsToPrinter = cheques::ui::outputTo(report::Destination::Printer);
    // The save after a print on sheets or an envelope, true when it
    // recorded the cheque; the form's saveCheque when empty.
    std::function<bool()> save;
};

// The cheque of `form` as it prints: the date, the number, the amount,
// the payee, the address block, the memo line and the stub of the lines.
cheques::ChequeSource directChequeSource(const gl700_frm& form);

// Prints the cheque of `form`. Nothing under VOID. A date outside the
// chosen period stops an ordinary user with the date message and asks the
// supervisor, whose Yes goes on. The rest is printEntryCheque's; the save
// it runs is `output.save` or the form's `saveCheque`. Returns what was
// printed.
EntryChequePrinted printDirectCheque(gl700_frm& form, const DirectChequeOutput& output = {});

}  // namespace torq::payables::ui
