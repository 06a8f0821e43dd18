// The reports over the monthly parts histories: the parts analysis, the
// inventory ranking and purchase analysis, and the trend analysis, each
// over parts of a make of their own beside the reports' fixture.
#include <gtest/gtest.h>

#include <functional>

#include "parts/part60.h"
#include "parts/part62.h"
#include "parts/part66.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

using testing::addHistoryRow;
using testing::addReportPart;
using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;
using testing::PartsReportTest;
using testing::ReportPart;
using Names = std::vector<std::string>;

Decimal d(const char* text) {
    return Decimal::parse(text);
}

class HistoryReportsTest : public PartsReportTest {
  protected:
    void part(const char* number, const char* make, long long main = 0, Layers l = {},
              const char* bin = "", const char* company = kCompany) {
        ReportPart p;
        p.number = number;
        p.make = make;
        p.onHand = {main, 0, 0, 0};
        p.layers = l;
        p.bins = {bin};
        p.company = company;
        addReportPart(*session_, p);
    }
    template <class Request>
    Request of(const char* make, Date today) const {
        Request r;
        static_cast<PartsReportRequest&>(r) = request({true, true}, make);
        r.today = today;
        return r;
    }
    std::vector<std::string> amounts(const std::string& alias, const char* field) {
        db::Cursor& c = session_->cursor(alias);
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.decimal(field).toString());
        return out;
    }
};

TEST_F(HistoryReportsTest, TheAnalysisTakesTheMonthAndYearToDateWhenBothHistoriesExist) {
    const Date april = Date::fromYmd(2026, 4, 20);
    part("A-1", "AN", 2, layers({{2, "3.000"}}));
    addHistoryRow(
        *session_, "pt002", "A-1",
        {{salesAmountField(1), "10"}, {salesAmountField(4), "5.25"}, {salesAmountField(5), "999"}});
    addHistoryRow(*session_, "pt003", "A-1", {{receiptsValueField(3), "7"}});
    part("A-2", "AN", 3, layers({{3, "1.000"}}));  // sales only: amounts 0
    addHistoryRow(*session_, "pt002", "A-2", {{salesAmountField(1), "50"}});
    part("A-3", "AN");  // nothing, no stock: skipped
    addHistoryRow(*session_, "pt002", "A-3", {});
    addHistoryRow(*session_, "pt003", "A-3", {});
    part("A-4", "AN", -4);  // no movement but stock below 0: listed
    part("A-5", "AN");
    addHistoryRow(*session_, "pt002", "A-5", {{salesAmountField(2), "-8"}});
    addHistoryRow(*session_, "pt003", "A-5", {{receiptsValueField(2), "1"}});

    AnalysisRequest r = of<AnalysisRequest>("AN", april);
    ReportRun run = part60(*session_, r);
    EXPECT_EQ("results", run.detail);
    EXPECT_EQ(Names({"A-1", "A-2", "A-4", "A-5"}), column("results", "tmp100"));
    EXPECT_EQ(Names({"5.25", "0.00", "0.00", "0.00"}), amounts("results", "tmp102"));
    EXPECT_EQ(Names({"15.25", "0.00", "0.00", "-8.00"}), amounts("results", "tmp103"));
    EXPECT_EQ(Names({"0.00", "0.00", "0.00", "0.00"}), amounts("results", "tmp104"));
    EXPECT_EQ(Names({"7.00", "0.00", "0.00", "1.00"}), amounts("results", "tmp105"));
    EXPECT_EQ(Names({"2", "3", "-4", "0"}), amounts("results", "tmp106"));
    EXPECT_EQ(Names({"6.00", "0.00", "0.00", "0.00"}), amounts("results", "tmp107"));
    EXPECT_EQ("PARTS ANALYSIS", header("rpt100"));
    EXPECT_EQ("Make: AN, Sort By: PART NUMBER", header("rpt103"));

    r.sort = AnalysisSort::SalesYearToDate;
    part60(*session_, r);
    EXPECT_EQ(Names({"A-1", "A-2", "A-4", "A-5"}), column("results", "tmp100"));
    r.sort = AnalysisSort::PurchasesYearToDate;
    part60(*session_, r);
    EXPECT_EQ(Names({"A-1", "A-5", "A-2", "A-4"}), column("results", "tmp100"));
    EXPECT_EQ("Make: AN, Sort By: $ PURCHASES YTD", header("rpt103"));

    // In January the month is the year to date.
    r = of<AnalysisRequest>("AN", Date::fromYmd(2026, 1, 5));
    part60(*session_, r);
    EXPECT_EQ(amounts("results", "tmp102"), amounts("results", "tmp103"));
    EXPECT_EQ("Sort By: PART NUMBER", analysisSelection(" ", AnalysisSort::PartNumber));
}

