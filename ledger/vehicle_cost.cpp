// The vehicle cost application: finding the vehicle a control number names,
// applying a journal amount to its costs, the payables note for a vehicle
// bought on account, and the cost lines of stock and sold vehicles.
#include "ledger/vehicle_cost.h"

#include "ledger/table_access.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::ledger {
namespace {

using detail::dateText;
using detail::ExactReads;
using detail::kVinWidth;
using detail::leftText;
using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;

constexpr size_t kStockWidth = 15;
constexpr size_t kCostDescriptionWidth = 60;
constexpr int kExchangeOption = 32;
constexpr int kPurchaseCopyOption = 76;

struct KindName {
    CostKind kind;
    const char* text;
};
// Both conversions read this one table, so a text and its kind cannot drift apart. None has no
// row: costKindText falls through to "" for it, and a text that matches no row becomes None.
constexpr KindName kKindNames[] = {{CostKind::Default, "{DEFAULT}"},
                                   {CostKind::VehicleCost, "VEHICLE COST"},
                                   {CostKind::Rebate, "REBATE"},
                                   {CostKind::Depreciation, "DEPRECIATION"},
                                   {CostKind::RoCost, "R.O. COST"}};

// Options count from 1, one character each: option 32 is options[31] and is on when that is '1'. A
// string too short to reach the option leaves it off.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

// The vehicle-stock table names under the vehicle-inventory prefix.
std::string stockTable(const VehicleCostContext& context, const char* table) {
    return context.vehicleInventory + table;
}

// The note for a stock vehicle on its current row, whether or not it was
// bought on account.
PayablesNote noteFor(db::Session& session, const VehicleCostContext& context, const CostSide& side,
                     const db::Cursor& vehicle) {
    PayablesNote note;
    note.supplier = vehicle.text("ve145");
    // The type follows the side alone, while the amount keeps its sign: a credit of 250.00, held
    // as -250.00, gives a "C/N" of -250.00.
    note.type = side.side == EntrySide::Debit ? "D/N" : "C/N";
    note.date = side.date;
    note.amount = side.amount.rounded(2);
    note.currency = trimmed(context.country);
    const std::string purchaseAccount = vehicle.text("ve178");
    if (!purchaseAccount.empty()) {
        ScopedCursor accounts(session, "gl001");
        accounts->setOrder("GL001A");
        if (accounts->seek(padded(context.company, detail::kCompanyWidth) +
                           padded(purchaseAccount, detail::kAccountWidth))) {
            const std::string currency = accounts->text("gl156");
            if (!trimmed(currency).empty()) note.currency = currency;
        }
    }
    const std::string purchaseCurrency = vehicle.text("ve1e4");
    if (!trimmed(purchaseCurrency).empty()) note.currency = purchaseCurrency;

    // Terms stay 0 when the supplier is not found, so the note then falls due on the day in ve114.
    long long terms = 0;
    ScopedCursor suppliers(session, "su001");
    suppliers->setOrder("SU001A");
    if (suppliers->seek(padded(context.company, detail::kCompanyWidth) +
                        padded(note.supplier, 5))) {
        note.supplierName = suppliers->text("su102");
        terms = suppliers->integer("su115");
    }
    note.reference =
        trimmed(context.dealerType) == "MA" ? vehicle.text("ve195") : vehicle.text("ve111");
    const Date received = vehicle.date("ve114");
    // With ve114 at 10 March and terms of 30 the note is due on 9 April. An empty ve114 leaves the
    // due date empty instead of counting days from nothing.
    if (!received.isEmpty()) note.due = received.addDays(terms);
    return note;
}

// One application of a side, inside a unit of work.
class Application {
  public:
    Application(db::Session& session, const VehicleCostContext& context)
        : session_(session), context_(context) {}

