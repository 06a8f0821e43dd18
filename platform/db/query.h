// The query builder: selects from one or more tables of a session (inner and
// left joins, conditions, grouping, aggregates, distinct, union, ordering)
// into a work cursor. Identifiers come only from the catalogue; every value
// is bound, never written into the SQL text. Rows marked deleted are left
// out of every table of the query while the session's DELETED is on (the
// default).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {

class Cursor;
class Session;

enum class Aggregate { None, Sum, Count, Min, Max, Avg };
enum class JoinKind { Inner, Left };
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// A query over the tables of one database (work cursors of the session
// included). Expressions are written in the expression language with
// `alias.field` references ("a.gl301", "UPPER(b.cu103)"); they are compiled
// to SQL with their literals bound. Values from users go in through the
// Value overloads only. Build errors (unknown table, alias, field, an
// expression that does not parse) throw DbError when the query runs
// (1, 13, 12, 10); an expression with no SQL form and no row-by-row
// fallback throws 2051.
class Query {
  public:
    explicit Query(Session& session);
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;

    // The first table of the query (a name as Location::resolve takes it,
    // or the alias of an open work cursor) under `alias` (empty: its name).
    Query& from(std::string_view table, std::string_view alias = {});
    // A further table joined on an expression over it and the tables before.
    Query& join(JoinKind kind, std::string_view table, std::string_view alias, std::string_view on);

    // Conditions, all of which must hold (AND). Expression conditions that
    // cannot be compiled are tested row by row when the query has one table
    // and no grouping, aggregate, distinct or union; otherwise they throw 2051.
    Query& where(std::string_view expression);
    // `field` compared with a value (text comparison ignores trailing blanks
    // and, with the session's EXACT off, Equal is a prefix test as `=`).
    Query& where(std::string_view field, CompareOp op, const Value& value);
    // `field` between two values, both included.
    Query& whereBetween(std::string_view field, const Value& low, const Value& high);
    // `field` equal to one of the values.
    Query& whereIn(std::string_view field, const std::vector<Value>& values);
    // The first table's record number compared with `recno`, for a list
    // that reads on from a row in record order.
    Query& whereRecordNumber(CompareOp op, long long recno);
    // A text field holding `text` (without its trailing blanks) anywhere,
    // case aside (both sides read as the language's UPPER gives them), for
    // a search as the user types. The text is bound as the pattern of a
    // LIKE with its %, _ and escape characters escaped, so it matches only
    // itself. An empty text holds in every row; a text with a NUL, which no
    // stored text holds, in none. A value that is not a text, or a field
    // that is not C or M, throws DbError 9 when the query runs.
    Query& whereContains(std::string_view field, const Value& text);
    // The same search answered from an index: the first table's rows whose
    // first field of the two-field tag `tag` (plain text fields, no FOR
    // condition) equals `first` and whose second field holds `text`
    // anywhere, case aside as above. Both tests read the tag's key alone,
    // so a row that fails them is never read. An empty text tests the first
    // field alone. Another kind of tag, or a value that is not a text,
    // throws DbError 9 when the query runs; an unknown tag 12.
    Query& whereKeyContains(std::string_view tag, const Value& first, const Value& text);

    // An output column: an expression, optionally aggregated, named `as`
    // (empty: the field's own name for a plain field, else "exp_<n>").
    // Without any select every field of the first table is taken.
    // Result types: a field keeps its declaration; SUM of N(w,d) is N(20,d);
    // COUNT is N(10); AVG of N(w,d) is N(20,d+2), exact, rounded half away
    // from zero; MIN and MAX keep the field's type.
    Query& select(std::string_view expression, std::string_view as = {});
    Query& select(Aggregate aggregate, std::string_view expression, std::string_view as);
    // An output column N(10) named `as` holding the record number of the
    // first table's row, for a caller that goes on to change the rows found.
    Query& selectRecordNumber(std::string_view as);

    Query& groupBy(std::string_view expression);
    // A condition on the groups over output column names ("total <> 0"
    // where total is a SUM column) and grouped fields.
    Query& having(std::string_view expression);
    Query& distinct(bool on = true);
    // Sort by an output column name or an expression.
    Query& orderBy(std::string_view columnOrExpression, bool descending = false);
    // Appends the rows of another query with the same output columns; `all`
    // keeps duplicates (UNION ALL), otherwise they are removed.
    Query& unionWith(Query other, bool all = false);
    // Only the first `rows` rows of the result, in its order (0: every
    // row): a window of a list read in one statement.
    Query& limit(long long rows);

    // Runs the query into a new work cursor of the session under `alias`
    // (replacing an open work cursor of that alias), selected, in the
    // query's order (record numbers follow it), positioned at the top.
    Cursor& into(std::string_view alias);
    // Runs the query into the open work cursor `target` in place of its rows
    // (its statements stay valid; its position is the caller's to set).
    // False, with nothing changed, when the query's columns are not the
    // cursor's fields or the cursor is not a work cursor of the query's
    // database.
    bool replaceRows(Cursor& target);
    // Runs the query and hands `row` each row's values in the query's order
    // (one per output column, as a work cursor would hold them) without
    // making a work cursor: for a caller that reads a long result once.
    // A condition with no SQL form throws DbError 2051.
    void each(const std::function<void(const std::vector<Value>&)>& row);
    // The SQL text the query compiles to (values as placeholders), for tests
    // and diagnostics.
    std::string sql() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::db
