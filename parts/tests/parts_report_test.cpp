// The parts reports' shared rules and the extended value, aged value and
// on-hand exception reports over a dozen parts of two makes and two
// companies: which parts each choice lists and in what order, the texts
// their rows hold, the header rows, and every layout read back from PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "parts/on_hand_exceptions.h"
#include "parts/part64.h"
#include "parts/part65.h"
#include "parts/parts_report.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

namespace fs = std::filesystem;
using testing::addJournalReceipt;
using testing::addReceiptsRow;
using testing::addReportPart;
using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;
using testing::PartsReportTest;
using testing::ReportPart;
using testing::StopAt;
using Names = std::vector<std::string>;

// Amounts come in as text so that an expected value such as 0.114 is an exact decimal and never
// passes through binary floating point.
Decimal d(const char* text) {
    return Decimal::parse(text);
}

// The dates, month walks and bucket positions expected below are worked out from this day, 15
// March 2026. Moving it shifts which receipts field belongs to which month.
const Date kToday = testing::kReportDay;

// The aged value's column of bucket b (0-based): tmp107 to tmp112.
std::string bucketField(size_t b) {
    return "tmp" + std::to_string(107 + b);
}

// --- the shared rules, without a table --------------------------------------------

TEST(PartsReportTexts, QuantitiesMoneyAndDatesAreWrittenWholeInTheirWidths) {
    // A figure has three decimals while it fits in ten characters after the dollar sign, counting
    // the minus and the point. Longer ones give up decimals but never whole digits: 1234567.891
    // becomes 1234567.89 and -1234567.5 keeps one decimal. 9999999999.6 has room for none, so it
    // rounds up to 10000000000, one character over the ten.
    const struct {
        const char* amount;
        const char* money;
    } money[] = {{"1.23456", "$1.235"},
                 {"12345678.5", "$12345678.5"},
                 {"11.2", "$11.200"},
                 {"56", "$56.000"},
                 {"-5", "$-5.000"},
                 {"0", "$0.000"},
                 {"1234567.891", "$1234567.89"},
                 {"-1234567.5", "$-1234567.5"},
                 {"9999999999.6", "$10000000000"},
                 {"123456789012.3", "$123456789012"}};
    for (const auto& c : money) EXPECT_EQ(c.money, moneyText(d(c.amount))) << c.amount;

    // Quantities are set to the right in ten characters. A longer one, such as the eleven digits
    // of 12345678901, is written in full rather than cut.
    const struct {
        long long quantity;
        const char* text;
    } quantities[] = {{-3, "        -3"},
                      {0, "         0"},
                      {1234567890, "1234567890"},
                      {-1234567890, "-1234567890"},
                      {12345678901, "12345678901"}};
    for (const auto& c : quantities) EXPECT_EQ(c.text, quantityText(c.quantity)) << c.quantity;
    // A half rounds away from zero: 2.5 gives 3, where rounding to even would give 2.
    EXPECT_EQ("         3", quantityText(d("2.5")));

    // American is what a default ValueSettings gives. An empty date still fills ten characters,
    // with blanks around the separators of the chosen format.
    ValueSettings american;
    EXPECT_EQ("03/15/2026", dateText(kToday, american));
    EXPECT_EQ("  /  /    ", dateText(Date(), american));
    ValueSettings german;
    german.dateFormat = DateFormat::German;
    EXPECT_EQ("15.03.2026", dateText(kToday, german));
    EXPECT_EQ("  .  .    ", dateText(Date(), german));
}

TEST(PartsReportCosts, EachCostBasisGivesItsUnitCostUnrounded) {
    // The pairs are quantity and cost, oldest layer first. The first case averages (2 x 10.000 + 3
    // x 12.000) / 5 = 11.2. Where the quantities add up to zero there is nothing to divide by, and
    // the average is the first layer's cost, 5.000 in the second case. The last received cost
    // skips trailing layers that cost zero, so the fourth case gives 3.000. With no layers all
    // three costs are 0, and 5 / 3 shows that the average carries twelve decimals.
    const struct {
        Layers layers;
        const char *average, *lastReceived, *fifo;
    } cases[] = {
        {layers({{2, "10.000"}, {3, "12.000"}}), "11.2", "12.000", "10.000"},
        {layers({{-2, "5.000"}, {2, "7.000"}}), "5.000", "7.000", "5.000"},
        {layers({{0, "4.250"}}), "4.250", "4.250", "4.250"},
        {layers({{1, "1.000"}, {0, "0.000"}, {0, "3.000"}, {0, "0.000"}}), "1.000", "3.000",
         "1.000"},
        {layers({{1, "1.000"}, {2, "2.000"}}), "1.666666666667", "2.000", "1.000"},
        {Layers{}, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d(c.average), unitCost(c.layers, CostBasis::Average)) << c.average;
        EXPECT_EQ(d(c.lastReceived), unitCost(c.layers, CostBasis::LastReceived)) << c.average;
        EXPECT_EQ(d(c.fifo), unitCost(c.layers, CostBasis::Fifo)) << c.average;
    }
    // The booked lines keep carrying the average rounded to cents.
    EXPECT_EQ(d("1.67"), averageLayerCostInCents(layers({{1, "1.000"}, {2, "2.000"}})));
}

