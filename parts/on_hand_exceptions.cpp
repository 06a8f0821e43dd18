// The on-hand exception lists.
#include "parts/on_hand_exceptions.h"

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

const std::vector<TextColumn>& negativeColumns() {
    static const std::vector<TextColumn> columns = {
        {"pt101", 45},  {"pt104", 20},  {"pt105", 10},  {"pt125", 8},
        {"tmp100", 25}, {"tmp101", 45}, {"tmp102", 10}, {"tmp103", 11},
        {"tmp104", 8},  {"tmp105", 8},  {"tmp106", 8},  {"tmp107", 10},
        {"tmp108", 10}, {"tmp109", 7},  {"tmp110", 10}, {"tmp111", 10}};
    return columns;
}

// The first ten columns are the no-bin list's, with the unit cost in
// `tmp107`; the unpriced list goes on to `tmp111`.
const std::vector<TextColumn>& unpricedColumns() {
    static const std::vector<TextColumn> columns = {
        {"pt104", 20},  {"pt105", 10},  {"tmp100", 25}, {"tmp101", 45}, {"tmp102", 10},
        {"tmp103", 3},  {"tmp104", 8},  {"tmp105", 8},  {"tmp106", 8},  {"tmp107", 11},
        {"tmp108", 11}, {"tmp109", 11}, {"tmp110", 11}, {"tmp111", 11}};
    return columns;
}

std::vector<TextColumn> noBinColumns() {
    const std::vector<TextColumn>& all = unpricedColumns();
    return {all.begin(), all.begin() + 10};
}

// The unpriced list's header: a selection text of 80, an options text of
// 200 characters.
constexpr HeaderWidths kUnpricedHeader{60, 120, 80, 200};

// A whole number right-aligned in `width` characters, whole when longer.
std::string rightAligned(long long n, size_t width) {
    const std::string text = std::to_string(n);
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The columns the unpriced and no-bin lists share up to the bins: make,
// class, part number, description, total on hand, unit, the three bins.
std::vector<std::string> listedPart(const PartRecord& part) {
    return {
        part.make, part.partClass, part.number,  part.description, quantityText(part.totalOnHand()),
        part.unit, part.bins[0],   part.bins[1], part.bins[2]};
}

// The latest receipt through `journal`, in the descending order of
// `PT007A` with EXACT off.
LatestReceipt latestReceiptIn(db::Cursor& journal, std::string_view company,
                              std::string_view partNumber) {
    const std::string companyKey = utf8::padRight(utf8::trimRight(company), kCompanyWidth);
    const std::string partKey = utf8::padRight(utf8::trimRight(partNumber), kPartNumberWidth);
    LatestReceipt latest;
    if (!journal.seek(companyKey + partKey)) return latest;
    for (; !journal.eof(); journal.skip()) {
        if (journal.padded("pt700") != companyKey || journal.padded("pt701") != partKey) break;
        if (utf8::trim(journal.text("pt703")) != "REC") continue;
        latest.found = true;
        latest.purchaseOrder = journal.decimal("pt708").scaled(0);
        latest.quantity = journal.decimal("pt705").scaled(0);
        break;
    }
    return latest;
}

}  // namespace

// --- the negative on-hand list --------------------------------------------------

const std::vector<std::string>& statusList() {
    static const std::vector<std::string> list = {"STANDARD", "NON-STOCK", "ALTERNATE", " "};
    return list;
}

std::string negativeOnHandSelection(const NegativeOnHandRequest& request) {
    const std::string make = utf8::trim(request.make).empty() ? " " : request.make;
    const std::string words = request.noPoQuantity ? kNoPoQuantity : " ";
    return utf8::trimmed("Make: " + make + ", Status: " + request.status + "   " + words);
}

LatestReceipt latestReceipt(db::Session& session, std::string_view company,
                            std::string_view partNumber) {
    // Newest date first and, among rows of one date, the last entered first.
    db::ScopedTable journal(session, "pt007", "part21_pt007", "PT007A", true);
    return latestReceiptIn(*journal, company, partNumber);
}

