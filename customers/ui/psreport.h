// The deal-form print run `progs/psreport`: Form Selection for the deal the
// caller stands on, then the chosen form printed from the deal's data.
#pragma once

#include <QString>

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::customers::ui {

// Opens Form Selection over the deal of the current row of the cursor
// "cu001" of `caller`'s session, with the buyer's name, company and
// address, and the subject "<company name>: #<number without its prefix>";
// a form chosen for printing is filled from the deal and printed by its
// page code (a "*" form without offsets only after the question). A form
// that cannot be printed is told; the status bar says what was printed.
// cu001 is the selected cursor after.
void runDealFormPrint(framework::ui::cbaseform& caller, const QString& formType, int nameOption,
                      const QString& dealerNameOverride);

}  // namespace torq::customers::ui
