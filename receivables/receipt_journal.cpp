// The receipt journal print's rows.
#include "receivables/receipt_journal.h"

#include <algorithm>

#include "ledger/journal_host.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_journal.h"
#include "receivables/receipt_posting.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::trimmed;

// Collects the rows of the receipt journal print and lays them out in two cursors. The history
// form scans the open and history line tables, while the other form takes unposted receipts up to
// a bound read first. Both fill a list of rows with parallel lists beside it, matched by position,
// so names must be filled in before the final sort moves the rows. The finished journal is then
// handed to the cursor builder, which copies it in the order it arrives.
constexpr size_t kNameWidth = 50;

// Fills the rows' VIN and name from the customer table (the inter-company
// prefix's for a receipt between companies), the customers of each table
// read together: a table opened and a seek for each row were several round
// trips on a server.
void describe(db::Session& session, const ReceiptJournalRequest& request,
              std::vector<ReceiptJournalRow>& rows, const std::vector<bool>& interCompany) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    // Rows are split by their inter-company flag, because each group may need a different customer
    // table. With an empty prefix both passes read the home table.
    for (const bool other : {false, true}) {
        const std::string prefix =
            other && !request.interCompanyPrefix.empty() ? request.interCompanyPrefix : "";
        // Keeps the row index behind each key, since results come back in key order. With flags
        // false, true, false the first pass has at = {0, 2}, so found[1] belongs to row 2.
        std::vector<size_t> at;
        std::vector<Value> keys;
        for (size_t i = 0; i < rows.size(); ++i)
            if (interCompany[i] == other) {
                at.push_back(i);
                // The key joins company and account by position, so each part is padded to its
                // full width.
                keys.push_back(Value::character(padded(request.company, kCompanyWidth) +
                                                padded(rows[i].customer, kAccountWidth)));
            }
        // A group without rows must not open its table; this also makes an empty journal harmless
        // here.
        if (at.empty()) continue;
        db::Cursor& customers = session.use(prefix + "cu001", "receiptjournalcu");
        customers.setOrder("CU001E");
        const std::vector<db::Cursor::KeyedRow> found =
            customers.seekEach(keys, {"cu101", "cu1d9", "cu102", "cu103", "cu104", "cu105"});
        // The second pass opens its table under the same alias, so the first is closed here; the
        // values needed are already held in found.
        session.close("receiptjournalcu");
        for (size_t n = 0; n < at.size(); ++n) {
            ReceiptJournalRow& row = rows[at[n]];
            // Record number 0 means no customer was found: the customer number stands in for the
            // VIN and the name stays empty.
            if (found[n].recno == 0) {
                row.vin = row.customer;
                continue;
            }
            const std::vector<Value>& c = found[n].values;
            row.vin = trimmed(c[0].asString());
            if (row.vin.empty()) row.vin = std::string(utf8::trimRight(c[1].asString()));
            row.name = receiptCustomerName(c[2].asString(), c[3].asString(),
                                           c[4].asString(), c[5].asString());
        }
    }
}

}  // namespace

// Trims all four parts first, so blank-filled fields count as empty. "ANN", "B", "LEE" and "ACME"
// give "ANN B LEE [ACME]"; with only "ACME" filled the result is "ACME" without brackets.
std::string receiptCustomerName(const std::string& first, const std::string& initial,
                                const std::string& last, const std::string& company) {
    const std::string f = trimmed(first), i = trimmed(initial), l = trimmed(last),
                      c = trimmed(company);
    if (!c.empty() && f.empty() && i.empty() && l.empty()) return c;
    // The outer trim drops the joining blank when the first name or the initial is missing.
    std::string name = trimmed(f + " " + i);
    name += " " + l;
    if (!c.empty()) name += " [" + c + "]";
    return name;
}

