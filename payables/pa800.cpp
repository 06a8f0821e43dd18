// The payment journal's reading of the payment table and its edit list.
#include "payables/pa800.h"

#include <algorithm>
#include <map>

#include "ledger/journal_host.h"
#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using F = db::FieldDecl;

constexpr size_t kNameWidth = 50;
// pa700 uses the same two cursor names, so the two listings cannot be open side by side in one
// session.
constexpr const char* kDetail = "Receipts";

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

void closeCursors(db::Session& session) {
    for (const char* alias : {"header1", kDetail})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

std::vector<WaitingPayment> waitingPayments(db::Session& session, const std::string& company,
                                            const ledger::DocumentScope& scope) {
    const std::string c = detail::trimmedRight(company);
    std::vector<WaitingPayment> payments;
    ScopedTable pa004(session, "pa004");
    const long long last = pa004->recordCount();
    // Bound 0 means the table's present size, and a larger bound is capped to it: with 100
    // records, 0 and 120 both give 100, while 80 stays 80.
    const long long bound = scope.bound == 0 ? last : std::min(scope.bound, last);
    if (scope.firstRecno > bound) return payments;
    db::Cursor::ScanOptions options;
    // A row failing this test is merely skipped and the scan goes on; the while condition below is
    // what stops it.
    options.forCondition = [&](const db::Cursor& row) {
        return scope.inBounds(row.recno()) && row.text("pa400") == c &&
               scope.inRange(row.date("pa402"));
    };
    // Works because the table is opened without an order: record numbers rise, so nothing after
    // the first one past the bound can qualify.
    options.whileCondition = [&](const db::Cursor& row) { return row.recno() <= bound; };
    pa004->scan(options, [&](db::Cursor& row) {
        WaitingPayment p;
        p.recno = row.recno();
        // Supplier and cheque keep their trailing blanks, unlike the currency and bank. The padded
        // supplier code is also the key by which pa800 finds the name in the map from suppliersOf.
        p.supplier = row.padded("pa401");
        p.date = row.date("pa402");
        p.amount = row.decimal("pa403");
        p.currency = row.text("pa404");
        p.cheque = row.padded("pa405");
        p.syncId = row.integer("pa406");
        p.bank = row.text("pa407");
        payments.push_back(std::move(p));
    });
    return payments;
}

std::map<std::string, SupplierOnFile> suppliersOf(db::Session& session, const std::string& company,
                                                  const std::vector<WaitingPayment>& payments) {
    std::map<std::string, SupplierOnFile> found;
    std::vector<std::string> codes;
    for (const WaitingPayment& p : payments) codes.push_back(p.supplier);
    // Sorting brings equal codes together, which std::unique needs, so each supplier is sought
    // once however many payments it has.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.empty()) return found;
    const std::string c = padded(detail::trimmedRight(company), kCompanyWidth);
    std::vector<Value> keys;
    keys.reserve(codes.size());
    for (const std::string& code : codes)
        keys.push_back(Value::character(c + padded(code, kSupplierWidth)));
    ScopedTable su001(session, "su001", "SU001A");
    // Results are matched to codes by position, so `keys` and `codes` must keep the same order and
    // length. A record number of 0 marks a key that was not found.
    const auto rows = su001->seekEach(keys, {"su101", "su102"});
    for (size_t i = 0; i < codes.size(); ++i) {
        if (rows[i].recno == 0) continue;
        found[codes[i]] = {detail::trimmedRight(rows[i].values[0].asString()),
                           std::string(trimmed(rows[i].values[1].asString()))};
    }
    return found;
}

// A null supplier means not on file. Cheque "1042" for Acme gives "Acme - 1042" with the cheque
// padded to ten characters; without the supplier, code "AB1" gives "{AB1  } - 1042", padded
// likewise.
std::string paymentDescription(const WaitingPayment& payment, const SupplierOnFile* supplier) {
    const std::string cheque = padded(payment.cheque, kChequeWidth);
    if (supplier) return supplier->name + " - " + cheque;
    return "{" + padded(payment.supplier, kSupplierWidth) + "} - " + cheque;
}

std::optional<long long> pa800(db::Session& session, const Pa800Request& request,
                               const Pa800Preview& preview) {
    ledger::DocumentScope scope;
    scope.bound = ledger::documentBound(session, "pa004");
    scope.start = request.start;
    scope.end = request.end;
    const long long count = scope.bound;
    // An empty table must stop here: passed on, a bound of 0 would make waitingPayments take
    // whatever size the table has by then.
    if (count == 0) return std::nullopt;
    std::vector<WaitingPayment> payments = waitingPayments(session, request.company, scope);
    // Returns before closeCursors, so a run that selects nothing leaves any open cursors of these
    // names as they were.
    if (payments.empty()) return std::nullopt;
    const std::map<std::string, SupplierOnFile> suppliers =
        suppliersOf(session, request.company, payments);
    // Cheque numbers compare as text, so "1000" comes before "999", and queued payments with a
    // blank cheque come first. Payments with the same cheque keep their record order.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const WaitingPayment& a, const WaitingPayment& b) {
                         return a.cheque < b.cheque;
                     });

    closeCursors(session);
    std::string range;
    if (!request.start.isEmpty() && !request.end.isEmpty()) {
        // The four-digit year is set on a copy, so the session's own date format is unchanged.
        ValueSettings settings = session.valueSettings();
        settings.century = true;
        range = "Between " + dtoc(request.start, settings) + " AND " + dtoc(request.end, settings);
    }
    db::Cursor& head = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 100)}));
    head.append({{"rpt100", Value::character("PAYMENT JOURNAL")},
                 {"rpt101", Value::character(cut(request.name, 45))},
                 {"rpt102", Value::character(cut(request.address, 100))},
                 {"rpt103", Value::character(range)}});
    db::Cursor& detail = session.createCursor(
        kDetail, db::TableDecl(kDetail, {F::character("pa401", 17), F::character("vin", 17),
                                         F::date("pa402"), F::numeric("pa403", 10, 2),
                                         F::character("pa404", 3), F::character("pa405", 10),
                                         F::character("cname", 50)}));
    std::vector<std::vector<Value>> rows;
    rows.reserve(payments.size());
    for (const WaitingPayment& p : payments) {
        const auto at = suppliers.find(p.supplier);
        const bool onFile = at != suppliers.end();
        // Values go in by position and must follow the column list above. For a supplier not on
        // file, vin repeats the payment's code and the name is empty.
        rows.push_back({Value::character(p.supplier),
                        Value::character(onFile ? at->second.code : p.supplier),
                        Value::date(p.date), Value::numeric(p.amount), Value::character(p.currency),
                        Value::character(p.cheque),
                        Value::character(onFile ? cut(at->second.name, kNameWidth) : "")});
    }
    detail.appendRows(rows);
    detail.goTop();
    if (preview) preview(session, "PA800", kDetail);
    closeCursors(session);
    // This is the record count taken at the start, not the number of payments listed.
    return count;
}

}  // namespace torq::payables
