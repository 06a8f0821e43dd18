// The parts, vehicle, follow-on and close-out steps of a closing.
#include "service/ro_close_stock.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/oe100.h"
#include "service/ro_close_followup.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"

namespace torq::service {
namespace {

using utf8::trimmed;

std::string cut(std::string_view s, size_t width) {
    return std::string(utf8::leftChars(s, width));
}

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

// One parts or other line as the step reads it.
struct StockLine {
    bool partsLine = true;
    std::string company, part, unit, supplier, vendorReference;
    long long quantity = 0;
    Decimal price, cost;
    bool nonInventory = false;
};

StockLine readLine(const db::Cursor& c, bool partsLine) {
    // Parts lines and other lines carry the same values under other names.
    auto f = [partsLine](const char* parts, const char* other) {
        return partsLine ? parts : other;
    };
    StockLine l;
    l.partsLine = partsLine;
    l.company = c.padded(f("oe300", "oe400"));
    l.part = c.padded(f("oe304", "oe404"));
    l.unit = c.text(f("oe306", "oe406"));
    l.quantity = c.decimal(f("oe307", "oe407")).scaled(0);
    l.price = c.decimal(f("oe308", "oe408"));
    l.cost = c.decimal(f("oe314", "oe415")).rounded(3);
    l.nonInventory = c.logical(f("oe317", "oe418"));
    l.supplier = c.text(f("oe318", "oe419"));
    l.vendorReference = c.text(f("oe319", "oe420"));
    return l;
}

// The customer as the journal names it: the company name, else first name,
// initial and last name.
std::string journalCustomer(const db::Cursor& h) {
    const std::string company = trimmed(h.text("oe107"));
    if (!company.empty()) return company;
    return trimmed(h.text("oe104")) + " " + trimmed(h.text("oe105")) + " " +
           trimmed(h.text("oe106"));
}

std::string supplierName(db::Session& session, const std::string& company,
                         const std::string& supplier) {
    OpenedTable su001(session, "su001", "ro_close_su001");
    su001->setOrder("SU001A");
    if (!su001->seek(utf8::padRight(company, 5) + utf8::padRight(supplier, 5))) return {};
    return su001->text("su102");
}

long long layerTotal(const parts::Layers& layers) {
    long long total = 0;
    for (const parts::Layer& l : layers) total += l.quantity;
    return total;
}

// A receipt of a signed quantity: a negative one is withdrawn.
void receiveSigned(parts::Layers& layers, long long q, const Decimal& cost) {
    if (q > 0)
        parts::receiveIntoLayers(layers, q, cost);
    else if (q < 0)
        parts::withdrawOldestFirst(layers, -q);
}

// A withdrawal of a signed quantity: a negative one comes back at layer 1's
// cost.
void withdrawSigned(parts::Layers& layers, long long q) {
    if (q > 0)
        parts::withdrawOldestFirst(layers, q);
    else if (q < 0)
        parts::receiveIntoLayers(layers, -q, layers[0].cost);
}

void refuseWide(long long value, const std::string& part) {
    if (!parts::fitsStockQuantity(value))
        throw parts::StockError(parts::StockRefusal::BadQuantity,
                                "The stock of part \"" + trimmed(part) + "\" would become " +
                                    std::to_string(value) + ", more than it can hold");
}

long long wholeField(const db::Cursor& c, const char* field) {
    return c.decimal(field).scaled(0);
}

// A part row's stock as the step changes it: read once per line, changed in
// memory and written back in one change.
struct PartStock {
    parts::Layers layers;
    long long main = 0, mainAllocated = 0;
    long long alt[3] = {0, 0, 0}, altAllocated[3] = {0, 0, 0};
    Date lastSale;

    explicit PartStock(const db::Cursor& part) : layers(parts::readLayers(part)) {
        main = wholeField(part, "pt121");
        mainAllocated = wholeField(part, "pt123");
        const char* onHand[] = {"pt163", "pt167", "pt171"};
        const char* allocated[] = {"pt165", "pt169", "pt173"};
        for (int i = 0; i < 3; ++i) {
            alt[i] = wholeField(part, onHand[i]);
            altAllocated[i] = wholeField(part, allocated[i]);
        }
        lastSale = part.date("pt134");
    }

    // The on hand moved by `d`: a parts line moves the main warehouse, an
    // other line the document's warehouse (none for a code that names none),
    // and then the main warehouse is what the layers hold beyond the
    // alternates.
    void move(bool partsLine, const std::string& warehouse, long long d) {
        if (partsLine) {
            main += d;
            return;
        }
        const std::optional<parts::Warehouse> w = parts::warehouseOf(warehouse);
        if (w && *w != parts::Warehouse::Main) alt[static_cast<int>(*w) - 1] += d;
        main = layerTotal(layers) - (alt[0] + alt[1] + alt[2]);
    }

