// The payment entry's readers: the pick list, the open documents with the
// memory and ageing, the panel and payee, the boxes, the date windows and
// the cheque-number test.
#include "payables/payment_entry.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/app_globals.h"
#include "ledger/integration_record.h"
#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_entry_list.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

// The smallest key above every key that begins with `key` (its last
// character raised by one) while that stays a plain printable character.
std::optional<std::string> keyAbove(std::string key) {
    // A key ending in "S0001" becomes one ending in "S0002". A code padded with blanks works as
    // well, its last blank becoming "!". An empty key, a last character of "~" or one outside
    // printable ASCII gives none, and the callers then have to walk the rows instead.
    if (key.empty()) return std::nullopt;
    const unsigned char last = static_cast<unsigned char>(key.back());
    if (last < 0x20 || last >= 0x7e) return std::nullopt;
    key.back() = static_cast<char>(last + 1);
    return key;
}

// Walks the suppliers of the company's open lines, one seek per supplier.
class SupplierReader {
  public:
    // Near seeking is switched on for the session because `seekAbove` aims at keys that seldom
    // exist and relies on landing on the next line in order. A seek may thus leave the cursor in
    // another company, which is why `inCompany` is tested before a line is used.
    SupplierReader(db::Session& session, const std::string& company)
        : key_(padded(company, kCompanyWidth)),
          lines_(session, "pa001", kOpenItemOrder),
          su001_(session, "su001", "SU001A") {
        session.setNear(true);
    }
    db::Cursor& lines() { return *lines_; }
    const std::string& companyKey() const { return key_; }
    bool inCompany() const { return !lines_->eof() && lines_->padded("pa100") == key_; }
    void seekFirst() { lines_->seek(key_); }
    void seekAbove(const std::string& supplier) {
        const std::string at = key_ + padded(supplier, kSupplierWidth);
        // One seek jumps over all lines of the supplier, however many there are. Where no higher
        // key can be formed, the cursor goes to the supplier's first line and steps until the code
        // changes.
        if (const auto above = keyAbove(at)) {
            lines_->seek(*above);
            return;
        }
        lines_->seek(at);
        while (inCompany() && lines_->text("pa101") == supplier) lines_->skip(1);
    }
    // The row of the supplier the cursor stands on; none without a record.
    std::optional<PaymentSupplierRow> row() {
        const std::string code = lines_->text("pa101");
        // The code is compared again after the seek, so a record that does not carry exactly this
        // code is not taken for the supplier's. The lines cursor does not move here, and the
        // callers' walks count on that.
        if (!su001_->seek(key_ + lines_->padded("pa101")) || su001_->text("su101") != code)
            return std::nullopt;
        return PaymentSupplierRow{su001_->text("su102"), code};
    }

  private:
    std::string key_;
    ScopedTable lines_, su001_;
};

// Types whose balance is shown with its sign turned: a "C/N" with a balance of -50.00 is shown as
// 50.00. The signed balance itself stays as it is for the ageing.
bool isShownPositive(const std::string& type) {
    return type == "C/N" || type == "O/A" || type == "REC";
}

// The upper limit holds for supervisors too; only the lower one differs. Both ends are included:
// on 30 June 2024 with `ahead` 30, an ordinary user may enter 1 May to 30 July 2024.
bool dateInWindow(Date date, Date today, std::string_view userId, int ahead) {
    if (date.isEmpty()) return true;
    if (date > today.addDays(ahead)) return false;
    if (framework::isSupervisor(QString::fromStdString(std::string(userId))))
        return date.year() >= 1980;
    return !(date < today.addDays(-60));
}

}  // namespace

std::vector<PaymentSupplierRow> payment_suppliers(db::Session& session, std::string_view company) {
    std::vector<PaymentSupplierRow> all;
    std::optional<std::string> after;
    for (;;) {
        std::vector<PaymentSupplierRow> some =
            payment_suppliers_after(session, company, after, 500);
        all.insert(all.end(), some.begin(), some.end());
        // A window that is not full means the end was reached. With 1200 suppliers the windows
        // hold 500, 500 and 200; with exactly 1000 a third, empty one ends the loop. The test also
        // keeps `back()` from being called on an empty window.
        if (some.size() < 500) return all;
        after = some.back().ccode;
    }
}

