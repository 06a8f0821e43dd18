// The customer view ve700: a small read-only view of the customer record
// that the vehicle picker found for a key that is not in the stock.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class clabel;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened modally with the record number (a number) of a `cu001` row of the
// company's own customer file; shows its name, address, vehicle and
// delivery date and closes with "Close". Refuses to start without a data
// session or a valid record number. Returns nothing.
class VE700 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE700(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    long long recordNumber() const { return recno_; }

    framework::ui::clabel* lblName = nullptr;
    framework::ui::clabel* lblAddress = nullptr;
    framework::ui::clabel* lblVehicle = nullptr;
    framework::ui::clabel* lblDelivery = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

  private:
    long long recno_ = 0;
};

}  // namespace torq::vehicles::ui
