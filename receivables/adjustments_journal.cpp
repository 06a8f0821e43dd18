// The adjustments journal: its print and its host on the journal panel.
#include "receivables/adjustments_journal.h"

#include <map>

#include "ledger/adjustments_print.h"
#include "ledger/integration_record.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_journal.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using F = db::FieldDecl;
using detail::trimmed;

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

AdjustmentCompany adjustmentCompany(const ArJournalCompany& c) {
    AdjustmentCompany a;
    a.code = c.code;
    a.userId = c.userId;
    a.dealerType = c.dealerType;
    a.interCompanyPrefix = c.interCompanyPrefix;
    a.vehicleInventory = c.vehicleInventory;
    return a;
}

bool unpostedIn(const AdjustmentRow& r, const ledger::DocumentScope& scope) {
    return scope.inBounds(r.recno) && scope.inRange(r.date) && r.receivableAccount.empty() &&
           r.otherAccount.empty();
}

// The print's rows.
std::vector<db::FieldDecl> detailFields() {
    return {F::character("vin", 17),  F::character("ar601", 17),  F::character("ar602", 7),
            F::date("ar603"),         F::numeric("ar604", 10, 2), F::character("ar605", 3),
            F::character("ar606", 30), F::character("ar607", 8),  F::character("ar608", 8),
            F::character("cname", 50)};
}

}  // namespace

std::optional<long long> print_adjustments_journal(db::Session& session,
                                                   const ArJournalCompany& company, Date start,
                                                   Date end, const ListingPreview& preview) {
    const std::string code = trimmed(company.code);
    if (code.empty()) return std::nullopt;
    const long long bound = ledger::documentBound(session, "ar006");
    ledger::DocumentScope range;
    range.bound = bound;
    range.start = start;
    range.end = end;
    std::vector<AdjustmentRow> rows;
    for (AdjustmentRow& r : adjustment_rows(session, code, bound))
        if (range.inRange(r.date)) rows.push_back(std::move(r));
    if (rows.empty()) return std::nullopt;

    AdjustmentCustomers customers(session, adjustmentCompany(company), rows.size() > 50);
    ledger::AdjustmentsPrint print;
    print.layout = "ar600";
    print.title = "RECEIPT ADJUSTMENTS AND DISCOUNTS";
    print.companyName = company.name;
    print.address = company.address;
    print.range = invoiceJournalRange(session, start, end);
    print.fields = detailFields();
    print.rows.reserve(rows.size());
    for (const AdjustmentRow& r : rows) {
        const AdjustmentCustomer* k = customers.find(r.customer, r.interCompany);
        print.rows.push_back(
            {{"vin", Value::character(k ? cut(k->vin.empty() ? k->number : k->vin, 17)
                                        : r.customer)},
             {"ar601", Value::character(r.customer)},
             {"ar602", Value::character(r.invoice)},
             {"ar603", Value::date(r.date)},
             {"ar604", Value::numeric(r.amount)},
             {"ar605", Value::character(r.currency)},
             {"ar606", Value::character(r.remark)},
             {"ar607", Value::character(r.receivableAccount)},
             {"ar608", Value::character(r.otherAccount)},
             {"cname", Value::character(k ? cut(k->name, 50) : std::string())}});
    }
    ledger::printAdjustmentsJournal(session, print, preview);
    return bound;
}

AdjustmentsJournalHost::AdjustmentsJournalHost(ArJournalCompany company, ListingPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> AdjustmentsJournalHost::listing(db::Session& session,
                                                         const ledger::ListingRequest& request) {
    return print_adjustments_journal(session, company_, request.start, request.end, preview_);
}

std::vector<AdjustmentRow> AdjustmentsJournalHost::unposted(db::Session& session,
                                                            const ledger::DocumentScope& scope) {
    std::vector<AdjustmentRow> rows;
    for (AdjustmentRow& r : adjustment_rows(session, company_.code, scope.bound))
        if (unpostedIn(r, scope)) rows.push_back(std::move(r));
    return rows;
}

void AdjustmentsJournalHost::documentAccounts(
    db::Session& session, const ledger::DocumentScope& scope,
    const std::function<bool(const std::vector<std::string>&)>& visit) {
    const auto record = ledger::readIntegrationRecord(session, trimmed(company_.code));
    const std::vector<std::string> accounts = {record ? record->account("gl505") : std::string(),
                                               record ? record->account("gl518") : std::string()};
    for (const AdjustmentRow& r : unposted(session, scope)) {
        (void)r;
        if (!visit(accounts)) return;
    }
}

std::vector<std::string> AdjustmentsJournalHost::unnamedAccounts(
    db::Session& session, const ledger::DocumentScope& scope) {
    if (unposted(session, scope).empty()) return {};
    const auto record = ledger::readIntegrationRecord(session, trimmed(company_.code));
    std::vector<std::string> unnamed;
    for (const char* field : {"gl505", "gl518"})
        if (!record || record->account(field).empty()) unnamed.push_back(field);
    return unnamed;
}

ledger::JournalPostingResult AdjustmentsJournalHost::post(db::Session& session,
                                                          const ledger::JournalPosting& posting) {
    ledger::JournalPostingResult result;
    count_ = static_cast<long long>(unposted(session, posting.scope).size());
    if (count_ == 0) return result;
    if (!posting.context.integrationOn) {
        result.messages.push_back(ledger::integrationOffMessage());
        return result;
    }
    if (const std::vector<std::string> unnamed = unnamedAccounts(session, posting.scope);
        !unnamed.empty()) {
        result.messages.push_back(ledger::integrationAccountsMissingMessage(unnamed));
        return result;
    }
    if (!ask_ || !ask_(ledger::adjustmentsCountQuestion(count_))) return result;
    const auto record = ledger::readIntegrationRecord(session, trimmed(company_.code));
    ledger::ClaimRule rule;
    rule.table = "ar006";
    rule.companyField = "ar600";
    rule.company = company_.code;
    rule.markField = "ar607";
    rule.markValue = record ? record->account("gl505") : std::string();
    rule.secondMarkField = "ar608";
    rule.secondMarkValue = record ? record->account("gl518") : std::string();
    rule.dateField = "ar603";
    const AdjustmentCompany company = adjustmentCompany(company_);
    return ledger::postClaimedDocuments(
        session, rule, posting, [&](db::Session& s, const std::vector<long long>& claimed) {
            std::vector<AdjustmentRow> rows;
            rows.reserve(claimed.size());
            size_t next = 0;
            for (AdjustmentRow& r :
                 adjustment_rows(s, company.code, claimed.empty() ? 0 : claimed.back())) {
                if (next < claimed.size() && r.recno == claimed[next]) {
                    rows.push_back(std::move(r));
                    ++next;
                }
            }
            AdjustmentCustomers customers(s, company, rows.size() > 50);
            return adjustment_entry_lines(customers, rows);
        });
}

}  // namespace torq::receivables
