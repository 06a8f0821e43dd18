// The trial balance's figures, texts and cursors.
#include "glreports/trial_balance.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "glreports/consolidation.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports {

namespace {

using ledger::FiscalYear;

// Rows read between two asks of the progress within a location's unit.
constexpr long long kRowsBetweenPolls = 4096;

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void checkPeriod(int period) {
    if (period < 1 || period > 12) throw std::out_of_range("fiscal period outside 1..12");
}

// The databases a run reads: the connected company's, or the chosen
// locations' own.
struct Sources {
    std::unique_ptr<ChosenLocations> chosen;
    std::vector<LocationRead> reads;
};

Sources sourcesOf(db::Session& session, const TrialBalanceRequest& request) {
    Sources s;
    if (anyLocationChosen(request.locations)) {
        s.chosen =
            std::make_unique<ChosenLocations>(session, request.locations, request.company, false);
        s.reads = s.chosen->reads();
    } else {
        s.reads.push_back({1, true, &session, utf8::trimmed(request.company)});
    }
    return s;
}

void addToTotals(TrialBalance& balance, size_t column, const Decimal& amount) {
    if (amount > Decimal())
        balance.debits[column] += amount;
    else
        balance.credits[column] += amount;
}

TrialBalance onePeriod(const Sources& sources, const TrialBalanceRequest& request,
                       RunUnits& units) {
    const bool consolidated = sources.chosen != nullptr;
    std::vector<std::string> fields = {ledger::broughtForwardField(request.year)};
    for (int p = 1; p <= 12; ++p) fields.push_back(ledger::periodTotalField(request.year, p));
    const bool periodOnly = request.form == TrialBalanceForm::Period;
    TrialBalance balance;
    AccountMerge merge(3, consolidated);
    long long read = 0;
    for (const LocationRead& location : sources.reads) {
        units.poll();  // nothing of a location begun after a Cancel
        db::inSnapshot(*location.session, [&] {
            readAccountAmounts(
                *location.session, location.company, fields, [&](const AccountAmounts& row) {
                    if (++read % kRowsBetweenPolls == 0) units.poll();
                    std::array<Decimal, 12> periods;
                    for (size_t p = 0; p < 12; ++p) periods[p] = row.amounts[p + 1];
                    const std::array<Decimal, 3> a =
                        periodAmounts(row.amounts[0], periods, request.period);
                    const bool moved = periodOnly
                                           ? !a[0].isZero()
                                           : !a[0].isZero() || !a[1].isZero() || !a[2].isZero();
                    if (!moved && !request.zeroAccounts) return;
                    for (size_t c = 0; c < (periodOnly ? 1u : 3u); ++c)
                        addToTotals(balance, c, a[c]);
                    merge.add(row.code, row.name, {a[0], a[1], a[2]});
                });
        });
        units.done();
    }
    for (const AccountMerge::Row& r : merge.rowsInCodeOrder())
        balance.rows.push_back({r.code, r.name, {r.amounts[0], r.amounts[1], r.amounts[2], {}}});
    return balance;
}

TrialBalance fourPeriods(const Sources& sources, const TrialBalanceRequest& request,
                         RunUnits& units) {
    const std::array<PeriodColumn, 4> columns = multiplePeriodColumns(request.year, request.period);
    std::vector<std::string> fields;
    for (const PeriodColumn& c : columns)
        fields.push_back(ledger::periodTotalField(c.year, c.period));
    // Each location's four columns come from one read of its snapshot; the
    // columns are then taken one after the other, column 1 first, each over
    // the locations in turn, so that a code's row is made in the first pass
    // that includes it and takes that row's name.
    std::vector<std::vector<AccountAmounts>> read(sources.reads.size());
    for (size_t l = 0; l < sources.reads.size(); ++l) {
        const LocationRead& location = sources.reads[l];
        units.poll();
        db::inSnapshot(*location.session, [&] {
            readAccountAmounts(*location.session, location.company, fields,
                               [&](const AccountAmounts& row) {
                                   read[l].push_back(row);
                                   if (read[l].size() % kRowsBetweenPolls == 0) units.poll();
                               });
        });
        units.done();
    }
    TrialBalance balance;
    AccountMerge merge(4, true);
    for (size_t k = 0; k < columns.size(); ++k) {
        balance.periodLabels[k] = "Period " + twoDigits(columns[k].period);
        for (const std::vector<AccountAmounts>& rows : read)
            for (const AccountAmounts& row : rows) {
                const Decimal& amount = row.amounts[k];
                if (amount.isZero() && !request.zeroAccounts) continue;
                addToTotals(balance, k, amount);
                merge.add(row.code, row.name, int(k), amount);
            }
    }
    for (const AccountMerge::Row& r : merge.rowsInCodeOrder())
        balance.rows.push_back(
            {r.code, r.name, {r.amounts[0], r.amounts[1], r.amounts[2], r.amounts[3]}});
    return balance;
}

db::FieldDecl amountField(const std::string& name) {
    return db::FieldDecl::numeric(name, 13, 2);
}

}  // namespace

std::array<PeriodColumn, 4> multiplePeriodColumns(FiscalYear year, int period) {
    checkPeriod(period);
    std::array<PeriodColumn, 4> columns{};
    for (int k = 1; k <= 4; ++k) {
        const int p = period - 4 + k;
        columns[size_t(k - 1)] =
            p >= 1 ? PeriodColumn{year, p} : PeriodColumn{ledger::olderYear(year), period + 8 + k};
    }
    return columns;
}

