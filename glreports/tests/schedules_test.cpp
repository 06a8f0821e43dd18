// Schedules by control number and their clearing over a small company: a
// few control numbers on accounts of one kind spread over the current year,
// the previous year and the oldest kept year.
#include "glreports/schedules.h"

#include <gtest/gtest.h>

#include <functional>

#include "glreports/tests/support/glreports_fixture.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

constexpr const char* kInventory = "VEHICLE INVENTORY";

// Accounts are grouped into a schedule by their kind, and the lines within it by control number.
// The tests place lines directly into the ten year tables, so each sets the year, period and mark
// it needs.
class SchedulesTest : public GlReportsTest {
  protected:
    // An account of `kind` for `company`.
    void kindAccount(const std::string& account, const std::string& kind = kInventory,
                     const std::string& company = kCompany) {
        addAccount(company, account, "CURRENT ASSETS");
        // gl160 holds the kind that a schedule request is matched against; an account without it
        // would not be found.
        setAccountField(company, account, "gl160", Value::character(kind));
    }
    // A line in year table 0 (gl003) to 9 (gl004x9).
    void post(int table, const std::string& account, int period, const char* amount,
              const std::string& control, bool marked = false,
              const std::string& company = kCompany) {
        // The current year's fields start with gl3 and the kept years' with gl4, while the numbers
        // after the prefix mean the same in both. One function therefore serves all ten tables.
        const auto f = [&](int n) { return ledger::letteredField(table == 0 ? "gl3" : "gl4", n); };
        db::Cursor& c = session_->use(ledger::keptJournalTables()[size_t(table)], "fixture_lines");
        // The braces are evaluated from left to right, so f(3) raises the sequence before f(6)
        // uses it and both show the same number. The period is used as the month too and has to be
        // 1 to 12. The year in the date is 2024 for every table; the table decides which year a
        // line belongs to.
        c.append({{f(0), Value::character(company)},
                  {f(1), Value::character(account)},
                  {f(2), Value::numeric(Decimal::fromInt(period))},
                  {f(3), Value::numeric(Decimal::fromInt(++sequence_))},
                  {f(4), Value::date(Date::fromYmd(2024, period, 1))},
                  {f(5), Value::character("J/E")},
                  {f(6), Value::character("LINE " + std::to_string(sequence_))},
                  {f(7), Value::numeric(Decimal::parse(amount))},
                  {f(8), Value::character("000001")},
                  {f(11), Value::character(control)},
                  {f(13), Value::logical(marked)}});
        session_->close("fixture_lines");
    }
    // Period 12 takes the whole year unless a test lowers it.
    ScheduleRequest request(const std::string& kind = kInventory) const {
        ScheduleRequest r;
        r.kind = kind;
        r.period = 12;
        r.company = kCompany;
        return r;
    }
    // Each line as "control account amount column".
    static std::vector<std::string> listed(const Schedule& s) {
        // The column is stored from 0 and written from 1, so "2" in an expected line is
        // headings[1].
        std::vector<std::string> out;
        for (const ScheduleLine& l : s.lines)
            out.push_back(l.control + " " + l.account + " " + l.amount.toString(2) + " " +
                          std::to_string(l.column + 1));
        return out;
    }
    std::vector<std::string> run(const ScheduleRequest& r) {
        return listed(computeSchedule(*session_, r));
    }
    // The marks of a table's lines of `control`, as "account amount mark".
    std::vector<std::string> marks(int table, const std::string& control) {
        // Reads the table itself and not a schedule, since marked lines are no longer listed.
        // Lines come in the order of the table, which the expected lists rely on.
        std::vector<std::string> out;
        const auto f = [&](int n) { return ledger::letteredField(table == 0 ? "gl3" : "gl4", n); };
        for (const auto& row : rows(ledger::keptJournalTables()[size_t(table)]))
            if (utf8::trimmed(row.at(f(11)).asString()) == control)
                out.push_back(utf8::trimmed(row.at(f(1)).asString()) + " " +
                              row.at(f(7)).asDecimal().toString(2) +
                              (row.at(f(13)).asBool() ? " marked" : " open"));
        return out;
    }
    // The year, make and model of the vehicle file's row of `stock`.
    void setVehicle(const std::string& stock, int year, const std::string& make,
                    const std::string& model) {
        // The vehicle must have been added before: no row is appended here, and a stock number
        // that is not found changes nothing.
        db::Cursor& c = session_->use("ve001", "setup");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("ve111") == stock)
                c.replace({{"ve101", Value::numeric(Decimal::fromInt(year))},
                           {"ve102", Value::character(make)},
                           {"ve103", Value::character(model)}});
        session_->close("setup");
    }
    // Runs on through all tables of a test, so no two lines share a number, even across years.
    int sequence_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(SchedulesTest, TheZeroTestIsPerAccountAndColumnsAreGivenOutEvenInDroppedGroups) {
    // Seven accounts for six columns: the first five met get a column each, the sixth and seventh
    // have to share column 6.
    for (const char* a : {"1401", "1402", "1403", "1404", "1405", "1406", "1407"}) kindAccount(a);
    // S1 settles on one account; S2 moves between two; S3 is open.
    post(0, "1401", 1, "500.00", "S1");
    post(0, "1401", 2, "-500.00", "S1");
    post(0, "1402", 1, "500.00", "S2");
    // S2 adds up to zero as a whole, but 1402 stands at 500.00 and 1403 at -500.00. A test on the
    // group's total would drop it wrongly.
    post(0, "1403", 2, "-500.00", "S2");
    post(0, "1404", 3, "75.00", "S3");
    // S4: the sixth and seventh accounts offset each other in column 6, yet
    // each is open.
    post(0, "1405", 1, "10.00", "S4");
    post(0, "1406", 1, "20.00", "S4");
    post(0, "1407", 1, "-20.00", "S4");
    post(0, "1406", 2, "-5.00", "S4");
    // In the end 1406 stands at 15.00 and 1407 at -15.00. Column 6 sums to zero, so a test per
    // column would call those two settled.
    post(0, "1407", 2, "5.00", "S4");

    const Schedule schedule = computeSchedule(*session_, request());
    // 1401 met only in the dropped S1 still holds column 1.
    EXPECT_EQ((Lines{"S2 1402 500.00 2", "S2 1403 -500.00 3", "S3 1404 75.00 4",
                     "S4 1405 10.00 5", "S4 1406 20.00 6", "S4 1407 -20.00 6", "S4 1406 -5.00 6",
                     "S4 1407 5.00 6"}),
              listed(schedule));
    // The first listed row belongs to S2, yet its first heading is 1401: columns are given out
    // while groups are read, before it is known whether a group is dropped.
    EXPECT_EQ("1401", schedule.lines[0].headings[0]);
    // S4 was summed ahead, which met the seventh account: column 6 reads
    // "?????" on each of its rows.
    EXPECT_EQ("?????", schedule.lines[4].headings[5]);
    EXPECT_EQ("?????", schedule.lines[5].headings[5]);
    EXPECT_EQ("?????", schedule.lines[6].headings[5]);
    EXPECT_EQ("?????", schedule.lines[3].headings[5]);
    EXPECT_EQ("?????", schedule.headings[5]);
    EXPECT_EQ("", schedule.lines[1].headings[3]);  // S2's rows before 1404 was met

    ScheduleRequest all = request();
    // With zero groups kept no sum is needed before listing, which changes the moment at which the
    // headings are met.
    all.includeZero = true;
    EXPECT_EQ((Lines{"S1 1401 500.00 1", "S1 1401 -500.00 1", "S2 1402 500.00 2",
                     "S2 1403 -500.00 3", "S3 1404 75.00 4", "S4 1405 10.00 5",
                     "S4 1406 20.00 6", "S4 1407 -20.00 6", "S4 1406 -5.00 6", "S4 1407 5.00 6"}),
              run(all));
    // Listed without summing ahead, column 6 reads "?????" from the seventh
    // account on, also for the sixth's later lines; the group's first row
    // ends with its last headings.
    const Schedule kept = computeSchedule(*session_, all);
    EXPECT_EQ("?????", kept.lines[5].headings[5]);
    // Row 6 is the first line of 1406, when the column still belonged to one account. Row 7 brings
    // 1407 and changes the heading for the rows after it.
    EXPECT_EQ("1406", kept.lines[6].headings[5]);
    EXPECT_EQ("?????", kept.lines[7].headings[5]);
    EXPECT_EQ("?????", kept.lines[8].headings[5]);
}

