// The reconcile screen's lists and its two writes.
#include "ledger/bank_reconcile.h"

#include "ledger/bank_items.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(utf8::trim(text));
}

std::string padded(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The state an item takes from its list and tick.
std::string newState(const ReconcileItem& item, bool closing) {
    if (item.list == ReconcileList::History) return item.ticked ? "*" : "+";
    if (!item.ticked) return " ";
    return closing ? "*" : "+";
}

ReconcileWrite writeStates(db::Session& session, const std::vector<ReconcileItem>& items,
                           const ReconcileClosing* closing, std::string_view company) {
    return db::inUnit(
        session,
        [&] {
            ReconcileWrite result;
            db::Session::SettingsGuard guard(session);
            session.setDeleted(false);
            db::Cursor& rows = session.use("gl006", "reconcile_write");
            const long long count = rows.recordCount();
            for (const ReconcileItem& item : items) {
                bool same = item.recno >= 1 && item.recno <= count;
                if (same) {
                    rows.go(item.recno);
                    same = !rows.isDeleted() && rows.padded("gl608") == padded(item.state, 1) &&
                           trimmed(rows.padded("gl607")) == item.bank &&
                           rows.value("gl602").asDate() == item.date &&
                           rows.value("gl605").asDecimal() == item.amount;
                }
                if (!same) ++result.changedByOthers;
            }
            if (result.changedByOthers > 0) {
                session.close("reconcile_write");
                return result;
            }
            for (const ReconcileItem& item : items) {
                rows.go(item.recno);
                const std::string state = newState(item, closing != nullptr);
                rows.replace("gl608", Value::character(state));
                if (closing && item.list != ReconcileList::History && item.ticked) {
                    rows.replace("gl611", Value::date(closing->asOf));
                    ++result.closed;
                }
                ++result.items;
            }
            session.close("reconcile_write");
            if (closing) {
                db::Cursor& history = session.use("gl006h", "reconcile_history");
                history.append({{"gl600", Value::character(std::string(company))},
                                {"gl601", Value::character(closing->bank)},
                                {"gl602", Value::date(closing->asOf)},
                                {"gl603", Value::numeric(Decimal::fromInt(closing->period))},
                                {"gl604", Value::numeric(closing->bankBalance.rounded(2))},
                                {"gl605", Value::numeric(closing->ledgerBalance.rounded(2))}});
                session.close("reconcile_history");
            }
            result.written = true;
            return result;
        },
        "gl006");
}

}  // namespace

Decimal ReconcileItem::shownAmount() const {
    if (list != ReconcileList::History && trimmed(kind) == kTransferKind && amount.sign() < 0)
        return -amount;
    return amount;
}

std::vector<ReconcileItem> reconcileItems(db::Session& session, std::string_view company,
                                          std::string_view bank, Date asOf) {
    std::vector<ReconcileItem> out;
    const std::string wanted = trimmed(bank);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    db::Cursor& rows = session.use("gl006", "reconcile_list");
    rows.setOrder("GL006B");
    for (const char* state : {" ", "+", "*"}) {
        const std::string key = padded(company, 5) + state;
        for (bool on = rows.seek(key); on && !rows.eof(); rows.skip()) {
            if (rows.padded("gl600") + rows.padded("gl608") != key) break;
            const Date date = rows.value("gl602").asDate();
            if (date.isEmpty() || asOf.isEmpty() || asOf < date) continue;
            ReconcileItem item;
            item.bank = trimmed(rows.padded("gl607"));
            if (!wanted.empty() && item.bank != wanted) continue;
            item.recno = rows.recno();
            item.state = state;
            item.date = date;
            item.amount = rows.value("gl605").asDecimal();
            item.kind = trimmed(rows.padded("gl601"));
            item.reference = rows.padded("gl603");
            item.description = trimmed(rows.padded("gl604"));
            item.cheque = trimmed(rows.padded("gl606"));
            if (*state == '*') {
                item.list = ReconcileList::History;
                item.ticked = true;
            } else {
                item.list = bankItemDirection(item.kind, item.amount) > 0 ? ReconcileList::Credit
                                                                          : ReconcileList::Debit;
                item.ticked = *state == '+';
            }
            out.push_back(std::move(item));
        }
    }
    session.close("reconcile_list");
    return out;
}

ReconcileWrite update_reconciliation(db::Session& session,
                                     const std::vector<ReconcileItem>& items) {
    return writeStates(session, items, nullptr, {});
}

ReconcileWrite close_reconciliation(db::Session& session, std::string_view company,
                                    const std::vector<ReconcileItem>& items,
                                    const ReconcileClosing& closing) {
    return writeStates(session, items, &closing, company);
}

std::string closeQuestion(const Decimal& difference) {
    std::string text = "ARE YOU SURE YOU WANT TO UPDATE (CLOSE) BANK RECONCILIATION RECORDs?";
    const Decimal d = difference.rounded(2);
    if (!d.isZero()) text += "\n   (+/- Difference: $" + d.toString(2) + ")";
    return text;
}

std::string changedByOthersText(int count) {
    return std::to_string(count) + " ITEMS WERE CHANGED BY OTHER USERS.";
}

