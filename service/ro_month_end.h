// The month end's three passes over the repair-order generations, as one
// headless job for the system month end to call: closed documents out of
// the current tables, closed and posted history into the archive sets of
// their years, and documents filed under the wrong year into their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "service/oe100.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// Receives "Percent complete: " followed by the percentage and "%"
// ("Percent complete: 40%"), with the percentage itself, each time the
// figure changes during the second and third passes: the company's rows
// its walk has read, of every row of the walked table (all companies,
// deleted rows included).
using ProgressText = std::function<void(const std::string& text, int percent)>;
// Asked before each document; true stops the run there.
using StopTest = std::function<bool()>;

struct RoMonthEndResult {
    int closedOut = 0;     // pass 1: current tables to history
    int archived = 0;      // pass 2: history to the archive set of the closing year
    int refiled = 0;       // pass 3: from a set of the wrong year to the document's own
    bool stopped = false;  // `stop` said so before the last pass ended
    // The generations the third pass read, history first.
    std::vector<Generation> generationsRead;
};

// Runs the three passes for the context's company, one document per unit of
// work through the close-out, so that an interrupted run leaves every
// document whole in one generation and a second run carries on where the
// first stopped:
// 1. every closed document ("H") still in the current tables goes to
//    history, one at a time, the current tables searched again from the top
//    after each, until none is left;
// 2. every closed and posted history document whose closing year lies after
//    1990 and before the current year goes to the archive set of that year;
// 3. from the history tables (the current year) back one year at a time
//    through the archive sets, ending at the first set that is missing,
//    every closed and posted document whose closing year is after 1990 and
//    not the year of the tables it is in goes where the placement rule puts
//    it: the set of its own year, or the history tables for the current year
//    and later.
// `stop`, asked before each document, ends the run there: the documents
// moved stay moved and whole. Must be called outside a unit of work (the
// close-out makes archive sets). Throws DbError for table errors; what was
// moved before stays moved.
RoMonthEndResult runRoMonthEnd(db::Session& session, const CloseOutContext& context,
                               const ProgressText& progress = {}, const StopTest& stop = {});

}  // namespace torq::service
