// The marketing customer list.
#include "marketing/le300.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "marketing/campaign_run.h"
#include "marketing/customer_search.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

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
    std::string key;
    std::vector<Value> values;  // in the list's order of fields
};

// A vehicle as the history's tag begins: its company and V.I.N., without
// their trailing blanks.
std::string vehicleKey(const Value& company, const Value& vin) {
    return std::string(utf8::trimRight(company.asString())) + '\x1f' +
           std::string(utf8::trimRight(vin.asString()));
}

// The row of a vehicle's history that a walk of HI001A over its rows
// meets last: the highest of STR(hi102,6).
struct LastContact {
    std::string sequence;  // STR(hi102,6); empty while none is read
    Value date;            // hi103
    Value event;           // hi106
};

// The last contact of each vehicle of `contacts`, read in one pass over the
// history (rows marked deleted as the session's setting has them), where a
// seek per vehicle would be a statement each. False when Cancel came.
bool readLastContacts(db::Session& session, std::unordered_map<std::string, LastContact>& contacts,
                      framework::RunProgress* progress) {
    if (contacts.empty()) return true;
    if (progress) progress->begin(QStringLiteral("History rows read"), 0);
    return readInRecordOrder(
        session, kHistoryTable,
        [](db::Query& q) {
            q.select("hi100").select("hi101").select("hi102").select("hi103").select("hi106");
        },
        [&contacts](const std::vector<Value>& row) {
            const auto found = contacts.find(vehicleKey(row[1], row[2]));
            if (found == contacts.end()) return;
            std::string sequence = std::to_string(row[3].asDecimal().scaled(0));
            if (sequence.size() < 6) sequence.insert(0, 6 - sequence.size(), ' ');
            LastContact& last = found->second;
            if (!last.sequence.empty() && sequence <= last.sequence) return;
            last = {std::move(sequence), row[4], row[5]};
        },
        progress);
}

}  // namespace

std::string le300Title(const std::string& kinds) {
    if (kinds == "SALES") return "ALL SALES CUSTOMERS";
    if (kinds == "SERVICE") return "ALL SERVICE CUSTOMERS";
    if (kinds == "PARTS") return "ALL PARTS CUSTOMERS";
    if (kinds == "SALES-SERVICE") return "ALL SALES and SERVICE CUSTOMERS";
    if (kinds == "SALES-PARTS") return "ALL SALES and PARTS CUSTOMERS";
    if (kinds == "SERVICE-PARTS") return "ALL SERVICE and PARTS CUSTOMERS";
    return "ALL SALES, SERVICE and PARTS CUSTOMERS";
}

QString CustomerList::message() const {
    return rows > 0 ? QStringLiteral("%1 record(s) match the specified conditions!").arg(rows)
                    : QStringLiteral("No records match the specified conditions! Filter not set.");
}

void closeCustomerList(db::Session& session) {
    for (const char* alias : {kCustomerList, "header1"})
        if (session.isOpen(alias)) session.close(alias);
}

CustomerList le300(db::Session& session, const CustomerListRequest& r,
                   framework::RunProgress* progress) {
    CustomerList out;
    closeCustomerList(session);
    // Everything a row shows comes with the selection, read in one pass.
    enum : size_t {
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
    std::unordered_map<std::string, LastContact> contacts;
    for (const SelectedCustomer& s : selection.customers)
        contacts.emplace(vehicleKey(s.values[kCompany], s.values[kVin]), LastContact{});
    if (!readLastContacts(session, contacts, progress)) {
        out.cancelled = true;
        return out;
    }
    std::vector<Listed> listed;
    listed.reserve(selection.customers.size());
    for (const SelectedCustomer& s : selection.customers) {
        const std::vector<Value>& c = s.values;
        const auto text = [&c](size_t field) { return trimmed(c[field].asString()); };
        std::string name = text(kFirm);
        if (name.empty()) name = trimmed(text(kFirst) + " " + text(kInitial)) + " " + text(kLast);
        const size_t order = r.order == 2 ? kLast : r.order == 3 ? kPostal : kVin;
        std::string key = c[order].asString();
        if (r.order == 2) utf8::toUpper(key);
        Listed l{key + c[kVin].asString(),
                 {c[kVin], c[kNumber], Value::character(std::string(utf8::leftChars(name, 45))),
                  c[kStreet], c[kCity], c[kProvince], c[kPostal], c[kPhone]}};
        const LastContact& last = contacts.at(vehicleKey(c[kCompany], c[kVin]));
        if (!last.sequence.empty()) {
            l.values.push_back(last.date);
            l.values.push_back(last.event);
        }
        listed.push_back(std::move(l));
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.key < b.key; });
    out.rows = static_cast<long long>(listed.size());
    if (listed.empty()) return out;
    db::Cursor& rows = session.createCursor(kCustomerList, listDecl());
    std::vector<std::vector<Value>> values;
    values.reserve(listed.size());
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
