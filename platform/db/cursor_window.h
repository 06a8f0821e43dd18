// A window of a list read straight off a cursor in its order: the rows a
// test passes, made into the list's rows, the cursor left where it stood.
// For lists whose rows each stand or fall on their own record; a list that
// looks up other tables a stretch at a time reads through its own walk.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/cursor_position.h"
#include "platform/db/db_error.h"

namespace torq::db {

// Up to `n` rows after (`step` +1) or before (-1) the record `from`, nearest
// first; a `from` of 0 starts at the first (the last) record. `passes(c)`
// says whether the record the cursor stands on is listed, `make(c)` makes
// its row. Fewer than `n`: the list ends there, or a record gone meanwhile
// (a pack) ended the window.
template <class Row, class Passes, class Make>
std::vector<Row> readCursorWindow(Cursor& c, long long from, int step, int n, Passes&& passes,
                                  Make&& make) {
    std::vector<Row> out;
    if (n <= 0) return out;
    CursorPosition back(c);
    try {
        if (from <= 0) {
            if (step > 0)
                c.goTop();
            else
                c.goBottom();
        } else {
            c.go(from);
            c.skip(step);
        }
        for (; !c.eof() && !c.bof() && int(out.size()) < n; c.skip(step))
            if (passes(c)) out.push_back(make(c));
    } catch (const DbError&) {
        // A row gone meanwhile ends the window here.
    }
    return out;
}

// The row of record `recno` when the list shows it, read as it stands.
template <class Row, class Passes, class Make>
std::optional<Row> listedRecord(Cursor& c, long long recno, Passes&& passes, Make&& make) {
    if (recno < 1) return std::nullopt;
    CursorPosition back(c);
    try {
        c.go(recno);
        if (c.eof() || !passes(c)) return std::nullopt;
        return make(c);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

// A list read a window at a time straight off `c` in its order: the
// records `passes` lists, each made into a row by `make`, each window read
// on from a record, so that its cost follows the rows it reads and not the
// size of the table. Reads put the cursor's pointer back. `c` must outlive
// the object.
template <class Row>
class CursorWindow {
  public:
    using Passes = std::function<bool(Cursor&)>;
    using Make = std::function<Row(const Cursor&)>;
    CursorWindow(Cursor& c, Passes passes, Make make)
        : c_(c), passes_(std::move(passes)), make_(std::move(make)) {}

    // Up to `n` listed rows after (before) the record `recno` in the
    // cursor's order, nearest first; 0: from the first (the last) row.
    // Fewer than `n`: the list ends there.
    std::vector<Row> after(long long recno, int n) {
        return readCursorWindow<Row>(c_, recno, +1, n, passes_, make_);
    }
    std::vector<Row> before(long long recno, int n) {
        return readCursorWindow<Row>(c_, recno, -1, n, passes_, make_);
    }
    // The row of record `recno` when the list shows it, read as it stands.
    std::optional<Row> listed(long long recno) {
        return listedRecord<Row>(c_, recno, passes_, make_);
    }

  private:
    Cursor& c_;
    Passes passes_;
    Make make_;
};

}  // namespace torq::db
