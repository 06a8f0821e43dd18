// The service sales analysis: the periods, the accumulation per group and
// overall of each analysis type, the groups dropped and kept, the texts of
// the report header; the selection screen; the two layouts read back from
// their PDF.
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "service/ui/sa_setup.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <map>

#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "service/repair_orders.h"
#include "service/sales_analysis.h"
#include "support/history_screens.h"

namespace torq::service::ui {
namespace {

using namespace testing;

// One detail row as text: key, visits, customer pay, warranty, internal,
// average, comparison average.
struct Group {
    std::string key;
    long long visits;
    // Amounts are held as text with two decimals, so a comparison shows rounding to the cent
    // exactly.
    std::string cp, wp, ip, avg, compareAvg;
    friend bool operator==(const Group&, const Group&) = default;
    // GoogleTest prints a value through this operator, so a failed comparison shows the figures of
    // each group and not raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Group& g) {
        return os << "{" << g.key << " " << g.visits << " " << g.cp << " " << g.wp << " " << g.ip
                  << " " << g.avg << " " << g.compareAvg << "}";
    }
};

// Writes documents and labour lines, runs an analysis on a session and reads the result back from
// the two cursors it leaves open there: one row per group in kSaDetail, one row of texts and
// overall averages in kSaHeader.
class SalesAnalysisTest : public HistoryScreensTest {
  protected:
    // A document of the header analysis: closed on `closed`, of `type`,
    // with the given amounts; no labour lines.
    void sale(const std::string& number, Date closed, const char* type,
              db::FieldValues amounts = {}) {
        amounts.push_back({"oe146", text(type)});
        // A sale that names no oe150 is written with 0, so each figure in an expected result comes
        // from an amount the test itself gave.
        if (std::none_of(amounts.begin(), amounts.end(),
                         [](const auto& f) { return f.first == "oe150"; }))
            amounts.push_back({"oe150", num("0")});
        document(number, closed, amounts, 0, 0);
    }
    void labour(const std::string& number, const char* code, const char* amount,
                const char* discount = "0", const char* payType = "") {
        // The counter is static and runs on through all documents and tests in the process. Line
        // numbers are therefore distinct but do not start at 1 for each document.
        static int line = 0;
        put("oe002h", {{"oe200", text(kCompany)},
                       {"oe201", text(number)},
                       {"oe202", whole(++line)},
                       {"oe203", text(code)},
                       {"oe205", num(amount)},
                       {"oe216", num(discount)},
                       {"oe217", text(payType)}});
    }
    // The country is a parameter because it decides how postal codes are cut and how wide the
    // mileage bands are; the other fields are the same for every test.
    SaRequest request(int type, Date from, Date to, const char* country = "CAN") {
        SaRequest r;
        r.reportType = type;
        r.from = from;
        r.to = to;
        r.company = kCompany;
        r.dealerName = "TORQ MOTORS";
        r.address = "1 MAIN ST";
        r.country = country;
        return r;
    }
    // Reads the detail rows in the order the cursor gives them, so a comparison also checks the
    // sorting. It leaves the cursor at the end, and whoever reads on has to go to the top first.
    std::vector<Group> groups(db::Session& session) {
        std::vector<Group> out;
        db::Cursor& d = session.cursor(kSaDetail);
        for (d.goTop(); !d.eof(); d.skip())
            out.push_back({d.text("tmp100"), d.integer("tmp101"), d.decimal("tmp102").toString(2),
                           d.decimal("tmp103").toString(2), d.decimal("tmp104").toString(2),
                           d.decimal("tmp105").toString(2), d.decimal("tmp106").toString(2)});
        return out;
    }
    // Numeric fields come back with two decimals, such as "30.00", and all others as their text,
    // so one helper serves the titles and the averages.
    std::string header(db::Session& session, const char* field) {
        db::Cursor& h = session.cursor(kSaHeader);
        h.goTop();
        const Value v = h.value(field);
        return v.type() == Type::Numeric ? v.asDecimal().toString(2) : h.text(field);
    }
    const Date june1 = day(2024, 6, 1), june30 = day(2024, 6, 30);
};

TEST_F(SalesAnalysisTest, AMonthComparesWithTheThreeTimesLongerPeriodRightBefore) {
    // June has 30 days, so the comparison covers the 90 days that end the day before: 29 in March
    // from the 3rd, 30 in April and 31 in May.
    const SaPeriods p = saPeriods(june1, june30);
    EXPECT_EQ(day(2024, 3, 3), p.compareFrom);
    EXPECT_EQ(day(2024, 5, 31), p.compareTo);
    // The days at both ends of both periods, and just outside.
    const std::pair<Date, const char*> days[] = {
        {day(2024, 3, 2), "10.00"}, {day(2024, 3, 3), "20.00"}, {day(2024, 5, 31), "40.00"},
        {june1, "100.00"},          {june30, "200.00"},         {day(2024, 7, 1), "400.00"}};
    // Each amount is twice the one before, apart from the step from 40 to 100, so every sum tells
    // which days were counted.
    int n = 0;
    for (const auto& [closed, amount] : days)
        sale("000000" + std::to_string(++n), closed, "RO",
             {{"oe113", text("K1A 0B1")}, {"oe150", num(amount)}});
    db::Session session(*location);
    const SaResult r = sa100(session, request(0, june1, june30));
    EXPECT_EQ("SA100", r.layout);
    // June 1 and June 30 give 300 over two visits, an average of 150. March 3 and May 31 give 60
    // over two, an average of 30. The 10 and the 400 lie one day outside. The key is the first
    // three characters of the postal code.
    EXPECT_EQ((std::vector<Group>{{"K1A", 2, "300.00", "0.00", "0.00", "150.00", "30.00"}}),
              groups(session));
    // With a single group the overall averages are the same as the group's own.
    EXPECT_EQ("150.00", header(session, "rpt106"));
    EXPECT_EQ("30.00", header(session, "rpt107"));
    EXPECT_EQ("From: 06/01/2024  To: 06/30/2024", header(session, "rpt105"));
    // The analysis leaves its cursors open for the report to read, so the caller has to close
    // them.
    closeSalesAnalysis(session);
    EXPECT_FALSE(session.isOpen(kSaDetail));
}

TEST_F(SalesAnalysisTest, EachKindOfDocumentAddsToItsSumsAsTheAnalysisCountsThem) {
    // A warranty order with a customer-pay labour part and shop supplies.
    sale("0000001", day(2024, 6, 5), "WR",
         {{"oe113", text("A1A")},
          {"oe150", num("100.00")},
          {"oe195", num("60.00")},
          {"oe189", num("5.00")}});
    // Customer pay: parts, lube and sublet less their warranty and internal
    // parts, charges less discount and policy adjustment.
    sale("0000002", day(2024, 6, 6), "RO",
         {{"oe113", text("B2B")},
          {"oe150", num("50.00")},
          {"oe151", num("30.00")},
          {"oe196", num("10.00")},
          {"oe152", num("8.00")},
          {"oe1c0", num("3.00")},
          {"oe186", num("20.00")},
          {"oe198", num("4.00")},
          {"oe1c1", num("1.00")},
          {"oe139", num("2.00")},
          {"oe141", num("1.00")},
          {"oe138", num("7.00")},
          {"oe167", num("6.00")},
          {"oe199", num("1.50")}});
    // Internal sale of parts; its charges go to the internal sum.
    sale("0000003", day(2024, 6, 7), "IN",
         {{"oe113", text("C3C")},
          {"oe151", num("40.00")},
          {"oe1b9", num("40.00")},
          {"oe189", num("2.00")}});
    // Three customer-pay orders: the average to the cent.
    for (int i = 4; i <= 6; ++i)
        sale("000000" + std::to_string(i), day(2024, 6, 10), "CR",
             {{"oe113", text("D4D")}, {"oe150", num(i == 4 ? "33.34" : "33.33")}});
    // A group of the comparison period only, and one whose figures are all 0.
    sale("0000007", day(2024, 4, 1), "RO", {{"oe113", text("E5E")}, {"oe150", num("90.00")}});
    // This order has no amounts and its group is dropped, yet it still counts as a customer-pay
    // order in the overall comparison average.
    sale("0000008", day(2024, 4, 2), "RO", {{"oe113", text("F6F")}});
    // The warranty and internal parts of the comparison period count nowhere;
    // a warranty order's customer-pay part counts, its charges do not.
    sale("0000009", day(2024, 4, 3), "WR",
         {{"oe113", text("G7G")},
          {"oe150", num("70.00")},
          {"oe195", num("70.00")},
          {"oe189", num("9.00")}});
    db::Session session(*location);
    // A1A is a warranty order: 100 less its warranty part of 60 leaves 40 customer pay, and the
    // warranty sum is 60 plus the charge of 5. Its average is 0 because a warranty order is not
    // counted as a customer-pay order. G7G comes to 70 less 70, and its charge is left out, so
    // that group is dropped.
    sa100(session, request(0, june1, june30));
    // B2B customer pay is 50, plus 30 less 10, plus 8 less 3, plus 20 less 4 and 1, which makes
    // 90. The charges 2, 1 and 7 less 6 and 1.50 add 2.50. Warranty is 10 plus 4, internal 3 plus
    // 1. D4D is 100.00 over three orders, cut to 33.33.
    EXPECT_EQ((std::vector<Group>{
                  {"A1A", 1, "40.00", "65.00", "0.00", "0.00", "0.00"},
                  {"B2B", 1, "92.50", "14.00", "4.00", "92.50", "0.00"},
                  {"C3C", 1, "0.00", "0.00", "42.00", "0.00", "0.00"},
                  {"D4D", 3, "100.00", "0.00", "0.00", "33.33", "0.00"},
                  {"E5E", 0, "0.00", "0.00", "0.00", "0.00", "90.00"},
              }),
              groups(session));
    // Overall: customer pay 40 + 92.50 + 100 over the four customer-pay
    // orders; comparison 90 over its two customer-pay orders.
    EXPECT_EQ("58.13", header(session, "rpt106"));
    // The sums are 232.50 over 4, which is 58.125 and rounds up to 58.13, and 90 over 2. The 40
    // from the warranty order is in the first sum although that order is not in the divisor.
    EXPECT_EQ("45.00", header(session, "rpt107"));
}

TEST_F(SalesAnalysisTest, AGroupsSumsPastAMillionAreKeptWhole) {
    sale("0000001", day(2024, 6, 5), "RO", {{"oe113", text("A1A")}, {"oe150", num("600000.00")}});
    sale("0000002", day(2024, 6, 6), "RO", {{"oe113", text("A1A")}, {"oe150", num("600000.01")}});
    db::Session session(*location);
    sa100(session, request(0, june1, june30));
    // The sum of 1200000.01 over two visits is 600000.005, which rounds up to 600000.01. A field
    // too narrow for seven digits before the point would spoil the sum.
    EXPECT_EQ((std::vector<Group>{{"A1A", 2, "1200000.01", "0.00", "0.00", "600000.01", "0.00"}}),
              groups(session));
}

TEST_F(SalesAnalysisTest, EachTypeGroupsByItsKeyAndTitlesTheReport) {
    // The two documents differ in every field but the make. The postal codes agree in three
    // characters and differ in the fifth, and the mileages 12345 and 14999 fall into the same
    // band.
    sale("0000001", day(2024, 6, 5), "RO",
         {{"oe113", text("90210-1234")},
          {"oe119", whole(2019)},
          {"oe120", text("FORD")},
          {"oe121", text("F150")},
          {"oe128", whole(12345)},
          {"oe133", text("SA1")},
          {"oe150", num("10.00")}});
    sale("0000002", day(2024, 6, 6), "RO",
         {{"oe113", text("90211")},
          {"oe119", whole(2021)},
          {"oe120", text("FORD")},
          {"oe121", text("RANGER")},
          {"oe128", whole(14999)},
          {"oe133", text("SA2")},
          {"oe150", num("20.00")}});
    // One run of the analysis: the type and country asked for, the keys in their expected order,
    // and the title and column heading that go with them.
    struct Case {
        int type;
        const char* country;
        std::vector<std::string> keys;
        const char* title;
        const char* column;
    };
    // Only USA uses five characters of the code and the 12000 band; MEX gives the same keys as
    // CAN. Type 9 has no grouping of its own and is treated as type 0. Mileage keys are
    // right-aligned in seven places, so sorting them as text also sorts them by number.
    const Case cases[] = {
        {0, "CAN", {"902"}, "SALES BY POSTAL CODE", "POSTAL CODE"},
        {0, "USA", {"90210", "90211"}, "SALES BY ZIP CODE", "ZIP CODE"},
        {9, "CAN", {"902"}, "SALES BY POSTAL CODE", "POSTAL CODE"},
        {0, "MEX", {"902"}, "SALES BY POSTAL CODE", "POSTAL CODE"},
        {1, "CAN", {"2019", "2021"}, "SALES BY VEHICLE YEAR", "VEHICLE YEAR"},
        {2, "CAN", {"FORD"}, "SALES BY VEHICLE MAKE", "VEHICLE MAKE"},
        {3, "CAN", {"F150", "RANGER"}, "SALES BY VEHICLE MODEL", "VEHICLE MODEL"},
        {4, "CAN", {"  10000"}, "SALES BY VEHICLE MILEAGE", "VEHICLE MILEAGE"},
        {4, "USA", {"  12000"}, "SALES BY VEHICLE MILEAGE", "VEHICLE MILEAGE"},
        {4, "MEX", {"  10000"}, "SALES BY VEHICLE MILEAGE", "VEHICLE MILEAGE"},
        {5, "CAN", {"SA1", "SA2"}, "SALES BY SERVICE ADVISOR", "SERVICE ADVISOR"},
    };
    db::Session session(*location);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.country);
        // All cases run on one session without closing in between, so each run has to replace the
        // rows of the one before.
        sa100(session, request(c.type, june1, june30, c.country));
        std::vector<std::string> keys;
        for (const Group& g : groups(session)) keys.push_back(g.key);
        EXPECT_EQ(c.keys, keys);
        EXPECT_EQ(c.title, header(session, "rpt100"));
        EXPECT_EQ(c.column, header(session, "rpt103"));
        EXPECT_EQ("TORQ MOTORS", header(session, "rpt101"));
        EXPECT_EQ("UserID", header(session, "rpt104"));
    }
    // The band of a U.S. mileage of 14999 is 12000 as well: one group.
    sa100(session, request(4, june1, june30, "USA"));
    // Both 12345 and 14999 lie between 12000 and 24000, so the single group has two visits.
    EXPECT_EQ(2, groups(session)[0].visits);
}

