// The non-customer receipt screen's reads.
#include "receivables/noncustomer_entry.h"

#include <algorithm>
#include <set>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "vehicles/vehicle_status.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Answers the receipt screen's lookups by seeking padded keys in the stock, customer, supplier,
// account and currency tables, and writes nothing. Keys are built from fixed widths, company first
// where the index has one, because a shorter part would shift what follows it. Each function opens
// its table for the one call and shares no state with the others except the session, whose exact
// and deleted settings the Exact object changes for its lifetime.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kStockWidth = 15;
constexpr size_t kVinWidth = 17;

// Exact seeks with deleted rows hidden, for the life of the object.
class Exact {
  public:
    // The guard is initialised before the body changes the two settings, so it holds the caller's
    // values and not the new ones.
    explicit Exact(db::Session& session) : guard_(session) {
        session.setExact(true);
        session.setDeleted(true);
    }

  private:
    db::Session::SettingsGuard guard_;
};

// The key must already be padded to the width of the tag's field, since the seek is exact. The
// prefix selects whose `ve001` is read.
bool seekStock(db::Session& session, std::string_view prefix, const char* tag,
               const std::string& key) {
    ScopedTable stock(session, std::string(prefix) + "ve001", tag);
    Exact exact(session);
    return stock->seek(key);
}

// The company's last customer record under the tag with the value, if any.
std::optional<long long> lastCustomer(db::Session& session, const std::string& company,
                                      const char* tag, const char* field, std::string_view value,
                                      size_t width) {
    ScopedTable customers(session, "cu001", tag);
    Exact exact(session);
    const std::string key = padded(company, kCompanyWidth) + padded(value, width);
    if (!customers->seek(key)) return std::nullopt;
    std::optional<long long> last;
    // Rows with the same key lie together under the tag, so the walk overwrites the record number
    // until the key changes and ends with the last match.
    for (; !customers->eof(); customers->skip()) {
        if (padded(customers->text("cu100"), kCompanyWidth) +
                padded(customers->text(field), width) !=
            key)
            break;
        last = customers->recno();
    }
    return last;
}

}  // namespace

std::vector<AccountChoice> noncustomer_account_choices(db::Session& session,
                                                       std::string_view company) {
    const std::string c = trimmed(company);
    std::vector<AccountChoice> out;
    ScopedTable accounts(session, "gl001", "GL001A");
    if (!accounts->seek(padded(c, kCompanyWidth))) return out;
    for (; !accounts->eof(); accounts->skip()) {
        // The index groups a company's accounts, so the first row of another company ends the
        // list; an inactive account is only passed over.
        if (trimmed(accounts->text("gl100")) != c) break;
        if (accounts->logical("gl1d8")) continue;
        out.push_back({accounts->text("gl101"), accounts->text("gl102")});
    }
    return out;
}

std::vector<AccountChoice> noncustomer_currency_choices(db::Session& session,
                                                        std::string_view company) {
    const std::string c = trimmed(company);
    std::set<std::string> seen;
    ScopedTable currencies(session, "cr001");
    std::vector<AccountChoice> all;
    for (currencies->goTop(); !currencies->eof(); currencies->skip()) {
        // The table is opened without a tag, so the company's rows may lie anywhere and the walk
        // has to go on to the end.
        if (trimmed(currencies->text("cr100")) != c) continue;
        if (currencies->decimal("cr102").sign() <= 0) continue;
        const std::string code = currencies->text("cr101");
        // The rate is tested first, so a row with rate zero doesn't use up its code: if a code has
        // a row at 0 and a later one at 1.25, the later one is listed. Among rows with a positive
        // rate the first one met gives the name.
        if (!seen.insert(code).second) continue;
        all.push_back({code, currencies->text("cr103")});
    }
    std::sort(all.begin(), all.end(),
              [](const AccountChoice& a, const AccountChoice& b) { return a.account < b.account; });
    return all;
}

std::string checkstock(db::Session& session, std::string_view company,
                       std::string_view vehicleInventory, std::string_view text) {
    return std::string(1,
                       vehicles::vehicle_status_by_stock(session, company, vehicleInventory, text));
}

// True means the text is still unknown. It is tried at both widths, 17 as a VIN and 15 as a stock
// number, first in the stock and then in the company's customer records; the first hit ends the
// search with false.
bool checkvin(db::Session& session, std::string_view company, std::string_view vehicleInventory,
              std::string_view text) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    const std::string c = trimmed(company);
    if (seekStock(session, vehicleInventory, "VE001F", padded(t, kVinWidth))) return false;
    if (seekStock(session, vehicleInventory, "VE001C", padded(t, kStockWidth))) return false;
    if (lastCustomer(session, c, "CU001A", "cu101", t, kVinWidth)) return false;
    if (lastCustomer(session, c, "CU001N", "cu1a7", t, kStockWidth)) return false;
    return true;
}

std::optional<Payer> payer_of_customer(db::Session& session, std::string_view company,
                                       std::string_view customerNumber) {
    // The number is cut to the field's 17 characters before padding; a longer one would make a key
    // wider than the index.
    const std::string number(utf8::leftChars(trimmed(customerNumber), kVinWidth));
    ScopedTable customers(session, "cu001", "CU001E");
    Exact exact(session);
    if (!customers->seek(padded(trimmed(company), kCompanyWidth) + padded(number, kVinWidth)))
        return std::nullopt;
    Payer p;
    p.name = trimmed(customers->text("cu105"));
    // Only a blank `cu105` is replaced by the name parts, and empty parts add no space: "JOHN", ""
    // and "SMITH" become "JOHN SMITH".
    if (p.name.empty()) {
        for (const char* f : {"cu102", "cu103", "cu104"}) {
            const std::string part = trimmed(customers->text(f));
            if (part.empty()) continue;
            if (!p.name.empty()) p.name += " ";
            p.name += part;
        }
    }
    p.address1 = customers->text("cu106");
    p.address2 = customers->text("cu107");
    p.city = customers->text("cu108");
    p.province = customers->text("cu109");
    p.country = customers->text("cu110");
    p.postal = customers->text("cu111");
    return p;
}

// The lookup is exact on company and code, so the beginning of a supplier code doesn't find the
// supplier.
std::optional<std::string> supplier_name(db::Session& session, std::string_view company,
                                         std::string_view supplier) {
    ScopedTable suppliers(session, "su001", "SU001A");
    Exact exact(session);
    if (!suppliers->seek(padded(trimmed(company), kCompanyWidth) + padded(trimmed(supplier), 5)))
        return std::nullopt;
    return trimmed(suppliers->text("su102"));
}

std::string picked_stock_number(db::Session& session, std::string_view vehicleInventory,
                                std::string_view picked) {
    // One character alone can only be the table marker, with no id behind it. "H123" looks for id
    // 123 in the history table, "S123" looks for it in `ve001`.
    if (picked.size() < 2) return {};
    const bool history = picked.front() == 'H';
    const std::string id = trimmed(picked.substr(1));
    if (id.empty()) return {};
    ScopedTable stock(session, std::string(vehicleInventory) + (history ? "ve001h" : "ve001"),
                      "VE001A");
    Exact exact(session);
    if (!stock->seek(padded(id, kStockWidth))) return {};
    return stock->text("ve111");
}

}  // namespace torq::receivables
