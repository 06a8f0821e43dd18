// Finding and creating the deal records, reading them, and the retirement
// mark.
#include "customers/deal_records.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

const std::vector<std::string> kFinanceFields = {"cu353", "cu354", "cu355"};
const std::vector<std::string> kTaxFields = {"cu356", "cu357", "cu358", "cu359", "cu360",
                                             "cu361", "cu362", "cu363", "cu364", "cu365",
                                             "cu366", "cu367", "cu368", "cu369"};

namespace {

std::string dealKey(const std::string& company, const std::string& customer) {
    return utf8::padRight(company, 5).substr(0, 5) + utf8::padRight(customer, 17).substr(0, 17);
}

// Closes an alias of this module when the scope ends.
class ClosedOnExit {
  public:
    ClosedOnExit(db::Session& session, std::string alias)
        : session_(session), alias_(std::move(alias)) {}
    ~ClosedOnExit() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    ClosedOnExit(const ClosedOnExit&) = delete;
    ClosedOnExit& operator=(const ClosedOnExit&) = delete;

  private:
    db::Session& session_;
    std::string alias_;
};

// The row of one deal table, appended when missing.
long long ensureRow(db::Session& session, const std::string& table, const std::string& key,
                    const std::vector<std::string>& zeroed) {
    const std::string alias = "deal_" + table;
    db::Cursor& rows = session.use(table, alias);
    ClosedOnExit closing(session, alias);
    const std::string prefix = table.substr(0, 2) + table.substr(4, 1);  // "cu2", "cu3"
    rows.setOrder(table == "cu002" ? "CU002A" : "CU003A");
    if (rows.seek(key)) return rows.recno();
    db::FieldValues values = {{prefix + "00", Value::character(key.substr(0, 5))},
                              {prefix + "01", Value::character(key.substr(5))}};
    for (const std::string& field : zeroed)
        if (rows.fieldIndex(field) >= 0)
            values.push_back({field, Value::numeric(Decimal::fromInt(0))});
    try {
        rows.append(values);
        return rows.recno();
    } catch (const db::DbError& e) {
        // Another user appended the row since the seek: take theirs.
        if (e.number() != db::err::kUniquenessViolated) throw;
    }
    if (!rows.seek(key)) throw db::DbError(db::err::kUniquenessViolated, table);
    return rows.recno();
}

}  // namespace

DealRows ensureDealRecords(db::Session& session, const std::string& company,
                           const std::string& customer, DealRecords which,
                           const std::vector<std::string>& zeroed) {
    const std::string key = dealKey(company, customer);
    DealRows rows;
    if (int(which) & int(DealRecords::Cu002)) rows.cu002 = ensureRow(session, "cu002", key, zeroed);
    if (int(which) & int(DealRecords::Cu003)) rows.cu003 = ensureRow(session, "cu003", key, zeroed);
    return rows;
}

db::FieldValues readDealRecord(db::Session& session, const std::string& table,
                               const std::string& company, const std::string& customer,
                               const std::vector<std::string>& fields) {
    const std::string alias = "deal_read_" + table;
    db::Cursor& rows = session.use(table, alias);
    ClosedOnExit closing(session, alias);
    rows.setOrder(table == "cu002" ? "CU002A" : "CU003A");
    rows.seek(dealKey(company, customer));
    db::FieldValues out;
    for (const std::string& field : fields) out.push_back({field, rows.value(field)});
    return out;
}

namespace {

// Writes the mark on the record and its cu002 row in one unit.
bool writeMark(db::Session& session, long long recno, const Value& date,
               const std::optional<std::string>& reason, const std::string& code, bool createRow) {
    db::Cursor& customers = session.use("cu001", "deal_mark_cu001");
    ClosedOnExit closing(session, "deal_mark_cu001");
    if (recno < 1 || recno > customers.recordCount()) return false;
    customers.go(recno);
    db::Session::Transaction unit(session);
    if (!customers.lock()) return false;
    db::UnlockOnExit unlocking(customers);
    const std::string key = customers.padded("cu100") + customers.padded("cu1d9");
    customers.replace("cu1b9", code);
    db::Cursor& deals = session.use("cu002", "deal_mark_cu002");
    ClosedOnExit closingDeals(session, "deal_mark_cu002");
    deals.setOrder("CU002A");
    if (!deals.seek(key)) {
        if (!createRow) {
            unit.commit();
            return true;
        }
        deals.go(
            ensureDealRecords(session, key.substr(0, 5), key.substr(5), DealRecords::Cu002).cu002);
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
