// The gross reports' rows over a company of a dozen deals with their
// companion rows and two vehicles: which deals each report type, listing,
// payment method, person, report user, model code and filter takes and in
// which order; the texts, people, sort values and status columns each row
// carries; the deal columns' deviations; the figures of the finance deal;
// the two copies beside `results`; the stop asked for by the progress.
#include "customers/cu200a.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customers/tests/support/customer_company.h"
#include "framework/run_progress.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

const Date kFrom = Date::fromYmd(2026, 4, 1);
const Date kTo = Date::fromYmd(2026, 4, 30);

Value day(int month, int d) {
    return Value::date(Date::fromYmd(2026, month, d));
}
Value yes() {
    return Value::logical(true);
}

class GrossReportTest : public ::testing::Test {
  protected:
    GrossReportTest() {
        company.add("de001", {{"de100", text(kCompany)}, {"de1l7", yes()}});
        company.add(
            "sp001",
            {{"sp100", text(kCompany)}, {"sp101", text("MG")}, {"sp102", text("MARY GRANT")}});
        for (const auto& [code, name] :
             {std::pair<const char*, const char*>{"AL", "ALICE ADAMS"}, {"BO", "BOB BROWN"}})
            company.add("sp002",
                        {{"sp200", text(kCompany)}, {"sp201", text(code)}, {"sp202", text(name)}});
        // The finance deal whose figures are worked by hand, on a sold
        // vehicle with two cost lines.
        deal("S-0000001", "1HGCM82633A000001", "FINANCE", day(4, 20),
             {{"cu1k4", yes()},
              {"cu188", yes()},
              {"cu171", text("AL")},
              {"cu169", text("MG")},
              {"cu104", text("ADAMS")},
              {"cu102", text("ANN")},
              {"cu147", text("SEDAN")},
              {"cu146", text("HONDA")},
              {"cu145", number(2026)},
              {"cu150", text("NEW")},
              {"cu179", text("NEW")},
              {"cu178", text("RT")},
              {"cu1k3", text("SOLD1")},
              {"cu190", money("30000.00")},
              {"cu1a4", money("25000.00")},
              {"cu1d0", money("5000.00")},
              {"cu181", money("4000.00")},
              {"cu1c8", money("2000.00")},
              {"cu1m6", money("600.00")},
              {"cu1g1", money("400.00")},
              {"cu1a6", money("525.00")},
              {"cu1m3", money("1000.00")},
              {"cu1m7", money("100.00")},
              {"cu1g7", money("60.00")},
              {"cu177", text(std::string(11, 'x'))}});
        company.add("cu002", {{"cu200", text(kCompany)},
                              {"cu201", text("S-0000001")},
                              {"cu205", money("100.00")},
                              {"cu2n0", money("10.000")},
                              {"cu2m0", yes()},
                              {"cu2n6", money("50.00")},
                              {"cu2o1", money("10.00")}});
        company.add("cu003", {{"cu300", text(kCompany)},
                              {"cu301", text("S-0000001")},
                              {"cu355", money("500.00")},
                              {"cu3n4", text("HONDA MOTOR")}});
        company.add("ve001h", {{"ve100", text("SOLD1")},
                               {"ve107", text("1HGCM82633A000001")},
                               {"ve109", text("2026 SEDAN LX")},
                               {"ve121", text("LOT1")}});
        company.add("ve003", {{"ve300", text("SOLD1")}, {"ve305", money("300.00")}});
        company.add("ve003", {{"ve300", text("SOLD1")}, {"ve305", money("150.00")}});

        deal("S-0000002", "2HGCM82633A000002", "CASH", day(4, 5),
             {{"cu1k4", yes()},
              {"cu171", text("AL")},
              {"cu172", text("BO")},
              {"cu169", text("MG")},
              {"cu105", text("ACME LTD")},
              {"cu104", text("ZED")},
              {"cu147", text("COUPE")},
              {"cu179", text("USED")},
              {"cu190", money("10000.00")}});
        deal("S-0000003", "3HGCM82633A000003", "LEASE", day(4, 12),
             {{"cu1k4", yes()},
              {"cu188", yes()},
              {"cu144", yes()},
              {"cu171", text("BO")},
              {"cu104", text("CARR")},
              {"cu150", text("USED")},
              {"cu1l8", text("FIRST BANK")}});
        // Pending, on a stock vehicle found by its pending VIN.
        deal("S-0000004", "S-0000004", "CASH", day(4, 25),
             {{"cu1i5", text("PENDINGVIN0000001")}, {"cu171", text("AL")}, {"cu104", text("DOE")}});
        company.add("ve001", {{"ve100", text("STK1")},
                              {"ve107", text("PENDINGVIN0000001")},
                              {"ve109", text("IN STOCK")},
                              {"ve121", text("LOT2")}});
        company.add("ve002", {{"ve200", text("STK1")}, {"ve205", money("40.00")}});
        // Pending, delivered outside the period.
        deal("S-0000005", "5HGCM82633A000005", "CASH", day(3, 2),
             {{"cu1i5", text("PENDINGVIN0000005")}, {"cu171", text("BO")}, {"cu104", text("EVE")}});
        // A service customer's record.
        deal("V-0000006", "6HGCM82633A000006", "CASH", day(4, 6),
             {{"cu1k4", yes()}, {"cu104", text("FOX")}});
        // No payment method.
        deal("S-0000007", "7HGCM82633A000007", "", day(4, 7),
             {{"cu1k4", yes()}, {"cu104", text("GRAY")}});
        // No first salesperson.
        deal("S-0000008", "8HGCM82633A000008", "WHOLESALE", day(4, 8),
             {{"cu1k4", yes()},
              {"cu172", text("BO")},
              {"cu169", text("MG")},
              {"cu104", text("HALL")}});
        // Delivered, not sold.
        deal("S-0000009", "9HGCM82633A000009", "DEALER TRADE", day(4, 9),
             {{"cu188", yes()}, {"cu171", text("BO")}, {"cu104", text("IVES")}});
        // A salesperson not on file, and a further vehicle's model.
        deal("S-0000010", "AHGCM82633A000010", "FINANCE", day(4, 10),
             {{"cu1k4", yes()},
              {"cu171", text("ZZ")},
              {"cu104", text("JONES")},
              {"cu147", text("VAN")}});
        company.add(
            "cu002",
            {{"cu200", text(kCompany)}, {"cu201", text("S-0000010")}, {"cu229", text("TRUCK")}});
        // Delivered after the period.
        deal("S-0000011", "BHGCM82633A000011", "CASH", day(5, 1),
             {{"cu1k4", yes()}, {"cu104", text("KING")}});
        // Another company's deal.
        company.customer("S-0000012", "CHGCM82633A000012",
                         {{"cu191", text("CASH")}, {"cu160", day(4, 15)}, {"cu1k4", yes()}},
                         kOtherCompany);
        params.from = kFrom;
        params.to = kTo;
        params.reportType = 1;
        params.sort = " ";
        firm.company = kCompany;
        firm.dealerName = "MAPLE MOTORS";
        firm.address = "1 MAIN ST";
        firm.dealerType = "NV";
        firm.userId = "CLERK";
        firm.today = Date::fromYmd(2026, 5, 10);
    }
    ~GrossReportTest() override { close_gross_report(company.session()); }

