// The due-date engine: the reference distance, the basis code, the step
// count and rule, the walk of the steps, the closed-day rule and the
// last-visit adjustment.
#include "marketing/next_due_date.h"

#include <algorithm>
#include <unordered_map>

#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/opened_table.h"

namespace torq::marketing {

namespace {

// Stand in for the yearly reference distance when the schedule has no 12-month step to take it
// from. The USA value is not used by the short form.
constexpr long long kDefaultDistance = 20000;
constexpr long long kUsaDistance = 12000;
// The closed-day rule gives up after a year of closed days.
constexpr int kClosedDaySearch = 366;
// Seek keys are joined from fixed-width parts, so each part must be filled to its full width or
// the next one would start at the wrong position.
constexpr int kCompanyWidth = 5;
constexpr int kVinWidth = 17;
constexpr int kCustomerWidth = 17;

// Strips only trailing blanks. Map and holiday keys go through this on both the storing and the
// looking-up side.
std::string bare(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

// Cuts as well as pads, so the result has exactly the width the key comparison expects.
std::string fixed(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

// n / d rounded to the nearest whole number, halves away from zero (d > 0).
long long roundedDiv(long long n, long long d) {
    // Doubling both sides adds the half without fractions: 2190 / 12 is 182.5 and gives (4380 +
    // 12) / 24 = 183.
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// Monday = 1 ... Sunday = 7 (Date::dayOfWeek counts from Sunday = 1).
int isoWeekday(Date date) {
    const int dow = date.dayOfWeek();
    return dow == 1 ? 7 : dow - 1;
}

// The day `days` after `from`, or the empty date when it cannot be a date.
Date after(Date from, long long days) {
    // A date out of range turns into an empty one, which the step walk treats as a refused step
    // instead of stopping with an exception.
    try {
        return from.addDays(days);
    } catch (const ValueError&) {
        return Date();
    }
}

// A name of its own keeps these cursors apart from the same table opened elsewhere in the session.
std::string uniqueAlias(const char* table) {
    return table + framework::uniqueName().toStdString();
}

// The step count of step 3: the steps from the 12-month one up to the first
// of 24 months or more, counted when 1 to 4, else 0.
int stepCount(const std::vector<ScheduleStep>& steps) {
    // Months 6, 12, 18, 24 count 3, as the 6 comes before counting starts. Months 12, 15, 18, 21,
    // 24 count 5 and so give 0, which switches the step rule off.
    int count = 0;
    bool counting = false;
    for (const ScheduleStep& s : steps) {
        if (!counting && s.months == 12) counting = true;
        if (!counting) continue;
        ++count;
        if (s.months >= 24) break;
    }
    return count < 1 || count > 4 ? 0 : count;
}

// The step rule of step 4: a basis ending in "2" with a step count of 3 or
// 4 keeps the steps whose months are a multiple of 8 or 6.
bool passesStepRule(const std::string& basis, int count, const ScheduleStep& s) {
    // With a count of 3, a 12-month step is refused (12 % 8 is 4) while 16 and 24 pass. With a
    // count of 4, 12, 18 and 24 pass. Any other basis or count lets each step through.
    const bool ruled = basis.size() > 1 && basis[1] == '2' && (count == 3 || count == 4);
    return !ruled || s.months % (count == 3 ? 8 : 6) == 0;
}

// The day a step falls due by the basis letter (step 6), before the
// closed-day rule. A yearly distance of 0 (or below) times the step by its
// months wherever the distance would divide by it.
Date stepDate(const FollowUpVehicle& v, const std::string& basis, const ScheduleStep& s) {
    const long long yearly = v.yearlyDistance;
    // Whole-number division drops the fraction: 6 months are 182 days, not 183.
    const long long byMonths = (long long)s.months * 365 / 12;
    // The days needed to drive the remaining distance at the yearly rate: from 5000 to 15000 at
    // 20000 a year is 182 days.
    const long long byDistance = yearly > 0 ? (s.distance - v.odometer) * 365 / yearly : byMonths;
    long long days = byMonths;
    if (basis[0] == 'K') days = byDistance;
    // For a "B" basis the distance decides only if it is reached before the months are up. At
    // 24000 a year, a step of 6 months or 10000 compares 144000 with 120000 and goes by distance.
    // An "M" basis stays with the months.
    if (basis[0] == 'B' && yearly * s.months > 12 * s.distance) days = byDistance;
    return after(v.delivered, days);
}

}  // namespace

// --- closed days ------------------------------------------------------------------

ClosedDays ClosedDays::load(db::Session& session, std::string_view company) {
    ClosedDays days;
    {
        shell::OpenedTable de001(session, "de001", uniqueAlias("de001"));
        session.setDeleted(true);
        de001->goTop();
        const char* flags[] = {"de143", "de144", "de145", "de146", "de147", "de148", "de149"};
        // The flags run from Monday (de143) to Sunday (de149), matching isoWeekday. With no row in
        // de001 all seven days are closed, and move() then finds no open day.
        for (int day = 1; day <= 7; ++day)
            days.setOpen(day, !de001->eof() && de001->logical(flags[day - 1]));
    }
    shell::OpenedTable dt001(session, "dt001", uniqueAlias("dt001"));
    session.setDeleted(true);
    dt001->setOrder("DT001A");
    const std::string key = fixed(company, kCompanyWidth);
    // The seek lands on the company's first holiday and the walk ends at the first row of another
    // company, so it depends on the DT001A order set above.
    for (bool found = dt001->seek(key); found && !dt001->eof() && dt001->padded("dt100") == key;
         dt001->skip())
        days.addHoliday(dt001->text("dt101"), dt001->date("dt102"));
    return days;
}

// Days are numbered 1 to 7 and index open_ directly; anything else is ignored, so it cannot write
// outside the array.
void ClosedDays::setOpen(int isoWeekday, bool open) {
    if (isoWeekday >= 1 && isoWeekday <= 7) open_[isoWeekday] = open;
}

// Stored as trimmed country and day number, the same pair that move() looks up. Rows without a
// date are dropped.
void ClosedDays::addHoliday(std::string_view country, Date date) {
    if (!date.isEmpty()) holidays_.insert({bare(country), date.dayNumber()});
}

// Returns the date itself if it is open, else the next open day. With weekends closed and a
// holiday on Monday, a Saturday moves to Tuesday. No value means that no open day was found.
std::optional<Date> ClosedDays::move(Date date, std::string_view country) const {
    // An empty date comes back empty, which callers can tell apart from the missing value for "no
    // open day".
    if (date.isEmpty()) return date;
    const std::string where = bare(country);
    Date day = date;
    // The first round tests the date itself, so the search reaches 366 days past it.
    for (int moved = 0; moved <= kClosedDaySearch; ++moved) {
        if (open_[isoWeekday(day)] && !holidays_.count({where, day.dayNumber()})) return day;
        day = after(day, 1);
        if (day.isEmpty()) return std::nullopt;
    }
    return std::nullopt;
}

// --- the vehicle ---------------------------------------------------------------------

FollowUpVehicle followUpVehicleOf(const db::Cursor& c) {
    FollowUpVehicle v;
    v.vin = c.text("cu101");
    v.customer = c.text("cu1d9");
    v.country = c.text("cu110");
    v.language = c.text("cu118");
    // Kept padded because basis() picks the letter by its position in this text.
    v.habit = c.padded("cu133");
    v.type = c.text("cu150");
    v.yearlyDistance = c.integer("cu158");
    v.odometer = c.integer("cu1c0");
    v.delivered = c.date("cu160");
    return v;
}

// --- the readers of a session --------------------------------------------------------

struct DueDateEngine::Readers {
    db::Session& session;
    std::string company;
    // The aliases are made once per object, so the cursors opened on the first look-up are reused
    // for the following vehicles.
    std::string repairOrders = uniqueAlias("oe001h");
    std::string history = uniqueAlias("hi001");
    // Once true, latest alone answers, and a customer missing from it counts as having no repair
    // order.
    bool preloaded = false;
    std::unordered_map<std::string, Date> latest;  // customer number -> latest closing date

    Readers(db::Session& s, std::string c) : session(s), company(fixed(c, kCompanyWidth)) {}
    // Closes only the tables that a look-up has opened. The session is held by reference and must
    // outlive this object.
    ~Readers() {
        for (const std::string& alias : {repairOrders, history})
            if (session.isOpen(alias)) session.close(alias);
    }

    // Opens the table on the first call and returns the same cursor afterwards. The caller's
    // selected alias is put back, so a look-up in the middle of a walk over another table does not
    // change the selection.
    db::Cursor& open(const char* table, const std::string& alias, const char* tag) {
        if (session.isOpen(alias)) return session.cursor(alias);
        const bool selected = session.hasSelected();
        const std::string before = selected ? session.selected().alias() : std::string();
        db::Cursor& c = session.use(table, alias);
        c.setOrder(tag);
        if (selected) session.select(before);
        return c;
    }

    // Answers from the preloaded map if there is one, else seeks the customer's rows by company
    // and customer number.
    Date lastRepairOrder(const FollowUpVehicle& v) {
        if (preloaded) {
            const auto it = latest.find(bare(v.customer));
            return it == latest.end() ? Date() : it->second;
        }
        db::Session::SettingsGuard keep(session);
        session.setExact(false);
        session.setDeleted(true);
        db::Cursor& rows = open("oe001h", repairOrders, "OE001B");
        // Five characters of company and 17 of customer; the loop compares the same two padded
        // fields to notice the end of the customer's rows.
        const std::string key = company + fixed(v.customer, kCustomerWidth);
        // Takes the largest closing date over all the customer's rows, so their order within the
        // customer does not matter.
        Date last;
        for (bool found = rows.seek(key);
             found && !rows.eof() && rows.padded("oe100") + rows.padded("oe154") == key;
             rows.skip())
            last = std::max(last, rows.date("oe132"));
        return last;
    }

    Date lastVisit(const FollowUpVehicle& v) {
        db::Session::SettingsGuard keep(session);
        session.setExact(false);
        session.setDeleted(true);
        db::Cursor& rows = open("hi001", history, "HI001A");
        // Set on each call, because open() sets the tag without the descending flag. The loop
        // returns the first row that fits, so the direction decides which visit is found.
        rows.setOrder("HI001A", true);
        const std::string key = company + fixed(v.vin, kVinWidth);
        for (bool found = rows.seek(key);
             found && !rows.eof() && rows.padded("hi100") + rows.padded("hi101") == key;
             rows.skip()) {
            const std::string code = rows.text("hi106");
            // Rows with other codes are passed over; only these three count as a visit.
            if (code == "THK" || code == "APP" || code == "SRV") return rows.date("hi103");
        }
        return Date();
    }
};

// --- the engine ------------------------------------------------------------------------

DueDateEngine::DueDateEngine(DueDateSettings settings, ScheduleBook schedule, ClosedDays closed)
    : settings_(std::move(settings)),
      today_(settings_.today.isEmpty() ? Date::today() : settings_.today),
      schedule_(std::move(schedule)),
      closed_(std::move(closed)) {}

// Loads the schedule and closed days through the other constructor, then connects both date
// look-ups to the session's tables. An engine built without a session has no look-ups until they
// are set, and compute() then works without those dates.
DueDateEngine::DueDateEngine(db::Session& session, DueDateSettings settings)
    : DueDateEngine(settings, ScheduleBook::load(session, settings.company),
                    ClosedDays::load(session, settings.company)) {
    readers_ = std::make_unique<Readers>(session, settings_.company);
    // The callbacks hold this plain pointer, so they are valid only as long as readers_ keeps the
    // object.
    Readers* readers = readers_.get();
    dates_.lastRepairOrder = [readers](const FollowUpVehicle& v) {
        return readers->lastRepairOrder(v);
    };
    dates_.lastVisit = [readers](const FollowUpVehicle& v) { return readers->lastVisit(v); };
}

// Defined here because Readers is complete only in this file, and its owner needs the full type to
// delete it.
DueDateEngine::~DueDateEngine() = default;

// Replaces a seek per vehicle with one grouped read, which pays off before a run over many
// vehicles. The dates are a snapshot: later repair orders are not seen until this is called again.
void DueDateEngine::readRepairOrderDates(db::Session& session) {
    if (!readers_) readers_ = std::make_unique<Readers>(session, settings_.company);
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    readers_->latest.clear();
    db::Query q(session);
    q.from("oe001h")
        .where("oe100", db::CompareOp::Equal, Value::character(settings_.company))
        .select("oe154")
        .select(db::Aggregate::Max, "oe132", "latest")
        .groupBy("oe154");
    q.each([this](const std::vector<Value>& row) {
        // The key is trimmed as in lastRepairOrder; otherwise the look-up would miss.
        readers_->latest[bare(row[0].asString())] = row[1].asDate();
    });
    readers_->preloaded = true;
    Readers* readers = readers_.get();
    // Connected again because the engine may have been built without a session or given other
    // look-ups; this replaces a lastRepairOrder set earlier through setVisitDates.
    dates_.lastRepairOrder = [readers](const FollowUpVehicle& v) {
        return readers->lastRepairOrder(v);
    };
}

// Replaces both look-ups at once. One left empty makes compute() go on as if that date did not
// exist.
void DueDateEngine::setVisitDates(VisitDates dates) {
    dates_ = std::move(dates);
}

// The distance of the 12-month step in the vehicle's language wins, then that of the step without
// a language (not in the short form), then the fixed default. A step distance of 0 is returned as
// it is, and callers test for it.
long long DueDateEngine::referenceDistance(const FollowUpVehicle& v, DueDateForm form) const {
    long long d12 = form != DueDateForm::Short && settings_.usa ? kUsaDistance : kDefaultDistance;
    const ScheduleStep* twelve = schedule_.step(v.type, v.language, 12);
    if (!twelve && form != DueDateForm::Short) twelve = schedule_.step(v.type, "", 12);
    if (twelve) d12 = twelve->distance;
    return d12;
}

// The first character of the code says what counts: months (M), distance (K) or whichever comes
// first (B). The second is the digit that passesStepRule tests.
std::string DueDateEngine::basis(const FollowUpVehicle& v, DueDateForm form) const {
    const long long d12 = referenceDistance(v, form);
    std::string code = "M1";
    if (d12 != 0) {
        // The bands: below 0.875 x D12, up to 1.625 x D12, above.
        const long long y = v.yearlyDistance;
        // Multiplied out to stay in whole numbers. For a reference distance of 20000, 17499 a year
        // is band 0, 17500 to 32500 is band 1 and 32501 is band 2.
        const size_t band = 8 * y < 7 * d12 ? 0 : 8 * y <= 13 * d12 ? 1 : 2;
        // A habit text too short for the band reads as blank and ends in "B1".
        const char letter = band < v.habit.size() ? v.habit[band] : ' ';
        if (letter == 'A')
            code = "M1";
        else if (letter == 'B')
            code = "K1";
        else if (letter == 'C')
            code = band == 0 ? "M2" : band == 1 ? "B1" : "K2";
        else
            code = "B1";
    }
    // The short form takes any odometer reading. The other forms want more than 500, a reference
    // distance, and the last-visit option off.
    const bool odometerRule = form == DueDateForm::Short
                                  ? v.odometer != 0
                                  : d12 != 0 && v.odometer > 500 && !settings_.lastVisitOption;
    // Only the letter changes, so "M2" becomes "K2" and the step rule still applies.
    if (odometerRule) code[0] = 'K';
    return code;
}

// Walks the schedule in its stored order and stops at the first step whose day passes all tests.
// previous and next then bracket the due date. With the last-visit option the full form may still
// shift that date afterwards.
DueDateResult DueDateEngine::compute(const FollowUpVehicle& v, DueDateForm form) const {
    using Outcome = DueDateResult::Outcome;
    DueDateResult out;
    if (v.delivered.isEmpty()) {
        out.outcome = Outcome::NoDeliveryDate;
        return out;
    }
    const bool full = form == DueDateForm::Full;
    const bool shortForm = form == DueDateForm::Short;
    const long long d12 = referenceDistance(v, form);
    out.basis = basis(v, form);

    // Step 3: the language of the walk and the step count.
    std::string language = bare(v.language);
    // Without a 12-month step in the vehicle's language the whole walk uses the steps without a
    // language. The short form stays with the vehicle's own.
    if (!shortForm && !schedule_.step(v.type, language, 12)) language.clear();
    const std::vector<ScheduleStep>& steps = schedule_.steps(v.type, language);
    const int count = stepCount(steps);

    // Step 4: the step rule.
    const auto qualifies = [&](const ScheduleStep& s) {
        // The short form needs both figures of a step; the others accept a step by months alone.
        if (shortForm && (s.months == 0 || s.distance == 0)) return false;
        return passesStepRule(out.basis, count, s);
    };

    // Step 5: the last repair order (full form only).
    const Date lastRepairOrder =
        full && dates_.lastRepairOrder ? dates_.lastRepairOrder(v) : Date();

    // Step 6: the walk. A yearly distance of 0 (or below) times the step by
    // its months wherever the distance would divide by it.
    const long long yearly = v.yearlyDistance;
    const auto dueOf = [&](const ScheduleStep& s) { return stepDate(v, out.basis, s); };
    ScheduleStep previous, next;
    Date due = today_;
    bool accepted = false;
    for (const ScheduleStep& s : steps) {
        // Steps already driven past are skipped: at 15000 on the odometer the 15000 step is passed
        // and the 20000 one is tried. Outside the short form a step without a distance cannot be
        // passed this way.
        const bool candidate =
            shortForm ? s.distance > v.odometer : s.distance == 0 || s.distance > v.odometer;
        if (!candidate) {
            previous = s;
            continue;
        }
        next = s;
        Date day = dueOf(s);
        if (!day.isEmpty()) {
            const std::optional<Date> moved = closed_.move(day, v.country);
            // Ends the whole calculation instead of trying the next step; the outcome tells this
            // apart from a finished schedule.
            if (!moved) {
                out.outcome = Outcome::NoOpenDay;
                return out;
            }
            day = *moved;
        }
        // Tested on the day after the closed-day move. The day must be later than tomorrow: on 1
        // June the earliest is 3 June. It must also lie at least 60 days after the last repair
        // order (full form) and after delivery (all but the short form).
        const bool ok = !day.isEmpty() && after(today_, 1) < day && qualifies(s) &&
                        (!full || lastRepairOrder.isEmpty() || after(lastRepairOrder, 60) <= day) &&
                        (shortForm || after(v.delivered, 60) <= day);
        if (ok) {
            due = day;
            accepted = true;
            break;
        }
        // A refused step counts as passed, and next is cleared so that it does not name a step
        // that was not accepted.
        previous = s;
        next = {};
        due = today_;
    }

    // Step 7: the result.
    if (!accepted) {
        out.outcome = Outcome::Ended;
        return out;
    }
    // The reference distance must not be 0, as the shift below divides by it.
    if (full && settings_.lastVisitOption && d12 != 0) {
        // The last-visit adjustment: the visit interval V, the last visit L.
        int interval = 0;
        // Takes the smallest month number from 3 to 12 that has a step, first in the vehicle's
        // language and then without one. With no such step the due date stays as the walk found
        // it.
        for (const std::string& lang : {bare(v.language), std::string()}) {
            for (int k = 3; k <= 12 && !interval; ++k)
                if (schedule_.step(v.type, lang, k)) interval = k;
            if (interval) break;
        }
        Date last = dates_.lastVisit ? dates_.lastVisit(v) : Date();
        // A vehicle without a recorded visit is measured from its delivery.
        if (last.isEmpty()) last = v.delivered;
        if (interval && !last.isEmpty()) {
            const long long period = roundedDiv(interval * 365LL, 12);
            Date adjusted = due;
            if (due > after(last, period)) {
                // A date more than two intervals ahead is pulled back. With a 6-month interval
                // (183 days) it becomes the last visit plus 183 days, then moves on in steps of
                // 183 until it is at least 15 days away. A nearer date is kept.
                if (due > after(today_, 2 * period)) {
                    adjusted = after(last, period);
                    // The shortest interval, 3 months, is 91 days, so each round moves forward; an
                    // empty date ends the loop at the edge of the calendar.
                    while (!adjusted.isEmpty() && adjusted < after(today_, 15))
                        adjusted = after(adjusted, period);
                }
            } else {
                long long shift = 0;
                // High yearly distances shorten the interval by up to a third. For 6 months and a
                // reference of 20000, 40000 a year takes off 61 days and 30000 takes off 30,
                // leaving 153 of 183. At or below the reference nothing is taken off.
                if (yearly >= 2 * d12)
                    shift = roundedDiv(interval * 365LL, 36);
                else if (yearly > d12)
                    shift = roundedDiv((yearly - d12) * interval * 365, d12 * 36);
                adjusted = after(last, period - shift);
            }
            // The shifted date may fall on a closed day, so the rule is applied again.
            const std::optional<Date> moved = closed_.move(adjusted, v.country);
            if (!moved) {
                out.outcome = Outcome::NoOpenDay;
                return out;
            }
            due = *moved;
        }
    }
    out.outcome = Outcome::Due;
    // The steps are filled in for this outcome alone; writeDueDate reads them only then.
    out.previous = previous;
    out.next = next;
    out.due = due;
    return out;
}

// The same choice of language that compute() makes outside the short form, so dueForStep looks at
// the same steps.
std::string DueDateEngine::stepLanguage(const FollowUpVehicle& v) const {
    const std::string language = bare(v.language);
    return schedule_.step(v.type, language, 12) ? language : std::string();
}

// Dates one named step without walking the schedule: the odometer and the 60-day distances are not
// tested. The basis is filled in even when the due date stays empty, which happens for a missing
// step, a missing delivery date or a refusal by the step rule.
DueDateEngine::StepDue DueDateEngine::dueForStep(const FollowUpVehicle& v, int months) const {
    StepDue out;
    out.basis = basis(v, DueDateForm::Full);
    const std::string language = stepLanguage(v);
    const ScheduleStep* step = schedule_.step(v.type, language, months);
    if (!step || v.delivered.isEmpty()) return out;
    if (!passesStepRule(out.basis, stepCount(schedule_.steps(v.type, language)), *step)) return out;
    const Date day = stepDate(v, out.basis, *step);
    if (day.isEmpty()) return out;
    const std::optional<Date> moved = closed_.move(day, v.country);
    // The same limit as in compute(): tomorrow or earlier gives no date, and neither does a search
    // without an open day.
    if (moved && after(today_, 1) < *moved) out.due = *moved;
    return out;
}

// --- on a record ---------------------------------------------------------------------

bool writeDueDate(db::Cursor& cu001, const DueDateResult& result) {
    using Outcome = DueDateResult::Outcome;
    // Stays empty for a missing delivery date or open day, so the record is left as it is in those
    // cases.
    db::FieldValues values;
    if (result.outcome == Outcome::Due) {
        values = {{"cu153", Value::numeric(Decimal::fromInt(result.previous.months))},
                  {"cu154", Value::numeric(Decimal::fromInt(result.previous.distance))},
                  {"cu155", Value::numeric(Decimal::fromInt(result.next.months))},
                  {"cu156", Value::numeric(Decimal::fromInt(result.next.distance))},
                  {"cu157", Value::date(result.due)}};
    } else if (result.outcome == Outcome::Ended) {
        // A finished schedule clears the due date and leaves the step fields untouched.
        values = {{"cu157", Value::date(Date())}, {"cu1b9", Value::character("END")}};
    }
    // Only fields that differ are written, so a repeated run over unchanged records writes
    // nothing. The return value tells whether a write took place.
    db::FieldValues changed;
    for (const auto& [field, value] : values)
        if (!(cu001.value(field) == value)) changed.push_back({field, value});
    if (changed.empty()) return false;
    cu001.replace(changed);
    return true;
}

// Reads, computes and writes the cursor's current row; the outcome is returned even when nothing
// was written. The engine is not changed, so one can serve many rows.
DueDateResult calc_next_due_date(db::Cursor& cu001, const DueDateEngine& engine, DueDateForm form) {
    const DueDateResult result = engine.compute(followUpVehicleOf(cu001), form);
    writeDueDate(cu001, result);
    return result;
}

// Looks at the letter alone, so "K1" and "K2" both give "KMS". A "B" basis has no single measure
// and gives an empty text, as does an empty basis.
std::string basisMark(std::string_view basis) {
    if (!basis.empty() && basis[0] == 'M') return "MTH";
    if (!basis.empty() && basis[0] == 'K') return "KMS";
    return "";
}

}  // namespace torq::marketing
