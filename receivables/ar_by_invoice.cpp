// The receivables by invoice number and by transaction.
#include "receivables/ar_by_invoice.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// Seeks the first row under the padded company code and reads on while the company field still
// equals it, so the rows come in the order of the tag that `history` picks. A blank company or a
// failed seek gives an empty list, which callers take as nothing to report.
std::vector<ReceivableLine> companyLines(db::Session& session, const std::string& company,
                                         bool history) {
    std::vector<ReceivableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = padded(company, kCompanyWidth);
    // The blank test stands before the seek because a blank company pads to a key of blanks, which
    // could match rows that carry no company.
    if (trimmed(company).empty() || !table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const db::Condition same([&](const db::Cursor& c) { return c.padded(companyField) == key; });
    table->scan({{}, same, true},
                [&](db::Cursor& c) { lines.push_back(detail::readLine(c, history)); });
    return lines;
}

// The customer's VIN and printed name, from the second company's table for
// an inter-company line when one is configured.
class CustomerNames {
  public:
    // Only references to the session and the scope are kept, so both must outlive the object. The
    // report functions hold it as a local for one run.
    CustomerNames(db::Session& session, const ReceivableReportScope& scope)
        : session_(session), scope_(scope) {}
    // Looks a customer up once and remembers the answer, even an empty one: a hundred lines of an
    // account that is not on file cost one seek, and each gets a blank VIN and name.
    std::pair<std::string, std::string> of(const ReceivableLine& l) {
        // An inter-company line counts as away only when a prefix is configured; otherwise it is
        // looked up at home. The flag is part of the cache key because one account number can
        // belong to different customers in the two tables.
        const bool away = l.interCompany && !scope_.interCompanyPrefix.empty();
        const auto key = std::make_pair(away, l.account);
        auto it = known_.find(key);
        if (it != known_.end()) return it->second;
        std::pair<std::string, std::string> out;
        // The prefix goes straight before the table name: "xx" opens "xxcu001", and a home line
        // opens "cu001". Both are sought by the same tag and under the scope's own company code.
        ScopedTable customers(session_, (away ? scope_.interCompanyPrefix : "") + "cu001",
                              "CU001E");
        if (customers->seek(padded(scope_.company, kCompanyWidth) +
                            padded(l.account, kAccountWidth))) {
            const db::Cursor& c = *customers;
            out.first = trimmed(c.text("cu101")).empty() ? c.text("cu1d9") : c.text("cu101");
            // The company name wins when filled. Otherwise the name parts are joined by single
            // blanks with empty ones left out, so "Ann", "" and "Lee" give "Ann Lee".
            if (!trimmed(c.text("cu105")).empty()) {
                out.second = trimmed(c.text("cu105"));
            } else {
                for (const char* field : {"cu102", "cu103", "cu104"}) {
                    const std::string part = trimmed(c.text(field));
                    if (part.empty()) continue;
                    if (!out.second.empty()) out.second += " ";
                    out.second += part;
                }
            }
        }
        return known_.emplace(key, out).first->second;
    }

  private:
    db::Session& session_;
    const ReceivableReportScope& scope_;
    std::map<std::pair<bool, std::string>, std::pair<std::string, std::string>> known_;
};

// The amount goes into the row twice: as text for print, and as a decimal in `s_amount`, so that
// the summary can add lines without parsing text.
ReceivableReportRow rowOf(const ReceivableLine& l, CustomerNames& names) {
    ReceivableReportRow r;
    std::tie(r.vin, r.custname) = names.of(l);
    r.invoice = l.document;
    r.seqno = lineNumberOf(l.line);
    r.transtype = l.type;
    r.transdate = l.date;
    r.transmemo = memoText(l);
    r.amount = amountText(l.type, l.amount);
    r.currencycd = currencyText(l.currency);
    r.remarks = l.remarks;
    r.s_amount = l.amount;
    return r;
}

// Invoices compare as text, so "10" comes before "9", while line numbers compare as numbers, so 2
// comes before 10. Rows equal in both are left to the callers' stable sorts, which keep them as
// read.
bool byInvoiceAndLine(const ReceivableReportRow& a, const ReceivableReportRow& b) {
    if (a.invoice != b.invoice) return a.invoice < b.invoice;
    return a.seqno < b.seqno;
}

}  // namespace

// Works in two passes over one read of the open items. The first sums every invoice, the second
// filters and lists, so an invoice is judged on its whole balance even when only some of its lines
// pass the account and bucket filters.
std::vector<ReceivableReportRow> receivablesByInvoice(db::Session& session,
                                                      const ReceivableReportScope& scope,
                                                      const std::array<bool, 4>& buckets,
                                                      Date today, bool summary) {
    const std::vector<ReceivableLine> lines = companyLines(session, scope.company, false);
    std::map<std::pair<std::string, std::string>, Decimal> balances;
    // The key holds the account as well as the document, so two customers with the same document
    // number keep separate balances. A 100.00 invoice with a -100.00 receipt sums to zero and both
    // lines drop out; with a -40.00 receipt 60.00 remains and both may be listed.
    for (const ReceivableLine& l : lines) balances[{l.account, l.document}] += l.amount;
    CustomerNames names(session, scope);
    const std::string account = trimmed(scope.account);
    std::vector<ReceivableReportRow> rows;
    for (const ReceivableLine& l : lines) {
        if (!account.empty() && trimmed(l.receivableAccount) != account) continue;
        // The bucket number indexes the four ticks directly, so `ageBucket` has to stay within 0
        // to 3. The age is the line's own, not its document's.
        if (!buckets[ledger::ageBucket(ageInDays(today, l.date))]) continue;
        if (balances[{l.account, l.document}].isZero()) continue;
        rows.push_back(rowOf(l, names));
    }
    // The sort also puts rows of one invoice next to each other, which the summary below depends
    // on, as it compares a row only with the last sum.
    std::stable_sort(rows.begin(), rows.end(), byInvoiceAndLine);
    if (!summary) return rows;
    std::vector<ReceivableReportRow> sums;
    for (const ReceivableReportRow& r : rows) {
        if (!sums.empty() && sums.back().invoice == r.invoice) {
            sums.back().s_amount += r.s_amount;
            continue;
        }
        sums.push_back(r);
        // The copied text showed only the first line's amount. `s_amount` keeps that amount as the
        // start of the sum: lines of 50.00 and 25.00 end as one row of 75.00.
        sums.back().amount.clear();
    }
    return sums;
}

