// The extended inventory value report.
#include "parts/part65.h"

#include <array>
#include <map>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

constexpr const char* kDetail = "extended_inventory_value";
constexpr const char* kSorted = "extended_inventory_value_X";
constexpr const char* kTitle = "EXTENDED INVENTORY VALUE";
// Wide enough that no make's sum of values overflows.
constexpr int kValueWidth = 20;

const std::vector<TextColumn>& detailColumns() {
    static const std::vector<TextColumn> columns = {
        {"pt101", 25},  {"pt104", 20},  {"pt105", 10},  {"pt125", 8},   {"tmp100", 25},
        {"tmp101", 45}, {"tmp102", 10}, {"tmp103", 3},  {"tmp104", 8},  {"tmp105", 8},
        {"tmp106", 8},  {"tmp107", 10}, {"tmp108", 11}, {"tmp109", 11}, {"tmp110", 11},
        {"tmp111", 11}, {"tmp112", 11}, {"tmp113", 11}};
    return columns;
}

size_t warehouseIndex(std::string_view value) {
    const std::optional<Warehouse> w = warehouseOf(value);
    switch (w.value_or(Warehouse::Main)) {
        case Warehouse::Alt1:
            return 1;
        case Warehouse::Alt2:
            return 2;
        case Warehouse::Alt3:
            return 3;
        case Warehouse::Main:
            break;
    }
    return 0;
}

bool passesShared(const PartsReportRequest& request, const PartRecord& part, long long onHand) {
    return makeAndItemsPass(request, part, onHand) &&
           inactivePasses(request.inactive, part.inactive);
}

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

}  // namespace

const std::vector<std::string>& extendedFormatList() {
    static const std::vector<std::string> formats = {
        "{DEFAULT}",    "PARTS w/LIST,WHOLESALE and COST", "PARTS w/LIST", "PARTS w/WHOLESALE",
        "PARTS w/COST", "SUMMARY OF PARTS BY VEHICLE MAKE"};
    return formats;
}

std::optional<ExtendedFormat> extendedFormatOf(std::string_view text) {
    const std::vector<std::string>& formats = extendedFormatList();
    for (size_t i = 0; i < formats.size(); ++i)
        if (sameText(formats[i], text)) return ExtendedFormat(i);
    return std::nullopt;
}

const char* extendedLayout(ExtendedFormat format) {
    switch (format) {
        case ExtendedFormat::ListWholesaleAndCost:
            return "PART65b";
        case ExtendedFormat::List:
            return "PART65c";
        case ExtendedFormat::Wholesale:
            return "PART65d";
        case ExtendedFormat::Cost:
            return "PART65e";
        case ExtendedFormat::SummaryByMake:
            return "PART65a";
        case ExtendedFormat::Default:
            break;
    }
    return "PART65";
}

const std::vector<std::string>& extendedWarehouseList() {
    static const std::vector<std::string> warehouses = {"Main", "ALT-1", "ALT-2", "ALT-3"};
    return warehouses;
}

ReportRun part65(db::Session& session, const ExtendedRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setCentury(true);
    session.setDeleted(true);
    const ValueSettings& values = session.valueSettings();
    const size_t warehouse = warehouseIndex(request.warehouse);

    TextRows rows;
    std::vector<SortKey> keys;
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = unitCost(part.layers, request.costBasis);
            const long long onHand = part.onHand[warehouse];
            if (!passesShared(request, part, onHand)) return;
            rows.push_back({part.number, part.make, part.partClass, part.bins[0], part.number,
                            part.description, quantityText(onHand), part.unit, part.bins[0],
                            part.bins[1], part.bins[2], dateText(part.catalogueDate, values),
                            dateText(part.lastSale, values), dateText(part.lastReceipt, values),
                            moneyText(cost), moneyText(cost * whole(onHand)),
                            moneyText(part.listPrice), moneyText(part.wholesalePrice)});
            keys.push_back({part.make, part.bins[0], part.number});
        },
        progress);
    if (!scanned) return stoppedRun(kSorted, extendedLayout(request.format));

    const std::string options = inactiveOptionsText(request.inactive);
    createHeader1(session, kTitle, request.heading, selectionText(request.make, request.items),
                  options, {},
                  {{F::character("rpt105", 5),
                    Value::character(utf8::padRight(utf8::trim(request.warehouse), 5))}});
    createTextCursor(session, kDetail, detailColumns(), rows);
    return listedRun(session, kSorted, extendedLayout(request.format), detailColumns(), rows,
                     binSortOrder(keys, request.binSort));
}

ReportRun part65a(db::Session& session, const ExtendedRequest& request,
                  framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);

    struct MakeRow {
        std::string make;
        std::array<Decimal, 5> values;
    };
    std::vector<MakeRow> makes;
    std::map<std::string, size_t> byMake;
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = unitCost(part.layers, request.costBasis);
            if (!passesShared(request, part, part.totalOnHand())) return;
            const std::string make(utf8::trimRight(part.make));
            auto [at, added] = byMake.emplace(make, makes.size());
            if (added) makes.push_back({part.make, {}});
            MakeRow& row = makes[at->second];
            for (size_t w = 0; w < 4; ++w)
                row.values[w] = (row.values[w] + cost * whole(part.onHand[w])).rounded(2);
            row.values[4] = (row.values[4] + cost * whole(part.totalOnHand())).rounded(2);
        },
        progress);
    const char* layout = extendedLayout(ExtendedFormat::SummaryByMake);
    if (!scanned) return stoppedRun(kDetail, layout);

    createHeader1(session, kTitle, request.heading, selectionText(request.make, request.items),
                  inactiveOptionsText(request.inactive), {});
    db::TableDecl summary{kDetail, {F::character("pt104", 20)}};
    for (int i = 0; i < 5; ++i)
        summary.fields.push_back(F::numeric("tmp10" + std::to_string(i), kValueWidth, 2));
    if (session.isOpen(kDetail)) session.close(kDetail);
    db::Cursor& cursor = session.createCursor(kDetail, summary);
    std::vector<std::vector<Value>> out;
    out.reserve(makes.size());
    for (const MakeRow& row : makes) {
        std::vector<Value> v = {Value::character(row.make)};
        for (const Decimal& value : row.values) v.push_back(Value::numeric(value));
        out.push_back(std::move(v));
    }
    cursor.appendRows(out);
    cursor.goTop();
    session.select(kDetail);
    return {false, static_cast<long long>(makes.size()), kDetail, layout};
}

}  // namespace torq::parts
