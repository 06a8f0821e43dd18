// The sold vehicle's cost worksheet "Vehicle RO Costs" (misc/ve600): the
// cost lines that reach a vehicle after its sale, and the deal's cost and
// gross-profit figures, which the user may correct and which are handed
// back to the caller.
#pragma once

#include "framework/ui/form_registry.h"
#include "vehicles/ui/cost_lines_form.h"

namespace torq::vehicles::ui {

// Opened modally with a list of three arguments: the vehicle sequence ids
// (15 characters a slot), the deal's VIN and the read-only flag. "Exit"
// hands back the 84-character text of the corrected figures.
class VE600 : public CostLinesForm {
    Q_OBJECT

  public:
    VE600(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox* txtCost = nullptr;
    framework::ui::ctextbox* txtRate = nullptr;
    framework::ui::ctextbox* txtReceiptDate = nullptr;
    framework::ui::ctextbox* txtPackBox = nullptr;
    framework::ui::clabel* lblPackBox = nullptr;
    framework::ui::clabel* lblPlus = nullptr;
    framework::ui::ctextbox* txtOwner = nullptr;
    framework::ui::ctextbox* txtDays = nullptr;
    framework::ui::ctextbox* txtCarrying = nullptr;
    framework::ui::ctextbox* txtRoCostSum = nullptr;
    framework::ui::ctextbox* txtTotalCost = nullptr;
    framework::ui::ctextbox* txtProfit = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;

    const WorksheetDeal& deal() const { return deal_; }
    WorksheetBoxes boxes() const;
    // Recomputes the figures from the boxes, as leaving a box does.
    void recalc();
    // The print of the worksheet: "VE800" with lines, "VE810" without.
    void print();
    // Fills the print cursors `header1` and `Costing_Worksheet`; returns the
    // layout to print them with.
    std::string preparePrint();
    void exitForm();

  protected:
    CostListing refresh() override;
    void enableExtra(bool) override {}
    void clearExtra() override {}
    bool save(const CostEntry& entry, bool isNew, long long recno) override;
    void removeLine(long long recno) override;
    bool deleteQuestion() override;

  private:
    QVariantList arguments_;
    std::string vin_;
    WorksheetDeal deal_;
    WorksheetFigures figures_;
};

void registerVe600Form(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
