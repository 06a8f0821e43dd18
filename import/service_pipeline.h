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
    Advisor, Technician, OperationCode, OperationDescription,
    Count
};
inline constexpr size_t kServiceInputs = size_t(ServiceInput::Count);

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
};

// The member of choice 5, `importfile02`, over TRANS02's 41 columns.
const ServiceMember& importfile02Member();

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

// Runs `member` over the loaded work table `work`. Each repair order is one
// unit of work, begun once its change of address is answered: its customer,
// staff, codes, lines, header, counters and follow-up land together or not
// at all, so a stop leaves whole repair orders and a rerun counts those in
// as duplicates. Stops between repair orders on the progress's Cancel.
// Throws DbError as the tables do (the repair order in hand undone).
ServiceImportResult runServicePipeline(db::Session& session, const ServiceMember& member,
                                       db::Cursor& work, const ServiceImportRequest& request,
                                       framework::RunProgress& progress);

// A service file imported: loaded into the member's work table (held
// exclusively meanwhile), then run. Nothing is imported when the file has
// bad lines: the structural faults and bad numbers, and repair-order
// numbers in the range longer than seven characters (`staged`).
struct ServiceFileResult {
    StageResult staged;
    ServiceImportResult imported;
};
ServiceFileResult importServiceFile(db::Session& session, const ServiceMember& member,
                                    const std::filesystem::path& path,
                                    const ServiceImportRequest& request,
                                    framework::RunProgress& progress);

}  // namespace torq::import
