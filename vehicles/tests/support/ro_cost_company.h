// Test support for the vehicle cost lines: the vehicle company's catalogue
// with the counters and the payables tables, a context for the cost rules,
// and readers of the payable documents. Header only.
#pragma once

#include <memory>
#include <string>

#include "platform/testing/room_tables.h"
#include "shell/counters.h"
#include "vehicles/ro_costs.h"
#include "vehicles/tests/support/vehicle_company.h"

namespace torq::vehicles::testing {

inline std::shared_ptr<db::Catalogue> roCostCatalogue() {
    auto catalogue = vehicleCatalogue();
    shell::declareCounterTables(*catalogue);
    torq::testing::declareRoomTables(
        *catalogue, {torq::testing::RoomTables::Payables, torq::testing::RoomTables::Ledger});
    return catalogue;
}

// Fifty "1": every right, every option.
inline std::string allOn() {
    return std::string(200, '1');
}
// Every option on except those listed.
inline std::string allBut(std::initializer_list<int> off) {
    std::string s = allOn();
    for (int n : off) s[n - 1] = '0';
    return s;
}

inline RoCostContext roContext(const std::string& prefix = {}) {
    RoCostContext c;
    c.company = kCompany;
    c.prefix = prefix;
    c.country = "CAN";
    c.dealerType = "NV";
    c.userId = "CLERK";
    c.userOptions = allOn();
    c.companyOptions = allOn();
    c.today = Date::fromYmd(2026, 12, 28);
    return c;
}

// The first row of `table` in `tag` order whose key is `key`, as values;
// empty when none.
inline db::FieldValues rowByKey(db::Session& session, const std::string& table,
                                const std::string& tag, const std::string& key) {
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setDeleted(true);
    db::Cursor& c = session.use(table, "rocost_fixture_read");
    c.setOrder(tag);
    db::FieldValues values;
    if (c.seek(key))
        for (const auto& f : c.structure().fields) values.push_back({f.name, c.value(f.name)});
    session.close("rocost_fixture_read");
    return values;
}

inline Value field(const db::FieldValues& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) return v;
    return Value();
}

// A text field of a row without its trailing blanks.
inline std::string str(const db::FieldValues& row, const std::string& name) {
    std::string s = field(row, name).asString();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

inline long long countRows(db::Session& session, const std::string& table) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& c = session.use(table, "rocost_fixture_count");
    long long n = 0;
    c.scan([&](db::Cursor&) { ++n; });
    session.close("rocost_fixture_count");
    return n;
}

}  // namespace torq::vehicles::testing
