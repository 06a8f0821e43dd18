// The shared rules of the vehicle stock: table opening under the stock
// prefix, valuation, status words and states, new vehicles and the import's
// identity by VIN.
#include "vehicles/vehicle_stock.h"

#include <algorithm>
#include <map>
#include <set>

#include "vehicles/deal_row.h"
#include "framework/app_ids.h"
#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

namespace {

using utf8::trimmed;

bool isBlank(std::string_view text) {
    return utf8::trim(text).empty();
}

}  // namespace

// The name is prefix and table joined with nothing between, so a folder prefix has to bring its
// own closing slash: "shared/" and "VE001" open "shared/VE001".
db::Cursor& openStockTable(db::Session& session, const std::string& prefix, std::string_view table,
                           std::string_view alias) {
    const std::string name = prefix + std::string(table);
    try {
        return session.use(name, alias);
    } catch (const db::DbError& e) {
        // Only a file-not-found under a filled prefix is reworded to name the folder. Every other
        // error goes on unchanged, and the reworded one keeps its number, so callers that test the
        // number see no difference.
        if (e.number() != db::err::kFileNotFound || isBlank(prefix)) throw;
        throw db::DbError(db::err::kFileNotFound, "the vehicle stock folder \"" + prefix +
                                                      "\" holds no company database with " +
                                                      std::string(table));
    }
}

// Reads the current row only and changes nothing. With ve115 20000, ve162 500, ve165 300 and the
// other amounts zero, the value is 20200.
Decimal inventoryValue(const db::Cursor& v) {
    return v.decimal("ve115") + v.decimal("ve162") + v.decimal("ve163") + v.decimal("ve164") -
           v.decimal("ve165") - v.decimal("ve166") - v.decimal("ve167") + v.decimal("ve1e5") +
           v.decimal("ve1e6");
}

// Blanks around the word are dropped, but case and inner spacing count: "in transit" and
// "IN-TRANSIT" both give Other.
StockStatus stockStatus(std::string_view ve119) {
    const std::string word = trimmed(ve119);
    if (word == "IN INVENTORY") return StockStatus::InInventory;
    if (word == "IN TRANSIT") return StockStatus::InTransit;
    if (word == "IN WHOLESALE") return StockStatus::InWholesale;
    if (word == "IN SERVICE") return StockStatus::InService;
    if (word == "{INACTIVE}") return StockStatus::Inactive;
    return StockStatus::Other;
}

std::string listedStatus(std::string_view ve119) {
    switch (stockStatus(ve119)) {
        case StockStatus::InTransit:
            return "IN-TRANSIT";
        case StockStatus::InWholesale:
            return "IN-WHOLESALE";
        case StockStatus::InService:
            return "IN-SERVICE";
        case StockStatus::Inactive:
            return "{INACTIVE}";
        // InInventory and Other share this branch, so an unknown word lists as blank, just like a
        // vehicle in inventory.
        default:
            return "";
    }
}

// The order of the tests decides when several marks are set: a filled ve110 wins over
// "{INACTIVE}", which wins over ve128. An inactive vehicle with ve128 true is therefore Inactive,
// not Pending.
VehicleState vehicleState(const db::Cursor& v) {
    if (!isBlank(v.text("ve110"))) return VehicleState::Sold;
    if (stockStatus(v.text("ve119")) == StockStatus::Inactive) return VehicleState::Inactive;
    if (v.logical("ve128")) return VehicleState::Pending;
    return VehicleState::InStock;
}

bool optionFitted(std::string_view ve141, int n) {
    // For flags "0100", option 2 is fitted, option 1 is not, and option 5 lies past the end. The
    // test n >= 1 must come first, since 0 would pass the size test and then index before the
    // string.
    return n >= 1 && size_t(n) <= ve141.size() && ve141[size_t(n) - 1] == '1';
}

// Only trailing blanks are ignored, so a leading blank or a difference in case makes the codes
// differ. A blank code matches a vehicle whose ve196 is blank; callers that take blank to mean any
// must test for that first.
bool modelCodeMatches(std::string_view ve196, std::string_view code) {
    return utf8::trimRight(ve196) == utf8::trimRight(code);
}

