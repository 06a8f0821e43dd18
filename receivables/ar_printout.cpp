// The transaction print-out's header, open items with their ageing,
// history rows, period and transaction rows, and their work cursors.
#include "receivables/ar_printout.h"

#include <algorithm>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/ar_inquiry.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// Marks the line whose date sets the ageing of an invoice's open items.
constexpr const char* kDocumentLine = "  0";

// Both parts are padded to their field widths, so a number whose trailing blanks were cut still
// forms the full key.
std::string customerKey(std::string_view company, std::string_view number) {
    return padded(company, kCompanyWidth) + padded(number, kAccountWidth);
}

// Reads one customer's open items or history in key order. `history` picks the table, the order
// and the field names together; these must agree, because the key is sought in that order and then
// compared with those fields.
std::vector<ReceivableLine> linesOf(db::Session& session, std::string_view company,
                                    std::string_view number, bool history) {
    std::vector<ReceivableLine> lines;
    // A blank number gives no lines, rather than the rows stored under a blank account.
    if (trimmed(number).empty()) return lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = customerKey(company, number);
    if (!table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const std::string accountField = lineField(1, history);
    const db::Condition same([&](const db::Cursor& c) {
        return c.padded(companyField) + c.padded(accountField) == key;
    });
    table->scan({{}, same, true},
                [&](db::Cursor& c) { lines.push_back(detail::readLine(c, history)); });
    return lines;
}

// Gives the invoice number only when it differs from `previousInvoice`, so a run of lines prints
// it once. Passing a line's own document therefore forces a blank number, which historyItems uses
// for later lines.
PrintoutRow rowOf(const ReceivableLine& l, const std::string& previousInvoice) {
    PrintoutRow r;
    r.invoice = l.document == previousInvoice ? std::string() : l.document;
    r.transtype = l.type;
    r.transdate = l.date;
    r.transmemo = l.reference;
    r.amount = amountText(l.type, l.amount);
    r.currencycd = currencyText(l.currency);
    // Cut to 40 characters first and trimmed after, so a cut that ends in blanks leaves none
    // behind.
    r.remarks = std::string(utf8::trimRight(utf8::leftChars(l.remarks, 40)));
    r.cheque = l.payment;
    return r;
}

// Cuts a text to its column width, counted in characters and not bytes, so a multi-byte character
// is not split. The width passed must match the one declared for the column.
Value text(std::string_view t, size_t width) {
    return Value::character(std::string(utf8::leftChars(t, width)));
}

// Lets the builders below run again in the same session, where cursors of an earlier print may
// still be open.
void closeIfOpen(db::Session& session, std::string_view alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

PrintoutCustomer printoutCustomer(db::Session& session, std::string_view company,
                                  std::string_view number, std::string_view group) {
    PrintoutCustomer out;
    ScopedTable customers(session, "cu001", "CU001E");
    // A blank number or an unknown customer returns the empty record, so the print shows a header
    // without customer details.
    if (trimmed(number).empty() || !customers->seek(customerKey(company, number))) return out;
    const db::Cursor& c = *customers;
    // A group print covers several customers, so a marker stands in place of one code. Otherwise
    // the code is `cu101`, or `cu1d9` when that is blank. The name and address still come from the
    // customer given by `number`.
    if (!trimmed(group).empty())
        out.code = "*MULTIPLE*";
    else
        out.code = trimmed(c.text("cu101")).empty() ? c.text("cu1d9") : c.text("cu101");
    // A filled `cu105` is the whole name. Otherwise it is joined from three fields, and a blank
    // `cu103` is left out with its space: "A", blank, "C" gives "A C".
    if (!trimmed(c.text("cu105")).empty()) {
        out.name = trimmed(c.text("cu105"));
    } else {
        out.name = trimmed(c.text("cu102"));
        if (!trimmed(c.text("cu103")).empty()) out.name += " " + c.text("cu103");
        out.name += " " + c.text("cu104");
    }
    out.address1 = c.text("cu106");
    out.address2 = c.text("cu107");
    out.address3 = trimmed(c.text("cu108")) + ", " + trimmed(c.text("cu109")) + ", " +
                   trimmed(c.text("cu111"));
    // Changes the three lines in place, so `address3` has to be complete before the call.
    ledger::shiftAddressLines(out.address1, out.address2, out.address3);
    out.homePhone = c.text("cu112");
    out.businessPhone = c.text("cu113");
    return out;
}

std::vector<std::string> printoutCustomers(db::Session& session, std::string_view company,
                                           std::string_view number, std::string_view group) {
    // Without a group the list holds just the given number, and no table is read.
    if (trimmed(group).empty()) return {std::string(utf8::trimRight(number))};
    InquirySelection selection;
    selection.company = std::string(company);
    selection.number = std::string(number);
    selection.group = std::string(group);
    const std::vector<long long> records = inquiryRecords(session, selection);
    std::vector<std::string> out;
    // Opened without an order, since the records are reached by number. The order of the inquiry's
    // records is kept, and each yields its `cu1d9`, the number that the line reading takes as
    // account.
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        out.push_back(customers->text("cu1d9"));
    }
    return out;
}

// Makes the rows and the ageing totals in one pass over all the customers, so the totals cover
// exactly the rows listed.
CurrentItems currentItems(db::Session& session, std::string_view company,
                          const std::vector<std::string>& customers, Date today) {
    CurrentItems out;
    std::string previous;
    std::optional<Date> ageingDate;
    PrintoutAgeing& a = out.ageing;
    for (const std::string& number : customers) {
        for (const ReceivableLine& l : linesOf(session, company, number, false)) {
            // Later lines are aged from the document line's date and not from their own. A
            // document line of 100.00 followed by a line of -30.00 thus puts both in one bucket,
            // which gains 70.00.
            if (l.line == kDocumentLine) ageingDate = l.date;
            out.rows.push_back(rowOf(l, previous));
            previous = l.document;
            // The array order has to match the numbers ageBucket returns, with 0 for current and 3
            // for over 90 days. Each amount goes into one bucket and into `owning`, so `owning`
            // equals the sum of the four. A line's own date serves only while no document line has
            // been met.
            Decimal* buckets[] = {&a.current, &a.over30days, &a.over60days, &a.over90days};
            *buckets[ledger::ageBucket(ageInDays(today, ageingDate.value_or(l.date)))] += l.amount;
            a.owning += l.amount;
        }
    }
    return out;
}

std::vector<PrintoutRow> historyItems(db::Session& session, std::string_view company,
                                      const std::vector<std::string>& customers,
                                      bool completeList) {
    std::vector<PrintoutRow> out;
    std::string previous;
    for (const std::string& number : customers) {
        const std::vector<ReceivableLine> lines = linesOf(session, company, number, true);
        for (size_t i = 0; i < lines.size(); ++i) {
            const ReceivableLine& l = lines[i];
            // The test looks at neighbours within one customer's lines, so the first line of each
            // customer counts as the start of an invoice.
            const bool first = i == 0 || lines[i - 1].document != l.document;
            if (first) {
                out.push_back(rowOf(l, previous));
                previous = l.document;
            } else if (completeList || l.type == "C/N") {
                // The short list keeps an invoice's first line and its later "C/N" lines. Of three
                // lines where only the third is "C/N", the first and third give rows, the third
                // with a blank invoice number; the complete list gives all three.
                PrintoutRow r = rowOf(l, l.document);
                out.push_back(std::move(r));
            }
        }
    }
    return out;
}

// Judges each row by its own date and copies it unchanged, in the order given.
std::vector<PrintoutRow> withinPeriod(const std::vector<PrintoutRow>& rows,
                                      const HistoryPeriod& period) {
    std::vector<PrintoutRow> out;
    for (const PrintoutRow& r : rows) {
        if (period.contains(r.transdate)) out.push_back(r);
    }
    return out;
}

void buildPrintoutCursors(db::Session& session, const PrintoutHeader& header,
                          const std::optional<PrintoutAgeing>& ageing,
                          const std::vector<PrintoutRow>& rows, std::string_view reportAlias) {
    using F = db::FieldDecl;
    // All three cursors are closed before the first is created, so nothing from an earlier print
    // is left when the new ones are filled.
    for (std::string_view alias :
         {std::string_view("header1"), std::string_view("ageing"), reportAlias})
        closeIfOpen(session, alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl(
            "header1",
            {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120),
             F::character("rpt103", 120), F::character("rpt200", 45), F::character("rpt201", 45),
             F::character("rpt202", 45), F::character("rpt203", 45), F::character("rpt204", 20),
             F::character("rpt205", 17), F::character("rpt206", 17)}));
    const PrintoutCustomer& c = header.customer;
    // Each width repeats the one in the declaration above; change the two together.
    h.append({{"rpt100", text(header.title, 60)},
              {"rpt101", text(header.dealerName, 45)},
              {"rpt102", text(header.address, 120)},
              {"rpt103", text(header.period, 120)},
              {"rpt200", text(c.name, 45)},
              {"rpt201", text(c.address1, 45)},
              {"rpt202", text(c.address2, 45)},
              {"rpt203", text(c.address3, 45)},
              {"rpt204", text(c.code, 20)},
              {"rpt205", text(c.homePhone, 17)},
              {"rpt206", text(c.businessPhone, 17)}});
    db::Cursor& a = session.createCursor(
        "ageing",
        db::TableDecl("ageing", {F::numeric("owning", 10, 2), F::numeric("current", 10, 2),
                                 F::numeric("over30days", 10, 2), F::numeric("over60days", 10, 2),
                                 F::numeric("over90days", 10, 2)}));
    // Without ageing figures the cursor still exists but has no row, so the layout finds the alias
    // in both cases.
    if (ageing)
        a.append({{"owning", Value::numeric(ageing->owning)},
                  {"current", Value::numeric(ageing->current)},
                  {"over30days", Value::numeric(ageing->over30days)},
                  {"over60days", Value::numeric(ageing->over60days)},
                  {"over90days", Value::numeric(ageing->over90days)}});
    a.goTop();
    const std::string alias(reportAlias);
    // The report cursor takes the caller's alias, so one builder serves several layouts. The
    // amount is character here because the rows carry it as formatted text.
    db::Cursor& r = session.createCursor(
        alias, db::TableDecl(alias, {F::character("invoice", 7), F::character("transtype", 3),
                                     F::date("transdate"), F::character("transmemo", 15),
                                     F::character("amount", 13), F::character("currencycd", 4),
                                     F::character("remarks", 40), F::character("cheque", 10)}));
    for (const PrintoutRow& row : rows)
        r.append({{"invoice", text(row.invoice, 7)},
                  {"transtype", text(row.transtype, 3)},
                  {"transdate", Value::date(row.transdate)},
                  {"transmemo", text(row.transmemo, 15)},
                  {"amount", text(row.amount, 13)},
                  {"currencycd", text(row.currencycd, 4)},
                  {"remarks", text(row.remarks, 40)},
                  {"cheque", text(row.cheque, 10)}});
    // Goes back to the first row after the appends, ready for the layout to read from the top.
    r.goTop();
}

