// The payables by supplier as of a date.
#include "payables/ap_by_supplier.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "payables/payable_access.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payable_texts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// The company's lines of one table in key order, the chosen supplier's
// only when one is chosen, dated on or before `asOf`.
std::vector<PayableLine> tableLines(db::Session& session, const SupplierReportRequest& request,
                                    bool history) {
    std::vector<PayableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    // The key follows the index, company then supplier, each part padded to its column width. With
    // no supplier chosen it is the company part alone, which stands for all the company's lines. A
    // failed seek means there is nothing to report, and the list comes back empty.
    std::string key = padded(request.company, kCompanyWidth);
    const std::string supplier = trimmed(request.supplier);
    if (!supplier.empty()) key += padded(supplier, kSupplierWidth);
    if (!table->seek(key)) return lines;
    const std::string companyField = lineField(0, history), supplierField = lineField(1, history),
                      dateField = lineField(5, history);
    const std::string companyKey = key.substr(0, kCompanyWidth);
    const std::string supplierKey = supplier.empty() ? "" : padded(supplier, kSupplierWidth);
    // Holds for records that still carry the key prefix sought. The supplier is compared when one
    // was chosen; with an empty supplierKey the company alone decides.
    const db::Condition same([&](const db::Cursor& c) {
        return c.padded(companyField) == companyKey &&
               (supplierKey.empty() || c.padded(supplierField) == supplierKey);
    });
    table->scan({{}, same, true}, [&](db::Cursor& c) {
        // The date is tested here and not in the condition, because lines in key order are not in
        // date order: a line after the as-of date is passed over and the lines behind it are still
        // read. A line dated on the as-of date itself is kept.
        if (c.date(dateField) > request.asOf) return;
        lines.push_back(detail::readLine(c, history));
    });
    return lines;
}

struct SupplierOnFile {
    std::string name, restel, bustel;
};

// The company's suppliers by code (the chosen one alone when one is chosen).
std::map<std::string, SupplierOnFile> suppliersOnFile(db::Session& session,
                                                      const SupplierReportRequest& request) {
    std::map<std::string, SupplierOnFile> found;
    ScopedTable table(session, "su001", "SU001A");
    std::string key = padded(request.company, kCompanyWidth);
    const std::string supplier = trimmed(request.supplier);
    if (!supplier.empty()) key += padded(supplier, kSupplierWidth);
    if (!table->seek(key)) return found;
    const db::Condition same([&](const db::Cursor& c) {
        // Both key columns are joined at their full width, so one prefix test serves both
        // requests: a company key matches all its suppliers, a company and supplier key just the
        // chosen one.
        return (c.padded("su100") + c.padded("su101")).starts_with(key);
    });
    table->scan({{}, same, true}, [&](db::Cursor& c) {
        // The code loses its right-hand blanks only, so leading blanks still count when a line's
        // supplier is looked up. If two records carry the same code, try_emplace keeps the first
        // one met.
        found.try_emplace(detail::trimmedRight(c.text("su101")),
                          SupplierOnFile{trimmed(c.text("su102")), trimmed(c.text("su109")),
                                         trimmed(c.text("su110"))});
    });
    return found;
}

// The order of the merge. The line number is left out, so lines of one document compare equal:
// std::merge then keeps each table's own order and puts the open ones before the history ones.
// Both inputs must already be sorted by these three columns, which reading them in key order
// provides.
bool byKey(const PayableLine& a, const PayableLine& b) {
    return std::tie(a.company, a.supplier, a.document) <
           std::tie(b.company, b.supplier, b.document);
}

// The runs of lines of one supplier in `lines` (which are in key order).
template <class Visit>
void bySupplier(const std::vector<PayableLine>& lines, Visit&& visit) {
    // Each pass finds the half-open range [first, end) of one supplier: lines of A, A, B give the
    // calls (0, 2) and (2, 3). Equal suppliers that did not stand together would be visited as
    // separate runs, so callers depend on the order of the lines. Without lines there is no call.
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        while (end < lines.size() && lines[end].supplier == lines[first].supplier) ++end;
        visit(first, end);
        first = end;
    }
}

}  // namespace

std::vector<PayableLine> payablesAsOf(db::Session& session, const SupplierReportRequest& request) {
    if (trimmed(request.company).empty() || request.asOf.isEmpty()) return {};
    std::vector<PayableLine> open = tableLines(session, request, false);
    std::vector<PayableLine> lines;
    // Equality with today is what leaves history out; a date after today merges it just as a past
    // date does. The date limit in tableLines applies either way, so an open item dated after
    // today is missing from today's report.
    if (request.asOf == request.today) {
        lines = std::move(open);
    } else {
        const std::vector<PayableLine> history = tableLines(session, request, true);
        lines.reserve(open.size() + history.size());
        // std::merge takes the first range's element on equal keys.
        std::merge(open.begin(), open.end(), history.begin(), history.end(),
                   std::back_inserter(lines), byKey);
    }
    // Done after the merge so that open and history lines are treated alike. A line with a
    // currency of its own keeps it.
    const std::string country = std::string(utf8::leftChars(request.country, 3));
    for (PayableLine& l : lines)
        if (trimmed(l.currency).empty()) l.currency = country;
    return lines;
}

