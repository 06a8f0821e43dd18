// The balance sheet over several periods and the comparison of two ranges.
#include "glreports/balance_periods.h"

#include <algorithm>
#include <stdexcept>

#include "glreports/posting_override.h"
#include "glreports/trial_balance.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

using ledger::FiscalYear;

namespace {

// The balance sheet's lines in the four-column form; `comparison` turns a
// line's two range figures into range 1, range 2, difference and percent.
class ColumnsForm : public BalanceLineForm {
  public:
    ColumnsForm(std::array<std::string, 4> titles, bool comparison)
        : form_(39, std::move(titles)), comparison_(comparison) {}

    // Writes without counting: composeBalanceSheet adds two lines to the page count for a heading
    // by itself, so what is written here has to agree with that count.
    void heading(StatementPages& pages, const std::string& section) override {
        for (StatementLine& l : form_.heading(section)) pages.write(std::move(l));
    }
    void account(StatementPages& pages, const std::string& code, const std::string& name,
                 const std::vector<Decimal>& figures) override {
        pages.write(form_.account(code, name, cells(figures)));
    }
    void label(StatementPages& pages, const std::string& text, int position, Label kind,
               const std::vector<Decimal>& figures) override {
        // `position` counts from 1, so position 10 puts nine spaces before the text. It must not
        // be 0, because the subtraction is turned into an unsigned size. The padding to 39 uses
        // the same width that form_ is built with.
        const std::string padded = utf8::padRight(std::string(size_t(position - 1), ' ') + text, 39);
        pages.write(form_.label(padded, balanceLabelText(padded, text, kind), cells(figures)));
    }
    void rule(StatementPages& pages) override { pages.write(form_.rule('-')); }

