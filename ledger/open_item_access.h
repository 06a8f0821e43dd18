// What the routines of the subsystems that keep open items (receivables,
// payables) share under their own names: a table opened under a private
// alias for one routine, key texts, and the checks of the input fields
// both have, each refusal thrown as the subsystem's own error.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::items {

// A table of the session under a private alias (`owner` and a number),
// closed when the object goes; the caller's selected alias stays selected.
// With a tag, the cursor is in that order. The session's EXACT is off and
// DELETED on while it lives (restored afterwards), so partial keys seek by
// prefix and removed rows stay out of sight.
class ScopedTable {
  public:
    ScopedTable(db::Session& session, std::string_view table, std::string_view tag,
                std::string_view owner);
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

std::string trimmedRight(std::string_view text);
// `text` right-aligned in `width` characters.
std::string rightAligned(std::string_view text, size_t width);
// `number` with leading zeros up to `width` digits.
std::string zeroFilled(long long number, size_t width);

// Whether `text`, blanks on the right left out, is wider than `width`
// characters; and the refusal's message, quoting the text or not.
bool tooWide(std::string_view text, size_t width);
std::string tooWideMessage(const char* what, std::string_view text, size_t width, bool quoted);

// The checks of the input fields every open-item subsystem has; `Error` is
// the subsystem's error, made of its refusal and a message.
template <class Error>
struct FieldChecks {
    using Refusal = decltype(std::declval<const Error&>().refusal());

    // A text for a field of `width` characters (`what` names it in the message).
    static void width(std::string_view text, size_t width, const char* what) {
        if (tooWide(text, width))
            throw Error(Refusal::TooWide, tooWideMessage(what, text, width, true));
    }
    // The same for a text that must never reach a message or the error log:
    // the refusal names the field, never the text.
    static void widthUnquoted(std::string_view text, size_t width, const char* what) {
        if (tooWide(text, width))
            throw Error(Refusal::TooWide, tooWideMessage(what, text, width, false));
    }
    // A key field: not blank, at most `width` characters; returns it trimmed
    // on the right.
    static std::string key(std::string_view text, size_t width, Refusal empty, const char* what,
                           const char* emptyMessage) {
        std::string t = trimmedRight(text);
        if (utf8::trim(t).empty()) throw Error(empty, emptyMessage);
        FieldChecks::width(t, width, what);
        return t;
    }
    // The company code (5 characters) and a document number (7).
    static std::string company(std::string_view text) {
        return key(text, 5, Refusal::EmptyCompany, "The company code",
                   "The company code is empty.");
    }
    static std::string document(std::string_view text) {
        return key(text, 7, Refusal::EmptyDocument, "The document number",
                   "The document number is empty.");
    }
};

}  // namespace torq::ledger::items
