// The monthly retention run: the dates of a run, the share texts, the
// letters and visits of the history pass with their follow-through and
// lists, and the customer pass's enrolments, actives, status dates,
// breakdown rows and lists, each on a small company built by hand.
#include "marketing/retention.h"

#include <gtest/gtest.h>

#include "marketing/retention_history.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::text;
using testing::ymd;

// A months value of 0 opens the start at 1 January 1980, while a positive one counts back with the
// chosen month included: January 2025 with 3 starts on 1 November 2024, and March 2025 with 1
// starts on 1 March itself. The twelve-column window does not depend on it, so with 12 both dates
// fall together on 1 April 2024.
TEST(RetentionDates, FollowTheChosenMonthYearAndNumberOfMonths) {
    struct Case {
        int month, year, months;
        Date monthEnd, windowStart, start;
        const char *first, *last;
    } cases[] = {
        {2, 2024, 0, ymd(2024, 2, 29), ymd(2023, 3, 1), ymd(1980, 1, 1), "Mar", "Feb"},
        {12, 2024, 0, ymd(2024, 12, 31), ymd(2024, 1, 1), ymd(1980, 1, 1), "Jan", "Dec"},
        {1, 2025, 3, ymd(2025, 1, 31), ymd(2024, 2, 1), ymd(2024, 11, 1), "Feb", "Jan"},
        {3, 2025, 12, ymd(2025, 3, 31), ymd(2024, 4, 1), ymd(2024, 4, 1), "Apr", "Mar"},
        {3, 2025, 1, ymd(2025, 3, 31), ymd(2024, 4, 1), ymd(2025, 3, 1), "Apr", "Mar"},
    };
    // The columns run from 0, the month of windowStart, to 11, the chosen month. The day before
    // the window and the day after its end must both give -1, so a caller has to test the result
    // before using it as an index.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        const RetentionDates d = retentionDates(c.month, c.year, c.months);
        EXPECT_EQ(c.monthEnd, d.monthEnd);
        EXPECT_EQ(c.windowStart, d.windowStart);
        EXPECT_EQ(c.start, d.start);
        EXPECT_EQ(c.first, d.label(0));
        EXPECT_EQ(c.last, d.label(11));
        EXPECT_EQ(11, d.column(c.monthEnd));
        EXPECT_EQ(0, d.column(c.windowStart));
        EXPECT_EQ(-1, d.column(c.windowStart.addDays(-1)));
        EXPECT_EQ(-1, d.column(c.monthEnd.addDays(1)));
    }
    // The upper limit is pinned from both sides, 2075 accepted and 2076 refused; below, the table
    // only shows that 1997 is refused.
    EXPECT_THROW(retentionDates(3, 1997, 0), std::invalid_argument);
    EXPECT_THROW(retentionDates(3, 2076, 0), std::invalid_argument);
    EXPECT_NO_THROW(retentionDates(3, 2075, 0));
}

