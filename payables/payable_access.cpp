// Private cursors, key texts and input checks of the payable routines.
#include "payables/payable_access.h"

#include "payables/payable_error.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payables::detail {

using Checks = ledger::items::FieldChecks<PayableError>;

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
    Checks::amount(amount, what, width, decimals);
}

void checkSyncId(long long syncId) {
    Checks::syncId(syncId);
}

Refusal payableRefusal(cheques::Refusal refusal) {
    switch (refusal) {
        case cheques::Refusal::EmptyCompany:
            return Refusal::EmptyCompany;
        case cheques::Refusal::TooWide:
            return Refusal::TooWide;
        case cheques::Refusal::BadAmount:
            return Refusal::BadAmount;
        case cheques::Refusal::BadNumber:
            return Refusal::BadNumber;
        case cheques::Refusal::Pending:
            return Refusal::Pending;
    }
    return Refusal::BadNumber;
}

}  // namespace torq::payables::detail
