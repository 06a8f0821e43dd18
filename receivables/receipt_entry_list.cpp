// The receipt entry's customer list and open-item list with its ageing.
#include "receivables/receipt_entry_list.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include <QString>

#include "customers/lookup_rows.h"
#include "ledger/bank_items.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

namespace {

// `run` with exact comparison, so that company "ABC" is no beginning of
// "ABCD"; the seeks of the list's look-ups keep the session's setting.
db::Cursor& exactly(db::Session& session, const std::function<db::Cursor&()>& run) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    return run();
}

// The accounts whose first open line (in key order) has the inter-company
// flag. Only accounts holding a flagged line are looked at.
std::vector<std::string> interCompanyAccounts(db::Session& session, const std::string& c) {
    db::Query q(session);
    q.from("ar001", "l")
        .select("l.ar101", "ccode")
        .where("l.ar100", db::CompareOp::Equal, Value::character(detail::padded(c, kCompanyWidth)))
        .where("l.ar116", db::CompareOp::Equal, Value::logical(true))
        .distinct()
        .orderBy("ccode");
    static std::atomic<long long> next{0};
    const std::string alias = "receipt_ic_" + std::to_string(++next);
    std::vector<std::string> flagged;
    {
        db::Cursor& r = exactly(session, [&]() -> db::Cursor& { return q.into(alias); });
        for (r.goTop(); !r.eof(); r.skip()) flagged.push_back(r.text("ccode"));
        session.close(alias);
    }
    std::vector<std::string> accounts;
    if (flagged.empty()) return accounts;
    detail::ScopedTable t(session, "ar001", "AR001A");
    for (const std::string& account : flagged) {
        if (!t->seek(detail::padded(c, kCompanyWidth) + detail::padded(account, kAccountWidth)))
            continue;
        if (detail::readLine(*t, false).interCompany) accounts.push_back(account);
    }
    return accounts;
}

}  // namespace

std::string receipt_customer_name(db::Session& session, std::string_view company,
                                  std::string_view account, std::string_view interCompanyPrefix,
                                  bool* found) {
    const std::string c = detail::checkedCompany(company);
    detail::ScopedTable cu(session, std::string(interCompanyPrefix) + "cu001", "CU001E");
    const bool there = cu->seek(detail::padded(c, kCompanyWidth) +
                                detail::padded(detail::trimmedRight(account), kAccountWidth));
    if (found) *found = there;
    return there ? customers::customerName(*cu) : std::string();
}

std::vector<ReceiptCustomerRow> receipt_customers(db::Session& session, std::string_view company,
                                                  std::string_view interCompanyPrefix) {
    const std::string c = detail::checkedCompany(company);
    const std::string prefix = detail::trimmed(interCompanyPrefix);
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
    const std::vector<std::string> away =
        prefix.empty() ? std::vector<std::string>() : interCompanyAccounts(session, c);
    std::vector<ReceiptCustomerRow> rows;
    db::Cursor& r = exactly(session, [&]() -> db::Cursor& { return q.into(alias); });
    for (r.goTop(); !r.eof(); r.skip()) {
        const std::string code = r.text("ccode");
        // One row per account even when its customer record is doubled.
        if (!rows.empty() && rows.back().ccode == code) continue;
        if (std::binary_search(away.begin(), away.end(), code)) continue;
        rows.push_back({customers::customerName(r), code, ""});
    }
    session.close(alias);
    if (!away.empty()) {
        for (const std::string& account : away) {
            bool found = false;
            const std::string name = receipt_customer_name(session, c, account, prefix, &found);
            if (found) rows.push_back({name, account, "X"});
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.ccode < b.ccode; });
    }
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

