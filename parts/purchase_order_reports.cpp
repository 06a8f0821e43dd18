// The reports over the purchase orders.
#include "parts/purchase_order_reports.h"

#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {

namespace {

using F = db::FieldDecl;

constexpr long long kProgressStep = 64;

// First name and initial joined by a blank and trimmed, then a blank and
// the last name.
std::string joinedName(std::string_view first, std::string_view initial, std::string_view last) {
    std::string given = std::string(utf8::trim(first));
    const std::string_view middle = utf8::trim(initial);
    if (!middle.empty()) given += (given.empty() ? "" : " ") + std::string(middle);
    return given + " " + std::string(utf8::trim(last));
}

std::string cut60(std::string text) {
    return utf8::charCount(text) > 60 ? std::string(utf8::leftChars(text, 60)) : text;
}

// The columns the exception report and the register take from the order
// and from the line, in their order around the customer name.
const char* const kOrderColumns[] = {"po101", "po102", "po132"};
const char* const kLineColumns[] = {"po200", "po201", "po202", "po203", "po204",
                                    "po205", "po206", "po207", "po208", "po209", "po210"};
const char* const kLineTail[] = {"po211", "po212", "po213", "po214"};

db::TableDecl exceptionLayout(const db::Cursor& orders, const db::Cursor& lines) {
    db::TableDecl layout{"Exception_Report", {}};
    const auto copy = [&](const db::Cursor& from, const char* name) {
        const db::TableDecl& s = from.structure();
        layout.fields.push_back(s.fields[size_t(s.fieldIndex(name))]);
        layout.fields.back().since = 1;
    };
    for (const char* f : kOrderColumns) copy(orders, f);
    for (const char* f : kLineColumns) copy(lines, f);
    layout.fields.push_back(F::character("po210x", 60));
    for (const char* f : kLineTail) copy(lines, f);
    return layout;
}

}  // namespace

const std::vector<OrderType>& orderTypes() {
    static const std::vector<OrderType> types = {
        {"SO", "Stock Order"},     {"SB", "Stock Backorder"},     {"CO", "Customer Order"},
        {"CB", "Customer Backorder"}, {"EO", "Emergency Order"}, {"EB", "Emergency Backorder"},
        {"OO", "Other Order"},     {"OB", "Other Backorder"}};
    return types;
}

std::string orderLineCustomerName(const db::Cursor& order, std::string_view lineRepairOrder,
                                  db::Cursor& repairOrders, std::string_view company) {
    std::string name = std::string(utf8::trim(order.text("po139")));
    if (name.empty())
        name = joinedName(order.text("po136"), order.text("po137"), order.text("po138"));
    if (!utf8::trim(lineRepairOrder).empty()) {
        const std::string key = utf8::padRight(utf8::trimRight(company), kCompanyWidth) +
                                utf8::padRight(utf8::trimRight(lineRepairOrder), 7);
        repairOrders.setOrder("OE001A");
        if (repairOrders.seek(key) && repairOrders.padded("oe100") + repairOrders.padded("oe101") ==
                                          key) {
            name = std::string(utf8::trim(repairOrders.text("oe107")));
            if (name.empty())
                name = joinedName(repairOrders.text("oe104"), repairOrders.text("oe105"),
                                  repairOrders.text("oe106"));
        }
    }
    return cut60(std::move(name));
}

const char* exceptionCaption(OrderException kind) {
    switch ((int(kind) - 1) % 3) {
        case 0: return "Missing RO Number";
        case 1: return "Missing Vendor Product No.";
        default: return "Missing Product Cost";
    }
}

bool isHistory(OrderException kind) {
    return int(kind) > 3;
}

