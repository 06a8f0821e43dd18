// Private cursors, key texts and input checks of the receivable routines.
#include "receivables/receivable_access.h"

#include <atomic>

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables::detail {

ScopedTable::ScopedTable(db::Session& session, std::string_view table, std::string_view tag)
    : session_(session), guard_(session) {
    static std::atomic<long long> next{0};
    alias_ = "receivables_" + std::to_string(++next);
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

void checkWidth(std::string_view text, size_t width, const char* what) {
    if (utf8::charCount(utf8::trimRight(text)) > width)
        throw ReceivableError(Refusal::TooWide, std::string(what) + " \"" + std::string(text) +
                                                    "\" is longer than " + std::to_string(width) +
                                                    " characters.");
}

void checkWidthUnquoted(std::string_view text, size_t width, const char* what) {
    if (utf8::charCount(utf8::trimRight(text)) > width)
        throw ReceivableError(Refusal::TooWide, std::string(what) + " is longer than " +
                                                    std::to_string(width) + " characters.");
}

std::string checkedCompany(std::string_view company) {
    const std::string c = trimmedRight(company);
    if (trimmed(c).empty())
        throw ReceivableError(Refusal::EmptyCompany, "The company code is empty.");
    checkWidth(c, kCompanyWidth, "The company code");
    return c;
}

std::string checkedAccount(std::string_view account) {
    const std::string a = trimmedRight(account);
    if (trimmed(a).empty()) throw ReceivableError(Refusal::EmptyAccount, "The account is empty.");
    checkWidth(a, kAccountWidth, "The account");
    return a;
}

std::string checkedDocument(std::string_view document) {
    const std::string d = trimmedRight(document);
    if (trimmed(d).empty())
        throw ReceivableError(Refusal::EmptyDocument, "The document number is empty.");
    checkWidth(d, kDocumentWidth, "The document number");
    return d;
}

void checkAmount(const Decimal& amount, const char* what) {
    if (amount.rounded(kAmountDecimals) != amount || !amount.fitsIn(kAmountWidth, kAmountDecimals))
        throw ReceivableError(Refusal::BadAmount,
                              std::string(what) + " " + amount.toString() +
                                  " does not fit 10 positions with 2 decimals.");
}

}  // namespace torq::receivables::detail
