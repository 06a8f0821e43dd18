// The vehicle boxes of distribution lines 1 to 15: what an entry is
// (`checkvin`), the question its box asks, the colour the line's amount box
// takes, the picker each dealer type opens and the stock number a pick
// fills in. The invoice screen, the save and the journal with its sheet
// resolve an entry through checkvin only. Nothing here writes a table.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// What an entry of a vehicle box is:
//   '-' nothing entered;
//   'A' a vehicle of the stock file, by VIN or by stock number;
//   'B' not in stock; the company's last-added customer record with this
//       VIN (failing one, this stock number) sold a stock vehicle whose
//       cost is not posted yet;
//   'C' as 'B' with the cost posted;
//   'X' none of these.
// The entry is tried as a VIN (its first 17 characters) and then as a stock
// number (its first 15), each as a whole key; `ve001` is read under
// `vehicleInventory`, `cu001` under the company. A customer record found by
// VIN without a stock vehicle gives 'X' without the stock-number look-up.
// The letter is vehicle_letter_by_vin of vehicles/vehicle_status.h.
char checkvin(db::Session& session, std::string_view company, std::string_view vehicleInventory,
              std::string_view entry);

// The two lines a vehicle box asks before it accepts code 'B', 'C' or 'X';
// empty for '-' and 'A', which are accepted without a question.
std::vector<std::string> vinQuestion(char code);

// The amount box's background for an accepted code, as red, green, blue.
struct LineColour {
    int red, green, blue;
    friend bool operator==(const LineColour&, const LineColour&) = default;
};
LineColour lineColour(char code);
// Whether the save marks the vehicle cost line it writes for this code
// with "*" ('C' and 'X').
bool marksCostLine(char code);

// The vehicle picker's form for the company's dealer type: "misc/VE300RV"
// for "RV", "misc/VE300BT" for "MA", else "misc/ve300".
std::string vehiclePickerForm(std::string_view dealerType);

// The vehicle a line's box names, for the invoice journal and its update
// sheet, read in checkvin's order: the stock vehicle `ve001` by VIN (first
// 17 characters) and then by stock number (first 15), giving `ve100`; else
// the company's customer records `cu001` by VIN and then by stock number,
// each read last-added first, giving `cu1k3`. Its tables stay open while
// the resolver lives (one run), and what it has read it keeps for the run:
// each entry's id and each vehicle's marked cost rows. It writes nothing. Settings of the session
// are restored when it goes, so make it and let it go in one scope.
class VehicleLineResolver {
  public:
    VehicleLineResolver(db::Session& session, std::string company, std::string vehicleInventory);
    ~VehicleLineResolver();
    VehicleLineResolver(const VehicleLineResolver&) = delete;
    VehicleLineResolver& operator=(const VehicleLineResolver&) = delete;

    // Before a run of `entries` vehicle boxes: when they are many, reads the
    // stock's keys and every marked cost row in one pass each, so that the
    // look-ups below need no seek there.
    void readAll(size_t entries);
    // The vehicle's sequence id, empty when the entry names none.
    std::string vehicleId(std::string_view entry);
    // Whether the vehicle's cost lines (`ve002`, then `ve003`) hold a live
    // row of this invoice (supplier, control number, invoice date) of type
    // "RO" marked "*": the cost the save already applied.
    bool invoiceCostMarked(const std::string& vehicleId, std::string_view supplier,
                           std::string_view control, Date date);

  private:
    std::string lookUp(const std::string& entry);
    struct Tables;
    std::unique_ptr<Tables> t_;
};

}  // namespace torq::payables
