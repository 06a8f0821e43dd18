// The repair-order journal behind the invoice register panel `frm_oe100`:
// the register selection and the table family it reads, the reading of the
// selected documents with their lines (each table of the family in one
// ordered walk, grouped in memory by document), the update sheet's lines
// and the posting `clear_journal` with the close-out of the closed
// documents, and the panel's host that ties them together.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ledger/journal_host.h"
#include "service/ro_distribution.h"
#include "service/ro_documents.h"
#include "service/ro_generations.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
struct AppGlobals;
}

namespace torq::service {

// The connected company of `globals` as the journal needs it, in today's
// calendar year.
RoJournalCompany roJournalCompanyOf(const framework::AppGlobals& globals);

// Everything the distribution needs besides the document.
struct DistributionContext {
    OperationCodes codes;
    DistributionSetup setup;
    std::set<std::string> customers;                  // the customer numbers on file, trimmed
    std::map<std::string, std::string> vehicleKinds;  // stock number -> kind
    Distribution of(const RoDocument& document) const;
};
DistributionContext distributionContext(db::Session& session, const RoJournalCompany& company,
                                        const std::vector<RoDocument>& documents);

// The integration test of the journal: de1g9, the country's tax accounts,
// the required defaults and the retained-earnings account.
bool journalIntegrationOn(db::Session& session, const RoJournalCompany& company);

// The sheet lines of the documents `Sheet` selects over `bound`; none with
// the history box.
std::vector<ledger::SheetLine> roSheetLines(db::Session& session, const RoJournalCompany& company,
                                            const RoSelection& selection, long long bound);

struct RoPosting {
    ledger::JournalPostingResult result;
    bool integration = false;
    std::vector<std::string> closedOut;  // the documents moved from the current tables
};

// `clear_journal`: in one unit of work the batch number (counter "002",
// drawn on every run), the claim of the documents `Posting` selects over
// the scope's bound, taken after the header table's write lock so that two
// runs never take one document, their ledger batch "INV" through
// post_gl_batch into the posting's period and year (only when the
// integration test passes), and their marks: `oe185` "*", and `oe1e5` the
// batch when it reached the ledger. A blank or unknown account with an
// amount, or a refusal of post_gl_batch, refuses the run with its messages
// and writes nothing. Then the close-out of every closed row of the current
// tables, each in its own unit; a row it cannot move is named in the
// result's messages and left.
RoPosting clear_journal(db::Session& session, const RoJournalCompany& company,
                        const RoSelection& selection, const ledger::JournalPosting& posting);

// The close-out pass alone: every closed row of `oe001` once.
std::vector<std::string> closeOutClosed(db::Session& session, const RoJournalCompany& company,
                                        std::vector<ledger::LedgerMessage>& messages);

// The invoice register's host on the journal panel (`misc/oe100`).
class RoJournalHost : public ledger::JournalHost {
  public:
    RoJournalHost(RoJournalCompany company, RoPreview preview);

    // The register in the pressed button's form; returns the bound.
    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(db::Session&, const ledger::DocumentScope&,
                          const std::function<bool(const std::vector<std::string>&)>&) override {}
    std::vector<ledger::SheetLine> sheetLines(db::Session& session,
                                              const ledger::DocumentScope& scope) override;
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;
    // The journal's own integration test.
    std::optional<bool> sheetIntegration(db::Session& session) override;
    // The last register had no rows to show.
    bool listedNothing() const override { return listedNothing_; }

    const RoJournalCompany& company() const { return company_; }
    // The last posting's close-out.
    const std::vector<std::string>& closedOut() const { return closedOut_; }

  private:
    RoJournalCompany company_;
    RoPreview preview_;
    std::vector<std::string> closedOut_;
    bool listedNothing_ = false;
};

}  // namespace torq::service
