// The stock vehicle's cost lines "Vehicle RO Costs" (misc/ve500): the lines
// of up to four vehicles, new lines with their payable documents, changes
// and deletions, the vehicle pack and, for a deal, what each unit cost.
#pragma once

#include "framework/ui/form_registry.h"
#include "vehicles/ui/cost_lines_form.h"

namespace torq::vehicles::ui {

// Opened modally with a list of five arguments: the vehicle sequence ids
// (15 characters a slot), the VINs (17 a slot), the read-only flag, the
// vehicle pack and the deal's customer number. Returns false.
class VE500 : public CostLinesForm {
    Q_OBJECT

  public:
    VE500(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::clabel* lblTax1 = nullptr;
    framework::ui::clabel* lblTax2 = nullptr;
    framework::ui::ctextbox* txtTax1 = nullptr;
    framework::ui::ctextbox* txtTax2 = nullptr;
    framework::ui::ccombobox* cboGlCode = nullptr;
    framework::ui::clabel* lblPack = nullptr;
    framework::ui::ctextbox* txtPack = nullptr;

    const VehicleSlots& vehicleSlots() const { return slots_; }
    // The pack box was left: a changed pack is written at once.
    void leavePack();
    // A right-click on the date box: the date picker.
    void pickDate();

  protected:
    CostListing refresh() override;
    void enableExtra(bool on) override;
    void clearExtra() override;
    void loadExtra(const CostEntry& entry) override;
    void fillExtra(CostEntry& entry) const override;
    bool save(const CostEntry& entry, bool isNew, long long recno) override;
    void removeLine(long long recno) override;
    bool deleteQuestion() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void localize();
    Decimal pack() const;
    QVariantList arguments_;
    std::string customer_;
    Decimal packOnEntry_;
};

void registerVe500Form(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
