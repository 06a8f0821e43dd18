// The supplier print-out's header, its current and history rows, the
// transaction listing with the deal customers, and their work cursors.
#include "payables/ap_printout.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "payables/payable_access.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payable_texts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {

using detail::padded;
using detail::ScopedTable;
using detail::supplierLines;
using detail::trimmed;

namespace {

// Compared as text with its two leading blanks, so a line number stored as "0" without them would
// not count as a document line.
constexpr const char* kDocumentLine = "  0";
constexpr size_t kStockWidth = 15;
constexpr size_t kRemarksWidth = 60;

// The VINs of the stock numbers among a set of lines' references, from the
// vehicle stock, else its history, read for all of them in a few
// statements (on the server a seek per reference is a round trip each).
class Vins {
  public:
    Vins(db::Session& session, const std::string& vehicleInventory,
         const std::vector<PayableLine>& lines) {
        // A set, so a stock number shared by many lines is asked for once. Blank references never
        // reach the query.
        std::set<std::string> wanted;
        for (const PayableLine& l : lines)
            if (const std::string stock = trimmed(l.reference); !stock.empty())
                wanted.insert(stock);
        // The order matters: known_ is filled from the stock first, and the history table is then
        // asked just for the numbers still missing. A vehicle found with a blank VIN counts as
        // known too.
        for (const char* table : {"ve001", "ve001h"}) {
            std::vector<Value> batch;
            const auto read = [&] {
                if (batch.empty()) return;
                // The vehicle a seek on the stock number finds: the first by
                // record number among equal stock numbers.
                std::map<std::string, std::pair<long long, std::string>> found;
                // All rows of one stock number arrive in the same batch, because the number stands
                // in one list only. Choosing the lowest record number within a batch is therefore
                // enough.
                db::Query q(session);
                q.from(vehicleInventory + table, "v")
                    .whereIn("v.ve111", batch)
                    .select("v.ve111", "stock")
                    .select("v.ve107", "vin")
                    .selectRecordNumber("recno");
                q.each([&](const std::vector<Value>& row) {
                    const std::string stock = trimmed(row[0].asString());
                    const long long recno = row[2].asDecimal().scaled(0);
                    auto it = found.find(stock);
                    if (it == found.end() || recno < it->second.first)
                        found[stock] = {recno, trimmed(row[1].asString())};
                });
                // The database may compare text more loosely than std::string does, so a row whose
                // trimmed stock number is not exactly one of the wanted ones is dropped here.
                for (auto& [stock, vehicle] : found)
                    if (wanted.count(stock)) known_.emplace(stock, vehicle.second);
                batch.clear();
            };
            for (const std::string& stock : wanted) {
                if (known_.count(stock)) continue;
                batch.push_back(Value::character(stock));
                // Full batches are read on the way and the call after the loop takes the rest:
                // 1200 numbers are read as 500, 500 and 200. With nothing left over, read returns
                // at once.
                if (batch.size() == kBatch) read();
            }
            read();
        }
    }
    // The VIN of the vehicle with stock number `reference`, or none.
    const std::string* of(const std::string& reference) const {
        // The pointer leads into known_, so it is good for as long as this object lives. A blank
        // reference finds nothing, as blanks were never asked for.
        auto it = known_.find(trimmed(reference));
        return it == known_.end() ? nullptr : &it->second;
    }

