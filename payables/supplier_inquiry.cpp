// The supplier inquiry's lists: the open items and their ageing, the
// history with its gathered payments and unmatched cheques, the invoice a
// row opens and the detail of one payment.
#include "payables/supplier_inquiry.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "payables/payable_access.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payable_texts.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {

using detail::padded;
using detail::ScopedTable;
using detail::supplierLines;
using detail::trimmed;

namespace {

// The line-number field as it is stored, three characters wide. Lines are compared with it as
// text, so the two leading blanks matter: a trimmed "0" would match nothing.
constexpr const char* kDocumentLine = "  0";
constexpr size_t kRemarksWidth = 60;

// Trailing blanks are dropped before padding, so the key comes out the same whether or not the
// caller's codes arrive padded. It serves both as an index prefix for the seeks and as the text
// that within compares.
std::string supplierKey(std::string_view company, std::string_view supplier) {
    return padded(utf8::trimRight(company), kCompanyWidth) +
           padded(utf8::trimRight(supplier), kSupplierWidth);
}

// Ends every walk over one supplier's lines. The end and beginning of the table are tested before
// the fields are read, and the fields are compared at full width, so `key` has to come from
// supplierKey.
bool within(const db::Cursor& c, const std::string& key, bool history) {
    return !c.eof() && !c.bof() &&
           c.padded(lineField(0, history)) + c.padded(lineField(1, history)) == key;
}

// An empty date is skipped, since it would otherwise become the earliest. The two bounds are
// tested separately because the first real date has to set both.
void widen(Date& earliest, Date& latest, Date date) {
    if (date.isEmpty()) return;
    if (earliest.isEmpty() || date < earliest) earliest = date;
    if (latest.isEmpty() || latest < date) latest = date;
}

// Rounds to the cent and right-aligns in ten characters before the suffix: 125.5 gives "
// 125.50CR". The sign is left as it comes, so a caller holding a negative total negates it first.
std::string creditText(const Decimal& amount) {
    return utf8::padLeft(amount.rounded(2).toString(2), 10) + "CR";
}

}  // namespace

// Cheque 1234 with the remark "May rent" gives "#1234 May rent"; without a cheque the joining
// blank is trimmed away and "May rent" is left. The cut to 60 characters comes last.
// historySummary groups payments by this text and paymentDetail finds lines by it, so a change in
// its form changes which lines belong together.
std::string inquiryRemarks(const PayableLine& line) {
    std::string out;
    if (!trimmed(line.cheque).empty()) out = "#" + trimmed(line.cheque);
    out += " " + line.remark;
    return std::string(utf8::leftChars(trimmed(out), kRemarksWidth));
}

// Leaves `invoice` empty, because whether a line shows its control number depends on its
// neighbours; the callers set it on the first line of a document.
SupplierInquiryRow inquiryRow(const PayableLine& line, bool history) {
    const PayableLineTexts t = format_payable_line(line);
    SupplierInquiryRow r;
    r.transtype = trimmed(line.type);
    r.transdate = line.date;
    r.paymentdate = t.paymentDate;
    r.discount = t.discount;
    // The document line shows the reference. The other lines show their cheque among the open
    // items and nothing in the history.
    r.transmemo = line.line == kDocumentLine ? line.reference : history ? "" : line.cheque;
    r.transmemo = std::string(utf8::trimRight(utf8::leftChars(r.transmemo, 15)));
    r.amount = t.amount;
    r.currencycd = t.currency;
    r.remarks = inquiryRemarks(line);
    r.syncId = line.syncId;
    return r;
}

// --- the open items -------------------------------------------------------------

