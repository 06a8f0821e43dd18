// The lists of payments to take back, read a window at a time, and the
// take-back of one payment per unit of work.
#include "payables/payment_reversal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "cheques/cheque_records.h"
#include "framework/audit_values.h"
#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payment_records.h"
#include "payables/supplier_rules.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::eachExactly;
using detail::padded;
using detail::rightAligned;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

// Days counted back from the request's `today` to get HISTORY's cutoff. The cutoff day itself is
// included (pa503 >= cutoff), so a payment 182 days old is listed and one of 183 days is not.
constexpr int kHistoryDays = 182;

// How refusals name a payment: cheque "1001" of "ABC" gives "PAYMENT 1001 OF ABC", and an empty
// cheque gives "PAYMENT (NO NUMBER) OF ABC".
std::string named(const std::string& cheque, const std::string& supplier) {
    return "PAYMENT " + (cheque.empty() ? std::string("(NO NUMBER)") : cheque) + " OF " + supplier;
}

// Empty when the supplier isn't found, so a payment whose supplier record is gone is still listed,
// just without a name.
std::string supplierName(db::Session& session, const std::string& company,
                         const std::string& supplier) {
    const std::optional<Supplier> s = find_supplier(session, company, supplier);
    return s ? trimmedRight(s->name) : std::string();
}

// --- CURRENT ------------------------------------------------------------------------------

