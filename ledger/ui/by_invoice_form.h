// The form the payables and the receivables by invoice number are: the
// control panel with its ageing buckets and "Summary" or "Detail", the
// transaction date range with its order boxes and the spreadsheet box, OK
// and Cancel. OK lists the ticked buckets while both transaction dates are
// blank (nothing, the screen staying open, without a bucket or a format),
// else the transactions of the range; each screen builds its own rows and
// may add its own boxes to the panel.
#pragma once

#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/ui/report_panel.h"

namespace torq::framework::ui {
class ccommandbutton;
}

namespace torq::ledger::ui {

class ByInvoiceForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    framework::ui::ccheckbox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
                             *Check4 = nullptr;                     // the buckets
    framework::ui::ccheckbox *Check5 = nullptr, *Check6 = nullptr;  // "Summary", "Detail"
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccheckbox *chkDate = nullptr, *chkInvoiceNo = nullptr;
    framework::ui::ccheckbox* chkExcel = nullptr;
    framework::ui::ccommandbutton *Command1 = nullptr, *cmdExit = nullptr;

    std::string lcprintername;  // the spreadsheet file; empty: none chosen

    // The listing for the ticked buckets (1 ticked, 0 not), "S" summary or
    // "D" detail, previewed; false when it listed nothing.
    virtual bool print_report(int current, int days30, int days60, int days90,
                              const std::string& type) = 0;
    // Keeps Starting on or before Ending after `field` was left, then
    // enables the bucket and format boxes only while both dates are blank,
    // their ticks kept.
    void checkfield(framework::ui::ctextbox* field);
    // OK: the transaction listing when a date is typed, else the listing by
    // invoice number; a listing that listed something closes the screen.
    void ok();

  protected:
    // `heading` is the panel's first line.
    ByInvoiceForm(const framework::ui::FormContext& context, const char* objectName,
                  const char* heading);

    // The panel's grid: rows 0 and 1 are taken.
    QGridLayout* panelGrid() const { return panel_; }
    // The range at `row` of the panel, its party box (`texts`) into `party`,
    // with "Microsoft Excel" under it.
    void makeRange(int row, const RangeTexts& texts, framework::ui::ccheckbox** party);
    // The instruction at `row`, then OK and Cancel.
    void finishPanel(int row);

    // The application and session; false when absent.
    bool openReportSession();
    virtual bool printTransactions() = 0;
    // Previews INVOICE_RPT in `layout`, then closes it and header1; false
    // when it listed nothing.
    bool preview(const char* layout);

  private:
    bool datesBlank() const;  // neither transaction date typed

    QGridLayout* panel_ = nullptr;
    framework::ui::ctextbox* note_ = nullptr;
};

}  // namespace torq::ledger::ui