bool reconciliationOnFile(db::Session& session, std::string_view company, std::string_view bank,
                          Date asOf) {
    if (asOf.isEmpty()) return false;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(true);
    db::Cursor& history = session.use("gl006h", "reconcile_on_file");
    history.setOrder("GL006A");
    const bool found = history.seek(padded(trimmed(company), 5) + padded(trimmed(bank), 8) +
                                    asOf.toDtos());
    session.close("reconcile_on_file");
    return found;
}

// --- the screen's state ------------------------------------------------------

namespace {

int slot(ReconcileList list) {
    return list == ReconcileList::Debit ? 0 : list == ReconcileList::Credit ? 1 : 2;
}

// Ticked as it was listed: saved ("+") or closed ("*").
bool listedTicked(const ReconcileItem& item) {
    return item.state != " ";
}

}  // namespace

Reconciliation::Reconciliation(std::string company, ReconciliationChoice choice,
                               Decimal bankBalance)
    : company_(std::move(company)), choice_(std::move(choice)), bankBalance_(bankBalance) {}

void Reconciliation::load(db::Session& session) {
    for (auto& list : lists_) list.clear();
    where_.clear();
    changedTicks_ = 0;
    for (ReconcileItem& item : reconcileItems(session, company_, choice_.bank, choice_.asOf)) {
        const int s = slot(item.list);
        where_[item.recno] = {s, lists_[s].size()};
        lists_[s].push_back(std::move(item));
    }
    // The unticked rows are the listed outstanding items: the opening sums
    // are theirs.
    const ReconciliationFigures opening =
        get_reconciliation(session, company_, choice_, bankBalance_);
    outstanding_ = opening.outstandingCheques;
    deposits_ = opening.deposits;
    addedDeducted_ = opening.addedDeducted;
    figures_.bookBalance = opening.bookBalance;
    setFigures();
}

const std::vector<ReconcileItem>& Reconciliation::rows(ReconcileList list) const {
    return lists_[slot(list)];
}

const ReconcileItem* Reconciliation::item(long long recno) const {
    const auto it = where_.find(recno);
    if (it == where_.end()) return nullptr;
    return &lists_[it->second.first][it->second.second];
}

bool Reconciliation::setTick(long long recno, bool on) {
    const auto it = where_.find(recno);
    if (it == where_.end()) return false;
    ReconcileItem& row = lists_[it->second.first][it->second.second];
    if (row.ticked == on) return true;
    const bool wasChanged = row.ticked != listedTicked(row);
    row.ticked = on;
    changedTicks_ += wasChanged ? -1 : 1;
    count(row, on ? -1 : +1);
    return true;
}

void Reconciliation::untickAll(ReconcileList list) {
    std::vector<long long> ticked;
    for (const ReconcileItem& row : lists_[slot(list)])
        if (row.ticked) ticked.push_back(row.recno);
    for (long long recno : ticked) setTick(recno, false);
}

void Reconciliation::reorder(ReconcileList list, const std::vector<long long>& recnos) {
    const int s = slot(list);
    std::vector<ReconcileItem> ordered;
    ordered.reserve(lists_[s].size());
    for (long long recno : recnos) {
        const auto it = where_.find(recno);
        if (it == where_.end() || it->second.first != s) continue;
        ordered.push_back(lists_[s][it->second.second]);
    }
    if (ordered.size() != lists_[s].size()) return;
    lists_[s] = std::move(ordered);
    for (size_t i = 0; i < lists_[s].size(); ++i) where_[lists_[s][i].recno] = {s, i};
}

bool Reconciliation::empty() const {
    return lists_[0].empty() && lists_[1].empty() && lists_[2].empty();
}

void Reconciliation::count(const ReconcileItem& item, int sign) {
    const BankItemKind* kind = findBankItemKind(item.kind);
    if (!kind) return;
    const Decimal amount = sign < 0 ? -item.amount : item.amount;
    switch (kind->total) {
        case BankScreenTotal::Deposits:
            deposits_ += amount;
            break;
        case BankScreenTotal::Cheques:
            outstanding_ += amount;
            break;
        case BankScreenTotal::AddedDeducted:
            // A transfer counts by its sign in every list: in the debit
            // list it shows positive and is deducted.
            if (kind->direction < 0)
                addedDeducted_ -= amount;
            else
                addedDeducted_ += amount;
            break;
    }
}

void Reconciliation::setFigures() {
    figures_.outstandingCheques = outstanding_;
    figures_.deposits = deposits_;
    figures_.addedDeducted = addedDeducted_;
    figures_.difference = bankBalance_ - outstanding_ + deposits_ -
                          (figures_.bookBalance + addedDeducted_);
}

const ReconciliationFigures& Reconciliation::recalculate(db::Session& session) {
    figures_.bookBalance = get_balance(session, company_, choice_);
    setFigures();
    return figures_;
}

std::vector<ReconcileItem> Reconciliation::all() const {
    std::vector<ReconcileItem> out;
    out.reserve(lists_[0].size() + lists_[1].size() + lists_[2].size());
    for (const auto& list : lists_) out.insert(out.end(), list.begin(), list.end());
    return out;
}

ReconcileWrite Reconciliation::update(db::Session& session) const {
    return update_reconciliation(session, all());
}

ReconcileWrite Reconciliation::close(db::Session& session) const {
    return close_reconciliation(session, company_, all(),
                                {trimmed(choice_.bank), choice_.asOf, choice_.period,
                                 bankBalance_, figures_.bookBalance});
}

}  // namespace torq::ledger
