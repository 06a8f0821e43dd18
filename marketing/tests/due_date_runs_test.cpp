// The due-date engine on the company's records: the recalculation over all
// customers in its three modes (force, re-opening, the qualifying dates and
// codes, appointment letters off), a stop and a second run, what is left
// and reported, and progs/torq8 with its journal and history rows.
#include "marketing/due_date_runs.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "marketing/followup_recorder.h"
#include "marketing/followup_run_list.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/followup_company.h"
#include "vehicles/deal_rows.h"

namespace torq::marketing {
namespace {

using namespace testing;

// Drives the due-date calculation on single cu001 rows, over a whole company, and through the run
// registry. A test first stores vehicles, holidays and history in a FollowUpCompany, then runs,
// then reads the records back by record number and compares counts and messages. Where a test runs
// more than once on the same company, the later run starts from what the earlier one left, so the
// order of the runs is part of the expectation. The mode table and the registry test make
// companies of their own instead of using the fixture.
class DueDateRunsTest : public ::testing::Test {
  protected:
    FollowUpCompany company;
};

// One record has a step ahead and the other has run out of schedule. The first gets a step and a
// date; the second loses its date and is coded END, but keeps its step figures.
TEST_F(DueDateRunsTest, TheCalculationOnARecordWritesTheStepsOrEndsAndKeepsThem) {
    // Without this holiday the due date would be 2025-04-21, as in the recalculation tests below.
    // With it the date moves on to the 22nd.
    company.holiday("CAN", ymd(2025, 4, 21));
    const long long due = company.vehicle("V-0000001", "VIN1");
    // Delivered on 2020-01-01 and already at 24 months and 32000, this vehicle gets the outcome
    // Ended instead of a further step.
    const long long passed = company.vehicle("V-0000002", "VIN2",
                                             {{"cu160", Value::date(ymd(2020, 1, 1))},
                                              {"cu153", number(24)},
                                              {"cu154", number(32000)},
                                              {"cu157", Value::date(ymd(2022, 1, 1))}});
    db::Cursor& c = company.session().use("cu001");
    // The holiday and both vehicles are stored before the engine is made, so they are there
    // whenever it reads them. One engine serves both records.
    const DueDateEngine engine(company.session(), company.settings());
    // calc_next_due_date is given no record number: it works on the row where the cursor stands,
    // so go must come before each call.
    c.go(due);
    EXPECT_EQ(DueDateResult::Outcome::Due,
              calc_next_due_date(c, engine, DueDateForm::Full).outcome);
    c.go(passed);
    EXPECT_EQ(DueDateResult::Outcome::Ended,
              calc_next_due_date(c, engine, DueDateForm::Full).outcome);
    // The cursor c must not be used after this. The checks below read the records through
    // company.field by record number instead.
    company.session().close("cu001");
    struct Case {
        long long recno;
        const char* field;
        Value expected;
    } cases[] = {
        {due, "cu153", number(0)},
        {due, "cu154", number(0)},
        {due, "cu155", number(6)},
        {due, "cu156", number(8000)},
        {due, "cu157", Value::date(ymd(2025, 4, 22))},
        {due, "cu1b9", text("")},
        {passed, "cu157", Value::date(Date())},
        {passed, "cu1b9", text("END")},
        {passed, "cu153", number(24)},
        {passed, "cu154", number(32000)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, company.field(k.recno, k.field)) << k.recno << " " << k.field;
}

// One record of each kind the modes treat differently.
struct Records {
    // Record numbers in cu001, named after the state fill gives each record. The table of
    // expectations picks them by member pointer.
    long long empty, in400, in300, endedRecent, endedOld, noVehicle, marked, unmarked, noLetters,
        retired, retiredNoLetters, retiredBefore;
};

// Stores twelve customers, each with one trait that decides whether a mode takes it. The dates
// that test a mode's limits are counted from kToday. No holiday is stored, so a recalculated
// record lands on 2025-04-21.
Records fill(FollowUpCompany& company) {
    Records r;
    // No due date is given, and an empty one qualifies a record in all three modes.
    r.empty = company.vehicle("V-0000001", "VIN01");
    // This and the next record stand on either side of a limit: a due date 400 days ahead is
    // recalculated in every mode, one 300 days ahead only in All.
    r.in400 = company.vehicle("V-0000002", "VIN02", {{"cu157", Value::date(kToday.addDays(400))}});
    r.in300 = company.vehicle("V-0000003", "VIN03", {{"cu157", Value::date(kToday.addDays(300))}});
    // Ended records are told apart by their last visit. One 700 days ago lets every mode take the
    // record up again; one 800 days ago, as in the next record, does so only in Ended mode.
    r.endedRecent = company.vehicle("V-0000004", "VIN04", {{"cu1b9", text("END")}});
    company.retirement("V-0000004", Date(), "");
    company.history("VIN04", "V-0000004", "SRV", kToday.addDays(-700));
    r.endedOld = company.vehicle("V-0000005", "VIN05", {{"cu1b9", text("END")}});
    company.retirement("V-0000005", Date(), "");
    company.history("VIN05", "V-0000005", "SRV", kToday.addDays(-800));
    // With no VIN there is nothing to calculate: the due date stays empty and no END is written,
    // whatever the mode.
    r.noVehicle = company.vehicle("S-0000006", "");
    // The mark in cu1b7 keeps this record out even in All mode. The next record has the same date
    // without the mark, and All does recalculate it.
    r.marked = company.vehicle("V-0000007", "VIN07",
                               {{"cu157", Value::date(kToday.addDays(100))}, {"cu1b7", text("*")}});
    r.unmarked =
        company.vehicle("V-0000008", "VIN08", {{"cu157", Value::date(kToday.addDays(100))}});
    // With cu137 off the due date is still written, but the record comes out coded END.
    r.noLetters = company.vehicle("V-0000009", "VIN09", {{"cu137", Value::logical(false)}});
    // Retired on 2024-06-01 for want of services, then seen again on 2024-09-01. The visit after
    // the retirement date is what re-opens the record, in every mode.
    r.retired = company.vehicle("V-0000010", "VIN10", {{"cu1b9", text("CAN")}});
    company.retirement("V-0000010", ymd(2024, 6, 1), "0-SERVICES 812days");
    company.history("VIN10", "V-0000010", "SRV", ymd(2024, 9, 1));
    // Re-opened, then ended again by its letters off.
    r.retiredNoLetters = company.vehicle("V-0000011", "VIN11",
                                         {{"cu1b9", text("CAN")}, {"cu137", Value::logical(false)}});
    company.retirement("V-0000011", ymd(2024, 6, 1), "0-SERVICES 812days");
    company.history("VIN11", "V-0000011", "SRV", ymd(2024, 9, 1));
    // Its only visit came before the retirement; a later contact is no visit.
    r.retiredBefore = company.vehicle("V-0000012", "VIN12", {{"cu1b9", text("CAN")}});
    company.retirement("V-0000012", ymd(2024, 6, 1), "0-SERVICES 812days");
    company.history("VIN12", "V-0000012", "SRV", ymd(2024, 3, 1));
    company.history("VIN12", "V-0000012", "THK", ymd(2024, 9, 1));
    return r;
}

// Runs each mode over the same twelve records and compares due date, code and counts with one
// table. A record that a mode does not qualify must keep the date and code it was stored with.
TEST(DueDateRecalculation, EachModeRecalculatesTheRecordsItQualifiesAndReOpensAfterAVisit) {
    const Value recalculated = Value::date(ymd(2025, 4, 21));  // the 6-month step, no holiday
    // An empty date. It also stands for records that never had a due date, such as the one without
    // a vehicle.
    const Value ended = Value::date(Date());
    struct Expected {
        // A member pointer and not a number, because the table is built once, before any company
        // exists, and the record numbers come from a new fill in each pass.
        long long Records::*record;
        const char* name;
        // cu157 and cu1b9 after the modes Active, All, Ended
        std::array<Value, 3> due;
        std::array<const char*, 3> code;
    };
    // The same sums from kToday as in fill, so these match the stored dates exactly when a mode
    // leaves the record alone.
    const Value untouched400 = Value::date(kToday.addDays(400));
    const Value untouched300 = Value::date(kToday.addDays(300));
    const Value untouched100 = Value::date(kToday.addDays(100));
    const Expected expected[] = {
        {&Records::empty,
         "empty due date",
         {recalculated, recalculated, recalculated},
         {"", "", ""}},
        {&Records::in400,
         "due in 400 days",
         {recalculated, recalculated, recalculated},
         {"", "", ""}},
        {&Records::in300,
         "due in 300 days",
         {untouched300, recalculated, untouched300},
         {"", "", ""}},
        {&Records::endedRecent,
         "END, visit 700 days ago",
         {recalculated, recalculated, recalculated},
         {"", "", ""}},
        {&Records::endedOld,
         "END, visit 800 days ago",
         {ended, ended, recalculated},
         {"END", "END", ""}},
        {&Records::noVehicle, "no vehicle", {ended, ended, ended}, {"", "", ""}},
        {&Records::marked, "marked", {untouched100, untouched100, untouched100}, {"", "", ""}},
        {&Records::unmarked, "unmarked", {untouched100, recalculated, untouched100}, {"", "", ""}},
        {&Records::noLetters,
         "appointment letters off",
         {recalculated, recalculated, recalculated},
         {"END", "END", "END"}},
        {&Records::retired,
         "0-SERVICES with a later visit",
         {recalculated, recalculated, recalculated},
         {"", "", ""}},
        {&Records::retiredNoLetters,
         "0-SERVICES with a later visit, appointment letters off",
         {recalculated, recalculated, recalculated},
         {"END", "END", "END"}},
        {&Records::retiredBefore,
         "0-SERVICES with an earlier visit only",
         {ended, ended, ended},
         {"CAN", "CAN", "CAN"}},
    };
    // The order must match the three columns of due and code, since one index m picks both the
    // mode and the expected values.
    const RecalculationMode modes[] = {RecalculationMode::Active, RecalculationMode::All,
                                       RecalculationMode::Ended};
    for (int m = 0; m < 3; ++m) {
        // Adds the mode's index to a failure message; the record names alone are the same in all
        // three passes.
        SCOPED_TRACE(m);
        // A new company for each mode, because a run changes the records and the next mode would
        // no longer meet the starting states.
        FollowUpCompany company;
        const Records records = fill(company);
        const FollowUpRunResult result =
            recalculateDueDates(company.session(), company.settings(), modes[m]);
        // Taken is 12 in every mode, so it includes the records that the mode leaves as they are.
        EXPECT_EQ(12, result.taken);
        EXPECT_TRUE(result.failure.empty()) << result.failure;
        long long changed = 0;
        for (const Expected& e : expected) {
            const long long recno = records.*e.record;
            EXPECT_EQ(e.due[m], company.field(recno, "cu157")) << e.name;
            EXPECT_EQ(text(e.code[m]), company.field(recno, "cu1b9")) << e.name;
        }
        // The expected count comes from the table: a record counts as changed when its date
        // becomes 2025-04-21, even if it also ends with END. That gives 6 for Active, 8 for All
        // and 7 for Ended.
        for (const Expected& e : expected) changed += e.due[m] == recalculated ? 1 : 0;
        EXPECT_EQ(changed, result.changed);
        EXPECT_EQ(std::to_string(changed) + " RECORDS CHANGED.", result.message());
        // The re-opened customers' retirement is cleared, the other's kept.
        for (const char* customer : {"V-0000010", "V-0000011"}) {
            // The values come back in the order the fields are asked for, so index 0 is cu2g6 and
            // index 1 is cu2g7.
            const db::FieldValues reason = vehicles::readDealRecord(
                company.session(), "cu002", kCompany, customer, {"cu2g6", "cu2g7"});
            EXPECT_TRUE(reason[0].second.isEmpty()) << customer;
            EXPECT_TRUE(reason[1].second.isEmpty()) << customer;
        }
        const db::FieldValues kept = vehicles::readDealRecord(
            company.session(), "cu002", kCompany, "V-0000012", {"cu2g6", "cu2g7"});
        EXPECT_EQ(Value::date(ymd(2024, 6, 1)), kept[0].second);
    }
}

// Unlike the mark in cu1b7, which keeps a record out of the run, a mark in cu1b8 does not stop the
// recalculation and is blanked by it.
TEST_F(DueDateRunsTest, TheRecalculationClearsTheMarksAndEndsWithLettersOff) {
    const long long off = company.vehicle("V-0000001", "VIN1",
                                          {{"cu137", Value::logical(false)}, {"cu1b8", text("*")}});
    recalculateDueDates(company.session(), company.settings(), RecalculationMode::Active);
    EXPECT_EQ(text("END"), company.field(off, "cu1b9"));
    EXPECT_EQ(Value::date(ymd(2025, 4, 21)), company.field(off, "cu157"));  // still written
    EXPECT_EQ(text(""), company.field(off, "cu1b8"));
}

// A vehicle type without a schedule ends its customers' follow-up; the
// ending message names the types, so the clerk knows what to set up.
TEST_F(DueDateRunsTest, RecordsEndedForWantOfAScheduleAreCountedWithTheirTypes) {
    // Two VAN records and one BUS record are coded END for want of a schedule. The message lists
    // each type once and in alphabetical order, BUS before VAN, although a VAN was stored first.
    const long long van = company.vehicle("V-0000001", "VIN1", {{"cu150", text("VAN")}});
    company.vehicle("V-0000002", "VIN2", {{"cu150", text("VAN")}});
    company.vehicle("V-0000003", "VIN3", {{"cu150", text("BUS")}});
    company.vehicle("V-0000004", "VIN4");  // CAR has its schedule
    const FollowUpRunResult result =
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::Active);
    EXPECT_EQ(text("END"), company.field(van, "cu1b9"));
    // The three ended records count as changed along with the CAR that got its date.
    EXPECT_EQ(4, result.changed);
    EXPECT_EQ(
        "4 RECORDS CHANGED.\n3 records were ended (END): no step of the service schedule is left "
        "for vehicle types BUS, VAN"
        " (a type's steps in a language are used only when they have a 12-month step; "
        "otherwise its steps without a language are).",
        result.message());
    // Only the part about the ended records is passed on as a problem; the line with the number of
    // changed records is not.
    EXPECT_EQ(
        QStringList{"3 records were ended (END): no step of the service schedule is left "
                    "for vehicle types BUS, VAN"
                    " (a type's steps in a language are used only when they have a 12-month step; "
                    "otherwise its steps without a language are)."},
        result.runResult().problems);
    // Already ended, they are not counted again.
    const FollowUpRunResult again =
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::All);
    EXPECT_TRUE(again.endedTypes.empty());
    // One more VAN, now alone, brings out the singular wording. The count is 1 because Active does
    // not change the CAR again, which already has its date.
    company.vehicle("V-0000005", "VIN5", {{"cu150", text("VAN")}});
    EXPECT_EQ(
        "1 RECORDS CHANGED.\n1 record was ended (END): no step of the service schedule is left "
        "for vehicle type VAN"
        " (a type's steps in a language are used only when they have a 12-month step; "
        "otherwise its steps without a language are).",
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::Active)
            .message());
}