TEST_F(SchedulesTest, YearsArePassedOldestFirstWithinAControlNumberAndTheSelectionHolds) {
    // The same number is set up in two companies, so the 99.00 posted below can be kept out by the
    // company alone.
    kindAccount("1401");
    kindAccount("1410", "VEHICLE INVENTORY {NEW}");
    kindAccount("1401", kInventory, kOtherCompany);
    post(0, "1401", 3, "1.00", "A");
    post(0, "1401", 8, "2.00", "A");  // after period 6
    post(1, "1401", 4, "3.00", "A");
    post(1, "1401", 9, "4.00", "A");  // previous year after period 6
    // Table 9 is the oldest kept year. Its 5.00 has to come first within A although its period 12
    // is later than the periods of the other lines.
    post(9, "1401", 12, "5.00", "A");
    post(2, "1401", 1, "6.00", "");  // a blank control number: a group of its own
    post(1, "1401", 5, "7.00", "B");
    post(1, "1401", 6, "8.00", "B", true);  // marked: never listed
    post(0, "1410", 1, "9.00", "A");        // another kind, matched whole
    post(0, "1401", 1, "99.00", "A", false, kOtherCompany);

    // The period limits the chosen year only. For the current year to period 6 the 2.00 of period
    // 8 falls out, but the previous year's 4.00 of period 9 stays. For the previous year to period
    // 6 the 4.00 goes, and so do the current year's lines. The blank control number sorts before
    // A.
    struct Case {
        const char* name;
        bool currentYear;
        int period;
        std::string kind;
        Lines expected;
    } cases[] = {
        {"current year to period 6", true, 6, kInventory,
         {" 1401 6.00 1", "A 1401 5.00 1", "A 1401 3.00 1", "A 1401 4.00 1", "A 1401 1.00 1",
          "B 1401 7.00 1"}},
        {"current year whole", true, 12, kInventory,
         {" 1401 6.00 1", "A 1401 5.00 1", "A 1401 3.00 1", "A 1401 4.00 1", "A 1401 1.00 1",
          "A 1401 2.00 1", "B 1401 7.00 1"}},
        {"previous year to period 6", false, 6, kInventory,
         {" 1401 6.00 1", "A 1401 5.00 1", "A 1401 3.00 1", "B 1401 7.00 1"}},
        {"the new vehicles' kind", true, 12, "VEHICLE INVENTORY {NEW}", {"A 1410 9.00 1"}},
        {"no kind", true, 12, "", {}},
        {"a kind without accounts", true, 12, "PREPAIDS", {}},
    };
    for (const Case& c : cases) {
        ScheduleRequest r = request(c.kind);
        r.currentYear = c.currentYear;
        r.period = c.period;
        // The name is added to the message because all cases share this one comparison.
        EXPECT_EQ(c.expected, run(r)) << c.name;
    }
}

