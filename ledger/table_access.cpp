// Private cursors and key helpers of the ledger routines.
#include "ledger/table_access.h"

#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::detail {

ScopedCursor::ScopedCursor(db::Session& session, const std::string& table) : session_(session) {
    static long long next = 0;
    alias_ = "ledger_cursor_" + std::to_string(++next);
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    cursor_ = &session.use(table, alias_);
    if (!selected.empty()) session.select(selected);
}

ScopedCursor::~ScopedCursor() {
    try {
        session_.close(alias_);
    } catch (...) {
    }
}

std::string padded(std::string_view text, size_t width) {
    std::string out(text);
    const size_t chars = utf8::charCount(text);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string trimmedRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

bool isEarningsType(std::string_view accountType) {
    const std::string type = trimmed(accountType);
    return type == "INCOME" || type == "EXPENSE";
}

}  // namespace torq::ledger::detail
