// The customer inquiry's record choice, lists, figures and panels.
#include "receivables/ar_inquiry.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"
#include "service/ro_taxes.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

namespace {

// The width that remarks are cut to in all the lists; the sort by remarks pads to the same 40.
constexpr size_t kRemarksWidth = 40;

std::string upper(std::string_view text) {
    std::string s(text);
    utf8::toUpper(s);
    return s;
}

// Cuts first and trims after, so a blank left at the cut goes too: "ABCD EF" cut to 5 gives
// "ABCD".
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::trimRight(utf8::leftChars(text, width)));
}

// One way to find customers by a key of company plus one field: the index tag, the field, the
// width its value is padded to, and whether both sides compare in upper case. Width and case have
// to agree with the index, because the padded value is used as part of its seek key.
struct KeyWalk {
    const char* tag;
    const char* field;
    size_t width;
    bool upperCase;
};

// Returns the record numbers of a company's customers whose field equals the value, in index
// order. It changes the order of the caller's cursor and leaves it moved, so callers go to a
// record by number afterwards.
std::vector<long long> walk(db::Cursor& customers, const std::string& company, const KeyWalk& w,
                            std::string_view value) {
    std::vector<long long> out;
    const std::string wanted =
        padded(w.upperCase ? upper(trimmed(value)) : trimmed(value), w.width);
    const std::string company5 = padded(company, kCompanyWidth);
    customers.setOrder(w.tag);
    if (!customers.seek(company5 + wanted)) return out;
    // The field is put in upper case just as the wanted value was, so "Lee" and "LEE" belong to
    // one run; without that the scan would stop at the first row typed in another case.
    const db::Condition same([&](const db::Cursor& c) {
        const std::string v = w.upperCase ? upper(c.padded(w.field)) : c.padded(w.field);
        return c.padded("cu100") == company5 && v == wanted;
    });
    customers.scan({{}, same, true}, [&](db::Cursor& c) { out.push_back(c.recno()); });
    return out;
}

// Descending key order: equal keys in reverse append order, so the
// ascending walk reversed.
std::vector<long long> walkDescending(db::Cursor& customers, const std::string& company,
                                      const KeyWalk& w, std::string_view value) {
    std::vector<long long> out = walk(customers, company, w, value);
    std::reverse(out.begin(), out.end());
    return out;
}

const KeyWalk kByCompanyName{"CU001L", "cu105", 45, true};
const KeyWalk kByLastName{"CU001B", "cu104", 20, true};
const KeyWalk kByGroup{"CU001D", "cu1a0", 25, false};
const KeyWalk kByNumber{"CU001E", "cu1d9", kAccountWidth, false};

// Reads one customer's open or history lines in document order, by a key of padded company and
// account. A blank account returns nothing rather than the lines that have no account.
std::vector<ReceivableLine> linesOf(db::Session& session, const std::string& company,
                                    const std::string& account, bool history) {
    std::vector<ReceivableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = padded(company, kCompanyWidth) + padded(account, kAccountWidth);
    if (trimmed(account).empty() || !table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const std::string accountField = lineField(1, history);
    const db::Condition same([&](const db::Cursor& c) {
        return c.padded(companyField) + c.padded(accountField) == key;
    });
    table->scan({{}, same, true},
                [&](db::Cursor& c) { lines.push_back(detail::readLine(c, history)); });
    return lines;
}

// Leaves invoice and remarks blank on purpose. The callers fill them, because the invoice shows
// only on the first line of a document and the remarks differ from list to list.
InquiryRow rowOf(const ReceivableLine& l) {
    InquiryRow r;
    r.transtype = l.type;
    r.transdate = l.date;
    r.transmemo = l.reference;
    r.amount = amountText(l.type, l.amount);
    r.currencycd = currencyText(l.currency);
    r.glbatch = l.batch;
    return r;
}

// Payment "1234" with remarks "deposit" gives "#1234 deposit". Without a payment the outer trim
// removes the joining blank, and the result is cut last so that the number in front survives.
std::string paymentRemarks(const ReceivableLine& l) {
    std::string text;
    if (!trimmed(l.payment).empty()) text = "#" + trimmed(l.payment);
    return cut(trimmed(text + " " + l.remarks), kRemarksWidth);
}

// Works each order's total out again from its header through `recalc_payment`, under the company's
// tax rule, and sums the customer's share. No order for the number gives zero.
Decimal repairOrders(db::Session& session, const std::string& company, const std::string& number,
                     const InquiryCompany& settings) {
    Decimal total;
    ScopedTable orders(session, "oe001", "OE001B");
    const std::string key = padded(company, kCompanyWidth) + padded(number, kAccountWidth);
    if (!orders->seek(key)) return total;
    const service::RoTaxCompany rule{settings.country, settings.province, settings.options};
    const db::Condition same(
        [&](const db::Cursor& c) { return c.padded("oe100") + c.padded("oe154") == key; });
    orders->scan({{}, same, true}, [&](db::Cursor& c) {
        const service::RoTaxResult r = service::recalc_payment(service::readRoTaxHeader(c), rule);
        const std::string type = trimmed(c.padded("oe146"));
        // These two types count against the total: an order of 300.00 and a "CR" of 50.00 leave
        // 250.00.
        if (type == "CR" || type == "RT")
            total = total - r.customerTotal;
        else
            total = total + r.customerTotal;
    });
    return total;
}

bool furtherChargeOwed(db::Session& session, const std::string& company,
                       const std::string& number) {
    ScopedTable second(session, "cu002", "CU002A");
    // The flag is read only once the seek has put the cursor on the customer's row; a customer
    // with no row owes no further charge.
    return second->seek(padded(company, kCompanyWidth) + padded(number, kAccountWidth)) &&
           second->logical("cu2l2");
}

// Puts an amount in exactly one ageing box and in both totals, so the four boxes together grow by
// what `owing` grows. The last box takes whatever bucket is not named before it.
void addAged(InquiryFigures& f, Date today, Date aged, const Decimal& amount) {
    const std::string bucket = ageing_bucket(today, aged);
    Decimal& box = bucket == "Current"   ? f.current
                   : bucket == "30 Days" ? f.days30
                   : bucket == "60 Days" ? f.days60
                                         : f.days90;
    box = box + amount;
    f.owing = f.owing + amount;
    f.openReceivables = f.openReceivables + amount;
}

// The record's deal price and repair orders.
void addRecordFigures(db::Session& session, const std::string& company, const db::Cursor& customer,
                      const InquiryCompany& settings, InquiryFigures& f) {
    const std::string number = customer.text("cu1d9");
    // The figures are added to, not set, because a group or consolidated inquiry runs through
    // several records with the same `f`.
    f.sellingPrice = f.sellingPrice + sellingPrice(customer, settings.options,
                                                   furtherChargeOwed(session, company, number));
    f.openRepairOrders = f.openRepairOrders + repairOrders(session, company, number, settings);
}

// Appends one customer's open lines to the current list and adds them to the figures in the same
// pass, so list and totals come from the same read.
void addOpenItems(db::Session& session, const std::string& company, db::Cursor& customer,
                  const InquiryCompany& settings, Date today, InquiryLists& out) {
    const std::string number = customer.text("cu1d9");
    InquiryFigures& f = out.figures;
    addRecordFigures(session, company, customer, settings, f);
    const std::vector<ReceivableLine> lines = linesOf(session, company, number, false);
    // Gives one date per line at the same index, so `lines` must not be filtered or reordered
    // before the loop below.
    const std::vector<Date> ages = ageingDates(lines, AgeingBasis::DocumentLine);
    std::string previous;
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReceivableLine& l = lines[i];
        InquiryRow r = rowOf(l);
        // Shows the document on the first line of each run only: 1001, 1001, 1002 prints as 1001,
        // blank, 1002. This relies on the index keeping a document's lines together.
        if (first || l.document != previous) r.invoice = l.document;
        first = false;
        previous = l.document;
        r.remarks = paymentRemarks(l);
        out.current.push_back(std::move(r));
        addAged(f, today, ages[i], l.amount);
    }
}

