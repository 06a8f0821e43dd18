// The payables by invoice number and by transaction screen misc/pa200
// (form pa200frm): with both transaction dates empty the company's open
// items aged against today (layouts `pa210` summary, `pa200` detail),
// always previewed; with a date, its open and history lines of the range
// (layout `pa220`, or a spreadsheet file with the cursor's columns). It
// writes no table and shows no message.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location.
class pa200frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    pa200frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
                             *Check4 = nullptr;                     // the buckets
    framework::ui::ccheckbox *Check5 = nullptr, *Check6 = nullptr;  // "Summary", "Detail"
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkSupplier = nullptr, *chkInvoiceNo = nullptr;
    framework::ui::ccheckbox* chkExcel = nullptr;
    framework::ui::ccommandbutton *Command1 = nullptr, *cmdExit = nullptr;

    std::string lcprintername;  // the spreadsheet file; empty: none chosen

    // The ageing listing for the ticked buckets (1 ticked, 0 not), "S"
    // summary or "D" detail, previewed; nothing when no line is listed.
    // False when it listed nothing.
    bool print_report(int current, int days30, int days60, int days90,
                      const std::string& reporttype);
    // Clears Starting when it is after a non-empty Ending (or Ending when it
    // is before a non-empty Starting) and puts the cursor back in it; then
    // enables the bucket and format boxes only while both dates are empty,
    // their ticks kept.
    void checkfield(framework::ui::ctextbox* field);
    // OK: the transaction listing when a date is typed, else the ageing
    // listing (nothing, the screen staying open, without a ticked bucket or
    // format); then the screen closes.
    void ok();

  private:
    bool datesBlank() const;  // neither transaction date typed
    bool printTransactions();
    bool preview(const char* layout);
};

void registerPa200Form(framework::ui::FormRegistry& registry);
// Puts it on the Accounting menu.
void addPa200Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
