// The payment adjustments journal: its print and its host on the journal panel.
#include "payables/adjustments_journal.h"

#include <algorithm>
#include <set>

#include "ledger/integration_record.h"
#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using F = db::FieldDecl;
using detail::trimmed;

std::vector<db::FieldDecl> detailFields() {
    return {F::character("pa601", 17), F::character("vin", 5),     F::character("pa602", 7),
            F::date("pa603"),          F::numeric("pa604", 10, 2), F::character("pa605", 3),
            F::character("pa606", 30), F::character("pa607", 8),   F::character("pa608", 8),
            F::character("cname", 50)};
}

std::string rangeText(db::Session& session, Date start, Date end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return "Between " + dtoc(start, settings) + " AND " + dtoc(end, settings);
}

}  // namespace

Date pa600Date(const Value& parameter, Date today) {
    return parameter.type() == Type::Date ? parameter.asDate() : today;
}

std::optional<long long> print_pa600(db::Session& session, const ledger::JournalCompany& company,
                                     Date start, Date end,
                                     const ledger::AdjustmentsPreview& preview,
                                     long long* printed) {
    const std::string code = trimmed(company.code);
    if (code.empty()) return std::nullopt;
    const long long bound = ledger::documentBound(session, "pa006");
    const std::vector<AdjustmentRow> rows = adjustment_rows(session, code, bound, start, end);
    if (rows.empty()) return std::nullopt;

    const std::map<std::string, std::string> names = supplier_names(session, code, rows);
    ledger::AdjustmentsPrint print;
    print.layout = "PA600";
    print.title = "PAYMENT ADJUSTMENTS AND DISCOUNTS";
    print.companyName = company.name;
    print.address = company.address;
    print.range = rangeText(session, start, end);
    print.fields = detailFields();
    print.rows.reserve(rows.size());
    for (const AdjustmentRow& r : rows) {
        const auto name = names.find(r.supplier);
        const bool found = name != names.end();
        print.rows.push_back(
            {{"pa601", Value::character(r.supplier)},
             {"vin", Value::character(r.supplier)},
             {"pa602", Value::character(r.invoice)},
             {"pa603", Value::date(r.date)},
             {"pa604", Value::numeric(r.amount)},
             {"pa605", Value::character(r.currency)},
             {"pa606", Value::character(r.remark)},
             {"pa607", Value::character(r.controlAccount)},
             {"pa608", Value::character(r.offsetAccount)},
             {"cname", Value::character(found ? std::string(utf8::leftChars(name->second, 50))
                                              : std::string())}});
    }
    if (printed) *printed = static_cast<long long>(print.rows.size());
    ledger::printAdjustmentsJournal(session, print, preview);
    return bound;
}

std::vector<AdjustmentRow> unposted_adjustments(db::Session& session, std::string_view company,
                                                const ledger::DocumentScope& scope) {
    std::vector<AdjustmentRow> rows;
    for (AdjustmentRow& r : adjustment_rows(session, company, scope.bound, scope.start, scope.end))
        if (scope.inBounds(r.recno) && r.controlAccount.empty()) rows.push_back(std::move(r));
    return rows;
}

PaymentAdjustmentsJournalHost::PaymentAdjustmentsJournalHost(ledger::JournalCompany company,
                                                             ledger::AdjustmentsPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> PaymentAdjustmentsJournalHost::listing(
    db::Session& session, const ledger::ListingRequest& request) {
    return print_pa600(session, company_, request.start, request.end, preview_);
}

void PaymentAdjustmentsJournalHost::documentAccounts(
    db::Session& session, const ledger::DocumentScope& scope,
    const std::function<bool(const std::vector<std::string>&)>& visit) {
    const std::vector<AdjustmentRow> rows = unposted_adjustments(session, company_.code, scope);
    if (rows.empty()) return;
    const auto record = ledger::readIntegrationRecord(session, trimmed(company_.code));
    std::vector<std::string> accounts = {record ? record->account("gl521") : std::string(),
                                         record ? record->account("gl523") : std::string()};
    std::set<std::string> seen(accounts.begin(), accounts.end());
    for (const AdjustmentRow& r : rows)
        if (!r.offsetAccount.empty() && seen.insert(r.offsetAccount).second)
            accounts.push_back(r.offsetAccount);
    visit(accounts);
}

std::vector<std::string> PaymentAdjustmentsJournalHost::unnamedAccounts(
    db::Session& session, const ledger::DocumentScope& scope) {
    const std::vector<AdjustmentRow> rows = unposted_adjustments(session, company_.code, scope);
    if (rows.empty()) return {};
    const auto record = ledger::readIntegrationRecord(session, trimmed(company_.code));
    const auto blank = [&](const char* field) { return !record || record->account(field).empty(); };
    std::vector<std::string> unnamed;
    if (blank("gl523")) unnamed.push_back("gl523");
    if (blank("gl521") && std::any_of(rows.begin(), rows.end(), [](const AdjustmentRow& r) {
            return r.offsetAccount.empty();
        }))
        unnamed.push_back("gl521");
    return unnamed;
}

ledger::JournalPostingResult PaymentAdjustmentsJournalHost::post(
    db::Session& session, const ledger::JournalPosting& posting) {
    ledger::JournalPostingResult result;
    count_ =
        static_cast<long long>(unposted_adjustments(session, company_.code, posting.scope).size());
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
    const std::string control = record ? record->account("gl523") : std::string();
    const std::string discount = record ? record->account("gl521") : std::string();
    ledger::ClaimRule rule;
    rule.table = "pa006";
    rule.companyField = "pa600";
    rule.company = company_.code;
    rule.markField = "pa607";
    rule.markValue = control;
    rule.dateField = "pa603";
    const std::string code = trimmed(company_.code);
    return ledger::postClaimedDocuments(
        session, rule, posting, [&](db::Session& s, const std::vector<long long>& claimed) {
            std::vector<AdjustmentRow> rows;
            rows.reserve(claimed.size());
            size_t next = 0;
            for (AdjustmentRow& r :
                 adjustment_rows(s, code, claimed.empty() ? 0 : claimed.back())) {
                if (next < claimed.size() && r.recno == claimed[next]) {
                    rows.push_back(std::move(r));
                    ++next;
                }
            }
            // A row saved with its own G/L code keeps it; the others take gl521.
            detail::ScopedTable pa006(s, "pa006");
            for (AdjustmentRow& r : rows) {
                r.controlAccount = control;
                if (!r.offsetAccount.empty()) continue;
                r.offsetAccount = discount;
                pa006->go(r.recno);
                pa006->replace("pa608", Value::character(discount));
            }
            return adjustment_entry_lines(supplier_names(s, code, rows), rows);
        });
}

}  // namespace torq::payables