// Open items are read before history and one name cache serves both passes, so a customer with
// lines in both tables is looked up once.
std::vector<ReceivableReportRow> receivablesByTransaction(db::Session& session,
                                                          const ReceivableReportScope& scope,
                                                          Date start, Date end,
                                                          TransactionOrder order) {
    CustomerNames names(session, scope);
    const std::string account = trimmed(scope.account);
    std::vector<ReceivableReportRow> rows;
    for (bool history : {false, true}) {
        for (const ReceivableLine& l : companyLines(session, scope.company, history)) {
            // Both bounds are inclusive: a line dated on `start` or on `end` stays.
            if (!start.isEmpty() && l.date < start) continue;
            if (!end.isEmpty() && l.date > end) continue;
            if (!account.empty() && trimmed(l.receivableAccount) != account) continue;
            rows.push_back(rowOf(l, names));
        }
    }
    // The chosen field decides only where two rows differ in it; ties, and the InvoiceNo order as
    // a whole, fall to invoice and line. Being stable, the sort leaves an open line before a
    // history line that matches it in all of these.
    std::stable_sort(rows.begin(), rows.end(),
                     [order](const ReceivableReportRow& a, const ReceivableReportRow& b) {
                         if (order == TransactionOrder::Date && a.transdate != b.transdate)
                             return a.transdate < b.transdate;
                         if (order == TransactionOrder::Customer && a.custname != b.custname)
                             return a.custname < b.custname;
                         return byInvoiceAndLine(a, b);
                     });
    return rows;
}

// First gathers the distinct codes from the integration row, then keeps those the company's chart
// holds, with the chart's text beside each. An empty `gl005` gives no accounts.
std::vector<std::pair<std::string, std::string>> receivableAccounts(db::Session& session,
                                                                    const std::string& company) {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> codes;
    {
        ScopedTable integration(session, "gl005");
        integration->goTop();
        if (integration->eof()) return out;
        for (const char* field : {"gl505", "gl528", "gl529", "gl549", "gl550", "gl575", "gl5b0",
                                  "gl508", "gl5f5", "gl5f6"}) {
            const std::string code = trimmed(integration->text(field));
            // A search of the vector, rather than a set, keeps the order of the fields: 1200,
            // 1210, 1200 gives 1200, 1210.
            if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        }
    }
    ScopedTable chart(session, "gl001", "GL001A");
    for (const std::string& code : codes) {
        if (!chart->seek(padded(company, kCompanyWidth) + padded(code, 8))) continue;
        out.emplace_back(code, chart->text("gl102"));
    }
    return out;
}

void buildReceivableReportCursors(db::Session& session, const std::string& title,
                                  const std::string& dealerName, const std::string& address,
                                  const std::string& accountText,
                                  const std::vector<ReceivableReportRow>& rows, bool amounts) {
    using F = db::FieldDecl;
    // Cuts a text to the width its field is declared with before it is appended.
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
    // Cursors left from an earlier run are closed first, so that the aliases are free for the new
    // ones.
    for (const char* alias : {"header1", "INVOICE_RPT"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    h.append({{"rpt100", text(title, 60)},
              {"rpt101", text(dealerName, 45)},
              {"rpt102", text(address, 120)},
              {"rpt103", text(accountText, 120)}});
    // The widths here are repeated where the rows are appended, so a change to one needs the same
    // change in the other.
    std::vector<db::FieldDecl> fields = {F::character("vin", 17),     F::character("invoice", 7),
                                         F::numeric("seqno", 3, 0),   F::character("transtype", 3),
                                         F::date("transdate"),        F::character("transmemo", 15),
                                         F::character("amount", 13),  F::character("currencycd", 4),
                                         F::character("remarks", 20), F::character("custname", 45)};
    // The column exists only when `amounts` is set, and the append below tests the same flag, so
    // no row names a field the cursor lacks.
    if (amounts) fields.push_back(F::numeric("s_amount", 10, 2));
    db::Cursor& d = session.createCursor("INVOICE_RPT", db::TableDecl("INVOICE_RPT", fields));
    for (const ReceivableReportRow& r : rows) {
        db::FieldValues values = {{"vin", text(r.vin, 17)},
                                  {"invoice", text(r.invoice, 7)},
                                  {"seqno", Value::numeric(Decimal::fromInt(r.seqno))},
                                  {"transtype", text(r.transtype, 3)},
                                  {"transdate", Value::date(r.transdate)},
                                  {"transmemo", text(r.transmemo, 15)},
                                  {"amount", text(r.amount, 13)},
                                  {"currencycd", text(r.currencycd, 4)},
                                  {"remarks", text(r.remarks, 20)},
                                  {"custname", text(r.custname, 45)}};
        if (amounts) values.push_back({"s_amount", Value::numeric(r.s_amount)});
        d.append(values);
    }
    // Appending leaves the cursor at the end; whoever reads it next starts from the first row.
    d.goTop();
}

}  // namespace torq::receivables
