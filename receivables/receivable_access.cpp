// Private cursors, key texts and input checks of the receivable routines.
#include "receivables/receivable_access.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables::detail {

using Checks = ledger::items::FieldChecks<ReceivableError>;

void checkWidth(std::string_view text, size_t width, const char* what) {
    Checks::width(text, width, what);
}

void checkWidthUnquoted(std::string_view text, size_t width, const char* what) {
    Checks::widthUnquoted(text, width, what);
}

std::string checkedCompany(std::string_view company) {
    return Checks::company(company);
}

std::string checkedAccount(std::string_view account) {
    const std::string a = trimmedRight(account);
    if (trimmed(a).empty()) throw ReceivableError(Refusal::EmptyAccount, "The account is empty.");
    checkWidth(a, kAccountWidth, "The account");
    return a;
}

std::string checkedDocument(std::string_view document) {
    return Checks::document(document);
}

void checkAmount(const Decimal& amount, const char* what) {
    Checks::amount(amount, what, kAmountWidth, kAmountDecimals);
}

}  // namespace torq::receivables::detail