ReportRun part81(db::Session& session, const ExceptionRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    constexpr const char* kDetail = "Exception_Report";
    const int piece = (int(request.kind) - 1) % 3;  // 0 RO number, 1 product number, 2 cost
    const char* const layoutName = piece == 0 ? "PART81" : piece == 1 ? "PART82" : "PART83";
    const bool history = isHistory(request.kind);
    const std::string companyKey =
        utf8::padRight(utf8::trimRight(request.company), kCompanyWidth);
    const std::string statusKey = companyKey + (history ? "H" : " ");

    db::ScopedTable orderScan(session, "po001", "part81_po001", "PO001B");
    db::ScopedTable lineScan(session, "po002", "part81_po002", "PO002A");
    db::ScopedTable repairScan(session, "oe001", "part81_oe001", "OE001A");
    db::Cursor& orders = *orderScan;
    db::Cursor& lines = *lineScan;
    if (progress) {
        long long total = 0;
        session.setExact(true);  // whole texts, not prefixes
        db::Query(session)
            .from("po001")
            .where("po100", db::CompareOp::Equal, Value::character(companyKey))
            .where("po133", db::CompareOp::Equal, Value::character(history ? "H" : " "))
            .select(db::Aggregate::Count, "po101", "orders")
            .each([&](const std::vector<Value>& row) { total = row[0].asDecimal().scaled(0); });
        session.setExact(false);  // the seeks below find keys by their start
        progress->begin("Orders", total);
        if (progress->stopRequested()) return stoppedRun(kDetail, layoutName);
    }

    createHeader1(session, "EXCEPTION REPORT", request.heading, "", "", {60, 80, 50, 50});
    if (session.isOpen(kDetail)) session.close(kDetail);
    db::Cursor& detail = session.createCursor(kDetail, exceptionLayout(orders, lines));
    DetailRows listed(detail);
    long long rows = 0, done = 0;
    const auto stop = [&] {
        session.close(kDetail);
        session.close("header1");
        return stoppedRun(kDetail, layoutName);
    };
    if (orders.seek(statusKey))
        for (; !orders.eof() && orders.padded("po100") + orders.padded("po133") == statusKey;
             orders.skip()) {
            const std::string type = std::string(utf8::trimRight(orders.text("po132")));
            bool passes = true;
            if (piece == 0 && (type == "SO" || type == "SB")) passes = false;
            if (history) {
                const Date date = orders.date("po102");
                if (date.isEmpty() || date < request.from || date > request.to) passes = false;
            }
            const std::string orderKey = companyKey + orders.padded("po101");
            if (passes && lines.seek(orderKey))
                for (; !lines.eof() && lines.padded("po200") + lines.padded("po201") == orderKey;
                     lines.skip()) {
                    const bool missing =
                        piece == 0   ? utf8::trim(lines.text("po210")).empty()
                        : piece == 1 ? utf8::trim(lines.text("po213")).empty()
                                     : lines.decimal("po209").isZero();
                    if (!missing) continue;
                    std::vector<Value> row;
                    for (const char* f : kOrderColumns) row.push_back(orders.value(f));
                    for (const char* f : kLineColumns) row.push_back(lines.value(f));
                    row.push_back(Value::character(orderLineCustomerName(
                        orders, lines.text("po210"), *repairScan, request.company)));
                    for (const char* f : kLineTail) row.push_back(lines.value(f));
                    listed.add(std::move(row));
                    ++rows;
                }
            ++done;
            if (progress && done % kProgressStep == 0 && !progress->progressed(done)) return stop();
        }
    if (progress && !progress->progressed(done)) return stop();
    listed.flush();
    detail.goTop();
    session.select(kDetail);
    return {false, rows, kDetail, layoutName};
}

// --- the purchase-order register -------------------------------------------------

namespace {

const char* const kRegisterOrderColumns[] = {"po101", "po102", "po103", "po104", "po111",
                                             "po112", "po132", "po134", "po135", "po136",
                                             "po137", "po138", "po139", "po155", "po156"};

db::TableDecl registerLayout(const db::Cursor& orders, const db::Cursor& lines) {
    db::TableDecl layout{"PO_Register", {}};
    const auto copy = [&](const db::Cursor& from, const char* name) {
        const db::TableDecl& s = from.structure();
        layout.fields.push_back(s.fields[size_t(s.fieldIndex(name))]);
        layout.fields.back().since = 1;
    };
    for (const char* f : kRegisterOrderColumns) copy(orders, f);
    for (const char* f : kLineColumns) copy(lines, f);
    layout.fields.push_back(F::character("po210x", 60));
    for (const char* f : kLineTail) copy(lines, f);
    return layout;
}

}  // namespace

bool isOutstanding(std::string_view orderStatus, long long received, long long backOrdered) {
    if (utf8::trim(orderStatus) == "H") return false;
    return !(received != 0 && backOrdered == 0);
}

