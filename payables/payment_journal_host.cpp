// The payment journal's host: accounts, sheet lines and posting.
#include "payables/payment_journal_host.h"

#include <map>
#include <set>

#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/ledger_messages.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kChequeNumberWidth = 8;  // gl312

std::string chequeText(const WaitingPayment& p) {
    const std::string number = trimmed(p.cheque);
    return number.empty() ? std::string("a cheque not yet numbered") : "cheque " + number;
}

// The first payment whose bank or A/P account the company's chart lacks:
// its message; none when every account is there.
std::optional<ledger::LedgerMessage> missingAccount(db::Session& session,
                                                    const std::string& company,
                                                    const PaymentAccounts& accounts,
                                                    const std::vector<WaitingPayment>& payments) {
    ScopedTable chart(session, "gl001", "GL001A");
    const std::string c = padded(detail::trimmedRight(company), kCompanyWidth);
    std::map<std::string, bool> known;
    const auto inChart = [&](const std::string& account) {
        auto at = known.find(account);
        if (at == known.end())
            at = known
                     .emplace(account, !account.empty() &&
                                           chart->seek(c + padded(account, kGlAccountWidth)))
                     .first;
        return at->second;
    };
    for (const WaitingPayment& p : payments)
        for (const std::string& account : {accounts.bankOf(p), accounts.payable})
            if (!inChart(account))
                return ledger::nothingPostedMessage(
                    "The payment of " + detail::trimmedRight(p.supplier) + " by " + chequeText(p) +
                    " posts to account " + account + ", which is not in the chart of accounts.");
    return std::nullopt;
}

// The batch number into the company's unstamped bank items of the payments'
// sync ids; sync id 0 ties no item to a payment.
void stampBankItems(db::Session& session, const std::string& company,
                    const std::vector<WaitingPayment>& payments, const std::string& batch) {
    std::set<long long> ids;
    for (const WaitingPayment& p : payments)
        if (p.syncId != 0) ids.insert(p.syncId);
    if (ids.empty()) return;
    const std::string c = detail::trimmedRight(company);
    ScopedTable gl006(session, "gl006", "GL006A");
    // The company's items with the two fields the choice reads, together.
    std::vector<long long> items;
    for (const db::Cursor::KeyedRow& row :
         db::readKeyPrefixes(*gl006, {padded(c, kCompanyWidth)}, {"gl603", "gl609"}))
        if (trimmed(row.values[0].asString()).empty() &&
            ids.count(row.values[1].asDecimal().scaled(0)))
            items.push_back(row.recno);
    if (!items.empty()) gl006->replaceInRows(items, {{"gl603", Value::character(batch)}});
}

bool sameScope(const ledger::DocumentScope& a, const ledger::DocumentScope& b) {
    return a.firstRecno == b.firstRecno && a.bound == b.bound && a.start == b.start &&
           a.end == b.end && a.withPosted == b.withPosted && a.types == b.types &&
           a.history == b.history && a.nonUpdated == b.nonUpdated;
}

}  // namespace

PaymentAccounts paymentAccounts(const ledger::IntegrationRecord& record,
                                const std::string& country) {
    PaymentAccounts a;
    a.defaultBankField = trimmed(country) == "USA" ? "gl504" : "gl503";
    a.defaultBank = record.account(a.defaultBankField);
    a.payable = record.account("gl523");
    return a;
}

