// Helpers the receivable routines share (inside the receivables library):
// a table opened under a private alias for one routine, key padding, the
// checks of input fields, and the unit of work each write joins or opens.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ledger/open_item_access.h"
#include "platform/db/counter.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::receivables::detail {

using ledger::items::padded;
using ledger::items::rightAligned;
using ledger::items::ScopedTable;
using ledger::items::trimmedRight;
using ledger::items::zeroFilled;
using utf8::trimmed;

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
