// The payable entries of a cheque number.
#include "payables/cheque_entries.h"

#include <set>

#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {

std::vector<ledger::SubLedgerEntry> cheque_entries(db::Session& session, std::string_view company,
                                                   std::string_view cheque) {
    std::vector<ledger::SubLedgerEntry> out;
    const std::string number = detail::trimmedRight(cheque);
    if (number.empty() || number.size() > kChequeWidth) return out;
    const std::string key = detail::padded(detail::trimmedRight(company), kCompanyWidth) +
                            detail::padded(number, kChequeWidth);
    // Each table is read through its tag of the company and the cheque.
    std::set<long long> waiting;
    ledger::appendStampRun(session, "pa004", "PA004C", "pa400", "pa405", key, out,
                           [&](const db::Cursor& r, long long recno) {
                               ledger::SubLedgerEntry e;
                               e.recno = recno;
                               e.table = "pa004";
                               e.where = "WAITING PAYMENT";
                               e.account = r.text("pa401");
                               e.type = "PAY";
                               e.date = r.date("pa402");
                               e.amount = r.decimal("pa403");
                               e.cheque = number;
                               e.syncId = r.decimal("pa406").scaled(0);
                               e.reversalForm = "misc/pa5b_frm";
                               e.reversalArgument = "CURRENT";
                               if (e.syncId != 0) waiting.insert(e.syncId);
                               return e;
                           });
    ledger::appendStampRun(
        session, "pa005", "PA005C", "pa500", "pa506", key, out,
        [&](const db::Cursor& r, long long recno) {
            ledger::SubLedgerEntry e;
            e.recno = recno;
            e.table = "pa005";
            e.syncId = r.decimal("pa507").scaled(0);
            const bool stillWaiting = e.syncId != 0 && waiting.count(e.syncId) > 0;
            e.where = stillWaiting ? "WAITING APPLICATION" : "POSTED APPLICATION";
            e.account = r.text("pa501");
            e.document = r.text("pa502");
            e.type = "PAY";
            e.date = r.date("pa503");
            e.amount = r.decimal("pa504");
            e.cheque = number;
            e.reversalForm = "misc/pa5b_frm";
            e.reversalArgument = stillWaiting ? "CURRENT" : "HISTORY";
            return e;
        });
    return out;
}

}  // namespace torq::payables
