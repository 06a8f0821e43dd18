// The year-end rollover `GL_YR`, which moves the company's ledger from one
// fiscal year into the next, and its reversal, which gives the last one back
// as far as the data allow. Both are headless: the month-end and the
// year-end screens ask their questions first and show what comes back.
#pragma once

#include "ledger/period_end.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Closes fiscal year `fiscalYear` of context.company, which must be the
// current one (de001.de1g7), as one unit of work that lands whole or not at
// all (a crash leaves the ledger as it was):
// - the journal tables gl003, gl004, gl004x2 .. gl004x9 and gl007 are held
//   exclusively from before the first read until the unit ends, and the
//   database's write lock is taken when the unit starts;
// - the fiscal year goes up by one and the period gl501 to 1;
// - the company's lines move one journal table back (those of gl004x9 are
//   dropped), gl003's into gl004, where each income and expense account with
//   a net for the year gets a closing line ("***", "YEAR-END PROCEDURE",
//   "AUTO", period 12, its raised gl153 as sequence, minus the net) and the
//   retained-earnings account one with 99999 and the net;
// - every account's five years of brought-forward values, period totals,
//   budgets, line counters and posting locks move one year back (the
//   current budgets stay); balance accounts carry their closing balance,
//   income and expense accounts none, and the retained-earnings account
//   also the year's net;
// - the company's currency rates move one year back, the current year
//   taking cr102; its suppliers' su167 goes to 0; its "TY" statistics move
//   to "LY" (a "TY" row without its "LY" row gets one) and are zeroed;
// - the company's future-year lines of gl007 move into gl003 with the
//   account's next sequence and into its period totals (an account the
//   company lacks takes the next sequence among its gl003 lines and no
//   total);
// - the period-closed flags of gl008 move to the previous year; the current
//   year's are cleared.
// Other companies' rows stay as they are. Refused with nothing changed:
// a user without the right (accessDeniedMessage), a year that is not the
// current one (yearAlreadyClosedMessage), a journal table another user or
// screen has open (tableInUseMessage, every table released at once), no
// integration record, a blank retained-earnings account or one missing
// from gl001 (retainedEarningsMissingMessage). context.progress gets the
// percentage before each account. Must be called outside a unit of work
// (DbError 2052); throws DbError for table errors after rolling back.
PeriodEndResult gl_yr(db::Session& session, const PeriodEndContext& context, int fiscalYear);

// Reopens fiscal year `fiscalYear`, the one the last rollover closed
// (de1g7 must be `fiscalYear` + 1), as one unit of work held like the
// rollover's; only for "SUPERVISOR" (accessDeniedMessage otherwise) and only
// while gl003 holds no row at all (deleted and other companies' rows
// count), which is tested again inside the unit (reversalRefusedMessage).
// The fiscal year goes down by one, the period to 1; the company's lines
// move one table towards the present (gl004's into gl003, and gl004x9 is
// left without the company's lines); the rollover's closing lines are
// dropped instead of coming back into gl003; the year
// groups of gl001 move one year towards the present; the fourth year back,
// whose values the rollover dropped, is recounted from the lines of
// gl004x4 (its budgets are 0) with the brought-forward value that keeps
// the chain to the third year back; gl153 takes gl154 and gl154 the
// account's highest sequence in gl004, gl004x2 and gl004x3 (99999 left
// out), so later postings do not reuse numbers; the posting locks stay.
// Currency rates move towards the present, the four-back rates taking
// cr102; su167 goes to 0; "LY" statistics move back to "TY" and are
// zeroed; the previous year's closed flags become the current ones and the
// previous ones are all set. Refusals as for gl_yr.
PeriodEndResult gl_yr_reverse(db::Session& session, const PeriodEndContext& context,
                              int fiscalYear);

// "THE YEAR-END PROCEDURE CAN'T BE REVERSED" with the reason on a second
// line: transactions exist in the new year, or the year given is not the
// one the last rollover closed.
LedgerMessage reversalRefusedMessage(bool linesInNewYear, int fiscalYear);

}  // namespace torq::ledger