std::optional<ReceiptJournal> receiptJournal(db::Session& session,
                                             const ReceiptJournalRequest& request) {
    ReceiptJournal journal;
    // One date alone does not make a range; the history form then returns nothing.
    const bool range = !request.start.isEmpty() && !request.end.isEmpty();
    const std::string company = detail::trimmedRight(request.company);
    std::vector<bool> interCompany;  // by row: the customer is the other company's
    std::vector<std::string> written;  // by row: the name the receipt was written to
    if (request.history) {
        if (!range) return std::nullopt;
        // Open items are read before history, and that order survives among rows with equal
        // payment text because the sort is stable.
        for (const bool history : {false, true}) {
            db::Session::SettingsGuard guard(session);
            session.setDeleted(true);
            detail::ScopedTable lines(session, lineTable(history));
            for (lines->goTop(); !lines->eof(); lines->skip()) {
                const ReceivableLine l = detail::readLine(*lines, history);
                // Both end dates are included: a line dated on the start or the end day is kept.
                if (l.company != company || l.type != "REC" || l.date < request.start ||
                    l.date > request.end)
                    continue;
                ReceiptJournalRow row;
                row.customer = l.account;
                row.date = l.date;
                // Receipt lines carry the opposite sign to the journal, so a line of -150.00 is
                // listed as 150.00.
                row.amount = -l.amount;
                row.currency = l.currency;
                row.payment = l.payment;
                journal.rows.push_back(std::move(row));
                interCompany.push_back(l.interCompany);
            }
        }
    } else {
        // The bound must be taken before the scan and is kept in the journal, so the caller knows
        // how far this print reached.
        journal.bound = ledger::documentBound(session, "ar004");
        for (const DepositRow& r :
             unpostedReceipts(session, company, 1, journal.bound, request.start, request.end)) {
            ReceiptJournalRow row;
            row.customer = r.account;
            row.date = r.date;
            row.amount = r.amount;
            row.currency = r.currency;
            row.payment = r.payment;
            journal.rows.push_back(std::move(row));
            interCompany.push_back(r.interCompany);
            // Pushed for each row, even when blank, so that written[i] keeps matching rows[i].
            written.push_back(trimmed(r.name));
        }
    }
    describe(session, request, journal.rows, interCompany);
    // Runs after the customer lookup, which would otherwise overwrite these names. A non-blank
    // written name wins over the customer table; in the history form the list is empty and the
    // loop does nothing.
    for (size_t i = 0; i < written.size(); ++i)
        if (!written[i].empty()) journal.rows[i].name = written[i];
    if (journal.rows.empty()) return std::nullopt;
    for (ReceiptJournalRow& row : journal.rows)
        row.name = std::string(utf8::leftChars(row.name, kNameWidth));
    // Must stay after every step that uses the parallel lists, as they are not reordered with the
    // rows. Payments compare as text, so "1000" sorts before "999".
    std::stable_sort(journal.rows.begin(), journal.rows.end(),
                     [](const ReceiptJournalRow& a, const ReceiptJournalRow& b) {
                         return a.payment < b.payment;
                     });
    return journal;
}

void buildReceiptJournalCursors(db::Session& session, const ReceiptJournal& journal,
                                const std::string& dealerName, const std::string& address,
                                Date start, Date end) {
    using F = db::FieldDecl;
    // Cuts text to its column's width, counted in characters and not bytes, so a multi-byte
    // character is not split.
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
    // Cursors left from an earlier print are closed first, so both names are free for the new
    // ones.
    for (const char* alias : {"header1", "Receipts"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& head = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120)}));
    head.append({{"rpt100", text("RECEIPT JOURNAL", 60)},
                 {"rpt101", text(dealerName, 45)},
                 {"rpt102", text(address, 120)},
                 {"rpt103", text(invoiceJournalRange(session, start, end), 120)}});
    db::Cursor& rows = session.createCursor(
        "Receipts", db::TableDecl("Receipts", {F::character("vin", 17), F::character("ar401", 17),
                                               F::date("ar402"), F::numeric("ar403", 10, 2),
                                               F::character("ar404", 3), F::character("ar405", 10),
                                               F::character("cname", 50)}));
    for (const ReceiptJournalRow& r : journal.rows)
        rows.append({{"vin", text(r.vin, 17)},
                     {"ar401", text(r.customer, 17)},
                     {"ar402", Value::date(r.date)},
                     {"ar403", Value::numeric(r.amount)},
                     {"ar404", text(r.currency, 3)},
                     {"ar405", text(r.payment, 10)},
                     {"cname", text(r.name, 50)}});
    // Appending leaves the cursor at the end; the reader should start from the first row.
    rows.goTop();
}

}  // namespace torq::receivables
