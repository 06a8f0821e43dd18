// Private cursors, key texts and input checks of the payable routines.
#include "payables/payable_access.h"

#include <atomic>

#include "payables/payable_error.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payables::detail {

ScopedTable::ScopedTable(db::Session& session, std::string_view table, std::string_view tag)
    : session_(session), guard_(session) {
    static std::atomic<long long> next{0};
    alias_ = "payables_" + std::to_string(++next);
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    cursor_ = &session.use(table, alias_);
    if (!selected.empty()) session.select(selected);
    session.setExact(false);
    session.setDeleted(true);
    if (!tag.empty()) cursor_->setOrder(tag);
}

ScopedTable::~ScopedTable() {
    try {
        session_.close(alias_);
    } catch (...) {
    }
}

std::string trimmedRight(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

std::string rightAligned(std::string_view text, size_t width) {
    return utf8::padLeft(text, width);
}

std::string zeroFilled(long long number, size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void checkWidth(std::string_view text, size_t width, const char* what) {
    if (utf8::charCount(utf8::trimRight(text)) > width)
        throw PayableError(Refusal::TooWide, std::string(what) + " \"" + std::string(text) +
                                                 "\" is longer than " + std::to_string(width) +
                                                 " characters.");
}

void checkWidthUnquoted(std::string_view text, size_t width, const char* what) {
    if (utf8::charCount(utf8::trimRight(text)) > width)
        throw PayableError(Refusal::TooWide, std::string(what) + " is longer than " +
                                                 std::to_string(width) + " characters.");
}

std::string checkedCompany(std::string_view company) {
    const std::string c = trimmedRight(company);
    if (trimmed(c).empty()) throw PayableError(Refusal::EmptyCompany, "The company code is empty.");
    checkWidth(c, kCompanyWidth, "The company code");
    return c;
}

std::string checkedSupplier(std::string_view supplier) {
    const std::string c = trimmedRight(supplier);
    if (trimmed(c).empty())
        throw PayableError(Refusal::EmptySupplier, "The supplier code is empty.");
    checkWidth(c, kSupplierWidth, "The supplier code");
    return c;
}

std::string checkedDocument(std::string_view document) {
    const std::string d = trimmedRight(document);
    if (trimmed(d).empty())
        throw PayableError(Refusal::EmptyDocument, "The document number is empty.");
    checkWidth(d, kDocumentWidth, "The document number");
    return d;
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
