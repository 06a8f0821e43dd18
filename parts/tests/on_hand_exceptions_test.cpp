// The on-hand exception lists: the negative on-hand list with its status,
// P.O. quantity and in-active choices and each part's latest receipt, the
// unpriced list with its price boxes, and the no-bin list, over the parts
// reports' fixture.
#include "parts/on_hand_exceptions.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

using testing::addJournalReceipt;
using testing::addReportPart;
using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;
using testing::PartsReportTest;
using testing::ReportPart;
using Names = std::vector<std::string>;

class OnHandExceptionsTest : public PartsReportTest {
  protected:
    NegativeOnHandRequest negative(const char* status, const char* make = " ") const {
        NegativeOnHandRequest r;
        static_cast<PartsReportRequest&>(r) = request({true, true}, make);
        r.status = status;
        return r;
    }
    void negativePart(const char* number, long long main, bool inactive = false) {
        ReportPart p;
        p.number = number;
        p.onHand = {main, 0, 0, 0};
        p.layers = layers({{main, "2.000"}});
        p.inactive = inactive;
        addReportPart(*session_, p);
    }
};

TEST_F(OnHandExceptionsTest, TheNegativeListTakesPartsBelowZeroInMainByStatusAndInActiveBox) {
    negativePart("F-350", -1, true);
    const struct {
        const char* status;
        const char* make;
        InactiveChoice inactive;
        Names parts;
    } cases[] = {
        {"STANDARD", " ", {}, {"F-300", "F-350"}},
        {" ", " ", {}, {"F-300", "F-350", "G-200"}},
        {"ALTERNATE", " ", {}, {"G-200"}},
        {"NON-STOCK", " ", {}, {}},
        {" ", "GM", {}, {"G-200"}},
        {" ", " ", {true, false}, {"F-350"}},
        {" ", " ", {false, true}, {"F-300", "G-200"}},
        {" ", " ", {true, true}, {}},
    };
    for (const auto& c : cases) {
        NegativeOnHandRequest r = negative(c.status, c.make);
        r.inactive = c.inactive;
        const ReportRun run = part21(*session_, r);
        EXPECT_EQ("negative_on_hand_X", run.detail);
        EXPECT_EQ("PART21", run.layout);
        EXPECT_EQ(c.parts, column(run.detail, "tmp100")) << c.status << " " << c.make;
    }
    // G-200: -2 in Main beside 5 in ALT-1; G-050: 0 in Main beside -3 in ALT-1.
    part21(*session_, negative(" "));
    auto row = rowOf("negative_on_hand_X", "tmp100", "G-200");
    EXPECT_EQ("        -2", row["tmp102"]);
    EXPECT_EQ("$1.000", row["tmp103"]);
    EXPECT_TRUE(rowOf("negative_on_hand_X", "tmp100", "G-050").empty());
}

