// The closed reconciliation's row and items.
#include "ledger/reconcile_history.h"

#include "ledger/bank_items.h"
#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::ledger {
namespace {

using detail::padded;

// The query's conditions for `which`, exact comparison on.
void closedItemsOf(db::Query& q, const ClosedItems& which) {
    // The count and the windows both take their conditions from here, so they cover the same rows.
    // Only items marked "*" whose gl611 equals the closing date pass.
    q.from("gl006")
        .where("gl600", db::CompareOp::Equal,
               Value::character(padded(detail::trimmedRight(which.company), detail::kCompanyWidth)))
        .where("gl608", db::CompareOp::Equal, Value::character("*"))
        .where("gl611", db::CompareOp::Equal, Value::date(which.asOf));
    // A blank bank adds no condition, and the items of all the company's banks come back.
    const std::string bank = detail::trimmedRight(which.bank);
    if (!bank.empty())
        q.where("gl607", db::CompareOp::Equal,
                Value::character(padded(bank, detail::kAccountWidth)));
}

// Reads up to n items on one side of a record number, which is itself left out. Going backwards,
// the rows come in falling order and are not turned round: of records 5, 8, 9 and 12, two before
// 12 are 9 and then 8.
std::vector<ReconcileItem> window(db::Session& session, const ClosedItems& which, long long recno,
                                  int n, bool backwards) {
    std::vector<ReconcileItem> out;
    if (n <= 0 || which.asOf.isEmpty()) return out;
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    closedItemsOf(q, which);
    // The order of the selected columns fixes the indexes used below, from v[0] for the record
    // number to v[7] for gl607. A new column belongs at the end.
    q.selectRecordNumber("rn")
        .select("gl601")
        .select("gl602")
        .select("gl603")
        .select("gl604")
        .select("gl605")
        .select("gl606")
        .select("gl607");
    // A record number of 0 sets no bound, so the window starts at the first item, or at the last
    // when going backwards.
    if (recno > 0)
        q.whereRecordNumber(backwards ? db::CompareOp::Less : db::CompareOp::Greater, recno);
    q.orderBy("rn", backwards).limit(n);
    q.each([&](const std::vector<Value>& v) {
        ReconcileItem item;
        item.recno = v[0].asDecimal().scaled(0);
        item.kind = detail::trimmed(v[1].asString());
        item.date = v[2].asDate();
        item.reference = v[3].asString();
        item.description = detail::trimmed(v[4].asString());
        item.amount = v[5].asDecimal();
        item.cheque = detail::trimmed(v[6].asString());
        item.bank = detail::trimmed(v[7].asString());
        // The query lets through only rows marked "*", so state and tick are set without being
        // read.
        item.state = "*";
        item.ticked = true;
        // A direction of zero or below puts the item on the debit list.
        item.list = bankItemDirection(item.kind, item.amount) > 0 ? ReconcileList::Credit
                                                                  : ReconcileList::Debit;
        out.push_back(std::move(item));
    });
    return out;
}

}  // namespace

std::optional<ReconcileClosing> findReconcileClosing(db::Session& session, std::string_view company,
                                                     std::string_view bank, Date asOf) {
    if (asOf.isEmpty()) return std::nullopt;
    db::Session::SettingsGuard keep(session);
    session.setExact(false);
    session.setDeleted(true);
    detail::ScopedCursor history(session, "gl006h");
    // Descending, the last row appended under the key comes first.
    history->setOrder("GL006A", true);
    // The parts must follow the index: company and bank padded to their widths, then the date as
    // eight digits, year first.
    const std::string key = padded(detail::trimmedRight(company), detail::kCompanyWidth) +
                            padded(detail::trimmedRight(bank), detail::kAccountWidth) +
                            asOf.toDtos();
    if (!history->seek(key)) return std::nullopt;
    ReconcileClosing found;
    found.bank = detail::trimmedRight(history->text("gl601"));
    found.asOf = history->date("gl602");
    found.period = int(history->decimal("gl603").scaled(0));
    found.bankBalance = history->decimal("gl604");
    found.ledgerBalance = history->decimal("gl605");
    return found;
}

std::vector<ReconcileItem> closedItemsAfter(db::Session& session, const ClosedItems& which,
                                            long long recno, int n) {
    return window(session, which, recno, n, false);
}

std::vector<ReconcileItem> closedItemsBefore(db::Session& session, const ClosedItems& which,
                                             long long recno, int n) {
    return window(session, which, recno, n, true);
}

long long closedItemCount(db::Session& session, const ClosedItems& which) {
    // An empty date has no closed items, the same answer window() gives, so count and list agree.
    if (which.asOf.isEmpty()) return 0;
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    closedItemsOf(q, which);
    q.select(db::Aggregate::Count, "gl600", "rows");
    // Stays 0 when the query hands back no number.
    long long rows = 0;
    q.each([&](const std::vector<Value>& row) {
        if (!row.empty() && row[0].isNumber()) rows = row[0].asDecimal().scaled(0);
    });
    return rows;
}

std::vector<ReconcileItem> closedItems(db::Session& session, const ClosedItems& which) {
    // The count serves as the limit, so one window holds the whole set; a count of 0 makes
    // window() return an empty list without a query.
    return window(session, which, 0, int(closedItemCount(session, which)), false);
}

}  // namespace torq::ledger
