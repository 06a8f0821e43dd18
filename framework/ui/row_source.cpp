// Row sources: the rows in memory and the rows of a cursor.
#include "framework/ui/row_source.h"

#include <algorithm>

#include "platform/db/cursor.h"
#include "platform/db/cursor_position.h"
#include "platform/db/db_error.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/utf8.h"

namespace torq::framework::ui {

RowSource::~RowSource() = default;

int RowSource::fieldIndex(std::string_view name) const {
    const std::vector<db::FieldDecl>& all = fields();
    for (size_t i = 0; i < all.size(); ++i)
        if (utf8::equalsNoCase(all[i].name, name)) return int(i);
    return -1;
}

std::optional<long long> RowSource::position(const ListRow&) {
    return std::nullopt;
}

std::optional<std::vector<ListRow>> RowSource::at(long long, int) {
    return std::nullopt;
}

std::optional<ListRow> RowSource::find(long long) {
    return std::nullopt;
}

bool RowSource::write(ListRow&, int, const Value&) {
    return false;
}

// --- rows in memory ----------------------------------------------------------

VectorRowSource::VectorRowSource(std::vector<db::FieldDecl> fields, std::vector<ListRow> rows)
    : fields_(std::move(fields)), rows_(std::move(rows)) {
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].key = {Value::integer(static_cast<long long>(i))};
}

long long VectorRowSource::indexOf(const ListRow& row) const {
    if (row.key.size() == 1 && row.key[0].isNumber()) {
        const long long at = row.key[0].asDecimal().scaled(0);
        if (at >= 0 && at < static_cast<long long>(rows_.size()) && rows_[size_t(at)].id == row.id)
            return at;
    }
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == row.id) return static_cast<long long>(i);
    return -1;
}

std::vector<ListRow> VectorRowSource::after(const ListRow* row, int n) {
    std::vector<ListRow> out;
    long long from = 0;
    if (row) {
        const long long at = indexOf(*row);
        if (at < 0) return out;
        from = at + 1;
    }
    for (long long i = from; i < static_cast<long long>(rows_.size()) && int(out.size()) < n; ++i)
        out.push_back(rows_[size_t(i)]);
    return out;
}

std::vector<ListRow> VectorRowSource::before(const ListRow* row, int n) {
    std::vector<ListRow> out;
    long long from = static_cast<long long>(rows_.size()) - 1;
    if (row) {
        const long long at = indexOf(*row);
        if (at < 0) return out;
        from = at - 1;
    }
    for (long long i = from; i >= 0 && int(out.size()) < n; --i) out.push_back(rows_[size_t(i)]);
    return out;
}

std::optional<long long> VectorRowSource::count() {
    return static_cast<long long>(rows_.size());
}

std::optional<long long> VectorRowSource::position(const ListRow& row) {
    const long long at = indexOf(row);
    if (at < 0) return std::nullopt;
    return at;
}

std::optional<std::vector<ListRow>> VectorRowSource::at(long long first, int n) {
    std::vector<ListRow> out;
    for (long long i = std::max<long long>(first, 0);
         i < static_cast<long long>(rows_.size()) && int(out.size()) < n; ++i)
        out.push_back(rows_[size_t(i)]);
    return out;
}

std::optional<ListRow> VectorRowSource::find(long long id) {
    for (const ListRow& r : rows_)
        if (r.id == id) return r;
    return std::nullopt;
}

bool VectorRowSource::write(ListRow& row, int field, const Value& value) {
    const long long at = indexOf(row);
    if (at < 0 || field < 0 || field >= int(fields_.size())) return false;
    ListRow& stored = rows_[size_t(at)];
    if (stored.values.size() <= size_t(field)) stored.values.resize(size_t(field) + 1);
    stored.values[size_t(field)] = value;
    row = stored;
    return true;
}

// --- the rows of a cursor ------------------------------------------------------

CursorRowSource::CursorRowSource(db::Cursor& cursor) : cursor_(cursor) {}

const std::vector<db::FieldDecl>& CursorRowSource::fields() const {
    return cursor_.structure().fields;
}