TEST_F(SalesAnalysisTest, TheSpecialAccountsAndOtherCompaniesAreNotCountedWhateverTheStatus) {
    // Five accounts with two types each make ten documents, none of which may count. The last
    // account has a blank in front, which must not let it through.
    int n = 0;
    for (const char* account : {"[C.I.A.]", "[C.O.D.]", "[INTERNAL]", "[OTHER]", " [OTHER]"})
        for (const char* type : {"RO", "IN"})
            sale(documentNumber(std::to_string(++n)), day(2024, 6, 5), type,
                 {{"oe113", text("A1A")}, {"oe154", text(account)}, {"oe150", num("10.00")}});
    // The first of the three documents that do count.
    sale("0000100", day(2024, 6, 5), "RO", {{"oe113", text("A1A")}, {"oe150", num("10.00")}});
    // A document of any status counts, in any order of the statuses.
    sale("0000102", day(2024, 6, 9), "RO",
         {{"oe113", text("A1A")}, {"oe147", text("")}, {"oe150", num("20.00")}});
    sale("0000103", day(2024, 6, 9), "RO",
         {{"oe113", text("A1A")}, {"oe147", text("Z")}, {"oe150", num("30.00")}});
    document("0000101", day(2024, 6, 5), {{"oe113", text("A1A")}, {"oe150", num("10.00")}}, 0, 0,
             kOtherCompany);
    db::Session session(*location);
    EXPECT_EQ(1, sa100(session, request(0, june1, june30)).groups);
    // The three orders of 10, 20 and 30 make 60 and an average of 20. The empty status and the Z
    // count like any other, and the document of the other company in the same postal area adds
    // nothing.
    EXPECT_EQ((std::vector<Group>{{"A1A", 3, "60.00", "0.00", "0.00", "20.00", "0.00"}}),
              groups(session));
}

