// The invoice journal print's rows and its work cursors.
#include "receivables/invoice_journal.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ledger/journal_host.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_posting.h"
#include "receivables/receipt_journal.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// Gathers a company's invoices for the journal print and lays them out in two work cursors,
// "header1" and "Journal". invoiceJournal selects record numbers from ar003, reads those rows
// together, then adds missing currencies, customer names and reference texts in bulk, and sorts by
// currency. The steps are tied together by row position and by pointers into the journal's rows,
// so the sort has to come last. buildInvoiceJournalCursors takes the finished journal and only
// formats it.
constexpr const char* kJournalCounter = "017";
constexpr size_t kNameWidth = 50;
constexpr size_t kReferenceWidth = 100;

// Counts characters, not bytes, so a multi-byte character is not split at the cut.
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// The fields describe reads of a customer, in this order.
const std::vector<std::string> kListingFields = {"cu101", "cu1d9", "cu102",
                                                 "cu103", "cu104", "cu105"};

// The positions in `customer` follow kListingFields, so a change to that list has to be made here
// too. A row whose customer is not found shows its customer number in the VIN's place and has no
// name.
void describe(const std::optional<std::vector<Value>>& customer, InvoiceJournalRow& r) {
    if (!customer) {
        r.vin = r.row.customer;
        return;
    }
    const std::vector<Value>& c = *customer;
    r.vin = trimmed(c[0].asString());
    // A customer without a VIN is listed under its own number.
    if (r.vin.empty()) r.vin = trimmed(c[1].asString());
    r.cname = cut(receiptCustomerName(c[2].asString(), c[3].asString(), c[4].asString(),
                                      c[5].asString()),
                  kNameWidth);
}

// The reference text of a line "  0" and the row's notes.
std::string referenceText(const std::optional<std::pair<std::string, std::string>>& line,
                          const RegisterRow& row) {
    // Reference "PO 12", remarks "RUSH" and notes "HOLD" give "PO 12 - RUSH - HOLD". With no line
    // found, the notes stand alone without a dash.
    std::string text;
    if (line) {
        text = trimmed(line->first);
        const std::string remarks = trimmed(line->second);
        if (!remarks.empty()) text += " - " + remarks;
    }
    const std::string notes = trimmed(row.billing);
    if (!notes.empty()) text += (text.empty() ? "" : " - ") + notes;
    // The cut comes after joining, so a long reference can push out the remarks and notes.
    return cut(text, kReferenceWidth);
}

// The reference texts of the rows, in their order: the documents' lines
// "  0" read together, first among the open items, then in history for the
// documents none is open for (a seek and a walk each were several round
// trips on a server for every invoice of a long journal).
std::vector<std::string> referenceTexts(db::Session& session,
                                        const std::vector<const RegisterRow*>& rows) {
    using Line = std::optional<std::pair<std::string, std::string>>;
    // One slot for each row, in the same order. A slot still empty after the open items are read
    // sends its document to history.
    std::vector<Line> lines(rows.size());
    std::vector<std::string> documents;
    documents.reserve(rows.size());
    // Each part is padded to its full width to line up with the index key. The same strings serve
    // as whole-document prefixes for the history read.
    for (const RegisterRow* r : rows)
        documents.push_back(padded(r->company, kCompanyWidth) + padded(r->customer, kAccountWidth) +
                            padded(r->document, kDocumentWidth));
    const std::string zero = lineNumberText(0);
    {
        std::vector<Value> keys;
        keys.reserve(rows.size());
        for (const std::string& d : documents) keys.push_back(Value::character(d + zero));
        ScopedTable open(session, "ar001", kOpenItemOrder);
        // The answers are matched to the rows by position, found[i] to keys[i]; a record number of
        // 0 means the key was not found.
        const std::vector<db::Cursor::KeyedRow> found =
            open->seekEach(keys, {lineField(9, false), lineField(10, false)});
        for (size_t i = 0; i < rows.size(); ++i)
            if (found[i].recno != 0)
                lines[i] = {found[i].values[0].asString(), found[i].values[1].asString()};
    }
    // Holds row positions: prefixes[n] and the history result n both belong to rows[settled[n]].
    std::vector<size_t> settled;
    std::vector<std::string> prefixes;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!lines[i]) {
            settled.push_back(i);
            prefixes.push_back(documents[i]);
        }
    if (!settled.empty()) {
        ScopedTable history(session, "ar002", kHistoryOrder);
        const auto found = db::rowsOfPrefixes(
            *history, prefixes, {lineField(3, true), lineField(9, true), lineField(10, true)});
        for (size_t n = 0; n < settled.size(); ++n) {
            // When the prefix read gives no result at all, each document's history lines are read
            // one by one, with the same rule: the first line "  0" wins.
            if (!found) {
                for (const ReceivableLine& l : document_lines(session, rows[settled[n]]->company,
                                                              rows[settled[n]]->customer,
                                                              rows[settled[n]]->document, true))
                    if (l.line == zero) {
                        lines[settled[n]] = {l.reference, l.remarks};
                        break;
                    }
                continue;
            }
            // The line number is brought to the width of `zero` before comparing, so a value that
            // came back shorter still matches.
            for (const db::Cursor::KeyedRow& line : (*found)[n])
                if (utf8::padRightWhole(line.values[0].asString(), zero.size()) == zero) {
                    lines[settled[n]] = {line.values[1].asString(), line.values[2].asString()};
                    break;
                }
        }
    }
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) texts.push_back(referenceText(lines[i], *rows[i]));
    return texts;
}

