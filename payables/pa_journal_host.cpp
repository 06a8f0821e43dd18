// The payables invoice journal's host: selection, sheet lines and posting.
#include "payables/pa_journal_host.h"

#include <algorithm>

#include "ledger/account_rules.h"
#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/ledger_messages.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/de_tables.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kAccountWidth = 8;


// The register as the posting claims it: void rows are claimed too (and
// marked), so the rule names no void mark.
// The setup of the sheet and the posting: the company's, with the accounts
// of its integration record when it has one.
PaJournalSetup journalSetup(const PaJournalCompany& company,
                            const std::optional<ledger::IntegrationRecord>& record) {
    PaJournalSetup s;
    s.company = company.code;
    s.country = trimmed(company.country);
    s.companyOptions = company.companyOptions;
    s.vehicleInventory = company.vehicleInventory;
    if (record) s.accounts = *record;
    return s;
}

ledger::ClaimRule registerRule(const std::string& company) {
    ledger::ClaimRule rule;
    rule.table = "pa003";
    rule.companyField = "pa300";
    rule.company = company;
    rule.markField = "pa322";
    rule.dateField = "pa303";
    return rule;
}

std::string invoiceName(const RegisterRow& r) {
    return "Invoice " + trimmed(r.control) + " of " + trimmed(r.supplier);
}

// The claimed rows' ledger lines, or the refusals of the run: an account
// not in the chart, an invoice whose lines do not net to zero.
ledger::ClaimedLines claimedLines(db::Session& session, const PaJournalSetup& setup,
                                  const std::vector<long long>& claimed) {
    ledger::ClaimedLines out;
    const std::vector<RegisterRow> rows = register_rows_at(session, claimed);
    PaInvoiceSplitter splitter(session, setup);
    splitter.readOpenItems(rows);
    ScopedTable chart(session, "gl001", "GL001A");
    const std::string company = padded(trimmed(setup.company), kCompanyWidth);
    std::map<std::string, bool> known;
    const auto inChart = [&](const std::string& account) {
        auto at = known.find(account);
        if (at == known.end())
            at = known
                     .emplace(account, !account.empty() &&
                                           chart->seek(company + padded(account, kAccountWidth)))
                     .first;
        return at->second;
    };
    // A default account the lines need and not named refuses the run by
    // its name before anything else.
    std::vector<std::vector<PaLedgerLine>> split;
    std::vector<PaLedgerLine> every;
    for (const RegisterRow& r : rows) {
        split.push_back(r.isVoidPlaceholder() ? std::vector<PaLedgerLine>() : splitter.split(r));
        every.insert(every.end(), split.back().begin(), split.back().end());
    }
    if (const std::vector<std::string> unnamed = ledger::unnamedFields(every); !unnamed.empty()) {
        out.refusals = {ledger::integrationAccountsMissingMessage(unnamed)};
        return out;
    }
    {
        // Every account the lines name looked up together, not a seek each.
        std::vector<std::string> accounts;
        for (const PaLedgerLine& l : every) accounts.push_back(l.account);
        known = ledger::accountsInChart(*chart, company, accounts);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const RegisterRow& r = rows[i];
        if (r.isVoidPlaceholder()) continue;
        const std::vector<PaLedgerLine>& lines = split[i];
        const std::string description = splitter.description(r);
        Decimal net;
        for (const PaLedgerLine& l : lines) {
            net += l.amount;
            if (!inChart(l.account)) {
                const std::string what = l.account.empty() ? std::string("a line with no account")
                                                           : "account " + l.account;
                out.refusals.push_back(
                    ledger::nothingPostedMessage(invoiceName(r) + " posts to " + what +
                                                 ", which is not in the chart of accounts."));
                return out;
            }
            ledger::EntryLine e;
            e.date = r.date;
            e.type = "INV";
            e.description = description;
            if (l.amount.sign() >= 0) {
                e.debitAccount = l.account;
                e.debitAmount = l.amount;
            } else {
                e.creditAccount = l.account;
                e.creditAmount = -l.amount;
            }
            e.controlNumber = l.control;
            e.controlAsGiven = true;
            e.jobNumber = r.job;
            e.documentNumber = r.control;
            e.withoutSyncId = true;
            out.lines.push_back(std::move(e));
        }
        if (!net.isZero()) {
            out.refusals.push_back(ledger::nothingPostedMessage(
                invoiceName(r) + " does not balance: its lines net to " + net.toString(2) + "."));
            return out;
        }
    }
    return out;
}

}  // namespace