// A whole of 0 gives 0% even for a part of 5, so the division is not reached. Halves round up: 1
// of 8 is 12.5 and prints 13%. The cap is applied after rounding: 9994 of 1000 is 999.4 and prints
// 999%, but 9995 is 999.5, becomes 1000 and no longer fits three digits, so stars are printed.
TEST(RetentionShares, AreWholePercentsGuardedAndCappedAtThreeDigits) {
    struct Case {
        long long part, whole;
        const char* expected;
    } cases[] = {{0, 0, "0%"},     {5, 0, "0%"},     {1, 1, "100%"},   {3, 4, "75%"},
                 {1, 8, "13%"},    {1, 3, "33%"},    {2, 3, "67%"},    {0, 4, "0%"},
                 {9994, 1000, "999%"}, {9995, 1000, "***%"}, {50, 1, "***%"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, percentText(c.part, c.whole)) << c.part << "/" << c.whole;
}

// Tests write customers and history through the helpers, call run(), then read the figures it
// returns and the cursors it leaves open in the session. The choices member lives through the
// whole test: run() sets month, year, months and group each time, while options, excludeZero,
// makeModel and lastService keep their last value until a test changes them.
class RetentionRunTest : public ::testing::Test {
  public:
    // A customer record of the company: number, VIN, more fields.
    long long customer(const std::string& number, const std::string& vin,
                       db::FieldValues more = {}) {
        // The expected list texts "Zed, Ann" and "1 Main St, Ottawa, ON, K1A 0A1" are built from
        // these defaults, so a change here breaks the list checks.
        db::FieldValues values = {{"cu102", text("Ann")}, {"cu104", text("Zed")},
                                  {"cu106", text("1 Main St")}, {"cu108", text("Ottawa")},
                                  {"cu109", text("ON")}, {"cu111", text("K1A 0A1")}};
        // The extra fields go in after the defaults. The tests pass only fields that the defaults
        // lack, such as cu117, cu150, cu160 and cu1b9.
        values.insert(values.end(), more.begin(), more.end());
        return co->customer(number, vin, values);
    }
    void event(const std::string& vin, const std::string& number, const char* code, Date on,
               db::FieldValues more = {}) {
        // One day fills both date places of the row, so a test cannot tell here which of the two
        // the history pass reads.
        shell::appendHistoryRow(co->session(),
                                {kCompany, vin, number, code, on, on, "TEST", std::move(more)});
    }
    // The defaults give an ordinary paid visit of one advisor; a case that is about the pay type
    // or the advisor overrides just that argument.
    void visit(const std::string& vin, const std::string& number, Date on, const char* amount,
               const char* pay = "C", const char* advisor = "A1") {
        event(vin, number, "SRV", on,
              {{"hi120", customers::testing::money(amount)},
               {"hi124", text(pay)},
               {"hi125", text(advisor)}});
    }
    // The result cursors stay open after the return, because rows(), column() and result() read
    // them. A test that runs again calls closeRetentionCursors first.
    RetentionRun run(int month = 3, int year = 2025, int months = 0,
                     RetentionGroup group = RetentionGroup::All) {
        choices.month = month;
        choices.year = year;
        choices.months = months;
        choices.group = group;
        framework::RunProgress progress;
        return runRetention(co->session(), choices, progress);
    }
    long long rows(const char* alias) { return co->session().cursor(alias).count(); }
    // A column of every row of a cursor, joined by "|".
    std::string column(const char* alias, const char* field) {
        // Numbers are joined as their exact decimal text and dates as yyyymmdd; other types go
        // through the cursor's text. The walk leaves the cursor at its end, so a later read of a
        // single row has to position it again.
        db::Cursor& c = co->session().cursor(alias);
        std::string out;
        for (c.goTop(); !c.eof(); c.skip()) {
            const Value v = c.value(field);
            // The bar is written only once there is text before it: a blank last value shows as a
            // trailing bar, as in "A1|B2|", while a blank first value leaves no trace.
            out += (out.empty() ? "" : "|") +
                   (v.type() == Type::Numeric ? v.asDecimal().toString()
                    : v.type() == Type::Date  ? v.asDate().toDtos()
                                              : c.text(field));
        }
        return out;
    }
    // Besides returning the value this leaves the cursor on its first row, and tests read further
    // fields of that row straight from the cursor afterwards.
    Value result(const char* alias, const char* field) {
        db::Cursor& c = co->session().cursor(alias);
        c.goTop();
        return c.value(field);
    }

    // Held by pointer so that a table of cases can swap in a fresh company for each one. The
    // choices name the company by its code and hold no reference into this object, so they outlive
    // the swap.
    std::unique_ptr<testing::FollowUpCompany> co = std::make_unique<testing::FollowUpCompany>();
    RetentionChoices choices{kCompany, "Best Motors"};
};

// Each case: a vehicle's history in March 2025 and the figures of March.
TEST_F(RetentionRunTest, LettersAndVisitsCountAndFollowThrough) {
    struct Case {
        const char* name;
        // The fixture comes in as an argument and the function runs only after the case's new
        // company and its two customer records are in place.
        std::function<void(RetentionRunTest&)> history;
        std::string options;
        bool excludeZero;
        long long app, srv;
        long long srvRows, appRows, appVisitRows, plcRows, plcVisitRows;
    } cases[] = {
        {"letter 1 March, paid visit 4 March",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "APP", ymd(2025, 3, 1));
             // Three days after the letter the visit takes it off the letter list, so both letter
             // lists stay empty; the next case, with nineteen days between, puts the letter on its
             // list and the visit on the follow-through list. The limit lies somewhere between the
             // two.
             t.visit("VIN1", "V-1", ymd(2025, 3, 4), "100.00");
         },
         "", false, 1, 1, 1, 0, 0, 0, 0},
        {"letter 1 March, paid visit 20 March",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "APP", ymd(2025, 3, 1));
             t.visit("VIN1", "V-1", ymd(2025, 3, 20), "100.00");
         },
         "", false, 1, 1, 1, 1, 1, 0, 0},
        {"a first row that is a counting visit",
         [](RetentionRunTest& t) { t.visit("VIN1", "V-1", ymd(2025, 3, 4), "80.00"); }, "", false,
         1, 1, 1, 0, 0, 0, 0},
        {"a reminder 90 days before the visit",
         [](RetentionRunTest& t) {
             // 4 December to 4 March is 90 days, and the visit then counts as an appointment of
             // its own in March. The next case has 30 days, from 2 February, and March gets the
             // visit but no appointment.
             t.event("VIN1", "V-1", "REM", ymd(2024, 12, 4));
             t.visit("VIN1", "V-1", ymd(2025, 3, 4), "80.00");
         },
         "", false, 1, 1, 1, 0, 0, 0, 0},
        {"a reminder 30 days before the visit",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "REM", ymd(2025, 2, 2));
             t.visit("VIN1", "V-1", ymd(2025, 3, 4), "80.00");
         },
         "", false, 0, 1, 1, 0, 0, 0, 0},
        {"an excluded $0.00 visit still follows the letter",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "APP", ymd(2025, 3, 1));
             // The dates are those of the nineteen-day case, but with the exclusion on the visit
             // adds nothing to the visit figures or lists, and the letter is missing from its list
             // as well.
             t.visit("VIN1", "V-1", ymd(2025, 3, 20), "0.00");
         },
         "", true, 1, 0, 0, 0, 0, 0, 0},
        {"a $0.00 visit counts without the exclusion",
         [](RetentionRunTest& t) { t.visit("VIN1", "V-1", ymd(2025, 3, 20), "0.00"); }, "", false,
         1, 1, 1, 0, 0, 0, 0},
        {"a warranty visit without option 60",
         [](RetentionRunTest& t) { t.visit("VIN1", "V-1", ymd(2025, 3, 4), "0.00", "W"); }, "",
         true, 0, 0, 0, 0, 0, 0, 0},
        {"a warranty visit with option 60, exclusion ticked",
         [](RetentionRunTest& t) { t.visit("VIN1", "V-1", ymd(2025, 3, 4), "0.00", "W"); },
         std::string(59, '0') + "1", true, 1, 1, 1, 0, 0, 0, 0},
        {"a potential-lost letter and a paid visit the same day",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "PLC", ymd(2025, 3, 10));
             // A visit on the day of the potential-lost letter is not a follow-through, and one
             // day later it is. The letter is listed in both cases and, unlike an "APP" letter,
             // adds no appointment.
             t.visit("VIN1", "V-1", ymd(2025, 3, 10), "50.00");
         },
         "", false, 0, 1, 1, 0, 0, 1, 0},
        {"a potential-lost letter and a paid visit a day later",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "PLC", ymd(2025, 3, 10));
             t.visit("VIN1", "V-1", ymd(2025, 3, 11), "50.00");
         },
         "", false, 0, 1, 1, 0, 0, 1, 1},
        {"another vehicle's visit does not follow the letter",
         [](RetentionRunTest& t) {
             t.event("VIN1", "V-1", "APP", ymd(2025, 3, 1));
             // The two appointments are the letter of VIN1 and the visit of VIN2, which has no
             // letter of its own and so counts as one. The letter stays on its list with no visit
             // beside it, since following goes by vehicle and not by customer number alone.
             t.visit("VIN2", "V-1", ymd(2025, 3, 4), "100.00");
         },
         "", false, 2, 1, 1, 1, 0, 0, 0},
        {"a customer without a record counts nowhere",
         [](RetentionRunTest& t) { t.visit("VIN9", "V-9", ymd(2025, 3, 4), "100.00"); }, "",
         false, 0, 0, 0, 0, 0, 0, 0},
        {"a customer with a filter reason counts nowhere",
         [](RetentionRunTest& t) {
             t.co->retirement("V-1", Date(), "POSTAL CODE");
             t.visit("VIN1", "V-1", ymd(2025, 3, 4), "100.00");
         },
         "", false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // History left from one case would change the counts of the next, so each starts from an
        // empty company.
        co = std::make_unique<testing::FollowUpCompany>();
        // One number with two vehicles makes two records. This is why the active list must hold 2
        // rows in every case, including the one whose customer has a filter reason and whose visit
        // counts nowhere.
        customer("V-1", "VIN1");
        customer("V-1", "VIN2");
        c.history(*this);
        choices.options = c.options;
        choices.excludeZero = c.excludeZero;
        const RetentionRun r = run();
        EXPECT_EQ(c.app, r.figures.appointments[11]);
        EXPECT_EQ(c.srv, r.figures.visits[11]);
        EXPECT_EQ(c.srvRows, rows("tmpSRVjournal"));
        // This list has a row per advisor and not per visit. The numbers agree here because no
        // case has more than one counted visit.
        EXPECT_EQ(c.srvRows, rows("tmpSRVROIjournal"));
        EXPECT_EQ(c.appRows, rows("tmpAPPjournal"));
        EXPECT_EQ(c.appVisitRows, rows("tmpAPPROIjournal"));
        EXPECT_EQ(c.plcRows, rows("tmpPLCjournal"));
        EXPECT_EQ(c.plcVisitRows, rows("tmpPLCROIjournal"));
        EXPECT_EQ(2, rows("tmpACTIVEjournal"));
        closeRetentionCursors(co->session());
    }
}