OpenItemSummary openItemSummary(db::Session& session, std::string_view company,
                                std::string_view supplier, Date today) {
    OpenItemSummary out;
    // The control number, date and amount of each line, read together.
    std::vector<PayableLine> lines;
    {
        // Only the three fields that the dates, the count and the ageing take from the table are
        // read here, which spares building a full PayableLine from every row.
        ScopedTable items(session, lineTable(false), kOpenItemOrder);
        const std::optional<std::vector<std::vector<db::Cursor::KeyedRow>>> read =
            db::rowsOfPrefixes(*items, {supplierKey(company, supplier)},
                               {lineField(2, false), lineField(5, false), lineField(6, false)});
        if (read) {
            // One prefix was asked for, so the front element holds all the supplier's rows. Their
            // values stand in the order of the requested fields: control number, date, amount.
            for (const db::Cursor::KeyedRow& r : read->front()) {
                PayableLine l;
                l.supplier = std::string(supplier);
                l.document = std::string(utf8::trimRight(r.values[0].asString()));
                l.date = r.values[1].asDate();
                l.amount = r.values[2].asDecimal();
                lines.push_back(std::move(l));
            }
        } else {
            // When the grouped read gives no result, the full lines are read instead; the steps
            // below work the same on either.
            lines = supplierLines(session, std::string(company), std::string(supplier), false);
        }
    }
    // Lines without a date count in `rows` but move neither bound. A supplier with no lines keeps
    // both dates as they were initialised.
    for (const PayableLine& l : lines) widen(out.earliest, out.latest, l.date);
    out.rows = static_cast<long long>(lines.size());
    out.ageing = age_payable_invoices(lines, today, {true, true, true, true});
    return out;
}

std::vector<SupplierInquiryRow> openItemRows(db::Session& session, std::string_view company,
                                             std::string_view supplier) {
    std::vector<SupplierInquiryRow> out;
    const std::vector<PayableLine> lines =
        supplierLines(session, std::string(company), std::string(supplier), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        SupplierInquiryRow r = inquiryRow(lines[i], false);
        // Relies on the lines of one document standing next to each other: the number is shown
        // where the document differs from the line before, and the rows under it stay blank.
        if (i == 0 || lines[i - 1].document != lines[i].document) r.invoice = lines[i].document;
        out.push_back(std::move(r));
    }
    return out;
}

OpenItemWindow::OpenItemWindow(db::Session& session, std::string_view company,
                               std::string_view supplier)
    : session_(session), key_(supplierKey(company, supplier)) {}

// Gives up to `n` rows following the one at `recno`, or from the supplier's first line when
// `recno` is 0 or less. The result is empty when the row at `recno` no longer belongs to this
// supplier.
std::vector<OpenItemWindow::Placed> OpenItemWindow::after(long long recno, int n) {
    std::vector<Placed> out;
    if (n <= 0) return out;
    ScopedTable lines(session_, lineTable(false), kOpenItemOrder);
    std::string previous;
    if (recno > 0) {
        lines->go(recno);
        if (!within(*lines, key_, false)) return out;
        // The document of the row already shown is read again, so that a page starting in the
        // middle of a document does not repeat its control number.
        previous = detail::readLine(*lines, false).document;
        lines->skip(1);
    } else if (!lines->seek(key_)) {
        return out;
    }
    while (int(out.size()) < n && within(*lines, key_, false)) {
        const PayableLine l = detail::readLine(*lines, false);
        SupplierInquiryRow r = inquiryRow(l, false);
        if (l.document != previous) r.invoice = l.document;
        previous = l.document;
        out.push_back({std::move(r), l.recno});
        lines->skip(1);
    }
    return out;
}

// Walks the same order backwards, so the rows come nearest first: the row just ahead of `recno` is
// the first element and the caller receives them in reverse of their display order.
std::vector<OpenItemWindow::Placed> OpenItemWindow::before(long long recno, int n) {
    std::vector<Placed> out;
    if (n <= 0) return out;
    ScopedTable lines(session_, lineTable(false));
    lines->setOrder(kOpenItemOrder, true);
    if (recno > 0) {
        lines->go(recno);
        if (!within(*lines, key_, false)) return out;
        lines->skip(1);
    } else if (!lines->seek(key_)) {
        // With the order descending, the seek lands on the supplier's last line, so without a
        // `recno` the rows are those at the end of the list.
        return out;
    }
    // A row shows its control number unless the line before it (read
    // next, going back) is of the same document.
    std::optional<Placed> pending;
    std::string pendingDocument;
    while (within(*lines, key_, false)) {
        const PayableLine l = detail::readLine(*lines, false);
        // Each row is held back until the next line read tells whether it begins its document.
        // With lines A0, A1, B0 read from the end, B0 gets "B" when A1 arrives, A1 stays blank
        // when A0 arrives, and A0 is settled after the loop.
        if (pending) {
            if (l.document != pendingDocument) pending->row.invoice = pendingDocument;
            out.push_back(std::move(*pending));
            pending.reset();
            // The count is tested only once a row is settled, so one line more than `n` is read.
            // That extra line is dropped here and comes again in the next call.
            if (int(out.size()) >= n) return out;
        }
        pending = Placed{inquiryRow(l, false), l.recno};
        pendingDocument = l.document;
        lines->skip(1);
    }
    // The walk ran out with a row still held. No line of the supplier stands before it, so it
    // begins its document and shows the number.
    if (pending) {
        pending->row.invoice = pendingDocument;
        out.push_back(std::move(*pending));
    }
    return out;
}

