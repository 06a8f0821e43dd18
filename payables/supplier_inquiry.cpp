// The supplier inquiry's lists: the open items and their ageing, the
// history with its gathered payments and unmatched cheques, the invoice a
// row opens and the detail of one payment.
#include "payables/supplier_inquiry.h"

#include <algorithm>
#include <map>
#include <set>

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

constexpr const char* kDocumentLine = "  0";
constexpr size_t kRemarksWidth = 60;

std::string supplierKey(std::string_view company, std::string_view supplier) {
    return padded(utf8::trimRight(company), kCompanyWidth) +
           padded(utf8::trimRight(supplier), kSupplierWidth);
}

bool within(const db::Cursor& c, const std::string& key, bool history) {
    return !c.eof() && !c.bof() &&
           c.padded(lineField(0, history)) + c.padded(lineField(1, history)) == key;
}

void widen(Date& earliest, Date& latest, Date date) {
    if (date.isEmpty()) return;
    if (earliest.isEmpty() || date < earliest) earliest = date;
    if (latest.isEmpty() || latest < date) latest = date;
}

std::string creditText(const Decimal& amount) {
    return utf8::padLeft(amount.rounded(2).toString(2), 10) + "CR";
}

}  // namespace

std::string inquiryRemarks(const PayableLine& line) {
    std::string out;
    if (!trimmed(line.cheque).empty()) out = "#" + trimmed(line.cheque);
    out += " " + line.remark;
    return std::string(utf8::leftChars(trimmed(out), kRemarksWidth));
}

SupplierInquiryRow inquiryRow(const PayableLine& line, bool history) {
    const PayableLineTexts t = format_payable_line(line);
    SupplierInquiryRow r;
    r.transtype = trimmed(line.type);
    r.transdate = line.date;
    r.paymentdate = t.paymentDate;
    r.discount = t.discount;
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
        ScopedTable items(session, lineTable(false), kOpenItemOrder);
        const std::optional<std::vector<std::vector<db::Cursor::KeyedRow>>> read =
            db::rowsOfPrefixes(*items, {supplierKey(company, supplier)},
                               {lineField(2, false), lineField(5, false), lineField(6, false)});
        if (read) {
            for (const db::Cursor::KeyedRow& r : read->front()) {
                PayableLine l;
                l.supplier = std::string(supplier);
                l.document = std::string(utf8::trimRight(r.values[0].asString()));
                l.date = r.values[1].asDate();
                l.amount = r.values[2].asDecimal();
                lines.push_back(std::move(l));
            }
        } else {
            lines = supplierLines(session, std::string(company), std::string(supplier), false);
        }
    }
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
        if (i == 0 || lines[i - 1].document != lines[i].document) r.invoice = lines[i].document;
        out.push_back(std::move(r));
    }
    return out;
}

OpenItemWindow::OpenItemWindow(db::Session& session, std::string_view company,
                               std::string_view supplier)
    : session_(session), key_(supplierKey(company, supplier)) {}

std::vector<OpenItemWindow::Placed> OpenItemWindow::after(long long recno, int n) {
    std::vector<Placed> out;
    if (n <= 0) return out;
    ScopedTable lines(session_, lineTable(false), kOpenItemOrder);
    std::string previous;
    if (recno > 0) {
        lines->go(recno);
        if (!within(*lines, key_, false)) return out;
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
        return out;
    }
    // A row shows its control number unless the line before it (read
    // next, going back) is of the same document.
    std::optional<Placed> pending;
    std::string pendingDocument;
    while (within(*lines, key_, false)) {
        const PayableLine l = detail::readLine(*lines, false);
        if (pending) {
            if (l.document != pendingDocument) pending->row.invoice = pendingDocument;
            out.push_back(std::move(*pending));
            pending.reset();
            if (int(out.size()) >= n) return out;
        }
        pending = Placed{inquiryRow(l, false), l.recno};
        pendingDocument = l.document;
        lines->skip(1);
    }
    if (pending) {
        pending->row.invoice = pendingDocument;
        out.push_back(std::move(*pending));
    }
    return out;
}

long long OpenItemWindow::count() {
    ScopedTable lines(session_, lineTable(false), kOpenItemOrder);
    if (const std::optional<long long> n = db::keyCount(*lines, key_)) return *n;
    long long n = 0;
    if (!lines->seek(key_)) return 0;
    while (within(*lines, key_, false)) {
        ++n;
        lines->skip(1);
    }
    return n;
}

std::vector<SupplierInquiryRow> sortedOpenItems(std::vector<SupplierInquiryRow> rows,
                                                OpenItemSort sort) {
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
    std::vector<bool> out(lines.size(), false);
    for (size_t i = 0; i < lines.size();) {
        size_t next = i + 1;
        while (next < lines.size() && lines[next].document == lines[i].document) ++next;
        for (size_t d = i; d < next; ++d) {
            if (lines[d].line != kDocumentLine) continue;
            const int year = lines[d].date.year();
            Decimal sum;
            bool otherYear = false;
            for (size_t j = d; j < next; ++j) {
                if (lines[j].date.year() == year)
                    sum = sum + lines[j].amount;
                else
                    otherYear = true;
            }
            for (size_t j = i; j < d && !otherYear; ++j) otherYear = lines[j].date.year() != year;
            if (sum.isZero() && !otherYear)
                for (size_t j = i; j < next; ++j) out[j] = true;
        }
        i = next;
    }
    return out;
}

}  // namespace

