// The value sources of a manufacturer statement: the balance, the period
// and year-to-date amounts of a ledger account found by its maker account
// code, a statistic of the period and its year to date, and the department
// totals, percentages, per-unit values and ratios worked out on the
// statement's grid. One implementation, with the generic program's way of
// matching accounts as a variant.
//
// The company's accounts are read once into an index by account code and
// by maker account code (`gl1d6`), so that no source scans the chart.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/value/value.h"
#include "statements/statistics_record.h"

namespace torq::db {
class Session;
}

namespace torq::statements {

// One ledger account as the sources read it.
struct LedgerAccount {
    std::string code;                  // gl101, without trailing blanks
    std::string statementCode;         // gl1d6, without trailing blanks
    std::string type;                  // gl103, without trailing blanks
    Decimal broughtForward;            // gl104, this fiscal year
    Decimal lastBroughtForward;        // gl155, the last fiscal year
    std::array<Decimal, 12> thisYear;  // gl105 .. gl116
    std::array<Decimal, 12> lastYear;  // gl117 .. gl128
};

// The company's accounts not marked deleted, in account code order.
class AccountIndex {
  public:
    explicit AccountIndex(std::vector<LedgerAccount> accounts);
    // Reads the company's accounts of gl001 once. Throws DbError.
    static AccountIndex read(db::Session& session, const std::string& company);

    // The account of a code (trailing blanks aside), or null.
    const LedgerAccount* byCode(std::string_view code) const;
    // The first account in code order whose maker account code is `code`,
    // or null.
    const LedgerAccount* firstByStatementCode(std::string_view code) const;
    // Every account whose code or maker account code is `code`, each once,
    // in code order.
    std::vector<const LedgerAccount*> matching(std::string_view code) const;
    // Every account, in code order.
    const std::vector<LedgerAccount>& all() const { return accounts_; }

  private:
    std::vector<LedgerAccount> accounts_;
    std::unordered_map<std::string, size_t> byCode_;
    std::unordered_map<std::string, std::vector<size_t>> byStatementCode_;
};

// The statement grid in memory: pages 1 to 4, lines 101 to 199, columns a
// to j; every cell starts at 0.
class GridFigures {
  public:
    static constexpr int kFirstLine = 101, kLastLine = 199;
    // The cell; std::out_of_range for a page, line or column outside the grid.
    Decimal& cell(int page, int line, char column);
    const Decimal& cell(int page, int line, char column) const;

  private:
    std::array<std::array<std::array<Decimal, 10>, kLastLine - kFirstLine + 1>, 4> cells_{};
};

// The two results of a source: sr1 and sr2.
struct SourceResult {
    Decimal sr1, sr2;
    friend bool operator==(const SourceResult&, const SourceResult&) = default;
};

// How the ledger sources find accounts: `ByAccount` (KIA, MAZDA, DAEWOO)
// takes the account of the code, else the first whose maker account code it
// is; `Generic` adds every account whose code or maker account code is the
// code, and for a balance a "*" stands for a blank and each department
// letter A to F.
enum class AccountMatching { ByAccount, Generic };

class ValueSources {
  public:
    // `period` 1 to 12, `year` 0 (this fiscal year) or 1 (the last; any
    // other value gives 0 from the ledger sources). `statistics` are the
    // period's figures of the year asked for. The last line of the grid the
    // program uses: 180 (KIA, DAEWOO) or 199.
    ValueSources(const AccountIndex& accounts, PeriodFigures statistics, AccountMatching matching,
                 int period, int year, int lastLine);

    // UPDATE1: the balance at the end of the period (sr1) and at the same
    // period of the year before (sr2, this year only); liabilities and
    // equity with their sign turned.
    SourceResult update1(std::string_view code) const;
    // UPDATE2: the period's amount (sr1) and the year to date with the
    // amount brought forward (sr2); income with its sign turned.
    SourceResult update2(std::string_view code) const;
    // UPDATE3: statistic `number` ("234") of the period (sr1) and its year
    // to date (sr2); 0 for a number that is no statistic.
    SourceResult update3(std::string_view number) const;
    // UPDATE4: line `line`'s department total over page 3 (columns a, c, e,
    // g and b, d, f, h) and page 2 (e, g and f, h).
    SourceResult update4(const GridFigures& grid, int line) const;
    // UPDATE5: on page 2, line b = 100 x a / 102a and d = 100 x c / 102c,
    // to one decimal; a zero divisor leaves the cell.
    void update5(GridFigures& grid, int line) const;
    // UPDATE6a: per unit on the page, d = c / a and h = g / e to whole units.
    void update6a(GridFigures& grid, int page, int line) const;
    // UPDATE6b: ratio on the page, d = 100 x c / b and h = 100 x g / f to
    // one decimal.
    void update6b(GridFigures& grid, int page, int line) const;

    // The period's statistics the sources were given, and the last line of
    // the program's grid.
    const PeriodFigures& statistics() const { return statistics_; }
    int lastLine() const { return lastLine_; }
    // The company's accounts, the period and the year the sources read.
    const AccountIndex& accounts() const { return accounts_; }
    int period() const { return period_; }
    int year() const { return year_; }
    // The company's fiscal year-end month (`de1g6`, 12 unless set), which
    // puts a balance sheet's fiscal periods on their calendar months.
    int yearEndMonth() const { return yearEndMonth_; }
    void setYearEndMonth(int month) { yearEndMonth_ = month; }

  private:
    std::vector<const LedgerAccount*> accountsOf(std::string_view code, bool balance) const;

    const AccountIndex& accounts_;
    PeriodFigures statistics_;
    AccountMatching matching_;
    int period_, year_, lastLine_;
    int yearEndMonth_ = 12;
};

// The quotient taken first, then multiplied by `factor`, to `decimals`
// with halves away from zero; nullopt for a zero divisor.
std::optional<Decimal> statementQuotient(const Decimal& dividend, const Decimal& divisor,
                                         int factor, int decimals);

}  // namespace torq::statements