long long OpenItemWindow::count() {
    ScopedTable lines(session_, lineTable(false), kOpenItemOrder);
    // The count is taken from the index where that is possible; otherwise the lines are walked one
    // by one.
    if (const std::optional<long long> n = db::keyCount(*lines, key_)) return *n;
    long long n = 0;
    if (!lines->seek(key_)) return 0;
    while (within(*lines, key_, false)) {
        ++n;
        lines->skip(1);
    }
    return n;
}

// Takes the rows by value and sorts that copy. All the keys are compared as the text the row
// shows, and a sort other than Amount or Remarks goes by `transmemo`. Rows with equal keys keep
// the order they came in.
std::vector<SupplierInquiryRow> sortedOpenItems(std::vector<SupplierInquiryRow> rows,
                                                OpenItemSort sort) {
    // The return type is spelled out as a reference so that comparing does not copy a string each
    // time; it refers into the row, which outlives the comparison.
    const auto key = [sort](const SupplierInquiryRow& r) -> const std::string& {
        return sort == OpenItemSort::Amount    ? r.amount
               : sort == OpenItemSort::Remarks ? r.remarks
                                               : r.transmemo;
    };
    std::stable_sort(
        rows.begin(), rows.end(),
        [&](const SupplierInquiryRow& a, const SupplierInquiryRow& b) { return key(a) < key(b); });
    return rows;
}

// --- the history and payments -----------------------------------------------------

namespace {

// The invoices (runs of one control number) the same-year exclusion leaves
// out: tested at the document line, the lines in its calendar year sum to
// zero and no line falls in another year.
std::vector<bool> excludedLines(const std::vector<PayableLine>& lines) {
    // One flag for each line, in step with `lines`. The lines of a document must be adjacent, or
    // they would be tested as separate runs.
    std::vector<bool> out(lines.size(), false);
    for (size_t i = 0; i < lines.size();) {
        size_t next = i + 1;
        while (next < lines.size() && lines[next].document == lines[i].document) ++next;
        for (size_t d = i; d < next; ++d) {
            // A run with no document line is never tested and so is never left out.
            if (lines[d].line != kDocumentLine) continue;
            const int year = lines[d].date.year();
            Decimal sum;
            bool otherYear = false;
            // For example, an invoice of 100.00 and a payment of -100.00 in the same year sum to
            // zero and the document is left out. If the payment falls in the following January,
            // `otherYear` is set and the document stays.
            for (size_t j = d; j < next; ++j) {
                if (lines[j].date.year() == year)
                    sum = sum + lines[j].amount;
                else
                    otherYear = true;
            }
            // Lines standing ahead of the document line do not enter the sum, but one of another
            // year still keeps the document in.
            for (size_t j = i; j < d && !otherYear; ++j) otherYear = lines[j].date.year() != year;
            if (sum.isZero() && !otherYear)
                for (size_t j = i; j < next; ++j) out[j] = true;
        }
        i = next;
    }
    return out;
}

bool isPayment(const PayableLine& line) {
    return trimmed(line.type) == "PAY";
}

// The history lines of one document, read on in the cursor's order from
// the line it stands on while they are the supplier's and the same
// document; the cursor stops on the first line after them.
std::vector<PayableLine> documentLines(db::Cursor& c, const std::string& key) {
    std::vector<PayableLine> lines;
    const std::string documentField = lineField(2, true);
    const std::string document = c.padded(documentField);
    while (within(c, key, true) && c.padded(documentField) == document) {
        lines.push_back(detail::readLine(c, true));
        c.skip(1);
    }
    return lines;
}

// The history rows of one document's lines (in key order): none when the
// same-year exclusion leaves it out; the control number on its first line,
// the payment lines left out unless by invoice, the control number's row
// first, then by date.
std::vector<SupplierInquiryRow> documentRows(const std::vector<PayableLine>& lines,
                                             const HistoryOptions& options) {
    std::vector<SupplierInquiryRow> rows;
    // All the lines are of one document, so the flag of the first speaks for them all.
    if (lines.empty() || (options.excludeSameYear && excludedLines(lines).front())) return rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        SupplierInquiryRow r = inquiryRow(lines[i], true);
        if (i == 0) r.invoice = lines[i].document;
        if (!options.paymentByInvoice && isPayment(lines[i])) continue;
        rows.push_back(std::move(r));
    }
    // The row with the control number leads whatever its date, and the rows under it follow by
    // date. The stable sort keeps lines of the same date in key order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SupplierInquiryRow& a, const SupplierInquiryRow& b) {
                         if (a.invoice.empty() != b.invoice.empty()) return b.invoice.empty();
                         return a.transdate < b.transdate;
                     });
    return rows;
}