// Six records and a stop after the fourth: the first run must leave four finished and two
// untouched, and the second must change just those two.
TEST_F(DueDateRunsTest, AStopLeavesWholeRecordsAndASecondRunFinishes) {
    std::vector<long long> records;
    for (int i = 1; i <= 6; ++i)
        records.push_back(
            company.vehicle("V-000000" + std::to_string(i), "VIN" + std::to_string(i)));
    // Requests the stop after four records and keeps the progress texts it was shown, which are
    // compared below.
    CancelAfter cancel(4);
    const FollowUpRunResult first = recalculateDueDates(company.session(), company.settings(),
                                                        RecalculationMode::Active, cancel);
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(4, first.taken);
    EXPECT_EQ(4, first.changed);
    // Progress is shown before the first record is done, so the first text says 0 of 6.
    EXPECT_EQ(QString("Customer records: 0 of 6"), cancel.shown.front());
    EXPECT_EQ(QString("Customer records: 4 of 6"), cancel.shown.back());
    EXPECT_EQ("4 RECORDS CHANGED.\nStopped after 4 records; the rest were not changed.",
              first.message());
    EXPECT_TRUE(first.runResult().cancelled);
    // A stopped run must not leave a transaction open, or the session could not go on cleanly to
    // the second run.
    EXPECT_FALSE(company.session().inTransaction());
    // Indexes 0 to 3 have a due date by now, while 4 and 5 are still empty.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(i < 4, !company.field(records[i], "cu157").isEmpty()) << i;
    // The first four now have a due date that Active leaves alone, so only the last two are taken
    // up.
    const FollowUpRunResult second =
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::Active);
    EXPECT_EQ(2, second.changed);
    EXPECT_FALSE(second.stopped);
    EXPECT_EQ("2 RECORDS CHANGED.", second.message());
}

