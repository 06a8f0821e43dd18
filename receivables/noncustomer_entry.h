// What the non-customer receipt screen reads while the user enters: the
// account and currency lists, the control-number and VIN checks against the
// vehicle stock and the customer records, the payer from a customer record,
// the supplier's name and the stock number of a picked vehicle.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/receipt_entry_list.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The company's accounts of `gl001` in account order, deleted and inactive
// (`gl1d8`) ones left out, each with its name.
std::vector<AccountChoice> noncustomer_account_choices(db::Session& session,
                                                       std::string_view company);
// The company's currencies of `cr001` whose rate `cr102` is above zero, in
// code order, each once: code and name.
std::vector<AccountChoice> noncustomer_currency_choices(db::Session& session,
                                                        std::string_view company);

// checkstock: the letter of vehicle_status_by_stock (vehicles/vehicle_status.h)
// as a text: "-" for an empty text; "A" for a stock vehicle (`ve001` under
// `vehicleInventory`) with that stock number and an id; "B" for the
// company's last customer record with that stock number and a sold-vehicle
// id; else "X".
std::string checkstock(db::Session& session, std::string_view company,
                       std::string_view vehicleInventory, std::string_view text);

// checkvin: true when the text is not empty and is neither a VIN nor a
// stock number of the stock, nor of the company's customer records.
bool checkvin(db::Session& session, std::string_view company, std::string_view vehicleInventory,
              std::string_view text);

// The payer's name and address from a customer record.
struct Payer {
    std::string name;  // cu105, or first name, initial and last name
    std::string address1, address2, city, province, country, postal;
};
std::optional<Payer> payer_of_customer(db::Session& session, std::string_view company,
                                       std::string_view customerNumber);

// The supplier's name (`su102`, trimmed), or none when not on file.
std::optional<std::string> supplier_name(db::Session& session, std::string_view company,
                                         std::string_view supplier);

// The stock number `ve111` of the vehicle a picker returned: "H" and the id
// for the history table `ve001h`, else any first character and the id for
// `ve001`. Empty when none.
std::string picked_stock_number(db::Session& session, std::string_view vehicleInventory,
                                std::string_view picked);

}  // namespace torq::receivables