namespace {

// The smallest key above every key that begins with `key` (its last
// character raised by one), when that stays a plain printable character.
std::optional<std::string> keyAbove(std::string key) {
    if (key.empty()) return std::nullopt;
    const unsigned char last = static_cast<unsigned char>(key.back());
    if (last < 0x20 || last >= 0x7e) return std::nullopt;
    key.back() = static_cast<char>(last + 1);
    return key;
}

// Reads the accounts of the company's open items in account order, one
// seek per account. Accounts looked up at home are found by walking the
// open items and the customer master together, each seeking on to the
// other's next account: a run of accounts without a record, or of customers
// without open items, costs one seek, whichever the company has most of.
class AccountReader {
  public:
    AccountReader(db::Session& session, const std::string& company, std::string_view prefix)
        : session_(session),
          company_(company),
          prefix_(detail::trimmed(prefix)),
          key_(detail::padded(company, kCompanyWidth)),
          lines_(session, "ar001", "AR001A"),
          cu001_(session, "cu001", "CU001E") {
        session.setDeleted(true);
        session.setNear(true);
    }

    db::Cursor& lines() { return *lines_; }
    const std::string& companyKey() const { return key_; }
    bool inCompany() const { return !lines_->eof() && lines_->padded("ar100") == key_; }
    bool interCompany() const { return !prefix_.empty(); }

    // Seeks the first line of the first account above `account`.
    void seekAbove(const std::string& account) {
        const std::string at = key_ + detail::padded(account, kAccountWidth);
        if (const std::optional<std::string> above = keyAbove(at)) {
            lines_->seek(*above);
            return;
        }
        lines_->seek(at);
        while (inCompany() && lines_->text("ar101") == account) lines_->skip(1);
    }

    // The row of the account whose first line the cursor stands on, or
    // nullopt when its customer master holds no record of it.
    std::optional<ReceiptCustomerRow> row() {
        const std::string account = lines_->text("ar101");
        if (!prefix_.empty() && detail::readLine(*lines_, false).interCompany) {
            bool found = false;
            const std::string name =
                receipt_customer_name(session_, company_, account, prefix_, &found);
            if (!found) return std::nullopt;
            return ReceiptCustomerRow{name, account, "X"};
        }
        db::Cursor& cu = *cu001_;
        if (!cu.seek(key_ + lines_->padded("ar101")) || cu.text("cu1d9") != account)
            return std::nullopt;
        return ReceiptCustomerRow{customers::customerName(cu), account, ""};
    }

    // From the line the cursor stands on, on to a line of the first account
    // at or above its own that has a customer record at home; false (the
    // cursor anywhere) when none is left.
    bool onToCustomer() {
        db::Cursor& cu = *cu001_;
        while (inCompany()) {
            const std::string account = lines_->text("ar101");
            cu.seek(key_ + detail::padded(account, kAccountWidth));
            if (cu.eof() || cu.padded("cu100") != key_) return false;
            const std::string customer = cu.text("cu1d9");
            if (customer == account) return true;
            lines_->seek(key_ + detail::padded(customer, kAccountWidth));
        }
        return false;
    }

    // The same back: on to a line of the last account at or below the
    // line's own that has a customer record at home.
    bool backToCustomer() {
        if (!cuBack_) {
            cuBack_ = std::make_unique<detail::ScopedTable>(session_, "cu001", "CU001E");
            (*cuBack_)->setOrder("CU001E", true);
        }
        db::Cursor& cu = **cuBack_;
        while (!lines_->bof() && inCompany()) {
            const std::string account = lines_->text("ar101");
            cu.seek(key_ + detail::padded(account, kAccountWidth));
            if (cu.eof() || cu.padded("cu100") != key_) return false;
            const std::string customer = cu.text("cu1d9");
            if (customer == account) return true;
            // The last line at or below the customer's account.
            lines_->seek(key_ + detail::padded(customer, kAccountWidth));
            if (inCompany() && lines_->text("ar101") == customer) continue;
            if (lines_->eof())
                lines_->goBottom();
            else
                lines_->skip(-1);
        }
        return false;
    }

  private:
    db::Session& session_;
    std::string company_, prefix_, key_;
    detail::ScopedTable lines_, cu001_;
    std::unique_ptr<detail::ScopedTable> cuBack_;
};

}  // namespace