TEST_F(HistoryReportsTest, TheRankingListsQuantitiesSoldOfTheWindowWithANonZeroTotal) {
    const Date march = Date::fromYmd(2026, 3, 10);
    part("K-2", "RK", 0, {}, "B1");
    addHistoryRow(*session_, "pt002", "K-2",
                  {{salesQuantityField(3, 1), "4"},
                   {salesQuantityField(2, 0), "1"},
                   {salesQuantityField(3, 0), "500"},
                   {salesQuantityField(2, 1), "500"}});
    part("K-1", "RK", 0, {}, "B2");
    addHistoryRow(*session_, "pt002", "K-1", {{salesQuantityField(6, 1), "7"}});
    part("K-3", "RK");  // sold 2 and took 2 back: total 0
    addHistoryRow(*session_, "pt002", "K-3",
                  {{salesQuantityField(5, 1), "2"}, {salesQuantityField(8, 1), "-2"}});
    part("K-4", "RK");  // no history row
    part("K-1", "RK", 0, {}, "", kOtherCompany);
    addHistoryRow(*session_, "pt002", "K-1", {{salesQuantityField(6, 1), "9"}}, kOtherCompany);

    RankingRequest r = of<RankingRequest>("RK", march);
    ReportRun run = part66(*session_, r);
    EXPECT_EQ("PART66", run.layout);
    EXPECT_EQ("inventory_ranking_X", run.detail);
    EXPECT_EQ(Names({"K-1", "K-2"}), column(run.detail, "tmp100"));
    auto k2 = rowOf(run.detail, "tmp100", "K-2");
    EXPECT_EQ("4.000", k2["tmp102"]);  // MAR2025
    EXPECT_EQ("1.000", k2["tmp113"]);  // FEB2026
    EXPECT_EQ("5.000", k2["tmp114"]);
    EXPECT_EQ("0.000", k2["tmp103"]);
    EXPECT_EQ("7.000", rowOf(run.detail, "tmp100", "K-1")["tmp105"]);  // JUN2025
    EXPECT_EQ("MAR2025", header("mth1"));
    EXPECT_EQ("FEB2026", header("mth12"));
    EXPECT_EQ("Make: RK", header("rpt103"));

    r.binSort = true;
    r.summaryPage = true;
    run = part66(*session_, r);
    EXPECT_EQ("PART66b", run.layout);
    EXPECT_EQ(Names({"K-2", "K-1"}), column(run.detail, "tmp100"));
    r.inactive = {true, true};
    EXPECT_EQ(0, part66(*session_, r).rows);
}

