// Conditions the user builds on a cursor's rows (filter, search, purge): the
// check that a returned condition only selects rows of that cursor, the
// quoting of typed values as literals, the builder of field-operator-value
// conditions, and the purge of the rows that meet a condition.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/db/cursor.h"
#include "platform/expr/expr.h"

namespace torq::framework {

class RunProgress;

// What a checked condition gives: the parsed tree, or the reason it was refused.
struct CheckedCondition {
    std::optional<expr::Expression> parsed;
    QString error;  // empty when accepted
    explicit operator bool() const { return parsed.has_value(); }
};

// Accepts a condition that parses, names only fields of `cursor` (without
// an alias or with the cursor's own), and is built of literals, comparisons,
// AND, OR, NOT and functions of the language only, and that yields a
// logical. Anything else (another table's field, an unknown function,
// arithmetic, a non-logical result) is refused with a message. A condition
// that a program hands on rather than a user builds may be let through with
// "+" and "-" (dates relative to DATE(), texts joined), `withArithmetic`.
CheckedCondition checkCondition(const QString& text, const db::Cursor& cursor,
                                bool withArithmetic = false);

// `value` as one text literal of the language; nullopt when every quote
// character of the language occurs in it (it cannot be quoted).
std::optional<QString> quoteText(const QString& value);

// The operators of the condition dialog.
enum class ConditionOp { Equal, NotEqual, Less, Greater, BeginsWith, Contains };

struct ConditionTerm {
    QString field;
    ConditionOp op = ConditionOp::Equal;
    QString value;  // as typed; trailing blanks are dropped from texts
};

// The terms joined with AND, each typed value one literal of the field's
// type (a text quoted; a number, date (yyyy-mm-dd or mm/dd/yyyy) or logical
// (T/F, Y/N) written as the language writes it). Texts compare exactly:
// BeginsWith compares the field's first characters with the value and
// Contains looks for the value in the field, so "%" and "_" are only
// characters. nullopt, with `error` set, for an unknown field, a value that
// cannot be quoted or read as the field's type, or an operator the type does
// not take; an empty list gives an empty text.
std::optional<QString> buildCondition(const QList<ConditionTerm>& terms, const db::Cursor& cursor,
                                      QString* error = nullptr);

// The outcome of a purge.
struct PurgeOutcome {
    long long deleted = 0;
    long long failed = 0;     // rows another user held
    bool cancelled = false;   // stopped on Cancel: nothing deleted
};

// Deletes the visible rows of `cursor` that meet `condition`, in the
// cursor's order, in one unit of work of the cursor's session. Each row is
// locked first; the lock re-reads it, and a row that no longer meets the
// condition (or is gone) is kept. A row another user holds is counted as
// failed. The locks are released once the unit has committed. `progress`
// (when given) counts the rows processed of `expected` (expected ≤ 0: the
// rows found); Cancel before the commit rolls the unit back, and the
// outcome says cancelled with nothing deleted. A failure rolls the unit
// back and rethrows: nothing is deleted then.
PurgeOutcome purgeRows(db::Cursor& cursor, const expr::Expression& condition, long long expected,
                       RunProgress* progress = nullptr);

}  // namespace torq::framework
