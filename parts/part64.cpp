// The aged inventory value report.
#include "parts/part64.h"

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

constexpr const char* kDetail = "aged_inventory_value";
// How many parts' receipts rows are read in one go.
constexpr size_t kLookupBlock = 500;

const std::vector<TextColumn>& detailColumns() {
    static const std::vector<TextColumn> columns = {
        {"pt104", 20},  {"pt105", 10},  {"tmp100", 25}, {"tmp101", 45}, {"tmp102", 10},
        {"tmp103", 3},  {"tmp104", 8},  {"tmp105", 8},  {"tmp106", 8},  {"tmp107", 11},
        {"tmp108", 11}, {"tmp109", 11}, {"tmp110", 11}, {"tmp111", 11}, {"tmp112", 11},
        {"tmp113", 11}, {"tmp114", 11}};
    return columns;
}

// The bucket of month j of the walk (0-based bucket index).
size_t bucketOf(int j) {
    return j <= 12 ? size_t((j - 1) / 3) : 4;
}

}  // namespace

WalkMonth walkMonth(Date today, int j) {
    const int m = today.month() - j + 1;
    if (m >= 1) return {m, 0};
    if (m + 12 >= 1) return {m + 12, 1};
    return {m + 24, 2};
}

std::array<long long, 6> ageBuckets(long long onHand, const std::array<long long, 24>& received) {
    std::array<long long, 6> buckets{};
    long long remaining = onHand;
    for (int j = 1; j <= 24 && remaining > 0; ++j) {
        const long long q = received[size_t(j - 1)];
        buckets[bucketOf(j)] += remaining >= q ? q : remaining;
        remaining -= q;
    }
    if (remaining > 0) buckets[5] += remaining;
    return buckets;
}

ReportRun part64(db::Session& session, const PartsReportRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    session.setExact(true);

    std::vector<std::string> monthFields;
    for (int j = 1; j <= 24; ++j) {
        const WalkMonth w = walkMonth(request.today, j);
        monthFields.push_back(receiptsQuantityField(w.month, w.yearOffset));
    }
    db::ScopedTable receiptsTable(session, "pt003", "part64_pt003", "PT003A");
    db::Cursor& receipts = *receiptsTable;
    const std::string companyKey = utf8::padRight(utf8::trimRight(request.company), kCompanyWidth);

    struct Pending {
        PartRecord part;
        Decimal cost;
    };
    std::vector<Pending> pending;
    TextRows rows;
    auto flush = [&] {
        std::vector<Value> keys;
        keys.reserve(pending.size());
        for (const Pending& p : pending)
            keys.push_back(
                Value::character(companyKey + utf8::padRight(p.part.number, kPartNumberWidth)));
        const std::vector<db::Cursor::KeyedRow> found = receipts.seekEach(keys, monthFields);
        for (size_t i = 0; i < pending.size(); ++i) {
            const PartRecord& part = pending[i].part;
            std::array<long long, 24> received{};
            if (found[i].recno != 0)
                for (size_t m = 0; m < 24; ++m)
                    received[m] = found[i].values[m].asDecimal().scaled(0);
            const long long onHand = part.totalOnHand();
            const std::array<long long, 6> buckets = ageBuckets(onHand, received);
            std::vector<std::string> row = {part.make,        part.partClass,       part.number,
                                            part.description, quantityText(onHand), part.unit,
                                            part.bins[0],     part.bins[1],         part.bins[2]};
            for (long long b : buckets) row.push_back(b == 0 ? std::string() : quantityText(b));
            row.push_back(moneyText(pending[i].cost));
            row.push_back(moneyText(pending[i].cost * Decimal::fromInt(onHand)));
            rows.push_back(std::move(row));
        }
        pending.clear();
    };
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = unitCost(part.layers, request.costBasis);
            if (!makeAndItemsPass(request, part, part.totalOnHand())) return;
            pending.push_back({part, cost});
            if (pending.size() == kLookupBlock) flush();
        },
        progress);
    if (scanned) flush();
    if (!scanned) return stoppedRun(kDetail, "PART64");

    createHeader1(session, "AGED INVENTORY VALUE", request.heading,
                  selectionText(request.make, request.items), "", {});
    return listedRun(session, kDetail, "PART64", detailColumns(), rows);
}

}  // namespace torq::parts