TEST_F(HistoryReportsTest, ThePurchaseAnalysisListsAnyMonthReceivedAndSortsByTotal) {
    const Date march = Date::fromYmd(2026, 3, 10);
    const struct {
        const char* number;
        std::vector<std::pair<std::string, std::string>> values;
    } parts[] = {
        {"U-1", {{receiptsValueField(4, 1), "999.50"}}},
        {"U-2", {{receiptsValueField(4, 1), "1000"}}},
        {"U-3", {{receiptsValueField(4, 1), "2"}, {receiptsValueField(9, 1), "-2"}}},
        {"U-4", {{receiptsValueField(1, 0), "-5.255"}}},
        {"U-5", {{receiptsValueField(3, 0), "40"}}},  // the current month only
    };
    for (const auto& p : parts) {
        part(p.number, "PU");
        addHistoryRow(*session_, "pt003", p.number, p.values);
    }
    PurchaseRequest r = of<PurchaseRequest>("PU", march);
    ReportRun run = purchaseAnalysis(*session_, r);
    EXPECT_EQ("PART66", run.layout);
    EXPECT_EQ(Names({"U-1", "U-2", "U-3", "U-4"}), column("results", "tmp100"));
    EXPECT_EQ("0.00", rowOf("results", "tmp100", "U-3")["tmp114"]);
    EXPECT_EQ("-5.26", rowOf("results", "tmp100", "U-4")["tmp112"]);  // JAN2026
    EXPECT_EQ("Make: PU, Sort By: PART NUMBER", header("rpt103"));
    r.sort = PurchaseSort::Purchases;
    purchaseAnalysis(*session_, r);
    EXPECT_EQ(Names({"U-2", "U-1", "U-3", "U-4"}), column("results", "tmp100"));
    r.make = " ";
    EXPECT_EQ("PART66b", purchaseAnalysis(*session_, r).layout);
    EXPECT_EQ("Sort By: $ PURCHASES", header("rpt103"));
    EXPECT_EQ("123456.79", figureText(d("123456.789"), 2));
    EXPECT_EQ("-0.001", figureText(d("-0.0005"), 3));
}

TEST_F(HistoryReportsTest, TheTrendComparesEachMonthWithTheSameMonthAYearEarlier) {
    const struct {
        Date today;
        std::vector<std::string> labels;  // rows 1, 2 and 12
    } months[] = {{Date::fromYmd(2026, 4, 1), {"MAR 2026", "FEB 2026", "APR 2025"}},
                  {Date::fromYmd(2026, 1, 9), {"DEC 2025", "NOV 2025", "JAN 2025"}},
                  {Date::fromYmd(2026, 12, 31), {"NOV 2026", "OCT 2026", "DEC 2025"}}};
    for (const auto& m : months) {
        const std::array<TrendMonth, 12> rows = trendMonths(m.today);
        EXPECT_EQ(m.labels,
                  (std::vector<std::string>{rows[0].label, rows[1].label, rows[11].label}));
    }
    const struct {
        const char *variance, *previous, *percentage;
    } percentages[] = {{"-200", "300", "-66.7"}, {"150", "300", "50.0"},  {"5", "0", "0.0"},
                       {"-10", "10", "-100.0"},  {"50", "-100", "-50.0"}, {"1", "3", "33.3"}};
    for (const auto& p : percentages)
        EXPECT_EQ(d(p.percentage), trendPercentage(d(p.variance), d(p.previous))) << p.variance;

    const Date april = Date::fromYmd(2026, 4, 1);
    // Two parts of one make: (100, 50) and (0, 50) in March; a NON-STOCK part.
    part("T-1", "TR");
    addHistoryRow(*session_, "pt002", "T-1",
                  {{salesAmountField(3, 0), "100"},
                   {salesAmountField(3, 1), "50"},
                   {salesAmountField(4, 0), "777"},
                   {salesAmountField(12, 1), "1"},
                   {salesAmountField(12, 2), "4"}});
    part("T-2", "TR");
    addHistoryRow(*session_, "pt002", "T-2", {{salesAmountField(3, 1), "50"}});
    ReportPart nonStock;
    nonStock.number = "T-3";
    nonStock.make = "TR";
    nonStock.status = "NON-STOCK";
    addReportPart(*session_, nonStock);
    addHistoryRow(*session_, "pt002", "T-3", {{salesAmountField(3, 0), "1000"}});
    part("T-4", "TR");  // no history row: no effect

    TrendRequest r = of<TrendRequest>("TR", april);
    ReportRun run = part62(*session_, r);
    EXPECT_EQ(12, run.rows);
    EXPECT_EQ("MAR 2026", column("trend_analysis", "tmp100")[0]);
    EXPECT_EQ("100.00", amounts("trend_analysis", "tmp101")[0]);
    EXPECT_EQ("100.00", amounts("trend_analysis", "tmp102")[0]);
    EXPECT_EQ("0.00", amounts("trend_analysis", "tmp103")[0]);
    EXPECT_EQ("0.0", amounts("trend_analysis", "tmp104")[0]);
    // Row 4 is DEC 2025: last year's December against the year before's.
    EXPECT_EQ("1.00", amounts("trend_analysis", "tmp101")[3]);
    EXPECT_EQ("4.00", amounts("trend_analysis", "tmp102")[3]);
    EXPECT_EQ("-75.0", amounts("trend_analysis", "tmp104")[3]);
    EXPECT_EQ("Make: TR, Items: STANDARD", header("rpt103"));

    r.status = " ";
    part62(*session_, r);
    EXPECT_EQ("1100.00", amounts("trend_analysis", "tmp101")[0]);
    EXPECT_EQ("Make: TR, Items:", header("rpt103"));

    // Every make of the company with a counted part: FORD and GM of the
    // fixture have no history rows, so only the runs of TR and of a blank
    // make, each twelve rows.
    part("B-1", "");
    addHistoryRow(*session_, "pt002", "B-1", {});
    r.make = " ";
    run = part62(*session_, r);
    EXPECT_EQ(24, run.rows);
    const Names makes = column("trend_analysis", "pt104");
    EXPECT_EQ("", makes.front());
    EXPECT_EQ("TR", makes.back());
}

