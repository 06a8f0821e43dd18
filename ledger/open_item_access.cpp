// Private cursors, key texts and field checks of the open-item routines.
#include "ledger/open_item_access.h"

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/value/utf8.h"

namespace torq::ledger::items {

std::string trimmedRight(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void eachExactly(db::Session& session, db::Query& q,
                 const std::function<void(const std::vector<Value>&)>& row) {
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    q.each(row);
}

std::vector<Value> valuesByPosition(const db::Cursor& table, const db::FieldValues& values) {
    std::vector<Value> row(values.size());
    for (const auto& [name, value] : values) {
        const int at = table.fieldIndex(name);
        if (at < 0 || static_cast<size_t>(at) >= row.size())
            throw db::DbError(db::err::kFieldNotFound,
                              table.alias() + ": " + name + " is not among the first fields");
        row[static_cast<size_t>(at)] = value;
    }
    return row;
}

std::string rightAligned(std::string_view text, size_t width) {
    return utf8::padLeft(text, width);
}

std::string zeroFilled(long long number, size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool tooWide(std::string_view text, size_t width) {
    return utf8::charCount(utf8::trimRight(text)) > width;
}

std::string tooWideMessage(const char* what, std::string_view text, size_t width, bool quoted) {
    return std::string(what) + (quoted ? " \"" + std::string(text) + "\"" : std::string()) +
           " is longer than " + std::to_string(width) + " characters.";
}

}  // namespace torq::ledger::items
