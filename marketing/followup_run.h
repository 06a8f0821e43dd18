// What the follow-up's runs over all of a company's customer records share:
// the progress they report and can be stopped by, the batches of whole
// records they take and write in, and what they say when they end.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/run_progress.h"
#include "marketing/next_due_date.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The runs report to the shared run progress (framework/run_progress.h):
// the units kRecordUnits, one per record taken of every record of the table
// (all companies included); a Cancel stops the run after the record in
// hand: the records written so far stay whole, nothing of the rest is
// changed, and a second run finishes them.
inline constexpr const char* kRecordUnits = "Customer records";

// "1 record", "2 records".
std::string recordCount(long long n);

// How a run over the customer records ended.
struct FollowUpRunResult {
    long long taken = 0;    // records taken, in CU001A order
    long long changed = 0;  // records whose follow-up fields the run changed and committed
    long long letters = 0;  // a recording's letters recorded and committed
    bool stopped = false;   // the progress said stop
    // Records left as they were, by VIN: no delivery date, no open day
    // within a year of the due date, locked by another user.
    std::vector<std::string> noDeliveryDate;
    std::vector<std::string> noOpenDay;
    std::vector<std::string> inUse;
    // Records whose follow-up the run ended ("END") because no step of
    // their vehicle type's schedule is left: the vehicle type of each.
    std::vector<std::string> endedTypes;
    // A database failure that ended the run; the records of the unit in
    // hand were left as they were, those before it stay changed.
    std::string failure;

    // "n RECORDS CHANGED.", and a line for each kind of record left and
    // for a stop or a failure.
    std::string message() const;
    // What the run tells the shared progress's caller: the note "n RECORDS
    // CHANGED." (a cancelled run's note after a stop), the other lines of
    // message() as its problems.
    framework::RunResult runResult() const;
};

// The whole number an N or I value holds (a fraction rounded off).
long long wholeNumber(const Value& value);

// A company's cu001 records taken in batches in CU001A order, each batch
// locked and read afresh inside the unit of work the caller opened for it,
// so that every record a run writes is written under its row lock from
// values no other user can change meanwhile, and the run's units each hold
// a batch of whole records (a commit per record would take the run far past
// its time on a disk that syncs each commit, a statement per row far past it
// on a server).
class CompanyRecords {
  public:
    // `fields` are the cu001 fields the run reads; cu101 is read in any case.
    CompanyRecords(db::Session& session, const std::string& company,
                   std::vector<std::string> fields, size_t batchSize = 500);
    ~CompanyRecords();
    CompanyRecords(const CompanyRecords&) = delete;
    CompanyRecords& operator=(const CompanyRecords&) = delete;

    // Every record of the table, all companies included (the progress's whole).
    long long total() const { return total_; }
    // A record of the batch: its record number, and (unless another user
    // holds it) the values of the fields as the lock found them.
    struct Record {
        long long recno = 0;
        std::string vin;    // cu101 as the walk read it
        bool held = false;  // locked by another user: the run leaves it
        std::vector<Value> values;
    };
    // The next batch, locked in the session's open unit (the caller has
    // begun it; the locks go when it ends). False when no record is left.
    bool next(std::vector<Record>& batch);
    // Takes every record, batch by batch, each batch one unit of work:
    // `record` decides one record that no other user holds and gathers its
    // writes (through write, or its own for `beforeCommit` to write), true
    // when it changes the record; a record another user holds is left and
    // named in result.inUse. Each record taken is reported to `progress`
    // (kRecordUnits); at its Cancel the run stops after the record in hand,
    // its batch written. A DbError ends the run, the batch in hand undone
    // (result.failure). Fills result's taken, changed, stopped, inUse and
    // failure.
    void run(FollowUpRunResult& result, framework::RunProgress& progress,
             const std::function<bool(const Record&)>& record,
             const std::function<void()>& beforeCommit = {});
    // The position of `field` in a record's values.
    size_t field(std::string_view name) const;
    const std::vector<std::string>& fields() const { return fields_; }
    // The changed fields of one record, written in the unit with the
    // batch's others: none of the fields may be one a tag reads.
    void write(long long recno, db::FieldValues values);
    // Writes what `write` gathered.
    void flush();

  private:
    db::Session& session_;
    std::string company_;
    std::vector<std::string> fields_;
    size_t batchSize_;
    std::string alias_;
    db::Cursor* walk_ = nullptr;
    bool more_ = false;
    long long total_ = 0;
    std::vector<std::pair<long long, db::FieldValues>> writes_;
};

// A record's values by field name, and the changes a run makes to it
// before they are written (read back as the record's values).
class RecordValues {
  public:
    RecordValues(const std::vector<std::string>& fields, std::vector<Value> values);
    RecordValues(const CompanyRecords& records, const std::vector<Value>& values)
        : RecordValues(records.fields(), values) {}
    const Value& operator[](std::string_view field) const;
    std::string text(std::string_view field) const;
    long long integer(std::string_view field) const { return wholeNumber((*this)[field]); }
    bool logical(std::string_view field) const { return (*this)[field].asBool(); }
    // The vehicle the due-date engine reads.
    FollowUpVehicle vehicle() const;
    // Changes the field; a value equal to the one read is no change.
    void set(std::string_view field, Value value);
    void set(const db::FieldValues& values);
    // The changed fields in the order first changed.
    db::FieldValues changes() const;

  private:
    const std::vector<std::string>& fields_;
    std::vector<Value> read_;
    std::vector<Value> now_;
    std::vector<size_t> changed_;
};

// The follow-up fields a due-date computation leaves on the record, as the
// recalculation and the recordings' due-date step write them: cu1b7 and
// cu1b8 blank, cu1b9 blank or, with appointment letters off (cu137), "END";
// then the steps and the due date, or an empty due date and "END". Only
// the fields that change.
db::FieldValues dueDateFields(const RecordValues& r, const DueDateResult& result);

// Notes in `result` a record that `changes` (dueDateFields' answer) end
// because no step of its type's schedule is left.
void noteEnded(FollowUpRunResult& result, const RecordValues& r, const DueDateResult& computed,
               const db::FieldValues& changes);

// The company's vehicles (ap204) with a live appointment (ap002) dated
// `today` or later.
std::set<std::string> vehiclesWithAppointments(db::Session& session, const std::string& company,
                                               Date today);

}  // namespace torq::marketing
