// The marketing customer list.
#include "marketing/le300.h"

#include <algorithm>
#include <vector>

#include "marketing/campaign_run.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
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
    db::FieldValues values;
};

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
    const CustomerSelection selection =
        selectCustomers(session, r.company, savedSearch(session, r.search), r.condition, progress);
    if (!selection.read) {
        out.error = selection.error;
        return out;
    }
    if (selection.cancelled) {
        out.cancelled = true;
        return out;
    }
    std::vector<Listed> listed;
    listed.reserve(selection.customers.size());
    {
        db::ScopedTable customers(session, "cu001", "le300_cu001", "CU001A");
        db::ScopedTable history(session, "hi001", "le300_hi001", "HI001A");
        for (const SelectedCustomer& s : selection.customers) {
            customers->go(s.recno);
            const db::Cursor& c = *customers;
            std::string name = trimmed(c.text("cu105"));
            if (name.empty())
                name = trimmed(trimmed(c.text("cu102")) + " " + trimmed(c.text("cu103"))) + " " +
                       trimmed(c.text("cu104"));
            std::string key = r.order == 2 ? c.padded("cu104") : r.order == 3 ? c.padded("cu111")
                                                                              : c.padded("cu101");
            if (r.order == 2) utf8::toUpper(key);
            Listed l{key + c.padded("cu101"),
                     {{"cu101", c.value("cu101")},
                      {"cu1d9", c.value("cu1d9")},
                      {"name", Value::character(std::string(utf8::leftChars(name, 45)))},
                      {"cu106", c.value("cu106")},
                      {"cu108", c.value("cu108")},
                      {"cu109", c.value("cu109")},
                      {"cu111", c.value("cu111")},
                      {"cu112", c.value("cu112")}}};
            // The vehicle's last contact, read on the history's tag.
            const std::string vehicle = c.padded("cu100") + c.padded("cu101");
            if (history->seek(vehicle)) {
                long long last = 0;
                for (; !history->eof() && history->padded("hi100") + history->padded("hi101") == vehicle;
                     history->skip())
                    last = history->recno();
                history->go(last);
                l.values.push_back({"hi103", history->value("hi103")});
                l.values.push_back({"hi106", history->value("hi106")});
            }
            listed.push_back(std::move(l));
        }
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.key < b.key; });
    out.rows = static_cast<long long>(listed.size());
    if (listed.empty()) return out;
    db::Cursor& rows = session.createCursor(kCustomerList, listDecl());
    for (const Listed& l : listed) rows.append(l.values);
    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 120), F::character("rpt101", 45)}));
    header.append({{"rpt100", Value::character(le300Title(r.kinds))},
                   {"rpt101", Value::character(trimmed(r.companyName))}});
    rows.goTop();
    return out;
}

}  // namespace torq::marketing
