// The payables invoice journal's listing program `pa500`: the connected
// company's register rows `pa003` (unposted ones, optionally of a date
// range, or in history every row of the range; void placeholders never)
// as the journal (layout pa500), the edit list (pa510) or the integration
// confirmation (pa511), which adds where each invoice's payable line was
// posted. Its one write: a listed row stored without currency is given the
// company's country as its currency, in the register.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payables/payable_register.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct Pa500Request {
    std::string company;  // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
    std::string country;  // gccountry: the currency of a row stored without one
    bool editList = false;
    bool integrationList = false;
    bool history = false;  // every row of the range, posted or not (both dates needed)
    Date start;            // a range only when both dates are given
    Date end;
};

// One listed invoice as its detail row carries it.
struct Pa500Row {
    RegisterRow row;          // as stored, the currency filled
    std::string vin;          // su101 of the supplier on file, else pa301
    std::string crefno;       // pa109 of the line "  0" in pa001, else pa209 in pa002
    std::string cname;        // su102 trimmed, at most 50 characters
    int nperiod = 0;          // the confirmation's find: its period, 0 when none
    std::string cfiscalyear;  // "TY", "LY", "2X" .. "6X"; empty when none
    std::string cbatch;       // its batch; empty when none
};

struct Pa500Listing {
    std::vector<Pa500Row> rows;  // by currency, supplier, invoice date (register order within)
    long long bound = 0;         // pa003's record count when the listing began
};

// The selection and its rows, the currency written; none when no row was
// listed (a history listing without both dates lists none).
std::optional<Pa500Listing> pa500Rows(db::Session& session, const Pa500Request& request);

// Creates `header1` (rpt100 " INVOICE JOURNAL ", rpt101, rpt102, rpt103
// "Between ... AND ..." with four-digit years when both dates are given)
// and `detail1`, one row per listed invoice with the register's columns,
// replacing open cursors of those names.
void buildPa500Cursors(db::Session& session, const Pa500Listing& listing,
                       const Pa500Request& request);

// The program: lists, previews the layouts asked for ("pa500" with neither
// list box, else "pa510" and/or "pa511") through `preview` (layout name,
// detail alias), closes the cursors, and returns the bound; none when
// nothing was listed (then nothing is previewed).
using Pa500Preview =
    std::function<void(db::Session&, const std::string& layout, const std::string& detailAlias)>;
std::optional<long long> pa500(db::Session& session, const Pa500Request& request,
                               const Pa500Preview& preview);

}  // namespace torq::payables