// Collects the customer's open and closed lines in a date range and sorts them into one list. A
// customer not found leaves the code and name blank, but the lines are still read.
std::vector<TransactionRow> transactionRows(db::Session& session, std::string_view company,
                                            std::string_view number, Date start, Date end,
                                            bool byDate) {
    std::vector<TransactionRow> out;
    std::string vin, custname;
    {
        // The inner block limits the customer table to this lookup; the code and name are copied
        // out because every row repeats them.
        ScopedTable customers(session, "cu001", "CU001E");
        if (!trimmed(number).empty() && customers->seek(customerKey(company, number))) {
            const db::Cursor& c = *customers;
            // The `vin` column carries the customer's code, chosen in the same way as in
            // printoutCustomer.
            vin = trimmed(c.text("cu101")).empty() ? c.text("cu1d9") : c.text("cu101");
            if (!trimmed(c.text("cu105")).empty()) {
                custname = trimmed(c.text("cu105"));
            } else {
                // A blank part is skipped along with its space, so blank, "B", "C" gives "B C"
                // with no leading blank.
                for (const char* field : {"cu102", "cu103", "cu104"}) {
                    const std::string part = trimmed(c.text(field));
                    if (part.empty()) continue;
                    if (!custname.empty()) custname += " ";
                    custname += part;
                }
            }
        }
    }
    for (bool history : {false, true}) {
        for (const ReceivableLine& l : linesOf(session, company, number, history)) {
            // Both ends of the range are included: a line dated on `start` or on `end` is kept.
            if (l.date < start || l.date > end) continue;
            TransactionRow r;
            r.vin = vin;
            r.invoice = l.document;
            r.seqno = lineNumberOf(l.line);
            r.transtype = l.type;
            r.transdate = l.date;
            r.transmemo = memoText(l);
            r.amount = amountText(l.type, l.amount);
            r.currencycd = currencyText(l.currency);
            r.remarks = l.remarks;
            r.custname = custname;
            out.push_back(std::move(r));
        }
    }
    // Rows equal in all compared fields keep the order they were collected in, which puts open
    // lines before history.
    std::stable_sort(out.begin(), out.end(),
                     [byDate](const TransactionRow& a, const TransactionRow& b) {
                         // The date decides only when `byDate` is set and the dates differ;
                         // otherwise the invoice and then the line number decide. Testing for a
                         // difference before comparing keeps the order consistent, as the sort
                         // requires.
                         if (byDate && a.transdate != b.transdate) return a.transdate < b.transdate;
                         if (a.invoice != b.invoice) return a.invoice < b.invoice;
                         return a.seqno < b.seqno;
                     });
    return out;
}

