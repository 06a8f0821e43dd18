// The on-hand exception screens on the parts report frame: the negative
// inventory misc/part21 (status list, P.O. quantity, in-active and bin
// boxes), the unpriced inventory misc/part68 (five price boxes) and the
// no-bin inventory misc/part69.
#pragma once

#include <array>

#include "parts/on_hand_exceptions.h"
#include "parts/ui/parts_report_screen.h"

namespace torq::parts::ui {

class NegativeOnHandScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit NegativeOnHandScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ccombobox* cmbStatus = nullptr;   // "STANDARD" at start
    framework::ui::ccheckbox* chkDisplay = nullptr;  // "Parts with NO P.O. Quantity"

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class UnpricedScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit UnpricedScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // chk_col1 to chk_col5: "List Price" and "Average Cost" on at start.
    std::array<framework::ui::ccheckbox*, 5> chk_col{};

  protected:
    // At least one price box on.
    bool guard() const override;
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class NoBinScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit NoBinScreen(const framework::ui::FormContext& context);

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
