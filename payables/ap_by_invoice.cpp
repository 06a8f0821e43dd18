// The payables by invoice number and by transaction.
#include "payables/ap_by_invoice.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "payables/payable_access.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payable_texts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// The company's lines of one table in key order.
std::vector<PayableLine> companyLines(db::Session& session, const std::string& company,
                                      bool history) {
    // A blank company, or one without lines in the table, gives an empty list. The blank test
    // stands before the seek, so a key of blanks is never sought.
    std::vector<PayableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = padded(company, kCompanyWidth);
    if (trimmed(company).empty() || !table->seek(key)) return lines;
    // The company column has another name in the history table, so it is asked for by position.
    // The condition holds this name and the key by reference; both must outlive the scan.
    const std::string companyField = lineField(0, history);
    const db::Condition same([&](const db::Cursor& c) { return c.padded(companyField) == key; });
    table->scan({{}, same, true},
                [&](db::Cursor& c) { lines.push_back(detail::readLine(c, history)); });
    return lines;
}

// The company's supplier names by code, read together when the first is
// wanted: one walk of the master instead of a look-up per supplier.
class SupplierNames {
  public:
    SupplierNames(db::Session& session, const std::string& company)
        : session_(session), company_(padded(company, kCompanyWidth)) {}
    // The name of a supplier on file; null for a missing one.
    const std::string* of(const std::string& code) {
        // The master is read at the first call, and the names do not change after that, so the
        // pointers handed out stay valid as long as this object lives.
        if (!read_) read();
        const auto it = names_.find(detail::trimmedRight(code));
        return it == names_.end() ? nullptr : &it->second;
    }

  private:
    void read() {
        // Set before the seek, so a company without suppliers is not sought again for every line;
        // its suppliers then all come back as null.
        read_ = true;
        ScopedTable table(session_, "su001", "SU001A");
        if (!table->seek(company_)) return;
        const db::Condition same(
            [&](const db::Cursor& c) { return c.padded("su100") == company_; });
        // try_emplace keeps the first name met for a code and ignores a later duplicate.
        table->scan({{}, same, true},
                    [&](db::Cursor& c) { names_.try_emplace(c.text("su101"), c.text("su102")); });
    }

    db::Session& session_;
    std::string company_;
    bool read_ = false;
    std::unordered_map<std::string, std::string> names_;
};

// The types whose line decides whether it and the lines after it are listed. Other types, a
// payment or an "ADJ" for instance, follow the latest decision.
bool takesDecision(const std::string& type) {
    const std::string t = trimmed(type);
    return t == "INV" || t == "C/N" || t == "O/A" || t == "D/N";
}

// Fills what both reports share; the supplier's text, the balance and the contract number are left
// for the caller. `vin` carries the supplier's code here, and a negative line number becomes 0.
PayableReportRow rowOf(const PayableLine& l) {
    const PayableLineTexts t = format_payable_line(l);
    PayableReportRow r;
    r.vin = l.supplier;
    r.invoice = l.document;
    r.seqno = std::max(0, lineNumberOf(l.line));
    r.transtype = l.type;
    r.transdate = l.date;
    r.paymentdate = t.paymentDate;
    r.discount = t.discount;
    r.transmemo = t.memo;
    r.amount = t.amount;
    r.currencycd = t.currency;
    r.remarks = l.remark;
    return r;
}

bool byInvoiceAndLine(const PayableReportRow& a, const PayableReportRow& b) {
    return std::tie(a.invoice, a.seqno) < std::tie(b.invoice, b.seqno);
}

// The deals of the company by stock number, each looked up once: the two
// warranty product names and the contract number.
class Deals {
  public:
    Deals(db::Session& session, const std::string& company)
        : session_(session), company_(padded(company, 5)) {}
    // Blank when the line has no reference, the deal is not on file, or neither product name
    // occurs in the remark.
    std::string contractFor(const PayableLine& l) {
        const std::string stock = trimmed(l.reference);
        if (stock.empty()) return {};
        auto it = known_.find(stock);
        // A stock number without a deal is kept too, as an empty entry, so it costs one look-up
        // however many lines carry it.
        if (it == known_.end()) {
            if (!table_) table_.emplace(session_, "cu001", "CU001N");
            std::optional<Deal> deal;
            // The stock number is compared again after the seek: a record that does not carry the
            // whole number counts as no deal.
            if ((*table_)->seek(company_ + padded(stock, 15)) &&
                trimmed((*table_)->text("cu1a7")) == stock)
                deal = Deal{trimmed((*table_)->text("cu1k5")), trimmed((*table_)->text("cu1k7")),
                            trimmed((*table_)->text("cu1h0"))};
            it = known_.emplace(stock, std::move(deal)).first;
        }
        if (!it->second) return {};
        const Deal& d = *it->second;
        // The match is on case and anywhere in the remark: product "RUST" is found in "2YR RUST
        // PLAN". Blank products are passed over because an empty text is found in every remark and
        // would give each line the contract.
        for (const std::string& product : {d.first, d.second})
            if (!product.empty() && l.remark.find(product) != std::string::npos) return d.contract;
        return {};
    }