TEST(PartsReportFilters, ItemsInActiveAndMakeFiltersWithTheirTexts) {
    // Stock counts as inventory from above zero, so -3 passes "w/No Inventory" and fails
    // "w/Inventory". With neither flag set nothing passes, the word is empty and chosen() is
    // false.
    const struct {
        bool with, without;
        long long onHand;
        bool passes;
        const char* word;
    } items[] = {{true, true, -3, true, "ALL"},
                 {true, false, -3, false, "w/Inventory"},
                 {false, true, -3, true, "w/No Inventory"},
                 {true, false, 1, true, "w/Inventory"},
                 {false, true, 0, true, "w/No Inventory"},
                 {false, true, 1, false, "w/No Inventory"},
                 {false, false, 1, false, ""}};
    for (const auto& c : items) {
        const ItemsChoice choice{c.with, c.without};
        EXPECT_EQ(c.passes, itemsPass(choice, c.onHand)) << c.with << c.without << c.onHand;
        EXPECT_EQ(c.word, itemsWord(choice));
        EXPECT_EQ(c.with || c.without, choice.chosen());
    }

    // The two flags are applied independently, so setting both leaves no part at all: one drops
    // the active parts, the other the inactive ones. The options text then shows both phrases,
    // "ONLY" first.
    const struct {
        bool only, exclude;
        bool active, inactive;
        const char* options;
    } inactive[] = {
        {false, false, true, true, ""},
        {true, false, false, true, "{Include ONLY In-Active Parts}"},
        {false, true, true, false, "{Exclude In-Active Parts}"},
        {true, true, false, false, "{Include ONLY In-Active Parts}{Exclude In-Active Parts}"}};
    for (const auto& c : inactive) {
        const InactiveChoice choice{c.only, c.exclude};
        EXPECT_EQ(c.active, inactivePasses(choice, false)) << c.options;
        EXPECT_EQ(c.inactive, inactivePasses(choice, true)) << c.options;
        EXPECT_EQ(c.options, inactiveOptionsText(choice));
    }

    // A blank make is no filter. Otherwise the whole make has to match apart from trailing blanks,
    // and the check runs in both directions so that neither a shorter nor a longer make passes as
    // a prefix.
    EXPECT_TRUE(makePasses(" ", "GM"));
    EXPECT_TRUE(makePasses("FORD", "FORD      "));
    EXPECT_FALSE(makePasses("FORD", "FORDX"));
    EXPECT_FALSE(makePasses("FORDX", "FORD"));
    // The make is printed without its padding, and a blank make leaves out its label as well.
    EXPECT_EQ("Make: FORD, Items: w/Inventory", selectionText("FORD  ", {true, false}));
    EXPECT_EQ("Items: ALL", selectionText(" ", {true, true}));
}

TEST(PartsReportFilters, TheBinSortPutsBlankBinsFirstWithinTheirMake) {
    // A key is make, bin and part number. The results are positions in this list, not parts: with
    // bins, 2, 5, 3, 1 reads F-9 (no bin), F-3 and F-5 (both A1, so by number), then F-1 (B2).
    // Without bins the order is make, then number, and F-9 falls behind F-5.
    const std::vector<SortKey> keys = {{"GM", "A1", "G-2"}, {"FORD", "B2", "F-1"},
                                       {"FORD", "", "F-9"}, {"FORD", "A1", "F-5"},
                                       {"GM", "", "G-1"},   {"FORD", "A1", "F-3"}};
    EXPECT_EQ((std::vector<size_t>{2, 5, 3, 1, 4, 0}), binSortOrder(keys, true));
    EXPECT_EQ((std::vector<size_t>{1, 5, 3, 2, 4, 0}), binSortOrder(keys, false));
}

// --- the reports over the parts master -------------------------------------------