// Each kind looks its control numbers up in another way: a supplier, a vehicle or deal by stock
// number, or a customer. The records differ on purpose, so the text shows which file it came from.
TEST_F(SchedulesTest, ControlNumbersAreNamedFromTheFilesOfTheirKind) {
    kindAccount("2100", "ACCOUNTS PAYABLE");
    kindAccount("1500", "LEASED VEHICLES");
    kindAccount("1100", "PARTS & SERVICE RECEIVABLES");
    db::Cursor& suppliers = session_->use("su001", "setup");
    // The supplier's code is ACME1, while the control number posted below is ACME1-INV9: the part
    // ahead of the hyphen finds the supplier.
    suppliers.append({{"su100", Value::character(kCompany)},
                      {"su101", Value::character("ACME1")},
                      {"su102", Value::character("ACME PARTS SUPPLY")}});
    session_->close("setup");
    db::Cursor& deals = session_->use("cu001", "setup");
    // The deal for L100 differs from the vehicle file in year, model and vehicle number: 2021,
    // ROADSTER and DEALVIN against 2022, WAGON and FILEVIN. The expected text can therefore come
    // only from the vehicle file.
    deals.append({{"cu100", Value::character(kCompany)}, {"cu1a7", Value::character("L100")},
                  {"cu101", Value::character("DEALVIN")}, {"cu102", Value::character("ANN")},
                  {"cu104", Value::character("LEE")}, {"cu145", Value::numeric(Decimal::fromInt(2021))},
                  {"cu146", Value::character("ACME")}, {"cu147", Value::character("ROADSTER")}});
    // L200 has no row in the vehicle file, so its text is built from the deal: the name in cu105,
    // then year, make and model in braces.
    deals.append({{"cu100", Value::character(kCompany)}, {"cu1a7", Value::character("L200")},
                  {"cu101", Value::character("VIN200")}, {"cu105", Value::character("LEASE CO")},
                  {"cu145", Value::numeric(Decimal::fromInt(2020))},
                  {"cu146", Value::character("ACME")}, {"cu147", Value::character("COUPE")}});
    // Found through cu1d9 instead of the stock number in cu1a7. The name is joined from its three
    // parts.
    deals.append({{"cu100", Value::character(kCompany)}, {"cu1d9", Value::character("C42")},
                  {"cu102", Value::character("BOB")}, {"cu103", Value::character("J")},
                  {"cu104", Value::character("RAY")}});
    session_->close("setup");
    // The row has to exist before setVehicle can fill in its year, make and model.
    addVehicle("ve001", "FILEVIN", "L100");
    setVehicle("L100", 2022, "ACME", "WAGON");
    post(0, "2100", 1, "-40.00", "ACME1-INV9");
    post(0, "1500", 1, "30.00", "L100");
    post(0, "1500", 1, "20.00", "L200");
    post(0, "1100", 1, "10.00", "C42");

    struct Case {
        std::string kind;
        std::string control;
        std::string text;
    } cases[] = {
        {"ACCOUNTS PAYABLE", "ACME1-INV9", "[ ACME PARTS SUPPLY ]"},
        // Found as a deal and in the vehicle file: the vehicle file's form.
        {"LEASED VEHICLES", "L100", "[ 2022 ACME WAGON  {FILEVIN} ]"},
        {"LEASED VEHICLES", "L200", "[ LEASE CO  {2020 ACME COUPE} ]"},
        {"PARTS & SERVICE RECEIVABLES", "C42", "[ BOB J RAY ]"},
        {"PREPAIDS", "L100", ""},
    };
    for (const Case& c : cases) {
        // The same L100 is named for leased vehicles and gives an empty text for prepaids, so the
        // kind decides whether and where a number is looked up.
        EXPECT_EQ(c.text, scheduleDescription(*session_, request(c.kind), c.control)) << c.kind;
        // No account of this kind was set up, so there is no schedule line to compare.
        if (c.kind == "PREPAIDS") continue;
        const Schedule s = computeSchedule(*session_, request(c.kind));
        // Guards the loop below, which would pass without a check if the control number were
        // missing from the schedule.
        bool seen = false;
        for (const ScheduleLine& l : s.lines)
            if (l.control == c.control) {
                seen = true;
                EXPECT_EQ(c.text, l.controlText) << c.kind;
            }
        EXPECT_TRUE(seen) << c.control;
    }
}