// Gives the listed rows stored without currency the company's country, in
// one write; a row another user filled meanwhile keeps its currency.
void fillCurrencies(db::Session& session, const std::vector<long long>& recnos,
                    const std::string& country) {
    // With nothing to fill, neither a transaction nor a write lock is taken.
    if (recnos.empty()) return;
    db::Session::Transaction unit(session);
    // The lock comes before the rows are read again, so the blank test below sees what other users
    // have stored and nobody can fill the field between the test and the write.
    db::holdWriteLock(session, "ar003");
    {
        // The inner scope closes this use of the table before the commit.
        ScopedTable ar003(session, "ar003");
        for (long long recno : recnos) {
            ar003->go(recno);
            if (trimmed(ar003->text("ar310")).empty()) ar003->replace("ar310", country);
        }
    }
    unit.commit();
}

}  // namespace

std::string invoiceReferenceText(db::Session& session, const RegisterRow& row) {
    // One row in gives one text out, so front() always has an element.
    return referenceTexts(session, {&row}).front();
}

std::optional<InvoiceJournal> invoiceJournal(db::Session& session,
                                             const InvoiceJournalRequest& request) {
    InvoiceJournal journal;
    // Both dates are needed to make a range. With only one set, the dates are ignored and every
    // unposted invoice qualifies.
    const bool range = !request.start.isEmpty() && !request.end.isEmpty();
    // Refused before a journal number is asked for, so this request uses none.
    if (request.history && !range) return std::nullopt;
    // Asked for before the rows are known, so a selection that turns out empty has also called for
    // a number.
    journal.journalNumber = shell::nextCounterNumber(session, request.company, kJournalCounter);
    journal.bound = ledger::documentBound(session, "ar003");
    const std::string company = detail::trimmedRight(request.company);
    std::vector<long long> listed;
    {
        ScopedTable ar003(session, "ar003");
        // The table is opened without a tag and walked in record order, so the first record past
        // the bound ends the walk. Invoices added behind the bound wait for a later journal.
        for (ar003->goTop(); !ar003->eof() && ar003->recno() <= journal.bound; ar003->skip()) {
            if (ar003->text("ar300") != company || !ar003->text("ar323").empty()) continue;
            const Date date = ar003->date("ar303");
            // Both end dates are included.
            if (range && (date < request.start || date > request.end)) continue;
            // A history listing keeps posted and unposted rows alike; otherwise a filled ar322
            // rules the row out.
            if (!request.history && !ar003->text("ar322").empty()) continue;
            // Only the record number is kept, so that the full rows can be read together after the
            // walk.
            listed.push_back(ar003->recno());
        }
    }
    if (listed.empty()) return std::nullopt;
    std::vector<long long> blank;
    for (RegisterRow& row : register_rows_at(session, listed)) {
        InvoiceJournalRow r;
        r.row = std::move(row);
        if (trimmed(r.row.currency).empty()) {
            // Taken from r.row, as `row` has just been moved from. The currency is set in memory
            // here and written to the table for all such rows at once below.
            blank.push_back(r.row.recno);
            r.row.currency = trimmed(request.country);
        }
        journal.rows.push_back(std::move(r));
    }
    fillCurrencies(session, blank, trimmed(request.country));
    // These pointers stay valid only while journal.rows neither grows nor changes order, so
    // nothing may be added or sorted until the references are in place.
    std::vector<const RegisterRow*> rows;
    rows.reserve(journal.rows.size());
    for (const InvoiceJournalRow& r : journal.rows) rows.push_back(&r.row);
    {
        ScopedTable customers(session, "cu001", "CU001E");
        const RowCustomers found = rowCustomers(*customers, rows, kListingFields);
        // at() throws on a missing key, so the lookup has to hold an entry for every row, also for
        // one whose customer was not found.
        for (InvoiceJournalRow& r : journal.rows) describe(found.at(rowCustomerKey(r.row)), r);
    }
    const std::vector<std::string> references = referenceTexts(session, rows);
    for (size_t i = 0; i < journal.rows.size(); ++i)
        journal.rows[i].refnodescription = references[i];
    // Stable, so invoices of one currency keep their order: CAN 1, USA 2, CAN 3 becomes CAN 1, CAN
    // 3, USA 2. The blank currencies are filled by now, or those rows would form a group of their
    // own at the front.
    std::stable_sort(journal.rows.begin(), journal.rows.end(),
                     [](const InvoiceJournalRow& a, const InvoiceJournalRow& b) {
                         return a.row.currency < b.row.currency;
                     });
    return journal;
}

