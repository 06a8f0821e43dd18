// The search of the service and parts customer look-up: the search text,
// the key and the three kind boxes turned into the rows of its main,
// trade-in and service lists, and "DISPLAY ALL". Reads cu001 and cu002 of
// the connected company or of a second company's folder, and sa001, without
// locks; typed text reaches the tables only as seek values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "customers/customer_search.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// One row of the three lists, eight columns: texts trailing blanks removed
// and cut at 17, 80, 60, 50, 5, 15, 17 and 10 characters. The lists show the
// first seven; `srecno` is the record number of the cu001 row in the table
// searched, right-aligned in ten.
struct ServiceRow {
    std::string vin;          // cu101, or the further vehicle's VIN
    std::string first;        // the name text (customerName)
    std::string address;      // address line 1
    std::string vehicle;      // "15 MAKE MODEL"
    std::string salesperson;  // first salesperson
    std::string stocknum;     // stock number (dealer type "MA": from the number)
    std::string cu1d9;        // customer number, 17 characters
    std::string srecno;
    friend bool operator==(const ServiceRow&, const ServiceRow&) = default;
};

struct ServiceLists {
    std::vector<ServiceRow> rows;   // `Custs` (or `CustsSRV` for the service search)
    std::vector<ServiceRow> trade;  // `CustsTRADE`; always empty for the service search
    KindLeftOut leftOut;            // of both lists
};

// The boxes "Service Customers", "Parts Customers + OTHER" and "Include ALL
// Customer UPS with NO VIN Defined and/or Updated". Both of the first two
// clear count as both ticked.
struct KindBoxes {
    bool service = true;
    bool parts = true;
    bool includeAll = false;
};
// What keeps the cu001 row on `c` out of the lists of `boxes`, if anything:
// Parts alone ticked lists the "P-" customers only; otherwise never a
// special account, with Parts clear no "P-" customer, and without the third
// box no record whose cu101 begins "S-" or "Q-" (one without a vehicle).
enum class KeptOutBy { Nothing, SpecialAccount, NotPartsCustomer, PartsCustomer, NoVehicle };
KeptOutBy keptOutBy(const KindBoxes& boxes, const db::Cursor& c);

// Who searches, in which company.
struct ServiceSearchContext {
    std::string company;          // gcdealercode: every key is sought under it
    std::string dealerType;       // gcdealertype
    std::string userId;           // gcid
    bool allSalespeople = false;  // permission position 72
};

struct ServiceSearchRequest {
    // The folder prefix of cu001 and cu002: empty for the connected
    // company's, gcintercompanyap for the second company's. Never text from
    // a screen.
    std::string prefix;
    std::string text;  // the typed search text; the caller refuses a blank one
    SearchKey key = SearchKey::Last;
    KindBoxes kinds;
    // The main search (salesperson restriction, trade-in list) or the
    // service search (neither).
    bool mainSearch = true;
};

// The search. A text of nothing but double quotes and blanks lists every
// record of the company in the order of tag CU001A. Throws DbError when a
// table cannot be opened.
ServiceLists searchServiceCustomers(db::Session& session, const ServiceSearchContext& context,
                                    const ServiceSearchRequest& request);

// "DISPLAY ALL": every record of the company in `prefix` + "cu001" in the
// order of CU001A that passes the kind filter, without the salesperson
// restriction. Records of other companies in the same table never show.
// The trade-in list stays empty.
ServiceLists displayAllServiceCustomers(db::Session& session, const ServiceSearchContext& context,
                                        const std::string& prefix, const KindBoxes& kinds);

// The five modes whose main list shows the second company's customers and
// whose service list is searched: "MAIN_MENUxIC", "SERVICE_EDITxIC",
// "PURCHASE_ENTRYxIC", "APPOINTMENTxIC", "ADJUSTMENTxIC" (exact).
bool isInterCompanyMode(std::string_view mode);

}  // namespace torq::customers
