// The service reports: the codes and the date rule, the register of the
// range from history, archive or the non-updated current orders of the
// connected company only, the technician rows with their halving, the
// labour-rate pay and the parts, and the payroll summary with the paid
// time-clock hours and the expenses.
#include "service/sv_report.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "service/ro_generations.h"
#include "support/company_fixture.h"

namespace torq::service {
namespace {

using namespace testing;

// Runs the service reports on a small database and checks layout codes, detail rows and totals. A
// test on SvReportTest writes orders, labour, parts or clock rows with the helpers, sets the code
// and option in request_, calls run and reads the report's cursors, mostly through rows or
// numbers. SetUp provides the company, the range and two technicians. SvReportRules needs no
// database and checks the plain rule functions.
constexpr int kYear = 2026;
// Tests place their rows by offsets from these bounds: kFrom.addDays(5) is 6 March, and
// kTo.addDays(1) is the first day outside the range.
const Date kFrom = Date::fromYmd(kYear, 3, 1);
const Date kTo = Date::fromYmd(kYear, 3, 31);

Decimal dec(const char* s) {
    return Decimal::parse(s);
}

class SvReportTest : public CompanyTest {
  protected:
    // The base class goes first, because technician writes through the session it creates.
    void SetUp() override {
        CompanyTest::SetUp();
        request_.company = kCompany;
        request_.dealerName = "TORQ MOTORS";
        request_.from = kFrom;
        request_.to = kTo;
        request_.currentYear = kYear;
        request_.tax = {"CAN", "ON", ""};
        // The expected pay rests on these rates, 20.00 an hour for T1 and 30.00 for T2. P1 and P2
        // are the identities under which the time clock knows them, matched with tm101.
        technician("T1", "ALICE", "20.00", "P1");
        technician("T2", "BOB", "30.00", "P2");
    }
    // The report's cursors live in the session, so they are closed before the base class releases
    // it.
    void TearDown() override {
        closeSvReport(*session_);
        CompanyTest::TearDown();
    }
    void technician(const char* code, const char* name, const char* rate, const char* punch) {
        put("sp004", {{"sp400", text(kCompany)},
                      {"sp401", text(code)},
                      {"sp402", text(name)},
                      {"sp405", num(rate)},
                      {"sp404", text(punch)},
                      {"sp406", text("H")}});
    }
    // The opening date is always two days before the closing date, so an order closed on 2 March
    // was opened on 28 February.
    void order(const std::string& table, const char* number, Date closed, db::FieldValues more = {},
               const char* status = "H", const char* company = kCompany) {
        db::FieldValues v = {{"oe100", text(company)},
                             {"oe101", text(number)},
                             {"oe147", text(status)},
                             {"oe146", text("RO")},
                             {"oe102", Value::date(closed.addDays(-2))},
                             {"oe132", Value::date(closed)},
                             {"oe104", text("ANN")},
                             {"oe106", text("LEE")}};
        // Appended after the standard fields, so `more` can repeat one of them. The payroll test
        // passes oe146 as "CR" behind the "RO" above and depends on the later value taking effect.
        v.insert(v.end(), more.begin(), more.end());
        put(table, v);
    }
    // The hours argument goes to oe206, while oe218 is fixed at 9.00. The two differ so that a
    // listing shows which field it took its hours from.
    void labour(const std::string& table, const char* number, int line, const char* code,
                const char* t1, const char* t2, const char* hours, const char* sale,
                const char* cost = "0", const char* company = kCompany) {
        put(table, {{"oe200", text(company)},
                    {"oe201", text(number)},
                    {"oe202", whole(line)},
                    {"oe203", text(code)},
                    {"oe211", text(t1)},
                    {"oe212", text(t2)},
                    {"oe206", num(hours)},
                    {"oe218", num("9.00")},
                    {"oe205", num(sale)},
                    {"oe214", num(cost)}});
    }
    // `line` names the labour line the part belongs to, and `n` is the part's own number, which
    // also makes its code, such as "P2".
    void part(const std::string& table, const char* number, int line, int n, const char* qty,
              const char* price, const char* cost) {
        put(table, {{"oe300", text(kCompany)},
                    {"oe301", text(number)},
                    {"oe302", whole(line)},
                    {"oe303", whole(n)},
                    {"oe304", text("P" + std::to_string(n))},
                    {"oe307", num(qty)},
                    {"oe308", num(price)},
                    {"oe314", num(cost)}});
    }
    struct Row {
        std::string number, tech;
        Decimal hours, price, cost, qty, parts, total;
        friend bool operator==(const Row&, const Row&) = default;
        // Lets gtest print a row in readable form when a comparison of rows fails.
        friend std::ostream& operator<<(std::ostream& os, const Row& r) {
            return os << r.number << "/" << r.tech << " h" << r.hours.toString() << " p"
                      << r.price.toString() << " c" << r.cost.toString() << " q" << r.qty.toString()
                      << " pp" << r.parts.toString() << " t" << r.total.toString();
        }
    };
    // Reads detail1 in the order the cursor gives, so comparing the whole vector also checks the
    // sorting. The values fill Row by position and must keep the order of its members.
    std::vector<Row> rows() {
        std::vector<Row> out;
        db::Cursor& d = session_->cursor("detail1");
        for (d.goTop(); !d.eof(); d.skip())
            out.push_back({d.text("oe101"), d.text("l1tech"), d.decimal("l1hrs"),
                           d.decimal("l1laborprice"), d.decimal("l1laborcost"), d.decimal("l1qty"),
                           d.decimal("l1price"), d.decimal("l1total")});
        return out;
    }
    // Reads only oe101, which is present in the register as well as in the technician listings, so
    // it serves both.
    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        db::Cursor& d = session_->cursor("detail1");
        for (d.goTop(); !d.eof(); d.skip()) out.push_back(d.text("oe101"));
        return out;
    }
    // Closes the cursors of an earlier run, so that a test can change request_ and run again. The
    // first call of a test has no report to close, and that is allowed.
    SvReportResult run() {
        closeSvReport(*session_);
        return calculate_report(*session_, request_);
    }
    SvReportRequest request_;
};

TEST(SvReportRules, CodesDatesAndPaidTime) {
    const struct {
        const char* code;
        const char* caption;
        bool summary, listings;
        SvOption start;
    } codes[] = {
        {"1", "Service Visit Listing by Technician", false, true, SvOption::BillingHours},
        {"1A", "Technician Payroll Report: Detail", false, true, SvOption::BillingHours},
        {"1B", "Technician Payroll Report: Summary", false, true, SvOption::BillingHours},
        {"2", "Summary List of Service Visits", true, false, SvOption::Summary},
        {"9", "TORQ MOTORS", true, true, SvOption::Summary},
    };
    // Code "9" is the case of an unlisted code: its caption is the dealer's name, and both the
    // summary and the listings are offered.
    for (const auto& c : codes) {
        EXPECT_EQ(c.caption, svCaption(c.code, "TORQ MOTORS")) << c.code;
        EXPECT_EQ(c.summary, svShowsSummary(c.code)) << c.code;
        EXPECT_EQ(c.listings, svShowsListings(c.code)) << c.code;
        EXPECT_EQ(c.start, svStartOption(c.code)) << c.code;
    }
    // A single day is a valid range. Reversed bounds, an empty date at either end and a range
    // across a year end are not: December 2025 to January 2026 is refused although its dates are
    // in order.
    const struct {
        Date from, to;
        bool valid;
    } ranges[] = {
        {kFrom, kTo, true},     {kFrom, kFrom, true},
        {kTo, kFrom, false},    {Date(), kTo, false},
        {kFrom, Date(), false}, {Date::fromYmd(2025, 12, 1), Date::fromYmd(2026, 1, 31), false}};
    for (const auto& r : ranges) EXPECT_EQ(r.valid, svRangeValid(r.from, r.to));
    // " SHOP TIME " shows that blanks around the category do not matter.
    for (const char* paid :
         {"REPAIR ORDER", " SHOP TIME ", "PARTS DEPARTMENT", "MAINTENANCE", "APPRAISAL TIME"})
        EXPECT_TRUE(svPaidCategory(paid)) << paid;
    // The empty and the unknown category are here too: what is not known as paid counts as unpaid.
    for (const char* unpaid : {"LUNCH BREAK", "BREAK", "VACATION", "ABSENT", "CASH INVOICE",
                               "MANAGEMENT", "OFFICE ADMINISTRATION", "", "OTHER"})
        EXPECT_FALSE(svPaidCategory(unpaid)) << unpaid;
}

TEST_F(SvReportTest, ASharedLineIsHalvedAndBothTechniciansAreCredited) {
    order("oe001h", "0000001", kFrom.addDays(5));
    labour("oe002h", "0000001", 1, "BRAKES", "T1", "T2", "3.00", "100.00", "40.00");
    part("oe003h", "0000001", 1, 1, "1", "10.00", "6.00");
    part("oe003h", "0000001", 1, 2, "1", "10.00", "6.00");
    part("oe003h", "0000001", 2, 3, "1", "99.00", "1.00");  // another line's part
    labour("oe002h", "0000001", 2, "ALIGN", "", "", "1.00", "50.00", "10.00");
    request_.code = "1";
    request_.option = SvOption::BillingHours;

    SvReportResult result = run();
    EXPECT_EQ("SV110", result.layout);
    // By technician: the blank technician first, then T1 and T2.
    EXPECT_EQ(
        (std::vector<Row>{
            {"0000001", "", dec("1"), dec("50"), dec("10"), dec("1"), dec("99"), dec("149")},
            {"0000001", "T1", dec("1.5"), dec("50"), dec("20"), dec("2"), dec("10"), dec("60")},
            {"0000001", "T2", dec("1.5"), dec("50"), dec("20"), dec("2"), dec("10"), dec("60")}}),
        rows());

    // Cost now comes from the technician's rate and the halved hours: 1.5 x 20.00 = 30.00 for T1
    // and 1.5 x 30.00 = 45.00 for T2. The line without a technician has no rate and costs 0.
    request_.technicianRate = true;
    run();
    const std::vector<Row> paid = rows();
    ASSERT_EQ(3u, paid.size());
    EXPECT_EQ(dec("0"), paid[0].cost);
    EXPECT_EQ(dec("30.00"), paid[1].cost);
    EXPECT_EQ(dec("45.00"), paid[2].cost);

    // Choosing T2 lists T1, the partner, too; the line without one is left out.
    request_.technicianRate = false;
    request_.technician = "T2";
    run();
    EXPECT_EQ(2u, rows().size());
    EXPECT_EQ("T1", rows()[0].tech);

    // The working-hours listing takes oe218 and no parts.
    request_.technician.clear();
    // With the choice of technician cleared, the blank row is first again, so T1 is row 1. Its 4.5
    // hours are half of the 9.00 in oe218, and without parts the total is the halved sale of 50.
    request_.option = SvOption::WorkingHours;
    EXPECT_EQ("SV111", run().layout);
    EXPECT_EQ(
        (Row{"0000001", "T1", dec("4.5"), dec("50"), dec("20"), dec("0"), dec("0"), dec("50")}),
        rows()[1]);
}

// The rows come by technician, not in the order the lines were written: order 0000003 has its T2
// line first but is listed under T1 first. Within T1, order 0000001 precedes 0000003 although it
// was closed eight days later.
TEST_F(SvReportTest, EachOrderOfTheListingHasItsOwnLinesAlone) {
    order("oe001h", "0000001", kFrom.addDays(9));
    order("oe001h", "0000002", kTo.addDays(1));  // after the range
    order("oe001h", "0000003", kFrom.addDays(1));
    order("oe001h", "0000005", kFrom.addDays(5));  // no line
    labour("oe002h", "0000001", 1, "BRAKES", "T1", "", "2.00", "100.00");
    labour("oe002h", "0000002", 1, "BRAKES", "T1", "", "7.00", "700.00");
    labour("oe002h", "0000003", 1, "OIL", "T2", "", "0.50", "30.00");
    labour("oe002h", "0000003", 2, "ALIGN", "T1", "", "1.00", "50.00");
    labour("oe002h", "0000004", 1, "OIL", "T2", "", "4.00", "400.00");  // no such order
    // Has the number of a listed order but another company. If lines were matched by number alone,
    // T2 would gain 3 hours and 90.00.
    labour("oe002h", "0000001", 2, "OIL", "T2", "", "3.00", "90.00", "0", "OTHER");
    part("oe003h", "0000001", 1, 1, "2", "10.00", "6.00");
    // Has the same line and part number as the part above. If parts were matched without the order
    // number, the quantity of 2 in order 0000001 would become 7.
    part("oe003h", "0000002", 1, 1, "5", "10.00", "6.00");
    request_.code = "1";
    request_.option = SvOption::BillingHours;
    run();
    EXPECT_EQ(
        (std::vector<Row>{
            {"0000001", "T1", dec("2"), dec("100"), dec("0"), dec("2"), dec("20"), dec("120")},
            {"0000003", "T1", dec("1"), dec("50"), dec("0"), dec("0"), dec("0"), dec("50")},
            {"0000003", "T2", dec("0.5"), dec("30"), dec("0"), dec("0"), dec("0"), dec("30")}}),
        rows());
}

TEST_F(SvReportTest, TheRegisterIsTheCompanysClosedOrdersOfTheRangeByOpenedDate) {
    // Opened on 28 February and closed on 2 March, so its place in the register shows that the
    // range applies to the closing date. The 5 in oe143 is a percentage: 100.00 gives 5.00 tax and
    // a total of 105.00. The name in oe107 replaces the personal name and loses its blanks.
    order("oe001h", "0000003", kFrom.addDays(1),
          {{"oe150", num("100.00")}, {"oe143", num("5")}, {"oe107", text(" ACME ")}});
    // Written before 0000001 with the same dates, yet expected after it: for equal opening dates
    // the number decides.
    order("oe001h", "0000002", kFrom.addDays(9), {{"oe150", num("10.00")}});
    order("oe001h", "0000001", kFrom.addDays(9), {{"oe150", num("10.00")}, {"oe105", text("B.")}});
    order("oe001h", "0000004", kTo.addDays(1));                      // after the range
    order("oe001h", "0000005", kFrom.addDays(3), {}, " ");           // not closed with payment
    order("oe001h", "0000006", kFrom.addDays(3), {}, "H", "OTHER");  // another company
    order("oe001", "0000007", kFrom.addDays(3), {}, " ");            // not updated yet
    // Appears in neither run. The first reads the history table, and the second takes only current
    // orders that do not yet have the status "H".
    order("oe001", "0000008", kFrom.addDays(3), {}, "H");
    request_.code = "2";
    request_.option = SvOption::Summary;

    SvReportResult result = run();
    EXPECT_EQ("SV100", result.layout);
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000001", "0000002"}), numbers());
    db::Cursor& d = session_->cursor("detail1");
    d.goTop();
    EXPECT_EQ("ACME", d.text("cname"));
    EXPECT_EQ(dec("100.00"), d.decimal("amount"));
    EXPECT_EQ(dec("5.00"), d.decimal("gst_tax"));
    EXPECT_EQ(dec("105.00"), d.decimal("totalamt"));
    d.skip();
    EXPECT_EQ("ANN B. LEE", d.text("cname"));
    db::Cursor& h = session_->cursor("header1");
    h.goTop();
    EXPECT_EQ("Summary List of Service Visits", h.text("rpt100"));
    EXPECT_EQ("From: 03/01/2026  To: 03/31/2026", h.text("rpt103"));

    // Switches the source from history to the current table, where 0000007 with its blank status
    // is the only order that qualifies.
    request_.nonUpdated = true;
    run();
    EXPECT_EQ((std::vector<std::string>{"0000007"}), numbers());
}

TEST_F(SvReportTest, AnEarlierYearReadsItsArchiveOrElseTheHistory) {
    request_.from = Date::fromYmd(2025, 3, 1);
    request_.to = Date::fromYmd(2025, 3, 31);
    request_.code = "2";
    request_.option = SvOption::Summary;
    // There is no archive for 2025 yet, so the first run finds this order in the history.
    order("oe001h", "0000001", Date::fromYmd(2025, 3, 5));
    run();
    EXPECT_EQ((std::vector<std::string>{"0000001"}), numbers());
    const std::optional<ArchiveYear> year = ArchiveYear::of(2025, kYear);
    // The archive tables have to exist before the order below can be written into them. From here
    // on the report reads the archive alone, and 0000001 drops out although it is still in the
    // history.
    ensureArchiveSet(*session_, *year);
    order(Generation::archive(*year).table(RoTable::Header), "0000002", Date::fromYmd(2025, 3, 6));
    run();
    EXPECT_EQ((std::vector<std::string>{"0000002"}), numbers());
}

// For T1 the credit is taken off: 2.00 - 0.50 hours and 40.00 - 10.00 cost. Payroll is the posted
// value plus expenses, 30.00 + 15.00 = 45.00; the clocked value of 180.00 is shown but not added.
TEST_F(SvReportTest, PayrollSummaryNetsCreditsAndAddsPaidClockAndExpenses) {
    order("oe001h", "0000001", kFrom.addDays(5));
    labour("oe002h", "0000001", 1, "BRAKES", "T1", "", "2.00", "100.00", "40.00");
    order("oe001h", "0000002", kFrom.addDays(6), {{"oe146", text("CR")}});
    labour("oe002h", "0000002", 1, "BRAKES", "T1", "", "0.50", "25.00", "10.00");
    order("oe001h", "0000003", kFrom.addDays(7));
    // One hour at T2's rate would be 30.00, but the expected payroll is 12.00, so the posted value
    // is the line's cost and not hours times rate.
    labour("oe002h", "0000003", 1, "OIL", "T2", "", "1.00", "30.00", "12.00");
    // Writes the same hours to tm105 and tm112, which is why the clocked and the approved hours
    // both come to 9.00.
    const auto punch = [&](const char* id, Date d, const char* hours, const char* category) {
        put("tm001", {{"tm100", text(kCompany)},
                      {"tm101", text(id)},
                      {"tm102", Value::date(d)},
                      {"tm105", num(hours)},
                      {"tm112", num(hours)},
                      {"tm106", text(category)}});
    };
    // Of T1's punches, only the 8.00 of repair order and the 1.00 of shop time count: 9.00 hours,
    // worth 180.00 at 20.00. Lunch and vacation are unpaid.
    punch("P1", kFrom.addDays(5), "8.00", "REPAIR ORDER");
    punch("P1", kFrom.addDays(5), "0.50", "LUNCH BREAK");
    punch("P1", kFrom.addDays(6), "8.00", "VACATION");
    punch("P1", kFrom.addDays(6), "1.00", "SHOP TIME");
    punch("P1", kTo.addDays(1), "8.00", "REPAIR ORDER");  // after the range
    put("sp008", {{"sp800", text(kCompany)},
                  {"sp801", text("T1")},
                  {"sp802", Value::date(kFrom.addDays(2))},
                  {"sp803", num("15.00")}});
    // Dated two days after the range, so its 99.00 must not show in the expense of 15.00.
    put("sp008", {{"sp800", text(kCompany)},
                  {"sp801", text("T1")},
                  {"sp802", Value::date(kTo.addDays(2))},
                  {"sp803", num("99.00")}});
    request_.code = "1B";
    request_.option = SvOption::BillingHours;

    const SvReportResult result = run();
    EXPECT_EQ("SV113", result.layout);
    // The summary has a cursor of its own, so rows and numbers, which read detail1, do not apply
    // to it.
    EXPECT_EQ("detail1X", result.cursor);
    db::Cursor& x = session_->cursor("detail1X");
    x.goTop();
    EXPECT_EQ("T1", x.text("l1tech"));
    EXPECT_EQ("ALICE", x.text("l1techname"));
    EXPECT_EQ(dec("9.00"), x.decimal("l1clockedhrs"));
    EXPECT_EQ(dec("180.00"), x.decimal("l1clockedvalue"));
    EXPECT_EQ(dec("9.00"), x.decimal("l1approvedhrs"));
    EXPECT_EQ(dec("1.50"), x.decimal("l1postedhrs"));     // 2.00 - 0.50
    EXPECT_EQ(dec("30.00"), x.decimal("l1postedvalue"));  // 40.00 - 10.00
    EXPECT_EQ(dec("15.00"), x.decimal("l1expense"));
    EXPECT_EQ(dec("45.00"), x.decimal("l1payroll"));
    x.skip();
    EXPECT_EQ("T2", x.text("l1tech"));
    EXPECT_EQ(dec("12.00"), x.decimal("l1payroll"));

    // The detail report keeps the credit as an order of its own instead of netting it, so all
    // three numbers are listed, T1's two before T2's.
    request_.code = "1A";
    EXPECT_EQ("SV112", run().layout);
    EXPECT_EQ((std::vector<std::string>{"0000001", "0000002", "0000003"}), numbers());
}

}  // namespace
}  // namespace torq::service