// The document, line, type, date and amount of each of the supplier's
// history lines in key order, read together.
std::vector<PayableLine> briefHistoryLines(db::Session& session, const std::string& company,
                                           const std::string& supplier, const std::string& key) {
    ScopedTable items(session, lineTable(true), kHistoryOrder);
    const std::optional<std::vector<std::vector<db::Cursor::KeyedRow>>> read = db::rowsOfPrefixes(
        *items, {key},
        {lineField(2, true), lineField(3, true), lineField(4, true), lineField(5, true),
         lineField(6, true)});
    if (!read) return supplierLines(session, company, supplier, true);
    std::vector<PayableLine> lines;
    for (const db::Cursor::KeyedRow& r : read->front()) {
        PayableLine l;
        l.document = std::string(utf8::trimRight(r.values[0].asString()));
        // Kept untrimmed, because excludedLines compares it with "  0", blanks included.
        l.line = r.values[1].asString();
        l.type = std::string(utf8::trimRight(r.values[2].asString()));
        l.date = r.values[3].asDate();
        l.amount = r.values[4].asDecimal();
        lines.push_back(std::move(l));
    }
    return lines;
}

// The control numbers the same-year exclusion leaves out, with the rows
// they would have shown.
struct Excluded {
    std::set<std::string> documents;
    long long rows = 0;
};
// `paymentByInvoice` affects only the row count, so that it matches the rows the window would have
// listed. The set of documents is the same either way.
Excluded excludedDocuments(db::Session& session, const std::string& company,
                           const std::string& supplier, const std::string& key,
                           bool paymentByInvoice) {
    Excluded out;
    const std::vector<PayableLine> lines = briefHistoryLines(session, company, supplier, key);
    const std::vector<bool> excluded = excludedLines(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!excluded[i]) continue;
        out.documents.insert(lines[i].document);
        if (paymentByInvoice || !isPayment(lines[i])) ++out.rows;
    }
    return out;
}

}  // namespace

HistoryWindow::HistoryWindow(db::Session& session, std::string_view company,
                             std::string_view supplier, const HistoryOptions& options)
    : session_(session),
      company_(company),
      supplier_(supplier),
      key_(supplierKey(company, supplier)),
      options_(options) {}

// Pages down a list that runs from the supplier's last document to the first, while the rows
// inside a document run forwards. A place is the record number of the document's first line in key
// order, plus the row's index in documentRows.
std::vector<HistoryWindow::Placed> HistoryWindow::after(const HistoryPlace* place, int n) {
    std::vector<Placed> out;
    if (n <= 0) return out;
    ScopedTable lines(session_, lineTable(true));
    if (place) {
        // The place names the document's first line, so the order must be ascending here for
        // documentLines to read the whole document from it.
        lines->setOrder(kHistoryOrder);
        lines->go(place->recno);
        if (!within(*lines, key_, true)) return out;
        const std::vector<SupplierInquiryRow> rows =
            documentRows(documentLines(*lines, key_), options_);
        // Finishes the document the last page stopped in: a place with part 1 in a document of
        // three rows goes on with row 2.
        for (size_t k = size_t(place->part) + 1; k < rows.size() && int(out.size()) < n; ++k)
            out.push_back({rows[k], {place->recno, int(k)}});
        lines->setOrder(kHistoryOrder, true);
        // documentLines has moved the cursor past the document, so it is put back on the first
        // line. One step in descending order then reaches the last line of the document before it.
        lines->go(place->recno);
        lines->skip(1);
    } else {
        lines->setOrder(kHistoryOrder, true);
        if (!lines->seek(key_)) return out;
    }
    // Descending: each document's lines come last first.
    while (int(out.size()) < n && within(*lines, key_, true)) {
        std::vector<PayableLine> document = documentLines(*lines, key_);
        // Puts the lines back in key order, which documentRows expects. It also makes `front` the
        // document's first line, whose record number goes into the place.
        std::reverse(document.begin(), document.end());
        const std::vector<SupplierInquiryRow> rows = documentRows(document, options_);
        // A document can give no rows, being left out or holding only payments that are not shown;
        // the outer loop then moves on to the next. The page may also end inside a document, which
        // is why the place carries `part`.
        for (size_t k = 0; k < rows.size() && int(out.size()) < n; ++k)
            out.push_back({rows[k], {document.front().recno, int(k)}});
    }
    return out;
}