// The condensed rows of one document's history lines [begin, end): its
// head row with the receipt references newest first, then a row for each
// later "C/N".
void condenseDocument(std::vector<ReceivableLine>::const_iterator begin,
                      std::vector<ReceivableLine>::const_iterator end,
                      std::vector<InquiryRow>& out) {
    // The range must hold at least one line, since the head row is made from the first.
    // `addCondensedHistory` passes runs of one or more, and `condensed` tests for empty.
    InquiryRow head = rowOf(*begin);
    head.invoice = begin->document;
    std::string remarks = trimmed(begin->remarks);
    std::vector<InquiryRow> credits;
    for (auto j = begin + 1; j != end; ++j) {
        const ReceivableLine& l = *j;
        // Each receipt goes in front of what is there, so lines read oldest first end newest
        // first: remarks "Deal" with payments 11 and then 12 become "#12 #11 Deal". The loop
        // starts at the second line, so a payment on the head line is not added.
        if (l.type == "REC" && !trimmed(l.payment).empty())
            remarks = "#" + trimmed(l.payment) + " " + remarks;
        if (l.type == "C/N") {
            InquiryRow credit = rowOf(l);
            credit.remarks = paymentRemarks(l);
            // Credits are held back until the head is finished, because its remarks still grow
            // with later receipts and its row has to come before theirs.
            credits.push_back(std::move(credit));
        }
    }
    // Cutting once at the end drops the oldest text when the 40 characters run out and keeps the
    // newest receipts.
    head.remarks = cut(remarks, kRemarksWidth);
    out.push_back(std::move(head));
    for (InquiryRow& c : credits) out.push_back(std::move(c));
}

// Splits the history into runs of equal documents and condenses each in turn. `end` starts one
// past `i`, so a run is never empty and the loop always moves on.
void addCondensedHistory(db::Session& session, const std::string& company,
                         const std::string& number, std::vector<InquiryRow>& out) {
    const std::vector<ReceivableLine> lines = linesOf(session, company, number, true);
    for (auto i = lines.begin(); i != lines.end();) {
        auto end = i + 1;
        while (end != lines.end() && end->document == i->document) ++end;
        condenseDocument(i, end, out);
        i = end;
    }
}

}  // namespace

// Picks the records by the first choice that applies: consolidated by company name and last name,
// then the group, then the single number. In consolidated mode group and number are ignored, and
// with nothing filled in the result is empty.
std::vector<long long> inquiryRecords(db::Session& session, const InquirySelection& s) {
    ScopedTable customers(session, "cu001");
    std::vector<long long> out;
    if (s.consolidated) {
        // A customer found by both company name and last name is listed once, at its place in the
        // company walk, so its figures are not added twice.
        std::set<long long> taken;
        for (const auto& [walkBy, value] :
             {std::pair{&kByCompanyName, s.xcompany}, std::pair{&kByLastName, s.xlast}}) {
            if (trimmed(value).empty()) continue;
            for (long long r : walkDescending(*customers, s.company, *walkBy, value))
                if (taken.insert(r).second) out.push_back(r);
        }
        return out;
    }
    if (!trimmed(s.group).empty()) return walk(*customers, s.company, kByGroup, s.group);
    if (trimmed(s.number).empty()) return out;
    return walk(*customers, s.company, kByNumber, s.number);
}

// Resolves the records once, then goes over them twice: first for open items and figures, then for
// condensed history. Both lists therefore follow the same record order, and the figures owe
// nothing to history.
InquiryLists refresh_list(db::Session& session, const InquirySelection& selection,
                          const InquiryCompany& company, Date today) {
    InquiryLists out;
    const std::vector<long long> records = inquiryRecords(session, selection);
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        addOpenItems(session, selection.company, *customers, company, today, out);
    }
    for (long long recno : records) {
        customers->go(recno);
        addCondensedHistory(session, selection.company, customers->text("cu1d9"), out.history);
    }
    return out;
}

