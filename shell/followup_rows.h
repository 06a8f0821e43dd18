// The follow-up's shared rows: the contact history hi001, the journal rows
// jr001 and the mailing-label rows la001, declared here below every writer
// (the repair-order closing, the customer masters, the follow-up runs, the
// imports), with the append rules all of them keep.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/run_progress.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::shell {

// The schema step that completed hi001, jr001 and la001 (their company
// codes, user ids, dates and the fields of each event) and gave them their
// company-first tags, and that added the follow-up's inspection schedule
// in001 and company filters fi001 to fi004 and the rest of cu001's
// follow-up fields.
inline constexpr int kFollowUpRecordsStep = 23;

inline constexpr int kFollowUpVinWidth = 17;
inline constexpr int kFollowUpCustomerWidth = 17;

// History event codes (hi106).
namespace history_event {
inline constexpr const char* kBooklet = "BOK";
inline constexpr const char* kThankYou = "THK";
inline constexpr const char* kAppointment = "APP";
inline constexpr const char* kReminder = "REM";
inline constexpr const char* kPotentialLost = "PLC";
inline constexpr const char* kLetter = "LET";
inline constexpr const char* kLabel = "LAB";
inline constexpr const char* kRecalculated = "MOD";
inline constexpr const char* kCodeSet = "DEL";
inline constexpr const char* kServiceVisit = "SRV";
}  // namespace history_event

// Journal and label types (jr101, la101): "1 " sales letters, "2A" to "2E"
// thank-you, appointment, reminder, potential-lost and service-visit
// journals, "3 " advertising, "5 " follow-up calls, "6 " birthday, "7 "
// vehicle anniversary, "A " a due date recalculated for one customer.
namespace journal_type {
inline constexpr const char* kServiceVisit = "2E";
inline constexpr const char* kRecalculated = "A ";
}  // namespace journal_type

// Declares in the company database:
// - hi001, one row per contact event and vehicle: hi100 company C(5),
//   hi101 VIN C(17), hi102 sequence N(6) within the vehicle from 1, hi103
//   event date, hi104 months N(3) and hi105 distance N(7) of the schedule
//   step, hi106 event code C(3), hi107 letter code C(3), hi108 processing
//   date, hi109 schedule basis C(3), hi110 document number C(10), hi111
//   odometer out N(7), hi112 repair-order total N(11,2), hi118 user id,
//   hi120 repair-order amount N(11,2), hi124 pay type C(1) ("C", "W"),
//   hi125 service advisor C(5), hi131 customer number C(17), hi132
//   description C(50). Unique tag HI001A = company + VIN + the sequence
//   (STR(hi102,6)); HI001B = company + customer number + VIN.
// - jr001, one journal row per customer vehicle, type and run: jr100
//   company, jr101 type C(2), jr102 VIN, jr103 user id, jr105 letter code
//   C(3), jr106 assigned salesperson or advisor C(5), jr107 that person's
//   name C(45), jr108 service date, jr109 customer number. JR001A = company
//   + type + VIN; rows of one key keep their append order (record number),
//   so the order is the same on every run.
// - la001, one label row per customer vehicle, type and run: la100
//   company, la101 type, la102 VIN (or the customer number of a record
//   without a vehicle), la103 user id, la104 customer number. LA001A =
//   company + type + VIN, in append order within a key.
void declareFollowUpRows(db::Catalogue& catalogue);

// A vehicle as the history's tags begin with it: the company (hi100) and
// the V.I.N. (hi101) without their trailing blanks, as one key.
std::string historyVehicle(std::string_view company, std::string_view vin);

// The row of a vehicle's history that a walk of HI001A over the vehicle's
// rows meets last: its highest sequence.
struct LastEvent {
    bool found = false;
    long long sequence = 0;     // hi102 (0 while none is found)
    std::vector<Value> values;  // the fields asked for, in their order
};
// The last event of each vehicle that `last` holds a key of
// (historyVehicle), with the values of `fields` there, under the session's
// deleted setting: one pass over the history a window of rows at a time,
// where a seek per vehicle is a statement each. `progress` counts the rows
// read. False when Cancel came.
bool readLastEvents(db::Session& session, std::unordered_map<std::string, LastEvent>& last,
                    const std::vector<std::string>& fields,
                    framework::RunProgress* progress = nullptr);