// Pages up the list, which means walking the keys forwards. The rows come nearest first, so each
// document gives its last row first, and without a place the result starts from the bottom of the
// list.
std::vector<HistoryWindow::Placed> HistoryWindow::before(const HistoryPlace* place, int n) {
    std::vector<Placed> out;
    if (n <= 0) return out;
    ScopedTable lines(session_, lineTable(true), kHistoryOrder);
    if (place) {
        lines->go(place->recno);
        if (!within(*lines, key_, true)) return out;
        const std::vector<SupplierInquiryRow> rows =
            documentRows(documentLines(*lines, key_), options_);
        // Starts just above the given row; part 0 has nothing above it in its own document. The
        // smaller of the two bounds keeps the index in range if the document now has fewer rows
        // than when the place was taken.
        for (int k = std::min(place->part, int(rows.size())) - 1; k >= 0 && int(out.size()) < n;
             --k)
            out.push_back({rows[size_t(k)], {place->recno, k}});
    } else if (!lines->seek(key_)) {
        return out;
    }
    // No repositioning is needed here, unlike in `after`: documentLines has left the cursor on the
    // next document in key order, which is the one shown above.
    while (int(out.size()) < n && within(*lines, key_, true)) {
        const std::vector<PayableLine> document = documentLines(*lines, key_);
        const std::vector<SupplierInquiryRow> rows = documentRows(document, options_);
        for (int k = int(rows.size()) - 1; k >= 0 && int(out.size()) < n; --k)
            out.push_back({rows[size_t(k)], {document.front().recno, k}});
    }
    return out;
}

// Each line is one row, so the lines are counted and the left-out rows taken off. With 10 lines, 3
// of them payments, and a left-out document of one invoice line and one payment, the count is 10 -
// 2 = 8 with payments shown and 7 - 1 = 6 without.
long long HistoryWindow::count() {
    long long n = 0;
    {
        ScopedTable lines(session_, lineTable(true), kHistoryOrder);
        if (!options_.paymentByInvoice)
            lines->setFilter(db::Condition(lineField(4, true) + " != 'PAY'"));
        if (const std::optional<long long> counted = db::keyCount(*lines, key_)) {
            n = *counted;
        } else if (lines->seek(key_)) {
            while (within(*lines, key_, true)) {
                ++n;
                lines->skip(1);
            }
        }
    }
    // Passes the same payment option as the filter above, so only rows that were counted are
    // subtracted.
    if (options_.excludeSameYear)
        n -= excludedDocuments(session_, company_, supplier_, key_, options_.paymentByInvoice).rows;
    return n;
}

