// Year codes and the field-name rule of the account record.
#include "ledger/fiscal_year.h"

#include <stdexcept>

namespace torq::ledger {
namespace {

// Turns a fiscal year, and where needed a period, into the names of the tables and fields that
// hold its figures. What differs by year is mostly kept as one row of `kYears`, which `fieldsOf`
// looks up; a base number from that row plus the period goes through `letteredField` to become a
// name. The check helpers run before a name is built, because a wrong year or period would
// otherwise yield a valid name that belongs to other data. Nothing here opens a table or keeps
// changing state.
struct YearFields {
    FiscalYear year;
    const char* code;
    int offset;
    const char* table;
    const char* prefix;
    int periodBase;  // period p is field number base + p
    int budgetBase;
    int broughtForward;  // -1: none
};

// The brought-forward number equals the period base for CY, 2X, 3X and 4X, but not for LY: its
// base 16 is already CY's period 12, so its value has number 55.
constexpr YearFields kYears[] = {
    {FiscalYear::Current, "CY", 0, "gl003", "gl3", 4, 28, 4},
    {FiscalYear::Previous, "LY", -1, "gl004", "gl4", 16, 40, 55},
    {FiscalYear::SecondBack, "2X", -2, "gl004x2", "gl4", 61, 73, 61},
    {FiscalYear::ThirdBack, "3X", -3, "gl004x3", "gl4", 86, 98, 86},
    {FiscalYear::FourthBack, "4X", -4, "gl004x4", "gl4", 111, 123, 111},
    {FiscalYear::Future, "FY", 1, "gl007", "gl7", -1, -1, -1},
};

const YearFields& fieldsOf(FiscalYear year) {
    for (const YearFields& y : kYears)
        if (y.year == year) return y;
    throw std::invalid_argument("unknown fiscal year");
}

// Keeps a period inside its own year's block of fields. CY period 13 would be 4 + 13 = 17, which
// is LY's period 1.
void checkPeriod(int period) {
    if (period < 1 || period > 12)
        throw std::out_of_range("fiscal period " + std::to_string(period) + " is not 1 to 12");
}

// Tests `periodBase` on behalf of all three number columns, so a year must have either all of them
// or none. `what` completes the error text, as in "year FY has no budgets".
const YearFields& withTotals(FiscalYear year, const char* what) {
    const YearFields& y = fieldsOf(year);
    if (y.periodBase < 0)
        throw std::invalid_argument(std::string("year ") + y.code + " has no " + what);
    return y;
}

// CY and the prior posting years LY, 2X and 3X.
void checkPostingAccountYear(FiscalYear year, const char* what) {
    // 4X is refused here although `withTotals` accepts it: it has totals and budgets, but no
    // counter, lock or closed flags.
    if (year == FiscalYear::Future || year == FiscalYear::FourthBack)
        throw std::invalid_argument(std::string("year ") + fieldsOf(year).code + " has no " + what);
}

}  // namespace

std::string_view fiscalYearCode(FiscalYear year) {
    return fieldsOf(year).code;
}

std::optional<FiscalYear> fiscalYearFromCode(std::string_view code) {
    for (const YearFields& y : kYears)
        if (code == y.code) return y.year;
    return std::nullopt;
}

bool isPostingYear(FiscalYear year) {
    return year != FiscalYear::FourthBack;
}

bool isPriorYear(FiscalYear year) {
    return fieldsOf(year).offset < 0;
}

int yearOffset(FiscalYear year) {
    return fieldsOf(year).offset;
}

std::string journalTable(FiscalYear year) {
    return fieldsOf(year).table;
}

const std::vector<std::string>& keptJournalTables() {
    // Written out because the tables from gl004x5 on have no `FiscalYear` value to look up.
    static const std::vector<std::string> tables = {"gl003",   "gl004",   "gl004x2", "gl004x3",
                                                    "gl004x4", "gl004x5", "gl004x6", "gl004x7",
                                                    "gl004x8", "gl004x9"};
    return tables;
}

std::string journalField(FiscalYear year, int n) {
    if (n < 0 || n > 20) throw std::out_of_range("journal field " + std::to_string(n));
    return letteredField(fieldsOf(year).prefix, n);
}

std::string letteredField(std::string_view prefix, int number) {
    // 359 is the last number the rule can name: (359 - 100) / 10 = 25 gives 'z', and 360 would run
    // past the alphabet.
    if (number < 0 || number > 359)
        throw std::out_of_range("field number " + std::to_string(number));
    std::string name(prefix);
    if (number < 100) {
        name += static_cast<char>('0' + number / 10);
    } else {
        // For 123, 23 / 10 = 2 gives 'c' and the last digit is 3, so the ending is "c3".
        name += static_cast<char>('a' + (number - 100) / 10);
    }
    name += static_cast<char>('0' + number % 10);
    return name;
}

std::string accountField(int number) {
    return letteredField("gl1", number);
}

std::string periodTotalField(FiscalYear year, int period) {
    const YearFields& y = withTotals(year, "period totals");
    checkPeriod(period);
    return accountField(y.periodBase + period);
}

std::string budgetField(FiscalYear year, int period) {
    const YearFields& y = withTotals(year, "budgets");
    checkPeriod(period);
    // A year's block may cross from digits to letters: 3X period 1 is 98 + 1 = 99, "gl199", and
    // period 2 is 100, "gl1a0".
    return accountField(y.budgetBase + period);
}

std::string broughtForwardField(FiscalYear year) {
    return accountField(withTotals(year, "brought-forward value").broughtForward);
}

std::vector<std::string> laterBroughtForwardFields(FiscalYear year) {
    static const FiscalYear kNewerFirst[] = {FiscalYear::Current, FiscalYear::Previous,
                                             FiscalYear::SecondBack, FiscalYear::ThirdBack};
    std::vector<std::string> out;
    if (!isPriorYear(year)) return out;
    // Walks from the newest year back and stops at `year` itself; inserting at the front turns the
    // result oldest first. For 2X, CY gives gl104, LY puts gl155 before it, and 2X ends the loop.
    // 4X is not in the list, so all four are taken.
    for (FiscalYear later : kNewerFirst) {
        if (fieldsOf(later).offset <= fieldsOf(year).offset) break;
        out.insert(out.begin(), broughtForwardField(later));
    }
    return out;
}

std::string lineCounterField(FiscalYear year) {
    checkPostingAccountYear(year, "line counter");
    return year == FiscalYear::Current ? "gl153" : "gl154";
}

std::string postingLockField(FiscalYear year) {
    checkPostingAccountYear(year, "posting lock");
    return year == FiscalYear::Current ? "gl1d9" : "gl1e0";
}

std::string closedFlagField(FiscalYear year, int period) {
    checkPostingAccountYear(year, "closed periods");
    checkPeriod(period);
    // The prior years share the second dozen of flags: period 3 of LY, 2X or 3X is 12 + 3 = 15,
    // "gl815".
    return letteredField("gl8", year == FiscalYear::Current ? period : 12 + period);
}

FiscalYear olderYear(FiscalYear year) {
    switch (year) {
        case FiscalYear::Current:
            return FiscalYear::Previous;
        case FiscalYear::Previous:
            return FiscalYear::SecondBack;
        case FiscalYear::SecondBack:
            return FiscalYear::ThirdBack;
        // 4X returns itself, so a loop stepping back through the years must stop there by its own
        // test.
        default:
            return FiscalYear::FourthBack;
    }
}

}  // namespace torq::ledger
