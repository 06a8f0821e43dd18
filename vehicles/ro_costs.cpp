// The vehicle cost lines of stock and sold vehicles: listing, totals, the
// payable document of a stock line, and the sold vehicle's worksheet.
#include "vehicles/ro_costs.h"

#include <algorithm>
#include <functional>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"
#include "vehicles/deal_rows.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles {
namespace {

// Keeps the cost lines of stock vehicles (VE002) and sold ones (VE003), and the payable document
// behind a stock line. A change to the stock is described by a StockStep, which stockAndCompany
// carries out together with its company side, either in one unit or by handing the stock half on
// as pending work. After the write, doStockStep lists the lines again and stores their sums on the
// vehicles. On the sold side readWorksheetDeal gathers the deal's figures, recalcWorksheet
// computes from them and the boxes, and the sold-line functions write VE003 directly.
constexpr size_t kCompanyWidth = 5;
// Seek keys are fixed-width parts put end to end, so each part is padded to its width first; a
// short company code left unpadded would shift the supplier or customer behind it and the seek
// would miss.
constexpr size_t kIdWidth = 15;
constexpr size_t kVinWidth = 17;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kSupplierWidth = 5;
constexpr size_t kControlWidth = 7;
constexpr size_t kDescriptionWidth = 60;

using utf8::trimmed;
bool isBlank(std::string_view text) {
    return utf8::trim(text).empty();
}
// Options count from 1, and a position past the end of the text is off: with "010", option 2 is on
// and options 1, 3 and 4 are off.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}
Value text(const std::string& s) {
    return Value::character(s);
}
// Rounds to cents on the way into the row, so what is stored does not depend on the digits a
// calculation carries.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

// A cursor of the session's own, closed when the step ends; exact
// comparison and deleted rows hidden while it lives.
class Scoped {
  public:
    Scoped(db::Session& session, const std::string& table, const std::string& alias,
           const std::string& prefix = {}, bool stock = false)
        : session_(session), guard_(session), alias_(alias) {
        // guard_ is constructed before these two calls and so holds the caller's settings. If
        // opening the table below throws, this object's destructor does not run, but the finished
        // guard is still destroyed and puts the settings back.
        session.setExact(true);
        session.setDeleted(true);
        cursor_ =
            stock ? &openStockTable(session, prefix, table, alias) : &session.use(table, alias);
    }
    // The cursor closes first, and the settings return afterwards, when guard_ is destroyed. The
    // test allows for a cursor that was closed under this alias in the meantime.
    ~Scoped() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    // A copy would close the alias at its own end while the first object still uses the cursor.
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    db::Cursor* operator->() const { return cursor_; }
    db::Cursor& operator*() const { return *cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

const char* lineTable(CostTable table) {
    return table == CostTable::Stock ? "VE002" : "VE003";
}
// Both line tables number their fields alike after the prefix, so one suffix serves both: "05" is
// ve205 for a stock line and ve305 for a sold one.
std::string lineField(CostTable table, const char* suffix) {
    return std::string(table == CostTable::Stock ? "ve2" : "ve3") + suffix;
}

// True when one unit of work commits the stock under `prefix` and the
// company's payables together: the stock lives in the company's own
// database, or both are on a server, whose unit spans its databases.
bool stockInCompanyDatabase(db::Session& session, const std::string& prefix) {
    if (isBlank(prefix)) return true;
    const auto& location = session.location();
    // ve002 stands for the whole stock under the prefix: VE001 is not resolved separately, so both
    // tables are taken to be in the same database.
    const auto stock = location.resolve(prefix + "ve002").database;
    return stock == location.companyDatabase() || !stock->serverSchema().empty();
}

// The first stored stock vehicle with `vin` (order VE001F): its id.
std::string idByVin(db::Session& session, const std::string& prefix, const std::string& vin,
                    bool last) {
    Scoped ve001(session, "VE001", "rocost_vin", prefix, true);
    // Several vehicles can carry one VIN, and `last` decides through the order which of them the
    // seek meets; resolveStockSlots passes false.
    ve001->setOrder("VE001F", last);
    if (!ve001->seek(utf8::padRight(vin, kVinWidth))) return {};
    return ve001->text("ve100");
}

}  // namespace

namespace {
// Blanks around the id and its case do not count, so " Supervisor " passes. The lambda takes an
// unsigned char because toupper is undefined for negative values.
bool isSupervisorId(const std::string& userId) {
    std::string id = trimmed(userId);
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return id == "SUPERVISOR";
}
}  // namespace

// The supervisor's id has every right, whatever the option text says. The `administrator` flag
// does not count here; supervisor() is the test that accepts it.
bool RoCostContext::userMay(int position) const {
    return isSupervisorId(userId) || optionOn(userOptions, position);
}
bool RoCostContext::companyHas(int option) const {
    return optionOn(companyOptions, option);
}
bool RoCostContext::supervisor() const {
    return administrator || isSupervisorId(userId);
}

// With width 15, slot 1 is characters 0 to 14, slot 2 starts at 15, slot 3 at 30 and slot 4 at 45.
// A text of 15 characters or fewer fills slot 1 alone, and an absent text leaves all four empty.
std::array<std::string, 4> splitSlots(const std::optional<std::string>& text, size_t width) {
    std::array<std::string, 4> vehicleSlots;
    if (!text) return vehicleSlots;
    vehicleSlots[0] = trimmed(utf8::midChars(*text, 0, width));
    if (utf8::charCount(*text) > width)
        for (size_t i = 1; i < 4; ++i)
            vehicleSlots[i] = trimmed(utf8::midChars(*text, i * width, width));
    return vehicleSlots;
}

VehicleSlots resolveStockSlots(db::Session& session, const std::string& prefix,
                               const std::array<std::string, 4>& ids,
                               const std::array<std::string, 4>& vins) {
    VehicleSlots vehicleSlots;
    vehicleSlots.vins = vins;
    for (size_t i = 0; i < 4; ++i) {
        // A given id wins over the VIN of the same slot, and the stock is searched only when the
        // id is blank. A VIN that is not found leaves the id empty, and the later steps pass over
        // an empty slot.
        if (!isBlank(ids[i]))
            vehicleSlots.ids[i] = trimmed(ids[i]);
        else if (!isBlank(vins[i]))
            vehicleSlots.ids[i] = idByVin(session, prefix, trimmed(vins[i]), false);
    }
    return vehicleSlots;
}

std::string listedDescription(const std::string& description, const std::string& postUpdateMark) {
    if (trimmed(postUpdateMark) != "*") return description;
    // Padding before the cut puts the mark in the same column behind short descriptions too. 36
    // characters, a blank and the 18 of the mark make 55, so the result stays within the
    // description width of 60.
    return std::string(utf8::leftChars(utf8::padRight(description, kDescriptionWidth), 36)) + " " +
           "[POST-UPDATE-COST]";
}

CostListing listCostLines(db::Session& session, const std::string& prefix, CostTable table,
                          const VehicleSlots& vehicleSlots) {
    CostListing listing;
    Scoped lines(session, lineTable(table), "rocost_list", prefix, true);
    const std::string tag = table == CostTable::Stock ? "VE002A" : "VE003A";
    lines->setOrder(tag);
    const auto f = [&](const char* suffix) { return lineField(table, suffix); };
    for (size_t slot = 0; slot < 4; ++slot) {
        if (isBlank(vehicleSlots.ids[slot])) continue;
        const std::string key = utf8::padRight(vehicleSlots.ids[slot], kIdWidth);
        if (!lines->seek(key)) continue;
        // The lines of one vehicle lie together in this order, so the walk ends at the first other
        // id. Both sides are compared at the full 15 characters, which keeps id "12" from running
        // on into "123".
        for (; !lines->eof() && lines->padded(f("00")) == key; lines->skip()) {
            CostLineRow row;
            row.roNumber = lines->text(f("01"));
            row.date = lines->date(f("02"));
            row.type = lines->text(f("03"));
            row.supplier = lines->text(f("04"));
            row.amount = lines->decimal(f("05"));
            row.description = listedDescription(lines->text(f("06")), lines->text(f("12")));
            row.madeHere = lines->text(f("13"));
            row.vehicleId = lines->text(f("00"));
            // The row number is the handle for later steps: changing, deleting or reading this
            // line takes it as `recno`.
            row.recno = lines->recno();
            listing.total += row.amount;
            // The total runs over all four slots, while the sum per slot is what
            // writeVehicleTotals stores on that slot's vehicle.
            listing.slotSums[slot] += row.amount;
            listing.rows.push_back(std::move(row));
        }
    }
    return listing;
}

namespace {

// The stock side of the refresh: each found slot vehicle's ve126 and slot
// 1's pack.
void writeVehicleTotals(db::Session& session, const std::string& prefix,
                        const VehicleSlots& vehicleSlots, const CostListing& listing,
                        const Decimal& pack) {
    Scoped ve001(session, "VE001", "rocost_totals", prefix, true);
    ve001->setOrder("VE001A");
    for (size_t slot = 0; slot < 4; ++slot) {
        if (isBlank(vehicleSlots.ids[slot])) continue;
        // An id that is not in the stock is passed over without an error. A vehicle that is found
        // but has no lines left gets the empty sum, which clears the amount of lines deleted
        // since.
        if (!ve001->seek(utf8::padRight(vehicleSlots.ids[slot], kIdWidth))) continue;
        ve001->replace("ve126", listing.slotSums[slot].rounded(2));
        if (slot == 0) ve001->replace("ve144", pack.rounded(2));
    }
}

// The company side: the deal's pack.
void writeDealPack(db::Session& session, const RoCostContext& context, const Decimal& pack,
                   const std::string& customerNumber) {
    if (isBlank(customerNumber)) return;
    Scoped cu001(session, "cu001", "rocost_deal");
    cu001->setOrder("CU001E");
    // A deal that is not found is no error: there is no row to hold the pack, and the step goes
    // on.
    if (cu001->seek(utf8::padRight(context.company, kCompanyWidth) +
                    utf8::padRight(customerNumber, kCustomerWidth)))
        cu001->replace("cu1h5", pack.rounded(2));
}

// The deal of the customer number, when present and not deleted.
bool dealCostPosted(db::Session& session, const RoCostContext& context,
                    const std::string& customerNumber) {
    if (isBlank(customerNumber)) return false;
    Scoped cu001(session, "cu001", "rocost_posted");
    cu001->setOrder("CU001E");
    // The flag is read only when the seek succeeds. addStockLine turns a yes into the "*" of
    // ve212, which listedDescription later shows as the post-update mark.
    return cu001->seek(utf8::padRight(context.company, kCompanyWidth) +
                       utf8::padRight(customerNumber, kCustomerWidth)) &&
           cu001->logical("cu144");
}

}  // namespace

// The factor works on the value plus ve166, while ve168 is added outside it. With a value of
// 10,000, ve166 at 200, ve168 at 500 and ve193 at 1.10, the cost is 10,500 plus 10,200 x 0.10, so
// 11,520. A ve193 of 0 means that no factor applies; used as a number it would take the value off
// again.
Decimal unitCost(const db::Cursor& vehicle) {
    const Decimal value = inventoryValue(vehicle);
    Decimal cost = value + vehicle.decimal("ve168");
    const Decimal factor = vehicle.decimal("ve193");
    if (!factor.isZero())
        cost += ((value + vehicle.decimal("ve166")) * (factor - Decimal::fromInt(1))).rounded(2);
    return cost;
}

std::array<std::string, 4> unitCaptions(const std::string& dealerType) {
    if (trimmed(dealerType) == "MA") return {"BOAT", "MOTOR", "MOTOR", "TRAILER"};
    return {"VEHICLE", "-", "-", "-"};
}

UnitCosts stockUnitCosts(db::Session& session, const RoCostContext& context,
                         const std::string& slot1Vin, const std::string& customerNumber) {
    UnitCosts costs;
    // Without a customer number no deal can name the other units, so nothing is costed, not even
    // the first unit.
    if (isBlank(customerNumber)) return costs;
    std::array<std::string, 4> vins;
    vins[0] = trimmed(slot1Vin);
    // This makes a function that otherwise reads also able to write: the deal's cu002 record is
    // ensured in a unit before the read below takes the three VINs from it.
    inUnit(session, [&] {
        vehicles::ensureDealRecords(session, context.company, customerNumber,
                                    vehicles::DealRecords::Cu002);
    });
    const db::FieldValues deal = vehicles::readDealRecord(
        session, "cu002", context.company, customerNumber, {"cu241", "cu243", "cu245"});
    // The values are used in the order the names were asked for, so cu241, cu243 and cu245 become
    // units 2, 3 and 4. Reordering the names above would swap the units.
    for (size_t i = 0; i < 3; ++i) vins[i + 1] = trimmed(deal[i].second.asString());
    Scoped ve001(session, "VE001", "rocost_units", context.prefix, true);
    for (size_t unit = 0; unit < 4; ++unit) {
        if (vins[unit].empty()) continue;
        // The first unit is the last stored vehicle with that VIN.
        ve001->setOrder("VE001F", unit == 0);
        // A unit that is not in the stock stays without a value, which keeps it distinct from a
        // unit that costs 0, and it adds nothing to the total.
        if (!ve001->seek(utf8::padRight(vins[unit], kVinWidth))) continue;
        costs.units[unit] = unitCost(*ve001);
        costs.total += *costs.units[unit];
    }
    return costs;
}

const std::vector<RoType>& roTypes() {
    static const std::vector<RoType> types = {{"RO", "REPAIR ORDER"},    {"WR", "WARRANTY"},
                                              {"WH", "WHOLESALE ORDER"}, {"CR", "CREDIT MEMO"},
                                              {"DR", "DEBIT MEMO"},      {"IN", "INTERNAL SALE"}};
    return types;
}

// The entered amount contains the second tax but not the first. An amount of 107.00 with taxes of
// 5.00 and 7.00 gives 100.00 before taxes, 112.00 in total and 107.00 distributed; 100 + 5 + 7
// agrees with the total.
PayableAmounts payableAmounts(const CostEntry& entry) {
    PayableAmounts a;
    a.beforeTaxes = (entry.amount - entry.secondTax).rounded(2);
    a.firstTax = entry.firstTax.rounded(2);
    a.secondTax = entry.secondTax.rounded(2);
    a.total = (entry.amount + entry.firstTax).rounded(2);
    a.distributed = entry.amount.rounded(2);
    a.documentType = trimmed(entry.type) == "CR" ? "C/N" : "INV";
    return a;
}

AcceptCheck nextAcceptCheck(const RoCostContext& context, const CostEntry& entry,
                            bool accountConfirmed, bool zeroConfirmed) {
    // Without integrated payables no document is written, so nothing is asked and even an entry
    // without a supplier passes.
    if (!context.integratesPayables()) return AcceptCheck::Ok;
    if (entry.date.isEmpty() || isBlank(entry.type) || isBlank(entry.supplier))
        return AcceptCheck::Incomplete;
    // One point is raised per call. A confirmed question comes back as a true flag, and the next
    // call moves on to the amount; the Incomplete answer above has no such flag, so it cannot be
    // confirmed away.
    if (isBlank(entry.account) && !accountConfirmed) return AcceptCheck::AskNoAccount;
    if (entry.amount.isZero() && !zeroConfirmed) return AcceptCheck::AskZeroTotal;
    return AcceptCheck::Ok;
}

namespace {

// Pads with zeros on the left to the width of the key part, so 42 becomes "0000042". A number of
// more than seven digits is kept whole.
std::string controlText(long long number) {
    std::string s = std::to_string(number);
    if (s.size() < kControlWidth) s.insert(0, kControlWidth - s.size(), '0');
    return s;
}

std::string descriptionStored(const std::string& description) {
    return std::string(utf8::leftChars(description, kDescriptionWidth));
}

// The document line's tax fields by country.
void putTaxes(db::FieldValues& values, const RoCostContext& context, const PayableAmounts& a) {
    // Outside "USA" the item stores both taxes; for "USA" the first tax alone goes to pa114 and
    // the second is not written to the item.
    if (trimmed(context.country) != "USA") {
        values.push_back({"pa112", money(a.firstTax)});
        values.push_back({"pa113", money(a.secondTax)});
    } else {
        values.push_back({"pa114", money(a.firstTax)});
    }
}

// Has to choose the same fields as putTaxes, or a changed document would keep the old tax beside
// the new one. The amounts arrive already rounded by payableAmounts.
void replaceTaxes(db::Cursor& item, const RoCostContext& context, const PayableAmounts& a) {
    if (trimmed(context.country) != "USA") {
        item.replace("pa112", a.firstTax);
        item.replace("pa113", a.secondTax);
    } else {
        item.replace("pa114", a.firstTax);
    }
}

// The payable document of a new stock line.
void writePayable(db::Session& session, const RoCostContext& context, const CostEntry& entry,
                  const std::string& controlNumber, const std::string& stockNumber) {
    std::string currency, province;
    {
        Scoped su001(session, "su001", "rocost_supplier");
        su001->setOrder("SU001A");
        // A supplier that is not on file leaves currency and province empty, and the document is
        // written without them.
        if (su001->seek(utf8::padRight(context.company, kCompanyWidth) +
                        utf8::padRight(entry.supplier, kSupplierWidth))) {
            currency = su001->text("su107");
            province = su001->text("su106");
        }
    }
    const PayableAmounts a = payableAmounts(entry);
    {
        Scoped pa003(session, "pa003", "rocost_register");
        // The register row and the item below carry the same company, supplier and control number;
        // documentLocked and rewritePayable find both again by these three.
        pa003->append({{"pa300", text(context.company)},
                       {"pa301", text(entry.supplier)},
                       {"pa302", text(controlNumber)},
                       {"pa303", Value::date(entry.date)},
                       {"pa304", money(a.beforeTaxes)},
                       {"pa307", money(a.firstTax)},
                       {"pa308", money(a.secondTax)},
                       {"pa309", money(a.total)},
                       {"pa310", text(currency)},
                       {"pa311", text(province)},
                       {"pa312", text(entry.account)},
                       {"pa313", money(a.distributed)},
                       {"pa342", text(stockNumber)}});
    }
    Scoped pa001(session, "pa001", "rocost_item");
    // Item "  0" is the document's own line. documentLocked takes any other item number under the
    // same key as a payment, so this value must stay as it is, leading blanks included.
    db::FieldValues item = {{"pa100", text(context.company)}, {"pa101", text(entry.supplier)},
                            {"pa102", text(controlNumber)},   {"pa103", text("  0")},
                            {"pa104", text(a.documentType)},  {"pa105", Value::date(entry.date)},
                            {"pa106", money(a.total)},        {"pa107", text(currency)},
                            {"pa109", text(entry.roNumber)}};
    putTaxes(item, context, a);
    pa001->append(item);
    if (!a.total.isZero()) return;
    // A document of no amount is settled at once: its items move to history.
    Scoped pa002(session, "pa002", "rocost_settled");
    const std::string key = utf8::padRight(context.company, kCompanyWidth) +
                            utf8::padRight(entry.supplier, kSupplierWidth) + controlNumber;
    // The key ends before the item number, so exact comparison has to be off for it to match the
    // start of an index entry. The guard held by pa002 turns it on again.
    session.setExact(false);
    pa001->setOrder("PA001A");
    // Each pass blanks the company and deletes the row, which takes it out of reach of the next
    // seek; without that the loop would keep finding the same row.
    while (pa001->seek(key)) {
        db::FieldValues copy;
        const auto& fields = pa001->structure().fields;
        // History repeats the item's fields under another prefix, so pa106 is copied to pa206. A
        // field added to pa001 therefore needs its partner in pa002.
        for (const auto& field : fields)
            copy.push_back({"pa2" + field.name.substr(3), pa001->value(field.name)});
        pa002->append(copy);
        pa001->replace("pa100", "");
        pa001->markDeleted();
    }
}

// Whether a stock line's payable document has gone beyond what this screen
// may rewrite: posted, paid (lines past the document's own) or settled.
std::optional<CostLineRefused> documentLocked(db::Session& session, const RoCostContext& context,
                                              const std::string& supplier,
                                              const std::string& controlNumber) {
    const std::string key = utf8::padRight(context.company, kCompanyWidth) +
                            utf8::padRight(supplier, kSupplierWidth) +
                            utf8::padRight(controlNumber, kControlWidth);
    const auto refusal = [&](const std::string& why) {
        return CostLineRefused{"THE PAYABLE DOCUMENT " + trimmed(controlNumber) + " OF THIS LINE " +
                               why + ".\nENTER THE CHANGE IN ACCOUNTS PAYABLE."};
    };
    {
        Scoped pa003(session, "pa003", "rocost_check_register");
        pa003->setOrder("PA003A");
        // A register row that is missing or not marked "*" lets the checks go on to the items and
        // then to history; the first check that applies supplies the reason.
        if (pa003->seek(key) && trimmed(pa003->text("pa322")) == "*") return refusal("IS POSTED");
    }
    {
        Scoped pa001(session, "pa001", "rocost_check_items");
        session.setExact(false);
        pa001->setOrder("PA001A");
        // With exact comparison off the seek lands on the first item of the document, and skip
        // would run on into the next one, so the three padded key parts are compared at each row.
        if (pa001->seek(key))
            for (; !pa001->eof() &&
                   pa001->padded("pa100") + pa001->padded("pa101") + pa001->padded("pa102") == key;
                 pa001->skip())
                if (pa001->padded("pa103") != "  0") return refusal("IS PAID");
    }
    Scoped pa002(session, "pa002", "rocost_check_settled");
    session.setExact(false);
    pa002->setOrder("PA002A");
    // Also catches a document written with a total of 0: writePayable moved its item to history at
    // once, so the line behind it can no longer be changed from here.
    if (pa002->seek(key)) return refusal("IS SETTLED");
    return std::nullopt;
}

// The payable document of a changed stock line follows it.
void rewritePayable(db::Session& session, const RoCostContext& context, const CostEntry& entry,
                    const std::string& supplier, const std::string& controlNumber) {
    // The supplier comes as its own argument, taken from the stored line, because the entry may
    // name another one and would then lead to the wrong document.
    const std::string key = utf8::padRight(context.company, kCompanyWidth) +
                            utf8::padRight(supplier, kSupplierWidth) +
                            utf8::padRight(controlNumber, kControlWidth);
    const PayableAmounts a = payableAmounts(entry);
    std::string currency;
    {
        Scoped pa003(session, "pa003", "rocost_register");
        pa003->setOrder("PA003A");
        if (pa003->seek(key)) {
            pa003->replace({{"pa303", Value::date(entry.date)},
                            {"pa304", money(a.beforeTaxes)},
                            {"pa307", money(a.firstTax)},
                            {"pa308", money(a.secondTax)},
                            {"pa309", money(a.total)},
                            {"pa312", text(entry.account)},
                            {"pa313", money(a.distributed)}});
            // The item's currency is taken from the register row, since a change does not look the
            // supplier up again.
            currency = pa003->text("pa310");
        }
    }
    Scoped pa001(session, "pa001", "rocost_item");
    pa001->setOrder("PA001A");
    // Adding the item number makes the key complete, so it matches the document's own line under
    // exact comparison. Without such an item the function ends here.
    if (!pa001->seek(key + "  0")) return;
    pa001->replace({{"pa104", text(a.documentType)},
                    {"pa105", Value::date(entry.date)},
                    {"pa106", money(a.total)},
                    {"pa107", text(currency)},
                    {"pa109", text(entry.roNumber)}});
    replaceTaxes(*pa001, context, a);
}

}  // namespace

namespace {

// What a step does to the stock: a line added, changed or deleted, then
// each slot vehicle's R.O. cost and slot 1's pack. Kept as data, so that a
// stock in another file than the company's gets it as pending work, done
// there right after the company's unit commits (or, after a crash between
// the two, at the next open of the company).
struct StockStep {
    // stockWork stores the step as a number (Refresh 0, Add 1, Change 2, Delete 3), so work still
    // waiting depends on this order. A new step belongs at the end.
    enum class Op { Refresh, Add, Change, Delete };
    Op op = Op::Refresh;
    std::string prefix;
    std::array<std::string, 4> ids;
    Decimal pack;
    long long recno = 0;        // the line changed or deleted
    CostEntry entry;            // the line added or changed
    std::string supplier;       // a change: the supplier the line keeps
    std::string controlNumber;  // an addition
    bool dealPosted = false;    // an addition: the deal's cost is posted
};

// Stored with the work and matched to the handler in declareStockCostWork; under a changed name,
// work that is still waiting would have no handler.
constexpr const char* kStockWork = "vehicles.stock_costs";

// Does the step in the stock; the added line's row number goes to `added`.
CostListing doStockStep(db::Session& session, const StockStep& step, long long* added = nullptr) {
    VehicleSlots vehicleSlots;
    vehicleSlots.ids = step.ids;
    const CostEntry& e = step.entry;
    if (step.op == StockStep::Op::Add) {
        Scoped lines(session, "VE002", "rocost_add", step.prefix, true);
        // A new line belongs to the vehicle of slot 1, whichever other slots are filled. The "*"
        // in ve213 marks it as made here: deleteRule then allows its deletion without a
        // supervisor, and a later change carries over to the payable document.
        lines->append({{"ve200", text(step.ids[0])},
                       {"ve201", text(e.roNumber)},
                       {"ve202", Value::date(e.date)},
                       {"ve203", text(e.type)},
                       {"ve204", text(e.supplier)},
                       {"ve205", money(e.amount)},
                       {"ve206", text(descriptionStored(e.description))},
                       {"ve207", Value::numeric(Decimal())},
                       {"ve208", text(step.controlNumber)},
                       {"ve209", money(e.firstTax)},
                       {"ve210", money(e.secondTax)},
                       {"ve211", text(e.account)},
                       {"ve212", text(step.dealPosted ? "*" : " ")},
                       {"ve213", text("*")}});
        if (added) *added = lines->recno();
    } else if (step.op == StockStep::Op::Change) {
        Scoped lines(session, "VE002", "rocost_change", step.prefix, true);
        lines->go(step.recno);
        // Control number, post-update mark and made-here mark (ve208, ve212, ve213) are not in
        // this list, so a changed line keeps its tie to its document.
        lines->replace({{"ve201", text(e.roNumber)},
                        {"ve202", Value::date(e.date)},
                        {"ve203", text(e.type)},
                        {"ve204", text(step.supplier)},
                        {"ve205", money(e.amount)},
                        {"ve206", text(descriptionStored(e.description))},
                        {"ve209", money(e.firstTax)},
                        {"ve210", money(e.secondTax)},
                        {"ve211", text(e.account)}});
    } else if (step.op == StockStep::Op::Delete) {
        Scoped lines(session, "VE002", "rocost_delete", step.prefix, true);
        lines->go(step.recno);
        // A line that is already deleted or no longer there is passed over, and the totals are
        // still renewed below.
        if (!lines->eof() && !lines->isDeleted()) lines->markDeleted();
    }
    // Listed after the write, so that the sums stored on the vehicles take in a new or changed
    // amount and leave out a deleted one.
    CostListing listing = listCostLines(session, step.prefix, CostTable::Stock, vehicleSlots);
    writeVehicleTotals(session, step.prefix, vehicleSlots, listing, step.pack);
    return listing;
}

db::PendingWork stockWork(const StockStep& step) {
    db::PendingWork work;
    work.kind = kStockWork;
    work.target = step.prefix + "VE002";
    const CostEntry& e = step.entry;
    // Each value is stored as text under a name that stockStepOf must read back. A field added to
    // StockStep or CostEntry has to be added in both places, or it is lost whenever the stock is
    // in another file, though steps done in one unit would still look right.
    work.set("op", std::to_string(static_cast<int>(step.op)))
        .set("prefix", step.prefix)
        .set("pack", step.pack.toString())
        .set("recno", std::to_string(step.recno))
        .set("ro", e.roNumber)
        .set("date", std::to_string(e.date.dayNumber()))
        .set("type", e.type)
        .set("supplier", e.supplier)
        .set("description", e.description)
        .set("amount", e.amount.toString())
        .set("tax1", e.firstTax.toString())
        .set("tax2", e.secondTax.toString())
        .set("account", e.account)
        .set("kept_supplier", step.supplier)
        .set("control", step.controlNumber)
        .set("posted", step.dealPosted ? "1" : "0");
    for (size_t i = 0; i < step.ids.size(); ++i) work.set("id" + std::to_string(i), step.ids[i]);
    return work;
}

// The reverse of stockWork. stoi and stoll throw on a text that is not a number, so the step, row
// number and date must be present even for a refresh, which uses neither a row number nor a date.
StockStep stockStepOf(const db::PendingWork& work) {
    StockStep step;
    step.op = static_cast<StockStep::Op>(std::stoi(work.value("op")));
    step.prefix = work.value("prefix");
    step.pack = Decimal::parse(work.value("pack"));
    step.recno = std::stoll(work.value("recno"));
    CostEntry& e = step.entry;
    e.roNumber = work.value("ro");
    e.date = Date::fromDayNumber(std::stoi(work.value("date")));
    e.type = work.value("type");
    e.supplier = work.value("supplier");
    e.description = work.value("description");
    e.amount = Decimal::parse(work.value("amount"));
    e.firstTax = Decimal::parse(work.value("tax1"));
    e.secondTax = Decimal::parse(work.value("tax2"));
    e.account = work.value("account");
    step.supplier = work.value("kept_supplier");
    step.controlNumber = work.value("control");
    step.dealPosted = work.value("posted") == "1";
    for (size_t i = 0; i < step.ids.size(); ++i) step.ids[i] = work.value("id" + std::to_string(i));
    return step;
}

// Runs a step's company side and its stock side: as one unit when the
// stock is in the company's database (or both are on a server); else the
// company side in a unit that hands the stock side on as pending work,
// which the stock's file does as soon as that unit has committed. Inside
// the caller's unit both join it. Returns the listing as the stock holds
// it afterwards. A stock side left pending (its file busy past the wait)
// throws PendingLeft: the company side has landed, the stock side follows
// at the next open of the company; `what` names the step in the message.
CostListing stockAndCompany(db::Session& session, const StockStep& step,
                            const std::function<void()>& companySide,
                            const std::function<std::string()>& what, long long* added = nullptr) {
    if (stockInCompanyDatabase(session, step.prefix)) {
        CostListing listing;
        // One unit holds both halves, so a failure in the company half also takes back the stock
        // half that ran before it.
        inUnit(session, [&] {
            listing = doStockStep(session, step, added);
            companySide();
        });
        return listing;
    }
    try {
        inUnit(session, [&] {
            companySide();
            // The work is built after companySide has run, and `step` refers to the caller's
            // object, so a control number that companySide writes into it is included. Built any
            // earlier, the stored line would lack its number.
            session.addPending(stockWork(step));
        });
    } catch (const db::PendingLeft& e) {
        // Number and file carry over and only the message is new. `what` is a function and not a
        // text because the control number it may mention is drawn by companySide.
        throw db::PendingLeft(
            e.number(),
            what() + " is saved in this company; its share in the vehicle stock (" + e.file() +
                ") will be completed when that file is reachable: " + e.what(),
            e.file());
    }
    VehicleSlots vehicleSlots;
    vehicleSlots.ids = step.ids;
    // The stock half ran through the handler, which hands no row number back, so the new line is
    // looked up among the lines of slot 1 by its control number.
    if (added) {
        Scoped lines(session, "VE002", "rocost_added", step.prefix, true);
        lines->setOrder("VE002A");
        const std::string key = utf8::padRight(step.ids[0], kIdWidth);
        if (lines->seek(key))
            for (; !lines->eof() && lines->padded("ve200") == key; lines->skip())
                if (lines->text("ve208") == step.controlNumber) *added = lines->recno();
    }
    return listCostLines(session, step.prefix, CostTable::Stock, vehicleSlots);
}

StockStep stepFor(StockStep::Op op, const RoCostContext& context, const VehicleSlots& vehicleSlots,
                  const Decimal& pack) {
    StockStep step;
    step.op = op;
    step.prefix = context.prefix;
    step.ids = vehicleSlots.ids;
    step.pack = pack;
    return step;
}

}  // namespace

// The kind has to be declared before its work can run, and that includes work left over from an
// earlier session and taken up when the company is opened.
void declareStockCostWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(kStockWork, [](db::Session& session, const db::PendingWork& work) {
        doStockStep(session, stockStepOf(work));
    });
}

CostListing refreshStockCosts(db::Session& session, const RoCostContext& context,
                              const VehicleSlots& vehicleSlots, const Decimal& pack,
                              const std::string& customerNumber) {
    // A refresh touches no cost line: it renews the sums and slot 1's pack on the vehicles and the
    // pack on the deal.
    return stockAndCompany(
        session, stepFor(StockStep::Op::Refresh, context, vehicleSlots, pack),
        [&] { writeDealPack(session, context, pack, customerNumber); },
        [] { return std::string("The refresh"); });
}

AddedLine addStockLine(db::Session& session, const RoCostContext& context,
                       const VehicleSlots& vehicleSlots, const Decimal& pack,
                       const std::string& customerNumber, const CostEntry& entry) {
    AddedLine added;
    StockStep step = stepFor(StockStep::Op::Add, context, vehicleSlots, pack);
    step.entry = entry;
    // Read when the line is entered and carried in the step, so the mark in ve212 reflects the
    // deal at this moment even if the stock half is done later.
    step.dealPosted = dealCostPosted(session, context, customerNumber);
    std::string stockNumber;
    {
        Scoped ve001(session, "VE001", "rocost_stockno", context.prefix, true);
        ve001->setOrder("VE001A");
        // With no vehicle in slot 1, or none found, the stock number stays empty and the register
        // row is written without it.
        if (!isBlank(vehicleSlots.ids[0]) &&
            ve001->seek(utf8::padRight(vehicleSlots.ids[0], kIdWidth)))
            stockNumber = ve001->text("ve111");
    }
    // The control number is taken in the unit that writes the payables, so
    // a document and its number land together or not at all.
    const auto companySide = [&] {
        added.controlNumber = controlText(shell::draw_counter(session, context.company, "011"));
        // The lambda holds `step` by reference, so the stock half stores in ve208 the same number
        // that the payable document carries.
        step.controlNumber = added.controlNumber;
        if (context.integratesPayables())
            writePayable(session, context, entry, added.controlNumber, stockNumber);
        writeDealPack(session, context, pack, customerNumber);
    };
    // stockAndCompany would run the stock half first in this case, and the line would be stored
    // before its control number exists. The addition therefore has its own unit with the company
    // half in front; only the case of two files goes through stockAndCompany.
    if (stockInCompanyDatabase(session, context.prefix)) {
        inUnit(session, [&] {
            companySide();
            added.listing = doStockStep(session, step, &added.recno);
        });
        return added;
    }
    added.listing = stockAndCompany(
        session, step, companySide,
        [&] { return "The cost line with control number " + added.controlNumber; }, &added.recno);
    return added;
}

ChangedLine changeStockLine(db::Session& session, const RoCostContext& context,
                            const VehicleSlots& vehicleSlots, const Decimal& pack,
                            const std::string& customerNumber, long long recno,
                            const CostEntry& entry) {
    ChangedLine changed;
    std::string supplier, controlNumber;
    bool follows = false;
    {
        Scoped lines(session, "VE002", "rocost_change", context.prefix, true);
        lines->go(recno);
        supplier = lines->text("ve204");
        controlNumber = lines->text("ve208");
        // A line follows its document when it was made here and has a control number. Lines added
        // without integrated payables qualify too, since a number is drawn for them as well; the
        // lookups then find no document, so nothing is refused and nothing is rewritten.
        follows = trimmed(lines->text("ve213")) == "*" && !isBlank(controlNumber);
    }
    if (follows) {
        changed.refused = documentLocked(session, context, supplier, controlNumber);
        // Returns before a step is built, so neither half has changed, and the listing shows the
        // lines as they stand.
        if (changed.refused) {
            changed.listing =
                listCostLines(session, context.prefix, CostTable::Stock, vehicleSlots);
            return changed;
        }
    }
    StockStep step = stepFor(StockStep::Op::Change, context, vehicleSlots, pack);
    step.recno = recno;
    step.entry = entry;
    // The supplier is part of the payable document's key: it stays.
    step.supplier = follows ? supplier : entry.supplier;
    changed.listing = stockAndCompany(
        session, step,
        [&] {
            if (follows) rewritePayable(session, context, entry, supplier, controlNumber);
            writeDealPack(session, context, pack, customerNumber);
        },
        [&] {
            return follows
                       ? "The change of the cost line with control number " + trimmed(controlNumber)
                       : std::string("The change of the cost line");
        });
    return changed;
}

DeleteRule deleteRule(const RoCostContext& context, const std::string& madeHereMark) {
    // "*" is the mark that the additions in stock and on the worksheet write. A line without it
    // can go only after a supervisor has been asked, and an empty mark, which madeHereMark returns
    // for a deleted row, is treated the same way.
    if (trimmed(madeHereMark) == "*") return DeleteRule::Delete;
    return context.supervisor() ? DeleteRule::AskSupervisor : DeleteRule::Refuse;
}

CostListing deleteStockLine(db::Session& session, const RoCostContext& context,
                            const VehicleSlots& vehicleSlots, const Decimal& pack,
                            const std::string& customerNumber, long long recno) {
    StockStep step = stepFor(StockStep::Op::Delete, context, vehicleSlots, pack);
    step.recno = recno;
    // The company half of a deletion is the deal's pack alone; the accounts payable tables are not
    // touched on this path.
    return stockAndCompany(
        session, step, [&] { writeDealPack(session, context, pack, customerNumber); },
        [] { return std::string("The deletion of the cost line"); });
}

std::string madeHereMark(db::Session& session, const std::string& prefix, CostTable table,
                         long long recno) {
    Scoped lines(session, lineTable(table), "rocost_mark", prefix, true);
    lines->go(recno);
    // The row is reached by its number and not by a search, so whether it still exists and is not
    // deleted has to be tested here.
    if (lines->eof() || lines->isDeleted()) return {};
    return lines->text(lineField(table, "13"));
}

CostEntry readCostLine(db::Session& session, const std::string& prefix, CostTable table,
                       long long recno) {
    Scoped lines(session, lineTable(table), "rocost_read", prefix, true);
    lines->go(recno);
    const auto f = [&](const char* suffix) { return lineField(table, suffix); };
    CostEntry entry;
    entry.roNumber = lines->text(f("01"));
    entry.date = lines->date(f("02"));
    entry.type = lines->text(f("03"));
    entry.supplier = lines->text(f("04"));
    entry.amount = lines->decimal(f("05"));
    entry.description = lines->text(f("06"));
    // addSoldLine and changeSoldLine do not write the fields 09 to 11, so the taxes and the
    // account matter for stock lines; changeStockLine is the one that stores them again.
    entry.firstTax = lines->decimal(f("09"));
    entry.secondTax = lines->decimal(f("10"));
    entry.account = lines->text(f("11"));
    return entry;
}

// --- the worksheet ----------------------------------------------------------

std::optional<long long> findWorksheetDeal(db::Session& session, const std::string& company,
                                           const std::string& vin, const std::string& vehicleId) {
    Scoped cu001(session, "cu001", "rocost_ws_deal");
    cu001->setOrder("CU001A");
    const std::string key = utf8::padRight(company, kCompanyWidth) + utf8::padRight(vin, kVinWidth);
    if (!cu001->seek(key)) return std::nullopt;
    // One VIN can have several deals in a company, so the walk goes through all of them and the
    // vehicle id in cu1k3 decides; the first match is taken.
    for (; !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu101") == key; cu001->skip())
        if (cu001->text("cu1k3") == trimmed(vehicleId)) return cu001->recno();
    return std::nullopt;
}

WorksheetDeal readWorksheetDeal(db::Session& session, const RoCostContext& context,
                                std::optional<long long> recno, const std::string& slot1Id) {
    WorksheetDeal deal;
    // Set ahead of the early returns, so the first unit can still be costed by soldUnitCosts when
    // there is no deal.
    deal.unitIds[0] = trimmed(slot1Id);
    if (!recno) return deal;
    deal.recno = recno;
    {
        Scoped cu001(session, "cu001", "rocost_ws_read");
        cu001->go(*recno);
        if (cu001->eof() || cu001->isDeleted()) {
            // An empty recno tells openingBoxes that there is no deal, and the boxes then stay at
            // their defaults.
            deal.recno.reset();
            return deal;
        }
        deal.customerNumber = cu001->text("cu1d9");
        deal.costPosted = cu001->logical("cu144");
        deal.cost = cu001->decimal("cu1a4");
        deal.rate = cu001->decimal("cu1m9");
        deal.pack = cu001->decimal("cu1h5");
        deal.cu1a6 = cu001->decimal("cu1a6");
        deal.owner = cu001->text("cu1h6");
        deal.receiptDate = cu001->date("cu1n0");
        deal.deliveryDate = cu001->date("cu160");
        deal.sellingPrice = cu001->decimal("cu190");
        deal.cu1d0 = cu001->decimal("cu1d0");
        deal.tradeIn1 = cu001->decimal("cu181");
        deal.tradeIn2 = cu001->decimal("cu1f0");
        // The company's switches: which F&I items count toward the profit.
        Scoped de001(session, "de001", "rocost_ws_switches");
        de001->goTop();
        if (!de001->eof()) {
            // Each pair names a switch in de001 and the deal amount it lets in. With de1f9 on and
            // the other seven off, `switched` is cu1c5 alone; without a de001 row nothing is
            // added.
            const std::pair<const char*, const char*> items[] = {
                {"de1f9", "cu1c5"}, {"de1l5", "cu1c4"}, {"de1l6", "cu1g0"}, {"de1l7", "cu1c8"},
                {"de1l8", "cu1c9"}, {"de1l9", "cu1d4"}, {"de1m0", "cu1d5"}, {"de1m1", "cu1d7"}};
            for (const auto& [sw, item] : items)
                if (de001->logical(sw)) deal.switched += cu001->decimal(item);
        }
    }
    const db::FieldValues second = vehicles::readDealRecord(
        session, "cu002", context.company, deal.customerNumber,
        {"cu205", "cu209", "cu213", "cu217", "cu221", "cu225", "cu242", "cu244", "cu246"});
    // The indexes follow the list of names above: 0 to 5 are the amounts summed here, and 6 to 8
    // are the ids of units 2 to 4. A name inserted in that list shifts both loops.
    for (size_t i = 0; i < 6; ++i) deal.weOwe += second[i].second.asDecimal();
    for (size_t i = 0; i < 3; ++i) deal.unitIds[i + 1] = trimmed(second[6 + i].second.asString());
    {
        Scoped cu003(session, "cu003", "rocost_ws_income");
        cu003->setOrder("CU003A");
        if (cu003->seek(utf8::padRight(context.company, kCompanyWidth) +
                        utf8::padRight(deal.customerNumber, kCustomerWidth))) {
            deal.incomeA =
                cu003->decimal("cu391") + cu003->decimal("cu393") + cu003->decimal("cu395");
            // For dealer type "UV" the sum is taken with its sign turned, because recalcWorksheet
            // adds incomeB in every case; cu387 and cu389 of 100 and 50 so lower the profit by
            // 150.
            deal.incomeB = trimmed(context.dealerType) == "UV"
                               ? -(cu003->decimal("cu387") + cu003->decimal("cu389"))
                               : cu003->decimal("cu397") + cu003->decimal("cu399");
        }
    }
    return deal;
}

WorksheetBoxes openingBoxes(const RoCostContext& context, const WorksheetDeal& deal) {
    WorksheetBoxes boxes;
    if (!deal.recno) return boxes;
    boxes.rate = deal.rate;
    boxes.owner = deal.owner;
    boxes.receiptDate = deal.receiptDate;
    if (context.userMay(26)) {
        boxes.cost = deal.cost;
        boxes.pack = deal.pack;
    } else {
        // Without right 26 the pack is shown inside the cost and its own box stays at its default,
        // so the user does not see it apart. Cost plus pack comes to the same sum, but the
        // carrying cost, worked out on the cost box, then covers the pack as well.
        boxes.cost = deal.cost + deal.pack;
    }
    return boxes;
}

WorksheetFigures recalcWorksheet(const RoCostContext& context, const WorksheetDeal& deal,
                                 const WorksheetBoxes& boxes, const Decimal& roCost) {
    WorksheetFigures f;
    if (!boxes.receiptDate.isEmpty()) {
        // Days run to the delivery, or to today while the vehicle is not delivered, so the figures
        // of an undelivered one change from day to day.
        const Date end = deal.deliveryDate.isEmpty() ? context.today : deal.deliveryDate;
        f.days = end.dayNumber() - boxes.receiptDate.dayNumber();
    }
    // The divisor is 100 x 365, for a yearly rate in percent. 20,000 at 7.3 over 50 days is
    // 7,300,000 / 36,500, so 200.00. Multiplying first leaves a single division and a single
    // rounding.
    f.carryingCost =
        (boxes.cost * boxes.rate * Decimal::fromInt(f.days) / Decimal::fromInt(36500)).rounded(2);
    f.totalCost = (boxes.cost + roCost + boxes.pack).rounded(2);
    // The carrying cost is worked out in any case, but it enters the total, and through it the
    // profit, only with company option 8.
    if (context.companyHas(8)) f.totalCost += f.carryingCost;
    // With a price of 25,000, a total cost of 22,000, cu1d0 at 300, weOwe at 200, `switched` at
    // 500 and the rest 0, the profit is 3,000. incomeA is left to the next line because it depends
    // on company option 7.
    f.profit = deal.sellingPrice - f.totalCost - deal.cu1d0 + deal.tradeIn1 + deal.tradeIn2 -
               deal.weOwe + deal.switched + deal.incomeB;
    if (context.companyHas(7)) f.profit += deal.incomeA;
    f.profit = f.profit.rounded(2);
    return f;
}

namespace {
std::string rightAligned(const Decimal& value, size_t width) {
    std::string s = value.toString(2);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    // A number that does not fit is replaced whole, since one with digits cut off would read as
    // another amount. Width 9 holds 123456.78, while 1234567.00 becomes nine asterisks.
    if (s.size() > width) s = std::string(width, '*');
    return s;
}
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

std::string worksheetResult(const WorksheetBoxes& boxes) {
    // The result is read by position: amounts of 9, 6 and 9 characters, then a date of 10 and the
    // owner. An empty date keeps its ten places, so the owner starts at the same column either
    // way.
    std::string out =
        rightAligned(boxes.cost, 9) + rightAligned(boxes.rate, 6) + rightAligned(boxes.pack, 9);
    const Date d = boxes.receiptDate;
    out += d.isEmpty()
               ? std::string("  /  /    ")
               : twoDigits(d.month()) + "/" + twoDigits(d.day()) + "/" + std::to_string(d.year());
    out += utf8::padRight(boxes.owner, 50);
    return out;
}

UnitCosts soldUnitCosts(db::Session& session, const RoCostContext& context,
                        const std::array<std::string, 4>& unitIds) {
    UnitCosts costs;
    Scoped stock(session, "VE001", "rocost_ws_stock", context.prefix, true);
    Scoped history(session, "VE001H", "rocost_ws_history", context.prefix, true);
    stock->setOrder("VE001A");
    history->setOrder("VE001A");
    for (size_t unit = 0; unit < 4; ++unit) {
        if (isBlank(unitIds[unit])) continue;
        const std::string key = utf8::padRight(unitIds[unit], kIdWidth);
        // The stock is searched first and the history only when that fails, so a vehicle present
        // in both is costed from its stock row. `found` points at one of the two cursors and is
        // used before either moves again.
        db::Cursor* found = stock->seek(key) ? &*stock : history->seek(key) ? &*history : nullptr;
        if (!found) continue;
        costs.units[unit] = unitCost(*found);
        costs.total += *costs.units[unit];
    }
    return costs;
}

long long addSoldLine(db::Session& session, const RoCostContext& context,
                      const std::string& vehicleId, bool costPosted, const CostEntry& entry) {
    long long recno = 0;
    inUnit(session, [&] {
        Scoped lines(session, "VE003", "rocost_ws_add", context.prefix, true);
        // A sold line draws no control number and writes no payable document, so ve308 stays
        // blank. The "*" in ve313 marks it as made here for deleteRule.
        lines->append({{"ve300", text(vehicleId)},
                       {"ve301", text(entry.roNumber)},
                       {"ve302", Value::date(entry.date)},
                       {"ve303", text(entry.type)},
                       {"ve304", text(entry.supplier)},
                       {"ve305", money(entry.amount)},
                       {"ve306", text(descriptionStored(entry.description))},
                       {"ve307", Value::numeric(Decimal())},
                       {"ve308", text("")},
                       {"ve312", text(costPosted ? "*" : " ")},
                       {"ve313", text("*")}});
        // Taken inside the lambda, because the cursor is closed when the lambda ends.
        recno = lines->recno();
    });
    return recno;
}

void changeSoldLine(db::Session& session, const RoCostContext& context, long long recno,
                    const CostEntry& entry) {
    inUnit(session, [&] {
        Scoped lines(session, "VE003", "rocost_ws_change", context.prefix, true);
        lines->go(recno);
        // ve312 and ve313 are left out, so a changed line keeps its post-update mark and its
        // made-here mark.
        lines->replace({{"ve301", text(entry.roNumber)},
                        {"ve302", Value::date(entry.date)},
                        {"ve303", text(entry.type)},
                        {"ve304", text(entry.supplier)},
                        {"ve305", money(entry.amount)},
                        {"ve306", text(descriptionStored(entry.description))}});
    });
}

void deleteSoldLine(db::Session& session, const RoCostContext& context, long long recno) {
    inUnit(session, [&] {
        Scoped lines(session, "VE003", "rocost_ws_delete", context.prefix, true);
        lines->go(recno);
        // Deleting a line that is already gone changes nothing and is not an error.
        if (!lines->eof() && !lines->isDeleted()) lines->markDeleted();
    });
}

namespace {
// One hook serves the whole program. As a static inside the function it is built on first use, so
// it does not depend on the order in which other static objects are set up.
SoldLineHook& soldLineHook() {
    static SoldLineHook hook;
    return hook;
}
}  // namespace

void setSoldLineHook(SoldLineHook hook) {
    // A later call replaces the earlier hook, and an empty one turns the call off, since
    // runSoldLineHook tests for it.
    soldLineHook() = std::move(hook);
}

bool runSoldLineHook(const RoCostContext& context, const std::string& customerNumber,
                     const CostEntry& entry) {
    // True means that the hook was called and says nothing about its outcome. Without company
    // option 141, or with no hook set, nothing is called and the result is false.
    if (!context.companyHas(141) || !soldLineHook()) return false;
    soldLineHook()(customerNumber, entry.roNumber, entry.date, entry.amount, "");
    return true;
}

}  // namespace torq::vehicles
