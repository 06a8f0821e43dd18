// The query builder: compiles sources, conditions, groups and outputs to one
// SELECT with bound parameters and runs it into a work cursor.
#include "platform/db/query.h"

#include <algorithm>
#include <optional>

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/session_impl.h"
#include "platform/db/sql_compiler.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

// Builder calls only store text and values; nothing is parsed or checked until sql, into, each or
// replaceRows compiles the query. compile() resolves the sources to table states on one
// connection, then builds the SELECT while appending values to one parameter vector, where a
// placeholder's number is the vector's size just after its value is added. orderClause must run
// after compile because it reads the compiled columns and goes on numbering in the same vector,
// and limitClause must too because it looks at the residual conditions. Those are conditions with
// no SQL form, which fill tests row by row while copying into a work table.
struct Source {
    std::string table;
    std::string alias;
    JoinKind kind = JoinKind::Inner;
    std::string on;
    std::shared_ptr<TableState> state;
};

// The kind decides what `field` and `values` hold. Compare, Contains and RecordNumber take one
// value, Between a low and a high, In any number, and KeyContains the first field's value and then
// the text sought. For KeyContains `field` is a tag name, and for RecordNumber it is empty. `op`
// counts only for Compare and RecordNumber.
struct ValueCondition {
    std::string field;
    enum Kind { Compare, Between, In, Contains, KeyContains, RecordNumber } kind = Compare;
    CompareOp op = CompareOp::Equal;
    std::vector<Value> values;
};

// With `recordNumber` set the aggregate and the expression are ignored. An empty `as` leaves the
// naming to outputColumn.
struct Output {
    Aggregate aggregate = Aggregate::None;
    std::string expression;
    std::string as;
    bool recordNumber = false;
};

// One compiled output column.
struct Column {
    // Says how the value of `sql` is stored and read back: into makes a work table field from it,
    // and each converts the result by it.
    FieldDecl decl;
    // The bare expression without its AS name, so that HAVING can repeat it in place of the
    // output's name.
    std::string sql;
};

// Parse failures leave as DbError with the whole text in front, so callers of the builder meet one
// exception type and can tell which of several expressions was wrong.
expr::Expression parseText(const std::string& text, const ValueSettings& settings) {
    try {
        return expr::Expression::parse(text, settings);
    } catch (const expr::ExprError& e) {
        throw DbError(err::kSyntaxError, text + ": " + e.what());
    }
}

// The escape character of the LIKE patterns the builder makes.
constexpr char kLikeEscape = '\\';

// `text` as a LIKE pattern that matches it anywhere: its wildcards and
// escape characters escaped, between two %.
std::string containsPattern(std::string_view text) {
    // For example, 50%_a becomes %50\%\_a%, which finds the literal characters 50%_a and nothing
    // looser. The pattern works only in a LIKE that names the same escape character.
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == kLikeEscape) pattern += kLikeEscape;
        pattern += c;
    }
    return pattern + "%";
}

// Gives the digits as SQL text, so 3 yields 1000. `n` is used as a character count and must not be
// negative.
std::string pow10(int n) {
    std::string s = "1";
    s.append(n, '0');
    return s;
}

}  // namespace

// Holds what the builder calls collected and, below that, what the last compile made of it.
// Compiling again rebuilds the connection, columns, residual conditions and SELECT text, so one
// query can be run more than once.
struct Query::Impl {
    Session* session = nullptr;
    // The first element is the main table: record numbers, key searches, the default output list
    // and row by row tests all refer to it.
    std::vector<Source> sources;
    std::vector<std::string> wheres;
    std::vector<ValueCondition> valueConditions;
    std::vector<Output> outputs;
    std::vector<std::string> groups;
    std::vector<std::string> havings;
    bool distinct = false;
    std::vector<std::pair<std::string, bool>> orders;
    // The flag is true for UNION ALL and false for a UNION that drops duplicate rows.
    std::vector<std::pair<std::unique_ptr<Impl>, bool>> unions;
    // Zero means no limit.
    long long limit = 0;

    // Compiled state.
    ConnState* conn = nullptr;
    std::vector<Column> columns;
    std::vector<storage::Key> params;
    // Parsed conditions that found no SQL form. compileCondition adds them and fill tests them;
    // when there are any, LIMIT stays out of the SQL, since it would count rows that the tests
    // later reject.
    std::vector<std::unique_ptr<expr::Expression>> residual;
    std::string select;  // without ORDER BY

    Session::Impl& s() const { return session->impl(); }
    // `joining`: the source whose ON condition is compiled, whose columns
    // are those of a row there, never the NULLs of a row not found.
    sql::Context context(const std::vector<Column>* outputs,
                         const Source* joining = nullptr) const;
    void checkFields(const expr::Node& node, const sql::Context& context) const;
    void resolveSources();
    void compile(std::vector<storage::Key>& params, bool allowResidual);
    std::string compileCondition(const std::string& text, const sql::Context& ctx,
                                 std::vector<storage::Key>& params, bool allowResidual);
    std::string keyContains(const ValueCondition& c, std::vector<storage::Key>& out) const;
    std::string valueCondition(const ValueCondition& c, const sql::Context& ctx,
                               std::vector<storage::Key>& params) const;
    Column outputColumn(const Output& o, int n, const sql::Context& ctx,
                        std::vector<storage::Key>& params) const;
    std::string orderClause(const sql::Context& ctx, std::vector<storage::Key>& params) const;
    // " LIMIT n" when the whole result is limited in SQL: no condition is
    // tested row by row (fill stops at the limit then).
    std::string limitClause() const {
        return limit > 0 && residual.empty() ? " LIMIT " + std::to_string(limit) : std::string();
    }
    bool grouped() const;
    void fill(TableState& target, const std::vector<storage::Key>& params,
              const std::string& order);
};

// An open work cursor of the given name wins over a stored table; any other name, including one
// under which an ordinary cursor is open, goes through the session's location. The connection
// starts from null each time, so a later compile follows cursors that were closed or remade in
// between.
void Query::Impl::resolveSources() {
    if (sources.empty()) throw DbError(err::kQueryNotSupported, "no table to select from");
    conn = nullptr;
    for (Source& src : sources) {
        ConnState* here = nullptr;
        Cursor* work = s().find(src.table);
        if (work && work->isWorkCursor()) {
            src.state = work->impl().table;
            here = work->impl().conn;
        } else {
            TableRef ref = s().location.resolve(src.table);
            here = &s().connection(ref.database);
            src.state = s().tableState(*here, ref.table);
        }
        // One SELECT runs on one connection, so every source has to sit on the same one, work
        // cursors included.
        if (conn && conn != here)
            throw DbError(err::kQueryNotSupported, "tables of different databases: " + src.table);
        conn = here;
    }
}