void buildTransactionCursors(db::Session& session, const PrintoutHeader& header,
                             const std::vector<TransactionRow>& rows) {
    using F = db::FieldDecl;
    // This `header1` has four fields where the one in buildPrintoutCursors has eleven, so a cursor
    // left open by the other print could not be reused.
    for (const char* alias : {"header1", "INVOICE_RPT"}) closeIfOpen(session, alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    // Only the title, dealer, address and period are written; the customer part of the header is
    // not used, as each detail row carries the customer's code and name.
    h.append({{"rpt100", text(header.title, 60)},
              {"rpt101", text(header.dealerName, 45)},
              {"rpt102", text(header.address, 120)},
              {"rpt103", text(header.period, 120)}});
    db::Cursor& d = session.createCursor(
        "INVOICE_RPT",
        db::TableDecl("INVOICE_RPT", {F::character("vin", 17), F::character("invoice", 7),
                                      F::numeric("seqno", 3, 0), F::character("transtype", 3),
                                      F::date("transdate"), F::character("transmemo", 15),
                                      F::character("amount", 13), F::character("currencycd", 4),
                                      F::character("remarks", 50), F::character("custname", 45)}));
    // The widths follow the declaration above. Remarks get 50 characters here against 40 in the
    // other print, so transactionRows passes them on uncut and text() does the cutting.
    for (const TransactionRow& r : rows)
        d.append({{"vin", text(r.vin, 17)},
                  {"invoice", text(r.invoice, 7)},
                  {"seqno", Value::numeric(Decimal::fromInt(r.seqno))},
                  {"transtype", text(r.transtype, 3)},
                  {"transdate", Value::date(r.transdate)},
                  {"transmemo", text(r.transmemo, 15)},
                  {"amount", text(r.amount, 13)},
                  {"currencycd", text(r.currencycd, 4)},
                  {"remarks", text(r.remarks, 50)},
                  {"custname", text(r.custname, 45)}});
    d.goTop();
}

}  // namespace torq::receivables
