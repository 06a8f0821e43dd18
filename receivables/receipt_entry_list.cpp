// The receipt entry's customer list and open-item list with its ageing.
#include "receivables/receipt_entry_list.h"

#include <algorithm>
#include <atomic>
#include <map>

#include <QString>

#include "customers/lookup_rows.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

std::vector<ReceiptCustomerRow> receipt_customers(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    db::Query q(session);
    q.from("ar001", "l")
        .join(db::JoinKind::Inner, "cu001", "c", "c.cu100 == l.ar100 .AND. c.cu1d9 == l.ar101")
        .select("l.ar101", "ccode")
        .select("c.cu102", "cu102")
        .select("c.cu103", "cu103")
        .select("c.cu104", "cu104")
        .select("c.cu105", "cu105")
        .where("l.ar100", db::CompareOp::Equal, Value::character(detail::padded(c, kCompanyWidth)))
        .distinct()
        .orderBy("ccode");
    static std::atomic<long long> next{0};
    const std::string alias = "receipt_customers_" + std::to_string(++next);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    std::vector<ReceiptCustomerRow> rows;
    db::Cursor& r = q.into(alias);
    for (r.goTop(); !r.eof(); r.skip()) {
        const std::string code = r.text("ccode");
        // One row per account even when its customer record is doubled.
        if (!rows.empty() && rows.back().ccode == code) continue;
        rows.push_back({customers::customerName(r), code});
    }
    session.close(alias);
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    return rows;
}

std::string shownReference(const ReceivableLine& first, bool option94, bool option196) {
    const std::string note = detail::trimmedRight(first.reference);
    if (option94) return first.document;
    if (option196) return note;
    if (note.size() == 8 && note.back() == '*') return note;
    if (!detail::trimmed(first.remarks).empty()) return detail::trimmedRight(first.remarks);
    if (!detail::trimmed(note).empty()) return note;
    return detail::trimmed(first.type) == "O/A" ? std::string() : first.document;
}

OpenItemList receipt_open_items(db::Session& session, const OpenItemQuery& query) {
    const std::string c = detail::checkedCompany(query.company);
    const std::string chosen = detail::trimmedRight(query.account);
    std::vector<std::string> accounts = {chosen};
    const bool byName =
        chosen == "[OTHER]" && (query.everyName || !detail::trimmed(query.name).empty());
    if (byName) {
        const QString wanted = QString::fromStdString(detail::trimmed(query.name)).toUpper();
        detail::ScopedTable cu(session, "cu001", "CU001E");
        for (cu->seek(detail::padded(c, kCompanyWidth)); !cu->eof() && cu->text("cu100") == c;
             cu->skip()) {
            bool match = query.everyName;
            for (const char* f : {"cu102", "cu104", "cu105"})
                match = match || (!wanted.isEmpty() &&
                                  QString::fromStdString(cu->text(f)).toUpper().contains(wanted));
            if (match) accounts.push_back(cu->text("cu1d9"));
        }
    } else {
        for (const std::string& p : query.include) accounts.push_back(p);
    }
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());

    OpenItemList list;
    // Each document's earliest date and balance, for the ageing.
    std::vector<std::pair<Date, Decimal>> ageing;
    const auto aged = [&](const std::string& account) { return !byName || account == chosen; };
    detail::ScopedTable t(session, "ar001", "AR001A");
    for (const std::string& account : accounts) {
        const std::string key =
            detail::padded(c, kCompanyWidth) + detail::padded(account, kAccountWidth);
        OpenItemRow* row = nullptr;
        Date earliest;
        for (t->seek(key); !t->eof(); t->skip()) {
            const ReceivableLine l = detail::readLine(*t, false);
            if (l.company != c || l.account != account) break;
            if (!row || row->item.document != l.document) {
                if (row && aged(account)) ageing.emplace_back(earliest, row->balance);
                OpenItemRow r;
                r.item.document = l.document;
                r.item.type = l.type;
                r.item.date = l.date;
                r.item.reference = shownReference(l, query.option94, query.option196);
                r.item.currency = l.currency;
                r.item.payment = l.payment;
                r.item.account = l.account;
                r.item.receivableAccount = l.receivableAccount;
                r.credit = !isDebitLine(l.type, l.amount);
                list.rows.push_back(std::move(r));
                row = &list.rows.back();
                earliest = l.date;
            }
            row->balance = row->balance + l.amount;
            if (!l.date.isEmpty() && (earliest.isEmpty() || l.date < earliest)) earliest = l.date;
        }
        if (row && aged(account)) ageing.emplace_back(earliest, row->balance);
    }
    for (OpenItemRow& r : list.rows) r.shown = r.credit ? -r.balance : r.balance;
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [](const OpenItemRow& a, const OpenItemRow& b) {
                         if (a.item.reference != b.item.reference)
                             return a.item.reference < b.item.reference;
                         return a.item.date < b.item.date;
                     });
    for (const auto& [date, balance] : ageing)
        list.ageing.add(balance, query.today, date, {true, true, true, true});
    return list;
}

std::string open_document_account(db::Session& session, std::string_view company,
                                  std::string_view document) {
    const std::string c = detail::checkedCompany(company);
    const std::string d = detail::checkedDocument(document);
    detail::ScopedTable t(session, "ar001", "AR001B");
    std::string found;
    // AR001B is company + document; the first in key order is wanted.
    for (t->seek(detail::padded(c, kCompanyWidth) + detail::padded(d, kDocumentWidth)); !t->eof();
         t->skip()) {
        const ReceivableLine l = detail::readLine(*t, false);
        if (l.company != c || l.document != d) break;
        if (found.empty() || l.account < found) found = l.account;
    }
    return found;
}

namespace {

std::string settingKey(const std::string& company, std::string_view key) {
    return detail::padded(company, kCompanyWidth) + std::string(key);
}

}  // namespace

std::string remembered_account(db::Session& session, std::string_view company,
                               std::string_view key) {
    const std::string c = detail::checkedCompany(company);
    detail::ScopedTable t(session, "de000", "DEINDEX");
    if (!t->seek(settingKey(c, key))) return {};
    return detail::trimmedRight(t->padded("dedata").substr(0, kGlAccountWidth));
}

bool remember_account(db::Session& session, std::string_view company, std::string_view key,
                      std::string_view account) {
    const std::string c = detail::checkedCompany(company);
    detail::checkWidth(account, kGlAccountWidth, "account");
    db::Session::Transaction unit(session);
    detail::ScopedTable t(session, "de000", "DEINDEX");
    if (!t->seek(settingKey(c, key))) return false;
    t->replace("dedata", Value::character(std::string(account)));
    unit.commit();
    return true;
}

std::string common_cash_account(db::Session& session, std::string_view company) {
    const auto record = ledger::readIntegrationRecord(session, company);
    if (!record) return {};
    const std::string first = record->account("gl576");
    if (detail::trimmed(first).empty()) return {};
    for (const char* f : {"gl577", "gl578", "gl579", "gl580", "gl581", "gl582"})
        if (record->account(f) != first) return {};
    return first;
}

Decimal amountToApply(const Decimal& amount, const std::vector<ReceiptItem>& items) {
    Decimal rest = amount;
    for (const ReceiptItem& i : items)
        if (i.ticked) rest = rest - i.applied;
    return rest;
}

}  // namespace torq::receivables
