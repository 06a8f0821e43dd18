// The sales and other revenue listing over the trial balance example's
// journal: the classed income lines it takes, the large tax-collected lines
// that correct line 103, the override's lists and the order and cursors.
#include "glreports/sales_listing.h"

#include <gtest/gtest.h>

#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

using ledger::testing::kSales;

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

constexpr const char* kSalesClass = "NON-TAXABLE SALES ACCOUNT";
constexpr const char* kExemptClass = "NON-TAXABLE EXEMPT SALES";

// One company with two classed income accounts, one income account without a class and one tax
// account, plus a line of another company. The amounts all differ, so a wrong line in a listing
// shows at once which rule let it in.
class SalesListingTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        sampleLines();  // 4000: -200.00 on 5 MAR in period 3, batch "   103"
        // The text in gl1e1 is what makes an income account part of the listing; 4200 below gets
        // none and its 75.00 must stay out.
        setAccountField(kCompany, kSales, "gl1e1", Value::character(kSalesClass));
        line(kSales, 2, "-150.00", day(2024, 2, 12), "   201", "FEB SALE");
        addAccountAt("LOC1", kCompany, "4100", "INCOME", "EXEMPT SALES");
        setAccountField(kCompany, "4100", "gl1e1", Value::character(kExemptClass));
        line("4100", 3, "-40.00", day(2024, 3, 20), "   301", "EXEMPT SALE");
        addAccountAt("LOC1", kCompany, "4200", "INCOME", "OTHER INCOME");  // no class
        line("4200", 3, "-75.00", day(2024, 3, 21), "   302", "UNCLASSED");
        addAccountAt("LOC1", kCompany, "2300", "CURRENT LIABILITIES", "GST PAYABLE");
        setIntegrationAccount(kCompany, "gl506", "2300");
        setIntegrationAccount(kCompany, "gl5a5", "");
        // Same account number and period as a listed sale but another company: -999.00 would turn
        // up in the listings if the company were not tested.
        Line other;
        other.company = kOtherCompany;
        other.account = kSales;
        other.period = 3;
        other.amount = "-999.00";
        other.date = day(2024, 3, 6);
        addLine(other);
    }
    // The company is not set here, so the line takes the default of Line. The type matters just to
    // the test of the closing line, which passes its own.
    void line(const std::string& account, int period, const char* amount, Date date,
              const std::string& batch, const std::string& description = "LINE",
              const std::string& type = "J/E") {
        Line l;
        l.account = account;
        l.period = period;
        l.amount = amount;
        l.date = date;
        l.batch = batch;
        l.description = description;
        l.type = type;
        addLine(l);
    }
    // The defaults take periods 1 to 3 with matching dates, so period and date agree unless a test
    // sets them apart. The two nline amounts are the return's figures that the listing carries on
    // into xline101 and xline103.
    SalesRequest request(int from = 1, int to = 3, Date first = day(2024, 1, 1),
                         Date last = day(2024, 3, 31)) const {
        SalesRequest r;
        r.from = from;
        r.to = to;
        r.asOf1 = first;
        r.asOf2 = last;
        r.nline101 = Decimal::parse("350.00");
        r.nline103 = Decimal::parse("17.50");
        r.company = kCompany;
        r.dealerName = "LAKESIDE MOTORS";
        return r;
    }
    // "account period date amount" of each listed line.
    static std::vector<std::string> lines(const SalesListing& l) {
        std::vector<std::string> out;
        for (const SalesLine& s : l.lines)
            out.push_back(s.code + " " + std::to_string(s.period) + " " + s.date.toDtos() + " " +
                          s.amount.toString(2));
        return out;
    }
    SalesListing run(const SalesRequest& r) { return computeSalesListing(*session_, r); }
};

TEST_F(SalesListingTest, ListsTheClassedIncomeLinesByClassAccountAndDate) {
    // The class sorts before the account: the exempt class comes ahead of the sales class in the
    // alphabet, so 4100 precedes 4000. Within 4000 the date decides.
    const SalesListing l = run(request());
    EXPECT_EQ((std::vector<std::string>{"4100 3 20240320 -40.00", "4000 2 20240212 -150.00",
                                        "4000 3 20240305 -200.00"}),
              lines(l));
    EXPECT_EQ(kExemptClass, l.lines[0].taxClass);
    EXPECT_EQ("EXEMPT SALE", utf8::trimmed(l.lines[0].description));
    EXPECT_EQ("350.00", l.xline101.toString(2));
    EXPECT_EQ("17.50", l.xline103.toString(2));
}