TEST_F(RetentionRunTest, APaidVisitAfterItsLetterGivesFullRetentionAndListsTheVisit) {
    customer("V-1", "VIN1");
    event("VIN1", "V-1", "APP", ymd(2025, 3, 1));
    visit("VIN1", "V-1", ymd(2025, 3, 4), "100.00");
    const RetentionRun r = run();
    EXPECT_EQ("100%", r.figures.retention[11]);
    // The list stores the day as ready text; a date field would come out of column() as 20250304.
    EXPECT_EQ("04-Mar-25", column("tmpSRVjournal", "xdate"));
    EXPECT_EQ("100.00", column("tmpSRVjournal", "xroi"));
    EXPECT_EQ("Zed, Ann", column("tmpSRVjournal", "xname"));
    EXPECT_EQ("1 Main St, Ottawa, ON, K1A 0A1", column("tmpSRVjournal", "xaddress"));
    // Only the first four characters are compared, so whatever follows them in the field is not
    // checked. The call also puts tmpResults on its first row, which the two reads below rely on.
    EXPECT_EQ("100%", result("tmpResults", "nret112").asString().substr(0, 4));
    EXPECT_EQ("Mar", co->session().cursor("tmpResults").text("rptmth12"));
    EXPECT_EQ("March", co->session().cursor("tmpResults").text("rptmth"));
}