TEST_F(PartsReportTest, TheScanReadsTheCompanysPartsByMakeThenNumberAndCanBeStopped) {
    Names seen;
    const auto visit = [&](const PartRecord& p) { seen.push_back(p.number); };
    // A limit far above the ten parts of the company lets the scan run to its end while still
    // recording the progress text.
    StopAt never(1000);
    EXPECT_TRUE(scanParts(*session_, kCompany, visit, &never));
    EXPECT_EQ(Names({"F-050", "F-100", "F-200", "F-300", "F-400", "G-050", "G-100", "G-200",
                     "G-300", "G-400"}),
              seen);
    EXPECT_EQ("Parts: 10 of 10", never.text().toStdString());
    // Progress is reported before the first part and again after the last. A stop asked for at the
    // first report visits nothing. One asked for at the last still makes the scan return false,
    // although all ten parts were visited.
    const struct {
        long long stopAt;
        size_t seen;
    } stops[] = {{0, 0}, {10, 10}};
    for (const auto& c : stops) {
        seen.clear();
        StopAt progress(c.stopAt);
        EXPECT_FALSE(scanParts(*session_, kCompany, visit, &progress)) << c.stopAt;
        EXPECT_EQ(c.seen, seen.size()) << c.stopAt;
    }
    // A long scan stops between two parts, at its next report.
    for (int i = 0; i < 300; ++i) {
        ReportPart p;
        p.number = "Z-" + std::to_string(1000 + i);
        p.make = "ZZZ";
        addReportPart(*session_, p);
    }
    seen.clear();
    // The stop is wanted from the first part on, but the scan hears of it only when it next
    // reports, after 256 parts. That is why 256 parts are seen and not 1.
    StopAt progress(1);
    EXPECT_FALSE(scanParts(*session_, kCompany, visit, &progress));
    EXPECT_EQ(256u, seen.size());
    EXPECT_TRUE(part64(*session_, request(), &progress).stopped);
    // A stopped run must not leave a partly filled result open, where a later step could take it
    // for a complete one.
    EXPECT_FALSE(session_->isOpen("aged_inventory_value"));
}

TEST_F(PartsReportTest, TheHistoryScanGivesEachWantedPartItsOwnRowsInTheScansOrder) {
    using testing::addHistoryRow;
    // F-400's row belongs to the other company and must not reach this company's F-400, although
    // the part numbers are equal.
    addHistoryRow(*session_, "pt002", "F-100", {{salesAmountField(1), "1"}});
    addHistoryRow(*session_, "pt002", "G-300", {{salesAmountField(1), "2"}});
    addHistoryRow(*session_, "pt002", "F-400", {{salesAmountField(1), "3"}}, kOtherCompany);
    addHistoryRow(*session_, "pt003", "F-100", {{receiptsValueField(1), "7"}});
    addHistoryRow(*session_, "pt003", "G-050", {{receiptsValueField(1), "8"}});
    {
        // A deleted row is no part's row.
        db::Cursor& history = session_->use("pt002", "deleted_history");
        history.append({{"pt200", Value::character(kCompany)},
                        {"pt201", Value::character("F-200")},
                        {salesAmountField(1), Value::numeric(Decimal::fromInt(9))}});
        history.markDeleted();
        session_->close("deleted_history");
    }
    // The order of this list is the order of the rows handed to the visitor: rows[0] comes from
    // pt002 and rows[1] from pt003. Within a row the values follow the field names given here.
    const std::vector<HistoryFields> histories = {{"pt002", "PT002A", {salesAmountField(1)}},
                                                  {"pt003", "PT003A", {receiptsValueField(1)}}};
    // G-100 is turned down here, so it is missing from the expected list altogether. A wanted part
    // without history is still visited.
    const auto wanted = [](const PartRecord& p) { return p.number != "G-100"; };
    Names seen;
    const auto visit = [&](const PartRecord& p, const HistoryValues& rows) {
        std::string text = p.number;
        // An empty row means that the part has no record in that table. It prints as "-" to keep
        // it apart from a record holding zero.
        for (const std::vector<Value>& row : rows)
            text += " " + (row.empty() ? std::string("-") : row[0].asDecimal().toString(0));
        seen.push_back(text);
    };
    EXPECT_TRUE(scanPartsWithHistory(*session_, kCompany, histories, wanted, visit));
    // F-200 would read 9 if the deleted row counted, and F-400 would read 3 if the other company's
    // row did.
    EXPECT_EQ(Names({"F-050 - -", "F-100 1 7", "F-200 - -", "F-300 - -", "F-400 - -", "G-050 - 8",
                     "G-200 - -", "G-300 2 -", "G-400 - -"}),
              seen);
    seen.clear();
    StopAt stop(0);
    EXPECT_FALSE(scanPartsWithHistory(*session_, kCompany, histories, wanted, visit, &stop));
    EXPECT_TRUE(seen.empty());
}

