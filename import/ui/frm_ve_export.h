// The vehicle export setup `frm_ve_export` (misc/ve410): column numbers for
// the thirty fields, stored layouts of its mode, the lot and status
// filters, the header line, the hosted web-listing file and "Export". The
// rule is import/vehicle_export.
#pragma once

#include <QStringList>

#include "import/ui/vehicle_setup_screen.h"
#include "import/vehicle_export.h"

namespace torq::framework::ui {
class ccheckbox;
}

namespace torq::import::ui {

// Modal; the argument is the mode ("DELIMITED", "TAB", "FIXED", "WEB";
// none or another: "DELIMITED"). A completed export closes the screen.
class frm_ve_export : public VehicleSetupScreen {
    Q_OBJECT
  public:
    frm_ve_export(const framework::ui::FormContext& context, QVariant* argument);

    // cmdExport.
    void exportFile();
    // On leaving "Lot No.": the lot, upper-cased, joins the list once.
    void addLot();
    VehicleExportRequest request() const;
    const QStringList& lots() const { return lots_; }

    framework::ui::ctextbox* txtLotNo = nullptr;
    framework::ui::clabel* lblMultiple2 = nullptr;
    framework::ui::ccombobox* cmbVehicleStatus = nullptr;
    framework::ui::ccheckbox* chkExportHeaders = nullptr;
    framework::ui::ccheckbox* chkHALVEXwebsite = nullptr;
    framework::ui::ccommandbutton* cmdExport = nullptr;

  protected:
    QString caption() const override;
    void setDefaults() override;
    void addOwnControls(QGridLayout* layout, int row) override;

  private:
    QStringList lots_;
};

}  // namespace torq::import::ui
