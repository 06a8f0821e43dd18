// The service-visit and technician reports, without a display: the report
// codes and their options, the closing-date range rule, the register of the
// selected repair orders with their taxes, the rows per repair order and
// technician, and the technician payroll summary with the paid time-clock
// hours and the technician expenses. Only the connected company's repair
// orders are read.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The option checked on the selection screen.
enum class SvOption { None, Summary, BillingHours, WorkingHours };

// The screen's caption of a report code; any other code takes the company's
// name.
std::string svCaption(std::string_view code, std::string_view dealerName);
// Whether the code shows the summary option, and the two listings with the
// technician and the labour-rate box.
bool svShowsSummary(std::string_view code);
bool svShowsListings(std::string_view code);
// The option checked when the screen opens.
SvOption svStartOption(std::string_view code);

// Preview and Print run only when both dates are given, From is not after
// To and both lie in one calendar year.
bool svRangeValid(Date from, Date to);

// The time-clock categories that count as paid time (compared trimmed).
bool svPaidCategory(std::string_view category);

struct SvReportRequest {
    std::string code;  // "1", "1A", "1B", "2" or another
    SvOption option = SvOption::None;
    std::string technician;  // the chosen code; blank for every technician
    bool technicianRate = false;
    bool nonUpdated = false;  // the current tables' orders not yet closed with payment
    Date from, to;
    std::string company;  // gcdealercode
    std::string dealerName, address;
    RoTaxCompany tax;
    int currentYear = 0;
    DateFormat dateFormat = DateFormat::American;
};

struct SvReportResult {
    int rows = 0;        // rows of `detail1`; nothing is printed without any
    std::string layout;  // "SV100", "SV110", "SV111", "SV112", "SV113"; "" with no option
    std::string cursor;  // the cursor the layout prints: "detail1" or "detail1X"
};

// Leaves `header1` and the printed cursor (`detail1`, with "1B" also
// `detail1X`) open in the session in the order the layout prints them.
// The range is not checked here (svRangeValid). Throws what the tables
// throw.
SvReportResult calculate_report(db::Session& session, const SvReportRequest& request);
// Closes the cursors calculate_report left.
void closeSvReport(db::Session& session);

}  // namespace torq::service
