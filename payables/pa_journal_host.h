// The payables invoice journal `misc/pa500` on the sub-ledger journal
// panel: its listing `pa500`, the accounts of its lock test, the lines of
// its G/L update sheet and its posting, all over the connected company's
// register rows only. Unlike the other hosts' listings, this one writes:
// a listed row stored without currency gets the company's country.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_company.h"
#include "ledger/journal_host.h"
#include "payables/pa500.h"
#include "payables/pa_journal_lines.h"

namespace torq::payables {

// The connected company as the journal needs it (company options 79, 138).
using PaJournalCompany = ledger::JournalCompany;

// Whether the journal's integration is on: `de1g9` in a company of "CAN"
// or "USA" (any other country is off). The accounts its lines post to are
// tested as they are written: a default account not named refuses the run.
bool paIntegrationReady(bool integrationSwitch, const std::string& country);

// The record numbers of the company's register rows a scope takes, in
// record order: live, not void, unposted (posted ones too with
// `withPosted`), within the bound (0: the table's size now) and dated in
// the range when both dates are given.
std::vector<long long> paJournalRows(db::Session& session, const std::string& company,
                                     const ledger::DocumentScope& scope);

// The sheet lines of the rows, each in its role's column with the
// register's sign (a credit note's payable line is a negative credit).
std::vector<ledger::SheetLine> paSheetLines(db::Session& session, const PaJournalSetup& setup,
                                            const std::vector<long long>& recnos);

// The posting as one unit of work: integration test first (its message,
// nothing written); then the claim of the scope's unposted rows, void ones
// included, through postClaimedDocuments with every check on, the lines
// "INV" of each claimed invoice (gl311 the line's control, gl315 the job
// control number, gl316 the control number) into the chosen year and
// period. Refused before any write, with a message naming the invoice, when
// a line's account is not in the chart or an invoice's lines do not net to
// zero. A claim of void rows only marks them and draws no batch number.
ledger::JournalPostingResult postPaJournal(db::Session& session, const PaJournalCompany& company,
                                           const ledger::JournalPosting& posting);

// pa500 with the panel's boxes (the bound, or none when nothing was
// listed); the lock test takes each non-void row's line accounts (lines 1
// to 38 with an account); the sheet's header shows the country-aware
// integration state; postPaJournal posts.
class PaInvoiceJournalHost : public ledger::SubLedgerJournalHost {
  public:
    PaInvoiceJournalHost(PaJournalCompany company, Pa500Preview preview);
};

}  // namespace torq::payables