// Gives a row for every history line, where `refresh_list` condenses each document. The remarks
// are the line's own, without the payment number.
std::vector<InquiryRow> historyDetail(db::Session& session, const InquirySelection& selection) {
    std::vector<InquiryRow> out;
    const std::vector<long long> records = inquiryRecords(session, selection);
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        // Declared inside the loop so that each customer starts afresh and its first line shows
        // its document, even when the customer before ended on the same number.
        std::string previous;
        bool first = true;
        for (const ReceivableLine& l :
             linesOf(session, selection.company, customers->text("cu1d9"), true)) {
            InquiryRow r = rowOf(l);
            if (first || l.document != previous) r.invoice = l.document;
            first = false;
            previous = l.document;
            r.remarks = cut(trimmed(l.remarks), kRemarksWidth);
            out.push_back(std::move(r));
        }
    }
    return out;
}

// --- the lists a window at a time -------------------------------------------

namespace {

// The open items whose key begins with `key` (a record's, or one
// document's) summed into `f` by the ageing of ageingDates' document-line
// rule, reading the four fields it needs.
void walkOpenItemFigures(db::Cursor& items, const std::string& key, Date today, InquiryFigures& f) {
    if (!items.seek(key)) return;
    const std::string companyField = lineField(0, false), accountField = lineField(1, false),
                      documentField = lineField(2, false), lineNumberField = lineField(3, false),
                      dateField = lineField(5, false), amountField = lineField(6, false);
    std::string document;
    Date documentDate;
    // Only the first `key.size()` characters are compared, so the same walk serves a record's key
    // of company and account and the longer key of one document.
    const db::Condition same([&](const db::Cursor& c) {
        return (c.padded(companyField) + c.padded(accountField) + c.padded(documentField))
                   .compare(0, key.size(), key) == 0;
    });
    items.scan({{}, same, true}, [&](db::Cursor& c) {
        const std::string d = c.padded(documentField);
        if (d != document) {
            document = d;
            // Cleared at each new document, so that lines without a dated document line age by
            // their own dates and not by the date of the document before.
            documentDate = Date();
        }
        const Date date = c.date(dateField);
        // The date applies from the document line onward, which works because that line comes
        // first. With a document line dated 1 January, a later line dated 1 March also ages from 1
        // January.
        if (lineNumberOf(c.padded(lineNumberField)) == kDocumentLineNumber && !date.isEmpty())
            documentDate = date;
        addAged(f, today, documentDate.isEmpty() ? date : documentDate, c.decimal(amountField));
    });
}

// The same from the index: each document's sum by one aggregate query, aged
// by the date of its document line (line "  0", which begins its document's
// lines, read with a condition the database tests); a document without a
// dated document line is walked, its lines aged by their own dates.
void addOpenItemFigures(db::Session& session, const std::string& key, Date today,
                        InquiryFigures& f) {
    ScopedTable items(session, lineTable(false), kOpenItemOrder);
    // Grouping by company, account and document makes each sum one document's, and gives
    // `document.key` the same layout as the keys built for `dated`.
    const int documentWidth = int(kCompanyWidth + kAccountWidth + kDocumentWidth);
    const std::optional<std::vector<db::KeyGroupSum>> sums =
        db::keyGroupSums(*items, key, documentWidth, lineField(6, false));
    // Without an aggregate answer the record's rows are read one by one; the figures follow the
    // same ageing rule.
    if (!sums) {
        walkOpenItemFigures(*items, key, today, f);
        return;
    }
    std::map<std::string, Date> dated;
    {
        // A second cursor takes the filter, so `items` stays unfiltered for the walk at the end,
        // which has to see a document's every line.
        ScopedTable lines(session, lineTable(false), kOpenItemOrder);
        const std::string accountField = lineField(1, false), documentField = lineField(2, false),
                          dateField = lineField(5, false);
        lines->setFilter(db::Condition(lineField(3, false) + " == '" +
                                       lineNumberText(kDocumentLineNumber) + "'"));
        if (lines->seek(key)) {
            const std::string companyField = lineField(0, false);
            const db::Condition same([&](const db::Cursor& c) {
                return c.padded(companyField) + c.padded(accountField) == key;
            });
            lines->scan({{}, same, true}, [&](db::Cursor& c) {
                const Date date = c.date(dateField);
                if (!date.isEmpty()) dated.emplace(key + c.padded(documentField), date);
            });
        }
    }
    for (const db::KeyGroupSum& document : *sums) {
        // One sum can stand for all the lines because a dated document ages them all alike: 100.00
        // and -40.00 go into the box as 60.00.
        const auto found = dated.find(document.key);
        if (found != dated.end()) {
            addAged(f, today, found->second, document.sum);
            continue;
        }
        walkOpenItemFigures(*items, document.key, today, f);
    }
}

// Tells whether the cursor still stands in the lines of the record `key`. End of file is tested
// first, as there is no row to compare there.
bool within(const db::Cursor& c, const std::string& key, bool history) {
    return !c.eof() && c.padded(lineField(0, history)) + c.padded(lineField(1, history)) == key;
}

// The lines of the document the cursor stands on, read on in the cursor's
// order while they are the record `key`'s and the same document; the
// cursor stops on the first line after them. In a descending order the
// lines come newest first.
std::vector<ReceivableLine> documentLines(db::Cursor& c, const std::string& key) {
    std::vector<ReceivableLine> lines;
    const std::string documentField = lineField(2, true);
    // Taken before the loop moves the cursor, so that each following line is compared with the
    // document it started on.
    const std::string document = c.padded(documentField);
    while (within(c, key, true) && c.padded(documentField) == document) {
        lines.push_back(detail::readLine(c, true));
        c.skip(1);
    }
    return lines;
}

// Gives no rows for no lines, since `condenseDocument` needs a first line to read.
std::vector<InquiryRow> condensed(const std::vector<ReceivableLine>& lines) {
    std::vector<InquiryRow> rows;
    if (!lines.empty()) condenseDocument(lines.begin(), lines.end(), rows);
    return rows;
}

}  // namespace