std::vector<ModelCode> modelCodes(db::Session& session, const std::string& company) {
    db::Cursor& vn001 = session.use("vn001", "vn001_codes");
    vn001.setOrder("VN001A");
    std::vector<ModelCode> codes;
    const std::string own = trimmed(company);
    vn001.scan([&](db::Cursor& row) {
        // Both sides are trimmed, so the width of the stored company field does not matter.
        if (trimmed(row.text("vn100")) != own) return;
        std::string year = std::to_string(row.integer("vn101"));
        // Pads the year on the left to four characters: 98 becomes two blanks and "98". The size
        // is tested before the subtraction because it is unsigned and would wrap for a longer
        // number.
        year.insert(0, year.size() < 4 ? 4 - year.size() : 0, ' ');
        codes.push_back({row.text("vn106"), year + " " + trimmed(row.text("vn102")) + " " +
                                                trimmed(row.text("vn103"))});
    });
    session.close("vn001_codes");
    return codes;
}

namespace {

// Appends `values` with a new sequence id through `ve001`, inside the
// session's open unit of work. The draw holds the counter row until the
// unit ends, so the id and the row it names land together or not at all.
QString appendWithNewId(db::Session& session, db::Cursor& ve001, const db::FieldValues& values,
                        framework::AppIdDraws* draws = nullptr) {
    // With `draws` the id comes from the caller's open counter; without it the counter is used for
    // this one id.
    const QString id = draws ? draws->next() : framework::nextAppId(session, kVehicleIdCounter);
    db::FieldValues row;
    // An incoming ve100 is dropped, so the drawn id is the only one the new row can carry.
    for (const auto& [field, value] : values)
        if (field != "ve100") row.emplace_back(field, value);
    row.emplace_back("ve100", Value::character(id.toStdString()));
    ve001.append(row);
    return id;
}

}  // namespace

QString appendNewVehicle(db::Session& session, const std::string& prefix,
                         const db::FieldValues& values) {
    return inUnit(session, [&] {
        db::Cursor& ve001 = openStockTable(session, prefix, "VE001", "ve001_new");
        try {
            const QString id = appendWithNewId(session, ve001, values);
            session.close("ve001_new");
            return id;
        } catch (...) {
            // The alias is closed on failure too, and the error is passed on so that the unit of
            // work ends as failed instead of keeping a drawn id without its row.
            session.close("ve001_new");
            throw;
        }
    });
}

namespace {

// Positions `ve001` on the in-stock row holding `vin`; false when none.
bool seekInStock(db::Session& session, db::Cursor& ve001, const std::string& vin) {
    // The guard puts the session's exact and deleted settings back on every return; the order set
    // on the cursor below is a separate change.
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ve001.setOrder("VE001F");
    const std::string key = utf8::padRight(vin, 17);
    // A blank VIN identifies nothing. Without this test, a vehicle imported without a VIN could
    // overwrite an unsold row that also has none.
    if (isBlank(key)) return false;
    // One VIN can stand on several rows, since a sold vehicle may come back into stock. The walk
    // passes the sold ones: with rows sold, sold, unsold it stops on the third. It ends at the
    // first row with another VIN, and on success the cursor stays on the row found.
    for (bool found = ve001.seek(key); found && !ve001.eof(); ve001.skip()) {
        if (ve001.padded("ve107") != key) break;
        if (isBlank(ve001.text("ve110")) && !ve001.isDeleted()) return true;
    }
    return false;
}

}  // namespace

std::optional<long long> inStockVehicleWithVin(db::Session& session, const std::string& prefix,
                                               const std::string& vin) {
    db::Cursor& ve001 = openStockTable(session, prefix, "VE001", "ve001_vin");
    std::optional<long long> recno;
    // The record number is read before the close, as the cursor cannot be used afterwards.
    if (seekInStock(session, ve001, vin)) recno = ve001.recno();
    session.close("ve001_vin");
    return recno;
}

ImportedVehicle importVehicle(db::Session& session, const std::string& prefix,
                              const db::FieldValues& values) {
    VehicleImporter importer(session, prefix);
    return importer.import(values);
}

