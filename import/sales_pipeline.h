// The sales pipeline of the dealer-system import: each new deal of a
// loaded sales file becomes a customer record with its deal rows, vehicle,
// follow-up defaults and salesperson; deals on file and incomplete ones are
// counted per day in FIXXX, earlier owners of the vehicle marked sold and
// the company filters applied to the new record. One engine; a member (one
// per source file) is data: its work table, header rows, key, tests and
// the column of each input.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "import/staging.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {
class RunProgress;
}

namespace torq::import {

// --- the field rules, shared by every member -------------------------------

// The numeric value of a text: the leading digits after any leading
// blanks; 0 when it does not begin with a digit.
long long leadingNumber(std::string_view text);

// The initial rule: "JOHN A" gives JOHN and "A.", "MARY JO" MARY and "JO",
// "ANN" ANN and no initial; both in capitals.
struct FirstName {
    std::string first;
    std::string initial;
};
FirstName initialRule(std::string_view text);

// The co-buyer split into cu3a0, cu3a1 and cu3a2: "JANE A B SMITH" gives
// JANE, A and "B SMITH"; "JANE SMITH" JANE, nothing and SMITH.
struct CoBuyerName {
    std::string first, middle, last;
};
CoBuyerName coBuyerSplit(std::string_view text);

// The empty telephone written for "N/A" or nothing.
inline constexpr const char* kEmptyTelephone = "   -   -    ";
// The telephone format, 12 characters: "(514) 555-1234" gives
// "514-555-1234"; seven digits take the first three characters of the
// company's sales telephone `salesTelephone` (de108) in front.
std::string telephoneFormat(std::string_view text, std::string_view salesTelephone);
// What the telephone format keeps of a text: upper-cased, without blanks,
// dashes, stars and brackets.
std::string telephoneCharacters(std::string_view text);

// The first-character rule of the vehicle type: "N" NEW, "U" USED, "D"
// DEMO, anything else empty.
std::string vehicleTypeOf(std::string_view text);

// The birth-date century correction: a year more than one after `today`'s
// goes back 100 years.
Date birthDateCentury(Date birth, Date today);

// The model year of a text: its value when it is wholly a whole number,
// else 0.
long long modelYearOf(std::string_view text);

// --- the members ------------------------------------------------------------

// The inputs of a sales row, by the target they feed.
enum class SalesInput {
    DealNumber, Salutation, FirstName, LastName, BusinessMarker, CoBuyer, CompanyName,
    Address1, Address2, City, Province, PostalCode, HomeTelephone, BusinessTelephone,
    OtherTelephone, Email, Licence, BirthDate, VehicleType, TradeVin, ModelYear, Make,
    Model1, Model2, Colour, DealDate, SecondDate, Odometer, SalespersonName,
    SalespersonCode, Sex, Lender, Term, Vin, DeliveryDate, WarrantyCode, WarrantyMileage,
    WarrantyExpiry,
    Count
};
inline constexpr size_t kSalesInputs = size_t(SalesInput::Count);

// A sales member: where each input is and the pipeline's choices.
struct SalesMember {
    std::string choice;     // the panel's choice text
    std::string importer;   // "importfile01"
    std::string workTable;  // "trans01"
    long long headerRows = 1;
    // The row's key: the deal number, else the VIN.
    bool keyedOnDeal = true;
    // The range test of the panel's "R.O. Number" fields on the deal number.
    bool rangeTest = true;
    // A duplicate has the deal number and the VIN on file, else the VIN.
    bool duplicateByDealAndVin = true;
    // The business marker's value that makes a business customer.
    std::string businessMarker = "B";
    // The company-name filter for business customers only, else for all.
    bool nameFilterBusinessOnly = true;
    // The column (from 1) of each input in the work table; 0: not in the
    // file (the input is empty).
    std::array<int, kSalesInputs> columns{};
    int column(SalesInput input) const { return columns[size_t(input)]; }
};

// The member of choice 1, `importfile01`, over TRANS01's 44 columns.
const SalesMember& importfile01Member();

// --- the run ------------------------------------------------------------------

// What the pipeline reads of the company and the panel.
struct SalesImportRequest {
    std::string company;         // gcdealercode
    std::string country;         // gccountry
    std::string companyOptions;  // gccompaccessoptions (option 64)
    long long fromDeal = 0;      // txt_fromRO, 0: open
    long long toDeal = 0;        // txt_toRO, 0: open
    Date today;                  // the day of the records made and marked
    std::string timeOfDay;       // cu176, "hh:mm:ss"; empty: the clock's
    // Each row that passes the range test: "RECORD: 2:5001" (lblRecord).
    std::function<void(const std::string&)> record;
};

// What a run did.
struct SalesImportResult {
    long long rows = 0;          // data rows read
    long long added = 0;         // new customer records
    long long duplicates = 0;    // fix04
    long long withoutDate = 0;   // fix02
    long long withoutVin = 0;    // fix03
    long long filtered = 0;      // new records marked "CAN"
    long long markedSold = 0;    // earlier records marked "SOL"
    bool cancelled = false;      // stopped on Cancel between two rows
    std::string stoppedBecause;  // a fault that stopped the run (rows before it stay)
    // "Rows read: 4; customers added: 2; duplicates: 1; not imported: 1."
    std::string note() const;
};

// Runs `member` over the loaded work table `work` (its header rows first,
// record order). A row's customer number, rows, salesperson, sold marks and
// counters land together or not at all: whole rows share a unit of work (a
// few hundred, or a tenth of a second's worth), never one row across two,
// so a stop leaves whole rows and a rerun counts those in as duplicates.
// Stops between rows on the progress's Cancel, the rows done kept. A
// customer number past 9999999 or an earlier owner's record held by another
// user stops the run before that row writes anything (stoppedBecause), the
// rows before it kept. Throws DbError as the tables do (the rows of the unit
// in hand undone).
SalesImportResult runSalesPipeline(db::Session& session, const SalesMember& member,
                                   db::Cursor& work, const SalesImportRequest& request,
                                   framework::RunProgress& progress);

// A sales file imported: loaded into the member's work table (held
// exclusively meanwhile), then run. Nothing is imported when the file has
// bad lines (`staged`). Throws DbError kFileInUse (or kFileInUseByAnother)
// when another user holds the work table, text::TextError when the file
// cannot be read.
struct SalesFileResult {
    StageResult staged;
    SalesImportResult imported;
};
SalesFileResult importSalesFile(db::Session& session, const SalesMember& member,
                                const std::filesystem::path& path,
                                const SalesImportRequest& request,
                                framework::RunProgress& progress);

// The first day of `today`'s month: the statistics date of a row without
// dates.
Date firstOfMonth(Date today);

// Raises `counter` ("fix02" ...) of `company`'s FIXXX row of `date` by one,
// creating the row with every counter 0 when it is missing, under the row's
// lock; one row per company and date even when two imports make it at once.
// Joins the session's unit of work when one is open.
void raiseStatistic(db::Session& session, const std::string& company, Date date,
                    const std::string& counter);

}  // namespace torq::import
