// The booklet insert pages: the page numbering single- and double-sided, the
// blocks in their columns, the step and date texts, the line count, and runs
// over a small company (the customers taken, the operation limit, the stop
// for a type without schedule, the logo row) printed and read back.
#include "marketing/bki100.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "marketing/next_due_date.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::kToday;
using testing::number;
using testing::text;
using testing::ymd;

// A row as "page mark step" ("3B-" blank, "2A1+" step 1 continued).
std::string describe(const BookletPages::Row& r) {
    // The page number and the sheet mark come first, then the step, or "-" in its place when the
    // page is blank, so a row's step is read only where the page has one.
    return std::to_string(r.page) + r.mark + (r.blank ? "-" : std::to_string(r.step)) +
           (r.continued ? "+" : "");
}

// Lays out a nested table of customers, each a list of steps, each step a list of line counts, one
// count per operation, and returns the rows as short strings that a table can hold.
std::vector<std::string> layOut(bool doubleSided,
                                const std::vector<std::vector<std::vector<int>>>& customers) {
    BookletPages pages(doubleSided);
    // The step number runs on over all customers and doesn't restart, so a number in the expected
    // rows names one step only: with two customers of one step each, the second one's page shows
    // step 2.
    int step = 0;
    for (size_t c = 0; c < customers.size(); ++c) {
        // A customer has to be started before its steps are added, since this call may move the
        // next page to a new sheet.
        pages.startCustomer(int(c));
        for (const auto& lines : customers[c]) pages.addStep(++step, lines);
    }
    std::vector<std::string> out;
    for (const auto& r : pages.rows()) out.push_back(describe(r));
    return out;
}

// One operation of one line fits a page with room to spare.
const std::vector<int> kOnePage = {1};
// Eight operations are one more than the seven blocks a page takes, so the step runs on to a
// second page although it has only eight lines in all.
const std::vector<int> kTwoPages = {1, 1, 1, 1, 1, 1, 1, 1};

