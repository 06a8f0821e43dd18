// progs/le300, the marketing customer list: the customer records of the
// connected company that a saved search and the label screen's customer
// kinds select, in the chosen order, under a title naming the kinds; the
// rows of layout LE300. It writes nothing to the company's tables.
#pragma once

#include <QString>
#include <string>

#include "framework/run_progress.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

inline constexpr const char* kCustomerList = "le300";

// The title of the customer kinds' text ("SALES-SERVICE" ...); any text
// the table does not name, the empty one included, gives "ALL SALES,
// SERVICE and PARTS CUSTOMERS".
std::string le300Title(const std::string& kinds);

// What the list takes.
struct CustomerListRequest {
    std::string company;
    std::string companyName;
    int order = 1;             // 1 VIN, 2 last name in capitals, 3 postal code
    QString search;            // the saved search's description; blank: none
    QString condition;         // the kinds' condition (kindsCondition)
    std::string kinds;         // the kinds' text, for the title
};

// What the list found: `error` when refused (a saved search not on file),
// else the rows in the cursor le300 (cu101, cu1d9, name, cu106, cu108,
// cu109, cu111, cu112 the home telephone, hi103 the vehicle's last contact
// and hi106 its event) and the one-row header1 (rpt100 the title, rpt101
// the company name), both open for the layout when `rows` > 0; close them
// with closeCustomerList.
struct CustomerList {
    QString error;
    bool cancelled = false;
    long long rows = 0;
    // "n record(s) match the specified conditions!" or "No records match
    // the specified conditions! Filter not set."
    QString message() const;
};
CustomerList le300(db::Session& session, const CustomerListRequest& request,
                   framework::RunProgress* progress = nullptr);
void closeCustomerList(db::Session& session);

}  // namespace torq::marketing
