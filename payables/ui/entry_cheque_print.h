// The cheque of an entry screen printed before it is saved, as the payment
// entry and the direct cheque screens print it: under company option 66 the
// question that printing saves, the stock-type chooser, the cheque on the
// chosen stock, and after sheets or envelopes the screen's own save, with
// a warning when that save is refused. What the screens differ in (the
// values printed, the copies box, whether the screen steps aside while the
// layout prints, the warning's words) comes in as data.
#pragma once

#include <functional>
#include <string>

#include "cheques/cheque_print.h"
#include "cheques/ui/cheque_output.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::payables::ui {

// The company option under which a print from an entry screen saves.
inline constexpr int kPrintSavesOption = 66;
inline constexpr const char* kPrintSavesQuestion =
    "PRINTING OF A CHECK WILL AUTOMATICALLY SAVE AND UPDATE\nARE YOU SURE YOU WANT TO [PRINT] "
    "CHECK?";

// What one screen prints.
struct EntryCheque {
    cheques::ChequeSource source;  // the screen's values; the line image prints 13 stub lines of it
    ValueSettings settings;       // the user's date format
    bool multipleCopies = false;  // the copies box at "*": sheets to the printer with its dialog
    bool hideWhilePrinting = false;  // the screen steps aside while sheets or envelopes print
    std::string notRecorded;         // the warning after a refused save
};

// What was printed: the stock (None when nothing was), and the layout
// (empty for continuous forms).
struct EntryChequePrinted {
    cheques::ChequeStock stock = cheques::ChequeStock::None;
    std::string layout;
};

// Whether a print from `form` saves: company option 66 on and the user not
// "SUPERVISOR".
bool printSaves(const framework::ui::cbaseform& form);

// The company's cheque layout letter: `de1k2` of the first `de001` row.
std::string chequeLayoutLetter(framework::ui::cbaseform& form);

// Prints `cheque` from `form`. When the print saves, the question comes
// first and anything but Yes ends with nothing printed; the chooser
// `misc/gl710` opens with the form stepped aside, and a cancelled choice
// ends likewise. Continuous forms print the line image and never save;
// sheets go to `destinations.sheets`, or to `sheetsToPrinter` for several
// copies, envelopes to `destinations.envelopes`, each followed by the
// duplicate copy under option 171; then, when the print saves, `save`
// runs, and its false shows `notRecorded` (stop icon, "Warning"). A print
// dialog cancelled still counts as printed.
EntryChequePrinted printEntryCheque(framework::ui::cbaseform& form, const EntryCheque& cheque,
                                    const cheques::ui::ChequeDestinations& destinations,
                                    const report::OutputRequest& sheetsToPrinter,
                                    const std::function<bool()>& save);

}  // namespace torq::payables::ui