// In a double-sided run four pages make a sheet: 1 and 2 are its front, marked A, and 3 and 4 its
// back, marked B, with 3 behind 1 and 4 behind 2. A step of two pages therefore goes on at the
// page number plus two, and the back of a one-page step is a blank page.
TEST(BookletPages, PagesAreNumberedSingleSidedAndInSheetsOfFour) {
    struct Case {
        const char* name;
        bool doubleSided;
        std::vector<std::vector<std::vector<int>>> customers;
        std::vector<std::string> rows;
    };
    // In the first case step 1 takes page 1, step 2 takes page 2 and its back, page 4, and page 3
    // stays blank behind step 1. Step 3 opens the next sheet on page 5 with page 7 blank behind
    // it. The rows are expected in page order, not in the order the steps were added. In the
    // second case the new customer leaves 2 and 4 blank and starts on page 5, while in the fourth
    // two one-page customers share the front.
    const Case cases[] = {
        {"one customer, steps of one, two and one page",
         true,
         {{kOnePage, kTwoPages, kOnePage}},
         {"1A1", "2A2+", "3B-", "4B2", "5A3", "7B-"}},
        {"a two-page step, then a customer on a second front",
         true,
         {{kTwoPages}, {kOnePage}},
         {"1A1+", "2A-", "3B1", "4B-", "5A2", "7B-"}},
        {"single-sided, the same customers",
         false,
         {{kTwoPages}, {kOnePage}},
         {"1A1+", "2A1", "3A2"}},
        {"two one-page customers share a sheet",
         true,
         {{kOnePage}, {kOnePage}},
         {"1A1", "2A2", "3B-", "4B-"}},
        {"a customer starting on a first front with the flag set leaves nothing blank",
         true,
         {{kTwoPages, kTwoPages}, {kOnePage}},
         {"1A1+", "2A2+", "3B1", "4B2", "5A3", "7B-"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rows, layOut(c.doubleSided, c.customers)) << c.name;
}

// A page takes at most four blocks in its first column and three in its second, and the line
// counts can end a column sooner. The numbers in the expected columns are positions in the step's
// list of operations, counted from 0 and running on over its pages.
TEST(BookletPages, BlocksFillTwoColumnsOfTwentyTwoLines) {
    struct Case {
        const char* name;
        std::vector<int> lines;
        std::vector<std::vector<int>> first, second;  // per page row
    };
    // With 18 of 22 lines used only 4 are free, so the next block goes to the second column; with
    // 17 used 5 are free and it stays. In {10, 15, 22} the 15 lines don't fit the 12 left and
    // move, and the 22 lines still fit beside them because the moved block isn't deducted. After
    // four one-line blocks the second column has 22 - 4 = 18 lines, so 18 fit and 19 go to the
    // next page.
    const Case cases[] = {
        {"eight one-line operations: seven blocks, then the next page",
         {1, 1, 1, 1, 1, 1, 1, 1},
         {{0, 1, 2, 3}, {7}},
         {{4, 5, 6}, {}}},
        {"a 30-line block stays in its column", {10, 30}, {{0, 1}}, {{}}},
        {"four or fewer free lines move to the second column", {18, 1}, {{0}}, {{1}}},
        {"five free lines stay in the first", {17, 1}, {{0, 1}}, {{}}},
        {"the block that moves does not reduce the new column", {10, 15, 22}, {{0}}, {{1, 2}}},
        {"after four blocks the second column keeps the lines left",
         {1, 1, 1, 1, 18},
         {{0, 1, 2, 3}},
         {{4}}},
        {"a block too long for those lines ends the page",
         {1, 1, 1, 1, 19},
         {{0, 1, 2, 3}, {4}},
         {{}, {}}},
    };
    for (const Case& c : cases) {
        // Single-sided pages keep blank backs out of the rows, so row i is page i of the step.
        BookletPages pages(false);
        pages.startCustomer();
        pages.addStep(1, c.lines);
        const auto rows = pages.rows();
        // The row count is asserted, not just expected, because the loop below uses it to index
        // the expected columns.
        ASSERT_EQ(c.first.size(), rows.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(c.first[i], rows[i].first) << c.name << " page " << i + 1;
            EXPECT_EQ(c.second[i], rows[i].second) << c.name << " page " << i + 1;
            // Each page of the one step but its last has to carry the continued flag.
            EXPECT_EQ(i + 1 < rows.size(), rows[i].continued) << c.name << " page " << i + 1;
        }
    }
}

// The letter picks the basis: K prints the distance, B both months and distance, M the months, and
// the X case comes out as months too. The country only changes the unit of the distance.
TEST(BookletTexts, StepTextByBasisLetterAndCountry) {
    struct Case {
        char letter;
        int months;
        long long distance, odometer;
        const char* country;
        const char* expected;
    };
    // The odometer is added to the distance and the sum rounded to the nearest thousand, with a
    // half going up: 40000 + 1500 = 41500 prints as 42000, while 41499 prints as 41000.
    const Case cases[] = {{'K', 24, 40000, 1500, "CAN", "42000 Kms"},
                          {'K', 24, 40000, 1500, "USA", "42000 Miles"},
                          {'K', 24, 40000, 1499, "CAN", "41000 Kms"},
                          {'B', 24, 40000, 1000, "CAN", "24 Mths/41000 Kms"},
                          {'M', 24, 40000, 1000, "CAN", "24 Months"},
                          {'X', 6, 8000, 0, "USA", "6 Months"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  bookletStepText(c.letter, c.months, c.distance, c.odometer, c.country))
            << c.expected;
    // The day fills two places, so a single digit leaves two blanks after the month.
    EXPECT_EQ("JANUARY  5, 2025", bookletDateText(ymd(2025, 1, 5)));
    EXPECT_EQ("NOVEMBER 25, 2025", bookletDateText(ymd(2025, 11, 25)));
}

// Each of the texts is wrapped by itself and the counts are added up, so two short texts never
// share a line and an empty one adds nothing.
TEST(BookletTexts, LinesAreCountedPerTextWrappedAtFifty) {
    const std::string fifty(50, 'x');
    struct Case {
        std::vector<std::string> texts;
        int lines;
    };
    // Exactly 50 characters still make one line. Two words of 30 need 61 with the blank between
    // them and so take two, and 120 characters without a blank are cut into 50, 50 and 20. A
    // "\r\n" pair counts as one break, and a break at the very end opens no further line.
    const Case cases[] = {{{"", "", ""}, 0},
                          {{"Change oil", "", ""}, 1},
                          {{"Change oil", "Drain", "Refill"}, 3},
                          {{fifty, "", ""}, 1},
                          {{fifty + " y", "", ""}, 2},
                          {{std::string(30, 'a') + " " + std::string(30, 'b'), "", ""}, 2},
                          {{"first\rsecond\r\nthird\n", "", ""}, 3},
                          {{std::string(120, 'z'), "", ""}, 3}};
    for (const Case& c : cases) EXPECT_EQ(c.lines, bookletLineCount(c.texts)) << c.texts[0];
    // An empty middle text drops out with its line end, but the third text's line end is written
    // even when that text is empty. A block without a third text so ends in an empty line, which
    // sets it apart from the next one.
    EXPECT_EQ("\u2022   Change oil\rRefill\r", bookletBlock("Change oil", "", "Refill"));
    EXPECT_EQ("\u2022   A\rB\r\r", bookletBlock("A", "B", ""));
}

// A new fixture is built for each test, so the schedule and operation changes made here don't
// carry over from one test to the next.
class BookletRunTest : public ::testing::Test {
  protected:
    BookletRunTest() {
        // The CAR schedule lists A1, A2 and A3 at each step; A3 has no operation.
        db::Cursor& in = company.session().use("in001", "fixture_in");
        // The four operation codes are set on every schedule row, whatever its type or language.
        // No operation row is added below for ZZ, and the expected texts go from A2 straight to
        // A3: a code without an operation is passed over and doesn't end the list.
        for (in.goTop(); !in.eof(); in.skip())
            in.replace({{"in105", text("A1")},
                        {"in106", text("A2")},
                        {"in107", text("ZZ")},
                        {"in108", text("A3")}});
        // The alias is given back before the runs open their own cursors.
        company.session().close("fixture_in");
        operation("A1", "Change oil", "Drain and refill");
        operation("A2", "Rotate tyres", "");
        operation("A3", "Check brakes", "");
    }
    void operation(const char* code, const char* first, const char* second) {
        company.add("sr001", {{"sr100", text(kCompany)},
                              {"sr102", text(code)},
                              {"sr103", Value::memo(first)},
                              {"sr104", Value::memo(second)}});
    }
    // A customer due for a booklet, limit 20.
    long long due(const std::string& customer, const std::string& vin, db::FieldValues more = {}) {
        // The defaults make a record that a run takes. The limit of 20 is above the 12 operations
        // that four steps of three list, so it doesn't cut a run short unless a test lowers it.
        db::FieldValues v = {{"cu134", Value::logical(true)}, {"cu135", number(20)},
                             {"cu102", text("Ann")},          {"cu104", text("Lee")},
                             {"cu145", number(2024)},         {"cu146", text("Acme")},
                             {"cu147", text("Roadster")}};
        // The caller's fields go behind the defaults, so for a field named twice, such as cu135,
        // the tests count on the later value being the one stored.
        v.insert(v.end(), more.begin(), more.end());
        return company.vehicle(customer, vin, v);
    }
    // An empty customer asks for all the due records of the company; a number restricts the run to
    // that one.
    BookletRequest request(bool doubleSided = false, const std::string& customer = {}) {
        BookletRequest r;
        r.company = kCompany;
        r.companyName = "Best Motors";
        r.country = "CAN";
        r.today = kToday;
        r.doubleSided = doubleSided;
        r.customer = customer;
        return r;
    }
    BookletRun build(const BookletRequest& r) {
        framework::RunProgress progress;
        return buildBooklets(company.session(), r, progress);
    }
    // Reads one field over all booklet rows, one entry per page. The cursor has to be open, so
    // this only works after a run that was built and before its cursors are closed.
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        db::Cursor& c = company.session().cursor(kBookletCursor);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }

    testing::FollowUpCompany company;
};

// The four dates are six months apart, starting from 19 April 2025. 19 October 2025 and 19 April
// 2026 are Sundays and move to the 20th; 19 October 2026 is a Monday and stays.
TEST_F(BookletRunTest, EachComingStepGetsAPageWithItsTextsAndOperations) {
    due("V-1", "VIN1");
    const BookletRun run = build(request());
    ASSERT_EQ(BookletRun::Outcome::Built, run.outcome);
    EXPECT_EQ(1, run.customers);
    // The 6-month step falls on Saturday 19 April 2025 and moves to Monday.
    EXPECT_EQ((std::vector<std::string>{"APRIL 21, 2025", "OCTOBER 20, 2025", "APRIL 20, 2026",
                                        "OCTOBER 19, 2026"}),
              column("b1_100"));
    EXPECT_EQ((std::vector<std::string>{"6 Months", "12 Months", "18 Months", "24 Months"}),
              column("b1_101"));
    EXPECT_EQ(std::vector<std::string>(4, "2024 Acme Roadster"), column("b1_103"));
    EXPECT_EQ(std::vector<std::string>(4, "Ann Lee"), column("b1_105"));
    // The three blocks fit the first column, so b2_100 holds the whole step, while b3_100 lists
    // just the first text of each operation.
    EXPECT_EQ(std::vector<std::string>(4,
                                       "\u2022   Change oil\rDrain and refill\r\r\u2022   "
                                       "Rotate tyres\r\r\u2022   Check brakes\r\r"),
              column("b2_100"));
    EXPECT_EQ(std::vector<std::string>(4, "* Change oil\r* Rotate tyres\r* Check brakes\r"),
              column("b3_100"));
}

TEST_F(BookletRunTest, EachStepIsListedOnceFromTheRowsOfTheLanguageThatDatesIt) {
    // The type's French rows share the 6 and 12 months of the English ones
    // and list only the tyres.
    for (auto [months, distance] : {std::pair{6, 8000}, {12, 16000}}) {
        // The new schedule row is the last record of the table, which is why goBottom finds it
        // below. Rows made in this test don't have the codes that the constructor set.
        company.step("CAR", "FR", months, distance);
        db::Cursor& in = company.session().use("in001", "fixture_fr");
        in.goBottom();
        in.replace({{"in105", text("A2")}});
        company.session().close("fixture_fr");
    }
    due("V-1", "VIN1");
    due("V-2", "VIN2", {{"cu118", text("FR")}});
    build(request(false, "V-1"));
    EXPECT_EQ((std::vector<std::string>{"6 Months", "12 Months", "18 Months", "24 Months"}),
              column("b1_101"));
    EXPECT_EQ(std::vector<std::string>(4, "* Change oil\r* Rotate tyres\r* Check brakes\r"),
              column("b3_100"));
    // The type has English steps at 18 and 24 months too, but this customer's language is FR, so
    // only the two French steps give pages.
    build(request(false, "V-2"));
    EXPECT_EQ((std::vector<std::string>{"APRIL 21, 2025", "OCTOBER 20, 2025"}), column("b1_100"));
    EXPECT_EQ(std::vector<std::string>(2, "* Rotate tyres\r"), column("b3_100"));
}

// The company name wins over the person's names when it is filled, and all parts are trimmed. The
// blank before the last name stays even without a first name, so a record with only "Lee" prints "
// Lee".
TEST_F(BookletRunTest, TheNameIsTheCompanyOrTheNamesWithOneBlankBetween) {
    struct Case {
        const char* first;
        const char* initial;
        const char* last;
        const char* companyName;
        const char* expected;
    };
    const Case cases[] = {{"Ann", "Q", "Lee", "", "Ann Q Lee"},
                          {" Ann ", "", " Lee ", "", "Ann Lee"},
                          {"Ann", "Q", "Lee", " Lee Haulage ", "Lee Haulage"},
                          {"", "", "Lee", "", " Lee"}};
    for (const Case& c : cases) {
        // Each case gets a customer number and VIN made from its expected name, so the records of
        // earlier cases stay in the table without being picked up by this build.
        const std::string customer = std::string("V-") + c.expected;
        due(customer, "N" + customer,
            {{"cu102", text(c.first)},
             {"cu103", text(c.initial)},
             {"cu104", text(c.last)},
             {"cu105", text(c.companyName)}});
        build(request(false, customer));
        EXPECT_EQ(c.expected, column("b1_105").at(0)) << c.expected;
    }
}

// Four of the five records each differ from V-1 in one respect that keeps them out of a general
// run: a mark in cu1b5, a code in cu1b9, the booklet flag off, and an S- number that is also the
// VIN.
TEST_F(BookletRunTest, OnlyRecordsDueForABookletAreTaken) {
    due("V-1", "VIN1");
    due("V-2", "VIN2", {{"cu1b5", text("*")}});
    due("V-3", "VIN3", {{"cu1b9", text("HLD")}});
    due("V-4", "VIN4", {{"cu134", Value::logical(false)}});
    due("S-5", "S-5");
    EXPECT_EQ(1, build(request()).customers);
    // One customer number takes its record whatever its follow-up fields hold.
    EXPECT_EQ(1, build(request(false, "V-2")).customers);
    // A number with no record gives NoCustomers, which differs from a run that found its customer
    // and had no page to make.
    EXPECT_EQ(BookletRun::Outcome::NoCustomers, build(request(false, "V-9")).outcome);
}

// The limit counts operations and is checked after a whole step. With 2 allowed, the first step
// lists its three operations in full and no second step follows. With 0 no step starts, yet the
// run still counts as built, with 0 pages.
TEST_F(BookletRunTest, TheLimitStopsAfterTheStepThatReachesIt) {
    due("V-1", "VIN1", {{"cu135", number(2)}});
    build(request());
    EXPECT_EQ((std::vector<std::string>{"6 Months"}), column("b1_101"));
    due("V-2", "VIN2", {{"cu135", number(0)}});
    const BookletRun none = build(request(false, "V-2"));
    EXPECT_EQ(BookletRun::Outcome::Built, none.outcome);
    EXPECT_EQ(0, none.pages);
}

TEST_F(BookletRunTest, StepsNotDueAfterTomorrowOrBelowTheOdometerListNothing) {
    // Delivered a year ago: the 6- and 12-month steps are past.
    due("V-1", "VIN1", {{"cu160", Value::date(ymd(2024, 1, 10))}});
    build(request());
    EXPECT_EQ((std::vector<std::string>{"18 Months", "24 Months"}), column("b1_101"));
    // An odometer of 20000 at delivery: the steps from 24000 on, by distance.
    due("V-2", "VIN2", {{"cu1c0", number(20000)}});
    // The steps at 8000 and 16000 lie below the odometer and drop out. The text adds the odometer
    // to the step's distance: 24000 + 20000 = 44000 and 32000 + 20000 = 52000.
    build(request(false, "V-2"));
    EXPECT_EQ((std::vector<std::string>{"44000 Kms", "52000 Kms"}), column("b1_101"));
    // No yearly distance: the months formula dates the distance steps.
    due("V-3", "VIN3", {{"cu1c0", number(20000)}, {"cu158", number(0)}});
    // The two steps left are the same as for V-2, now on the dates that 18 and 24 months give.
    build(request(false, "V-3"));
    EXPECT_EQ((std::vector<std::string>{"APRIL 20, 2026", "OCTOBER 19, 2026"}), column("b1_100"));
}

// V-1 alone would give a booklet, but one type without a schedule ends the run for everybody. The
// message names BOAT, whose record has the lower cu111, and not TRUCK.
TEST_F(BookletRunTest, ATypeWithoutScheduleStopsTheWholeRun) {
    due("V-1", "VIN1");
    due("V-2", "VIN2", {{"cu150", text("BOAT")}, {"cu111", text("K0A")}});
    due("V-3", "VIN3", {{"cu150", text("TRUCK")}, {"cu111", text("K0B")}});
    const BookletRun run = build(request());
    EXPECT_EQ(BookletRun::Outcome::Stopped, run.outcome);
    EXPECT_EQ(
        "Unable to create booklet for Ann Lee\rThere is no inspection information on Make and "
        "Model type: BOAT \r\rPlease enter and generate the proper inspection schedule before "
        "proceeding with this function.\rPrinting of booklet inserts will be aborted.",
        run.message.toStdString());
    // No booklet cursor is left, so pages made before the stop can't be printed by mistake.
    EXPECT_FALSE(company.session().isOpen(kBookletCursor));
}

// The second run has to find the row the first one added and leave it as it is.
TEST_F(BookletRunTest, TheRunAddsTheLogoRowOnce) {
    due("V-1", "VIN1");
    build(request());
    build(request());
    EXPECT_EQ(1, company.count("ms002", "ms201", "06"));
}

TEST_F(BookletRunTest, CancelLeavesNoCursors) {
    due("V-1", "VIN1");
    testing::CancelAfter cancel(0);
    // The stop is requested before the run starts, so the run meets it at its first check.
    cancel.requestStop();
    EXPECT_EQ(BookletRun::Outcome::Cancelled,
              buildBooklets(company.session(), request(), cancel).outcome);
    EXPECT_FALSE(company.session().isOpen(kBookletCursor));
}

TEST_F(BookletRunTest, BothLayoutsPrintThePages) {
    // The fonts have to be loaded before a layout is rendered, and without them the text checks
    // below would mean nothing, so the test ends here if that fails.
    ASSERT_TRUE(report::loadPrintFonts());
    due("V-1", "VIN1");
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    QTemporaryDir folder;
    for (bool doubleSided : {false, true}) {
        build(request(doubleSided));
        const std::string layout = bookletLayout(doubleSided);
        const std::string pdf =
            (folder.path() + "/" + QString::fromStdString(layout) + ".pdf").toStdString();
        {
            // The report data reads from the open booklet cursor, so it lives in a block of its
            // own and is gone before the cursors are closed at the end of the round.
            report::SessionData data(company.session(), kBookletCursor);
            report::renderPdf(store.load(layout), data, pdf);
        }
        // Text read back from a PDF can have runs of blanks where words were placed apart, so
        // these are reduced to one before the phrases are looked up.
        const std::string t = torq::testing::singleSpaced(torq::testing::pdfText(pdf));
        for (const char* phrase : {"APRIL 21, 2025", "6 Months", "2024 Acme Roadster", "VIN1",
                                   "Ann Lee", "Change oil", "Drain and refill", "Best Motors"})
            EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << layout << " " << phrase << "\n"
                                                             << t;
        // Closing here lets the next layout start from fresh cursors.
        closeBookletCursors(company.session());
    }
}

}  // namespace
}  // namespace torq::marketing
