// Where a list grid's rows come from: a source that reads them a window at a
// time in the list's order (the first rows, the rows after or before a row,
// the last rows), counts them and places a row among them when it can do so
// in one query. A table or work cursor is one source; a list built by a
// rule (a pick list, a look-up's result) is another, through the rule's
// windowed form. The grid's model keeps a window of rows from its source,
// never the whole list.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {

// One row of a list.
struct ListRow {
    // The row's own number, unique in the list (a record number for a
    // table); the grid finds a row again by it.
    long long id = 0;
    // The row's values, one per field of the source.
    std::vector<Value> values;
    // Where the source reads on from: the row's place in the list's order as
    // the source keeps it (its sort key, a walk's number). Only the source
    // reads it.
    std::vector<Value> key;
    bool deleted = false;
};

class RowSource {
  public:
    virtual ~RowSource();

    // The fields of the rows' values, in order.
    virtual const std::vector<db::FieldDecl>& fields() const = 0;
    // The field's position, or -1; names compare case-insensitively.
    int fieldIndex(std::string_view name) const;

    // Up to `n` rows after `row` in the list's order, nearest first; from
    // the first row when `row` is null. Fewer than `n`: the list ends there.
    virtual std::vector<ListRow> after(const ListRow* row, int n) = 0;
    // Up to `n` rows before `row`, nearest first; from the last row when
    // `row` is null. Fewer than `n`: the list begins there.
    virtual std::vector<ListRow> before(const ListRow* row, int n) = 0;
    // The number of rows, when one query can tell; nullopt when it cannot
    // (the grid then grows as the user reads on, and takes a count given
    // later through its setKnownCount).
    virtual std::optional<long long> count() = 0;
    // True when count() costs more than the first rows (a count over a
    // whole register): the grid then shows the first rows without it,
    // grows as the user reads on, and asks count() once the screen's
    // current event is done.
    virtual bool countsAfterShowing() const { return false; }
    // The number of rows before `row`; nullopt when that cannot be had in
    // one query.
    virtual std::optional<long long> position(const ListRow& row);
    // Up to `n` rows from the row at `first` (0 the first row) on, when the
    // source reaches a place in the list in one read (a list held in order
    // by place); nullopt when it cannot, and the grid walks there instead.
    virtual std::optional<std::vector<ListRow>> at(long long first, int n);
    // The row whose id is `id`, read again; nullopt when it is gone or the
    // source cannot find rows by id.
    virtual std::optional<ListRow> find(long long id);
    // Stores `value` in field `field` of `row` and gives the row as it is
    // then; false when the source refuses (the default: a read-only list).
    virtual bool write(ListRow& row, int field, const Value& value);
};

// A list held in memory, in its order: a short list, or a whole list a
// sort has put in order. Rows are found by their position in the vector,
// which their key holds; ids are the caller's.
class VectorRowSource : public RowSource {
  public:
    VectorRowSource(std::vector<db::FieldDecl> fields, std::vector<ListRow> rows);

    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override;
    std::vector<ListRow> before(const ListRow* row, int n) override;
    std::optional<long long> count() override;
    std::optional<long long> position(const ListRow& row) override;
    std::optional<std::vector<ListRow>> at(long long first, int n) override;
    std::optional<ListRow> find(long long id) override;
    // Writes go to the row in memory.
    bool write(ListRow& row, int field, const Value& value) override;

    const std::vector<ListRow>& rows() const { return rows_; }

  private:
    long long indexOf(const ListRow& row) const;
    std::vector<db::FieldDecl> fields_;
    std::vector<ListRow> rows_;
};

// The visible rows of a cursor in its order and filter: ids are record
// numbers, every field is a value, writes replace the field in the row.
// Reads put the cursor's pointer back where it was.
class CursorRowSource : public RowSource {
  public:
    explicit CursorRowSource(db::Cursor& cursor);

    const std::vector<db::FieldDecl>& fields() const override;
    std::vector<ListRow> after(const ListRow* row, int n) override;
    std::vector<ListRow> before(const ListRow* row, int n) override;
    // One count query (a walk when the filter is tested row by row).
    std::optional<long long> count() override;
    // One count query over the order's index.
    std::optional<long long> position(const ListRow& row) override;
    // The row at `first` found by one query over the order's index, then
    // read on from there.
    std::optional<std::vector<ListRow>> at(long long first, int n) override;
    // A row the deleted setting or the filter hides is not found.
    std::optional<ListRow> find(long long id) override;
    bool write(ListRow& row, int field, const Value& value) override;

    // Marks the row deleted or recalls it; false when the table refuses.
    bool toggleDeleted(ListRow& row);
    // Appends a blank row; its record number, or 0 when the table refuses.
    long long appendBlank();

    db::Cursor& cursor() const { return cursor_; }

  private:
    ListRow current() const;
    db::Cursor& cursor_;
};

}  // namespace torq::framework::ui