namespace {

// The "PAY" lines of one date, cheque, remark, sync id and currency (and
// document, for the same-year exclusion), summed, with the greatest key
// among them: a walk of the history from its last line up meets the group
// first at that key.
struct PaymentGroup {
    Date date;
    std::string cheque, remark, currency, document;
    long long syncId = 0;
    Decimal sum;
    std::string lastKey;
};

// The groups may be finer than the payments shown; historySummary adds them up further. `document`
// is to be relied on only when `byDocument` is set.
std::vector<PaymentGroup> paymentGroups(db::Session& session, const std::string& company,
                                        const std::string& supplier, const std::string& key,
                                        bool byDocument) {
    std::vector<PaymentGroup> out;
    ScopedTable lines(session, lineTable(true), kHistoryOrder);
    lines->setFilter(db::Condition(lineField(4, true) + " == 'PAY'"));
    // The order of these fields fixes the indexes used on `values` below: date, cheque, remark,
    // sync id, currency, then the document when it is asked for.
    std::vector<std::string> fields = {lineField(5, true), lineField(8, true), lineField(10, true),
                                       lineField(19, true), lineField(7, true)};
    if (byDocument) fields.push_back(lineField(2, true));
    const std::optional<std::vector<db::FieldGroupSum>> groups =
        db::fieldGroupSums(*lines, key, fields, lineField(6, true));
    if (!groups) {
        // Without grouped sums each payment line becomes a group of its own. Its key is put
        // together from company, supplier, document and line so that it can be compared as
        // `lastKey`, and the caller's totals come out the same.
        for (const PayableLine& l : supplierLines(session, company, supplier, true)) {
            if (!isPayment(l)) continue;
            out.push_back({l.date, l.cheque, l.remark, l.currency, l.document, l.syncId, l.amount,
                           detail::documentKeyText(company, supplier, l.document) +
                               padded(l.line, 3)});
        }
        return out;
    }
    for (const db::FieldGroupSum& g : *groups) {
        PaymentGroup p;
        p.date = g.values[0].asDate();
        p.cheque = std::string(utf8::trimRight(g.values[1].asString()));
        p.remark = std::string(utf8::trimRight(g.values[2].asString()));
        p.syncId = g.values[3].asDecimal().scaled(0);
        p.currency = std::string(utf8::trimRight(g.values[4].asString()));
        if (byDocument) p.document = std::string(utf8::trimRight(g.values[5].asString()));
        p.sum = g.sum;
        p.lastKey = g.lastKey;
        out.push_back(std::move(p));
    }
    return out;
}

// The earliest and latest dates of the supplier's history lines, leaving
// out the documents in `excluded`.
std::pair<Date, Date> historyDates(db::Session& session, const std::string& company,
                                   const std::string& supplier, const std::string& key,
                                   const std::set<std::string>& excluded) {
    Date earliest, latest;
    ScopedTable lines(session, lineTable(true), kHistoryOrder);
    std::vector<std::string> fields = {lineField(5, true)};
    if (!excluded.empty()) fields.push_back(lineField(2, true));
    const std::optional<std::vector<db::FieldGroupSum>> groups =
        db::fieldGroupSums(*lines, key, fields, lineField(6, true));
    if (!groups) {
        for (const PayableLine& l : supplierLines(session, company, supplier, true))
            if (!excluded.count(l.document)) widen(earliest, latest, l.date);
        return {earliest, latest};
    }
    for (const db::FieldGroupSum& g : *groups) {
        if (!excluded.empty() &&
            excluded.count(std::string(utf8::trimRight(g.values[1].asString()))))
            continue;
        widen(earliest, latest, g.values[0].asDate());
    }
    return {earliest, latest};
}

}  // namespace

