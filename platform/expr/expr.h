// The expression language: one side-effect-free language for index keys,
// filters, report fields, stored search conditions and metadata values.
// Parse once to a tree, bind the tree's field names to a row source once,
// evaluate many times. Nothing here runs code, touches files or builds SQL
// from text: the tree is data that other layers may walk.
//
// The language. Literals: "text", 'text', [text]; numbers (exact, with the
// decimals written: 12.50); .T. .F. .Y. .N.; {date} in the session's date
// format, {^2024-01-15}, {^2024-01-15 13:45:00}, {} the empty date, {/:} the
// empty date-time. Fields: name, alias.name, alias->name. Operators, from
// the tightest: ^ (right to left); unary - +; * / %; + -; the comparisons
// = == <> != # < > <= >= and $; NOT !; AND; OR. Texts: + joins keeping the
// padding, - moves the left side's trailing blanks to the end; `=` follows
// EXACT (off: the right side, trimmed, is a prefix of the left), `==` is
// always exact: equal once trailing blanks are removed from both; < > <= >=
// order by code point with the shorter text read as blank padded, and agree
// with `=` ("ABC" <= "AB" is true with EXACT off). `$` is "contained in".
// Dates: date + n, date - n, date - date (days); date-times likewise in
// seconds. AND and OR evaluate their right side only when needed, IIF only
// the branch it takes; its branches (and MIN's and MAX's arguments) must be
// of one type. Only the functions of the whitelist can be called; there is
// no assignment and no macro substitution. Nesting is capped at kMaxDepth.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::expr {

// The deepest nesting of operators, parentheses and calls accepted.
constexpr int kMaxDepth = 200;

// A parse, bind or evaluation error. The message names the position (1-based
// column in the expression text) and the problem, e.g.
// "Unknown function FOO at column 12", "Operator + cannot join Date and Logical".
class ExprError : public std::runtime_error {
  public:
    ExprError(const std::string& message, int column)
        : std::runtime_error(message), column_(column) {}
    int column() const { return column_; }

  private:
    int column_;
};

// Where field references read their values. An implementation resolves a
// name once to a slot and then hands out the value of that slot for the
// current row, so a bound expression evaluated per row does no name look-ups.
class RowSource {
  public:
    virtual ~RowSource() = default;
    // The slot of `alias.field` (alias empty: the selected or only alias), or
    // -1 when there is no such field. Names are case-insensitive.
    virtual int resolve(std::string_view alias, std::string_view field) const = 0;
    // The declared type of a slot, known before any row is read.
    virtual Type slotType(int slot) const = 0;
    // The slot's value in the current row (C fields padded to their width).
    virtual Value value(int slot) const = 0;
    // The session settings in force (EXACT, date format, century).
    virtual const ValueSettings& settings() const = 0;
};

enum class NodeKind {
    Literal,  // literal: a value
    Field,    // alias (may be empty) and name
    Unary,    // op: "-", "+", "NOT"
    Binary,   // op: "+", "-", "*", "/", "%", "^", "=", "==", "<>", "<", ">",
              //     "<=", ">=", "$", "AND", "OR"  ("!=" and "#" become "<>")
    Call,     // name: function in upper case; args
};

// One node of a parsed expression. Operators and function names are
// normalised to upper case; `column` is where the node starts in the text,
// for Unary and Binary nodes the column of the operator. Field names keep
// the case they were written in.
struct Node {
    NodeKind kind = NodeKind::Literal;
    std::string op;                           // Unary/Binary
    std::string name;                         // Field name or function name
    std::string alias;                        // Field alias, empty when none was written
    Value literal;                            // Literal value
    std::vector<std::unique_ptr<Node>> args;  // operands or arguments
    int column = 1;
};

class BoundExpression;

// A parsed expression. Cheap to copy (the tree is shared and immutable).
class Expression {
  public:
    // Parses `text`. Throws ExprError for malformed text, unknown functions
    // and wrong argument counts. Literal dates in {..} are read with `settings`.
    static Expression parse(std::string_view text, const ValueSettings& settings = {});
    // `left` AND `right` as one tree built from the two parsed trees (no
    // text is parsed again); its text reads `left` + " AND ( " + `right` + " )".
    static Expression conjoin(const Expression& left, const Expression& right);
    // `left` == `value` as one tree, the value a literal of the tree (never
    // written into a text and parsed); its text reads `left` + " == ?".
    static Expression equalTo(const Expression& left, const Value& value);

    const std::string& text() const { return *text_; }
    const Node& root() const { return *root_; }

    // Resolves every field reference against `source` and checks every
    // operand's type (all types are known once fields are resolved). Throws
    // ExprError for an unknown field or a type clash. The result keeps a
    // reference to `source`: the source must outlive it.
    BoundExpression bind(const RowSource& source) const;

    // Evaluates without binding, for expressions that reference no fields
    // (defaults, literals in conditions). Throws ExprError on a field reference.
    Value evaluateConstant(const ValueSettings& settings = {}) const;

  private:
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const Node> root_;
};

// An expression bound to a row source: evaluate it once per row.
class BoundExpression {
  public:
    BoundExpression();
    ~BoundExpression();
    BoundExpression(BoundExpression&&) noexcept;
    BoundExpression& operator=(BoundExpression&&) noexcept;

    // Throws ExprError for run-time errors (division by zero, a row value of
    // another type than its slot declared, an overflowing result). Reads the
    // source's settings at every call. Not for an unbound (default) object.
    Value evaluate() const;
    // The type every evaluate() yields (Character for a text result).
    Type resultType() const;
    // For stored conditions: evaluate() as a logical; throws if not logical.
    bool test() const;

    struct Impl;

  private:
    explicit BoundExpression(std::unique_ptr<Impl> impl);
    friend class Expression;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::expr
