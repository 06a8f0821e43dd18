// The work-in-progress lists of the appointment book and the writes of
// their marks.
#include "service/work_in_progress.h"

#include <unordered_set>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// Reads the vehicle sales, stock vehicles and labour lines that wait for work, turns them into
// display lines and writes their marks back. The list functions walk an index range and put the
// record number of the source row on the text lines; setPendingMark() and approveLine() later take
// such a number to find the row again. Sales can come from the company's own tables or from a
// second set named with the stock prefix, so a row number means something only together with its
// table. The writes go through writeMark(), which checks the number, locks the row and commits.
std::string rightAligned(long long n, int width) {
    std::string digits = std::to_string(n);
    // Pads but never cuts: 7 in width 4 becomes three spaces and "7", while a number wider than
    // the field is returned whole.
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

const std::string kSeparator(50, '-');

// The vehicle stock of the company's setting, for an OpenedTable.
std::function<db::Cursor&(const std::string&)> stockTable(db::Session& session,
                                                          const WipContext& ctx) {
    // The returned function holds references to the session and the context, so both must outlive
    // it.
    return [&session, &ctx](const std::string& alias) -> db::Cursor& {
        return vehicles::openStockTable(session, ctx.stockPrefix, "VE001", alias);
    };
}

std::string vehicleLine(long long year, const std::string& make, const std::string& model,
                        const std::string& type) {
    // The padding to four places guarantees that substr(2, 2) has characters to take. The year
    // 2021 shows as "21", and 0 shows as a space and "0".
    return rightAligned(year, 4).substr(2, 2) + " " + trimmed(make) + " " + trimmed(model) + " " +
           trimmed(type);
}

std::string locationLine(const std::string& location) {
    return "LOT NO.: [" + trimmed(location) + "]";
}

bool locationPasses(std::string_view user, std::string_view vehicle) {
    // A blank on either side passes, so a user without a location sees all vehicles and a vehicle
    // without one is seen by all users. Otherwise the trimmed codes must be equal, case included.
    const std::string u = trimmed(user), v = trimmed(vehicle);
    return u.empty() || v.empty() || u == v;
}

std::string timeOfDay(const std::string& code) {
    const std::string c = trimmed(code);
    if (c == "A") return "(Morning)";
    if (c == "B") return "(Afternoon)";
    if (c == "C") return "(Evening)";
    return {};
}

std::string customerName(const db::Cursor& cu) {
    // A company name wins over the personal name. The outer trim removes the gap left by a blank
    // cu103, so JOHN, blank and SMITH give "JOHN SMITH".
    const std::string company = trimmed(cu.text("cu105"));
    if (!company.empty()) return company;
    return trimmed(trimmed(cu.text("cu102")) + " " + trimmed(cu.text("cu103"))) + " " +
           trimmed(cu.text("cu104"));
}

std::string customerTable(const WipContext& ctx, bool other, const char* table) {
    // Only the table name changes for the other set; callers still search it with the company code
    // of the context.
    return other ? ctx.stockPrefix + table : std::string(table);
}

// One pass over a deal table and its customers (own, or the folder's).
void addPendingSales(db::Session& session, const WipContext& ctx, bool other,
                     std::vector<PendingLine>& lines) {
    const std::string company = utf8::padRight(ctx.company, 5);
    const std::string marker = other ? "X" : " ";
    OpenedTable deals(session, customerTable(ctx, other, "cu004"), "wip_cu004");
    OpenedTable customers(session, customerTable(ctx, other, "cu001"), "wip_cu001");
    OpenedTable stock(session, "wip_ve001", stockTable(session, ctx));
    deals->setOrder("CU004B");
    customers->setOrder("CU001E");
    stock->setOrder("VE001C");
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = ctx.dateFormat;
    // The key is the company padded to five characters plus the mark, so "SVC" searches for "SVC
    // +". The loop ends at the first row with another company or mark, which relies on CU004B
    // keeping the matching rows together.
    if (!deals->seek(company + "+")) return;
    for (; !deals->eof() && deals->padded("cu400") == company && deals->text("cu414") == "+";
         deals->skip()) {
        const long long row = deals->recno();
        // Deal and customer are joined on company (5) plus customer code (17), padded to the full
        // 22 characters of the key. A deal whose customer is missing is still listed, with a blank
        // name and an empty vehicle.
        const bool found = customers->seek(company + utf8::padRight(deals->text("cu401"), 17));
        const std::string stockNo = found ? trimmed(customers->text("cu1a7")) : std::string();
        const bool vehicleFound = !stockNo.empty() && stock->seek(utf8::padRight(stockNo, 15));
        const std::string lot = vehicleFound ? stock->text("ve121") : std::string();
        // The location filter applies only when the stock vehicle was found; a deal without one is
        // shown to every user.
        if (vehicleFound && !locationPasses(ctx.userLocation, lot)) continue;
        std::string delivery;
        const Date deliveryDate = found ? customers->date("cu160") : Date();
        if (!deliveryDate.isEmpty()) {
            delivery = "Delivery ON: " + dtoc(deliveryDate, dates);
            const std::string when = timeOfDay(deals->text("cu413"));
            if (!when.empty()) delivery += " " + when;
        }
        // All text lines of one deal carry the same row, so picking any of them leads back to the
        // deal. The separator carries row 0, which writeMark() refuses.
        const auto add = [&](const std::string& text) { lines.push_back({text, marker, row}); };
        add(stockNo + " : " + (found ? customerName(*customers) : std::string(" ")));
        add(found ? vehicleLine(customers->integer("cu145"), customers->text("cu146"),
                                customers->text("cu147"), customers->text("cu148"))
                  : vehicleLine(0, "", "", ""));
        if (!trimmed(lot).empty()) add(locationLine(lot));
        const std::string note = trimmed(deals->text("cu403"));
        if (!note.empty()) add(note);
        if (!delivery.empty()) add("   " + delivery);
        lines.push_back({kSeparator, marker, 0});
    }
}

RequestItems stockItems(const db::Cursor& ve) {
    RequestItems items;
    items.safety = ve.logical("ve1f8");
    items.eTest = ve.logical("ve1f9");
    items.cleanUp = ve.logical("ve1g0");
    items.gps = ve.logical("ve1g1");
    items.paintBody = ve.logical("ve1g2");
    items.free1 = ve.logical("ve1g3");
    items.free1Text = ve.text("ve1g4");
    items.free2 = ve.logical("ve1g5");
    items.free2Text = ve.text("ve1g6");
    items.note = ve.text("ve1f7");
    return items;
}

// Fills the same structure as stockItems() from the deal's fields, so requestDescription() serves
// both kinds of request.
RequestItems dealItems(const db::Cursor& cu) {
    RequestItems items;
    items.safety = cu.logical("cu404");
    items.eTest = cu.logical("cu405");
    items.cleanUp = cu.logical("cu406");
    items.gps = cu.logical("cu407");
    items.paintBody = cu.logical("cu408");
    items.free1 = cu.logical("cu409");
    items.free1Text = cu.text("cu410");
    items.free2 = cu.logical("cu411");
    items.free2Text = cu.text("cu412");
    items.note = cu.text("cu403");
    return items;
}

// Writes `field` = `value` on row `row` of the open cursor in one unit
// under the row's lock.
bool writeMark(db::Session& session, db::Cursor& cursor, long long row, std::string_view field,
               const Value& value) {
    // Record numbers start at 1, so this turns away the 0 of a separator line as well as a number
    // past the end of the table.
    if (row < 1 || row > cursor.recordCount()) return false;
    db::Session::Transaction unit(session);
    cursor.go(row);
    // The guard stands before the lock is taken, so it also covers an exception from the lock or
    // the replace. On the normal path the commit comes first and the guard's destructor runs after
    // it.
    db::UnlockOnExit release(cursor);
    framework::marlock(cursor);
    cursor.replace(field, value);
    unit.commit();
    return true;
}

}  // namespace

