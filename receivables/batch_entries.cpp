// The receivable entries of a G/L batch.
#include "receivables/batch_entries.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {

std::vector<ledger::SubLedgerEntry> batch_entries(db::Session& session, std::string_view company,
                                                  std::string_view batch) {
    std::vector<ledger::SubLedgerEntry> out;
    const std::string number = detail::trimmedRight(batch);
    if (number.empty()) return out;
    const std::string key = detail::padded(detail::trimmedRight(company), kCompanyWidth) +
                            detail::padded(number, 6);
    // Each table is read through its tag of the company and the G/L batch.
    ledger::appendStampRun(session, "ar004", "AR004E", "ar400", "ar412", key, out,
                           [](const db::Cursor& r, long long recno) {
                               ledger::SubLedgerEntry e;
                               e.recno = recno;
                               e.table = "ar004";
                               e.where = "WAITING RECEIPT";
                               e.account = r.text("ar401");
                               e.type = "REC";
                               e.date = r.date("ar402");
                               e.amount = r.decimal("ar403");
                               e.cheque = r.text("ar405");
                               e.syncId = r.decimal("ar406").scaled(0);
                               e.reversalForm = "misc/ar5a_frm";
                               e.reversalArgument = r.text("ar407") == "*" ? "*" : "";
                               return e;
                           });
    for (const bool history : {false, true}) {
        const auto f = [history](int position) { return lineField(position, history); };
        const std::string table = history ? "ar002" : "ar001";
        ledger::appendStampRun(session, table, history ? "AR002G" : "AR001G", f(0), f(15), key,
                               out, [&](const db::Cursor& r, long long recno) {
                                   ledger::SubLedgerEntry e;
                                   e.recno = recno;
                                   e.table = table;
                                   e.where = history ? "HISTORY" : "OPEN ITEM";
                                   e.account = r.text(f(1));
                                   e.document = r.text(f(2));
                                   e.type = r.text(f(4));
                                   e.date = r.date(f(5));
                                   e.amount = r.decimal(f(6));
                                   e.cheque = r.text(f(8));
                                   e.syncId = r.decimal(f(13)).scaled(0);
                                   return e;
                               });
    }
    return out;
}

}  // namespace torq::receivables
