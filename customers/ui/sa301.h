// The quick quote from a vehicle in stock misc/sa301 (form sa301form, "Quick
// Quote"): a vehicle picked as the screen opens gives the MSR price, then
// the plain quote's panels work with the reduced recalculation, and the
// print adds the vehicle's equipment and picture.
#pragma once

#include <QString>
#include <QVariant>

#include "customers/ui/sa300.h"

namespace torq::db {
class Cursor;
}

namespace torq::customers::ui {

// Modal, no argument, no result. Reads de001 as it opens and as it prints,
// and the picked vehicle's row of ve001 or ve001h (under gcvehicleinventory)
// after the pick and at each print, shared and without locks, closing each
// right after; writes no table and shows no messages.
class sa301form : public QuickQuoteForm {
    Q_OBJECT
  public:
    sa301form(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The picked vehicle's ve100, empty while none was found, and whether it
    // came from the history table ve001h.
    QString vehicle_id;
    bool vehicleInHistory = false;

    // Through customers::financial_recalc in the stock quote's mode.
    void financial_recalc() override;
    // The full view shows the 12-, 24- and 84-month payments and their
    // captions in bold.
    void toggleTerms() override;
    // The print cursors: tmpResults (left selected), and with a vehicle
    // header1 with its equipment, options with its row and VehiclePicture.
    void fillResults();
    // The layout of the print: FN300B with a vehicle, else FN300.
    QString printLayout() const;
    // Previews the quote, then closes tmpResults, options and header1.
    void print();

  private:
    // The vehicle pick of the opening (procedure list).
    void pickVehicle();
    // The picture of the vehicle on `vehicle` into VehiclePicture: the file
    // ve108 names when it is a readable picture, else none.
    void loadpicture(const db::Cursor& vehicle);
};

}  // namespace torq::customers::ui
