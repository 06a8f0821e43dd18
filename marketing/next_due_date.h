// The next-service due-date engine `calc_next_due_date`: which step of its
// inspection schedule a customer vehicle comes to next and the day it is
// due for it, from the delivery date, the odometer at delivery, the
// distance per year and the driving-habit code, moved off the service
// department's closed weekdays and the holidays of the customer's country;
// or the end of its follow-up ("END") when no step is left. Its full and
// short forms and the dealer-system import's variant, the schedule basis
// code alone, and the closed-day rule.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "marketing/inspection_schedule.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// Full: the recalculation over all customers, the thank-you run and the
// roll-over of the reminder run. Short: `progs/torq8` and the roll-over of
// the run recorders. Import: the full form without the last repair-order
// date and without the last-visit adjustment (the dealer-system import's
// re-activation).
enum class DueDateForm { Full, Short, Import };

// What a computation takes of the company and the day.
struct DueDateSettings {
    std::string company;           // gcdealercode
    bool usa = false;              // gccountry is "USA": the reference distance is 12000
    bool lastVisitOption = false;  // company option 59 (optionOn(gccompaccessoptions, 59))
    Date today;                    // empty: the system date
};

// The service department's closed days: the weekday flags de143 (Monday)
// to de149 (Sunday) of de001's first row and the live holidays of dt001 by
// company, country and date.
class ClosedDays {
  public:
    ClosedDays() = default;
    // Reads de001's first live row and the company's dt001 rows.
    static ClosedDays load(db::Session& session, std::string_view company);
    // Monday = 1 ... Sunday = 7.
    void setOpen(int isoWeekday, bool open);
    void addHoliday(std::string_view country, Date date);

    // The closed-day rule: `date` when it is an open weekday that is no
    // holiday of `country`, else the first such day after it, moving one
    // day at a time. nullopt when none is found within 366 days (every
    // weekday closed): the caller leaves its record as it was. An empty
    // date stays empty.
    std::optional<Date> move(Date date, std::string_view country) const;

  private:
    bool open_[8] = {false, false, false, false, false, false, false, false};  // by ISO weekday
    std::set<std::pair<std::string, int>> holidays_;  // country, day number
};

// The fields of a customer vehicle record (cu001) the engine reads.
struct FollowUpVehicle {
    std::string vin;               // cu101
    std::string customer;          // cu1d9
    std::string country;           // cu110
    std::string language;          // cu118
    std::string habit;             // cu133: one letter per distance band (low, normal, high)
    std::string type;              // cu150
    long long yearlyDistance = 0;  // cu158
    long long odometer = 0;        // cu1c0, at delivery
    Date delivered;                // cu160
};
// The vehicle of the cursor's current cu001 row.
FollowUpVehicle followUpVehicleOf(const db::Cursor& cu001);

struct DueDateResult {
    enum class Outcome {
        Due,             // a step was accepted: previous, next and due hold it
        Ended,           // no step left: cu1b9 "END", cu157 empty, the steps unchanged
        NoOpenDay,       // the closed-day rule found no open day: nothing written
        NoDeliveryDate,  // cu160 is empty: nothing written
    };
    Outcome outcome = Outcome::Ended;
    std::string basis;  // the two-character schedule basis code
    ScheduleStep previous;
    ScheduleStep next;
    Date due;
};

// Where the engine reads the two dates it may need. Each gives the empty
// date when there is none.
struct VisitDates {
    // The latest closing date oe132 of the customer's live oe001h rows
    // (full form only).
    std::function<Date(const FollowUpVehicle&)> lastRepairOrder;
    // The event date of the vehicle's last "THK", "APP" or "SRV" history
    // row in sequence order (full form with company option 59 only).
    std::function<Date(const FollowUpVehicle&)> lastVisit;
};

// The engine over one company's schedule and closed days.
class DueDateEngine {
  public:
    DueDateEngine(DueDateSettings settings, ScheduleBook schedule, ClosedDays closed);
    // Reads the schedule and closed days of `settings.company`; the visit
    // dates are read from `session` as a computation asks for them (seeks
    // of oe001h by OE001B and of hi001 by HI001A).
    DueDateEngine(db::Session& session, DueDateSettings settings);
    ~DueDateEngine();
    DueDateEngine(const DueDateEngine&) = delete;
    DueDateEngine& operator=(const DueDateEngine&) = delete;

    // A run over all of a company's records reads every customer's latest
    // closing date once, here, instead of a seek per record.
    void readRepairOrderDates(db::Session& session);
    void setVisitDates(VisitDates dates);

    const DueDateSettings& settings() const { return settings_; }
    const ScheduleBook& schedule() const { return schedule_; }
    const ClosedDays& closedDays() const { return closed_; }
    Date today() const { return today_; }

    // The reference distance D12 (step 1).
    long long referenceDistance(const FollowUpVehicle& vehicle, DueDateForm form) const;
    // The schedule basis code (steps 1 and 2): "M1", "M2", "K1", "K2" or
    // "B1", the first character turned to "K" by the odometer rule.
    std::string basis(const FollowUpVehicle& vehicle, DueDateForm form) const;
    // Steps 1 to 7: the next step and its due date, or the end.
    DueDateResult compute(const FollowUpVehicle& vehicle, DueDateForm form) const;

    // The booklets' due date of one given step (`duedate`): the full form's
    // basis code, the step of `months` of the customer's language (the
    // blank language's when its 12-month row is missing), dated by the
    // basis letter, passed by the step rule and moved off closed days. Due
    // is empty when the schedule has no such step, the rule rejects it, no
    // open day is found, or it is not after tomorrow. Walks nothing and
    // reads no visit dates.
    struct StepDue {
        std::string basis;
        Date due;
    };
    StepDue dueForStep(const FollowUpVehicle& vehicle, int months) const;
    // The language whose steps date the vehicle's schedule: its own, or the
    // blank language when its own has no 12-month row.
    std::string stepLanguage(const FollowUpVehicle& vehicle) const;

  private:
    struct Readers;
    DueDateSettings settings_;
    Date today_;
    ScheduleBook schedule_;
    ClosedDays closed_;
    VisitDates dates_;
    std::unique_ptr<Readers> readers_;
};

// `calc_next_due_date` on the current row of `cu001` (a table cursor of
// the caller's, positioned on the vehicle): clears cu157, then writes
// cu153 and cu154 (the previous step), cu155 and cu156 (the next step) and
// cu157 (the due date) in one write, or sets cu1b9 "END" and leaves cu153
// to cu156 as they were. A record without a delivery date, or whose due
// date the closed-day rule cannot move to an open day, is left as it was
// (the outcome says which). Whether the record qualifies, and the marks,
// are the caller's. Writes in the session's open unit, else each write is
// its own; throws DbError (109 when another user holds the row).
DueDateResult calc_next_due_date(db::Cursor& cu001, const DueDateEngine& engine, DueDateForm form);

// The engine's choice as it is written into cu001: true when the result
// changes the record.
bool writeDueDate(db::Cursor& cu001, const DueDateResult& result);

// The history's basis mark of the single-customer recalculation: "MTH" for
// a basis beginning "M", "KMS" for "K", blank for "B".
std::string basisMark(std::string_view basis);

}  // namespace torq::marketing
