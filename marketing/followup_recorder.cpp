// The one recorder of printed follow-up letter runs.
#include "marketing/followup_recorder.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "customers/followup_codes.h"
#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

namespace event = shell::history_event;

// The fields a recording reads and writes of a record.
const std::vector<std::string> kFields = {
    "cu101", "cu1d9", "cu110", "cu118", "cu133", "cu150", "cu158", "cu1c0", "cu160", "cu161",
    "cu134", "cu136", "cu137", "cu138", "cu139", "cu140", "cu141", "cu142", "cu143", "cu153",
    "cu154", "cu155", "cu156", "cu157", "cu1b5", "cu1b6", "cu1b7", "cu1b8", "cu1b9", "cu1j9",
    "cu1k0"};

// The potential-lost window and the roll-over limit lie 14 days back.
constexpr int kPotentialLostDays = 14;

// The cut comes before the padding, so the result is exactly `width` characters whatever the input
// length: fixed("12", 5) gives "12" and three blanks. The seek keys below depend on this, as they
// are joined from parts with no separator.
std::string fixed(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

// Looks at the first character alone, and an empty value counts as blank. It is not the opposite
// of setMark: a mark beginning with some other character, such as "X", is neither blank nor set,
// and passes neither test.
bool blankMark(const RecordValues& r, std::string_view field) {
    const std::string m = r[field].asString();
    return m.empty() || m[0] == ' ';
}

bool setMark(const RecordValues& r, std::string_view field) {
    const std::string m = r[field].asString();
    return !m.empty() && m[0] == '*';
}

// Both ends are included. An empty date is in no window, whatever the bounds.
bool within(Date d, Date from, Date to) {
    return !d.isEmpty() && from <= d && d <= to;
}

// The counts of a vehicle's live history rows by event code, this run's
// rows included. A recording over the whole company reads them once, in
// one pass over the history, and counts its own rows as it writes them: a
// seek per letter and roll-over was a round trip each on a server, most of
// such a run's time. A recording of one customer seeks its few vehicles,
// finding this run's rows in the session's open unit.
class HistoryCounts {
  public:
    // The unique alias keeps this object's cursor apart from any other use of hi001 in the
    // session. The company is padded to 5 characters here because count() joins it straight to the
    // vehicle number to make its seek key.
    HistoryCounts(db::Session& session, const std::string& company, bool wholeCompany)
        : session_(session),
          company_(fixed(company, 5)),
          alias_("hi001" + framework::uniqueName().toStdString()),
          whole_(wholeCompany) {}
    // The cursor is opened by the first seeking count, so a recording that never counted, or that
    // counted from the map, has nothing to close.
    ~HistoryCounts() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    // A copy would share the alias, and the first of the two to be destroyed would close the
    // cursor under the other.
    HistoryCounts(const HistoryCounts&) = delete;
    HistoryCounts& operator=(const HistoryCounts&) = delete;

    long long count(const std::string& vin, std::string_view code) {
        if (whole_) {
            // The pass waits until a limit is first tested, so a run that tests none never reads
            // the history. After it, a vehicle and code without an entry simply have no rows.
            if (!read_) readAll();
            const auto found = counted_.find(key(vin, code));
            return found == counted_.end() ? 0 : found->second;
        }
        db::Session::SettingsGuard keep(session_);
        session_.setExact(false);
        session_.setDeleted(true);
        if (!session_.isOpen(alias_)) {
            // The alias selected before the open is remembered and selected again afterwards, so a
            // caller working on its own selected table finds it unchanged. With nothing selected
            // there is nothing to put back.
            const std::string selected =
                session_.hasSelected() ? session_.selected().alias() : std::string();
            session_.use("hi001", alias_).setOrder("HI001A");
            if (!selected.empty()) session_.select(selected);
        }
        db::Cursor& rows = session_.cursor(alias_);
        // The key is 5 characters of company and 17 of vehicle number, 22 in all. The loop
        // compares the whole padded key on each row and ends at the first that differs, which
        // relies on the order set above keeping a vehicle's rows together.
        const std::string key = company_ + fixed(vin, 17);
        long long n = 0;
        for (bool found = rows.seek(key);
             found && !rows.eof() && rows.padded("hi100") + rows.padded("hi101") == key;
             rows.skip())
            if (rows.text("hi106") == code) ++n;
        return n;
    }

    // A history row this run wrote, or queued to write with its batch.
    void wrote(const std::string& vin, std::string_view code) {
        // Before the pass the row is noted in queued_, which readAll() adds to what it finds in
        // the table; after the pass it goes straight into the totals. A recording of one customer
        // never makes the pass, so its counts come from the table and not from either map.
        ++(read_ ? counted_ : queued_)[key(vin, code)];
    }
    // The queued rows are in the table now, where a first pass reads them.
    void queuedWritten() { queued_.clear(); }

  private:
    std::string key(std::string_view vin, std::string_view code) const {
        // The code is trimmed on the right so that a padded column value and a bare code from the
        // caller give the same key. The separator keeps the end of the vehicle part from running
        // into the code.
        return shell::historyVehicle(company_, vin) + '\x1f' + std::string(utf8::trimRight(code));
    }

    void readAll() {
        db::Session::SettingsGuard keep(session_);
        session_.setDeleted(true);
        const std::string company(utf8::trimRight(company_));
        // Counted by the database: a row per vehicle and code comes back.
        db::Query q(session_);
        q.from("hi001")
            .select("hi100")
            .select("hi101")
            .select("hi106")
            .select(db::Aggregate::Count, "hi106", "rows")
            .groupBy("hi100")
            .groupBy("hi101")
            .groupBy("hi106");
        q.each([&](const std::vector<Value>& row) {
            // The query groups the rows of all companies, and those of others are dropped here,
            // with both sides trimmed so that padding makes no difference.
            if (utf8::trimRight(row[0].asString()) != company) return;
            // Added rather than assigned, because groups that differ only in trailing blanks fall
            // on the same key.
            counted_[key(row[1].asString(), row[2].asString())] += wholeNumber(row[3]);
        });
        // Rows queued but not yet written were invisible to the query. With 2 rows in the table
        // and 1 in the queue, the vehicle's count becomes 3. The queue is then emptied and read_
        // set, so later rows go directly to counted_.
        for (const auto& [k, n] : queued_) counted_[k] += n;
        queued_.clear();
        read_ = true;
    }

    db::Session& session_;
    std::string company_;
    std::string alias_;
    bool whole_ = false;
    bool read_ = false;
    std::unordered_map<std::string, long long> counted_;
    std::unordered_map<std::string, long long> queued_;  // before the first pass
};

// One recording: the kind's sections on one record at a time.
class Recorder {
  public:
    // The rules, the recording and the result are kept as references, so all three must outlive
    // the recorder.
    Recorder(db::Session& session, const RecorderRules& rules, RecordingKind kind,
             const FollowUpRecording& recording, FollowUpRunResult& result)
        : session_(session),
          rules_(rules),
          kind_(kind),
          rec_(recording),
          result_(result),
          engine_(session, recording.settings),
          today_(engine_.today()),
          company_(std::string(utf8::trim(recording.settings.company))),
          customer_(std::string(utf8::trim(recording.customer))),
          rows_(session),
          counts_(session, company_, customer_.empty()) {
        if (allCustomers()) rows_.keepSequences();
        // The vehicles with appointments are read once, up front. The other two kinds leave the
        // set empty and never consult it.
        if (kind == RecordingKind::Appointment || kind == RecordingKind::Reminder)
            booked_ = vehiclesWithAppointments(session, company_, today_);
    }

    bool allCustomers() const { return customer_.empty(); }
    // Writes the journal, label and (over the whole company) history rows
    // gathered since the last call, each table's in one append: a
    // statement per row was a round trip each on a server, most of a long
    // run's time. Called in the unit the rows belong to, before it commits.
    void writeQueues() {
        // The queues are emptied as they are taken, so a row is handed on for writing once only,
        // and a later call starts with empty lists.
        const std::vector<shell::QueueEntry> journals = std::exchange(journals_, {});
        const std::vector<shell::QueueEntry> labels = std::exchange(labels_, {});
        const std::vector<shell::HistoryEvent> events = std::exchange(events_, {});
        rows_.journals(journals);
        rows_.labels(labels);
        rows_.histories(events);
        // Must follow the writing of the history rows. The counts forget their queued rows here
        // because a first pass made later will find them in the table; keeping them would count
        // each twice, and forgetting them before the write would lose them.
        counts_.queuedWritten();
    }
    // Forgets the rows of a unit that was undone, and the sequences given
    // in it.
    void dropQueues(bool undone) {
        journals_.clear();
        labels_.clear();
        events_.clear();
        if (undone) rows_.forgetSequences();
    }
    // The letters recorded since last asked.
    long long takeLetters() { return std::exchange(pending_, 0); }
    const std::string& customer() const { return customer_; }
    DueDateEngine& engine() { return engine_; }

    // The record test of the rules.
    bool followUpRecord(const RecordValues& r) const {
        const std::string vin = r.text("cu101");
        if (rules_.anyPrefixedNumber) {
            // With anyPrefixedNumber, "X-100" is left out as well as "S-100" and "D-100"; without
            // it, "X-100" is kept. A number of one character cannot be prefixed and passes this
            // test.
            if (vin.size() > 1 && vin[1] == '-') return false;
        } else if (vin.rfind("S-", 0) == 0 || vin.rfind("D-", 0) == 0) {
            return false;
        }
        // A record with anything but blanks in cu1b9 gets no letter in a bulk walk, and no
        // roll-over either, as both walks begin with this test.
        return utf8::trim(r.text("cu1b9")).empty();
    }

    bool ofTheWalk(const RecordValues& r) const {
        return allCustomers() || r.text("cu1d9") == customer_;
    }

    // The first walk's sections on a record of a bulk walk.
    void first(RecordValues& r) {
        if (!followUpRecord(r)) return;
        switch (kind_) {
            case RecordingKind::Booklet:
                // The blank mark is what keeps a second run from recording the same letter again:
                // booklet() sets it, and the record no longer passes. The thank-you, appointment
                // and reminder sections use their own marks in the same way.
                if (r.logical("cu134") && blankMark(r, "cu1b5")) booklet(r);
                break;
            case RecordingKind::ThankYou:
                if (r.logical("cu136") && blankMark(r, "cu1b6")) thankYou(r);
                break;
            case RecordingKind::Appointment:
                // The birthday and anniversary letters belong to the run over all customers only.
                // They stand apart from the appointment letter, so one record can be given all
                // three, whatever its cu137 switch, mark or due date.
                if (allCustomers()) {
                    yearly(r, "cu1j9", "cu161", "6 ");
                    yearly(r, "cu1k0", "cu160", "7 ");
                }
                if (r.logical("cu137") && blankMark(r, "cu1b7") && inWindow(r) && !booked(r))
                    appointment(r, allCustomers());
                break;
            case RecordingKind::Reminder:
                // A reminder needs the appointment mark already set and its own still blank, so a
                // vehicle without a recorded appointment letter is passed over here.
                if (r.logical("cu139") && setMark(r, "cu1b7") && blankMark(r, "cu1b8") &&
                    inWindow(r) && !booked(r))
                    reminder(r);
                break;
        }
    }

    // The reminder run's second walk on a record.
    void second(RecordValues& r) {
        if (!followUpRecord(r)) return;
        // Must come before the roll-over. potentialLost() writes the present cu157, cu155 and
        // cu156 into the history row, and the window test reads cu157 too; once the due date has
        // moved on, both would work from the next step instead.
        if (r.logical("cu141") && inPotentialLostWindow(r) &&
            (!rules_.potentialLostNeedsMarks || (setMark(r, "cu1b7") && setMark(r, "cu1b8"))))
            potentialLost(r);
        if (dueForRollOver(r)) rollOver(r);
    }

    // A one-customer member's record, with the tests it keeps.
    void only(RecordValues& r) {
        // The record test, the letter switches, the marks and the run window are not consulted
        // here; the caller has chosen the customer. What remains is the appointment test and,
        // after a reminder, the two date tests.
        switch (kind_) {
            case RecordingKind::Booklet:
                booklet(r);
                break;
            case RecordingKind::ThankYou:
                thankYou(r);
                break;
            case RecordingKind::Appointment:
                if (!booked(r)) appointment(r, false);
                break;
            case RecordingKind::Reminder:
                // A vehicle with an appointment skips the reminder only; the two steps below still
                // run on their dates. When the potential-lost step follows a reminder, it clears
                // the mark the reminder has just set.
                if (!booked(r)) reminder(r);
                if (inPotentialLostWindow(r)) potentialLost(r);
                if (dueForRollOver(r)) rollOver(r);
                break;
        }
    }

  private:
    bool inWindow(const RecordValues& r) const {
        return within(r["cu157"].asDate(), rec_.from, rec_.to);
    }
    bool inPotentialLostWindow(const RecordValues& r) const {
        // The whole window is moved back, so its length stays the same: a run for 15 to 31 March
        // takes due dates from 1 to 17 March.
        return within(r["cu157"].asDate(), rec_.from.addDays(-kPotentialLostDays),
                      rec_.to.addDays(-kPotentialLostDays));
    }
    bool dueForRollOver(const RecordValues& r) const {
        const Date due = r["cu157"].asDate();
        // There is no lower bound, so a vehicle missed by earlier runs is still caught up, and one
        // with no due date at all is given the chance of a first one. For a run to 31 March, 17
        // March is due and 18 March is not.
        return due.isEmpty() || due <= rec_.to.addDays(-kPotentialLostDays);
    }
    bool booked(const RecordValues& r) const { return booked_.count(r.text("cu101")) > 0; }

    // hi109 of a letter row.
    std::string basisOf(const RecordValues& r, bool bulkAppointment) const {
        // This is a local vehicle, so clearing its language further down affects the basis alone
        // and leaves the customer's record as it is.
        FollowUpVehicle v = r.vehicle();
        if (!rules_.basisAsText) return engine_.basis(v, DueDateForm::Full);
        // The language is blanked only when it has no 12-month step for the type and the blank
        // language does have one. If neither has one, it is kept.
        if (bulkAppointment && !engine_.schedule().step(v.type, v.language, 12) &&
            engine_.schedule().step(v.type, "", 12))
            v.language.clear();
        const std::string code = engine_.basis(v, DueDateForm::Short);
        if (bulkAppointment && !code.empty() && code[0] == 'B') return "*B*";
        return basisMark(code);
    }

    void history(const RecordValues& r, const char* code, Date on, bool steps,
                 const std::string& letter, const std::string& basis) {
        // The optional columns are named only when they have a value: the step fields for letters
        // tied to a due date, the letter code and basis when not empty.
        db::FieldValues further;
        if (steps) {
            further.push_back({"hi104", r["cu155"]});
            further.push_back({"hi105", r["cu156"]});
        }
        if (!letter.empty()) further.push_back({"hi107", Value::character(letter)});
        if (!basis.empty()) further.push_back({"hi109", Value::character(basis)});
        shell::HistoryEvent event{company_,   r.text("cu101"), r.text("cu1d9"), code,
                                  on,         today_,          rec_.user,       std::move(further)};
        // Over the whole company the rows go with the batch's others; one
        // customer's go at once, as its counts are read back from the table.
        if (allCustomers())
            events_.push_back(std::move(event));
        else
            rows_.history(event);
        // Told to the counts for both ways of writing, so that a limit tested right after this
        // call includes the letter being recorded.
        counts_.wrote(r.text("cu101"), code);
    }
    // hi107 of a "THK", "APP", "REM" or "PLC" row.
    std::string letterCode() const {
        return rules_.letterCodeInHistory ? std::string(utf8::trim(rec_.letterCode)) : "";
    }

    void queue(const RecordValues& r, const char* type, bool journal, bool label,
               const std::string& letter = {}) {
        const std::string customer = rules_.customerInQueues ? r.text("cu1d9") : std::string();
        // One entry serves both queues, so a letter's journal and label rows carry the same
        // values. With both switches off nothing is queued.
        const shell::QueueEntry entry{company_, type, r.text("cu101"), rec_.user, customer, letter};
        if (journal) journals_.push_back(entry);
        if (label) labels_.push_back(entry);
    }

    // The letter limit: the vehicle's rows of the code, this one included.
    void limit(RecordValues& r, const char* code, const char* limitField, const char* switchField) {
        // Call it after history(), which makes the present letter part of the count. With a limit
        // of 3, the third row gives 3 >= 3 and turns the switch off; with a limit of 0 the first
        // letter already does so.
        if (counts_.count(r.text("cu101"), code) >= r.integer(limitField))
            r.set(switchField, Value::logical(false));
    }

    void letterRecorded() { ++pending_; }

    void booklet(RecordValues& r) {
        r.set("cu1b5", Value::character("*"));
        // Dated with the record's cu160 and not with the day of the run, which goes into the event
        // separately as today_.
        history(r, event::kBooklet, r["cu160"].asDate(), false, "", basisOf(r, false));
        letterRecorded();
    }

    void thankYou(RecordValues& r) {
        r.set("cu1b6", Value::character("*"));
        const bool followUp = r.logical("cu143");
        // The "5 " row goes to the journal even when the run asked for no journal rows: it depends
        // on cu143 alone. The rule decides only whether it stands before or after the "2A" rows.
        if (rules_.thankYouFollowUpFirst && followUp) queue(r, "5 ", true, false);
        queue(r, "2A", rec_.journal, rec_.labels);
        if (!rules_.thankYouFollowUpFirst && followUp) queue(r, "5 ", true, false);
        history(r, event::kThankYou, r["cu160"].asDate(), false, letterCode(),
                rules_.basisAsText ? basisOf(r, false) : "");
        // Last of the changes to the record, after the history row and its basis have been taken
        // from the fields as they were when the letter was printed.
        if (!rules_.thankYouFollowUpFirst) dueDateStep(r);
        letterRecorded();
    }

    // A birthday ("6 ") or anniversary ("7 ") letter.
    void yearly(RecordValues& r, const char* codeField, const char* dateField, const char* type) {
        // The field holds the code of the letter to send, and blank means none is wanted. The same
        // code goes into the queue rows and the history row. No field of the record is changed, so
        // the rows are all this letter leaves.
        const std::string code(utf8::trim(r.text(codeField)));
        if (code.empty() || !monthDayQualifies(r[dateField].asDate(), rec_.from, rec_.to)) return;
        queue(r, type, rec_.journal, rec_.labels, code);
        history(r, event::kLetter, today_, false, code, "");
        letterRecorded();
    }

    void appointment(RecordValues& r, bool bulk) {
        // Setting this mark is also what makes the vehicle eligible for a reminder in a later bulk
        // run.
        r.set("cu1b7", Value::character("*"));
        queue(r, "2B", rec_.journal, rec_.labels);
        history(r, event::kAppointment, r["cu157"].asDate(), true, letterCode(),
                basisOf(r, bulk));
        // cu138 holds the number of appointment letters allowed and cu137 the switch that first()
        // tests, so a vehicle at its limit is passed over by later bulk runs.
        limit(r, event::kAppointment, "cu138", "cu137");
        letterRecorded();
    }

    void reminder(RecordValues& r) {
        r.set("cu1b8", Value::character("*"));
        queue(r, "2C", rec_.journal, rec_.labels);
        history(r, event::kReminder, r["cu157"].asDate(), true, letterCode(), basisOf(r, false));
        limit(r, event::kReminder, "cu140", "cu139");
        letterRecorded();
    }

    void potentialLost(RecordValues& r) {
        // Both marks are cleared, which lets the vehicle start again with an appointment letter
        // once its due date falls in a window.
        r.set("cu1b7", Value::character(""));
        r.set("cu1b8", Value::character(""));
        // Labels are never queued for this step, even when the run asked for them.
        queue(r, "2D", rec_.journal, false);
        history(r, event::kPotentialLost, r["cu157"].asDate(), true, letterCode(),
                basisOf(r, false));
        limit(r, event::kPotentialLost, "cu142", "cu141");
        letterRecorded();
    }

    void rollOver(RecordValues& r) {
        dueDateStep(r);
        if (!rules_.activityLimit) return;
        const std::string vin = r.text("cu101");
        const long long appointments = counts_.count(vin, event::kAppointment);
        const long long visits = counts_.count(vin, event::kServiceVisit);
        // Either test is enough. With 5 appointment rows, 1 service visit and cu142 at 4, the
        // difference 5 - 1 reaches the limit and the switch goes off, even if cu138 is 10. Visits
        // therefore hold off the second test but not the first.
        if (appointments >= r.integer("cu138") || appointments - visits >= r.integer("cu142"))
            r.set("cu137", Value::logical(false));
    }

    // The engine on the record: marks cleared, the next step and due date
    // or "END". A record the engine cannot place keeps its fields.
    void dueDateStep(RecordValues& r) {
        using Outcome = DueDateResult::Outcome;
        // Computed from the record's values as changed so far. The two outcomes without a date are
        // reported by vehicle number in the result, and the record's other changes and rows are
        // still written.
        const DueDateResult computed = engine_.compute(r.vehicle(), rules_.dueDateForm);
        if (computed.outcome == Outcome::NoDeliveryDate)
            result_.noDeliveryDate.push_back(r.text("cu101"));
        else if (computed.outcome == Outcome::NoOpenDay)
            result_.noOpenDay.push_back(r.text("cu101"));
        else
            r.set(dueDateFields(r, computed));
    }

    db::Session& session_;
    const RecorderRules& rules_;
    RecordingKind kind_;
    const FollowUpRecording& rec_;
    FollowUpRunResult& result_;
    // The order of the members matters, as they are initialised in the order declared: today_ asks
    // the engine, and counts_ needs company_ and customer_ already trimmed.
    DueDateEngine engine_;
    Date today_;
    std::string company_;
    std::string customer_;
    shell::FollowUpRows rows_;
    HistoryCounts counts_;
    std::set<std::string> booked_;
    // Letters of the batch in progress. They reach the run's total only when the batch's rows have
    // been written.
    long long pending_ = 0;
    std::vector<shell::QueueEntry> journals_, labels_;
    std::vector<shell::HistoryEvent> events_;
};

// One walk of the company's records through `section`.
template <typename Section>
void walk(db::Session& session, Recorder& recorder, const std::string& company,
          FollowUpRunResult& result, framework::RunProgress& progress, Section section) {
    CompanyRecords records(session, company, kFields);
    // Each walk has its own result, so that its failure can be told from an earlier one and its
    // totals added to those of a walk before it.
    FollowUpRunResult walked;
    records.run(
        walked, progress,
        [&](const CompanyRecords::Record& record) {
            RecordValues r(records, record.values);
            // False means the record is not part of this walk: nothing is written for it and it
            // does not count as changed.
            if (!section(r)) return false;
            db::FieldValues changes = r.changes();
            // Must be read before the changes are moved into the write, which leaves the list in
            // no dependable state.
            const bool changed = !changes.empty();
            records.write(record.recno, std::move(changes));
            return changed;
        },
        [&] {
            // The queued rows are written first and the letters added after, so if the writing
            // throws, the letters of that batch never enter the total.
            recorder.writeQueues();
            result.letters += recorder.takeLetters();
        });
    // A batch a failure undid takes its letters and rows with it.
    recorder.takeLetters();
    recorder.dropQueues(!walked.failure.empty());
    result.taken += walked.taken;
    result.changed += walked.changed;
    result.stopped = result.stopped || walked.stopped;
    result.inUse.insert(result.inUse.end(), walked.inUse.begin(), walked.inUse.end());
    // The first failure is the one reported; a later one does not replace it.
    if (result.failure.empty()) result.failure = walked.failure;
}

}  // namespace