// Builds the name lookup that the SQL compiler calls for each field. The lookup keeps pointers to
// this query, to the outputs and to the joining source, so the context must not outlive them or be
// used after the sources change.
sql::Context Query::Impl::context(const std::vector<Column>* outputsSeen,
                                  const Source* joining) const {
    sql::Context ctx;
    ctx.exact = s().settings.exact;
    const backend::Backend& backend = conn->database->backend();
    ctx.field = [this, outputsSeen, joining, &backend](const std::string& alias,
                                                       const std::string& name, std::string& out,
                                                       FieldDecl& decl) {
        // Only HAVING passes outputs. A name without an alias is then tried among them first and
        // stands for the output's expression, so a condition on an output named total reads as one
        // on its sum.
        if (alias.empty() && outputsSeen) {
            for (const Column& c : *outputsSeen)
                if (utf8::equalsNoCase(c.decl.name, name)) {
                    out = c.sql;
                    decl = c.decl;
                    return true;
                }
        }
        const Source* found = nullptr;
        int field = -1;
        for (const Source& src : sources) {
            if (!alias.empty() && !utf8::equalsNoCase(src.alias, alias)) continue;
            int f = src.state->decl().fieldIndex(name);
            if (f < 0) continue;
            // A name that two sources share counts as not found, and the caller reports it as an
            // unknown field. Writing the alias settles it, because sources with another alias are
            // skipped before this test.
            if (found) return false;  // ambiguous without an alias
            found = &src;
            field = f;
        }
        if (!found) return false;
        decl = found->state->decl().fields[field];
        out = backend.quote(found->alias) + "." + found->state->column(field);
        // A row a left join did not find reads as empty fields; its own ON
        // condition compares the bare column, which an index can answer.
        if (found->kind == JoinKind::Left && &sources.front() != found && found != joining)
            out = "coalesce(" + out + ", " + storage::emptyLiteral(decl) + ")";
        return true;
    };
    return ctx;
}

// Walks the whole expression before it is compiled, so an unknown or ambiguous field is reported
// by name. Without this pass it could be taken for an expression that merely has no SQL form, and
// end up as a residual condition or a less exact error.
void Query::Impl::checkFields(const expr::Node& node, const sql::Context& ctx) const {
    if (node.kind == expr::NodeKind::Field) {
        std::string column;
        FieldDecl decl;
        if (!ctx.field(node.alias, node.name, column, decl))
            throw DbError(err::kFieldNotFound,
                          (node.alias.empty() ? "" : node.alias + ".") + node.name);
    }
    for (const auto& arg : node.args) checkFields(*arg, ctx);
}

// Returns the SQL of one condition, or an empty string when it was put aside in `residual`.
// Callers that pass false for `allowResidual` join the result straight into ON or HAVING and get
// an exception instead of the empty string.
std::string Query::Impl::compileCondition(const std::string& text, const sql::Context& ctx,
                                          std::vector<storage::Key>& out, bool allowResidual) {
    auto e = std::make_unique<expr::Expression>(parseText(text, s().valueSettings));
    checkFields(e->root(), ctx);
    std::string sql;
    if (sql::compileCondition(e->root(), ctx, sql, out)) return sql;
    if (!allowResidual) throw DbError(err::kQueryNotSupported, text);
    // The parsed expression is kept, not the text, so fill can bind it without parsing it again.
    residual.push_back(std::move(e));
    return {};
}