HistorySummary historySummary(db::Session& session, std::string_view company,
                              std::string_view supplier, const HistoryOptions& options) {
    HistorySummary out;
    const std::string c(company), s(supplier);
    const std::string key = supplierKey(company, supplier);
    // Only the documents are used here, so the payment option passed has no effect on the result.
    const std::set<std::string> excluded =
        options.excludeSameYear ? excludedDocuments(session, c, s, key, true).documents
                                : std::set<std::string>();
    std::tie(out.earliest, out.latest) = historyDates(session, c, s, key, excluded);

    // The payments: the groups of one date and remarks text taken together,
    // each with the sync id and currency of its last line.
    struct Gathered {
        Decimal total;
        std::string lastKey;
        long long syncId = 0;
        std::string currency;
    };
    std::map<std::pair<Date, std::string>, Gathered> gathered;
    // Grouping by document is asked for only when some are left out; with an empty set the test
    // below lets every group through.
    for (const PaymentGroup& g : paymentGroups(session, c, s, key, !excluded.empty())) {
        if (excluded.count(g.document)) continue;
        PayableLine l;
        l.cheque = g.cheque;
        l.remark = g.remark;
        // The key is the displayed text, so lines of different sync ids or currencies fall into
        // one payment when their date and text agree. One cheque that pays three invoices on the
        // same day with the same remark shows as a single row.
        Gathered& p = gathered[{g.date, inquiryRemarks(l)}];
        p.total = p.total + g.sum;
        // The groups come in no assumed order, so the greatest key is tracked here and decides
        // which sync id and currency the row carries.
        if (p.lastKey.empty() || p.lastKey < g.lastKey) {
            p.lastKey = g.lastKey;
            p.syncId = g.syncId;
            p.currency = g.currency;
        }
    }
    std::vector<std::pair<std::string, SupplierInquiryRow>> paid;  // last key, row
    for (const auto& [at, p] : gathered) {
        PayableLine l;
        l.currency = p.currency;
        SupplierInquiryRow r;
        // A payments row has no control number; the remarks text stands in its place, and the
        // register check below reads the cheque number out of it.
        r.invoice = at.second;
        r.transtype = "PAY";
        r.transdate = at.first;
        r.currencycd = format_payable_line(l).currency;
        r.remarks = at.second;
        r.syncId = p.syncId;
        // The total is negated for display: history lines summing to -175.00 show as "
        // 175.00CR".
        r.amount = creditText(-p.total);
        paid.emplace_back(p.lastKey, std::move(r));
    }
    // From the last line up, date descending.
    std::sort(paid.begin(), paid.end(), [](const auto& a, const auto& b) {
        if (a.second.transdate != b.second.transdate)
            return b.second.transdate < a.second.transdate;
        return b.first < a.first;
    });
    for (auto& p : paid) out.payments.push_back(std::move(p.second));

    // The current-year register cheques no payments row names.
    {
        // Gathered before any register cheque is added, so the set holds only what the history's
        // payments name. The leading "#" is dropped, making "#1234" comparable with a trimmed
        // pa802.
        std::set<std::string> references;
        for (const SupplierInquiryRow& p : out.payments)
            references.insert(trimmed(utf8::midChars(p.invoice, 1, std::string::npos)));
        ScopedTable cheques(session, "pa008", "PA008A");
        if (cheques->seek(key)) {
            const db::Condition same(
                [&](const db::Cursor& c) { return c.padded("pa800") + c.padded("pa801") == key; });
            cheques->scan({{}, same, true}, [&](db::Cursor& c) {
                const std::string number = trimmed(c.text("pa802"));
                if (references.count(number)) return;
                SupplierInquiryRow p;
                p.invoice = "#" + c.text("pa802");
                p.transtype = "CHK";
                p.transdate = c.date("pa803");
                p.transmemo = std::string(utf8::trimRight(utf8::leftChars(c.text("pa804"), 15)));
                // Taken with the sign it is stored with, unlike the history totals, which are
                // negated.
                p.amount = creditText(c.decimal("pa808"));
                const std::string currency = trimmed(c.text("pa809"));
                // A blank currency gives four blanks, as wide as a code padded to three plus the
                // "$", so the column stays aligned: "US" becomes " US$".
                p.currencycd = currency.empty() ? "    " : utf8::padLeft(currency, 3) + "$";
                p.syncId = c.integer("pa812");
                out.payments.push_back(std::move(p));
            });
        }
    }
    // Brings the register cheques, added at the end, into date order. Being stable, it keeps the
    // order set above for payments of one date and puts that date's cheques after them.
    std::stable_sort(out.payments.begin(), out.payments.end(),
                     [](const SupplierInquiryRow& a, const SupplierInquiryRow& b) {
                         return b.transdate < a.transdate;
                     });
    return out;
}

// Builds the complete history by running the window's own paging to the end, so the full list and
// the paged one cannot differ in rows or order.
HistoryLists historyLists(db::Session& session, std::string_view company, std::string_view supplier,
                          const HistoryOptions& options) {
    HistoryLists out;
    HistoryWindow window(session, company, supplier, options);
    constexpr int kWindow = 1024;
    std::optional<HistoryPlace> at;
    while (true) {
        const std::vector<HistoryWindow::Placed> rows = window.after(at ? &*at : nullptr, kWindow);
        for (const HistoryWindow::Placed& r : rows) out.history.push_back(r.row);
        // A short page means the end was reached. A history of exactly 1024 rows takes a second
        // call, which returns none.
        if (rows.size() < size_t(kWindow)) break;
        at = rows.back().place;
    }
    HistorySummary summary = historySummary(session, company, supplier, options);
    out.payments = std::move(summary.payments);
    out.earliest = summary.earliest;
    out.latest = summary.latest;
    return out;
}

// --- opening an invoice ---------------------------------------------------------

