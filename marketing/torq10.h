// The sales letter run recorder torq10: after a sales follow-up letter run
// the user agreed to record, each letter of the run's selection leaves its
// sales journal row, its label row and its history row, the rows the sales
// journal and the salesperson contact report read.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// What the sales letters form hands the recorder.
struct SalesLetterRecording {
    std::string company;
    std::string user;
    bool journal = false;  // "1 " journal rows
    bool labels = false;   // "1 " label rows
    std::string code;      // the template's letter code
    std::string vin;       // one VIN, or blank
    Date from, to;         // empty: the current month's first and last day
    std::string salesperson;
    Date today;  // empty: today
};

// Records the letters of the selection the sales letters had
// (forEachSalesLetterRecord, every customer type): for each record, with
// `journal` a journal row of type "1 " (jr105 the letter code, jr109 the
// customer number), with `labels` a label row of type "1 ", and with either
// a history row "LET" (hi107 the letter code, hi132 the description of the
// code's first template in le002, the run's day as event and processing
// date), each carrying the user. All in one unit of work: the run is
// recorded whole or not at all (the session's open unit when there is one).
// Returns the letters recorded. Throws DbError.
long long torq10(db::Session& session, const SalesLetterRecording& recording);

}  // namespace torq::marketing
