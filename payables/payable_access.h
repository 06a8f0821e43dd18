// Helpers the payable routines share (inside the payables library): a table
// opened under a private alias for one routine, key padding, the checks of
// input fields, queries run with exact comparison, and the unit of work
// each write joins or opens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cheques/cheque_error.h"
#include "ledger/open_item_access.h"
#include "payables/payable_error.h"
#include "platform/db/counter.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::payables::detail {

using ledger::items::eachExactly;
using ledger::items::padded;
using ledger::items::rightAligned;
using ledger::items::ScopedTable;
using ledger::items::trimmedRight;
using ledger::items::upper;
using ledger::items::zeroFilled;
using utf8::trimmed;

// Input checks: each throws PayableError.
// The company code: not blank, at most 5 characters; returns it trimmed on the right.
std::string checkedCompany(std::string_view company);
// The supplier code: not blank, at most 5 characters; returns it trimmed on the right.
std::string checkedSupplier(std::string_view supplier);
// A document number: not blank, at most 7 characters.
std::string checkedDocument(std::string_view document);
// A text for a field of `width` characters (`what` names it in the message).
void checkWidth(std::string_view text, size_t width, const char* what);
// The same for a text that must never reach a message or the error log (a
// bank account): the refusal names the field, never the text.
void checkWidthUnquoted(std::string_view text, size_t width, const char* what);
// An amount that fits N(width, decimals) with no more decimals.
void checkAmount(const Decimal& amount, const char* what, int width = 10, int decimals = 2);
// A sync id of 0 to 9999999.
void checkSyncId(long long syncId);
// The key of the tags over company + STR(sync id, 7) (PA004S, PA005S).
inline std::string syncKey(std::string_view company, long long syncId) {
    return padded(trimmed(company), 5) + rightAligned(std::to_string(syncId), 7);
}

// The payables' refusal of the cheques' kind.
Refusal payableRefusal(cheques::Refusal refusal);
// Runs a writer of the cheques (the queue, the register, the bank item),
// its refusal raised as the payables' own: the same message, the same kind.
template <typename Body>
auto asPayable(Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const cheques::ChequeError& e) {
        throw PayableError(payableRefusal(e.refusal()), e.what());
    }
}

// Runs `body` as one unit of work holding the company database's write
// lock from the start: inside the session's open unit (it joins it; a
// failure leaves the caller to roll back), else in a unit of its own,
// committed when `body` returns and rolled back when it throws.
template <typename Body>
auto inUnit(db::Session& session, Body&& body) -> decltype(body()) {
    return db::inUnit(session, std::forward<Body>(body), "pa001");
}

}  // namespace torq::payables::detail
