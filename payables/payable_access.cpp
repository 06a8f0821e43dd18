// Private cursors, key texts and input checks of the payable routines.
#include "payables/payable_access.h"

#include "payables/payable_error.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payables::detail {

using Checks = ledger::items::FieldChecks<PayableError>;

void eachExactly(db::Session& session, db::Query& q,
                 const std::function<void(const std::vector<Value>&)>& row) {
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    q.each(row);
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void checkWidth(std::string_view text, size_t width, const char* what) {
    Checks::width(text, width, what);
}

void checkWidthUnquoted(std::string_view text, size_t width, const char* what) {
    Checks::widthUnquoted(text, width, what);
}

std::string checkedCompany(std::string_view company) {
    return Checks::company(company);
}

std::string checkedSupplier(std::string_view supplier) {
    const std::string c = trimmedRight(supplier);
    if (trimmed(c).empty())
        throw PayableError(Refusal::EmptySupplier, "The supplier code is empty.");
    checkWidth(c, kSupplierWidth, "The supplier code");
    return c;
}

std::string checkedDocument(std::string_view document) {
    return Checks::document(document);
}

void checkAmount(const Decimal& amount, const char* what, int width, int decimals) {
    if (amount.rounded(decimals) != amount || !amount.fitsIn(width, decimals))
        throw PayableError(Refusal::BadAmount, std::string(what) + " " + amount.toString() +
                                                   " does not fit " + std::to_string(width) +
                                                   " positions with " + std::to_string(decimals) +
                                                   " decimals.");
}

void checkSyncId(long long syncId) {
    if (syncId < 0 || syncId > 9999999)
        throw PayableError(Refusal::BadNumber,
                           "Sync id " + std::to_string(syncId) + " is not 0 to 9999999.");
}

}  // namespace torq::payables::detail
