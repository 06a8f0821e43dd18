// The profit and loss statement over several periods and the comparison of
// two ranges.
#include "glreports/profit_periods.h"

#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "glreports/exchange.h"
#include "glreports/posting_override.h"
#include "glreports/trial_balance.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

using ledger::FiscalYear;

namespace {

// The entries in the four-column form after the 36-character name; a
// comparison's two range figures print as range 1, range 2, difference and
// percentage.
class ColumnsProfitFormat : public ProfitLossFormat {
  public:
    // The titles are moved into the line form once; `comparison` then decides for each line how
    // its figures become the four cells.
    ColumnsProfitFormat(std::array<std::string, 4> titles, bool comparison)
        : form_(36, std::move(titles)), comparison_(comparison) {}
    int linesPerPage() const override { return 55; }
    std::array<StatementLine, 2> heading(const ProfitLossSection& section) const override {
        return form_.heading(section.code);
    }
    StatementLine line(const ProfitLossEntry& e) const override {
        // A comparison carries only two figures per entry, range 1 at index 0 and range 2 at index
        // 1, and the other two cells are worked out from them. Over several periods the entry's
        // figures go to the cells as they are.
        const ColumnCells c =
            comparison_ ? comparisonCells(at(e, 0), at(e, 1)) : periodCells(e.figures);
        if (e.kind == ProfitLossEntry::Kind::Account) return form_.account(e.account, e.text, c);
        return form_.label(profitLossLabel(e), profitLossDescription(e), c);
    }
    StatementLine rule(char c) const override { return form_.rule(c); }

  private:
    // A figure the entry does not carry counts as zero, so an entry with an empty figure list can
    // be formatted without reading past its end.
    static Decimal at(const ProfitLossEntry& e, size_t k) {
        return k < e.figures.size() ? e.figures[k] : Decimal();
    }
    ColumnLineForm form_;
    bool comparison_;
};

// The statement of `columns`, each the actual over its periods (with the
// override, of one period, that period's adjustment from a preparation of
// its own, once per account), over the accounts of the request, restated
// with foreign exchange "YES" each period at its own rate, printed through
// `format`. In the caller's snapshot.
ProfitLoss composeProfit(db::Session& connected, const ProfitLossRequest& request,
                         const std::vector<BalanceColumn>& columns, const ProfitLossFormat& format,
                         const char* layout, const StatementPeriodRows& periodRows,
                         framework::RunProgress* progress) {
    const std::vector<db::FieldDecl> fields = accountFields(connected);
    StatementSource source;
    // Period and year come from the first column alone. The posting override is not set here,
    // because its adjustments differ by column and are added later by `extraOf`.
    source.period = columns.front().last;
    source.year = columns.front().year;
    source.summary = request.format == "S";
    source.department = request.department;
    source.locations = request.locations;
    const StatementAccounts accounts = readStatementAccounts(connected, source, progress);
    const size_t n = columns.size();

    // `figures`, `prepared` and the statement's figure columns all share the index k of `columns`,
    // so their order must stay the same throughout.
    std::vector<ColumnFigures> figures;
    for (const BalanceColumn& c : columns) figures.emplace_back(fields, c);
    std::vector<std::optional<PostingOverride>> prepared(n);
    // A column with override period 0 keeps an empty entry and gets no adjustment. Two ranges of
    // one year still get a preparation each, as their override periods can differ.
    for (size_t k = 0; k < n; ++k)
        if (columns[k].overridePeriod > 0)
            prepared[k] = prepareOverride(connected, accounts.calendar, columns[k].year,
                                          columns[k].overridePeriod, accounts.company);
    // The first merged row of each account takes its adjustments.
    std::unordered_set<const std::vector<Value>*> adjusted;
    // An account can have several merged rows. Were its adjustment added to each, an account with
    // three rows would count it three times. The set holds row addresses, which stay valid because
    // `accounts` is const and lives to the end of this function.
    if (std::any_of(prepared.begin(), prepared.end(), [](const auto& p) { return p.has_value(); })) {
        std::unordered_set<std::string> seen;
        for (const std::vector<Value>& row : accounts.merged.rows)
            if (seen.insert(accounts.code(row)).second) adjusted.insert(&row);
    }
    // The row is recognised by its address, so the callbacks below must be given the rows of
    // `accounts.merged` themselves; a copy would get no adjustment.
    const auto extraOf = [&](const std::vector<Value>& row, size_t k) {
        if (!prepared[k] || !adjusted.count(&row)) return Decimal();
        return prepared[k]->adjustment(accounts.code(row), columns[k].overridePeriod);
    };
    std::optional<CurrencyTable> rates;
    if (request.foreignExchange == "YES") rates = CurrencyTable::read(connected, accounts.company);
    const int currencyField = accounts.merged.field("gl156");

    ProfitLossColumns c;
    // Each column is an actual amount, so income sections turn the sign of them all; there is no
    // budget column to keep as it is.
    c.turned.assign(n, true);
    // The callbacks hold this function's locals by reference and must not outlive it. They are
    // used up by `profitLossEntries` below.
    c.figures = [&](const std::vector<Value>& row) {
        StatementFigures f(n);
        for (size_t k = 0; k < n; ++k) f[k] = figures[k].figure(row) + extraOf(row, k);
        return f;
    };
    // Without rates or without the currency field, `exchange` stays empty, which tells the walk
    // that nothing is restated. The test also keeps a negative field position out of the row
    // index.
    if (rates && currencyField >= 0)
        c.exchange = [&](const std::vector<Value>& row, StatementFigures& d) {
            // A currency without rates leaves the differences untouched. The adjustment is passed
            // along because the row itself does not contain it.
            if (const CurrencyRates* r = rates->find(row[size_t(currencyField)].asString()))
                for (size_t k = 0; k < n; ++k)
                    d[k] += figures[k].periodDifference(row, *r, extraOf(row, k));
        };
    const std::vector<ProfitLossEntry> entries =
        profitLossEntries(accounts, request.format == "S", c);

    ProfitLoss statement;
    statement.header = {kProfitLossTitle, request.dealerName, request.address,
                        statementMark(request.locations)};
    statement.mode.layout = layout;
    statement.mode.linesPerPage = format.linesPerPage();
    // The period row can only be made now, since the calendar comes with the accounts read above.
    auto [row, label] = periodRows(accounts.calendar);
    StatementPages pages(std::move(row), std::move(label), format.linesPerPage());
    printProfitLoss(entries, format, pages);
    statement.lines = pages.take();
    return statement;
}

}  // namespace

