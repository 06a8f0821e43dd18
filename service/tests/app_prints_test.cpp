// The to-do memo's months and store, and the rows of the appointment book
// prints: the day print over the list's appointments with the bay filter,
// the open appointments, the open repair-order lines by technician, the
// stock-number rule and the month and year memo prints.
#include "service/app_prints.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "service/appointment_book.h"
#include "service/schedule_list.h"
#include "support/company_fixture.h"

namespace torq::service {
namespace {

using namespace testing;

// Each test fills the tables, runs a print function and reads back what it left in the session's
// detail and header cursors. A print returns its row count, and the tests compare the order of the
// detail rows as well as their content. The cursors stay open until closeAppPrint, so a test that
// prints twice closes the first print before it starts the second. The context filled in SetUp
// names the company whose rows are wanted, and rows of a company "OTHER" are planted to show that
// they stay out.
const Date kDay = Date::fromYmd(2025, 3, 14);

class AppPrintsTest : public CompanyTest {
  protected:
    void SetUp() override {
        CompanyTest::SetUp();
        ctx_.company = kCompany;
        ctx_.dealerName = "TORQ MOTORS";
        ctx_.address = "1 MAIN ST";
    }
    // The last print of a test is still open here, and its cursors are closed while the base
    // fixture's session still exists.
    void TearDown() override {
        closeAppPrint(*session_);
        CompanyTest::TearDown();
    }
    long long appointment(int bay, const char* time, db::FieldValues more, Date date = kDay) {
        db::FieldValues v = {{"ap200", text(kCompany)},
                             {"ap201", Value::date(date)},
                             {"ap202", whole(bay)},
                             {"ap203", text(time)},
                             {"ap219", whole(30)}};
        // The extra fields go behind the five defaults and are not merged with them, so a caller
        // passes only fields that are not already set above.
        v.insert(v.end(), more.begin(), more.end());
        return put("ap002", v);
    }
    // One field of every detail row, trimmed.
    std::vector<std::string> column(const char* name) {
        std::vector<std::string> out;
        db::Cursor& d = session_->cursor(kDetailCursor);
        // The walk follows the cursor's own order without sorting, so an expected list also fixes
        // the order in which the rows print. A value that is not text is turned into its decimal
        // string.
        for (d.goTop(); !d.eof(); d.skip())
            out.push_back(d.value(name).isText() ? d.text(name)
                                                 : d.value(name).asDecimal().toString());
        return out;
    }
    std::string header(const char* name) {
        db::Cursor& h = session_->cursor(kHeaderCursor);
        h.goTop();
        return h.text(name);
    }
    AppPrintContext ctx_;
};

TEST(TodoMonths, ArrowsCrossTheYear) {
    const struct {
        const char* key;
        const char* previous;
        const char* next;
    } cases[] = {{"JAN2025", "DEC2024", "FEB2025"},
                 {"DEC2025", "NOV2025", "JAN2026"},
                 {"JUN2024", "MAY2024", "JUL2024"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.previous, todoPreviousKey(c.key)) << c.key;
        EXPECT_EQ(c.next, todoNextKey(c.key)) << c.key;
    }
}

TEST_F(AppPrintsTest, MemoIsStoredAndTheYearPrintTakesTheMonthsThatExist) {
    storeTodoMemo(*session_, kCompany, "MAR2025", "CALL THE PAINT SHOP");
    // The second store under the same key replaces the text. The prints below find one MAR2025
    // row, with both lines of the later memo.
    storeTodoMemo(*session_, kCompany, "MAR2025", "CALL THE PAINT SHOP\nORDER OIL");
    // Paging through months leaves an empty row for each.
    ensureTodoMemo(*session_, kCompany, "JAN2025");
    ensureTodoMemo(*session_, kCompany, "FEB2025");
    // A month of another year and, below, a month of another company: neither may add to the three
    // rows of the 2025 print.
    ensureTodoMemo(*session_, kCompany, "JAN2026");
    storeTodoMemo(*session_, "OTHER", "APR2025", "NOT OURS");
    {
        // A second session reads the memo, which shows that the text reached the table and does
        // not live only in the session that stored it.
        db::Session reader(*location_);
        EXPECT_EQ("CALL THE PAINT SHOP\nORDER OIL", ensureTodoMemo(reader, kCompany, "MAR2025"));
    }

    EXPECT_EQ(1, printTodoMonth(*session_, ctx_, "MAR2025"));
    EXPECT_EQ("APPOINTMENT SCHEDULE by MONTH", header("rpt100"));
    EXPECT_EQ("For: MAR2025", header("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"CALL THE PAINT SHOP\nORDER OIL"}), column("ap402"));
    closeAppPrint(*session_);

    // The key's month does not matter here, only its year. JAN and FEB count although their memos
    // are empty, and the rows come in calendar order: they were created as MAR, JAN, FEB, and by
    // the alphabet FEB would come first.
    EXPECT_EQ(3, printTodoYear(*session_, ctx_, "MAR2025"));
    EXPECT_EQ("APPOINTMENT SCHEDULE by YEAR", header("rpt100"));
    EXPECT_EQ("For: 2025", header("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"JAN2025", "FEB2025", "MAR2025"}), column("ap401"));
    EXPECT_EQ((std::vector<std::string>{"", "", "CALL THE PAINT SHOP\nORDER OIL"}),
              column("ap402"));
}

TEST_F(AppPrintsTest, DayPrintTakesTheListsAppointmentsOfTheChosenBay) {
    std::vector<Bay> bays(kBays);
    for (int i = 0; i < kBays; ++i) {
        bays[size_t(i)].number = i + 1;
        bays[size_t(i)].inUse = true;
    }
    // The customer's cu1d9 equals the first appointment's ap221, which is the link by which the
    // print finds the stock number STK-9.
    put("cu001",
        {{"cu100", text(kCompany)}, {"cu1d9", text("V-000001")}, {"cu1a7", text("STK-9")}});
    appointment(3, "08:00",
                {{"ap207", text("CLOSED BAY 3")},
                 {"ap221", text("V-000001")},
                 {"ap222", Value::logical(true)}});
    appointment(3, "09:00", {{"ap207", text("OPEN BAY 3")}});
    appointment(4, "08:30",
                {{"ap207", text("CLOSED BAY 4")},
                 {"ap204", text("[INTERNAL]")},
                 {"ap221", text("[INTERNAL]")},
                 {"ap222", Value::logical(true)}});
    ScheduleListContext list;
    list.company = kCompany;
    // Collects the table rows of one list mode, which is the form in which printDaySchedule takes
    // its appointments. List lines with a blank time are passed over and hand in no row.
    const auto firstLines = [&](const char* mode) {
        std::vector<long long> rows;
        for (const ScheduleLine& l : get_schedule_list(*session_, list, bays, kDay, mode))
            if (!l.time.empty()) rows.push_back(l.row);
        return rows;
    };

    // Bay 0 means no bay filter, so the closed appointments of bays 3 and 4 both print.
    EXPECT_EQ(2, printDaySchedule(*session_, ctx_, firstLines("CLOSED"), 0, "03/14/2025"));
    EXPECT_EQ("APPOINTMENT SCHEDULE by DATE & TIME", header("rpt100"));
    EXPECT_EQ("For: 03/14/2025", header("rpt103"));
    EXPECT_EQ("TORQ MOTORS", header("rpt101"));
    EXPECT_EQ((std::vector<std::string>{"CLOSED BAY 3", "CLOSED BAY 4"}), column("ap207"));
    // The stock number of a customer whose number has "-" second comes from
    // the customer; "[INTERNAL]" without a stored one prints blank.
    EXPECT_EQ((std::vector<std::string>{"STK-9", ""}), column("ap223"));
    closeAppPrint(*session_);

    // The "DAY" mode lists closed and open appointments alike, and the bay argument then keeps
    // those of bay 3.
    EXPECT_EQ(2, printDaySchedule(*session_, ctx_, firstLines("DAY"), 3, "03/14/2025"));
    EXPECT_EQ((std::vector<std::string>{"CLOSED BAY 3", "OPEN BAY 3"}), column("ap207"));
}

TEST_F(AppPrintsTest, OpenAppointmentsOfEveryDateByDateAndTime) {
    // The rows are written out of date and time order on purpose, so that the expected list can
    // only come from the print's own ordering.
    appointment(3, "10:00", {{"ap207", text("LATER DAY")}}, kDay.addDays(7));
    appointment(5, "09:00", {{"ap207", text("OTHER BAY")}});
    appointment(3, "11:00", {{"ap207", text("SAME DAY LATE")}});
    appointment(3, "08:00", {{"ap207", text("SAME DAY EARLY")}});
    appointment(3, "07:00", {{"ap207", text("CLOSED")}, {"ap222", Value::logical(true)}});
    appointment(3, "07:00", {{"ap207", text("EARLIER DAY")}}, kDay.addDays(-30));
    put("ap002", {{"ap200", text("OTHER")},
                  {"ap201", Value::date(kDay)},
                  {"ap202", whole(3)},
                  {"ap207", text("OTHER COMPANY")}});

    // Of the seven rows written, the closed one and the other company's drop out. The appointment
    // of 30 days before stays in, as no date limits this print. OTHER BAY at 09:00 falls between
    // 08:00 and 11:00 of bay 3, so the bay plays no part in the order.
    EXPECT_EQ(5, printOpenAppointments(*session_, ctx_, 0));
    EXPECT_EQ("For: OPEN", header("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"EARLIER DAY", "SAME DAY EARLY", "OTHER BAY",
                                        "SAME DAY LATE", "LATER DAY"}),
              column("ap207"));
    closeAppPrint(*session_);
    // With bay 3 chosen, only the 09:00 appointment of bay 5 is lost, which leaves four.
    EXPECT_EQ(4, printOpenAppointments(*session_, ctx_, 3));
}

TEST_F(AppPrintsTest, OpenRepairOrderLinesByTechnician) {
    // Only order 0000007 gets a header row. Order 0000008 below has a line but no header.
    put("oe001", {{"oe100", text(kCompany)},
                  {"oe101", text("0000007")},
                  {"oe102", Value::date(kDay)},
                  {"oe106", text("SMITH")},
                  {"oe184", text("STK-7")},
                  {"oe119", whole(2020)}});
    const auto line = [&](const char* ro, int n, const char* t1, const char* t2, const char* desc) {
        put("oe002", {{"oe200", text(kCompany)},
                      {"oe201", text(ro)},
                      {"oe202", whole(n)},
                      {"oe211", text(t1)},
                      {"oe212", text(t2)},
                      {"oe204", text(desc)}});
    };
    line("0000007", 2, "T2", "", "BRAKES");
    line("0000007", 1, "T1", "", "OIL CHANGE");
    line("0000007", 3, "", "T1", "ROTATE");
    line("0000008", 1, "T3", "", "NO HEADER");
    put("oe002", {{"oe200", text("OTHER")}, {"oe201", text("0000001")}, {"oe204", text("THEIRS")}});

    // A blank technician takes every line of the company. The line without a header still prints,
    // with its name and stock number blank.
    EXPECT_EQ(4, printOpenRepairOrders(*session_, ctx_, "     "));
    EXPECT_EQ("REPAIR ORDERS: SCHEDULE by DATE & TIME", header("rpt100"));
    EXPECT_EQ("Technician:", header("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"OIL CHANGE", "BRAKES", "ROTATE", "NO HEADER"}),
              column("ap217"));
    EXPECT_EQ((std::vector<std::string>{"SMITH", "SMITH", "SMITH", ""}), column("ap207"));
    EXPECT_EQ((std::vector<std::string>{"STK-7", "STK-7", "STK-7", ""}), column("ap223"));
    closeAppPrint(*session_);

    // A technician matches in either of the two fields: T1 stands in oe211 of OIL CHANGE and in
    // oe212 of ROTATE. The code is passed padded with blanks.
    EXPECT_EQ(2, printOpenRepairOrders(*session_, ctx_, "T1   "));
    EXPECT_EQ("Technician: T1", header("rpt103"));
    EXPECT_EQ((std::vector<std::string>{"OIL CHANGE", "ROTATE"}), column("ap217"));
}

}  // namespace
}  // namespace torq::service