// Builds the figures of `refresh_list` without its rows, taking the open items from index sums
// where it can.
InquiryFigures inquiryFigures(db::Session& session, const InquirySelection& selection,
                              const InquiryCompany& company, Date today) {
    InquiryFigures f;
    const std::vector<long long> records = inquiryRecords(session, selection);
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        addRecordFigures(session, selection.company, *customers, company, f);
        const std::string number = customers->text("cu1d9");
        // A customer without a number has no open items to add, just as `linesOf` returns none.
        // The deal price and repair orders were added above regardless.
        if (trimmed(number).empty()) continue;
        addOpenItemFigures(session,
                           padded(selection.company, kCompanyWidth) + padded(number, kAccountWidth),
                           today, f);
    }
    return f;
}

// Turns the selection into one key per record, once, so that `after`, `before` and `count` all
// work on the same records in the same order. A place's `record` is an index into `keys_`.
InquiryRows::InquiryRows(db::Session& session, const InquirySelection& selection, InquiryList list)
    : session_(session), company_(selection.company), history_(list == InquiryList::History) {
    const std::vector<long long> records = inquiryRecords(session, selection);
    ScopedTable customers(session, "cu001");
    for (long long recno : records) {
        customers->go(recno);
        const std::string number = customers->text("cu1d9");
        // A blank number still takes a slot, as an empty key that later reads pass over, so the
        // index of each key matches that of its record.
        keys_.push_back(trimmed(number).empty()
                            ? std::string()
                            : padded(company_, kCompanyWidth) + padded(number, kAccountWidth));
    }
}

// Returns up to `n` rows that follow `place`, or the first ones when it is null. A place is a
// record index, a line's record number and a part. For history the line is the document's first
// and the part is the row within the condensed document; for open items the part is 0.
std::vector<PlacedInquiryRow> InquiryRows::after(const InquiryPlace* place, int n) {
    std::vector<PlacedInquiryRow> out;
    if (n <= 0 || keys_.empty()) return out;
    ScopedTable lines(session_, lineTable(history_), history_ ? kHistoryOrder : kOpenItemOrder);
    size_t r = 0;
    bool placed = false;  // the cursor stands in record r's lines, or past them
    std::string previous;
    if (place) {
        r = place->record;
        if (r >= keys_.size()) return out;
        lines->go(place->recno);
        if (history_) {
            // The document is read again from its first line and the rows after `part` are handed
            // out: with four rows and part 1, parts 2 and 3 follow. Reading it also leaves the
            // cursor on the next document.
            const std::vector<InquiryRow> rows = condensed(documentLines(*lines, keys_[r]));
            for (size_t k = size_t(place->part) + 1; k < rows.size() && int(out.size()) < n; ++k)
                out.push_back({rows[k], {r, place->recno, int(k)}});
        } else {
            // The document of the row already shown is remembered, so the next line prints its
            // number only if it starts another one.
            previous = detail::readLine(*lines, false).document;
            if (!lines->eof()) lines->skip(1);
        }
        placed = true;
    }
    while (int(out.size()) < n && r < keys_.size()) {
        const std::string& key = keys_[r];
        if (!placed) {
            // A record with a blank number or no lines yields nothing, and the search goes on with
            // the next.
            if (key.empty() || !lines->seek(key)) {
                ++r;
                continue;
            }
            placed = true;
            previous.clear();
            if (!history_) {
                // The record's first line shows its document.
                ReceivableLine l = detail::readLine(*lines, false);
                InquiryRow row = rowOf(l);
                row.invoice = l.document;
                row.remarks = paymentRemarks(l);
                previous = l.document;
                out.push_back({std::move(row), {r, l.recno, 0}});
                lines->skip(1);
                continue;
            }
        }
        // The cursor has run past this record's lines. Clearing `placed` makes the next round seek
        // the next key, because the row it stands on may belong to a customer outside the
        // selection.
        if (!within(*lines, key, history_)) {
            ++r;
            placed = false;
            continue;
        }
        if (history_) {
            // Taken before `documentLines` moves the cursor, as it becomes the place of every row
            // of this document.
            const long long first = lines->recno();
            const std::vector<InquiryRow> rows = condensed(documentLines(*lines, key));
            // When the window fills inside a document the remaining rows are dropped here; the
            // next call finds them again through the last row's part.
            for (size_t k = 0; k < rows.size() && int(out.size()) < n; ++k)
                out.push_back({rows[k], {r, first, int(k)}});
        } else {
            ReceivableLine l = detail::readLine(*lines, false);
            InquiryRow row = rowOf(l);
            if (l.document != previous) row.invoice = l.document;
            row.remarks = paymentRemarks(l);
            previous = l.document;
            out.push_back({std::move(row), {r, l.recno, 0}});
            lines->skip(1);
        }
    }
    return out;
}

