// Texts of the ledger's refusal messages, exactly as the system shows them.
#include "ledger/ledger_messages.h"

namespace torq::ledger {
namespace {

constexpr int kStop = 16;
constexpr int kExclamation = 48;

// Account codes are blank-padded to 8; the message shows the code itself.
std::string_view trimmedRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

LedgerMessage refusalMessage(std::string text) {
    return {std::move(text), kStop, "Warning", false};
}

LedgerMessage nothingPostedMessage(std::string text) {
    return refusalMessage(std::move(text) + "\nNothing was posted.");
}

LedgerMessage integrationOffMessage() {
    return {
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO {INTEGRATION=OFF}\n"
        "VERIFY INTEGRATION FLAG and/or DEFAULT ACCOUNTS DEFINED IN INTEGRATION MASTER FILE",
        kStop, "Warning", false};
}

LedgerMessage periodClosedMessage(int period) {
    return {"   :SYSTEM MESSAGE:\nFISCAL PERIOD #" + std::to_string(period) +
                " HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
            kStop, "Warning", false};
}

LedgerMessage accountLockedMessage(std::string_view account, int lockPeriod) {
    std::string two = std::to_string(lockPeriod);
    if (two.size() < 2) two.insert(0, "0");
    return {"[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: " +
                std::string(trimmedRight(account)) +
                "\nG/L CODE is LOCKED from PERIOD:01 to PERIOD:" + two,
            kStop, "Warning", true};
}

LedgerMessage accountNotFoundMessage(std::string_view account) {
    return {"Unable to update journal with G/L Code: " + std::string(trimmedRight(account)),
            kExclamation, "Warning", false};
}

LedgerMessage batchNotInBalanceMessage() {
    return {"BATCH is NOT IN-BALANCE. DEBITs and CREDITs are NOT EQUAL", kStop, "Warning", false};
}

LedgerMessage retainedEarningsMissingMessage() {
    return {"RETAINED EARNINGS ACCOUNT MUST BE ASSIGNED IN G/L INTEGRATION FILE", kStop, "Warning",
            false};
}

LedgerMessage batchRemovedFromScheduleMessage() {
    return {
        "   :SYSTEM MESSAGE:\nTRANSACTION(s) IN BATCH HAVE BEEN PERMANENTLY REMOVED FROM "
        "SCHEDULE(s) AND CAN'T BE UPDATED",
        kStop, "Warning", false};
}

LedgerMessage batchBeingModifiedMessage(std::string_view batchNumber) {
    return {"[ SYSTEM INTEGRITY ]\nG/L BATCH # " + std::string(batchNumber) +
                " IS BEING MODIFIED BY ANOTHER USER\nPLEASE TRY AGAIN LATER",
            kStop, "Warning", false};
}

LedgerMessage bankItemClearedMessage(std::string_view batchNumber) {
    return {"   :SYSTEM MESSAGE:\nBANK ITEM(s) OF G/L BATCH # " + std::string(batchNumber) +
                " HAVE BEEN CLEARED IN A BANK RECONCILIATION AND CAN'T BE DELETED",
            kStop, "Warning", false};
}

}  // namespace torq::ledger