ReportRun part21(db::Session& session, const NegativeOnHandRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setCentury(true);
    session.setDeleted(true);
    const ValueSettings& values = session.valueSettings();
    constexpr const char* kDetail = "negative_on_hand_rpt";
    constexpr const char* kSorted = "negative_on_hand_X";

    TextRows rows;
    std::vector<SortKey> keys;
    db::ScopedTable journal(session, "pt007", "part21_pt007", "PT007A", true);
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = weightedLayerCost(part.layers);
            if (part.onHand[0] >= 0 || !makePasses(request.make, part.make)) return;
            if (!utf8::trim(request.status).empty() && !sameText(request.status, part.status))
                return;
            if (!inactivePasses(request.inactive, part.inactive)) return;
            const LatestReceipt receipt = latestReceiptIn(*journal, request.company, part.number);
            if (request.noPoQuantity && receipt.found && receipt.quantity != 0) return;
            const bool order = receipt.found && receipt.purchaseOrder != 0;
            const bool received = receipt.found && receipt.quantity != 0;
            rows.push_back({part.number, part.make, part.partClass, part.bins[0], part.number,
                            part.description, quantityText(part.onHand[0]), moneyText(cost),
                            part.bins[0], part.bins[1], part.bins[2],
                            dateText(part.catalogueDate, values), dateText(part.lastSale, values),
                            order ? rightAligned(receipt.purchaseOrder, 7) : std::string(),
                            dateText(part.lastReceipt, values),
                            received ? quantityText(receipt.quantity) : std::string()});
            keys.push_back({part.make, part.bins[0], part.number});
        },
        progress);
    if (!scanned) return stoppedRun(kSorted, "PART21");

    createHeader1(session, "NEGATIVE INVENTORY ON HAND", request.heading,
                  negativeOnHandSelection(request), inactiveOptionsText(request.inactive), {});
    createTextCursor(session, kDetail, negativeColumns(), rows);
    return listedRun(session, kSorted, "PART21", negativeColumns(), rows,
                     binSortOrder(keys, request.binSort));
}

// --- the unpriced list ---------------------------------------------------------------

const std::array<const char*, 5>& priceCaptions() {
    static const std::array<const char*, 5> captions = {
        "List Price", "Wholesale Price", "Warranty Price", "Component Price", "Average Cost"};
    return captions;
}

bool UnpricedRequest::pricesChosen() const {
    for (bool on : prices)
        if (on) return true;
    return false;
}

std::string unpricedOptions(const std::array<bool, 5>& prices) {
    std::string text = "Based On: ";
    bool first = true;
    for (size_t i = 0; i < prices.size(); ++i) {
        if (!prices[i]) continue;
        if (!first) text += ", ";
        text += priceCaptions()[i];
        first = false;
    }
    return text;
}

ReportRun part68(db::Session& session, const UnpricedRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    constexpr const char* kDetail = "unpriced_inventory_on_hand";

    TextRows rows;
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = weightedLayerCost(part.layers);
            if (!makeAndItemsPass(request, part, part.totalOnHand())) return;
            const std::array<Decimal, 5> prices = {part.listPrice, part.wholesalePrice,
                                                   part.warrantyPrice, part.componentPrice, cost};
            bool unpriced = false;
            for (size_t i = 0; i < prices.size(); ++i)
                if (request.prices[i] && prices[i].isZero()) unpriced = true;
            if (!unpriced) return;
            std::vector<std::string> row = listedPart(part);
            for (const Decimal& price : prices) row.push_back(moneyText(price));
            rows.push_back(std::move(row));
        },
        progress);
    if (!scanned) return stoppedRun(kDetail, "PART68");

    createHeader1(session, "UNPRICED INVENTORY ON HAND", request.heading,
                  selectionText(request.make, request.items), unpricedOptions(request.prices),
                  kUnpricedHeader);
    return listedRun(session, kDetail, "PART68", unpricedColumns(), rows);
}

// --- the no-bin list -----------------------------------------------------------------

ReportRun part69(db::Session& session, const PartsReportRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    constexpr const char* kDetail = "no_bin_inventory_on_hand";

    TextRows rows;
    const bool scanned = scanParts(
        session, request.company,
        [&](const PartRecord& part) {
            const Decimal cost = unitCost(part.layers, request.costBasis);
            if (!makeAndItemsPass(request, part, part.totalOnHand())) return;
            for (const std::string& bin : part.bins)
                if (!utf8::trim(bin).empty()) return;
            std::vector<std::string> row = listedPart(part);
            row.push_back(moneyText(cost));
            rows.push_back(std::move(row));
        },
        progress);
    if (!scanned) return stoppedRun(kDetail, "PART69");

    createHeader1(session, "NO BIN INVENTORY ON HAND", request.heading,
                  selectionText(request.make, request.items), "", {});
    return listedRun(session, kDetail, "PART69", noBinColumns(), rows);
}

}  // namespace torq::parts