std::string invoiceJournalRange(db::Session& session, Date start, Date end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    // A copy: four-digit years are switched on for this text alone, and the session's own setting
    // is untouched.
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return "Between " + dtoc(start, settings) + " AND " + dtoc(end, settings);
}

void buildInvoiceJournalCursors(db::Session& session, const InvoiceJournal& journal,
                                const InvoiceJournalHeader& header, Date start, Date end) {
    using F = db::FieldDecl;
    // Texts are cut to the width passed in, which repeats the declared field width; change the two
    // together.
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(cut(t, width));
    };
    const auto money = [](const Decimal& d) { return Value::numeric(d); };
    const std::string range = invoiceJournalRange(session, start, end);
    // Cursors left by an earlier print hold the same aliases and have to go before new ones are
    // created.
    for (const char* alias : {"header1", "Journal"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& head = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120),
                                  F::numeric("rpt104", 7, 0)}));
    // The header has a single row; rpt103 stays blank when no full date range was given.
    head.append({{"rpt100", text(" INVOICE JOURNAL ", 60)},
                 {"rpt101", text(header.dealerName, 45)},
                 {"rpt102", text(header.address, 120)},
                 {"rpt103", text(range, 120)},
                 {"rpt104", Value::numeric(Decimal::fromInt(journal.journalNumber))}});
    std::vector<F> fields = {
        F::character("vin", 17),    F::character("ar301", 17),  F::character("ar302", 7),
        F::date("ar303"),           F::numeric("ar304", 10, 2), F::numeric("ar305", 10, 2),
        F::numeric("ar306", 10, 2), F::numeric("ar307", 8, 2),  F::numeric("ar308", 8, 2),
        F::numeric("ar309", 10, 2), F::character("ar310", 3),   F::character("ar311", 2)};
    // Builds five account and amount pairs by number: i = 0 gives ar312 and ar313, i = 4 gives
    // ar320 and ar321, so that ar322 follows on.
    for (int i = 0; i < 5; ++i) {
        fields.push_back(F::character("ar3" + std::to_string(12 + 2 * i), 8));
        fields.push_back(F::numeric("ar3" + std::to_string(13 + 2 * i), 10, 2));
    }
    fields.push_back(F::character("ar322", 1));
    fields.push_back(F::character("refnodescription", 100));
    fields.push_back(F::character("cname", 50));
    db::Cursor& rows = session.createCursor("Journal", db::TableDecl("Journal", fields));
    for (const InvoiceJournalRow& j : journal.rows) {
        const RegisterRow& r = j.row;
        db::FieldValues values = {
            {"vin", text(j.vin, 17)},       {"ar301", text(r.customer, 17)},
            {"ar302", text(r.document, 7)}, {"ar303", Value::date(r.date)},
            {"ar304", money(r.amount)},     {"ar305", money(r.discount)},
            {"ar306", money(r.freight)},    {"ar307", money(r.gst)},
            {"ar308", money(r.pst)},        {"ar309", money(r.total)},
            {"ar310", text(r.currency, 3)}, {"ar311", text(r.province, 2)},
            {"ar322", text(r.posted, 1)},   {"refnodescription", text(j.refnodescription, 100)},
            {"cname", text(j.cname, 50)}};
        // Uses the same numbering as the declaration above, so each value meets its field by name.
        for (int i = 0; i < 5; ++i) {
            values.push_back(
                {"ar3" + std::to_string(12 + 2 * i), text(r.distributionAccounts[i], 8)});
            values.push_back({"ar3" + std::to_string(13 + 2 * i), money(r.distributionAmounts[i])});
        }
        rows.append(values);
    }
    // Appending leaves the cursor on the last row, and the print has to start from the first.
    rows.goTop();
}

}  // namespace torq::receivables
