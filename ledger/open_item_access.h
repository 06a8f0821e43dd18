// What the routines of the subsystems that keep open items (receivables,
// payables) and the cheques share under their own names: a table opened
// under a private alias for one routine, key texts, queries run with exact
// comparison, rows by position for a batch append, and the checks of the
// input fields they have, each refusal thrown as the subsystem's own error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::ledger::items {

// A table of the session under a private alias (`owner` and a number),
// closed when the object goes; the caller's selected alias stays selected.
// With a tag, the cursor is in that order. The session's EXACT is off and
// DELETED on while it lives (restored afterwards), so partial keys seek by
// prefix and removed rows stay out of sight.
class ScopedTable : public db::ScopedTable {
  public:
    ScopedTable(db::Session& session, std::string_view table, std::string_view tag = {},
                std::string_view owner = "items_")
        : db::ScopedTable(session, table, privateAlias(owner), Scope{tag, false, true, true}) {}
};

// `text` blank-padded to `width` characters (a longer text whole).
inline std::string padded(std::string_view text, size_t width) {
    return utf8::padRightWhole(text, width);
}
std::string trimmedRight(std::string_view text);
// The text in upper case (ASCII letters; others unchanged).
std::string upper(std::string_view text);
// `text` right-aligned in `width` characters.
std::string rightAligned(std::string_view text, size_t width);
// `number` with leading zeros up to `width` digits.
std::string zeroFilled(long long number, size_t width);

// Runs a query with exact comparison, whatever the session's setting: the
// codes it compares (company, account, cheque number) are whole values, so
// that company "ABC" is no beginning of "ABCD".
void eachExactly(db::Session& session, db::Query& q,
                 const std::function<void(const std::vector<Value>&)>& row);

// Values by name as appendRows takes them, by position in `table`: the
// names must be the table's first fields, in any order (DbError 12 else).
std::vector<Value> valuesByPosition(const db::Cursor& table, const db::FieldValues& values);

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
    // An amount that fits N(width, decimals) with no more decimals.
    static void amount(const Decimal& amount, const char* what, int width = 10, int decimals = 2) {
        if (amount.rounded(decimals) != amount || !amount.fitsIn(width, decimals))
            throw Error(Refusal::BadAmount, std::string(what) + " " + amount.toString() +
                                                " does not fit " + std::to_string(width) +
                                                " positions with " + std::to_string(decimals) +
                                                " decimals.");
    }
    // A sync id of 0 to 9999999.
    static void syncId(long long syncId) {
        if (syncId < 0 || syncId > 9999999)
            throw Error(Refusal::BadNumber,
                        "Sync id " + std::to_string(syncId) + " is not 0 to 9999999.");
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