TEST_F(PartsReportTest, TheExtendedValueListsTheChosenWarehousesStockInTheBinSort) {
    const Names all = {"F-050", "F-100", "F-200", "F-300", "F-400",
                       "G-050", "G-100", "G-200", "G-300", "G-400"};
    // The items choice looks at the stock of the chosen warehouse: F-200 has none in Main, so it
    // appears under "w/No Inventory" there and under "w/Inventory" in ALT-2. A blank warehouse
    // gives the same parts as Main. F-300, at -3 in Main, is among the parts without inventory.
    const struct {
        const char* warehouse;
        ItemsChoice items;
        InactiveChoice inactive;
        bool bins;
        const char* make;
        Names parts;
    } cases[] = {
        {"Main", {true, false}, {}, false, " ", {"F-100", "F-400", "G-300"}},
        {"", {true, false}, {}, false, " ", {"F-100", "F-400", "G-300"}},
        {"ALT-2", {true, false}, {}, false, " ", {"F-200"}},
        {"ALT-3", {true, false}, {}, false, " ", {"G-400"}},
        {"ALT-2", {true, true}, {}, false, " ", all},
        {"Main",
         {false, true},
         {},
         false,
         " ",
         {"F-050", "F-200", "F-300", "G-050", "G-100", "G-200", "G-400"}},
        {"Main", {true, true}, {true, false}, false, " ", {"F-400"}},
        {"Main",
         {true, true},
         {false, true},
         false,
         " ",
         {"F-050", "F-100", "F-200", "F-300", "G-050", "G-100", "G-200", "G-300", "G-400"}},
        {"Main", {true, true}, {true, true}, false, " ", {}},
        {"Main",
         {true, true},
         {},
         true,
         " ",
         {"F-050", "F-200", "F-300", "F-100", "F-400", "G-200", "G-100", "G-300", "G-400",
          "G-050"}},
        {"Main", {true, true}, {}, false, "GM", {"G-050", "G-100", "G-200", "G-300", "G-400"}},
    };
    for (const auto& c : cases) {
        ExtendedRequest r;
        // The assignment fills only the base part of the request. The warehouse, inactive choice,
        // format and bin sort belong to ExtendedRequest and keep their defaults until they are set
        // separately.
        static_cast<PartsReportRequest&>(r) = request(c.items, c.make);
        r.warehouse = c.warehouse;
        r.inactive = c.inactive;
        r.binSort = c.bins;
        const ReportRun run = part65(*session_, r);
        EXPECT_FALSE(run.stopped);
        EXPECT_EQ("extended_inventory_value_X", run.detail);
        EXPECT_EQ(c.parts, column(run.detail, "tmp100")) << c.warehouse << " bins " << c.bins;
        EXPECT_EQ(static_cast<long long>(c.parts.size()), run.rows);
        // The cursor without the suffix stays open beside the detail cursor and has to hold the
        // same number of rows.
        EXPECT_EQ(static_cast<long long>(c.parts.size()),
                  session_->cursor("extended_inventory_value").count());
    }
}

TEST_F(PartsReportTest, AnExtendedValueRowHoldsItsQuantityCostAndValueTexts) {
    ExtendedRequest r;
    static_cast<PartsReportRequest&>(r) = request({true, true});
    r.warehouse = "ALT-2";
    r.inactive.excludeInactive = true;
    part65(*session_, r);
    // F-200 has 3 in ALT-2 at 4.000, hence 12.000. The same part would show no stock if the
    // quantity were taken from Main.
    auto row = rowOf("extended_inventory_value_X", "tmp100", "F-200");
    EXPECT_EQ("         3", row["tmp102"]);
    EXPECT_EQ("$4.000", row["tmp110"]);
    EXPECT_EQ("$12.000", row["tmp111"]);
    EXPECT_EQ("EXTENDED INVENTORY VALUE", header("rpt100"));
    EXPECT_EQ("PARTS HOUSE", header("rpt101"));
    EXPECT_EQ("Items: ALL", header("rpt103"));
    EXPECT_EQ("{Exclude In-Active Parts}", header("rpt104"));
    EXPECT_EQ("ALT-2", header("rpt105"));

    // The same request is run again for another warehouse, so the second run has to replace the
    // rows of the first. F-100 has 5 in Main at 11.200, which makes 56.000.
    r.warehouse = "Main";
    part65(*session_, r);
    row = rowOf("extended_inventory_value_X", "tmp100", "F-100");
    EXPECT_EQ("         5", row["tmp102"]);
    EXPECT_EQ("$11.200", row["tmp110"]);
    EXPECT_EQ("$56.000", row["tmp111"]);
    EXPECT_EQ("$10.000", row["tmp112"]);
    EXPECT_EQ("$8.000", row["tmp113"]);
    EXPECT_EQ("06/01/2025", row["tmp107"]);
    EXPECT_EQ("02/27/2026", row["tmp108"]);
    // An empty date reads back from the row without its trailing blanks, so the text here is
    // shorter than the ten characters dateText gives.
    EXPECT_EQ("  /  /", row["tmp109"]);
    EXPECT_EQ("A1", row["pt125"]);
    row = rowOf("extended_inventory_value_X", "tmp100", "F-300");
    // Negative stock keeps its sign in the value: -3 at 5.000 is -15.000, with the minus after the
    // dollar sign.
    EXPECT_EQ("        -3", row["tmp102"]);
    EXPECT_EQ("$-15.000", row["tmp111"]);
}