TEST_F(RetentionRunTest, AdvisorSharesAreExactAndHoldAHundred) {
    customer("V-1", "VIN1");
    customer("V-2", "VIN2");
    visit("VIN1", "V-1", ymd(2025, 3, 4), "100.00", "C", "A1");
    visit("VIN2", "V-2", ymd(2025, 3, 5), "50.01", "C", "A1");
    run();
    EXPECT_EQ("A1", column("tmpSRVROIjournal", "xadvisor"));
    EXPECT_EQ("2", column("tmpSRVROIjournal", "xro"));
    // Both visits belong to A1, so the shares come to a full 100.00 with an odd cent in the total
    // of 150.01.
    EXPECT_EQ("100.00", column("tmpSRVROIjournal", "xropercent"));
    EXPECT_EQ("150.01", column("tmpSRVROIjournal", "xroi"));
    EXPECT_EQ("100.00", column("tmpSRVROIjournal", "xroipercent"));
    closeRetentionCursors(co->session());

    // Three advisors in the order of their first visits; a blank code is one of them.
    visit("VIN1", "V-1", ymd(2025, 3, 6), "0.01", "C", "B2");
    // These visits join the two already in the history, which makes four visits worth 150.02
    // together. A1 holds 2 of 4, or 50.00, and 150.01 of 150.02, which is 99.993 and rounds to
    // 99.99; B2's cent is 0.0067 percent and rounds up to 0.01. The rounded shares still add to
    // 100.
    visit("VIN2", "V-2", ymd(2025, 3, 7), "0.00", "C", "");
    run();
    EXPECT_EQ("A1|B2|", column("tmpSRVROIjournal", "xadvisor"));
    EXPECT_EQ("50.00|25.00|25.00", column("tmpSRVROIjournal", "xropercent"));
    EXPECT_EQ("99.99|0.01|0.00", column("tmpSRVROIjournal", "xroipercent"));
}

