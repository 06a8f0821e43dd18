// The parts stock library.
#include "parts/stock.h"

#include <optional>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::parts {
namespace {

const char* const kLayerQuantity[] = {"pt111", "pt113", "pt115", "pt117", "pt119"};
const char* const kLayerCost[] = {"pt112", "pt114", "pt116", "pt118", "pt120"};

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

long long wholeOf(const Decimal& d) {
    return d.scaled(0);
}

// Layer k (0-based) takes layer k + 1's place for every k from `from` up;
// layer 5 becomes 0 / 0.000.
void moveDown(Layers& layers, int from) {
    for (int k = from; k < 4; ++k) layers[k] = layers[k + 1];
    layers[4] = Layer{};
}

bool anyAboveFirst(const Layers& layers) {
    for (int k = 1; k < 5; ++k)
        if (layers[k].quantity != 0) return true;
    return false;
}

// Takes `quantity` from the layers in the order `order` gives; what they do
// not hold takes layer 1 below zero.
using LayerOrder = int[5];
constexpr LayerOrder kOldestFirst = {0, 1, 2, 3, 4};
constexpr LayerOrder kNewestFirst = {4, 3, 2, 1, 0};

void takeFromLayers(Layers& layers, long long quantity, const LayerOrder& order) {
    long long rest = quantity;
    for (int k : order) {
        if (rest <= 0) break;
        Layer& layer = layers[k];
        if (rest <= layer.quantity) {
            layer.quantity -= rest;
            rest = 0;
        } else {
            rest -= layer.quantity;
            layer.quantity = 0;
        }
    }
    if (rest > 0) layers[0].quantity -= rest;
    compactLayers(layers);
}

Decimal priceFromLayers(const Layers& layers, long long quantity, const LayerOrder& order) {
    if (quantity == 0) return Decimal::fromScaled(0, 3);
    long long rest = quantity;
    Decimal sum;
    for (int k : order) {
        if (rest <= 0) break;
        const Layer& layer = layers[k];
        if (rest <= layer.quantity) {
            sum = sum + whole(rest) * layer.cost;
            rest = 0;
        } else {
            sum = sum + whole(layer.quantity) * layer.cost;
            rest -= layer.quantity;
        }
    }
    // The shortfall is carried at layer 1's cost.
    if (rest > 0) sum = sum + whole(rest) * layers[0].cost;
    return (sum / whole(quantity)).rounded(3);
}

// Opens a table under a private alias for the length of a call, in the
// session's settings, leaving the caller's selection as it was.
class PrivateCursor : public db::ScopedTable {
  public:
    PrivateCursor(db::Session& session, const char* table, const char* order)
        : db::ScopedTable(session, table, privateAlias(std::string("parts_") + table + "_"),
                          Scope{order, false, false, true}) {}
};

bool fitsQuantity(long long quantity) {
    return whole(quantity).fitsIn(10, 0);
}

}  // namespace

// --- layer rules ------------------------------------------------------------------

void compactLayers(Layers& layers) {
    while (layers[0].quantity <= 0 && anyAboveFirst(layers)) {
        layers[0].quantity += layers[1].quantity;
        layers[0].cost = layers[1].cost;
        moveDown(layers, 1);
    }
}

void receiveIntoLayers(Layers& layers, long long quantity, const Decimal& cost) {
    const Decimal unitCost = cost.rounded(3);
    if (layers[4].quantity != 0) {
        Layer& last = layers[4];
        const long long total = last.quantity + quantity;
        last.cost =
            total == 0
                ? Decimal::fromScaled(0, 3)
                : ((whole(last.quantity) * last.cost + whole(quantity) * unitCost) / whole(total))
                      .rounded(3);
        last.quantity = total;
    } else {
        int target = 0;
        for (int k = 3; k >= 0; --k)
            if (layers[k].quantity != 0) {
                target = k + 1;
                break;
            }
        layers[target].quantity += quantity;
        layers[target].cost = unitCost;
    }
    compactLayers(layers);
    // The four merge tests, each once, top down: a layer at its older
    // neighbour's cost, or at cost 0.000, joins that neighbour.
    for (int upper = 4; upper >= 1; --upper) {
        Layer& older = layers[upper - 1];
        const Layer& newer = layers[upper];
        if (newer.cost == older.cost || newer.cost.isZero()) {
            older.quantity += newer.quantity;
            moveDown(layers, upper);
        }
    }
}

