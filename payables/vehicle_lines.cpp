// The vehicle boxes' look-ups and their presentation.
#include "payables/vehicle_lines.h"

#include <map>
#include <set>
#include <tuple>

#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_status.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kCompanyWidth = 5;
constexpr size_t kVinWidth = 17;
constexpr size_t kStockWidth = 15;
// From this many entries in a run on, the vehicle tables are read in one pass.
constexpr size_t kOnePassEntries = 200;

// The entry cut or padded to `width` characters, as the key field holds it.
std::string keyOf(std::string_view entry, size_t width) {
    return utf8::padRight(utf8::leftChars(entry, width), width);
}

// Exact, whole-key seeks with deleted rows passed over.
void exactSeeks(db::Session& session) {
    session.setExact(true);
    session.setDeleted(true);
}

}  // namespace

char checkvin(db::Session& session, std::string_view company, std::string_view vehicleInventory,
              std::string_view entry) {
    return vehicles::vehicle_letter_by_vin(session, company, vehicleInventory, entry);
}

std::vector<std::string> vinQuestion(char code) {
    static const char* const kSure = "ARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?";
    switch (code) {
        case 'B':
        case 'C':
            return {"VEHICLE HAS BEEN SOLD AND REMOVED FROM CURRENT INVENTORY", kSure};
        case 'X':
            return {"VEHICLE DOES NOT EXIST IN CURRENT INVENTORY", kSure};
        default:
            return {};
    }
}

LineColour lineColour(char code) {
    switch (code) {
        case 'B':
            return {128, 255, 128};
        case 'C':
            return {255, 192, 192};
        case 'X':
            return {255, 0, 0};
        default:
            return {255, 255, 255};
    }
}

bool marksCostLine(char code) {
    return code == 'C' || code == 'X';
}

std::string vehiclePickerForm(std::string_view dealerType) {
    const std::string type = trimmed(dealerType);
    if (type == "RV") return "misc/VE300RV";
    if (type == "MA") return "misc/VE300BT";
    return "misc/ve300";
}

struct VehicleLineResolver::Tables {
    Tables(db::Session& s, const std::string& inventory)
        : session(s),
          guard(s),
          stock(s, inventory + "ve001", "VE001F"),
          deals(s, "cu001", "CU001A"),
          stockCosts(s, inventory + "ve002", "VE002A"),
          soldCosts(s, inventory + "ve003", "VE003A") {
        session.setDeleted(true);
    }
    db::Session& session;
    db::Session::SettingsGuard guard;
    ScopedTable stock, deals, stockCosts, soldCosts;
    std::string company;
    // What a run has read already: the id of each entry, and the invoices
    // (supplier, control number, date) of each vehicle's marked "RO" rows.
    std::map<std::string, std::string> ids;
    std::map<std::string, std::set<std::tuple<std::string, std::string, Date>>> marked;
    // Read in one pass for a run of many entries: the stock's VINs and stock
    // numbers (the first row of each in its order) and every marked cost row.
    bool stockRead = false;
    std::map<std::string, std::string> byVin, byNumber;
    bool costsRead = false;
};

VehicleLineResolver::VehicleLineResolver(db::Session& session, std::string company,
                                         std::string vehicleInventory)
    : t_(std::make_unique<Tables>(session, vehicleInventory)) {
    t_->company = padded(trimmed(company), kCompanyWidth);
}

VehicleLineResolver::~VehicleLineResolver() = default;

std::string VehicleLineResolver::vehicleId(std::string_view entry) {
    const std::string typed = detail::trimmedRight(entry);
    if (trimmed(typed).empty()) return {};
    const auto known = t_->ids.find(typed);
    if (known != t_->ids.end()) return known->second;
    return t_->ids[typed] = lookUp(typed);
}

void VehicleLineResolver::readAll(size_t entries) {
    if (entries < kOnePassEntries) return;
    db::Session::SettingsGuard guard(t_->session);
    t_->session.setDeleted(true);
    db::Cursor& stock = *t_->stock;
    for (const auto& [tag, field, map] :
         {std::tuple{"VE001F", "ve107", &t_->byVin}, {"VE001C", "ve111", &t_->byNumber}}) {
        stock.setOrder(tag);
        for (stock.goTop(); !stock.eof(); stock.skip())
            map->try_emplace(stock.padded(field), trimmed(stock.text("ve100")));
    }
    t_->stockRead = true;
    for (const auto& [cursor, p] : {std::pair{&*t_->stockCosts, "ve2"}, {&*t_->soldCosts, "ve3"}}) {
        const std::string f(p);
        for (cursor->goTop(); !cursor->eof(); cursor->skip())
            if (trimmed(cursor->text(f + "03")) == "RO" && trimmed(cursor->text(f + "12")) == "*")
                t_->marked[trimmed(cursor->text(f + "00"))].emplace(trimmed(cursor->text(f + "04")),
                                                                    trimmed(cursor->text(f + "08")),
                                                                    cursor->date(f + "02"));
    }
    t_->costsRead = true;
}

std::string VehicleLineResolver::lookUp(const std::string& typed) {
    db::Session::SettingsGuard guard(t_->session);
    exactSeeks(t_->session);
    const std::string vin = keyOf(typed, kVinWidth);
    const std::string number = keyOf(typed, kStockWidth);
    db::Cursor& stock = *t_->stock;
    if (t_->stockRead) {
        if (const auto at = t_->byVin.find(vin); at != t_->byVin.end()) return at->second;
        if (const auto at = t_->byNumber.find(number); at != t_->byNumber.end()) return at->second;
    } else {
        stock.setOrder("VE001F");
        if (stock.seek(vin)) return trimmed(stock.text("ve100"));
        stock.setOrder("VE001C");
        if (stock.seek(number)) return trimmed(stock.text("ve100"));
    }
    db::Cursor& deals = *t_->deals;
    deals.setOrder("CU001A", true);
    if (deals.seek(t_->company + vin)) return trimmed(deals.text("cu1k3"));
    deals.setOrder("CU001N", true);
    if (deals.seek(t_->company + number)) return trimmed(deals.text("cu1k3"));
    return {};
}

bool VehicleLineResolver::invoiceCostMarked(const std::string& vehicleId, std::string_view supplier,
                                            std::string_view control, Date date) {
    const std::string id = trimmed(vehicleId);
    if (id.empty()) return false;
    auto at = t_->marked.find(id);
    if (at == t_->marked.end() && t_->costsRead) return false;
    if (at == t_->marked.end()) {
        auto& rows = t_->marked[id];
        db::Session::SettingsGuard guard(t_->session);
        t_->session.setExact(false);
        t_->session.setDeleted(true);
        for (const auto& [cursor, p] :
             {std::pair{&*t_->stockCosts, "ve2"}, {&*t_->soldCosts, "ve3"}}) {
            const std::string f(p);
            for (bool found = cursor->seek(id); found && !cursor->eof(); cursor->skip()) {
                if (trimmed(cursor->text(f + "00")) != id) break;
                if (trimmed(cursor->text(f + "03")) == "RO" &&
                    trimmed(cursor->text(f + "12")) == "*")
                    rows.emplace(trimmed(cursor->text(f + "04")), trimmed(cursor->text(f + "08")),
                                 cursor->date(f + "02"));
            }
        }
        at = t_->marked.find(id);
    }
    return at->second.count({trimmed(supplier), trimmed(control), date}) > 0;
}

}  // namespace torq::payables