std::vector<SupplierSummaryRow> payablesBySupplier(db::Session& session,
                                                   const SupplierReportRequest& request) {
    const std::vector<PayableLine> lines = payablesAsOf(session, request);
    const std::map<std::string, SupplierOnFile> suppliers = suppliersOnFile(session, request);
    std::vector<SupplierSummaryRow> rows;
    bySupplier(lines, [&](size_t first, size_t end) {
        auto it = suppliers.find(lines[first].supplier);
        // The return ends this visit alone: the run of a supplier missing from the master is
        // dropped and the walk goes on with the next supplier.
        if (it == suppliers.end()) return;
        SupplierSummaryRow r;
        r.suppliercode = lines[first].supplier;
        r.suppliername = it->second.name;
        r.amounts = age_payable_invoices(
            std::vector<PayableLine>(lines.begin() + long(first), lines.begin() + long(end)),
            request.asOf, request.buckets);
        // The total decides, not the single buckets: an invoice of 100.00 in one bucket and a
        // credit of -100.00 in another leave the supplier without a row.
        if (!r.amounts.totaldue.isZero()) rows.push_back(std::move(r));
    });
    return rows;
}

SupplierDetailReport payablesBySupplierDetail(db::Session& session,
                                              const SupplierReportRequest& request) {
    const std::vector<PayableLine> lines = payablesAsOf(session, request);
    const std::map<std::string, SupplierOnFile> suppliers = suppliersOnFile(session, request);
    SupplierDetailReport report;
    bySupplier(lines, [&](size_t first, size_t end) {
        const std::vector<PayableLine> own(lines.begin() + long(first), lines.begin() + long(end));
        const ledger::AgedAmounts totals = age_payable_invoices(own, request.asOf, request.buckets);
        // Added before the supplier is looked up in the master, so the grand totals can differ
        // from the sum of the summary's rows, which leave missing suppliers out.
        report.totals += totals;
        std::map<std::string, Decimal> balances;
        // Worked out once for the whole run, so that a document line can be judged by the sum of
        // its invoice, including the lines that come after it.
        for (const PayableInvoice& i : payableInvoices(own)) balances[i.document] = i.balance;
        const std::string& code = own.front().supplier;
        auto found = suppliers.find(code);
        const SupplierOnFile supplier =
            found != suppliers.end() ? found->second : SupplierOnFile{"{" + code + "}", "", ""};
        // Declared inside the visit so that a decision does not reach into the next supplier. A
        // run that begins without a document line starts out printing.
        bool skipping = false;
        for (const PayableLine& l : own) {
            if (lineNumberOf(l.line) == kDocumentLineNumber) {
                const size_t bucket = ledger::ageBucket(ledger::ageInDays(request.asOf, l.date));
                skipping = !request.buckets[bucket] || balances[l.document].isZero();
            }
            if (skipping) continue;
            const PayableLineTexts t = format_payable_line(l);
            SupplierDetailRow r;
            r.suppliercode = code;
            r.invoice = l.document;
            r.transtype = l.type;
            r.transdate = l.date;
            r.paymentdate = t.paymentDate;
            r.discount = t.discount;
            r.transmemo = t.memo;
            r.amount = t.amount;
            r.currencycd = t.currency;
            r.remarks = l.remark;
            r.suppliername = supplier.name;
            r.restel = supplier.restel;
            r.bustel = supplier.bustel;
            // The same supplier totals are repeated on each of its rows, so adding them up over
            // the rows would count them several times; the sum over suppliers is in report.totals.
            r.amounts = totals;
            report.rows.push_back(std::move(r));
        }
    });
    return report;
}

std::string supplierReportSelection(bool detail, Date asOf) {
    // Local settings with the century switched on, so the year's length does not hang on a setting
    // made elsewhere.
    ValueSettings settings;
    settings.century = true;
    return std::string(detail ? "Detail" : "Summary") +
           " Listing  AsOf: " + toText(Value::date(asOf), settings);
}