TEST_F(DueDateRunsTest, RecordsWithoutADeliveryDateOrAnOpenDayOrHeldElsewhereAreLeftAndTold) {
    // The record is reported for its missing delivery date although it also carries the mark in
    // cu1b7.
    const long long undelivered = company.vehicle(
        "V-0000001", "VIN1", {{"cu160", Value::date(Date())}, {"cu1b7", text("*")}});
    const long long held = company.vehicle("V-0000002", "VIN2");
    // A second session plays the other user. Its lock on VIN2 makes the run pass over that record
    // and list it as in use, without waiting or failing.
    auto other = company.newSession();
    db::Cursor& lock = other->use("cu001");
    lock.go(held);
    // If the lock were not taken, VIN2 would simply be recalculated and the checks below would
    // mean nothing, so the test stops here.
    ASSERT_TRUE(lock.lock());
    const FollowUpRunResult result =
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::All);
    EXPECT_EQ(std::vector<std::string>{"VIN1"}, result.noDeliveryDate);
    EXPECT_EQ(std::vector<std::string>{"VIN2"}, result.inUse);
    EXPECT_EQ(0, result.changed);
    EXPECT_EQ(text("*"), company.field(undelivered, "cu1b7"));  // the marks stay too
    EXPECT_EQ(
        "0 RECORDS CHANGED.\n1 record without a delivery date was left unchanged.\n"
        "1 record in use by another user was left unchanged.",
        result.message());
    // The lock must go before the next run; otherwise VIN2 would be listed as in use again and the
    // search for an open day would not be reached.
    lock.unlock();

    // No open weekday: every record is left.
    {
        // Opened under a name of its own and closed before the run, so this cursor is not left
        // open on de001 while the run works.
        db::Cursor& de = company.session().use("de001", "closing");
        de.goTop();
        for (const char* f : {"de143", "de144", "de145", "de146", "de147"}) de.replace(f, false);
        company.session().close("closing");
    }
    const FollowUpRunResult closed =
        recalculateDueDates(company.session(), company.settings(), RecalculationMode::All);
    // VIN1 is not listed here: it still has no delivery date, so there is no due date from which
    // to look for an open day.
    EXPECT_EQ(std::vector<std::string>{"VIN2"}, closed.noOpenDay);
    // Looks for this one line instead of comparing the whole message. The leading line break
    // checks that it starts a line of its own.
    EXPECT_NE(std::string::npos,
              closed.message().find("\n1 record was left unchanged: no open day of the service "
                                    "department within a year of the due date."))
        << closed.message();
    EXPECT_TRUE(company.field(held, "cu157").isEmpty());
}

