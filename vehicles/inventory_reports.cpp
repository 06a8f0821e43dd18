// The vehicle inventory report cursors: the stock rows, the rows rebuilt
// from deal records for a past as-of date, the credit-deal cancellation,
// the selection texts and the sorts of the three report screens.
#include "vehicles/inventory_reports.h"

#include <algorithm>
#include <map>

#include "vehicles/deal_row.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "vehicles/inventory_valuation.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles {

namespace {

using F = db::FieldDecl;

// Aliases of the tables a run opens for itself.
constexpr const char* kStock = "inv_ve001";
// This table, the sold costs and the deals are opened just for a run that rebuilds rows for an
// as-of date other than today.
constexpr const char* kHistory = "inv_ve001h";
constexpr const char* kStockCosts = "inv_ve002";
constexpr const char* kSoldCosts = "inv_ve003";
constexpr const char* kDeals = "inv_cu001";
// Opened and closed within readPacks, so it is not among the aliases RunTables looks after.
constexpr const char* kSettings = "inv_de001";

using utf8::trimmed;

bool isBlank(std::string_view s) {
    return utf8::trim(s).empty();
}

// Trailing blanks do not count, leading ones do: "A1  " equals "A1", " A1" does not. Two blank
// texts are equal, so the filters test for a blank selection before they compare.
bool sameText(std::string_view a, std::string_view b) {
    return utf8::trimRight(a) == utf8::trimRight(b);
}

// One row of Inventory_TEMP.
struct Row {
    // The members carry the names of the report columns they fill. The builders set them in steps:
    // first the common columns from stockRow or rebuiltRow, then the value, the dates, the days
    // and the flags that depend on the options.
    std::string t100, t102, t103, t104, t105, t106, t107;
    long long t101 = 0;
    // Supplies five columns: t108 to t111 with cost, carrying cost, total cost and total price,
    // and t123 with the margin.
    VehicleValue value;
    std::string t112;
    long long t113 = 0;
    std::string t113a, t114, t115, t116, t117;
    Date t118;
    std::string t119;
    bool t120 = false;
    std::string t121;
    long long t122 = 0;
    int flags[5] = {0, 0, 0, 0, 0};  // t124 to t128
    std::string t129 = "  0";
    std::string t130, t131;
    Date t132;
    std::string t133;
    // Set on rows made from a deal record; cancelByCredit leaves all others alone.
    bool backdated = false;
    // A cancelled row is still written to Inventory_TEMP, marked in tcredit, but is left out of
    // Inventory_Report.
    bool credit = false;
    // Used for sorting in memory and not written to a cursor. It stays empty for buildVe102Report,
    // whose rows are gathered in their final order.
    std::string sortKey;
};

long long daysField(long long days) {
    // The column t122 is four characters wide including the sign, so 12000 days are written as
    // 9999 and -2000 as -999. Sort keys use the full number.
    return std::clamp(days, -999LL, 9999LL);
}

// The values go into the cursor by position, so their order must match inventoryTempStructure
// exactly, and both must get the same withReportDates. A column added to one has to be added at
// the same place in the other.
std::vector<Value> rowValues(const Row& r, bool withReportDates) {
    const auto c = [](const std::string& s) { return Value::character(s); };
    const auto n = [](long long v) { return Value::numeric(Decimal::fromInt(v)); };
    std::vector<Value> v = {c(r.t100),
                            n(r.t101),
                            c(r.t102),
                            c(r.t103),
                            c(r.t104),
                            c(utf8::padRight(r.t105, 12)),
                            c(r.t106),
                            c(r.t107),
                            Value::numeric(r.value.cost),
                            Value::numeric(r.value.carryingCost),
                            Value::numeric(r.value.totalCost),
                            Value::numeric(r.value.totalPrice),
                            c(r.t112),
                            n(r.t113),
                            c(r.t113a),
                            c(r.t114),
                            Value::memo(r.t115),
                            c(r.t116),
                            c(r.t117),
                            Value::date(r.t118),
                            c(r.t119),
                            Value::logical(r.t120),
                            c(r.t121),
                            n(daysField(r.t122)),
                            Value::numeric(r.value.margin)};
    for (int f : r.flags) v.push_back(n(f));
    v.push_back(c(r.t129));
    v.push_back(c(r.t130));
    v.push_back(c(r.t131));
    if (withReportDates) {
        v.push_back(Value::date(r.t132));
        v.push_back(c(r.t133));
    }
    v.push_back(c(r.backdated ? "*" : " "));
    v.push_back(c(r.credit ? "*" : " "));
    return v;
}

// Sort-key pieces: texts padded to their width, numbers and dates so that
// the text order is their order.
std::string keyText(const std::string& s, size_t width) {
    // The fixed width keeps the pieces behind this one aligned when keys are joined and compared
    // as one text.
    return utf8::padRight(s, width);
}
// Adding a billion makes negative numbers positive, and twelve digits make the text order the
// number order: -5 gives "000999999995" and 5 gives "001000000005". This holds for numbers from
// minus one billion upwards.
std::string keyNumber(long long n) {
    std::string s = std::to_string(n + 1000000000LL);
    return std::string(s.size() < 12 ? 12 - s.size() : 0, '0') + s;
}
std::string keyDate(Date d) {
    return d.toDtos();
}

std::string dateText(Date d, const InventoryCompany& company) {
    // A copy, so that switching the century on for the selection text leaves the company's own
    // date settings alone.
    ValueSettings settings = company.dates;
    settings.century = true;
    return dtoc(d, settings);
}

// The first de001 row's pack cost and pack price.
struct Packs {
    Decimal cost, price;
};
// With no row in de001 both packs keep the default of Decimal. The stock list takes both values
// from here; the other two reports take the cost and get the pack price from their options.
Packs readPacks(db::Session& session) {
    db::Cursor& de = session.use("de001", kSettings);
    de.goTop();
    Packs p;
    if (!de.eof()) {
        p.cost = de.decimal("de1n9");
        p.price = de.decimal("de1o0");
    }
    session.close(kSettings);
    return p;
}

// Opens the tables of a run and closes them on every way out.
class RunTables {
  public:
    // The orders matter as much as the tables: historyRow seeks by the vehicle id in VE001A, and
    // the rows of the reports are read in VE001A and CU001A order. Each alias is noted once its
    // table is open, so the destructor knows what to close.
    RunTables(db::Session& session, const std::string& prefix, bool rebuilt) : session_(session) {
        openStockTable(session, prefix, "VE001", kStock).setOrder("VE001A");
        opened_.push_back(kStock);
        openStockTable(session, prefix, "VE002", kStockCosts).setOrder("VE002A");
        opened_.push_back(kStockCosts);
        if (rebuilt) {
            openStockTable(session, prefix, "VE001H", kHistory).setOrder("VE001A");
            opened_.push_back(kHistory);
            openStockTable(session, prefix, "VE003", kSoldCosts).setOrder("VE003A");
            opened_.push_back(kSoldCosts);
            session.use("cu001", kDeals).setOrder("CU001A");
            opened_.push_back(kDeals);
        }
    }
    ~RunTables() {
        // An alias that was closed in the meantime is passed over.
        for (const std::string& alias : opened_)
            if (session_.isOpen(alias)) session_.close(alias);
    }
    // A copy would close the tables while the first object is still using them.
    RunTables(const RunTables&) = delete;
    RunTables& operator=(const RunTables&) = delete;

