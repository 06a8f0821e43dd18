// The file of sold vehicles: one tab-separated line for each vehicle of each
// delivered deal of the company (the deal's vehicle and up to three further
// ones), written with the deal records it lacked in one unit of work; and
// the export mark that keeps a written deal out of later files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::import {

// The columns of a line.
inline constexpr int kSoldColumns = 37;

struct SoldExportRequest {
    std::filesystem::path file;
    std::string company;  // gcdealercode
    // The range of delivery dates, both ends included; an empty end sets no
    // bound. Both empty: no range.
    Date from, to;
    bool ranged() const { return !from.isEmpty() || !to.isEmpty(); }
    // "Percent complete: n%" as the walk goes on, each figure once.
    std::function<void(const std::string&)> progress;
    // Runs inside the unit after each deal's lines are written, with the
    // deal's cu001 record number (a test's stop).
    std::function<void(long long recno)> afterDeal;
    // Runs inside the unit once the file is closed and the missing deal
    // records are made, before they are committed and the file renamed (a
    // test's stop).
    std::function<void()> beforeCommit;
    // The run's progress window: told the records walked, with the
    // percentage as its words; its Cancel, until the commit, leaves nothing
    // made and no file (RunStopped).
    framework::RunProgress* run = nullptr;
};

// A deal the export passed over: its VIN and customer number (trimmed) and
// why.
struct PassedOverDeal {
    std::string vin, customer, reason;
    friend bool operator==(const PassedOverDeal&, const PassedOverDeal&) = default;
};

struct SoldExportResult {
    // Why nothing was done (the file exists already, naming it); empty when
    // the file was written.
    std::string refusal;
    long long lines = 0;
    long long deals = 0;
    // The deal records appended (one another user made meanwhile is taken,
    // not counted).
    long long createdCu002 = 0, createdCu003 = 0;
    // The deals left out of the file, in walk order: a deal whose missing
    // deal record cannot be made because a deleted row of that customer
    // still holds its key (the unique tag refuses a second row).
    std::vector<PassedOverDeal> passedOver;
    // Without a range: the cu002 record numbers of the deals written, each
    // once, for markExportedDeals. With a range: empty.
    std::vector<long long> written;
    bool exported() const { return refusal.empty(); }
};

// Walks the company's cu001 records in VIN order (CU001A). A deal is a live
// record whose cu188 is set and, without a range, whose cu1k4 is set and
// whose cu002 export mark cu2g2 is not; with a range, whose delivery date
// cu160 lies in it (an empty date passes a range without a start). Each
// delivered deal that passes the first tests gets its missing cu002 and cu003
// rows (company and customer number only), marked or not. Each deal gives
// a line for its own vehicle and one for each further VIN of cu002 (cu241,
// cu243, cu245) that is not blank and differs from cu101, with the columns:
// linked code, customer number, VIN, stock number, year, make, model, type,
// manufacturer, series, class (the three before it from cu003, for a
// further vehicle blank but for the class of cu002), service, delivery and
// deal dates, first name, initial, last name, company, two address lines,
// city, province, country, postal code, payment method, deal kind, make and
// model type, amounts cu189, cu1e0, cu1c3, selling price, e-mail, sex,
// birth date, sales manager and two salespeople; each text cut to its
// column's width. The linked code is the cu101 of the company's first
// record whose customer number is the first 17 characters of the deal's
// cu1a0, when it begins with "." (none for a blank cu1a0). The created rows
// and the file land together (the file under a temporary name, renamed
// once the rows are committed) or not at all. A deal whose cu002 or cu003
// row is missing while a deleted row of its customer holds the key is
// passed over (listed in `passedOver`, nothing written or made for it);
// every other deal is written. An existing file is refused
// and nothing happens. Throws DbError as the tables do (another user's
// lock on a row to create included), text::TextError or std::runtime_error
// when the file cannot be written, framework::RunStopped when the request's
// run was cancelled before the commit (nothing made, no file).
SoldExportResult exportSoldVehicles(db::Session& session, const SoldExportRequest& request);

// Sets the export mark cu2g2 in the cu002 rows `cu002Recnos` in one unit of
// work (each under its lock; DbError 109 while another user holds one, and
// nothing is marked). Returns the rows marked.
long long markExportedDeals(db::Session& session, std::vector<long long> cu002Recnos);

}  // namespace torq::import