// torq8 works on one record at a time and also writes a journal row and a history row for each
// call, for the ended vehicle as well as for the one with a new date.
TEST_F(DueDateRunsTest, Torq8RecordsItsJournalAndHistoryRowsAndLeavesTheMarks) {
    company.holiday("CAN", ymd(2025, 4, 21));
    // The mark does not keep torq8 from calculating, whereas the recalculation over the company
    // passes over a record marked like this.
    const long long due = company.vehicle("V-0000001", "VIN1", {{"cu1b7", text("*")}});
    const long long passed = company.vehicle("V-0000002", "VIN2",
                                             {{"cu160", Value::date(ymd(2019, 1, 1))},
                                              {"cu155", number(24)},
                                              {"cu156", number(32000)},
                                              {"cu157", Value::date(ymd(2021, 1, 1))}});
    db::Cursor& c = company.session().use("cu001");
    // torq8 gets only the session, so the row it works on is the one where the session's cu001
    // cursor stands. Moving c selects the customer.
    c.go(due);
    EXPECT_EQ("K1", torq8(company.session(), "ANNE", company.settings()).basis);
    c.go(passed);
    EXPECT_EQ(DueDateResult::Outcome::Ended,
              torq8(company.session(), "ANNE", company.settings()).outcome);
    EXPECT_EQ(text("*"), company.field(due, "cu1b7"));
    EXPECT_EQ(Value::date(ymd(2025, 4, 22)), company.field(due, "cu157"));
    EXPECT_EQ(text("END"), company.field(passed, "cu1b9"));

    // Reads through a new session, so the rows found are those that were stored and not just what
    // the writing session holds.
    auto reader = company.newSession();
    db::Cursor& jr = reader->use("jr001");
    EXPECT_EQ(2, jr.count());
    jr.goTop();
    // Joins the fields with bars so that one comparison covers them in their places. padded keeps
    // the trailing blank of jr101, which shows as "A " here.
    EXPECT_EQ("CUS|A |VIN1|ANNE|", jr.text("jr100") + "|" + jr.padded("jr101") + "|" +
                                       jr.text("jr102") + "|" + jr.text("jr103") + "|" +
                                       jr.text("jr109"));
    db::Cursor& hi = reader->use("hi001");
    // Set before goTop, so that reading starts at the first row in this order and VIN1 comes
    // before VIN2, as in the table below.
    hi.setOrder("HI001B");
    hi.goTop();
    struct Row {
        const char* vin;
        // Empty for VIN2, whose follow-up ended. Its history row still carries the 24 months and
        // 32000 kept in cu155 and cu156.
        Date eventDate;
        int months;
        long long distance;
        const char* basis;
    } rows[] = {{"VIN1", ymd(2025, 4, 22), 6, 8000, "KMS"}, {"VIN2", Date(), 24, 32000, "KMS"}};
    for (const Row& r : rows) {
        // Stops the test when a row is missing, before fields are read past the end of the table.
        ASSERT_FALSE(hi.eof());
        EXPECT_EQ(r.vin, hi.text("hi101"));
        EXPECT_EQ("MOD", hi.text("hi106"));
        EXPECT_EQ(r.eventDate, hi.date("hi103")) << r.vin;
        EXPECT_EQ(r.months, hi.integer("hi104")) << r.vin;
        EXPECT_EQ(r.distance, hi.integer("hi105")) << r.vin;
        EXPECT_EQ(r.basis, hi.text("hi109"));
        EXPECT_EQ(kToday, hi.date("hi108"));
        EXPECT_EQ("ANNE", hi.text("hi118"));
        // Both rows have the number 1, so the numbering starts anew for each vehicle.
        EXPECT_EQ(1, hi.integer("hi102"));
        hi.skip();
    }
}

}  // namespace
}  // namespace torq::marketing