// Turns one stored condition into a parenthesised SQL test and appends its values to `out`. The
// value types are checked here against the field's declaration, so a mismatch surfaces when the
// query is run and not when the condition is added.
std::string Query::Impl::valueCondition(const ValueCondition& c, const sql::Context& ctx,
                                        std::vector<storage::Key>& out) const {
    if (c.kind == ValueCondition::KeyContains) return keyContains(c, out);
    if (c.kind == ValueCondition::RecordNumber) {
        // Indexed by the numeric value of CompareOp, so the order here and in the same array below
        // must follow the order of that enum.
        static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
        storage::Key key;
        key.kind = storage::Key::Int;
        key.i = c.values.front().asDecimal().scaled(0);
        out.push_back(key);
        return "(" + conn->database->backend().quote(sources[0].alias) + "._recno " +
               ops[static_cast<int>(c.op)] + " ?" + std::to_string(out.size()) + ")";
    }
    // The name goes through the expression parser so that a field may carry an alias. Anything
    // that parses to more than a single field is refused.
    expr::Expression e = parseText(c.field, s().valueSettings);
    if (e.root().kind != expr::NodeKind::Field)
        throw DbError(err::kSyntaxError, c.field + ": not a field");
    std::string column;
    FieldDecl decl;
    if (!ctx.field(e.root().alias, e.root().name, column, decl))
        throw DbError(err::kFieldNotFound, c.field);
    // Compares the column with one value and numbers its own parameter. A text column takes text
    // and a numeric one takes a number; other types need a value of their own type, except that a
    // datetime column also accepts a date.
    auto compareOne = [&](CompareOp op, const Value& v) -> std::string {
        bool text = storage::isText(decl.type);
        bool number = decl.type == Type::Numeric || decl.type == Type::Integer;
        if ((text && !v.isText()) || (number && !v.isNumber()) ||
            (!text && !number && v.type() != decl.type &&
             !(decl.type == Type::DateTime && v.type() == Type::Date)))
            throw DbError(err::kDataTypeMismatch, c.field);
        static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
        if (text) {
            sql::Fragment field;
            // Character fields are marked as trimmed and the value loses its trailing blanks, so
            // padding does not decide the comparison. Whether a shorter value matches the start of
            // the field is left to compareTexts through the exact setting.
            field.type = sql::SqlType::Text;
            field.sql = column;
            field.trimmed = decl.type == Type::Character;
            return sql::compareTexts(ops[static_cast<int>(op)], field,
                                     sql::textValue(std::string(storage::rtrim(v.asString())), out),
                                     ctx.exact, out);
        }
        // Wide numbers are held as text, so they must leave here, before the integer comparison
        // and its multiplication below.
        if (storage::isWide(decl))
            return sql::compareWide(ops[static_cast<int>(op)], column, decl.decimals, v.asDecimal(),
                                    out);
        storage::Key key;
        std::string left = column;
        if (number) {
            // Compare at the finer of the two scales so nothing is rounded.
            int fieldScale = decl.type == Type::Numeric ? decl.decimals : 0;
            // A field with 2 decimals holds 12.50 as 1250. Compared with 12.505 the scale becomes
            // 3, the parameter 12505 and the left side (column * 10), here 12500, so the two
            // differ as they should. Compared with 12.5 the scale stays 2, the parameter is 1250
            // and the column stays bare.
            Decimal d = v.asDecimal();
            int scale = std::max(fieldScale, d.scale());
            key.kind = storage::Key::Int;
            key.i = d.scaled(scale);
            if (scale > fieldScale) left = "(" + column + " * " + pow10(scale - fieldScale) + ")";
        } else if (decl.type == Type::DateTime && v.type() == Type::Date) {
            key.kind = storage::Key::Int;
            // A date stands for the start of its day, so a datetime at 08:00 on that day is
            // greater than the date, not equal to it. An empty date becomes 0.
            key.i = v.asDate().isEmpty() ? 0 : DateTime(v.asDate(), 0).seconds();
        } else {
            sql::valueParam(decl, v, key);
        }
        // The value is added first and the size read afterwards, which makes the first parameter
        // ?1. Reading the size before adding would point at the previous value.
        out.push_back(key);
        std::string p = "?" + std::to_string(out.size());
        return "(" + left + " " + ops[static_cast<int>(op)] + " " + p + ")";
    };
    // A character field that is the whole key of a tag without a FOR
    // condition, or the first field of such a key: the equality also reads
    // as a range of the tag's keys (the key is the field without trailing
    // blanks, or begins with the field padded to its width), so the tag's
    // index finds the rows and the comparison itself then holds exactly as
    // written.
    auto throughTag = [&](const Value& v) -> std::string {
        // An empty result means that no tag helps. A value of the wrong type also ends here
        // without an error, because compareOne runs next and reports it.
        if (decl.type != Type::Character || !v.isText()) return {};
        const backend::Backend& backend = conn->database->backend();
        for (const Source& src : sources) {
            if (!e.root().alias.empty() && !utf8::equalsNoCase(src.alias, e.root().alias)) continue;
            int f = src.state->decl().fieldIndex(e.root().name);
            // The column text must be the bare column of this source. A left joined field comes
            // wrapped in coalesce and fails the test, which matters: a row not found has a NULL
            // key and would fall out of the range, although its empty field may equal the value.
            if (f < 0 || column != backend.quote(src.alias) + "." + src.state->column(f)) continue;
            const auto& tags = src.state->tags();
            for (const auto& plan : tags) {
                // A tag with a FOR condition holds no key for the rows it leaves out, so a range
                // on it would lose rows that satisfy the comparison. The field must also be the
                // first part of the key, as only the start of a key can be ranged.
                if (!plan->plain || plan->filter || plan->kind != storage::Key::Text ||
                    plan->parts.empty() || plan->parts[0] != f)
                    continue;
                std::string key = backend.quote(src.alias) + "." + backend.quote(plan->column);
                storage::Key low;
                low.kind = storage::Key::Text;
                low.s.assign(storage::rtrim(v.asString()));
                if (plan->parts.size() > 1) {
                    const std::optional<std::string> next = utf8::nextPrefix(low.s);
                    // An empty value gives no useful prefix, and one longer than the first field
                    // would run on into the second field's part of the key. Either way this tag is
                    // passed over and the plain comparison does the work alone.
                    if (low.s.empty() || !next ||
                        static_cast<int>(storage::charCount(low.s)) > plan->partWidths[0])
                        continue;
                    storage::Key high = low;
                    high.s = *next;
                    // For the value AB and a first field of width 5, the range holds keys that
                    // begin with AB followed by blanks, but also those of ABC. The comparison that
                    // is added to the range removes the latter.
                    out.push_back(low);
                    std::string sql = key + " >= ?" + std::to_string(out.size());
                    out.push_back(high);
                    return sql + " AND " + key + " < ?" + std::to_string(out.size());
                }
                // Here the key is the whole field without trailing blanks, so with EXACT on one
                // key value is enough. With it off, longer fields that begin with the value match
                // as well and a range is needed.
                if (ctx.exact) {
                    out.push_back(low);
                    return key + " = ?" + std::to_string(out.size());
                }
                storage::Key high = low;
                high.s += "\xF4\x8F\xBF\xBF";  // above every text with the prefix
                out.push_back(low);
                std::string sql = key + " >= ?" + std::to_string(out.size());
                out.push_back(high);
                return sql + " AND " + key + " < ?" + std::to_string(out.size());
            }
        }
        return {};
    };
    // RecordNumber and KeyContains have returned above, so the four remaining kinds are all
    // handled here.
    switch (c.kind) {
        case ValueCondition::Compare:
            if (c.op == CompareOp::Equal) {
                // The range only narrows the rows to look at; the comparison is still written out
                // in full and decides. The values of an In list do not take this path, as they are
                // compared directly.
                std::string range = throughTag(c.values[0]);
                if (!range.empty())
                    return "(" + range + " AND " + compareOne(c.op, c.values[0]) + ")";
            }
            return compareOne(c.op, c.values[0]);
        case ValueCondition::Between:
            // Both ends are included. C++ does not fix which of the two calls runs first, but each
            // one numbers the parameter it adds itself, so the text is right in either order.
            return "(" + compareOne(CompareOp::GreaterEqual, c.values[0]) + " AND " +
                   compareOne(CompareOp::LessEqual, c.values[1]) + ")";
        case ValueCondition::Contains: {
            const Value& v = c.values[0];
            if (!storage::isText(decl.type) || !v.isText())
                throw DbError(err::kDataTypeMismatch, c.field);
            const std::string_view needle = storage::rtrim(v.asString());
            // Blanks at the end of the text are dropped first, so a text of blanks alone counts as
            // empty and holds for every row.
            if (needle.empty()) return "(1 = 1)";
            if (needle.find('\0') != std::string_view::npos) return "(1 = 0)";
            storage::Key pattern;
            pattern.kind = storage::Key::Text;
            pattern.s = containsPattern(needle);
            out.push_back(std::move(pattern));
            const std::string p = "?" + std::to_string(out.size());
            // LIKE alone ignores the case of ASCII letters on some backends
            // and not on others: both sides go through the same case mapping.
            return "(torq_upper(" + column + ") LIKE torq_upper(" + p + ") ESCAPE '" +
                   kLikeEscape + "')";
        }
        case ValueCondition::In: {
            // No value can match an empty list. The constant also avoids an empty pair of
            // parentheses, which is not valid SQL.
            if (c.values.empty()) return "(1 = 0)";
            std::string sql = "(";
            for (size_t i = 0; i < c.values.size(); ++i)
                sql += (i ? " OR " : "") + compareOne(CompareOp::Equal, c.values[i]);
            return sql + ")";
        }
    }
    return "(1 = 1)";
}