TEST_F(HistoryReportsTest, EachLayoutPrintsItsTitleSelectionAndRows) {
    const Date march = Date::fromYmd(2026, 3, 10);
    part("L-1", "LY", 3, layers({{3, "2.000"}}));
    part("L-2", "LY", -2, layers({{-2, "2.000"}}));
    for (const char* n : {"L-1", "L-2"}) {
        addHistoryRow(*session_, "pt002", n,
                      {{salesQuantityField(6, 1), "7"},
                       {salesAmountField(2, 0), "70"},
                       {salesAmountField(2, 1), "35"},
                       {salesAmountField(1, 0), "12"}});
        addHistoryRow(*session_, "pt003", n,
                      {{receiptsValueField(6, 1), "8.25"}, {receiptsValueField(1, 0), "4"}});
    }
    struct Case {
        std::function<ReportRun()> run;
        std::vector<std::string> phrases;
    };
    const std::vector<Case> cases = {
        {[&] { return part60(*session_, of<AnalysisRequest>("LY", march)); },
         {"PARTS ANALYSIS", "Make: LY, Sort By: PART NUMBER", "L-1", "82.00", "164.00"}},
        {[&] { return part66(*session_, of<RankingRequest>("LY", march)); },
         {"INVENTORY RANKING", "Make: LY", "MAR2025", "FEB2026", "Make: LY", "7.000"}},
        {[&] {
             RankingRequest r = of<RankingRequest>("LY", march);
             r.summaryPage = true;
             return part66(*session_, r);
         },
         {"INVENTORY RANKING", "Total LY", "Report Total", "14.00"}},
        {[&] { return purchaseAnalysis(*session_, of<PurchaseRequest>(" ", march)); },
         {"PURCHASE ANALYSIS", "Sort By: PART NUMBER", "8.25", "16.50", "Report Total"}},
        {[&] { return part62(*session_, of<TrendRequest>("LY", march)); },
         {"TREND ANALYSIS", "Make: LY, Items: STANDARD", "FEB 2026", "140.00", "70.00", "100.0"}},
    };
    for (const Case& c : cases) {
        const ReportRun run = c.run();
        ASSERT_LT(0, run.rows) << run.layout;
        const std::string text = printed(run);
        for (const std::string& phrase : c.phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase))
                << run.layout << ": " << phrase << "\n"
                << text;
        if (run.layout != "PART62") {
            EXPECT_LT(text.find("L-1"), text.find("L-2")) << run.layout << "\n" << text;
        }
        EXPECT_EQ(std::string::npos, text.find("X-900")) << run.layout;
    }
}

}  // namespace
}  // namespace torq::parts
