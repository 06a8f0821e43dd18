// Compiles expression trees of the language to SQL over the storage mapping
// (texts right-trimmed, numbers as scaled integers or wide text, dates as day
// numbers),
// with every literal bound as a parameter. Gives up (returns false) on what
// it cannot express exactly; the caller then evaluates row by row. Engine
// code only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/storage.h"
#include "platform/expr/expr.h"

namespace torq::db::sql {

enum class SqlType { Text, Number, Date, DateTime, Logical };

// A compiled piece: its SQL text, its type, the decimals of a number
// (scaled by 10^scale), and for texts the width their value is padded to
// (0: the text's own length) and whether trailing blanks are already gone.
struct Fragment {
    std::string sql;
    SqlType type = SqlType::Logical;
    int scale = 0;
    int width = 0;
    bool trimmed = true;
    bool aggregate = false;
    // A text literal holding a NUL, which no stored text holds and no SQL
    // text carries: its value, for a comparison to decide without it.
    bool nul = false;
    std::string nulText;
    // A wide N field (storage::isWide): compared, ordered and summed, never
    // computed with in SQL.
    bool wide = false;
    // A number literal's value, for a comparison with a wide field.
    std::optional<Decimal> number;
    // A text literal's value (without a NUL).
    std::optional<std::string> text;
    // A C field read straight from its column, or C fields so read joined
    // by +: the column of a tag whose key begins with their values, padded
    // (empty when none).
    std::string keyColumn;
    // The fields of such a text, in order, and the alias they were named
    // with (empty for anything else).
    std::vector<std::string> keyFields;
    std::string keyAlias;
};

// Where field names go: fills the column's SQL and declaration, or returns
// false for an unknown name (the compile then fails).
struct Context {
    std::function<bool(const std::string& alias, const std::string& name, std::string& sql,
                       FieldDecl& field)>
        field;
    // The column of an index key that begins with the named C fields, in
    // that order, or "" (no such key): an equality with a text then also
    // bounds that key, so that the index can serve it. Optional.
    std::function<std::string(const std::string& alias, const std::vector<std::string>& names)>
        keyColumn;
    bool exact = false;
};

// Compiles a condition (a logical expression) or a value. Parameters are
// appended to `params` in the order their placeholders appear.
bool compileCondition(const expr::Node& node, const Context& context, std::string& sqlOut,
                      std::vector<storage::Key>& params);
bool compileValue(const expr::Node& node, const Context& context, Fragment& out,
                  std::vector<storage::Key>& params);

// The SQL form of a bound value compared with a field: texts trimmed,
// numbers scaled to the field's decimals (false when the value has more
// decimals than the field holds, so no row can equal it).
bool valueParam(const FieldDecl& field, const Value& value, storage::Key& out);

// A text value bound as a parameter (a literal, a value from a user).
Fragment textValue(const std::string& text, std::vector<storage::Key>& params);

// The SQL of a comparison of two texts as the language makes it: trailing
// blanks never count, the shorter text is read as padded with blanks (so a
// character below the blank sorts it before the shorter text), and with
// `exact` off `=` is a prefix test on the trimmed right side. `op` is one of
// = == <> < > <= >=. Portable SQL: substr, length, ltrim and byte order.
std::string compareTexts(const std::string& op, const Fragment& a, const Fragment& b, bool exact,
                         std::vector<storage::Key>& params);

// `column op value` for a wide N field with `decimals` decimals: the value
// bound as wide text, or, when the field cannot hold it exactly, the nearest
// value the field can hold on the side the operator needs. `reuse` (1-based)
// names a parameter already in the SQL to bind it in, instead of a new one.
std::string compareWide(const std::string& op, const std::string& column, int decimals,
                        const Decimal& value, std::vector<storage::Key>& params, int reuse = 0);
// The wide text of an integer expression holding a scaled value, and the sum
// of a wide field's texts (zero for no rows; a sum beyond the range of wide
// text reads back as error 39). Portable SQL.
std::string wideFromInteger(const std::string& sql);
std::string wideSum(const std::string& sql);

// A text fragment padded to its width, and with trailing blanks removed.
std::string padded(const Fragment& f);
std::string trimmedText(const Fragment& f);

}  // namespace torq::db::sql