TEST_F(RetentionRunTest, EnrolmentsFollowTheNumberOfMonths) {
    customer("S-1", "VIN1", {{"cu160", Value::date(ymd(1990, 5, 1))}});
    customer("S-2", "VIN2", {{"cu160", Value::date(ymd(2024, 10, 15))}});
    customer("S-3", "VIN3", {{"cu160", Value::date(ymd(2024, 11, 20))}});
    customer("S-4", "VIN4", {{"cu160", Value::date(ymd(2025, 1, 5))}});
    customer("S-5", "VIN5", {{"cu160", Value::date(ymd(2025, 2, 1))}});  // after the month end
    struct Case {
        int months;
        long long firstColumn, average, ytd, ltd;
    } cases[] = {
        // January 2025: the window runs February 2024 to January 2025.
        {0, 0, 0, 1, 4},   // average 3 / 12; every delivery since 1980
        {3, 0, 1, 1, 2},   // columns 1 to 9 cleared: October gone, 2 / 3
        {12, 0, 0, 1, 3},  // nothing cleared, LTD the twelve columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        const RetentionRun r = run(1, 2025, c.months);
        const Row15& e = r.figures.enrolments;
        // Elements 0 to 11 are the months, followed by the average at 12, the year to date at 13
        // and the life to date at 14. The average is rounded to a whole number: 3 of 12 gives 0
        // and 2 of 3 gives 1.
        EXPECT_EQ(c.average, e[12]);
        EXPECT_EQ(c.ytd, e[13]);
        EXPECT_EQ(c.ltd, e[14]);
        // With February 2024 at index 0, October is index 8, the last one cleared for three
        // months; November at index 9 is the first one kept.
        EXPECT_EQ(c.months == 3 ? 0 : 1, e[8]);  // October 2024
        EXPECT_EQ(1, e[9]);                      // November 2024
        EXPECT_EQ(1, e[11]);                     // January 2025
        EXPECT_EQ(1, r.figures.enrolmentsOfMonth);
        closeRetentionCursors(co->session());
    }
    // December: the calendar year, YTD the twelve columns.
    const RetentionRun december = run(12, 2024);
    // S-2 and S-3 were delivered in 2024 and make the 2. The one extra in the life to date is S-1
    // of 1990, as S-4 and S-5 come after the month end.
    EXPECT_EQ(2, december.figures.enrolments[13]);
    EXPECT_EQ(december.figures.enrolments[14] - 1, december.figures.enrolments[13]);
}

TEST_F(RetentionRunTest, LeapDayDeliveryIsAnEnrolmentOfFebruary) {
    // The delivery is on the last day of the month, so a month end taken as the 28th would lose
    // the enrolment and the e-mail with it.
    customer("S-1", "VIN1", {{"cu160", Value::date(ymd(2024, 2, 29))}, {"cu117", text("a@b.ca")}});
    const RetentionRun r = run(2, 2024);
    EXPECT_EQ(1, r.figures.enrolments[11]);
    EXPECT_EQ(1, r.figures.enrolmentsOfMonth);
    EXPECT_EQ(1, r.figures.emailsOfMonth);
    EXPECT_EQ(1, r.figures.activeCustomers);
}