TEST_F(OnHandExceptionsTest, TheNegativeListShowsEachPartsLatestReceipt) {
    negativePart("F-350", -1);
    negativePart("F-360", -4);
    negativePart("F-370", -6);
    // F-300: two receipts of one date (the later entered counts) after an
    // older one, then a withdrawal; the other company's later receipt of the
    // same part number plays no part.
    addJournalReceipt(*session_, "F-300", Date::fromYmd(2026, 3, 1), 55, 9);
    addJournalReceipt(*session_, "F-300", Date::fromYmd(2026, 2, 1), 42, 4);
    addJournalReceipt(*session_, "F-300", Date::fromYmd(2026, 3, 1), 1234567, 2);
    addJournalReceipt(*session_, "F-300", Date::fromYmd(2026, 3, 5), 0, 3, "WDL");
    addJournalReceipt(*session_, "F-300", Date::fromYmd(2026, 3, 9), 999, 9, "REC", kOtherCompany);
    // F-350: received without an order; F-360: order 42; F-370: a receipt of
    // 0; G-200 has no journal row.
    addJournalReceipt(*session_, "F-350", Date::fromYmd(2026, 3, 2), 0, 6);
    addJournalReceipt(*session_, "F-360", Date::fromYmd(2026, 3, 2), 42, 3);
    addJournalReceipt(*session_, "F-370", Date::fromYmd(2026, 3, 2), 77, 0);

    const LatestReceipt latest = latestReceipt(*session_, kCompany, "F-300");
    EXPECT_TRUE(latest.found);
    EXPECT_EQ(1234567, latest.purchaseOrder);
    EXPECT_EQ(2, latest.quantity);
    EXPECT_FALSE(latestReceipt(*session_, kCompany, "G-200").found);

    NegativeOnHandRequest r = negative(" ");
    part21(*session_, r);
    const struct {
        const char* part;
        const char* order;
        const char* quantity;
    } rows[] = {{"F-300", "1234567", "         2"},
                {"F-350", "", "         6"},
                {"F-360", "     42", "         3"},
                {"F-370", "     77", ""},
                {"G-200", "", ""}};
    for (const auto& c : rows) {
        auto row = rowOf("negative_on_hand_X", "tmp100", c.part);
        EXPECT_EQ(c.order, row["tmp109"]) << c.part;
        EXPECT_EQ(c.quantity, row["tmp111"]) << c.part;
    }
    r.noPoQuantity = true;
    part21(*session_, r);
    EXPECT_EQ(Names({"F-370", "G-200"}), column("negative_on_hand_X", "tmp100"));
    EXPECT_EQ("Make:  , Status:     Parts with NO P.O. Quantity", negativeOnHandSelection(r));
}

TEST_F(OnHandExceptionsTest, TheNegativeListsTextsAndBinSort) {
    negativePart("F-350", -1);
    ReportPart binned;
    binned.number = "F-010";
    binned.onHand = {-1, 0, 0, 0};
    binned.bins = {"Q9"};
    addReportPart(*session_, binned);
    NegativeOnHandRequest r = negative("STANDARD");
    part21(*session_, r);
    EXPECT_EQ("NEGATIVE INVENTORY ON HAND", header("rpt100"));
    EXPECT_EQ("Make:  , Status: STANDARD", header("rpt103"));
    EXPECT_EQ("", header("rpt104"));
    EXPECT_EQ(Names({"F-010", "F-300", "F-350"}), column("negative_on_hand_X", "tmp100"));
    EXPECT_EQ(3, session_->cursor("negative_on_hand_rpt").count());
    r.binSort = true;
    r.make = "FORD";
    r.inactive.excludeInactive = true;
    part21(*session_, r);
    EXPECT_EQ(Names({"F-300", "F-350", "F-010"}), column("negative_on_hand_X", "tmp100"));
    EXPECT_EQ("Make: FORD, Status: STANDARD", header("rpt103"));
    EXPECT_EQ("{Exclude In-Active Parts}", header("rpt104"));
    auto row = rowOf("negative_on_hand_X", "tmp100", "F-300");
    EXPECT_EQ("F-300", row["pt101"]);
    EXPECT_EQ("$5.000", row["tmp103"]);
    EXPECT_EQ("  /  /", row["tmp107"]);
}

