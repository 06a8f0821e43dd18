// The window of the off-schedule marks `misc/gl300m` behind "Manual DELETE
// OPTION?" of the general ledger report setup: the journal lines of the
// last account of the chosen schedule kind, from gl003 ("Current Year") or
// gl004 (any other choice) in the order their batches were posted, marked
// or not, with the columns "G/L CODE", "G/L PERIOD", "DATE", "TYPE",
// "DESCRIPTION", "AMOUNT", "BATCH NO.", "CONTROL NO." and "HISTORY?". Only
// "HISTORY?" changes: each tick or clear is written into the shared table
// at once, as its own unit under the row's lock (a row another user holds
// asks whether to go on waiting), so closing the window drops nothing. The
// lines are read a window at a time. Opened bare (no argument), it shows
// no line.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::glreports::ui {

class gl_frm300m : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    // The argument: a QStringList {kind, "CY" or "LY"}.
    gl_frm300m(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* grdLines = nullptr;
    std::string account;  // the account shown, empty when none
    int changed = 0;      // marks changed so far

    // The argument for a kind and a year.
    static QVariant argumentFor(const std::string& kind, bool currentYear);

  private:
    std::string kind_;
    bool currentYear_ = true;
    std::string alias_;
};

// Registers misc/gl300m.
void registerGl300mForms(framework::ui::FormRegistry& forms);

}  // namespace torq::glreports::ui
