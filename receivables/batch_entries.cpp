// The receivable entries of a G/L batch.
#include "receivables/batch_entries.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

std::vector<ledger::SubLedgerEntry> batch_entries(db::Session& session, std::string_view company,
                                                  std::string_view batch) {
    std::vector<ledger::SubLedgerEntry> out;
    const std::string number = detail::trimmedRight(batch);
    if (number.empty()) return out;
    const Value code =
        Value::character(detail::padded(detail::trimmedRight(company), kCompanyWidth));
    const Value stamp = Value::character(detail::padded(number, 6));
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    {
        db::Query q(session);
        q.from("ar004")
            .selectRecordNumber("rn")
            .select("ar401")
            .select("ar402")
            .select("ar403")
            .select("ar405")
            .select("ar406")
            .select("ar407")
            .where("ar400", db::CompareOp::Equal, code)
            .where("ar412", db::CompareOp::Equal, stamp)
            .orderBy("rn");
        q.each([&](const std::vector<Value>& v) {
            ledger::SubLedgerEntry e;
            e.recno = v[0].asDecimal().scaled(0);
            e.table = "ar004";
            e.where = "WAITING RECEIPT";
            e.account = detail::trimmedRight(v[1].asString());
            e.type = "REC";
            e.date = v[2].asDate();
            e.amount = v[3].asDecimal();
            e.cheque = detail::trimmedRight(v[4].asString());
            e.syncId = v[5].asDecimal().scaled(0);
            e.reversalForm = "misc/ar5a_frm";
            e.reversalArgument = detail::trimmedRight(v[6].asString()) == "*" ? "*" : "";
            out.push_back(std::move(e));
        });
    }
    for (const bool history : {false, true}) {
        const auto f = [history](int position) { return lineField(position, history); };
        db::Query q(session);
        q.from(history ? "ar002" : "ar001")
            .selectRecordNumber("rn")
            .select(f(1))
            .select(f(2))
            .select(f(4))
            .select(f(5))
            .select(f(6))
            .select(f(8))
            .select(f(13))
            .where(f(0), db::CompareOp::Equal, code)
            .where(f(15), db::CompareOp::Equal, stamp)
            .orderBy("rn");
        q.each([&](const std::vector<Value>& v) {
            ledger::SubLedgerEntry e;
            e.recno = v[0].asDecimal().scaled(0);
            e.table = history ? "ar002" : "ar001";
            e.where = history ? "HISTORY" : "OPEN ITEM";
            e.account = detail::trimmedRight(v[1].asString());
            e.document = detail::trimmedRight(v[2].asString());
            e.type = detail::trimmedRight(v[3].asString());
            e.date = v[4].asDate();
            e.amount = v[5].asDecimal();
            e.cheque = detail::trimmedRight(v[6].asString());
            e.syncId = v[7].asDecimal().scaled(0);
            out.push_back(std::move(e));
        });
    }
    return out;
}

}  // namespace torq::receivables
