// The re-order, available-to-sell and back-order report: the twelve-month
// window, the re-order rule as a table, the recount of on order and
// allocated from the open purchase orders and repair-order lines, what it
// writes and leaves alone, and the three lists.
#include "parts/part54.h"

#include <gtest/gtest.h>

#include "framework/testing/cancel_after.h"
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

TEST(TwelveMonthWindow, TheCompleteMonthsBeforeTodaysMonthOldestFirst) {
    const struct {
        Date today;
        const char* first;
        const char* last;
        int lastYearColumns;  // columns read from last year's group
    } cases[] = {{Date::fromYmd(2024, 1, 15), "JAN2023", "DEC2023", 12},
                 {Date::fromYmd(2024, 2, 1), "FEB2023", "JAN2024", 11},
                 {Date::fromYmd(2024, 3, 31), "MAR2023", "FEB2024", 10},
                 {Date::fromYmd(2024, 7, 4), "JUL2023", "JUN2024", 6},
                 {Date::fromYmd(2024, 12, 31), "DEC2023", "NOV2024", 1},
                 {Date::fromYmd(1999, 5, 1), "MAY98", "APR99", 8}};
    for (const auto& c : cases) {
        const std::array<HistoryMonth, 12> w = twelveMonthWindow(c.today);
        EXPECT_EQ(c.first, w.front().label) << c.today.month();
        EXPECT_EQ(c.last, w.back().label) << c.today.month();
        int lastYear = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            lastYear += w[i].yearOffset;
            if (i > 0) {
                EXPECT_EQ(w[i - 1].month % 12 + 1, w[i].month);
            }
        }
        EXPECT_EQ(c.lastYearColumns, lastYear) << c.today.month();
    }
    const std::array<HistoryMonth, 12> december = twelveMonthWindow(Date::fromYmd(2024, 12, 31));
    EXPECT_EQ((HistoryMonth{12, 1, 2023, "DEC2023"}), december[0]);
    EXPECT_EQ((HistoryMonth{1, 0, 2024, "JAN2024"}), december[1]);
}

TEST(ReorderRule, TheBuyQuantityFillsTheProjectedStockUpToTheLevels) {
    const struct {
        long long available, sales;
        int lead;
        std::array<long long, 4> levels;  // low, high, order point, floor
        long long demand, buy;
    } cases[] = {
        {5, 365, 30, {10, 20, 0, 0}, 30, 40},   {5, 365, 0, {10, 20, 0, 0}, 0, 10},
        {1, 0, 30, {2, 5, 0, 0}, 0, 3},         {3, 0, 30, {2, 5, 0, 0}, 0, 0},
        {6, 73, 30, {4, 8, 10, 0}, 6, 10},      {2, 0, 30, {3, 3, 0, 10}, 0, 8},
        {-3, 0, 30, {0, 0, 0, 0}, 0, 3},        {5, -120, 30, {10, 20, 0, 0}, -10, 0},
        {-1, -120, 30, {10, 20, 0, 0}, -10, 6}, {0, 0, 30, {0, 0, 0, 0}, 0, 0},
        {4, 365, 1, {0, 0, 5, 0}, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.demand, leadTimeDemand(c.sales, c.lead)) << c.available << " " << c.sales;
        EXPECT_EQ(c.buy, buyQuantity(c.available, c.sales, c.lead, c.levels))
            << c.available << " " << c.sales << " " << c.lead;
    }
    EXPECT_EQ("Make: FORD, Lead Time: 30 Days", reorderSelection("FORD  ", 30));
    EXPECT_EQ("Lead Time: 0 Days", reorderSelection(" ", 0));
}