  private:
    static constexpr size_t kBatch = 500;
    std::map<std::string, std::string> known_;
};

// `remarks` with the VIN of the line's vehicle behind it, trimmed, cut at 60.
std::string finished(std::string remarks, const PayableLine& l, const Vins& vins) {
    remarks = trimmed(remarks);
    // Trimming again removes the blank in front when the remarks are empty, which leaves just
    // "VIN:" and the number.
    if (const std::string* vin = vins.of(l.reference)) remarks = trimmed(remarks + " VIN:" + *vin);
    // The cut takes from the end, so the VIN is lost first: remarks of 55 characters plus the 5 of
    // " VIN:" fill the 60 and leave no room for the number itself.
    return std::string(utf8::leftChars(remarks, kRemarksWidth));
}

// The remarks of a line: its cheque number, its remarks and its VIN.
std::string lineRemarks(const PayableLine& l, const Vins& vins) {
    const std::string cheque = trimmed(l.cheque);
    // Cheque 1234 with the remark "part" gives "#1234 part". Without a cheque the text begins with
    // a blank, which finished trims away.
    return finished((cheque.empty() ? "" : "#" + cheque) + " " + l.remark, l, vins);
}

std::string transkeyOf(const std::string& reference, const PayableLine& l) {
    // Fixed widths of 15, 7 and 3 fill the 25 characters of the transkey column and make a plain
    // text comparison sort by reference, then document, then line.
    return padded(utf8::leftChars(reference, 15), 15) + padded(l.document, 7) + padded(l.line, 3);
}

// Fills what current and history rows have in common; invoice, remarks and balance are left to the
// caller. The reference is passed separately because the later lines of an invoice take their
// first line's, which keeps them together when sorted by transkey.
PrintoutLine printoutLine(const PayableLine& l, const std::string& reference) {
    const PayableLineTexts t = format_payable_line(l);
    PrintoutLine r;
    r.transtype = l.type;
    r.transdate = l.date;
    r.paymentdate = t.paymentDate;
    r.discount = t.discount;
    r.transmemo = t.memo;
    r.amount = t.amount;
    r.currencycd = t.currency;
    r.transkey = transkeyOf(reference, l);
    return r;
}

Value text(std::string_view t, size_t width) {
    return Value::character(std::string(utf8::leftChars(t, width)));
}

void closeIfOpen(db::Session& session, std::string_view alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// Creates header1 without closing an old one, so callers close it beforehand. The supplier columns
// rpt200 to rpt206 exist only when asked for.
db::Cursor& headerCursor(db::Session& session, const SupplierPrintoutHeader& header,
                         bool withSupplier) {
    using F = db::FieldDecl;
    std::vector<db::FieldDecl> fields = {F::character("rpt100", 60), F::character("rpt101", 45),
                                         F::character("rpt102", 120), F::character("rpt103", 120)};
    db::FieldValues values = {{"rpt100", text(header.title, 60)},
                              {"rpt101", text(header.dealerName, 45)},
                              {"rpt102", text(header.address, 120)},
                              {"rpt103", text(header.period, 120)}};
    if (withSupplier) {
        const PrintoutSupplier& s = header.supplier;
        // One list gives name, value and width together, so a column's declaration and the cut of
        // its text cannot drift apart.
        for (auto [name, value, width] :
             {std::tuple{"rpt200", &s.name, 45}, std::tuple{"rpt201", &s.address1, 45},
              std::tuple{"rpt202", &s.address2, 45}, std::tuple{"rpt203", &s.address3, 45},
              std::tuple{"rpt204", &s.code, 5}, std::tuple{"rpt205", &s.telephone, 17},
              std::tuple{"rpt206", &s.fax, 17}}) {
            fields.push_back(F::character(name, size_t(width)));
            values.push_back({name, text(*value, size_t(width))});
        }
    }
    db::Cursor& h = session.createCursor("header1", db::TableDecl("header1", fields));
    h.append(values);
    return h;
}

}  // namespace

PrintoutSupplier printoutSupplier(db::Session& session, const std::string& company,
                                  const std::string& code) {
    PrintoutSupplier out;
    // A blank company or code, like a supplier that is not found, gives back an empty supplier and
    // no error.
    if (trimmed(company).empty() || trimmed(code).empty()) return out;
    ScopedTable suppliers(session, "su001", "SU001A");
    if (!suppliers->seek(padded(company, kCompanyWidth) + padded(code, kSupplierWidth))) return out;
    const db::Cursor& c = *suppliers;
    out.code = trimmed(c.text("su101"));
    out.name = trimmed(c.text("su102"));
    out.telephone = trimmed(c.text("su109"));
    out.fax = trimmed(c.text("su110"));
    out.address1 = trimmed(c.text("su103"));
    out.address2 = trimmed(c.text("su104"));
    // The comma and the blanks go in whatever the three parts hold. The line has to be complete
    // before shiftAddressLines is given all three address lines.
    out.address3 = trimmed(c.text("su105")) + ", " + trimmed(c.text("su106")) + "  " +
                   trimmed(c.text("su108"));
    ledger::shiftAddressLines(out.address1, out.address2, out.address3);
    return out;
}

SupplierCurrent supplierCurrent(db::Session& session, const PrintoutPlace& place,
                                const std::string& supplier, Date today) {
    SupplierCurrent out;
    const std::vector<PayableLine> lines = supplierLines(session, place.company, supplier, false);
    // Built once from all the lines, so the row loop below looks VINs up in memory.
    Vins vins(session, place.vehicleInventory, lines);
    std::string reference;
    Decimal balance;
    for (size_t i = 0; i < lines.size(); ++i) {
        const PayableLine& l = lines[i];
        // A change of document is seen by comparing neighbours, so the lines of one document have
        // to stand together. The first row alone carries the invoice number.
        const bool first = i == 0 || lines[i - 1].document != l.document;
        if (first) reference = l.reference;
        PrintoutLine r = printoutLine(l, reference);
        if (first) r.invoice = l.document;
        r.remarks = lineRemarks(l, vins);
        balance = l.line == kDocumentLine ? l.amount : balance + l.amount;
        r.balance = balance;
        out.rows.push_back(std::move(r));
    }
    // Aged from all the open lines with the four buckets ticked, so a period applied to the rows
    // later does not change these figures.
    out.ageing = age_payable_invoices(lines, today, {true, true, true, true});
    return out;
}

std::vector<PrintoutLine> supplierHistory(db::Session& session, const PrintoutPlace& place,
                                          const std::string& supplier, bool completeList) {
    std::vector<PrintoutLine> out;
    const std::vector<PayableLine> lines = supplierLines(session, place.company, supplier, true);
    Vins vins(session, place.vehicleInventory, lines);
    for (size_t i = 0; i < lines.size();) {
        // The lines from i up to next, next excluded, belong to one document; the first of them is
        // the head that the others lean on.
        size_t next = i + 1;
        while (next < lines.size() && lines[next].document == lines[i].document) ++next;
        const PayableLine& head = lines[i];
        PrintoutLine r = printoutLine(head, head.reference);
        r.invoice = head.document;
        // A group that starts with another line leaves the balance at its initial value, as do the
        // later rows of the group.
        if (head.line == kDocumentLine) r.balance = head.amount;
        // The later payments' cheque numbers, each put in front: the last first.
        std::string cheques;
        // Payments 101 and then 102 build "#101 " and then "#102 #101 ". This runs over all later
        // lines whatever completeList says, so a payment that gets no row of its own still shows
        // its cheque on the head row.
        for (size_t j = i + 1; j < next; ++j)
            if (trimmed(lines[j].type) == "PAY" && !trimmed(lines[j].cheque).empty())
                cheques = "#" + trimmed(lines[j].cheque) + " " + cheques;
        r.remarks = finished(cheques + trimmed(head.remark), head, vins);
        out.push_back(std::move(r));
        for (size_t j = i + 1; j < next; ++j) {
            const PayableLine& l = lines[j];
            // The short list keeps credit notes as rows of their own; other later lines are left
            // out.
            if (!completeList && trimmed(l.type) != "C/N") continue;
            // Takes the head's reference for the transkey, so the row sorts under its invoice,
            // while its own reference replaces the formatted memo just below.
            PrintoutLine later = printoutLine(l, head.reference);
            later.transmemo = l.reference;
            later.remarks = lineRemarks(l, vins);
            out.push_back(std::move(later));
        }
        i = next;
    }
    return out;
}

std::vector<PrintoutLine> printoutRows(const std::vector<PrintoutLine>& rows,
                                       const ledger::HistoryPeriod& period, bool byTranskey) {
    std::vector<PrintoutLine> out;
    // Rows are filtered after their balances were worked out, so a balance still includes lines
    // dated outside the period.
    for (const PrintoutLine& r : rows)
        if (period.contains(r.transdate)) out.push_back(r);
    // Rows with equal keys keep their given order. Line numbers aligned to the right sort
    // correctly as text, since a blank comes before a digit: "  9" stands before " 10". Without
    // this flag the order of the input remains.
    if (byTranskey)
        std::stable_sort(out.begin(), out.end(), [](const PrintoutLine& a, const PrintoutLine& b) {
            return a.transkey < b.transkey;
        });
    return out;
}

void buildSupplierPrintoutCursors(db::Session& session, const SupplierPrintoutHeader& header,
                                  const std::optional<ledger::AgedAmounts>& ageing,
                                  const std::vector<PrintoutLine>& rows, const std::string& alias) {
    using F = db::FieldDecl;
    for (std::string_view a :
         {std::string_view("header1"), std::string_view("ageing"), std::string_view(alias)})
        closeIfOpen(session, a);
    headerCursor(session, header, true);
    db::Cursor& a = session.createCursor(
        "ageing",
        db::TableDecl("ageing", {F::numeric("owning", 10, 2), F::numeric("current", 10, 2),
                                 F::numeric("over30days", 10, 2), F::numeric("over60days", 10, 2),
                                 F::numeric("over90days", 10, 2)}));
    // With no ageing given, the cursor still exists under its alias but has no row.
    if (ageing)
        a.append({{"owning", Value::numeric(ageing->totaldue)},
                  {"current", Value::numeric(ageing->current)},
                  {"over30days", Value::numeric(ageing->over30days)},
                  {"over60days", Value::numeric(ageing->over60days)},
                  {"over90days", Value::numeric(ageing->over90days)}});
    a.goTop();
    db::Cursor& r = session.createCursor(
        alias, db::TableDecl(alias, {F::character("invoice", 7), F::character("transtype", 3),
                                     F::date("transdate"), F::date("paymentdate"),
                                     F::character("discount", 6), F::character("transmemo", 15),
                                     F::character("amount", 13), F::character("currencycd", 4),
                                     F::character("remarks", 60), F::character("transkey", 25),
                                     F::numeric("balance", 10, 2)}));
    // Values in the fields' order, the rows written a batch at a time.
    size_t next = 0;
    // Called until it returns false. The values carry no names, so their order and widths must
    // follow the field list above exactly; a new column has to be added in both places.
    r.appendRows([&](std::vector<Value>& values) {
        if (next == rows.size()) return false;
        const PrintoutLine& row = rows[next++];
        values = {
            text(row.invoice, 7),         text(row.transtype, 3),     Value::date(row.transdate),
            Value::date(row.paymentdate), text(row.discount, 6),      text(row.transmemo, 15),
            text(row.amount, 13),         text(row.currencycd, 4),    text(row.remarks, 60),
            text(row.transkey, 25),       Value::numeric(row.balance)};
        return true;
    });
    r.goTop();
}

std::string dealCustomerName(const std::string& first, const std::string& initial,
                             const std::string& last, const std::string& companyName) {
    // The company stands alone only if all three name parts are blank. First "A", no initial, last
    // "C" and company "X" give "A C [X]"; the inner trim removes the blank a missing initial would
    // leave.
    const std::string company = trimmed(companyName);
    if (!company.empty() && trimmed(first).empty() && trimmed(initial).empty() &&
        trimmed(last).empty())
        return company;
    std::string name = trimmed(trimmed(first) + " " + trimmed(initial)) + " " + trimmed(last);
    if (!company.empty()) name += " [" + company + "]";
    return name;
}

std::vector<SupplierTransaction> supplierTransactions(db::Session& session,
                                                      const std::string& company,
                                                      const std::string& supplier, Date start,
                                                      Date end, PayableTransactionOrder order) {
    struct Deal {
        std::string name, first, second, contract;
        Date date1, date2;
    };
    // Remembers the outcome per stock number, misses included as an empty optional, so lines
    // sharing a number cost one seek.
    std::map<std::string, std::optional<Deal>> deals;
    std::optional<ScopedTable> dealTable;
    const auto dealOf = [&](const PayableLine& l) -> const std::optional<Deal>& {
        static const std::optional<Deal> none;
        const std::string stock = trimmed(l.reference);
        if (stock.empty()) return none;
        auto it = deals.find(stock);
        if (it != deals.end()) return it->second;
        // The deal table is opened at the first line that has a reference, so a listing without
        // references never opens it.
        if (!dealTable) dealTable.emplace(session, "cu001", "CU001N");
        db::Cursor& c = **dealTable;
        std::optional<Deal> deal;
        // The stock number read back is compared whole, so a record with any other number counts
        // as no deal.
        if (c.seek(padded(company, kCompanyWidth) + padded(stock, kStockWidth)) &&
            trimmed(c.text("cu1a7")) == stock)
            deal = Deal{dealCustomerName(c.text("cu102"), c.text("cu103"), c.text("cu104"),
                                         c.text("cu105")),
                        trimmed(c.text("cu1k5")),
                        trimmed(c.text("cu1k7")),
                        trimmed(c.text("cu1h0")),
                        c.date("cu165"),
                        c.date("cu168")};
        // The reference handed out stays good while more deals are added, because std::map does
        // not move its elements.
        return deals.emplace(stock, std::move(deal)).first->second;
    };
    // Stays empty when the supplier is blank or not on file. The inner block closes the supplier
    // table before the lines are read.
    std::string shown;
    {
        ScopedTable suppliers(session, "su001", "SU001A");
        if (!trimmed(supplier).empty() &&
            suppliers->seek(padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth)))
            shown = supplierDisplayText(supplier, suppliers->text("su102"));
    }
    std::vector<SupplierTransaction> rows;
    for (bool history : {false, true}) {
        for (const PayableLine& l : supplierLines(session, company, supplier, history)) {
            // Both bounds are inclusive: a line dated on the start or the end day is listed.
            if (!start.isEmpty() && l.date < start) continue;
            if (!end.isEmpty() && l.date > end) continue;
            const PayableLineTexts t = format_payable_line(l);
            SupplierTransaction r;
            r.vin = l.supplier;
            r.invoice = l.document;
            // A negative line number is shown as 0.
            r.seqno = std::max(0, lineNumberOf(l.line));
            r.transtype = l.type;
            r.transdate = l.date;
            r.paymentdate = t.paymentDate;
            r.discount = t.discount;
            r.transmemo = t.memo;
            r.amount = t.amount;
            r.currencycd = t.currency;
            r.remarks = l.remark;
            r.suppliername = shown;
            if (const std::optional<Deal>& d = dealOf(l)) {
                r.custname = d->name;
                for (const std::string& product : {d->first, d->second}) {
                    // A blank product name has to be skipped, because find reports an empty text
                    // as found in any remark. The search is case-sensitive. The customer name
                    // above is set for any deal found, the contract only when a product name
                    // matches.
                    if (product.empty() || l.remark.find(product) == std::string::npos) continue;
                    r.contractno = d->contract;
                    r.contractdate1 = d->date1;
                    r.contractdate2 = d->date2;
                    break;
                }
            }
            rows.push_back(std::move(r));
        }
    }
    // Open lines were added before history lines, and the stable sort keeps them in front when all
    // compared values are equal.
    std::stable_sort(
        rows.begin(), rows.end(),
        [order](const SupplierTransaction& a, const SupplierTransaction& b) {
            if (order == PayableTransactionOrder::Date && a.transdate != b.transdate)
                return a.transdate < b.transdate;
            // All rows carry the same supplier text here, so this order comes down to document and
            // line number.
            if (order == PayableTransactionOrder::Supplier && a.suppliername != b.suppliername)
                return a.suppliername < b.suppliername;
            return std::tie(a.invoice, a.seqno) < std::tie(b.invoice, b.seqno);
        });
    return rows;
}

