// The commission journal `clear_journal`: after a first printing of the
// commission report, clears the deal commission rows it listed and posts
// the commissions of the "From Other" rows it listed to the ledger as one
// batch (a debit per row on the commission expense account gl515, one
// credit of the total on the commission payable account gl514), marking
// those rows posted and cleared. One unit of work: the batch number, the
// lines, the totals and the marks land together or not at all.
#pragma once

#include <string>

#include "customers/commission_report.h"
#include "ledger/journal_host.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct CommissionJournal {
    std::string company;  // gcdealercode
    std::string userId;   // gcid: gl319 of the lines
    int period = 1;       // the chosen fiscal period, 1 to 12
    bool previousYear = false;
    Date end;  // the report's "To" date, the date of every line; today when empty
    Date today = Date::today();
};

// The journal run over what the report listed, the rows taken by their
// record numbers. Before anything is written it refuses, with the messages
// and nothing drawn, when: the integration is off (de1g9, gl502, gl514 or
// gl515 missing), the period is closed, or gl515 or gl514 is not in the
// chart or locked for the period. Inside the unit each listed row is read
// again and taken only while it is still the company's row of the same
// person and commission, not void, not cleared and, for a "From Other" row,
// unposted; one changed or taken by another run since waits for the next
// report. Then: the batch number from counter "002" (drawn even when no
// line is written), the lines through post_gl_batch with every check on
// and the balance too, the cleared mark on the deal rows and the posted and
// cleared marks on the other rows. `documents` lists the rows marked.
ledger::JournalPostingResult clear_journal(db::Session& session,
                                           const customers::CommissionListing& listed,
                                           const CommissionJournal& run);

}  // namespace torq::payables