// Whether a unit of work is open is noted once, here. That decides later whether drawn ids may
// share a counter kept in `draws_`, so opening a unit after construction does not change it.
VehicleImporter::VehicleImporter(db::Session& session, const std::string& prefix)
    : session_(session),
      prefix_(prefix),
      stock_(openStockTable(session, prefix, "VE001", "ve001_import")),
      inCallersUnit_(session.inTransaction()) {}

VehicleImporter::~VehicleImporter() {
    // Drops the kept counter before the stock cursor is closed; left to itself, the member would
    // go only after this body has run.
    draws_.reset();
    try {
        session_.close("ve001_import");
    } catch (...) {
        // Closing while an error leaves: the session drops the cursor later.
    }
}

// Finds, adjusts and writes one vehicle. The VIN search leaves `stock_` on the matching row, and
// the lock, the reads and the replace below all work on that current row, so nothing in between
// may move the cursor.
ImportedVehicle VehicleImporter::import(const db::FieldValues& values, const ImportMatch& match) {
    std::vector<std::string> vins = match.vins;
    if (vins.empty())
        for (const auto& [field, value] : values)
            if (field == "ve107") vins.push_back(value.asString());
    return inUnit(session_, [&] {
        ImportedVehicle out;
        db::FieldValues row = values;
        bool found = false;
        // The order of `vins` is a ranking: if the first VIN has only sold rows and the second an
        // unsold one, the second decides. The loop must stop at the hit, because another search
        // would move the cursor.
        for (const std::string& vin : vins)
            if ((found = seekInStock(session_, stock_, vin))) break;
        if (found) {
            framework::marlock(stock_);
            db::UnlockOnExit unlock(stock_);
            if (match.adjust) {
                const FoundVehicle vehicle{stock_.text("ve100"), stock_.text("ve111"),
                                           stock_.text("ve171"), stock_.decimal("ve115")};
                match.adjust(&vehicle, row);
            }
            // ve100 is left out of the update, so an existing vehicle keeps its sequence id
            // whatever the import or `adjust` put there.
            db::FieldValues update;
            for (auto& fv : row)
                if (fv.first != "ve100") update.push_back(std::move(fv));
            stock_.replace(update);
            out.id = QString::fromStdString(stock_.text("ve100"));
        } else {
            if (match.adjust) match.adjust(nullptr, row);
            // The shared counter is made at the first new vehicle, so an import that only updates
            // never opens it. Outside a caller's unit `draws_` stays null and each id is drawn
            // singly.
            if (inCallersUnit_ && !draws_)
                draws_ = std::make_unique<framework::AppIdDraws>(session_, kVehicleIdCounter);
            out.id = appendWithNewId(session_, stock_, row, draws_.get());
            out.added = true;
        }
        return out;
    });
}

namespace {

// The VINs an incoming vehicle looks for, as the VIN tag compares them.
std::vector<std::string> soughtVins(const IncomingVehicle& v) {
    std::vector<std::string> vins = v.match.vins;
    if (vins.empty())
        for (const auto& [field, value] : v.values)
            if (field == "ve107") vins.push_back(value.asString());
    for (std::string& vin : vins) vin = std::string(utf8::trimRight(vin));
    return vins;
}

// Vehicles per run at most: the reads and writes of one run go in a few
// statements each.
constexpr size_t kRunLength = 2000;

}  // namespace

// Cuts the list into runs and hands each to importRun. With VINs A, B, A, the third vehicle
// clashes with the first: vehicles 0 and 1 are written, then the third starts a new run and finds
// what the first wrote.
std::vector<ImportedVehicle> VehicleImporter::importEach(
    const std::vector<IncomingVehicle>& vehicles) {
    return inUnit(session_, [&] {
        std::vector<ImportedVehicle> out(vehicles.size());
        // Without a caller's unit the counter belongs to this call and goes when the lambda ends;
        // `draws_` would carry it past the unit it was opened in.
        std::unique_ptr<framework::AppIdDraws> own;
        if (!inCallersUnit_)
            own = std::make_unique<framework::AppIdDraws>(session_, kVehicleIdCounter);
        else if (!draws_)
            draws_ = std::make_unique<framework::AppIdDraws>(session_, kVehicleIdCounter);
        framework::AppIdDraws& draws = own ? *own : *draws_;
        std::set<std::string> sought;
        size_t first = 0;
        for (size_t i = 0; i < vehicles.size(); ++i) {
            const std::vector<std::string> vins = soughtVins(vehicles[i]);
            const bool clash = std::any_of(vins.begin(), vins.end(),
                                           [&](const std::string& v) { return sought.count(v); });
            // The run ends before vehicle `i`, which becomes the first of the next. At a new start
            // `sought` is empty and the length is 0, so neither test can produce an empty run
            // here.
            if (clash || i - first == kRunLength) {
                importRun(vehicles, first, i, out, draws);
                first = i;
                sought.clear();
            }
            sought.insert(vins.begin(), vins.end());
        }
        // Writes the last run, which the loop never reaches. For an empty list it is called with
        // first and end both 0 and returns at once.
        importRun(vehicles, first, vehicles.size(), out, draws);
        return out;
    });
}