std::string invoiceItemText(std::string_view supplier, const SupplierInquiryRow& row) {
    return utf8::padLeft(trimmed(supplier), 5) + utf8::padLeft(trimmed(row.invoice), 7) +
           padded(row.transtype, 3) + row.transmemo;
}

bool invoiceOnRegister(db::Session& session, std::string_view company, std::string_view supplier,
                       std::string_view control) {
    // A blank control number is refused before the seek, since it would only pad out to a key of
    // blanks.
    if (trimmed(control).empty()) return false;
    ScopedTable reg(session, "pa003", "PA003A");
    return reg->seek(supplierKey(company, supplier) + padded(trimmed(control), kDocumentWidth));
}

// Returns an index into `history` as passed, so it holds only while that list is neither sorted
// nor changed.
std::optional<size_t> historyInvoiceFor(const std::vector<SupplierInquiryRow>& history,
                                        std::string_view text) {
    const std::string wanted = trimmed(text);
    if (wanted.empty()) return std::nullopt;
    std::optional<size_t> found;
    for (size_t i = 0; i < history.size(); ++i) {
        const SupplierInquiryRow& r = history[i];
        // Only rows that show a control number are candidates; the rows under them are skipped
        // even when their text matches.
        if (trimmed(r.invoice).empty()) continue;
        // There is no break, so when several rows match by control number or reference, the last
        // one in the list is returned.
        if (trimmed(r.invoice) == wanted || trimmed(r.transmemo) == wanted) found = i;
    }
    return found;
}

// --- one payment --------------------------------------------------------------

PaymentDetail paymentDetail(db::Session& session, std::string_view company,
                            std::string_view supplier, std::string_view reference, Date date,
                            long long syncId) {
    PaymentDetail out;
    const std::string key = supplierKey(company, supplier);
    const std::string wanted = trimmed(reference);
    // A payment's lines may be partly open and partly in the history, so both tables are read and
    // add to the same total.
    for (bool history : {false, true}) {
        const std::vector<PayableLine> lines =
            supplierLines(session, std::string(company), std::string(supplier), history);
        std::map<std::string, std::string> references;  // document -> its pa109
        // Built before the matching pass, because the matching line is often not the document line
        // that holds the reference. A document without a document line in the same table gets an
        // empty reference.
        for (const PayableLine& l : lines)
            if (l.line == kDocumentLine) references.emplace(l.document, l.reference);
        for (const PayableLine& l : lines) {
            // A sync id other than 0 decides alone, whatever the line's type, date or text.
            // Without one, the line must be a payment of that date whose remarks text equals the
            // trimmed reference exactly.
            const bool mine = syncId != 0 ? l.syncId == syncId
                                          : trimmed(l.type) == "PAY" && l.date == date &&
                                                inquiryRemarks(l) == wanted;
            if (!mine) continue;
            PaymentDetailLine d;
            d.document = l.document;
            const auto r = references.find(l.document);
            d.reference = r == references.end() ? std::string() : r->second;
            d.type = trimmed(l.type);
            d.date = l.date;
            d.amount = l.amount;
            d.amountText = format_payable_line(l).amount;
            d.history = history;
            out.total = out.total + l.amount;
            out.lines.push_back(std::move(d));
        }
    }
    ScopedTable cheques(session, "pa008", "PA008A");
    if (cheques->seek(key)) {
        // Drops the "#" that inquiryRemarks puts ahead of the cheque, leaving the number to
        // compare with pa802.
        const std::string number = trimmed(utf8::midChars(wanted, 1, std::string::npos));
        const db::Condition same(
            [&](const db::Cursor& c) { return c.padded("pa800") + c.padded("pa801") == key; });
        cheques->scan({{}, same, true}, [&](db::Cursor& c) {
            // The first matching cheque is kept; the scan still visits the remaining rows but
            // passes over them.
            if (out.cheque) return;
            const bool mine = syncId != 0
                                  ? c.integer("pa812") == syncId
                                  : c.date("pa803") == date && trimmed(c.text("pa802")) == number;
            if (!mine) return;
            out.cheque =
                PaymentCheque{trimmed(c.text("pa802")), trimmed(c.text("pa804")),
                              trimmed(c.text("pa809")), c.date("pa803"), c.decimal("pa808")};
        });
    }
    return out;
}

}  // namespace torq::payables
