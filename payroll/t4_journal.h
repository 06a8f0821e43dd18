// The T4 journal of a calendar year (`misc/py830`): every T4 with amounts as
// a fixed-pitch detail line under a four-line heading, 33 details a page,
// and the count with the seven column totals at the end. Reads only.
#pragma once

#include <string>
#include <vector>

#include "payroll/register_print.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

struct T4JournalRequest {
    std::string company;  // gcdealercode
    int year = 0;
    // Lists the employees left off the remittance form (`py1g0`) too.
    bool includeNonPayroll = false;
};

// The width of a journal line (`col1` is C(132); 118 characters are used).
inline constexpr int kT4JournalWidth = 132;

// The lines of the journal with their pages, in order: a heading block at
// the start of each page, one detail line a listed T4 (employee number,
// name cut at 20, S.I.N. as stored, the federal employment income, CPP,
// QPP, EI, commission, federal and provincial tax) and the totals block
// after the last detail. Empty when no T4 is listed. An employee no longer
// on file is listed with a blank name and S.I.N.
std::vector<RegisterLine> t4JournalLines(db::Session& session, const T4JournalRequest& request);

}  // namespace torq::payroll
