// Helpers the cheque routines share (inside the cheques library): a table
// opened under a private alias for one routine, key padding, the checks of
// input fields, queries run with exact comparison, and the unit of work
// each write joins or opens.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "cheques/cheque_error.h"
#include "ledger/open_item_access.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::cheques::detail {

// The input checks, each refusal a ChequeError.
using Checks = ledger::items::FieldChecks<ChequeError>;

using ledger::items::eachExactly;
using ledger::items::padded;
using ledger::items::ScopedTable;
using ledger::items::trimmedRight;
using ledger::items::upper;
using utf8::trimmed;

// Runs `body` as one unit of work holding the company database's write
// lock from the start: inside the session's open unit (it joins it; a
// failure leaves the caller to roll back), else in a unit of its own,
// committed when `body` returns and rolled back when it throws.
template <typename Body>
auto inUnit(db::Session& session, Body&& body) -> decltype(body()) {
    return db::inUnit(session, std::forward<Body>(body), "pa008");
}

}  // namespace torq::cheques::detail