namespace {

Value textOf(std::string_view t, size_t width) {
    // Cuts by characters and not by bytes, so a multi-byte character is not split. The width
    // passed has to be the one the column is declared with.
    return Value::character(std::string(utf8::leftChars(t, width)));
}

void buildHeader(db::Session& session, const SupplierReportHeader& header) {
    using F = db::FieldDecl;
    // The three aliases are closed whichever report is built, so a detail_rpt of an earlier run
    // does not stay open beside a new summary. The builders must call this before they create
    // their own cursors, or it would close them again.
    for (const char* alias : {"header1", "summary_rpt", "detail_rpt"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    h.append({{"rpt100", textOf(header.title, 60)},
              {"rpt101", textOf(header.dealerName, 45)},
              {"rpt102", textOf(header.address, 120)},
              {"rpt103", textOf(header.selection, 120)}});
}

// A row of the report cursor `c`: the named values and the aged amounts,
// in the cursor's field order, for a write of many rows in a few statements.
std::vector<Value> inFieldOrder(const db::Cursor& c, db::FieldValues named,
                                const ledger::AgedAmounts& amounts) {
    ledger::addAgedAmounts(named, "", amounts);
    std::vector<Value> row(size_t(c.fieldCount()));
    // Values are placed by name, so callers may list them in any order. Each name must be a field
    // of the cursor, because its index is used unchecked; a field that is not named keeps a
    // default Value.
    for (auto& [name, value] : named) row[size_t(c.fieldIndex(name))] = std::move(value);
    return row;
}

}  // namespace

void buildSupplierSummaryCursors(db::Session& session, const SupplierReportHeader& header,
                                 const std::vector<SupplierSummaryRow>& rows) {
    using F = db::FieldDecl;
    buildHeader(session, header);
    std::vector<db::FieldDecl> fields = {F::character("suppliercode", 17),
                                         F::character("suppliername", 45)};
    // These column names must agree with the ones addAgedAmounts gives its values, since
    // inFieldOrder matches the two by name.
    for (db::FieldDecl& f : ledger::agedAmountFields()) fields.push_back(std::move(f));
    db::Cursor& s = session.createCursor("summary_rpt", db::TableDecl("summary_rpt", fields));
    std::vector<std::vector<Value>> values;
    values.reserve(rows.size());
    for (const SupplierSummaryRow& r : rows)
        values.push_back(inFieldOrder(s,
                                      {{"suppliercode", textOf(r.suppliercode, 17)},
                                       {"suppliername", textOf(r.suppliername, 45)}},
                                      r.amounts));
    s.appendRows(values);
    s.goTop();
}

void buildSupplierDetailCursors(db::Session& session, const SupplierReportHeader& header,
                                const SupplierDetailReport& report) {
    using F = db::FieldDecl;
    buildHeader(session, header);
    // Here summary_rpt has a different shape from the summary report's: the amount columns alone,
    // without a supplier. The reference is used again after detail_rpt has been created.
    db::Cursor& t = session.createCursor("summary_rpt",
                                         db::TableDecl("summary_rpt", ledger::agedAmountFields()));
    db::FieldValues totals;
    ledger::addAgedAmounts(totals, "", report.totals);
    // Appended without a look at the detail rows, so a report with no lines still has its row of
    // totals.
    t.append(totals);
    std::vector<db::FieldDecl> fields = {
        F::character("suppliercode", 17), F::character("invoice", 7),
        F::character("transtype", 3),     F::date("transdate"),
        F::date("paymentdate"),           F::character("discount", 6),
        F::character("transmemo", 15),    F::character("amount", 13),
        F::character("currencycd", 4),    F::character("remarks", 60),
        F::character("suppliername", 45), F::character("restel", 17),
        F::character("bustel", 17)};
    for (db::FieldDecl& f : ledger::agedAmountFields()) fields.push_back(std::move(f));
    db::Cursor& d = session.createCursor("detail_rpt", db::TableDecl("detail_rpt", fields));
    std::vector<std::vector<Value>> values;
    values.reserve(report.rows.size());
    for (const SupplierDetailRow& r : report.rows) {
        values.push_back(inFieldOrder(d,
                                      {{"suppliercode", textOf(r.suppliercode, 17)},
                                       {"invoice", textOf(r.invoice, 7)},
                                       {"transtype", textOf(r.transtype, 3)},
                                       {"transdate", Value::date(r.transdate)},
                                       {"paymentdate", Value::date(r.paymentdate)},
                                       {"discount", textOf(r.discount, 6)},
                                       {"transmemo", textOf(r.transmemo, 15)},
                                       {"amount", textOf(r.amount, 13)},
                                       {"currencycd", textOf(r.currencycd, 4)},
                                       {"remarks", textOf(r.remarks, 60)},
                                       {"suppliername", textOf(r.suppliername, 45)},
                                       {"restel", textOf(r.restel, 17)},
                                       {"bustel", textOf(r.bustel, 17)}},
                                      r.amounts));
    }
    d.appendRows(values);
    t.goTop();
    d.goTop();
}

}  // namespace torq::payables
