// The invoice journal print's rows and its work cursors.
#include "receivables/invoice_journal.h"

#include <algorithm>

#include "ledger/journal_host.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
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

constexpr const char* kJournalCounter = "017";
constexpr size_t kNameWidth = 50;
constexpr size_t kReferenceWidth = 100;

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

void describe(db::Cursor& customers, InvoiceJournalRow& r) {
    if (!customers.seek(padded(r.row.company, kCompanyWidth) +
                        padded(r.row.customer, kAccountWidth))) {
        r.vin = r.row.customer;
        return;
    }
    r.vin = trimmed(customers.text("cu101"));
    if (r.vin.empty()) r.vin = trimmed(customers.text("cu1d9"));
    r.cname = cut(receiptCustomerName(customers.text("cu102"), customers.text("cu103"),
                                      customers.text("cu104"), customers.text("cu105")),
                  kNameWidth);
}

// Gives the listed rows stored without currency the company's country, in
// one write; a row another user filled meanwhile keeps its currency.
void fillCurrencies(db::Session& session, const std::vector<long long>& recnos,
                    const std::string& country) {
    if (recnos.empty()) return;
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "ar003");
    {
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
    std::string text;
    std::optional<ReceivableLine> line =
        document_line(session, row.company, row.customer, row.document);
    if (!line)
        for (const ReceivableLine& l :
             document_lines(session, row.company, row.customer, row.document, true))
            if (l.line == lineNumberText(0)) {
                line = l;
                break;
            }
    if (line) {
        text = trimmed(line->reference);
        const std::string remarks = trimmed(line->remarks);
        if (!remarks.empty()) text += " - " + remarks;
    }
    const std::string notes = trimmed(row.billing);
    if (!notes.empty()) text += (text.empty() ? "" : " - ") + notes;
    return cut(text, kReferenceWidth);
}

std::optional<InvoiceJournal> invoiceJournal(db::Session& session,
                                             const InvoiceJournalRequest& request) {
    InvoiceJournal journal;
    const bool range = !request.start.isEmpty() && !request.end.isEmpty();
    if (request.history && !range) return std::nullopt;
    journal.journalNumber = shell::nextCounterNumber(session, request.company, kJournalCounter);
    journal.bound = ledger::documentBound(session, "ar003");
    const std::string company = detail::trimmedRight(request.company);
    std::vector<long long> listed;
    {
        ScopedTable ar003(session, "ar003");
        for (ar003->goTop(); !ar003->eof() && ar003->recno() <= journal.bound; ar003->skip()) {
            if (ar003->text("ar300") != company || !ar003->text("ar323").empty()) continue;
            const Date date = ar003->date("ar303");
            if (range && (date < request.start || date > request.end)) continue;
            if (!request.history && !ar003->text("ar322").empty()) continue;
            listed.push_back(ar003->recno());
        }
    }
    if (listed.empty()) return std::nullopt;
    std::vector<long long> blank;
    for (RegisterRow& row : register_rows_at(session, listed)) {
        InvoiceJournalRow r;
        r.row = std::move(row);
        if (trimmed(r.row.currency).empty()) {
            blank.push_back(r.row.recno);
            r.row.currency = trimmed(request.country);
        }
        journal.rows.push_back(std::move(r));
    }
    fillCurrencies(session, blank, trimmed(request.country));
    {
        ScopedTable customers(session, "cu001", "CU001E");
        for (InvoiceJournalRow& r : journal.rows) describe(*customers, r);
    }
    for (InvoiceJournalRow& r : journal.rows)
        r.refnodescription = invoiceReferenceText(session, r.row);
    std::stable_sort(journal.rows.begin(), journal.rows.end(),
                     [](const InvoiceJournalRow& a, const InvoiceJournalRow& b) {
                         return a.row.currency < b.row.currency;
                     });
    return journal;
}

std::string invoiceJournalRange(db::Session& session, Date start, Date end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return "Between " + dtoc(start, settings) + " AND " + dtoc(end, settings);
}

void buildInvoiceJournalCursors(db::Session& session, const InvoiceJournal& journal,
                                const InvoiceJournalHeader& header, Date start, Date end) {
    using F = db::FieldDecl;
    const auto text = [](std::string_view t, size_t width) {
        return Value::character(cut(t, width));
    };
    const auto money = [](const Decimal& d) { return Value::numeric(d); };
    const std::string range = invoiceJournalRange(session, start, end);
    for (const char* alias : {"header1", "Journal"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& head = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120),
                                  F::numeric("rpt104", 7, 0)}));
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
        for (int i = 0; i < 5; ++i) {
            values.push_back(
                {"ar3" + std::to_string(12 + 2 * i), text(r.distributionAccounts[i], 8)});
            values.push_back({"ar3" + std::to_string(13 + 2 * i), money(r.distributionAmounts[i])});
        }
        rows.append(values);
    }
    rows.goTop();
}

}  // namespace torq::receivables