framework::RunResult recordingRunResult(const FollowUpRunResult& result, long long total) {
    framework::RunResult out;
    out.cancelled = result.stopped;
    // What happened to the records the recording could not take whole: the
    // letters of the first two kinds are recorded, only the due date stays.
    const auto line = [&](size_t n, const char* one, const char* many) {
        // A group with no records adds no line, so a run without trouble reports no problems. The
        // singular wording is used for exactly one record.
        if (n)
            out.problems << QString::fromStdString(recordCount(static_cast<long long>(n))) +
                                QString::fromLatin1(n == 1 ? one : many);
    };
    line(result.noDeliveryDate.size(),
         " without a delivery date: its letter was recorded; its next due date was left as it "
         "was.",
         " without a delivery date: their letters were recorded; their next due dates were left "
         "as they were.");
    line(result.noOpenDay.size(),
         ": its letter was recorded; its next due date was left as it was (no open day of the "
         "service department within a year of it).",
         ": their letters were recorded; their next due dates were left as they were (no open day "
         "of the service department within a year of them).");
    line(result.inUse.size(),
         " in use by another user was left unchanged: a letter printed for it was not recorded.",
         " in use by another user were left unchanged: letters printed for them were not "
         "recorded.");
    if (!result.failure.empty())
        out.problems << QStringLiteral("The run ended: ") + QString::fromStdString(result.failure);
    const QString letters = framework::RunProgress::count(result.letters);
    out.note = result.stopped
                   ? QStringLiteral("Cancelled after %1 of %2 customer records: letters "
                                    "recorded: %3; the rest were not recorded.")
                         .arg(framework::RunProgress::count(result.taken),
                              framework::RunProgress::count(total), letters)
                   : QStringLiteral("Letters recorded: %1.").arg(letters);
    return out;
}

