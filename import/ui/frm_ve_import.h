// The comma- and tab-separated vehicle import setup `frm_ve_import`: column
// numbers for the thirty fields, stored layouts of its mode and "Import".
// The rule is import/vehicle_import.
#pragma once

#include "import/ui/vehicle_setup_screen.h"
#include "import/vehicle_import.h"

namespace torq::import::ui {

// Modal; the argument is the mode ("DELIMITED", "TAB"; none: "DELIMITED").
// A completed import closes the screen.
class frm_ve_import : public VehicleSetupScreen {
    Q_OBJECT
  public:
    frm_ve_import(const framework::ui::FormContext& context, QVariant* argument);

    // cmdImport.
    void import();
    // The request the boxes make, for the file in the file name box.
    VehicleImportRequest request() const;

    framework::ui::ccommandbutton* cmdImport = nullptr;

  protected:
    QString caption() const override;
    void setDefaults() override;
    void addOwnControls(QGridLayout* layout, int row) override;
};

}  // namespace torq::import::ui