std::vector<PaymentSupplierRow> payment_suppliers_after(db::Session& session,
                                                        std::string_view company,
                                                        const std::optional<std::string>& after,
                                                        int n) {
    const std::string c = detail::checkedCompany(company);
    std::vector<PaymentSupplierRow> rows;
    if (n <= 0) return rows;
    SupplierReader reader(session, c);
    if (after)
        reader.seekAbove(*after);
    else
        reader.seekFirst();
    while (reader.inCompany() && int(rows.size()) < n) {
        // The code is copied before the cursor moves, as `seekAbove` needs it to leave this
        // supplier. A supplier without a master record is passed over and does not count towards
        // `n`.
        const std::string supplier = reader.lines().text("pa101");
        if (auto row = reader.row()) rows.push_back(*row);
        reader.seekAbove(supplier);
    }
    return rows;
}

std::vector<PaymentSupplierRow> payment_suppliers_before(db::Session& session,
                                                         std::string_view company,
                                                         const std::optional<std::string>& before,
                                                         int n) {
    const std::string c = detail::checkedCompany(company);
    std::vector<PaymentSupplierRow> rows;
    if (n <= 0) return rows;
    SupplierReader reader(session, c);
    db::Cursor& lines = reader.lines();
    // The cursor is first put just behind the wanted range: on the first line of `before`, or
    // without it on the first line after the company. One step back then stands on the last line
    // of the nearest supplier.
    const std::optional<std::string> at =
        before ? std::optional<std::string>(reader.companyKey() + padded(*before, kSupplierWidth))
               : keyAbove(reader.companyKey());
    if (at) {
        lines.seek(*at);
    } else if (lines.seek(reader.companyKey())) {
        while (reader.inCompany()) lines.skip(1);
    }
    // Nothing in the table follows the range, so its last line is the place to start from. Should
    // that line belong to another company, the loop below does not begin.
    if (lines.eof())
        lines.goBottom();
    else
        lines.skip(-1);
    // `bof` has to be tested because stepping back from the first line leaves no earlier supplier
    // to read, and the same one could otherwise be taken again.
    while (!lines.bof() && !lines.eof() && reader.inCompany() && int(rows.size()) < n) {
        // Goes from the supplier's last line to its first, so that the step back at the end of the
        // loop reaches the previous supplier in one move.
        lines.seek(reader.companyKey() + lines.padded("pa101"));
        if (auto row = reader.row()) rows.push_back(*row);
        lines.skip(-1);
    }
    return rows;
}

std::string shownCurrency(std::string_view code) {
    const std::string c = trimmed(code);
    if (c.empty()) return "    ";
    // "CAN" gives "CAN$" and a code of two letters, "US", gives " US$", so the column stays four
    // characters wide, as the blanks for a missing code are.
    return detail::rightAligned(c, 3) + "$";
}

