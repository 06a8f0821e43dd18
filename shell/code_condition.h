// The condition that a field holds a code exactly (the company's rows of a
// table), written for the database to test: the code goes in as a literal
// of the expression language, between quotes it does not hold.
#pragma once

#include <optional>
#include <string>

#include "platform/db/cursor.h"

namespace torq::shell {

// `text` as the expression language reads it as a literal: between the
// first of '', "" and [] whose marks it does not hold; none when it holds
// every kind.
std::optional<std::string> expressionLiteral(const std::string& text);

// "<field> == <code>" ("==" compares exactly: "ABC" is no beginning of
// "ABCD") followed by `rest` (" AND ..."); `byRow`, the same test made row
// by row, for a code that holds every kind of quote.
db::Condition exactCodeCondition(const std::string& field, const std::string& code,
                                 const std::string& rest, db::Condition byRow);
// The field alone, its row test that the field's text (trailing blanks
// aside) is the code's.
db::Condition exactCodeCondition(const std::string& field, const std::string& code);

}  // namespace torq::shell