void withdrawOldestFirst(Layers& layers, long long quantity) {
    takeFromLayers(layers, quantity, kOldestFirst);
}

void returnNewestFirst(Layers& layers, long long quantity) {
    takeFromLayers(layers, quantity, kNewestFirst);
}

Decimal withdrawalPrice(const Layers& layers, long long quantity) {
    return priceFromLayers(layers, quantity < 0 ? -quantity : quantity, kOldestFirst);
}

Decimal returnPrice(const Layers& layers, long long quantity) {
    if (quantity < 0) return Decimal::fromScaled(0, 3);
    return priceFromLayers(layers, quantity, kNewestFirst);
}

Layers readLayers(const db::Cursor& part) {
    Layers layers;
    for (int k = 0; k < 5; ++k) {
        layers[k].quantity = wholeOf(part.decimal(kLayerQuantity[k]));
        layers[k].cost = part.decimal(kLayerCost[k]);
    }
    return layers;
}

void writeLayers(db::Cursor& part, const Layers& layers) {
    for (int k = 0; k < 5; ++k) {
        part.replace(kLayerQuantity[k], whole(layers[k].quantity));
        part.replace(kLayerCost[k], layers[k].cost);
    }
}

// --- warehouses --------------------------------------------------------------------

std::optional<Warehouse> warehouseOf(std::string_view code) {
    const std::string_view trimmed = utf8::trim(code);
    if (trimmed.empty() || trimmed == "Main") return Warehouse::Main;
    if (trimmed == "ALT-1") return Warehouse::Alt1;
    if (trimmed == "ALT-2") return Warehouse::Alt2;
    if (trimmed == "ALT-3") return Warehouse::Alt3;
    return std::nullopt;
}

const char* onHandField(Warehouse warehouse) {
    switch (warehouse) {
        case Warehouse::Alt1:
            return "pt163";
        case Warehouse::Alt2:
            return "pt167";
        case Warehouse::Alt3:
            return "pt171";
        case Warehouse::Main:
            break;
    }
    return "pt121";
}

void recomputeWarehouses(db::Cursor& part) {
    Decimal layers;
    for (const char* field : kLayerQuantity) layers = layers + part.decimal(field);
    const Decimal main =
        layers - (part.decimal("pt163") + part.decimal("pt167") + part.decimal("pt171"));
    part.replace("pt121", main);
    recomputeAvailable(part);
}

void recomputeAvailable(db::Cursor& part) {
    const auto available = [&](const char* onHand, const char* allocated) {
        return Value::numeric(part.decimal(onHand) - part.decimal(allocated));
    };
    part.replace({{"pt124", available("pt121", "pt123")},
                  {"pt166", available("pt163", "pt165")},
                  {"pt170", available("pt167", "pt169")},
                  {"pt174", available("pt171", "pt173")}});
}

// --- receipts history ----------------------------------------------------------------

