// The vehicle cost rule of receipts and cheques: by line, by pair, and the
// undo of the changes it returned.
#include "ledger/receipt_vehicle_cost.h"

#include <optional>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

using detail::ExactReads;
using detail::kCompanyWidth;
using detail::kVinWidth;
using detail::leftText;
using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;

// Moves a vehicle's costs for a receipt or cheque and returns a record of each change, so that the
// same changes can be taken back later. Both apply functions first turn the amount into a signed
// fall, then look for the vehicle in stock, then for a customer record. Changes writes a row's
// fields and notes each write in order; undo_vehicle_changes reads that list backwards. The
// context's side decides whether stock rows, customer rows or both may be written.
constexpr size_t kStockWidth = 15;

// Both sides are trimmed before the comparison, and a blank account is turned down first, so a
// blank entry never matches an account left unset.
bool sameAccount(std::string_view account, const std::string& field) {
    const std::string a = trimmed(account);
    return !a.empty() && a == trimmed(field);
}

// The record number of the stock vehicle under `tag` with `key`, if any.
std::optional<long long> stockVehicle(db::Session& session, const ReceiptVehicleContext& context,
                                      const char* tag, const std::string& key) {
    // The key must come already padded to the width of the tag's field; the callers do that.
    ScopedCursor stock(session, context.vehicleInventory + "ve001");
    stock->setOrder(tag);
    if (!stock->seek(key)) return std::nullopt;
    return stock->recno();
}

// The company's last customer record (in key order) under `tag` with `key`.
std::optional<long long> lastCustomer(db::Session& session, const ReceiptVehicleContext& context,
                                      const char* tag, const std::string& value, size_t width) {
    ScopedCursor customers(session, "cu001");
    customers->setOrder(tag);
    const std::string key = padded(context.company, kCompanyWidth) + padded(value, width);
    if (!customers->seek(key)) return std::nullopt;
    std::optional<long long> last;
    // The loop below rereads the field that belongs to the tag: cu101 for CU001A, cu1a7 for
    // anything else. Another tag would need its own field here.
    const std::string valueField = std::string(tag) == "CU001A" ? "cu101" : "cu1a7";
    // The seek lands on a matching record, and the walk goes on while company and value still
    // equal the key. With records 12, 40 and 57 under one key, in that order, the result is 57.
    for (; !customers->eof(); customers->skip()) {
        if (padded(customers->text("cu100"), kCompanyWidth) +
                padded(customers->text(valueField), width) !=
            key)
            break;
        last = customers->recno();
    }
    return last;
}

std::string fieldAt(db::Session& session, const std::string& table, long long recno,
                    const char* field) {
    ScopedCursor row(session, table);
    row->go(recno);
    return row->text(field);
}

// Holds one row open and pairs every write with an entry in out. The entries stand in the order of
// the writes, which the undo depends on, and each carries the row's key.
class Changes {
  public:
    Changes(db::Session& session, std::string table, long long recno, std::string key)
        : cursor_(session, table), table_(std::move(table)), recno_(recno), key_(std::move(key)) {
        cursor_->go(recno);
    }

    void lower(const char* field, const Decimal& amount) {
        // The amount is taken off the field's present value, so repeated calls add up; a negative
        // amount raises the field.
        cursor_->replace(field, Value::numeric(cursor_->decimal(field) - amount));
        out.push_back({VehicleChange::Kind::Lowered, table_, recno_, field, amount, {}, key_});
    }
    void set(const char* field, const Value& value) {
        // The old value is read before the replace. Numbers are kept as decimal text, which the
        // undo parses back.
        std::string previous = cursor_->value(field).isNumber()
                                   ? cursor_->decimal(field).toString()
                                   : cursor_->text(field);
        cursor_->replace(field, value);
        out.push_back(
            {VehicleChange::Kind::Set, table_, recno_, field, {}, std::move(previous), key_});
    }
    std::vector<VehicleChange> out;

  private:
    // Must stay declared before table_: members are initialised in this order, and the cursor
    // needs the table name before it is moved away.
    ScopedCursor cursor_;
    std::string table_;
    long long recno_;
    std::string key_;
};

