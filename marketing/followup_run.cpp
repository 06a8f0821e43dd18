// The progress text, the ending message and the batches of the follow-up
// runs.
#include "marketing/followup_run.h"

#include <algorithm>
#include <unordered_map>

#include "customers/followup_codes.h"
#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

std::string recordCount(long long n) {
    return std::to_string(n) + (n == 1 ? " record" : " records");
}

// The counted lines follow in a fixed order, and a kind with no records adds nothing, so a plain
// run yields one line. runResult relies on the count of changed records being the first line.
std::string FollowUpRunResult::message() const {
    std::string out = std::to_string(changed) + " RECORDS CHANGED.";
    const auto line = [&](size_t n, const char* what, const char* one, const char* many) {
        if (n) out += "\n" + recordCount(static_cast<long long>(n)) + what + (n == 1 ? one : many);
    };
    line(noDeliveryDate.size(), " without a delivery date", " was left unchanged.",
         " were left unchanged.");
    // This sentence carries no full stop because the reason is appended after it. The test on
    // noOpenDay matches the one inside the lambda; without it the reason would hang on to whatever
    // line came before.
    line(noOpenDay.size(), "", " was left unchanged", " were left unchanged");
    if (!noOpenDay.empty())
        out += ": no open day of the service department within a year of the due date.";
    line(inUse.size(), " in use by another user", " was left unchanged.", " were left unchanged.");
    if (!endedTypes.empty()) {
        // The clerk learns which types need a schedule before their
        // customers can be followed up again.
        std::vector<std::string> types;
        // Types are named once each, while endedTypes holds one entry per record. Entries "B", ""
        // and "B" give "3 records were ended" and the types "(none), B".
        for (const std::string& type : endedTypes) {
            const std::string shown = type.empty() ? "(none)" : type;
            if (std::find(types.begin(), types.end(), shown) == types.end()) types.push_back(shown);
        }
        std::sort(types.begin(), types.end());
        std::string names;
        for (const std::string& type : types) names += (names.empty() ? "" : ", ") + type;
        // The verb follows the number of records and "type" or "types" the number of distinct
        // types, so three records of one type read "were" with "type".
        const bool one = endedTypes.size() == 1;
        out += "\n" + recordCount(static_cast<long long>(endedTypes.size())) +
               (one ? " was" : " were") +
               " ended (END): no step of the service schedule is left for vehicle type" +
               (types.size() == 1 ? " " : "s ") + names +
               " (a type's steps in a language are used only when they have a 12-month step; "
               "otherwise its steps without a language are).";
    }
    if (stopped) out += "\nStopped after " + recordCount(taken) + "; the rest were not changed.";
    if (!failure.empty()) out += "\nThe run ended: " + failure;
    return out;
}

framework::RunResult FollowUpRunResult::runResult() const {
    framework::RunResult out;
    // Only a stop counts as cancelled. A database failure leaves this false and reaches the caller
    // as one of the problems.
    out.cancelled = stopped;
    out.note = QString::fromStdString(std::to_string(changed) + " RECORDS CHANGED.");
    const QStringList lines = QString::fromStdString(message()).split('\n');
    for (int i = 1; i < lines.size(); ++i) out.problems << lines[i];
    return out;
}

long long wholeNumber(const Value& value) {
    return value.type() == Type::Integer ? value.asInteger() : value.asDecimal().scaled(0);
}

// The company is cut and padded to exactly five characters because it is compared with the padded
// cu100: "AB" becomes "AB" and three blanks. A batch size of 0 is raised to 1, since next() would
// otherwise gather nothing and report the end at once.
CompanyRecords::CompanyRecords(db::Session& session, const std::string& company,
                               std::vector<std::string> fields, size_t batchSize)
    : session_(session),
      company_(utf8::padRight(utf8::leftChars(company, 5), 5)),
      fields_(std::move(fields)),
      batchSize_(batchSize < 1 ? 1 : batchSize),
      alias_("cu001" + framework::uniqueName().toStdString()) {
    db::Session::SettingsGuard keep(session_);
    session_.setExact(false);
    session_.setDeleted(true);
    const std::string selected =
        session_.hasSelected() ? session_.selected().alias() : std::string();
    walk_ = &session_.use("cu001", alias_);
    // Selects again the cursor that was selected before, so that opening the walk does not change
    // what the caller works on.
    if (!selected.empty()) session_.select(selected);
    walk_->setOrder("CU001A");
    total_ = walk_->recordCount();
    // From here on more_ means that the walk stands on a record of this company that no batch has
    // taken yet. next() keeps that true after each skip.
    more_ = walk_->seek(company_) && !walk_->eof() && walk_->padded("cu100") == company_;
}

// The second alias is open only if next() had to read a record alone, hence the test for each.
// Writes still gathered are not flushed here.
CompanyRecords::~CompanyRecords() {
    for (const std::string& alias : {alias_, alias_ + "r"})
        if (session_.isOpen(alias)) session_.close(alias);
}

