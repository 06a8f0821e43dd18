// The service pipeline of the dealer-system import: each repair order of a
// loaded service file (its first row and continuation rows) becomes a
// closed, posted repair order of the history, with its customer (a new
// "V-" one for a vehicle not on file), advisors, technicians, operation
// codes, labour lines and closing lines; the change of address is offered
// first, visits are counted per day in FIXXX, and the follow-up records
// the visit. One engine; a member (one per source file) is data: its work
// table, header rows, columns and choices.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "import/address_change.h"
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

// The inputs of a service row, by the target they feed.
enum class ServiceInput {
    RoNumber, RoDate, Vin, Mileage, ModelYear, Make, Model1, Model2, BusinessMarker, Salutation,
    FirstName, LastName, CoBuyer, Address1, Address2, City, Province, PostalCode, HomeTelephone,
    BusinessTelephone, OtherTelephone, Email, DeliveryDate, LastServiceDate, Contact1, Contact2,
    Contact3, TotalSales, PartsSales, LabourSales, LabourWarranty, PartsWarranty, PayType,
    Advisor, Technician, OperationCode, OperationDescription, CompanyName, FurtherTelephone,
    LineKey, Initial, PersonMarker, HomeExchange, HomeLine, BusinessExchange, BusinessLine,
    DeliveryNumber2, DeliveryNumber3, OtherCharge2, Colour, VehicleType,
    // Blank-separated lists, one item per operation line.
    LabourList, PartsList, AdvisorList, CodeList,
    Count
};
inline constexpr size_t kServiceInputs = size_t(ServiceInput::Count);
// What a refusal calls the column of an input ("R.O. number").
const char* serviceInputName(ServiceInput input);

// How a service file gives the customer's name.
enum class ServiceNameRule {
    // First name with its initial and last name apart, a marker for a
    // business.
    Separate,
    // One text, last name first ("SMITH, JOHN A"; without a comma all
    // first-name part), and the company name (CompanyName, "NULL" in any
    // case empty) beside it on every customer and header.
    LastNameFirst,
    // First name, Initial and last name as given, upper-cased, for a row
    // whose PersonMarker is "I" and whose company name (CompanyName) does
    // not hold "INTERNAL"; any other row a business of that company name.
    PersonMarker,
    // One text, last name first; without a comma a business's name.
    Comma,
};

// Who the company-name filter sees.
enum class NameFilter { Businesses, Everyone, Nobody };

// How a repair order's advisor is found.
enum class AdvisorRule {
    // The first line's on file, else one added for the first line.
    FirstFound,
    // Once, by code, else by name (sp302), else added under a generated
    // code with that name.
    CodeOrName,
    // Each line's, by code, added when not on file; the last line's is the
    // repair order's.
    EachLine,
};

// A service member: where each input is and the pipeline's choices.
struct ServiceMember {
    std::string choice;     // the panel's choice text
    std::string importer;   // "importfile02"
    std::string workTable;  // "trans02"
    long long headerRows = 1;
    // How the change of address reads the row.
    AddressSource address = AddressSource::Reynolds;
    // The business marker's value that makes a business customer; the
    // company-name filter applies to businesses only.
    std::string businessMarker = "B";
    // The first row's pay type that keeps an internal repair order out.
    std::string internalPayType = "I";
    // The three contact permissions set cu2h0, cu2g8 and cu2g9.
    bool contactFlags = true;
    // The column (from 1) of each input in the work table; 0: not in the file.
    std::array<int, kServiceInputs> columns{};

    ServiceNameRule nameRule = ServiceNameRule::Separate;
    NameFilter nameFilter = NameFilter::Businesses;
    AdvisorRule advisorRule = AdvisorRule::FirstFound;
    // The telephones come in three numbers (threePartTelephone); the
    // delivery date in three (DeliveryDate, DeliveryNumber2 and 3: each
    // written with two digits, joined by "/" and read month, day, year).
    bool threePartTelephones = false;
    bool threeNumberDelivery = false;
    // Each repair order is this one operation (its pay type the row's, no
    // technician) instead of its rows' lines; empty: the rows' lines.
    std::string fixedOperation;
    // The lines are the items of four lists in step (PartsList, LabourList,
    // AdvisorList, CodeList), as many as the shortest has, each "CP"
    // without a technician, its description the code in braces; the sales
    // are the lists' sums, the total their sum.
    bool listLines = false;
    // The R.O. date is a month-name text (monthNameDate) and stands for the
    // delivery and last-service dates too.
    bool monthNameDates = false;
    // The model year by the two-digit rule (twoDigitModelYear).
    bool twoDigitModelYears = false;
    // A postal code of three characters gets "00" in front.
    bool shortPostalCodes = false;
    // A known customer's address and first two telephones are written from
    // the file instead of its e-mail.
    bool knownAddressFromFile = false;
    // The inputs whose text "NULL" is an empty value.
    std::vector<ServiceInput> nullWord;
    // The make is a make code: cu146 and oe120 take its name, the make test
    // the code.
    bool makeCodes = false;
    // The telephones also read "NULL" (any case) and "0" as none.
    bool nullTelephones = false;
    // The header takes the salutation (oe153) and the address trimmed and
    // upper-cased, as the new customer does.
    bool headerAsCustomer = false;