    void deal(const std::string& number, const std::string& vin, const char* method,
              Value delivered, db::FieldValues more) {
        more.push_back({"cu191", text(method)});
        more.push_back({"cu160", delivered});
        company.customer(number, vin, more);
    }

    // The customer numbers of `results` in order.
    std::vector<std::string> listed(const SalesReportParameters& p) {
        last = cu200a(company.session(), p, firm);
        std::vector<std::string> out;
        db::Cursor& r = company.session().cursor(kGrossResults);
        for (r.goTop(); !r.eof(); r.skip()) out.push_back(r.text("cu1d9"));
        return out;
    }
    // The row of `results` for a customer number.
    db::Cursor& row(const std::string& number) {
        db::Cursor& r = company.session().cursor(kGrossResults);
        for (r.goTop(); !r.eof(); r.skip())
            if (r.text("cu1d9") == number) return r;
        ADD_FAILURE() << number << " not listed";
        return r;
    }

    CustomerCompany company;
    SalesReportParameters params;
    SalesReportCompany firm;
    GrossReportResult last;
};

using Numbers = std::vector<std::string>;

TEST_F(GrossReportTest, EachSelectionTakesItsDealsInItsOrder) {
    struct Case {
        const char* what;
        std::function<void(SalesReportParameters&)> change;
        Numbers expected;
    };
    const std::vector<Case> cases = {
        {"type 1: the sold deals by date, name and model",
         {},
         {"S-0000002", "S-0000008", "S-0000010", "S-0000003", "S-0000001"}},
        {"type 2: the same order",
         [](auto& p) { p.reportType = 2; },
         {"S-0000002", "S-0000008", "S-0000010", "S-0000003", "S-0000001"}},
        {"type 1 by sales manager",
         [](auto& p) { p.sort = "SALES MANAGER"; },
         {"S-0000010", "S-0000003", "S-0000002", "S-0000008", "S-0000001"}},
        {"type 0 by salesperson, pending deals on request",
         [](auto& p) {
             p.reportType = 0;
             p.includePending = true;
         },
         {"S-0000008", "S-0000002", "S-0000001", "S-0000004", "S-0000003", "S-0000010"}},
        {"type 0 without the pending deals",
         [](auto& p) { p.reportType = 0; },
         {"S-0000008", "S-0000002", "S-0000001", "S-0000003", "S-0000010"}},
        {"type 7 never takes a pending deal",
         [](auto& p) {
             p.reportType = 7;
             p.includePending = true;
         },
         {"S-0000002", "S-0000008", "S-0000010", "S-0000003", "S-0000001"}},
        {"type 5: delivered",
         [](auto& p) { p.reportType = 5; },
         {"S-0000009", "S-0000003", "S-0000001"}},
        {"type 6: updated", [](auto& p) { p.reportType = 6; }, {"S-0000003"}},
        {"type 9: pending, sold, delivered or updated",
         [](auto& p) { p.reportType = 9; },
         {"S-0000002", "S-0000008", "S-0000009", "S-0000010", "S-0000003", "S-0000001",
          "S-0000004"}},
        {"type 3 by manager with the pending deals",
         [](auto& p) {
             p.reportType = 3;
             p.includePending = true;
         },
         {"S-0000010", "S-0000003", "S-0000004", "S-0000002", "S-0000008", "S-0000001"}},
        {"type 4 by department",
         [](auto& p) { p.reportType = 4; },
         {"S-0000002", "S-0000008", "S-0000010", "S-0000001", "S-0000003"}},
        {"the G/L updated listing: every prefix, pending whatever its date, the updated left out",
         [](auto& p) { p.glUpdatedListing = true; },
         {"S-0000002", "S-0000001", "S-0000004", "S-0000005", "V-0000006", "S-0000008",
          "S-0000010"}},
        {"the customer address listing by name",
         [](auto& p) { p.addressListing = true; },
         {"S-0000002", "S-0000001", "S-0000003", "S-0000008", "S-0000010"}},
        {"gross by payment method by method and stock number",
         [](auto& p) { p.byPaymentMethod = true; },
         {"S-0000002", "S-0000001", "S-0000010", "S-0000003", "S-0000008"}},
        {"no cash deals",
         [](auto& p) { p.cash = false; },
         {"S-0000008", "S-0000010", "S-0000003", "S-0000001"}},
        {"the salesperson BO, first or second",
         [](auto& p) { p.salesperson = "BO"; },
         {"S-0000002", "S-0000008", "S-0000003"}},
        {"the manager MG",
         [](auto& p) { p.salesManager = "MG"; },
         {"S-0000002", "S-0000008", "S-0000001"}},
        {"the manager MG or the salesperson BO",
         [](auto& p) {
             p.salesManager = "MG";
             p.salesperson = "BO";
         },
         {"S-0000002", "S-0000008", "S-0000003", "S-0000001"}},
        {"a restricted user without links sees the deals without a salesperson",
         [](auto& p) { p.reportUser = 1; },
         {"S-0000008"}},
        {"a restricted user's chosen salesperson counts instead",
         [](auto& p) {
             p.reportUser = 1;
             p.salesperson = "AL";
         },
         {"S-0000002", "S-0000001"}},
        {"a model code on the record", [](auto& p) { p.modelCode = "SEDAN"; }, {"S-0000001"}},
        {"a model code of a further vehicle",
         [](auto& p) { p.modelCode = "TRUCK"; },
         {"S-0000010"}},
        {"a department and a bank",
         [](auto& p) {
             p.salesDepartment = "USED";
             p.bank = "FIRST BANK";
         },
         {"S-0000003"}},
        {"a customer type", [](auto& p) { p.customerType = "RT"; }, {"S-0000001"}},
        {"a vehicle type", [](auto& p) { p.vehicleType = "USED"; }, {"S-0000002"}},
        {"an end before the start", [](auto& p) { p.to = kFrom.addDays(-1); }, {}},
        {"a type outside the table", [](auto& p) { p.reportType = 12; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalesReportParameters p = params;
        if (c.change) c.change(p);
        EXPECT_EQ(c.expected, listed(p));
        EXPECT_EQ(c.expected.empty(), last.layouts.empty());
        close_gross_report(company.session());
    }
}

TEST_F(GrossReportTest, ARestrictedUserWithLinksSeesHisSalespeoplesDeals) {
    company.add("sa001",
                {{"sa100", text(kCompany)}, {"sa101", text("CLERK")}, {"sa102", text("BO")}});
    params.reportUser = 1;
    EXPECT_EQ((Numbers{"S-0000002", "S-0000008", "S-0000003"}), listed(params));
}

TEST_F(GrossReportTest, EachRowCarriesItsTextsPeopleAndFigures) {
    params.salesDepartment = "NEW";
    params.bank = " ";
    listed(params);
    ASSERT_EQ(1, last.rows);
    db::Cursor& r = row("S-0000001");
    EXPECT_EQ("MAPLE MOTORS", r.text("rpt101"));
    EXPECT_EQ("1 MAIN ST", r.text("rpt102"));
    EXPECT_EQ("SALES DEPARTMENT: NEW  (SOLD VEHICLES)", r.text("rpt103"));
    EXPECT_EQ("From 04/01/2026 To 04/30/2026 , Customer Type: All , Vehicle Type: All",
              r.text("period"));
    // Type 1 without a person sort or salesperson: the people are blank.
    for (const char* f : {"sp101", "sp102", "sp201", "sp202", "sp201alt", "sp202alt"})
        EXPECT_EQ("", r.text(f)) << f;
    EXPECT_EQ("ADAMS, ANN", r.text("custname"));
    EXPECT_EQ("YES", r.text("yn_sold"));
    EXPECT_EQ("YES", r.text("yn_delivered"));
    EXPECT_EQ("", r.text("yn_updated"));
    // The figures of the finance deal.
    const std::pair<const char*, const char*> figures[] = {
        {"acv_tradein", "4000.00"}, {"ro_cost", "550.00"},          {"ro_qty", "2"},
        {"freight", "1800.00"},     {"total_cost", "25550.00"},     {"fees", "2000.00"},
        {"sale_price", "30000.00"}, {"finance_amount", "27750.00"}, {"gross", "5330.00"},
        {"profit", "4230.00"},      {"commission_pct", "9.8"},      {"dealer_reserve", "500.00"}};
    for (const auto& [f, v] : figures) EXPECT_EQ(Decimal::parse(v), r.decimal(f)) << f;
    EXPECT_EQ("2026 SEDAN LX", r.text("description"));
    EXPECT_EQ("LOT1", r.text("lot_no"));
    // The deal columns' deviations: the excluded product shows 0, the other
    // product's price and cost take cu002's in, the short note is whole.
    EXPECT_EQ(Decimal::parse("0"), r.decimal("cu1m3"));
    EXPECT_EQ(Decimal::parse("150.00"), r.decimal("cu1m7"));
    EXPECT_EQ(Decimal::parse("70.00"), r.decimal("cu1g7"));
    EXPECT_EQ(Decimal::parse("50.00"), r.decimal("cu2n6"));
    EXPECT_EQ(std::string(11, 'x'), r.text("cu177"));
    EXPECT_EQ(kGrossColumns, r.fieldCount());
}

TEST_F(GrossReportTest, TheSubtitleNamesTheDepartmentThenTheBank) {
    params.salesDepartment = "USED";
    params.bank = "FIRST BANK";
    params.customerType = " ";
    params.vehicleType = " ";
    listed(params);
    EXPECT_EQ("SALES DEPARTMENT: USED  BANK: FIRST BANK  (SOLD VEHICLES)",
              row("S-0000003").text("rpt103"));
    EXPECT_EQ("From 04/01/2026 To 04/30/2026 , Customer Type: All , Vehicle Type: All",
              row("S-0000003").text("period"));
    close_gross_report(company.session());
    params.reportType = 2;
    params.salesDepartment = " ";
    params.bank = " ";
    params.vehicleType = "USED";
    listed(params);
    EXPECT_EQ("", row("S-0000002").text("rpt103"));
    EXPECT_EQ("From 04/01/2026 To 04/30/2026 , Customer Type: All , Vehicle Type: USED",
              row("S-0000002").text("period"));
}

TEST_F(GrossReportTest, PeopleFollowTheSortAndTheChosenSalesperson) {
    params.sort = "SALESPERSON";
    listed(params);
    // The first salesperson groups the deal; without one, the second.
    EXPECT_EQ("AL", row("S-0000002").text("sp101"));
    EXPECT_EQ("ALICE ADAMS", row("S-0000002").text("sp102"));
    EXPECT_EQ("BO", row("S-0000008").text("sp101"));
    EXPECT_EQ("BOB BROWN", row("S-0000008").text("sp102"));
    EXPECT_EQ("BOB BROWN", row("S-0000002").text("sp202alt"));
    // A salesperson not on file has no name.
    EXPECT_EQ("ZZ", row("S-0000010").text("sp201"));
    EXPECT_EQ("", row("S-0000010").text("sp202"));
    close_gross_report(company.session());
    // The chosen salesperson as second salesperson groups the deal.
    params.salesperson = "BO";
    listed(params);
    EXPECT_EQ("BO", row("S-0000002").text("sp101"));
    close_gross_report(company.session());
    // Sort by manager: the manager and his name.
    params.sort = "SALES MANAGER";
    params.salesperson = " ";
    listed(params);
    EXPECT_EQ("MG", row("S-0000001").text("sp101"));
    EXPECT_EQ("MARY GRANT", row("S-0000001").text("sp102"));
    EXPECT_EQ("AL", row("S-0000001").text("sp201"));
}

TEST_F(GrossReportTest, TypeFourIsPrintedByItsSortValueFromACopy) {
    params.reportType = 4;
    params.sort = "YEAR";
    listed(params);
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200h", kGrossSelected}}), last.layouts);
    EXPECT_EQ("YEAR", row("S-0000001").text("rpt104"));
    EXPECT_EQ("2026", row("S-0000001").text("rpt104x"));
    EXPECT_EQ("   0", row("S-0000002").padded("rpt104x").substr(0, 4));
    db::Cursor& x = company.session().cursor(kGrossSelected);
    std::vector<std::string> byYear;
    for (x.goTop(); !x.eof(); x.skip()) byYear.push_back(x.text("cu1d9"));
    EXPECT_EQ((Numbers{"S-0000002", "S-0000008", "S-0000010", "S-0000003", "S-0000001"}), byYear);
    close_gross_report(company.session());
    // By manufacturer: cu003's, blank without a row; "DEPARTMENT" for a boat dealer.
    params.sort = "MANUFACTURER";
    listed(params);
    EXPECT_EQ("HONDA MOTOR", row("S-0000001").text("rpt104x"));
    EXPECT_EQ("", row("S-0000002").text("rpt104x"));
    close_gross_report(company.session());
    params.sort = "MAKE&MODEL";
    firm.dealerType = "MA";
    listed(params);
    EXPECT_EQ("DEPARTMENT", row("S-0000001").text("rpt104"));
    EXPECT_EQ("NEW", row("S-0000001").text("rpt104x"));
}

TEST_F(GrossReportTest, TheGrossByPaymentMethodSumsItsTwoGroups) {
    params.byPaymentMethod = true;
    params.wholesale = false;
    params.dealerTrade = false;
    listed(params);
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200j", kGrossResults}}), last.layouts);
    db::Cursor& x = company.session().cursor(kGrossSelected);
    x.goTop();
    EXPECT_EQ(22, x.fieldCount());
    EXPECT_EQ(Decimal::fromInt(4), x.decimal("s1_count"));
    // Selling: 30000 - 5000 + 4000 = 29000 for the finance deal, 10000 for
    // the cash deal, 0 for the other two.
    EXPECT_EQ(Decimal::parse("39000.00"), x.decimal("s1_sellingprice"));
    EXPECT_EQ(Decimal::parse("9750.00"), x.decimal("s1_sellingpriceaverage"));
    EXPECT_EQ(Decimal::parse("550.00"), x.decimal("s1_ro_cost"));
    EXPECT_EQ(Decimal::parse("25000.00"), x.decimal("s1_vehiclecost"));
    EXPECT_EQ(Decimal::parse("13450.00"), x.decimal("s1_grossprofit"));
    for (const char* f : {"s2_count", "s2_total_cost", "s2_grossprofitaverage"})
        EXPECT_EQ(Decimal::fromInt(0), x.decimal(f)) << f;
}

TEST_F(GrossReportTest, TheLayoutsDueFollowTheFlagsThenTheType) {
    SalesReportParameters p;
    p.reportType = 3;
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200e", kGrossResults}}), grossReportLayouts(p));
    p.extended = true;
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200eX", kGrossResults}}), grossReportLayouts(p));
    p.reportType = kSummaryWithContactsType;
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200f_1", kGrossResults}}), grossReportLayouts(p));
    p.emailListing = true;
    p.glUpdatedListing = true;
    EXPECT_EQ((std::vector<GrossLayout>{{"CU200l_1", kGrossResults}, {"CU200k", kGrossResults}}),
              grossReportLayouts(p));
}

// A watcher that presses Cancel once the run has told it `after` things.
class CancelAfter : public framework::RunProgress {
  public:
    explicit CancelAfter(int after) : after_(after) {}
    int told = 0;

  protected:
    void changed() override {
        if (++told == after_) requestStop();
    }

  private:
    int after_;
};

TEST_F(GrossReportTest, ACancelEndsTheRunAtItsNextUnitAndLeavesNoCursor) {
    CancelAfter cancel(3);
    const GrossReportResult r = cu200a(company.session(), params, firm, &cancel);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(3, cancel.told);
    EXPECT_EQ(QString("Companion records read"), cancel.units());
    EXPECT_EQ(2, cancel.completed());
    EXPECT_FALSE(company.session().isOpen(kGrossResults));
    // Told of every unit, a run goes on to the deals read, all of them.
    CancelAfter never(0);
    const GrossReportResult whole = cu200a(company.session(), params, firm, &never);
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(QString("Deals read"), never.units());
    EXPECT_EQ(never.total(), never.completed());
    EXPECT_EQ(5, whole.rows);
}

TEST(DealNote, ALongNoteIsCutToTenLines) {
    const std::string line(50, 'a');
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += (i ? "\n" : "") + line;
    EXPECT_EQ(ten, dealNoteText(ten));
    std::string joined;
    for (int i = 0; i < 10; ++i) joined += (i ? " " : "") + line;
    EXPECT_EQ(joined + " ....", dealNoteText(ten + "\nthe eleventh"));
    // Wrapped at a blank within fifty characters: eleven lines of words.
    std::string words;
    for (int i = 0; i < 11; ++i) words += std::string(45, 'w') + " " + "word ";
    EXPECT_NE(std::string::npos, dealNoteText(words).find(" ...."));
}

}  // namespace
}  // namespace torq::customers
