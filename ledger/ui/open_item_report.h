// The screen the payables by supplier and the receivables by customer are:
// the control panel with its ageing buckets, the print-out formats, the
// as-of date, the file boxes and the buttons, each screen adding its own
// filters and building its own report.
#pragma once

#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/ui/report_panel.h"

namespace torq::ledger::ui {

class OpenItemReport : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    framework::ui::ccheckbox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
                             *Check4 = nullptr;  // the ageing buckets
    // The first two print-out formats, summary and detail.
    framework::ui::ccheckbox *Check5 = nullptr, *Check6 = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccheckbox *chkXLS = nullptr, *chkPDF = nullptr;
    framework::ui::ccommandbutton *cmdPreview = nullptr, *cmdPrint = nullptr, *cmdExit = nullptr,
                                  *cmdAnalysis = nullptr;

    std::string lcprintername;  // the export file; empty: none chosen

  protected:
    // Makes the screen `name` with its control panel, its buckets in Check1
    // to Check4.
    OpenItemReport(const framework::ui::FormContext& context, const char* name);

    const ReportPanel& controls() const { return controls_; }
    Date asOfDate() const;

  private:
    ReportPanel controls_;
};

}  // namespace torq::ledger::ui