// The "PO Recd" column is the date a purchase-order receipt was confirmed:
// a receipt posted through a stock batch moves the layers and the on hand
// but leaves the part's dates alone, so only the P.O. part shows its date.
TEST_F(PartsReportTest, TheDateColumnsShowThePartsOwnDatesNotAStockBatchReceipt) {
    ReportPart po;
    po.number = "Z-PO";
    po.lastReceipt = kToday;
    po.catalogueDate = Date::fromYmd(2024, 7, 9);
    po.onHand = {1, 0, 0, 0};
    addReportPart(*session_, po);
    ReportPart batch;
    batch.number = "Z-BATCH";
    addReportPart(*session_, batch);
    Movement m;
    m.type = "REC";
    m.quantity = 10;
    m.cost = d("4.250");
    m.date = kToday;
    m.batch = 1;
    m.unit = "EA";
    update_parts(*session_, kCompany, "Z-BATCH", m);

    ExtendedRequest r;
    static_cast<PartsReportRequest&>(r) = request({true, true});
    part65(*session_, r);
    auto row = rowOf("extended_inventory_value_X", "tmp100", "Z-BATCH");
    // The quantity and cost prove that the receipt was posted. Without them the blank dates below
    // could just as well mean that nothing had happened to the part.
    EXPECT_EQ("        10", row["tmp102"]);
    EXPECT_EQ("$4.250", row["tmp110"]);
    EXPECT_EQ("  /  /", row["tmp107"]);
    EXPECT_EQ("  /  /", row["tmp109"]);
    row = rowOf("extended_inventory_value_X", "tmp100", "Z-PO");
    EXPECT_EQ("07/09/2024", row["tmp107"]);
    EXPECT_EQ("03/15/2026", row["tmp109"]);
}

TEST_F(PartsReportTest, TheSummarySumsTheFourWarehousesPerMakeRoundingEachAddition) {
    ExtendedRequest r;
    static_cast<PartsReportRequest&>(r) = request({true, true});
    r.format = ExtendedFormat::SummaryByMake;
    r.warehouse = "ALT-2";  // the summary takes every warehouse whatever the list shows
    ReportRun run = part65a(*session_, r);
    EXPECT_EQ("PART65a", run.layout);
    EXPECT_EQ(Names({"FORD", "GM"}), column(run.detail, "pt104"));
    // tmp100 to tmp103 hold one warehouse each and tmp104 their sum: FORD has 51.00 + 0.00 + 12.00
    // + 0.00 = 63.00. Its 51.00 in Main is F-100's 56.00, F-300's -15.00 and 10.00 from F-400.
    const struct {
        const char* field;
        Names values;
    } sums[] = {{"tmp100", {"51.00", "1.00"}},
                {"tmp101", {"0.00", "5.00"}},
                {"tmp102", {"12.00", "0.00"}},
                {"tmp103", {"0.00", "6.00"}},
                {"tmp104", {"63.00", "12.00"}}};
    // The lambda reads whichever rows the cursor named by run.detail holds at the time of the
    // call, so it has to be called after the run it is meant to check.
    auto values = [&](const char* field) {
        Names out;
        db::Cursor& c = session_->cursor(run.detail);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.decimal(field).toString(2));
        return out;
    };
    for (const auto& s : sums) EXPECT_EQ(s.values, values(s.field)) << s.field;
    // The summary covers all warehouses, so its header has no field for a warehouse name. A
    // negative index means that the field is absent.
    EXPECT_FALSE(session_->cursor("header1").structure().fieldIndex("rpt105") >= 0);

    // F-300's -15.00 drops out, which raises Main from 51.00 to 66.00 and the total from 63.00 to
    // 78.00. F-200 has no stock in Main, yet its 12.00 stays, so the choice here does not rest on
    // Main alone.
    r.items = {true, false};
    run = part65a(*session_, r);
    EXPECT_EQ(Names({"66.00", "1.00"}), values("tmp100"));
    EXPECT_EQ(Names({"78.00", "12.00"}), values("tmp104"));

    r.make = "GM";
    // The returned run is not kept. The checks that follow go on using the earlier run.detail,
    // which works because the summary builds its rows under the same cursor name again.
    part65a(*session_, r);
    EXPECT_EQ(Names({"GM"}), column(run.detail, "pt104"));

    // Two parts at 0.114 tell the ways of rounding apart. Rounded at each addition the sum goes
    // 0.11, then 0.224 to 0.22. Rounded once at the end, 0.228 would give 0.23.
    for (const char* number : {"H-1", "H-2"}) {
        ReportPart p;
        p.number = number;
        p.make = "HONDA";
        p.layers = layers({{1, "0.114"}});
        p.onHand = {1, 0, 0, 0};
        addReportPart(*session_, p);
    }
    r.make = "HONDA";
    r.items = {true, true};
    part65a(*session_, r);
    EXPECT_EQ(Names({"0.22"}), values("tmp100"));
    EXPECT_EQ(Names({"0.22"}), values("tmp104"));
}