// One contact event of a vehicle. `further` holds the event's other fields
// as its code has them (hi104, hi105, hi107, hi109 for letters and
// recalculations; hi110, hi111, hi112, hi120, hi124, hi125 for a service
// visit; hi132 for labels and campaign letters).
struct HistoryEvent {
    std::string company;   // hi100
    std::string vin;       // hi101
    std::string customer;  // hi131
    std::string code;      // hi106
    Date eventDate;        // hi103
    Date processed;        // hi108: the day of the run
    std::string user;      // hi118
    db::FieldValues further;
};

// One journal or label row.
struct QueueEntry {
    std::string company;   // jr100 / la100
    std::string type;      // jr101 / la101
    std::string vin;       // jr102 / la102
    std::string user;      // jr103 / la103
    std::string customer;  // jr109 / la104; blank where the writer leaves it
    std::string letter;    // jr105 (journal types "6 " and "7 "); unused for labels
};

// The writer every follow-up row goes through. It opens hi001, jr001 and
// la001 as it first needs each, under aliases of its own in `session`, and
// closes them when it goes; the caller's cursors and positions stay. Each
// append joins the session's unit of work when one is open (the caller's
// save or the run's unit), else it is a unit of its own. Throws DbError
// (1903 for a text wider than its field).
class FollowUpRows {
  public:
    explicit FollowUpRows(db::Session& session);
    ~FollowUpRows();
    FollowUpRows(const FollowUpRows&) = delete;
    FollowUpRows& operator=(const FollowUpRows&) = delete;

    // Appends the event as the vehicle's next: hi102 is the vehicle's
    // highest sequence (deleted rows included, as the unique tag counts
    // them) plus 1, or 1 for its first event. When another user appended
    // that number since it was read, the next one is taken, so two writers
    // of one vehicle get consecutive numbers and none is repeated. Returns
    // the sequence given.
    long long history(const HistoryEvent& event);
    // Appends the events in their order, each as the next of its vehicle
    // as history() would one after another, in one unit (the caller's, or
    // one of its own): the first through history(), so that from then on
    // the unit holds the database's writes and no other user appends
    // between the reading of the sequences and the append; then the
    // vehicles' highest sequences read in one pass over the history and the
    // rest in one append of many rows (for a few events, history() each).
    // Every row is checked before any is written. Returns the sequences
    // given.
    std::vector<long long> histories(const std::vector<HistoryEvent>& events);
    // For a writer given events batch after batch over one long run (a
    // recording over the whole company): histories() keeps every vehicle's
    // highest sequence from its first pass over the history on, and before
    // each later batch reads only the rows appended since (another user's
    // service visit closed meanwhile among them), however few the batch's
    // events. forgetSequences() drops what was kept (a unit the sequences
    // were given in was undone): the next batch reads the history again.
    void keepSequences() { keep_ = true; }
    void forgetSequences();
    // Appends a journal row (jr100, jr101, jr102, jr103, jr105, jr109).
    void journal(const QueueEntry& entry);
    // Appends journal rows in their order, in one append of many rows.
    void journals(const std::vector<QueueEntry>& entries);
    // Appends a label row (la100, la101, la102, la103, la104).
    void label(const QueueEntry& entry);
    // Appends label rows in their order, in one append of many rows.
    void labels(const std::vector<QueueEntry>& entries);

  private:
    db::Cursor& open(const char* table, std::string& alias);
    // hi001 under the writer's alias, in descending HI001A order.
    db::Cursor& historyRows();
    // Brings every vehicle's highest sequence (by historyVehicle) up to
    // date: the whole history the first time, then the rows appended after
    // record number upTo_; rows marked deleted count.
    void readSequences();
    db::Session& session_;
    std::string history_, journal_, label_;
    bool keep_ = false;
    bool kept_ = false;
    long long upTo_ = 0;
    std::unordered_map<std::string, long long> sequences_;
};

// One row each, through a writer of their own.
long long appendHistoryRow(db::Session& session, const HistoryEvent& event);
void appendJournalRow(db::Session& session, const QueueEntry& entry);
void appendLabelRow(db::Session& session, const QueueEntry& entry);

}  // namespace torq::shell