namespace torq::marketing {
namespace {

// Finds the runs by name and starts them as the program would, on one company. The notes hold only
// in this order: Active dates both vehicles, so Ended finds none to change, and All arrives at the
// same dates, which do not count as changed. The filter run then catches the RURAL ROUTE address,
// which has no number.
TEST(FollowUpRunList, TheRunsAreRegisteredAndRunOverTheSignedInCompany) {
    FollowUpCompany company;
    company.vehicle("V-0000001", "VIN1", {{"cu106", text("12 MAIN ST")}});
    company.vehicle("V-0000002", "VIN2", {{"cu106", text("RURAL ROUTE")}});
    framework::RunRegistry runs;
    registerFollowUpRuns(runs);
    framework::AppGlobals globals;
    // An entry receives the company through the globals and not as an argument, so this must be
    // set before the first start.
    globals.gcdealercode = kCompany;
    struct Case {
        const char* name;
        const char* caption;
        const char* note;
    } cases[] = {{"followup_recalculate_active", kRecalculationRun, "2 RECORDS CHANGED."},
                 {"followup_recalculate_ended", kRecalculationRun, "0 RECORDS CHANGED."},
                 {"followup_recalculate_all", kRecalculationRun, "0 RECORDS CHANGED."},
                 {"followup_company_filters", kCompanyFiltersRun, "1 RECORDS CHANGED."}};
    for (const Case& c : cases) {
        const framework::RunEntry* entry = runs.find(c.name);
        // Stops at an unknown name, since the pointer is used straight afterwards.
        ASSERT_NE(nullptr, entry) << c.name;
        EXPECT_EQ(QString(c.caption), entry->caption);
        // A new progress for each run, so nothing shown or requested in one run carries over to
        // the next.
        framework::RunProgress progress;
        framework::RunStart start{company.session(), globals, progress, company.root()};
        const framework::RunResult result = entry->start(start);
        EXPECT_EQ(QString(c.note), result.note) << c.name;
        EXPECT_FALSE(result.cancelled);
    }
    // The recordings of a printed appointment and reminder run.
    for (const char* name : {"followup_record_app", "followup_record_rem"}) {
        const framework::RunEntry* entry = runs.find(name);
        ASSERT_NE(nullptr, entry) << name;
        EXPECT_EQ(QString(kRecordingRun), entry->caption);
        framework::RunProgress progress;
        framework::RunStart start{company.session(), globals, progress, company.root()};
        const framework::RunResult result = entry->start(start);
        // Only the beginning of the note is compared, so the number of letters is not fixed by
        // this test.
        EXPECT_TRUE(result.note.startsWith("Letters recorded: ")) << name;
        EXPECT_FALSE(result.cancelled);
    }
    // The booklet insert pages over the company's customers due for one.
    {
        const framework::RunEntry* entry = runs.find("booklet_inserts");
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(QString("Booklet Insert Pages"), entry->caption);
        framework::RunProgress progress;
        framework::RunStart start{company.session(), globals, progress, company.root()};
        const framework::RunResult result = entry->start(start);
        // Neither of the two customers is due for a page; the run must still finish with its note
        // and not count as cancelled.
        EXPECT_EQ(QString("Booklet pages: 0."), result.note);
        EXPECT_FALSE(result.cancelled);
    }
    // Four runs from the table, two recordings and the booklet pages. A run added to
    // registerFollowUpRuns has to be counted here too.
    EXPECT_EQ(7u, runs.entries().size());
}

}  // namespace
}  // namespace torq::marketing
