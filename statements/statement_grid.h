// The statement work grid a manufacturer statement is assembled in: five
// tables of one record per page (1 to 4), each holding the cells of twenty
// lines, columns a to j. The grid holds one statement at a time for the
// whole company database: a statement takes its five tables exclusively
// from the clearing until its last page is out, so that a second one is
// refused instead of clearing the first one's figures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ledger/table_hold.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::statements {

struct GridTable {
    const char* name;
    int firstLine;
    int lastLine;
};

// xx001a (lines 101-120), xx001b (121-140), xx001c (141-160), xx001d
// (161-180) and xx001e (181-199), the grid table numbers 1 to 5 in order.
const std::array<GridTable, 5>& gridTables();
inline constexpr char kLastGridColumn = 'j';
inline constexpr int kGridPages = 4;
// The cell field of a line and column: gridCell(104, 'a') is "xx104a".
std::string gridCell(int line, char column);

// Said to the user whose statement finds the grid taken.
inline constexpr const char* kGridInUseMessage =
    "A MANUFACTURER STATEMENT IS BEING PRODUCED BY ANOTHER USER; TRY AGAIN WHEN IT IS DONE.";

// The grid held for one statement in `session`; let go when the object
// goes (or its process ends).
class StatementGrid {
  public:
    explicit StatementGrid(db::Session& session);

    // Takes the five tables; false when another user or screen has one of
    // them open (a statement being produced): nothing is taken then.
    bool take();
    // Gives the tables back.
    void release();
    // Makes each table's missing page records (1 to 4, company `company`),
    // then sets every cell of every row not marked deleted to 0, every page
    // and company code the tables hold: one unit of work. The grid must be
    // taken.
    void clear(const std::string& company);
    // A taken table by its grid table number, 1 to 5.
    db::Cursor& table(int number) const;

  private:
    db::Session& session_;
    ledger::TableHold hold_;
};

}  // namespace torq::statements