    // A parts line leaves the alternates as they are stored.
    void write(db::Cursor& part, const std::string& number, bool partsLine) const {
        db::FieldValues values;
        const char* quantity[] = {"pt111", "pt113", "pt115", "pt117", "pt119"};
        const char* cost[] = {"pt112", "pt114", "pt116", "pt118", "pt120"};
        for (int k = 0; k < 5; ++k) {
            refuseWide(layers[k].quantity, number);
            values.push_back({quantity[k], Value::numeric(whole(layers[k].quantity))});
            values.push_back({cost[k], Value::numeric(layers[k].cost)});
        }
        refuseWide(layerTotal(layers), number);
        refuseWide(main, number);
        values.push_back({"pt121", Value::numeric(whole(main))});
        values.push_back({"pt124", Value::numeric(whole(main - mainAllocated))});
        const char* onHand[] = {"pt163", "pt167", "pt171"};
        const char* available[] = {"pt166", "pt170", "pt174"};
        for (int i = 0; i < 3 && !partsLine; ++i) {
            refuseWide(alt[i], number);
            values.push_back({onHand[i], Value::numeric(whole(alt[i]))});
            values.push_back({available[i], Value::numeric(whole(alt[i] - altAllocated[i]))});
        }
        values.push_back({"pt134", Value::date(lastSale)});
        part.replace(values);
    }
};

}  // namespace

void closingPartsStep(db::Session& session, db::Cursor& h, const ClosedDocument& closed) {
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    session.setMultiLocks(true);

    std::vector<StockLine> lines;
    {
        RepairOrderStore store(session, closed.company, Generation::current());
        store.eachLine(RoTable::Parts, closed.number,
                       [&](db::Cursor& c) { lines.push_back(readLine(c, true)); });
        store.eachLine(RoTable::Products, closed.number,
                       [&](db::Cursor& c) { lines.push_back(readLine(c, false)); });
    }

    if (std::none_of(lines.begin(), lines.end(),
                     [](const StockLine& l) { return l.quantity != 0; }))
        return;
    OpenedTable part(session, "pt001", "ro_close_pt001");
    part->setOrder("PT001A");
    // The rows of the parts that take part, locked in part number order
    // before any is changed, so that two closings never wait on each other
    // crosswise.
    std::map<std::string, long long> rows;
    for (const StockLine& l : lines)
        if (l.quantity != 0)
            rows.emplace(utf8::padRight(l.company, parts::kCompanyWidth) +
                             utf8::padRight(l.part, parts::kPartNumberWidth),
                         0);
    for (auto it = rows.begin(); it != rows.end();) {
        if (!part->seek(it->first)) {
            it = rows.erase(it);
            continue;
        }
        framework::marlock(*part);
        if (part->isDeleted() || part->padded("pt100") + part->padded("pt101") != it->first) {
            it = rows.erase(it);
            continue;
        }
        it->second = part->recno();
        ++it;
    }

    const bool credit = closed.credit;
    const bool receiveFirst = !credit && trimmed(closed.partsConfirmation) == "A";
    const Date date = h.date("oe132");
    const std::string warehouse = trimmed(h.text("oe1d9"));
    const std::string customer = cut(journalCustomer(h), 45);
    const std::string vin = h.text("oe103");
    const long long number = std::atoll(trimmed(h.text("oe101")).c_str());
    long long batch = 0;
    OpenedTable journal(session, "pt007", "ro_close_pt007");

    for (const StockLine& l : lines) {
        if (l.quantity == 0) continue;
        const auto found = rows.find(utf8::padRight(l.company, parts::kCompanyWidth) +
                                     utf8::padRight(l.part, parts::kPartNumberWidth));
        if (found == rows.end()) continue;
        part->go(found->second);
        const long long q = l.quantity;
        PartStock stock(*part);

        if (receiveFirst && l.nonInventory) {
            receiveSigned(stock.layers, q, l.cost);
            stock.move(l.partsLine, warehouse, q);
            parts::addToReceiptsHistory(session, l.company, l.part, date, q, whole(q) * l.cost);
            if (batch == 0) batch = parts::get_partbatch_number(session, closed.company);
            parts::JournalRow r;
            r.company = l.company;
            r.partNumber = l.part;
            r.date = date;
            r.type = "REC";
            r.description = cut(supplierName(session, l.company, l.supplier), 45);
            r.quantityIn = q;
            r.batch = parts::batchNumberText(batch);
            r.unitCost = l.cost;
            r.unit = l.unit;
            r.reference = l.vendorReference;
            parts::appendJournalRow(*journal, r);
        }

        if (credit) {
            receiveSigned(stock.layers, q, stock.layers[0].cost);
            stock.move(l.partsLine, warehouse, q);
        } else {
            withdrawSigned(stock.layers, q);
            stock.move(l.partsLine, warehouse, -q);
            if (stock.lastSale.isEmpty() || date > stock.lastSale) stock.lastSale = date;
        }
        stock.write(*part, l.part, l.partsLine);

        const long long sold = credit ? -q : q;
        parts::addToSalesHistory(session, l.company, l.part, date, sold, whole(sold) * l.price);

        parts::JournalRow r;
        r.company = l.company;
        r.partNumber = l.part;
        r.date = date;
        r.type = credit ? "C/N" : "INV";
        r.description = customer;
        (credit ? r.quantityIn : r.quantityOut) = q;
        r.repairOrder = number;
        r.unitCost = l.price;
        r.unit = l.unit;
        r.layerTotal = layerTotal(stock.layers);
        r.reference = cut(vin, 17);
        parts::appendJournalRow(*journal, r);
    }
}

VehicleCharge findVehicleCharge(db::Session& session, const db::Cursor& h,
                                const ClosedDocument& closed) {
    VehicleCharge charge;
    const std::string stock = h.padded("oe184");
    if (trimmed(stock).empty()) return charge;
    charge.stockNumber = trimmed(stock);
    charge.number = h.text("oe101");
    charge.closed = h.date("oe132");
    charge.type = trimmed(h.text("oe146"));
    charge.amount = closed.signedInvoiceTotal;
    const std::string company = trimmed(h.text("oe107"));
    charge.description = cut(company.empty() ? closed.dealerName : company, 60);

    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    {
        OpenedTable ve001(session, "ro_close_ve001",
                          stockTableOpener(session, closed.vehicleInventory, "VE001"));
        ve001->setOrder("VE001C");
        if (ve001->seek(utf8::padRight(stock, 15))) {
            charge.where = VehicleCharge::Where::InStock;
            charge.vehicleId = ve001->text("ve100");
            return charge;
        }
    }
    // The vehicle sold on a deal: the company's customer row with the stock
    // number that was added last.
    OpenedTable cu001(session, "cu001", "ro_close_cu001");
    cu001->setOrder("CU001N");
    const std::string key = utf8::padRight(closed.company, 5) + utf8::padRight(stock, 15);
    long long last = 0;
    if (cu001->seek(key))
        for (; !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu1a7") == key;
             cu001->skip())
            last = std::max(last, cu001->recno());
    if (last == 0) return charge;
    cu001->go(last);
    const std::string vin = cu001->text("cu101");
    if (utf8::midChars(vin, 1, 1) == "-") return charge;
    db::UnlockOnExit release(*cu001);
    framework::marlock(*cu001);
    if (trimmed(cu001->text("cu1k3")).empty())
        cu001->replace("cu1k3", cut(trimmed(cu001->text("cu1d9")), 15));
    charge.where = VehicleCharge::Where::Sold;
    charge.vehicleId = cu001->text("cu1k3");
    return charge;
}

void applyVehicleCharge(db::Session& session, const std::string& vehicleInventory,
                        const VehicleCharge& charge) {
    if (charge.where == VehicleCharge::Where::None) return;
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    const bool stock = charge.where == VehicleCharge::Where::InStock;
    if (stock) {
        OpenedTable ve001(session, "ro_close_ve001w",
                          stockTableOpener(session, vehicleInventory, "VE001"));
        ve001->setOrder("VE001A");
        if (ve001->seek(utf8::padRight(charge.vehicleId, 15))) {
            // The lock reads the row again: the cost grows on what is stored
            // now, whatever another user added since it was found.
            db::UnlockOnExit release(*ve001);
            framework::marlock(*ve001);
            ve001->replace("ve126", (ve001->decimal("ve126") + charge.amount).rounded(2));
        }
    }
    const char* p = stock ? "ve2" : "ve3";
    auto f = [p](const char* n) { return std::string(p) + n; };
    OpenedTable lines(session, "ro_close_velines",
                      stockTableOpener(session, vehicleInventory, stock ? "VE002" : "VE003"));
    lines->append({{f("00"), Value::character(utf8::padRight(charge.vehicleId, 15))},
                   {f("01"), Value::character(charge.number)},
                   {f("02"), Value::date(charge.closed)},
                   {f("03"), Value::character(charge.type)},
                   {f("04"), Value::character("")},
                   {f("05"), Value::numeric(charge.amount.rounded(2))},
                   {f("06"), Value::character(charge.description)}});
}

std::string vehicleChargeLeft(const VehicleCharge& charge, std::string_view reason) {
    return "R.O. #" + trimmed(charge.number) + " IS CLOSED; ITS COST OF " +
           charge.amount.rounded(2).toString() + " WILL BE CHARGED TO STOCK NUMBER " +
           charge.stockNumber + " WHEN THE VEHICLE STOCK IS REACHABLE: " + std::string(reason);
}

namespace {

constexpr const char* kChargeWork = "service.vehicle_charge";

db::PendingWork chargeWork(const std::string& vehicleInventory, const VehicleCharge& charge) {
    db::PendingWork work;
    work.kind = kChargeWork;
    const bool stock = charge.where == VehicleCharge::Where::InStock;
    work.target = vehicleInventory + (stock ? "VE001" : "VE003");
    work.set("inventory", vehicleInventory)
        .set("where", stock ? "stock" : "sold")
        .set("vehicle", charge.vehicleId)
        .set("stock_number", charge.stockNumber)
        .set("number", charge.number)
        .set("closed", std::to_string(charge.closed.dayNumber()))
        .set("type", charge.type)
        .set("amount", charge.amount.toString())
        .set("description", charge.description);
    return work;
}

void doChargeWork(db::Session& session, const db::PendingWork& work) {
    VehicleCharge charge;
    charge.where =
        work.value("where") == "stock" ? VehicleCharge::Where::InStock : VehicleCharge::Where::Sold;
    charge.vehicleId = work.value("vehicle");
    charge.stockNumber = work.value("stock_number");
    charge.number = work.value("number");
    charge.closed = Date::fromDayNumber(std::stoi(work.value("closed")));
    charge.type = work.value("type");
    charge.amount = Decimal::parse(work.value("amount"));
    charge.description = work.value("description");
    applyVehicleCharge(session, work.value("inventory"), charge);
}

}  // namespace

void declareVehicleChargeWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(kChargeWork, doChargeWork);
}

