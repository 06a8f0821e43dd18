// Small helpers the ledger routines share: a table opened under an alias of
// their own for the length of one routine, key padding, the texts of their
// messages and document numbers, and the account type and user tests. Used
// inside the ledger library only.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq {
class Date;
}
namespace torq::db {
class Cursor;
}  // namespace torq::db

namespace torq::ledger::detail {

// A table of the session opened under a private alias and closed when the
// object goes; the caller's selected alias stays selected, the session's
// settings as they are.
class ScopedCursor : public db::ScopedTable {
  public:
    ScopedCursor(db::Session& session, const std::string& table)
        : db::ScopedTable(session, table, privateAlias("ledger_cursor_"),
                          Scope{{}, false, false, true}) {}
};

// A session's settings for exact reads: exact comparison and rows marked
// deleted hidden, restored when the object goes.
class ExactReads {
  public:
    explicit ExactReads(db::Session& session);

  private:
    db::Session::SettingsGuard guard_;
};

// `text` blank-padded to `width`, as a key part of a C field. A longer text
// is returned whole, never cut, so it matches no key of that width.
inline std::string padded(std::string_view text, size_t width) {
    return utf8::padRightWhole(text, width);
}
// `text` without leading and trailing blanks.
using utf8::trimmed;
// `text` without trailing blanks (codes are blank-padded on the right).
std::string trimmedRight(std::string_view text);
// The first `chars` characters of `text` (all of a shorter one).
std::string leftText(std::string_view text, size_t chars);
// `number` written with zeros in front up to `width` digits; a longer number
// is written whole.
std::string zeroFilled(long long number, size_t width);
// A date as the ledger's messages show it, "mm/dd/yyyy"; "  /  /    " when
// empty.
std::string dateText(Date date);
// "INCOME" and "EXPENSE", compared with surrounding blanks removed, are the
// income-statement types; every other type is a balance-sheet account.
bool isEarningsType(std::string_view accountType);
// The user "SUPERVISOR" (surrounding blanks ignored, case counts), who may
// post unbalanced batches and touch control accounts.
bool isSupervisor(std::string_view userId);

constexpr size_t kCompanyWidth = 5;
constexpr size_t kAccountWidth = 8;
constexpr size_t kBatchWidth = 6;
constexpr size_t kDocumentWidth = 7;  // receivable and payable document numbers
constexpr size_t kVinWidth = 17;

}  // namespace torq::ledger::detail
