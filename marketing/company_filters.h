// The company filters: which customers a dealership does not follow up
// (outside its postal-code prefixes, a word in the company or person name,
// given telephone prefixes, a vehicle too old, driven too far at delivery
// or of a make not kept, an address without a street number). Their tables
// fi001 to fi004, the filters as one rule (the run below and the
// dealer-system import apply it in the same order), and
// `apply_company_filters`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "marketing/followup_run.h"

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// Declares in the company database (the step of the follow-up records,
// shell/followup_rows.h):
// - fi001 postal codes to keep: fi100 company, fi101 prefix C(11), fi102
//   description C(40); FI001A = company + prefix;
// - fi002 names to drop: fi200 company, fi201 word C(45), fi202 mode C(1)
//   (blank: a whole word of the company name; "*" the company name begins
//   with it; "F" the first name; "L" the last name; "A" every record with
//   a company name); FI002A = company + word;
// - fi003 telephone prefixes to drop: fi300 company, fi301 prefix C(17);
//   FI003A = company + prefix;
// - fi004 vehicle limits, the company's first row counting: fi400
//   company, fi401 oldest model year kept N(4), fi402 and fi403 highest
//   odometer at delivery kept for sales and for service customers N(7)
//   (0: no limit), fi404 to fi411 up to eight makes kept C(20) (all blank:
//   every make); FI004A = company.
void declareCompanyFilterTables(db::Catalogue& catalogue);

// The name filter's modes (fi202).
inline constexpr char kWholeWord = ' ';
inline constexpr char kCompanyBegins = '*';
inline constexpr char kFirstNameBegins = 'F';
inline constexpr char kLastNameBegins = 'L';
inline constexpr char kAnyCompanyName = 'A';

// The fields of a customer record (cu001) the filters read.
struct FilteredCustomer {
    std::string customer;                   // cu1d9
    std::string firstName;                  // cu102
    std::string lastName;                   // cu104
    std::string company;                    // cu105
    std::string address1, address2;         // cu106, cu107
    std::string postalCode;                 // cu111
    std::array<std::string, 3> telephones;  // cu112, cu113, cu114
    long long modelYear = 0;                // cu145
    std::string make;                       // cu146
    long long odometer = 0;                 // cu1c0, at delivery
};
FilteredCustomer filteredCustomerOf(const db::Cursor& cu001);

// A company's filters, read once.
struct CompanyFilters {
    struct NameWord {
        std::string word;  // without surrounding blanks, in capitals
        char mode = kWholeWord;
    };
    struct VehicleLimits {
        long long oldestYear = 0;          // fi401
        long long salesOdometer = 0;       // fi402
        long long serviceOdometer = 0;     // fi403
        std::array<std::string, 8> makes;  // fi404 .. fi411, without trailing blanks
    };
    // Rows with a blank prefix, or a blank word in any mode but "A", are
    // left out: as stored they would let every postal code pass or catch
    // every customer. Their forms refuse them.
    std::vector<std::string> postalPrefixes;     // fi101, without surrounding blanks
    std::vector<NameWord> names;                 // fi201, fi202
    std::vector<std::string> telephonePrefixes;  // fi301, without surrounding blanks
    std::optional<VehicleLimits> vehicle;        // the company's first fi004 row

    // The live rows of the company's filter tables.
    static CompanyFilters load(db::Session& session, const std::string& company);

    // The reason of the first filter that catches the customer, in the
    // order postal code ("POSTAL CODE"), name ("COMPANY"), telephone
    // ("TELEPHONE"), vehicle ("YEAR", then "MILEAGE", then "MAKE") and
    // address ("ADDRESS", always applied: neither address line holds a
    // digit); empty when none does. The mileage limit of a sales customer
    // ("S-") is fi402, of any other fi403. Texts are compared as stored.
    // `applyNames` false leaves the name filter out (the dealer-system
    // import's private buyers).
    std::string reasonFor(const FilteredCustomer& customer, bool applyNames = true) const;
};

// The question asked before the filters run (title "Warning", a warning
// with Yes and No, No the default).
inline constexpr const char* kFiltersQuestion =
    "ARE YOU SURE YOU WANT TO RE-CALCULATE AND/OR APPLY COMPANY FILTERS?";

// `apply_company_filters` over every cu001 record of `company` in CU001A
// order, each taken reported to `progress` (kRecordUnits), stopping at its
// Cancel. A record is examined when its
// customer number begins "S-" or "V-" and its cu1b9 is blank or "END", or
// "CAN" with a live cu002 row whose reason cu2g7 is empty; a record with
// any other code (a user's hold or delete code) is never re-coded. A
// caught record gets cu1b9 "CAN" and, when its cu002 row exists, cu2g6 its
// delivery date cu160 and cu2g7 the reason, through the retirement mark
// (setRetirementMark, never creating a cu002 row); no history, journal or
// label row is written. The records are taken, locked and written in
// batches (CompanyRecords), each one unit of work: a stop or a failure
// leaves whole records and a second run finishes.
FollowUpRunResult apply_company_filters(db::Session& session, const std::string& company,
                                        framework::RunProgress& progress);
// The same without a watcher.
FollowUpRunResult apply_company_filters(db::Session& session, const std::string& company);

}  // namespace torq::marketing