std::vector<PendingLine> pendingSales(db::Session& session, const WipContext& ctx) {
    std::vector<PendingLine> lines;
    addPendingSales(session, ctx, false, lines);
    // With an empty prefix customerTable() would return the company's own table names again, and
    // every sale would be listed a second time with the "X" marker.
    if (!ctx.stockPrefix.empty()) addPendingSales(session, ctx, true, lines);
    return lines;
}

std::vector<PendingLine> pendingStock(db::Session& session, const WipContext& ctx) {
    std::vector<PendingLine> lines;
    OpenedTable stock(session, "wip_ve001", stockTable(session, ctx));
    stock->setOrder("VE001L");
    // The search key is the mark alone, without a company, so the list covers every marked vehicle
    // in the stock table that passes the location filter.
    if (!stock->seek("+")) return lines;
    for (; !stock->eof() && stock->text("ve1g7") == "+"; stock->skip()) {
        const std::string lot = stock->text("ve121");
        if (!locationPasses(ctx.userLocation, lot)) continue;
        const long long row = stock->recno();
        const auto add = [&](const std::string& text) { lines.push_back({text, " ", row}); };
        add("[INTERNAL] - " + stock->padded("ve111"));
        add(vehicleLine(stock->integer("ve101"), stock->text("ve102"), stock->text("ve103"),
                        stock->text("ve104")));
        if (!trimmed(lot).empty()) add(locationLine(lot));
        const std::string note = trimmed(stock->text("ve1f7"));
        if (!note.empty()) add(note);
        lines.push_back({kSeparator, " ", 0});
    }
    return lines;
}

