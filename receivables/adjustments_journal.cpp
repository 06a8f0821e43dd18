// The adjustments journal: its print and its host on the journal panel.
#include "receivables/adjustments_journal.h"

#include <map>

#include "ledger/adjustment_rows.h"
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

// The width is in characters, not bytes, so names with accented letters are not broken in the
// middle of a character.
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// Takes over only what the customer lookup and the posting lines use; the journal company's name
// and address stay behind, as only the print needs them.
AdjustmentCompany adjustmentCompany(const ArJournalCompany& c) {
    AdjustmentCompany a;
    a.code = c.code;
    a.userId = c.userId;
    a.dealerType = c.dealerType;
    a.interCompanyPrefix = c.interCompanyPrefix;
    a.vehicleInventory = c.vehicleInventory;
    return a;
}

// The lock test's accounts, gl505 and gl518, once for each unposted row.
void eachRowsAccounts(db::Session& session, const std::string& company,
                      const std::vector<AdjustmentRow>& rows,
                      const ledger::JournalSteps::AccountVisit& visit) {
    const auto record = ledger::readIntegrationRecord(session, trimmed(company));
    // Without an integration record both accounts are empty strings, and the visitor still
    // receives them.
    const std::vector<std::string> accounts = {record ? record->account("gl505") : std::string(),
                                               record ? record->account("gl518") : std::string()};
    // The rows' own accounts are not looked at; only their number matters. Three rows give three
    // visits with the same pair, no rows give none, and a visitor that returns false ends the
    // loop.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!visit(accounts)) return;
}

// The print's rows.
std::vector<db::FieldDecl> detailFields() {
    // The widths of vin and cname, 17 and 50, are the ones the print cuts its texts to; change
    // them together.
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
    // The bound is taken before the rows are read, so a row added meanwhile is not printed.
    // Returning the same bound tells the caller how far this print reached.
    const long long bound = ledger::documentBound(session, "ar006");
    ledger::DocumentScope range;
    range.bound = bound;
    range.start = start;
    range.end = end;
    std::vector<AdjustmentRow> rows;
    // The rows come as a temporary that lives until the loop ends, so those in range can be moved
    // out instead of copied.
    for (AdjustmentRow& r : adjustment_rows(session, code, bound))
        if (range.inRange(r.date)) rows.push_back(std::move(r));
    if (rows.empty()) return std::nullopt;

    // Up to 50 rows, each customer is sought by key; from 51 on, each customer table needed is
    // read once as a whole. Only the way of reading changes with the count.
    AdjustmentCustomers customers(session, adjustmentCompany(company), rows.size() > 50);
    ledger::AdjustmentsPrint print;
    print.layout = "ar600";
    print.title = "RECEIPT ADJUSTMENTS AND DISCOUNTS";
    print.companyName = company.name;
    print.address = company.address;
    print.range = invoiceJournalRange(session, start, end);
    print.fields = detailFields();
    const ledger::AdjustmentDefaults defaults = ledger::adjustmentDefaults(session, receiptAdjustments(), code);
    print.controlDefault = defaults.control;
    print.offsetDefault = defaults.offset;
    print.rows.reserve(rows.size());
    for (const AdjustmentRow& r : rows) {
        const AdjustmentCustomer* k = customers.find(r.party, r.interCompany);
        // The first column shows the vin, or the customer number when the vin is blank. A customer
        // that is not found leaves the row's own number and an empty name, so the row is still
        // printed.
        print.rows.push_back(ledger::adjustmentPrintRow(
            receiptAdjustments(), r, k ? cut(k->vin.empty() ? k->number : k->vin, 17) : r.party,
            k ? cut(k->name, 50) : std::string()));
    }
    ledger::printAdjustmentsJournal(session, print, preview);
    return bound;
}

AdjustmentsJournalHost::AdjustmentsJournalHost(ArJournalCompany company, ListingPreview preview)
    : ledger::AdjustmentsJournalHost(
          {receiptAdjustments(), company.code,
           [company, preview](db::Session& s, const ledger::ListingRequest& r) {
               // The company and the preview are captured by value, so the callback does not
               // depend on the constructor's arguments, which are gone by the time the panel runs
               // it.
               return print_adjustments_journal(s, company, r.start, r.end, preview);
           },
           &eachRowsAccounts,
           [a = adjustmentCompany(company)](db::Session& s, const std::string&,
                                            const std::vector<AdjustmentRow>& rows) {
               // The lookup is created anew for each call, so customer changes made between two
               // runs are seen. The switch at 50 rows is the same as in the print.
               AdjustmentCustomers customers(s, a, rows.size() > 50);
               return adjustment_entry_lines(customers, rows);
           }}) {}

}  // namespace torq::receivables