TEST_F(PartsReportTest, ATextTooLongForItsColumnWidensItAndTheSummaryHoldsAnySum) {
    for (const char* number : {"W-1", "W-2"}) {
        ReportPart p;
        p.number = number;
        p.make = "WIDE";
        // One part in one warehouse is worth 9999999999 x 9999.999 = 99999989990000.001. As text
        // it loses its decimals but none of its whole digits, and it is far wider than an ordinary
        // money column.
        p.layers = layers({{9999999999, "9999.999"}});
        p.onHand = {9999999999, 9999999999, 0, 0};
        addReportPart(*session_, p);
    }
    ExtendedRequest r;
    static_cast<PartsReportRequest&>(r) = request({true, true}, "WIDE");
    part65(*session_, r);
    auto row = rowOf("extended_inventory_value_X", "tmp100", "W-1");
    EXPECT_EQ("$99999989990000", row["tmp111"]);
    EXPECT_EQ("$9999.999", row["tmp110"]);
    part64(*session_, r);
    // The aged value takes the stock of the warehouses together: 9999999999 in each of two makes
    // 19999999998, one character more than the usual ten.
    EXPECT_EQ("19999999998", rowOf("aged_inventory_value", "tmp100", "W-2")["tmp102"]);
    part65a(*session_, r);
    db::Cursor& summary = session_->cursor("extended_inventory_value");
    summary.goTop();
    // Two parts at 99999989990000.00 each fill the first warehouse, and the second holds the same
    // again, so the total is twice this figure.
    EXPECT_EQ(d("199999979980000.00"), summary.decimal("tmp100"));
    EXPECT_EQ(d("399999959960000.00"), summary.decimal("tmp104"));
}

TEST_F(PartsReportTest, TheMonthWalkGoesBackTwentyFourMonthsFromTodaysMonth) {
    // Month 1 is today's own month, and yearOffset counts calendar years back, not spans of twelve
    // months. From March 2026, month 4 is already December of the year before, and month 24 is
    // April 2024. The cases on 31 January show that the walk goes by month, whatever the day.
    const struct {
        Date today;
        int j;
        WalkMonth month;
    } cases[] = {{kToday, 1, {3, 0}},
                 {kToday, 3, {1, 0}},
                 {kToday, 4, {12, 1}},
                 {kToday, 15, {1, 1}},
                 {kToday, 16, {12, 2}},
                 {kToday, 24, {4, 2}},
                 {Date::fromYmd(2026, 1, 31), 1, {1, 0}},
                 {Date::fromYmd(2026, 1, 31), 2, {12, 1}},
                 {Date::fromYmd(2026, 1, 31), 13, {1, 1}},
                 {Date::fromYmd(2026, 1, 31), 14, {12, 2}},
                 {Date::fromYmd(2026, 1, 31), 24, {2, 2}}};
    for (const auto& c : cases) {
        const WalkMonth m = walkMonth(c.today, c.j);
        EXPECT_EQ(c.month.month, m.month) << c.today.month() << " " << c.j;
        EXPECT_EQ(c.month.yearOffset, m.yearOffset) << c.today.month() << " " << c.j;
    }
    // Stock is matched against the newest receipts first. In the first case 4 + 3 from months 1 to
    // 3 fill the first bucket with 7, and the 3 still open come out of month 6's 10. Months 13 and
    // 24 both fall in the fifth bucket. What no receipt covers goes to the last one, so 20 on hand
    // with 5 + 5 received leaves 10 there. Zero or negative stock fills no bucket.
    const struct {
        long long onHand;
        std::array<long long, 24> received;
        std::array<long long, 6> buckets;
    } ages[] = {{10, {4, 0, 3, 0, 0, 10}, {7, 3, 0, 0, 0, 0}},
                {5, {-2, 10}, {5, 0, 0, 0, 0, 0}},
                {8, {}, {0, 0, 0, 0, 0, 8}},
                {20,
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
                 {0, 0, 0, 0, 10, 10}},
                {0, {4}, {0, 0, 0, 0, 0, 0}},
                {-2, {4}, {0, 0, 0, 0, 0, 0}}};
    for (const auto& c : ages) EXPECT_EQ(c.buckets, ageBuckets(c.onHand, c.received)) << c.onHand;
}