std::vector<PendingLine> approvalList(db::Session& session, const WipContext& ctx) {
    std::vector<PendingLine> lines;
    const std::string company = utf8::padRight(ctx.company, 5);
    OpenedTable labour(session, "oe002", "wip_oe002");
    labour->setOrder("OE002A");
    if (!labour->seek(company)) return lines;
    for (; !labour->eof() && labour->padded("oe200") == company; labour->skip()) {
        // Only lines with oe228 set are waiting; approveLine() clears that flag, which takes the
        // line off this list.
        if (!labour->logical("oe228")) continue;
        std::string text = "RO# " + labour->text("oe201") + " " + trimmed(labour->text("oe203"));
        // Each technician field that is filled adds its own bracket, so a line may end with none,
        // one or two.
        for (const char* tech : {"oe211", "oe212"})
            if (!trimmed(labour->text(tech)).empty())
                text += " [" + trimmed(labour->text(tech)) + "]";
        lines.push_back({text, " ", labour->recno()});
    }
    return lines;
}

StockLists stockVehicleLists(db::Session& session, const WipContext& ctx, Date today) {
    StockLists lists;
    const std::string company = utf8::padRight(ctx.company, 5);
    // The stock numbers of the company's repair orders, read in one pass of
    // each header table's company range rather than a seek per vehicle.
    std::unordered_set<std::string> ordered;
    for (const char* table : {"oe001", "oe001h"}) {
        OpenedTable headers(session, table, std::string("wip_") + table);
        headers->setOrder("OE001J");
        // A company with no orders in one header table must still have the other one read, hence
        // continue rather than return.
        if (!headers->seek(company)) continue;
        for (; !headers->eof() && headers->padded("oe100") == company; headers->skip())
            ordered.insert(headers->padded("oe184"));
    }
    OpenedTable stock(session, "wip_ve001", stockTable(session, ctx));
    stock->setOrder("VE001C", true);
    const Date since = today.addDays(-365);
    for (stock->goTop(); !stock->eof(); stock->skip()) {
        Date inStock = stock->date("ve1i0");
        // ve114 is the fallback date when ve1i0 is empty. If both are empty the vehicle goes to
        // the other list.
        if (inStock.isEmpty()) inStock = stock->date("ve114");
        const bool hasOrder = ordered.count(stock->padded("ve111")) > 0;
        StockVehicleLine line;
        line.stockNo = stock->padded("ve111");
        const std::string name =
            rightAligned(stock->integer("ve101"), 4) + " " + trimmed(stock->text("ve102")) + " " +
            trimmed(stock->text("ve103")) + " " + trimmed(stock->text("ve104"));
        line.name = std::string(utf8::leftChars(name, 50));
        line.recno = rightAligned(stock->recno(), 10);
        // The limit day itself counts as recent: with today 2023-06-30, a vehicle dated 2022-06-30
        // is recent and one dated a day earlier is not. A repair order, open or in history, moves
        // the vehicle to the other list whatever its date.
        const bool recent = !inStock.isEmpty() && !(inStock < since) && !hasOrder;
        (recent ? lists.recent : lists.other).push_back(std::move(line));
    }
    return lists;
}

