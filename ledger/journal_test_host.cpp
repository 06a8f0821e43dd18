// The stand-in journal host and its document table.
#include "ledger/journal_test_host.h"

#include "ledger/table_access.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger {
namespace {

constexpr const char* kTable = "jt001";
// The schema step that brought the table.
constexpr int kSchemaStep = 3;

}  // namespace

void declareJournalTestTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl table{
        kTable,
        {F::character("jt100", 5, "Company"), F::character("jt101", 7, "Document"),
         F::date("jt102", "Date"), F::character("jt103", 8, "Debit account"),
         F::character("jt104", 8, "Credit account"), F::numeric("jt105", 13, 2, "Amount"),
         F::character("jt106", 1, "Posted"), F::character("jt107", 1, "Void"),
         F::character("jt108", 30, "Description")},
        {{"JT001A", "jt100+jt101"}},
        kSchemaStep};
    table.caption = "Journal test documents";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

TestJournalHost::TestJournalHost(std::string company, bool ledgerPosting)
    : company_(std::move(company)), ledgerPosting_(ledgerPosting) {}

ClaimRule TestJournalHost::claimRule() const {
    ClaimRule rule;
    rule.table = kTable;
    rule.companyField = "jt100";
    rule.company = company_;
    rule.markField = "jt106";
    rule.dateField = "jt102";
    rule.voidField = "jt107";
    return rule;
}

void TestJournalHost::walk(db::Session& session, const DocumentScope& scope,
                           const std::function<bool(db::Cursor&)>& body) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor documents(session, kTable);
    const std::string company = detail::trimmedRight(company_);
    documents->goTop();
    for (; !documents->eof(); documents->skip()) {
        const long long recno = documents->recno();
        if (scope.bound != 0 && recno > scope.bound) break;
        if (!scope.inBounds(recno) || documents->text("jt100") != company) continue;
        if (!documents->text("jt107").empty()) continue;
        if (!scope.withPosted && !documents->text("jt106").empty()) continue;
        if (!scope.inRange(documents->date("jt102"))) continue;
        if (!body(*documents)) break;
    }
}

std::optional<long long> TestJournalHost::listing(db::Session& session,
                                                  const ListingRequest& request) {
    const long long bound = documentBound(session, kTable);
    requests.push_back(request);
    DocumentScope scope;
    scope.bound = bound;
    scope.start = request.start;
    scope.end = request.end;
    scope.withPosted = request.history;
    std::vector<std::string> documents;
    walk(session, scope, [&](db::Cursor& row) {
        documents.push_back(row.text("jt101"));
        return true;
    });
    listed.push_back(documents);
    if (documents.empty()) return std::nullopt;
    return bound;
}

void TestJournalHost::documentAccounts(
    db::Session& session, const DocumentScope& scope,
    const std::function<bool(const std::vector<std::string>&)>& visit) {
    walk(session, scope, [&](db::Cursor& row) {
        accountRowsRead.push_back(row.recno());
        return visit({row.text("jt103"), row.text("jt104")});
    });
}

std::vector<SheetLine> TestJournalHost::sheetLines(db::Session& session,
                                                   const DocumentScope& scope) {
    std::vector<SheetLine> lines;
    walk(session, scope, [&](db::Cursor& row) {
        const std::string text = row.text("jt101") + " " + row.text("jt108");
        const Decimal amount = row.decimal("jt105");
        lines.push_back({row.text("jt103"), text, amount});
        lines.push_back({row.text("jt104"), text, -amount});
        return true;
    });
    return lines;
}

JournalPostingResult TestJournalHost::post(db::Session& session, const JournalPosting& posting) {
    const ClaimRule rule = claimRule();
    if (!ledgerPosting_) {
        JournalPostingResult result;
        db::Session::Transaction unit(session);
        result.documents = claimDocuments(session, rule, posting.scope);
        if (duringPosting) duringPosting(result.documents);
        unit.commit();
        result.posted = !result.documents.empty();
        return result;
    }
    return postClaimedDocuments(
        session, rule, posting, [&](db::Session& s, const std::vector<long long>& claimed) {
            if (duringPosting) duringPosting(claimed);
            std::vector<EntryLine> lines;
            lines.reserve(claimed.size());
            detail::ScopedCursor documents(s, kTable);
            for (const long long recno : claimed) {
                documents->go(recno);
                EntryLine line;
                line.date = documents->date("jt102");
                line.type = "INV";
                line.description = documents->text("jt101") + " " + documents->text("jt108");
                line.debitAccount = documents->text("jt103");
                line.debitAmount = documents->decimal("jt105");
                line.creditAccount = documents->text("jt104");
                line.creditAmount = documents->decimal("jt105");
                line.controlNumber = documents->text("jt101");
                lines.push_back(std::move(line));
            }
            return lines;
        });
}

long long TestJournalHost::addDocument(db::Session& session, const std::string& company,
                                       const TestDocument& d) {
    detail::ScopedCursor documents(session, kTable);
    documents->append({{"jt100", Value::character(company)},
                       {"jt101", Value::character(d.document)},
                       {"jt102", Value::date(d.date)},
                       {"jt103", Value::character(d.debit)},
                       {"jt104", Value::character(d.credit)},
                       {"jt105", Value::numeric(d.amount)},
                       {"jt108", Value::character(d.description)}});
    return documents->recno();
}

std::optional<long long> TestJournalHost::saveDocument(db::Session& session) {
    if (!pending) return std::nullopt;
    const long long recno = addDocument(session, company_, *pending);
    pending.reset();
    return recno;
}

std::vector<std::string> TestJournalHost::entryAccounts(db::Session&) {
    if (!pending) return {};
    return {pending->debit, pending->credit};
}

}  // namespace torq::ledger
