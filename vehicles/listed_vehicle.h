// The columns every vehicle list shows of a stock row, read alike by the
// stock picker and by the customer look-up's vehicle list.
#pragma once

#include <string>

namespace torq::db {
class Cursor;
}

namespace torq::vehicles {

struct ListedVehicle {
    std::string type;     // " " for "NEW" and any other type, "U" for "USED", "D" for "DEMO"
    std::string vin;      // ve107
    long long year = 0;   // ve101
    std::string make;     // ve102
    std::string model;    // ve103
    std::string series;   // ve104
    std::string colour;   // ve106
    std::string stock;    // ve111
    std::string pending;  // "*" when pending, else blank
    long long recnum = 0;

    friend bool operator==(const ListedVehicle&, const ListedVehicle&) = default;
};

// The columns of the vehicle the cursor (VE001 or VE001H) stands on.
void readListedVehicle(const db::Cursor& v, ListedVehicle& row);

}  // namespace torq::vehicles