std::vector<std::pair<std::string, std::string>> technicianList(db::Session& session,
                                                                std::string_view company) {
    std::vector<std::pair<std::string, std::string>> list;
    const std::string key = utf8::padRight(company, 5);
    OpenedTable sp004(session, "sp004", "wip_sp004");
    sp004->setOrder("SP004A");
    if (sp004->seek(key))
        for (; !sp004->eof() && sp004->padded("sp400") == key; sp004->skip())
            if (!sp004->logical("sp407"))
                list.emplace_back(sp004->padded("sp401"), utf8::padRight(sp004->text("sp402"), 45));
    // A blank entry always closes the list, so the result is never empty and "no technician" can
    // be chosen.
    list.emplace_back(std::string(5, ' '), std::string(45, ' '));
    return list;
}

std::optional<std::pair<std::string, std::string>> findTechnician(db::Session& session,
                                                                  std::string_view company,
                                                                  std::string_view code) {
    // A blank code is a valid answer and returns the same blank pair that ends technicianList(),
    // without reading the table.
    if (trimmed(std::string(code)).empty())
        return std::make_pair(std::string(5, ' '), std::string(45, ' '));
    const std::string key = utf8::padRight(company, 5) + utf8::padRight(code, 5);
    OpenedTable sp004(session, "sp004", "wip_sp004");
    sp004->setOrder("SP004A");
    if (sp004->seek(key))
        for (; !sp004->eof() && sp004->padded("sp400") + sp004->padded("sp401") == key;
             sp004->skip())
            if (!sp004->logical("sp407"))
                return std::make_pair(sp004->padded("sp401"),
                                      utf8::padRight(sp004->text("sp402"), 45));
    return std::nullopt;
}

// Looks for a row itself because technicianList() holds its blank entry even when the company has
// no technicians.
bool hasTechnicians(db::Session& session, std::string_view company) {
    const std::string key = utf8::padRight(company, 5);
    OpenedTable sp004(session, "sp004", "wip_sp004");
    sp004->setOrder("SP004A");
    if (sp004->seek(key))
        for (; !sp004->eof() && sp004->padded("sp400") == key; sp004->skip())
            if (!sp004->logical("sp407")) return true;
    return false;
}

std::string requestDescription(const RequestItems& items) {
    std::string text;
    const std::pair<bool, std::string> wanted[] = {{items.safety, "SAFETY"},
                                                   {items.eTest, "E-TEST"},
                                                   {items.cleanUp, "CLEAN UP"},
                                                   {items.gps, "GPS"},
                                                   {items.paintBody, "PAINT/BODY"},
                                                   {items.free1, trimmed(items.free1Text)},
                                                   {items.free2, trimmed(items.free2Text)}};
    for (const auto& [on, item] : wanted)
        if (on) text += item + ", ";
    // Every item was added with a trailing comma and space, so a text that is not empty has at
    // least two characters to drop. Safety and GPS give "SAFETY, GPS"; the carriage return and the
    // note follow even when no item is set.
    if (!text.empty()) text.resize(text.size() - 2);
    return text + "\r" + trimmed(items.note);
}

