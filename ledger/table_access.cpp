// Private cursors and key helpers of the ledger routines.
#include "ledger/table_access.h"

#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::ledger::detail {

ExactReads::ExactReads(db::Session& session) : guard_(session) {
    session.setExact(true);
    session.setDeleted(true);
}

std::string trimmedRight(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

std::string leftText(std::string_view text, size_t chars) {
    return std::string(utf8::leftChars(text, chars));
}

std::string zeroFilled(long long number, size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string dateText(Date date) {
    if (date.isEmpty()) return "  /  /    ";
    ValueSettings american;
    american.dateFormat = DateFormat::American;
    american.century = true;
    return dtoc(date, american);
}

bool isEarningsType(std::string_view accountType) {
    const std::string type = trimmed(accountType);
    return type == "INCOME" || type == "EXPENSE";
}

bool isSupervisor(std::string_view userId) {
    return utf8::trim(userId) == "SUPERVISOR";
}

}  // namespace torq::ledger::detail
