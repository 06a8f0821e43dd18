// The physical inventory of the parts master: initialising a count (tag
// numbers for the parts of a make), the exception list of parts not counted
// in Main, the update that replaces each counted part's stock with its
// count, and the cancel that ends the count. Each pass acts on one
// company's parts and holds that company's cycle lock while it runs.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "shell/company_run_lock.h"

namespace torq::db {
class Session;
class Cursor;
}  // namespace torq::db

namespace torq::parts {

class PhysicalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInventoryInProgress =
    "There is a PHYSICAL INVENTORY currently in PROGRESS\nPlease VERIFY with PARTS MANAGER";
inline constexpr const char* kCycleLocked =
    "A physical inventory pass is running for this company. Please try again when it has "
    "finished.";

// The code of the company's run lock a pass holds.
inline constexpr const char* kCycleCode = "PHY";

// The company's cycle lock, held while it lives. Throws PhysicalError
// (kCycleLocked) when another session holds it.
class CycleLock {
  public:
    CycleLock(db::Session& session, std::string_view company);

  private:
    shell::CompanyRunLock lock_;
};

// Throws PhysicalError (kCycleLocked) while another session holds the
// company's cycle lock; a count entry calls it inside its unit of work.
void refuseWhilePassRuns(db::Session& session, std::string_view company);

// Told as a pass runs: `done` rows of `total`, the rows stored in the parts
// master (every company's and deleted ones included). Initialise tells the
// tag it gives as `done`; update and cancel the rows passed, and once more
// all of them when the pass ends.
using PassProgress = std::function<void(long long done, long long total)>;

// True while any live part of the company has a tag number.
bool inventoryInProgress(db::Session& session, std::string_view company);

// Puts every part of the company whose make is `make` (blank: all) into
// the count: in-count mark "*", the four warehouse states blank and the
// next tag number, 1, 2, 3 … in make and part-number order. Throws
// PhysicalError (kInventoryInProgress) when a count is in progress, before
// anything is written. Returns the parts tagged.
long long initialisePhysical(db::Session& session, std::string_view company, std::string_view make,
                             const PassProgress& progress = {});

// The company's tagged parts not counted in Main, in tag order; without
// `includeNoInventory` only those with a Main on hand.
std::vector<std::string> exceptionParts(db::Session& session, std::string_view company,
                                        bool includeNoInventory);

// Updates every part of the company in the count and not yet updated in
// all four warehouses, of make `make` (blank: all): layer 1 takes the
// counted total at the average layer cost, layers 2 to 5 are emptied, each
// warehouse's on hand becomes its count, the states become "*", and one
// "PHY" journal row dated `asOf` carries the difference. Parts are
// committed in groups of `group`; an interrupted pass leaves each part
// updated or untouched and a rerun completes the rest. Returns the parts
// updated.
long long updatePhysical(db::Session& session, std::string_view company, std::string_view make,
                         Date asOf, int group = 500, const PassProgress& progress = {});

// Takes every part of the company out of the count: mark and states blank,
// count slots and tag number 0. Stock and journal stay.
void cancelPhysical(db::Session& session, std::string_view company,
                    const PassProgress& progress = {});

// The counted quantity of warehouse `w` (0 Main, 1 to 3 the alternates) of
// the part row: the slot its state names, 0 for a blank state.
long long countedQuantity(const db::Cursor& part, int w);

}  // namespace torq::parts