// The prefix builds the field names, "ve2" giving ve200 to ve206, so one function fills both
// cost-line tables. The amount passed in is the fall of the cost, hence the minus: a receipt of
// 100.00 arrives as 100.00 and is written as -100.00, a cheque of 100.00 arrives as -100.00 and is
// written as 100.00.
VehicleChange appendCostLine(db::Session& session, const std::string& table, const char* prefix,
                             const std::string& vehicleId, const Decimal& amount,
                             const PairLine& line) {
    ScopedCursor lines(session, table);
    const std::string p(prefix);
    lines->append({{p + "00", Value::character(vehicleId)},
                   {p + "01", Value::character(leftText(trimmed(line.payment), 7))},
                   {p + "02", Value::date(line.date)},
                   {p + "03", Value::character("RO")},
                   {p + "04", Value::character(leftText(trimmed(line.supplier), 5))},
                   {p + "05", Value::numeric(-amount)},
                   {p + "06", Value::character(leftText(line.payer, 60))}});
    return {VehicleChange::Kind::LineAdded, table, lines->recno(), {}, -amount, {}, vehicleId};
}

// What a line or pair takes off the costs: the amount for a receipt, minus
// it for a cheque.
Decimal fallOf(const ReceiptVehicleContext& context, const Decimal& amount) {
    // With sign -1 an amount of 250.00 gives 250.00, which lower() subtracts; with sign +1 it
    // gives -250.00, which lower() thereby adds.
    const Decimal cents = amount.rounded(2);
    return context.sign < 0 ? cents : -cents;
}

}  // namespace

bool ReceiptVehicleAccounts::isInventory(std::string_view account) const {
    return sameAccount(account, newStock) || sameAccount(account, usedStock) ||
           sameAccount(account, demo) || sameAccount(account, wholesale);
}

bool ReceiptVehicleAccounts::isVehicleAccount(std::string_view account) const {
    return isInventory(account) || sameAccount(account, gst) || sameAccount(account, pst) ||
           sameAccount(account, usTax);
}

std::vector<VehicleChange> apply_receipt_line_cost(db::Session& session,
                                                   const ReceiptVehicleContext& context,
                                                   std::string_view account,
                                                   std::string_view controlNumber,
                                                   const Decimal& amount, int period) {
    const std::string control = trimmed(controlNumber);
    const ReceiptVehicleAccounts& a = context.accounts;
    // A line without a control number, or on another account, ends here before a table is opened.
    if (control.empty() || !a.isVehicleAccount(account)) return {};
    ExactReads reads(session);
    const Decimal cents = fallOf(context, amount);
    const bool inventory = a.isInventory(account);
    const std::string stockNumber = leftText(control, kStockWidth);
    if (const auto recno =
            stockVehicle(session, context, "VE001C", padded(stockNumber, kStockWidth))) {
        // The vehicle is in stock, so its customer record must not be touched either: the deals
        // side ends here instead of going on to the search below.
        if (context.side == VehicleSide::Deals) return {};
        const std::string table = context.vehicleInventory + "ve001";
        // The vehicle's ve100 goes into every change as its key, by which the undo recognises the
        // row.
        const std::string id = fieldAt(session, table, *recno, "ve100");
        Changes c(session, table, *recno, id);
        c.set("ve171", Value::character("*"));
        c.set("ve172", Value::numeric(Decimal::fromInt(period)));
        const Value code = Value::character(trimmed(account));
        if (inventory) {
            c.set("ve175", code);
            c.lower("ve181", cents);
            c.lower("ve115", cents);
        } else if (sameAccount(account, a.gst)) {
            c.set("ve176", code);
            c.lower("ve182", cents);
        } else if (sameAccount(account, a.pst)) {
            c.set("ve177", code);
            c.lower("ve183", cents);
        } else {
            // Only the U.S. tax account can reach this branch, since isVehicleAccount has passed
            // and the others are dealt with above. It shares its two fields with GST.
            c.set("ve176", code);
            c.lower("ve182", cents);
        }
        return c.out;
    }
    // Without a stock vehicle only the customer record is left, which tax accounts do not move and
    // the stock side may not write.
    if (!inventory || context.side == VehicleSide::Stock) return {};
    const auto deal = lastCustomer(session, context, "CU001N", stockNumber, kStockWidth);
    if (!deal) return {};
    // The key here is the customer record's cu1d9, the field the undo compares for cu001.
    Changes c(session, "cu001", *deal, fieldAt(session, "cu001", *deal, "cu1d9"));
    c.lower("cu1a4", cents);
    return c.out;
}

