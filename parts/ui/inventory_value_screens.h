// The inventory value screens on the parts report frame: the extended
// inventory value misc/part65 (its format and warehouse lists, in-active
// and bin boxes) and the aged inventory value misc/part64.
#pragma once

#include "parts/part65.h"
#include "parts/ui/parts_report_screen.h"

namespace torq::parts::ui {

class ExtendedValueScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit ExtendedValueScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ccombobox* cmbFormat = nullptr;  // "{DEFAULT}" at start
    framework::ui::ccombobox* cmbWH = nullptr;      // "Main" at start

  protected:
    // The summary format runs part65a, the others part65.
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class AgedValueScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit AgedValueScreen(const framework::ui::FormContext& context);

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
