// The receivables by invoice number and by transaction screen misc/ar200
// (form ar200frm): the company's open items aged against today (layouts
// `ar200` summary, `ar210` detail), or its open and history lines of a
// date range (layout `AR220` or a spreadsheet file). It writes no table.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccombobox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

// Opened modally from the main menu, without arguments. Needs the context's
// application object and location. Shows no message.
class ar200frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    ar200frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccheckbox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
                             *Check4 = nullptr;                     // the buckets
    framework::ui::ccheckbox *Check5 = nullptr, *Check6 = nullptr;  // "Summary", "Detail"
    framework::ui::ccombobox* cmbAccount = nullptr;
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkCustomer = nullptr, *chkInvoiceNo = nullptr;
    framework::ui::ccheckbox* chkExcel = nullptr;
    framework::ui::ccheckbox* chkGroupName = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccommandbutton *Command1 = nullptr, *cmdExit = nullptr;

    std::string lcprintername;  // the spreadsheet path; empty: none chosen

    // The report by invoice number for the ticked buckets (1 ticked, 0
    // not), "S" summary or "D" detail.
    // Each false when it listed nothing.
    bool print_report(int current, int days30, int days60, int days90, const std::string& type);
    // Keeps Starting on or before Ending after `field` was left, then
    // enables the bucket and format boxes only while both dates are blank.
    void checkfield(framework::ui::ctextbox* field);
    // OK: the report by transaction when a date is typed, else the report
    // by invoice number (nothing, the screen staying open, without a ticked
    // bucket or format); then the screen closes.
    void ok();

  private:
    bool datesBlank() const;  // neither transaction date typed
    bool printTransactions();
    bool preview(const char* layout);
};

void registerAr200Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