TEST_F(RetentionRunTest, ActiveRecordsEnrolmentDatesAndEmail) {
    customer("V-1", "VIN1", {{"cu117", text("ann@x.ca")}});  // no repair orders
    customer("Q-1", "VIN2", {{"cu117", text("n/A")}});       // neither S- nor V-
    // The enrolment date lies after 31 March, which keeps VIN3 off the active list; it is
    // nevertheless the one row of the e-mail list, where the "n/A" of VIN2 does not appear.
    customer("S-1", "VIN3", {{"cu117", text("no at sign")}, {"cu160", Value::date(ymd(2025, 4, 2))}});
    customer("V-2", "VIN4", {{"cu117", text("v2@x.ca")}});
    co->repairOrder("V-2", ymd(2025, 3, 9));
    // The January order is added second. March still gets the enrolment, so the earliest date is
    // not what decides; by that rule the month's count would be 0.
    co->repairOrder("V-2", ymd(2025, 1, 9));
    const RetentionRun r = run();
    EXPECT_EQ("VIN1|VIN2|VIN4", column("tmpACTIVEjournal", "xvin"));
    EXPECT_EQ(3, r.figures.activeCustomers);
    EXPECT_EQ(2, r.figures.emails);
    EXPECT_EQ(1, r.figures.emailsOfMonth);      // V-2, first repair order in March
    EXPECT_EQ(1, r.figures.enrolmentsOfMonth);
    EXPECT_EQ("VIN3", column("tmpEMAILjournal", "xvin"));
    closeRetentionCursors(co->session());

    // A last date of service later than every repair order: no active customer,
    // the list unchanged.
    choices.lastService = ymd(2025, 3, 10);
    // V-2's latest order is of 9 March, one day too early, and the other listed records have no
    // order at all. With the limit moved to 9 March V-2 counts again, so the day itself is
    // included.
    EXPECT_EQ(0, run().figures.activeCustomers);
    EXPECT_EQ("VIN1|VIN2|VIN4", column("tmpACTIVEjournal", "xvin"));
    closeRetentionCursors(co->session());
    choices.lastService = ymd(2025, 3, 9);
    EXPECT_EQ(1, run().figures.activeCustomers);
}

TEST_F(RetentionRunTest, StatusDatesDecideTheBreakdownColumnsAndLists) {
    customer("V-1", "VIN1", {{"cu1b9", text("HOL")}});  // no status date
    customer("V-2", "VIN2", {{"cu1b9", text("CAN")}});  // a "DEL" row in March
    event("VIN2", "V-2", "DEL", ymd(2025, 3, 12));
    customer("V-3", "VIN3", {{"cu1b9", text("CAN")}});  // filtered, no status date
    co->retirement("V-3", Date(), "POSTAL CODE");
    customer("V-4", "VIN4", {{"cu1b9", text("CAN")}});  // retired by the month-end in March
    co->retirement("V-4", ymd(2025, 3, 2), "0-SERVICES 812days");
    customer("V-5", "VIN5", {{"cu1b9", text("XYZ")}});  // a code of no row
    customer("V-6", "VIN6", {{"cu1b9", text("RET")}});  // retired in February, by cu2g6
    // V-6 has two candidate dates, this row of 20 March and cu2g6 of 14 February. The record is
    // counted in February, so cu2g6 goes before the history row.
    event("VIN6", "V-6", "DEL", ymd(2025, 3, 20));
    co->add("cu002", {{"cu200", text(kCompany)}, {"cu201", text("V-6")},
                      {"cu2g6", Value::date(ymd(2025, 2, 14))}});
    customer("V-7", "VIN7", {{"cu1b9", text("END")}});  // finished in March
    event("VIN7", "V-7", "DEL", ymd(2025, 3, 3));
    customer("V-8", "VIN8", {{"cu1b9", text("MOV")}});  // moved in 2023
    co->add("cu002", {{"cu200", text(kCompany)}, {"cu201", text("V-8")},
                      {"cu2g6", Value::date(ymd(2023, 6, 1))}});
    const RetentionRun r = run();
    const auto& b = r.figures.breakdown;
    using Counts = std::array<long long, 3>;
    // The three counts of a row widen from left to right: a March date fills all three, a February
    // one the last two, a date in 2023 only the last. The outer parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ((Counts{1, 1, 1}), b[4]);   // HOLD without a status date
    EXPECT_EQ((Counts{1, 1, 1}), b[9]);   // CANCELLED of March
    EXPECT_EQ((Counts{0, 1, 1}), b[20]);  // FILTERED: POSTAL CODE without a date
    EXPECT_EQ((Counts{1, 1, 1}), b[19]);  // RETIRED, 0-SERVICES
    EXPECT_EQ((Counts{0, 1, 1}), b[2]);   // RETIRED, DEALER HOLD of February
    EXPECT_EQ((Counts{0, 0, 1}), b[14]);  // MOVED in 2023
    long long all = 0;
    for (const auto& row : b) all += row[0] + row[1] + row[2];
    // The six rows above add up to 3 + 3 + 2 + 3 + 2 + 1 = 14, so this total proves that no other
    // row holds anything.
    EXPECT_EQ(14, all);  // XYZ and END nowhere
    EXPECT_EQ(0, r.figures.inactive[11]);
    EXPECT_EQ(1, r.figures.inactive[10]);  // RET of February
    EXPECT_EQ(1, r.figures.deleted[11]);
    EXPECT_EQ(1, r.figures.hold[11]);
    EXPECT_EQ(1, r.figures.inactiveCustomers);
    EXPECT_EQ(1, r.figures.deletedCustomers);
    EXPECT_EQ(1, r.figures.holdCustomers);
    EXPECT_EQ(2, r.figures.filteredCustomers);
    EXPECT_EQ(-2, r.figures.net[11]);
    EXPECT_EQ(">> Zed, Ann", column("tmpINACTIVEjournal", "xname"));
    // The list names do not match the codes one to one: the "HOL" record is the one on the
    // inactive list, and the hold list has VIN7, whose code is "END".
    EXPECT_EQ("HOL", column("tmpINACTIVEjournal", "xdel"));
    EXPECT_EQ("Zed, Ann", column("tmpDELETEDjournal", "xname"));
    EXPECT_EQ("VIN7", column("tmpHOLDjournal", "xvin"));
    // The one "RET" record has a February date, so the list for March is empty.
    EXPECT_EQ(0, rows("tmpRETIREDjournal"));
    // Two customers are counted as filtered but only V-4 is listed; V-3 has a reason without a
    // date. The listed reason is cut at the blank, from "0-SERVICES 812days" to "0-SERVICES".
    EXPECT_EQ("VIN4", column("tmpFILTEREDjournal", "xvin"));
    EXPECT_EQ("0-SERVICES", column("tmpFILTEREDjournal", "xreason"));
    EXPECT_EQ("20250302", column("tmpFILTEREDjournal", "xdate"));
    EXPECT_EQ(1, result("tmpResultsX", "ndel300").asDecimal().scaled(0));
    EXPECT_EQ(1, result("tmpResults", "ndel201").asDecimal().scaled(0));
    EXPECT_EQ("( ALL CUSTOMERS )", co->session().cursor("HEADER1").text("xline1"));
}

