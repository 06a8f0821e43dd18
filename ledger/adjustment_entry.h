// The entry rules both adjustment screens share (receipt and payment
// adjustments and discounts): the adjustment date's window, the amount's
// limit against the invoice balance, the "G/L Code" and "Currency" lists,
// and the question before the adjustments journal posts its unposted rows.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// One row of an account or currency box: the code and its description.
struct AccountChoice {
    std::string account;      // blank for a box's blank row
    std::string description;  // gl102, or the currency's name
    friend bool operator==(const AccountChoice&, const AccountChoice&) = default;
};

// The adjustment date box: refused when empty or after today + 60 days
// (quietly); for "SUPERVISOR" before 1980, for every other user before
// today - 365 days (with `message`, through the message form).
struct DateCheck {
    bool accepted = true;
    std::optional<LedgerMessage> message;
};
DateCheck adjustment_date_check(Date date, Date today, std::string_view userId);

// The amount rule: an amount of the other sign than the balance whose size
// is above the balance's is refused with the returned message; an amount of
// the balance's sign, or any amount against a zero balance, is accepted.
std::optional<LedgerMessage> adjustment_amount_refusal(const Decimal& amount,
                                                       const Decimal& balance);

// "G/L Code": the company's accounts of gl001 in account order, without
// those of type "SHAREHOLDER'S EQUITY" and the inactive ones, then one blank.
// `company` is the checked company code.
std::vector<AccountChoice> adjustment_gl_codes(db::Session& session, std::string_view company);
// The row of that list whose account is `code` (trailing blanks aside),
// found by key: the blank row for an empty code, nullopt when the list holds
// no such account.
std::optional<AccountChoice> adjustment_gl_code(db::Session& session, std::string_view company,
                                                std::string_view code);

// "Currency": the company's currencies of cr001 whose current rate is above
// zero (code, name).
std::vector<AccountChoice> adjustment_currencies(db::Session& session, std::string_view company);

// What the Save of an adjustment did, on either ledger.
struct AdjustmentSaveResult {
    bool saved = false;                   // the adjustment row and its "ADJ" line are written
    bool posted = false;                  // and its batch is in the ledger
    bool closed = false;                  // the invoice went to history
    std::vector<LedgerMessage> messages;  // in the order the screen shows them
    long long recno = 0;                  // of the adjustment row
    std::string line;                     // the "ADJ" line's number
    std::string batchNumber;
    int journalLines = 0;  // written by the posting, where the ledger counts them
    // The batch number was taken and no journal line written (an amount of
    // 0.00 posts nothing on either ledger).
    bool noJournalLines = false;
};

// The Save's steps both ledgers take alike.
// The refusal of an invoice that left the open items before its adjustment
// was saved.
LedgerMessage adjustmentNotOpenMessage(std::string_view invoice);
// The lock messages of those of `accounts` (blank ones passed over) that
// are locked in period `period` of `year`, in the order given.
std::vector<LedgerMessage> lockedAccountMessages(db::Session& session, std::string_view company,
                                                 FiscalYear year, int period,
                                                 std::initializer_list<std::string> accounts);
// The posting context of an adjustment's own posting: the company and
// user, the integration on and the retained-earnings account as read, the
// vehicle stock's folder, its batch drawn as another screen's.
PostingContext adjustmentPostingContext(std::string_view company, std::string_view userId,
                                        std::string_view dealerType,
                                        std::string_view retainedEarnings,
                                        std::string_view vehicleInventory);

// The question before an adjustments journal posts `count` unposted rows
// (Yes and No, No the default).
LedgerMessage adjustmentsCountQuestion(long long count);

}  // namespace torq::ledger
