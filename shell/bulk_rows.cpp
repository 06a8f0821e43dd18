// The windowed read of a table in record order and rows by position.
#include "shell/bulk_rows.h"

#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::shell {

namespace {

// Rows a statement reads: enough that the statements cost little beside
// the rows, few enough that Cancel is seen often.
constexpr long long kWindow = 5000;

}  // namespace

bool readInRecordOrder(db::Session& session, const char* table,
                       const std::function<void(db::Query&)>& build,
                       const std::function<void(const std::vector<Value>&)>& row,
                       framework::RunProgress* progress, long long after) {
    long long seen = 0;
    for (;;) {
        db::Query q(session);
        q.from(table).whereRecordNumber(db::CompareOp::Greater, after).selectRecordNumber("recno");
        build(q);
        q.orderBy("recno").limit(kWindow);
        long long rows = 0;
        q.each([&](const std::vector<Value>& values) {
            ++rows;
            after = values[0].asDecimal().scaled(0);
            row(values);
        });
        seen += rows;
        if (progress && !progress->progressed(seen)) return false;
        if (rows < kWindow) return true;
    }
}

std::vector<Value> rowByPosition(const db::Cursor& table, const db::FieldValues& values) {
    const db::TableDecl& decl = table.structure();
    std::vector<Value> out;
    out.reserve(decl.fields.size());
    for (const db::FieldDecl& field : decl.fields) out.push_back(Value::empty(field.type));
    for (const auto& [name, value] : values) {
        const int at = decl.fieldIndex(name);
        if (at < 0) throw db::DbError(db::err::kFieldNotFound, name);
        out[size_t(at)] = value;
    }
    return out;
}

}  // namespace torq::shell