// Mirror of `after`: walks the index in descending order and returns the rows nearest to `place`
// first, so the result runs backwards through the list. A null place starts from the end.
std::vector<PlacedInquiryRow> InquiryRows::before(const InquiryPlace* place, int n) {
    std::vector<PlacedInquiryRow> out;
    if (n <= 0 || keys_.empty()) return out;
    const char* const order = history_ ? kHistoryOrder : kOpenItemOrder;
    ScopedTable lines(session_, lineTable(history_));
    lines->setOrder(order, true);
    // Signed, so that stepping below the first record gives -1 and ends the loop; an unsigned
    // index would wrap round.
    long long r = static_cast<long long>(keys_.size()) - 1;
    bool placed = false;
    if (place) {
        if (place->record >= keys_.size()) return out;
        r = static_cast<long long>(place->record);
        lines->go(place->recno);
        // Earlier rows of the same document come first. The order is set to ascending to read the
        // document from its first line, parts `part` - 1 down to 0 are handed out, and then the
        // descending order and the position are put back.
        if (history_ && place->part > 0) {
            lines->setOrder(order);
            const std::vector<InquiryRow> rows = condensed(documentLines(*lines, keys_[size_t(r)]));
            // The smaller of the two bounds keeps the index inside `rows` if the document now
            // condenses to fewer rows than when the place was taken.
            for (int k = std::min(place->part, int(rows.size())) - 1; k >= 0 && int(out.size()) < n;
                 --k)
                out.push_back({rows[size_t(k)], {size_t(r), place->recno, k}});
            lines->setOrder(order, true);
            lines->go(place->recno);
        }
        // Steps over the place itself. For history that is the document's first line, so in
        // descending order the next row belongs to the document before it.
        if (!lines->eof()) lines->skip(1);
        placed = true;
    }
    // An open item shows its document unless the line before it (read
    // next, going back) is of the same document and record.
    std::optional<PlacedInquiryRow> pending;
    std::string pendingDocument;
    // Finishes the held row once the line before it is known. A null `older` means there is none
    // in this record, so the document is shown; otherwise it is shown only where the documents
    // differ.
    const auto settle = [&](const std::string* older) {
        if (!pending) return;
        if (!older || *older != pendingDocument) pending->row.invoice = pendingDocument;
        out.push_back(std::move(*pending));
        pending.reset();
    };
    while (r >= 0 && int(out.size()) < n) {
        const std::string& key = keys_[size_t(r)];
        if (!placed) {
            if (key.empty() || !lines->seek(key)) {
                --r;
                continue;
            }
            placed = true;
        }
        if (!within(*lines, key, history_)) {
            // Leaving the record settles its first line, which has to show its document whatever
            // the record before ends on.
            settle(nullptr);
            --r;
            placed = false;
            continue;
        }
        if (history_) {
            std::vector<ReceivableLine> group = documentLines(*lines, key);
            // The lines arrive newest first, but condensing needs the oldest at the head. After
            // the reversal the front line's record number is the same place that `after` gives for
            // this document.
            std::reverse(group.begin(), group.end());
            const std::vector<InquiryRow> rows = condensed(group);
            const long long first = group.front().recno;
            for (int k = int(rows.size()) - 1; k >= 0 && int(out.size()) < n; --k)
                out.push_back({rows[size_t(k)], {size_t(r), first, k}});
        } else {
            ReceivableLine l = detail::readLine(*lines, false);
            // The line just read decides the held one, which may fill the window. The loop then
            // stops before this line is held, and the next call reads it again from the place of
            // the last row. With `n` = 1, two lines are read and one is returned.
            settle(&l.document);
            if (int(out.size()) >= n) break;
            InquiryRow row = rowOf(l);
            row.remarks = paymentRemarks(l);
            pendingDocument = l.document;
            pending = PlacedInquiryRow{std::move(row), {size_t(r), l.recno, 0}};
            lines->skip(1);
        }
    }
    // The first line of the first record ends the list.
    if (r < 0) settle(nullptr);
    return out;
}

// Gives the length of the whole list from index counts, without building rows. For open items each
// line is a row; for history a document with an invoice, a receipt and a "C/N" counts 2.
long long InquiryRows::count() {
    long long n = 0;
    ScopedTable lines(session_, lineTable(history_), history_ ? kHistoryOrder : kOpenItemOrder);
    const int documentWidth = int(kCompanyWidth + kAccountWidth + kDocumentWidth);
    for (const std::string& key : keys_) {
        if (key.empty()) continue;
        if (!history_) {
            n += db::keyCount(*lines, key).value_or(0);
            continue;
        }
        // A row for each document, and one for each "C/N" that does not
        // begin its document.
        n += db::keyCount(*lines, key, documentWidth).value_or(0);
        lines->setFilter(db::Condition(lineField(4, true) + " = 'C/N'"));
        const std::vector<long long> credits =
            lines->keysHolding(key, "", 0, std::numeric_limits<int>::max())
                .value_or(std::vector<long long>{});
        // The filter has to go before the neighbours are looked at, or `skip(-1)` would pass over
        // lines of other types and land on an earlier "C/N".
        lines->clearFilter();
        for (long long recno : credits) {
            lines->go(recno);
            if (lines->isDeleted()) continue;
            const std::string document = lines->padded(lineField(2, true));
            lines->skip(-1);
            // The "C/N" begins its document when nothing precedes it, or when the line before is
            // of another record or document. It is then the head row, already in the document
            // count, and is not added again.
            const bool begins = lines->bof() || lines->recno() == recno ||
                                !within(*lines, key, true) ||
                                lines->padded(lineField(2, true)) != document;
            if (!begins) ++n;
        }
    }
    return n;
}

// --- the loaded customer ---------------------------------------------------

Decimal dealPriceSum(const db::Cursor& c) {
    // The sum that `sellingPrice` and `dealPanel` share, so a field added here changes both the
    // inquiry's figures and the deal panel.
    Decimal p;
    for (const char* field : {"cu190", "cu1c4", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9",
                              "cu1g0", "cu1d1", "cu1d2", "cu1d4", "cu1d5", "cu1d6", "cu1d7",
                              "cu1k6", "cu1k8", "cu1m3", "cu1m4", "cu1m5", "cu1m6", "cu1m7"})
        p = p + c.decimal(field);
    return p - c.decimal("cu1d0") - c.decimal("cu1d3");
}

// Starts from the shared sum and adjusts it by the company's options and the further charge. A
// record with `cu144` set counts as zero, whatever its amounts.
Decimal sellingPrice(const db::Cursor& c, std::string_view options, bool furtherCharge) {
    if (c.logical("cu144")) return Decimal();
    Decimal s = dealPriceSum(c) + c.decimal("cu130");
    // The ninth option takes `cu1d7` out again, which the shared sum had added. The length is
    // tested first, so a shorter option string counts as off.
    if (options.size() >= 9 && options[8] == '1') s = s - c.decimal("cu1d7");
    if (furtherCharge) s = s + c.decimal("cu1h4");
    return s;
}

// Makes the panel's texts from the record alone. Price and total keep their padding to nine
// places, while the other amounts are trimmed.
DealPanel dealPanel(const db::Cursor& c) {
    DealPanel d;
    const Decimal p = dealPriceSum(c);
    const Decimal dp = c.decimal("cu192") + c.decimal("cu1p5");
    const Decimal finance = c.decimal("cu1d8");
    const auto nine = [](const Decimal& v) { return str(v, 9, 2); };
    const auto trim = [&](const Decimal& v) { return trimmed(nine(v)); };
    d.price = nine(p);
    d.downPayment = trim(dp);
    d.priceDifference = trim(p - dp);
    d.finance = trim(finance);
    d.totalPrice = nine(p + finance);
    const long long payments = c.integer("cu195");
    // No payments shows as one. With a price of 20000.00 and 5000.00 down, 0 payments gives "1"
    // and an amount of 15000.00; the same difference stands in when the stored amount is zero.
    d.payments = payments == 0 ? "1" : std::to_string(payments);
    const Decimal amount = c.decimal("cu194");
    d.paymentAmount = payments <= 1 || amount.isZero() ? trim(p - dp) : trim(amount);
    std::tie(d.firstPayment, d.finalPayment) =
        paymentDates(c.date("cu160"), c.integer("cu1g8"), payments);
    return d;
}