std::vector<ListedPayment> currentWindow(db::Session& session, const ReversalListRequest& r,
                                         long long id, int n, bool backward) {
    std::vector<ListedPayment> rows;
    if (n <= 0) return rows;
    const std::string company = detail::checkedCompany(r.company);
    // The record number of the last row read. It stays unset for an id of 0, and reading then
    // begins at the first record, or at the last one when going backward.
    std::optional<long long> from;
    if (id > 0) from = id;
    // Rows are fetched in batches larger than the window because some may be dropped below: n = 20
    // reads 64 at a time, n = 500 reads 1000. The same figure tells a full batch from the last
    // one.
    const long long wanted = std::max(2 * n, 64);
    while (static_cast<int>(rows.size()) < n) {
        db::Query q(session);
        q.from("pa004").selectRecordNumber("rn");
        for (const char* f : {"pa401", "pa402", "pa403", "pa404", "pa405", "pa406"}) q.select(f);
        // Rows without a cheque or reference and rows with a negative amount stay out of the list;
        // an amount of zero is kept.
        q.where("pa400", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
            .where("!EMPTY(pa405)")
            .where("pa403", db::CompareOp::GreaterEqual, Value::numeric(Decimal()))
            .orderBy("rn", backward)
            .limit(wanted);
        // The comparison is strict, so the row the caller already holds is not given again.
        if (from)
            q.whereRecordNumber(backward ? db::CompareOp::Less : db::CompareOp::Greater, *from);
        long long read = 0;
        eachExactly(session, q, [&](const std::vector<Value>& v) {
            // Counted before the tests below, because `read` must be the number of rows the
            // statement gave, not the number listed: the end of the table is recognised by it.
            ++read;
            from = v[0].asDecimal().scaled(0);
            // Once the window is full the rest of the batch is passed over. Nothing is lost by
            // that, since the next window starts after the id of the last row returned and not
            // after `from`.
            if (static_cast<int>(rows.size()) >= n) return;
            if (!r.nonCheques && !isChequeNumber(v[5].asString())) return;
            ListedPayment p;
            p.id = v[0].asDecimal().scaled(0);
            p.supplier = trimmedRight(v[1].asString());
            p.date = v[2].asDate();
            p.amount = v[3].asDecimal();
            p.currency = trimmedRight(v[4].asString());
            p.cheque = trimmedRight(v[5].asString());
            p.syncId = v[6].asDecimal().scaled(0);
            rows.push_back(std::move(p));
        });
        // A batch shorter than asked for means no rows are left in this direction. Without this
        // stop, a table with fewer than n matching rows would keep the loop running.
        if (read < wanted) break;
    }
    // Names are looked up after the window is complete, so suppliers of dropped rows cost no
    // search.
    for (ListedPayment& p : rows) p.name = supplierName(session, company, p.supplier);
    return rows;
}

// --- HISTORY ------------------------------------------------------------------------------

// One pa005 row as the history list reads it.
struct Application {
    long long recno = 0;
    std::string supplier, currency, cheque;
    Date date;
    Decimal amount;
    long long syncId = 0;

    // Decides where one payment ends and the next begins. Amount and currency are left out on
    // purpose: the rows of one payment carry different amounts, which `candidateOf` adds up. Two
    // payments with the same supplier, date and cheque still separate when their sync ids differ.
    bool sameRun(const Application& o) const {
        return supplier == o.supplier && date == o.date && cheque == o.cheque && syncId == o.syncId;
    }
};

// Reads the columns by position, in the order `applicationQuery` selects them: the record number
// first, then pa501, pa503 to pa507. A column added or moved there must be moved here and in
// `ofCompany` too.
Application applicationOf(const std::vector<Value>& v) {
    Application a;
    a.recno = v[0].asDecimal().scaled(0);
    a.supplier = trimmedRight(v[1].asString());
    a.date = v[2].asDate();
    a.amount = v[3].asDecimal();
    a.currency = trimmedRight(v[4].asString());
    a.cheque = trimmedRight(v[5].asString());
    a.syncId = v[6].asDecimal().scaled(0);
    return a;
}

// The window's rows in record order with the company in the last column.
// The company is tested by the caller: a test on it in the statement would
// be read through the company's key order and sorted back into record
// order, every row of the company each time.
db::Query applicationQuery(db::Session& session, Date cutoff) {
    db::Query q(session);
    q.from("pa005").selectRecordNumber("rn");
    for (const char* f : {"pa501", "pa503", "pa504", "pa505", "pa506", "pa507", "pa500"})
        q.select(f);
    // Only the date and the presence of a cheque are tested in the statement. Callers add the
    // record number limits and the order.
    q.where("pa503", db::CompareOp::GreaterEqual, Value::date(cutoff)).where("!EMPTY(pa506)");
    return q;
}

// Column 7 is pa500, the last one selected by `applicationQuery`. The blanks at its end are cut
// before it is compared with the checked company code.
bool ofCompany(const std::vector<Value>& v, const std::string& company) {
    return trimmedRight(v[7].asString()) == company;
}

// A run of one payment's applications, in stored order.
struct Run {
    // `historyWindow` collects these in reading order and turns them round before `candidateOf`
    // sees them when it reads backward, so front is the lowest record number.
    std::vector<Application> rows;
};

// A run that passed the tests made on its own rows; whether it is still
// waiting in pa004 and its supplier's name are read for a window at once.
struct Candidate {
    ListedPayment payment;
    // Its sync id decides how `resolve` looks for the payment in pa004: by key when it has one,
    // through `UnsyncedPayments` when it is 0.
    Application first;
};

// Turns a run into one listed payment. Rows 101 (300.00) and 102 (500.00) become a payment of
// 800.00 with id 102. The run must not be empty, which `finish` sees to. A run summing below zero
// is not listed, while one summing to exactly zero is.
std::optional<Candidate> candidateOf(const ReversalListRequest& r, const Run& run) {
    const Application& first = run.rows.front();
    const Application& last = run.rows.back();
    Decimal sum;
    for (const Application& a : run.rows) sum += a.amount;
    if (sum.sign() < 0) return std::nullopt;
    if (!r.nonCheques && !isChequeNumber(first.cheque)) return std::nullopt;
    Candidate c;
    c.first = first;
    ListedPayment& p = c.payment;
    // The id is the run's last record, so reading upward from it starts at the next run. Reading
    // downward from it meets the run's other rows first, which is why `historyWindow` has
    // `skipping`.
    p.id = last.recno;
    p.syncId = last.syncId;
    p.cheque = first.cheque;
    p.date = first.date;
    p.currency = last.currency;
    p.amount = sum;
    p.supplier = first.supplier;
    return c;
}

// The company's payments waiting in pa004 without a sync id (written before
// sync ids were kept), by supplier, date, cheque and sum: read once for a
// window, in one statement, when its first run without a sync id is tested.
struct UnsyncedPayments {
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    std::set<Key> keys;

    // The sum is rounded and written with two decimals because it is compared as text: 800 and
    // 800.00 both become "800.00". Both sides must build their keys here, or equal payments would
    // not meet.
    static Key key(const std::string& supplier, Date date, const std::string& cheque,
                   const Decimal& sum) {
        return {supplier, date.toDtos(), cheque, sum.rounded(2).toString(2)};
    }
    UnsyncedPayments(db::Session& session, const std::string& company) {
        db::Query q(session);
        q.from("pa004").select("pa401").select("pa402").select("pa405").select("pa403");
        // Only rows whose pa406 is 0 are taken; those with a sync id are found by `resolve`
        // through the index.
        q.where("pa400", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
            .where("pa406", db::CompareOp::Equal, Value::numeric(Decimal()));
        eachExactly(session, q, [&](const std::vector<Value>& v) {
            keys.insert(key(trimmedRight(v[0].asString()), v[1].asDate(),
                            trimmedRight(v[2].asString()), v[3].asDecimal()));
        });
    }
    // Compares the run's total with single pa004 rows: a run of 300.00 and 500.00 waits when there
    // is one row of 800.00 with the same supplier, date and cheque.
    bool waits(const Candidate& c) const {
        return keys.contains(
            key(c.payment.supplier, c.first.date, trimmedRight(c.first.cheque), c.payment.amount));
    }
};

// Moves the candidates not still waiting in pa004 into `rows`, in their
// order. A run with a sync id waits while pa004 holds its supplier's row of
// that sync id: the window's runs are sought together in PA004S (sync ids
// are drawn once for the company, so the first row of one is its payment's).
void resolve(db::Session& session, const std::string& company, std::vector<Candidate>& candidates,
             std::optional<UnsyncedPayments>& unsynced, std::vector<ListedPayment>& rows) {
    if (candidates.empty()) return;
    std::vector<Value> keys;
    // Only candidates with a sync id add a key, so `keys` can be shorter than `candidates`. The
    // loop below relies on the answers coming back in this same order.
    for (const Candidate& c : candidates)
        if (c.first.syncId != 0) keys.push_back(Value::character(detail::syncKey(company, c.first.syncId)));
    std::vector<db::Cursor::KeyedRow> found;
    if (!keys.empty()) {
        db::Session::SettingsGuard exact(session);
        session.setExact(true);
        session.setDeleted(true);
        ScopedTable payments(session, "pa004", "PA004S");
        found = payments->seekEach(keys, {"pa401"});
    }
    // Walks `found` in step with the candidates that have a sync id. With sync ids 7, 0 and 9
    // there are two keys: the first candidate uses found[0], the second is tested through
    // `unsynced` without moving `at`, and the third uses found[1].
    size_t at = 0;
    for (Candidate& c : candidates) {
        bool waiting = false;
        if (c.first.syncId != 0) {
            const db::Cursor::KeyedRow& row = found[at++];
            // A record number above 0 is a hit. The supplier is compared as well, so a row with
            // the same sync id under another supplier does not hold the run back.
            waiting = row.recno > 0 && trimmedRight(row.values[0].asString()) == c.payment.supplier;
        } else {
            // Built at the first run without a sync id and then kept by `historyWindow` for its
            // later batches, so a window made up of runs with sync ids never pays for this read.
            if (!unsynced) unsynced.emplace(session, company);
            waiting = unsynced->waits(c);
        }
        if (!waiting) rows.push_back(std::move(c.payment));
    }
    // The caller goes on filling the same vector. Left in place, these candidates, some already
    // moved from, would be resolved again after the next batch.
    candidates.clear();
}

// Names the listed payments by their suppliers, in one statement.
void nameSuppliers(db::Session& session, const std::string& company,
                   std::vector<ListedPayment>& rows) {
    // A set, so a supplier with several payments in the window is asked for once.
    std::set<std::string> codes;
    for (const ListedPayment& p : rows) codes.insert(p.supplier);
    if (codes.empty()) return;
    std::vector<Value> suppliers;
    for (const std::string& code : codes)
        suppliers.push_back(Value::character(padded(code, kSupplierWidth)));
    std::map<std::string, std::string> names;
    db::Query q(session);
    q.from("su001").select("su101").select("su102");
    q.where("su100", db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
        .whereIn("su101", suppliers);
    eachExactly(session, q, [&](const std::vector<Value>& v) {
        names.emplace(trimmedRight(v[0].asString()), trimmedRight(v[1].asString()));
    });
    // A payment whose supplier has no su001 row keeps its empty name and stays in the list.
    for (ListedPayment& p : rows) {
        const auto name = names.find(p.supplier);
        if (name != names.end()) p.name = name->second;
    }
}

std::vector<ListedPayment> historyWindow(db::Session& session, const ReversalListRequest& r,
                                         long long id, int n, bool backward) {
    std::vector<ListedPayment> rows;
    if (n <= 0) return rows;
    const std::string company = detail::checkedCompany(r.company);
    const Date cutoff = r.today.addDays(-kHistoryDays);
    std::optional<long long> from;
    // Reading back from a run's last row: the rest of that run comes first
    // and is passed over.
    std::optional<Application> skipping;
    if (id > 0) {
        // The given id is the last record of a run already listed. Reading upward can start right
        // after it, but reading downward needs that row's own values to recognise its companions.
        // If the row is gone, or is another company's, `skipping` stays unset and nothing is
        // passed over.
        from = id;
        if (backward) {
            db::Query q = applicationQuery(session, cutoff);
            q.whereRecordNumber(db::CompareOp::Equal, id);
            eachExactly(session, q, [&](const std::vector<Value>& v) {
                if (ofCompany(v, company)) skipping = applicationOf(v);
            });
        }
    }
    // Larger batches than in CURRENT, because several rows can make up one payment and other
    // companies' rows are read too: n = 20 reads 128 rows, n = 100 reads 400.
    const long long wanted = std::max(4 * n, 128);
    // Lives outside the loop, so a run cut in two by the end of a batch is continued with the
    // first rows of the next one.
    Run run;
    std::vector<Candidate> candidates;
    std::optional<UnsyncedPayments> unsynced;
    // Closes the current run: puts it in stored order, tests it and empties it for the next. It
    // does nothing when no row has been collected, so it may be called at the end of the table
    // whatever came before.
    const auto finish = [&] {
        if (run.rows.empty()) return;
        // Reading backward collected the highest record first. `candidateOf` takes the id and
        // currency from the last row and the cheque, supplier and date from the first, so without
        // turning the run round the id would be its lowest record.
        if (backward) std::reverse(run.rows.begin(), run.rows.end());
        if (auto c = candidateOf(r, run)) candidates.push_back(std::move(*c));
        run.rows.clear();
    };
    // Each read's runs are all taken, and resolved together: a run the
    // resolution drops (still waiting) never makes the next read start
    // again just after it. Rows past the window's are cut off at the end;
    // the next window starts after the last row it was given.
    for (bool ended = false; !ended && static_cast<int>(rows.size()) < n;) {
        db::Query q = applicationQuery(session, cutoff);
        q.orderBy("rn", backward).limit(wanted);
        if (from)
            q.whereRecordNumber(backward ? db::CompareOp::Less : db::CompareOp::Greater, *from);
        long long read = 0;
        std::vector<Application> chunk;
        eachExactly(session, q, [&](const std::vector<Value>& v) {
            ++read;
            // Advanced for other companies' rows as well. If only the company's rows moved it, a
            // full batch of foreign rows would be read again and again.
            from = v[0].asDecimal().scaled(0);
            // Foreign rows are left out before runs are formed, so another company's row stored
            // between two rows of one payment does not split it.
            if (ofCompany(v, company)) chunk.push_back(applicationOf(v));
        });
        for (const Application& a : chunk) {
            // With records 101 and 102 forming the payment listed as id 102, reading back gives
            // 101 first, which is passed over. Record 100 differs, which ends the skipping, and it
            // starts a new run. Rows of equal values further on are not skipped any more.
            if (skipping) {
                if (skipping->sameRun(a)) continue;
                skipping.reset();
            }
            // A run is known to be complete only when a row that differs from it turns up.
            if (!run.rows.empty() && !run.rows.back().sameRun(a)) finish();
            run.rows.push_back(a);
        }
        // At the end of the table no differing row will follow, so the last run is closed here.
        // After a full batch it is left open instead, because its remaining rows may be in the
        // next batch; closing it there would list the payment with part of its sum.
        if (read < wanted) {
            ended = true;
            finish();
        }
        resolve(session, company, candidates, unsynced, rows);
    }
    // One batch may yield more payments than were asked for. Cutting before the names are read
    // keeps that statement to the suppliers actually shown.
    if (static_cast<int>(rows.size()) > n) rows.resize(size_t(n));
    nameSuppliers(session, company, rows);
    return rows;
}

// --- CREDIT CARD --------------------------------------------------------------------------

std::vector<PayableLine> linesWhere(db::Session& session, bool history,
                                    const std::function<void(db::Query&)>& filter) {
    // Reads the lines of pa001 or pa002 that pass the caller's filter, in record order. The two
    // tables hold the same 22 fields under different names, so the fields are addressed by
    // position through `lineField`, and callers write one filter for both.
    db::Query q(session);
    q.from(history ? "pa002" : "pa001").selectRecordNumber("rn");
    for (int i = 0; i < 22; ++i) q.select(lineField(i, history));
    filter(q);
    q.orderBy("rn");
    std::vector<PayableLine> lines;
    eachExactly(session, q, [&](const std::vector<Value>& v) {
        // Column 0 is the record number added by the query; the 22 fields that `readLine` takes
        // begin at column 1.
        PayableLine l = detail::readLine(std::vector<Value>(v.begin() + 1, v.end()),
                                         v[0].asDecimal().scaled(0));
        // A record number alone does not identify a line, since pa001 and pa002 number their
        // records separately. `hasOtherLines` and `undoLines` depend on this mark.
        l.table = history ? "pa002" : "pa001";
        lines.push_back(std::move(l));
    });
    return lines;
}

// "PAY" is a payment on a document and "O/A" an on-account item. Both come from paying a supplier,
// and taking a payment back has to undo both.
bool isPaymentLine(const PayableLine& l) {
    return l.type == "PAY" || l.type == "O/A";
}

// Looks for the document in the open and the settled lines. A line counts as the same one only
// when both record number and table agree, so record 5 of pa002 is another line than record 5 of
// pa001.
bool hasOtherLines(db::Session& session, const PayableLine& line) {
    for (bool history : {false, true})
        for (const PayableLine& l :
             document_lines(session, line.company, line.supplier, line.document, history))
            if (l.recno != line.recno || l.table != line.table) return true;
    return false;
}

// A card debit note still open as the card payment left it.
bool openCardDebit(db::Session& session, const PayableLine& l) {
    // The account, line, type, mark and sync id are tested on the line in hand first, and the
    // search for other lines of the document comes last because it reads both tables. A sync id of
    // 0 rules the note out, as its supplier lines could not be found from it.
    return isCardAccount(l.supplier) && l.line == "  0" && l.type == "D/N" && l.mark != "+" &&
           l.mark != "*" && l.syncId != 0 && !hasOtherLines(session, l);
}

// The supplier lines of the card payments of `syncIds`, by sync id: "PAY"
// and "O/A" lines outside the card accounts, open ones first, each table's
// in record order; each id's lines sought by their key.
std::map<long long, std::vector<PayableLine>> cardPaymentLinesOf(
    db::Session& session, const std::string& company, const std::vector<long long>& syncIds) {
    std::map<long long, std::vector<PayableLine>> found;
    if (syncIds.empty()) return found;
    // Without repeats: two debit notes with one sync id would otherwise have its lines collected
    // twice, and the doubled sum would no longer match the debit.
    const std::set<long long> ids(syncIds.begin(), syncIds.end());
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    const std::string companyKey = padded(company, kCompanyWidth);
    // Open lines before settled ones. `cardPayment` takes the cheque and supplier from the last
    // line, so this order also decides which line that is when a payment has lines in both tables.
    for (bool history : {false, true}) {
        ScopedTable lines(session, history ? "pa002" : "pa001",
                          history ? kHistorySyncOrder : kOpenItemSyncOrder);
        // The index keeps the lines of one company and sync id together, so one search finds the
        // first and the walk stops at the first line that differs. The id is right-aligned to the
        // key's width; unaligned, the text would not match the stored key.
        for (long long id : ids) {
            if (!lines->seek(companyKey + rightAligned(std::to_string(id), kSyncIdWidth))) continue;
            for (; !lines->eof() && lines->padded(lineField(0, history)) == companyKey &&
                   lines->integer(lineField(19, history)) == id;
                 lines->skip()) {
                PayableLine l = detail::readLine(*lines, history);
                l.table = history ? "pa002" : "pa001";
                // The card's own debit note can carry the same sync id. It is left out here by its
                // type and account, because counting it would upset the sum that is compared with
                // it.
                if (isPaymentLine(l) && !isCardAccount(l.supplier))
                    found[l.syncId].push_back(std::move(l));
            }
        }
    }
    return found;
}

// The payment of an open card debit note when the list shows it: its
// supplier lines of its date (among `lines`, of its sync id) summing to
// minus the debit.
std::optional<ListedPayment> cardPayment(db::Session& session, const std::string& company,
                                         const PayableLine& card,
                                         const std::vector<PayableLine>& lines) {
    std::vector<const PayableLine*> paid;
    for (const PayableLine& l : lines)
        if (l.date == card.date) paid.push_back(&l);
    if (paid.empty()) return std::nullopt;
    Decimal sum;
    for (const PayableLine* l : paid) sum += l->amount;
    // The debit on the card and the supplier's lines must cancel out: a debit of 800.00 is listed
    // with lines of -300.00 and -500.00, but not with -300.00 alone. The signed sum of the
    // supplier's lines, here -800.00, becomes the listed amount.
    if (card.amount != -sum) return std::nullopt;
    const PayableLine& last = *paid.back();
    ListedPayment p;
    // The debit note's record number, not the supplier line's: `cardDebitsAfter` continues from
    // it, and `takeBackCard` looks up the note by record number.
    p.id = card.recno;
    p.syncId = card.syncId;
    p.cheque = last.cheque;
    p.date = card.date;
    p.currency = card.currency;
    p.amount = sum;
    p.supplier = last.supplier;
    p.name = supplierName(session, company, last.supplier);
    p.paymentLine = last.recno;
    p.paymentTable = last.table == "pa002" ? "PA002" : "PA001";
    return p;
}

// Up to `wanted` of the company's card debit lines ("  0", "D/N") after the
// line at record number `from` in the list's order (before it, `backward`),
// nearest first; from the first (the last) when `from` is 0. The order is
// the open items' key (card account, debit note, line), read from the index
// over the card accounts' lines alone. The last line walked, listed or not,
// goes to `last`; a line gone meanwhile ends the walk.
std::vector<PayableLine> cardDebitsAfter(db::Session& session, const std::string& company,
                                         long long from, long long wanted, bool backward,
                                         long long& last) {
    std::vector<PayableLine> found;
    ScopedTable items(session, "pa001", kOpenItemOrder);
    items->setOrder(kOpenItemOrder, backward);
    // Card accounts are recognised by a supplier code beginning with "****". Since the key starts
    // with company and supplier, this prefix covers them as one unbroken stretch of the index.
    const std::string prefix = padded(company, kCompanyWidth) + "****";
    const auto onCard = [&] {
        // Both ends are tested because the walk may run in either direction through the index.
        return !items->eof() && !items->bof() &&
               items->padded("pa100") + items->padded("pa101").substr(0, 4) == prefix;
    };
    try {
        if (from <= 0) {
            items->seek(prefix);
        } else {
            items->go(from);
            // Checks that the starting line still belongs to the company's card accounts. A line
            // removed by `removeRow` has its company blanked, so its place in the order no longer
            // says where to continue.
            if (!onCard()) return found;
            // The starting line was given before, so the walk begins with its neighbour.
            items->skip();
        }
        for (; onCard() && static_cast<long long>(found.size()) < wanted; items->skip()) {
            // Noted before the line is tested, so the caller can continue beyond lines that are
            // not debit notes.
            last = items->recno();
            if (items->padded("pa103") == "  0" && items->text("pa104") == "D/N")
                found.push_back(detail::readLine(*items, false));
        }
    } catch (const db::DbError&) {
        // A line gone meanwhile (a pack) ends the walk here.
    }
    return found;
}

std::vector<ListedPayment> cardWindow(db::Session& session, const ReversalListRequest& r,
                                      long long id, int n, bool backward) {
    std::vector<ListedPayment> rows;
    if (n <= 0) return rows;
    const std::string company = detail::checkedCompany(r.company);
    // Debit notes already settled or without matching lines fall out after reading, so even a
    // small window looks at 32 at a time.
    const long long wanted = std::max(n, 32);
    for (long long from = id; static_cast<int>(rows.size()) < n;) {
        // Starts equal to `from`: if the walk covers no line at all, `last` is unchanged and the
        // loop below ends.
        long long last = from;
        const std::vector<PayableLine> debits =
            cardDebitsAfter(session, company, from, wanted, backward, last);
        // Points into `debits`, which stays unchanged until the end of this round. The sync ids
        // are gathered alongside, so the supplier lines of the whole batch are fetched in one go.
        std::vector<const PayableLine*> open;
        std::vector<long long> syncIds;
        for (const PayableLine& card : debits)
            if (openCardDebit(session, card)) {
                open.push_back(&card);
                syncIds.push_back(card.syncId);
            }
        const auto lines = cardPaymentLinesOf(session, company, syncIds);
        for (const PayableLine* card : open) {
            if (static_cast<int>(rows.size()) >= n) break;
            const auto of = lines.find(card->syncId);
            // No supplier line carries this sync id, so there is no payment to show for the debit
            // note.
            if (of == lines.end()) continue;
            if (auto p = cardPayment(session, company, *card, of->second))
                rows.push_back(std::move(*p));
        }
        // Fewer debit notes than wanted means the card accounts' stretch is finished. Otherwise
        // reading goes on from the last line walked, even if that line was not listed.
        if (static_cast<long long>(debits.size()) < wanted || last == from) break;
        from = last;
    }
    return rows;
}

std::vector<ListedPayment> window(db::Session& session, const ReversalListRequest& r, long long id,
                                  int n, bool backward) {
    // `backward` here means towards the start of the list as shown. HISTORY shows the highest
    // records first, so for it the direction through the table is the opposite one.
    switch (r.mode) {
        case ReversalMode::Current:
            return currentWindow(session, r, id, n, backward);
        case ReversalMode::History:
            // Newest first: the first screenful is read from the end of the
            // table, where the recent payments are, whatever lies before.
            return historyWindow(session, r, id, n, !backward);
        case ReversalMode::Card:
            return cardWindow(session, r, id, n, backward);
        case ReversalMode::Modify:
            break;
    }
    // MODIFY has no list of payments, so the window is empty.
    return {};
}

// --- the take-back ------------------------------------------------------------------------

void removeRow(db::Cursor& table, long long recno, const char* companyField) {
    // Removes a row for good from the company's view: under the row's lock the company code is
    // blanked and the row marked deleted. With the code blank, a search by company can't match it
    // even where deleted rows are read. The cursor is left on the removed row.
    table.go(recno);
    framework::marlock(table);
    table.replace(companyField, Value::character({}));
    table.markDeleted();
    table.unlock();
}

// What both pa004 and pa005 rows give for a take-back. `paymentRows` fills it by position, so the
// order of the members must match the columns it selects.
struct Row {
    long long recno = 0;
    Decimal amount;
    std::string bank, currency, cheque;
    Date date;
};

// The rows of `table` of the company and supplier that belong to the
// payment: by its sync id, else by cheque number and date.
std::vector<Row> paymentRows(db::Session& session, const std::string& table, const char* p,
                             const std::string& company, const PaymentToTakeBack& pay) {
    // Builds a field name from the table's prefix: "pa4" and "05" give pa405. The same value sits
    // under another number in pa005, so the cheque is pa405 in one table and pa506 in the other,
    // and the sync id pa406 and pa507.
    const auto f = [&](const char* suffix) { return std::string(p) + suffix; };
    const bool applications = table == "pa005";
    db::Query q(session);
    q.from(table).selectRecordNumber("rn");
    q.select(f(applications ? "04" : "03"));
    q.select(f(applications ? "09" : "07"));
    q.select(f(applications ? "05" : "04"));
    q.select(f(applications ? "06" : "05"));
    q.select(f(applications ? "03" : "02"));
    q.where(f("00"), db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
        .where(f("01"), db::CompareOp::Equal,
               Value::character(padded(pay.supplier, kSupplierWidth)));
    // The sync id singles out the payment when there is one. A payment with sync id 0 is matched
    // by cheque number and date together, as the number alone could also fit a payment of another
    // day.
    if (pay.syncId != 0)
        q.where(f(applications ? "07" : "06"), db::CompareOp::Equal,
                Value::numeric(Decimal::fromInt(pay.syncId)));
    else
        q.where(f(applications ? "06" : "05"), db::CompareOp::Equal,
                Value::character(padded(pay.cheque, kChequeWidth)))
            .where(f(applications ? "03" : "02"), db::CompareOp::Equal, Value::date(pay.date));
    q.orderBy("rn");
    std::vector<Row> rows;
    eachExactly(session, q, [&](const std::vector<Value>& v) {
        rows.push_back({v[0].asDecimal().scaled(0), v[1].asDecimal(), trimmedRight(v[2].asString()),
                        trimmedRight(v[3].asString()), trimmedRight(v[4].asString()),
                        v[5].asDate()});
    });
    return rows;
}

// The payment's own lines on the supplier's documents.
std::vector<PayableLine> ownLines(db::Session& session, const std::string& company,
                                  const PaymentToTakeBack& pay, bool anyType) {
    // Open lines come first, then settled ones, each marked with its table by `linesWhere`.
    // `anyType` is set for card payments, where every line of the sync id under that supplier is
    // undone; for the others only "PAY" and "O/A" lines are.
    std::vector<PayableLine> own;
    for (bool history : {false, true}) {
        const auto f = [&](int p) { return lineField(p, history); };
        for (PayableLine& l : linesWhere(session, history, [&](db::Query& q) {
                 q.where(f(0), db::CompareOp::Equal,
                         Value::character(padded(company, kCompanyWidth)))
                     .where(f(1), db::CompareOp::Equal,
                            Value::character(padded(pay.supplier, kSupplierWidth)));
                 if (pay.syncId != 0)
                     q.where(f(19), db::CompareOp::Equal,
                             Value::numeric(Decimal::fromInt(pay.syncId)));
                 else
                     q.where(f(8), db::CompareOp::Equal,
                             Value::character(padded(pay.cheque, kChequeWidth)))
                         .where(f(5), db::CompareOp::Equal, Value::date(pay.date));
             }))
            if (anyType || isPaymentLine(l)) own.push_back(std::move(l));
    }
    return own;
}

// The cheque rows of the payment in the queue (pa007) or the register (pa008).
std::vector<long long> chequeRows(db::Session& session, const char* table, const char* p,
                                  const std::string& company, const PaymentToTakeBack& pay) {
    // Gives record numbers only: `voidOrRemoveCheques` goes back to the rows by them after the
    // checks have passed. The two tables use the same field numbers, so the prefix "pa7" or "pa8"
    // is enough.
    const auto f = [&](const char* suffix) { return std::string(p) + suffix; };
    db::Query q(session);
    q.from(table).selectRecordNumber("rn");
    q.where(f("00"), db::CompareOp::Equal, Value::character(padded(company, kCompanyWidth)))
        .where(f("01"), db::CompareOp::Equal,
               Value::character(padded(pay.supplier, kSupplierWidth)));
    if (pay.syncId != 0)
        q.where(f("12"), db::CompareOp::Equal, Value::numeric(Decimal::fromInt(pay.syncId)));
    else
        q.where(f("02"), db::CompareOp::Equal, Value::character(padded(pay.cheque, kChequeWidth)));
    q.orderBy("rn");
    std::vector<long long> rows;
    eachExactly(session, q,
                [&](const std::vector<Value>& v) { rows.push_back(v[0].asDecimal().scaled(0)); });
    return rows;
}

// The payment's "OUTSTANDING CHECK" items with their states.
std::vector<cheques::OutstandingItem> bankItems(db::Session& session, const std::string& company,
                                                const PaymentToTakeBack& pay,
                                                const Decimal& amount) {
    // A record filled with just the number, date, amount and sync id, as the thing to search by.
    // The amount is the payment's total worked out by `takeBackPayment`, not the amount of one
    // row.
    cheques::ChequeRecord written;
    written.number = pay.cheque;
    written.date = pay.date;
    written.amount = amount;
    written.syncId = pay.syncId;
    return cheques::outstanding_cheque_items(session, company, written);
}

// Reopens each settled document holding one of `own` without those lines,
// and removes the open ones.
void undoLines(db::Session& session, const std::string& company,
               const std::vector<PayableLine>& own) {
    // A settled document is moved back whole. If pa002 holds an invoice of 500.00 and the payment
    // of -500.00, the invoice is appended to pa001, the payment is not, and both rows leave pa002,
    // so the invoice is open again.
    std::set<long long> ownHistory;
    std::vector<std::string> documents;
    for (const PayableLine& l : own) {
        if (l.table != "pa002") continue;
        ownHistory.insert(l.recno);
        // A payment can have several lines on one document. Handling the document twice is avoided
        // by keeping its number once.
        if (std::find(documents.begin(), documents.end(), l.document) == documents.end())
            documents.push_back(l.document);
    }
    ScopedTable items(session, "pa001");
    ScopedTable history(session, "pa002");
    for (const std::string& document : documents) {
        const std::string supplier = own.front().supplier;
        for (const PayableLine& l : document_lines(session, company, supplier, document, true)) {
            // Lines of other payments on the document are copied back too, so the open balance
            // comes out right: 500.00 invoiced and 200.00 paid earlier reopens as 300.00 owed.
            if (!ownHistory.contains(l.recno)) {
                PayableLine copy = l;
                copy.company = company;
                items->append(detail::lineValues(copy, false));
            }
            removeRow(*history, l.recno, "pa200");
        }
    }
    // The payment's lines on documents that were still open need no reopening: taking them out of
    // pa001 raises what is owed again.
    for (const PayableLine& l : own)
        if (l.table == "pa001") removeRow(*items, l.recno, "pa100");
}

void lowerPaidThisYear(db::Session& session, const std::string& company,
                       const std::string& supplier, const Decimal& amount) {
    const std::optional<Supplier> s = find_supplier(session, company, supplier);
    // With no supplier record there is no figure to lower, and the take-back goes on without it.
    if (!s) return;
    ScopedTable suppliers(session, "su001");
    suppliers->go(s->recno);
    framework::marlock(*suppliers);
    // The old figure is read from the locked row and not from `s`, which was read before the lock
    // and serves only to find the record.
    suppliers->replace("su167", (suppliers->decimal("su167") - amount).rounded(2));
    suppliers->unlock();
}

void voidOrRemoveCheques(db::Session& session, const char* table, const char* p,
                         const std::vector<long long>& rows, bool voidThem) {
    // `voidThem` decides for both cheque tables alike: the row stays with a changed payee and
    // mark, or it is removed like the payment's other rows.
    if (rows.empty()) return;
    const std::string payee = std::string(p) + "04", mark = std::string(p) + "15";
    const std::string companyField = std::string(p) + "00";
    ScopedTable cheques(session, table);
    for (long long recno : rows) {
        if (!voidThem) {
            removeRow(*cheques, recno, companyField.c_str());
            continue;
        }
        cheques->go(recno);
        framework::marlock(*cheques);
        // The prefix goes in front of the name and the result is cut to the payee field's width,
        // so a long name loses its end and the prefix stays readable.
        const std::string name = cheques::kVoidPayeePrefix + trimmedRight(cheques->text(payee));
        cheques->replace(
            payee,
            Value::character(std::string(utf8::leftChars(name, cheques::kChequePayeeWidth))));
        cheques->replace(mark, Value::character("*"));
        cheques->unlock();
    }
}

// The audit trail's word for the mode. The first three are the same words `reversalModeOf` reads.
const char* modeWord(ReversalMode mode) {
    switch (mode) {
        case ReversalMode::Current:
            return "CURRENT";
        case ReversalMode::History:
            return "HISTORY";
        case ReversalMode::Card:
            return "CREDIT CARD";
        case ReversalMode::Modify:
            break;
    }
    return "MODIFY";
}

// Ties the work queued by `audit` to the routine registered in `declareTakeBackWork`; both must
// use the same name.
constexpr const char* kTakeBackAuditWork = "pa_take_back_audit";

// The audit trail lives in the system database: its row is owed to that file
// by the take-back's unit, so it lands with the take-back or not at all.
void audit(db::Session& session, const TakeBackRequest& request, const std::string& company,
           const PaymentToTakeBack& pay, const Decimal& amount) {
    // The names set here are read back by `declareTakeBackWork`, so a value renamed in one place
    // must be renamed in the other. The amount travels as text with two decimals.
    session.addPending(db::PendingWork{kTakeBackAuditWork, "appaudit", {}}
                           .set("user", request.user)
                           .set("action", request.voidCheques ? "VOID" : "DELETE")
                           .set("key", company + pay.supplier + pay.cheque)
                           .set("mode", modeWord(request.mode))
                           .set("supplier", pay.supplier)
                           .set("cheque", pay.cheque)
                           .set("amount", amount.toString(2)));
}

// The on-account document of the payment used since: its refusal.
std::optional<ledger::LedgerMessage> usedSince(db::Session& session,
                                               const std::vector<PayableLine>& own,
                                               const PaymentToTakeBack& pay) {
    // An "O/A" line numbered "  0" is the on-account document itself. Any further line on that
    // document means the money has been used on something else, and removing the item would leave
    // that line without its counterpart.
    for (const PayableLine& l : own)
        if (l.type == "O/A" && l.line == "  0" && hasOtherLines(session, l))
            return ledger::refusalMessage(
                "THE ON-ACCOUNT ITEM " + l.document + " OF " + named(pay.cheque, pay.supplier) +
                " HAS BEEN APPLIED SINCE: THE PAYMENT CAN'T BE TAKEN BACK");
    return std::nullopt;
}

// What one payment's take-back changed besides its own rows.
struct TakenWith {
    int chequeRows = 0;
    int bankItems = 0;
    // Set for HISTORY only: the total whose reversal is still to be posted.
    Decimal toPost;
};

// One payment of CURRENT or HISTORY; the refusal, or none when taken back.
std::optional<ledger::LedgerMessage> takeBackPayment(db::Session& session,
                                                     const TakeBackRequest& request,
                                                     const std::string& company,
                                                     const PaymentToTakeBack& pay, Decimal& amount,
                                                     TakenWith& with) {
    // All the checks and searches are done before the first row is changed, so a refusal leaves
    // nothing half undone.
    const bool history = request.mode == ReversalMode::History;
    const std::vector<Row> deposits = paymentRows(session, "pa004", "pa4", company, pay);
    const std::vector<Row> applications = paymentRows(session, "pa005", "pa5", company, pay);
    // The payment must still be where the list showed it. CURRENT needs its row in pa004. HISTORY
    // needs rows in pa005 and none in pa004; a payment found in both is still waiting and is
    // refused as HISTORY.
    const bool asListed = history ? !applications.empty() && deposits.empty() : !deposits.empty();
    if (!asListed)
        return ledger::refusalMessage(
            named(pay.cheque, pay.supplier) +
            " IS NO LONGER AS LISTED: IT HAS BEEN TAKEN BACK, POSTED OR CHANGED "
            "MEANWHILE");
    amount = Decimal();
    // CURRENT adds up the payment's rows in pa004; HISTORY adds up its applications in pa005, as
    // the list did.
    for (const Row& r : history ? applications : deposits) amount += r.amount;
    const std::vector<PayableLine> own = ownLines(session, company, pay, false);
    if (auto refused = usedSince(session, own, pay)) return refused;
    const auto items = bankItems(session, company, pay, amount);
    // One ticked or cleared item is enough to refuse the whole payment, since the bank
    // reconciliation already counts on it.
    for (const cheques::OutstandingItem& item : items)
        if (item.reconciled())
            return ledger::refusalMessage(
                "THE OUTSTANDING CHECK OF " + named(pay.cheque, pay.supplier) +
                " HAS BEEN TICKED OR CLEARED IN THE BANK RECONCILIATION: THE "
                "PAYMENT CAN'T BE TAKEN BACK");
    const std::vector<long long> queued = chequeRows(session, "pa007", "pa7", company, pay);
    const std::vector<long long> written = chequeRows(session, "pa008", "pa8", company, pay);

    {
        // For HISTORY this does nothing, as the check above let it through only without rows in
        // pa004.
        ScopedTable table(session, "pa004");
        for (const Row& r : deposits) removeRow(*table, r.recno, "pa400");
    }
    {
        ScopedTable table(session, "pa005");
        for (const Row& r : applications) removeRow(*table, r.recno, "pa500");
    }
    // A posted payment can't just vanish, so a row of the opposite amount is written with the
    // date, currency, cheque and bank of its first application: 800.00 taken back writes -800.00.
    // A CURRENT payment is not posted yet, so removing its rows is enough.
    if (history) {
        const Row& first = applications.front();
        write_payment_row(session, {company, pay.supplier, first.date, -amount, first.currency,
                                    first.cheque, 0, first.bank});
    }
    if (!own.empty()) undoLines(session, company, own);
    voidOrRemoveCheques(session, "pa007", "pa7", queued, request.voidCheques);
    voidOrRemoveCheques(session, "pa008", "pa8", written, request.voidCheques);
    // The same items that were tested for reconciliation above, not the result of a new search.
    cheques::remove_bank_items(session, items);
    with.chequeRows = int(queued.size() + written.size());
    with.bankItems = int(items.size());
    if (history) with.toPost = amount;
    return std::nullopt;
}

// One card payment.
std::optional<ledger::LedgerMessage> takeBackCard(db::Session& session, const std::string& company,
                                                  const PaymentToTakeBack& pay, Decimal& amount) {
    // One refusal for every way the card payment may have changed, as the user can do the same
    // about each: nothing but read the list again.
    const auto changed = [&] {
        return ledger::refusalMessage(
            "THE CARD " + named(pay.cheque, pay.supplier) +
            " HAS BEEN RECONCILED, PAID OR TAKEN BACK SINCE: IT IS LEFT AS IT IS");
    };
    std::optional<PayableLine> card;
    {
        ScopedTable items(session, "pa001");
        // The record number comes from an earlier list, so it is held against the table's present
        // size before the cursor is moved there.
        if (pay.cardLine <= 0 || pay.cardLine > items->recordCount()) return changed();
        items->go(pay.cardLine);
        if (!items->isDeleted()) card = detail::readLine(*items, false);
    }
    // The record may meanwhile hold something else, so company and sync id are compared and the
    // tests that listed the note are repeated. They also rule out a sync id of 0, so `ownLines`
    // searches by sync id here.
    if (!card || card->company != company || card->syncId != pay.syncId ||
        !openCardDebit(session, *card))
        return changed();
    // Searched under the paid supplier, so the debit note on the card account is not among them;
    // it is removed on its own below.
    std::vector<PayableLine> own = ownLines(session, company, pay, true);
    if (own.empty()) return changed();
    if (auto refused = usedSince(session, own, pay)) return refused;
    amount = card->amount;
    {
        ScopedTable items(session, "pa001");
        removeRow(*items, card->recno, "pa100");
    }
    undoLines(session, company, own);
    return std::nullopt;
}

}  // namespace

// The text must match in capitals once trimmed: " HISTORY " is HISTORY, "History" is not. Anything
// unknown becomes MODIFY, for which nothing is listed and nothing taken back.
ReversalMode reversalModeOf(std::string_view t) {
    const std::string mode = trimmed(t);
    if (mode == "CURRENT") return ReversalMode::Current;
    if (mode == "HISTORY") return ReversalMode::History;
    if (mode == "CREDIT CARD") return ReversalMode::Card;
    return ReversalMode::Modify;
}

// True when the text holds only digits and blanks: "001234" passes, "#1234" and "12A" do not. An
// empty text passes as well; the lists leave such rows out in their statements.
bool isChequeNumber(std::string_view cheque) {
    const std::string ten = utf8::padRight(cheque, kChequeWidth);
    return std::all_of(ten.begin(), ten.end(),
                       [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

// The next n payments after `id` in the order shown, or the first n when `id` is 0. For HISTORY
// "after" means older records.
std::vector<ListedPayment> reversal_list_after(db::Session& session,
                                               const ReversalListRequest& request, long long id,
                                               int n) {
    return window(session, request, id, n, false);
}

// The n payments before `id`, nearest first, so the opposite of the order shown. An id of 0 starts
// from the end of the list.
std::vector<ListedPayment> reversal_list_before(db::Session& session,
                                                const ReversalListRequest& request, long long id,
                                                int n) {
    return window(session, request, id, n, true);
}

// Reads the whole list in windows of 500, each starting after the id of the last payment received.
// With 1200 payments the windows give 500, 500 and 200, and the short one ends it; with exactly
// 1000 a third, empty window does.
std::vector<ListedPayment> reversal_list(db::Session& session, const ReversalListRequest& request) {
    std::vector<ListedPayment> all;
    long long id = 0;
    for (;;) {
        std::vector<ListedPayment> part = reversal_list_after(session, request, id, 500);
        if (part.empty()) break;
        id = part.back().id;
        all.insert(all.end(), part.begin(), part.end());
        if (part.size() < 500) break;
    }
    return all;
}

// Each payment has its own unit, so a refused one is noted and the next is still tried. MODIFY
// returns at once with nothing taken.
TakeBackResult take_back_payments(db::Session& session, const TakeBackRequest& request) {
    TakeBackResult result;
    result.mode = request.mode;
    result.voidCheques = request.voidCheques;
    if (request.mode == ReversalMode::Modify) return result;
    const std::string company = detail::checkedCompany(request.company);
    for (const PaymentToTakeBack& listed : request.payments) {
        PaymentToTakeBack pay = listed;
        pay.supplier = detail::checkedSupplier(pay.supplier);
        pay.cheque = trimmedRight(pay.cheque);
        TakenWith with;
        std::optional<ledger::LedgerMessage> refused = detail::inUnit(session, [&] {
            Decimal amount;
            // Cleared inside the unit, so the counts come only from this run of its body.
            with = {};
            std::optional<ledger::LedgerMessage> r =
                request.mode == ReversalMode::Card
                    ? takeBackCard(session, company, pay, amount)
                    : takeBackPayment(session, request, company, pay, amount, with);
            // A refusal leaves before the supplier's figure is lowered and before an audit row is
            // owed.
            if (r) return r;
            // The absolute amount is used because the sign differs by mode: a card payment's
            // amount comes from the debit note, the others' from the payment rows.
            lowerPaidThisYear(session, company, pay.supplier, amount.abs());
            audit(session, request, company, pay, amount.abs());
            // Called when the rows are changed and the audit row is owed, but still inside the
            // unit.
            if (request.midway) request.midway();
            return r;
        });
        if (refused) {
            result.refusals.push_back(*refused);
            continue;
        }
        // The totals grow only after the unit has ended without a refusal. A card payment adds
        // nothing to the counts, as `takeBackCard` is not given `with`.
        ++result.taken;
        result.cheques.push_back(trimmed(pay.cheque));
        result.chequeRows += with.chequeRows;
        result.bankItems += with.bankItems;
        result.toPost += with.toPost;
    }
    return result;
}

namespace {

// counted(1, "check", "checks") gives "1 check"; 0 and 2 give "0 checks" and "2 checks".
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "; its check kept as VOID, 1 bank item removed; the Payment Journal
// posts the reversal of 800.00": what the payments taken back left behind.
std::string takenWithText(const TakeBackResult& r) {
    // Taking back a card payment touches no cheque rows, bank items or posting, so there is
    // nothing to add.
    if (r.mode == ReversalMode::Card) return std::string();
    std::vector<std::string> parts;
    if (r.chequeRows > 0) {
        // "its check" reads right only for one payment with one cheque row; otherwise the number
        // is given, as in "3 checks removed".
        const std::string cheques = r.taken == 1 && r.chequeRows == 1
                                        ? std::string("its check")
                                        : counted(r.chequeRows, "check", "checks");
        parts.push_back(cheques + (r.voidCheques ? " kept as VOID" : " removed"));
    }
    if (r.bankItems > 0)
        parts.push_back(counted(r.bankItems, "bank item", "bank items") + " removed");
    std::string text;
    // The first part follows "; " and the others ", ", so two parts read "; 3 checks removed, 2
    // bank items removed".
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "; ") + parts[i];
    if (r.mode == ReversalMode::History)
        text += std::string("; the Payment Journal posts the ") +
                (r.taken == 1 ? "reversal" : "reversals") + " of " + r.toPost.toString(2);
    else
        text += "; not yet posted, so the ledger is unchanged";
    return text;
}

}  // namespace

// Builds, for example, "2 payments taken back: 1001, 1002; 2 checks removed; not yet posted, so
// the ledger is unchanged; 1 left as they were". A payment without a number appears as "-". When
// none was taken back, only the refusals follow.
std::string takeBackSummary(const TakeBackResult& result) {
    std::string text;
    if (result.taken == 0) {
        text = "No payment taken back";
    } else {
        text = std::to_string(result.taken) +
               (result.taken == 1 ? " payment taken back:" : " payments taken back:");
        for (size_t i = 0; i < result.cheques.size(); ++i)
            text += (i ? ", " : " ") + (result.cheques[i].empty() ? "-" : result.cheques[i]);
        text += takenWithText(result);
    }
    if (!result.refusals.empty())
        text += "; " + std::to_string(result.refusals.size()) + " left as they were";
    return text;
}

// Registers the routine that turns the work owed by `audit` into an audit row. It must be declared
// in the catalogue under the name the take-back uses. The row is filed under pa004 in every mode,
// with the mode, supplier, cheque and amount as its values.
void declareTakeBackWork(db::Catalogue& catalogue) {
    catalogue.declarePendingWork(
        kTakeBackAuditWork, [](db::Session& session, const db::PendingWork& work) {
            framework::writeAuditRow(session, {"pa004",
                                               work.value("user"),
                                               work.value("action"),
                                               work.value("key"),
                                               {{"mode", "", work.value("mode")},
                                                {"pa401", "", work.value("supplier")},
                                                {"pa405", "", work.value("cheque")},
                                                {"pa403", "", work.value("amount")}}});
        });
}

}  // namespace torq::payables
