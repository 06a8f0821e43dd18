// The due-date engine on schedules and closed days held in memory, today
// fixed: the basis code and its odometer rule, the walk with its acceptance
// conditions, the step rule, the closed-day rule, the last-visit
// adjustment, the three forms, and the sound forms (a yearly distance of
// 0, no open weekday, no delivery date).
#include "marketing/next_due_date.h"

#include <gtest/gtest.h>

namespace torq::marketing {
namespace {

using Outcome = DueDateResult::Outcome;

Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// Wednesday 15 January 2025.
const Date kToday = ymd(2025, 1, 15);

ClosedDays weekdaysOpen() {
    ClosedDays days;
    for (int d = 1; d <= 5; ++d) days.setOpen(d, true);
    return days;
}

ClosedDays everyDayOpen() {
    ClosedDays days;
    for (int d = 1; d <= 7; ++d) days.setOpen(d, true);
    return days;
}

// The four-step schedule of the type CAR in English.
ScheduleBook fourSteps(const char* language = "EN") {
    ScheduleBook book;
    for (auto [months, distance] : {std::pair{6, 8000}, {12, 16000}, {18, 24000}, {24, 32000}})
        book.add("CAR", language, {months, distance});
    return book;
}

FollowUpVehicle car() {
    FollowUpVehicle v;
    v.vin = "1HGCM82633A004352";
    v.customer = "V-0000001";
    v.country = "CAN";
    v.language = "EN";
    v.habit = "AAA";
    v.type = "CAR";
    v.yearlyDistance = 16000;
    v.odometer = 10;
    v.delivered = ymd(2024, 10, 19);
    return v;
}

struct Engine {
    std::unique_ptr<DueDateEngine> engine;
    Date lastRepairOrder, lastVisit;
    Engine(ScheduleBook book, ClosedDays days, bool option59 = false, bool usa = false) {
        engine = std::make_unique<DueDateEngine>(DueDateSettings{"CUS", usa, option59, kToday},
                                                 std::move(book), std::move(days));
        engine->setVisitDates({[this](const FollowUpVehicle&) { return lastRepairOrder; },
                               [this](const FollowUpVehicle&) { return lastVisit; }});
    }
    DueDateResult operator()(const FollowUpVehicle& v, DueDateForm form = DueDateForm::Full) const {
        return engine->compute(v, form);
    }
};

TEST(DueDateEngine, TheFirstStepMovesOffTheWeekendAndTheHolidayAndARecentRepairOrderMovesItOn) {
    ClosedDays days = weekdaysOpen();
    days.addHoliday("CAN", ymd(2025, 4, 21));
    Engine engine(fourSteps(), days);
    const DueDateResult first = engine(car());
    EXPECT_EQ(Outcome::Due, first.outcome);
    EXPECT_EQ("M1", first.basis);
    EXPECT_EQ((ScheduleStep{0, 0}), first.previous);
    EXPECT_EQ((ScheduleStep{6, 8000}), first.next);
    // 182 days after delivery is Saturday 19 April; Monday is a holiday.
    EXPECT_EQ(ymd(2025, 4, 22), first.due);

    engine.lastRepairOrder = ymd(2025, 3, 1);
    const DueDateResult second = engine(car());
    EXPECT_EQ(Outcome::Due, second.outcome);
    EXPECT_EQ((ScheduleStep{6, 8000}), second.previous);
    EXPECT_EQ((ScheduleStep{12, 16000}), second.next);
    EXPECT_EQ(ymd(2025, 10, 20), second.due);  // Sunday 19 October moves to Monday

    // The short form looks up no repair order.
    EXPECT_EQ(ymd(2025, 4, 22), engine(car(), DueDateForm::Short).due);
}

TEST(DueDateEngine, NoDivisionByAZeroYearlyDistanceNoEndlessSearchAndNoDateWithoutDelivery) {
    Engine engine(fourSteps(), weekdaysOpen());
    FollowUpVehicle v = car();
    v.yearlyDistance = 0;
    v.habit = "BBB";  // the distance basis
    const DueDateResult byMonths = engine(v);
    EXPECT_EQ(Outcome::Due, byMonths.outcome);
    EXPECT_EQ("K1", byMonths.basis);
    EXPECT_EQ(ymd(2025, 4, 21), byMonths.due);  // the months formula: Saturday 19 April, Monday

    Engine closed(fourSteps(), ClosedDays());
    EXPECT_EQ(Outcome::NoOpenDay, closed(car()).outcome);
    EXPECT_EQ(Outcome::NoOpenDay, closed(car(), DueDateForm::Short).outcome);

    v = car();
    v.delivered = Date();
    EXPECT_EQ(Outcome::NoDeliveryDate, engine(v).outcome);
}

TEST(DueDateEngine, TheBasisFollowsTheHabitLetterOfTheBandAndTheOdometerRule) {
    struct Case {
        long long twelveMonthDistance;  // -1: the type has no 12-month row
        const char* habit;
        long long yearly;
        long long odometer;
        bool option59;
        bool usa;
        DueDateForm form;
        const char* expected;
    } cases[] = {
        // bands around 0.875 and 1.625 of D12 = 16000: 14000 and 26000
        {16000, "ABC", 13999, 0, false, false, DueDateForm::Full, "M1"},
        {16000, "CBA", 13999, 0, false, false, DueDateForm::Full, "M2"},
        {16000, "CBA", 14000, 0, false, false, DueDateForm::Full, "K1"},
        {16000, "ACC", 14000, 0, false, false, DueDateForm::Full, "B1"},
        {16000, "ACC", 26000, 0, false, false, DueDateForm::Full, "B1"},
        {16000, "ACC", 26001, 0, false, false, DueDateForm::Full, "K2"},
        {16000, "XYZ", 16000, 0, false, false, DueDateForm::Full, "B1"},
        {16000, "", 16000, 0, false, false, DueDateForm::Full, "B1"},
        // a months-only schedule gives M1 whatever the habit
        {0, "BBB", 16000, 0, false, false, DueDateForm::Full, "M1"},
        {0, "BBB", 16000, 900, false, false, DueDateForm::Full, "M1"},
        {0, "BBB", 16000, 900, false, false, DueDateForm::Short, "K1"},
        // the odometer at delivery
        {16000, "CCC", 16000, 501, false, false, DueDateForm::Full, "K1"},
        {16000, "CCC", 16000, 500, false, false, DueDateForm::Full, "B1"},
        {16000, "CCC", 16000, 501, true, false, DueDateForm::Full, "B1"},
        {16000, "CCC", 16000, 501, false, false, DueDateForm::Import, "K1"},
        {16000, "CCC", 16000, 1, true, false, DueDateForm::Short, "K1"},
        {16000, "CCC", 13000, 0, false, false, DueDateForm::Short, "M2"},
        // without a 12-month row: 20000, or 12000 in the full form of a USA company
        {-1, "CBA", 17000, 0, false, false, DueDateForm::Full, "M2"},
        {-1, "CBA", 17000, 0, false, true, DueDateForm::Full, "K1"},
        {-1, "CBA", 17000, 0, false, true, DueDateForm::Short, "M2"},
    };
    for (const Case& c : cases) {
        ScheduleBook book;
        book.add("CAR", "EN", {6, 8000});
        if (c.twelveMonthDistance >= 0) book.add("CAR", "EN", {12, c.twelveMonthDistance});
        Engine engine(std::move(book), weekdaysOpen(), c.option59, c.usa);
        FollowUpVehicle v = car();
        v.habit = c.habit;
        v.yearlyDistance = c.yearly;
        v.odometer = c.odometer;
        EXPECT_EQ(c.expected, engine.engine->basis(v, c.form))
            << c.habit << " " << c.yearly << " " << c.odometer << " " << int(c.form);
    }
}

TEST(DueDateEngine, AStepDueTomorrowIsPassedOverAndOneDueTheDayAfterIsTaken) {
    // Delivered so that the 6-month step (182 days) falls on the day asked.
    for (auto [due, expectedNext] : {std::pair{ymd(2025, 1, 16), 12}, {ymd(2025, 1, 17), 6}}) {
        Engine engine(fourSteps(), everyDayOpen());
        FollowUpVehicle v = car();
        v.delivered = due.addDays(-182);
        const DueDateResult r = engine(v, DueDateForm::Short);
        EXPECT_EQ(expectedNext, r.next.months) << due.toDtos();
        if (expectedNext == 12) {
            EXPECT_EQ((ScheduleStep{6, 8000}), r.previous);
        }
    }
}

TEST(DueDateEngine, TheClosedDayRuleMovesToTheFirstOpenDayThatIsNoHolidayOfTheCountry) {
    ClosedDays days = weekdaysOpen();
    days.addHoliday("CAN", ymd(2025, 4, 21));
    days.addHoliday("USA", ymd(2025, 4, 22));
    EXPECT_EQ(ymd(2025, 4, 22), days.move(ymd(2025, 4, 19), "CAN"));  // Saturday
    EXPECT_EQ(ymd(2025, 4, 21), days.move(ymd(2025, 4, 19), "USA"));  // another country's holiday
    EXPECT_EQ(ymd(2025, 4, 23), days.move(ymd(2025, 4, 22), "USA"));
    EXPECT_EQ(ymd(2025, 4, 22), days.move(ymd(2025, 4, 22), "CAN"));  // open already
    EXPECT_EQ(Date(), days.move(Date(), "CAN"));
    EXPECT_EQ(std::nullopt, ClosedDays().move(ymd(2025, 4, 19), "CAN"));
}

TEST(DueDateEngine, TheStepRuleOfASecondBasisLetsOnlyMultiplesOfEightOrSixQualify) {
    struct Case {
        std::vector<int> months;
        std::vector<int> qualifying;  // the steps M2 accepts, in order
    } cases[] = {
        // count 3: 12, 18, 24
        {{12, 18, 24, 30, 36, 42, 48}, {24, 48}},
        // count 4: 12, 16, 20, 24
        {{12, 16, 20, 24, 30, 36}, {12, 24, 30, 36}},
        // count 2: 12, 24; every step qualifies
        {{12, 24, 36}, {12, 24, 36}},
    };
    for (const Case& c : cases) {
        std::vector<int> accepted;
        // Walk the schedule step by step: today moved past each accepted step.
        for (int k = 0; k < int(c.months.size()); ++k) {
            ScheduleBook book;
            for (int m : c.months) book.add("CAR", "EN", {m, m * 1000LL});
            DueDateSettings settings{"CUS", false, false,
                                     ymd(2024, 1, 1).addDays(c.months[k] * 365 / 12 - 2)};
            DueDateEngine engine(settings, std::move(book), everyDayOpen());
            FollowUpVehicle v = car();
            v.delivered = ymd(2024, 1, 1);
            v.habit = "CCC";
            v.yearlyDistance = 1000;  // low band: M2
            v.odometer = 0;
            const DueDateResult r = engine.compute(v, DueDateForm::Full);
            ASSERT_EQ("M2", r.basis);
            if (r.outcome == Outcome::Due && r.next.months == c.months[k])
                accepted.push_back(r.next.months);
        }
        EXPECT_EQ(c.qualifying, accepted) << c.months.size();
    }
}

TEST(DueDateEngine, TheFullFormsSixtyDayConditionsAndTheImportsVariant) {
    Engine engine(fourSteps(), everyDayOpen());
    // A repair order 30 days before the 6-month step's date rejects it.
    engine.lastRepairOrder = ymd(2025, 4, 19).addDays(-30);
    EXPECT_EQ(12, engine(car()).next.months);
    EXPECT_EQ(6, engine(car(), DueDateForm::Import).next.months);  // no repair order read
    EXPECT_EQ(6, engine(car(), DueDateForm::Short).next.months);
    // Delivered 50 days before the 6-month step: only the short form takes it.
    engine.lastRepairOrder = Date();
    ScheduleBook book;
    book.add("CAR", "EN", {2, 3000});
    book.add("CAR", "EN", {12, 16000});
    Engine soon(std::move(book), everyDayOpen());
    FollowUpVehicle v = car();
    v.delivered = kToday.addDays(-10);  // the 2-month step is 60 days after delivery less 10
    EXPECT_EQ(2, soon(v, DueDateForm::Short).next.months);
    EXPECT_EQ(2, soon(v, DueDateForm::Full).next.months);  // 60 days after delivery: taken
    v.delivered = kToday.addDays(-1);
    ScheduleBook shortly;
    shortly.add("CAR", "EN", {1, 3000});
    shortly.add("CAR", "EN", {12, 16000});
    Engine early(std::move(shortly), everyDayOpen());
    EXPECT_EQ(1, early(v, DueDateForm::Short).next.months);  // by distance, 68 days
    EXPECT_EQ(12, early(v, DueDateForm::Full).next.months);  // 30 days after delivery: passed over
    EXPECT_EQ(12, early(v, DueDateForm::Import).next.months);
}

TEST(DueDateEngine, AStepWithoutDistanceIsTimedByItsMonthsUnderMonthsAndFailsUnderDistance) {
    ScheduleBook book;
    book.add("CAR", "EN", {6, 0});
    book.add("CAR", "EN", {12, 16000});
    book.add("CAR", "EN", {0, 500});  // 0 months: the full form may take it
    Engine engine(std::move(book), everyDayOpen());
    FollowUpVehicle v = car();
    EXPECT_EQ((ScheduleStep{6, 0}), engine(v).next);  // M1: by months
    v.habit = "BBB";                                  // K1: on or before delivery
    const DueDateResult k = engine(v);
    EXPECT_EQ((ScheduleStep{12, 16000}), k.next);
    EXPECT_EQ((ScheduleStep{6, 0}), k.previous);
    // The short form never takes a step without distance or months.
    v.habit = "AAA";
    EXPECT_EQ((ScheduleStep{12, 16000}), engine(v, DueDateForm::Short).next);
}

TEST(DueDateEngine, EveryStepPassedEndsTheSchedule) {
    Engine engine(fourSteps(), everyDayOpen());
    FollowUpVehicle v = car();
    v.delivered = ymd(2020, 1, 1);
    EXPECT_EQ(Outcome::Ended, engine(v).outcome);
    v = car();
    v.type = "BOAT";  // no schedule
    EXPECT_EQ(Outcome::Ended, engine(v).outcome);
    v = car();
    v.odometer = 40000;  // every distance passed before delivery
    EXPECT_EQ(Outcome::Ended, engine(v, DueDateForm::Short).outcome);
}

TEST(DueDateEngine, TheFullFormFallsBackOnTheBlankLanguageAndTheShortFormDoesNot) {
    Engine engine(fourSteps(""), everyDayOpen());
    FollowUpVehicle v = car();
    v.language = "FR";
    EXPECT_EQ(Outcome::Due, engine(v).outcome);
    EXPECT_EQ(6, engine(v).next.months);
    EXPECT_EQ(Outcome::Ended, engine(v, DueDateForm::Short).outcome);
}

TEST(DueDateEngine, TheLastVisitAdjustmentReBasesTheDueDateOnTheLastVisit) {
    // Visit interval 6 months (the type's smallest step from 3 to 12): P =
    // 182.5 days rounded away from zero, 183.
    struct Case {
        Date lastVisit;
        long long yearly;
        Date expected;
    } cases[] = {
        // the 6-month step (2025-04-19) lies within L + P: L + P - S
        {ymd(2025, 1, 10), 16000, ymd(2025, 1, 10).addDays(183)},       // S = 0
        {ymd(2025, 1, 10), 32000, ymd(2025, 1, 10).addDays(183 - 61)},  // S = 182.5 / 3
        {ymd(2025, 1, 10), 24000, ymd(2025, 1, 10).addDays(183 - 30)},  // S = 0.5 x 60.8
        // far after L + P and after today + 2P: L + P, stepped past today + 15
        {ymd(2023, 1, 2), 16000, ymd(2023, 1, 2).addDays(183 * 5)},
    };
    for (const Case& c : cases) {
        ScheduleBook book = fourSteps();
        if (c.lastVisit.year() == 2023) {
            book = ScheduleBook();
            book.add("CAR", "EN", {6, 8000});
            book.add("CAR", "EN", {12, 16000});
            book.add("CAR", "EN", {48, 300000});
        }
        Engine engine(std::move(book), everyDayOpen(), true);
        engine.lastVisit = c.lastVisit;
        FollowUpVehicle v = car();
        v.yearlyDistance = c.yearly;
        v.habit = "AAA";
        if (c.lastVisit.year() == 2023) v.delivered = ymd(2022, 12, 1);
        const DueDateResult r = engine(v);
        ASSERT_EQ(Outcome::Due, r.outcome) << c.lastVisit.toDtos();
        EXPECT_EQ(c.expected, r.due) << c.lastVisit.toDtos() << " " << c.yearly;
        // Neither the short form nor the import adjusts.
        EXPECT_NE(c.expected, engine(v, DueDateForm::Import).due);
    }
}

TEST(DueDateEngine, TheVisitIntervalFallsBackOnTheBlankLanguageAndTheDeliveryIsTheFirstVisit) {
    // No step of 3 to 12 months in either language (the walk takes the
    // blank language's rows): no adjustment; the 13-month step stands.
    ScheduleBook none;
    none.add("CAR", "", {13, 8000});
    none.add("CAR", "", {24, 32000});
    Engine without(std::move(none), everyDayOpen(), true);
    without.lastVisit = ymd(2024, 12, 1);
    EXPECT_EQ(car().delivered.addDays(13 * 365 / 12), without(car()).due);
    // Without a visit the delivery date is the last visit: P = 183, and the
    // 6-month step (19 April) lies within it, so the due date is L + P.
    Engine delivered(fourSteps(), everyDayOpen(), true);
    EXPECT_EQ(ymd(2025, 4, 20), delivered(car()).due);
    // A French customer of a type with only blank-language rows: the
    // interval is the blank language's 3 months, P = 91.
    ScheduleBook blank;
    for (auto [months, distance] : {std::pair{3, 4000}, {12, 16000}, {24, 32000}})
        blank.add("CAR", "", {months, distance});
    Engine fallback(std::move(blank), everyDayOpen(), true);
    fallback.lastVisit = ymd(2024, 12, 1);
    FollowUpVehicle v = car();
    v.language = "FR";
    EXPECT_EQ(ymd(2024, 12, 1).addDays(91), fallback(v).due);
    EXPECT_EQ(v.delivered.addDays(91), fallback(v, DueDateForm::Import).due);
}

TEST(DueDateEngine, TheHistoryMarkNamesTheBasisFirstLetter) {
    EXPECT_EQ("MTH", basisMark("M2"));
    EXPECT_EQ("KMS", basisMark("K1"));
    EXPECT_EQ("", basisMark("B1"));
}

}  // namespace
}  // namespace torq::marketing