bool monthDayQualifies(Date date, Date from, Date to) {
    // The date text is YYYYMMDD, and from its fifth character on it is MMDD, which compares
    // correctly as text: 5 March is "0305" and sorts before "1220".
    const std::string md = date.isEmpty() ? "    " : date.toDtos().substr(4);
    const std::string low = from.toDtos().substr(4), high = to.toDtos().substr(4);
    if (from.year() == to.year()) return low <= md && md <= high;
    // For 20 December to 10 January, low is "1220" and high "0110". "1225" passes the first test,
    // "0105" the second, and "0601" neither. Joining the two with "and" would let no date through.
    if (to.year() == from.year() + 1) return md >= low || md <= high;
    return true;
}

FollowUpRunResult recordFollowUpRun(db::Session& session, const RecorderRules& rules,
                                    RecordingKind kind, const FollowUpRecording& recording,
                                    framework::RunProgress& progress) {
    FollowUpRunResult result;
    // A walk commits a unit for every few hundred records: their commits
    // need not each wait for the disk (a crash of the machine may undo the
    // latest units, each whole, as if the run had stopped there), and all
    // are made lasting when the run ends. A caller inside a unit keeps its
    // own.
    std::optional<db::Session::DeferredSync> quick;
    if (!session.inTransaction()) quick.emplace(session);
    Recorder recorder(session, rules, kind, recording, result);
    // The runs in which the engine computes a due date: the reminder for its roll-over, and the
    // thank-you only where it ends with the due-date step. The repair order dates are read just
    // for these, before the first record is taken.
    const bool engineRuns = kind == RecordingKind::Reminder ||
                            (kind == RecordingKind::ThankYou && !rules.thankYouFollowUpFirst);
    if (engineRuns && rules.dueDateForm == DueDateForm::Full)
        recorder.engine().readRepairOrderDates(session);
    const std::string& company = recording.settings.company;
    walk(session, recorder, company, result, progress, [&](RecordValues& r) {
        if (!recorder.ofTheWalk(r)) return false;
        recorder.first(r);
        return true;
    });
    // Begins only when the first walk has gone through to its end. It uses the same recorder, so
    // history counts read by then carry over, and it reads the records anew with the marks the
    // first walk wrote.
    if (kind == RecordingKind::Reminder && !result.stopped && result.failure.empty()) {
        // With this rule on, a run for one customer rolls over every due record of the company,
        // while its reminders stay with that customer.
        const bool whole = rules.secondWalkWholeCompany;
        walk(session, recorder, company, result, progress, [&](RecordValues& r) {
            if (!whole && !recorder.ofTheWalk(r)) return false;
            recorder.second(r);
            return true;
        });
    }
    if (quick) quick->end();
    return result;
}