  private:
    struct Deal {
        std::string first, second, contract;
    };
    db::Session& session_;
    std::string company_;
    std::optional<ScopedTable> table_;
    std::map<std::string, std::optional<Deal>> known_;
};

}  // namespace

// The 45 characters include the code and its brackets: "(A100) " takes 7, which leaves 38 for the
// name. The report's `custname` and `suppliername` columns have the same width.
std::string supplierDisplayText(const std::string& code, const std::string& name) {
    return std::string(utf8::leftChars("(" + trimmed(code) + ") " + trimmed(name), 45));
}

std::vector<PayableReportRow> payablesByInvoice(db::Session& session, const std::string& company,
                                                const ledger::BucketSwitches& buckets, Date today,
                                                bool summary) {
    const std::vector<PayableLine> lines = companyLines(session, company, false);
    // The lines are in key order: each invoice's lines are together, and
    // each line learns the sum of its run.
    std::vector<Decimal> balances(lines.size());
    // A run is one supplier and one control number. Lines of 250.00 and -100.00 both get 150.00.
    // The inner loop takes at least the line at `first`, so the outer one moves on each time.
    for (size_t first = 0; first < lines.size();) {
        size_t end = first;
        Decimal sum;
        for (; end < lines.size() && lines[end].supplier == lines[first].supplier &&
               lines[end].document == lines[first].document;
             ++end)
            sum += lines[end].amount;
        for (size_t i = first; i < end; ++i) balances[i] = sum;
        first = end;
    }
    // Which lines are listed, with their supplier's text and the balance
    // they show; the rows are made once the listed lines are in order.
    struct Listed {
        size_t line;
        int seqno;
        size_t shown;  // into `shownTexts`
        Decimal remembered;
    };
    SupplierNames names(session, company);
    std::vector<std::string> shownTexts;
    std::vector<Listed> listed;
    listed.reserve(lines.size());
    std::string supplier;
    // Carried from line to line: a payment has no test of its own and is listed or left out with
    // the deciding line before it.
    bool skipping = false;
    Decimal remembered;
    for (size_t i = 0; i < lines.size(); ++i) {
        const PayableLine& l = lines[i];
        // One text per supplier, in order of appearance; the listed lines keep its index, which
        // stays right when the vector grows. The remembered balance starts again at zero, so none
        // passes from one supplier to the next.
        if (i == 0 || l.supplier != supplier) {
            supplier = l.supplier;
            const std::string* name = names.of(supplier);
            shownTexts.push_back(name ? supplierDisplayText(supplier, *name)
                                      : "Customer Undefined...");
            remembered = Decimal();
        }
        if (takesDecision(l.type)) {
            // First the age of this line against the switches, then the balance of its whole
            // invoice. An "INV" of 100.00 paid by -100.00 has balance 0.00, so it and its payment
            // are left out. Each deciding line is aged by its own date, so an invoice can be
            // listed in part.
            skipping = !buckets[ledger::ageBucket(ledger::ageInDays(today, l.date))];
            if (!skipping) {
                const Decimal& balance = balances[i];
                skipping = balance.isZero();
                if (!skipping) remembered = balance;
            }
        }
        if (skipping) continue;
        listed.push_back({i, std::max(0, lineNumberOf(l.line)), shownTexts.size() - 1, remembered});
    }
    // By control number and line, as the rows' own order would put them.
    std::stable_sort(listed.begin(), listed.end(), [&lines](const Listed& a, const Listed& b) {
        // The supplier is no part of this order; lines equal in both keep the table's key order,
        // as the sort is stable.
        return std::tie(lines[a.line].document, a.seqno) <
               std::tie(lines[b.line].document, b.seqno);
    });
    std::vector<PayableReportRow> rows;
    rows.reserve(listed.size());
    // Looking only at the neighbour before is enough because the sort has put equal control
    // numbers side by side.
    for (size_t k = 0; k < listed.size(); ++k) {
        const Listed& x = listed[k];
        // The summary keeps each control number's first line.
        if (summary && k > 0 && lines[listed[k - 1].line].document == lines[x.line].document)
            continue;
        PayableReportRow r = rowOf(lines[x.line]);
        r.custname = shownTexts[x.shown];
        r.s_amount = balanceText(x.remembered);
        // A summary row stands for the whole invoice: the amount of its first line is blanked and
        // `s_amount` shows the balance.
        if (summary) r.amount.clear();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<PayableReportRow> payablesByTransaction(db::Session& session,
                                                    const std::string& company, Date start,
                                                    Date end, PayableTransactionOrder order) {
    SupplierNames names(session, company);
    Deals deals(session, company);
    std::vector<PayableReportRow> rows;
    // Open lines first, then history. Both go into one list, and the stable sort keeps this order
    // for rows equal in everything compared.
    for (bool history : {false, true}) {
        for (const PayableLine& l : companyLines(session, company, history)) {
            // Each date limits by itself and both ends are included; an empty one leaves its side
            // open.
            if (!start.isEmpty() && l.date < start) continue;
            if (!end.isEmpty() && l.date > end) continue;
            PayableReportRow r = rowOf(l);
            const std::string* name = names.of(l.supplier);
            // A supplier not on file leaves the text blank, so its rows come first in supplier
            // order.
            if (name) r.suppliername = supplierDisplayText(l.supplier, *name);
            r.contractno = deals.contractFor(l);
            rows.push_back(std::move(r));
        }
    }
    std::stable_sort(
        rows.begin(), rows.end(), [order](const PayableReportRow& a, const PayableReportRow& b) {
            // Equal dates or suppliers, and any other order asked for, fall through to control
            // number and line. Supplier order compares the display text, which begins with the
            // code, so it sorts by code before name.
            if (order == PayableTransactionOrder::Date && a.transdate != b.transdate)
                return a.transdate < b.transdate;
            if (order == PayableTransactionOrder::Supplier && a.suppliername != b.suppliername)
                return a.suppliername < b.suppliername;
            return byInvoiceAndLine(a, b);
        });
    return rows;
}

void buildPayableReportCursors(db::Session& session, const std::string& title,
                               const std::string& dealerName, const std::string& address,
                               const std::string& period, const std::vector<PayableReportRow>& rows,
                               bool transactions) {
    using F = db::FieldDecl;
    // Cuts a text to its column; the widths given below repeat those of the field declarations and
    // must change with them.
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
    // Cursors left from an earlier report are closed first, since both aliases are created anew.
    for (const char* alias : {"header1", "INVOICE_RPT"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    h.append({{"rpt100", text(title, 60)},
              {"rpt101", text(dealerName, 45)},
              {"rpt102", text(address, 120)},
              {"rpt103", text(period, 120)}});
    std::vector<db::FieldDecl> fields = {
        F::character("vin", 17),       F::character("invoice", 7),    F::numeric("seqno", 3, 0),
        F::character("transtype", 3),  F::date("transdate"),          F::date("paymentdate"),
        F::character("discount", 6),   F::character("transmemo", 15), F::character("amount", 13),
        F::character("currencycd", 4), F::character("remarks", 60),   F::character("custname", 45)};
    // The two reports differ only in these last columns. `custname` stays in both, though
    // payablesByTransaction leaves it blank.
    if (transactions) {
        fields.push_back(F::character("suppliername", 45));
        fields.push_back(F::character("contractno", 15));
    } else {
        fields.push_back(F::character("s_amount", 15));
    }
    db::Cursor& d = session.createCursor("INVOICE_RPT", db::TableDecl("INVOICE_RPT", fields));
    // Values in the fields' order, the rows written a batch at a time.
    size_t next = 0;
    // Called until it returns false; `next` lives outside, so the position lasts between calls.
    // With no rows the first call ends it and the cursor stays empty.
    d.appendRows([&](std::vector<Value>& values) {
        if (next == rows.size()) return false;
        const PayableReportRow& r = rows[next++];
        // The assignment replaces whatever the vector held, so the columns added below do not pile
        // up from row to row. Values go by position: a new field needs its value at the same place
        // here.
        values = {text(r.vin, 17),
                  text(r.invoice, 7),
                  Value::numeric(Decimal::fromInt(r.seqno)),
                  text(r.transtype, 3),
                  Value::date(r.transdate),
                  Value::date(r.paymentdate),
                  text(r.discount, 6),
                  text(r.transmemo, 15),
                  text(r.amount, 13),
                  text(r.currencycd, 4),
                  text(r.remarks, 60),
                  text(r.custname, 45)};
        // Must branch as the field list does, or the values no longer fit the columns.
        if (transactions) {
            values.push_back(text(r.suppliername, 45));
            values.push_back(text(r.contractno, 15));
        } else {
            values.push_back(text(r.s_amount, 15));
        }
        return true;
    });
    // Leaves the cursor on the first row, not where the appending ended, for whoever reads it
    // next.
    d.goTop();
}

}  // namespace torq::payables
