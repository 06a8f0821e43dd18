// The close-out `oe100`: moves one repair order, its header and every labour,
// parts and product line, from one generation of the repair-order tables to
// the next in one unit of work. The closing, the journal and the month end
// call it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "service/ro_generations.h"

namespace torq::db {
class Session;
}

namespace torq::service {

class RepairOrderStore;

struct CloseOutContext {
    std::string company;  // the connected company's code (`gcdealercode`)
    int currentYear = 0;  // the calendar year of today's date
};

enum class CloseOutOutcome {
    Moved,     // the document is in the target tables and gone from the source
    NotFound,  // the document is not (or no longer) in the source tables: nothing moved
    BadYear,   // the year is neither 0 nor an archive year: nothing moved
};

struct CloseOutResult {
    CloseOutOutcome outcome = CloseOutOutcome::NotFound;
    std::string message;  // why nothing moved; empty when moved
    Generation from;
    Generation to;
    int linesMoved = 0;  // labour, parts and product lines together
};

// Closes out documents one after another, keeping the tables it has opened
// open between calls (the month end's passes move thousands).
class CloseOut {
  public:
    CloseOut(db::Session& session, CloseOutContext context);
    ~CloseOut();
    CloseOut(const CloseOut&) = delete;
    CloseOut& operator=(const CloseOut&) = delete;

    // `oe100` with document number `number` (zero-filled as typed numbers
    // are) and `year`: 0 moves the document from the current tables to the
    // history tables; a year from 1991 to the year before the current one
    // moves it from `source` (the history tables unless told) into that
    // year's archive set, which is created first, from the layouts of the
    // history twins, when it is missing. Any other year is BadYear.
    //
    // The move is one unit of work (the caller's when one is open; an
    // archive set that must be created needs none open, DbError 2052): the
    // header's row lock is taken first (waiting as marlock does), the header
    // read again, every field of the header and of each line appended to the
    // target tables unchanged, and the source rows marked deleted with their
    // company code blanked. A crash leaves the document whole in the source
    // or whole in the target. Two callers moving one document move it once:
    // the second finds it gone (NotFound). Throws DbError for table errors
    // (109 when another user holds the header past the wait, 1884 when the
    // target already holds the number), after undoing its own unit.
    CloseOutResult run(std::string_view number, int year,
                       Generation source = Generation::history());

    // The same move between two named generations (the month end's third
    // pass moves from one archive set to another, or back to history).
    CloseOutResult move(std::string_view number, Generation from, Generation to);

  private:
    RepairOrderStore& store(const Generation& generation);

    db::Session& session_;
    CloseOutContext context_;
    std::map<std::string, std::unique_ptr<RepairOrderStore>> stores_;
};

// One close-out with tables of its own: CloseOut(session, context).run(...).
CloseOutResult oe100(db::Session& session, const CloseOutContext& context, std::string_view number,
                     int year, Generation source = Generation::history());

}  // namespace torq::service
