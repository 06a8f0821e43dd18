// The status bar's sentences on what a journal posted and what an entry
// screen saved.
#include "ledger/status_words.h"

#include <gtest/gtest.h>

namespace torq::ledger {
namespace {

// The rows fix the rules of postedJournalText: trailing blanks of the batch number are dropped
// ("000124  " reads 000124), a count of 1 takes the singular, and 0 documents after a line count
// are left out. With no journal lines the sentence leads with the documents and drops the batch
// number, even where one was taken, as with 000126.
TEST(StatusWords, AJournalsPostingSaysItsBatchLinesAndDocuments) {
    const auto result = [](bool posted, const char* batch, int lines, size_t documents,
                           bool refused = false, bool off = false) {
        JournalPostingResult r;
        r.posted = posted;
        r.integrationOff = off;
        r.batchNumber = batch;
        r.journalLines = lines;
        // Just the number of documents shows in the expected sentences, so the entries share one
        // filler value.
        r.documents.assign(documents, 7);
        // One empty message is enough to tell a refusal from an empty run: an unposted result
        // without messages reads "Nothing to post.", with one "Nothing posted."
        if (refused) r.messages.push_back({});
        return r;
    };
    const struct {
        JournalPostingResult result;
        const char* text;
    } cases[] = {
        {result(true, "000123", 12, 4), "Batch 000123 posted: 12 journal lines, 4 documents."},
        {result(true, "000124  ", 1, 1), "Batch 000124 posted: 1 journal line, 1 document."},
        {result(true, "000125", 2, 0), "Batch 000125 posted: 2 journal lines."},
        {result(true, "", 0, 3), "3 documents posted: no journal lines."},
        {result(true, "000126", 0, 1), "1 document posted: no journal lines."},
        {result(true, "", 0, 0), "Nothing to post."},
        {result(true, "", 0, 2, false, true),
         "2 documents posted without ledger lines: general-ledger integration is off."},
        {result(true, "000127", 0, 1, false, true),
         "1 document posted without ledger lines: general-ledger integration is off."},
        {result(false, "", 0, 0), "Nothing to post."},
        {result(false, "", 0, 0, true), "Nothing posted."},
    };
    // EXPECT_EQ does not end the test, so one run reports all the sentences that differ.
    for (const auto& c : cases) EXPECT_EQ(c.text, postedJournalText(c.result));
}

// Several documents are copies of earlier ones with a few fields changed, so a change to `posted`,
// `refused`, `noLines`, `closing` or `supplied` also reaches the cases copied from it. The
// sentences keep one order: what was saved, the bracketed particulars, the posting, the documents
// closed.
TEST(StatusWords, ASaveSaysWhatWasSavedAndWhatItsPostingDid) {
    const auto saved = [](const char* what, const char* number) {
        SavedDocument s;
        s.what = what;
        s.number = number;
        return s;
    };
    SavedDocument posted = saved("Invoice", "INV-12 ");
    posted.postingRan = posted.posted = true;
    posted.batchNumber = "000123";
    posted.journalLines = 3;
    SavedDocument refused = saved("Invoice", "77");
    // A posting that ran without success reads "not posted". Where it did not run at all, as in
    // the first case, the sentence does not mention posting.
    refused.postingRan = true;
    SavedDocument noLines = saved("Adjustment", "ADJ4");
    noLines.postingRan = noLines.posted = true;
    // This one has a batch number but neither a line count nor noJournalLines, so the sentence
    // names the batch and says nothing of lines.
    SavedDocument batchOnly = noLines;
    batchOnly.batchNumber = "000009";
    // An adjustment of 0.00: its right-aligned number, a batch taken and
    // nothing written to it.
    SavedDocument zero = saved("Adjustment", "     1");
    // noJournalLines is what sets this apart from batchOnly, which also has a batch and no count.
    // The leading blanks of the number are dropped too: "     1" reads 1.
    zero.postingRan = zero.posted = zero.noJournalLines = true;
    zero.batchNumber = "010001";
    SavedDocument closing = saved("Receipt", "");
    closing.postingRan = closing.posted = true;
    closing.batchNumber = "000130";
    closing.journalLines = 1;
    // Lines and closed documents are counted separately: 1 stays singular beside the plural of 2.
    closing.closed = 2;
    SavedDocument payment = saved("Payment", "");
    // Documents can be closed without a posting, so this clause must not depend on postingRan.
    payment.closed = 1;
    // What was recorded, with its blanks and empty parts left out.
    SavedDocument paid = closing;
    paid.party = "customer S-1000000 ANNA BERG  ";
    paid.amount = "250.00";
    SavedDocument supplied = saved("Invoice", "A-5001");
    supplied.party = "supplier ACME";
    supplied.detail = "control 1000000";
    // The journal that posts it later, named where the save did not post.
    SavedDocument waiting = supplied;
    // Without a posting the journal gets a clause of its own; after a refused one it follows "not
    // posted:".
    waiting.postedBy = "Payable Invoice Journal";
    SavedDocument stillWaiting = refused;
    stillWaiting.postedBy = "Receipt Journal";
    SavedDocument postedAtOnce = posted;
    // Once the document is posted, postedBy must not show: the expected text equals that of
    // `posted`.
    postedAtOnce.postedBy = "Invoice Journal";
    const struct {
        SavedDocument saved;
        const char* text;
    } cases[] = {
        {saved("Invoice", "INV-12"), "Invoice INV-12 saved."},
        {saved("Receipt", ""), "Receipt saved."},
        {posted, "Invoice INV-12 saved and posted in batch 000123: 3 journal lines."},
        {refused, "Invoice 77 saved; not posted."},
        {noLines, "Adjustment ADJ4 saved and posted without journal lines."},
        {batchOnly, "Adjustment ADJ4 saved and posted in batch 000009."},
        {zero, "Adjustment 1 saved; batch 010001 holds no journal line (amount 0.00)."},
        {closing, "Receipt saved and posted in batch 000130: 1 journal line; 2 documents closed."},
        {payment, "Payment saved; 1 document closed."},
        {paid, "Receipt saved (customer S-1000000 ANNA BERG, 250.00) and posted in batch 000130: 1 "
               "journal line; 2 documents closed."},
        {supplied, "Invoice A-5001 saved (supplier ACME, control 1000000)."},
        {waiting, "Invoice A-5001 saved (supplier ACME, control 1000000); the Payable Invoice "
                  "Journal posts it."},
        {stillWaiting, "Invoice 77 saved; not posted: the Receipt Journal posts it."},
        {postedAtOnce, "Invoice INV-12 saved and posted in batch 000123: 3 journal lines."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, savedDocumentText(c.saved));
}

// The period in the sentence is the one in the result, the month now current, not the month just
// closed.
TEST(StatusWords, AMonthEndSaysThePeriodItLeftAndWhetherTheYearClosed) {
    const auto result = [](bool done, int period, bool yearEnd) {
        MonthEndResult r;
        r.done = done;
        r.period = period;
        r.yearEndRan = yearEnd;
        return r;
    };
    EXPECT_EQ("Month end done: the current period is now 5.", monthEndText(result(true, 5, false)));
    EXPECT_EQ("Month end done: the year is closed and the current period is now 1.",
              monthEndText(result(true, 1, true)));
    // A month end that was not done gives an empty text, although its period is filled in.
    EXPECT_EQ("", monthEndText(result(false, 4, false)));
}

TEST(StatusWords, TheReconcileScreenSaysWhatItWroteOrWhyItWroteNothing) {
    // The counts are passed as states, then closed items, but the sentence names the closed items
    // first. With nothing closed and no date, only the saved states are told.
    EXPECT_EQ("Bank 1000: the states of 1 item saved.", reconcileWrittenText("1000", 1, 0, ""));
    EXPECT_EQ("Bank 1000 reconciled as of 03/31/2025: 5 items closed, 12 states written.",
              reconcileWrittenText("1000", 12, 5, "03/31/2025"));
    EXPECT_EQ("Bank 1000: nothing written; 1 item was changed by other users, the lists are read "
              "again.",
              reconcileRefusedText("1000", 1));
    EXPECT_EQ("Bank 1000: nothing written; 2 items were changed by other users, the lists are "
              "read again.",
              reconcileRefusedText("1000", 2));
}

}  // namespace
}  // namespace torq::ledger