class ReorderTest : public PartsReportTest {
  protected:
    ReportPart part(const char* number, long long main, std::array<long long, 4> levels = {}) {
        ReportPart p;
        p.number = number;
        p.make = "RO";
        p.onHand = {main, 0, 0, 0};
        p.layers = layers({{main, "1.000"}});
        p.stockLevels = levels;
        return p;
    }
    void document(const char* number, const char* type, const char* warehouse,
                  const char* company = kCompany) {
        session_->use("oe001", "setup")
            .append({{"oe100", Value::character(company)},
                     {"oe101", Value::character(number)},
                     {"oe146", Value::character(type)},
                     {"oe1d9", Value::character(warehouse)}});
        session_->close("setup");
    }
    void line(const char* table, const char* document, const char* part, const char* quantity,
              const char* company = kCompany) {
        const std::string p = std::string(table) == "oe003" ? "oe3" : "oe4";
        session_->use(table, "setup")
            .append({{p + "00", Value::character(company)},
                     {p + "01", Value::character(document)},
                     {p + "04", Value::character(part)},
                     {p + "07", Value::numeric(Decimal::parse(quantity))}});
        session_->close("setup");
    }
    void order(const char* number, const char* status, const char* warehouse,
               const char* company = kCompany) {
        session_->use("po001", "setup")
            .append({{"po100", Value::character(company)},
                     {"po101", Value::character(number)},
                     {"po133", Value::character(status)},
                     {"po159", Value::character(warehouse)}});
        session_->close("setup");
    }
    void orderLine(const char* order, const char* part, long long ordered, long long received,
                   long long backOrdered, const char* company = kCompany) {
        session_->use("po002", "setup")
            .append({{"po200", Value::character(company)},
                     {"po201", Value::character(order)},
                     {"po203", Value::character(part)},
                     {"po206", Value::numeric(Decimal::fromInt(ordered))},
                     {"po207", Value::numeric(Decimal::fromInt(received))},
                     {"po208", Value::numeric(Decimal::fromInt(backOrdered))}});
        session_->close("setup");
    }
    // The part's stored figures of `fields`.
    std::vector<long long> stored(const char* number, std::vector<const char*> fields,
                                  const char* company = kCompany) {
        db::Cursor& c = session_->use("pt001", "read");
        std::vector<long long> out;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pt101") == number && c.text("pt100") == company)
                for (const char* f : fields) out.push_back(c.decimal(f).scaled(0));
        session_->close("read");
        return out;
    }
    ReorderRequest reorder(ReorderList list = ReorderList::Reorder, int lead = 30,
                           const char* make = "RO") {
        ReorderRequest r;
        static_cast<PartsReportRequest&>(r) = request({true, true}, make);
        r.leadTime = lead;
        r.list = list;
        return r;
    }
};

TEST_F(ReorderTest, TheRecountCountsOpenLinesByWarehouseAndSign) {
    addReportPart(*session_, part("R-1", 10));
    document("RO1", "RO", "ALT-1");
    document("CR1", "CR", "ALT-1");
    document("RT1", "RT", "");
    document("IN1", "IN", "Main");
    document("XX1", "RO", "ALT-9");
    document("RO1", "RO", "ALT-2", kOtherCompany);
    line("oe003", "RO1", "R-1", "2");
    line("oe003", "CR1", "R-1", "2");
    line("oe004", "RT1", "R-1", "1");
    line("oe004", "IN1", "R-1", "5");
    line("oe003", "XX1", "R-1", "7");   // a warehouse that is none of the four
    line("oe003", "NONE", "R-1", "3");  // no document: Main
    line("oe003", "RO1", "R-1", "9", kOtherCompany);
    order("P1", " ", "ALT-3");
    order("P2", " ", "");
    order("P3", "H", "");
    order("P4", " ", "ALT-7");
    orderLine("P1", "R-1", 10, 0, 10);  // nothing received: ordered
    orderLine("P2", "R-1", 10, 4, 6);   // part received: back-ordered
    orderLine("P2", "R-1", 10, 10, 0);  // received in full
    orderLine("P3", "R-1", 10, 0, 10);  // order received in full
    orderLine("P4", "R-1", 10, 0, 10);
    orderLine("P1", "R-1", 8, 0, 8, kOtherCompany);
    const OrderCounts counts = recountOrders(*session_, kCompany, "R-1");
    EXPECT_EQ((std::array<long long, 4>{6, 0, 0, 10}), counts.onOrder);
    EXPECT_EQ((std::array<long long, 4>{5 - 1 + 3, 2 - 2, 0, 0}), counts.allocated);
}

