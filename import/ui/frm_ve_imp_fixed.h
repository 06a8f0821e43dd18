// The fixed-length vehicle import setup `frm_ve_imp_fixed` (misc/ve400c):
// start and end positions for the thirty fields, checked as they are left,
// stored layouts of type "003" and "Import". The rules are
// import/fixed_positions and import/vehicle_import.
#pragma once

#include "import/fixed_positions.h"
#include "import/ui/vehicle_setup_screen.h"
#include "import/vehicle_import.h"

namespace torq::import::ui {

// Modal; an argument is ignored. A completed import closes the screen.
class frm_ve_imp_fixed : public VehicleSetupScreen {
    Q_OBJECT
  public:
    frm_ve_imp_fixed(const framework::ui::FormContext& context, QVariant* argument);

    // cmdImport.
    void import();
    // The positions in the boxes (blank: 0).
    Positions positions() const;
    VehicleImportRequest request() const;

    framework::ui::ccommandbutton* cmdImport = nullptr;

  protected:
    QString caption() const override;
    void setDefaults() override;
    void addOwnControls(QGridLayout* layout, int row) override;
    bool leaveBox(int n, bool end) override;
};

}  // namespace torq::import::ui