PendingRequest deliveryRequest(db::Session& session, const WipContext& ctx,
                               std::string_view customer, bool otherCompany) {
    PendingRequest request;
    const std::string key = utf8::padRight(ctx.company, 5) + utf8::padRight(customer, 17);
    OpenedTable deals(session, customerTable(ctx, otherCompany, "cu004"), "wip_req_cu004");
    OpenedTable customers(session, customerTable(ctx, otherCompany, "cu001"), "wip_req_cu001");
    deals->setOrder("CU004A");
    customers->setOrder("CU001E");
    // The deal decides whether the request is found. A missing customer only reduces the result to
    // the trimmed customer code, leaving the vehicle line and delivery date as they were
    // initialised.
    if (!deals->seek(key)) return request;
    request.found = true;
    request.mark = deals->text("cu414");
    request.items = dealItems(*deals);
    request.timeOfDay = timeOfDay(deals->text("cu413"));
    if (customers->seek(key)) {
        request.customerLine = trimmed(customers->text("cu1a7")) + " : " + customerName(*customers);
        request.vehicleLine = vehicleLine(customers->integer("cu145"), customers->text("cu146"),
                                          customers->text("cu147"), customers->text("cu148"));
        request.delivery = customers->date("cu160");
    } else {
        request.customerLine = trimmed(customer);
    }
    return request;
}

PendingRequest stockRequest(db::Session& session, const WipContext& ctx,
                            std::string_view vehicleId) {
    PendingRequest request;
    OpenedTable stock(session, "wip_req_ve001", stockTable(session, ctx));
    stock->setOrder("VE001A");
    // VE001A is searched by the vehicle id padded to 15 characters, not by the stock number that
    // VE001C uses elsewhere here.
    if (!stock->seek(utf8::padRight(vehicleId, 15))) return request;
    request.found = true;
    request.mark = stock->text("ve1g7");
    request.items = stockItems(*stock);
    request.customerLine = "[INTERNAL] - " + stock->padded("ve111");
    request.vehicleLine = vehicleLine(stock->integer("ve101"), stock->text("ve102"),
                                      stock->text("ve103"), stock->text("ve104"));
    return request;
}

// The row must come from the table that `kind` selects, because the same number in another table
// is a different record. The mark is written as given; "+" is the value that pendingSales() and
// pendingStock() list.
bool setPendingMark(db::Session& session, const WipContext& ctx, PendingKind kind, long long row,
                    std::string_view mark) {
    if (kind == PendingKind::Stock) {
        OpenedTable stock(session, "wip_mark", stockTable(session, ctx));
        return writeMark(session, *stock, row, "ve1g7", Value::character(std::string(mark)));
    }
    OpenedTable deals(session, customerTable(ctx, kind == PendingKind::SaleOtherCompany, "cu004"),
                      "wip_mark");
    return writeMark(session, *deals, row, "cu414", Value::character(std::string(mark)));
}

bool setPendingMarkByKey(db::Session& session, const WipContext& ctx, PendingKind kind,
                         std::string_view key, std::string_view mark) {
    // Zero stands for "not found", as no record has that number. For a stock vehicle the key is
    // the vehicle id, for a sale the customer code.
    long long row = 0;
    if (kind == PendingKind::Stock) {
        OpenedTable stock(session, "wip_find", stockTable(session, ctx));
        stock->setOrder("VE001A");
        if (stock->seek(utf8::padRight(key, 15))) row = stock->recno();
    } else {
        OpenedTable deals(session,
                          customerTable(ctx, kind == PendingKind::SaleOtherCompany, "cu004"),
                          "wip_find");
        deals->setOrder("CU004A");
        if (deals->seek(utf8::padRight(ctx.company, 5) + utf8::padRight(key, 17)))
            row = deals->recno();
    }
    return row != 0 && setPendingMark(session, ctx, kind, row, mark);
}

bool approveLine(db::Session& session, long long row) {
    OpenedTable labour(session, "oe002", "wip_approve");
    return writeMark(session, *labour, row, "oe228", Value::logical(false));
}

std::string vehicleFormFor(std::string_view dealerType) {
    const std::string type = trimmed(dealerType);
    if (type == "NV" || type == "UV" || type == "CY") return "VE_AUTO";
    if (type == "RV") return "VE_RV";
    if (type == "MA") return "VE_BOAT";
    return {};
}

std::string vehicleFormArgument(long long row) {
    // The number is right-aligned in ten places after the letter, so row 42 gives "C", eight
    // spaces and "42".
    return "C" + rightAligned(row, 10);
}

}  // namespace torq::service