// Works in passes that depend on their order: the lines are gathered into one row per document,
// the rows are aged, the memory is laid over them, and the sort comes last.
PaymentOpenItems payment_open_items(db::Session& session, std::string_view company,
                                    std::string_view supplier, Date today, bool restoreMemory) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    PaymentOpenItems out;
    // Runs parallel to `out.rows`, one date per row at the same index. The ageing reads it by that
    // index, so the rows must not be sorted or removed before then.
    std::vector<Date> earliest;
    {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        const std::string key = padded(c, kCompanyWidth) + padded(s, kSupplierWidth);
        PaymentItem* row = nullptr;
        for (items->seek(key);
             !items->eof() && items->padded("pa100") + items->padded("pa101") == key;
             items->skip()) {
            const PayableLine l = detail::readLine(*items, false);
            // A change of document starts a new row, which relies on the index keeping a
            // document's lines together. Type, date, currency, cheque and remark come from its
            // first line; later lines add to the balance and may lower the earliest date.
            if (!row || row->document != l.document) {
                PaymentItem r;
                r.document = l.document;
                r.type = l.type;
                r.date = l.date;
                r.invoice = l.reference;
                r.shown = !trimmed(l.reference).empty() ? l.reference
                          : l.type == "O/A"             ? std::string()
                                                        : l.document;
                r.currency = trimmed(l.currency);
                r.credit = !isDebitLine(l.type, l.amount);
                r.cheque = l.cheque;
                r.offeredPercent = l.discountPercent;
                r.offered = l.discountAmount;
                r.remark = l.remark;
                out.rows.push_back(r);
                // Taken again after each `push_back`, since growing the vector may move its rows
                // and leave an older pointer invalid.
                row = &out.rows.back();
                earliest.push_back(l.date);
            }
            // The first line is counted here too, not when the row is made. An invoice line of
            // 500.00 followed by a line of -200.00 leaves a balance of 300.00.
            row->balance = row->balance + l.amount;
            Date& first = earliest.back();
            // Kept apart from the row's own date, which remains that of the first line. Empty
            // dates are passed over, so one undated line does not hide the dates of the others.
            if (!l.date.isEmpty() && (first.isEmpty() || l.date < first)) first = l.date;
        }
    }
    for (size_t i = 0; i < out.rows.size(); ++i) {
        PaymentItem& r = out.rows[i];
        r.shownBalance = isShownPositive(r.type) ? -r.balance : r.balance;
        const Decimal& b = r.balance;
        out.ageing.owing += b;
        // A document without any date counts as 0 days, and one dated ahead gives a negative
        // number; both fall under current. One whose earliest line is 45 days old goes whole into
        // `days30`. Every balance enters exactly one bucket, so the four add up to `owing`.
        const long long days =
            earliest[i].isEmpty() ? 0 : today.dayNumber() - earliest[i].dayNumber();
        (days < 30   ? out.ageing.current
         : days < 60 ? out.ageing.days30
         : days < 90 ? out.ageing.days60
                     : out.ageing.days90) += b;
    }
    if (restoreMemory && !out.rows.empty()) {
        // The set of listed documents limits what is taken from the memory to rows that can be
        // shown. Without it, remembered amounts for documents not in the grid could be taken and
        // lost.
        std::set<std::string> listed;
        for (const PaymentItem& r : out.rows) listed.insert(r.document);
        const auto memory = restore_payment_memory(session, c, s, &listed);
        for (PaymentItem& r : out.rows) {
            const auto it = memory.find(r.document);
            if (it == memory.end()) continue;
            r.selected = r.dirty = true;
            r.amount = it->second.amount;
            r.discount = it->second.discount;
        }
    }
    // Shown numbers are compared as text, so "10" comes before "9", and on-account rows without a
    // number come first. Being stable, the sort leaves rows with equal number and date in index
    // order.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const PaymentItem& a, const PaymentItem& b) {
                         if (a.shown != b.shown) return a.shown < b.shown;
                         return a.date < b.date;
                     });
    return out;
}

// Selected rows of 100.00 and 50.00, 25.00 on account and a discount of 5.00 give 170.00; a row
// that is not selected adds nothing, whatever its amount. The rows' own `discount` is not read
// here, so `discount` has to be the figure for the whole payment.
Decimal paymentAmount(const std::vector<PaymentItem>& items, const Decimal& onAccount,
                      const Decimal& discount) {
    Decimal sum;
    for (const PaymentItem& i : items)
        if (i.selected) sum += i.amount;
    return sum + onAccount - discount;
}

PaymentPanel paymentPanel(const Supplier& s) {
    // The panel and `paymentPayee` take their address from the same function, so the screen and
    // the cheque agree on it. Telephone and fax are read from the supplier itself.
    const ChequeAddress a = paymentChequeAddress(s);
    return {trimmed(a.name),     trimmed(a.address1), trimmed(a.address2),  trimmed(a.city),
            trimmed(a.province), trimmed(a.postal),   trimmed(s.telephone), trimmed(s.fax)};
}

Payee paymentPayee(const Supplier& s) {
    const ChequeAddress a = paymentChequeAddress(s);
    return {trimmed(a.name), addressLines(a)};
}

