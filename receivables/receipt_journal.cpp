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

constexpr size_t kNameWidth = 50;

// Fills the row's VIN and name from the customer table.
void describe(db::Session& session, const ReceiptJournalRequest& request, bool interCompany,
              ReceiptJournalRow& row) {
    const std::string prefix =
        interCompany && !request.interCompanyPrefix.empty() ? request.interCompanyPrefix : "";
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& customers = session.use(prefix + "cu001", "receiptjournalcu");
    customers.setOrder("CU001E");
    const bool found = customers.seek(padded(request.company, kCompanyWidth) +
                                      padded(row.customer, kAccountWidth));
    if (found) {
        row.vin = trimmed(customers.text("cu101"));
        if (row.vin.empty()) row.vin = customers.text("cu1d9");
        row.name = receiptCustomerName(customers.text("cu102"), customers.text("cu103"),
                                       customers.text("cu104"), customers.text("cu105"));
    } else {
        row.vin = row.customer;
    }
    session.close("receiptjournalcu");
}

}  // namespace

std::string receiptCustomerName(const std::string& first, const std::string& initial,
                                const std::string& last, const std::string& company) {
    const std::string f = trimmed(first), i = trimmed(initial), l = trimmed(last),
                      c = trimmed(company);
    if (!c.empty() && f.empty() && i.empty() && l.empty()) return c;
    std::string name = trimmed(f + " " + i);
    name += " " + l;
    if (!c.empty()) name += " [" + c + "]";
    return name;
}

std::optional<ReceiptJournal> receiptJournal(db::Session& session,
                                             const ReceiptJournalRequest& request) {
    ReceiptJournal journal;
    const bool range = !request.start.isEmpty() && !request.end.isEmpty();
    const std::string company = detail::trimmedRight(request.company);
    if (request.history) {
        if (!range) return std::nullopt;
        for (const bool history : {false, true}) {
            db::Session::SettingsGuard guard(session);
            session.setDeleted(true);
            detail::ScopedTable lines(session, lineTable(history));
            for (lines->goTop(); !lines->eof(); lines->skip()) {
                const ReceivableLine l = detail::readLine(*lines, history);
                if (l.company != company || l.type != "REC" || l.date < request.start ||
                    l.date > request.end)
                    continue;
                ReceiptJournalRow row;
                row.customer = l.account;
                row.date = l.date;
                row.amount = -l.amount;
                row.currency = l.currency;
                row.payment = l.payment;
                describe(session, request, l.interCompany, row);
                journal.rows.push_back(std::move(row));
            }
        }
    } else {
        journal.bound = ledger::documentBound(session, "ar004");
        for (const DepositRow& r :
             unpostedReceipts(session, company, 1, journal.bound, request.start, request.end)) {
            ReceiptJournalRow row;
            row.customer = r.account;
            row.date = r.date;
            row.amount = r.amount;
            row.currency = r.currency;
            row.payment = r.payment;
            describe(session, request, r.interCompany, row);
            if (!trimmed(r.name).empty()) row.name = trimmed(r.name);
            journal.rows.push_back(std::move(row));
        }
    }
    if (journal.rows.empty()) return std::nullopt;
    for (ReceiptJournalRow& row : journal.rows)
        row.name = std::string(utf8::leftChars(row.name, kNameWidth));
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
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(std::string(utf8::leftChars(t, width)));
    };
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
    rows.goTop();
}

}  // namespace torq::receivables
