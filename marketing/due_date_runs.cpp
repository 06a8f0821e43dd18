// The recalculation over all customers and progs/torq8.
#include "marketing/due_date_runs.h"

#include <optional>
#include <unordered_map>

#include "customers/deal_records.h"
#include "customers/followup_codes.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

constexpr int kCompanyWidth = 5;
constexpr int kVinWidth = 17;
// Re-opening looks back two years for a service visit of an "END" record.
constexpr int kReopenDays = 730;

std::string fixed(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

bool hasVehicle(const std::string& vin) {
    return vin.rfind("S-", 0) != 0 && vin.rfind("D-", 0) != 0;
}

// The retirement of a customer's cu002 row.
struct Retirement {
    Date date;           // cu2g6
    std::string reason;  // cu2g7
};

// The company's live cu002 rows by customer number.
std::unordered_map<std::string, Retirement> readRetirements(db::Session& session,
                                                            const std::string& company) {
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    std::unordered_map<std::string, Retirement> out;
    db::Query q(session);
    q.from("cu002")
        .where("cu200", db::CompareOp::Equal, Value::character(company))
        .select("cu201")
        .select("cu2g6")
        .select("cu2g7");
    q.each([&](const std::vector<Value>& row) {
        out[std::string(utf8::trimRight(row[0].asString()))] = {
            row[1].asDate(), std::string(utf8::trim(row[2].asString()))};
    });
    return out;
}

// The latest "SRV" history row of each of the company's vehicles, read
// together when a record first asks (a seek per record is a few round trips
// each on a server, and a run may ask for every ended record).
class ServiceVisits {
  public:
    ServiceVisits(db::Session& session, const std::string& company)
        : session_(session), company_(fixed(company, kCompanyWidth)) {}

    // True when a visit of the vehicle is dated after `after`.
    bool after(const std::string& vin, Date after) {
        if (!read_) read();
        const auto it = latest_.find(std::string(utf8::trimRight(fixed(vin, kVinWidth))));
        return it != latest_.end() && it->second > after;
    }

  private:
    void read() {
        db::Session::SettingsGuard keep(session_);
        session_.setExact(true);
        session_.setDeleted(true);
        db::Query q(session_);
        q.from("hi001")
            .where("hi100", db::CompareOp::Equal, Value::character(company_))
            .where("hi106", db::CompareOp::Equal,
                   Value::character(shell::history_event::kServiceVisit))
            .select("hi101")
            .select(db::Aggregate::Max, "hi103", "latest")
            .groupBy("hi101");
        q.each([this](const std::vector<Value>& row) {
            latest_[std::string(utf8::trimRight(row[0].asString()))] = row[1].asDate();
        });
        read_ = true;
    }

    db::Session& session_;
    std::string company_;
    bool read_ = false;
    std::unordered_map<std::string, Date> latest_;  // trimmed VIN -> latest visit
};

// The fields the recalculation reads of each record.
const std::vector<std::string> kRecalculationFields = {
    "cu101", "cu1d9", "cu110", "cu118", "cu133", "cu150", "cu158", "cu1c0", "cu160",
    "cu137", "cu157", "cu1b7", "cu1b8", "cu1b9", "cu153", "cu154", "cu155", "cu156"};

}  // namespace

FollowUpRunResult recalculateDueDates(db::Session& session, const DueDateSettings& settings,
                                      RecalculationMode mode) {
    framework::RunProgress progress;
    return recalculateDueDates(session, settings, mode, progress);
}