ReportRun part57(db::Session& session, const RegisterRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    constexpr const char* kDetail = "PO_Register";
    const char* const layoutName = request.sort == RegisterSort::Supplier     ? "PART57a"
                                   : request.sort == RegisterSort::PartNumber ? "PART57b"
                                                                              : "PART57";
    const std::string companyKey =
        utf8::padRight(utf8::trimRight(request.company), kCompanyWidth);
    const bool byPart = request.sort == RegisterSort::PartNumber;
    const char* const orderTag = request.sort == RegisterSort::Supplier ? "PO001C"
                                 : byPart                               ? "PO001A"
                                                                        : "PO001B";
    db::ScopedTable orderScan(session, "po001", "part57_po001", orderTag);
    db::ScopedTable lineScan(session, "po002", "part57_po002", byPart ? "PO002B" : "PO002A");
    db::ScopedTable repairScan(session, "oe001", "part57_oe001", "OE001A");
    db::Cursor& orders = *orderScan;
    db::Cursor& lines = *lineScan;

    const bool everyType = request.types.size() >= orderTypes().size();
    const auto typePasses = [&] {
        if (everyType) return true;
        const std::string_view type = utf8::trimRight(orders.text("po132"));
        for (const std::string& t : request.types)
            if (type == utf8::trimRight(t)) return true;
        return false;
    };
    const auto wanted = [&](const std::string& pick, std::string_view value) {
        return utf8::trimRight(pick) == "EXIT" || utf8::trimRight(pick) == utf8::trimRight(value);
    };

    if (progress) {
        long long total = 0;
        session.setExact(true);  // whole texts, not prefixes
        db::Query query(session);
        query.from(byPart ? "po002" : "po001")
            .where(byPart ? "po200" : "po100", db::CompareOp::Equal, Value::character(companyKey));
        if (!byPart) query.where("po133", db::CompareOp::Equal, Value::character(" "));
        query.select(db::Aggregate::Count, byPart ? "po201" : "po101", "n")
            .each([&](const std::vector<Value>& row) { total = row[0].asDecimal().scaled(0); });
        session.setExact(false);  // the seeks below find keys by their start
        progress->begin(byPart ? "Lines" : "Orders", total);
        if (progress->stopRequested()) return stoppedRun(kDetail, layoutName);
    }

    createHeader1(session, "PURCHASE ORDER REGISTER", request.heading, "", "", {60, 80, 50, 50});
    if (session.isOpen(kDetail)) session.close(kDetail);
    db::Cursor& detail = session.createCursor(kDetail, registerLayout(orders, lines));
    DetailRows listed(detail);
    long long rows = 0, done = 0;
    const auto listLine = [&] {
        if (!isOutstanding(orders.text("po133"), lines.decimal("po207").scaled(0),
                           lines.decimal("po208").scaled(0)))
            return;
        std::vector<Value> row;
        for (const char* f : kRegisterOrderColumns) row.push_back(orders.value(f));
        for (const char* f : kLineColumns) row.push_back(lines.value(f));
        row.push_back(Value::character(
            orderLineCustomerName(orders, lines.text("po210"), *repairScan, request.company)));
        for (const char* f : kLineTail) row.push_back(lines.value(f));
        listed.add(std::move(row));
        ++rows;
    };
    const auto stop = [&] {
        session.close(kDetail);
        session.close("header1");
        return stoppedRun(kDetail, layoutName);
    };
    const auto step = [&] {
        ++done;
        return !progress || done % kProgressStep != 0 || progress->progressed(done);
    };

    if (byPart) {
        if (lines.seek(companyKey))
            for (; !lines.eof() && lines.padded("po200") == companyKey; lines.skip()) {
                const std::string orderKey = companyKey + lines.padded("po201");
                session.setExact(true);
                const bool found = orders.seek(orderKey);
                session.setExact(false);
                if (found && typePasses() && wanted(request.partNumber, lines.text("po203")))
                    listLine();
                if (!step()) return stop();
            }
    } else {
        const std::string openKey = companyKey + " ";
        if (orders.seek(openKey))
            for (; !orders.eof() && orders.padded("po100") + orders.padded("po133") == openKey;
                 orders.skip()) {
                const bool supplierPasses = request.sort != RegisterSort::Supplier ||
                                            wanted(request.supplier, orders.text("po103"));
                const std::string orderKey = companyKey + orders.padded("po101");
                if (supplierPasses && typePasses() && lines.seek(orderKey))
                    for (; !lines.eof() &&
                           lines.padded("po200") + lines.padded("po201") == orderKey;
                         lines.skip())
                        listLine();
                if (!step()) return stop();
            }
    }
    if (progress && !progress->progressed(done)) return stop();
    listed.flush();
    detail.goTop();
    session.select(kDetail);
    return {false, rows, kDetail, layoutName};
}

}  // namespace torq::parts
