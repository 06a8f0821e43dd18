// The repair order made from an appointment.
#include "service/order_from_appointment.h"

#include <map>
#include <optional>

#include "framework/marlock.h"
#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/appointment_book.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"
#include "service/ro_totals.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service {
namespace {

using utf8::trimmed;

std::string rightAligned(long long n, int width) {
    std::string digits = std::to_string(n);
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

bool optionOn(const std::string& options, int n) {
    return n >= 1 && size_t(n) <= options.size() && options[size_t(n) - 1] == '1';
}

Value text(std::string s) {
    return Value::character(std::move(s));
}
Value number(const Decimal& d) {
    return Value::numeric(d);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// The first row's value of a settings field; the empty value when none.
struct Settings {
    std::map<std::string, Value> values;
    Value get(const std::string& field) const {
        const auto it = values.find(field);
        return it == values.end() ? Value::character("") : it->second;
    }
    std::string textOf(const std::string& field) const {
        const Value v = get(field);
        return v.isText() ? trimmed(v.asString()) : std::string();
    }
    Decimal decimalOf(const std::string& field) const {
        const Value v = get(field);
        return v.isNumber() ? v.asDecimal() : Decimal();
    }
    bool logicalOf(const std::string& field) const {
        const Value v = get(field);
        return v.type() == Type::Logical && v.asBool();
    }
};

Settings readSettings(db::Session& session, const char* table,
                      const std::vector<std::string>& fields) {
    Settings s;
    OpenedTable c(session, table, std::string("ofa_") + table);
    c->goTop();
    if (c->eof()) return s;
    for (const std::string& f : fields)
        if (c->fieldIndex(f) >= 0) s.values[f] = c->value(f);
    return s;
}

// A value fitted to a field of `decl`: a value of another kind than the
// field's becomes the field's empty value, a number for a text its digits.
Value fitted(const db::TableDecl& decl, const std::string& field, const Value& v) {
    for (const db::FieldDecl& f : decl.fields) {
        if (f.name != field) continue;
        const bool textField = f.type == Type::Character || f.type == Type::Memo;
        if (textField && v.isText()) return v;
        if (textField && v.isNumber()) return text(v.asDecimal().toString());
        if ((f.type == Type::Numeric || f.type == Type::Integer) && v.isNumber()) return v;
        if (f.type == v.type()) return v;
        return Value::empty(f.type);
    }
    return v;
}

db::FieldValues rowOf(const db::TableDecl& decl, const std::map<std::string, Value>& fields) {
    db::FieldValues out;
    for (const auto& [name, v] : fields) out.push_back({name, fitted(decl, name, v)});
    return out;
}

std::string techField(int bay) {
    if (bay >= 1 && bay <= 10) return "de2j" + std::to_string(bay - 1);
    if (bay >= 11 && bay <= 16) return "de2k" + std::to_string(bay - 11);
    return {};
}

std::string appointmentKey(std::string_view company, Date date, int bay, std::string_view time) {
    return utf8::padRight(company, 5) + date.toDtos() + rightAligned(bay, 2) +
           utf8::padRight(trimmed(time), 5);
}

bool isAlt(const std::string& warehouse) {
    return warehouse == "ALT-1" || warehouse == "ALT-2" || warehouse == "ALT-3";
}

// The price of a parts line from its cost by the company's options and the
// warranty mark-up bands.
Decimal linePrice(Decimal price, const Decimal& cost, const std::string& orderType,
                  const std::string& payType, const std::string& options, const Settings& de002) {
    if (optionOn(options, 17) && (orderType == "IN" || payType == "IN")) price = cost;
    if (optionOn(options, 18) && (orderType == "WR" || payType == "WR")) price = cost;
    if (payType == "WR") {
        const Decimal hundred = Decimal::fromInt(100);
        const Decimal bound1 = de002.decimalOf("de219"), rate1 = de002.decimalOf("de220");
        const Decimal bound2 = de002.decimalOf("de221"), rate2 = de002.decimalOf("de222");
        if (!bound1.isZero() && !rate1.isZero() && !(bound1 < cost))
            price = cost + (cost * rate1 / hundred).rounded(2);
        if (!bound2.isZero() && !rate2.isZero() && !(cost < bound2))
            price = cost + (cost * rate2 / hundred).rounded(2);
    }
    return price;
}

}  // namespace

std::string defaultTechnician(db::Session& session, int bay) {
    const std::string field = techField(bay);
    if (field.empty()) return {};
    return readSettings(session, "de002", {field}).textOf(field);
}

std::vector<std::string> openOrdersOnVin(db::Session& session, std::string_view company,
                                         std::string_view vin) {
    std::vector<std::string> numbers;
    OpenedTable oe001(session, "oe001", "ofa_vin");
    oe001->setOrder("OE001A");
    const std::string key = utf8::padRight(company, 5);
    if (!oe001->seek(key)) return numbers;
    for (; !oe001->eof() && oe001->padded("oe100") == key; oe001->skip())
        if (!oe001->isDeleted() && oe001->padded("oe103") == utf8::padRight(vin, 17))
            numbers.push_back(oe001->text("oe101"));
    return numbers;
}

std::string openOrdersList(const std::vector<std::string>& numbers) {
    std::string list = "RO";
    for (const std::string& n : numbers) list += " #" + n;
    return list;
}

std::string openOrdersRefusal(const std::string& list) {
    return "THERE ARE CURRENTLY REPAIR ORDER(S) OPEN (" + list +
           ") WITH THIS V.I.N.\n\nSYSTEM WILL NOT PERMIT YOU TO CONTINUE AND CREATE R.O.\n"
           "[ USER-ID: {SUPERVISOR} HAS OVERRIDE OPTION ]";
}

std::string openOrdersQuestion(const std::string& list) {
    return "THERE ARE CURRENTLY REPAIR ORDER(S) OPEN (" + list +
           ") WITH THIS V.I.N.\n\nDO YOU WISH TO CONTINUE AND CREATE R.O.?";
}

std::string orderCreatedMessage(const std::string& number) {
    return "RO# " + number +
           "\n\nHAS BEEN SUCCESSFULLY CREATED IN SERVICE MODULE. PLEASE RECORD REPAIR ORDER "
           "NUMBER BEFORE PROCEEDING...";
}

Decimal kitLineCost(db::Session& session, std::string_view company, std::string_view partNumber,
                    bool withComponents) {
    OpenedTable pt001(session, "pt001", "ofa_part");
    pt001->setOrder("PT001A");
    const auto liveCost = [&](std::string_view part, Decimal* cost) {
        if (!pt001->seek(utf8::padRight(company, 5) + utf8::padRight(part, 25)) ||
            pt001->isDeleted())
            return false;
        *cost = parts::averageLayerCostInCents(parts::readLayers(*pt001));
        return true;
    };
    Decimal cost;
    if (!liveCost(partNumber, &cost)) cost = Decimal();
    if (!withComponents) return cost;
    OpenedTable pt006(session, "pt006", "ofa_kit");
    pt006->setOrder("PT006A");
    const std::string key = utf8::padRight(company, 5) + utf8::padRight(partNumber, 25);
    struct Component {
        std::string part;
        Decimal quantity;
    };
    std::vector<Component> components;
    if (pt006->seek(key))
        for (; !pt006->eof() && pt006->padded("pt600") + pt006->padded("pt601") == key;
             pt006->skip())
            if (!pt006->isDeleted())
                components.push_back({pt006->text("pt602"), pt006->decimal("pt603")});
    for (const Component& c : components) {
        Decimal each;
        if (liveCost(c.part, &each)) cost = cost + each * c.quantity;
    }
    return cost;
}

std::map<std::string, Value> orderHeaderDefaults(db::Session& session, const OrderContext& ctx) {
    const std::string& company = ctx.company;
    const std::string& options = ctx.options;
    const std::string warehouse = trimmed(ctx.warehouse);
    const Settings de001 = readSettings(session, "de001", {"de1b1", "de1b2", "de1b3", "de1c3"});
    const Settings de002 = readSettings(
        session, "de002",
        {"de258", "de259", "de272", "de273", "de286", "de287", "de2h0", "de2g5", "de2h1", "de2g6"});
    std::map<std::string, Value> h;
    h["oe100"] = text(company);
    h["oe102"] = Value::date(ctx.today);
    h["oe111"] = text(ctx.province);
    h["oe112"] = text(ctx.country);
    h["oe146"] = text(
        trimmed(ctx.dealerType) == "UV" && !trimmed(ctx.interCompanyPrefix).empty() ? "IN" : "RO");
    h["oe168"] = text(ctx.country);
    h["oe170"] = Value::logical(optionOn(options, 25));
    h["oe171"] = Value::logical(optionOn(options, 25));
    h["oe190"] = Value::logical(optionOn(options, 24));
    h["oe183"] = Value::logical(true);
    h["oe137"] = text("INVOICE");
    h["oe1b1"] = Value::logical(true);
    h["oe1b2"] = text("INVOICE");
    h["oe1d4"] = Value::logical(trimmed(ctx.country) == "CAN");
    h["oe1d5"] = Value::logical(trimmed(ctx.country) == "USA");
    h["oe1d9"] = text(ctx.warehouse);
    h["oe1j0"] = text("IN PROGRESS");
    // The warehouse's own address.
    const std::map<std::string, std::pair<const char*, const char*>> altAddress = {
        {"ALT-1", {"de258", "de259"}},
        {"ALT-2", {"de272", "de273"}},
        {"ALT-3", {"de286", "de287"}}};
    if (const auto a = altAddress.find(warehouse); a != altAddress.end()) {
        h["oe111"] = text(de002.textOf(a->second.first));
        h["oe112"] = text(de002.textOf(a->second.second));
        h["oe168"] = text(de002.textOf(a->second.second));
    }
    // Tax rates.
    if (trimmed(ctx.country) != "USA") {
        h["oe143"] = number(de001.decimalOf("de1b1"));
        h["oe144"] = number(de001.decimalOf("de1b2"));
        h["oe145"] = number(Decimal());
    } else {
        h["oe143"] = number(Decimal());
        h["oe144"] = number(Decimal());
        h["oe145"] = number(de001.decimalOf("de1b3"));
    }
    if (isAlt(warehouse) && optionOn(options, 30)) {
        OpenedTable cp002(session, "cp002", "ofa_cp002");
        cp002->setOrder("CP002A");
        const std::string province = utf8::padRight(h["oe111"].asString(), 3);
        if (cp002->seek(province) && !cp002->isDeleted()) {
            h["oe143"] = cp002->value("cp202");
            h["oe144"] = cp002->value("cp203");
            h["oe145"] = cp002->value("cp204");
        }
    }
    h["oe135"] = number(de001.decimalOf("de1c3"));
    h["oe136"] = whole(0);
    h["oe139"] = number(de002.decimalOf("de2h0"));
    h["oe140"] = text(de002.textOf("de2g5"));
    h["oe141"] = number(de002.decimalOf("de2h1"));
    h["oe142"] = text(de002.textOf("de2g6"));
    h["oe1h8"] = text(ctx.userId);
    h["oe1j4"] = text(ctx.location);
    return h;
}

std::string userAdvisor(db::Session& session, const OrderContext& ctx) {
    const std::string company = utf8::padRight(ctx.company, 5);
    OpenedTable sp003(session, "sp003", "ofa_sp003");
    // The user's advisors are sought on company and user id: a second one
    // is all the answer needs to see.
    sp003->setOrder("SP003B");
    std::vector<std::string> advisors;
    const std::string user = utf8::padRight(ctx.userId, 30);
    if (sp003->seek(company + user))
        for (; !sp003->eof() && advisors.size() < 2 && sp003->padded("sp300") == company &&
               sp003->padded("sp304") == user;
             sp003->skip())
            if (!sp003->isDeleted()) advisors.push_back(sp003->text("sp301"));
    return advisors.size() == 1 ? advisors.front() : std::string();
}

PartPricing partPricing(db::Session& session, const OrderContext& ctx, std::string_view partNumber,
                        std::string_view orderType, std::string_view payType,
                        const Decimal* kitPrice) {
    PartPricing out;
    {
        OpenedTable pt001(session, "pt001", "ofa_price");
        pt001->setOrder("PT001A");
        if (pt001->seek(utf8::padRight(ctx.company, 5) + utf8::padRight(partNumber, 25)) &&
            !pt001->isDeleted()) {
            out.onFile = true;
            out.description = pt001->text("pt102");
            out.unit = pt001->text("pt103");
            out.listPrice = pt001->decimal("pt107");
        }
    }
    const Settings de002 = readSettings(session, "de002", {"de219", "de220", "de221", "de222"});
    out.cost = kitLineCost(session, ctx.company, partNumber, optionOn(ctx.options, 44));
    out.price = linePrice(kitPrice ? *kitPrice : out.listPrice, out.cost, trimmed(orderType),
                          trimmed(payType), ctx.options, de002);
    return out;
}

void copyCustomerMirror(db::Session& session, const db::Cursor& cu001,
                        std::map<std::string, Value>& h) {
    const Settings de001 = readSettings(session, "de001", {"de1o2"});
    const std::pair<const char*, const char*> fromCustomer[] = {
        {"oe108", "cu106"}, {"oe109", "cu107"}, {"oe110", "cu108"}, {"oe111", "cu109"},
        {"oe112", "cu110"}, {"oe113", "cu111"}, {"oe129", "cu165"}, {"oe130", "cu168"},
        {"oe133", "cu173"}, {"oe153", "cu1i8"}, {"oe154", "cu1d9"}, {"oe124", "cu150"},
        {"oe125", "cu151"}, {"oe126", "cu152"}, {"oe192", "cu1h0"}, {"oe1b6", "cu159"},
        {"oe1b7", "cu160"}, {"oe1c2", "cu1k5"}, {"oe1c3", "cu163"}, {"oe1c4", "cu164"},
        {"oe1c5", "cu1k7"}, {"oe1c6", "cu166"}, {"oe1c7", "cu167"}, {"oe1d7", "cu117"},
        {"oe1d8", "cu174"}, {"oe194", "cu199"}};
    for (const auto& [to, from] : fromCustomer)
        if (cu001.fieldIndex(from) >= 0) h[to] = cu001.value(from);
    if (cu001.fieldIndex("cu143") >= 0 && cu001.logical("cu143")) h["oe1d0"] = de001.get("de1o2");
}

bool fillFromCustomer(db::Session& session, const OrderContext& ctx,
                      std::string_view customerNumber, bool otherCompany,
                      std::map<std::string, Value>& h) {
    OpenedTable cu001(session, (otherCompany ? ctx.stockPrefix : std::string()) + "cu001",
                      "ofa_cu001");
    cu001->setOrder("CU001E");
    if (!cu001->seek(utf8::padRight(ctx.company, 5) + utf8::padRight(customerNumber, 17)) ||
        cu001->isDeleted())
        return false;
    copyCustomerMirror(session, *cu001, h);
    return true;
}

namespace {

// The fields of the stock vehicle on `v`'s current row that make the
// document an internal one on it.
void copyStockVehicle(const OrderContext& ctx, const db::Cursor& v,
                      std::map<std::string, Value>& h) {
    h["oe103"] = v.value("ve107");
    h["oe104"] = text("Internal");
    h["oe105"] = text(" ");
    h["oe106"] = text("Account");
    h["oe154"] = text("[INTERNAL]");
    h["oe146"] = text("IN");
    if (!trimmed(v.text("ve121")).empty()) h["oe1j4"] = v.value("ve121");
    const std::pair<const char*, const char*> fromVehicle[] = {
        {"oe107", "ve111"}, {"oe184", "ve111"}, {"oe1e0", "ve100"}, {"oe119", "ve101"},
        {"oe120", "ve102"}, {"oe121", "ve103"}, {"oe122", "ve104"}, {"oe123", "ve105"},
        {"oe124", "ve113"}, {"oe125", "ve106"}, {"oe127", "ve120"}, {"oe128", "ve120"},
        {"oe1b6", "ve148"}, {"oe1d4", "ve189"}, {"oe1d5", "ve190"}};
    for (const auto& [to, from] : fromVehicle)
        if (v.fieldIndex(from) >= 0) h[to] = v.value(from);
    if (!optionOn(ctx.options, 106)) {
        h["oe143"] = number(Decimal());
        h["oe144"] = number(Decimal());
        h["oe145"] = number(Decimal());
    }
    h["oe1h9"] = Value::logical(!ctx.stockPrefix.empty());
}

}  // namespace

bool fillFromStockVehicle(db::Session& session, const OrderContext& ctx,
                          std::string_view stockNumber, bool unsoldOnly,
                          std::map<std::string, Value>& h) {
    OpenedTable ve001(session, "ofa_ve001", stockTableOpener(session, ctx.stockPrefix, "VE001"));
    ve001->setOrder("VE001C");
    if (!ve001->seek(utf8::padRight(trimmed(stockNumber), 15)) || ve001->isDeleted() ||
        (unsoldOnly && !trimmed(ve001->text("ve110")).empty()))
        return false;
    copyStockVehicle(ctx, *ve001, h);
    return true;
}

bool fillFromStockVehicleId(db::Session& session, const OrderContext& ctx,
                            std::string_view vehicleId, std::map<std::string, Value>& h) {
    const std::string id = trimmed(vehicleId);
    if (id.empty()) return false;
    OpenedTable ve001(session, "ofa_ve001", stockTableOpener(session, ctx.stockPrefix, "VE001"));
    ve001->setOrder("VE001A");
    if (!ve001->seek(utf8::padRight(id, 15)) || ve001->isDeleted() ||
        trimmed(ve001->text("ve100")) != id)
        return false;
    copyStockVehicle(ctx, *ve001, h);
    return true;
}

OrderOutcome createRepairOrder(db::Session& session, const OrderContext& ctx,
                               const OrderRequest& request,
                               const std::function<bool(const std::string&)>& confirm) {
    OrderOutcome out;
    const std::string& company = ctx.company;
    const std::string& options = ctx.options;

    // The open-order check on the V.I.N. box; an empty box ends here.
    const std::vector<std::string> open = openOrdersOnVin(session, company, request.vin);
    if (!open.empty()) {
        const std::string list = openOrdersList(open);
        if (optionOn(options, 146) && !ctx.administrator) {
            out.kind = OrderOutcome::Kind::Refused;
            out.message = openOrdersRefusal(list);
            return out;
        }
        if (!confirm || !confirm(openOrdersQuestion(list))) {
            out.kind = OrderOutcome::Kind::Declined;
            return out;
        }
    }
    if (trimmed(request.vin).empty()) {
        out.kind = OrderOutcome::Kind::EmptyVin;
        return out;
    }

    std::string tech1 = trimmed(request.technician1), tech2 = trimmed(request.technician2);
    if (tech1.empty() && tech2.empty()) tech1 = defaultTechnician(session, request.bay);

    const Settings de001 = readSettings(session, "de001", {"de1j7"});

    OpenedTable ap002(session, "ap002", "ofa_ap002");
    ap002->setOrder("AP002A");
    const std::string key = appointmentKey(company, request.date, request.bay, request.time);
    const auto missing = [&] {
        return ap002->eof() || !ap002->found() || ap002->isDeleted() ||
               trimmed(ap002->text("ap204")).empty() || trimmed(ap002->text("ap221")).empty();
    };
    ap002->seek(key);
    if (missing()) {
        out.kind = OrderOutcome::Kind::MissingData;
        out.message = kMissingDataMessage;
        return out;
    }
    const long long appointmentRow = ap002->recno();

    db::UnlockOnExit release(*ap002);  // after the unit has ended
    db::Session::Transaction unit(session);
    // Read again under the row's lock: a second user pressing the button at
    // the same time waits here and finds the appointment closed.
    ap002->go(appointmentRow);
    framework::marlock(*ap002);
    ap002->refresh();
    if (ap002->isDeleted() || ap002->padded("ap200") + ap002->date("ap201").toDtos() +
                                      rightAligned(ap002->integer("ap202"), 2) +
                                      ap002->padded("ap203") !=
                                  key) {
        out.kind = OrderOutcome::Kind::MissingData;
        out.message = kMissingDataMessage;
        return out;
    }
    if (ap002->logical("ap222")) {
        out.kind = OrderOutcome::Kind::AlreadyOrdered;
        out.message = kAlreadyOrderedMessage;
        return out;
    }
    if (missing()) {
        out.kind = OrderOutcome::Kind::MissingData;
        out.message = kMissingDataMessage;
        return out;
    }

    const std::string roNumber = get_ro_number(session, company);

    // The header, field by field; a later rule overwrites an earlier one.
    std::map<std::string, Value> h = orderHeaderDefaults(session, ctx);
    h["oe101"] = text(roNumber);
    // From the appointment.
    const std::pair<const char*, const char*> fromAppointment[] = {
        {"oe102", "ap201"}, {"oe103", "ap204"}, {"oe104", "ap205"}, {"oe105", "ap206"},
        {"oe106", "ap207"}, {"oe107", "ap208"}, {"oe114", "ap209"}, {"oe115", "ap210"},
        {"oe116", "ap211"}, {"oe119", "ap212"}, {"oe120", "ap213"}, {"oe121", "ap214"},
        {"oe122", "ap215"}, {"oe123", "ap216"}, {"oe148", "ap217"}, {"oe184", "ap223"},
        {"oe1h9", "ap224"}, {"oe1i1", "ap201"}, {"oe1i2", "ap202"}, {"oe1i3", "ap203"}};
    for (const auto& [to, from] : fromAppointment) h[to] = ap002->value(from);
    h["oe148"] = Value::memo(ap002->text("ap217"));
    const std::string stockOfAppointment = trimmed(ap002->text("ap223"));
    if (stockOfAppointment.empty()) h["oe184"] = text(request.stockLabel);
    const bool otherCompany = ap002->logical("ap224");
    const std::string customerNumber = ap002->text("ap221");
    // From the customer.
    fillFromCustomer(session, ctx, customerNumber, otherCompany, h);
    // A stock vehicle makes an internal order on that vehicle. The
    // customer's own stock number counts only while the vehicle is unsold.
    const std::string stockKey =
        !stockOfAppointment.empty() ? stockOfAppointment : trimmed(request.stockLabel);
    if (!stockKey.empty())
        fillFromStockVehicle(session, ctx, stockKey, stockOfAppointment.empty(), h);
    // The advisor whose user id is the user's, when exactly one is.
    if (const std::string advisor = userAdvisor(session, ctx); !advisor.empty())
        h["oe133"] = text(advisor);

    OpenedTable oe001(session, "oe001", "ofa_oe001");
    oe001->append(rowOf(oe001->structure(), h));
    const std::string orderType = trimmed(h["oe146"].asString());

    // Labour lines and their kits.
    const long long appointmentNumber = ap002->integer("ap220");
    const std::vector<OperationLine> lines =
        readOperationLines(session, company, appointmentNumber);
    OpenedTable oe002(session, "oe002", "ofa_oe002");
    OpenedTable oe003(session, "oe003", "ofa_oe003");
    OpenedTable op001(session, "op001", "ofa_op001");
    op001->setOrder("OP001A");
    OpenedTable op002(session, "op002", "ofa_op002");
    op002->setOrder("OP002A");
    const Decimal labourCost = de001.decimalOf("de1j7");
    for (const OperationLine& line : lines) {
        OpenedTable ap003(session, "ap003", "ofa_ap003");
        ap003->go(line.row);
        const std::string payType = trimmed(ap003->text("ap305"));
        std::map<std::string, Value> l = {{"oe200", text(company)},
                                          {"oe201", text(roNumber)},
                                          {"oe202", ap003->value("ap302")},
                                          {"oe203", ap003->value("ap303")},
                                          {"oe204", ap003->value("ap304")},
                                          {"oe217", text(payType)},
                                          {"oe205", ap003->value("ap306")},
                                          {"oe206", ap003->value("ap307")},
                                          {"oe207", ap003->value("ap308")},
                                          {"oe211", text(tech1)},
                                          {"oe212", text(tech2)},
                                          {"oe213", ap003->value("ap309")},
                                          {"oe208", ap003->value("ap306")},
                                          {"oe209", whole(0)},
                                          {"oe210", Value::logical(false)},
                                          {"oe215", whole(0)},
                                          {"oe216", whole(0)},
                                          {"oe218", whole(0)},
                                          {"oe214", number(labourCost)}};
        const std::string code = ap003->padded("ap303");
        if (optionOn(options, 147) && op001->seek(utf8::padRight(company, 5) + code) &&
            !op001->isDeleted()) {
            l["oe218"] = op001->value("op161");
            l["oe221"] = op001->value("op162");
        }
        oe002->append(rowOf(oe002->structure(), l));

        struct KitRow {
            std::string part;
            Decimal quantity, price;
            bool kitPrice;
        };
        std::vector<KitRow> kit;
        const std::string kitKey = utf8::padRight(company, 5) + utf8::padRight(code, 20);
        if (op002->seek(kitKey))
            for (; !op002->eof() && op002->padded("op200") + op002->padded("op201") == kitKey;
                 op002->skip())
                if (!op002->isDeleted())
                    kit.push_back({op002->text("op202"), op002->decimal("op203"),
                                   op002->decimal("op204"), op002->logical("op205")});
        long long partLine = 0;
        for (const KitRow& k : kit) {
            const PartPricing pricing = partPricing(session, ctx, k.part, orderType, payType,
                                                    k.kitPrice ? &k.price : nullptr);
            const std::string& description = pricing.description;
            const std::string& unit = pricing.unit;
            const Decimal& cost = pricing.cost;
            const Decimal& price = pricing.price;
            std::map<std::string, Value> p = {{"oe300", text(company)},
                                              {"oe301", text(roNumber)},
                                              {"oe302", ap003->value("ap302")},
                                              {"oe303", whole(++partLine)},
                                              {"oe304", text(k.part)},
                                              {"oe305", text(description)},
                                              {"oe306", text(unit)},
                                              {"oe307", number(k.quantity)},
                                              {"oe308", number(price)},
                                              {"oe309", number(price)},
                                              {"oe310", whole(0)},
                                              {"oe311", Value::logical(false)},
                                              {"oe312", whole(0)},
                                              {"oe313", whole(0)},
                                              {"oe314", number(cost)},
                                              {"oe315", whole(0)},
                                              {"oe316", whole(0)},
                                              {"oe317", Value::logical(false)},
                                              {"oe318", text("")},
                                              {"oe319", text("")}};
            oe003->append(rowOf(oe003->structure(), p));
        }
    }

    // The header carries the totals of the lines just written, as a saved
    // order does, so the internal copy and the tax rule see them.
    {
        RepairOrderStore store(session, company, Generation::current());
        if (store.find(roNumber)) {
            const RoLines stored = readStoredLines(session, store, roNumber);
            applyHeaderTotals(store.header(),
                              headerTotals(stored, store.header().text("oe146"),
                                           store.header().text("oe1i0"), Decimal{}));
        }
    }

    ap002->replace("ap222", true);
    unit.commit();
    out.kind = OrderOutcome::Kind::Created;
    out.number = roNumber;
    return out;
}

}  // namespace torq::service