TEST_F(SchedulesTest, TheCursorsHoldTheLinesTheirColumnsAndTheHeader) {
    kindAccount("1401");
    kindAccount("1402");
    post(0, "1401", 1, "12.50", "K1");
    post(0, "1402", 2, "-2.50", "K1");
    ScheduleRequest r = request();
    r.dealerName = "LAKESIDE MOTORS";
    // The schedule is computed first and then written to three cursors: the header, the headings
    // and the rows.
    fillScheduleCursors(*session_, r, computeSchedule(*session_, r));
    db::Cursor& head = session_->cursor("header1");
    EXPECT_EQ("Schedule: VEHICLE INVENTORY", head.text("rpt100"));
    // The heading tells a current year's schedule from a previous year's.
    EXPECT_EQ("Current Year to period " + std::to_string(r.period) + ", with the older years",
              head.text("rpt103"));
    // The request is changed after the cursors were filled, so the second wording is asked of
    // scheduleSelectionText directly; the header cursor still holds the first.
    r.currentYear = false;
    r.period = 6;
    EXPECT_EQ("Previous Year to period 6, with the older years", scheduleSelectionText(r));
    db::Cursor& headings = session_->cursor(kScheduleHeadings);
    EXPECT_EQ("1401", headings.text("t101x"));
    EXPECT_EQ("1402", headings.text("t102x"));
    db::Cursor& rows = session_->cursor(kScheduleRows);
    // The rows are read in order, so the test sets the cursor to the first one itself.
    rows.goTop();
    EXPECT_EQ("12.50", rows.decimal("t101").toString(2));
    // An amount stands in its own account's column, and the other column holds 0.00 and not the
    // running sum.
    EXPECT_EQ("0.00", rows.decimal("t102").toString(2));
    EXPECT_EQ("1402", rows.text("t102x"));  // the first row ends with the last headings
    rows.skip();
    EXPECT_EQ("-2.50", rows.decimal("t102").toString(2));
    // The 12.50 of the row before must not be carried into this one.
    EXPECT_EQ("0.00", rows.decimal("t101").toString(2));
    closeScheduleCursors(*session_);
    EXPECT_FALSE(session_->isOpen(kScheduleRows));
}

