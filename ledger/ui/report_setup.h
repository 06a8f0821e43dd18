// The frame the accounting report setup screens share (their window is
// shell/ui/report_window.h): the heading, the "Control Panel" box with its
// hint, the output boxes and the buttons wired to the screen's OK, the
// override strip, and the start from the company's current period. Each
// screen places them among its own controls.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "ledger/fiscal_year.h"
#include "shell/ui/report_boxes.h"

class QBoxLayout;
class QGroupBox;
class QWidget;

namespace torq::framework::ui {
class cbaseform;
class clabel;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// The screen's heading: bold, a third larger than the form's font.
framework::ui::clabel* setupHeading(const QString& text, QWidget* parent);

// The "Control Panel" box and its hint txtHint ("Change the appropriate
// boxes for the items you wish to execute"): read-only, out of the Tab
// order and wide enough to be read whole.
struct ControlPanel {
    QGroupBox* panel = nullptr;
    framework::ui::ctextbox* hint = nullptr;
};
ControlPanel makeControlPanel(QWidget* parent);

// The screen's file boxes and e-mail controls (makeReportOutputControls)
// wired to its OK: a file box's chosen file goes into `printerName`, the
// E-Mail button's Yes sets `email`, and then `ok` runs.
shell::ui::ReportOutputControls makeSetupOutputs(framework::ui::cbaseform& form, QWidget* panel,
                                                 bool withCsv, std::string& printerName,
                                                 bool& email, std::function<void()> ok);

// Adds to `row` the label "E-Mail Address:" (whose buddy is `address`),
// the address box, taking the row's room, and the E-Mail button.
void addMailRow(QBoxLayout* row, QWidget* panel, framework::ui::ctextbox* address,
                framework::ui::ccommandbutton* button);

// OK and Exit, and "+SEARCH " when `search` is given, made in `form` and
// none of them a default button: OK runs `ok`, Exit releases the form and
// +SEARCH runs `search`.
struct SetupButtons {
    framework::ui::ccommandbutton* cmd_Preview = nullptr;  // null without `search`
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;
};
SetupButtons makeSetupButtons(framework::ui::cbaseform& form, std::function<void()> ok,
                              std::function<void()> search = {});

// The strip of the posting-date override: the frame `name` holding the box
// chkOVERRIDE "Accounting "OVERRIDE" Posting Date, Reports ONLY", after the
// label "USE:" when `withUse`.
struct OverrideStrip {
    QGroupBox* frame = nullptr;
    framework::ui::ccheckbox* chkOVERRIDE = nullptr;
    framework::ui::clabel* use = nullptr;  // null without `withUse`
};
OverrideStrip makeOverrideStrip(QWidget* parent, const char* name, bool withUse);

// The start of a setup screen: false without a program or a session, or
// when the form's own start fails. Otherwise the session shows centuries
// and hides deleted rows, the window takes the company's name, and
// `period` is the company's current fiscal period (1 when it is not set or
// lies outside 1..12).
bool startSetupScreen(framework::ui::cbaseform& form, int& period);

// The fiscal year of the screen's year buttons: 1 the current year, 2 the
// previous one, then the future year where the screen offers it
// (`withFuture`), then two and three years back; the current year for any
// other value.
FiscalYear yearOfButtons(int value, bool withFuture);

// The company of the form's program: its code, trimmed, its name and its
// address; all empty without a program.
struct SetupCompany {
    std::string code, name, address;
};
SetupCompany setupCompany(const framework::ui::cbaseform& form);

}  // namespace torq::ledger::ui
