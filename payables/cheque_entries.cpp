// The payable entries of a cheque number.
#include "payables/cheque_entries.h"

#include <set>

#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::payables {

std::vector<ledger::SubLedgerEntry> cheque_entries(db::Session& session, std::string_view company,
                                                   std::string_view cheque) {
    std::vector<ledger::SubLedgerEntry> out;
    const std::string number = detail::trimmedRight(cheque);
    if (number.empty() || number.size() > kChequeWidth) return out;
    const Value code =
        Value::character(detail::padded(detail::trimmedRight(company), kCompanyWidth));
    const Value wanted = Value::character(detail::padded(number, kChequeWidth));
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    std::set<long long> waiting;
    {
        db::Query q(session);
        q.from("pa004")
            .selectRecordNumber("rn")
            .select("pa401")
            .select("pa402")
            .select("pa403")
            .select("pa406")
            .where("pa400", db::CompareOp::Equal, code)
            .where("pa405", db::CompareOp::Equal, wanted)
            .orderBy("rn");
        q.each([&](const std::vector<Value>& v) {
            ledger::SubLedgerEntry e;
            e.recno = v[0].asDecimal().scaled(0);
            e.table = "pa004";
            e.where = "WAITING PAYMENT";
            e.account = detail::trimmedRight(v[1].asString());
            e.type = "PAY";
            e.date = v[2].asDate();
            e.amount = v[3].asDecimal();
            e.cheque = number;
            e.syncId = v[4].asDecimal().scaled(0);
            e.reversalForm = "misc/pa5b_frm";
            e.reversalArgument = "CURRENT";
            if (e.syncId != 0) waiting.insert(e.syncId);
            out.push_back(std::move(e));
        });
    }
    db::Query q(session);
    q.from("pa005")
        .selectRecordNumber("rn")
        .select("pa501")
        .select("pa502")
        .select("pa503")
        .select("pa504")
        .select("pa507")
        .where("pa500", db::CompareOp::Equal, code)
        .where("pa506", db::CompareOp::Equal, wanted)
        .orderBy("rn");
    q.each([&](const std::vector<Value>& v) {
        ledger::SubLedgerEntry e;
        e.recno = v[0].asDecimal().scaled(0);
        e.table = "pa005";
        e.syncId = v[5].asDecimal().scaled(0);
        const bool stillWaiting = e.syncId != 0 && waiting.count(e.syncId) > 0;
        e.where = stillWaiting ? "WAITING APPLICATION" : "POSTED APPLICATION";
        e.account = detail::trimmedRight(v[1].asString());
        e.document = detail::trimmedRight(v[2].asString());
        e.type = "PAY";
        e.date = v[3].asDate();
        e.amount = v[4].asDecimal();
        e.cheque = number;
        e.reversalForm = "misc/pa5b_frm";
        e.reversalArgument = stillWaiting ? "CURRENT" : "HISTORY";
        out.push_back(std::move(e));
    });
    return out;
}

}  // namespace torq::payables
