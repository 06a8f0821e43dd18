// Tag keys: how a tag's key expression and FOR condition are computed for a
// row and stored. Keys made of plain fields (`gl300+gl301`, `cu1d9`) are
// computed straight from the stored cells; any other expression is bound to
// the row image and evaluated. Keys are computed with fixed settings, never
// a session's, so every session computes the same key. Engine code only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/storage.h"
#include "platform/expr/expr.h"

namespace torq::db {

// The settings keys and declaration checks are computed with.
const ValueSettings& keySettings();

struct TagPlan {
    TagDecl decl;
    std::string column;  // the hidden key column, unquoted
    storage::Key::Kind kind = storage::Key::Text;
    Type valueType = Type::Character;  // what the key expression yields
    int scale = 0;                     // decimals of an integer-stored N key
    std::vector<int> parts;            // plain-field key: the fields, in order
    std::vector<int> partWidths;       // and their widths
    bool plain = false;
    std::unique_ptr<expr::BoundExpression> key;     // otherwise
    std::unique_ptr<expr::BoundExpression> filter;  // FOR condition, or null
    std::vector<int> dependsOn;                     // fields the key and FOR read
};

// The hidden column that holds a tag's key.
std::string tagColumn(const TagDecl& tag);

// Builds the plan of one tag, bound to `image` (which must outlive it).
// Throws DbError 10 for an expression that does not parse or cannot be a
// key, 12 for an unknown field.
std::unique_ptr<TagPlan> makeTagPlan(const TableDecl& table, const TagDecl& tag,
                                     const storage::RowImage& image);

// The key of the row held in `image` (which the plan was bound to).
void computeKey(const TagPlan& plan, const storage::RowImage& image, storage::Key& out);

// Converts a seek value to the tag's stored form. `exactMatch` is false when
// a number has more decimals than the key keeps (no row can be equal).
// Throws DbError 9 for a value of another type.
storage::Key seekKey(const TagPlan& plan, const Value& value, bool& exactMatch);

// Whether the stored text key `key` is under `prefix` as a seek with EXACT
// off matches it: the prefix whole at the key's start (its trailing blanks
// count), or the key equal to the prefix without its trailing blanks (a
// stored key keeps none, so "AB  " finds the key "AB" of a blank last part).
bool keyUnderPrefix(std::string_view key, std::string_view prefix);

}  // namespace torq::db