TEST_F(ReorderTest, TheRunStoresTheRecountAndProposesTheBuyQuantity) {
    ReportPart p = part("R-1", 10, {5, 15, 8, 0});
    p.onHand = {10, 0, 0, 0};
    addReportPart(*session_, p);
    document("RO1", "RO", "");
    document("CR1", "CR", "");
    line("oe003", "RO1", "R-1", "4");
    line("oe003", "CR1", "R-1", "1");
    order("P1", " ", "Main");
    orderLine("P1", "R-1", 5, 0, 5);
    addHistoryRow(*session_, "pt002", "R-1", {{salesQuantityField(7, 1), "365"}});
    ReportRun run = part54(*session_, reorder(ReorderList::Reorder, 10));
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ("Parts recounted: 1", run.note);
    EXPECT_EQ((std::vector<long long>{10, 5, 3, 7}),
              stored("R-1", {"pt121", "pt122", "pt123", "pt124"}));
    EXPECT_EQ(Names({"R-1"}), column("reorder", "tmp100"));
    auto row = rowOf("reorder", "tmp100", "R-1");
    EXPECT_EQ("13", row["tmp104"]);
    EXPECT_EQ("5", row["tmp105"]);
    EXPECT_EQ("10", row["tmp108"]);
    EXPECT_EQ("5", row["tmp109"]);
    EXPECT_EQ("3", row["tmp110"]);
    EXPECT_EQ("7", row["tmp111"]);
    EXPECT_EQ("RO", row["pt104"]);
    EXPECT_EQ("RE-ORDER REPORT", header("rpt100"));
    EXPECT_EQ("Make: RO, Lead Time: 10 Days", header("rpt103"));
    // A second run over the same documents writes the same figures.
    run = part54(*session_, reorder(ReorderList::Reorder, 10));
    EXPECT_EQ((std::vector<long long>{10, 5, 3, 7}),
              stored("R-1", {"pt121", "pt122", "pt123", "pt124"}));
}

TEST_F(ReorderTest, APartHeldByAnotherUserStopsTheRunThereAndThePartsBeforeItStayRecounted) {
    document("RO1", "RO", "");
    for (const char* number : {"R-1", "R-2", "R-3", "R-4"}) {
        addReportPart(*session_, part(number, 10));
        line("oe003", "RO1", number, "2");
    }
    // Another user holds R-3.
    db::Session other(*location_);
    db::Cursor& held = other.use("pt001");
    for (held.goTop(); !held.eof() && held.text("pt101") != "R-3";) held.skip();
    ASSERT_TRUE(held.lock());

    const ReportRun run = part54(*session_, reorder(ReorderList::AvailableToSell));
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ("Parts recounted: 2; part \"R-3\" is in use by another user, and the recount "
              "stopped there.",
              run.note);
    for (const char* number : {"R-1", "R-2"})
        EXPECT_EQ((std::vector<long long>{2, 8}), stored(number, {"pt123", "pt124"})) << number;
    for (const char* number : {"R-3", "R-4"})
        EXPECT_EQ((std::vector<long long>{0, 0}), stored(number, {"pt123", "pt124"})) << number;
    EXPECT_FALSE(session_->isOpen("reorder"));

    // Released, the next run recounts them all.
    held.unlock();
    EXPECT_EQ("Parts recounted: 4", part54(*session_, reorder(ReorderList::AvailableToSell)).note);
    for (const char* number : {"R-3", "R-4"})
        EXPECT_EQ((std::vector<long long>{2, 8}), stored(number, {"pt123", "pt124"})) << number;
}

TEST_F(ReorderTest, OnlyTheActivePartsOfTheChosenMakeAndCompanyAreRecounted) {
    ReportPart inactive = part("R-2", 4);
    inactive.inactive = true;
    addReportPart(*session_, inactive);
    addReportPart(*session_, part("R-1", 4));
    ReportPart other = part("R-1", 4);
    other.company = kOtherCompany;
    addReportPart(*session_, other);
    ReportPart ford = part("F-9", 4);
    ford.make = "FORD";
    addReportPart(*session_, ford);
    for (const char* number : {"R-1", "R-2", "F-9"}) {
        db::Cursor& c = session_->use("pt001", "set");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pt101") == number)
                c.replace({{"pt123", Value::numeric(Decimal::fromInt(9))}});
        session_->close("set");
    }
    const ReportRun run = part54(*session_, reorder(ReorderList::AvailableToSell));
    EXPECT_EQ("Parts recounted: 1", run.note);
    EXPECT_EQ((std::vector<long long>{0, 4}), stored("R-1", {"pt123", "pt124"}));
    EXPECT_EQ((std::vector<long long>{9}), stored("R-2", {"pt123"}));
    EXPECT_EQ((std::vector<long long>{9}), stored("R-1", {"pt123"}, kOtherCompany));
    EXPECT_EQ((std::vector<long long>{9}), stored("F-9", {"pt123"}));
    EXPECT_EQ(Names({"R-1"}), column("reorder", "tmp100"));
    EXPECT_EQ("AVAILABLE TO SELL REPORT", header("rpt100"));
}