// --- several periods ---------------------------------------------------------------

std::optional<std::string> profitPeriodsRefusal(const ProfitLossRequest& r) {
    // Only the year code and the period are checked. A posting override set in the request is
    // neither refused nor applied, as the columns below carry override period 0.
    return statementYearRefusal(r.yearCode, r.period);
}

ProfitLoss computeProfitPeriods(db::Session& connected, const ProfitLossRequest& request,
                                framework::RunProgress* progress) {
    // The refusal must come first: the year is dereferenced on the next line and would be empty
    // for an unknown code.
    if (auto refusal = profitPeriodsRefusal(request)) throw std::invalid_argument(*refusal);
    const FiscalYear year = *statementYear(request.yearCode);
    const int p = request.period;
    // Each column starts and ends at the same period. For period 2 of "CY" the four columns cover
    // periods 2 and 1 of that year and 12 and 11 of the year before.
    std::vector<BalanceColumn> columns;
    for (const PeriodColumn& c : multiplePeriodColumns(year, p))
        columns.push_back({c.year, c.period, c.period, false, 0});
    // Titles and columns are derived from the same year and period, so they must be changed
    // together.
    const ColumnsProfitFormat format(periodColumnTitles(year, p), false);
    return db::inSnapshot(connected, [&] {
        return composeProfit(
            connected, request, columns, format, kProfitPeriodsLayout,
            [&](const shell::FiscalCalendar& calendar) {
                return std::pair{statementPeriodRow(calendar, year, p), statementPeriodLabel(p)};
            },
            progress);
    });
}

// --- two ranges ----------------------------------------------------------------------

ProfitComparisonRequest profitComparisonRequestOf(const QVariantList& a) {
    ProfitComparisonRequest r;
    r.statement = profitLossRequestOf(a.mid(0, 15));
    // Fourteen empty values stand before the six range values, putting them where the balance
    // comparison's reader expects them: argument index 15 here becomes index 14 there. Only the
    // two ranges are taken from its result.
    QVariantList ranges(14);
    ranges << a.mid(15, 6);
    const BalanceComparisonRequest read = balanceComparisonRequestOf(ranges);
    r.first = read.first;
    r.second = read.second;
    return r;
}

QVariantList profitComparisonArguments(const ProfitComparisonRequest& r) {
    QVariantList list = profitLossArguments(r.statement);
    // The order must match what the reader above takes: both year codes first, then from and to of
    // range 1, then of range 2, at indexes 15 to 20.
    list << QString::fromStdString(r.first.yearCode) << QString::fromStdString(r.second.yearCode)
         << r.first.from << r.first.to << r.second.from << r.second.to;
    return list;
}

std::optional<std::string> profitComparisonRefusal(const ProfitComparisonRequest& r) {
    // Range 1 is checked first, so its refusal is the one reported when both fail. The statement's
    // own year code and period are not checked, as the columns are built from the ranges alone.
    for (const PeriodRange* range : {&r.first, &r.second})
        if (auto refusal = rangeRefusal(*range, r.statement.postingOverride, kProfitLossTitle))
            return refusal;
    return std::nullopt;
}

ProfitLoss computeProfitComparison(db::Session& connected, const ProfitComparisonRequest& request,
                                   framework::RunProgress* progress) {
    if (auto refusal = profitComparisonRefusal(request)) throw std::invalid_argument(*refusal);
    const ProfitLossRequest& s = request.statement;
    // Range 1 must stay first, because the format reads the figures by position.
    const std::vector<BalanceColumn> columns = {
        rangeColumn(request.first, false, s.postingOverride),
        rangeColumn(request.second, false, s.postingOverride)};
    const ColumnsProfitFormat format(
        {kComparisonTitles[0], kComparisonTitles[1], kComparisonTitles[2], kComparisonTitles[3]},
        true);
    return db::inSnapshot(connected, [&] {
        return composeProfit(
            connected, s, columns, format, kProfitComparisonLayout,
            [&](const shell::FiscalCalendar& calendar) {
                return comparisonPeriodRows(calendar, request.first, request.second);
            },
            progress);
    });
}

}  // namespace torq::glreports