std::vector<ledger::EntryLine> paymentEntryLines(db::Session& session, const std::string& company,
                                                 const PaymentAccounts& accounts,
                                                 const std::vector<WaitingPayment>& payments) {
    const std::map<std::string, SupplierOnFile> suppliers = suppliersOf(session, company, payments);
    std::vector<ledger::EntryLine> lines;
    lines.reserve(2 * payments.size());
    for (const WaitingPayment& p : payments) {
        const auto at = suppliers.find(p.supplier);
        ledger::EntryLine line;
        line.date = p.date;
        line.type = "CHK";
        line.description = paymentDescription(p, at == suppliers.end() ? nullptr : &at->second);
        line.controlNumber = p.supplier;
        line.controlAsGiven = true;
        line.chequeNumber = std::string(utf8::leftChars(p.cheque, kChequeNumberWidth));
        line.chequeNumberOnDebit = true;
        line.syncId = p.syncId;
        ledger::EntryLine bank = line;
        bank.creditAccount = accounts.bankOf(p);
        bank.creditAmount = p.amount;
        lines.push_back(std::move(bank));
        line.debitAccount = accounts.payable;
        line.debitAmount = p.amount;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ledger::SheetLine> paymentSheetLines(db::Session& session, const std::string& company,
                                                 const PaymentAccounts& accounts,
                                                 const std::vector<WaitingPayment>& payments) {
    const std::map<std::string, SupplierOnFile> suppliers = suppliersOf(session, company, payments);
    std::vector<ledger::SheetLine> sheet;
    sheet.reserve(2 * payments.size());
    for (const WaitingPayment& p : payments) {
        const auto at = suppliers.find(p.supplier);
        std::string description =
            paymentDescription(p, at == suppliers.end() ? nullptr : &at->second);
        const bool reversal = p.amount.sign() < 0;
        sheet.push_back({accounts.bankOf(p), description, -p.amount, reversal,
                         p.bank.empty() ? accounts.defaultBankField : ""});
        sheet.push_back({accounts.payable, std::move(description), p.amount, reversal, "gl523"});
    }
    return sheet;
}

ledger::JournalPostingResult postPaymentJournal(db::Session& session,
                                                const PaJournalCompany& company,
                                                const ledger::JournalPosting& posting) {
    ledger::JournalPostingResult result;
    const auto record = ledger::readIntegrationRecord(session, company.code);
    const PaymentAccounts accounts =
        record ? paymentAccounts(*record, company.country) : PaymentAccounts{};
    if (!shell::ledgerIntegrationOn(session)) {
        result.messages.push_back(ledger::integrationOffMessage());
        return result;
    }

    db::Session::Transaction unit(session);
    // Held from before the rows are read, so that they are the rows claimed.
    db::holdWriteLock(session, "pa004");
    // Read by the claim's conditions (deleted rows hidden), so that the
    // rows read are the rows claimed.
    std::vector<WaitingPayment> payments;
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        payments = waitingPayments(session, company.code, posting.scope);
    }
    if (payments.empty()) return result;
    ledger::ClaimRule rule;
    rule.table = "pa004";
    rule.companyField = "pa400";
    rule.company = company.code;
    rule.dateField = "pa402";
    rule.removes = true;
    // A removed payment keeps its company: only its deleted mark changes,
    // which the server writes beside the row (the table has room for it).
    rule.keepsCompany = true;
    std::vector<long long> read;
    read.reserve(payments.size());
    for (const WaitingPayment& p : payments) read.push_back(p.recno);
    const std::vector<long long> claimed = ledger::claimReadDocuments(session, rule, read);

    // A default account the payments need and not named refuses the run by
    // its name before anything else.
    struct Need {
        std::string account, field;
    };
    std::vector<Need> needs;
    for (const WaitingPayment& p : payments) {
        needs.push_back({accounts.bankOf(p), p.bank.empty() ? accounts.defaultBankField : ""});
        needs.push_back({accounts.payable, "gl523"});
    }
    if (const std::vector<std::string> unnamed = ledger::unnamedFields(needs); !unnamed.empty()) {
        result.messages.push_back(ledger::integrationAccountsMissingMessage(unnamed));
        return result;
    }
    if (auto missing = missingAccount(session, company.code, accounts, payments)) {
        result.messages.push_back(std::move(*missing));
        return result;
    }
    ledger::PostingContext context = posting.context;
    context.company = company.code;
    context.retainedEarnings = record ? record->retainedEarnings : std::string();
    context.drawer = shell::Drawer::OtherScreen;
    return ledger::postClaimedBatch(
        session, unit, posting, context,
        paymentEntryLines(session, company.code, accounts, payments), claimed, true,
        [&](const std::string& batch) { stampBankItems(session, company.code, payments, batch); });
}

PaymentJournalHost::PaymentJournalHost(PaJournalCompany company, Pa800Preview preview)
    : SubLedgerJournalHost(steps(company, preview, lockTestRead_)) {}

ledger::JournalPostingResult PaymentJournalHost::post(db::Session& session,
                                                      const ledger::JournalPosting& posting) {
    // Any posting, one that posts nothing too, drops the lock test's read.
    lockTestRead_.reset();
    return SubLedgerJournalHost::post(session, posting);
}

ledger::JournalSteps PaymentJournalHost::steps(const PaJournalCompany& company,
                                               const Pa800Preview& preview,
                                               std::optional<LockTestRead>& lockTestRead) {
    const auto accounts = [company](db::Session& session) {
        const auto record = ledger::readIntegrationRecord(session, company.code);
        return record ? paymentAccounts(*record, company.country) : PaymentAccounts{};
    };
    ledger::JournalSteps steps;
    steps.listing = [company, preview, &lockTestRead](db::Session& session,
                                                      const ledger::ListingRequest& request) {
        lockTestRead.reset();
        Pa800Request r;
        r.company = company.code;
        r.name = company.name;
        r.address = company.address;
        r.start = request.start;
        r.end = request.end;
        return pa800(session, r, preview);
    };
    steps.documentAccounts = [company, accounts, &lockTestRead](
                                 db::Session& session, const ledger::DocumentScope& scope,
                                 const ledger::JournalSteps::AccountVisit& visit) {
        lockTestRead.reset();
        const PaymentAccounts a = accounts(session);
        LockTestRead read{scope, waitingPayments(session, company.code, scope)};
        for (const WaitingPayment& p : read.payments)
            if (!visit({a.bankOf(p), a.payable})) break;
        lockTestRead = std::move(read);
    };
    steps.sheetLines = [company, accounts, &lockTestRead](db::Session& session,
                                                          const ledger::DocumentScope& scope) {
        std::optional<LockTestRead> read = std::move(lockTestRead);
        lockTestRead.reset();
        const PaymentAccounts a = accounts(session);
        if (read && sameScope(read->scope, scope))
            return paymentSheetLines(session, company.code, a, read->payments);
        return paymentSheetLines(session, company.code, a,
                                 waitingPayments(session, company.code, scope));
    };
    steps.post = [company](db::Session& session, const ledger::JournalPosting& posting) {
        return postPaymentJournal(session, company, posting);
    };
    return steps;
}

}  // namespace torq::payables
