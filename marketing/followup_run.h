// What the follow-up's runs over all of a company's customer records share:
// the progress they report and can be stopped by, the batches of whole
// records they take and write in, and what they say when they end.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// Told after each record taken: `taken` records so far (this one
// included) of `total`, every record of the table, all companies included.
// Returning false stops the run: the records written so far stay whole,
// nothing of the rest is changed, and a second run finishes them.
using RecordProgress = std::function<bool(long long taken, long long total)>;

// "Percent complete: " + the whole percentage (100 x taken / total, the
// fraction dropped) + "%".
std::string percentComplete(long long taken, long long total);

// How a run over the customer records ended.
struct FollowUpRunResult {
    long long taken = 0;    // records taken, in CU001A order
    long long changed = 0;  // records whose follow-up fields the run changed and committed
    bool stopped = false;   // the progress said stop
    // Records left as they were, by VIN: no delivery date, no open day
    // within a year of the due date, locked by another user.
    std::vector<std::string> noDeliveryDate;
    std::vector<std::string> noOpenDay;
    std::vector<std::string> inUse;
    // A database failure that ended the run; the records of the unit in
    // hand were left as they were, those before it stay changed.
    std::string failure;

    // "n RECORDS CHANGED.", and a line for each kind of record left and
    // for a stop or a failure.
    std::string message() const;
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
    // The position of `field` in a record's values.
    size_t field(std::string_view name) const;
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

}  // namespace torq::marketing
