// The commission report's rows, without its screen: the deal part (the
// commission rows of the deals delivered in a date range, with each deal's
// costs, gross and commissionable gross, in `results`), the "From Other"
// part (the commission rows no journal has posted, in `commission_rpt`) and
// the one-row page header `header1`, built in the caller's session for the
// layouts PA300 to PA303 and PA320 to print. The rows listed are handed back
// by record number, so that the commission journal takes exactly those.
#pragma once

#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The cursors the report builds and its layouts print.
inline constexpr const char* kCommissionHeader = "header1";
inline constexpr const char* kCommissionDeals = "results";
inline constexpr const char* kCommissionOther = "commission_rpt";

// "Manager's Report Type": the layout of the deal part.
enum class ManagerReport {
    None,            // output/PA300
    Breakdown,       // "Breakdown of Vehicle Cost": output/PA301
    Exclude,         // "EXCLUDE Costs and Profits": output/PA302
    CommissionOnly,  // "INCLUDE Commission $ ONLY": output/PA303
};
const char* commissionLayout(ManagerReport kind);
// The layout of the "From Other" part.
inline constexpr const char* kOtherCommissionLayout = "PA320";

// What a run reports on: the screen's choices and the company's settings.
struct CommissionSelection {
    std::string company;       // gcdealercode
    std::string manager;       // csalesmanager, blank: none chosen
    std::string salesperson;   // csalesperson, blank: none chosen
    bool reprint = false;      // creprint "RE-PRINT": cleared rows are listed again
    bool vehicleSales = true;  // "From Vehicle Sales"
    bool other = false;        // "From Other"
    // "From Vehicle Repair Orders" takes no rows in either part.
    Date start;
    Date end;
    std::string dealerType;        // gcdealertype: "UV" turns income B around
    std::string companyOptions;    // gccompaccessoptions: positions 7, 8 and 141
    std::string vehicleInventory;  // gcvehicleinventory: the prefix of ve001 to ve003
};

// The page header's company lines.
struct CommissionHeading {
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
};

// One listed commission row as the journal takes it again: its record
// number, its person and commission as printed, and the name printed with
// it ("From Other": the name the journal's line carries).
struct ListedCommission {
    long long recno = 0;
    std::string person;  // cm101
    Decimal commission;  // cm110
    std::string name;

    friend bool operator==(const ListedCommission&, const ListedCommission&) = default;
};

struct CommissionListing {
    long long batch = 0;                  // rpt104: the batch number the journal would take next
    std::vector<ListedCommission> deals;  // the deal part's rows, in `results` order
    std::vector<ListedCommission> other;  // the "From Other" part's rows, in CM001A order
    // A ticked part listed nothing: the screen closes after the run and
    // offers no journal.
    bool partFoundNothing = false;
};

// The figures of one deal (steps 1 to 8 of the deal part), all rounded to
// cents where they are stored.
struct DealCommissionFigures {
    Decimal roCost;        // the vehicle's R.O. cost lines and the deal's we-owe amounts
    Decimal reserve;       // cu355
    Decimal incomeA;       // cu391 + cu393 + cu395
    Decimal incomeB;       // cu397 + cu399, or -(cu387 + cu389) for dealer type "UV"
    Decimal carryingCost;  // cu1a4 x cu1m9 / 100 x days / 365; no days without a receipt date
    Decimal totalCost;     // cu1a4 + carrying cost + R.O. cost + cu1a6
    Decimal gross;
    Decimal commissionable;  // comm_calc
};

// The figures of the deal on the current row of `deal` (a cu001 cursor),
// reading its cu002 and cu003 rows, the company's de001 switches and the
// vehicle's cost lines under the selection's vehicle-inventory prefix.
DealCommissionFigures deal_commission_figures(db::Session& session,
                                              const CommissionSelection& selection,
                                              const db::Cursor& deal);

// print_report without its output: reads the next batch number of counter
// "002" without writing the counter, writes `header1`, then the ticked parts
// into `results` (person name, person code, delivery date) and
// `commission_rpt`. The cursors stay open for the layouts; a part not ticked
// leaves its cursor closed. Reads only; voided rows are never listed.
CommissionListing commission_report(db::Session& session, const CommissionSelection& selection,
                                    const CommissionHeading& heading);

// The commission payable report of one payroll line (layout PA303): the
// records paid through the payroll file `payRun` to `employee`.
struct PayrollCommissionSelection {
    std::string company;   // gcdealercode
    std::string payRun;    // cm125: the payroll number
    std::string employee;  // cm126: the employee of the line
    // The employee's name and pay code as the line list shows them: the
    // payable name of a salesperson or manager code not on file.
    std::string listedName;
};

// Writes `header1` ("Payroll No.: " and the number; the next batch number
// of counter "002" as the payroll register's posting draws it, 10000 after
// 999999, read, not drawn: no counter row is written) and
// `results`, one row per live record of the company paid through that file
// to that employee in CM001A order: the payable code `cm101`; the payable
// name of role "SMAN1" or "SMAN2" from the salespeople, of "-MGR-" from the
// sales managers, `listedName` when the code is not on file, blank for any
// other role; the customer `cm104` found under the company (empty columns
// when it is not on file) with its name: the company name, else last name,
// ", ", first name, a blank and the initial; the record's deal values and
// commission, the other amounts 0. Returns the rows; the cursors stay open
// for the layout until close_commission_report.
int payroll_commission_report(db::Session& session, const PayrollCommissionSelection& selection,
                              const CommissionHeading& heading);

// Closes the report's cursors, those open.
void close_commission_report(db::Session& session);

// The people of a choice list: code and name of the company's sales
// managers (`managers`) or salespeople whose inactive flag is not set, in
// code order.
struct CommissionPerson {
    std::string code;
    std::string name;
    std::string email;
};
std::vector<CommissionPerson> active_commission_people(db::Session& session,
                                                       const std::string& company, bool managers);

}  // namespace torq::customers
