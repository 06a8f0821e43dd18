// The inventory ranking and the purchase analysis.
#include "parts/part66.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

// The twelve months' labels as `header1`'s mth1 to mth12.
std::vector<HeaderField> monthLabels(const std::array<HistoryMonth, 12>& window) {
    std::vector<HeaderField> fields;
    for (size_t i = 0; i < window.size(); ++i)
        fields.push_back(
            {F::character("mth" + std::to_string(i + 1), 8), Value::character(window[i].label)});
    return fields;
}

// The figure columns tmp102 to tmp113 and the total tmp114.
void addFigureColumns(std::vector<TextColumn>& columns) {
    static const char* const names[] = {"tmp102", "tmp103", "tmp104", "tmp105", "tmp106", "tmp107",
                                        "tmp108", "tmp109", "tmp110", "tmp111", "tmp112", "tmp113"};
    for (const char* name : names) columns.push_back({name, 10});
    columns.push_back({"tmp114", 15});
}

// The history read of the twelve figures of the window: the `field` of each
// of its months.
HistoryFields windowFields(const char* table, const char* tag,
                           const std::array<HistoryMonth, 12>& window,
                           std::string (*field)(int month, int yearOffset)) {
    HistoryFields read{table, tag, {}};
    for (const HistoryMonth& m : window) read.fields.push_back(field(m.month, m.yearOffset));
    return read;
}

// A part's twelve figures from its history row as windowFields reads them;
// false without a row.
bool figuresOf(const std::vector<Value>& row, std::array<Decimal, 12>& out) {
    if (row.empty()) return false;
    for (size_t i = 0; i < out.size(); ++i) out[i] = row[i].asDecimal();
    return true;
}

}  // namespace

std::string figureText(const Decimal& value, int decimals) {
    return value.rounded(decimals).toString(decimals);
}

const std::vector<std::string>& purchaseSortList() {
    static const std::vector<std::string> list = {"PART NUMBER", "$ PURCHASES"};
    return list;
}

ReportRun part66(db::Session& session, const RankingRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    const std::array<HistoryMonth, 12> window = twelveMonthWindow(request.today);
    const char* layout = request.summaryPage ? "PART66b" : "PART66";

    TextRows rows;
    std::vector<SortKey> keys;
    const bool scanned = scanPartsWithHistory(
        session, request.company, {windowFields("pt002", "PT002A", window, salesQuantityField)},
        [&](const PartRecord& part) {
            return makePasses(request.make, part.make) &&
                   inactivePasses(request.inactive, part.inactive);
        },
        [&](const PartRecord& part, const HistoryValues& history) {
            std::array<Decimal, 12> figures;
            if (!figuresOf(history[0], figures)) return;
            const Decimal total = std::accumulate(figures.begin(), figures.end(), Decimal());
            if (total.isZero()) return;
            std::vector<std::string> row = {part.number,  part.make,   part.partClass,
                                            part.bins[0], part.number, part.description};
            for (const Decimal& f : figures) row.push_back(figureText(f, 3));
            row.push_back(figureText(total, 3));
            rows.push_back(std::move(row));
            keys.push_back({part.make, part.bins[0], part.number});
        },
        progress);
    if (!scanned) return stoppedRun("inventory_ranking_X", layout);

    std::string selection;
    if (!utf8::trim(request.make).empty())
        selection = "Make: " + std::string(utf8::trimRight(request.make));
    createHeader1(session, "INVENTORY RANKING", request.heading, selection,
                  inactiveOptionsText(request.inactive), {}, monthLabels(window));
    std::vector<TextColumn> columns = {{"pt101", 25}, {"pt104", 20},  {"pt105", 10},
                                       {"pt125", 8},  {"tmp100", 25}, {"tmp101", 45}};
    addFigureColumns(columns);
    createTextCursor(session, "inventory_ranking", columns, rows);
    ReportRun run = listedRun(session, "inventory_ranking_X", layout, columns, rows,
                              binSortOrder(keys, request.binSort));
    run.title = "Inventory Ranking";
    return run;
}

ReportRun purchaseAnalysis(db::Session& session, const PurchaseRequest& request,
                           framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    const std::array<HistoryMonth, 12> window = twelveMonthWindow(request.today);
    const bool oneMake = !utf8::trim(request.make).empty();
    const char* layout = oneMake ? "PART66" : "PART66b";

    TextRows rows;
    struct Key {
        std::string make, number;
        Decimal total;
    };
    std::vector<Key> keys;
    const bool scanned = scanPartsWithHistory(
        session, request.company, {windowFields("pt003", "PT003A", window, receiptsValueField)},
        [&](const PartRecord& part) { return makePasses(request.make, part.make); },
        [&](const PartRecord& part, const HistoryValues& history) {
            std::array<Decimal, 12> figures;
            if (!figuresOf(history[0], figures)) return;
            if (std::all_of(figures.begin(), figures.end(),
                            [](const Decimal& f) { return f.isZero(); }))
                return;
            const Decimal total = std::accumulate(figures.begin(), figures.end(), Decimal());
            std::vector<std::string> row = {part.make, part.partClass, part.number,
                                            part.description};
            for (const Decimal& f : figures) row.push_back(figureText(f, 2));
            row.push_back(figureText(total, 2));
            rows.push_back(std::move(row));
            keys.push_back({part.make, part.number, total.rounded(2)});
        },
        progress);
    if (!scanned) return stoppedRun("results", layout);

    std::string selection =
        oneMake ? "Make: " + std::string(utf8::trimRight(request.make)) + ", " : std::string();
    selection += "Sort By: " + purchaseSortList()[size_t(request.sort)];
    createHeader1(session, "PURCHASE ANALYSIS", request.heading, selection, "", {},
                  monthLabels(window));
    std::vector<TextColumn> columns = {
        {"pt104", 20}, {"pt105", 10}, {"tmp100", 25}, {"tmp101", 45}};
    addFigureColumns(columns);
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const bool byTotal = request.sort == PurchaseSort::Purchases;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (const int c = compareTexts(keys[a].make, keys[b].make)) return c < 0;
        if (byTotal) return keys[a].total > keys[b].total;
        return compareTexts(keys[a].number, keys[b].number) < 0;
    });
    createTextCursor(session, "purchase_analysis", columns, rows);
    ReportRun run = listedRun(session, "results", layout, columns, rows, order);
    run.title = "Purchase Analysis";
    return run;
}

}  // namespace torq::parts