TEST_F(SalesAnalysisTest, TheOperationCodeAnalysisCountsLabourLinesByPayType) {
    put("op001",
        {{"op100", text(kCompany)}, {"op101", text("BRAKES")}, {"op102", text("BRAKE SERVICE")}});
    // OIL has a description only at the other company. The group still appears, with an empty
    // description, and must not borrow this one.
    put("op001",
        {{"op100", text(kOtherCompany)}, {"op101", text("OIL")}, {"op102", text("NOT OURS")}});
    sale("0000001", day(2024, 6, 5), "RO");
    // A line counts with its discount taken off, here 120 less 20.
    labour("0000001", "BRAKES", "120.00", "20.00");
    // The pay type of the line decides, not the type of the document: this line goes to the
    // warranty sum although its order is customer pay.
    labour("0000001", "BRAKES", "80.00", "0", "WR");
    labour("0000001", "OIL", "40.00", "0", "IN");
    sale("0000002", day(2024, 6, 6), "WR");
    // The reverse case: a line without a pay type counts as customer pay even on a warranty order.
    labour("0000002", "BRAKES", "50.00");
    labour("0000002", "OIL", "30.00");
    // The comparison period: customer-pay lines only.
    sale("0000003", day(2024, 4, 6), "RO");
    labour("0000003", "BRAKES", "90.00");
    labour("0000003", "BRAKES", "70.00", "0", "WR");
    labour("0000003", "ROTATE", "25.00");
    // A special account's lines are left out.
    sale("0000004", day(2024, 6, 7), "RO", {{"oe154", text("[C.O.D.]")}});
    // This would be impossible to overlook in the BRAKES sum if the account were not left out.
    labour("0000004", "BRAKES", "500.00");
    db::Session session(*location);
    const SaResult r = sa200(session, request(6, june1, june30));
    EXPECT_EQ("SA200", r.layout);
    // BRAKES has three lines. Customer pay is 100 plus 50, averaged over those two lines to 75;
    // the warranty line adds 80 and a visit but does not enter the average. In the comparison
    // period the 90 counts and the warranty 70 does not. ROTATE is kept for its comparison average
    // alone.
    EXPECT_EQ((std::vector<Group>{
                  {"BRAKES", 3, "150.00", "80.00", "0.00", "75.00", "90.00"},
                  {"OIL", 2, "30.00", "0.00", "40.00", "30.00", "0.00"},
                  {"ROTATE", 0, "0.00", "0.00", "0.00", "0.00", "25.00"},
              }),
              groups(session));
    db::Cursor& d = session.cursor(kSaDetail);
    // groups has left the cursor at the end, so it is set back to BRAKES, the first row; the skip
    // below moves on to OIL.
    d.goTop();
    EXPECT_EQ("BRAKE SERVICE", d.text("tmp100a"));
    d.skip();
    EXPECT_EQ("", d.text("tmp100a"));
    EXPECT_EQ("SALES BY OPERATION CODE", header(session, "rpt100"));
    EXPECT_EQ("OPERATION CODE", header(session, "rpt103"));
    EXPECT_EQ("DESCRIPTION", header(session, "rpt103a"));
    // The customer-pay lines are 100, 50 and 30, which is 180 over 3. The comparison is 90 plus 25
    // over 2, which is 57.50.
    EXPECT_EQ("60.00", header(session, "rpt106"));
    EXPECT_EQ("57.50", header(session, "rpt107"));
}