    VehicleCostResult run(const CostSide& side, bool recordPayablesNote) {
        VehicleCostResult result;
        const VehicleMatch match = findVehicle(session_, context_, side.controlNumber);
        result.where = match.where;
        ExactReads reads(session_);
        if (match.where == VehicleMatch::Where::InStock) {
            inStock(match, side, recordPayablesNote, result);
        } else if (match.where == VehicleMatch::Where::Sold) {
            sold(match, side, result);
        }
        return result;
    }

  private:
    void inStock(const VehicleMatch& match, const CostSide& side, bool recordPayablesNote,
                 VehicleCostResult& result) {
        ScopedCursor stock(session_, stockTable(context_, "ve001"));
        stock->go(match.recno);
        const Decimal a = side.amount.rounded(2);
        const auto n = [&](const char* field) { return stock->decimal(field); };
        // The four amounts a kind can change are held in locals. The sums below must use these,
        // since reading the field through n still gives the stored amount until the replace.
        Decimal cost = n("ve115"), roCost = n("ve126"), rebate = n("ve165"),
                depreciation = n("ve166");
        switch (side.kind) {
            case CostKind::VehicleCost:
                cost += a;
                break;
            case CostKind::RoCost:
                roCost += a;
                break;
            case CostKind::Rebate:
                // Rebate and depreciation are kept as positive deductions, so the signed amount is
                // subtracted. A credit of 500.00 arrives as -500.00, lifts a rebate of 0 to 500.00
                // and, with a cost of 20000.00 and nothing else, brings the inventory value to
                // 19500.00.
                rebate -= a;
                break;
            case CostKind::Depreciation:
                depreciation -= a;
                break;
            case CostKind::Default:
            case CostKind::None:
                break;
        }
        // roCost is no term of this sum: an R.O. COST amount goes into ve126 and the cost line
        // without moving the inventory value.
        const Decimal inventory = cost + n("ve162") + n("ve163") + n("ve164") - rebate -
                                  depreciation - n("ve167") + n("ve1e5") + n("ve1e6");
        Decimal value = inventory;
        Decimal purchase = n("ve185");
        Decimal exchange = n("ve186");
        Decimal purchaseTotal;
        // The copy has to come before the purchase total, which subtracts purchase in both
        // branches below. While ve179 is blank the stored ve185 is kept.
        if (optionOn(context_.companyOptions, kPurchaseCopyOption) &&
            !trimmed(stock->text("ve179")).empty())
            purchase = n("ve162");
        if (optionOn(context_.companyOptions, kExchangeOption)) {
            // The total is taken before the exchange is added to value, so under this option it
            // leaves the exchange out; the other branch subtracts the stored ve186 instead.
            purchaseTotal = value + n("ve182") + n("ve183") - purchase;
            const Decimal factor = n("ve193");
            if (!factor.isZero()) {
                // Depreciation is added back because inventory already has it deducted, so the
                // adjustment is worked on the value before depreciation. With inventory 9000.00,
                // depreciation 1000.00 and a factor of 1.25 the exchange is 10000.00 * 0.25 =
                // 2500.00 and value becomes 11500.00. A zero factor skips this: ve186 keeps its
                // amount and value stays equal to inventory.
                exchange = ((inventory + depreciation) * (factor - Decimal::fromInt(1))).rounded(2);
                value += exchange;
            }
        } else {
            purchaseTotal = value + n("ve182") + n("ve183") - purchase - exchange;
        }
        stock->replace({{"ve115", Value::numeric(cost)},
                        {"ve126", Value::numeric(roCost)},
                        {"ve165", Value::numeric(rebate)},
                        {"ve166", Value::numeric(depreciation)},
                        {"ve181", Value::numeric(value)},
                        {"ve184", Value::numeric(purchaseTotal)},
                        {"ve185", Value::numeric(purchase)},
                        {"ve186", Value::numeric(exchange)}});
        result.vehicleUpdated = true;

        // The cursor still stands on the vehicle's row, which noteFor reads. None of the fields it
        // takes from there is among those just replaced, so the note matches the one
        // payablesNoteOffer builds from the same data.
        if (recordPayablesNote && stock->logical("ve174"))
            result.payablesDocument = writeNote(noteFor(session_, context_, side, *stock));
        if (side.kind == CostKind::RoCost) {
            appendCostLine("ve002", stock->text("ve100"), side);
            result.costLine = true;
        }
    }

