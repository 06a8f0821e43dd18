// The subforms' zeroed fields and the retirement mark.
#include "customers/deal_records.h"

#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "vehicles/deal_rows.h"

namespace torq::customers {

const std::vector<std::string> kFinanceFields = {"cu353", "cu354", "cu355"};
const std::vector<std::string> kTaxFields = {"cu356", "cu357", "cu358", "cu359", "cu360",
                                             "cu361", "cu362", "cu363", "cu364", "cu365",
                                             "cu366", "cu367", "cu368", "cu369"};

namespace {

// Writes the mark on the record and its cu002 row in one unit.
bool writeMark(db::Session& session, long long recno, const Value& date,
               const std::optional<std::string>& reason, const std::string& code, bool createRow) {
    const db::ScopedTable::Scope asSet{{}, false, false, false};
    db::ScopedTable opened(session, "cu001", "deal_mark_cu001", asSet);
    db::Cursor& customers = *opened;
    if (recno < 1 || recno > customers.recordCount()) return false;
    customers.go(recno);
    db::Session::Transaction unit(session);
    if (!customers.lock()) return false;
    db::UnlockOnExit unlocking(customers);
    const std::string key = customers.padded("cu100") + customers.padded("cu1d9");
    customers.replace("cu1b9", code);
    db::ScopedTable openedDeals(session, "cu002", "deal_mark_cu002",
                                db::ScopedTable::Scope{"CU002A", false, false, false});
    db::Cursor& deals = *openedDeals;
    if (!deals.seek(key)) {
        if (!createRow) {
            unit.commit();
            return true;
        }
        deals.go(vehicles::ensureDealRecords(session, key.substr(0, 5), key.substr(5),
                                             vehicles::DealRecords::Cu002)
                     .cu002);
    }
    deals.replace("cu2g6", date);
    if (reason) deals.replace("cu2g7", *reason);
    unit.commit();
    return true;
}

}  // namespace

bool setRetirementMark(db::Session& session, long long cu001Recno, Date retiredOn,
                       const std::optional<std::string>& reason, const std::string& code) {
    return writeMark(session, cu001Recno, Value::date(retiredOn), reason, code, true);
}

bool clearRetirementMark(db::Session& session, long long cu001Recno) {
    return writeMark(session, cu001Recno, Value::date(Date()), std::string(), "", false);
}

std::string noServiceReason(std::optional<long long> daysSinceLastVisit) {
    std::string reason = "0-SERVICES";
    if (daysSinceLastVisit) reason += " " + std::to_string(*daysSinceLastVisit) + "days";
    return reason;
}

}  // namespace torq::customers
