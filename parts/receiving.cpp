// Receiving parts against a purchase order.
#include "parts/receiving.h"

#include <optional>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

ReceivedOrderHook& receivedOrderHook() {
    static ReceivedOrderHook hook;
    return hook;
}

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

using utf8::trimmed;

// The number a text starts with, as VAL reads it: 0 when it starts with none.
long long numberOf(std::string_view text) {
    const std::string t = trimmed(text);
    long long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 9999999) break;
    }
    return n;
}

std::string lineKey(std::string_view company, std::string_view order, long long line) {
    std::string number = std::to_string(line);
    if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
    return utf8::fitField(company, kCompanyWidth) + utf8::fitField(order, 7) + number;
}

// A table opened under a private alias for the length of a call, in the
// session's settings (the caller's exact comparison and deleted rows),
// leaving the caller's selection.
class Table : public db::ScopedTable {
  public:
    Table(db::Session& session, const char* table, const char* order)
        : db::ScopedTable(session, table, privateAlias(std::string("receiving_") + table + "_"),
                          Scope{order ? order : "", false, false, true}) {}
};

struct RepairOrder {
    std::string number, customerName;
};

std::optional<RepairOrder> findRepairOrder(db::Session& session, std::string_view company,
                                           std::string_view number) {
    if (utf8::trim(number).empty()) return std::nullopt;
    Table header(session, "oe001", "OE001A");
    if (!header->seek(utf8::fitField(company, kCompanyWidth) + utf8::fitField(number, 7)))
        return std::nullopt;
    return RepairOrder{header->text("oe101"),
                       customerName(header->text("oe104"), header->text("oe105"),
                                    header->text("oe106"), header->text("oe107"))};
}

// The repair order a row's offer goes to, when the offer is considered.
std::string offeredRepairOrder(const Receiving& receiving, const ReceivingRow& row,
                               std::string_view confirmationCode) {
    const bool lineFilled = !utf8::trim(row.repairOrder).empty();
    const bool orderFilled = !utf8::trim(receiving.header.repairOrder).empty();
    if (utf8::trim(confirmationCode) != "A" && lineFilled == orderFilled) return {};
    return lineFilled ? row.repairOrder : receiving.header.repairOrder;
}

const char* const kOnHand[] = {"pt121", "pt163", "pt167", "pt171"};
const char* const kOnOrder[] = {"pt122", "pt164", "pt168", "pt172"};

void appendRepairOrderLine(db::Session& session, const Receiving& receiving,
                           const ReceivingRow& row, const std::string& repairOrder,
                           const Decimal& landed) {
    const std::string company = receiving.header.company;
    const std::string key = utf8::fitField(company, kCompanyWidth) + utf8::fitField(repairOrder, 7);
    db::Session::SettingsGuard settings(session);
    session.setExact(false);
    session.setDeleted(true);
    Table lines(session, "oe004", "OE004A");
    long long last = 0;
    lines->seek(key);
    while (!lines->eof() && lines->padded("oe400") + lines->padded("oe401") == key) {
        last = lines->decimal("oe402").scaled(0);
        lines->skip();
    }
    lines->append({{"oe400", Value::character(utf8::fitField(company, kCompanyWidth))},
                   {"oe401", Value::character(repairOrder)},
                   {"oe402", Value::numeric(whole(last + 1))},
                   {"oe404", Value::character(row.partNumber)},
                   {"oe405", Value::character(row.description)},
                   {"oe406", Value::character(row.unit)},
                   {"oe407", Value::numeric(whole(row.received))},
                   {"oe408", Value::numeric(row.price)},
                   {"oe409", Value::numeric(row.price)},
                   {"oe412", Value::numeric(whole(numberOf(receiving.header.number)))},
                   {"oe413", Value::numeric(whole(row.line))},
                   {"oe415", Value::numeric(landed)}});
}