void buildSupplierTransactionCursors(db::Session& session, const SupplierPrintoutHeader& header,
                                     const std::vector<SupplierTransaction>& rows) {
    using F = db::FieldDecl;
    for (const char* alias : {"header1", "INVOICE_RPT"}) closeIfOpen(session, alias);
    // Made without the supplier columns, since each row below carries its supplier in vin and
    // suppliername.
    headerCursor(session, header, false);
    db::Cursor& d = session.createCursor(
        "INVOICE_RPT",
        db::TableDecl(
            "INVOICE_RPT",
            {F::character("vin", 17), F::character("invoice", 7), F::numeric("seqno", 3, 0),
             F::character("transtype", 3), F::date("transdate"), F::date("paymentdate"),
             F::character("discount", 6), F::character("transmemo", 15), F::character("amount", 13),
             F::character("currencycd", 4), F::character("remarks", 60),
             F::character("suppliername", 45), F::character("custname", 45),
             F::date("contractdate1"), F::date("contractdate2"), F::character("contractno", 15)}));
    size_t next = 0;
    d.appendRows([&](std::vector<Value>& values) {
        if (next == rows.size()) return false;
        const SupplierTransaction& r = rows[next++];
        // Given by position, so this list must keep the order and widths of the field list above.
        // The vin column receives the supplier code, not a vehicle's number.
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
                  text(r.suppliername, 45),
                  text(r.custname, 45),
                  Value::date(r.contractdate1),
                  Value::date(r.contractdate2),
                  text(r.contractno, 15)};
        return true;
    });
    d.goTop();
}

}  // namespace torq::payables
