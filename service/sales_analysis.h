// The service sales analysis without a display: the report types and their
// texts, the range and its comparison period, and the two builders of the
// report cursors `tmpReportSa100` (one header row) and `tmpReportSa101`
// (one row per group) from the connected company's service history.
// Reads only; writes nothing but work cursors.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_month_end.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The analysis a report type runs: 0 to 6; any other number counts as 0.
int saType(int reportType);
inline constexpr int kSaOperationCode = 6;
// The selection screen's heading of a report type: "Sales by Postal Code"
// ... "Sales by Operation Code"; a number outside 0 to 6 "Service Reports".
std::string saHeading(int reportType);

// The range from..to (both days included, L days long) and the 3 x L days
// right before it.
struct SaPeriods {
    Date from, to;
    Date compareFrom, compareTo;
};
SaPeriods saPeriods(Date from, Date to);

// The group key of one source row, blank-padded to 20 characters: for the
// postal code the first 3 characters ("CAN") or 5 ("USA"); the year as four
// characters; the mileage band of 5000 ("CAN") or 3000 ("USA") as seven
// characters; the text field itself otherwise. A country other than "CAN"
// and "USA" groups as "CAN".
std::string saPostalKey(std::string_view postal, std::string_view country);
std::string saMileageKey(const Decimal& mileage, std::string_view country);

struct SaRequest {
    int reportType = 0;  // sa200 does not look at it
    Date from, to;
    std::string company;  // gcdealercode
    std::string dealerName, address;
    std::string country;  // gccountry
    DateFormat dateFormat = DateFormat::American;
};

inline constexpr const char* kSaHeader = "tmpReportSa100";
inline constexpr const char* kSaDetail = "tmpReportSa101";
inline constexpr const char* kSaSource = "tmpReportCursor";

struct SaResult {
    int groups = 0;      // rows of tmpReportSa101; nothing is shown without any
    std::string layout;  // "SA100" or "SA200"
};

// The analysis by a header field (types 0 to 5) and by the labour lines'
// operation code. Each selects the company's documents closed from the
// start of the comparison period to the to date, of any status, the
// accounts "[C.I.A.]", "[C.O.D.]", "[INTERNAL]" and "[OTHER]" left out, in
// one read (sa100 through the closing-date tag of the headers, sa200 one
// query joining them with their labour lines), then sorts the rows by group
// key and accumulates the groups in memory, amounts in cents. `progress`
// receives "Percent complete: n%" each time n changes. The two report
// cursors stay open, `tmpReportSa101` selected at its top;
// closeSalesAnalysis closes them. A from date after the to date builds
// nothing (0 groups).
SaResult sa100(db::Session& session, const SaRequest& request, const ProgressText& progress = {});
SaResult sa200(db::Session& session, const SaRequest& request, const ProgressText& progress = {});
void closeSalesAnalysis(db::Session& session);

}  // namespace torq::service
