// The value sources of a manufacturer statement over the account index, the
// period's statistics and the grid in memory.
#include "statements/value_sources.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "ledger/fiscal_year.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::statements {

namespace {

using utf8::trimRight;

// A code as the look-up compares it: brought to eight characters, trailing
// blanks aside.
std::string keyOf(std::string_view code) {
    return std::string(trimRight(code.substr(0, std::min<size_t>(code.size(), 8))));
}

bool turnedForBalance(const std::string& type) {
    return type == "CURRENT LIABILITIES" || type == "LONG TERM LIABILITIES" ||
           type == "OTHER NON-CURRENT LIABILITIES" || type == "SHAREHOLDER'S EQUITY";
}

Decimal sumTo(const Decimal& start, const std::array<Decimal, 12>& periods, int period) {
    Decimal sum = start;
    for (int p = 1; p <= period && p <= 12; ++p) sum += periods[size_t(p - 1)];
    return sum;
}

int columnIndex(char column) {
    if (column < 'a' || column > 'j') throw std::out_of_range("no grid column");
    return column - 'a';
}

}  // namespace

AccountIndex::AccountIndex(std::vector<LedgerAccount> accounts) : accounts_(std::move(accounts)) {
    std::stable_sort(
        accounts_.begin(), accounts_.end(),
        [](const LedgerAccount& a, const LedgerAccount& b) { return a.code < b.code; });
    for (size_t i = 0; i < accounts_.size(); ++i) {
        byCode_.emplace(accounts_[i].code, i);
        if (!accounts_[i].statementCode.empty())
            byStatementCode_[accounts_[i].statementCode].push_back(i);
    }
}

AccountIndex AccountIndex::read(db::Session& session, const std::string& company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    db::Query q(session);
    q.from("gl001")
        .where("gl100", db::CompareOp::Equal, Value::character(utf8::padRight(company, 5)))
        .select("gl101")
        .select("gl1d6")
        .select("gl103")
        .select(ledger::broughtForwardField(ledger::FiscalYear::Current))
        .select(ledger::broughtForwardField(ledger::FiscalYear::Previous));
    for (ledger::FiscalYear year : {ledger::FiscalYear::Current, ledger::FiscalYear::Previous})
        for (int p = 1; p <= 12; ++p) q.select(ledger::periodTotalField(year, p));
    std::vector<LedgerAccount> accounts;
    q.each([&](const std::vector<Value>& v) {
        LedgerAccount a;
        a.code = trimRight(v[0].asString());
        a.statementCode = trimRight(v[1].asString());
        a.type = trimRight(v[2].asString());
        a.broughtForward = v[3].asDecimal();
        a.lastBroughtForward = v[4].asDecimal();
        for (size_t p = 0; p < 12; ++p) {
            a.thisYear[p] = v[5 + p].asDecimal();
            a.lastYear[p] = v[17 + p].asDecimal();
        }
        accounts.push_back(std::move(a));
    });
    return AccountIndex(std::move(accounts));
}

const LedgerAccount* AccountIndex::byCode(std::string_view code) const {
    const auto found = byCode_.find(keyOf(code));
    return found == byCode_.end() ? nullptr : &accounts_[found->second];
}

const LedgerAccount* AccountIndex::firstByStatementCode(std::string_view code) const {
    const auto found = byStatementCode_.find(keyOf(code));
    return found == byStatementCode_.end() ? nullptr : &accounts_[found->second.front()];
}

std::vector<const LedgerAccount*> AccountIndex::matching(std::string_view code) const {
    std::set<size_t> places;
    const std::string key = keyOf(code);
    if (key.empty()) return {};
    if (const auto found = byCode_.find(key); found != byCode_.end()) places.insert(found->second);
    if (const auto found = byStatementCode_.find(key); found != byStatementCode_.end())
        places.insert(found->second.begin(), found->second.end());
    std::vector<const LedgerAccount*> out;
    for (size_t i : places) out.push_back(&accounts_[i]);
    return out;
}

Decimal& GridFigures::cell(int page, int line, char column) {
    if (page < 1 || page > 4 || line < kFirstLine || line > kLastLine)
        throw std::out_of_range("no grid cell");
    return cells_[size_t(page - 1)][size_t(line - kFirstLine)][size_t(columnIndex(column))];
}

const Decimal& GridFigures::cell(int page, int line, char column) const {
    return const_cast<GridFigures*>(this)->cell(page, line, column);
}

std::optional<Decimal> statementQuotient(const Decimal& dividend, const Decimal& divisor,
                                         int factor, int decimals) {
    if (divisor == Decimal()) return std::nullopt;
    return ((dividend / divisor) * Decimal::fromInt(factor)).rounded(decimals);
}

