// Finding, creating and reading the deal rows.
#include "vehicles/deal_rows.h"

#include <optional>

#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

std::string dealKey(const std::string& company, const std::string& customer) {
    // Each part is padded first and then cut, so the customer number starts at position 5 however
    // short the company is: "12" and "A7" give "12", three blanks, "A7" and fifteen blanks. The
    // functions below split the key again at that position.
    return utf8::padRight(company, 5).substr(0, 5) + utf8::padRight(customer, 17).substr(0, 17);
}

namespace {

const char* dealTag(const std::string& table) {
    // Any name but "cu002" gets the tag of cu003, so callers must pass one of the two table names.
    return table == "cu002" ? "CU002A" : "CU003A";
}

// The row of one deal table, appended when missing.
long long ensureRow(db::Session& session, const std::string& table, const std::string& key,
                    const std::vector<std::string>& zeroed) {
    db::ScopedTable rows(session, table, "deal_" + table,
                         db::ScopedTable::Scope{dealTag(table), false, false, false});
    // Takes the first two characters and the last one of the table name; with "00" and "01" added
    // they name the key fields, such as cu200 and cu201 for cu002.
    const std::string prefix = table.substr(0, 2) + table.substr(4, 1);  // "cu2", "cu3"
    if (rows->seek(key)) return rows->recno();
    db::FieldValues values = {{prefix + "00", Value::character(key.substr(0, 5))},
                              {prefix + "01", Value::character(key.substr(5))}};
    for (const std::string& field : zeroed)
        if (rows->fieldIndex(field) >= 0)
            values.push_back({field, Value::numeric(Decimal::fromInt(0))});
    try {
        rows->append(values);
        return rows->recno();
    } catch (const db::DbError& e) {
        // Another user appended the row since the seek: take theirs.
        if (e.number() != db::err::kUniquenessViolated) throw;
    }
    // The append was refused, so the row should now be found. If it still is not, the uniqueness
    // error goes to the caller instead of the record number of no row.
    if (!rows->seek(key)) throw db::DbError(db::err::kUniquenessViolated, table);
    return rows->recno();
}

}  // namespace

DealRows ensureDealRecords(db::Session& session, const std::string& company,
                           const std::string& customer, DealRecords which,
                           const std::vector<std::string>& zeroed) {
    const std::string key = dealKey(company, customer);
    DealRows rows;
    // The enum values are bits: Both is 3 and holds 1 and 2, so both tests succeed for it.
    if (int(which) & int(DealRecords::Cu002)) rows.cu002 = ensureRow(session, "cu002", key, zeroed);
    if (int(which) & int(DealRecords::Cu003)) rows.cu003 = ensureRow(session, "cu003", key, zeroed);
    return rows;
}

void writeDealRecords(db::Session& session, const std::string& company,
                      const std::vector<DealRowValues>& rows) {
    if (rows.empty()) return;
    std::optional<db::Session::Transaction> own;
    // A unit of work is opened here just when the caller has none, and only that one is committed
    // at the end. An exception on the way leaves it uncommitted, so the rows of cu002 are not
    // committed without those of cu003.
    if (!session.inTransaction()) own.emplace(session);
    for (const std::string table : {"cu002", "cu003"}) {
        db::ScopedTable t(session, table, "deal_write_" + table,
                          db::ScopedTable::Scope{dealTag(table), false, false, false});
        const std::string prefix = table.substr(0, 2) + table.substr(4, 1);
        std::vector<Value> keys;
        // The keys stand in the order of the list, and the loop below relies on found[i] and
        // keys[i] belonging to rows[i].
        for (const DealRowValues& r : rows) keys.push_back(Value::character(dealKey(company, r.customer)));
        const std::vector<db::Cursor::KeyedRow> found = t->seekEach(keys, {});
        std::vector<std::pair<long long, db::FieldValues>> replaced;
        std::vector<std::vector<Value>> appended;
        const db::TableDecl& decl = t->structure();
        for (size_t i = 0; i < rows.size(); ++i) {
            const db::FieldValues& values = table == "cu002" ? rows[i].cu002 : rows[i].cu003;
            if (found[i].recno > 0) {
                // A row that exists and has no values to write for this table is left as it is; a
                // missing one is appended even then, with its key fields.
                if (!values.empty()) replaced.emplace_back(found[i].recno, values);
                continue;
            }
            const std::string key = keys[i].asString();
            std::vector<Value> row;
            // Rows are appended by position, so each starts with the empty value of every declared
            // field; the key fields and the given values are then put at their own positions.
            for (const db::FieldDecl& f : decl.fields) row.push_back(Value::empty(f.type));
            row[size_t(t->fieldIndex(prefix + "00"))] = Value::character(key.substr(0, 5));
            row[size_t(t->fieldIndex(prefix + "01"))] = Value::character(key.substr(5));
            for (const auto& [field, value] : values) {
                const int index = t->fieldIndex(field);
                // Thrown while the rows are still being gathered, before this table is written.
                if (index < 0) throw db::DbError(db::err::kFieldNotFound, table + "." + field);
                row[size_t(index)] = value;
            }
            appended.push_back(std::move(row));
        }
        // Replacements and appends are collected first and sent in one call each, which keeps the
        // number of statements small for a long list.
        if (!replaced.empty()) t->replaceEach(replaced);
        if (!appended.empty()) t->appendRows(appended);
    }
    if (own) own->commit();
}

db::FieldValues readDealRecord(db::Session& session, const std::string& table,
                               const std::string& company, const std::string& customer,
                               const std::vector<std::string>& fields) {
    db::ScopedTable rows(session, table, "deal_read_" + table,
                         db::ScopedTable::Scope{dealTag(table), false, false, false});
    // The result of the seek is not needed: after a miss the cursor stands on no row, and each
    // field then reads as its empty value.
    rows->seek(dealKey(company, customer));
    db::FieldValues out;
    for (const std::string& field : fields) out.push_back({field, rows->value(field)});
    return out;
}

}  // namespace torq::vehicles