size_t CompanyRecords::field(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == name) return i;
    throw db::DbError(db::err::kFieldNotFound, std::string(name));
}

// Works in three steps: walk ahead to gather record numbers and VINs, lock those rows, then read
// their values again. With a batch size of 500, 1200 records come as 500, 500 and 200, and the
// fourth call returns false.
bool CompanyRecords::next(std::vector<Record>& batch) {
    batch.clear();
    db::Session::SettingsGuard keep(session_);
    session_.setExact(false);
    session_.setDeleted(true);
    std::vector<long long> recnos;
    std::vector<Value> vins;
    while (more_ && recnos.size() < batchSize_) {
        // Number and VIN must be taken before the skip, which moves the walk to the next record.
        recnos.push_back(walk_->recno());
        vins.push_back(walk_->value("cu101"));
        walk_->skip();
        more_ = !walk_->eof() && walk_->padded("cu100") == company_;
    }
    if (recnos.empty()) return false;
    const std::vector<long long> held = walk_->lockRows(recnos);
    // Read again under the locks, by the batch's keys in a few statements;
    // a record that shares its VIN with one before it is read alone.
    std::unordered_map<long long, std::vector<Value>> fresh;
    {
        std::vector<Value> keys;
        for (const Value& vin : vins)
            keys.push_back(Value::character(company_ + utf8::padRight(vin.asString(), 17)));
        const std::vector<db::Cursor::KeyedRow> found = walk_->seekEach(keys, fields_);
        // Rows are kept by record number, not by key. If records 7 and 9 share a VIN and the key
        // finds 7, then 9 stays missing and is read by its number below.
        for (const db::Cursor::KeyedRow& row : found)
            if (row.recno > 0) fresh[row.recno] = row.values;
        for (long long recno : recnos) {
            if (fresh.count(recno)) continue;
            // Opened at the first need and kept for later batches. It is a cursor of its own so
            // that go() does not move the walk from the start of the next batch.
            if (!session_.isOpen(alias_ + "r")) {
                const std::string selected =
                    session_.hasSelected() ? session_.selected().alias() : std::string();
                session_.use("cu001", alias_ + "r");
                if (!selected.empty()) session_.select(selected);
            }
            db::Cursor& one = session_.cursor(alias_ + "r");
            one.go(recno);
            // Going by number can land on a deleted record. Leaving it out of `fresh` is what
            // makes the loop below pass it over.
            if (one.isDeleted()) continue;
            std::vector<Value>& values = fresh[recno];
            for (const std::string& f : fields_) values.push_back(one.value(f));
        }
    }
    // Goes by recnos, not by the map, because the map has no order and the batch must keep that of
    // the walk.
    for (size_t i = 0; i < recnos.size(); ++i) {
        const long long recno = recnos[i];
        Record r;
        r.recno = recno;
        r.vin = std::string(utf8::trimRight(vins[i].asString()));
        r.held = std::find(held.begin(), held.end(), recno) != held.end();
        const auto it = fresh.find(recno);
        // A record deleted since the walk read it is passed over.
        if (!r.held && it == fresh.end()) continue;
        // A held record gets no values even if some were read, because they were not read under a
        // lock of this run.
        if (!r.held) r.values = std::move(it->second);
        batch.push_back(std::move(r));
    }
    // True even when every record gathered was deleted and the batch is empty: false means the end
    // of the walk, and run() would stop too early.
    return true;
}

void CompanyRecords::run(FollowUpRunResult& result, framework::RunProgress& progress,
                         const std::function<bool(const Record&)>& record,
                         const std::function<void()>& beforeCommit) {
    std::vector<Record> batch;
    progress.begin(kRecordUnits, total_);
    try {
        while (!result.stopped) {
            // The unit must be open before next(), which takes its row locks in it.
            db::Session::Transaction unit(session_);
            if (!next(batch)) break;
            // Counted apart and added only after the commit, so that a batch that is undone never
            // shows among the changed records.
            long long changed = 0;
            for (const Record& r : batch) {
                ++result.taken;
                if (r.held)
                    result.inUse.push_back(r.vin);
                else if (record(r))
                    ++changed;
                // The break leaves only the batch's loop, so what was gathered so far is still
                // written and committed. A stop at record 730 with batches of 500 keeps the first
                // 230 of the second batch.
                if (!progress.progressed(result.taken)) {
                    result.stopped = true;
                    break;
                }
            }
            // The gathered writes go out first, so beforeCommit runs with them already made, and
            // both end in the same commit.
            flush();
            if (beforeCommit) beforeCommit();
            unit.commit();
            result.changed += changed;
        }
    } catch (const db::DbError& e) {
        // Drops the writes of the undone batch; a later flush would otherwise send them.
        writes_.clear();
        result.failure = e.what();
    }
}

// A record without changes is not queued, so callers can pass the answer of changes() or
// dueDateFields() as it is.
void CompanyRecords::write(long long recno, db::FieldValues values) {
    if (!values.empty()) writes_.push_back({recno, std::move(values)});
}