// --- follow-on programs ---------------------------------------------------------------

namespace {

struct Programs {
    std::mutex lock;
    long long next = 0;
    std::map<long long, FollowOnProgram> followOn;
    std::map<long long, ClosedOutProgram> closedOut;
};

Programs& programs() {
    static Programs p;
    return p;
}

template <class Map>
std::vector<typename Map::mapped_type> copyOf(Map& map) {
    std::lock_guard<std::mutex> guard(programs().lock);
    std::vector<typename Map::mapped_type> out;
    for (auto& [id, program] : map) out.push_back(program);
    return out;
}

}  // namespace

ClosingProgramRegistration::ClosingProgramRegistration(FollowOnProgram program) {
    std::lock_guard<std::mutex> guard(programs().lock);
    id_ = ++programs().next;
    programs().followOn.emplace(id_, std::move(program));
}

ClosingProgramRegistration::ClosingProgramRegistration(ClosedOutProgram program) {
    std::lock_guard<std::mutex> guard(programs().lock);
    id_ = ++programs().next;
    programs().closedOut.emplace(id_, std::move(program));
}

ClosingProgramRegistration::~ClosingProgramRegistration() {
    std::lock_guard<std::mutex> guard(programs().lock);
    programs().followOn.erase(id_);
    programs().closedOut.erase(id_);
}