// Works in three steps: read the in-stock rows of the run's VINs, let each `adjust` settle the
// values, then write updates before appends. The reads all precede the writes, which is right only
// because no two vehicles in a run look for the same VIN.
void VehicleImporter::importRun(const std::vector<IncomingVehicle>& vehicles, size_t first,
                                size_t end, std::vector<ImportedVehicle>& out,
                                framework::AppIdDraws& draws) {
    if (first == end) return;
    // The in-stock row of each VIN: the first row the VIN tag holds for it
    // (deleted rows aside) when that one is unsold, else the walk of
    // seekInStock over the VIN's rows.
    struct Found {
        long long recno = 0;
        FoundVehicle vehicle;
    };
    // The map holds each VIN once; blank ones stay out, so they match nothing, as in seekInStock.
    // Its entries stay put, which lets later code keep pointers to the rows found.
    std::map<std::string, std::optional<Found>> inStock;
    for (size_t i = first; i < end; ++i)
        for (const std::string& vin : soughtVins(vehicles[i]))
            if (!utf8::trim(vin).empty()) inStock.emplace(vin, std::nullopt);
    {
        // These settings hold for this block only, so the `adjust` callbacks further down run
        // under the session's own.
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        session_.setDeleted(true);
        stock_.setOrder("VE001F");
        std::vector<Value> keys;
        for (const auto& entry : inStock)
            keys.push_back(Value::character(utf8::padRight(entry.first, 17)));
        const std::vector<db::Cursor::KeyedRow> rows =
            stock_.seekEach(keys, {"ve100", "ve110", "ve111", "ve115", "ve171"});
        // Keys were built by walking this map, so walking it again with `k` pairs each VIN with
        // its answer. Nothing may be added to the map between the two walks.
        size_t k = 0;
        for (auto& [vin, found] : inStock) {
            const db::Cursor::KeyedRow& row = rows[k++];
            if (row.recno == 0) continue;
            // The value positions follow the field list given to seekEach: 0 ve100, 1 ve110, 2
            // ve111, 3 ve115, 4 ve171. A change to that list must be carried through here.
            if (isBlank(row.values[1].asString())) {
                const auto text = [&](size_t v) {
                    return std::string(utf8::trimRight(row.values[v].asString()));
                };
                found = Found{row.recno, {text(0), text(2), text(4), row.values[3].asDecimal()}};
            } else if (seekInStock(session_, stock_, vin)) {
                found = Found{stock_.recno(),
                              {stock_.text("ve100"), stock_.text("ve111"), stock_.text("ve171"),
                               stock_.decimal("ve115")}};
            }
        }
    }

    // What each vehicle writes, in order; updates grouped by the fields
    // they write, so that each group is one write of many rows.
    std::map<std::vector<std::string>, std::vector<std::pair<long long, db::FieldValues>>> updates;
    std::vector<long long> updated;
    std::vector<std::pair<size_t, db::FieldValues>> added;
    for (size_t i = first; i < end; ++i) {
        const IncomingVehicle& v = vehicles[i];
        const Found* found = nullptr;
        for (const std::string& vin : soughtVins(v)) {
            auto it = inStock.find(vin);
            if (it != inStock.end() && it->second) {
                found = &*it->second;
                break;
            }
        }
        db::FieldValues row = v.values;
        if (v.match.adjust) v.match.adjust(found ? &found->vehicle : nullptr, row);
        if (!found) {
            out[i].added = true;
            added.emplace_back(i, std::move(row));
            continue;
        }
        db::FieldValues update;
        std::vector<std::string> fields;
        for (auto& fv : row)
            if (fv.first != "ve100") {
                // The name is copied before the pair is moved from on the next line.
                fields.push_back(fv.first);
                update.push_back(std::move(fv));
            }
        out[i].id = QString::fromStdString(found->vehicle.ve100);
        updated.push_back(found->recno);
        updates[fields].emplace_back(found->recno, std::move(update));
    }

    // The rows another user holds are waited for, one by one, as marlock
    // waits; the rest are locked together.
    for (long long recno : stock_.lockRows(updated)) {
        stock_.go(recno);
        framework::marlock(stock_);
    }
    for (const auto& [fields, rows] : updates) stock_.replaceEach(rows);

    // A run without new vehicles draws no ids.
    if (added.empty()) return;
    // Ids are handed out in input order. If vehicles 0 and 2 are new and 1 was found, `added`
    // holds 0 and 2, which take the first and second id.
    const std::vector<QString> ids = draws.next(int(added.size()));
    const db::TableDecl& decl = stock_.structure();
    const db::TableRules* rules = decl.rules.get();
    const bool defaults = rules && !rules->defaults.empty();
    std::vector<std::vector<Value>> rows;
    for (size_t a = 0; a < added.size(); ++a) {
        auto& [i, values] = added[a];
        out[i].id = ids[a];
        db::FieldValues row;
        for (auto& [field, value] : values)
            if (field != "ve100") row.emplace_back(field, std::move(value));
        row.emplace_back("ve100", Value::character(ids[a].toStdString()));
        // Declared defaults fill the fields an append leaves out, so such
        // a table takes its rows as append() takes them.
        if (defaults) {
            stock_.append(row);
            continue;
        }
        std::vector<Value> cells;
        // Starts with an empty value for every declared field, in table order; fields the vehicle
        // does not name keep it.
        for (const db::FieldDecl& f : decl.fields) cells.push_back(Value::empty(f.type));
        for (auto& [field, value] : row) {
            const int f = decl.fieldIndex(field);
            // An unknown field name throws while the rows are still being built, before appendRows
            // writes any of them.
            if (f < 0) throw db::DbError(db::err::kFieldNotFound, stock_.alias() + ": " + field);
            cells[size_t(f)] = std::move(value);
        }
        rows.push_back(std::move(cells));
    }
    if (!rows.empty()) stock_.appendRows(rows);
}

