// What the marketing benchmarks share: their rows appended to a table in
// one batch, each field the row does not name left empty.
#pragma once

#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::marketing::bench {

inline void appendRows(db::Session& s, const char* table,
                       const std::vector<db::FieldValues>& rows) {
    db::Cursor& c = s.use(table, "bench_rows");
    std::vector<std::vector<Value>> values;
    values.reserve(rows.size());
    for (const db::FieldValues& r : rows) {
        std::vector<Value> row;
        for (const db::FieldDecl& f : c.structure().fields) row.push_back(Value::empty(f.type));
        for (const auto& [field, value] : r) row[size_t(c.fieldIndex(field))] = value;
        values.push_back(std::move(row));
    }
    c.appendRows(values);
    s.close("bench_rows");
}

}  // namespace torq::marketing::bench
