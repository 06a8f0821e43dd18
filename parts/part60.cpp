// The parts analysis.
#include "parts/part60.h"

#include <algorithm>
#include <numeric>

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

// Wide enough for any year's sum of a part's amounts.
constexpr int kAmountWidth = 16;

struct AnalysisRow {
    std::string make, number, description;
    Decimal salesMonth, salesYear, purchasesMonth, purchasesYear;
    long long onHand = 0;
    Decimal value;
};

}  // namespace

const std::vector<std::string>& analysisSortList() {
    static const std::vector<std::string> list = {"PART NUMBER", "$ SALES YTD", "$ PURCHASES YTD"};
    return list;
}

std::string analysisSelection(std::string_view make, AnalysisSort sort) {
    std::string text;
    if (!utf8::trim(make).empty()) text = "Make: " + std::string(utf8::trimRight(make)) + ", ";
    return text + "Sort By: " + analysisSortList()[size_t(sort)];
}

ReportRun part60(db::Session& session, const AnalysisRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    const int m = request.today.month();
    // Months 1 to m of this year, the last of them the month's own figure.
    HistoryFields sales{"pt002", "PT002A", {}}, receipts{"pt003", "PT003A", {}};
    for (int month = 1; month <= m; ++month) {
        sales.fields.push_back(salesAmountField(month));
        receipts.fields.push_back(receiptsValueField(month));
    }

    std::vector<AnalysisRow> rows;
    const bool scanned = scanPartsWithHistory(
        session, request.company, {sales, receipts},
        [&](const PartRecord& part) { return makePasses(request.make, part.make); },
        [&](const PartRecord& part, const HistoryValues& history) {
            AnalysisRow row{part.make, part.number, part.description};
            row.onHand = part.totalOnHand();
            const std::vector<Value>& sold = history[0];
            const std::vector<Value>& received = history[1];
            if (!sold.empty() && !received.empty()) {
                for (const Layer& layer : part.layers)
                    row.value += Decimal::fromInt(layer.quantity) * layer.cost;
                for (size_t i = 0; i < size_t(m); ++i) {
                    row.salesYear += sold[i].asDecimal();
                    row.purchasesYear += received[i].asDecimal();
                }
                row.salesMonth = sold[size_t(m) - 1].asDecimal();
                row.purchasesMonth = received[size_t(m) - 1].asDecimal();
            }
            if (row.salesMonth.isZero() && row.salesYear.isZero() && row.purchasesMonth.isZero() &&
                row.purchasesYear.isZero() && row.onHand == 0)
                return;
            rows.push_back(std::move(row));
        },
        progress);
    if (!scanned) return stoppedRun("results", "PART60");

    createHeader1(session, "PARTS ANALYSIS", request.heading,
                  analysisSelection(request.make, request.sort), "", {});
    db::TableDecl layout{
        "parts_analysis",
        {F::character("pt104", 20), F::character("tmp100", 25), F::character("tmp101", 45)}};
    for (const char* amount : {"tmp102", "tmp103", "tmp104", "tmp105"})
        layout.fields.push_back(F::numeric(amount, kAmountWidth, 2));
    layout.fields.push_back(F::numeric("tmp106", 12, 0));
    layout.fields.push_back(F::numeric("tmp107", kAmountWidth, 2));

    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<SortKey> keys;
    for (const AnalysisRow& r : rows) keys.push_back({r.make, "", r.number});
    if (request.sort == AnalysisSort::PartNumber) {
        order = binSortOrder(keys, false);
    } else {
        const bool bySales = request.sort == AnalysisSort::SalesYearToDate;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (const int c = compareTexts(rows[a].make, rows[b].make)) return c < 0;
            const Decimal& x = bySales ? rows[a].salesYear : rows[a].purchasesYear;
            const Decimal& y = bySales ? rows[b].salesYear : rows[b].purchasesYear;
            return x > y;
        });
    }
    const auto valuesOf = [](const AnalysisRow& r) {
        std::vector<Value> v = {Value::character(r.make), Value::character(r.number),
                                Value::character(r.description)};
        for (const Decimal* d : {&r.salesMonth, &r.salesYear, &r.purchasesMonth, &r.purchasesYear})
            v.push_back(Value::numeric(d->rounded(2)));
        v.push_back(Value::numeric(Decimal::fromInt(r.onHand)));
        v.push_back(Value::numeric(r.value.rounded(2)));
        return v;
    };
    for (const char* alias : {"parts_analysis", "results"}) {
        if (session.isOpen(alias)) session.close(alias);
        db::Cursor& cursor = session.createCursor(alias, layout);
        std::vector<std::vector<Value>> out;
        out.reserve(rows.size());
        const bool sorted = std::string_view(alias) == "results";
        for (size_t i = 0; i < rows.size(); ++i)
            out.push_back(valuesOf(rows[sorted ? order[i] : i]));
        cursor.appendRows(out);
        cursor.goTop();
    }
    session.select("results");
    return {false, static_cast<long long>(rows.size()), "results", "PART60"};
}

}  // namespace torq::parts