TEST_F(SchedulesTest, ClearingMarksSettledControlNumbersPerAccountAndItsSelection) {
    // As in the listing, seven accounts make the sixth and seventh share column 6, once Z1 to Z3
    // have taken the first five.
    for (const char* a : {"1401", "1402", "1403", "1404", "1405", "1406", "1407"}) kindAccount(a);
    post(0, "1401", 1, "250.00", "Z1");  // settled on one account
    post(0, "1401", 2, "-250.00", "Z1");
    post(0, "1402", 1, "250.00", "Z2");  // moved between two accounts
    post(0, "1403", 1, "-250.00", "Z2");
    post(0, "1404", 1, "1.00", "Z3");  // fills columns 4 and 5
    post(0, "1405", 1, "1.00", "Z3");
    post(0, "1406", 1, "60.00", "Z4");  // sixth and seventh offset in column 6
    // 60.00 and -60.00 cancel in the column but not on either account, so clearing must leave both
    // lines open.
    post(0, "1407", 1, "-60.00", "Z4");
    post(0, "1401", 3, "80.00", "Z5");  // settled only with the previous year
    post(1, "1401", 11, "-80.00", "Z5");
    post(0, "1401", 4, "15.00", "Z6");  // settled only after period 6
    post(0, "1401", 9, "-15.00", "Z6");
    post(2, "1401", 1, "5.00", "Z7");  // settled in the second previous year
    post(2, "1401", 2, "-5.00", "Z7");
    post(1, "1401", 2, "9.00", "Z7");  // and open in the previous year

    // The previous year is cleared first, while the current year's settled pairs are still open.
    // That shows this request leaves them alone.
    ScheduleRequest other = request();
    other.currentYear = false;
    other.period = 6;
    ClearingCount count;
    clearSchedules(*session_, other, count);
    EXPECT_EQ(1, count.groups);
    // Across both tables 1401 has 9.00 left under Z7, yet the pair in the older table is settled
    // by itself and gets marked. The previous year's 9.00 stays open.
    EXPECT_EQ((Lines{"1401 5.00 marked", "1401 -5.00 marked"}), marks(2, "Z7"));
    EXPECT_EQ((Lines{"1401 9.00 open"}), marks(1, "Z7"));
    // Z1 is settled too, but its lines are in the current year, which this request does not take.
    EXPECT_EQ((Lines{"1401 250.00 open", "1401 -250.00 open"}), marks(0, "Z1"));

    // Posted between the two runs. Up to period 6 the group is 40.00 - 40.00 = 0; the 7.00 of
    // period 9 lies after the periods taken.
    post(0, "1401", 1, "40.00", "Z8");  // settled in the periods taken, open after them
    post(0, "1401", 2, "-40.00", "Z8");
    post(0, "1401", 9, "7.00", "Z8");
    ScheduleRequest current = request();
    current.period = 6;
    clearSchedules(*session_, current, count);
    // Z1, Z5 and Z8, with two lines each. The same count was 1 after the first run and is now 3
    // and not 4, so each run sets it anew.
    EXPECT_EQ(3, count.groups);
    EXPECT_EQ(6, count.lines);
    // Just the lines that were taken into the sum are marked; the later 7.00 stays open for a
    // schedule of the whole year.
    EXPECT_EQ((Lines{"1401 40.00 marked", "1401 -40.00 marked", "1401 7.00 open"}),
              marks(0, "Z8"));
    EXPECT_EQ((Lines{"1401 250.00 marked", "1401 -250.00 marked"}), marks(0, "Z1"));
    // The total of Z2 is zero, but each account is open on its own, by the same rule that keeps S2
    // in the listing.
    EXPECT_EQ((Lines{"1402 250.00 open", "1403 -250.00 open"}), marks(0, "Z2"));
    EXPECT_EQ((Lines{"1406 60.00 open", "1407 -60.00 open"}), marks(0, "Z4"));
    EXPECT_EQ((Lines{"1401 80.00 marked"}), marks(0, "Z5"));
    // Its counterpart is in the other year table, and its period 11 is no obstacle: the limit of 6
    // holds for the current year. Both halves have to be marked, or the one left would be listed
    // as open.
    EXPECT_EQ((Lines{"1401 -80.00 marked"}), marks(1, "Z5"));
    // Up to period 6 only the 15.00 is seen, so the group is open. The -15.00 that settles it
    // comes in period 9.
    EXPECT_EQ((Lines{"1401 15.00 open", "1401 -15.00 open"}), marks(0, "Z6"));

    // A marked control number is never listed again, even with zero groups kept.
    ScheduleRequest all = request();
    all.includeZero = true;
    // Each text starts with its control number, so the first two characters are enough to tell the
    // groups apart.
    for (const std::string& line : run(all)) {
        EXPECT_NE("Z1", line.substr(0, 2)) << line;
        EXPECT_NE("Z5", line.substr(0, 2)) << line;
    }
}