  private:
    db::Session& session_;
    std::vector<std::string> opened_;
};

// The common columns of a stock row.
Row stockRow(const db::Cursor& v) {
    // Leaves t118, t122, the value, the flags and the sort key to the caller, since these differ
    // between the reports.
    Row r;
    r.t100 = v.padded("ve111");
    // Drops any fraction, so the year goes on as a whole number.
    r.t101 = v.decimal("ve101").truncated().scaled(0);
    r.t102 = v.padded("ve102");
    r.t103 = v.padded("ve103");
    r.t104 = v.padded("ve113");
    r.t105 = v.padded("ve104");
    r.t106 = v.padded("ve106");
    r.t107 = v.padded("ve107");
    r.t112 = v.padded("ve119");
    r.t113 = v.integer("ve120");
    r.t113a = odometerUnit(v.logical("ve189"), v.logical("ve190"));
    r.t114 = v.padded("ve121");
    r.t115 = v.text("ve109");
    r.t117 = v.padded("ve124");
    r.t119 = transmissionText(v.integer("ve133"), v.integer("ve105"));
    r.t120 = v.logical("ve128");
    r.t121 = v.padded("ve125");
    r.t130 = v.padded("ve171");
    r.t131 = v.padded("ve199");
    r.t132 = v.date("ve1e9");
    r.t133 = v.padded("ve1f2");
    return r;
}

// The common columns of a row rebuilt from a deal record.
Row rebuiltRow(const db::Cursor& deal) {
    // Reads the vehicle's data from the deal record itself, because the vehicle is no longer taken
    // from stock. Columns not set here, such as the odometer unit, the lot and the description,
    // stay blank; the caller fills t130 from the history row.
    Row r;
    r.t100 = deal.padded("cu1a7");
    r.t101 = deal.decimal("cu145").truncated().scaled(0);
    r.t102 = deal.padded("cu146");
    r.t103 = deal.padded("cu147");
    r.t104 = deal.padded("cu150");
    r.t105 = deal.padded("cu148");
    r.t106 = deal.padded("cu151");
    r.t107 = deal.padded("cu101");
    // The status is a fixed text, not one read from the deal: the row shows the vehicle as it
    // stood on the as-of date.
    r.t112 = "IN INVENTORY";
    r.t113 = deal.integer("cu1c0");
    r.t117 = deal.padded("cu179");
    r.t118 = deal.date("cu1n0");
    r.t119 = transmissionText(deal.integer("cu1j3"), deal.integer("cu149"));
    r.t120 = true;
    r.t121 = deal.padded("cu1i9");
    r.backdated = true;
    return r;
}

// Whether a deal record is one of the connected company's and was in stock
// on `asOf`: a vehicle, stocked in on or before the date and delivered after.
bool inStockOn(const db::Cursor& deal, const InventoryCompany& company, Date asOf) {
    if (deal.isDeleted()) return false;
    if (!sameText(deal.padded("cu100"), company.company)) return false;
    // CursorRow wraps the deal cursor so that the stock rule shared with other code can read it
    // through the DealRow interface.
    return stockedOnAndDeliveredSince(CursorRow(deal), asOf);
}

bool isCreditDeal(const db::Cursor& deal) {
    return trimmed(deal.text("cu1a1")) == "CREDIT";
}

// Marks the first uncancelled rebuilt row of the VIN as cancelled.
void cancelByCredit(std::vector<Row>& rows, const std::string& vin) {
    // Just rows already gathered can be marked, so the outcome depends on the order in which the
    // deals are read. One credit record cancels one row: with two rebuilt rows of a VIN and one
    // credit, the second row stays listed.
    for (Row& r : rows) {
        if (r.backdated && !r.credit && sameText(r.t107, vin)) {
            r.credit = true;
            return;
        }
    }
}

// The history row of a sold vehicle, when there is one.
struct HistoryRow {
    // False when the id is blank or when all rows under it are deleted; the other members then
    // keep their blank and zero defaults.
    bool found = false;
    std::string ve171, ve121;
    long long ve172 = 0;
};
HistoryRow historyRow(db::Cursor& history, const std::string& id) {
    HistoryRow h;
    // A blank id would turn into a key of blanks and could match a history row that has no id.
    if (isBlank(id)) return h;
    const std::string key = utf8::padRight(id, 15);
    if (!history.seek(key)) return h;
    // Deleted rows may stand before the live one under the same id, so the loop walks on until a
    // live row turns up or the id changes. The first live row is taken.
    for (; !history.eof() && history.padded("ve100") == key; history.skip()) {
        if (history.isDeleted()) continue;
        h.found = true;
        h.ve171 = history.padded("ve171");
        h.ve121 = history.padded("ve121");
        h.ve172 = history.integer("ve172");
        return h;
    }
    return h;
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

void writeHeader(db::Session& session, const std::string& title, const InventoryCompany& company,
                 const std::string& selection) {
    // A cursor of a single row with the title, the dealer's name and address and the selection
    // text, each padded to the width of its column.
    db::TableDecl header{"header1",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 254)}};
    db::Cursor& h = session.createCursor("header1", header);
    h.append({{"rpt100", Value::character(utf8::padRight(title, 60))},
              {"rpt101", Value::character(utf8::padRight(company.dealerName, 45))},
              {"rpt102", Value::character(utf8::padRight(company.address, 120))},
              {"rpt103", Value::character(utf8::padRight(selection, 254))}});
}

