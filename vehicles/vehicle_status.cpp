// The vehicle status letters: seeks on the stock file and the customer records.
#include "vehicles/vehicle_status.h"

#include <atomic>
#include <string>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {
namespace {

constexpr size_t kCompanyWidth = 5;
constexpr size_t kVinWidth = 17;
constexpr size_t kStockWidth = 15;

// A table opened under an alias of its own for one look-up, with exact
// seeks that pass over deleted rows; the session's settings and selected
// alias come back when it goes.
class LookUp {
  public:
    LookUp(db::Session& session, const std::string& table, const char* tag, bool descending)
        : session_(session), guard_(session) {
        static std::atomic<long long> next{0};
        alias_ = "vehicle_status_" + std::to_string(++next);
        const std::string selected = session.hasSelected() ? session.selected().alias() : "";
        cursor_ = &session.use(table, alias_);
        if (!selected.empty()) session.select(selected);
        session.setExact(true);
        session.setDeleted(true);
        cursor_->setOrder(tag, descending);
    }
    ~LookUp() {
        try {
            session_.close(alias_);
        } catch (...) {
        }
    }
    LookUp(const LookUp&) = delete;
    LookUp& operator=(const LookUp&) = delete;
    db::Cursor* operator->() const { return cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

// The reference cut or padded to `width` characters, as the key field holds it.
std::string keyOf(std::string_view reference, size_t width) {
    return utf8::padRight(utf8::leftChars(reference, width), width);
}

// Whether a stock vehicle with a sequence id has this key under `tag`.
bool stockVehicle(db::Session& session, std::string_view inventory, const char* tag,
                  const std::string& key) {
    LookUp stock(session, std::string(inventory) + "ve001", tag, false);
    return stock->seek(key) && !utf8::trim(stock->text("ve100")).empty();
}

struct Deal {
    bool found = false;
    bool soldStock = false;   // cu1k3 not blank
    bool costPosted = false;  // cu144
};

// The company's customer record with the key added last: the first row of
// the tag in descending order, where equal keys come last-added first.
Deal lastDeal(db::Session& session, std::string_view company, const char* tag,
              const std::string& key) {
    LookUp customers(session, "cu001", tag, true);
    Deal d;
    if (!customers->seek(utf8::padRight(utf8::trim(company), kCompanyWidth) + key)) return d;
    d.found = true;
    d.soldStock = !utf8::trim(customers->text("cu1k3")).empty();
    d.costPosted = customers->logical("cu144");
    return d;
}

char dealLetter(const Deal& d) {
    if (!d.found || !d.soldStock) return 'X';
    return d.costPosted ? 'C' : 'B';
}

}  // namespace

char vehicle_status_by_stock(db::Session& session, std::string_view company,
                             std::string_view vehicleInventory, std::string_view reference) {
    const std::string typed = utf8::trimmed(reference);
    if (typed.empty()) return '-';
    const std::string stock = keyOf(typed, kStockWidth);
    if (stockVehicle(session, vehicleInventory, "VE001C", stock)) return 'A';
    return dealLetter(lastDeal(session, company, "CU001N", stock)) == 'X' ? 'X' : 'B';
}

char vehicle_letter_by_vin(db::Session& session, std::string_view company,
                           std::string_view vehicleInventory, std::string_view reference) {
    const std::string typed(utf8::trimRight(reference));
    if (utf8::trim(typed).empty()) return '-';
    const std::string vin = keyOf(typed, kVinWidth);
    const std::string stock = keyOf(typed, kStockWidth);
    if (stockVehicle(session, vehicleInventory, "VE001F", vin) ||
        stockVehicle(session, vehicleInventory, "VE001C", stock))
        return 'A';
    Deal d = lastDeal(session, company, "CU001A", vin);
    if (!d.found) d = lastDeal(session, company, "CU001N", stock);
    return dealLetter(d);
}

char vehicle_status_by_vin(db::Session& session, std::string_view company,
                           std::string_view vehicleInventory, std::string_view reference) {
    const char letter = vehicle_letter_by_vin(session, company, vehicleInventory, reference);
    return letter == 'C' ? 'B' : letter;
}

}  // namespace torq::vehicles
