// The trend analysis.
#include "parts/part62.h"

#include <optional>

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

}  // namespace

std::array<TrendMonth, 12> trendMonths(Date today) {
    std::array<TrendMonth, 12> rows;
    for (int i = 1; i <= 12; ++i) {
        int month = today.month() - i;
        int offset = 0;
        if (month < 1) {
            month += 12;
            offset = 1;
        }
        rows[size_t(i - 1)] = {
            month, offset,
            std::string(monthAbbreviation(month)) + " " + std::to_string(today.year() - offset)};
    }
    return rows;
}

Decimal trendPercentage(const Decimal& variance, const Decimal& previous) {
    if (previous.isZero()) return Decimal::fromScaled(0, 1);
    return (Decimal::fromInt(100) * variance / previous).rounded(1);
}

ReportRun part62(db::Session& session, const TrendRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    const std::array<TrendMonth, 12> months = trendMonths(request.today);
    // Each row's month, then the same month a year earlier.
    HistoryFields sales{"pt002", "PT002A", {}};
    for (const TrendMonth& m : months) {
        sales.fields.push_back(salesAmountField(m.month, m.yearOffset));
        sales.fields.push_back(salesAmountField(m.month, m.yearOffset + 1));
    }

    // Each run of adjacent counted parts of one make, with its sums, in the
    // order met; its twelve rows are made as they are written.
    struct MakeSums {
        std::string make;
        std::array<Decimal, 12> last{}, previous{};
    };
    std::vector<MakeSums> groups;
    std::optional<std::string> group;  // the open group's make
    const bool scanned = scanPartsWithHistory(
        session, request.company, {sales},
        [&](const PartRecord& part) {
            return makePasses(request.make, part.make) &&
                   (utf8::trim(request.status).empty() || sameText(request.status, part.status));
        },
        [&](const PartRecord& part, const HistoryValues& history) {
            const std::vector<Value>& row = history[0];
            if (row.empty()) return;
            if (!group || !sameText(*group, part.make)) groups.push_back({part.make});
            group = part.make;
            MakeSums& sums = groups.back();
            for (size_t i = 0; i < months.size(); ++i) {
                sums.last[i] += row[2 * i].asDecimal();
                sums.previous[i] += row[2 * i + 1].asDecimal();
            }
        },
        progress);
    if (!scanned) return stoppedRun("trend_analysis", "PART62");

    std::string selection;
    if (!utf8::trim(request.make).empty())
        selection = "Make: " + std::string(utf8::trimRight(request.make)) + ", ";
    createHeader1(session, "TREND ANALYSIS", request.heading,
                  selection + "Items: " + request.status, "", {});
    // Wider than N(10,2) and N(5,1), so that no sum and no percentage is cut.
    db::TableDecl layout{
        "trend_analysis",
        {F::character("pt104", 20), F::character("tmp100", 8), F::numeric("tmp101", 16, 2),
         F::numeric("tmp102", 16, 2), F::numeric("tmp103", 16, 2), F::numeric("tmp104", 16, 1)}};
    if (session.isOpen("trend_analysis")) session.close("trend_analysis");
    db::Cursor& cursor = session.createCursor("trend_analysis", layout);
    size_t at = 0, month = 0;
    cursor.appendRows([&](std::vector<Value>& row) {
        if (at == groups.size()) return false;
        const MakeSums& sums = groups[at];
        const Decimal variance = sums.last[month] - sums.previous[month];
        row = {Value::character(sums.make), Value::character(months[month].label),
               Value::numeric(sums.last[month].rounded(2)),
               Value::numeric(sums.previous[month].rounded(2)), Value::numeric(variance.rounded(2)),
               Value::numeric(trendPercentage(variance, sums.previous[month]))};
        if (++month == months.size()) {
            month = 0;
            ++at;
        }
        return true;
    });
    const long long written = static_cast<long long>(groups.size() * months.size());
    cursor.goTop();
    session.select("trend_analysis");
    return {false, written, "trend_analysis", "PART62"};
}

}  // namespace torq::parts