HistoryLists historyLists(db::Session& session, std::string_view company, std::string_view supplier,
                          const HistoryOptions& options) {
    HistoryLists out;
    const std::string key = supplierKey(company, supplier);
    const std::vector<PayableLine> lines =
        supplierLines(session, std::string(company), std::string(supplier), true);
    const std::vector<bool> excluded =
        options.excludeSameYear ? excludedLines(lines) : std::vector<bool>(lines.size(), false);

    std::vector<SupplierInquiryRow> history;
    std::vector<Decimal> amounts;  // each history row's signed amount
    long long sequence = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (excluded[i]) continue;
        const PayableLine& l = lines[i];
        SupplierInquiryRow r = inquiryRow(l, true);
        if (history.empty() || l.document != lines[i - 1].document || excluded[i - 1]) {
            r.invoice = l.document;
            ++sequence;
        }
        r.sequence = sequence;
        widen(out.earliest, out.latest, l.date);
        history.push_back(std::move(r));
        amounts.push_back(l.amount);
    }

    // The payments: from the last row up, each "PAY" row not yet gathered
    // with the earlier ones of the same date and remarks text. A row met
    // going up whose date and remarks a payment holds already belongs to it.
    std::map<std::pair<Date, std::string>, size_t> payment;  // date, remarks -> payments row
    std::vector<Decimal> totals;
    for (size_t k = history.size(); k-- > 0;) {
        SupplierInquiryRow& r = history[k];
        if (r.transtype != "PAY") continue;
        r.paymentflag = true;
        const auto [at, added] = payment.try_emplace({r.transdate, r.remarks}, out.payments.size());
        if (added) {
            SupplierInquiryRow p;
            p.invoice = r.remarks;
            p.transtype = "PAY";
            p.transdate = r.transdate;
            p.currencycd = r.currencycd;
            p.remarks = r.remarks;
            p.syncId = r.syncId;
            out.payments.push_back(std::move(p));
            totals.emplace_back();
        }
        totals[at->second] = totals[at->second] + amounts[k];
    }
    for (size_t i = 0; i < totals.size(); ++i) out.payments[i].amount = creditText(-totals[i]);
    if (!options.paymentByInvoice) {
        std::vector<SupplierInquiryRow> kept;
        for (size_t k = 0; k < history.size(); ++k)
            if (!history[k].paymentflag) kept.push_back(std::move(history[k]));
        history = std::move(kept);
    }

    // The current-year register cheques no payments row names.
    {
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
                p.amount = creditText(c.decimal("pa808"));
                const std::string currency = trimmed(c.text("pa809"));
                p.currencycd = currency.empty() ? "    " : utf8::padLeft(currency, 3) + "$";
                p.syncId = c.integer("pa812");
                out.payments.push_back(std::move(p));
            });
        }
    }

    std::stable_sort(history.begin(), history.end(),
                     [](const SupplierInquiryRow& a, const SupplierInquiryRow& b) {
                         if (a.sequence != b.sequence) return a.sequence > b.sequence;
                         if (a.invoice != b.invoice) return a.invoice > b.invoice;
                         return a.transdate < b.transdate;
                     });
    std::stable_sort(out.payments.begin(), out.payments.end(),
                     [](const SupplierInquiryRow& a, const SupplierInquiryRow& b) {
                         return b.transdate < a.transdate;
                     });
    out.history = std::move(history);
    return out;
}

// --- opening an invoice ---------------------------------------------------------

std::string invoiceItemText(std::string_view supplier, const SupplierInquiryRow& row) {
    return utf8::padLeft(trimmed(supplier), 5) + utf8::padLeft(trimmed(row.invoice), 7) +
           padded(row.transtype, 3) + row.transmemo;
}

bool invoiceOnRegister(db::Session& session, std::string_view company, std::string_view supplier,
                       std::string_view control) {
    if (trimmed(control).empty()) return false;
    ScopedTable reg(session, "pa003", "PA003A");
    return reg->seek(supplierKey(company, supplier) + padded(trimmed(control), kDocumentWidth));
}

std::optional<size_t> historyInvoiceFor(const std::vector<SupplierInquiryRow>& history,
                                        std::string_view text) {
    const std::string wanted = trimmed(text);
    if (wanted.empty()) return std::nullopt;
    std::optional<size_t> found;
    for (size_t i = 0; i < history.size(); ++i) {
        const SupplierInquiryRow& r = history[i];
        if (trimmed(r.invoice).empty()) continue;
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
    for (bool history : {false, true}) {
        const std::vector<PayableLine> lines =
            supplierLines(session, std::string(company), std::string(supplier), history);
        std::map<std::string, std::string> references;  // document -> its pa109
        for (const PayableLine& l : lines)
            if (l.line == kDocumentLine) references.emplace(l.document, l.reference);
        for (const PayableLine& l : lines) {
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
        const std::string number = trimmed(utf8::midChars(wanted, 1, std::string::npos));
        const db::Condition same(
            [&](const db::Cursor& c) { return c.padded("pa800") + c.padded("pa801") == key; });
        cheques->scan({{}, same, true}, [&](db::Cursor& c) {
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
