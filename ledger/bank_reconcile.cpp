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
                if (closing && item.list != ReconcileList::History && item.ticked)
                    rows.replace("gl611", Value::date(closing->asOf));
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

}  // namespace torq::ledger