TEST_F(SalesListingTest, AChartOfThousandsOfIncomeAccountsListsEachOnesLines) {
    // More classed income accounts than one condition of a query takes on
    // either backend: every one's lines are read, in account order.
    {
        // The 2500 accounts are appended in one transaction, and the cursor is closed and the
        // transaction committed before any line is posted or listed.
        db::Session::Transaction unit(*session_);
        db::Cursor& c = session_->use("gl001", "many_income");
        // Adding 10000 gives every number five digits after the 7, from 710000 to 712499, so the
        // order as text is also the order as numbers.
        for (int n = 0; n < 2500; ++n)
            c.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("7" + std::to_string(10000 + n))},
                      {"gl102", Value::character("SALES " + std::to_string(n))},
                      {"gl103", Value::character("INCOME")},
                      {"gl1e1", Value::character(kSalesClass)}});
        session_->close("many_income");
        unit.commit();
    }
    // The three lines sit on the first, a middle and the last of the new accounts. If the accounts
    // are read in portions, a portion lost at either end or in between would cost one of them.
    line("710000", 1, "-1.00", day(2024, 1, 5), "   601", "FIRST");
    line("711250", 2, "-2.00", day(2024, 2, 5), "   602", "MIDDLE");
    line("712499", 3, "-3.00", day(2024, 3, 5), "   603", "LAST");
    EXPECT_EQ((std::vector<std::string>{"4100 3 20240320 -40.00", "4000 2 20240212 -150.00",
                                        "4000 3 20240305 -200.00", "710000 1 20240105 -1.00",
                                        "711250 2 20240205 -2.00", "712499 3 20240305 -3.00"}),
              lines(run(request())));
}