TEST_F(SchedulesTest, ALinePostedAfterTheScanKeepsItsGroupUnmarked) {
    kindAccount("1401");
    post(0, "1401", 1, "250.00", "Z1");
    post(0, "1401", 2, "-250.00", "Z1");
    // A second settled group that nothing is posted to. It has to be marked as usual, which shows
    // that the late posting holds back its own group and not the whole run.
    post(0, "1401", 1, "30.00", "Z2");
    post(0, "1401", 2, "-30.00", "Z2");
    // The progress hears the scan end; a posting lands before the marking.
    struct Posting : framework::RunProgress {
        std::function<void()> post;
        bool posted = false;
        void changed() override {
            // changed() may be called many times. The text of the units tells when the marking
            // begins, and the flag, set before posting, keeps the lines from being posted twice.
            if (units().startsWith("Control") && !posted) {
                posted = true;
                post();
            }
        }
    } progress;
    // The two late lines cancel each other, so Z1 still sums to zero. What must keep it unmarked
    // is that it holds lines the scan did not see, not a changed balance.
    progress.post = [this] {
        post(0, "1401", 3, "10.00", "Z1");
        post(0, "1401", 3, "-10.00", "Z1");
    };
    ClearingCount count;
    clearSchedules(*session_, request(), count, &progress);
    // Without this check a reworded unit text would mean that nothing was posted in between, and
    // the failures below would point to the wrong cause.
    EXPECT_TRUE(progress.posted);
    EXPECT_EQ(1, count.groups);
    // The whole group stays open, the scanned lines as well as the late ones, so no control number
    // ends up half marked.
    EXPECT_EQ((Lines{"1401 250.00 open", "1401 -250.00 open", "1401 10.00 open",
                     "1401 -10.00 open"}),
              marks(0, "Z1"));
    EXPECT_EQ((Lines{"1401 30.00 marked", "1401 -30.00 marked"}), marks(0, "Z2"));
}

}  // namespace
}  // namespace torq::glreports::testing
