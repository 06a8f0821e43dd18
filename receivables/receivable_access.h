// Helpers the receivable routines share (inside the receivables library):
// a table opened under a private alias for one routine, key padding, the
// checks of input fields, and the unit of work each write joins or opens.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/db/counter.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::receivables::detail {

// A table of the session under a private alias, closed when the object
// goes; the caller's selected alias stays selected. With a tag, the cursor
// is in that order. The session's SET EXACT is off and DELETED on while it
// lives (restored afterwards), so partial keys seek by prefix and removed
// rows stay out of sight.
class ScopedTable {
  public:
    ScopedTable(db::Session& session, std::string_view table, std::string_view tag = {});
    ~ScopedTable();
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

    db::Cursor& operator*() const { return *cursor_; }
    db::Cursor* operator->() const { return cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    std::string alias_;
    db::Cursor* cursor_ = nullptr;
};

// `text` blank-padded to `width` characters (a longer text whole).
inline std::string padded(std::string_view text, size_t width) {
    return utf8::padRightWhole(text, width);
}
using utf8::trimmed;
std::string trimmedRight(std::string_view text);
// `text` right-aligned in `width` characters.
std::string rightAligned(std::string_view text, size_t width);
// `number` with leading zeros up to `width` digits.
std::string zeroFilled(long long number, size_t width);

// Input checks: each throws ReceivableError.
// The company code: not blank, at most 5 characters; returns it trimmed.
std::string checkedCompany(std::string_view company);
// The account: not blank, at most 17 characters; returns it trimmed on the right.
std::string checkedAccount(std::string_view account);
// A document number: not blank, at most 7 characters.
std::string checkedDocument(std::string_view document);
// A text for a field of `width` characters (`what` names it in the message).
void checkWidth(std::string_view text, size_t width, const char* what);
// The same for a text that must not reach a message or the error log (an
// authorisation code): the refusal names the field, never the text.
void checkWidthUnquoted(std::string_view text, size_t width, const char* what);
// An amount that fits N(10,2) with at most two decimals.
void checkAmount(const Decimal& amount, const char* what);

// Runs `body` as one unit of work holding the company database's write
// lock from the start: inside the session's open unit (it joins it; a
// failure leaves the caller to roll back), else in a unit of its own,
// committed when `body` returns and rolled back when it throws.
template <typename Body>
auto inUnit(db::Session& session, Body&& body) -> decltype(body()) {
    return db::inUnit(session, std::forward<Body>(body), "ar001");
}

}  // namespace torq::receivables::detail