// --- the steps as the closing runs them -----------------------------------------------

ClosingSteps closingStepsWith(
    std::function<void(db::Session&, const ClosingReceivable&)> receivable) {
    // The charge handed on to vehicle stock in a folder of its own, for the
    // warning when it is left pending.
    auto handedOn = std::make_shared<std::optional<VehicleCharge>>();
    ClosingSteps steps;
    steps.receivable = std::move(receivable);
    steps.afterStatus = [handedOn](db::Session& session, db::Cursor& h,
                                   const ClosedDocument& closed) {
        handedOn->reset();
        if (!closed.warrantyCredit) {
            closingPartsStep(session, h, closed);
            const VehicleCharge charge = findVehicleCharge(session, h, closed);
            if (trimmed(closed.vehicleInventory).empty()) {
                applyVehicleCharge(session, closed.vehicleInventory, charge);
            } else if (charge.where != VehicleCharge::Where::None) {
                session.addPending(chargeWork(closed.vehicleInventory, charge));
                *handedOn = charge;
            }
            if (trimmed(closed.customer) != kInternalCustomer)
                for (const FollowOnProgram& program : copyOf(programs().followOn))
                    program(session, closed);
        }
        recordServiceVisit(session, h, closed, Date::today());
        CloseOutContext context{closed.company, Date::today().year()};
        const CloseOutResult moved = CloseOut(session, context).run(closed.number, 0);
        if (moved.outcome != CloseOutOutcome::Moved)
            throw db::DbError(db::err::kFileNotFound,
                              "R.O. #" + trimmed(closed.number) +
                                  " could not be moved to the history: " + moved.message);
        for (const ClosedOutProgram& program : copyOf(programs().closedOut))
            program(session, closed.number);
    };
    steps.pendingLeft = [handedOn](const ClosedDocument&, const std::string& reason) {
        return *handedOn ? vehicleChargeLeft(**handedOn, reason) : reason;
    };
    return steps;
}

}  // namespace torq::service
