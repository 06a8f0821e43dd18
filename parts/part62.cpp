// The trend analysis.
#include "parts/part62.h"

#include <optional>

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

std::string padded(std::string_view text, size_t width) {
    return utf8::padRight(utf8::trimRight(text), width);
}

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
    db::ScopedTable history(session, "pt002", "part62_pt002", "PT002A");

    std::vector<std::vector<Value>> out;
    std::optional<std::string> group;  // the open group's make
    std::array<Decimal, 12> last{}, previous{};
    const auto close = [&] {
        for (size_t i = 0; i < months.size(); ++i) {
            const Decimal variance = last[i] - previous[i];
            out.push_back({Value::character(*group), Value::character(months[i].label),
                           Value::numeric(last[i].rounded(2)),
                           Value::numeric(previous[i].rounded(2)),
                           Value::numeric(variance.rounded(2)),
                           Value::numeric(trendPercentage(variance, previous[i]))});
        }
        last = {};
        previous = {};
    };
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            if (!makePasses(request.make, part.make)) return;
            if (!utf8::trim(request.status).empty() && !sameText(request.status, part.status))
                return;
            if (!history->seek(padded(part.company, kCompanyWidth) +
                               padded(part.number, kPartNumberWidth)))
                return;
            if (group && !sameText(*group, part.make)) close();
            group = part.make;
            for (size_t i = 0; i < months.size(); ++i) {
                const TrendMonth& m = months[i];
                last[i] += history->decimal(salesAmountField(m.month, m.yearOffset));
                previous[i] += history->decimal(salesAmountField(m.month, m.yearOffset + 1));
            }
        },
        progress);
    if (!scanned) return stoppedRun("trend_analysis", "PART62");
    if (group) close();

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
    cursor.appendRows(out);
    cursor.goTop();
    session.select("trend_analysis");
    return {false, static_cast<long long>(out.size()), "trend_analysis", "PART62"};
}

}  // namespace torq::parts
