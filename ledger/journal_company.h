// The connected company as the sub-ledger journals (receivables, payables)
// need it, from the application's globals.
#pragma once

#include <string>

namespace torq::ledger {

struct JournalCompany {
    std::string code;                // gcdealercode
    std::string name;                // gcdealername
    std::string address;             // gcaddress
    std::string country;             // gccountry
    std::string userId;              // gcid
    std::string dealerType;          // gcdealertype
    std::string companyOptions;      // gccompaccessoptions
    std::string vehicleInventory;    // gcvehicleinventory
    std::string interCompanyPrefix;  // gcintercompanyap: the other company's customers
};

}  // namespace torq::ledger
