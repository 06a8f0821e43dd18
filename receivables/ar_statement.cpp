// The customer statement's cursors: letterhead, selection, balance brought
// forward, name block, totals, invoice list and detail lines.
#include "receivables/ar_statement.h"

#include <algorithm>
#include <map>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

namespace {

// Moves lines[from ...] up one place, the last one emptied.
template <size_t N>
void moveUp(std::array<std::string, N>& lines, size_t from) {
    // Each place takes the text of the one after it, so whatever stood at `from` is lost. Callers
    // only do this when that place is blank or its text has already been copied elsewhere.
    for (size_t i = from; i + 1 < N; ++i) lines[i] = lines[i + 1];
    lines[N - 1].clear();
}

// Gives one customer's open or history lines in the table's key order, which the merge in
// customerStatement relies on. A blank company or customer, or a key that is not found, gives an
// empty list rather than an error.
std::vector<ReceivableLine> customerLines(db::Session& session, const std::string& company,
                                          const std::string& customer, bool history) {
    std::vector<ReceivableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    // Both parts are padded to their full field widths, so the key covers whole fields and
    // customer "12" cannot also match "123".
    const std::string key = padded(company, kCompanyWidth) + padded(customer, kAccountWidth);
    if (company.empty() || customer.empty() || !table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const std::string accountField = lineField(1, history);
    const db::Condition same([&](const db::Cursor& c) {
        return c.padded(companyField) + c.padded(accountField) == key;
    });
    table->scan({{}, same, true},
                [&](db::Cursor& c) { lines.push_back(detail::readLine(c, history)); });
    return lines;
}

// The bucket of an age in days: 0 current (under 30, negative included),
// 1 30 to 59, 2 60 to 89, 3 90 and more.
int bucketOf(Date asOf, Date date) {
    // A date after `asOf` gives a negative age and so counts as current. As of 30 June, a line of
    // 1 June is 29 days old and current, while one of 31 May is 30 days old and falls in bucket 1.
    const long long age = static_cast<long long>(asOf.dayNumber()) - date.dayNumber();
    if (age < 30) return 0;
    if (age < 60) return 1;
    if (age < 90) return 2;
    return 3;
}

// Returns a reference, so callers can set a bucket or add to it through the number bucketOf gives.
// Every number other than 0, 1 and 2 lands in the oldest bucket.
Decimal& bucket(StatementLine& line, int n) {
    switch (n) {
        case 0:
            return line.current;
        case 1:
            return line.over30days;
        case 2:
            return line.over60days;
        default:
            return line.over90days;
    }
}

// The sign is shown as a suffix instead of a minus: 25.50 ends in two blanks and -25.50 shows the
// same figures followed by "CR". Both suffixes take two characters, so the figures stay aligned.
std::string signedAmountText(const Decimal& amount) {
    if (amount >= Decimal()) return str(amount, 10, 2) + "  ";
    return str(-amount, 10, 2) + "CR";
}

bool isCreditNote(std::string_view type) {
    return trimmed(type) == "C/N";
}

// The invoice a line is shown under: a credit note made by a receipt names
// the invoice it was applied to as "{invoice}" in its cheque field.
std::string shownInvoice(const ReceivableLine& l) {
    // Padding to ten characters makes the tests at positions 0 and 8 valid even for a short or
    // empty payment field.
    const std::string payment = padded(l.payment, 10);
    // "{1234567}" gives "1234567", the seven characters between the braces; a shorter number is
    // padded inside them and trimmed here. Other lines keep their own document number.
    if (isCreditNote(l.type) && payment[0] == '{' && payment[8] == '}')
        return trimmedRight(payment.substr(1, 7));
    return l.document;
}

}  // namespace

// With a blank first line, "Box 5", "Elm", "ON" and "X1" close up to "Box 5", "Elm, ON", "X1" and
// an empty last line, so the postal code is not always in the last place.
std::array<std::string, 4> statementLetterhead(std::string_view address1, std::string_view address2,
                                               std::string_view city, std::string_view province,
                                               std::string_view postal) {
    std::array<std::string, 4> l = {
        trimmedRight(address1), trimmedRight(address2),
        trimmedRight(trimmedRight(city) + ", " + trimmedRight(province)), trimmedRight(postal)};
    // The count bounds the loop: three moves bring the last line to the top, and more could not
    // fill it.
    for (int i = 0; i < 3 && l[0].empty(); ++i) moveUp(l, 0);
    for (int i = 0; i < 2 && l[1].empty(); ++i) moveUp(l, 1);
    if (l[2].empty()) moveUp(l, 2);
    return l;
}

// Closes up in a fixed order, name and company first and then the address from the top down,
// because each move changes what the later tests see.
NameBlock statementNameBlock(const NameFields& f) {
    // Trimmed again after joining, so a missing first name or initial leaves no double blank
    // before the last name.
    const std::string firstInitial = trimmed(trimmed(f.first) + " " + trimmed(f.initial));
    NameBlock b = {trimmed(firstInitial + " " + trimmed(f.last)),
                   trimmed(f.company),
                   trimmedRight(f.address1),
                   trimmedRight(f.address2),
                   trimmedRight(f.city) + ", " + trimmedRight(f.province),
                   trimmedRight(f.postal)};
    // A missing company is tested first, so the name is only replaced when there is a company to
    // put there. The company then moves to the first line and the address follows it up.
    if (b[1].empty()) {
        moveUp(b, 1);
    } else if (b[0].empty()) {
        b[0] = b[1];
        moveUp(b, 1);
    }
    // Each place is tried once, not in a loop as in the letterhead. With a company but both
    // address lines blank, "Elm, ON" moves up to the fourth line and the third stays blank.
    if (b[2].empty()) moveUp(b, 2);
    if (b[3].empty()) moveUp(b, 3);
    if (b[4].empty()) moveUp(b, 4);
    return b;
}

// Touches only the address, telephone and fax fields, so the title, dealer name and as-of date set
// by the caller stay as they are.
void readStatementLetterhead(db::Session& session, StatementHeader& h) {
    ScopedTable settings(session, "de001");
    settings->goTop();
    if (settings->eof()) return;
    const auto l = statementLetterhead(settings->text("de102"), settings->text("de103"),
                                       settings->text("de104"), settings->text("de105"),
                                       settings->text("de107"));
    h.line1 = l[0];
    h.line2 = l[1];
    h.line3 = l[2];
    // Holds the postal code only when no line closed up; otherwise the code is already in one of
    // the lines above and this is empty.
    h.postal = l[3];
    h.phone = settings->text("de110");
    h.fax = settings->text("de113");
}

// The steps depend on each other: rows are merged and filtered first, then the balance brought
// forward and the invoice sums are completed, and only then are lines built, since each copies the
// finished totals and invoice list.
Statement customerStatement(db::Session& session, const StatementRequest& r) {
    Statement out;
    const std::string company = trimmed(r.company);
    const std::string customer = trimmed(r.customer);

    StatementHeader& h = out.header;
    h.dealerName = r.dealerName;
    h.asOf = r.asOf;
    readStatementLetterhead(session, h);

    // Selection: the open rows and, unless open only, the history merged by
    // invoice, open rows first on equal keys.
    const bool openOnly = r.asOf == r.today && !r.byTransaction;
    const std::vector<ReceivableLine> open = customerLines(session, company, customer, false);
    const std::vector<ReceivableLine> closed =
        openOnly ? std::vector<ReceivableLine>{} : customerLines(session, company, customer, true);
    std::vector<ReceivableLine> selected;
    Decimal broughtForward;
    size_t o = 0, c = 0;
    while (o < open.size() || c < closed.size()) {
        // Both lists must be in document order for this merge. Open 100 and 300 with history 100
        // and 200 come out as open 100, history 100, history 200, open 300.
        const bool takeOpen = c == closed.size() ||
                              (o < open.size() && padded(open[o].document, kDocumentWidth) <=
                                                      padded(closed[c].document, kDocumentWidth));
        const ReceivableLine& l = takeOpen ? open[o++] : closed[c++];
        if (r.asOf.isEmpty() || l.date > r.asOf) continue;
        // A row dated on the B/F date itself is still listed. With a B/F date of 1 March, a row of
        // 28 February goes into the balance and one of 1 March into the selection.
        if (!r.bfDate.isEmpty() && l.date < r.bfDate) {
            broughtForward += l.amount;
            continue;
        }
        selected.push_back(l);
    }

    // The name block and the VIN.
    NameBlock name;
    std::string vin;
    {
        ScopedTable customers(session, "cu001", "CU001E");
        // When the customer is not found, the name block and VIN stay blank and the statement is
        // still built from its lines.
        if (!company.empty() && !customer.empty() &&
            customers->seek(padded(company, kCompanyWidth) + padded(customer, kAccountWidth))) {
            const db::Cursor& cu = *customers;
            name = statementNameBlock({cu.text("cu102"), cu.text("cu103"), cu.text("cu104"),
                                       cu.text("cu105"), cu.text("cu106"), cu.text("cu107"),
                                       cu.text("cu108"), cu.text("cu109"), cu.text("cu111")});
            vin = trimmed(cu.text("cu101"));
            if (vin.empty()) vin = trimmed(cu.text("cu1d9"));
        }
    }

    // Tested on the exact sum, so earlier charges and payments that cancel out give no line.
    const bool hasBroughtForward = !r.bfDate.isEmpty() && broughtForward != Decimal();
    StatementLine totals;
    if (hasBroughtForward) {
        StatementLine bf;
        bf.vin = vin;
        bf.transtype = "B/F";
        bf.transdate = r.bfDate;
        bf.amount = signedAmountText(broughtForward);
        bf.name = name;
        bf.owning = broughtForward;
        bucket(bf, bucketOf(r.asOf, r.bfDate)) = broughtForward;
        out.lines.push_back(bf);
        // The totals start from the balance brought forward, so the amount owing on the later
        // lines includes it.
        totals.owning = broughtForward;
        bucket(totals, bucketOf(r.asOf, r.bfDate)) = broughtForward;
    }

    // Per invoice of the selection: its earliest date and its sum.
    struct Invoice {
        Date earliest;
        Decimal sum;
    };
    // Keyed by the stored document number, not by the invoice a credit note is shown under. The
    // map's order also makes the invoice list run by number.
    std::map<std::string, Invoice> invoices;
    for (const ReceivableLine& l : selected) {
        // A new entry already holds the row's amount, so the loop goes on at once; adding it below
        // would count the first row twice.
        auto [it, added] = invoices.emplace(l.document, Invoice{l.date, l.amount});
        if (added) continue;
        if (l.date < it->second.earliest) it->second.earliest = l.date;
        it->second.sum += l.amount;
    }
    std::string invoiceList;
    for (const auto& [number, invoice] : invoices) {
        totals.owning += invoice.sum;
        // The whole sum goes by the invoice's oldest row. As of 30 June, 100.00 of 1 May and
        // -40.00 of 20 June put 60.00 in the 60 to 89 bucket, as 1 May is 60 days back.
        bucket(totals, bucketOf(r.asOf, invoice.earliest)) += invoice.sum;
        if (r.asOf == r.today) invoiceList += "[ ]" + padded(number, kDocumentWidth) + "  ";
    }

    const auto newLine = [&](const ReceivableLine& l, const std::string& invoice) {
        // `totals` has only its money fields filled, so copying it gives each line the same ageing
        // figures. It and `invoiceList` are captured by reference and must be complete before the
        // first call.
        StatementLine s = totals;
        s.vin = vin;
        s.invoice = invoice;
        s.transtype = l.type;
        s.transdate = l.date;
        s.transmemo = memoText(l);
        s.amount = amountText(l.type, l.amount);
        s.currencycd = currencyText(l.currency);
        s.remarks = l.remarks;
        s.name = name;
        s.seqid = l.syncId;
        s.invoicelist = invoiceList;
        return s;
    };

    // Is 1 after a B/F line and 0 without one. Searches start here, so no transaction is ever
    // merged into the B/F line.
    const size_t first = out.lines.size();
    const bool everyTransaction = r.byTransaction || r.byInvoiceDate;
    // The signed sum of each merged line, parallel to out.lines from `first`.
    std::vector<Decimal> sums;
    for (const ReceivableLine& l : selected) {
        if (!everyTransaction) {
            // Every selected document has an entry, so this lookup adds none. An invoice of 80.00
            // with a payment of -80.00 drops out with both its rows.
            if (invoices[l.document].sum == Decimal()) continue;
            out.lines.push_back(newLine(l, l.document));
            continue;
        }
        const std::string invoice = shownInvoice(l);
        // Looks for a line already built that this row belongs to. A row with a sync id joins the
        // line that carries the same one, whatever invoice either is shown under.
        auto found =
            std::find_if(out.lines.begin() + first, out.lines.end(), [&](const StatementLine& s) {
                if (s.vin != vin) return false;
                if (l.syncId != 0 && s.seqid == l.syncId) return true;
                return isCreditNote(l.type) && isCreditNote(s.transtype) && s.invoice == invoice &&
                       s.seqid == 0;
            });
        if (found != out.lines.end()) {
            // The position in `sums` is the line's index less `first`, which holds only while both
            // vectors grow together and nothing is reordered.
            Decimal& sum = sums[found - out.lines.begin() - first];
            sum += l.amount;
            // Only the amount changes; date, memo and invoice stay those of the first row. Rows of
            // -100.00 and -50.00 under one sync id show as 150.00CR.
            found->amount = signedAmountText(sum);
            continue;
        }
        out.lines.push_back(newLine(l, invoice));
        // Its text reads back as the signed amount ("CR" negative).
        sums.push_back(l.amount);
    }

    if (r.byInvoiceDate) {
        // Must follow the merging, since it breaks the match between lines and `sums`. The B/F
        // line stays first: no selected row is dated before it, and a stable sort keeps it ahead
        // of rows of the same day.
        std::stable_sort(out.lines.begin(), out.lines.end(),
                         [](const StatementLine& a, const StatementLine& b) {
                             return a.transdate < b.transdate;
                         });
    }
    return out;
}

void buildStatementCursors(db::Session& session, const Statement& statement) {
    using F = db::FieldDecl;
    // Cuts by characters rather than bytes, so a multi-byte character is not split at the field's
    // edge.
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
    for (const char* alias : {"header1", "detail_rpt"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl(
            "header1",
            {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 50),
             F::character("rpt103", 100), F::character("rpt104", 100), F::character("rpt105", 11),
             F::character("rpt106", 17), F::character("rpt107", 17), F::date("rpt108")}));
    const StatementHeader& h = statement.header;
    header.append({{"rpt100", text(h.title, 60)},
                   {"rpt101", text(h.dealerName, 45)},
                   {"rpt102", text(h.line1, 50)},
                   {"rpt103", text(h.line2, 100)},
                   {"rpt104", text(h.line3, 100)},
                   {"rpt105", text(h.postal, 11)},
                   {"rpt106", text(h.phone, 17)},
                   {"rpt107", text(h.fax, 17)},
                   {"rpt108", Value::date(h.asOf)}});
    // The order here is binding, because the rows below are given by position: a field added or
    // moved needs the same change in the values.
    std::vector<F> fields = {
        F::character("vin", 17),       F::character("invoice", 7),    F::character("transtype", 3),
        F::date("transdate"),          F::character("transmemo", 15), F::character("amount", 13),
        F::character("currencycd", 4), F::character("remarks", 20),   F::character("custname", 45),
        F::character("company", 45),   F::character("address1", 60),  F::character("address2", 60),
        F::character("address3", 60),  F::character("zip", 40)};
    for (const char* n : {"owning", "current", "over30days", "over60days", "over90days"})
        fields.push_back(F::numeric(n, 10, 2));
    fields.push_back(F::numeric("seqid", 7, 0));
    fields.push_back(F::memo("invoicelist"));
    db::Cursor& detail = session.createCursor("detail_rpt", db::TableDecl("detail_rpt", fields));
    // By position, in the fields' order; written in a few statements.
    const size_t widths[] = {45, 45, 60, 60, 60, 40};
    std::vector<std::vector<Value>> rows;
    rows.reserve(statement.lines.size());
    for (const StatementLine& l : statement.lines) {
        std::vector<Value> v = {text(l.vin, 17),       text(l.invoice, 7),
                                text(l.transtype, 3),  Value::date(l.transdate),
                                text(l.transmemo, 15), text(l.amount, 13),
                                text(l.currencycd, 4), text(l.remarks, 20)};
        // `widths` runs parallel to the name block: name, company, three address lines and postal
        // code.
        for (size_t i = 0; i < 6; ++i) v.push_back(text(l.name[i], widths[i]));
        for (const Decimal* d :
             {&l.owning, &l.current, &l.over30days, &l.over60days, &l.over90days})
            v.push_back(Value::numeric(*d));
        v.push_back(Value::numeric(Decimal::fromInt(l.seqid)));
        v.push_back(Value::memo(l.invoicelist));
        rows.push_back(std::move(v));
    }
    detail.appendRows(rows);
    // Leaves the cursor on its first row, as appending gives no such promise.
    detail.goTop();
}

}  // namespace torq::receivables
