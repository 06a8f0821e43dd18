// The recording of printed follow-up runs, on one fixture of a dozen
// vehicles: the letter screen's recordings and the run recorders, where
// they agree and the four places they differ (the record test, the
// potential-lost step, the thank-you, the basis), the letter limits, the
// future appointment, the month-day rule, the roll-over and the activity
// limit, one customer, and a Cancel between records.
#include "marketing/followup_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "shell/followup_rows.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {
namespace {

using namespace testing;

constexpr const char* kUser = "ANNE";

// A row of hi001, jr001 or la001 as stored: its fields by name.
using Row = std::map<std::string, Value>;

// Each test gets a fresh company, as the test framework builds a new fixture object per test. The
// helpers follow one round: recording() fills in the order, run() carries it out, and history(),
// journals() and labels() read back what was stored.
class FollowUpRecorderTest : public ::testing::Test {
  protected:
    FollowUpCompany company;

    // Leaves the customer empty, which means the whole company, and asks for journals and labels.
    // The letter code defaults to "APP" even for a reminder run; cases that check the stored code
    // pass their own.
    FollowUpRecording recording(Date from, Date to, const std::string& code = "APP") const {
        FollowUpRecording r;
        r.settings = company.settings();
        r.user = kUser;
        r.journal = true;
        r.labels = true;
        r.letterCode = code;
        r.from = from;
        r.to = to;
        return r;
    }
    // Gives each run a progress object of its own that nothing cancels. Tests that cancel or watch
    // the progress call recordFollowUpRun themselves.
    FollowUpRunResult run(const RecorderRules& rules, RecordingKind kind,
                          const FollowUpRecording& r) {
        framework::RunProgress progress;
        return recordFollowUpRun(company.session(), rules, kind, r, progress);
    }
    // The rows of `table` whose `field` is `vin`, in append order.
    std::vector<Row> rows(const char* table, const char* field, const std::string& vin,
                          const std::vector<std::string>& names) {
        auto reader = company.newSession();
        db::Cursor& c = reader->use(table);
        std::vector<Row> out;
        c.scan([&](db::Cursor& row) {
            if (row.isDeleted() || row.text(field) != vin) return;
            Row r;
            for (const std::string& n : names) {
                // Character values go through row.text, which drops the padding: a stored "5 "
                // compares equal to "5". Dates, numbers and logicals keep their stored Value, so
                // they are compared by type as well.
                const Value v = row.value(n);
                r[n] = v.type() == Type::Character ? Value::character(row.text(n)) : v;
            }
            out.push_back(std::move(r));
        });
        return out;
    }
    std::vector<Row> history(const std::string& vin) {
        return rows("hi001", "hi101", vin,
                    {"hi102", "hi103", "hi104", "hi105", "hi106", "hi107", "hi108", "hi109",
                     "hi118", "hi131"});
    }
    std::vector<Row> journals(const std::string& vin) {
        return rows("jr001", "jr102", vin, {"jr101", "jr103", "jr105", "jr109"});
    }
    std::vector<Row> labels(const std::string& vin) {
        return rows("la001", "la102", vin, {"la101", "la103", "la104"});
    }
    // Gives every record so far a hold code, so that the next case's
    // records alone qualify.
    void retireAll() {
        db::Cursor& c = company.session().use("cu001", "retire");
        // The hold code keeps a record out of the company-wide runs. torq6a, tested below, records
        // in spite of one, so this does not shield a vehicle from it.
        c.scan([](db::Cursor& row) { row.replace("cu1b9", "OLD"); });
        company.session().close("retire");
    }
    void set(long long recno, const char* field, const Value& value) {
        db::Cursor& c = company.session().use("cu001", "set");
        c.go(recno);
        c.replace(field, value);
        company.session().close("set");
    }
    std::string mark(long long recno, const char* field) {
        return std::string(utf8::trimRight(company.field(recno, field).asString()));
    }
    bool on(long long recno, const char* field) { return company.field(recno, field).asBool(); }
    // Keeps the order of the rows, so comparing the result with a list checks the order of writing
    // as well as the codes.
    std::vector<std::string> types(const std::vector<Row>& rows, const char* field) {
        std::vector<std::string> out;
        for (const Row& r : rows) out.push_back(r.at(field).asString());
        return out;
    }
};

// The appointment run of 3 to 9 February 2025, journals and labels wanted.
TEST_F(FollowUpRecorderTest, AnAppointmentRunRecordsTheDueVehicleAndNoOther) {
    const Date due = ymd(2025, 2, 5);
    // Vehicle a is due within the window. Its limit of 2 in cu138 meets one earlier APP row: the
    // run writes the second, the limit is reached and cu137 goes off. The earlier row is also why
    // the new one is h[1] with sequence 2.
    const long long a = company.vehicle("V-A", "VINA",
                                        {{"cu157", Value::date(due)}, {"cu138", number(2)},
                                         {"cu155", number(6)}, {"cu156", number(8000)}});
    company.history("VINA", "V-A", "APP", ymd(2024, 8, 1));
    // Each of the other three fails one test: VINB has an appointment booked, S-000123 has a
    // prefix that the screen's rules leave out, and VIND is due on 10 February, one day after the
    // window.
    const long long b = company.vehicle("V-B", "VINB", {{"cu157", Value::date(due)}});
    company.add("ap002", {{"ap200", text(kCompany)}, {"ap204", text("VINB")},
                          {"ap201", Value::date(ymd(2025, 1, 20))}});
    const long long c = company.vehicle("S-000123", "S-000123", {{"cu157", Value::date(due)}});
    const long long d = company.vehicle("V-D", "VIND", {{"cu157", Value::date(ymd(2025, 2, 10))}});

    const FollowUpRunResult result =
        run(kLetterScreenRules, RecordingKind::Appointment,
            recording(ymd(2025, 2, 3), ymd(2025, 2, 9)));
    EXPECT_EQ(1, result.letters);
    EXPECT_EQ(1, result.changed);
    EXPECT_EQ("*", mark(a, "cu1b7"));
    EXPECT_FALSE(on(a, "cu137"));
    const std::vector<Row> j = journals("VINA"), l = labels("VINA"), h = history("VINA");
    ASSERT_EQ(1u, j.size());
    EXPECT_EQ("2B", j[0].at("jr101").asString());
    EXPECT_EQ(kUser, j[0].at("jr103").asString());
    EXPECT_EQ("V-A", j[0].at("jr109").asString());
    ASSERT_EQ(1u, l.size());
    EXPECT_EQ("2B", l[0].at("la101").asString());
    EXPECT_EQ("V-A", l[0].at("la104").asString());
    ASSERT_EQ(2u, h.size());
    const Row& app = h[1];
    EXPECT_EQ("APP", app.at("hi106").asString());
    EXPECT_EQ(Value::date(due), app.at("hi103"));
    EXPECT_EQ(Value::date(kToday), app.at("hi108"));
    EXPECT_EQ(2, wholeNumber(app.at("hi102")));
    EXPECT_EQ(6, wholeNumber(app.at("hi104")));
    EXPECT_EQ(8000, wholeNumber(app.at("hi105")));
    // Habit A in the normal band; the full rule keeps "M" below 500 at delivery.
    EXPECT_EQ("M1", app.at("hi109").asString());
    EXPECT_EQ("", app.at("hi107").asString());
    EXPECT_EQ(kUser, app.at("hi118").asString());
    EXPECT_EQ("V-A", app.at("hi131").asString());
    // A vehicle passed over keeps its appointment letters on, although a limit of 0 would turn
    // them off with the first letter recorded.
    for (long long other : {b, c, d}) {
        EXPECT_EQ("", mark(other, "cu1b7")) << other;
        EXPECT_TRUE(on(other, "cu137")) << other;
    }
    for (const char* vin : {"VINB", "S-000123", "VIND"}) {
        EXPECT_TRUE(history(vin).empty()) << vin;
        EXPECT_TRUE(journals(vin).empty()) << vin;
        EXPECT_TRUE(labels(vin).empty()) << vin;
    }
}

TEST_F(FollowUpRecorderTest, TheTwoFamiliesLeaveOutTheirOwnPrefixedNumbers) {
    const Date due = ymd(2025, 2, 5);
    // The screen leaves out S- and D-; the recorders leave out V- and X- as well. AS-1 passes
    // both, so a hyphen further along does not count.
    struct Case {
        const char* vin;
        bool screen, recorders;
    } cases[] = {{"S-1", false, false}, {"D-1", false, false}, {"V-1", true, false},
                 {"X-1", true, false},  {"1HGCM", true, true}, {"AS-1", true, true}};
    std::vector<long long> recnos;
    for (const Case& k : cases)
        recnos.push_back(company.vehicle(k.vin, k.vin, {{"cu157", Value::date(due)}}));
    for (bool recorders : {false, true}) {
        // The same vehicles serve both families, so the mark and the switch that the first run
        // changed are put back before the second; otherwise the recorders would find vehicles
        // already recorded.
        for (long long r : recnos) {
            set(r, "cu1b7", text(""));
            set(r, "cu137", Value::logical(true));  // the limit 0 turned it off
        }
        run(recorders ? kRunRecorderRules : kLetterScreenRules, RecordingKind::Appointment,
            recording(ymd(2025, 2, 3), ymd(2025, 2, 9)));
        for (size_t i = 0; i < recnos.size(); ++i)
            EXPECT_EQ((recorders ? cases[i].recorders : cases[i].screen) ? "*" : "",
                      mark(recnos[i], "cu1b7"))
                << cases[i].vin << (recorders ? " recorders" : " screen");
    }
}

TEST_F(FollowUpRecorderTest, TheRowsOfTheTwoFamiliesDifferWhereTheirRulesSay) {
    // No 12-month row in French: the screen's full rule takes the blank
    // language's; the recorders' short rule only in the appointment run.
    company.step("CAR", "", 12, 100000);
    company.step("CAR", "", 24, 200000);
    // The rules are held by reference to one of the two rule objects, so a case carries no copy.
    // The last four texts are what the one matching history row, and any journal and label rows,
    // must hold; event also serves as the letter code of the run.
    struct Case {
        const char* name;
        const RecorderRules& rules;
        RecordingKind kind;
        db::FieldValues fields;
        const char* event;
        const char* basis;
        const char* letter;
        const char* customer;
    } cases[] = {
        // habit "CCC" at 16000 a year against 16000: band 1, "B1"; the
        // odometer 10 turns it to "K1" under the short rule alone.
        {"screen app", kLetterScreenRules, RecordingKind::Appointment,
         {{"cu133", text("CCC")}, {"cu1c0", number(0)}}, "APP", "B1", "", "CU-1"},
        {"recorders app", kRunRecorderRules, RecordingKind::Appointment,
         {{"cu133", text("CCC")}, {"cu1c0", number(0)}}, "APP", "*B*", "APP", ""},
        {"recorders app odometer", kRunRecorderRules, RecordingKind::Appointment,
         {{"cu133", text("CCC")}}, "APP", "KMS", "APP", ""},
        {"recorders app months", kRunRecorderRules, RecordingKind::Appointment,
         {{"cu1c0", number(0)}}, "APP", "MTH", "APP", ""},
        // French has no 12-month row: the full rule and the appointment run
        // of the recorders take the blank language's 100000, the low band;
        // the recorders' other runs 20000, the normal band.
        {"screen app french", kLetterScreenRules, RecordingKind::Appointment,
         {{"cu118", text("FR")}, {"cu133", text("ACC")}, {"cu158", number(20000)},
          {"cu1c0", number(0)}},
         "APP", "M1", "", "CU-1"},
        {"recorders app french", kRunRecorderRules, RecordingKind::Appointment,
         {{"cu118", text("FR")}, {"cu133", text("ACC")}, {"cu158", number(20000)},
          {"cu1c0", number(0)}},
         "APP", "MTH", "APP", ""},
        {"recorders reminder french", kRunRecorderRules, RecordingKind::Reminder,
         {{"cu118", text("FR")}, {"cu133", text("ACC")}, {"cu158", number(20000)},
          {"cu1c0", number(0)}, {"cu139", Value::logical(true)}, {"cu1b7", text("*")}},
         "REM", "", "REM", ""},
        {"screen thank-you", kLetterScreenRules, RecordingKind::ThankYou,
         {{"cu136", Value::logical(true)}}, "THK", "", "", "CU-1"},
        {"recorders thank-you", kRunRecorderRules, RecordingKind::ThankYou,
         {{"cu136", Value::logical(true)}}, "THK", "KMS", "THK", ""},
        {"recorders booklet", kRunRecorderRules, RecordingKind::Booklet,
         {{"cu134", Value::logical(true)}}, "BOK", "KMS", "", ""},
    };
    int n = 0;
    for (const Case& k : cases) {
        // A VIN of its own for each case keeps history(vin) to that case's rows, while the
        // customer number stays CU-1 so that the customer column can be compared.
        const std::string vin = "CASE" + std::to_string(++n);
        db::FieldValues fields = k.fields;
        fields.push_back({"cu157", Value::date(ymd(2025, 2, 5))});
        company.vehicle("CU-1", vin, fields);
        const std::string code = k.event;
        run(k.rules, k.kind, recording(ymd(2025, 2, 3), ymd(2025, 2, 9), code));
        std::vector<Row> h = history(vin);
        std::erase_if(h, [&](const Row& r) { return r.at("hi106").asString() != k.event; });
        ASSERT_EQ(1u, h.size()) << k.name;
        EXPECT_EQ(k.basis, h[0].at("hi109").asString()) << k.name;
        EXPECT_EQ(k.letter, h[0].at("hi107").asString()) << k.name;
        // These loops check the rows there are; a case whose run writes no journal or label row
        // has nothing to compare here.
        for (const Row& j : journals(vin))
            EXPECT_EQ(k.customer, j.at("jr109").asString()) << k.name;
        for (const Row& l : labels(vin)) EXPECT_EQ(k.customer, l.at("la104").asString()) << k.name;
        retireAll();
    }
}

// A new company's customers take letter limits of 0 and no follow-up
// call: the first appointment letter turns appointment letters off, so a
// thank-you recorded after it ends the schedule ("END") with its next step
// still written, and queues no "5 " row.
TEST_F(FollowUpRecorderTest, AThankYouAfterTheOnlyAppointmentLetterEndsTheSchedule) {
    const long long v = company.vehicle("V-1", "VIN1",
                                        {{"cu136", Value::logical(true)},
                                         {"cu138", number(0)},
                                         {"cu143", Value::logical(false)},
                                         {"cu157", Value::date(ymd(2025, 2, 5))}});
    run(kLetterScreenRules, RecordingKind::Appointment,
        recording(ymd(2025, 2, 3), ymd(2025, 2, 9)));
    EXPECT_FALSE(on(v, "cu137"));
    EXPECT_EQ("", mark(v, "cu1b9"));  // the appointment recording ends nothing
    // The thank-you goes by cu136 and not by a due date, so the empty from and to select this
    // vehicle all the same.
    run(kLetterScreenRules, RecordingKind::ThankYou, recording(Date(), Date(), "THK"));
    EXPECT_EQ("END", mark(v, "cu1b9"));
    EXPECT_FALSE(company.field(v, "cu157").asDate().isEmpty());
    EXPECT_EQ((std::vector<std::string>{"2B", "2A"}), types(journals("VIN1"), "jr101"));
}

TEST_F(FollowUpRecorderTest, TheThankYouOfEachFamily) {
    // The three settings matter together: cu136 asks for the thank-you, cu143 brings the "5 " row,
    // and cu137 off makes the due-date step end the schedule where a family runs that step.
    const db::FieldValues fields = {{"cu136", Value::logical(true)},
                                    {"cu143", Value::logical(true)},
                                    {"cu137", Value::logical(false)}};
    const long long screen = company.vehicle("V-1", "THK1", fields);
    FollowUpRecording r = recording(Date(), Date(), "THK");
    r.journal = false;
    run(kLetterScreenRules, RecordingKind::ThankYou, r);
    // The journal answered No still leaves the "5 " row; the due-date step
    // with appointment letters off ends the schedule but writes its step.
    EXPECT_EQ(std::vector<std::string>{"5"}, types(journals("THK1"), "jr101"));
    EXPECT_EQ("*", mark(screen, "cu1b6"));
    EXPECT_EQ("END", mark(screen, "cu1b9"));
    // Six months after 19 October 2024 is Saturday 19 April 2025; the date written is the Monday
    // after it.
    EXPECT_EQ(Value::date(ymd(2025, 4, 21)), company.field(screen, "cu157"));
    EXPECT_EQ(6, wholeNumber(company.field(screen, "cu155")));

    retireAll();
    const long long recorder = company.vehicle("V-2", "THK2", fields);
    r.journal = true;
    run(kRunRecorderRules, RecordingKind::ThankYou, r);
    // The recorders queue the "5 " row before the thank-you's "2A", the screen after it, as the
    // third vehicle shows. They also leave cu1b9 and cu157 alone, since the due-date step is not
    // part of their thank-you.
    EXPECT_EQ((std::vector<std::string>{"5", "2A"}), types(journals("THK2"), "jr101"));
    EXPECT_EQ("*", mark(recorder, "cu1b6"));
    EXPECT_EQ("", mark(recorder, "cu1b9"));
    EXPECT_TRUE(company.field(recorder, "cu157").asDate().isEmpty());
    r.journal = true;
    const long long again = company.vehicle("V-3", "THK3", fields);
    run(kLetterScreenRules, RecordingKind::ThankYou, r);
    EXPECT_EQ((std::vector<std::string>{"2A", "5"}), types(journals("THK3"), "jr101"));
    EXPECT_EQ("*", mark(again, "cu1b6"));
}

TEST_F(FollowUpRecorderTest, TheLimitsCountTheVehiclesRowsUnderAnyCustomerNumber) {
    // The limit is compared with the REM rows once the letter is written. A limit of 2 survives
    // the first run with 1 row and goes off at 2; a limit of 3 with one earlier row stands at 2
    // and then at 3. Limits 0 and 1 are both met by the first letter.
    struct Case {
        long long limit;
        int earlier;  // REM rows of the VIN under an earlier customer number
        bool firstLeavesOn, secondLeavesOn;
    } cases[] = {{2, 0, true, false}, {0, 0, false, false}, {1, 0, false, false},
                 {3, 1, true, false}};
    int n = 0;
    for (const Case& k : cases) {
        const std::string vin = "LIM" + std::to_string(++n);
        for (int i = 0; i < k.earlier; ++i) company.history(vin, "OLD-1", "REM", ymd(2023, 1, 1));
        // 17 March lies in the window and after 7 March, so the run records the reminder and does
        // not roll the vehicle over, which would change the due date before the second round.
        const long long recno = company.vehicle("V-" + vin, vin,
                                                {{"cu157", Value::date(ymd(2025, 3, 17))},
                                                 {"cu139", Value::logical(true)},
                                                 {"cu140", number(k.limit)},
                                                 {"cu1b7", text("*")}});
        // cu1b8 is cleared at the end of each round, so the second finds the vehicle as if no
        // reminder had been recorded. The history row of the first round stays and is counted.
        for (bool first : {true, false}) {
            run(kLetterScreenRules, RecordingKind::Reminder,
                recording(ymd(2025, 3, 15), ymd(2025, 3, 21)));
            EXPECT_EQ(first ? k.firstLeavesOn : k.secondLeavesOn, on(recno, "cu139"))
                << vin << (first ? " first" : " second");
            set(recno, "cu1b8", text(""));
        }
        // If cu139 is still on after the first round, the second writes a row too; if it is off,
        // the second writes none. The limit of 3 with one earlier row gives 2 + 1 = 3.
        EXPECT_EQ((k.firstLeavesOn ? 2u : 1u) + k.earlier, history(vin).size()) << vin;
        retireAll();
    }
}

// The limit of a run over the company counts what the history holds before
// the run, deleted rows left out, and the rows the run writes as it goes:
// a second record of the vehicle sees the first one's letter.
TEST_F(FollowUpRecorderTest, TheLimitsCountTheRunsOwnRowsAndNoDeletedOne) {
    const std::string vin = "TWICE";
    company.history(vin, "OLD-1", "REM", ymd(2023, 1, 1));
    company.history(vin, "OLD-2", "REM", ymd(2023, 6, 1));
    {
        db::Cursor& c = company.session().use("hi001", "del");
        // The flag stops the deleting after one match, so that one of the two earlier rows stays
        // live and counts towards the limit.
        bool first = true;
        c.scan([&](db::Cursor& row) {
            if (first && row.text("hi101") == vin) {
                row.markDeleted();
                first = false;
            }
        });
        company.session().close("del");
    }
    std::vector<long long> recnos;
    // Two records share the VIN under different customer numbers, both with a limit of 3. The
    // count goes by the VIN, so the earlier row left and the first letter for C-1 both weigh on
    // C-2.
    for (const char* customer : {"C-1", "C-2"})
        recnos.push_back(company.vehicle(customer, vin,
                                         {{"cu157", Value::date(ymd(2025, 3, 17))},
                                          {"cu139", Value::logical(true)},
                                          {"cu140", number(3)},
                                          {"cu1b7", text("*")}}));
    const FollowUpRunResult result =
        run(kLetterScreenRules, RecordingKind::Reminder, recording(ymd(2025, 3, 15), ymd(2025, 3, 21)));
    EXPECT_EQ(2, result.letters);
    // One live row before the run: 2 after the first letter, 3 after the second.
    EXPECT_TRUE(on(recnos[0], "cu139"));
    EXPECT_FALSE(on(recnos[1], "cu139"));
    EXPECT_EQ(3u, history(vin).size());
    retireAll();
}

TEST_F(FollowUpRecorderTest, AFutureAppointmentStopsTheAppointmentAndTheReminder) {
    // booked is the date in ap201, and deleted says whether that row is then marked deleted. An
    // appointment today still counts as ahead, one of yesterday does not, a deleted one is
    // ignored, and an empty date means that no row is added.
    struct Case {
        const char* vin;
        Date booked;
        bool deleted, recorded;
    } cases[] = {{"TODAY", kToday, false, false},
                 {"YESTERDAY", kToday.addDays(-1), false, true},
                 {"DELETED", kToday.addDays(3), true, true},
                 {"NONE", Date(), false, true}};
    for (const RecorderRules* rules : {&kLetterScreenRules, &kRunRecorderRules}) {
        // The letter keeps the two passes apart: TODAY becomes ASTODAY and RSTODAY for the screen,
        // ARTODAY and RRTODAY for the recorders, so a history count cannot take in rows of the
        // other pass. The A or R in front tells the appointment vehicle from the reminder vehicle.
        const std::string family = rules == &kRunRecorderRules ? "R" : "S";
        std::vector<long long> app, rem;
        for (const Case& k : cases) {
            const std::string v = family + k.vin;
            app.push_back(
                company.vehicle("A-" + v, "A" + v, {{"cu157", Value::date(ymd(2025, 2, 5))}}));
            rem.push_back(company.vehicle("R-" + v, "R" + v,
                                          {{"cu157", Value::date(ymd(2025, 3, 17))},
                                           {"cu139", Value::logical(true)},
                                           {"cu140", number(5)},
                                           {"cu1b7", text("*")}}));
            // Comes after both vehicles are pushed, so that app and rem keep the same index as
            // cases.
            if (k.booked.isEmpty()) continue;
            for (const std::string& vin : {"A" + v, "R" + v}) {
                const long long row = company.add("ap002", {{"ap200", text(kCompany)},
                                                            {"ap204", text(vin)},
                                                            {"ap201", Value::date(k.booked)}});
                if (!k.deleted) continue;
                db::Cursor& c = company.session().use("ap002", "del");
                c.go(row);
                c.markDeleted();
                company.session().close("del");
            }
        }
        run(*rules, RecordingKind::Appointment, recording(ymd(2025, 2, 3), ymd(2025, 2, 9)));
        // This run also rolls over the appointment vehicles, 5 February being before 7 March. A
        // roll-over writes no history row, so the count below for the A vehicles still tells
        // whether the appointment letter was recorded.
        run(*rules, RecordingKind::Reminder, recording(ymd(2025, 3, 15), ymd(2025, 3, 21)));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::string v = family + cases[i].vin;
            EXPECT_EQ(cases[i].recorded ? 1u : 0u, history("A" + v).size()) << v;
            EXPECT_EQ(cases[i].recorded ? "*" : "", mark(rem[i], "cu1b8")) << v;
        }
        retireAll();
    }
}