void CompanyRecords::flush() {
    if (writes_.empty()) return;
    walk_->replaceEach(writes_);
    writes_.clear();
}

// now_ is copied from read_, since `values` has been moved from by then; this needs read_ declared
// before now_. The field list is held by reference and must outlive this object, and the values
// must stand in its order.
RecordValues::RecordValues(const std::vector<std::string>& fields, std::vector<Value> values)
    : fields_(fields), read_(std::move(values)), now_(read_) {}

// Gives the current value, so a field changed by set() is read back changed.
const Value& RecordValues::operator[](std::string_view field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) return now_[i];
    throw db::DbError(db::err::kFieldNotFound, std::string(field));
}

std::string RecordValues::text(std::string_view field) const {
    return std::string(utf8::trimRight((*this)[field].asString()));
}

// Each field named here must be in the run's list, or the lookup throws. cu133 keeps its trailing
// blanks, unlike the other texts.
FollowUpVehicle RecordValues::vehicle() const {
    FollowUpVehicle v;
    v.vin = text("cu101");
    v.customer = text("cu1d9");
    v.country = text("cu110");
    v.language = text("cu118");
    v.habit = (*this)["cu133"].asString();
    v.type = text("cu150");
    v.yearlyDistance = integer("cu158");
    v.odometer = integer("cu1c0");
    v.delivered = (*this)["cu160"].asDate();
    return v;
}

void RecordValues::set(std::string_view field, Value value) {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) {
            now_[i] = std::move(value);
            // Each position is noted once, which keeps the order of the first change however often
            // a field is set.
            if (std::find(changed_.begin(), changed_.end(), i) == changed_.end())
                changed_.push_back(i);
            return;
        }
    throw db::DbError(db::err::kFieldNotFound, std::string(field));
}

void RecordValues::set(const db::FieldValues& values) {
    for (const auto& [field, value] : values) set(field, value);
}

// Compares with the values first read: a field read as 12, set to 24 and set back to 12 is left
// out.
db::FieldValues RecordValues::changes() const {
    db::FieldValues out;
    for (size_t i : changed_)
        if (!(now_[i] == read_[i])) out.push_back({fields_[i], now_[i]});
    return out;
}

db::FieldValues dueDateFields(const RecordValues& r, const DueDateResult& result) {
    const bool appointments = r["cu137"].asBool();
    db::FieldValues values = {
        {"cu1b7", Value::character("")},
        {"cu1b8", Value::character("")},
        {"cu1b9", Value::character(appointments ? "" : customers::kEndedCode)}};
    if (result.outcome == DueDateResult::Outcome::Due) {
        values.push_back({"cu153", Value::numeric(Decimal::fromInt(result.previous.months))});
        values.push_back({"cu154", Value::numeric(Decimal::fromInt(result.previous.distance))});
        values.push_back({"cu155", Value::numeric(Decimal::fromInt(result.next.months))});
        values.push_back({"cu156", Value::numeric(Decimal::fromInt(result.next.distance))});
        values.push_back({"cu157", Value::date(result.due)});
    } else {
        // Reached for every outcome but Due. The steps in cu153 to cu156 are not touched.
        values.push_back({"cu157", Value::date(Date())});
        // Index 2 is cu1b9 in the list above, so the order of its first three entries matters.
        values[2].second = Value::character(customers::kEndedCode);
    }
    db::FieldValues changed;
    for (const auto& [field, value] : values)
        if (!(r[field] == value)) changed.push_back({field, value});
    return changed;
}

void noteEnded(FollowUpRunResult& result, const RecordValues& r, const DueDateResult& computed,
               const db::FieldValues& changes) {
    // Needed because dueDateFields also sets the code for a Due outcome when cu137 is off. A
    // record that already had the code shows no change to cu1b9 and is not noted again.
    if (computed.outcome != DueDateResult::Outcome::Ended) return;
    for (const auto& [field, value] : changes)
        if (field == "cu1b9" && value.asString() == customers::kEndedCode) {
            result.endedTypes.push_back(std::string(utf8::trim(r.text("cu150"))));
            return;
        }
}

std::set<std::string> vehiclesWithAppointments(db::Session& session, const std::string& company,
                                               Date today) {
    std::set<std::string> vins;
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    session.setExact(false);
    const std::string key = utf8::padRight(utf8::leftChars(company, 5), 5);
    db::ScopedTable ap002(session, "ap002", "followup_ap002", "AP002D");
    if (!ap002->seek(key)) return vins;
    // Reads all of the company's records, as nothing here relies on an order by date. An
    // appointment dated today counts, yesterday's does not, and an empty date is passed over.
    for (; !ap002->eof() && ap002->padded("ap200") == key; ap002->skip())
        if (!ap002->date("ap201").isEmpty() && today <= ap002->date("ap201"))
            vins.insert(ap002->text("ap204"));
    return vins;
}

}  // namespace torq::marketing