// Receives one row; the caller's unit of work is open.
void receiveRow(db::Session& session, const Receiving& receiving, const ReceivingRow& row,
                const ReceivingTotals& totals, long long batch, const ReceivingUpdate& update,
                bool acceptedOffer, const std::string& offerOrder, bool& keptBackOrder) {
    const PurchaseOrderHeader& order = receiving.header;
    const ReceivingCosts& costs = receiving.costs;
    const long long q = row.received;
    const Decimal& c = row.cost;
    const Decimal landed = landedCost(c, totals.costFactor);

    // The stored line, read again under its lock: another receiving of the
    // order may have added to it since the screen opened.
    {
        Table line(session, "po002", "PO002A");
        if (line->seek(lineKey(order.company, order.number, row.line))) {
            db::UnlockOnExit release(*line);
            framework::marlock(*line);
            line->replace("po207", line->decimal("po207") + whole(q));
            line->replace("po208", whole(row.backOrder));
            line->replace("po209", c);
            line->replace("po211", row.price);
            line->replace("po212", row.date);
            line->replace("po214", costs.packingSlip);
            if (row.backOrder != 0) keptBackOrder = true;
        }
    }

    const Warehouse warehouse = warehouseOf(order.warehouse).value_or(Warehouse::Main);
    const int w = static_cast<int>(warehouse);
    {
        Table part(session, "pt001", "PT001A");
        const std::string companyKey = utf8::fitField(order.company, kCompanyWidth);
        if (part->seek(companyKey + utf8::fitField(row.partNumber, kPartNumberWidth))) {
            db::UnlockOnExit release(*part);
            framework::marlock(*part);
            if (!part->isDeleted() && part->padded("pt100") == companyKey) {
                if (!row.price.isZero()) {
                    const std::pair<bool, const char*> prices[] = {{row.list, "pt107"},
                                                                   {row.wholesale, "pt108"},
                                                                   {row.warranty, "pt109"},
                                                                   {row.component, "pt110"}};
                    for (const auto& [ticked, field] : prices)
                        if (ticked) {
                            part->replace(field, row.price);
                            part->replace("pt136", row.date);
                        }
                }
                Layers layers = readLayers(*part);
                receiveIntoLayers(layers, q, landed);
                writeLayers(*part, layers);
                if (warehouse != Warehouse::Main)
                    part->replace(kOnHand[w], part->decimal(kOnHand[w]) + whole(q));
                part->replace(kOnOrder[w], part->decimal(kOnOrder[w]) - whole(q));
                recomputeWarehouses(*part);
                part->replace("pt135", update.today);
                part->replace("pt153", c);
                if (!totals.goods.isZero()) {
                    const std::pair<const Decimal*, const char*> shares[] = {
                        {&costs.freight, "pt154"},
                        {&costs.crating, "pt155"},
                        {&costs.brokerage, "pt156"},
                        {&costs.miscellaneous, "pt157"}};
                    for (const auto& [cost, field] : shares)
                        part->replace(field, (*cost * c / totals.goods).rounded(2));
                }
                part->replace("pt158", costs.factor);
            }
        }
    }

    if (!row.date.isEmpty())
        addToReceiptsHistory(session, order.company, row.partNumber, row.date, q,
                             whole(q) * landed);

    JournalRow journal;
    journal.company = order.company;
    journal.partNumber = row.partNumber;
    journal.date = row.date;
    journal.type = "REC";
    journal.description = order.supplierName;
    journal.quantityIn = q;
    journal.purchaseOrder = numberOf(order.number);
    journal.batch = batchNumberText(batch);
    journal.unitCost = c;
    journal.unit = row.unit;
    journal.reference = std::string(utf8::leftChars(costs.packingSlip, 17));
    if (std::optional<RepairOrder> ro = findRepairOrder(session, order.company, row.repairOrder)) {
        journal.customerOrder = ro->number;
        journal.customerName = ro->customerName;
    } else {
        journal.customerOrder = order.repairOrder;
        journal.customerName =
            customerName(order.firstName, order.initial, order.lastName, order.companyName);
    }
    journal.user = update.user;
    journal.warehouse = order.warehouse;
    appendJournalRow(session, journal);

    if (acceptedOffer && !offerOrder.empty())
        appendRepairOrderLine(session, receiving, row, offerOrder, landed);
}

}  // namespace

void setReceivedOrderHook(ReceivedOrderHook hook) {
    receivedOrderHook() = std::move(hook);
}

std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company) {
    if (!utf8::trim(company).empty()) return trimmed(company);
    std::string name = trimmed(trimmed(first) + " " + trimmed(initial));
    return trimmed(name + " " + trimmed(last));
}

