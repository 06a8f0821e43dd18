// The status bar's sentences on postings and saves.
#include "ledger/status_words.h"

#include <utility>

namespace torq::ledger {

namespace {

std::string count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A right-aligned number ("     1") said as a word.
std::string trimmed(std::string text) {
    text = trimmedRight(std::move(text));
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

std::string postedJournalText(const JournalPostingResult& result) {
    if (result.cancelled) return "Cancelled: nothing was written.";
    if (!result.posted) return result.messages.empty() ? "Nothing to post." : "Nothing posted.";
    const size_t documents = result.documents.size();
    if (documents == 0 && result.journalLines == 0) return "Nothing to post.";
    if (result.integrationOff)
        return count(documents, "document", "documents") +
               " posted without ledger lines: general-ledger integration is off.";
    const std::string batch = trimmedRight(result.batchNumber);
    if (batch.empty() || result.journalLines == 0)
        return count(documents, "document", "documents") + " posted: no journal lines.";
    std::string text = "Batch " + batch + " posted: " +
                       count(size_t(result.journalLines), "journal line", "journal lines");
    if (documents > 0) text += ", " + count(documents, "document", "documents");
    if (!result.note.empty()) text += "; " + result.note;
    return text + ".";
}

std::string savedDocumentText(const SavedDocument& saved) {
    std::string text = saved.what;
    const std::string number = trimmed(saved.number);
    if (!number.empty()) text += " " + number;
    text += " saved";
    std::string recorded;
    for (const std::string* part : {&saved.party, &saved.amount, &saved.detail}) {
        const std::string word = trimmedRight(*part);
        if (word.empty()) continue;
        recorded += (recorded.empty() ? "" : ", ") + word;
    }
    if (!recorded.empty()) text += " (" + recorded + ")";
    const std::string journal = trimmedRight(saved.postedBy);
    if (!saved.postingRan && !journal.empty()) text += "; the " + journal + " posts it";
    if (saved.postingRan) {
        const std::string batch = trimmedRight(saved.batchNumber);
        if (!saved.posted)
            text += journal.empty() ? "; not posted" : "; not posted: the " + journal + " posts it";
        else if (batch.empty())
            text += " and posted without journal lines";
        else if (saved.noJournalLines)
            text += "; batch " + batch + " holds no journal line (amount 0.00)";
        else {
            text += " and posted in batch " + batch;
            if (saved.journalLines > 0)
                text += ": " + count(size_t(saved.journalLines), "journal line", "journal lines");
        }
    }
    if (saved.closed > 0) text += "; " + count(saved.closed, "document", "documents") + " closed";
    return text + ".";
}

std::string monthEndText(const MonthEndResult& result) {
    if (!result.done) return {};
    return std::string("Month end done: ") + (result.yearEndRan ? "the year is closed and " : "") +
           "the current period is now " + std::to_string(result.period) +
           (result.cancelled ? "; the year end was cancelled and runs at the next month end."
                             : ".");
}

std::string acceptedBankItemText(std::string_view kind, const std::string& amount,
                                 std::string_view bank, const std::string& batchNumber, bool posted,
                                 int journalLines) {
    std::string text = std::string(kind) + " " + amount + " added to bank " + std::string(bank);
    if (batchNumber.empty())
        return text + " without ledger lines: general-ledger integration is off.";
    if (!posted) return text + "; batch " + batchNumber + " holds no journal line (amount 0.00).";
    return text + " and posted in batch " + batchNumber + ": " + std::to_string(journalLines) +
           (journalLines == 1 ? " journal line." : " journal lines.");
}

std::string reconcileWrittenText(std::string_view bank, int items, int closed,
                                 const std::string& asOf) {
    const std::string head = "Bank " + std::string(bank);
    if (asOf.empty())
        return head + ": the states of " + count(size_t(items), "item", "items") + " saved.";
    return head + " reconciled as of " + asOf + ": " + count(size_t(closed), "item", "items") +
           " closed, " + count(size_t(items), "state", "states") + " written.";
}

std::string reconcileRefusedText(std::string_view bank, int changedByOthers) {
    return "Bank " + std::string(bank) + ": nothing written; " +
           count(size_t(changedByOthers), "item was", "items were") +
           " changed by other users, the lists are read again.";
}

}  // namespace torq::ledger
