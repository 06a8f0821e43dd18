// A journal host over a small document table of its own (`jt001`), standing
// in for the sub-ledger screens whose subsystems are not built yet: each
// document has a date, a debit and a credit account, an amount, a posted
// mark and a void mark. Its listing records what it listed instead of
// printing; its posting claims the documents and posts them as one batch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_host.h"

namespace torq::db {
class Catalogue;
class Cursor;
}  // namespace torq::db

namespace torq::ledger {

// Declares `jt001`: `jt100` company C(5), `jt101` document C(7), `jt102`
// date, `jt103` debit account C(8), `jt104` credit account C(8), `jt105`
// amount N(13,2), `jt106` posted mark C(1), `jt107` void mark C(1), `jt108`
// description C(30); order `JT001A` = company + document.
void declareJournalTestTables(db::Catalogue& catalogue);

struct TestDocument {
    std::string document;
    Date date;
    std::string debit;
    std::string credit;
    Decimal amount;
    std::string description;
};

class TestJournalHost : public JournalHost {
  public:
    // `ledgerPosting` false: the posting only marks the documents (a
    // screen's own update, such as deleting what it listed).
    TestJournalHost(std::string company, bool ledgerPosting = true);

    std::optional<long long> listing(db::Session& session, const ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    std::vector<SheetLine> sheetLines(db::Session& session, const DocumentScope& scope) override;
    JournalPostingResult post(db::Session& session, const JournalPosting& posting) override;
    std::optional<long long> saveDocument(db::Session& session) override;
    std::vector<std::string> entryAccounts(db::Session& session) override;

    // Appends a document in its own write; returns its record number.
    static long long addDocument(db::Session& session, const std::string& company,
                                 const TestDocument& document);

    ClaimRule claimRule() const;

    // What the listings were asked and listed (document numbers).
    std::vector<ListingRequest> requests;
    std::vector<std::vector<std::string>> listed;
    // Rows read by the lock test, in order.
    std::vector<long long> accountRowsRead;
    // The document the entry screen saves next.
    std::optional<TestDocument> pending;
    // Called with the claimed rows inside the posting's unit, before the
    // ledger lines are written: a test's way to fail half-way.
    std::function<void(const std::vector<long long>&)> duringPosting;

  private:
    // Visits the documents of the scope in record order.
    void walk(db::Session& session, const DocumentScope& scope,
              const std::function<bool(db::Cursor&)>& body);

    std::string company_;
    bool ledgerPosting_;
};

}  // namespace torq::ledger
