// The vehicle-identification log of the invoice register: the report
// cursors `header1` and `detail1` of layout output/ar800, one detail row
// per register row of the company that carries a log entry.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::receivables {

// Creates `header1` ("VEHICLE IDENTIFICATION LOG", the company name and
// address, an empty period text) and `detail1` (xname, xar302 to xar310,
// xar331 to xar335) in the session, replacing open cursors of those names:
// one row per live `ar003` row of the company in `AR003B` order whose log
// VIN or description is not blank or that is marked promotion, warranty or
// ex-warranty, figures as stored (credit notes negative). Returns the
// number of detail rows.
long long buildVehicleLog(db::Session& session, std::string_view company,
                          std::string_view companyName, std::string_view address);

}  // namespace torq::receivables