// Seeks the first line of the vehicle and walks on while the key stays equal, so `lines` must
// already be in vehicle id order; the cursor is left moved. Prefix "ve2" reads ve200, ve202 and
// ve205. With 100.00 dated 1 March and 50.00 dated 2 April, the sum as of 31 March is 100.00.
Decimal stockCostLines(db::Cursor& lines, const std::string& prefix, const std::string& vehicleId,
                       Date asOf) {
    Decimal sum = Decimal::fromScaled(0, 2);
    if (utf8::trim(vehicleId).empty()) return sum;
    const std::string key = utf8::padRight(vehicleId, 15);
    if (!lines.seek(key)) return sum;
    for (; !lines.eof() && lines.padded(prefix + "00") == key; lines.skip()) {
        // Deleted lines are tested here because the function does not set the session's deleted
        // setting itself.
        if (lines.isDeleted()) continue;
        const Date d = lines.date(prefix + "02");
        if (d <= asOf) sum += lines.decimal(prefix + "05");
    }
    return sum;
}

bool stockedOnAndDeliveredSince(const DealRow& deal, Date asOf) {
    const std::string vin = deal.text("cu101");
    // The length test keeps the index in range; a VIN of one character or none goes on to the date
    // tests.
    if (vin.size() > 1 && vin[1] == '-') return false;
    const Date delivered = deal.date("cu160");
    const Date stockedIn = deal.date("cu1n0");
    if (delivered.isEmpty() || stockedIn.isEmpty()) return false;
    // The stock-in day itself counts, the delivery day does not: stocked in 10 March and delivered
    // 5 April is true as of 31 March, but false as of 5 April.
    return stockedIn <= asOf && delivered > asOf;
}

}  // namespace torq::vehicles