TEST_F(SalesAnalysisTest, ProgressIsShownInWholePercentsAndAnEmptyRangeBuildsNoGroup) {
    // Four documents make each one a step of 25 percent, so the callback is expected once for
    // each.
    for (int i = 1; i <= 4; ++i)
        sale("000000" + std::to_string(i), day(2024, 6, i), "RO",
             {{"oe113", text("A1A")}, {"oe150", num("1.00")}});
    db::Session session(*location);
    std::vector<std::string> progress;
    sa100(session, request(0, june1, june30),
          [&](const std::string& line, int) { progress.push_back(line); });
    EXPECT_EQ((std::vector<std::string>{"Percent complete: 25%", "Percent complete: 50%",
                                        "Percent complete: 75%", "Percent complete: 100%"}),
              progress);
    // No document lies in January 2025, so no group is built. The next call has From after To,
    // which also gives 0 groups and not an error.
    EXPECT_EQ(0, sa100(session, request(0, day(2025, 1, 1), day(2025, 1, 31))).groups);
    EXPECT_EQ(0, sa200(session, request(6, june30, june1)).groups);
}

// --- the selection screen ------------------------------------------------------

class SalesAnalysisScreenTest : public SalesAnalysisTest {
  protected:
    // Opens the selection screen for a type. The type is copied to a local because the form takes
    // a pointer to a QVariant that is not const.
    SA_SETUP* open(const QVariant& type) {
        QVariant argument = type;
        auto* f = new SA_SETUP(context, &argument);
        // Takes the place of the real output and notes which layout was asked for and whether as
        // preview or print.
        f->output = [this](const std::string& layout, bool preview) {
            outputs.push_back(layout + (preview ? " preview" : " print"));
        };
        return start(f);
    }
    std::vector<std::string> outputs;
};

