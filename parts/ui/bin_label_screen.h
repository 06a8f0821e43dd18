// The bin label screen misc/part63 on the parts report frame: the make
// and items filters, the range of part numbers and the sheet stock the
// labels are printed on.
#pragma once

#include "parts/part63.h"
#include "parts/ui/parts_report_screen.h"

namespace torq::parts::ui {

class BinLabelScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit BinLabelScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ctextbox* txtStart = nullptr;  // "Starting Part Number", empty
    framework::ui::ctextbox* txtEnd = nullptr;    // "Ending Part Number", empty

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