    void sold(const VehicleMatch& match, const CostSide& side, VehicleCostResult& result) {
        ScopedCursor deals(session_, "cu001");
        deals->go(match.recno);
        // This comes before the test of the kind, so a posting of whatever kind fills a blank
        // cu1k3. Later postings then find the same id there, and the deal's ve003 lines stay under
        // one vehicle id.
        if (trimmed(deals->text("cu1k3")).empty())
            deals->replace("cu1k3", Value::character(match.vehicleId));
        if (side.kind != CostKind::RoCost) return;
        appendCostLine("ve003", match.vehicleId, side);
        result.costLine = true;
    }

    std::string writeNote(const PayablesNote& note) {
        const std::string number = detail::zeroFilled(
            shell::draw_counter(session_, context_.company, "011"), detail::kDocumentWidth);
        ScopedCursor items(session_, "pa001");
        items->append({{"pa100", Value::character(context_.company)},
                       {"pa101", Value::character(note.supplier)},
                       {"pa102", Value::character(number)},
                       {"pa103", Value::character("  0")},
                       {"pa104", Value::character(note.type)},
                       {"pa105", Value::date(note.date)},
                       {"pa106", Value::numeric(note.amount)},
                       {"pa107", Value::character(note.currency)},
                       {"pa109", Value::character(note.reference)},
                       {"pa115", Value::date(note.due)}});
        return number;
    }

    void appendCostLine(const char* table, const std::string& vehicleId, const CostSide& side) {
        ScopedCursor lines(session_, stockTable(context_, table));
        // The fifth character of the table name picks the field prefix: "ve002" gives "ve2" and so
        // ve200, ve202, ve203, ve205 and ve206. The two tables must therefore keep matching field
        // numbers. The amount is stored with its sign beside "DR" or "CR".
        const std::string p = std::string("ve") + table[4];  // ve2 or ve3
        lines->append(
            {{p + "00", Value::character(vehicleId)},
             {p + "02", Value::date(side.date)},
             {p + "03", Value::character(side.side == EntrySide::Debit ? "DR" : "CR")},
             {p + "05", Value::numeric(side.amount.rounded(2))},
             {p + "06", Value::character(leftText(side.description, kCostDescriptionWidth))}});
    }

    // Both are references, so the session and the context must outlive the object;
    // apply_vehicle_cost uses it as a temporary within one statement.
    db::Session& session_;
    const VehicleCostContext& context_;
};

}  // namespace

std::string_view costKindText(CostKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.text;
    return "";
}

CostKind costKindFromText(std::string_view text) {
    const std::string t = trimmed(text);
    for (const KindName& k : kKindNames)
        if (t == k.text) return k.kind;
    return CostKind::None;
}