  private:
    // The figures arrive in the order of the columns given to composeBalanceSheet. A comparison
    // reads the first two, so range 1 must be column 0 and range 2 column 1.
    ColumnCells cells(const std::vector<Decimal>& figures) const {
        return comparison_ ? comparisonCells(figures[0], figures[1]) : periodCells(figures);
    }
    ColumnLineForm form_;
    bool comparison_;
};

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// --- several periods ---------------------------------------------------------------

std::vector<BalanceColumn> balancePeriodColumns(const BalanceSheetRequest& r) {
    // Does not refuse anything: an unknown year code falls back to the current year and the period
    // is clamped. computeBalancePeriods therefore checks the request before it asks for the
    // columns.
    const FiscalYear year = statementYear(r.yearCode).value_or(FiscalYear::Current);
    const bool ytd = r.yearToDate == 1;
    std::vector<BalanceColumn> columns;
    // For period 2 the columns are periods 11 and 12 of the year before, then 1 and 2. Year to
    // date, the period 11 column runs from 1 to 11 and includes the balance brought forward;
    // otherwise it covers period 11 alone. The closing 0 means no posting override.
    for (const PeriodColumn& c : multiplePeriodColumns(year, std::clamp(r.period, 1, 12)))
        columns.push_back({c.year, ytd ? 1 : c.period, c.period, ytd, 0});
    return columns;
}

std::array<std::string, 4> periodColumnTitles(FiscalYear year, int period) {
    std::array<std::string, 4> titles;
    // Built from the same multiplePeriodColumns list as the figures, so title k stands over figure
    // k. The period is not clamped here, unlike in balancePeriodColumns; the two agree because an
    // invalid period is refused first.
    const auto columns = multiplePeriodColumns(year, period);
    for (size_t k = 0; k < titles.size(); ++k) titles[k] = "Period " + twoDigits(columns[k].period);
    return titles;
}

std::optional<std::string> balancePeriodsRefusal(const BalanceSheetRequest& r) {
    BalanceSheetRequest plain = r;
    // Clearing the switch on a copy keeps the override's own refusal of year FY out of play, so
    // that code is judged by the ordinary year check like any other.
    plain.postingOverride = false;
    return balanceSheetRefusal(plain);
}

BalanceSheet computeBalancePeriods(db::Session& connected, const BalanceSheetRequest& request,
                                   framework::RunProgress* progress) {
    if (auto refusal = balancePeriodsRefusal(request)) throw std::invalid_argument(*refusal);
    // The dereference depends on the refusal above having turned away year codes that
    // statementYear cannot read.
    const FiscalYear year = *statementYear(request.yearCode);
    const int p = request.period;
    const BalanceSheetBasis basis{request.format,    request.inventory,  request.department,
                                  request.locations, request.dealerName, request.address,
                                  request.foreignExchange};
    ColumnsForm form(periodColumnTitles(year, p), false);
    return composeBalanceSheet(
        connected, basis, balancePeriodColumns(request), form,
        [&](const shell::FiscalCalendar& calendar) {
            return std::pair{statementPeriodRow(calendar, year, p), statementPeriodLabel(p)};
        },
        progress);
}

// --- two ranges ----------------------------------------------------------------------

BalanceComparisonRequest balanceComparisonRequestOf(const QVariantList& a) {
    BalanceComparisonRequest r;
    r.statement = balanceSheetRequestOf(a.mid(0, 14));
    // Positions count from 1, and one past the end of the list gives an invalid QVariant. A short
    // list thus yields year CY and period 1 for whatever it lacks, as does a value of the wrong
    // type.
    const auto at = [&](int n) { return n <= a.size() ? a[n - 1] : QVariant(); };
    const auto year = [&](int n) {
        return at(n).typeId() == QMetaType::QString ? at(n).toString().toStdString()
                                                    : std::string("CY");
    };
    const auto period = [&](int n) { return isNumberArgument(at(n)) ? at(n).toInt() : 1; };
    // The two years stand together ahead of the periods. Arguments 15 to 20 of CY, LY, 1, 3, 4, 6
    // give periods 1 to 3 of CY against periods 4 to 6 of LY.
    r.first = {year(15), period(17), period(18)};
    r.second = {year(16), period(19), period(20)};
    return r;
}

QVariantList balanceComparisonArguments(const BalanceComparisonRequest& r) {
    QVariantList list = balanceSheetArguments(r.statement);
    // The order must mirror balanceComparisonRequestOf. These land at positions 15 to 20 because
    // balanceSheetArguments supplies exactly fourteen values.
    list << QString::fromStdString(r.first.yearCode) << QString::fromStdString(r.second.yearCode)
         << r.first.from << r.first.to << r.second.from << r.second.to;
    return list;
}

std::optional<std::string> rangeRefusal(const PeriodRange& range, bool postingOverride,
                                        std::string_view reportName) {
    // Tested ahead of the year codes so that FY with the override gets the override's message;
    // without it, FY goes on to the year check below.
    if (postingOverride && range.yearCode == "FY")
        return overrideRefusal(FiscalYear::Future, range.from, range.to, reportName);
    if (!statementYear(range.yearCode))
        return "YEAR CODE " + range.yearCode + " IS NOT ONE OF CY, LY, 2X, 3X";
    for (int p : {range.from, range.to})
        if (p < 1 || p > 12) return "PERIOD " + std::to_string(p) + " IS NOT ONE OF 1 TO 12";
    if (range.from > range.to) return "'FROM: Period' must not be after 'TO: Period'";
    // Comes last because it needs a readable year to dereference and a range already known to lie
    // within 1 to 12 and in order.
    if (postingOverride)
        return overrideRefusal(*statementYear(range.yearCode), range.from, range.to, reportName);
    return std::nullopt;
}

std::optional<std::string> balanceComparisonRefusal(const BalanceComparisonRequest& r) {
    // When both ranges are at fault, the first one's message is returned. The year code and period
    // inside r.statement are not checked, since a comparison takes its years and periods from the
    // ranges.
    for (const PeriodRange* range : {&r.first, &r.second})
        if (auto refusal = rangeRefusal(*range, r.statement.postingOverride, kBalanceSheetTitle))
            return refusal;
    return std::nullopt;
}

BalanceColumn rangeColumn(const PeriodRange& range, bool yearToDate, bool postingOverride) {
    const FiscalYear year = statementYear(range.yearCode).value_or(FiscalYear::Current);
    // Periods 4 to 6 become 1 to 6 with the brought-forward balance when year to date, and 4 to 6
    // without it otherwise. The override refers to range.to, which rangeRefusal has by then held
    // to a one-period range.
    return {year, yearToDate ? 1 : range.from, range.to, yearToDate,
            postingOverride ? range.to : 0};
}

std::string rangeText(const shell::FiscalCalendar& calendar, const PeriodRange& range) {
    return calendar.firstDayText(range.yearCode, range.from).toStdString() + " - " +
           calendar.lastDayText(range.yearCode, range.to).toStdString();
}

std::pair<std::string, std::string> comparisonPeriodRows(const shell::FiscalCalendar& calendar,
                                                         const PeriodRange& first,
                                                         const PeriodRange& second) {
    const std::string one = "RANGE 1 : " + rangeText(calendar, first);
    return {one + "  VS  RANGE 2 : " + rangeText(calendar, second), one};
}

BalanceSheet computeBalanceComparison(db::Session& connected,
                                      const BalanceComparisonRequest& request,
                                      framework::RunProgress* progress) {
    if (auto refusal = balanceComparisonRefusal(request)) throw std::invalid_argument(*refusal);
    const BalanceSheetRequest& s = request.statement;
    const bool ytd = s.yearToDate == 1;
    const BalanceSheetBasis basis{s.format,    s.inventory,  s.department,
                                  s.locations, s.dealerName, s.address, s.foreignExchange};
    ColumnsForm form({kComparisonTitles[0], kComparisonTitles[1], kComparisonTitles[2],
                      kComparisonTitles[3]},
                     true);
    return composeBalanceSheet(
        connected, basis,
        {rangeColumn(request.first, ytd, s.postingOverride),
         rangeColumn(request.second, ytd, s.postingOverride)},
        form,
        [&](const shell::FiscalCalendar& calendar) {
            return comparisonPeriodRows(calendar, request.first, request.second);
        },
        progress);
}

}  // namespace torq::glreports