std::vector<ReceiptCustomerRow> receipt_customers_after(db::Session& session,
                                                        std::string_view company,
                                                        const std::optional<std::string>& after,
                                                        int n,
                                                        std::string_view interCompanyPrefix) {
    const std::string c = detail::checkedCompany(company);
    std::vector<ReceiptCustomerRow> rows;
    if (n <= 0) return rows;
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    {
        db::Session::SettingsGuard guard(session);
        AccountReader reader(session, c, interCompanyPrefix);
        if (after)
            reader.seekAbove(*after);
        else
            reader.lines().seek(reader.companyKey());
        while (reader.inCompany() && int(rows.size()) < n) {
            if (!reader.interCompany() && !reader.onToCustomer()) break;
            const std::string account = reader.lines().text("ar101");
            if (std::optional<ReceiptCustomerRow> row = reader.row()) rows.push_back(*row);
            reader.seekAbove(account);
        }
    }
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    return rows;
}

std::vector<ReceiptCustomerRow> receipt_customers_before(db::Session& session,
                                                         std::string_view company,
                                                         const std::optional<std::string>& before,
                                                         int n,
                                                         std::string_view interCompanyPrefix) {
    const std::string c = detail::checkedCompany(company);
    std::vector<ReceiptCustomerRow> rows;
    if (n <= 0) return rows;
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    {
        db::Session::SettingsGuard guard(session);
        AccountReader reader(session, c, interCompanyPrefix);
        db::Cursor& lines = reader.lines();
        // The line just before the first one at or above the place.
        const std::optional<std::string> at =
            before ? std::optional<std::string>(reader.companyKey() +
                                                detail::padded(*before, kAccountWidth))
                   : keyAbove(reader.companyKey());
        if (at) {
            lines.seek(*at);
        } else if (lines.seek(reader.companyKey())) {
            // A company code ending in a character that cannot be raised:
            // walk past the company's last line.
            while (reader.inCompany()) lines.skip(1);
        }
        if (lines.eof())
            lines.goBottom();
        else
            lines.skip(-1);
        while (!lines.bof() && !lines.eof() && reader.inCompany() && int(rows.size()) < n) {
            if (!reader.interCompany() && !reader.backToCustomer()) break;
            // From the account's last line to its first, then the account before.
            lines.seek(reader.companyKey() + lines.padded("ar101"));
            if (std::optional<ReceiptCustomerRow> row = reader.row()) rows.push_back(*row);
            lines.skip(-1);
        }
    }
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    return rows;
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

namespace {

struct ChartAccount {
    std::string account;
    std::string description;
    std::string type;  // gl103, in capitals
};

// The company's chart of accounts in account order, deleted rows left out.
std::vector<ChartAccount> chartOf(db::Session& session, const std::string& company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedTable t(session, "gl001", "GL001A");
    std::vector<ChartAccount> chart;
    const std::string key = detail::padded(company, kCompanyWidth);
    for (t->seek(key); !t->eof() && t->padded("gl100") == key; t->skip())
        chart.push_back({detail::trimmedRight(t->text("gl101")), detail::trimmedRight(t->text("gl102")),
                         QString::fromStdString(t->text("gl103")).toUpper().toStdString()});
    return chart;
}

// Accounts of the company's chart found by key, deleted rows left out: the
// first row of the account in GL001A order, as a walk of the whole chart
// finds it.
class ChartByKey {
  public:
    ChartByKey(db::Session& session, const std::string& company)
        : session_(session),
          key_(detail::padded(company, kCompanyWidth)),
          table_(session, "gl001", "GL001A"),
          width_(size_t(table_->structure().fields[size_t(table_->fieldIndex("gl101"))].width)) {}

    std::optional<AccountChoice> find(const std::string& account) {
        if (account.size() > width_) return std::nullopt;
        db::Session::SettingsGuard guard(session_);
        session_.setDeleted(true);
        session_.setExact(true);
        if (!table_->seek(key_ + detail::padded(account, width_))) return std::nullopt;
        if (detail::trimmedRight(table_->text("gl101")) != account) return std::nullopt;
        return AccountChoice{account, detail::trimmedRight(table_->text("gl102"))};
    }

  private:
    db::Session& session_;
    std::string key_;
    detail::ScopedTable table_;
    size_t width_;
};

bool listed(const std::vector<AccountChoice>& choices, const std::string& account) {
    return std::any_of(choices.begin(), choices.end(),
                       [&](const AccountChoice& c) { return c.account == account; });
}

}  // namespace

std::vector<AccountChoice> receipt_bank_choices(db::Session& session, std::string_view company) {
    return ledger::bankAccountChoices(session, detail::checkedCompany(company));
}

std::vector<AccountChoice> receipt_receivable_choices(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view dealerType,
                                                      bool plusExpense, bool plusIncome) {
    const std::string c = detail::checkedCompany(company);
    std::vector<AccountChoice> out{{"", ""}};
    // The whole chart only for the lists that walk it.
    const bool nv = detail::trimmed(dealerType) == "NV";
    const std::vector<ChartAccount> chart =
        nv || plusExpense || plusIncome ? chartOf(session, c) : std::vector<ChartAccount>();
    const auto holds = [](const ChartAccount& a, const char* word) {
        return a.type.find(word) != std::string::npos;
    };
    const auto plus = [&](const ChartAccount& a) {
        return (plusExpense && holds(a, "EXPENSE")) || (plusIncome && holds(a, "INCOME"));
    };
    if (nv) {
        for (const ChartAccount& a : chart)
            if (holds(a, "ASSETS") || holds(a, "LIABILITIES") || plus(a))
                out.push_back({a.account, a.description});
        return out;
    }
    if (const auto record = ledger::readIntegrationRecord(session, c)) {
        ChartByKey byKey(session, c);
        for (const char* f : {"gl505", "gl508", "gl528", "gl529", "gl549", "gl550", "gl575",
                              "gl5b0", "gl5f5", "gl5f6"}) {
            const std::string account = detail::trimmedRight(record->account(f));
            if (account.empty() || listed(out, account)) continue;
            if (const std::optional<AccountChoice> a = byKey.find(account)) out.push_back(*a);
        }
    }
    for (const auto& [on, word] : {std::pair{plusExpense, "EXPENSE"}, {plusIncome, "INCOME"}})
        for (const ChartAccount& a : chart)
            if (on && holds(a, word) && !listed(out, a.account))
                out.push_back({a.account, a.description});
    return out;
}

std::optional<AccountChoice> receipt_receivable_choice(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view dealerType,
                                                       bool plusExpense, bool plusIncome,
                                                       std::string_view account) {
    const std::string c = detail::checkedCompany(company);
    const std::string wanted(account);
    if (wanted.empty()) return std::nullopt;
    if (detail::trimmed(dealerType) != "NV" || plusExpense || plusIncome) {
        for (const AccountChoice& a :
             receipt_receivable_choices(session, c, dealerType, plusExpense, plusIncome))
            if (a.account == wanted) return a;
        return std::nullopt;
    }
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(true);
    detail::ScopedTable t(session, "gl001", "GL001A");
    const size_t width = size_t(t->structure().fields[size_t(t->fieldIndex("gl101"))].width);
    if (utf8::charCount(wanted) > width) return std::nullopt;
    const std::string key = detail::padded(c, kCompanyWidth) + detail::padded(wanted, width);
    if (!t->seek(key)) return std::nullopt;
    for (; !t->eof() && t->padded("gl100") + t->padded("gl101") == key; t->skip()) {
        const std::string type = QString::fromStdString(t->text("gl103")).toUpper().toStdString();
        if (type.find("ASSETS") != std::string::npos ||
            type.find("LIABILITIES") != std::string::npos)
            return AccountChoice{wanted, detail::trimmedRight(t->text("gl102"))};
    }
    return std::nullopt;
}

Decimal amountToApply(const Decimal& amount, const std::vector<ReceiptItem>& items) {
    Decimal rest = amount;
    for (const ReceiptItem& i : items)
        if (i.ticked) rest = rest - i.applied;
    return rest;
}

}  // namespace torq::receivables
