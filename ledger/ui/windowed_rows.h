// An inquiry list read a window at a time from the rule that reads its rows
// by key (the customer and supplier inquiries' open items and history, a
// closed reconciliation's items): the grid asks for the rows after or
// before one it holds, the rule reads on from that row's place. A place is
// a few whole numbers (a record's place, a line's record number, a part of
// a row) the rule gives with each row and takes back. Also the read-only
// column such a list shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cgrid.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/row_source.h"

namespace torq::ledger::ui {

class WindowedRowSource : public framework::ui::RowSource {
  public:
    // One row as the rule reads it.
    struct Placed {
        long long id = 0;              // unique in the list: the grid finds the row again by it
        std::vector<Value> values;     // one per field
        std::vector<long long> place;  // where the rule reads on from
    };
    // Up to `n` rows after (or before) `place`, nearest first; from the
    // first (or last) row when `place` is null.
    using Read = std::function<std::vector<Placed>(const std::vector<long long>* place, int n)>;

    WindowedRowSource(std::vector<db::FieldDecl> fields, Read after, Read before,
                      std::function<long long()> count);

    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override;
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override;
    std::optional<long long> count() override { return count_(); }

    // Every row in order, read on a window after another (a sort's or a
    // test's whole list).
    std::vector<framework::ui::ListRow> all();

  private:
    static std::optional<std::vector<long long>> placeOf(const framework::ui::ListRow* row);
    static std::vector<framework::ui::ListRow> listRows(std::vector<Placed> rows);
    std::vector<db::FieldDecl> fields_;
    Read after_, before_;
    std::function<long long()> count_;
};

// Field `i` of a list row as text: as the rule made it with `exact` (a
// rebuild's rows), else without trailing blanks (a row as the grid shows it).
std::string rowText(const framework::ui::ListRow& row, size_t i, bool exact = false);

// A read-only list's column (framework/ui/grid_cells.h).
using framework::ui::readOnlyColumn;

}  // namespace torq::ledger::ui