// Finds rows of the main table whose first key field equals one value and whose remaining key
// holds a text, ignoring case. The tag must be plain, unfiltered and made of exactly two fields,
// because the position where the second one starts is worked out from the first one's width.
std::string Query::Impl::keyContains(const ValueCondition& c,
                                     std::vector<storage::Key>& out) const {
    const Source& src = sources[0];
    const TagPlan* plan = nullptr;
    for (const auto& t : src.state->tags())
        if (utf8::equalsNoCase(t->decl.name, c.field)) plan = t.get();
    if (!plan) throw DbError(err::kFieldNotFound, c.field);
    const Value& first = c.values[0];
    const Value& text = c.values[1];
    if (!plan->plain || plan->filter || plan->kind != storage::Key::Text ||
        plan->parts.size() != 2 || !first.isText() || !text.isText())
        throw DbError(err::kDataTypeMismatch, c.field);
    const backend::Backend& backend = conn->database->backend();
    const std::string_view needle = storage::rtrim(text.asString());
    if (needle.find('\0') != std::string_view::npos) return "(1 = 0)";
    const std::string_view lead = storage::rtrim(first.asString());
    const size_t width = size_t(plan->partWidths[0]);
    // A value with more characters than the field can hold equals no row, and padding it below
    // would ask for a negative number of blanks. Characters are counted, not bytes, as the width
    // is in characters.
    if (storage::charCount(lead) > width) return "(1 = 0)";
    if (needle.empty()) {
        // Every row of the first field's value, the key's own end included.
        sql::Fragment field;
        // The padded range used further down would miss rows whose second field is blank: their
        // key ends as AB, which sorts before AB with its padding. So the first field itself is
        // compared, with exact matching whatever the session's setting.
        field.type = sql::SqlType::Text;
        field.sql = backend.quote(src.alias) + "." + src.state->column(plan->parts[0]);
        field.trimmed = true;
        return sql::compareTexts("=", field, sql::textValue(std::string(lead), out), true, out);
    }
    // A key that holds a text after its first field holds that field padded.
    const std::string key = backend.quote(src.alias) + "." + backend.quote(plan->column);
    storage::Key low;
    low.kind = storage::Key::Text;
    low.s.assign(lead);
    // With a width of 5, AB becomes AB and three blanks. The padding keeps ABC out of the range,
    // since its third character is not a blank.
    low.s.append(width - storage::charCount(lead), ' ');
    const std::optional<std::string> next = utf8::nextPrefix(low.s);
    out.push_back(std::move(low));
    std::string range = key + " >= ?" + std::to_string(out.size());
    // When no text sorts after all those with the prefix, the range is left open at the top.
    if (next) {
        storage::Key high;
        high.kind = storage::Key::Text;
        high.s = *next;
        out.push_back(std::move(high));
        range += " AND " + key + " < ?" + std::to_string(out.size());
    }
    // The text is sought as it is (no pattern), in the whole key first: the
    // rows without it anywhere, nearly all of them, are passed over at once.
    // An ASCII text goes in upper-cased, so no row cases it again.
    storage::Key sought;
    sought.kind = storage::Key::Text;
    sought.s.assign(needle);
    const bool ascii = std::all_of(sought.s.begin(), sought.s.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    // Other letters are left as they are and the SQL calls torq_upper on the parameter instead, so
    // they get the same case mapping as the key.
    if (ascii)
        for (char& ch : sought.s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    // SQL counts characters from 1, so for a width of 5 the second field starts at 6. The text is
    // left open after the comma; the sought parameter and the closing parenthesis are added by
    // each branch below.
    const std::string inRest =
        "instr(torq_upper(substr(" + key + ", " + std::to_string(width + 1) + ")), ";
    // Both branches make the same two tests, the whole key first and then the part after the first
    // field. The first test alone is not enough, because the text may lie in the first field or
    // across the border between the two.
    if (backend.holdsFunction().empty()) {
        // Where the database matches a pattern on the capitals of the key
        // faster (a searched tag's second index finds them), the whole key
        // is tried so first.
        storage::Key pattern;
        pattern.kind = storage::Key::Text;
        pattern.s = "%";
        for (char ch : sought.s) {
            if (ch == '%' || ch == '_' || ch == '\\') pattern.s += '\\';
            pattern.s += ch;
        }
        pattern.s += "%";
        // The pattern is built from `sought` and added before `sought` itself is moved into the
        // vector, which leaves it unusable.
        out.push_back(std::move(pattern));
        const std::string like = "?" + std::to_string(out.size());
        out.push_back(std::move(sought));
        const std::string p = "?" + std::to_string(out.size());
        const std::string n = ascii ? p : "torq_upper(" + p + ")";
        return "(" + range + " AND torq_upper(" + key + ") LIKE " +
               (ascii ? like : "torq_upper(" + like + ")") + " ESCAPE '\\' AND " + inRest + n +
               ") > 0)";
    }
    out.push_back(std::move(sought));
    const std::string p = "?" + std::to_string(out.size());
    const std::string n = ascii ? p : "torq_upper(" + p + ")";
    // CASE fixes the order, which a plain AND would not, so the cheaper whole key test comes
    // first. For the key AB, three blanks, BOLT and a width of 5, the text BO gives position 1 in
    // the rest and passes. The text AB is in the key but gives 0 in the rest, so the row is left
    // out.
    return "(" + range + " AND (CASE WHEN instr(torq_upper(" + key + "), " + n +
           ") = 0 THEN 0 ELSE " + inRest + n + ") END) > 0)";
}

// HAVING alone or a single aggregate makes the query a grouped one even without GROUP BY. compile
// uses this to refuse residual conditions.
bool Query::Impl::grouped() const {
    if (!groups.empty() || !havings.empty()) return true;
    for (const Output& o : outputs)
        if (o.aggregate != Aggregate::None) return true;
    return false;
}

// Works out how one output is declared and computed. Plain fields keep their own declaration,
// while computed values get one derived from the compiled expression.
Column Query::Impl::outputColumn(const Output& o, int n, const sql::Context& ctx,
                                 std::vector<storage::Key>& out) const {
    Column col;
    // `n` is the output's position counted from 1, so an unnamed third output is called exp_3. A
    // plain field without a name replaces this with its own name further down.
    std::string name = o.as.empty() ? "exp_" + std::to_string(n) : o.as;
    if (o.recordNumber) {
        col.decl = FieldDecl::numeric(name, 10, 0);
        col.sql = conn->database->backend().quote(sources[0].alias) + "._recno";
        return col;
    }
    // Handled before parsing, since neither an empty text nor a lone asterisk is an expression to
    // compile.
    if (o.aggregate == Aggregate::Count && (o.expression.empty() || o.expression == "*")) {
        col.decl = FieldDecl::numeric(name, 10, 0);
        col.sql = "count(*)";
        return col;
    }
    expr::Expression e = parseText(o.expression, s().valueSettings);
    checkFields(e.root(), ctx);
    if (o.aggregate == Aggregate::None && e.root().kind == expr::NodeKind::Field) {
        std::string column;
        ctx.field(e.root().alias, e.root().name, column, col.decl);
        col.decl.name = o.as.empty() ? col.decl.name : o.as;
        col.decl.since = 1;
        col.sql = column;
        return col;
    }
    sql::Fragment f;
    // An output has no row by row fallback such as conditions have, so an expression without an
    // SQL form refuses the whole query.
    if (!sql::compileValue(e.root(), ctx, f, out))
        throw DbError(err::kQueryNotSupported, o.expression);
    auto declOf = [&](const sql::Fragment& frag) {
        switch (frag.type) {
            case sql::SqlType::Text:
                // An expression of unknown width gets the full 254 characters, and a wider one is
                // cut to that.
                return FieldDecl::character(name, frag.width > 0 ? std::min(frag.width, 254) : 254);
            case sql::SqlType::Number:
                return FieldDecl::numeric(name, 20, frag.scale);
            case sql::SqlType::Date:
                return FieldDecl::date(name);
            case sql::SqlType::DateTime:
                return FieldDecl::dateTime(name);
            case sql::SqlType::Logical:
                return FieldDecl::logical(name);
        }
        return FieldDecl::logical(name);
    };
    // Numbers go into N(20, d) columns, which hold wide text.
    auto stored = [&](const sql::Fragment& frag, const FieldDecl& decl) {
        // The text is cut to the declared width, so the stored value always fits the field that
        // declOf made for it.
        if (frag.type == sql::SqlType::Text)
            return "substr(" + sql::trimmedText(frag) + ", 1, " + std::to_string(decl.width) + ")";
        // A condition is stored as the 0 or 1 of a logical field.
        if (frag.type == sql::SqlType::Logical)
            return "(CASE WHEN " + frag.sql + " THEN 1 ELSE 0 END)";
        // A number that is still a plain integer has to be converted, because declOf declares it
        // N(20, d); one that is already wide passes through unchanged.
        if (frag.type == sql::SqlType::Number && !frag.wide) return sql::wideFromInteger(frag.sql);
        return frag.sql;
    };
    switch (o.aggregate) {
        case Aggregate::None:
            col.decl = declOf(f);
            col.sql = stored(f, col.decl);
            return col;
        case Aggregate::Sum:
            if (f.type != sql::SqlType::Number) throw DbError(err::kDataTypeMismatch, o.expression);
            col.decl = FieldDecl::numeric(name, 20, f.scale);
            // SQL gives NULL as the sum of no rows, and the coalesce turns that into 0. Values
            // already held as wide text cannot go through the plain sum and take wideSum instead.
            col.sql = f.wide ? sql::wideSum(f.sql)
                             : sql::wideFromInteger("coalesce(sum(" + f.sql + "), 0)");
            return col;
        case Aggregate::Count:
            col.decl = FieldDecl::numeric(name, 10, 0);
            // SQL's count passes over NULLs, but context turns the fields of a left joined row
            // that was not found into empty values, so such rows are counted too.
            col.sql = "count(" + f.sql + ")";
            return col;
        case Aggregate::Min:
        case Aggregate::Max: {
            const char* fn = o.aggregate == Aggregate::Min ? "min(" : "max(";
            // The smallest or largest value of a plain field keeps that field's type, width and
            // decimals. Unlike a plain output it does not inherit the field's name: without `as`
            // it is called exp_n.
            if (e.root().kind == expr::NodeKind::Field) {
                std::string column;
                ctx.field(e.root().alias, e.root().name, column, col.decl);
                col.decl.name = name;
                col.decl.since = 1;
                // Over no rows min and max are NULL, which becomes the empty value of the type.
                col.sql = std::string("coalesce(") + fn + column + "), " +
                          storage::emptyLiteral(col.decl) + ")";
                return col;
            }
            col.decl = declOf(f);
            col.sql = std::string("coalesce(") + fn + stored(f, col.decl) + "), " +
                      storage::emptyLiteral(col.decl) + ")";
            return col;
        }
        case Aggregate::Avg: {
            if (f.type != sql::SqlType::Number) throw DbError(err::kDataTypeMismatch, o.expression);
            // The rounding below is integer arithmetic in SQL, which wide text does not allow.
            if (f.wide) throw DbError(err::kQueryNotSupported, o.expression);
            // The average gets two more decimals than its values, up to 18.
            int scale = std::min(f.scale + 2, 18);
            col.decl = FieldDecl::numeric(name, 20, scale);
            // Exact: sum * 10^2 / count, rounded half away from zero.
            std::string sum = "(sum(" + f.sql + ") * " + pow10(scale - f.scale) + ")";
            std::string n = "count(" + f.sql + ")";
            const backend::Backend& backend = conn->database->backend();
            // For 1, 2 and 2 the sum 5 becomes 500 and the count is 3: (2 * 500 + 3) / 6 is 167,
            // read as 1.67. A negative sum is negated, divided the same way and negated back, so
            // -500 gives -167. Over no rows the sum is NULL, the CASE yields NULL and the coalesce
            // makes it 0.
            col.sql = sql::wideFromInteger(
                "coalesce(CASE WHEN " + sum + " >= 0 THEN " +
                backend.integerDivide("2 * " + sum + " + " + n, "2 * " + n) + " ELSE -(" +
                backend.integerDivide("2 * -" + sum + " + " + n, "2 * " + n) + ") END, 0)");
            return col;
        }
    }
    return col;
}

// Each term is looked up among the output names first and only then compiled as an expression over
// the sources. Its parameters follow those of the SELECT, so `out` must be the vector that compile
// filled.
std::string Query::Impl::orderClause(const sql::Context& ctx,
                                     std::vector<storage::Key>& out) const {
    if (orders.empty()) return {};
    const backend::Backend& backend = conn->database->backend();
    std::string sql = " ORDER BY ";
    for (size_t i = 0; i < orders.size(); ++i) {
        const auto& [text, descending] = orders[i];
        std::string term;
        for (size_t c = 0; c < columns.size(); ++c)
            if (utf8::equalsNoCase(columns[c].decl.name, text))
                term = backend.quote(columns[c].decl.name);
        if (term.empty()) {
            // After a union only the combined columns remain; the source tables can no longer be
            // named.
            if (!unions.empty())
                throw DbError(err::kQueryNotSupported, "a union is ordered by output columns only");
            expr::Expression e = parseText(text, s().valueSettings);
            checkFields(e.root(), ctx);
            sql::Fragment f;
            if (!sql::compileValue(e.root(), ctx, f, out))
                throw DbError(err::kQueryNotSupported, text);
            // Texts are ordered without their trailing blanks, the same form GROUP BY uses, so
            // that padding does not affect the order.
            term = f.type == sql::SqlType::Text ? sql::trimmedText(f) : f.sql;
        }
        sql += (i ? ", " : "") + term + (descending ? " DESC" : "");
    }
    return sql;
}

// Builds everything but ORDER BY and LIMIT. The sources have to be resolved first, as the context
// needs their fields and the connection's backend. Placeholders carry their numbers, so the parts
// may be compiled in another order than they stand in the text.
void Query::Impl::compile(std::vector<storage::Key>& out, bool allowResidual) {
    resolveSources();
    const backend::Backend& backend = conn->database->backend();
    residual.clear();
    columns.clear();
    sql::Context ctx = context(nullptr);

    // Rows marked deleted are left out while the session's DELETED is on.
    bool hideDeleted = s().settings.deleted;
    std::string from =
        " FROM " + sources[0].state->sqlName() + " AS " + backend.quote(sources[0].alias);
    for (size_t i = 1; i < sources.size(); ++i) {
        const Source& src = sources[i];
        // The joining source is passed so that its columns stay bare in its own condition.
        // Residual conditions are not allowed, as a join cannot be finished row by row afterwards.
        std::string on = compileCondition(src.on, context(nullptr, &src), out, false);
        from += std::string(src.kind == JoinKind::Left ? " LEFT JOIN " : " JOIN ") +
                src.state->sqlName() + " AS " + backend.quote(src.alias) + " ON " + on;
        // The test belongs in ON, not in WHERE. In a left join a deleted row then counts as not
        // found and the main row stays; in WHERE the NULL of a missing row would fail the test and
        // drop the main row as well.
        if (hideDeleted) from += " AND " + backend.quote(src.alias) + "._deleted = 0";
    }
    std::string selectList;
    // Without outputs the result has the fields of the main table only; those of joined tables
    // must be asked for.
    if (outputs.empty()) {
        const TableState& first = *sources[0].state;
        for (size_t f = 0; f < first.decl().fields.size(); ++f) {
            Column c;
            c.decl = first.decl().fields[f];
            c.decl.since = 1;
            c.sql = backend.quote(sources[0].alias) + "." + first.column(static_cast<int>(f));
            columns.push_back(c);
        }
    } else {
        for (size_t i = 0; i < outputs.size(); ++i)
            columns.push_back(outputColumn(outputs[i], static_cast<int>(i + 1), ctx, out));
    }
    // The names become fields of a work table, and ORDER BY and HAVING look outputs up by name, so
    // two that differ only in case are refused.
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (utf8::equalsNoCase(columns[i].decl.name, columns[j].decl.name))
                throw DbError(err::kAliasInUse, "output column " + columns[i].decl.name);
    for (const Column& c : columns)
        selectList +=
            (selectList.empty() ? "" : ", ") + c.sql + " AS " + backend.quote(c.decl.name);

    // The clause always starts with a condition, if only a constant one, so that each condition
    // after it can simply begin with AND.
    std::string where = " WHERE " + (hideDeleted ? backend.quote(sources[0].alias) + "._deleted = 0"
                                                 : std::string("(1 = 1)"));
    // A residual condition is tested on the rows that the SELECT returns. Groups, DISTINCT or a
    // union would already have merged rows that it should have left out, and the test reads the
    // fields of the main table only, hence the single source.
    bool mayResidual =
        allowResidual && sources.size() == 1 && !grouped() && !distinct && unions.empty();
    for (const std::string& w : wheres) {
        std::string c = compileCondition(w, ctx, out, mayResidual);
        // An empty text means that the condition was put aside for fill.
        if (!c.empty()) where += " AND " + c;
    }
    for (const ValueCondition& v : valueConditions) where += " AND " + valueCondition(v, ctx, out);
    std::string group;
    for (size_t i = 0; i < groups.size(); ++i) {
        expr::Expression e = parseText(groups[i], s().valueSettings);
        checkFields(e.root(), ctx);
        sql::Fragment f;
        if (!sql::compileValue(e.root(), ctx, f, out))
            throw DbError(err::kQueryNotSupported, groups[i]);
        group += (i ? ", " : " GROUP BY ") +
                 (f.type == sql::SqlType::Text ? sql::trimmedText(f) : f.sql);
    }
    std::string having;
    if (!havings.empty()) {
        // This context is made only now because it looks into the finished columns.
        sql::Context hctx = context(&columns);
        for (size_t i = 0; i < havings.size(); ++i)
            having += (i ? " AND " : " HAVING ") + compileCondition(havings[i], hctx, out, false);
    }
    select = std::string("SELECT ") + (distinct ? "DISTINCT " : "") + selectList + from + where +
             group + having;
    for (auto& [other, all] : unions) {
        other->session = session;
        // The other query adds to the same vector, so its placeholders go on where this one's
        // stopped: after ?2 comes ?3. Only its SELECT is used below, so its own order and limit
        // have no effect.
        other->compile(out, false);
        if (other->conn != conn)
            throw DbError(err::kQueryNotSupported, "a union of tables of different databases");
        // Only the number of columns is compared. Names and declarations of the result come from
        // the first query.
        if (other->columns.size() != columns.size())
            throw DbError(err::kQueryNotSupported, "a union with another number of columns");
        select += (all ? " UNION ALL " : " UNION ") + other->select;
    }
}

Query::Query(Session& session) : impl_(std::make_unique<Impl>()) {
    // The session is held by pointer and must outlive the query.
    impl_->session = &session;
}
Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;

// Without an alias the last part of the path is taken: data\Orders gives orders. Backslashes
// become slashes first, so both separators are handled alike.
Query& Query::from(std::string_view table, std::string_view alias) {
    Source src;
    src.table = std::string(table);
    std::string name = alias.empty() ? std::string(table) : std::string(alias);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (alias.empty() && name.rfind('/') != std::string::npos)
        name = name.substr(name.rfind('/') + 1);
    src.alias = utf8::lowerAscii(name);
    // Goes to the front, so that the main table is first even when join was called earlier.
    impl_->sources.insert(impl_->sources.begin(), src);
    return *this;
}

// The condition is kept as text and compiled later, so it may name sources that are added after
// this call.
Query& Query::join(JoinKind kind, std::string_view table, std::string_view alias,
                   std::string_view on) {
    Source src;
    src.table = std::string(table);
    src.alias = utf8::lowerAscii(alias.empty() ? table : alias);
    src.kind = kind;
    src.on = std::string(on);
    impl_->sources.push_back(src);
    return *this;
}

// Conditions from repeated calls are joined by AND. Each text is parsed on its own, so an OR
// inside one does not reach into the next.
Query& Query::where(std::string_view expression) {
    impl_->wheres.emplace_back(expression);
    return *this;
}

Query& Query::where(std::string_view field, CompareOp op, const Value& value) {
    impl_->valueConditions.push_back({std::string(field), ValueCondition::Compare, op, {value}});
    return *this;
}

Query& Query::whereBetween(std::string_view field, const Value& low, const Value& high) {
    impl_->valueConditions.push_back(
        {std::string(field), ValueCondition::Between, CompareOp::Equal, {low, high}});
    return *this;
}

Query& Query::whereIn(std::string_view field, const std::vector<Value>& values) {
    impl_->valueConditions.push_back(
        {std::string(field), ValueCondition::In, CompareOp::Equal, values});
    return *this;
}

Query& Query::whereRecordNumber(CompareOp op, long long recno) {
    impl_->valueConditions.push_back(
        {std::string(), ValueCondition::RecordNumber, op, {Value::integer(recno)}});
    return *this;
}

Query& Query::limit(long long rows) {
    // A negative number becomes 0 and so means no limit, not an empty result.
    impl_->limit = std::max(0LL, rows);
    return *this;
}

Query& Query::whereContains(std::string_view field, const Value& text) {
    impl_->valueConditions.push_back(
        {std::string(field), ValueCondition::Contains, CompareOp::Equal, {text}});
    return *this;
}

Query& Query::whereKeyContains(std::string_view tag, const Value& first, const Value& text) {
    impl_->valueConditions.push_back(
        {std::string(tag), ValueCondition::KeyContains, CompareOp::Equal, {first, text}});
    return *this;
}

Query& Query::select(std::string_view expression, std::string_view as) {
    return select(Aggregate::None, expression, as);
}

Query& Query::select(Aggregate aggregate, std::string_view expression, std::string_view as) {
    impl_->outputs.push_back({aggregate, std::string(expression), std::string(as)});
    return *this;
}

Query& Query::selectRecordNumber(std::string_view as) {
    Output o;
    o.as = std::string(as);
    o.recordNumber = true;
    impl_->outputs.push_back(std::move(o));
    return *this;
}

Query& Query::groupBy(std::string_view expression) {
    impl_->groups.emplace_back(expression);
    return *this;
}

// Makes the query a grouped one even if no groupBy was called.
Query& Query::having(std::string_view expression) {
    impl_->havings.emplace_back(expression);
    return *this;
}

Query& Query::distinct(bool on) {
    impl_->distinct = on;
    return *this;
}

Query& Query::orderBy(std::string_view columnOrExpression, bool descending) {
    impl_->orders.emplace_back(std::string(columnOrExpression), descending);
    return *this;
}

// Takes over the other query's contents, so a query moved in here cannot be used again by the
// caller.
Query& Query::unionWith(Query other, bool all) {
    impl_->unions.emplace_back(std::move(other.impl_), all);
    return *this;
}

// Compiles afresh and returns the text with its placeholders; the values are not handed out.
// Conditions that only fill can test do not show in the text, and the limit is then missing from
// it too.
std::string Query::sql() const {
    std::vector<storage::Key> params;
    impl_->compile(params, true);
    sql::Context ctx = impl_->context(nullptr);
    return impl_->select + impl_->orderClause(ctx, params) + impl_->limitClause();
}

// The rows of the compiled query into the empty work table `t`, whose
// fields are the query's columns, in the query's order.
void Query::Impl::fill(TableState& t, const std::vector<storage::Key>& params,
                       const std::string& order) {
    Session::Impl& s = this->s();
    const TableDecl& decl = t.decl();
    std::string columns;
    // The target's fields were made from the query's columns in the same order, so the names
    // listed here line up with the SELECT list by position.
    for (size_t f = 0; f < decl.fields.size(); ++f)
        columns += (f ? ", " : "") + t.column(static_cast<int>(f));
    if (residual.empty()) {
        // Rows go in in the query's order, so record numbers follow it.
        backend::Statement& stmt =
            conn->statement("INSERT INTO " + t.sqlName() + " (" + columns + ") " + select + order);
        for (size_t i = 0; i < params.size(); ++i)
            bindKey(stmt, static_cast<int>(i) + 1, params[i]);
        stmt.step();
        stmt.reset();
        return;
    }
    // Conditions without an SQL form are tested row by row on the source's fields.
    const TableState& source = *sources[0].state;
    const backend::Backend& backend = conn->database->backend();
    std::string fields;
    for (size_t f = 0; f < source.decl().fields.size(); ++f)
        fields += ", " + backend.quote(sources[0].alias) + "." + source.column(static_cast<int>(f));
    std::string sql = select;
    // The source's fields are put behind the outputs, just before the FROM clause, so the output
    // positions do not change. This relies on the select list holding no " FROM " of its own.
    sql.insert(sql.find(" FROM "), fields);
    auto query = conn->connection->prepare(sql + order);
    for (size_t i = 0; i < params.size(); ++i) bindKey(*query, static_cast<int>(i) + 1, params[i]);
    // The tests are bound to this one image, and each row overwrites its cells. Binding is
    // therefore done once, and the image must live as long as the tests.
    storage::RowImage image(source.decl(), s.valueSettings);
    std::vector<expr::BoundExpression> tests;
    for (const auto& e : residual) {
        try {
            tests.push_back(e->bind(image));
        } catch (const expr::ExprError& ex) {
            throw DbError(err::kSyntaxError, e->text() + ": " + ex.what());
        }
    }
    std::string placeholders;
    // For three fields this makes ?1, ?2, ?3.
    for (size_t f = 0; f < decl.fields.size(); ++f)
        placeholders += (f ? ", ?" : "?") + std::to_string(f + 1);
    backend::Statement& insert = conn->statement("INSERT INTO " + t.sqlName() + " (" + columns +
                                                 ") VALUES (" + placeholders + ")");
    int outputsCount = static_cast<int>(decl.fields.size());
    long long taken = 0;
    // The limit is checked before stepping, and `taken` grows only for rows that pass, so a limit
    // of 10 means ten accepted rows however many are read.
    while ((limit <= 0 || taken < limit) && query->step()) {
        for (size_t f = 0; f < source.decl().fields.size(); ++f) {
            // With 3 outputs, the source's first field is result column 3, counted from 0.
            int column = outputsCount + static_cast<int>(f);
            if (storage::storedAsText(source.decl().fields[f]))
                image.cells()[f].s.assign(query->columnText(column));
            else
                image.cells()[f].i = query->columnInt(column);
        }
        bool pass = true;
        // All residual conditions must hold, just as the WHERE conditions do; after the first
        // failure the others are not evaluated.
        for (const auto& test : tests) pass = pass && test.test();
        if (!pass) continue;
        for (int f = 0; f < outputsCount; ++f) {
            if (storage::storedAsText(decl.fields[f]))
                insert.bindText(f + 1, query->columnText(f));
            else
                insert.bindInt(f + 1, query->columnInt(f));
        }
        insert.step();
        // The same insert statement serves every row and must be reset before it is bound again.
        insert.reset();
        ++taken;
    }
}

// Compiles first, so a faulty query throws before a work cursor already open under the alias is
// closed.
Cursor& Query::into(std::string_view alias) {
    Impl& m = *impl_;
    Session::Impl& s = m.s();
    std::vector<storage::Key> params;
    m.compile(params, true);
    sql::Context ctx = m.context(nullptr);
    std::string order = m.orderClause(ctx, params) + m.limitClause();
    if (Cursor* old = s.find(alias)) {
        // Only a work cursor may be replaced; an alias in use by an ordinary table cursor is
        // refused and that cursor stays open.
        if (!old->isWorkCursor()) throw DbError(err::kAliasInUse, std::string(alias));
        m.session->close(alias);
    }
    TableDecl decl;
    decl.name = utf8::lowerAscii(alias);
    for (const Column& c : m.columns) decl.fields.push_back(c.decl);
    // The work table is made on the query's own connection, since a single INSERT ... SELECT has
    // to reach both tables.
    Cursor& target = s.createWork(*m.conn, alias, decl);
    TableState& t = *target.impl().table;
    // A result that could not be filled is not left behind half made.
    try {
        WriteUnit unit(s, *m.conn);
        m.fill(t, params, order);
        // Reached only when all rows are in; an exception from fill skips it and goes on to close
        // the new cursor.
        unit.commit();
    } catch (...) {
        m.session->close(alias);
        throw;
    }
    t.touch();
    target.goTop();
    return target;
}

void Query::each(const std::function<void(const std::vector<Value>&)>& row) {
    Impl& m = *impl_;
    std::vector<storage::Key> params;
    // The rows go straight to the callback without a work table, and nothing here tests residual
    // conditions. One without an SQL form is therefore refused.
    m.compile(params, false);
    sql::Context ctx = m.context(nullptr);
    const std::string order = m.orderClause(ctx, params) + m.limitClause();
    auto query = m.conn->connection->prepare(m.select + order);
    for (size_t i = 0; i < params.size(); ++i) bindKey(*query, static_cast<int>(i) + 1, params[i]);
    // One vector is reused for all rows, so the callback must copy what it wants to keep after it
    // returns.
    std::vector<Value> values(m.columns.size());
    while (query->step()) {
        for (size_t f = 0; f < m.columns.size(); ++f) {
            const FieldDecl& decl = m.columns[f].decl;
            const int column = static_cast<int>(f);
            values[f] = storage::storedAsText(decl)
                            ? storage::toValue(decl, 0, query->columnText(column))
                            : storage::toValue(decl, query->columnInt(column), {});
        }
        row(values);
    }
}

// Refills an existing work cursor and returns false, with the target untouched, when it does not
// fit the query. An error in the query itself still throws.
bool Query::replaceRows(Cursor& target) {
    Impl& m = *impl_;
    std::vector<storage::Key> params;
    m.compile(params, true);
    sql::Context ctx = m.context(nullptr);
    std::string order = m.orderClause(ctx, params) + m.limitClause();
    Cursor::Impl& w = target.impl();
    // compile has to come before this test, as it is what sets the query's connection and columns.
    if (!w.work || w.conn != m.conn) return false;
    const std::vector<FieldDecl>& fields = w.decl().fields;
    if (fields.size() != m.columns.size()) return false;
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDecl& a = fields[f];
        const FieldDecl& b = m.columns[f].decl;
        // Names may differ in case, but type, width and decimals must be the same, because fill
        // writes values in the stored form of the query's columns without converting them.
        if (!utf8::equalsNoCase(a.name, b.name) || a.type != b.type || a.width != b.width ||
            a.decimals != b.decimals)
            return false;
    }
    TableState& t = *w.table;
    {
        WriteUnit unit(m.s(), *m.conn);
        // The old rows go before the query runs, so the query must not read from the target
        // itself.
        schema::zap(*m.conn->connection, t);
        m.fill(t, params, order);
        // fill writes the fields only, not the key columns of tags, so the keys have to be rebuilt
        // before the unit is committed.
        if (!t.decl().tags.empty()) schema::reindex(*m.conn->connection, t);
        unit.commit();
    }
    t.touch();
    return true;
}

}  // namespace torq::db