    // A second work table of line rows, one per labour operation, searched
    // by line key (LineKey of both tables, compared without trailing
    // blanks): a repair order's lines are every row of its key, in the line
    // table's order. Each is a labour line, its pay type read by its first
    // character; the sales are the sums of the lines' amount texts, and an
    // "I" line keeps the repair order out. Empty: the lines are the first
    // row and its continuation rows.
    std::string lineTable;
    long long lineHeaderRows = 1;
    // The columns of LineKey, TotalSales, PartsSales, LabourSales, Advisor,
    // PayType, Technician, OperationCode and OperationDescription there.
    std::array<int, kServiceInputs> lineColumns{};
    // What the file pickers and the refusals call the two files.
    std::string fileName;      // "R.O. file"
    std::string lineFileName;  // "R.O. line file"
};

// The member of choice 5, `importfile02`, over TRANS02's 41 columns.
const ServiceMember& importfile02Member();
// The member of choice 6, `importfile04`, over the repair orders of TRANS04
// and their line rows in TRANS05.
const ServiceMember& importfile04Member();
// The member of choice 8, `importfile08`, over TRANS09's 43 fields: one
// row and one operation per repair order.
const ServiceMember& importfile08Member();
// The member of choice 7, `importfile06`, over TRANS07's 19 fields: four
// header rows, the lines from lists.
const ServiceMember& importfile06Member();

// What the pipeline reads of the company and the panel.
struct ServiceImportRequest {
    std::string company;         // gcdealercode
    std::string country;         // gccountry
    std::string companyOptions;  // gccompaccessoptions (options 59, 60, 64, 65)
    std::string user;            // the follow-up rows' user
    long long fromRo = 0;        // txt_fromRO, 0: open
    long long toRo = 0;          // txt_toRO, 0: open
    Date today;                  // the day of the records made
    std::string timeOfDay;       // "hh:mm:ss"; empty: the clock's
    // Each repair order that passes the range test: "RECORD: 2:123".
    std::function<void(const std::string&)> record;
    // The change-of-address question (title "Warning", Yes and No, No the
    // default): true for Yes. Asked with no unit of work open and no lock
    // held. Unset: every question is answered No.
    std::function<bool(const std::string& question)> ask;
};

// What a run did.
struct ServiceImportResult {
    long long repairOrders = 0;  // repair orders read in the range
    long long imported = 0;      // written to the history
    long long duplicates = 0;    // fix10
    long long newCustomers = 0;  // "V-" records added
    long long addressChanges = 0;
    long long notImported = 0;   // the mileage bound, make test, known-vehicle filter, internal
    std::vector<std::string> blankVin;  // repair orders without a VIN, skipped
    bool cancelled = false;
    std::string stoppedBecause;  // a fault that stopped the run (repair orders before it stay)
    std::string note() const;
};

// The longest repair-order number a history header holds.
inline constexpr size_t kRoNumberWidth = 7;

// Runs `member` over the loaded work table `work` (and its loaded line
// table `lineRows` for a member with one: indexed by line key once, before
// the first repair order). Each repair order is one
// unit of work, begun once its change of address is answered: its customer,
// staff, codes, lines, header, counters and follow-up land together or not
// at all, so a stop leaves whole repair orders and a rerun counts those in
// as duplicates. Stops between repair orders on the progress's Cancel.
// Throws DbError as the tables do (the repair order in hand undone).
ServiceImportResult runServicePipeline(db::Session& session, const ServiceMember& member,
                                       db::Cursor& work, const ServiceImportRequest& request,
                                       framework::RunProgress& progress,
                                       db::Cursor* lineRows = nullptr);

// A service file imported: loaded into the member's work table (held
// exclusively meanwhile), then run. Nothing is imported when the file has
// bad lines: the structural faults and bad numbers, and repair-order
// numbers in the range longer than seven characters (`staged`). A member
// with a line table takes its second file, `lineFile`, loaded there: both
// files are checked before either is loaded, their bad lines named with
// the file, and a line key that two repair orders in the range carry is a
// bad line naming both. Before that the pair is refused when it was picked
// the wrong way: the same file twice, a first file whose first row has a
// line file's columns (at least those read there, fewer than the
// repair-order file's), or a second file whose first row has not.
struct ServiceFileResult {
    StageResult staged;
    ServiceImportResult imported;
};
ServiceFileResult importServiceFile(db::Session& session, const ServiceMember& member,
                                    const std::filesystem::path& path,
                                    const ServiceImportRequest& request,
                                    framework::RunProgress& progress,
                                    const std::filesystem::path& lineFile = {});

}  // namespace torq::import
