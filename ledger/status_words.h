// What a posting or a save did, in the words the status bar shows once the
// screen that did it has closed: one place for the journals' and the entry
// screens' sentences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ledger/gl_mth.h"
#include "ledger/journal_host.h"

namespace torq::ledger {

// A journal's posting: "Batch 000123 posted: 12 journal lines, 4
// documents.", with the host's note after it ("...; 200.00 to bank 1000,
// the receipt's own."); "4 documents posted: no journal lines." for documents that
// carry none; "4 documents posted without ledger lines: general-ledger
// integration is off." when the switch is off; "Nothing posted." after a
// refusal (its reason is shown in its own box) and "Nothing to post." when
// no document was left to claim; "Cancelled: nothing was written." for a
// posting stopped on Cancel before its commit.
std::string postedJournalText(const JournalPostingResult& result);

// The save of one document on an entry screen, and the posting it ran.
struct SavedDocument {
    std::string what;    // "Invoice", "Receipt", "Payment"
    std::string number;  // the document's number or reference; empty for none
    // What was recorded, each left out when empty: the other party
    // ("customer S-1000 ANNA BERG"), the amount ("250.00"), and any further
    // word ("control 1000000").
    std::string party;
    std::string amount;
    std::string detail;
    // The journal that posts the document when the save did not ("Receipt
    // Journal"); empty where none does.
    std::string postedBy;
    bool postingRan = false;
    bool posted = false;  // the posting went through
    std::string batchNumber;
    int journalLines = 0;
    // The batch number was taken but no journal line was written.
    bool noJournalLines = false;
    size_t closed = 0;  // documents the save closed to history
};

// "Invoice INV-12 saved.", "Receipt saved and posted in batch 000123: 3
// journal lines; 2 documents closed.", "Invoice 77 saved; not posted." (the
// posting was refused, its reason in its own box); with what was recorded,
// "Receipt saved (customer S-1000 ANNA BERG, 250.00); the Receipt Journal
// posts it."
std::string savedDocumentText(const SavedDocument& saved);

// The month end that ran: "Month end done: the current period is now 5.",
// with "the year is closed and" when the rollover ran; empty when nothing
// changed (the refusal is in its own box). A year end cancelled at 13 says
// it runs at the next month end.
std::string monthEndText(const MonthEndResult& result);

// An item the bank reconciliation accepted: "SERVICE CHARGES 25.00 added
// to bank 1000 and posted in batch 010051: 2 journal lines.", "... added
// to bank 1000; batch 010051 holds no journal line (amount 0.00).", or
// "... added to bank 1000 without ledger lines: general-ledger integration
// is off."
std::string acceptedBankItemText(std::string_view kind, const std::string& amount,
                                 std::string_view bank, const std::string& batchNumber, bool posted,
                                 int journalLines);

// What the reconcile screen wrote. Update: "Bank 1000: the states of 12
// items saved."; Close (with `asOf`, the date as shown): "Bank 1000
// reconciled as of 03/31/2025: 5 items closed, 12 states written.";
// refused because other users changed items meanwhile: "Bank 1000: nothing
// written; 2 items were changed by other users, the lists are read again."
std::string reconcileWrittenText(std::string_view bank, int items, int closed,
                                 const std::string& asOf);
std::string reconcileRefusedText(std::string_view bank, int changedByOthers);

}  // namespace torq::ledger
