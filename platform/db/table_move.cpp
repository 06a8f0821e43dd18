// The set-based move of rows between twin tables.
#include "platform/db/table_move.h"

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/table_state.h"

namespace torq::db {

long long moveRows(Cursor& from, Cursor& to, const Value& key) {
    Cursor::Impl& f = from.impl();
    Cursor::Impl& t = to.impl();
    for (Cursor::Impl* m : {&f, &t}) {
        m->requireWritable();
        m->requireExclusive();
    }
    if (from.hasPendingChanges()) throw DbError(err::kPendingChanges, from.alias());
    if (to.hasPendingChanges()) throw DbError(err::kPendingChanges, to.alias());
    if (f.conn != t.conn)
        throw DbError(err::kStorageError, "rows move only between tables of one database");
    const TableDecl& fd = f.table->decl();
    const TableDecl& td = t.table->decl();
    if (fd.fields.empty() || fd.fields.size() != td.fields.size())
        throw DbError(err::kDataTypeMismatch, from.alias() + " and " + to.alias());
    for (size_t i = 0; i < fd.fields.size(); ++i)
        if (fd.fields[i].type != td.fields[i].type || fd.fields[i].width != td.fields[i].width ||
            fd.fields[i].decimals != td.fields[i].decimals)
            throw DbError(err::kDataTypeMismatch, fd.fields[i].name + " and " + td.fields[i].name);
    storage::Cell cell;
    storage::toCell(fd.fields[0], key, cell);
    const bool text = storage::storedAsText(fd.fields[0]);

    std::string sourceColumns, targetColumns;
    for (size_t i = 0; i < fd.fields.size(); ++i) {
        sourceColumns += ", " + f.table->column(static_cast<int>(i));
        targetColumns += ", " + t.table->column(static_cast<int>(i));
    }
    const std::string order =
        (f.table->tags().empty() ? std::string() : f.table->tagColumnSql(0) + ", ") + "_recno";
    const std::string match = " WHERE " + f.table->column(0) + " = ? AND _deleted = 0";

    WriteUnit unit(*f.session, *f.conn);
    backend::Connection& c = *f.conn->connection;
    int64_t last = 0;
    {
        auto top = c.prepare("SELECT coalesce(max(_recno), 0) FROM " + t.table->sqlName());
        top->step();
        last = top->columnInt(0);
    }
    // Record numbers follow the table's last one, in the source's order.
    auto insert =
        c.prepare("INSERT INTO " + t.table->sqlName() + " (_recno, _deleted" + targetColumns +
                  ") SELECT ? + row_number() OVER (ORDER BY " + order + "), 0" + sourceColumns +
                  " FROM " + f.table->sqlName() + match + " ORDER BY " + order);
    insert->bindInt(1, last);
    if (text)
        insert->bindText(2, cell.s);
    else
        insert->bindInt(2, cell.i);
    insert->step();
    const long long moved = c.changes();
    auto remove = c.prepare("UPDATE " + f.table->sqlName() + " SET _deleted = 1" + match);
    if (text)
        remove->bindText(1, cell.s);
    else
        remove->bindInt(1, cell.i);
    remove->step();
    schema::fillKeysAfter(c, *t.table, last);
    unit.commit();
    f.afterRebuild();
    t.afterRebuild();
    return moved;
}

}  // namespace torq::db
