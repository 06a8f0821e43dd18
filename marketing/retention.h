// The monthly customer retention run of misc/rt_setup: the dates of the
// run, the customer pass over cu001, the history pass over hi001
// (retention_history.h), the derived figures and the summary cursors
// tmpResults, tmpResultsX and HEADER1, with the list cursors the layouts
// RT100 to RT114 print. The run only reads the company's tables.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

enum class RetentionGroup { Sales, Service, All };

// What the screen hands the run when OK is pressed.
struct RetentionChoices {
    std::string company;      // gcdealercode
    std::string companyName;  // gcdealername, as held
    std::string options;      // gccompaccessoptions (position 60: warranty visits count)
    int month = 1;            // 1 to 12
    int year = 2000;          // 1998 to 2075
    int months = 0;           // the number of months, 1 to 12; 0 when none
    RetentionGroup group = RetentionGroup::All;
    std::string makeModel;    // cu150 to match; empty: every type
    Date lastService;         // empty: every record is serviced
    bool excludeZero = false; // "EXCLUDE {CP} REPAIR ORDERS OF $0.00"
};

// The first year and the last the screen offers.
inline constexpr int kRetentionFirstYear = 1998;
inline constexpr int kRetentionLastYear = 2075;

// The dates of a run, from the chosen month and year as numbers.
struct RetentionDates {
    int month = 1, year = 2000;
    Date monthEnd;     // the last day of the chosen month
    Date windowStart;  // the first day of the oldest of the twelve month columns
    Date start;        // the starting date of the enrolment count
    std::array<int, 12> columnMonth{}, columnYear{};  // oldest first; column 12 the chosen month

    // The month column (0 to 11) of a date of the reporting window; -1 for
    // an empty date or one outside it.
    int column(Date d) const;
    // True when the date lies in the chosen month and year.
    bool inMonth(Date d) const { return !d.isEmpty() && d.year() == year && d.month() == month; }
    // "Jan" to "Dec" of column `c` (0 to 11).
    std::string label(int c) const;
};

// Throws std::invalid_argument for a month outside 1 to 12, a year
// outside 1998 to 2075 or a number of months outside 0 to 12.
RetentionDates retentionDates(int month, int year, int months);

// "January" to "December".
std::string fullMonthName(int month);

// The figures of a run. Rows of 15 hold the twelve month columns, the
// average, the year to date and the life to date; rows of 13 the month
// columns and the average.
using Row15 = std::array<long long, 15>;
using Row13 = std::array<long long, 13>;
struct RetentionFigures {
    Row15 enrolments{}, thankYou{}, appointments{}, reminders{}, visits{};
    Row13 potentialLost{}, inactive{}, hold{}, deleted{}, net{};
    std::array<std::string, 15> retention;     // "75%", "0%", "***%"
    std::array<std::string, 13> potentialPct;  // the same of potential-lost letters
    // The status breakdown: rows 1 to 28, each MONTH, YEAR, LIFE.
    std::array<std::array<long long, 3>, 28> breakdown{};
    long long lifetimeEnrolments = 0;
    long long activeCustomers = 0, inactiveCustomers = 0, holdCustomers = 0,
              deletedCustomers = 0, filteredCustomers = 0;
    long long enrolmentsOfMonth = 0, emails = 0, emailsOfMonth = 0;
};

// The share text of `part` over `whole`, rounded to a whole number: "0%"
// when `whole` is 0, "***%" from 999.5 on, else the number and "%".
std::string percentText(long long part, long long whole);

// The cursors a run leaves open, each with the layout that prints it, in
// the order the run previews them (tmpResults first).
struct RetentionListing {
    const char* layout;
    const char* alias;
};
const std::vector<RetentionListing>& retentionListings();

struct RetentionRun {
    framework::RunResult result;
    RetentionFigures figures;
    RetentionDates dates;
};

// The run's passes, derived figures and cursors. Under `progress` the
// customers are the units ("Percent complete: n%" as the status); on
// Cancel every cursor of the run is closed again and nothing is left.
// Otherwise every cursor of retentionListings(), HEADER1 and tmpResultsX
// stay open for the outputs (closeRetentionCursors). Table errors throw.
RetentionRun runRetention(db::Session& session, const RetentionChoices& choices,
                          framework::RunProgress& progress);

// Closes every cursor the run made.
void closeRetentionCursors(db::Session& session);

// The header line of a run: "( SALES CUSTOMERS )", "( SERVICE CUSTOMERS )"
// or "( ALL CUSTOMERS )".
std::string retentionGroupLine(RetentionGroup group);

}  // namespace torq::marketing