// Estimates the last payment from the average length of a month, then moves day by day to the
// first payment's day of the month. No delivery date gives two empty dates.
std::pair<Date, Date> paymentDates(Date delivery, long long daysToFirst, long long payments) {
    if (delivery.isEmpty()) return {};
    const Date first = delivery.addDays(daysToFirst);
    Date last = first;
    // Multiplying before dividing keeps the whole days: 4 payments give 365 * 3 / 12 = 91. From 15
    // January 2023 that is 16 April, and one step back below makes it 15 April.
    if (payments != 0) last = first.addDays(365 * (payments - 1) / 12);
    const int want = first.day();
    // 28 February counts as a month end in leap years too.
    const bool firstIsMonthEnd =
        first.addDays(1).day() == 1 || (first.month() == 2 && first.day() >= 28);
    // A month holds at most 31 days; two months' worth of steps always ends.
    for (int step = 0; step < 62 && last.day() != want; ++step) {
        // Near the turn of a month the shorter way is taken: from the 29th to a wanted 2nd it goes
        // forward, and the next test takes the 3rd back to a wanted 30th. Stepping by size alone
        // would land in the wrong month.
        if (want <= 5 && last.day() >= 25) {
            last = last.addDays(1);
            continue;
        }
        if (last.day() <= 5 && want >= 25) {
            last = last.addDays(-1);
            continue;
        }
        last = last.addDays(last.day() > want ? -1 : 1);
        // Stepping up has run into a new month, so the month before is too short for the wanted
        // day. With 31 wanted, 30 April steps to 1 May and settles back on 30 April.
        if (last.day() == 1 && want != 1) {
            const Date before = last.addDays(-1);
            if (firstIsMonthEnd || (before.month() == 2 && before.day() >= 28)) {
                last = before;
                break;
            }
        }
    }
    return {first, last};
}

// A company with no personal name stands alone; otherwise it follows in brackets, as in "Ann Lee
// [Hill Farm]". The inner trim avoids a double blank when there is no initial.
std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company) {
    const std::string f = trimmed(first), i = trimmed(initial), l = trimmed(last),
                      c = trimmed(company);
    if (!c.empty() && f.empty() && i.empty() && l.empty()) return c;
    std::string name = trimmed(f + " " + i) + " " + l;
    if (!c.empty()) name += " [" + c + "]";
    return name;
}

// The dealer type decides which parts are shown and in what order. Any other type returns a result
// without `known` set, which `customerOther` tests before it prints a line.
VehicleText vehicleText(std::string_view dealerType, const VehicleFields& v) {
    std::vector<std::string> parts;
    if (dealerType == "NV" || dealerType == "UV" || dealerType == "CY")
        parts = {v.make, v.model, v.type};
    else if (dealerType == "MA")
        parts = {v.make, v.model, v.vehicleClass};
    else if (dealerType == "RV")
        parts = {v.type, v.manufacturer, v.make, v.series, v.model, v.vehicleClass};
    else
        return {};
    VehicleText out;
    out.known = true;
    bool allEmpty = true;
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string t = trimmed(parts[i]);
        allEmpty = allEmpty && t.empty();
        // Empty parts keep their separating blank, so "A", "" and "C" give "A  C" with two blanks.
        joined += (i ? " " : "") + t;
    }
    out.description = joined;
    // The placeholder needs both a zero year and every part empty; a zero year with a model still
    // prints the year, padded to four places.
    out.line =
        v.year == 0 && allEmpty ? "{N/A}" : utf8::padLeft(std::to_string(v.year), 4) + " " + joined;
    return out;
}

// Takes the year, make, model and type from the customer record and the other three from `cu003`,
// under the same company and number. They stay blank when that row is missing.
VehicleFields vehicleFields(db::Session& session, const db::Cursor& c) {
    VehicleFields v;
    v.year = c.integer("cu145");
    v.make = c.text("cu146");
    v.model = c.text("cu147");
    v.type = c.text("cu148");
    ScopedTable third(session, "cu003", "CU003A");
    if (third->seek(c.padded("cu100") + c.padded("cu1d9"))) {
        v.manufacturer = third->text("cu3n4");
        v.series = third->text("cu3n5");
        v.vehicleClass = third->text("cu3n6");
    }
    return v;
}

