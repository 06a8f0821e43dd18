// The exact code condition and the literal it is written with.
#include "shell/code_condition.h"

#include "platform/value/utf8.h"

namespace torq::shell {

// Writes a code into a condition text between quote marks it does not hold, and falls back on a
// row test when no kind of quote is free.
std::optional<std::string> expressionLiteral(const std::string& text) {
    for (const char* quotes : {"''", "\"\"", "[]"})
        if (text.find(quotes[0]) == std::string::npos && text.find(quotes[1]) == std::string::npos)
            return std::string(1, quotes[0]) + text + std::string(1, quotes[1]);
    return std::nullopt;
}

db::Condition exactCodeCondition(const std::string& field, const std::string& code,
                                 const std::string& rest, db::Condition byRow) {
    // A code AB'C is written as "AB'C", and one that holds both ' and " goes between brackets.
    if (const std::optional<std::string> literal = expressionLiteral(code))
        return db::Condition(field + " == " + *literal + rest);
    return byRow;
}

db::Condition exactCodeCondition(const std::string& field, const std::string& code) {
    const std::string trimmed(utf8::trimRight(code));
    return exactCodeCondition(field, code, "", [field, trimmed](const db::Cursor& r) {
        // The lambda holds its own copies of both strings, so the condition may outlive this call.
        return r.text(field) == trimmed;
    });
}

}  // namespace torq::shell