TEST_F(OnHandExceptionsTest, TheUnpricedListTakesAZeroAmongTheChosenPrices) {
    const auto priced = [&](const char* number, const char* list, const char* wholesale, Layers l,
                            long long onHand) {
        ReportPart p;
        p.number = number;
        p.make = "PRICE";
        p.prices = {list, wholesale, "7.00", "6.00"};
        p.layers = l;
        p.onHand = {onHand, 0, 0, 0};
        addReportPart(*session_, p);
    };
    priced("P-1", "0", "8", layers({{1, "1.000"}}), 1);
    priced("P-2", "0.01", "8", layers({{1, "1.000"}}), 1);
    priced("P-3", "-5", "8", layers({{1, "1.000"}}), 1);
    priced("P-4", "10", "8", layers({{-2, "0.000"}, {2, "7.000"}}), 0);
    priced("P-5", "10", "8", layers({{4, "2.500"}}), 4);
    priced("P-6", "10", "0", layers({{1, "1.000"}}), 1);
    priced("P-7", "0", "8", layers({{-4, "1.000"}}), -4);
    const struct {
        std::array<bool, 5> prices;
        ItemsChoice items;
        Names parts;
        const char* options;
    } cases[] = {
        {{true, false, false, false, false}, {true, true}, {"P-1", "P-7"}, "Based On: List Price"},
        {{false, false, false, false, true}, {true, true}, {"P-4"}, "Based On: Average Cost"},
        {{false, true, false, false, false}, {true, true}, {"P-6"}, "Based On: Wholesale Price"},
        {{true, true, false, false, false},
         {true, true},
         {"P-1", "P-6", "P-7"},
         "Based On: List Price, Wholesale Price"},
        {{true, false, false, false, false}, {false, true}, {"P-7"}, "Based On: List Price"},
        {{true, false, false, false, false}, {true, false}, {"P-1"}, "Based On: List Price"},
        {{false, false, true, true, false},
         {true, true},
         {},
         "Based On: Warranty Price, Component Price"},
    };
    for (const auto& c : cases) {
        UnpricedRequest r;
        static_cast<PartsReportRequest&>(r) = request(c.items, "PRICE");
        r.prices = c.prices;
        EXPECT_TRUE(r.pricesChosen());
        const ReportRun run = part68(*session_, r);
        EXPECT_EQ("unpriced_inventory_on_hand", run.detail);
        EXPECT_EQ(c.parts, column(run.detail, "tmp100")) << c.options;
        EXPECT_EQ(c.options, header("rpt104"));
    }
    UnpricedRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    EXPECT_EQ(Names({"F-300", "G-050", "P-1", "P-4", "P-7"}),
              column(part68(*session_, r).detail, "tmp100"));
    EXPECT_EQ("Based On: List Price, Average Cost", header("rpt104"));
    EXPECT_EQ("Items: ALL", header("rpt103"));
    auto row = rowOf("unpriced_inventory_on_hand", "tmp100", "F-300");
    const std::array<const char*, 5> written = {"$0.000", "$8.000", "$7.000", "$6.000", "$5.000"};
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], row["tmp" + std::to_string(107 + i)]);
    r.prices = {};
    EXPECT_FALSE(r.pricesChosen());
}

TEST_F(OnHandExceptionsTest, TheNoBinListTakesPartsWithAllThreeBinsBlank) {
    const struct {
        ItemsChoice items;
        CostBasis cost;
        Names parts;
        const char* cost200;
    } cases[] = {{{true, true}, CostBasis::Average, {"F-200", "F-300", "G-200"}, "$4.000"},
                 {{true, false}, CostBasis::Fifo, {"F-200", "G-200"}, "$4.000"},
                 {{false, true}, CostBasis::Average, {"F-300"}, ""}};
    for (const auto& c : cases) {
        PartsReportRequest r = request(c.items);
        r.costBasis = c.cost;
        const ReportRun run = part69(*session_, r);
        EXPECT_EQ("no_bin_inventory_on_hand", run.detail);
        EXPECT_EQ(c.parts, column(run.detail, "tmp100"));
        EXPECT_EQ(c.cost200, rowOf(run.detail, "tmp100", "F-200")["tmp107"]);
        EXPECT_EQ(10, session_->cursor(run.detail).fieldCount());
    }
    EXPECT_EQ("NO BIN INVENTORY ON HAND", header("rpt100"));
    EXPECT_EQ("Items: w/No Inventory", header("rpt103"));
}

}  // namespace
}  // namespace torq::parts
