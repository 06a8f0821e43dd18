// The fiscal years of the ledger: the year codes "CY", "LY", "2X", "3X", "4X"
// and "FY", the journal table and account fields each selects, and the
// field-name rule for period totals, budgets and brought-forward values.
// (The calendar months of the periods are shell::FiscalCalendar's.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::ledger {

// A fiscal year relative to the current one (`de001.de1g7`). Postings go
// into CY, LY, 2X, 3X and FY; 4X, the fourth year back, is read by the
// reports, the account master and the verification, and nothing posts into it.
enum class FiscalYear { Current, Previous, SecondBack, ThirdBack, FourthBack, Future };

// "CY", "LY", "2X", "3X", "4X", "FY".
std::string_view fiscalYearCode(FiscalYear year);
// The year of a code, compared exactly; none for any other text.
std::optional<FiscalYear> fiscalYearFromCode(std::string_view code);
// True for CY, LY, 2X, 3X and FY.
bool isPostingYear(FiscalYear year);
// True for LY, 2X, 3X (and 4X): years before the current one.
bool isPriorYear(FiscalYear year);
// Calendar years from the current fiscal year: CY 0, LY -1, 2X -2, 3X -3,
// 4X -4, FY +1.
int yearOffset(FiscalYear year);
// The next older year the account record keeps: CY gives LY, LY 2X, 2X 3X,
// and 3X, 4X and FY give 4X (no older year is stored).
FiscalYear olderYear(FiscalYear year);

// The journal-line table of a year: "gl003", "gl004", "gl004x2", "gl004x3",
// "gl004x4", "gl007".
std::string journalTable(FiscalYear year);
// The ten kept years' journal tables, newest first: "gl003", "gl004",
// "gl004x2" to "gl004x9" (gl007, the future year, is not among them).
const std::vector<std::string>& keptJournalTables();
// Field `n` (0 to 20) of the year's journal table: the gl003 layout under
// the table's prefix ("gl3", "gl4", "gl7"), so journalField(Future, 7) is
// "gl707". Throws std::out_of_range for n outside 0..20.
std::string journalField(FiscalYear year, int n);

// Names "gl1" fields by number: numbers 0 to 99 as two digits, from 100 on
// with a letter in the second-to-last position (100 "a0", 110 "b0" ...), so
// accountField(161) is "gl1g1". Throws std::out_of_range outside 0..359.
std::string accountField(int number);
// The same rule for any three-letter prefix ("gl5" for the integration
// record: letteredField("gl5", 158) is "gl5f8").
std::string letteredField(std::string_view prefix, int number);

// The period-total field of period 1 to 12 in `gl001`: CY gl105-gl116, LY
// gl117-gl128, 2X gl162-gl173, 3X gl187-gl198, 4X gl1b2-gl1c3. A period
// outside 1..12 throws std::out_of_range (never another year's field); FY,
// which has no totals, throws std::invalid_argument.
std::string periodTotalField(FiscalYear year, int period);
// The budget field of period 1 to 12: CY gl129-gl140, LY gl141-gl152, 2X
// gl174-gl185, 3X gl199 and gl1a0-gl1b0, 4X gl1c4-gl1d5. Errors as above.
std::string budgetField(FiscalYear year, int period);
// The balance brought forward: CY gl104, LY gl155, 2X gl161, 3X gl186, 4X
// gl1b1. FY throws std::invalid_argument.
std::string broughtForwardField(FiscalYear year);
// The brought-forward fields of every year after `year` up to the current
// one, oldest first: LY {gl104}; 2X {gl155, gl104}; 3X {gl161, gl155, gl104};
// 4X {gl186, gl161, gl155, gl104}; empty for CY and FY. A posting into an
// earlier year moves these.
std::vector<std::string> laterBroughtForwardFields(FiscalYear year);
// The account's line counter of the year: CY gl153, LY, 2X and 3X gl154.
// 4X and FY throw std::invalid_argument.
std::string lineCounterField(FiscalYear year);
// The account's posting-lock period: CY gl1d9, LY, 2X and 3X gl1e0. 4X and
// FY throw std::invalid_argument.
std::string postingLockField(FiscalYear year);
// The `gl008` flag closing period 1 to 12: CY gl801-gl812, LY, 2X and 3X the
// previous year's gl813-gl824. A period outside 1..12 throws
// std::out_of_range; 4X and FY (never closed) throw std::invalid_argument.
std::string closedFlagField(FiscalYear year, int period);

}  // namespace torq::ledger