long long recordFollowUpCustomer(db::Session& session, const RecorderRules& rules,
                                 RecordingKind kind, const FollowUpRecording& recording) {
    const std::string company = fixed(utf8::trim(recording.settings.company), 5);
    const std::string number = fixed(utf8::trim(recording.customer), 17);
    // A blank number would match records that have no customer number, so it ends here with
    // nothing recorded.
    if (utf8::trim(number).empty()) return 0;
    db::ScopedTable::Scope scope;
    scope.tag = "CU001E";
    scope.keepSelected = true;
    db::ScopedTable cu001(session, "cu001", db::ScopedTable::privateAlias("followup_one_"), scope);
    // The index order need not be the order in which records were added, so all records of the
    // number are looked at and the lowest record number is kept. Zero stands for none found.
    long long first = 0;
    for (bool found = cu001->seek(company + number);
         found && !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu1d9") == company + number;
         cu001->skip())
        if (first == 0 || cu001->recno() < first) first = cu001->recno();
    if (first == 0) return 0;

    FollowUpRunResult result;
    std::optional<db::Session::Transaction> unit;
    // Inside a caller's transaction no unit is opened here and none is committed below, so the
    // recording stands or falls with the caller's.
    if (!session.inTransaction()) unit.emplace(session);
    cu001->go(first);
    db::UnlockOnExit unlocking(*cu001);
    // The lock is taken before the fields are read, so the tests and changes work on values no
    // other user can alter in the meantime. Its release at the end of the function comes after the
    // commit.
    if (!cu001->lock()) throw db::DbError(db::err::kRecordInUse, "cu001");
    std::vector<Value> values;
    // Read in the order of kFields, because RecordValues is given the names and the values as two
    // parallel lists.
    for (const std::string& f : kFields) values.push_back(cu001->value(f));
    {
        // The block ends the recorder, and with it the history cursor it may have opened, before
        // the unit is committed.
        Recorder recorder(session, rules, kind, recording, result);
        RecordValues r(kFields, std::move(values));
        recorder.only(r);
        recorder.writeQueues();
        result.letters = recorder.takeLetters();
        const db::FieldValues changes = r.changes();
        // A vehicle with an appointment may leave the record without any change, and then nothing
        // is written to it.
        if (!changes.empty()) cu001->replace(changes);
    }
    if (unit) unit->commit();
    return result.letters;
}