TEST_F(SalesAnalysisScreenTest, TheHeadingFollowsTheTypeAndTheDatesStartOnTheLast30Days) {
    // Numbers without an analysis of their own get the general heading. Text is read as a number:
    // "3" is type 3, and "X" cannot be converted, gives 0 and so shows the postal code heading.
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(0), "Sales by Postal Code"},
        {QVariant(4), "Sales by Vehicle Mileage"},
        {QVariant(6), "Sales by Operation Code"},
        {QVariant(9), "Service Reports"},
        {QVariant(-1), "Service Reports"},
        {QVariant(QString("3")), "Sales by Vehicle Model"},
        {QVariant(QString("X")), "Sales by Postal Code"}};
    for (const auto& [type, heading] : cases) {
        auto* f = open(type);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(heading, f->lblHeading->text().toStdString());
        EXPECT_EQ("TORQ MOTORS", f->windowTitle().toStdString());
        // Both ends count, so 30 days ending today begin 29 days back.
        EXPECT_EQ(Date::today().addDays(-29), f->request().from);
        EXPECT_EQ(Date::today(), f->request().to);
    }
}

TEST_F(SalesAnalysisScreenTest, PreviewAndPrintRunTheTypesProgramAndClose) {
    // One order with one labour line in June gives both programs a group to show: the order for
    // SA100, the line for SA200.
    sale("0000001", day(2024, 6, 5), "RO", {{"oe113", text("A1A")}, {"oe150", num("10.00")}});
    labour("0000001", "OIL", "10.00");
    // closed says whether the screen has released itself after the command.
    struct Case {
        int type;
        bool preview;
        const char* from;
        const char* to;
        std::vector<std::string> outputs;
        bool closed;
    };
    // Type 9 runs SA100 although its heading is the general one. The two cases without output
    // differ: with From after To the screen stays open for another try, while a valid range
    // without any group closes it.
    const Case cases[] = {
        {0, true, "06/01/2024", "06/30/2024", {"SA100 preview"}, true},
        {9, false, "06/01/2024", "06/30/2024", {"SA100 print"}, true},
        {6, true, "06/01/2024", "06/30/2024", {"SA200 preview"}, true},
        {6, true, "07/01/2024", "06/30/2024", {}, false},  // From after To: nothing
        {0, true, "01/01/2025", "01/31/2025", {}, true},   // no group: nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.from);
        // The list belongs to the fixture and would otherwise still hold the output of the case
        // before.
        outputs.clear();
        auto* f = open(c.type);
        ASSERT_NE(nullptr, f);
        f->txtDate1->setText(c.from);
        f->txtDate2->setText(c.to);
        c.preview ? f->preview() : f->print();
        EXPECT_EQ(c.outputs, outputs);
        EXPECT_EQ(c.closed, f->isReleased());
        if (c.closed) {
            // Once the screen has closed, either its session is gone or the detail cursor in it is
            // closed; both are accepted.
            EXPECT_FALSE(f->session() && f->session()->isOpen(kSaDetail));
        }
    }
    // Neither the reversed range nor the empty one brings up a message.
    EXPECT_TRUE(messages.shown.empty());
}