ValueSources::ValueSources(const AccountIndex& accounts, PeriodFigures statistics,
                           AccountMatching matching, int period, int year, int lastLine)
    : accounts_(accounts),
      statistics_(std::move(statistics)),
      matching_(matching),
      period_(period),
      year_(year),
      lastLine_(lastLine) {}

std::vector<const LedgerAccount*> ValueSources::accountsOf(std::string_view code,
                                                           bool balance) const {
    if (matching_ == AccountMatching::ByAccount) {
        const LedgerAccount* a = accounts_.byCode(code);
        if (!a) a = accounts_.firstByStatementCode(code);
        return a ? std::vector<const LedgerAccount*>{a} : std::vector<const LedgerAccount*>{};
    }
    // Each account adds once, whichever variant or field it matches by.
    std::vector<std::string> variants = {std::string(code)};
    if (balance && code.find('*') != std::string_view::npos) {
        variants.clear();
        for (char letter : std::string(" ABCDEF")) {
            std::string v(code);
            std::replace(v.begin(), v.end(), '*', letter);
            variants.push_back(v);
        }
    }
    std::vector<const LedgerAccount*> out;
    std::unordered_set<const LedgerAccount*> seen;
    for (const std::string& v : variants)
        for (const LedgerAccount* a : accounts_.matching(v))
            if (seen.insert(a).second) out.push_back(a);
    return out;
}

SourceResult ValueSources::update1(std::string_view code) const {
    SourceResult r;
    if (year_ != 0 && year_ != 1) return r;
    for (const LedgerAccount* a : accountsOf(code, true)) {
        Decimal now = sumTo(a->broughtForward, a->thisYear, period_);
        Decimal before = sumTo(a->lastBroughtForward, a->lastYear, period_);
        if (turnedForBalance(a->type)) {
            now = -now;
            before = -before;
        }
        if (year_ == 0) {
            r.sr1 += now;
            r.sr2 += before;
        } else {
            r.sr1 += before;
        }
    }
    return r;
}

SourceResult ValueSources::update2(std::string_view code) const {
    SourceResult r;
    if ((year_ != 0 && year_ != 1) || period_ < 1 || period_ > 12) return r;
    for (const LedgerAccount* a : accountsOf(code, false)) {
        const auto& periods = year_ == 0 ? a->thisYear : a->lastYear;
        Decimal month = periods[size_t(period_ - 1)];
        Decimal toDate =
            sumTo(year_ == 0 ? a->broughtForward : a->lastBroughtForward, periods, period_);
        if (a->type == "INCOME") {
            month = -month;
            toDate = -toDate;
        }
        r.sr1 += month;
        r.sr2 += toDate;
    }
    return r;
}

SourceResult ValueSources::update3(std::string_view number) const {
    const int n = statisticNumber("fs" + std::string(trimRight(number)));
    if (n == 0) return {};
    const PeriodFigure f = statistics_.figure(n);
    return {f.month, f.yearToDate};
}

SourceResult ValueSources::update4(const GridFigures& grid, int line) const {
    SourceResult r;
    if (line < GridFigures::kFirstLine || line > lastLine_) return r;
    for (char c : {'a', 'c', 'e', 'g'}) r.sr1 += grid.cell(3, line, c);
    for (char c : {'b', 'd', 'f', 'h'}) r.sr2 += grid.cell(3, line, c);
    for (char c : {'e', 'g'}) r.sr1 += grid.cell(2, line, c);
    for (char c : {'f', 'h'}) r.sr2 += grid.cell(2, line, c);
    return r;
}

void ValueSources::update5(GridFigures& grid, int line) const {
    if (line < GridFigures::kFirstLine || line > lastLine_) return;
    if (auto b = statementQuotient(grid.cell(2, line, 'a'), grid.cell(2, 102, 'a'), 100, 1))
        grid.cell(2, line, 'b') = *b;
    if (auto d = statementQuotient(grid.cell(2, line, 'c'), grid.cell(2, 102, 'c'), 100, 1))
        grid.cell(2, line, 'd') = *d;
}

void ValueSources::update6a(GridFigures& grid, int page, int line) const {
    if (auto d = statementQuotient(grid.cell(page, line, 'c'), grid.cell(page, line, 'a'), 1, 0))
        grid.cell(page, line, 'd') = *d;
    if (auto h = statementQuotient(grid.cell(page, line, 'g'), grid.cell(page, line, 'e'), 1, 0))
        grid.cell(page, line, 'h') = *h;
}

void ValueSources::update6b(GridFigures& grid, int page, int line) const {
    if (auto d = statementQuotient(grid.cell(page, line, 'c'), grid.cell(page, line, 'b'), 100, 1))
        grid.cell(page, line, 'd') = *d;
    if (auto h = statementQuotient(grid.cell(page, line, 'g'), grid.cell(page, line, 'f'), 100, 1))
        grid.cell(page, line, 'h') = *h;
}

}  // namespace torq::statements