std::string yearLabel(FiscalYear year, bool multiplePeriods) {
    switch (year) {
        case FiscalYear::Current:
            return multiplePeriods ? "This Year" : "Current Year";
        case FiscalYear::Previous:
            return "Previous Year";
        case FiscalYear::SecondBack:
            return "2x Previous Year";
        case FiscalYear::ThirdBack:
            return "3x Previous Year";
        case FiscalYear::FourthBack:
            return "4x Previous Year";
        case FiscalYear::Future:
            break;
    }
    return "Future Year";
}

std::string trialBalancePeriodText(const shell::FiscalCalendar& calendar,
                                   const TrialBalanceRequest& request) {
    checkPeriod(request.period);
    return yearLabel(request.year, request.multiplePeriods) + " For Period " +
           twoDigits(request.period) + " [AsOf " +
           calendar.lastDayText(ledger::fiscalYearCode(request.year), request.period)
               .toStdString() +
           "]";
}

std::string trialBalanceOptionText(const TrialBalanceRequest& request) {
    const bool consolidated = anyLocationChosen(request.locations);
    if (request.multiplePeriods) return consolidated ? "[CONSOLIDATED]" : "";
    std::string text = consolidated ? "[ CONSOLIDATED ]" : " ";
    if (request.form == TrialBalanceForm::YearToDate)
        text = utf8::trimmed(text + "   [ YEAR-TO-DATE ]");
    return text;
}

std::string trialBalanceLayout(const TrialBalanceRequest& request) {
    if (request.multiplePeriods) return "GL400X";
    switch (request.form) {
        case TrialBalanceForm::Period:
            return "GL400";
        case TrialBalanceForm::YearToDate:
            return "GL400A";
        case TrialBalanceForm::OpeningClosing:
            break;
    }
    return "GL400B";
}

std::array<Decimal, 3> periodAmounts(const Decimal& broughtForward,
                                     const std::array<Decimal, 12>& periods, int period) {
    checkPeriod(period);
    Decimal opening = broughtForward;
    for (int p = 1; p < period; ++p) opening += periods[size_t(p - 1)];
    const Decimal movement = periods[size_t(period - 1)];
    return {movement, opening, opening + movement};
}

TrialBalance computeTrialBalance(db::Session& session, const shell::FiscalCalendar& calendar,
                                 const TrialBalanceRequest& request,
                                 framework::RunProgress* progress) {
    checkPeriod(request.period);
    const Sources sources = sourcesOf(session, request);
    RunUnits units(progress, "Company locations read",
                   static_cast<long long>(sources.reads.size()));
    TrialBalance balance = request.multiplePeriods ? fourPeriods(sources, request, units)
                                                   : onePeriod(sources, request, units);
    balance.periodText = trialBalancePeriodText(calendar, request);
    balance.optionText = trialBalanceOptionText(request);
    return balance;
}

void fillTrialBalanceCursors(db::Session& session, const TrialBalanceRequest& request,
                             const TrialBalance& balance) {
    closeTrialBalanceCursors(session);
    using F = db::FieldDecl;
    db::TableDecl header{
        "header1",
        {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120),
         F::character("rpt103", 80), F::character("rpt104", 80)}};
    std::vector<Value> values = {
        Value::character(kTrialBalanceTitle), Value::character(request.dealerName),
        Value::character(request.address), Value::character(balance.periodText),
        Value::character(balance.optionText)};
    if (request.multiplePeriods) {
        for (int k = 1; k <= 4; ++k) {
            header.fields.push_back(F::character("cperiod" + std::to_string(k), 10));
            values.push_back(Value::character(balance.periodLabels[size_t(k - 1)]));
        }
        for (int k = 1; k <= 4; ++k) {
            header.fields.push_back(amountField("amtdb" + std::to_string(k)));
            header.fields.push_back(amountField("amtcr" + std::to_string(k)));
            values.push_back(Value::numeric(balance.debits[size_t(k - 1)]));
            values.push_back(Value::numeric(balance.credits[size_t(k - 1)]));
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            const std::string suffix = k == 0 ? "" : std::to_string(k);
            header.fields.push_back(amountField("amtdb" + suffix));
            header.fields.push_back(amountField("amtcr" + suffix));
            values.push_back(Value::numeric(balance.debits[size_t(k)]));
            values.push_back(Value::numeric(balance.credits[size_t(k)]));
        }
    }
    db::Cursor& head = session.createCursor("header1", header);
    head.appendValues(values);
    head.goTop();

    db::TableDecl rows{kTrialBalanceRows, {F::character("gl101", 8), F::character("gl102", 50)}};
    const std::vector<std::string> amounts =
        request.multiplePeriods ? std::vector<std::string>{"amt1", "amt2", "amt3", "amt4"}
                                : std::vector<std::string>{"amt", "amt1", "amt2"};
    for (const std::string& a : amounts) rows.fields.push_back(amountField(a));
    std::vector<std::vector<Value>> lines;
    lines.reserve(balance.rows.size());
    for (const TrialBalanceRow& r : balance.rows) {
        std::vector<Value> line = {Value::character(r.code), Value::character(r.name)};
        for (size_t a = 0; a < amounts.size(); ++a) line.push_back(Value::numeric(r.amounts[a]));
        lines.push_back(std::move(line));
    }
    db::Cursor& results = session.createCursor(kTrialBalanceRows, rows);
    results.appendRows(lines);
    results.goTop();
    session.select(kTrialBalanceRows);
}

void closeTrialBalanceCursors(db::Session& session) {
    for (const char* alias : {"header1", kTrialBalanceRows})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::glreports