// --- the layouts -----------------------------------------------------------------

std::string pdfText(db::Session& session, const std::string& layout, const std::string& file) {
    // Messages from the report are swallowed, so a run cannot stop at a dialog. The hook stays set
    // after the function has returned.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    const report::LayoutStore store{
        {torq::testing::programFiles() / "output"}};
    report::OutputRequest out;
    out.destination = report::Destination::Pdf;
    out.fileName = file;
    {
        // The report walks the detail rows of the session, so sa100 or sa200 must have run on it
        // before. The block ends the reading of the rows before the file is opened.
        report::SessionData rows(session, kSaDetail);
        EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layout), rows, out));
    }
    return torq::testing::pdfText(file);
}

TEST_F(SalesAnalysisTest, BothLayoutsPrintTheHeaderTheGroupsAndTheOverallAverages) {
    put("op001",
        {{"op100", text(kCompany)}, {"op101", text("BRAKES")}, {"op102", text("BRAKE SERVICE")}});
    sale("0000001", day(2024, 6, 5), "RO", {{"oe113", text("K1A 0B1")}, {"oe150", num("1234.50")}});
    labour("0000001", "BRAKES", "1234.50");
    // This order lies in the comparison period only. Its group M5V is printed all the same, and
    // 80.00 can appear only as a comparison average.
    sale("0000002", day(2024, 4, 5), "RO", {{"oe113", text("M5V 2T6")}, {"oe150", num("80.00")}});
    db::Session session(*location);
    sa100(session, request(0, june1, june30));
    const std::string sa100Text =
        pdfText(session, "SA100", (dir.path() + "/sa100.pdf").toStdString());
    // Each text is looked for anywhere in the page, so neither position nor order is checked. The
    // amount stored as 1234.50 must come out with a thousands separator.
    for (const char* part :
         {"TORQ MOTORS", "1 MAIN ST", "SALES BY POSTAL CODE", "From: 06/01/2024", "To: 06/30/2024",
          "POSTAL CODE", "K1A", "M5V", "1,234.50", "80.00", "PRIOR AVG C/P"})
        EXPECT_NE(std::string::npos, sa100Text.find(part)) << part << "\n" << sa100Text;
    // Runs on the same session with the first result still open and replaces it; one closing call
    // at the end is enough for both.
    sa200(session, request(6, june1, june30));
    const std::string sa200Text =
        pdfText(session, "SA200", (dir.path() + "/sa200.pdf").toStdString());
    for (const char* part : {"SALES BY OPERATION CODE", "OPERATION CODE", "DESCRIPTION", "BRAKES",
                             "BRAKE SERVICE", "1,234.50"})
        EXPECT_NE(std::string::npos, sa200Text.find(part)) << part << "\n" << sa200Text;
    closeSalesAnalysis(session);
}

}  // namespace
}  // namespace torq::service::ui