Receiving openReceiving(db::Session& session, long long recno) {
    Receiving receiving;
    if (recno <= 0) return receiving;
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    {
        Table order(session, "po001", "PO001A");
        order->go(recno);
        if (order->eof() || order->isDeleted()) return receiving;
        PurchaseOrderHeader& h = receiving.header;
        h.recno = recno;
        h.company = order->text("po100");
        h.number = order->text("po101");
        h.date = order->date("po102");
        h.supplier = order->text("po103");
        h.supplierName = order->text("po104");
        h.currency = order->text("po109");
        h.type = order->text("po132");
        h.status = order->text("po133");
        h.instructions = order->text("po134");
        h.warehouse = order->text("po159");
        h.repairOrder = order->text("po154");
        h.firstName = order->text("po136");
        h.initial = order->text("po137");
        h.lastName = order->text("po138");
        h.companyName = order->text("po139");
    }
    receiving.hasOrder = true;
    receiving.costs.factor = Decimal::fromScaled(0, 8);
    if (!utf8::trim(receiving.header.currency).empty()) {
        Table rates(session, "cr001", "CR001A");
        if (rates->seek(utf8::fitField(receiving.header.company, kCompanyWidth) +
                        utf8::fitField(receiving.header.currency, 3)))
            receiving.costs.factor = rates->decimal("cr102");
    }
    session.setExact(false);  // the lines are found by their order's key
    Table lines(session, "po002", "PO002A");
    const std::string key = utf8::fitField(receiving.header.company, kCompanyWidth) +
                            utf8::fitField(receiving.header.number, 7);
    lines->seek(key);
    for (; !lines->eof() && lines->padded("po200") + lines->padded("po201") == key; lines->skip()) {
        const long long received = lines->decimal("po207").scaled(0);
        const long long backOrder = lines->decimal("po208").scaled(0);
        if (received != 0 && backOrder == 0) continue;
        ReceivingRow row;
        row.partNumber = lines->text("po203");
        row.description = lines->text("po204");
        row.ordered = lines->decimal("po206").scaled(0);
        row.received = row.oldReceived = row.storedReceived = received;
        row.backOrder = row.storedBackOrder = backOrder;
        row.unit = lines->text("po205");
        row.cost = lines->decimal("po209");
        row.price = row.storedPrice = lines->decimal("po211");
        row.vendorProduct = lines->text("po213");
        row.line = lines->decimal("po202").scaled(0);
        row.repairOrder = lines->text("po210");
        receiving.rows.push_back(row);
    }
    receiving.pocount = static_cast<int>(receiving.rows.size());
    return receiving;
}

void setSelected(Receiving& receiving, size_t index, bool on, bool optionZeroReceived, Date today) {
    ReceivingRow& row = receiving.rows.at(index);
    row.selected = on;
    if (on && !row.dirty) {
        if (optionZeroReceived)
            row.received = 0;
        else
            row.received = row.storedBackOrder != 0 ? row.storedBackOrder : row.ordered;
        row.backOrder = 0;
        row.date = today;
        row.dirty = true;
    } else if (!on && row.dirty) {
        row.received = row.storedReceived;
        row.backOrder = row.storedBackOrder;
        row.date = Date();
        row.dirty = false;
    }
}

void setReceived(Receiving& receiving, size_t index, long long quantity, bool optionNoBackOrder) {
    ReceivingRow& row = receiving.rows.at(index);
    if (!row.selected) return;
    row.received = quantity;
    if (optionNoBackOrder)
        row.backOrder = 0;
    else if (quantity + row.oldReceived <= row.ordered)
        row.backOrder = row.ordered - quantity - row.oldReceived;
    else
        row.backOrder = 0;
}

void receiveAll(Receiving& receiving, Date today) {
    for (ReceivingRow& row : receiving.rows) {
        if (row.selected) continue;
        row.selected = true;
        row.received = row.storedBackOrder != 0 ? row.storedBackOrder : row.ordered;
        row.backOrder = 0;
        row.date = today;
        row.dirty = true;
    }
}

void recalculatePrices(db::Session& session, Receiving& receiving, bool on, bool fromMaster,
                       const Decimal& markup) {
    if (!on) {
        for (ReceivingRow& row : receiving.rows) row.price = row.storedPrice;
        return;
    }
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    std::optional<Table> parts;
    if (fromMaster) parts.emplace(session, "pt001", "PT001A");
    const Decimal hundred = whole(100);
    const Decimal& factor = receiving.costs.factor;
    for (ReceivingRow& row : receiving.rows) {
        Decimal percent = markup;
        if (fromMaster) {
            if (!(*parts)->seek(utf8::fitField(receiving.header.company, kCompanyWidth) +
                                utf8::fitField(row.partNumber, kPartNumberWidth)))
                continue;
            percent = (*parts)->decimal("pt147");
        }
        Decimal price = (row.cost * (whole(1) + percent / hundred)).rounded(2);
        if (!factor.isZero()) price = (price * factor).rounded(2);
        row.price = price;
    }
}

ReceivingTotals receivingTotals(const Receiving& receiving) {
    ReceivingTotals t;
    const ReceivingCosts& c = receiving.costs;
    t.goods = Decimal::fromScaled(0, 3);
    for (const ReceivingRow& row : receiving.rows)
        if (row.receives()) t.goods = t.goods + (whole(row.received) * row.cost).rounded(8);
    const Decimal beforeBrokerage = t.goods + c.freight + c.crating + c.miscellaneous;
    t.otherCosts = c.freight + c.crating + c.brokerage + c.miscellaneous;
    t.conversion = c.factor.isZero() ? Decimal::fromScaled(0, 8)
                                     : (beforeBrokerage * (c.factor - whole(1))).rounded(8);
    const Decimal spread = t.otherCosts + t.conversion;
    t.costFactor = spread.isZero() ? Decimal::fromScaled(0, 8) : (t.goods / spread).rounded(8);
    t.receivedCost = beforeBrokerage;
    t.converted = t.goods + t.otherCosts + t.conversion;
    return t;
}