namespace {

std::string monthSlotField(const char* prefix, int month, int yearOffset, int base) {
    if (month < 1 || month > 12 || yearOffset < 0 || yearOffset > 3)
        throw std::out_of_range("no history slot for month " + std::to_string(month) +
                                " of year offset " + std::to_string(yearOffset));
    const int n = month + base + 12 * yearOffset;
    return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

std::string receiptsField(int month, int yearOffset, int base) {
    return monthSlotField("pt3", month, yearOffset, base);
}

// Adds to the current-year slot of `date`'s month in the company's row of
// the part in a month-slot table (`pt002`, `pt003`), appending the row when
// it is missing; the row is locked for the change.
void addToMonthSlot(db::Session& session, const char* table, const char* order, const char* prefix,
                    std::string_view company, std::string_view partNumber, Date date,
                    long long quantity, const Decimal& value) {
    const std::string key =
        utf8::fitField(company, kCompanyWidth) + utf8::fitField(partNumber, kPartNumberWidth);
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    PrivateCursor history(session, table, order);
    if (!history->seek(key))
        history->append(
            {{std::string(prefix) + "00", Value::character(utf8::fitField(company, kCompanyWidth))},
             {std::string(prefix) + "01",
              Value::character(utf8::fitField(partNumber, kPartNumberWidth))}});
    db::UnlockOnExit release(*history);
    framework::marlock(*history);
    const std::string quantityField = monthSlotField(prefix, date.month(), 0, 2);
    const std::string valueField = monthSlotField(prefix, date.month(), 0, 51);
    history->replace(quantityField, history->decimal(quantityField) + whole(quantity));
    history->replace(valueField, history->decimal(valueField) + value);
}

}  // namespace

std::string receiptsQuantityField(int month, int yearOffset) {
    return receiptsField(month, yearOffset, 2);
}

std::string receiptsValueField(int month, int yearOffset) {
    return receiptsField(month, yearOffset, 51);
}

void addToReceiptsHistory(db::Session& session, std::string_view company,
                          std::string_view partNumber, Date date, long long quantity,
                          const Decimal& value) {
    addToMonthSlot(session, "pt003", "PT003A", "pt3", company, partNumber, date, quantity, value);
}

std::string salesQuantityField(int month, int yearOffset) {
    return monthSlotField("pt2", month, yearOffset, 2);
}

std::string salesAmountField(int month, int yearOffset) {
    return monthSlotField("pt2", month, yearOffset, 51);
}

void addToSalesHistory(db::Session& session, std::string_view company, std::string_view partNumber,
                       Date date, long long quantity, const Decimal& amount) {
    addToMonthSlot(session, "pt002", "PT002A", "pt2", company, partNumber, date, quantity, amount);
}

const char* monthAbbreviation(int month) {
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return names[(month - 1) % 12];
}

std::array<HistoryMonth, 12> twelveMonthWindow(Date today) {
    std::array<HistoryMonth, 12> window;
    const int m = today.month();
    const bool twoDigits = today.year() < 2000;
    for (int column = 1; column <= 12; ++column) {
        // Columns 1 to 13 - m are months m to 12 of last year, the rest this
        // year's months 1 to m - 1.
        const int month = (m - 1 + column - 1) % 12 + 1;
        const int offset = column <= 13 - m ? 1 : 0;
        const int year = today.year() - offset;
        std::string digits = std::to_string(year);
        if (twoDigits) digits = std::to_string(year % 100 + 100).substr(1);
        window[size_t(column - 1)] = {month, offset, year, monthAbbreviation(month) + digits};
    }
    return window;
}

bool fitsStockQuantity(long long quantity) {
    return fitsQuantity(quantity);
}

// --- batch number and journal ----------------------------------------------------------

long long get_partbatch_number(db::Session& session, std::string_view company) {
    return shell::draw_counter(session, company, "004");
}

std::string batchNumberText(long long number) {
    std::string text = std::to_string(number);
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

void appendJournalRow(db::Session& session, const JournalRow& row) {
    PrivateCursor journal(session, "pt007", "PT007A");
    appendJournalRow(*journal, row);
}

void appendJournalRow(db::Cursor& journal, const JournalRow& row) {
    journal.append({{"pt700", Value::character(utf8::fitField(row.company, kCompanyWidth))},
                    {"pt701", Value::character(utf8::fitField(row.partNumber, kPartNumberWidth))},
                    {"pt702", Value::date(row.date)},
                    {"pt703", Value::character(row.type)},
                    {"pt704", Value::character(row.description)},
                    {"pt705", Value::numeric(whole(row.quantityIn))},
                    {"pt706", Value::numeric(whole(row.quantityOut))},
                    {"pt707", Value::numeric(whole(row.repairOrder))},
                    {"pt708", Value::numeric(whole(row.purchaseOrder))},
                    {"pt709", Value::character(row.batch)},
                    {"pt710", Value::numeric(row.unitCost)},
                    {"pt711", Value::character(row.unit)},
                    {"pt712", Value::numeric(whole(row.layerTotal))},
                    {"pt713", Value::character(row.reference)},
                    {"pt714", Value::character(row.customerOrder)},
                    {"pt715", Value::character(row.customerName)},
                    {"pt717", Value::character(row.user)},
                    {"pt718", Value::character(row.warehouse)},
                    {"pt719", Value::character(row.toWarehouse)},
                    {"pt720", Value::numeric(whole(row.quantityEntered))}});
}

// --- one movement ------------------------------------------------------------------------

Booked update_parts(db::Session& session, std::string_view company, std::string_view partNumber,
                    const Movement& movement) {
    const std::string_view type = utf8::trim(movement.type);
    if (type != "REC" && type != "WDL" && type != "RET")
        throw StockError(
            StockRefusal::UnknownType,
            "A parts movement of type \"" + std::string(type) + "\" is not booked here");
    const std::optional<Warehouse> warehouse = warehouseOf(movement.warehouse);
    if (!warehouse)
        throw StockError(
            StockRefusal::UnknownWarehouse,
            "Unknown warehouse \"" + std::string(utf8::trim(movement.warehouse)) + "\"");
    if (!fitsQuantity(movement.quantity))
        throw StockError(StockRefusal::BadQuantity,
                         "The quantity " + std::to_string(movement.quantity) + " is too large");
    if (type == "RET" && movement.quantity < 0)
        throw StockError(StockRefusal::BadQuantity, "A return cannot have a negative quantity");

    Booked booked{std::string(type), movement.quantity};
    if (movement.quantity < 0) {
        booked.type = type == "REC" ? "WDL" : "REC";
        booked.quantity = -movement.quantity;
    }
    const Decimal cost = movement.cost.rounded(3);

    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    {
        db::Session::SettingsGuard settings(session);
        session.setExact(true);
        session.setDeleted(true);
        PrivateCursor part(session, "pt001", "PT001A");
        const std::string companyKey = utf8::fitField(company, kCompanyWidth);
        if (!part->seek(companyKey + utf8::fitField(partNumber, kPartNumberWidth)))
            throw StockError(StockRefusal::UnknownPart,
                             "Part \"" + std::string(utf8::trim(partNumber)) + "\" is not on file");
        db::UnlockOnExit release(*part);
        framework::marlock(*part);
        // Another user may have removed it while this one waited.
        if (part->isDeleted() || part->padded("pt100") != companyKey)
            throw StockError(StockRefusal::UnknownPart,
                             "Part \"" + std::string(utf8::trim(partNumber)) + "\" is not on file");
        const long long q = booked.quantity;
        if (movement.limitToOnHand && movement.quantity > 0 && booked.type != "REC" &&
            q > wholeOf(part->decimal(onHandField(*warehouse))))
            throw StockError(
                StockRefusal::NotEnoughStock,
                "Not enough of part \"" + std::string(utf8::trim(partNumber)) + "\" in stock");
        if (q != 0) {
            Layers layers = readLayers(*part);
            long long warehouseChange = 0;
            if (booked.type == "REC") {
                receiveIntoLayers(layers, q, cost);
                warehouseChange = q;
            } else if (booked.type == "WDL") {
                withdrawOldestFirst(layers, q);
                warehouseChange = -q;
            } else {
                returnNewestFirst(layers, q);
                warehouseChange = -q;
            }
            writeLayers(*part, layers);
            if (*warehouse != Warehouse::Main) {
                const char* field = onHandField(*warehouse);
                part->replace(field, part->decimal(field) + whole(warehouseChange));
            }
            recomputeWarehouses(*part);
            if (booked.type == "REC")
                addToReceiptsHistory(session, company, partNumber, movement.date, q,
                                     whole(q) * cost);
            else if (booked.type == "RET")
                addToReceiptsHistory(session, company, partNumber, movement.date, -q,
                                     -(whole(q) * cost));
        }
        JournalRow row;
        row.company = std::string(company);
        row.partNumber = std::string(partNumber);
        row.date = movement.date;
        row.type = booked.type;
        row.description = movement.description;
        (booked.type == "REC" ? row.quantityIn : row.quantityOut) = q;
        row.batch = batchNumberText(movement.batch);
        row.unitCost = cost;
        row.unit = movement.unit;
        row.reference = movement.reference;
        row.user = movement.user;
        row.warehouse = std::string(utf8::trim(movement.warehouse));
        appendJournalRow(session, row);
    }
    if (unit) unit->commit();
    return booked;
}

Decimal averageLayerCost(const Layers& layers) {
    long long quantity = 0;
    for (const Layer& layer : layers) quantity += layer.quantity;
    if (quantity != 0) return weightedLayerCost(layers).rounded(3);
    for (int k = 4; k >= 0; --k)
        if (!layers[k].cost.isZero()) return layers[k].cost.rounded(3);
    return Decimal::fromScaled(0, 3);
}

Decimal weightedLayerCost(const Layers& layers) {
    long long quantity = 0;
    Decimal value;
    for (const Layer& layer : layers) {
        quantity += layer.quantity;
        value = value + whole(layer.quantity) * layer.cost;
    }
    if (quantity == 0) return layers[0].cost;
    return value / whole(quantity);
}

Decimal averageLayerCostInCents(const Layers& layers) {
    return weightedLayerCost(layers).rounded(2);
}

void adjust_parts(db::Session& session, std::string_view company, std::string_view partNumber,
                  const Adjustment& adjustment) {
    const bool transfer = !utf8::trim(adjustment.toWarehouse).empty();
    const std::optional<Warehouse> from = warehouseOf(adjustment.warehouse);
    const std::optional<Warehouse> to =
        transfer ? warehouseOf(adjustment.toWarehouse) : std::optional<Warehouse>(Warehouse::Main);
    if (!from || !to)
        throw StockError(
            StockRefusal::UnknownWarehouse,
            "Unknown warehouse \"" +
                std::string(utf8::trim(!from ? adjustment.warehouse : adjustment.toWarehouse)) +
                "\"");
    if (!fitsQuantity(adjustment.quantity) || !fitsQuantity(adjustment.onHandSeen))
        throw StockError(StockRefusal::BadQuantity,
                         "The quantity " + std::to_string(adjustment.quantity) + " is too large");
    const Decimal cost = adjustment.cost.rounded(3);

    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    {
        db::Session::SettingsGuard settings(session);
        session.setExact(true);
        session.setDeleted(true);
        PrivateCursor part(session, "pt001", "PT001A");
        const std::string companyKey = utf8::fitField(company, kCompanyWidth);
        const auto unknown = [&] {
            return StockError(
                StockRefusal::UnknownPart,
                "Part \"" + std::string(utf8::trim(partNumber)) + "\" is not on file");
        };
        if (!part->seek(companyKey + utf8::fitField(partNumber, kPartNumberWidth))) throw unknown();
        db::UnlockOnExit release(*part);
        framework::marlock(*part);
        if (part->isDeleted() || part->padded("pt100") != companyKey) throw unknown();

        JournalRow row;
        if (transfer) {
            const long long q = adjustment.quantity;
            if (*from != *to) {
                const char* out = onHandField(*from);
                const char* in = onHandField(*to);
                part->replace(out, part->decimal(out) - whole(q));
                part->replace(in, part->decimal(in) + whole(q));
                recomputeWarehouses(*part);
            }
            row.toWarehouse = std::string(utf8::trim(adjustment.toWarehouse));
        } else {
            const long long change = adjustment.quantity - adjustment.onHandSeen;
            if (change != 0) {
                Layers layers = readLayers(*part);
                long long total = 0;
                for (const Layer& layer : layers) total += layer.quantity;
                Layers folded{};
                folded[0] = {total + change, cost};
                writeLayers(*part, folded);
                const char* counted = onHandField(*from);
                part->replace(counted, part->decimal(counted) + whole(change));
                recomputeWarehouses(*part);
            }
            (change > 0 ? row.quantityIn : row.quantityOut) = change > 0 ? change : -change;
        }
        long long layerTotal = 0;
        for (const Layer& layer : readLayers(*part)) layerTotal += layer.quantity;
        row.company = std::string(company);
        row.partNumber = std::string(partNumber);
        row.date = adjustment.date;
        row.type = "ADJ";
        row.description = adjustment.description;
        row.batch = batchNumberText(adjustment.batch);
        row.unitCost = cost;
        row.unit = part->text("pt103");
        row.layerTotal = layerTotal;
        row.reference = adjustment.reference;
        row.user = adjustment.user;
        row.warehouse = std::string(utf8::trim(adjustment.warehouse));
        row.quantityEntered = adjustment.quantity;
        appendJournalRow(session, row);
    }
    if (unit) unit->commit();
}

}  // namespace torq::parts
