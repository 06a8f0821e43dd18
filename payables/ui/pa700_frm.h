// The selection screen misc/pa700 of the payable analysis by G/L account:
// the invoice dates kept in order by checkfield, the supplier (none or the
// blank row for all), the option "Control# = Supplier's Invoice Number";
// Preview runs the analysis on the unposted documents when both dates are
// empty, on the range when both are filled, and does nothing with one;
// then the screen closes. It writes no table.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally from the Accounting menu, without arguments.
class pa700frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    pa700frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Starting after a non-empty Ending, or Ending before a non-empty
    // Starting, clears the box just left and puts the cursor back in it.
    void checkfield(framework::ui::ctextbox* field);
    // "Preview": false, the screen staying open, with one date only.
    bool cmdPrint_click();

    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccombobox* cmbSupplierCode = nullptr;
    framework::ui::ccheckbox* chkControlNo = nullptr;
    framework::ui::ccommandbutton *cmdPrint = nullptr, *cmdExit = nullptr;
    // The result of the last run: the bound, or none when nothing was selected.
    std::optional<long long> lastResult;
};

void registerPayableAnalysis(framework::ui::FormRegistry& forms);
// Puts it on the Accounting menu.
void addPayableAnalysisScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