TEST_F(FollowUpRecorderTest, TheMonthDayRule) {
    // In a window across the year's end a day qualifies from 20 December on or up to 10 January;
    // 11 January and 19 December fall just outside. The year of the date plays no part. An empty
    // date qualifies in that window and not in the one within February. The last case spans two
    // years, so 1 July qualifies as well.
    struct Case {
        Date date, from, to;
        bool qualifies;
    } cases[] = {
        {ymd(1980, 12, 20), ymd(2024, 12, 20), ymd(2025, 1, 10), true},
        {ymd(1980, 12, 31), ymd(2024, 12, 20), ymd(2025, 1, 10), true},
        {ymd(1980, 1, 1), ymd(2024, 12, 20), ymd(2025, 1, 10), true},
        {ymd(1980, 1, 10), ymd(2024, 12, 20), ymd(2025, 1, 10), true},
        {ymd(1980, 1, 11), ymd(2024, 12, 20), ymd(2025, 1, 10), false},
        {ymd(1980, 12, 19), ymd(2024, 12, 20), ymd(2025, 1, 10), false},
        {Date(), ymd(2024, 12, 20), ymd(2025, 1, 10), true},
        {Date(), ymd(2025, 2, 3), ymd(2025, 2, 9), false},
        {ymd(1980, 2, 3), ymd(2025, 2, 3), ymd(2025, 2, 9), true},
        {ymd(1980, 2, 10), ymd(2025, 2, 3), ymd(2025, 2, 9), false},
        {ymd(1980, 7, 1), ymd(2024, 2, 3), ymd(2026, 2, 9), true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.qualifies, monthDayQualifies(k.date, k.from, k.to))
            << k.date.toDtos() << " " << k.from.toDtos() << "-" << k.to.toDtos();
}

TEST_F(FollowUpRecorderTest, BirthdayAndAnniversaryLettersOnlyForAllCustomers) {
    // 28 December and 5 January both fall in a window from 20 December to 10 January. NODATE has a
    // birthday code without a birthday and gets its label as well, because an empty date qualifies
    // when the window passes the year's end.
    company.vehicle("V-1", "BDAY", {{"cu1j9", text("HB1")},
                                    {"cu161", Value::date(ymd(1980, 12, 28))},
                                    {"cu1k0", text("AN1")},
                                    {"cu160", Value::date(ymd(2022, 1, 5))}});
    company.vehicle("V-2", "NODATE", {{"cu1j9", text("HB1")}});
    FollowUpRecording r = recording(ymd(2024, 12, 20), ymd(2025, 1, 10));
    r.customer = "V-1";
    for (const RecorderRules* rules : {&kLetterScreenRules, &kRunRecorderRules})
        run(*rules, RecordingKind::Appointment, r);
    EXPECT_TRUE(history("BDAY").empty());
    r.customer.clear();
    run(kLetterScreenRules, RecordingKind::Appointment, r);
    // The birthday row comes before the anniversary row. Both carry the vehicle's own letter code
    // instead of the run's "APP" and stand in the history under the event LET. hi107 is filled
    // here, although the screen leaves it blank for its appointment letters.
    EXPECT_EQ((std::vector<std::string>{"6", "7"}), types(journals("BDAY"), "jr101"));
    EXPECT_EQ((std::vector<std::string>{"HB1", "AN1"}), types(journals("BDAY"), "jr105"));
    EXPECT_EQ((std::vector<std::string>{"HB1", "AN1"}), types(history("BDAY"), "hi107"));
    EXPECT_EQ((std::vector<std::string>{"LET", "LET"}), types(history("BDAY"), "hi106"));
    EXPECT_EQ((std::vector<std::string>{"6"}), types(labels("NODATE"), "la101"));
}

// The reminder run of 15 to 21 March 2025: potential lost 1 to 7 March,
// roll-over on or before 7 March.
TEST_F(FollowUpRecorderTest, TheReminderRunsPotentialLostAndRollOver) {
    // The fields of a lost case must begin with cu157, as the check on hi103 reads fields[0]. LOST
    // has no marks and is lost for the screen alone; the recorders also want the marks of
    // LOSTMARKED. LOSTOFF lies in the window but has cu141 off. An empty due date rolls over too,
    // while 8 March is one day too late.
    struct Case {
        const char* vin;
        db::FieldValues fields;
        bool screenLost, recordersLost, rolled;
    } cases[] = {
        {"LOST", {{"cu157", Value::date(ymd(2025, 3, 3))}}, true, false, true},
        {"LOSTMARKED",
         {{"cu157", Value::date(ymd(2025, 3, 7))}, {"cu1b7", text("*")}, {"cu1b8", text("*")}},
         true, true, true},
        {"LOSTOFF", {{"cu157", Value::date(ymd(2025, 3, 1))}, {"cu141", Value::logical(false)}},
         false, false, true},
        {"EMPTY", {}, false, false, true},
        {"LATER", {{"cu157", Value::date(ymd(2025, 3, 8))}}, false, false, false},
        {"EARLY", {{"cu157", Value::date(ymd(2025, 2, 28))}}, false, false, true},
    };
    for (const RecorderRules* rules : {&kLetterScreenRules, &kRunRecorderRules}) {
        const bool recorders = rules == &kRunRecorderRules;
        std::vector<long long> recnos;
        for (const Case& k : cases) {
            // Limits of 9 keep the letter counts from switching anything off. The case's own
            // fields are added after these, so the cu141 of LOSTOFF comes later than the one given
            // here and is the value the vehicle ends up with.
            db::FieldValues fields = {{"cu141", Value::logical(true)}, {"cu142", number(9)},
                                      {"cu138", number(9)}};
            for (const auto& f : k.fields) fields.push_back(f);
            const std::string vin = std::string(recorders ? "R" : "S") + k.vin;
            recnos.push_back(company.vehicle("V-" + vin, vin, fields));
        }
        FollowUpRecording r = recording(ymd(2025, 3, 15), ymd(2025, 3, 21), "REM");
        r.labels = true;
        run(*rules, RecordingKind::Reminder, r);
        for (size_t i = 0; i < recnos.size(); ++i) {
            const Case& k = cases[i];
            const std::string vin = std::string(recorders ? "R" : "S") + k.vin;
            const bool lost = recorders ? k.recordersLost : k.screenLost;
            std::vector<Row> h = history(vin);
            EXPECT_EQ(lost ? 1u : 0u, h.size()) << vin;
            if (lost && !h.empty()) {
                EXPECT_EQ("PLC", h[0].at("hi106").asString()) << vin;
                // The PLC row holds the old due date although the vehicle ends at 21 April, so the
                // potential-lost step has to read the date before the roll-over replaces it.
                EXPECT_EQ(k.fields[0].second, h[0].at("hi103")) << vin;
                EXPECT_EQ(std::vector<std::string>{"2D"}, types(journals(vin), "jr101")) << vin;
                // Labels are asked for in this run, yet a potential-lost record queues a journal
                // page and no label.
                EXPECT_TRUE(labels(vin).empty()) << vin;
            }
            const Date due = company.field(recnos[i], "cu157").asDate();
            if (k.rolled) {
                EXPECT_EQ(ymd(2025, 4, 21), due) << vin;  // the 6-month step from 19 Oct 2024
                // The new due date starts the letters afresh, so both marks must be blank again;
                // LOSTMARKED is the case that had them set.
                EXPECT_EQ("", mark(recnos[i], "cu1b7")) << vin;
                EXPECT_EQ("", mark(recnos[i], "cu1b8")) << vin;
            } else {
                EXPECT_EQ(ymd(2025, 3, 8), due) << vin;
            }
        }
        retireAll();
    }
}

TEST_F(FollowUpRecorderTest, TheActivityLimitAfterARollOverIsTheScreensAlone) {
    // Three APP rows stand against one or two SRV rows. Under the screen's rules one service is
    // too few and cu137 goes off, while two keep it on; the recorders keep it with one. The 5 in
    // cu138 is above the three letters, so the letter limit is not what turns it off.
    struct Case {
        int services;
        const RecorderRules& rules;
        bool keeps;
    } cases[] = {{1, kLetterScreenRules, false}, {2, kLetterScreenRules, true},
                 {1, kRunRecorderRules, true}};
    int n = 0;
    for (const Case& k : cases) {
        const std::string vin = "ACT" + std::to_string(++n);
        for (int i = 0; i < 3; ++i) company.history(vin, "V-" + vin, "APP", ymd(2024, 1, 1));
        for (int i = 0; i < k.services; ++i)
            company.history(vin, "V-" + vin, "SRV", ymd(2024, 2, 1));
        const long long recno = company.vehicle(
            "V-" + vin, vin,
            {{"cu157", Value::date(ymd(2025, 3, 1))}, {"cu138", number(5)}, {"cu142", number(2)}});
        run(k.rules, RecordingKind::Reminder, recording(ymd(2025, 3, 15), ymd(2025, 3, 21)));
        EXPECT_EQ(k.keeps, on(recno, "cu137")) << vin;
        EXPECT_EQ(ymd(2025, 4, 21), company.field(recno, "cu157").asDate()) << vin;
        set(recno, "cu1b9", text("OLD"));
    }
}

TEST_F(FollowUpRecorderTest, ARollOverWithAppointmentLettersOffEndsAndStillWritesTheStep) {
    const long long off = company.vehicle(
        "V-1", "OFF", {{"cu157", Value::date(ymd(2025, 3, 1))}, {"cu137", Value::logical(false)}});
    // No schedule row after the odometer: no step qualifies.
    const long long none = company.vehicle("V-2", "NONE", {{"cu1c0", number(40000)}});
    run(kRunRecorderRules, RecordingKind::Reminder, recording(ymd(2025, 3, 15), ymd(2025, 3, 21)));
    // "END" comes with two outcomes here. With appointment letters off the next step is stored
    // beside it; where no step qualifies, at an odometer of 40000, the due date is left empty.
    EXPECT_EQ("END", mark(off, "cu1b9"));
    EXPECT_EQ(ymd(2025, 4, 21), company.field(off, "cu157").asDate());
    EXPECT_EQ(6, wholeNumber(company.field(off, "cu155")));
    EXPECT_EQ("END", mark(none, "cu1b9"));
    EXPECT_TRUE(company.field(none, "cu157").asDate().isEmpty());
}

TEST_F(FollowUpRecorderTest, OneCustomerOfTorq6RollsOverTheWholeCompany) {
    const db::FieldValues due = {{"cu157", Value::date(ymd(2025, 3, 17))},
                                 {"cu139", Value::logical(true)},
                                 {"cu140", number(5)},
                                 {"cu1b7", text("*")}};
    // MINE and THEIRS are due inside the window and after the roll-over date, so they show whom
    // the reminder reaches. OLDDUE, due before that date, shows whom the roll-over reaches.
    const long long mine = company.vehicle("CU-1", "MINE", due);
    const long long theirs = company.vehicle("CU-2", "THEIRS", due);
    const long long old = company.vehicle("CU-3", "OLDDUE", {{"cu157", Value::date(ymd(2025, 2, 1))}});
    FollowUpRecording r = recording(ymd(2025, 3, 15), ymd(2025, 3, 21), "REM");
    r.customer = "CU-1";
    torq6(company.session(), r);
    EXPECT_EQ("*", mark(mine, "cu1b8"));
    EXPECT_EQ("", mark(theirs, "cu1b8"));
    EXPECT_EQ(ymd(2025, 4, 21), company.field(old, "cu157").asDate());
    // The screen's reminder for one customer keeps to that customer.
    const long long other = company.vehicle("CU-4", "OTHER", {{"cu157", Value::date(ymd(2025, 2, 1))}});
    framework::RunProgress progress;
    update_rem(company.session(), r, progress);
    EXPECT_EQ(ymd(2025, 2, 1), company.field(other, "cu157").asDate());
}

TEST_F(FollowUpRecorderTest, TheOneCustomerMembersRecordTheFirstRecordWithTheirTests) {
    // FIRST and SECOND both belong to CU-1 and neither is due in the window. The mark on FIRST
    // alone shows that a call records one vehicle and leaves the customer's next one untouched.
    const long long first = company.vehicle("CU-1", "FIRST",
                                            {{"cu157", Value::date(ymd(2025, 6, 1))},
                                             {"cu140", number(5)},
                                             {"cu1b9", text("XYZ")}});
    const long long second = company.vehicle("CU-1", "SECOND", {{"cu157", Value::date(ymd(2025, 6, 1))}});
    company.vehicle("CU-1", "BDAY", {{"cu1j9", text("HB1")}});
    FollowUpRecording r = recording(ymd(2025, 3, 15), ymd(2025, 3, 21), "REM");
    r.customer = "CU-1";
    // Outside the window, hold code set: torq6a still records the reminder.
    EXPECT_EQ(1, torq6a(company.session(), r));
    EXPECT_EQ("*", mark(first, "cu1b8"));
    EXPECT_EQ("", mark(second, "cu1b8"));
    EXPECT_EQ(ymd(2025, 6, 1), company.field(first, "cu157").asDate());
    r.letterCode = "APP";
    EXPECT_EQ(1, torq5a(company.session(), r));
    EXPECT_EQ("*", mark(first, "cu1b7"));
    EXPECT_TRUE(history("BDAY").empty());
    EXPECT_EQ(1, torq3a(company.session(), company.settings(), kUser, "CU-1"));
    EXPECT_EQ("*", mark(first, "cu1b5"));
    // The lambda changes a copy, so r still holds CU-1 afterwards. A customer without a record
    // gives a count of 0.
    EXPECT_EQ(0, torq4a(company.session(), [&] {
                  FollowUpRecording none = r;
                  none.customer = "NOBODY";
                  return none;
              }()));
    // A future appointment stops torq6a's reminder.
    const long long booked = company.vehicle("CU-9", "BOOKED", {{"cu157", Value::date(ymd(2025, 6, 1))}});
    company.add("ap002", {{"ap200", text(kCompany)}, {"ap204", text("BOOKED")},
                          {"ap201", Value::date(kToday)}});
    r.customer = "CU-9";
    EXPECT_EQ(0, torq6a(company.session(), r));
    EXPECT_EQ("", mark(booked, "cu1b8"));
}

TEST_F(FollowUpRecorderTest, ACancelLeavesWholeRecordsAndASecondRunFinishes) {
    std::vector<long long> recnos;
    for (int i = 0; i < 12; ++i) {
        const std::string vin = "CAN" + std::to_string(10 + i);
        recnos.push_back(company.vehicle("V-" + vin, vin, {{"cu157", Value::date(ymd(2025, 2, 5))},
                                                           {"cu138", number(9)}}));
    }
    // recordFollowUpRun is called directly, as run() would bring its own progress object and the
    // cancel would not reach the run.
    CancelAfter cancel(5);
    FollowUpRunResult result = recordFollowUpRun(
        company.session(), kLetterScreenRules, RecordingKind::Appointment,
        recording(ymd(2025, 2, 3), ymd(2025, 2, 9)), cancel);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(5, result.letters);
    long long marked = 0;
    for (size_t i = 0; i < recnos.size(); ++i) {
        const std::string vin = "CAN" + std::to_string(10 + i);
        // The test does not assume which five were done. It takes the mark as the sign and asks
        // for the history, journal and label row of the same vehicle, so a record stopped halfway
        // would show up as a mismatch.
        const bool m = mark(recnos[i], "cu1b7") == "*";
        marked += m;
        EXPECT_EQ(m ? 1u : 0u, history(vin).size()) << vin;
        EXPECT_EQ(m ? 1u : 0u, journals(vin).size()) << vin;
        EXPECT_EQ(m ? 1u : 0u, labels(vin).size()) << vin;
    }
    EXPECT_EQ(5, marked);
    result = run(kLetterScreenRules, RecordingKind::Appointment,
                 recording(ymd(2025, 2, 3), ymd(2025, 2, 9)));
    // Twelve less the five already done: the mark keeps the recorded vehicles out of the second
    // run.
    EXPECT_EQ(7, result.letters);
}

// Another user closes service visits of the run's vehicles while the run
// works: in the batch in hand before and after the record at hand, in the
// next batch, and after the run has read the history's sequences. Every
// row of both lands, each vehicle's sequences one after another.
TEST_F(FollowUpRecorderTest, VisitsClosedDuringTheRunKeepEveryRowAndEverySequence) {
    constexpr int kVehicles = 1200;  // three batches
    const auto vinOf = [](int i) { return "SEQ" + std::to_string(1000 + i); };
    {
        db::Session::Transaction unit(company.session());
        for (int i = 0; i < kVehicles; ++i)
            company.vehicle("V-" + vinOf(i), vinOf(i),
                            {{"cu157", Value::date(ymd(2025, 2, 5))}, {"cu138", number(9)}});
        // These three vehicles start with one service row, so their letter cannot simply take
        // sequence 1.
        for (int i : {10, 510, 900}) company.history(vinOf(i), "V-" + vinOf(i), "SRV", ymd(2024, 9, 1));
        unit.commit();
    }
    auto other = company.newSession();
    const auto visit = [&](int i) {
        shell::appendHistoryRow(*other, {kCompany, vinOf(i), "V-" + vinOf(i), "SRV",
                                         ymd(2025, 2, 1), kToday, "SERVICE", {}});
    };
    // After so many records taken, the vehicles another user's visits close.
    const std::map<long long, std::vector<int>> visits = {
        {100, {5, 300, 700}}, {620, {510, 600, 1100}}, {1150, {900, 1199}}};
    std::map<int, int> visited;
    for (const auto& [at, vehicles] : visits)
        for (int i : vehicles) ++visited[i];
    // Turns each progress change into a call of at, from inside the run. at must be set before the
    // run begins, since calling an empty std::function throws.
    class Visits : public framework::RunProgress {
      public:
        std::function<void(long long)> at;

      protected:
        void changed() override { at(completed()); }
    } progress;
    long long last = 0;
    progress.at = [&](long long done) {
        // A change may be reported more than once at the same count; the comparison with last
        // keeps a visit from being written twice.
        if (done == last) return;
        last = done;
        const auto found = visits.find(done);
        if (found != visits.end())
            for (int i : found->second) visit(i);
    };
    const FollowUpRunResult result =
        recordFollowUpRun(company.session(), kLetterScreenRules, RecordingKind::Appointment,
                          recording(ymd(2025, 2, 3), ymd(2025, 2, 9)), progress);
    EXPECT_EQ("", result.failure);
    EXPECT_EQ(kVehicles, result.letters);
    // Every vehicle's rows in one read, in append order.
    std::map<std::string, std::vector<Row>> rowsOf;
    {
        auto reader = company.newSession();
        reader->use("hi001").scan([&](db::Cursor& row) {
            if (!row.isDeleted())
                rowsOf[row.text("hi101")].push_back(
                    {{"hi102", row.value("hi102")}, {"hi106", Value::character(row.text("hi106"))}});
        });
    }
    for (int i = 0; i < kVehicles; ++i) {
        const std::vector<Row>& h = rowsOf[vinOf(i)];
        const size_t before = (i == 10 || i == 510 || i == 900) ? 1 : 0;
        // Vehicle 510 had one row and gets its letter and one visit, 1 + 1 + 1 = 3; vehicle 0 has
        // its letter alone. For a vehicle without a visit, visited[i] yields 0.
        ASSERT_EQ(before + 1 + size_t(visited[i]), h.size()) << vinOf(i);
        std::map<std::string, int> codes;
        for (size_t n = 0; n < h.size(); ++n) {
            // The sequences must run 1, 2, 3 in append order whichever session wrote the row; a
            // number skipped, or used by both sessions, fails here.
            EXPECT_EQ(long(n + 1), wholeNumber(h[n].at("hi102"))) << vinOf(i);
            ++codes[h[n].at("hi106").asString()];
        }
        // The letter and the visit may have landed in either order, so the codes are counted
        // instead of compared by place.
        EXPECT_EQ(1, codes["APP"]) << vinOf(i);
        EXPECT_EQ(int(before) + visited[i], codes["SRV"]) << vinOf(i);
    }
}

}  // namespace
}  // namespace torq::marketing