TEST_F(RetentionRunTest, GroupsAndMakeModelSelectRecordsAndHistory) {
    customer("S-1", "VIN1", {{"cu150", text("CAR")}});
    customer("V-1", "VIN2", {{"cu150", text("TRK")}});
    visit("VIN1", "S-1", ymd(2025, 3, 4), "10.00");
    visit("VIN2", "V-1", ymd(2025, 3, 4), "10.00");
    // Group and make/model apply together, and to customers and visits alike: TRK belongs to V-1
    // alone, so sales customers with TRK leave an empty list and no visit.
    struct Case {
        RetentionGroup group;
        const char* makeModel;
        const char* active;
        long long visits;
    } cases[] = {{RetentionGroup::All, "", "VIN1|VIN2", 2},
                 {RetentionGroup::Sales, "", "VIN1", 1},
                 {RetentionGroup::Service, "", "VIN2", 1},
                 {RetentionGroup::All, "TRK", "VIN2", 1},
                 {RetentionGroup::Sales, "TRK", "", 0}};
    for (const Case& c : cases) {
        choices.makeModel = c.makeModel;
        const RetentionRun r = run(3, 2025, 0, c.group);
        EXPECT_EQ(c.active, column("tmpACTIVEjournal", "xvin"));
        EXPECT_EQ(c.visits, r.figures.visits[11]);
        EXPECT_EQ(retentionGroupLine(c.group), co->session().cursor("HEADER1").text("xline1"));
        closeRetentionCursors(co->session());
    }
}

// A watcher that cancels at the first customer.
class CancelAtOnce : public framework::RunProgress {
  protected:
    // The stop is requested from inside the progress callback, as soon as one step is reported
    // complete.
    void changed() override {
        if (completed() >= 1) requestStop();
    }
};

TEST_F(RetentionRunTest, CancelLeavesNoCursor) {
    customer("V-1", "VIN1");
    customer("V-2", "VIN2");
    CancelAtOnce progress;
    choices.month = 3;
    choices.year = 2025;
    // This calls runRetention directly because run() makes a progress object of its own that does
    // not cancel. Going through retentionListings() checks the alias of each listing, so one added
    // there later is covered as well.
    const RetentionRun r = runRetention(co->session(), choices, progress);
    EXPECT_TRUE(r.result.cancelled);
    for (const RetentionListing& l : retentionListings())
        EXPECT_FALSE(co->session().isOpen(l.alias)) << l.alias;
}

}  // namespace
}  // namespace torq::marketing
