// The ledger's refusal messages, as the posting rules return them for the
// screen to show through the message service: text, icon, title, and
// whether the program's message form shows it instead of a plain box.
#pragma once

#include <string>
#include <string_view>

namespace torq::ledger {

// One message for the user. Lines are separated by "\n".
struct LedgerMessage {
    std::string text;
    int icon = 16;  // 16 stop, 48 exclamation, 64 information
    std::string title = "Warning";
    // Shown through the message form `MESSAGEBOXHALVEX` (text, icon, title)
    // rather than a message box.
    bool halvex = false;

    friend bool operator==(const LedgerMessage&, const LedgerMessage&) = default;
};

// A refusal in a "Warning" box with the stop icon: `text` as it stands, or
// followed by "Nothing was posted." on a line of its own.
LedgerMessage refusalMessage(std::string text);
LedgerMessage nothingPostedMessage(std::string text);

// The G/L integration switch is off, or the retained-earnings account or a
// default account the poster needs is not assigned (three lines).
LedgerMessage integrationOffMessage();
// "   :SYSTEM MESSAGE:" and "FISCAL PERIOD #<p> HAS BEEN PERMANENTLY CLOSED
// AND CAN'T BE MODIFIED".
LedgerMessage periodClosedMessage(int period);
// The account-lock message of the message form: the account and the lock
// period as two digits.
LedgerMessage accountLockedMessage(std::string_view account, int lockPeriod);
// An account that is not in the chart of accounts.
LedgerMessage accountNotFoundMessage(std::string_view account);
// The debits and credits of a batch differ.
LedgerMessage batchNotInBalanceMessage();
// A posting into an earlier year moves earnings into retained earnings, and
// none is assigned.
LedgerMessage retainedEarningsMissingMessage();
// A line of the batch was taken off a schedule: the batch can't be changed.
LedgerMessage batchRemovedFromScheduleMessage();
// Another user has the batch open for modification ("[ SYSTEM INTEGRITY ]").
LedgerMessage batchBeingModifiedMessage(std::string_view batchNumber);
// A bank item of the batch was cleared in a reconciliation: the batch can't
// be deleted.
LedgerMessage bankItemClearedMessage(std::string_view batchNumber);

}  // namespace torq::ledger
