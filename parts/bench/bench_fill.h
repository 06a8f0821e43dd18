// What the parts benchmarks fill their tables with: rows appended in a few
// statements, each made from a row of empty values set by field name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::parts::bench {

using SetField = std::function<void(const char* field, Value value)>;

// Appends `count` rows to `table`; `fill(i, set)` sets row i's fields.
inline void appendMany(db::Session& session, const char* table, int count,
                       const std::function<void(int, const SetField&)>& fill) {
    const std::string alias = std::string("fill_") + table;
    db::Cursor& cursor = session.use(table, alias);
    const db::TableDecl& layout = cursor.structure();
    std::vector<Value> empty;
    for (const db::FieldDecl& f : layout.fields) empty.push_back(Value::empty(f.type));
    int next = 0;
    cursor.appendRows([&](std::vector<Value>& row) {
        if (next == count) return false;
        row = empty;
        fill(next++, [&](const char* field, Value v) {
            row[size_t(layout.fieldIndex(field))] = std::move(v);
        });
        return true;
    });
    session.close(alias);
}

// The benches' part number of part i: "P" and seven digits ("P0000042").
inline std::string partNumber(long long i) {
    std::string s = std::to_string(i);
    return "P" + std::string(s.size() < 7 ? 7 - s.size() : 0, '0') + s;
}

inline Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

inline Value text(const std::string& s) {
    return Value::character(s);
}

}  // namespace torq::parts::bench