FollowUpRunResult recalculateDueDates(db::Session& session, const DueDateSettings& settings,
                                      RecalculationMode mode, framework::RunProgress& progress) {
    using Outcome = DueDateResult::Outcome;
    FollowUpRunResult result;
    DueDateEngine engine(session, settings);
    engine.readRepairOrderDates(session);
    const Date today = engine.today();
    std::unordered_map<std::string, Retirement> retirements =
        readRetirements(session, settings.company);
    ServiceVisits visits(session, settings.company);
    CompanyRecords records(session, settings.company, kRecalculationFields);
    // The batch's re-opened records: their marks are cleared together
    // before their own due-date fields are written, as each record was
    // cleared and then written.
    customers::RetirementMarkOptions clearing;
    clearing.createRow = false;
    clearing.history = false;
    std::vector<customers::RetirementMark> reopened;
    std::vector<std::pair<long long, db::FieldValues>> reopenedWrites;
    const std::string company(utf8::trimRight(settings.company));
    records.run(
        result, progress,
        [&](const CompanyRecords::Record& record) {
            const RecordValues r(records, record.values);
            const std::string vin = r.text("cu101");
            std::string code(utf8::trim(r.text("cu1b9")));
            bool force = mode == RecalculationMode::All && r.text("cu1b7").empty() &&
                         r.text("cu1b8").empty();
            bool touched = false;
            bool reopen = false;
            // Re-opening after a service visit.
            const auto deal =
                code.empty() ? retirements.end() : retirements.find(r.text("cu1d9"));
            if (deal != retirements.end()) {
                const bool noServices =
                    deal->second.reason.rfind(customers::retirement_reason::kNoServices, 0) == 0;
                if ((noServices && visits.after(vin, deal->second.date)) ||
                    (code == customers::kEndedCode &&
                     visits.after(vin, today.addDays(-kReopenDays)))) {
                    reopened.push_back(
                        {record.recno, company, r.text("cu1d9"), vin, Date(), std::string(), ""});
                    deal->second = {};
                    code.clear();
                    force = true;
                    touched = reopen = true;
                }
            }
            const Date due = r["cu157"].asDate();
            const bool qualifies = hasVehicle(vin) &&
                                   (due.isEmpty() || due > today.addDays(365) || force) &&
                                   (code.empty() || (code == customers::kEndedCode &&
                                                     mode == RecalculationMode::Ended));
            if (!qualifies) return touched;
            const DueDateResult computed = engine.compute(r.vehicle(), DueDateForm::Full);
            if (computed.outcome == Outcome::NoDeliveryDate) {
                result.noDeliveryDate.push_back(vin);
            } else if (computed.outcome == Outcome::NoOpenDay) {
                result.noOpenDay.push_back(vin);
            } else {
                db::FieldValues values = dueDateFields(r, computed);
                noteEnded(result, r, computed, values);
                // A re-opened record's code is blank already.
                if (touched)
                    std::erase_if(values, [&](const auto& v) {
                        return v.first == "cu1b9" && v.second.asString().empty();
                    });
                touched = touched || !values.empty();
                if (reopen)
                    reopenedWrites.push_back({record.recno, std::move(values)});
                else
                    records.write(record.recno, std::move(values));
            }
            return touched;
        },
        [&] {
            // The batch's rows are locked already: none is left.
            customers::setRetirementMarks(session, reopened, clearing);
            for (auto& [recno, values] : reopenedWrites) records.write(recno, std::move(values));
            records.flush();
            reopened.clear();
            reopenedWrites.clear();
        });
    return result;
}

DueDateResult torq8(db::Session& session, const std::string& user,
                    const DueDateSettings& settings) {
    using Outcome = DueDateResult::Outcome;
    db::Cursor& c = session.cursor("cu001");
    DueDateSettings own = settings;
    own.company = c.text("cu100");
    const DueDateEngine engine(session, own);
    db::UnlockOnExit unlocking(c);
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    if (!c.lock()) throw db::DbError(db::err::kRecordInUse, "cu001");
    const DueDateResult result = engine.compute(followUpVehicleOf(c), DueDateForm::Short);
    if (result.outcome == Outcome::NoDeliveryDate || result.outcome == Outcome::NoOpenDay)
        return result;
    shell::FollowUpRows rows(session);
    rows.journal({own.company, shell::journal_type::kRecalculated, c.text("cu101"), user, "", ""});
    writeDueDate(c, result);
    rows.history({own.company,
                  c.text("cu101"),
                  c.text("cu1d9"),
                  shell::history_event::kRecalculated,
                  c.date("cu157"),
                  engine.today(),
                  user,
                  {{"hi104", c.value("cu155")},
                   {"hi105", c.value("cu156")},
                   {"hi109", Value::character(basisMark(result.basis))}}});
    if (unit) unit->commit();
    return result;
}

}  // namespace torq::marketing