// Writes Inventory_TEMP and, from the rows that `listed` admits in the
// order of their sort keys, Inventory_Report. Returns the listed count.
template <typename Listed>
long long writeCursors(db::Session& session, std::vector<Row>& rows, bool withReportDates,
                       Listed listed, bool sort) {
    // Both cursors share this structure. Inventory_TEMP gets every gathered row in reading order,
    // Inventory_Report the admitted ones that are not cancelled.
    const db::TableDecl structure = inventoryTempStructure(withReportDates);
    db::Cursor& temp = session.createCursor("Inventory_TEMP", structure);
    for (const Row& r : rows) temp.appendValues(rowValues(r, withReportDates));
    // Holds pointers into `rows`, so that vector must not grow or be reordered until the report
    // has been written.
    std::vector<const Row*> report;
    for (const Row& r : rows)
        if (!r.credit && listed(r)) report.push_back(&r);
    // The sort is stable, so rows with equal keys keep the order in which they were gathered.
    // Without sorting, the gathered order is the report's order.
    if (sort)
        std::stable_sort(report.begin(), report.end(),
                         [](const Row* a, const Row* b) { return a->sortKey < b->sortKey; });
    db::Cursor& out = session.createCursor("Inventory_Report", structure);
    for (const Row* r : report) out.appendValues(rowValues(*r, withReportDates));
    // Leaves the report on its first row for whoever reads it next.
    out.goTop();
    return static_cast<long long>(report.size());
}

const std::string kInactiveText = "INCLUDES: {InActive} Vehicles";

}  // namespace

// ----------------------------------------------------------------------------

bool StatusBoxes::admits(const std::string& ve119) const {
    switch (stockStatus(ve119)) {
        case StockStatus::InInventory:
            return inventory;
        case StockStatus::InTransit:
            return transit;
        case StockStatus::InWholesale:
            return wholesale;
        case StockStatus::InService:
            return service;
        case StockStatus::Inactive:
            return inactive;
        case StockStatus::Other:
            // A status text outside the known ones passes whatever boxes are ticked.
            return true;
    }
    return true;
}

char StatusBoxes::statusCode() const {
    // Counts the four active boxes without the inactive one. All four give 'B', a single one its
    // own letter, and inactive alone 'X'. Mixtures such as inventory with transit, and no box at
    // all, give '?', for which text() has no wording of its own.
    const int count = int(inventory) + int(transit) + int(wholesale) + int(service);
    if (inactive) return count == 0 ? 'X' : '?';
    if (count == 4) return 'B';
    if (count != 1) return '?';
    return inventory ? 'I' : transit ? 'T' : wholesale ? 'W' : 'S';
}

std::string StatusBoxes::text() const {
    std::string text;
    switch (statusCode()) {
        case 'B':
            text = "Vehicles In-Inventory, In-Transit, In-Wholesale, In-Service";
            break;
        case 'I':
            text = "Vehicles In-Inventory";
            break;
        case 'T':
            text = "Vehicles In-Transit";
            break;
        case 'W':
            text = "Vehicles In-Wholesale";
            break;
        case 'S':
            text = "Vehicles In-Service";
            break;
        default:
            text = " ";
    }
    if (inactiveCode() == 'X') text = text == " " ? kInactiveText : text + "  " + kInactiveText;
    return text;
}

// Strict test: a type other than the three is refused even when all boxes are ticked. The type
// report and the option list use it.
bool TypeBoxes::admitsOnly(const std::string& type) const {
    const std::string t = trimmed(type);
    return (t == "NEW" && newType) || (t == "USED" && used) || (t == "DEMO" && demo);
}

