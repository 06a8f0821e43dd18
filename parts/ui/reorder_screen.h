// The re-order screen misc/part54 on the parts report frame: the lead time
// in days, the three lists as one choice, and OK's recount and list.
#pragma once

#include "parts/part54.h"
#include "parts/ui/parts_report_screen.h"

namespace torq::framework::ui {
class cspinner;
}

namespace torq::parts::ui {

class ReorderScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit ReorderScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // The list the boxes choose.
    ReorderList list() const;

    framework::ui::cspinner* spnLead = nullptr;      // 0 to 365 days, 30 at start
    framework::ui::ccheckbox* chkOption1 = nullptr;  // the re-order list, on at start
    framework::ui::ccheckbox* chkOption2 = nullptr;  // available to sell
    framework::ui::ccheckbox* chkOption3 = nullptr;  // back orders

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