bool paIntegrationReady(bool integrationSwitch, const std::string& country) {
    const std::string c = trimmed(country);
    return integrationSwitch && (c == "CAN" || c == "USA");
}

std::vector<long long> paJournalRows(db::Session& session, const std::string& company,
                                     const ledger::DocumentScope& scope) {
    ledger::ClaimRule rule = registerRule(company);
    rule.voidField = "pa323";
    return ledger::scopeDocuments(session, rule, scope);
}

std::vector<ledger::SheetLine> paSheetLines(db::Session& session, const PaJournalSetup& setup,
                                            const std::vector<long long>& recnos) {
    std::vector<ledger::SheetLine> sheet;
    const std::vector<RegisterRow> rows = register_rows_at(session, recnos);
    PaInvoiceSplitter splitter(session, setup);
    splitter.readOpenItems(rows);
    for (const RegisterRow& r : rows) {
        if (r.isVoidPlaceholder()) continue;
        const std::string description = splitter.description(r);
        for (const PaLedgerLine& l : splitter.split(r)) {
            // Each role keeps its column; a figure against it shows negative there.
            const bool opposite = l.creditColumn() ? l.amount.sign() > 0 : l.amount.sign() < 0;
            sheet.push_back({l.account, description, l.amount, opposite, l.field});
        }
    }
    return sheet;
}

ledger::JournalPostingResult postPaJournal(db::Session& session, const PaJournalCompany& company,
                                           const ledger::JournalPosting& posting) {
    ledger::JournalPostingResult result;
    const auto record = ledger::readIntegrationRecord(session, company.code);
    const PaJournalSetup setup = journalSetup(company, record);
    if (!record || !paIntegrationReady(shell::ledgerIntegrationOn(session), setup.country)) {
        result.messages.push_back(ledger::integrationOffMessage());
        return result;
    }
    const ledger::ClaimRule rule = registerRule(company.code);
    ledger::JournalPosting p = posting;
    p.context.company = company.code;
    p.context.retainedEarnings = setup.accounts.retainedEarnings;
    // Each line's account is tested as its line is written (claimedLines).
    p.context.requiredAccounts.clear();
    p.context.drawer = shell::Drawer::OtherScreen;
    return ledger::postClaimedDocuments(session, rule, p,
                                        [&](db::Session& s, const std::vector<long long>& claimed) {
                                            return claimedLines(s, setup, claimed);
                                        });
}

namespace {

ledger::JournalSteps invoiceSteps(const PaJournalCompany& company, const Pa500Preview& preview) {
    ledger::JournalSteps steps;
    steps.listing = [company, preview](db::Session& session,
                                       const ledger::ListingRequest& request) {
        Pa500Request r;
        r.company = company.code;
        r.name = company.name;
        r.address = company.address;
        r.country = company.country;
        r.editList = request.editList;
        r.integrationList = request.integrationList;
        r.history = request.history;
        r.start = request.start;
        r.end = request.end;
        return pa500(session, r, preview);
    };
    steps.documentAccounts = [code = company.code](db::Session& session,
                                                   const ledger::DocumentScope& scope,
                                                   const ledger::JournalSteps::AccountVisit& visit) {
        for (const RegisterRow& row : register_rows_at(session, paJournalRows(session, code, scope))) {
            std::vector<std::string> accounts;
            for (const DistributionEntry& e : row.lines)
                if (!trimmed(e.account).empty()) accounts.push_back(e.account);
            if (!visit(accounts)) return;
        }
    };
    steps.sheetLines = [company](db::Session& session, const ledger::DocumentScope& scope) {
        return paSheetLines(session,
                            journalSetup(company, ledger::readIntegrationRecord(session, company.code)),
                            paJournalRows(session, company.code, scope));
    };
    steps.post = [company](db::Session& session, const ledger::JournalPosting& posting) {
        return postPaJournal(session, company, posting);
    };
    steps.sheetIntegration = [company](db::Session& session) -> std::optional<bool> {
        return paIntegrationReady(shell::ledgerIntegrationOn(session), company.country);
    };
    return steps;
}

}  // namespace

PaInvoiceJournalHost::PaInvoiceJournalHost(PaJournalCompany company, Pa500Preview preview)
    : SubLedgerJournalHost(invoiceSteps(company, preview)) {}

}  // namespace torq::payables