// Lenient test: a type other than the three is kept even when no box is ticked. The aged stock
// lists use it.
bool TypeBoxes::keeps(const std::string& type) const {
    const std::string t = trimmed(type);
    if (t == "NEW") return newType;
    if (t == "USED") return used;
    if (t == "DEMO") return demo;
    return true;
}

db::TableDecl inventoryTempStructure(bool withReportDates) {
    std::vector<F> f = {
        F::character("t100", 15), F::numeric("t101", 4, 0), F::character("t102", 20),
        F::character("t103", 20), F::character("t104", 5),  F::character("t105", 12),
        F::character("t106", 10), F::character("t107", 17), F::numeric("t108", 9, 2),
        F::numeric("t109", 9, 2), F::numeric("t110", 9, 2), F::numeric("t111", 9, 2),
        F::character("t112", 15), F::numeric("t113", 7, 0), F::character("t113a", 3),
        F::character("t114", 4),  F::memo("t115"),          F::character("t116", 10),
        F::character("t117", 4),  F::date("t118"),          F::character("t119", 5),
        F::logical("t120"),       F::character("t121", 10), F::numeric("t122", 4, 0),
        F::numeric("t123", 5, 1), F::numeric("t124", 1, 0), F::numeric("t125", 1, 0),
        F::numeric("t126", 1, 0), F::numeric("t127", 1, 0), F::numeric("t128", 1, 0),
        F::character("t129", 3),  F::character("t130", 1),  F::character("t131", 3)};
    // These two columns come before the two marker columns, as in rowValues, so the position of
    // the markers depends on this flag. Reports should therefore find them by name.
    if (withReportDates) {
        f.push_back(F::date("t132"));
        f.push_back(F::character("t133", 4));
    }
    f.push_back(F::character("tbackdated", 1));
    f.push_back(F::character("tcredit", 1));
    return db::TableDecl{"Inventory_TEMP", std::move(f)};
}

void closeInventoryCursors(db::Session& session) {
    // Each of the three builders calls this first, so the cursors of an earlier run are gone
    // before new ones take their names. An alias that is not open is passed over.
    for (const char* alias :
         {"header1", "Inventory_TEMP", "Inventory_Report", "xInventory_Report", "vehicles"})
        closeIfOpen(session, alias);
}

// ----------------------------------------------------------------------------
// ve100