std::vector<VehicleChange> apply_receipt_pair_cost(db::Session& session,
                                                   const ReceiptVehicleContext& context,
                                                   std::string_view vinOrStock,
                                                   const Decimal& amount, const PairLine& line) {
    const std::string text = trimmed(vinOrStock);
    // Every row a pair changes lies in the stock's file.
    if (text.empty() || context.side == VehicleSide::Deals) return {};
    ExactReads reads(session);
    const Decimal cents = fallOf(context, amount);
    // The same typed text serves as VIN and as stock number, each cut to its own width.
    const std::string vin = leftText(text, kVinWidth);
    const std::string stockNumber = leftText(text, kStockWidth);
    std::optional<long long> recno =
        stockVehicle(session, context, "VE001F", padded(vin, kVinWidth));
    // The stock number is tried only when the VIN finds nothing, so a VIN match wins.
    if (!recno) recno = stockVehicle(session, context, "VE001C", padded(stockNumber, kStockWidth));
    if (recno) {
        const std::string table = context.vehicleInventory + "ve001";
        const std::string id = fieldAt(session, table, *recno, "ve100");
        Changes c(session, table, *recno, id);
        c.lower("ve126", cents);
        // The cost line is noted after the fall of ve126, so the undo removes the line first.
        c.out.push_back(
            appendCostLine(session, context.vehicleInventory + "ve002", "ve2", id, cents, line));
        return c.out;
    }
    std::optional<long long> deal = lastCustomer(session, context, "CU001A", vin, kVinWidth);
    if (!deal) deal = lastCustomer(session, context, "CU001N", stockNumber, kStockWidth);
    if (!deal) return {};
    const std::string soldId = fieldAt(session, "cu001", *deal, "cu1k3");
    // Without a sold-vehicle id there is nothing to file the cost line under.
    if (trimmed(soldId).empty()) return {};
    return {appendCostLine(session, context.vehicleInventory + "ve003", "ve3", soldId, cents, line)};
}

std::string undo_vehicle_changes(db::Session& session, const std::vector<VehicleChange>& changes) {
    db::Session::SettingsGuard guard(session);
    // Rows marked deleted must stay reachable, because the check below tests for them itself; the
    // guard puts the setting back on every return.
    session.setDeleted(false);
    // Every row is checked before any is touched.
    for (const VehicleChange& change : changes) {
        ScopedCursor row(session, change.table);
        // The range is tested before go(), so the cursor is never sent to a record number the
        // table does not have.
        if (change.recno < 1 || change.recno > row->recordCount())
            return "THE VEHICLE RECORD CHANGED BY THIS RECEIPT NO LONGER EXISTS";
        row->go(change.recno);
        // The table name may carry the stock's path prefix, so only its ending is compared; what
        // remains is cu001.
        const char* idField = change.table.ends_with("ve001")   ? "ve100"
                              : change.table.ends_with("ve002") ? "ve200"
                              : change.table.ends_with("ve003") ? "ve300"
                                                                : "cu1d9";
        if (row->isDeleted() || trimmed(row->text(idField)) != trimmed(change.key))
            return "VEHICLE " + trimmed(change.key) +
                   " HAS BEEN SOLD OR REMOVED SINCE THIS RECEIPT AND ITS COST CAN'T BE RESTORED";
    }
    // Going backwards matters when one field was set twice: changed from A to B and then to C, it
    // returns to B and then to A.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        ScopedCursor row(session, it->table);
        row->go(it->recno);
        switch (it->kind) {
            case VehicleChange::Kind::Lowered:
                // The amount is added back to the present value, so other movements since then
                // survive: 1000.00 lowered by 200.00 and later raised by 50.00 stands at 850.00
                // and becomes 1050.00.
                row->replace(it->field, Value::numeric(row->decimal(it->field) + it->amount));
                break;
            case VehicleChange::Kind::Set:
                // The field's own type tells how to read the saved text, matching the way
                // Changes::set stored it.
                if (row->value(it->field).isNumber())
                    row->replace(it->field, Value::numeric(Decimal::parse(it->previous)));
                else
                    row->replace(it->field, Value::character(it->previous));
                break;
            case VehicleChange::Kind::LineAdded:
                row->markDeleted();
                break;
        }
    }
    return {};
}

}  // namespace torq::ledger