Decimal landedCost(const Decimal& cost, const Decimal& k) {
    if (k.isZero()) return cost.rounded(8);
    return (cost + (cost / k).rounded(8)).rounded(8);
}

std::string partsConfirmationCode(db::Session& session) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    Table settingsRow(session, "de001", nullptr);
    settingsRow->goTop();
    return settingsRow->eof() ? std::string() : settingsRow->text("de1p3");
}

std::vector<RepairOrderOffer> repairOrderOffers(db::Session& session, const Receiving& receiving,
                                                std::string_view confirmationCode) {
    std::vector<RepairOrderOffer> offers;
    if (!receiving.hasOrder) return offers;
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    const ReceivingTotals totals = receivingTotals(receiving);
    for (size_t i = 0; i < receiving.rows.size(); ++i) {
        const ReceivingRow& row = receiving.rows[i];
        if (!row.receives()) continue;
        const std::string number = offeredRepairOrder(receiving, row, confirmationCode);
        const std::optional<RepairOrder> ro =
            findRepairOrder(session, receiving.header.company, number);
        if (!ro) continue;
        RepairOrderOffer offer{i, ro->number, ro->customerName, {}};
        offer.question =
            "DO YOU WISH TO ADD RECEIVED ITEM TO THE FOLLOWING INVOICE?\n\n"
            "  ORDER NO.: " +
            ro->number + "\n  CUSTOMER NAME: " + ro->customerName +
            "\n  PART NO.: " + row.partNumber + "\n  QUANTITY: " + std::to_string(row.received) +
            "\n  SELLING PRICE: $" + row.price.toString(2) + "\n  COST: $" +
            landedCost(row.cost, totals.costFactor).toString(2);
        offers.push_back(std::move(offer));
    }
    return offers;
}

ReceivingResult updateReceiving(db::Session& session, const Receiving& receiving,
                                const ReceivingUpdate& update) {
    ReceivingResult result;
    if (!receiving.hasOrder) return result;
    for (const ReceivingRow& row : receiving.rows)
        if (row.receives() && row.received < 0)
            throw ReceivingError("The quantity received of part " + row.partNumber +
                                 " cannot be negative.");
    const PurchaseOrderHeader& order = receiving.header;
    const ReceivingCosts& costs = receiving.costs;
    const ReceivingTotals totals = receivingTotals(receiving);

    // The offers' repair orders, fixed before the unit starts.
    std::vector<std::string> offerOrder(receiving.rows.size());
    if (!update.acceptedOffers.empty()) {
        const std::string code = partsConfirmationCode(session);
        for (const RepairOrderOffer& offer : repairOrderOffers(session, receiving, code))
            offerOrder[offer.row] = offer.orderNumber;
    }

    {
        db::Session::SettingsGuard settings(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Session::Transaction unit(session);
        result.batch = get_partbatch_number(session, order.company);
        {
            Table header(session, "po001", "PO001A");
            header->go(order.recno);
            db::UnlockOnExit release(*header);
            framework::marlock(*header);
            header->replace("po144", header->decimal("po144") + costs.freight + costs.crating);
            header->replace("po145",
                            header->decimal("po145") + costs.brokerage + costs.miscellaneous);
            header->replace("po158", costs.packingSlip);
        }
        bool keptBackOrder = false;
        for (size_t i = 0; i < receiving.rows.size(); ++i) {
            const ReceivingRow& row = receiving.rows[i];
            if (!row.receives()) continue;
            receiveRow(session, receiving, row, totals, result.batch, update,
                       update.acceptedOffers.count(i) != 0, offerOrder[i], keptBackOrder);
            ++result.rowsReceived;
            if (update.afterRow) update.afterRow(i);
        }
        const bool noOpenLine = receiving.rows.empty();
        result.closed = noOpenLine || (result.rowsReceived == receiving.pocount && !keptBackOrder);
        if (result.closed) {
            Table header(session, "po001", "PO001A");
            header->go(order.recno);
            db::UnlockOnExit release(*header);
            framework::marlock(*header);
            header->replace("po133", std::string("H"));
        }
        result.askPrint = !noOpenLine;
        unit.commit();
    }
    if (const ReceivedOrderHook& hook = receivedOrderHook()) hook(session, order.number);
    return result;
}

}  // namespace torq::parts