namespace {

// One entry per report type: the number the options carry, the label for the screen and the title
// for the printed header.
struct TypeRow {
    int type;
    const char* label;
    const char* title;
};
constexpr TypeRow kTypes[] = {
    {1, "Inventory by Stock No.", "INVENTORY BY STOCK NO."},
    {2, "Inventory by Make & Model Type", "INVENTORY BY MAKE & MODEL TYPE"},
    {3, "Inventory by V.I.N.", "INVENTORY BY V.I.N."},
    {6, "Inventory by Receipt Date", "INVENTORY BY RECEIPT DATE"},
    {7, "Inventory by Lot No.", "INVENTORY BY LOT NO."},
    {8, "Inventory by Vehicle Year", "INVENTORY BY VEHICLE YEAR"}};

// Null for a number not in the table, such as 4 or 5; ve100Label then gives a general label and
// ve100Title a blank title.
const TypeRow* typeRow(int type) {
    for (const TypeRow& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}

std::string ve100SortKey(const Row& r, int type, const std::string& dealerType) {
    // The type code leads every key but one, so that vehicles of the same type stand together. The
    // exception is make and model for dealer type "MA", which starts with the year.
    const std::string kind = keyText(r.t117, 4);
    switch (type) {
        case 2: {
            const std::string d = trimmed(dealerType);
            if (d == "MA") return keyNumber(r.t101) + keyText(r.t102, 20) + keyText(r.t103, 20);
            if (d == "RV")
                return kind + keyText(r.t104, 5) + keyText(r.t102, 20) + keyNumber(r.t101);
            return kind + keyText(r.t102, 20) + keyText(r.t103, 20) + keyNumber(r.t101);
        }
        case 3:
            return kind + keyText(r.t107, 17);
        case 6:
            // Date before stock number: vehicles received on the same day follow each other by
            // stock number.
            return kind + keyDate(r.t118) + keyText(r.t100, 15);
        case 7:
            return kind + keyText(r.t114, 4) + keyText(r.t100, 15);
        case 8:
            return kind + keyNumber(r.t101) + keyText(r.t104, 5) + keyText(r.t102, 20);
        default:
            // Type 1 and any number without its own case sort by stock number within the type
            // code.
            return kind + keyText(r.t100, 15);
    }
}

void setFlags(Row& r, const Ve100Options& o) {
    // The print options are repeated as 1 or 0 on each row. setFlags must run for stock rows and
    // rebuilt rows alike, or the two would differ in t124 to t128.
    r.flags[0] = o.receiptDate ? 1 : 0;
    r.flags[1] = o.includeDays ? 1 : 0;
    r.flags[2] = o.includeRoCost ? 1 : 0;
    r.flags[3] = o.includeGp ? 1 : 0;
    r.flags[4] = o.inServiceDate ? 1 : 0;
}

// A deal record that names the stock vehicle as a traded-in vehicle.
struct TradeInDeal {
    // A deal can name two traded-in vehicles, and either stock number may match.
    std::string first, second;
    Date delivered;
    bool sold = false, posted = false;
};

// Reads the trade-in deals once into memory, so the loop over the stock can search this list
// instead of going through cu001 for each vehicle.
std::vector<TradeInDeal> tradeInDeals(db::Session& session, const InventoryCompany& company) {
    std::vector<TradeInDeal> deals;
    db::Cursor& cu = session.use("cu001", "inv_cu001_trades");
    cu.setOrder("CU001R");
    cu.scan([&](db::Cursor& d) {
        if (d.isDeleted() || !sameText(d.padded("cu100"), company.company)) return;
        // Deals that name no traded-in vehicle cannot match and are left out of the list.
        if (isBlank(d.text("cu1f3")) && isBlank(d.text("cu1f4"))) return;
        deals.push_back({d.padded("cu1f3"), d.padded("cu1f4"), d.date("cu160"), d.logical("cu1k4"),
                         d.logical("cu144")});
    });
    // The table is open under an alias of its own here, apart from the one RunTables uses for the
    // rebuilt rows.
    session.close("inv_cu001_trades");
    return deals;
}

}  // namespace

std::string ve100Label(int reportType) {
    const TypeRow* t = typeRow(reportType);
    return t ? t->label : "Inventory Reports";
}

std::string ve100Title(int reportType) {
    const TypeRow* t = typeRow(reportType);
    return t ? t->title : "";
}

std::string ve100SelectionText(const Ve100Options& o, const InventoryCompany& company) {
    std::string text = o.status.text();
    text += "  AsOf: " + dateText(o.asOf, company);
    text += o.basis == Basis::PurchaseDate ? "  [Based On: PURCHASE DATE]"
                                           : "  [Based On: IN-STOCK DATE]";
    // The note appears just when costs are shown and the repair order cost is not among them;
    // without costs there is nothing to explain.
    if (o.withCost && !o.includeRoCost) text += "  {LESS R.O. COST}";
    if (!isBlank(o.lot)) text += " [Lot No: " + trimmed(o.lot) + "]";
    if (!isBlank(o.wholesaler)) text += " [Wholesaler: " + trimmed(o.wholesaler) + "]";
    return text;
}

std::string ve100Layout(const Ve100Options& o, const std::string& dealerType) {
    // Types 2, 3 and 7 have their own family of layouts; all others, such as 1, 6 and 8, share
    // VE1.
    const char* family = o.reportType == 2   ? "VE2"
                         : o.reportType == 3 ? "VE3"
                         : o.reportType == 7 ? "VE7"
                                             : "VE1";
    const std::string f = family;
    // The tests go from the strongest option down: without cost neither landscape nor gross profit
    // matters, and landscape comes before gross profit. Type 3 without cost but with price gives
    // "VE300c"; type 7 upright with cost and gross profit for dealer type "MA" gives "VE701bt".
    if (!o.withCost) return f + (o.includePrice ? "00c" : "00p");
    if (o.landscape) return f + "00";
    if (!o.includeGp) return f + "01c";
    return f + (trimmed(dealerType) == "MA" ? "01bt" : "01");
}

long long buildVe100Report(db::Session& session, const InventoryCompany& company,
                           const Ve100Options& o) {
    closeInventoryCursors(session);
    const Packs packs = readPacks(session);
    ValuationTerms terms;
    terms.packCost = packs.cost;
    // The pack price comes from the options of this report, while the pack cost comes from de001.
    terms.packPrice = o.packPrice;
    terms.valueOnCostAlone = company.option97;
    terms.asOf = o.asOf;
    terms.addRoCost = o.includeRoCost;
    // For today's date the stock table alone answers. For another date, vehicles sold since must
    // be added from the deals, but they are listed as "IN INVENTORY", so they are gathered just
    // when that box is ticked.
    const bool rebuild = o.asOf != company.today && o.status.inventory;
    const std::vector<TradeInDeal> trades =
        o.excludeTradeIns ? tradeInDeals(session, company) : std::vector<TradeInDeal>{};

    std::vector<Row> rows;
    {
        // Lives in an inner block, so its tables are closed again before the header and the report
        // cursors are written.
        RunTables tables(session, company.stockPrefix, rebuild);
        db::Cursor& v = session.cursor(kStock);
        db::Cursor& lines = session.cursor(kStockCosts);
        for (v.goTop(); !v.eof(); v.skip()) {
            // Passes over deleted rows, rows with something in ve110 and rows without a VIN.
            if (v.isDeleted() || !isBlank(v.text("ve110")) || isBlank(v.text("ve107"))) continue;
            if (!o.status.admits(v.text("ve119"))) continue;
            if (!isBlank(o.lot) && !sameText(v.padded("ve121"), o.lot)) continue;
            if (!isBlank(o.wholesaler) && !sameText(v.padded("ve142"), o.wholesaler)) continue;
            const Date basisDate = v.date(o.basis == Basis::PurchaseDate ? "ve114" : "ve1i0");
            // A vehicle that came in after the as-of date was not in stock then. One without a
            // date cannot be judged and is kept.
            if (!basisDate.isEmpty() && basisDate > o.asOf) continue;
            // Narrows the search to rows marked "*" in ve171 with zero in ve172. The stock number
            // and the purchase date must be filled, because both are compared with the deals: a
            // blank number would equal the blank second trade-in of many of them.
            if (o.excludeTradeIns && trimmed(v.text("ve171")) == "*" && v.integer("ve172") == 0 &&
                !isBlank(v.text("ve111")) && !v.date("ve114").isEmpty()) {
                const std::string stock = v.padded("ve111");
                const Date bought = v.date("ve114");
                // Stock number and date must both agree: the deal has to have been delivered on
                // the day the vehicle was bought.
                const auto deal = std::find_if(trades.begin(), trades.end(), [&](const auto& d) {
                    return (sameText(d.first, stock) || sameText(d.second, stock)) &&
                           d.delivered == bought;
                });
                // The first matching deal decides. The vehicle is left out while that deal is sold
                // but not yet posted; with no match, or once the deal is posted, it stays in the
                // report.
                if (deal != trades.end() && deal->sold && !deal->posted) continue;
            }
            Row r = stockRow(v);
            r.value =
                vehicle_stock_valuation(v, terms, stockCostLines(lines, "ve2", v.padded("ve100"), o.asOf));
            // Done before the sort keys are built after the loops, so a sort by make follows the
            // text the report shows.
            if (o.abbreviations) tsfr00(r.t102);
            r.t118 = o.inServiceDate ? v.date("ve148") : basisDate;
            r.t122 = daysBetween(r.t118, o.asOf);
            setFlags(r, o);
            rows.push_back(std::move(r));
        }

        if (rebuild) {
            db::Cursor& deals = session.cursor(kDeals);
            db::Cursor& history = session.cursor(kHistory);
            db::Cursor& sold = session.cursor(kSoldCosts);
            for (deals.goTop(); !deals.eof(); deals.skip()) {
                if (!inStockOn(deals, company, o.asOf)) continue;
                // Tested before the row is built: a credit record adds no row of its own but takes
                // back one that an earlier deal added.
                if (isCreditDeal(deals)) {
                    cancelByCredit(rows, deals.padded("cu101"));
                    continue;
                }
                // cu1k3 holds the vehicle's id, under which both its history row and its cost
                // lines in ve003 are found.
                const HistoryRow h = historyRow(history, deals.padded("cu1k3"));
                if (o.excludeTradeIns && h.found && trimmed(h.ve171) == "*" && h.ve172 == 0 &&
                    deals.logical("cu1k4") && !deals.logical("cu144"))
                    continue;
                Row r = rebuiltRow(deals);
                r.value = rebuiltValuation(deals, terms,
                                           stockCostLines(sold, "ve3", deals.padded("cu1k3"), o.asOf));
                if (o.abbreviations) tsfr00(r.t102);
                // The days are counted before t118 may be replaced by cu159 in the next line, so
                // they run from the stock-in date of the deal.
                r.t122 = daysBetween(r.t118, o.asOf);
                if (o.inServiceDate) r.t118 = deals.date("cu159");
                // Without a history row the column gets one blank, the width of t130.
                r.t130 = h.found ? h.ve171 : " ";
                setFlags(r, o);
                rows.push_back(std::move(r));
            }
        }
    }

    // Built last, when the columns are final, so stock rows and rebuilt rows are merged into one
    // order.
    for (Row& r : rows) r.sortKey = ve100SortKey(r, o.reportType, company.dealerType);
    writeHeader(session, ve100Title(o.reportType), company, ve100SelectionText(o, company));
    return writeCursors(
        session, rows, true, [&](const Row& r) { return o.types.admitsOnly(r.t117); }, true);
}

// ----------------------------------------------------------------------------
// ve101

const std::vector<DaysCode>& daysCodes() {
    // The codes are three characters wide, but the functions below trim them before comparing, so
    // "30" and "30 " mean the same. The list is static because callers get a reference to it.
    static const std::vector<DaysCode> codes = {{"   ", "COMPLETE LISTING of VEHICLES"},
                                                {"0  ", "VEHICLES 0-29 DAYS IN-STOCK"},
                                                {"30 ", "VEHICLES 30-59 DAYS IN-STOCK"},
                                                {"60 ", "VEHICLES 60-89 DAYS IN-STOCK"},
                                                {"90+", "VEHICLES 90+ DAYS IN-STOCK"}};
    return codes;
}

bool daysCodeKeeps(const std::string& code, long long days) {
    const std::string c = trimmed(code);
    if (c.empty()) return true;
    // The ranges join without gap or overlap: 59 days belong to "30", 60 days to "60". Negative
    // days fall in none of them, while a blank or unknown code keeps everything.
    if (c == "0") return days >= 0 && days <= 29;
    if (c == "30") return days >= 30 && days <= 59;
    if (c == "60") return days >= 60 && days <= 89;
    if (c == "90+") return days >= 90;
    return true;
}

std::string ageGroup(char kind, long long days) {
    // Kind 'D' goes in steps of 15 days and 'E' in steps of 30, each with an open last group: 50
    // days give " 45" for 'D' and " 30" for 'E'. The groups are right-aligned to three characters,
    // so their text order is their number order. Negative days fall in the first group.
    if (kind == 'D') return days < 15 ? "  0" : days < 30 ? " 15" : days < 45 ? " 30" : " 45";
    if (kind == 'E') return days < 30 ? "  0" : days < 60 ? " 30" : days < 90 ? " 60" : " 90";
    return "  0";
}

namespace {

std::string daysText(const std::string& code) {
    // A blank or unknown code adds nothing to the selection text, in line with daysCodeKeeps,
    // which filters nothing then.
    const std::string c = trimmed(code);
    if (c == "0") return "  [0-29 Days]";
    if (c == "30") return "  [30-59 Days]";
    if (c == "60") return "  [60-89 Days]";
    if (c == "90+") return "  [90+ Days]";
    return "";
}

// A vehicle without an in-stock date counts 0 days and is listed by the
// complete listing only.
bool listedByDaysCode(const std::string& code, Date stockedIn, long long days) {
    if (isBlank(code)) return true;
    // The date has to be tested as well: a missing one counts as 0 days and would otherwise put
    // the vehicle in the 0-29 group.
    return !stockedIn.isEmpty() && daysCodeKeeps(code, days);
}

bool aged(char kind) {
    // For other kinds the type boxes and the days code are ignored, in the filters and in the
    // selection text alike.
    return kind == 'D' || kind == 'E';
}

// Needs t100, t118 and t122 to be set already, since the age group and the sort key are made from
// them.
void setVe101Columns(Row& r, char kind) {
    for (int i = 0; i < 4; ++i) r.flags[i] = 1;
    r.flags[4] = 0;
    r.t129 = ageGroup(kind, r.t122);
    // The first piece is 1 on every row here and does not change the order. The rows thus sort by
    // days from fewest to most, then by stock-in date, then by stock number.
    r.sortKey = keyNumber(r.flags[3]) + keyNumber(r.t122) + keyDate(r.t118) + keyText(r.t100, 15);
}

}  // namespace

std::string ve101SelectionText(const Ve101Options& o, const InventoryCompany& company) {
    std::string text;
    if (!aged(o.kind)) {
        text = "ALL Vehicles  AsOf: " + dateText(o.asOf, company) + "  [Based On: IN-STOCK DATE]";
    } else {
        text = "AsOf: " + dateText(o.asOf, company) + "  [Based On: IN-STOCK DATE]";
        // The types are spelled out just when some are unticked; with all of them ticked there is
        // no restriction to report.
        if (!o.types.all()) {
            text += "  Vehicles:";
            if (o.types.newType) text += " (NEW)";
            if (o.types.used) text += " (USED)";
            if (o.types.demo) text += " (DEMO)";
        }
        text += daysText(o.daysCode);
    }
    if (!isBlank(o.lot)) text += "  [Lot No: " + trimmed(o.lot) + "]";
    // The text may start with blanks that were meant to separate its parts.
    return trimmed(text);
}

std::string ve101Layout(char kind, const std::string& dealerType) {
    switch (kind) {
        case 'B':
            return trimmed(dealerType) == "MA" ? "VE101bt" : "VE101";
        case 'C':
            return "VE500";
        case 'D':
        case 'E':
            return "VE900";
        default:
            return "VE100c";
    }
}

long long buildVe101Report(db::Session& session, const InventoryCompany& company,
                           const Ve101Options& o) {
    closeInventoryCursors(session);
    const Packs packs = readPacks(session);
    ValuationTerms terms;
    terms.packCost = packs.cost;
    terms.packPrice = packs.price;
    terms.valueOnCostAlone = company.option97;
    terms.asOf = o.asOf;
    terms.addRoCost = true;
    // There is no status selection here, so any date other than today brings in the rebuilt rows.
    const bool rebuild = o.asOf != company.today;
    const bool agedKind = aged(o.kind);

    std::vector<Row> rows;
    {
        RunTables tables(session, company.stockPrefix, rebuild);
        db::Cursor& v = session.cursor(kStock);
        db::Cursor& lines = session.cursor(kStockCosts);
        for (v.goTop(); !v.eof(); v.skip()) {
            if (v.isDeleted() || !isBlank(v.text("ve110")) || isBlank(v.text("ve107"))) continue;
            const Date stockedIn = v.date("ve1i0");
            if (!stockedIn.isEmpty() && stockedIn > o.asOf) continue;
            if (!o.includeInactive) {
                const StockStatus s = stockStatus(v.text("ve119"));
                // Without the inactive option, rows with an unknown status are dropped too, unlike
                // in the reports that use StatusBoxes.
                if (s == StockStatus::Inactive || s == StockStatus::Other) continue;
            }
            const long long days = daysBetween(stockedIn, o.asOf);
            if (agedKind &&
                (!o.types.keeps(v.text("ve124")) || !listedByDaysCode(o.daysCode, stockedIn, days)))
                continue;
            if (!isBlank(o.lot) && !sameText(v.padded("ve121"), o.lot)) continue;
            Row r = stockRow(v);
            r.value =
                vehicle_stock_valuation(v, terms, stockCostLines(lines, "ve2", v.padded("ve100"), o.asOf));
            r.t118 = stockedIn;
            // Date and days must be in place before setVe101Columns runs two lines of code later.
            r.t122 = days;
            setVe101Columns(r, o.kind);
            rows.push_back(std::move(r));
        }

        if (rebuild) {
            db::Cursor& deals = session.cursor(kDeals);
            db::Cursor& history = session.cursor(kHistory);
            db::Cursor& sold = session.cursor(kSoldCosts);
            for (deals.goTop(); !deals.eof(); deals.skip()) {
                if (!inStockOn(deals, company, o.asOf)) continue;
                const long long days = daysBetween(deals.date("cu1n0"), o.asOf);
                if (agedKind &&
                    (!o.types.keeps(deals.text("cu179")) || !daysCodeKeeps(o.daysCode, days)))
                    continue;
                // True when the text does not start with "S-"; searching backwards from position 0
                // looks at the beginning alone. The test stands before the one for credits, so a
                // credit record needs the prefix as well.
                if (deals.padded("cu1d9").rfind("S-", 0) != 0) continue;
                const HistoryRow h = historyRow(history, deals.padded("cu1k3"));
                // The lot of a sold vehicle is known just from its history row, so with a lot
                // selected a vehicle without such a row is left out.
                if (!isBlank(o.lot) && (!h.found || !sameText(h.ve121, o.lot))) continue;
                if (isCreditDeal(deals)) {
                    cancelByCredit(rows, deals.padded("cu101"));
                    continue;
                }
                Row r = rebuiltRow(deals);
                r.value = rebuiltValuation(deals, terms,
                                           stockCostLines(sold, "ve3", deals.padded("cu1k3"), o.asOf));
                r.t122 = days;
                r.t130 = h.found ? h.ve171 : " ";
                setVe101Columns(r, o.kind);
                rows.push_back(std::move(r));
            }
        }
    }

    writeHeader(session, "INVENTORY STOCK LIST", company, ve101SelectionText(o, company));
    return writeCursors(
        session, rows, false, [](const Row&) { return true; }, true);
}

void buildBankProjection(db::Session& session) {
    // Must run after a report has been built, since it reads Inventory_Report. Its own cursor from
    // an earlier call is closed first.
    closeIfOpen(session, "xInventory_Report");
    db::TableDecl bank{
        "xInventory_Report",
        {F::numeric("YEAR", 4, 0), F::character("MAKE", 20), F::character("MODEL", 20),
         F::character("VIN", 17), F::numeric("COST", 9, 2), F::numeric("MILEAGE", 7, 0),
         F::date("PURCHASED"), F::numeric("AGE", 4, 0)}};
    db::Cursor& out = session.createCursor("xInventory_Report", bank);
    db::Cursor& in = session.cursor("Inventory_Report");
    // Copies the rows in the report's order, so its sort carries over. The values go in by
    // position and must follow the columns declared above: COST takes the total cost t110 and AGE
    // the days t122.
    for (in.goTop(); !in.eof(); in.skip())
        out.appendValues({in.value("t101"), in.value("t102"), in.value("t103"), in.value("t107"),
                          in.value("t110"), in.value("t113"), in.value("t118"), in.value("t122")});
    // Both cursors end on their first row, ready to be read.
    in.goTop();
    out.goTop();
}

// ----------------------------------------------------------------------------
// ve102

std::string ve102SelectionText(const Ve102Options& o) {
    std::string text = o.status.text();
    text += daysText(o.daysCode);
    if (!isBlank(o.lot)) text += "  [Lot No: " + trimmed(o.lot) + "]";
    text += "  [Based On: IN-STOCK DATE]";
    return trimmed(text);
}

long long buildVe102Report(db::Session& session, const InventoryCompany& company,
                           const Ve102Options& o) {
    closeInventoryCursors(session);
    const Packs packs = readPacks(session);
    ValuationTerms terms;
    terms.packCost = packs.cost;
    terms.packPrice = o.packPrice;
    terms.valueOnCostAlone = company.option97;
    // This report has no as-of date of its own: it values the stock as of today, so no rows are
    // rebuilt from deals and RunTables opens the two stock tables alone.
    terms.asOf = company.today;
    terms.addRoCost = true;

    std::vector<Row> rows;
    {
        RunTables tables(session, company.stockPrefix, false);
        db::Cursor& v = session.cursor(kStock);
        // The query: the in-stock rows of the ticked types, in the order of
        // the sorting option, every order by type code first.
        std::vector<std::pair<std::string, long long>> order;
        // The first pass collects a sort key and a record number for each vehicle; the second
        // visits the records in sorted order and applies the remaining filters.
        for (v.goTop(); !v.eof(); v.skip()) {
            if (v.isDeleted() || !isBlank(v.text("ve110"))) continue;
            if (!o.types.admitsOnly(v.text("ve124"))) continue;
            std::string key = keyText(v.padded("ve124"), 4);
            switch (o.sort) {
                case Ve102Sort::Year:
                    key += keyNumber(v.decimal("ve101").truncated().scaled(0));
                    break;
                case Ve102Sort::MakeModel:
                    key += keyText(v.padded("ve113"), 5);
                    break;
                case Ve102Sort::Price:
                    // The price in cents is negated so that the dearest vehicle comes first:
                    // 20000.00 gives "000998000000", which sorts before "000998500000" for
                    // 15000.00.
                    key += keyNumber(-v.decimal("ve116").scaled(2));
                    break;
                case Ve102Sort::StockNumber:
                    break;
            }
            // The stock number ends each key, so vehicles of equal year, make or price follow each
            // other by it.
            key += keyText(v.padded("ve111"), 15);
            order.emplace_back(std::move(key), v.recno());
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, recno] : order) {
            v.go(recno);
            if (isBlank(v.text("ve107"))) continue;
            const long long days = daysBetween(v.date("ve1i0"), company.today);
            if (!listedByDaysCode(o.daysCode, v.date("ve1i0"), days)) continue;
            if (!isBlank(o.lot) && !sameText(v.padded("ve121"), o.lot)) continue;
            if (!o.status.admits(v.text("ve119"))) continue;
            Row r = stockRow(v);
            // Takes the cost from ve126 on the stock row itself, where the other two reports pass
            // the result of stockCostLines.
            r.value = vehicle_stock_valuation(v, terms, v.decimal("ve126"));
            r.t118 = v.date("ve1i0");
            r.t122 = days;
            std::string text;
            if (o.description) text = v.text("ve109");
            if (o.vehicleOptions) {
                // The separator is needed just when a description stands before the options.
                if (!text.empty()) text += "\r";
                text += optionsLine(v);
            }
            // Replaces the description stockRow put there, so with both options off the column is
            // blank.
            r.t115 = text;
            r.flags[0] = o.description ? 1 : 0;
            rows.push_back(std::move(r));
        }
    }

    writeHeader(session, "INVENTORY STOCK LIST", company, ve102SelectionText(o));
    return writeCursors(
        session, rows, false, [](const Row&) { return true; }, false);
}

}  // namespace torq::vehicles
