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

constexpr int kPerInvoiceOption = 193;

// `withLedger` false: the posting marked its documents without ledger lines.
ledger::JournalPostingResult journalResult(db::Session& session, std::vector<long long> posted,
                                           std::string batch, int lines,
                                           std::vector<ledger::LedgerMessage> messages,
                                           bool withLedger) {
    ledger::JournalPostingResult r;
    r.posted = !posted.empty() && messages.empty();
    r.integrationOff = r.posted && !withLedger && !shell::ledgerIntegrationOn(session);
    r.documents = std::move(posted);
    r.batchNumber = std::move(batch);
    r.journalLines = lines;
    r.messages = std::move(messages);
    return r;
}

}  // namespace

std::vector<RegisterRow> journalInvoices(db::Session& session, const std::string& company,
                                         const ledger::DocumentScope& scope) {
    const std::string c = detail::trimmedRight(company);
    std::vector<long long> wanted;
    {
        detail::ScopedTable ar003(session, "ar003");
        const long long last = ar003->recordCount();
        const long long bound = scope.bound == 0 ? last : std::min(scope.bound, last);
        for (ar003->goTop(); !ar003->eof() && ar003->recno() <= bound; ar003->skip()) {
            if (!scope.inBounds(ar003->recno())) continue;
            if (ar003->text("ar300") != c || !ar003->text("ar323").empty()) continue;
            if (!scope.withPosted && !ar003->text("ar322").empty()) continue;
            if (!scope.inRange(ar003->date("ar303"))) continue;
            wanted.push_back(ar003->recno());
        }
    }
    return register_rows_at(session, wanted);
}

InvoiceJournalHost::InvoiceJournalHost(ArJournalCompany company, ListingPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> InvoiceJournalHost::listing(db::Session& session,
                                                     const ledger::ListingRequest& request) {
    InvoiceJournalRequest r;
    r.company = company_.code;
    r.country = company_.country;
    r.history = request.history;
    r.start = request.start;
    r.end = request.end;
    const std::optional<InvoiceJournal> journal = invoiceJournal(session, r);
    if (!journal) return std::nullopt;
    journalNumber_ = journal->journalNumber;
    buildInvoiceJournalCursors(session, *journal, {company_.name, company_.address}, request.start,
                               request.end);
    if (preview_) preview_(session, request.editList ? "ar510" : "ar500", "Journal");
    for (const char* alias : {"header1", "Journal"})
        if (session.isOpen(alias)) session.close(alias);
    return journal->bound;
}

void InvoiceJournalHost::documentAccounts(
    db::Session& session, const ledger::DocumentScope& scope,
    const std::function<bool(const std::vector<std::string>&)>& visit) {
    for (const RegisterRow& row : journalInvoices(session, company_.code, scope)) {
        std::vector<std::string> accounts;
        for (const std::string& account : row.distributionAccounts)
            if (!detail::trimmed(account).empty()) accounts.push_back(account);
        if (!visit(accounts)) return;
    }
}

std::vector<ledger::SheetLine> InvoiceJournalHost::sheetLines(db::Session& session,
                                                              const ledger::DocumentScope& scope) {
    InvoiceSheetSetup setup;
    setup.country = detail::trimmed(company_.country);
    setup.perInvoice = companyOption(company_.companyOptions, kPerInvoiceOption);
    if (const auto record = ledger::readIntegrationRecord(session, company_.code))
        setup.accounts = *record;
    return toSheetLines(
        invoiceSheetLines(session, setup, journalInvoices(session, company_.code, scope)));
}

ledger::JournalPostingResult InvoiceJournalHost::post(db::Session& session,
                                                      const ledger::JournalPosting& posting) {
    InvoicePostingCompany c;
    c.company = company_.code;
    c.userId = company_.userId;
    c.dealerType = company_.dealerType;
    c.country = detail::trimmed(company_.country);
    c.companyOptions = company_.companyOptions;
    c.vehicleInventory = company_.vehicleInventory;
    Ar510Arguments a;
    a.period = posting.period;
    a.previousYear = posting.previousYear ? 1 : 0;
    a.recno = 0;
    a.bound = posting.scope.bound;
    a.start = posting.scope.start;
    a.end = posting.scope.end;
    // A journal that listed nothing has no bound and posts nothing.
    if (a.bound < 1) return {};
    Ar510Result r = ar510(session, c, a);
    return journalResult(session, std::move(r.posted), std::move(r.batchNumber), r.journalLines,
                         std::move(r.messages), r.integrationOn);
}

ReceiptJournalHost::ReceiptJournalHost(ArJournalCompany company, ListingPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> ReceiptJournalHost::listing(db::Session& session,
                                                     const ledger::ListingRequest& request) {
    ReceiptJournalRequest r;
    r.company = company_.code;
    r.interCompanyPrefix = detail::trimmed(company_.interCompanyPrefix);
    r.history = request.history;
    r.start = request.start;
    r.end = request.end;
    const std::optional<ReceiptJournal> journal = receiptJournal(session, r);
    if (!journal) return std::nullopt;
    buildReceiptJournalCursors(session, *journal, company_.name, company_.address, request.start,
                               request.end);
    if (preview_) preview_(session, "ar300", "Receipts");
    for (const char* alias : {"header1", "Receipts"})
        if (session.isOpen(alias)) session.close(alias);
    return journal->bound;
}

void ReceiptJournalHost::documentAccounts(
    db::Session&, const ledger::DocumentScope&,
    const std::function<bool(const std::vector<std::string>&)>&) {}

std::vector<ledger::SheetLine> ReceiptJournalHost::sheetLines(db::Session& session,
                                                              const ledger::DocumentScope& scope) {
    ReceiptSheetSetup setup;
    setup.company = company_.code;
    setup.country = detail::trimmed(company_.country);
    if (const auto record = ledger::readIntegrationRecord(session, company_.code))
        setup.accounts = *record;
    return toSheetLines(receiptSheetLines(session, setup,
                                          unpostedReceipts(session, company_.code, scope.firstRecno,
                                                           scope.bound, scope.start, scope.end)));
}

ledger::JournalPostingResult ReceiptJournalHost::post(db::Session& session,
                                                      const ledger::JournalPosting& posting) {
    ReceiptPostingCompany c;
    c.company = company_.code;
    c.userId = company_.userId;
    c.dealerType = company_.dealerType;
    c.country = detail::trimmed(company_.country);
    c.vehicleInventory = company_.vehicleInventory;
    Oe615Result r = oe615(session, c, posting.period, posting.previousYear ? 1 : 0,
                          posting.scope.bound, posting.scope.start, posting.scope.end);
    return journalResult(session, std::move(r.posted), std::move(r.batchNumber), r.journalLines,
                         std::move(r.messages), r.integrationOn);
}

}  // namespace torq::receivables