TEST_F(PartsReportTest, TheAgedValueAgesEachPartAgainstItsOwnReceipts) {
    const auto aged = [&](const char* number, long long onHand, Layers l) {
        ReportPart p;
        p.number = number;
        p.make = "AGE";
        p.onHand = {onHand, 0, 0, 0};
        p.layers = l;
        addReportPart(*session_, p);
    };
    aged("A-1", 10, layers({{10, "1.000"}}));
    // The receipts fields run by calendar month: pt305 is March, pt304 February and pt303 January
    // of this year, pt326 December and pt324 October of last year. The row is therefore 4, 0, 3,
    // 0, 0, 10 counted back from today, and 10 on hand splits into 7 and 3.
    addReceiptsRow(*session_, "A-1",
                   {{"pt305", 4}, {"pt304", 0}, {"pt303", 3}, {"pt326", 0}, {"pt324", 10}});
    aged("A-2", 5, layers({{5, "1.000"}}));
    addReceiptsRow(*session_, "A-2", {{"pt305", -2}, {"pt304", 10}});
    aged("A-3", 8, layers({{8, "1.000"}}));
    aged("A-4", 6, layers({{3, "4.000"}, {3, "6.000"}}));
    addReceiptsRow(*session_, "A-4", {{"pt305", 6}});
    aged("A-5", 0, layers({{0, "2.000"}}));
    aged("A-6", -2, layers({{-2, "3.000"}}));
    addReceiptsRow(*session_, "A-6", {{"pt305", 4}});
    // Another company's receipts of the same part number play no part.
    addReceiptsRow(*session_, "A-3", {{"pt305", 8}}, kOtherCompany);

    PartsReportRequest r = request({true, false}, "AGE");
    // A-4 shows which basis was used: its layers of 3 at 4.000 and 3 at 6.000 give 6 x 4.000 =
    // 24.000 by the oldest layer, where the average would give 30.000.
    r.costBasis = CostBasis::Fifo;
    ReportRun run = part64(*session_, r);
    EXPECT_EQ("aged_inventory_value", run.detail);
    EXPECT_EQ(Names({"A-1", "A-2", "A-3", "A-4"}), column(run.detail, "tmp100"));
    const struct {
        const char* part;
        std::array<const char*, 6> buckets;
    } rows[] = {{"A-1", {"         7", "         3", "", "", "", ""}},
                {"A-2", {"         5", "", "", "", "", ""}},
                {"A-3", {"", "", "", "", "", "         8"}},
                {"A-4", {"         6", "", "", "", "", ""}}};
    for (const auto& c : rows) {
        // A bucket without stock holds an empty text, not a zero.
        auto row = rowOf(run.detail, "tmp100", c.part);
        for (size_t b = 0; b < 6; ++b)
            EXPECT_EQ(c.buckets[b], row[bucketField(b)]) << c.part << " bucket " << b + 1;
    }
    auto a4 = rowOf(run.detail, "tmp100", "A-4");
    EXPECT_EQ("$4.000", a4["tmp113"]);
    EXPECT_EQ("$24.000", a4["tmp114"]);
    EXPECT_EQ("AGED INVENTORY VALUE", header("rpt100"));
    EXPECT_EQ("Make: AGE, Items: w/Inventory", header("rpt103"));
    EXPECT_EQ("", header("rpt104"));

    r.items = {false, true};
    r.costBasis = CostBasis::Average;
    run = part64(*session_, r);
    EXPECT_EQ(Names({"A-5", "A-6"}), column(run.detail, "tmp100"));
    // A-6 has receipts of 4, but with -2 on hand there is nothing to age, so its buckets stay
    // empty as well. It is still valued, at -2 x 3.000 = -6.000.
    for (const char* field : {"tmp107", "tmp108", "tmp109", "tmp110", "tmp111", "tmp112"})
        EXPECT_EQ(Names({"", ""}), column(run.detail, field)) << field;
    EXPECT_EQ(Names({"$0.000", "$-6.000"}), column(run.detail, "tmp114"));

    // In January the walk reaches back to February of two years before.
    r.items = {true, false};
    r.today = Date::fromYmd(2026, 1, 10);
    aged("A-7", 3, layers({{3, "1.000"}}));
    // From January 2026 the walk's 24th month is February 2024, so pt328 counts and pt327, January
    // 2024, lies one month beyond it. Of the 3 on hand, 2 go to the fifth bucket and 1 to the
    // last. If January were counted too, the fifth would hold all 3.
    addReceiptsRow(*session_, "A-7", {{"pt328", 2}, {"pt327", 5}});  // 2 years back Feb, Jan
    run = part64(*session_, r);
    auto a7 = rowOf(run.detail, "tmp100", "A-7");
    EXPECT_EQ("         2", a7["tmp111"]);
    EXPECT_EQ("         1", a7["tmp112"]);
}

