// The call contract of the sales and F&I report programs: the 33 values
// that the report selection screen misc/rptsetup hands to progs/cu200a (the
// sales and F&I gross reports) and progs/cu200b (the activity and
// productivity reports), and the screen's own rules without its widgets:
// its opening values, the report types with their titles and filters, the
// sorting choices, the user's default salesperson and the report user.
// Each program uses the values its reports need and ignores the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// The two programs, by the names the screen's first opening value gives.
inline constexpr const char* kGrossReportsProgram = "progs/cu200a";
inline constexpr const char* kActivityReportsProgram = "progs/cu200b";
// Type 0 of the gross reports run with the telephone box ticked.
inline constexpr int kSummaryWithContactsType = 50;

// The deal's marks as the deal page sets them, its "Sold" and "Delivered"
// boxes: every sales report that reads them takes them so.
inline constexpr const char* kDealSoldMark = "cu1k4";
inline constexpr const char* kDealDeliveredMark = "cu188";

// The 33 values, by their position in the call. Texts are as the screen
// holds them (codes, not padded); a blank text means "all". The flags that
// the call passes as 0/1 are held as bool.
struct SalesReportParameters {
    Date from;                    // 1: first day of the period
    Date to;                      // 2: last day of the period
    std::string customerType;     // 3: C(2), ct001 code
    std::string vehicleType;      // 4: "NEW", "DEMO", "USED"
    int reportType = 0;           // 5: which report (50: type 0 with telephones and e-mail)
    std::string salesDepartment;  // 6: C(5), make and model type mt001
    std::string bank;             // 7: C(40), lender name
    // 8: 1 = the report covers only the salesperson codes linked to the
    // signed-in user in sa001 when no salesperson is given (10 blank).
    int reportUser = 0;
    bool preview = true;            // 9: preview on screen, else print
    std::string salesperson;        // 10: C(5), sp002 code
    std::string salesManager;       // 11: C(5), sp001 code
    std::string sort;               // 12: blank = the report's own order
    bool customerAsOfDate = true;   // 13: select by the customer as-of date
    bool inServiceDate = false;     // 14: select by the vehicle in-service date
    bool purchaseDate = false;      // 15: select by the vehicle purchase date
    bool cash = true;               // 16: deals paid "CASH"
    bool finance = true;            // 17: "FINANCE"
    bool lease = true;              // 18: "LEASE"
    bool dealerTrade = true;        // 19: "DEALER TRADE"
    bool wholesale = true;          // 20: "WHOLESALE"
    bool addressListing = false;    // 21: customer address listing
    bool emailListing = false;      // 22: customer e-mail listing
    bool byPaymentMethod = false;   // 23: gross by payment method
    bool byVehicleMake = false;     // 24: sort by vehicle make
    bool glUpdatedListing = false;  // 25: G/L updated listing
    bool extended = false;          // 26: the extended layout of type 3
    bool includePending = false;    // 27: pending and non-updated vehicles
    std::string modelCode;          // 28: model code; empty = none
    bool vehicleInventory = false;  // 29: carried into the rows
    std::string outputFile = " ";   // 30: the file of 31 to 33, else one blank
    bool pdf = false;               // 31
    bool spreadsheet = false;       // 32
    bool csv = false;               // 33

    // The 33 values in the order of the call: dates as dates, numbers as
    // numbers, logicals (9, 13 to 15) as logicals, 0/1 flags as numbers,
    // texts as texts.
    std::vector<Value> values() const;
    // The values of a call as a program reads them: a position missing or
    // of another type takes the program's default (dates: the first and
    // last day of the current month; report type 1; texts one blank;
    // report user 0; flags 0).
    static SalesReportParameters fromValues(const std::vector<Value>& values);
};

inline constexpr int kSalesReportValues = 33;

// The screen's three opening values with their defaults: the program
// (progs/cu200a when missing), the report type and the user flag (0 when
// not a number).
struct SalesReportOpening {
    std::string program = kGrossReportsProgram;
    int reportType = 0;
    int userFlag = 0;  // 1: the user reports only on his own salesperson
};
// From the texts the menu passes (fewer than three: the rest missing).
SalesReportOpening salesReportOpening(const std::vector<std::string>& values);
bool isGrossReports(const std::string& program);

// What the screen shows for a program and report type: its title line and
// the filters beyond those every report has.
struct SalesReportForm {
    std::string title = "Sales Report Selections";
    bool salesperson = false;   // the salesperson list (shown only for user flag 0)
    bool salesManager = false;  // the sales manager list (likewise)
    bool sort1 = false;         // "SALES MANAGER", "SALESPERSON"
    bool sort2 = false;         // by the dealer type
    bool dateKinds = false;     // the three "Search Function Based On:" boxes
    bool paymentMethods = false;
    // The pending box acts for type 0; the telephone box for type 0 of
    // the gross reports.
    bool pendingBox = false;
    bool telephoneBox = false;
};
SalesReportForm salesReportForm(const std::string& program, int reportType);

// The gross reports by their own names, in the order the main menu lists
// them: the name an entry, the setup window and the run's status line give.
struct SalesReportEntry {
    int reportType;
    const char* name;
};
const std::vector<SalesReportEntry>& grossReportEntries();
// The name of the gross report of `reportType`; empty for a type without one.
std::string grossReportName(int reportType);

// The first sort list.
const std::vector<std::string>& sortList1();
// The second sort list of dealer type `dealerType` ("NV", "UV", "CY", "RV",
// "MA"; any other as "NV").
std::vector<std::string> sortList2(const std::string& dealerType);
// The start value of the second sort list for report type 4.
std::string sortList2Start(const std::string& dealerType);

// Run step 2: the sort value passed (position 12) from the two lists'
// choices; one blank when nothing applies.
std::string salesReportSort(int reportType, const std::string& sort1, const std::string& sort2);

// The user's default salesperson: the salesperson code sa102 of the
// company's live sa001 rows of `userId` marked "X" in sa103, the last such
// row when several are; none when no row is marked.
std::optional<std::string> defaultSalesperson(db::Session& session, const std::string& company,
                                              const std::string& userId);
// The salesperson codes sa102 linked to the user (live rows, in key order).
std::vector<std::string> linkedSalespeople(db::Session& session, const std::string& company,
                                           const std::string& userId);

// The report user (position 8): 1 when the user reports only on his own
// salesperson and has no default salesperson, else 0.
int salesReportUser(int userFlag, bool hasDefaultSalesperson);

// The lists of the screen, each with its blank row at the end: the
// company's customer types ct001 (code, description; key order), make and
// model types mt001 with a code (code, description), lenders tb002 (name,
// transit number), and the salespeople sp002 and sales managers sp001 that
// are not inactive (code, name). Live rows only.
enum class SalesReportList { CustomerTypes, SalesDepartments, Banks, Salespeople, SalesManagers };
using SalesReportRow = std::vector<std::string>;
std::vector<SalesReportRow> salesReportList(db::Session& session, SalesReportList list,
                                            const std::string& company);
// The row of `list` whose first column is `value`, found by key; none when
// there is none.
std::optional<SalesReportRow> salesReportListRow(db::Session& session, SalesReportList list,
                                                 const std::string& company,
                                                 const std::string& value);

}  // namespace torq::customers