TEST_F(ReorderTest, TheTwoOtherListsTestTheFreshTotals) {
    addReportPart(*session_, part("R-0", 0));
    addReportPart(*session_, part("R-3", 0));
    order("P1", " ", "");
    orderLine("P1", "R-3", 3, 0, 3);
    ReportPart backOrdered = part("R-5", 2);
    addReportPart(*session_, backOrdered);
    document("RO1", "RO", "");
    line("oe003", "RO1", "R-5", "5");
    addReportPart(*session_, part("R-6", 5));
    line("oe003", "RO1", "R-6", "5");
    const struct {
        ReorderList list;
        Names parts;
        const char* title;
    } cases[] = {{ReorderList::AvailableToSell, {"R-3", "R-5", "R-6"}, "AVAILABLE TO SELL REPORT"},
                 {ReorderList::BackOrder, {"R-5"}, "BACKORDER REPORT"}};
    for (const auto& c : cases) {
        const ReportRun run = part54(*session_, reorder(c.list));
        EXPECT_EQ("PART54b", run.layout);
        EXPECT_EQ(c.parts, column("reorder", "tmp100")) << c.title;
        EXPECT_EQ(c.title, header("rpt100"));
        EXPECT_EQ("0", rowOf("reorder", "tmp100", "R-5")["tmp104"]);
        EXPECT_EQ("RO", rowOf("reorder", "tmp100", "R-5")["pt105"]);
        EXPECT_EQ("-3", rowOf("reorder", "tmp100", "R-5")["tmp111"]);
    }
}

TEST_F(ReorderTest, TheSalesAreTheTwelveCompleteMonthsBeforeTodaysMonth) {
    addReportPart(*session_, part("R-1", 0));
    // This year's January to June 1 each, last year's July to December 10
    // each, and the current months of both years 1000.
    std::vector<std::pair<std::string, std::string>> sold;
    for (int m = 1; m <= 6; ++m) sold.emplace_back(salesQuantityField(m, 0), "1");
    for (int m = 7; m <= 12; ++m) sold.emplace_back(salesQuantityField(m, 1), "10");
    sold.emplace_back(salesQuantityField(7, 0), "1000");
    sold.emplace_back(salesQuantityField(1, 1), "1000");
    addHistoryRow(*session_, "pt002", "R-1", sold);
    EXPECT_EQ(6 + 60, twelveMonthSales(*session_, kCompany, "R-1", Date::fromYmd(2026, 7, 15)));
    EXPECT_EQ(1000 + 60, twelveMonthSales(*session_, kCompany, "R-1", Date::fromYmd(2026, 1, 2)));
    EXPECT_EQ(0, twelveMonthSales(*session_, kCompany, "R-9", Date::fromYmd(2026, 7, 15)));
}

