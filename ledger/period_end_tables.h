// The pieces the year-end rollover and its reversal share: the eleven
// journal tables held exclusively for the length of a run, the year groups
// of the account record, the move of a company's lines from one journal
// table to another, and the company's rows of the tables they shift. Used
// inside the ledger library only.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/table_hold.h"
#include "platform/db/cursor.h"

namespace torq::db {
class Session;
}  // namespace torq::db

namespace torq::ledger::detail {

// gl003, gl004, gl004x2 .. gl004x9, gl007, in the order they are opened.
const std::vector<std::string>& periodEndJournals();

// The journal tables opened exclusively, in order, under private aliases;
// all of them are closed when the object goes. A table another user or
// screen has open stops the opening at that table.
class JournalHold {
  public:
    explicit JournalHold(db::Session& session);

    // Opens every table; the refusal of the first one in use (every table
    // opened so far is closed again at once), none when all are held.
    std::optional<LedgerMessage> open();
    db::Cursor& operator[](const std::string& table) const { return tables_[table]; }
    void release() { tables_.release(); }

  private:
    TableHold tables_;
};

// The five years of balances in gl001, newest first: CY, LY, 2X, 3X, 4X.
inline constexpr std::array<FiscalYear, 5> kBalanceYears = {
    FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack, FiscalYear::ThirdBack,
    FiscalYear::FourthBack};

// A year-end closing line of a journal table of the gl003 layout: type "***",
// text "YEAR-END PROCEDURE" and batch "AUTO" in period 12.
bool isYearEndLine(const db::Cursor& row);

// Moves the company's live lines of `from` to the end of `to`, in the
// order of `from`'s first tag (account, period, sequence), all 21 fields by
// position; with `dropYearEndLines` the company's closing lines of `from`
// are removed instead of moved. `from` is packed afterwards. Both tables
// are open exclusively.
void moveCompanyLines(db::Session& session, db::Cursor& from, db::Cursor& to,
                      std::string_view company, bool dropYearEndLines = false);
// Removes the company's lines of a table open exclusively and packs it.
void dropCompanyLines(db::Session& session, db::Cursor& table, std::string_view company);

// Visits the company's live rows of `table` whose first field is the
// company code, in the order of `tag` (none: stored order), with the row
// writable.
void forCompanyRows(db::Session& session, const std::string& table, const std::string& tag,
                    std::string_view company, const std::function<void(db::Cursor&)>& body);

// Sets `values` in the company's live rows of `table`, as forCompanyRows
// visits them, in a few statements; rows that hold them already are not
// written.
void replaceInCompanyRows(db::Session& session, const std::string& table, const std::string& tag,
                          std::string_view company, const db::FieldValues& values);

// Sets de1g7 of the first row of `de001`.
void setCurrentFiscalYear(db::Session& session, int year);

// Moves the statistics of `fs000` of the company from year code `from` to
// `to` by period: each `from` row is copied into the `to` row of its period
// (made when there is none, so no figures are lost), then zeroed.
void moveStatistics(db::Session& session, std::string_view company, const std::string& from,
                    const std::string& to);

// The currency-rate fields of cr001 of year group 0 (current) to 4 (four back).
std::string rateField(int group, int period);

}  // namespace torq::ledger::detail
