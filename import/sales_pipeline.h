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
#include <vector>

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

// A month-name date text read by its positions: characters 1-2 the day,
// 4-6 the month ("Jan" to "Dec", in exactly these letters), 8-9 the year's
// last two digits, taken in the hundred years ending with `latestYear`; a
// blank or a missing character among the digits counts as "0". The empty
// date when the text gives no calendar date: "05-Mar-09", "31-Apr-09" none.
Date monthNameDate(std::string_view text, int latestYear);

// The two-digit model-year rule: 0 to 79 are the 2000s, 80 to 99 the 1900s,
// any other value as it is.
long long twoDigitModelYear(long long value);

// The items of a blank-separated list: "100  50" gives "100" and "50".
std::vector<std::string> blankList(std::string_view text);

// The word some dealer systems write for an empty value.
inline constexpr const char* kNullText = "NULL";
// Empty when the trimmed text is kNullText as written, else the text as it
// is.
std::string withoutNullWord(std::string_view text);
// Empty when the trimmed text reads kNullText in any case, else the text as
// it is.
std::string withoutAnyNullWord(std::string_view text);

// The make name of a make code of the dealer systems that write makes as
// short codes ("CHEV" gives "CHEVROLET", "MERCE" "MERCEDES-BENZ"): the
// trimmed text compared whole, letters and case as written; any other text
// as it came.
std::string makeCodeName(std::string_view make);

// The value of an amount text: every "$" dropped, then the number at the
// start of what is left, blanks aside (a sign, digits and one decimal
// point); 0 when it does not begin with a number.
Decimal amountText(std::string_view text);

// --- the members ------------------------------------------------------------

// The inputs of a sales row, by the target they feed.
enum class SalesInput {
    DealNumber, Salutation, FirstName, LastName, BusinessMarker, CoBuyer, CompanyName,
    Address1, Address2, City, Province, PostalCode, HomeTelephone, BusinessTelephone,
    OtherTelephone, Email, Licence, BirthDate, VehicleType, TradeVin, ModelYear, Make,
    Model1, Model2, Colour, DealDate, SecondDate, Odometer, SalespersonName,
    SalespersonCode, Sex, Lender, Term, Vin, DeliveryDate, WarrantyCode, WarrantyMileage,
    WarrantyExpiry, FurtherTelephone, StockNumber, Series, Plate, PaymentAmount, PaymentMethod,
    // The exchange and line number of a telephone given in three numbers
    // (HomeTelephone and BusinessTelephone are then the area codes).
    HomeExchange, HomeLine, BusinessExchange, BusinessLine,
    Count
};
inline constexpr size_t kSalesInputs = size_t(SalesInput::Count);
// What a refusal calls the column of an input ("Deal number").
const char* salesInputName(SalesInput input);

// How a sales file gives the buyer's name.
enum class SalesNameRule {
    // First name with its initial and last name apart, a marker for a
    // business.
    Separate,
    // One text, last name first: "SMITH, JOHN A"; without a comma all of it
    // is the first-name part.
    LastNameFirst,
    // One text, last name first; without a comma a business's name (the
    // comma name rule).
    Comma,
};

// How the vehicle type cu179 is written.
// Odometer: "USED" above 100, else "NEW".
enum class VehicleTypeRule { FirstCharacter, Unchanged, Odometer };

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
    SalesNameRule nameRule = SalesNameRule::Separate;
    VehicleTypeRule vehicleType = VehicleTypeRule::FirstCharacter;
    // The inputs whose text "NULL" is an empty value.
    std::vector<SalesInput> nullWord;
    // The make is a make code: cu146 takes its name (makeCodeName), the
    // make test of company option 64 the code.
    bool makeCodes = false;
    // The telephones also read "NULL" (any case) and "0" as none.
    bool nullTelephones = false;
    // A row without a first name is a business (no business marker).
    bool businessWithoutFirstName = false;
    // The telephones come in three numbers (threePartTelephone).
    bool threePartTelephones = false;
    // The dates are month-name texts (monthNameDate).
    bool monthNameDates = false;
    // The model year by the two-digit rule (twoDigitModelYear).
    bool twoDigitModelYears = false;
    // A postal code of three characters gets "00" in front.
    bool shortPostalCodes = false;
    // The salesperson is found by code alone; one added has no name.
    bool salespersonByCode = false;
    // The column (from 1) of each input in the work table; 0: not in the
    // file (the input is empty).
    std::array<int, kSalesInputs> columns{};
    int column(SalesInput input) const { return columns[size_t(input)]; }
};

// The member of choice 1, `importfile01`, over TRANS01's 44 columns.
const SalesMember& importfile01Member();
// The member of choice 2, `importfile03`, over TRANS03's 39 columns: keyed
// on the VIN, without a range test or business customers.
const SalesMember& importfile03Member();
// The member of choice 4, `importfile07`, over TRANS08's 39 columns: the
// telephones in three numbers, one date, the payment method.
const SalesMember& importfile07Member();
// The member of choice 3, `importfile05`, over TRANS06's 15 columns: three
// header rows, keyed on the VIN, the date of the sale a month-name text.
const SalesMember& importfile05Member();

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