VehicleMatch findVehicle(db::Session& session, const VehicleCostContext& context,
                         std::string_view controlNumber) {
    VehicleMatch match;
    const std::string number = trimmed(controlNumber);
    if (number.empty()) return match;
    ExactReads reads(session);
    {
        ScopedCursor stock(session, stockTable(context, "ve001"));
        stock->setOrder("VE001C");
        // The stock number is tried before the VIN, so it wins when a control number could be
        // either. A 17-character VIN is first sought by its first 15 characters and reaches VE001F
        // at full length when that finds nothing.
        bool found = stock->seek(padded(leftText(number, kStockWidth), kStockWidth));
        if (!found) {
            stock->setOrder("VE001F");
            found = stock->seek(padded(leftText(number, kVinWidth), kVinWidth));
        }
        if (found) {
            match.where = VehicleMatch::Where::InStock;
            match.recno = stock->recno();
            match.vehicleId = stock->text("ve100");
            return match;
        }
    }
    ScopedCursor deals(session, "cu001");
    deals->setOrder("CU001N", true);
    if (!deals->seek(padded(context.company, detail::kCompanyWidth) +
                     padded(leftText(number, kStockWidth), kStockWidth)))
        return match;
    const std::string vin = deals->padded("cu101");
    // match is still untouched here, so a customer record without a vehicle gives the same answer
    // as no record at all. The position counts from 0: in "A-123" character 1 is the "-".
    if (utf8::midChars(vin, 1, 1) == "-") return match;
    match.where = VehicleMatch::Where::Sold;
    match.recno = deals->recno();
    match.vehicleId = trimmed(deals->text("cu1k3"));
    if (match.vehicleId.empty()) match.vehicleId = leftText(deals->text("cu1d9"), kStockWidth);
    return match;
}

bool appliesToVehicle(const VehicleCostContext& context, const CostSide& side) {
    if (trimmed(side.controlNumber).empty()) return false;
    const std::string account = trimmed(side.account);
    // Without this test a blank account would equal a blank entry among the inventory accounts,
    // and a line with no account would be applied to a vehicle.
    if (account.empty()) return false;
    for (const std::string& inventory : context.inventoryAccounts)
        if (trimmed(inventory) == account) return true;
    return false;
}

std::string payablesNoteQuestion(const PayablesNote& note) {
    std::string supplier;
    // Blanks inside the code go too, so "AB 12" is shown as "AB12"; the note itself keeps the
    // supplier as read.
    for (char c : note.supplier)
        if (c != ' ') supplier += c;
    return "DO YOU WISH TO UPDATE ACCOUNTS PAYABLE ?\n\n  SUPPLIER: (" + supplier + ") " +
           note.supplierName + "\n  TYPE: " + note.type + "\n  DATE: " + dateText(note.date) +
           "\n  AMOUNT: $" + note.amount.toString(2) + " " + trimmed(note.currency);
}

std::optional<PayablesNote> payablesNoteOffer(db::Session& session,
                                              const VehicleCostContext& context,
                                              const CostSide& side) {
    // The tests run from cheap to dear: the account check needs no table, and the vehicle is
    // looked up before its row is opened. Nothing is kept for the later posting, which finds the
    // vehicle and builds the note afresh when recordPayablesNote is set.
    if (!appliesToVehicle(context, side)) return std::nullopt;
    const VehicleMatch match = findVehicle(session, context, side.controlNumber);
    if (match.where != VehicleMatch::Where::InStock) return std::nullopt;
    ExactReads reads(session);
    ScopedCursor stock(session, stockTable(context, "ve001"));
    stock->go(match.recno);
    if (!stock->logical("ve174")) return std::nullopt;
    return noteFor(session, context, side, *stock);
}

VehicleCostResult apply_vehicle_cost(db::Session& session, const VehicleCostContext& context,
                                     const CostSide& side, bool recordPayablesNote) {
    if (!appliesToVehicle(context, side)) return {};
    // In a unit the caller opened there is no commit here: the caller's commit or rollback decides
    // over these changes together with its own.
    if (session.inTransaction()) {
        db::holdWriteLock(session, stockTable(context, "ve001"));
        return Application(session, context).run(side, recordPayablesNote);
    }
    db::Session::Transaction unit(session);
    // The lock comes before run because the costs are read, changed and written back. Two postings
    // of 20 and 30 that both read a cost of 100 would otherwise leave 120 or 130 instead of 150.
    db::holdWriteLock(session, stockTable(context, "ve001"));
    VehicleCostResult result = Application(session, context).run(side, recordPayablesNote);
    // When run throws, this line is not reached and the unit ends uncommitted, so a cost update
    // cannot stay behind without its note or cost line.
    unit.commit();
    return result;
}

}  // namespace torq::ledger