std::vector<PaymentChoice> payment_bank_choices(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    std::vector<PaymentChoice> out;
    const auto record = ledger::readIntegrationRecord(session, c);
    // Without an integration record there are no accounts to offer, and the list is empty rather
    // than an error.
    if (!record) return out;
    ScopedTable chart(session, "gl001", "GL001A");
    session.setExact(true);
    for (const char* field :
         {"gl503", "gl524", "gl525", "gl504", "gl526", "gl527", "gl544", "gl545", "gl546", "gl5e4",
          "gl5e5", "gl5e6", "gl5e7", "gl5e8", "gl5e9", "gl5f0"}) {
        const std::string account = trimmed(record->account(field));
        if (account.empty()) continue;
        // An account set in several fields keeps the place of the first one: the same number in
        // gl503 and gl525 is listed once, where gl503 puts it. The order of the field names above
        // is thus the order of the box.
        if (std::any_of(out.begin(), out.end(), [&](const auto& b) { return b.code == account; }))
            continue;
        if (!chart->seek(padded(c, kCompanyWidth) + padded(account, kGlAccountWidth))) continue;
        out.push_back({account, trimmed(chart->text("gl102"))});
    }
    return out;
}

std::vector<PaymentChoice> payment_card_choices(db::Session& session, std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    std::vector<PaymentChoice> out;
    {
        ScopedTable suppliers(session, "su001", "SU001A");
        session.setExact(true);
        // A missing digit does not end the search, so "****1" and "****4" can be listed without
        // the two between them. The codes already fill the five characters of the key and need no
        // padding.
        for (char digit = '1'; digit <= '9'; ++digit) {
            const std::string code = std::string("****") + digit;
            if (suppliers->seek(padded(c, kCompanyWidth) + code))
                out.push_back({code, trimmed(suppliers->text("su102"))});
        }
    }
    // Added whatever was found, so the box has at least this one entry, and it comes last.
    out.push_back({"", "DEFAULT"});
    return out;
}

std::vector<PaymentChoice> payment_currency_choices(db::Session& session,
                                                    std::string_view company) {
    const std::string c = detail::checkedCompany(company);
    std::vector<PaymentChoice> out;
    ScopedTable currencies(session, "cr001", "CR001A");
    const std::string key = padded(c, kCompanyWidth);
    for (currencies->seek(key); !currencies->eof() && currencies->padded("cr100") == key;
         currencies->skip())
        if (currencies->decimal("cr102").sign() > 0)
            out.push_back({trimmed(currencies->text("cr101")), trimmed(currencies->text("cr103"))});
    return out;
}

std::string payment_bank(db::Session& session, std::string_view company) {
    // The bank is kept by the same functions that the receipt entry uses; the key alone separates
    // the payment's account from others, so reading and storing must both pass `kPaymentBankKey`.
    return receivables::remembered_account(session, company, kPaymentBankKey);
}

bool remember_payment_bank(db::Session& session, std::string_view company,
                           std::string_view account) {
    return receivables::remember_account(session, company, kPaymentBankKey, account);
}

bool paymentDateAccepted(Date date, Date today, std::string_view userId) {
    return dateInWindow(date, today, userId, 365);
}

bool dueDateAccepted(Date date, Date today, std::string_view userId) {
    return dateInWindow(date, today, userId, 30);
}

bool cheque_number_used(db::Session& session, std::string_view company, std::string_view supplier,
                        std::string_view number) {
    // The number is brought to the form of the index key before the search: "ab12" with trailing
    // blanks becomes "AB12" padded to the cheque width. Leading blanks are kept and count as part
    // of the number.
    const std::string key = padded(detail::checkedCompany(company), kCompanyWidth) +
                            padded(detail::checkedSupplier(supplier), kSupplierWidth) +
                            padded(detail::upper(detail::trimmedRight(number)), kChequeWidth);
    // Table and index tag go together in each pair. The open lines are searched first, and a hit
    // there ends the test without opening the settled ones.
    for (const auto& [table, tag] : {std::pair{"pa001", "PA001D"}, std::pair{"pa002", "PA002D"}}) {
        ScopedTable lines(session, table, tag);
        session.setExact(true);
        if (lines->seek(key)) return true;
    }
    return false;
}

}  // namespace torq::payables
