// What the payroll report screens share: the From and To employee lists
// over every employee, and the preview of a report layout over a cursor the
// report built, with its note on the status bar.
#pragma once

#include <functional>
#include <string>

#include "platform/report/report_output.h"

namespace torq::framework::ui {
class cbaseform;
class ccombobox;
class ccommandbutton;
class cspinner;
}  // namespace torq::framework::ui
class QWidget;

namespace torq::payroll::ui {

// Lays `form` out: "Control Panel", `heading`, "Select the item you wish to
// report on.", `body`, then "Preview" and "Cancel" at the right. "Preview"
// runs `preview`, which closes the form when it returns true; "Cancel"
// closes it.
struct ReportButtons {
    framework::ui::ccommandbutton* preview = nullptr;  // cmdPrint
    framework::ui::ccommandbutton* cancel = nullptr;   // cmdExit
};
ReportButtons layOutReportForm(framework::ui::cbaseform& form, const char* heading, QWidget* body,
                               std::function<bool()> preview);

// A whole-number spinner named `name` from `from` to `to`, showing `value`.
framework::ui::cspinner* reportSpinner(QWidget* parent, const char* name, int from, int to,
                                       int value);

// A two-column employee list (number, name) named `name`, reading the
// company's employees through the form's session when it first opens.
framework::ui::ccombobox* employeeRangeList(framework::ui::cbaseform& form, QWidget* parent,
                                            const char* name, const std::string& company);

// The status bar's word for an output to `request` that ended in `result`:
// "shown" for the preview (and for a print shown there for want of a
// printer), "printed" for a printer, "written" for a file, "not printed"
// when the user cancelled or there was nothing to put out.
// A run reports what happened, never "printed" after a preview.
const char* outputWord(const report::OutputRequest& request,
                       report::OutputResult result = report::OutputResult::Done);

// Previews the layout `layout` over the cursor `alias` of the form's
// session; the status bar then says what was shown.
void previewReport(framework::ui::cbaseform& form, const std::string& layout,
                   const std::string& alias);

}  // namespace torq::payroll::ui
