// The invoice and receipt journals' hosts on the journal panel.
#include "receivables/ar_journal_hosts.h"

#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/invoice_journal.h"
#include "receivables/invoice_posting.h"
#include "receivables/receipt_journal.h"
#include "receivables/receipt_posting.h"
#include "receivables/receivable_access.h"
#include "receivables/sales_tax.h"
#include "shell/de_tables.h"

namespace torq::receivables {
namespace {

// Read by the invoice sheet step to set `perInvoice`.
constexpr int kPerInvoiceOption = 193;

// `withLedger` false: the posting marked its documents without ledger lines.
ledger::JournalPostingResult journalResult(db::Session& session, std::vector<long long> posted,
                                           std::string batch, int lines,
                                           std::vector<ledger::LedgerMessage> messages,
                                           bool withLedger) {
    ledger::JournalPostingResult r;
    // Worked out before `posted` and `messages` are moved from below. One message is enough to
    // make the result not posted, even when documents were marked.
    r.posted = !posted.empty() && messages.empty();
    // The session is asked only when documents were posted without ledger lines. Two posted
    // documents, no messages and `withLedger` false give true if integration is off, and false if
    // it is on.
    r.integrationOff = r.posted && !withLedger && !shell::ledgerIntegrationOn(session);
    r.documents = std::move(posted);
    r.batchNumber = std::move(batch);
    r.journalLines = lines;
    r.messages = std::move(messages);
    return r;
}

// Shows a listing's layout over the cursors the listing built, then closes them.
void showListing(db::Session& session, const ListingPreview& preview, const char* layout,
                 const char* detailAlias) {
    // An empty function is skipped, since calling it would throw; the cursors are closed either
    // way.
    if (preview) preview(session, layout, detailAlias);
    // Each alias is tested first, so a previewer that has already closed a cursor does no harm.
    for (const char* alias : {"header1", detailAlias})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

std::vector<RegisterRow> journalInvoices(db::Session& session, const std::string& company,
                                         const ledger::DocumentScope& scope) {
    // Tells scopeDocuments which `ar003` fields hold the company, the posting mark, the void flag
    // and the date. The lock test and the sheet lines both select through this function, so they
    // work from the same rule.
    ledger::ClaimRule rule;
    rule.table = "ar003";
    rule.companyField = "ar300";
    rule.company = company;
    rule.markField = "ar322";
    rule.voidField = "ar323";
    rule.dateField = "ar303";
    return register_rows_at(session, ledger::scopeDocuments(session, rule, scope));
}

namespace {

// The steps are stored in the host and run after its constructor has returned, so each lambda
// holds its own copy of the company and the previewer. Only `journalNumber` is held by reference,
// so that a listing can report back to the host that owns it.
ledger::JournalSteps invoiceSteps(const ArJournalCompany& company, const ListingPreview& preview,
                                  long long& journalNumber) {
    ledger::JournalSteps steps;
    steps.listing = [company, preview, &journalNumber](db::Session& session,
                                                       const ledger::ListingRequest& request)
        -> std::optional<long long> {
        InvoiceJournalRequest r;
        r.company = company.code;
        r.country = company.country;
        r.history = request.history;
        r.start = request.start;
        r.end = request.end;
        const std::optional<InvoiceJournal> journal = invoiceJournal(session, r);
        // With nothing to list, no cursor is built or shown, and `journalNumber` keeps the value
        // of the listing before.
        if (!journal) return std::nullopt;
        journalNumber = journal->journalNumber;
        buildInvoiceJournalCursors(session, *journal, {company.name, company.address},
                                   request.start, request.end);
        // The edit list and the journal differ here in layout only; both are drawn from the same
        // two cursors.
        showListing(session, preview, request.editList ? "ar510" : "ar500", "Journal");
        return journal->bound;
    };
    steps.documentAccounts = [code = company.code](db::Session& session,
                                                   const ledger::DocumentScope& scope,
                                                   const ledger::JournalSteps::AccountVisit& visit) {
        for (const RegisterRow& row : journalInvoices(session, code, scope)) {
            // Blank distribution accounts are dropped, but the invoice is still visited when none
            // remain, with an empty list. A false answer from `visit` ends the walk at once.
            std::vector<std::string> accounts;
            for (const std::string& account : row.distributionAccounts)
                if (!detail::trimmed(account).empty()) accounts.push_back(account);
            if (!visit(accounts)) return;
        }
    };
    steps.sheetLines = [company](db::Session& session, const ledger::DocumentScope& scope) {
        InvoiceSheetSetup setup;
        setup.country = detail::trimmed(company.country);
        setup.perInvoice = companyOption(company.companyOptions, kPerInvoiceOption);
        // Without an integration record `setup.accounts` keeps its default value, and the sheet
        // lines are still built.
        if (const auto record = ledger::readIntegrationRecord(session, company.code))
            setup.accounts = *record;
        return toSheetLines(
            invoiceSheetLines(session, setup, journalInvoices(session, company.code, scope)));
    };
    // Translates the panel's posting request into the arguments of `ar510`, then its result into
    // the panel's form.
    steps.post = [company](db::Session& session, const ledger::JournalPosting& posting) {
        InvoicePostingCompany c;
        c.company = company.code;
        c.userId = company.userId;
        c.dealerType = company.dealerType;
        c.country = detail::trimmed(company.country);
        c.companyOptions = company.companyOptions;
        c.vehicleInventory = company.vehicleInventory;
        Ar510Arguments a;
        a.period = posting.period;
        a.previousYear = posting.previousYear ? 1 : 0;
        // Zero names no single record: the bound and the two dates carry the scope instead.
        a.recno = 0;
        a.bound = posting.scope.bound;
        a.start = posting.scope.start;
        a.end = posting.scope.end;
        a.progress = posting.progress;
        Ar510Result r = ar510(session, c, a);
        // The documents, batch number and messages are moved out of `r` here, so only its plain
        // flags may be read afterwards, as the next line does. `integrationOn` is passed as
        // `withLedger`.
        ledger::JournalPostingResult result =
            journalResult(session, std::move(r.posted), std::move(r.batchNumber), r.journalLines,
                          std::move(r.messages), r.integrationOn);
        result.cancelled = r.cancelled;
        return result;
    };
    return steps;
}

// Sets three of the steps and leaves `documentAccounts` unset. Nothing here refers back to the
// host, because the receipt listing has no number to report.
ledger::JournalSteps receiptSteps(const ArJournalCompany& company, const ListingPreview& preview) {
    ledger::JournalSteps steps;
    steps.listing = [company, preview](db::Session& session, const ledger::ListingRequest& request)
        -> std::optional<long long> {
        ReceiptJournalRequest r;
        r.company = company.code;
        // The prefix is trimmed before the request is made, as the country is for the sheet and
        // the posting.
        r.interCompanyPrefix = detail::trimmed(company.interCompanyPrefix);
        r.history = request.history;
        r.start = request.start;
        r.end = request.end;
        const std::optional<ReceiptJournal> journal = receiptJournal(session, r);
        // No journal means no cursors and no preview; the caller sees the missing bound.
        if (!journal) return std::nullopt;
        buildReceiptJournalCursors(session, *journal, company.name, company.address,
                                   request.start, request.end);
        showListing(session, preview, "ar300", "Receipts");
        return journal->bound;
    };
    steps.sheetLines = [company](db::Session& session, const ledger::DocumentScope& scope) {
        ReceiptSheetSetup setup;
        setup.company = company.code;
        setup.country = detail::trimmed(company.country);
        if (const auto record = ledger::readIntegrationRecord(session, company.code))
            setup.accounts = *record;
        // The receipts are selected by first record, bound and dates, then turned into receipt
        // lines and last into the panel's common sheet lines.
        return toSheetLines(
            receiptSheetLines(session, setup,
                              unpostedReceipts(session, company.code, scope.firstRecno,
                                               scope.bound, scope.start, scope.end)));
    };
    // Unlike the invoice posting, this one hands `oe615` the period, bound and dates as separate
    // arguments, and its company record gets no company options.
    steps.post = [company](db::Session& session, const ledger::JournalPosting& posting) {
        ReceiptPostingCompany c;
        c.company = company.code;
        c.userId = company.userId;
        c.dealerType = company.dealerType;
        c.country = detail::trimmed(company.country);
        c.vehicleInventory = company.vehicleInventory;
        Oe615Result r =
            oe615(session, c, posting.period, posting.previousYear ? 1 : 0, posting.scope.bound,
                  posting.scope.start, posting.scope.end, posting.progress);
        ledger::JournalPostingResult result =
            journalResult(session, std::move(r.posted), std::move(r.batchNumber), r.journalLines,
                          std::move(r.messages), r.integrationOn);
        result.cancelled = r.cancelled;
        return result;
    };
    return steps;
}

}  // namespace

// The base is built before `journalNumber_` is initialised, so the steps may only bind the
// reference at this point; the member's own initialiser sets it to 0 afterwards. The listing step
// goes on writing to this very object, so a copied or moved host would still report to the
// original's number.
InvoiceJournalHost::InvoiceJournalHost(ArJournalCompany company, ListingPreview preview)
    : SubLedgerJournalHost(invoiceSteps(company, preview, journalNumber_)) {}

ReceiptJournalHost::ReceiptJournalHost(ArJournalCompany company, ListingPreview preview)
    : SubLedgerJournalHost(receiptSteps(company, preview)) {}

}  // namespace torq::receivables
