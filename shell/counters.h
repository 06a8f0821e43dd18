// Document counters `bc001`: one row per company and counter code holding the
// last number handed out, and `draw_counter`, the one rule by which every
// screen takes its next customer, batch, document, receipt, payroll or
// cheque number and its sync ids, with each code's first number and wrap.
#pragma once

#include <string_view>

namespace torq::db {
class Catalogue;
class Session;
struct CounterRow;
}  // namespace torq::db

namespace torq::shell {

// Declares `bc001` in the company database: `bc100` company C(5), `bc101`
// counter code C(3), `bc102` last number N(10); order 1 `BC001A` = company +
// code, unique, so two workstations never create a company's row twice.
void declareCounterTables(db::Catalogue& catalogue);

// The `bc001` row of a company's counter `code` as the table engine's counter
// primitive finds it: company padded to 5 and code to 3 characters, the two
// together the key of tag `BC001A`, the number in `bc102`. For rules that
// move a counter otherwise than by a draw (db::changeCounter, readCounter).
db::CounterRow counterRow(std::string_view company, std::string_view code);

// Which screen draws. Only the G/L batch number "002" cares: after 999999
// the journal entry and the payroll register update are handed 10000, every
// other poster 10001.
enum class Drawer { OtherScreen, JournalEntry, PayrollRegisterUpdate };

// The rule of one counter code. `maximum` 0 means no maximum: the number
// only grows. When `bc102` equals the maximum it is set to `restart`, which
// is then handed out itself when `restartHandedOut`, else raised by one.
struct CounterRule {
    long long first = 1;
    long long maximum = 0;
    long long restart = 0;
    bool restartHandedOut = false;
};

// The rule of a code ("001" ... "025") for a drawer. "017" numbers the
// invoice journals (10000 to 99999, then 10000 again). Throws
// std::invalid_argument for a code that no screen draws: an unknown code,
// and "023", the next cheque number, which is set after printing instead
// (chequeCounter, setChequeCounter).
CounterRule counterRule(std::string_view code, Drawer drawer = Drawer::OtherScreen);

// Draws the next number of the company's counter `code` (three digits) and
// returns it; the caller formats it (zero-filled, "REC#" ...). A missing row
// is created holding the first number, which is handed out. Inside the
// session's open unit of work the draw belongs to it, so a unit rolled back
// gives its numbers back; outside one it is committed at once. Throws
// std::invalid_argument as counterRule, and db::DbError as
// db::changeCounter (108 database busy, 109 row held by another user).
long long draw_counter(db::Session& session, std::string_view company, std::string_view code,
                       Drawer drawer = Drawer::OtherScreen);
// The same with an explicit rule, for a caller whose code is not in the table.
long long draw_counter(db::Session& session, std::string_view company, std::string_view code,
                       const CounterRule& rule);

// The number the next draw would hand out, without drawing it: the first
// number when the row is missing. Another user may draw it first.
long long nextCounterNumber(db::Session& session, std::string_view company, std::string_view code,
                            Drawer drawer = Drawer::OtherScreen);

// Give-back on the void of a receivable ("009") or payable ("011") document:
// when `number` is the last one handed out the counter is lowered by one so
// that it is handed out again, and true is returned; otherwise (an older
// number, or no row) nothing changes. Throws std::invalid_argument for
// another code.
bool giveBackCounter(db::Session& session, std::string_view company, std::string_view code,
                     long long number);

// The cheque counter "023" holds the next cheque number to print: the first
// cheque number a cheque screen shows, the row created at 1 when missing.
long long chequeCounter(db::Session& session, std::string_view company);
// After a print run with at least one cheque printed: the next cheque number
// becomes the last printed number plus one, forward or back.
void setChequeCounter(db::Session& session, std::string_view company, long long lastPrinted);
// After the register update of printed cheques: the next cheque number
// becomes `highestEntered` + 1 when that is above what the counter holds
// (a missing row is made with it); it is never lowered. Returns the
// counter's number afterwards.
long long raiseChequeCounter(db::Session& session, std::string_view company,
                             long long highestEntered);

}  // namespace torq::shell