TEST_F(SalesListingTest, TheSelectionRules) {
    // The closing line of period 12 and lines out of the range or dates.
    line(kSales, 12, "350.00", day(2024, 12, 31), "AUTO", "YEAR-END PROCEDURE", "***");
    // An ordinary sale in the closing line's period. It must be listed, which shows that period 12
    // is read and that just the closing line is left out.
    line(kSales, 12, "-10.00", day(2024, 12, 30), "   401", "DEC SALE");
    // Period 3 but dated in April, so the period takes it and the date test drops it. It appears
    // only where the dates are not tested.
    line(kSales, 3, "-5.00", day(2024, 4, 2), "   402", "DATED AFTER");
    struct Case {
        const char* name;
        SalesRequest request;
        std::vector<std::string> expected;
    };
    // The third case leaves the first date blank and gives 10 March as the last. One blank date is
    // enough to turn the date test off, so the lines of 20 March and 2 April are listed too.
    const Case cases[] = {
        {"period 2 alone", request(2, 2), {"4000 2 20240212 -150.00"}},
        {"the dates cut what the periods take",
         request(1, 3, day(2024, 3, 1), day(2024, 3, 10)),
         {"4000 3 20240305 -200.00"}},
        {"no dates: the periods alone",
         request(3, 3, Date(), day(2024, 3, 10)),
         {"4100 3 20240320 -40.00", "4000 3 20240305 -200.00", "4000 3 20240402 -5.00"}},
        {"the closing line is never listed",
         request(12, 12, day(2024, 12, 1), day(2024, 12, 31)),
         {"4000 12 20241230 -10.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, lines(run(c.request)));
    }
    // The future year lists nothing and keeps the return's lines.
    SalesRequest future = request();
    // The current year's journal must not stand in for the future year, yet the return's figures
    // still have to reach the header.
    future.year = FiscalYear::Future;
    const SalesListing none = run(future);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ("17.50", none.xline103.toString(2));
}

TEST_F(SalesListingTest, LargeTaxCollectedLinesCorrectLine103) {
    line("2300", 3, "120000.00", day(2024, 3, 15), "   501", "REMITTANCE");
    line("2300", 3, "99000.00", day(2024, 3, 16), "   502", "REMITTANCE");
    line("2300", 3, "100000.00", day(2024, 3, 17), "   503", "EXACTLY");
    line("2300", 2, "250000.00", day(2024, 4, 17), "   504", "DATED AFTER");
    // Only the 120000.00 is added to 17.50. The 99000.00 is too small, exactly 100000.00 is not
    // above the limit, and the 250000.00 is dated after the last day although its period 2 is in
    // the range.
    EXPECT_EQ("120017.50", run(request()).xline103.toString(2));
    // The second payable account counts too, and a credit lowers the line.
    addAccountAt("LOC1", kCompany, "2310", "CURRENT LIABILITIES", "HST PAYABLE");
    setIntegrationAccount(kCompany, "gl5a5", "2310");
    line("2310", 1, "-300000.00", day(2024, 1, 9), "   505", "CORRECTION");
    // The limit is held against the size without the sign, so -300000.00 counts: 120017.50 -
    // 300000.00 = -179982.50.
    EXPECT_EQ("-179982.50", run(request()).xline103.toString(2));
    // Without tax accounts nothing corrects it.
    setIntegrationAccount(kCompany, "gl506", "");
    setIntegrationAccount(kCompany, "gl5a5", "");
    EXPECT_EQ("17.50", run(request()).xline103.toString(2));
    // A tax account is not listed unless it is a classed income account.
    EXPECT_EQ(3u, run(request()).lines.size());
}

TEST_F(SalesListingTest, TheOverrideListsMoveTheDealsLines) {
    // Batch "   103" (5 MAR, period 3) overridden to period 5; batch "   301"
    // (20 MAR) given the date 25 MAR.
    addDeal(kCompany, "C1", day(2024, 3, 5), "   103", Date(), 5);
    addDeal(kCompany, "C2", day(2024, 3, 20), "   301", day(2024, 3, 25), 0, "VIN2");
    // The calendar is an optional result and is dereferenced below, so the test stops here if the
    // company has none.
    const auto calendar = shell::FiscalCalendar::ofCompany(*session_);
    ASSERT_TRUE(calendar);
    // An override is prepared for one period. The one for period 3 takes the first deal's batch
    // away, the one for period 5 further down brings it in.
    const PostingOverride three =
        prepareOverride(*session_, *calendar, FiscalYear::Current, 3, kCompany);
    SalesRequest r = request(3, 3);
    // The request holds a pointer and no copy, so the prepared override has to live as long as the
    // request is run.
    r.postingOverride = &three;
    // The deducted batch is gone; the dated one shows the override date.
    EXPECT_EQ((std::vector<std::string>{"4100 3 20240325 -40.00"}), lines(run(r)));
    // Its own date still decides the date test.
    r.asOf2 = day(2024, 3, 22);
    // The line's own 20 March lies within the range ending on 22 March; the 25 March it is shown
    // with would not.
    EXPECT_EQ((std::vector<std::string>{"4100 3 20240325 -40.00"}), lines(run(r)));
    r.asOf1 = day(2024, 3, 21);
    r.asOf2 = day(2024, 3, 31);
    // Now the range starts on 21 March. The shown date would fit, but the line's own date of 20
    // March is too early.
    EXPECT_TRUE(lines(run(r)).empty());
    // Period 5 gains the deal's batch with its posting date.
    const PostingOverride five =
        prepareOverride(*session_, *calendar, FiscalYear::Current, 5, kCompany);
    // Both dates are blank because the line moved into period 5 is still dated 5 March; here the
    // period alone selects.
    SalesRequest f = request(5, 5, Date(), Date());
    f.postingOverride = &five;
    // The line is listed with the override's period 5 in place of its posted 3, but keeps its
    // date, as the deal gave no other one.
    EXPECT_EQ((std::vector<std::string>{"4000 5 20240305 -200.00"}), lines(run(f)));
}

TEST_F(SalesListingTest, TheCursorsCarryTheHeaderAndTheLines) {
    const SalesRequest r = request();
    // The cursors are filled from a finished listing; the request is passed along for the header's
    // dates.
    fillSalesCursors(*session_, r, run(r));
    db::Cursor& h = session_->cursor("header1x");
    // Trimmed on the right only, so that the leading blank of the title is checked as well.
    EXPECT_EQ(" SALES AND OTHER REVENUE", std::string(utf8::trimRight(h.text("rpt100"))));
    EXPECT_EQ("Between 01/01/2024 AND 03/31/2024", utf8::trimmed(h.text("rpt103")));
    EXPECT_EQ("350.00", h.decimal("xline101").toString(2));
    EXPECT_EQ("17.50", h.decimal("xline103").toString(2));
    db::Cursor& d = session_->cursor(kSalesRows);
    EXPECT_EQ(3, d.recordCount());
    // Read without moving the cursor first: filling has to leave it on the first row, which is the
    // exempt line by the order of the listing.
    EXPECT_EQ("4100", utf8::trimmed(d.text("gl101")));
    EXPECT_EQ(kExemptClass, utf8::trimmed(d.text("xclass")));
    EXPECT_EQ("-40.00", d.decimal("gl307").toString(2));
    closeSalesCursors(*session_);
    EXPECT_FALSE(session_->isOpen(kSalesRows));
}

}  // namespace
}  // namespace torq::glreports::testing
