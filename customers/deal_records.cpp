// Finding and creating the deal records, reading them, and the retirement
// mark.
#include "customers/deal_records.h"

#include "customers/followup_codes.h"

#include <algorithm>

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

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

// The keys of the record `recno`, read; false when it is not a record.
bool markOf(db::Session& session, long long recno, RetirementMark& mark) {
    db::Cursor& customers = session.use("cu001", "deal_mark_cu001");
    ClosedOnExit closing(session, "deal_mark_cu001");
    if (recno < 1 || recno > customers.recordCount()) return false;
    customers.go(recno);
    mark.cu001Recno = recno;
    mark.company = customers.text("cu100");
    mark.customer = customers.text("cu1d9");
    mark.vin = customers.text("cu101");
    return true;
}

}  // namespace

std::vector<long long> setRetirementMarks(db::Session& session,
                                          const std::vector<RetirementMark>& marks,
                                          const RetirementMarkOptions& options) {
    std::vector<long long> left;
    if (marks.empty()) return left;
    std::optional<db::Session::Transaction> own;
    if (!session.inTransaction()) own.emplace(session);
    db::Cursor& customers = session.use("cu001", "deal_marks_cu001");
    ClosedOnExit closing(session, "deal_marks_cu001");
    std::vector<long long> recnos;
    for (const RetirementMark& m : marks) {
        if (m.cu001Recno < 1 || m.cu001Recno > customers.recordCount())
            left.push_back(m.cu001Recno);
        else
            recnos.push_back(m.cu001Recno);
    }
    const std::vector<long long> held = customers.lockRows(recnos);
    left.insert(left.end(), held.begin(), held.end());
    std::vector<std::pair<long long, db::FieldValues>> codes;
    std::vector<Value> keys;
    std::vector<const RetirementMark*> writing;
    for (const RetirementMark& m : marks) {
        if (std::find(left.begin(), left.end(), m.cu001Recno) != left.end()) continue;
        codes.push_back({m.cu001Recno, {{"cu1b9", Value::character(m.code)}}});
        keys.push_back(Value::character(dealKey(m.company, m.customer)));
        writing.push_back(&m);
    }
    customers.replaceEach(codes);
    if (options.history) {
        const Date today = options.today.isEmpty() ? Date::today() : options.today;
        shell::FollowUpRows rows(session);
        for (const RetirementMark* m : writing)
            if (isHoldOrDeleteCode(m->code))
                rows.history({m->company,
                              m->vin,
                              m->customer,
                              shell::history_event::kCodeSet,
                              today,
                              today,
                              options.user,
                              {}});
    }
    db::Cursor& deals = session.use("cu002", "deal_marks_cu002");
    ClosedOnExit closingDeals(session, "deal_marks_cu002");
    deals.setOrder("CU002A");
    const std::vector<db::Cursor::KeyedRow> found =
        keys.empty() ? std::vector<db::Cursor::KeyedRow>() : deals.seekEach(keys, {});
    std::vector<std::pair<long long, db::FieldValues>> dates;
    for (size_t i = 0; i < writing.size(); ++i) {
        const RetirementMark& m = *writing[i];
        long long row = found[i].recno;
        if (row == 0 && options.createRow)
            row = ensureDealRecords(session, m.company, m.customer, DealRecords::Cu002).cu002;
        if (row == 0) continue;
        db::FieldValues values = {{"cu2g6", Value::date(m.retiredOn)}};
        if (m.reason) values.push_back({"cu2g7", Value::character(*m.reason)});
        dates.push_back({row, std::move(values)});
    }
    deals.replaceEach(dates);
    if (own) own->commit();
    return left;
}

bool setRetirementMark(db::Session& session, long long cu001Recno, Date retiredOn,
                       const std::optional<std::string>& reason, const std::string& code,
                       const RetirementMarkOptions& options) {
    RetirementMark mark;
    if (!markOf(session, cu001Recno, mark)) return false;
    mark.retiredOn = retiredOn;
    mark.reason = reason;
    mark.code = code;
    return setRetirementMarks(session, {mark}, options).empty();
}

bool clearRetirementMark(db::Session& session, long long cu001Recno) {
    RetirementMark mark;
    if (!markOf(session, cu001Recno, mark)) return false;
    mark.reason = std::string();
    RetirementMarkOptions clearing;
    clearing.createRow = false;
    clearing.history = false;
    return setRetirementMarks(session, {mark}, clearing).empty();
}

std::string noServiceReason(std::optional<long long> daysSinceLastVisit) {
    std::string reason = "0-SERVICES";
    if (daysSinceLastVisit) reason += " " + std::to_string(*daysSinceLastVisit) + "days";
    return reason;
}

}  // namespace torq::customers