namespace {

// A customer the OTHER panel lists, as its walk read it.
struct OtherEntry {
    long long recno = 0;
    bool byCompany = false;
    // `company` is kept padded because `readThirdParts` puts it directly in front of the padded
    // number to form its key.
    std::string company, number, heading;
    VehicleFields vehicle;
};

// The rows of a descending walk, each read as the walk passes it (no
// second read per row, which on the server is a round trip).
void otherEntries(db::Cursor& customers, const std::string& company, const KeyWalk& w,
                  std::string_view value, bool byCompany, std::vector<OtherEntry>& out) {
    // Matches customers by the same rule as `walk`, so the two must change together for this panel
    // and the consolidated inquiry to agree on who belongs.
    const std::string wanted =
        padded(w.upperCase ? upper(trimmed(value)) : trimmed(value), w.width);
    const std::string company5 = padded(company, kCompanyWidth);
    customers.setOrder(w.tag);
    if (!customers.seek(company5 + wanted)) return;
    const db::Condition same([&](const db::Cursor& c) {
        const std::string v = w.upperCase ? upper(c.padded(w.field)) : c.padded(w.field);
        return c.padded("cu100") == company5 && v == wanted;
    });
    // Marks where this walk's entries begin, so that only they are reversed. The company entries
    // already in `out` keep their order when the last-name walk adds its own.
    const size_t first = out.size();
    customers.scan({{}, same, true}, [&](db::Cursor& c) {
        OtherEntry e;
        e.recno = c.recno();
        e.byCompany = byCompany;
        e.company = c.padded("cu100");
        e.number = c.text("cu1d9");
        e.heading = byCompany
                        ? trimmed(c.padded("cu105"))
                        : trimmed(trimmed(c.padded("cu102")) + " " + trimmed(c.padded("cu103"))) +
                              " " + trimmed(c.padded("cu104"));
        e.vehicle.year = c.integer("cu145");
        e.vehicle.make = c.text("cu146");
        e.vehicle.model = c.text("cu147");
        e.vehicle.type = c.text("cu148");
        out.push_back(std::move(e));
    });
    // Descending key order: equal keys in reverse append order.
    std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

// The deal records' third part of each entry (manufacturer, series,
// class), read together.
void readThirdParts(db::Session& session, std::vector<OtherEntry>& entries) {
    if (entries.empty()) return;
    ScopedTable third(session, "cu003", "CU003A");
    std::vector<Value> keys;
    for (const OtherEntry& e : entries)
        keys.push_back(Value::character(e.company + padded(e.number, kAccountWidth)));
    // One result comes back for each key in the same order, so `found[i]` belongs to `entries[i]`;
    // the keys must be built without leaving any entry out.
    const auto found = third->seekEach(keys, {"cu3n4", "cu3n5", "cu3n6"});
    const auto text = [](const Value& v) { return std::string(utf8::trimRight(v.asString())); };
    for (size_t i = 0; i < entries.size(); ++i) {
        // A record number of 0 means no third part was found, and the three fields stay blank.
        if (found[i].recno == 0) continue;
        entries[i].vehicle.manufacturer = text(found[i].values[0]);
        entries[i].vehicle.series = text(found[i].values[1]);
        entries[i].vehicle.vehicleClass = text(found[i].values[2]);
    }
}

}  // namespace

// Lists the customers who share the loaded one's company name, then those who share its last name,
// numbered through both, and finds the neighbours on either side of the loaded one. A record
// number that leads to end of file gives an empty result.
CustomerOther customerOther(db::Session& session, std::string_view company, long long loadedRecno,
                            std::string_view dealerType) {
    CustomerOther out;
    ScopedTable customers(session, "cu001");
    customers->go(loadedRecno);
    if (customers->eof()) return out;
    // These values are copied before the walks, which use the same cursor and move it away from
    // the loaded record.
    const std::string loaded = customers->text("cu1d9");
    const std::string companyName = customers->text("cu105");
    const std::string last = customers->text("cu104");
    std::vector<OtherEntry> entries;
    // A blank name is not walked, as it would match every customer of the company that has that
    // field empty.
    if (!trimmed(companyName).empty())
        otherEntries(*customers, std::string(company), kByCompanyName, companyName, true, entries);
    if (!trimmed(last).empty())
        otherEntries(*customers, std::string(company), kByLastName, last, false, entries);
    // Only the marine and recreational lines show the third part.
    const std::string_view type = dealerType;
    if (type == "MA" || type == "RV") readThirdParts(session, entries);
    int n = 1;
    std::string heading;
    for (const OtherEntry& e : entries) {
        // Until the loaded number turns up, each entry overwrites `previous`; after it, the first
        // different number becomes `next`. For 101, 205, 310 with 205 loaded, the sequence is "2",
        // previous 101 and next 310. Setting the sequence first keeps the loaded customer from
        // becoming its own `previous`.
        if (e.number == loaded && out.sequence.empty()) out.sequence = std::to_string(n);
        if (out.sequence.empty())
            out.previous = e.number;
        else if (out.next.empty() && e.number != loaded)
            out.next = e.number;
        // A heading is printed only when it changes, so customers of the same name stand under one
        // heading.
        if (e.heading != heading) {
            out.text += e.heading + "\n";
            heading = e.heading;
        }
        const VehicleText v = vehicleText(dealerType, e.vehicle);
        if (v.known) out.text += std::to_string(n) + ".  " + v.line + "\n";
        // Counts each entry, printed or not, so the numbers in the text agree with `sequence`.
        ++n;
    }
    return out;
}

// --- drill-down and pop-up -------------------------------------------------

GlBatch glBatch(db::Session& session, std::string_view company, std::string_view batch) {
    using ledger::FiscalYear;
    GlBatch out;
    // The batch must fit its six places; a key of any other length is refused before a journal is
    // opened.
    const std::string key = padded(company, kCompanyWidth) + padded(batch, 6);
    if (trimmed(batch).empty() || key.size() != kCompanyWidth + 6) return out;
    // The years are tried from future to previous, and the first journal that holds lines of the
    // batch ends the search, so lines of different years are not mixed.
    for (FiscalYear year : {FiscalYear::Future, FiscalYear::Current, FiscalYear::Previous}) {
        const auto f = [&](int n) { return ledger::journalField(year, n); };
        ScopedTable journal(session, ledger::journalTable(year),
                            year == FiscalYear::Future    ? "GL007D"
                            : year == FiscalYear::Current ? "GL003D"
                                                          : "GL004D");
        if (!journal->seek(key)) continue;
        const db::Condition same(
            [&](const db::Cursor& c) { return c.padded(f(0)) + c.padded(f(8)) == key; });
        journal->scan({{}, same, true}, [&](db::Cursor& c) {
            GlBatchLine l;
            l.date = c.date(f(4));
            l.type = c.text(f(5));
            l.description = c.text(f(6));
            const Decimal amount = c.decimal(f(7));
            const std::string account = c.text(f(1));
            const std::string stars8(8, '*'), stars13(13, '*');
            // The sign chooses the side and the other side is filled with stars: -25.00 shows as a
            // credit of 25.00. A zero amount goes to the credit side.
            if (amount.sign() > 0) {
                l.debitAccount = account;
                l.debit = amount;
                l.debitText = str(amount, 13, 2);
                l.creditAccount = stars8;
                l.creditText = stars13;
            } else {
                l.creditAccount = account;
                l.credit = -amount;
                l.creditText = str(-amount, 13, 2);
                l.debitAccount = stars8;
                l.debitText = stars13;
            }
            l.cheque = c.logical(f(9)) ? "X" : "";
            l.deposit = c.logical(f(10)) ? "X" : "";
            l.control = c.text(f(11));
            l.chequeNumber = c.text(f(12));
            // Set again by each line, so the batch reports the period of the last line read.
            out.period = int(c.integer(f(2)));
            out.lines.push_back(std::move(l));
        });
        if (!out.lines.empty()) break;
    }
    for (const GlBatchLine& l : out.lines) {
        // A side filled with stars is a placeholder and is left out of the totals.
        if (l.debitAccount != "********") out.debits = out.debits + l.debit;
        if (l.creditAccount != "********") out.credits = out.credits + l.credit;
    }
    return out;
}

std::optional<std::string> receiptDetails(db::Session& session, std::string_view company,
                                          std::string_view customer,
                                          const std::vector<InquiryRow>& rows, size_t selected,
                                          const ValueSettings& dates) {
    if (selected >= rows.size()) return std::nullopt;
    std::string group;
    // The lists print a document only on its first row, so the last filled invoice at or above the
    // selection is the one the row belongs to: 1001, "", "" with the third row selected gives
    // 1001.
    for (size_t i = 0; i <= selected; ++i)
        if (!trimmed(rows[i].invoice).empty()) group = rows[i].invoice;
    return receiptDetails(session, company, customer, rows[selected], group, dates);
}

// Looks for the applications behind a receipt or an "O/A" row and writes them out as one text.
// Other types, and rows with no application found, give nullopt, so the caller has nothing to
// show.
std::optional<std::string> receiptDetails(db::Session& session, std::string_view company,
                                          std::string_view customer, const InquiryRow& row,
                                          std::string_view group, const ValueSettings& dates) {
    if (row.transtype != "REC" && row.transtype != "O/A") return std::nullopt;
    ScopedTable applications(session, "ar005", "AR005B");
    const std::string prefix =
        padded(company, kCompanyWidth) + padded(trimmed(customer), kAccountWidth);
    // A set of record numbers, because the document and the row's reference may lead to the same
    // application. Each is shown once, in record order.
    std::set<long long> found;
    for (const std::string& invoice : {trimmed(group), trimmed(row.transmemo)}) {
        // A reference longer than a document number cannot be one, and would make a key wider than
        // the three fields compared below.
        if (invoice.empty() || invoice.size() > kDocumentWidth) continue;
        const std::string key = prefix + padded(invoice, kDocumentWidth);
        if (!applications->seek(key)) continue;
        const db::Condition same([&](const db::Cursor& c) {
            return c.padded("ar500") + c.padded("ar501") + c.padded("ar502") == key;
        });
        applications->scan({{}, same, true}, [&](db::Cursor& c) { found.insert(c.recno()); });
    }
    if (found.empty()) return std::nullopt;
    // A copy, so that asking for the century here leaves the caller's date settings as they were.
    ValueSettings shown = dates;
    shown.century = true;
    std::string text = ":TRANSACTION DETAILS:";
    for (long long recno : found) {
        applications->go(recno);
        const db::Cursor& c = *applications;
        text += "\r\r";
        text += "TYPE: " + row.transtype + "\r";
        text += "INVOICE NO.: " + c.text("ar502") + "\r";
        text += "DATE: " + dtoc(c.date("ar503"), shown) + "\r";
        text +=
            "AMOUNT: $" + trimmed(str(c.decimal("ar504"), 10, 2)) + " " + c.text("ar505") + "\r\r";
        text += "USER-ID: " + c.text("ar514") + "\r";
    }
    return text;
}

// --- sorts ---------------------------------------------------------------

std::vector<InquiryRow> sortedRows(const std::vector<InquiryRow>& rows, InquirySort sort) {
    std::vector<InquiryRow> out = rows;
    // Texts compare as the work cursor's C fields do: blank-padded.
    const auto text = [](const std::string& s, size_t w) { return padded(s, w); };
    const auto key = [&](const InquiryRow& r) -> std::pair<std::string, std::string> {
        switch (sort) {
            case InquirySort::Reference:
                return {text(r.transmemo, 15), {}};
            case InquirySort::Amount:
                // Amounts compare as the text shown, not by value.
                return {text(r.amount, 13), {}};
            case InquirySort::ByDate:
                // The year-month-day text puts dates in calendar order although the keys compare
                // as strings. Same dates fall back to the invoice, while the other two-part sorts
                // fall back to the date.
                return {r.transdate.toDtos(), text(r.invoice, 7)};
            case InquirySort::ByRefNo:
                return {text(r.transmemo, 15), r.transdate.toDtos()};
            case InquirySort::ByAmount:
                return {text(r.amount, 13), r.transdate.toDtos()};
            case InquirySort::ByRemarks:
                return {text(r.remarks, 40), r.transdate.toDtos()};
        }
        return {};
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const InquiryRow& a, const InquiryRow& b) { return key(a) < key(b); });
    return out;
}

// Each profit is the amount less its own second field: 1200.00 less 800.00 shows "$400.00".
WarrantyFigures warrantyFigures(const db::Cursor& customer, bool warrantyOut, bool extendedOut) {
    const auto dollars = [](const Decimal& amount) { return "$" + trimmed(str(amount, 12, 2)); };
    const Decimal warranty = customer.decimal("cu1k6");
    const Decimal extended = customer.decimal("cu1k8");
    WarrantyFigures w;
    w.warranty = dollars(warrantyOut ? Decimal() : warranty);
    w.extendedWarranty = dollars(extendedOut ? Decimal() : extended);
    // The flag clears the profit along with the amount; clearing only the amount would show the
    // second field as a loss.
    w.warrantyProfit = dollars(warrantyOut ? Decimal() : warranty - customer.decimal("cu1g5"));
    w.extendedWarrantyProfit =
        dollars(extendedOut ? Decimal() : extended - customer.decimal("cu1g6"));
    w.recno = customer.recno();
    return w;
}

}  // namespace torq::receivables
