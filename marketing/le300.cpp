// The marketing customer list.
#include "marketing/le300.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "marketing/campaign_run.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

// le300 appends rows as bare values, so these columns must stay in the order in which it fills
// Listed::values. The eight customer columns come first and the two from the history last, which
// lets a customer without a contact simply end its row early.
db::TableDecl listDecl() {
    using F = db::FieldDecl;
    return db::TableDecl(kCustomerList,
                         {F::character("cu101", 17), F::character("cu1d9", 17),
                          F::character("name", 45), F::character("cu106", 45),
                          F::character("cu108", 20), F::character("cu109", 3),
                          F::character("cu111", 11), F::character("cu112", 17),
                          F::date("hi103"), F::character("hi106", 3)});
}

struct Listed {
    // The field of the chosen order followed by the VIN, so customers with the same last name or
    // postal code come out in VIN order.
    std::string key;
    std::vector<Value> values;  // in the list's order of fields
};

}  // namespace

std::string le300Title(const std::string& kinds) {
    if (kinds == "SALES") return "ALL SALES CUSTOMERS";
    if (kinds == "SERVICE") return "ALL SERVICE CUSTOMERS";
    if (kinds == "PARTS") return "ALL PARTS CUSTOMERS";
    if (kinds == "SALES-SERVICE") return "ALL SALES and SERVICE CUSTOMERS";
    if (kinds == "SALES-PARTS") return "ALL SALES and PARTS CUSTOMERS";
    if (kinds == "SERVICE-PARTS") return "ALL SERVICE and PARTS CUSTOMERS";
    // Also reached when the kinds stand in another order, such as "PARTS-SALES", because the tests
    // above compare the whole text exactly.
    return "ALL SALES, SERVICE and PARTS CUSTOMERS";
}

QString CustomerList::message() const {
    return rows > 0 ? QStringLiteral("%1 record(s) match the specified conditions!").arg(rows)
                    : QStringLiteral("No records match the specified conditions! Filter not set.");
}

void closeCustomerList(db::Session& session) {
    // Either cursor may be missing, before the first list or after an empty one, so each is closed
    // only when open.
    for (const char* alias : {kCustomerList, "header1"})
        if (session.isOpen(alias)) session.close(alias);
}

CustomerList le300(db::Session& session, const CustomerListRequest& r,
                   framework::RunProgress* progress) {
    CustomerList out;
    // Done before anything can end the run early, so a refused, cancelled or empty run never
    // leaves an earlier list open.
    closeCustomerList(session);
    // Everything a row shows comes with the selection, read in one pass.
    enum : size_t {
        // These positions index the values of a selected customer and must match the field names
        // passed to selectCustomers below: kVin is 0 for cu101, kCompany is 11 for cu100. A field
        // added to one list has to be added at the same place in the other.
        kVin,
        kNumber,
        kFirst,
        kInitial,
        kLast,
        kFirm,
        kStreet,
        kCity,
        kProvince,
        kPostal,
        kPhone,
        kCompany
    };
    const CustomerSelection selection =
        selectCustomers(session, r.company, savedSearch(session, r.search), r.condition, progress,
                        {"cu101", "cu1d9", "cu102", "cu103", "cu104", "cu105", "cu106", "cu108",
                         "cu109", "cu111", "cu112", "cu100"});
    if (!selection.read) {
        out.error = selection.error;
        return out;
    }
    if (selection.cancelled) {
        out.cancelled = true;
        return out;
    }
    // The vehicles' last contacts, in one pass over the history.
    const auto vehicle = [](const SelectedCustomer& s) {
        return shell::historyVehicle(s.values[kCompany].asString(), s.values[kVin].asString());
    };
    std::unordered_map<std::string, shell::LastEvent> contacts;
    // Customers sharing a vehicle share one entry, as emplace leaves an existing key alone. The
    // lookup with at() further down relies on every vehicle having been entered here.
    for (const SelectedCustomer& s : selection.customers)
        contacts.emplace(vehicle(s), shell::LastEvent{});
    if (progress) progress->begin(QStringLiteral("History rows read"), 0);
    if (!shell::readLastEvents(session, contacts, {"hi103", "hi106"}, progress)) {
        out.cancelled = true;
        return out;
    }
    std::vector<Listed> listed;
    listed.reserve(selection.customers.size());
    for (const SelectedCustomer& s : selection.customers) {
        const std::vector<Value>& c = s.values;
        const auto text = [&c](size_t field) { return trimmed(c[field].asString()); };
        std::string name = text(kFirm);
        // The inner trim drops the blank left by a missing initial: "ANN", "" and "LEE" give "ANN
        // LEE", not two blanks between them.
        if (name.empty()) name = trimmed(text(kFirst) + " " + text(kInitial)) + " " + text(kLast);
        // Any order other than 2 or 3 falls back to the VIN.
        const size_t order = r.order == 2 ? kLast : r.order == 3 ? kPostal : kVin;
        std::string key = c[order].asString();
        // Only the sort key is put in capitals; the name shown keeps its own case.
        if (r.order == 2) utf8::toUpper(key);
        Listed l{key + c[kVin].asString(),
                 {c[kVin], c[kNumber], Value::character(std::string(utf8::leftChars(name, 45))),
                  c[kStreet], c[kCity], c[kProvince], c[kPostal], c[kPhone]}};
        const shell::LastEvent& last = contacts.at(vehicle(s));
        // Without a contact the row keeps its eight customer values and has none for hi103 and
        // hi106.
        if (last.found) l.values.insert(l.values.end(), last.values.begin(), last.values.end());
        listed.push_back(std::move(l));
    }
    // Stable, so rows with equal keys keep the order in which the selection gave them.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.key < b.key; });
    out.rows = static_cast<long long>(listed.size());
    // Returns before any cursor is made, so both exist only when rows is above 0.
    if (listed.empty()) return out;
    db::Cursor& rows = session.createCursor(kCustomerList, listDecl());
    std::vector<std::vector<Value>> values;
    values.reserve(listed.size());
    // Moves the values out in sorted order; after this loop only the keys in listed are still of
    // use.
    for (Listed& l : listed) values.push_back(std::move(l.values));
    rows.appendRows(values);
    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 120), F::character("rpt101", 45)}));
    header.append({{"rpt100", Value::character(le300Title(r.kinds))},
                   {"rpt101", Value::character(trimmed(r.companyName))}});
    rows.goTop();
    return out;
}

}  // namespace torq::marketing