ListRow CursorRowSource::current() const {
    ListRow row;
    row.id = cursor_.recno();
    row.values = cursor_.rowValues();
    row.deleted = cursor_.isDeleted();
    return row;
}

std::vector<ListRow> CursorRowSource::after(const ListRow* row, int n) {
    std::vector<ListRow> out;
    if (n <= 0) return out;
    db::CursorPosition guard(cursor_);
    try {
        if (row) {
            cursor_.go(row->id);
            cursor_.skip(1);
        } else {
            cursor_.goTop();
        }
        for (; !cursor_.eof() && int(out.size()) < n; cursor_.skip(1)) out.push_back(current());
    } catch (const db::DbError&) {
        // A row gone meanwhile (a pack) ends the window here.
    }
    return out;
}

std::vector<ListRow> CursorRowSource::before(const ListRow* row, int n) {
    std::vector<ListRow> out;
    if (n <= 0) return out;
    db::CursorPosition guard(cursor_);
    try {
        if (row) {
            cursor_.go(row->id);
            cursor_.skip(-1);
            if (cursor_.bof()) return out;
        } else {
            cursor_.goBottom();
            if (cursor_.eof()) return out;
        }
        while (int(out.size()) < n) {
            out.push_back(current());
            cursor_.skip(-1);
            if (cursor_.bof()) break;
        }
    } catch (const db::DbError&) {
    }
    return out;
}

std::optional<std::vector<ListRow>> CursorRowSource::at(long long first, int n) {
    db::CursorPosition guard(cursor_);
    try {
        const std::optional<long long> recno = db::recnoAt(cursor_, first);
        if (!recno) return std::nullopt;
        std::vector<ListRow> out;
        if (*recno == 0 || n <= 0) return out;
        cursor_.go(*recno);
        for (; !cursor_.eof() && int(out.size()) < n; cursor_.skip(1)) out.push_back(current());
        return out;
    } catch (const db::DbError&) {
        return std::vector<ListRow>{};
    }
}

std::optional<long long> CursorRowSource::count() {
    return cursor_.count();
}

std::optional<long long> CursorRowSource::position(const ListRow& row) {
    db::CursorPosition guard(cursor_);
    try {
        cursor_.go(row.id);
        return cursor_.position();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

namespace {

// Whether the cursor's current row is one of its visible rows: a row gone
// to by its number may be one the deleted setting or the filter hides.
bool visible(const db::Cursor& c) {
    if (c.eof()) return false;
    if (c.isDeleted() && c.session().settings().deleted) return false;
    const db::Condition& filter = c.filter();
    if (filter.empty()) return true;
    if (filter.predicate()) return filter.predicate()(c);
    const expr::Expression e =
        filter.parsed() ? *filter.parsed() : expr::Expression::parse(filter.text(), c.settings());
    return e.bind(c).test();
}

}  // namespace

std::optional<ListRow> CursorRowSource::find(long long id) {
    if (id < 1) return std::nullopt;
    db::CursorPosition guard(cursor_);
    try {
        cursor_.go(id);
        if (!visible(cursor_)) return std::nullopt;
        return current();
    } catch (const db::DbError&) {
        return std::nullopt;
    } catch (const expr::ExprError&) {
        return std::nullopt;
    }
}

bool CursorRowSource::write(ListRow& row, int field, const Value& value) {
    if (field < 0 || field >= int(fields().size())) return false;
    db::CursorPosition guard(cursor_);
    try {
        cursor_.go(row.id);
        cursor_.replace(fields()[size_t(field)].name, value);
        row = current();
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

bool CursorRowSource::toggleDeleted(ListRow& row) {
    db::CursorPosition guard(cursor_);
    try {
        cursor_.go(row.id);
        if (cursor_.isDeleted())
            cursor_.recall();
        else
            cursor_.markDeleted();
        row = current();
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

long long CursorRowSource::appendBlank() {
    db::CursorPosition guard(cursor_);
    try {
        cursor_.appendBlank();
        return cursor_.recno();
    } catch (const db::DbError&) {
        return 0;
    }
}

}  // namespace torq::framework::ui