namespace {

FollowUpRecording withCustomer(const DueDateSettings& settings, const std::string& user,
                               const std::string& customer) {
    // The window stays empty and the journal and label switches stay off, which is enough for the
    // booklet: its section reads none of them.
    FollowUpRecording r;
    r.settings = settings;
    r.user = user;
    r.customer = customer;
    return r;
}

FollowUpRunResult quietly(db::Session& session, RecordingKind kind,
                          const FollowUpRecording& recording) {
    // The progress object is local, so callers of these members neither see the run's progress nor
    // hold anything to cancel it with.
    framework::RunProgress progress;
    return recordFollowUpRun(session, kRunRecorderRules, kind, recording, progress);
}

}  // namespace

FollowUpRunResult update_thk(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress) {
    return recordFollowUpRun(session, kLetterScreenRules, RecordingKind::ThankYou, recording,
                             progress);
}
FollowUpRunResult update_app(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress) {
    return recordFollowUpRun(session, kLetterScreenRules, RecordingKind::Appointment, recording,
                             progress);
}
FollowUpRunResult update_rem(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress) {
    return recordFollowUpRun(session, kLetterScreenRules, RecordingKind::Reminder, recording,
                             progress);
}

FollowUpRunResult torq3(db::Session& session, const DueDateSettings& settings,
                        const std::string& user, const std::string& customer) {
    return quietly(session, RecordingKind::Booklet, withCustomer(settings, user, customer));
}
long long torq3a(db::Session& session, const DueDateSettings& settings, const std::string& user,
                 const std::string& customer) {
    return recordFollowUpCustomer(session, kRunRecorderRules, RecordingKind::Booklet,
                                  withCustomer(settings, user, customer));
}
FollowUpRunResult torq4(db::Session& session, const FollowUpRecording& recording) {
    return quietly(session, RecordingKind::ThankYou, recording);
}
long long torq4a(db::Session& session, const FollowUpRecording& recording) {
    return recordFollowUpCustomer(session, kRunRecorderRules, RecordingKind::ThankYou, recording);
}
FollowUpRunResult torq5(db::Session& session, const FollowUpRecording& recording) {
    return quietly(session, RecordingKind::Appointment, recording);
}
long long torq5a(db::Session& session, const FollowUpRecording& recording) {
    return recordFollowUpCustomer(session, kRunRecorderRules, RecordingKind::Appointment,
                                  recording);
}
FollowUpRunResult torq6(db::Session& session, const FollowUpRecording& recording) {
    return quietly(session, RecordingKind::Reminder, recording);
}
long long torq6a(db::Session& session, const FollowUpRecording& recording) {
    return recordFollowUpCustomer(session, kRunRecorderRules, RecordingKind::Reminder, recording);
}

}  // namespace torq::marketing