TEST_F(ReorderTest, BothLayoutsPrintTheTitleSelectionAndRows) {
    addReportPart(*session_, part("R-1", -2));
    ReportPart stocked = part("R-2", 4, {10, 20, 0, 0});
    addReportPart(*session_, stocked);
    order("P1", " ", "");
    orderLine("P1", "R-2", 3, 0, 3);
    const struct {
        ReorderList list;
        std::vector<std::string> phrases;
    } cases[] = {
        {ReorderList::Reorder, {"RE-ORDER REPORT", "Make: RO, Lead Time: 30 Days", "R-1", "R-2"}},
        {ReorderList::AvailableToSell,
         {"AVAILABLE TO SELL REPORT", "R-1", "R-2 PART R-2 EA 4 3 0 4 7"}},
        {ReorderList::BackOrder, {"BACKORDER REPORT", "R-1 PART R-1 EA -2 0 0 -2 -2"}}};
    for (const auto& c : cases) {
        const ReportRun run = part54(*session_, reorder(c.list));
        const std::string text = printed(run);
        for (const std::string& phrase : c.phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
        EXPECT_EQ(std::string::npos, text.find("X-900"));
    }
}

// Many parts, recounted together in units of many, each part's figures
// written as the one-part recount gives them: its counts by warehouse and
// its on hand less its allocated, and a second run after some lines moved
// writes the parts that now disagree and keeps the others.
TEST_F(ReorderTest, ManyPartsRecountedTogetherTakeEachPartsOwnCounts) {
    const char* const onOrder[] = {"pt122", "pt164", "pt168", "pt172"};
    const char* const allocated[] = {"pt123", "pt165", "pt169", "pt173"};
    const char* const onHand[] = {"pt121", "pt163", "pt167", "pt171"};
    const char* const available[] = {"pt124", "pt166", "pt170", "pt174"};
    document("RO1", "RO", "");
    document("RO2", "RO", "ALT-1");
    document("CR1", "CR", "ALT-2");
    order("P1", " ", "ALT-3");
    order("P2", " ", "");
    std::vector<std::string> numbers;
    for (int i = 1; i <= 40; ++i) {
        numbers.push_back((i < 10 ? "M-0" : "M-") + std::to_string(i));
        ReportPart p = part(numbers.back().c_str(), i);
        p.onHand = {i, i % 3, -(i % 4), 2 * i};
        addReportPart(*session_, p);
        const char* n = numbers.back().c_str();
        if (i % 2 == 0) line("oe003", "RO1", n, std::to_string(i % 7 + 1).c_str());
        if (i % 3 == 0) line("oe004", "RO2", n, "2");
        if (i % 5 == 0) line("oe003", "CR1", n, "1");
        if (i % 4 == 0) orderLine("P1", n, i, 0, i);
        if (i % 6 == 0) orderLine("P2", n, 10, 4, 6);
    }
    const auto expectRecounted = [&](const char* when) {
        for (const std::string& n : numbers) {
            const OrderCounts counts = recountOrders(*session_, kCompany, n);
            std::vector<long long> want, fields;
            std::vector<const char*> names;
            const std::vector<long long> hand =
                stored(n.c_str(), {onHand[0], onHand[1], onHand[2], onHand[3]});
            for (size_t w = 0; w < 4; ++w) {
                names.insert(names.end(), {onOrder[w], allocated[w], available[w]});
                want.insert(want.end(), {counts.onOrder[w], counts.allocated[w],
                                         hand[w] - counts.allocated[w]});
            }
            EXPECT_EQ(want, stored(n.c_str(), names)) << n << " " << when;
        }
    };
    ReportRun run = part54(*session_, reorder(ReorderList::AvailableToSell));
    EXPECT_EQ("Parts recounted: 40", run.note);
    expectRecounted("first run");
    EXPECT_EQ(numbers, column("reorder", "tmp100"));
    EXPECT_EQ("121", rowOf("reorder", "tmp100", "M-40")["tmp108"]);  // 40 + 1 - 0 + 80

    // Lines move for a few parts; the others agree and are kept.
    line("oe003", "RO1", "M-07", "3");
    line("oe004", "RO2", "M-33", "5");
    orderLine("P1", "M-38", 9, 0, 9);
    run = part54(*session_, reorder(ReorderList::AvailableToSell));
    EXPECT_EQ("Parts recounted: 40", run.note);
    expectRecounted("second run");
}

// A Cancel part way leaves whole units: each part is recounted in full or
// not at all, the recounted parts are the first in the run's order, and
// the note counts them.
TEST_F(ReorderTest, ACancelledRecountLeavesThePartsOfWholeUnits) {
    std::vector<std::string> numbers;
    for (int i = 0; i < 700; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "C-%03d", i);
        numbers.push_back(number);
        // Stored as on hand 3 in Main and 1 in ALT-2, nothing available: every
        // part disagrees with its count.
        ReportPart p = part(number, 3);
        p.onHand = {3, 0, 1, 0};
        addReportPart(*session_, p);
    }
    framework::testing::CancelAfter progress(300, "Parts");
    const ReportRun run = part54(*session_, reorder(ReorderList::AvailableToSell), &progress);
    EXPECT_TRUE(run.stopped);
    size_t recounted = 0;
    for (const std::string& n : numbers) {
        const std::vector<long long> figures = stored(n.c_str(), {"pt124", "pt170"});
        if (figures == std::vector<long long>{3, 1}) {
            EXPECT_EQ(recounted, size_t(&n - numbers.data())) << n << " after a part left alone";
            ++recounted;
        } else {
            EXPECT_EQ((std::vector<long long>{0, 0}), figures) << n;
        }
    }
    EXPECT_GT(recounted, 0u);
    EXPECT_LT(recounted, numbers.size());
    // Of the company's parts, the fixture's among them.
    EXPECT_EQ("Cancelled: " + std::to_string(recounted) + " of " +
                  std::to_string(progress.total()) +
                  " parts recounted; nothing of the rest was written.",
              run.note);
}

}  // namespace
}  // namespace torq::parts
