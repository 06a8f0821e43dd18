// The item kinds, the bank list and the windowed reads of outstanding items.
#include "ledger/bank_items.h"

#include <algorithm>

#include "ledger/integration_record.h"
#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::ledger {

using detail::padded;

const std::vector<BankItemKind>& bankItemKinds() {
    using F = BankItemFamily;
    using T = BankScreenTotal;
    static const std::vector<BankItemKind> kinds = {
        {kDepositKind, F::Book, +1, T::Deposits, true, "DEPOSITS RECEIVED BY BANK"},
        {kChequeKind, F::Book, -1, T::Cheques, true, "OUTSTANDING CHECKS"},
        {"NSF CHECKS", F::Bank, -1, T::AddedDeducted, false, "NSF CHECKS"},
        {"PROCEEDS FROM NOTES", F::Bank, +1, T::AddedDeducted, false, "PROCEEDS OF NOTES"},
        {"LOAN PAYMENTS", F::Bank, -1, T::AddedDeducted, false, "LOAN PAYAMENTS"},
        {"SERVICE CHARGES", F::Bank, -1, T::AddedDeducted, false, "SERVICE CHARGES"},
        {"VISA CHARGES", F::Bank, -1, T::AddedDeducted, false, "VISA CHARGES"},
        {"INTEREST CHARGES", F::Bank, -1, T::AddedDeducted, false, "INTEREST CHARGES"},
        {"EARNED INTEREST", F::Bank, +1, T::AddedDeducted, false, "EARNED INTEREST"},
        {kTransferKind, F::Bank, 0, T::AddedDeducted, false, "TRANSFERS"},
    };
    return kinds;
}

const BankItemKind* findBankItemKind(std::string_view kind) {
    const std::string k = detail::trimmed(kind);
    for (const BankItemKind& known : bankItemKinds())
        if (k == known.kind) return &known;
    return nullptr;
}

int bankItemDirection(std::string_view kind, const Decimal& amount) {
    const BankItemKind* known = findBankItemKind(kind);
    if (!known) return -1;
    if (known->direction != 0) return known->direction;
    return amount.sign() < 0 ? -1 : +1;
}

std::vector<AccountChoice> bankAccountChoices(db::Session& session, std::string_view company) {
    std::vector<AccountChoice> out;
    const auto record = readIntegrationRecord(session, company);
    if (!record) return out;
    static const char* const nine[] = {"gl503", "gl524", "gl525", "gl504", "gl526",
                                       "gl527", "gl544", "gl545", "gl546"};
    const std::string cash = record->account("gl576");
    std::vector<std::string> order;
    if (std::none_of(std::begin(nine), std::end(nine),
                     [&](const char* f) { return record->account(f) == cash; }))
        order.push_back(cash);
    for (const char* f : nine) order.push_back(record->account(f));

    detail::ExactReads exact(session);
    detail::ScopedCursor chart(session, "gl001");
    chart->setOrder("GL001A");
    for (const std::string& account : order) {
        if (account.empty() || std::any_of(out.begin(), out.end(), [&](const AccountChoice& c) {
                return c.account == account;
            }))
            continue;
        if (chart->seek(padded(company, detail::kCompanyWidth) +
                        padded(account, detail::kAccountWidth)))
            out.push_back({account, detail::trimmedRight(chart->text("gl102"))});
    }
    return out;
}

namespace {

// Above every character a stored key holds.
constexpr const char* kAboveEveryKey = "\xF4\x8F\xBF\xBF";

const char* tagOf(BankItemOrder order) {
    return order == BankItemOrder::ByDate ? "GL006B" : "GL006C";
}

// The head every key of the list begins with.
std::string listPrefix(const BankItemList& list) {
    std::string p = padded(list.company, detail::kCompanyWidth) + " ";
    const std::string bank = detail::trimmedRight(list.bank);
    if (!bank.empty()) p += padded(bank, detail::kAccountWidth);
    return p;
}

// The current row's key in the order's tag.
std::string keyOf(const db::Cursor& c, BankItemOrder order) {
    std::string key = c.padded("gl600") + c.padded("gl608") + c.padded("gl607");
    if (order == BankItemOrder::ByCheque) key += c.padded("gl606");
    key += c.date("gl602").toDtos().empty() ? std::string(8, ' ') : c.date("gl602").toDtos();
    if (order == BankItemOrder::ByCheque) key += c.padded("gl601");
    return key;
}

bool kept(BankItemFilter filter, std::string_view kind) {
    const std::string k = detail::trimmed(kind);
    switch (filter) {
        case BankItemFilter::All:
            return true;
        case BankItemFilter::Deposits:
            return k == kDepositKind;
        case BankItemFilter::Cheques:
            return k == kChequeKind;
        case BankItemFilter::Other:
            return k != kDepositKind && k != kChequeKind;
    }
    return true;
}

BankItemRow rowOf(const db::Cursor& c, BankItemOrder order) {
    BankItemRow r;
    r.recno = c.recno();
    r.date = c.date("gl602");
    r.kind = c.text("gl601");
    r.reference = c.text("gl603");
    r.description = c.text("gl604");
    r.cheque = c.text("gl606");
    r.amount = c.decimal("gl605");
    r.key = keyOf(c, order);
    return r;
}

std::vector<BankItemRow> walk(db::Session& session, const BankItemList& list,
                              const BankItemRow* from, int n, bool backwards) {
    std::vector<BankItemRow> out;
    if (n <= 0) return out;
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    session.setNear(true);
    session.setDeleted(true);
    detail::ScopedCursor items(session, "gl006");
    items->setOrder(tagOf(list.order), backwards);
    const std::string prefix = listPrefix(list);
    if (from)
        items->seek(from->key);
    else
        items->seek(backwards ? prefix + kAboveEveryKey : prefix);
    for (; !items->eof() && int(out.size()) < n; items->skip()) {
        const std::string key = keyOf(*items, list.order);
        if (key.compare(0, prefix.size(), prefix) != 0) break;
        if (from && key == from->key &&
            (backwards ? items->recno() >= from->recno : items->recno() <= from->recno))
            continue;
        if (!kept(list.filter, items->padded("gl601"))) continue;
        out.push_back(rowOf(*items, list.order));
    }
    return out;
}

}  // namespace

std::vector<BankItemRow> bankItemsAfter(db::Session& session, const BankItemList& list,
                                        const BankItemRow* from, int n) {
    return walk(session, list, from, n, false);
}

std::vector<BankItemRow> bankItemsBefore(db::Session& session, const BankItemList& list,
                                         const BankItemRow* from, int n) {
    return walk(session, list, from, n, true);
}

std::optional<long long> bankItemCount(db::Session& session, const BankItemList& list) {
    if (list.filter != BankItemFilter::All) return std::nullopt;
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    q.from("gl006")
        .select(db::Aggregate::Count, "gl600", "rows")
        .where("gl600", db::CompareOp::Equal,
               Value::character(padded(detail::trimmedRight(list.company), detail::kCompanyWidth)))
        .where("gl608", db::CompareOp::Equal, Value::character(" "));
    const std::string bank = detail::trimmedRight(list.bank);
    if (!bank.empty())
        q.where("gl607", db::CompareOp::Equal,
                Value::character(padded(bank, detail::kAccountWidth)));
    long long rows = 0;
    q.each([&](const std::vector<Value>& row) {
        if (!row.empty() && row[0].isNumber()) rows = row[0].asDecimal().scaled(0);
    });
    return rows;
}

}  // namespace torq::ledger