TEST_F(PartsReportTest, EveryLayoutPrintsItsTitleSelectionAndRowsInOrder) {
    ExtendedRequest extended;
    static_cast<PartsReportRequest&>(extended) = request();
    extended.inactive.excludeInactive = true;
    // F-400 is missing because it is inactive and the extended request excludes such parts.
    const Names detail = {"F-050", "F-100", "F-200", "F-300", "G-050",
                          "G-100", "G-200", "G-300", "G-400"};
    const Names extendedPhrases = {"EXTENDED INVENTORY VALUE", "Items: ALL",
                                   "Warehouse: Main {Exclude In-Active Parts}", "PARTS HOUSE"};
    struct Case {
        std::function<ReportRun()> run;
        Names phrases;
        Names rows;
    };
    std::vector<Case> cases;
    for (ExtendedFormat format :
         {ExtendedFormat::Default, ExtendedFormat::ListWholesaleAndCost, ExtendedFormat::List,
          ExtendedFormat::Wholesale, ExtendedFormat::Cost}) {
        // The format is captured by value because the lambda runs after this loop has ended, when
        // the loop variable is gone. The shared request outlives the cases and is captured by
        // reference, and each run changes its own copy of it.
        cases.push_back({[&, format] {
                             ExtendedRequest r = extended;
                             r.format = format;
                             return part65(*session_, r);
                         },
                         extendedPhrases, detail});
    }
    // This has to follow the loop directly: back() is then the Cost layout, the last format in the
    // list, and F-100's value is looked for in that layout.
    cases.back().phrases.push_back("$56.000");
    // Without the inactive F-400 the FORD figure for Main is 41.00 instead of 51.00. The last
    // phrase is the line of grand totals, 53.00 + 12.00 = 65.00.
    cases.push_back({[&] {
                         ExtendedRequest r = extended;
                         r.format = ExtendedFormat::SummaryByMake;
                         return part65a(*session_, r);
                     },
                     {"EXTENDED INVENTORY VALUE", "{Exclude In-Active Parts}",
                      "FORD 41.00 0.00 12.00 0.00 53.00", "GM 1.00 5.00 0.00 6.00 12.00",
                      "42.00 5.00 12.00 6.00 65.00"},
                     {"FORD", "GM"}});
    cases.push_back({[&] {
                         return part64(*session_, request({true, true}, "GM"));
                     },
                     {"AGED INVENTORY VALUE", "Make: GM, Items: ALL", "$3.000 $6.000"},
                     {"G-050", "G-100", "G-200", "G-300", "G-400"}});
    cases.push_back({[&] {
                         NegativeOnHandRequest r;
                         static_cast<PartsReportRequest&>(r) = request();
                         // A blank status prints nothing after its label. This report keeps the
                         // "Make:" label for a blank make too, unlike the selection text of the
                         // other reports.
                         r.status = " ";
                         return part21(*session_, r);
                     },
                     {"NEGATIVE INVENTORY ON HAND", "Make: , Status:", "-3 $5.000"},
                     {"F-300", "G-200"}});
    cases.push_back(
        {[&] {
             UnpricedRequest r;
             static_cast<PartsReportRequest&>(r) = request();
             return part68(*session_, r);
         },
         {"UNPRICED INVENTORY ON HAND", "Items: ALL", "Based On: List Price, Average Cost"},
         {"F-300", "G-050"}});
    cases.push_back({[&] { return part69(*session_, request()); },
                     {"NO BIN INVENTORY ON HAND", "Items: ALL"},
                     {"F-200", "F-300", "G-200"}});
    for (const Case& c : cases) {
        const ReportRun run = c.run();
        // A layout without rows ends the test here, since the searches below would say little
        // about an empty print.
        ASSERT_LT(0, run.rows) << run.layout;
        const std::string text = printed(run);
        for (const std::string& phrase : c.phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(text, phrase))
                << run.layout << ": " << phrase << "\n"
                << text;
        // The search for a row starts behind the one found before it, which is what checks the
        // order. The blank added to the row text keeps it from matching the start of a longer
        // word. A row that is not found leaves the position alone, so the rows after it are still
        // checked.
        size_t at = 0;
        for (const std::string& row : c.rows) {
            const size_t found = text.find(row + " ", at);
            EXPECT_NE(std::string::npos, found) << run.layout << ": " << row << "\n" << text;
            if (found != std::string::npos) at = found + row.size();
        }
        // Nothing of the other company: its X-900 and its F-100 of 9 at 1.000.
        EXPECT_EQ(std::string::npos, text.find("X-900")) << run.layout;
        // Both companies have an F-100, so its number cannot show that a foreign row slipped in.
        // The other company's 9 at 1.000 would give it away as $9.000.
        EXPECT_EQ(std::string::npos, text.find("$9.000")) << run.layout;
    }
}

}  // namespace
}  // namespace torq::parts
