// `printpayrollfile`: the report cursors of layout output/py700, the page
// header `header1` and one `empList` row per line of a payroll file with its
// piece-work detail when the company uses piece work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// One time or piece-work entry `py008` as the detail prints it.
struct PieceWorkEntry {
    std::string date;                // py804 in the short date format, four-digit year
    Decimal at10, at15, at20, at25;  // py805 to py808
    Decimal pieceWork;               // py809
    Decimal earned;                  // py810
    Decimal actual;                  // py811
};

// The piece-work detail of one line: the heading, a line per entry (hours
// of 0 left blank), the rule, the totals (zeros shown), the rule again and
// an empty last line, joined by carriage returns.
std::string pieceWorkText(const std::vector<PieceWorkEntry>& entries);

// Creates `header1` ("PAYROLL FILE", the company name and address, an empty
// text) and `empList` in the session, replacing open cursors of those names,
// with one row per live line of the file in employee order. `cpiecework` is
// filled only when `de1b5` of the first settings row is on; `cname` is
// blank when the employee is missing or deleted. Returns the number of
// rows; 0 when the file is missing or has no line.
long long buildPayrollFilePrint(db::Session& session, std::string_view company,
                                std::string_view number, std::string_view companyName,
                                std::string_view address);

}  // namespace torq::payroll
