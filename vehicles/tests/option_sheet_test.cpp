// The option sheet's rules over a small stock: the options in print order
// and their split into the two blocks, the coded equipment, the engine and
// colour block, the book-price line and its thousands comma, the price
// choices, the in-stock list, the company block, and the message and logo
// rows of ms002.
#include "vehicles/option_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/vehicle_company.h"
#include "vehicles/company_texts.h"
#include "vehicles/vehicle_picker.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;

// A ve141 with the given positions fitted.
std::string flags(std::initializer_list<int> fitted, size_t length = 33) {
    // Positions count from 1 and the text from 0, so position n lands at index n - 1. flags({2,
    // 14}, 15) gives 15 characters with a 1 at indexes 1 and 13. A position must lie between 1 and
    // length, since the write is not range-checked.
    std::string f(length, '0');
    for (int n : fitted) f[size_t(n - 1)] = '1';
    return f;
}

// Cuts at each carriage return and keeps what follows the last one, so a blank line inside a block
// stays as an empty element and a block ending in a return gives an empty last element. An empty
// block gives no elements at all, rather than one empty one.
std::vector<std::string> lines(const std::string& block) {
    std::vector<std::string> out;
    if (block.empty()) return out;
    size_t at = 0, next;
    while ((next = block.find('\r', at)) != std::string::npos) {
        out.push_back(block.substr(at, next - at));
        at = next + 1;
    }
    out.push_back(block.substr(at));
    return out;
}

class OptionSheetTest : public ::testing::Test {
  protected:
    // The equipment blocks of a vehicle with these fields.
    OptionBlocks blocksOf(db::FieldValues fields) {
        // The count gives each call its own VIN, while the id "1" and the stock number "S" repeat
        // from call to call. A test may therefore build several vehicles, but has to reach them by
        // record number.
        const long long recno = company.vehicle("1", "VIN" + std::to_string(++count), "S", fields);
        db::Cursor& v = company.session().use("ve001", "probe");
        // optionBlocks reads the row the cursor stands on. Going to the record number picks the
        // vehicle just added, which a search for the id "1" could not do once there are several.
        v.go(recno);
        OptionBlocks b = optionBlocks(v);
        // The blocks are built before the alias is closed, and v is not touched afterwards.
        // Closing it lets the next call open "probe" again.
        company.session().close("probe");
        return b;
    }

    VehicleCompany company;
    int count = 0;
};

TEST_F(OptionSheetTest, PrintOrderPutsTheLaterPositionsBesideTheirRelatedOptions) {
    // The expected order is 1 to 14, then nine rearranged positions, then 20 to 29: 14 + 9 + 10 =
    // 33, the default length of a flag text. Every position appears once.
    std::vector<int> expected;
    for (int n = 1; n <= 14; ++n) expected.push_back(n);
    for (int n : {30, 15, 16, 17, 31, 18, 19, 32, 33}) expected.push_back(n);
    for (int n = 20; n <= 29; ++n) expected.push_back(n);
    EXPECT_EQ(expected, optionPrintOrder());
}

TEST_F(OptionSheetTest, TwentyFittedOptionsPutTheLastTwoInTheSecondBlockThenABlankLine) {
    // The first 20 positions in print order: 1-14, 30, 15, 16, 17, 31, 18.
    const OptionBlocks b = blocksOf(
        {{"ve141",
          text(flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30, 15, 16, 17, 31, 18}))},
         {"ve129", number(2)},
         {"ve133", number(1)}});
    // The first block holds 18 options. Index 13 is position 14, index 14 is position 30, and
    // index 17 is position 17, because 30 pushes 15, 16 and 17 back by one place. Positions 31 and
    // 18 are left for the second block.
    const auto first = lines(b.option1);
    // The fixed indexes below need all 18 elements, so a wrong count has to end the test here.
    ASSERT_EQ(18u, first.size());
    EXPECT_EQ("Cassette", first.front());
    EXPECT_EQ("Rear Air Conditioning", first[13]);
    EXPECT_EQ("Climate Control", first[14]);
    EXPECT_EQ("ABS Brakes", first[17]);
    EXPECT_EQ(
        (std::vector<std::string>{"Digital Info Center", "Navigation", "", "Diesel", "Automatic"}),
        lines(b.option2));
}

TEST_F(OptionSheetTest, EighteenOrFewerOptionsStartTheSecondBlockWithTheCodedEquipment) {
    // With nothing carried over from the first block there is no blank separator line: the coded
    // texts start at once and are joined by single returns, with none at the end.
    EXPECT_EQ("Gas\rTilt Steering\r4WD", blocksOf({{"ve141", text(flags({1}))},
                                                   {"ve129", number(1)},
                                                   {"ve131", number(2)},
                                                   {"ve132", number(4)}})
                                             .option2);
    // Two fitted options and no codes leave the second block wholly empty, without even a
    // separator.
    EXPECT_EQ("", blocksOf({{"ve141", text(flags({1, 2}))}}).option2);
}

TEST_F(OptionSheetTest, AShortFlagTextCountsTheMissingPositionsAsNotFitted) {
    // 15 characters: position 14 fitted, 30 (past the end) not.
    const OptionBlocks b = blocksOf({{"ve141", text(flags({2, 14}, 15))}});
    // Position 15 is inside the text but holds 0, so it does not print either.
    EXPECT_EQ("AM/FM\rRear Air Conditioning", b.option1);
    // "Climate Control" follows "Rear Air Conditioning" when both are fitted.
    EXPECT_EQ("Rear Air Conditioning\rClimate Control\rCruise Control",
              blocksOf({{"ve141", text(flags({14, 15, 30}))}}).option1);
}

// Position 10 decides whether the line prints, and ve139 decides its wording: 2 is dual, 1 is
// single, and 0 leaves the bare name. The last case sets code 2 with position 9 fitted instead,
// and no seat line appears.
TEST_F(OptionSheetTest, PowerSeatsFollowTheSeatCodeOnlyWhenFitted) {
    const struct {
        std::initializer_list<int> fitted;
        long long ve139;
        std::string option1;
    } cases[] = {{{10}, 2, "Power Seats (Dual)"},
                 {{10}, 1, "Power Seats (Single)"},
                 {{10}, 0, "Power Seats"},
                 {{9}, 2, "Power Locks"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option1);
        EXPECT_EQ(c.option1,
                  blocksOf({{"ve141", text(flags(c.fitted))}, {"ve139", number(c.ve139)}}).option1);
    }
}

TEST_F(OptionSheetTest, CodesWithoutATextAddNothing) {
    EXPECT_EQ("",
              blocksOf({{"ve129", number(6)}, {"ve133", number(6)}, {"ve130", number(3)}}).option2);
    // Three codes give two lines: a code without a text is skipped whole and leaves no empty line
    // between its neighbours.
    EXPECT_EQ("Semi-Automatic\rBench",
              blocksOf({{"ve133", number(5)}, {"ve138", number(3)}, {"ve137", number(4)}}).option2);
}

TEST_F(OptionSheetTest, TheEngineBlockAlwaysBeginsWithItsFirstLine) {
    // The first line keeps its return even when it has no content, so the block of a vehicle
    // without any of these fields is one return and not an empty string.
    EXPECT_EQ("\r", blocksOf({}).option3);
    // Each line of this block, the last included, ends in a return, unlike the second block, where
    // returns stand between lines.
    EXPECT_EQ(
        "6 cylinder  3.5L Engine  \r7 Passenger Vehicle\rExterior (Color): RED\r"
        "Interior (Color): GREY\r",
        blocksOf({{"ve105", number(6)},
                  {"ve140", money("3.5")},
                  {"ve147", number(7)},
                  {"ve106", text("RED")},
                  {"ve125", text("GREY")}})
            .option3);
    // Without a cylinder count that part drops out, and the litres print with one decimal, so 2
    // becomes "2.0L". The lines for passengers and colours are left out when their fields are
    // empty.
    EXPECT_EQ("2.0L Engine  \r", blocksOf({{"ve140", money("2")}}).option3);
}

TEST(BookPrice, TheLineFollowsTheAmountTheChoiceAndTheCountry) {
    // The rows from "0" on cover the cases without a price line: a zero amount, the two choices
    // that are book prices themselves, and a country other than CAN or USA. The result is then a
    // single blank, not an empty string. 999.99 and 1000 stand on either side of the first
    // thousands comma.
    const struct {
        const char* price;
        PriceChoice choice;
        const char* country;
        std::string line;
    } cases[] = {
        {"950.00", PriceChoice::Vehicle, "CAN", "[ BLACK BOOK PRICE:  $950.00 ]"},
        {"12500", PriceChoice::Selling, "CAN", "[ BLACK BOOK PRICE:  $12,500.00 ]"},
        {"125000", PriceChoice::NoHaggle, "USA", "[ KELLY BLUE BOOK PRICE:  $125,000.00 ]"},
        {"1000", PriceChoice::Vehicle, "USA", "[ KELLY BLUE BOOK PRICE:  $1,000.00 ]"},
        {"999.99", PriceChoice::Vehicle, "USA", "[ KELLY BLUE BOOK PRICE:  $999.99 ]"},
        {"0", PriceChoice::Vehicle, "CAN", " "},
        {"12500", PriceChoice::KellyBlueBook, "USA", " "},
        {"12500", PriceChoice::BlackBook, "CAN", " "},
        {"12500", PriceChoice::Vehicle, "MEX", " "},
        {"12500", PriceChoice::Vehicle, "", " "},
    };
    for (const auto& c : cases) {
        // The price and the country go into the trace because several rows expect the same blank
        // line, which alone would not tell which row failed.
        SCOPED_TRACE(std::string(c.price) + " " + c.country);
        EXPECT_EQ(c.line, bookPriceLine(Decimal::parse(c.price), c.choice, c.country));
    }
}

TEST(SheetLayout, OnlyABlankAndTheLetterAPrint) {
    // A blank and an empty text choose the same layout. The letter is compared with its case, so
    // "a" has no layout and gives an empty name, as "B" does.
    EXPECT_EQ("INV100", sheetLayout(" "));
    EXPECT_EQ("INV100", sheetLayout(""));
    EXPECT_EQ("INV101", sheetLayout("A"));
    EXPECT_EQ("", sheetLayout("B"));
    EXPECT_EQ("", sheetLayout("a"));
}

TEST_F(OptionSheetTest, TheListHoldsVehiclesInStockAndTheInactiveOnesOnlyWhenAsked) {
    // Of the four vehicles, this one is in stock and active, the second is sold, the third is
    // inactive and the fourth gets deleted below. Their VIN order differs from the order they are
    // added in, so a list in record order would fail.
    company.vehicle("1", "VINC", "STOCK", {{"ve124", text("USED")}, {"ve108", text("/p.bmp")}});
    company.vehicle("2", "VINA", "SOLD", {{"ve110", text("SOLD")}});
    company.vehicle("3", "VINB", "IDLE", {{"ve119", text(" {INACTIVE}")}, {"ve124", text("DEMO")}});
    const long long gone = company.vehicle("4", "VIND", "GONE");
    {
        db::Cursor& v = company.session().use("ve001", "gone");
        v.go(gone);
        // The deletion is a mark on the row the cursor stands on, hence the go before it. The
        // lists below must pass over the marked row even when inactive vehicles are asked for.
        v.markDeleted();
        company.session().close("gone");
    }
    db::Cursor& v = company.session().use("ve001", "list");
    // sheetList is given the cursor with its order already set, and the rows come out in that
    // order.
    v.setOrder(defaultOrderTag(9));
    const auto stock = [](const std::vector<SheetRow>& rows) {
        std::vector<std::string> out;
        for (const SheetRow& r : rows) out.push_back(r.stock);
        return out;
    };
    const std::vector<SheetRow> active = sheetList(v, false);
    EXPECT_EQ(std::vector<std::string>{"STOCK"}, stock(active));
    // The rows are indexed next, so an empty list must stop the test here.
    ASSERT_EQ(1u, active.size());
    // The type is the first letter of ve124: USED gives U here and DEMO gives D below.
    EXPECT_EQ("U", active[0].type);
    // ve108 has a path here, which gives YES. Without one the column is three blanks, the same
    // width.
    EXPECT_EQ("YES", active[0].picture);
    // VIN order: VINB before VINC.
    const std::vector<SheetRow> all = sheetList(v, true);
    EXPECT_EQ((std::vector<std::string>{"IDLE", "STOCK"}), stock(all));
    EXPECT_EQ("D", all[0].type);
    EXPECT_EQ("   ", all[0].picture);
    // The list leaves the cursor without a filter, and keeps one it had.
    EXPECT_TRUE(v.filter().empty());
    // This filter drops the inactive vehicle although it is asked for, so the caller's condition
    // and the list's own rules must both hold. The filter text afterwards has to be exactly the
    // one set here.
    v.setFilter(db::Condition("ve111 <> 'IDLE'"));
    EXPECT_EQ(std::vector<std::string>{"STOCK"}, stock(sheetList(v, true)));
    EXPECT_EQ("ve111 <> 'IDLE'", v.filter().text());
}

TEST_F(OptionSheetTest, TheHeaderCarriesTheCompanyAndTheVehiclePart) {
    // The name is stored with a trailing blank that must not reach the sheet. The two address
    // lines are joined by a blank, and town, province and postal code by commas.
    company.add("de001", {{"de101", text("MAPLE MOTORS ")},
                          {"de102", text("12 KING ST")},
                          {"de103", text("UNIT 4")},
                          {"de104", text("OTTAWA")},
                          {"de105", text("ON")},
                          {"de107", text("K1A 0B1")},
                          {"de108", text("613-555-0100")},
                          {"de1b6", text("D-77")},
                          {"de1e6", text("GST1")},
                          {"de1e7", text("PST1")},
                          {"de1e8", text("US1")},
                          {"de1j4", money("399.00")},
                          {"de1o3", text("A")}});
    company.add(
        "ms002",
        {{"ms200", text(kCompany)}, {"ms201", text("05")}, {"ms202", Value::memo("BOTTOM TEXT")}});
    const long long recno = company.vehicle("1", "1FTVIN0000000001", "S1",
                                            {{"ve101", number(2021)},
                                             {"ve102", text("MAKER")},
                                             {"ve103", text("SEDAN")},
                                             {"ve104", text("LX")},
                                             {"ve116", money("21995")},
                                             {"ve187", money("18500")},
                                             {"ve120", number(42000)},
                                             {"ve109", Value::memo("ONE OWNER")}});
    db::Session& s = company.session();
    // The header is opened anew for each country, and each time the vehicle part must start empty,
    // with a price of zero, although the pass before had filled it.
    for (const char* country : {"CAN", "USA"}) {
        SCOPED_TRACE(country);
        EXPECT_EQ("A", openSheetHeader(s, {kCompany, country}));
        db::Cursor& h = s.cursor("header1");
        EXPECT_EQ("MAPLE MOTORS", h.text("rpt100"));
        EXPECT_EQ("12 KING ST UNIT 4", h.text("rpt101"));
        EXPECT_EQ("OTTAWA, ON, K1A 0B1", h.text("rpt102"));
        // For the USA the tax number comes from de1e8 and the second number stays blank. For CAN
        // both come from de1e6 and de1e7.
        EXPECT_EQ(std::string(country) == "USA" ? "US1" : "GST1", h.text("rpt105"));
        EXPECT_EQ(std::string(country) == "USA" ? "" : "PST1", h.text("rpt106"));
        EXPECT_EQ(Decimal::parse("399.00"), h.decimal("rpt111"));
        EXPECT_EQ(Decimal(), h.decimal("rpt115"));
        // Both choices fill the same header row, so the second must replace everything the first
        // wrote, including the book-price line.
        for (PriceChoice choice : {PriceChoice::Selling, PriceChoice::BlackBook}) {
            db::Cursor& v = s.use("ve001", "sheet");
            // fillSheet takes the vehicle from the cursor's current row, so the cursor is placed
            // before the call.
            v.go(recno);
            fillSheet(s, v, choice, {kCompany, country}, "", "");
            s.close("sheet");
            db::Cursor& row = s.cursor("header1");
            EXPECT_EQ("", row.text("rpt107"));
            EXPECT_EQ("BOTTOM TEXT", row.text("rpt108"));
            EXPECT_EQ("", row.text("rpt109"));
            EXPECT_EQ("2021 MAKER SEDAN LX", row.text("rpt112"));
            EXPECT_EQ(42000, row.integer("rpt114"));
            EXPECT_EQ("ONE OWNER", row.text("rpt116"));
            EXPECT_EQ("MAPLE MOTORS", row.text("rpt100"));
            // Selling prints ve116 and still has room for the book-price line. With the black book
            // choice ve187 is the price itself, and the separate line stays empty.
            if (choice == PriceChoice::Selling) {
                EXPECT_EQ("SELLING", row.text("rpt110"));
                EXPECT_EQ(Decimal::parse("21995"), row.decimal("rpt115"));
                EXPECT_NE("", row.text("rpt117"));
            } else {
                EXPECT_EQ("BLACK BOOK", row.text("rpt110"));
                EXPECT_EQ(Decimal::parse("18500"), row.decimal("rpt115"));
                EXPECT_EQ("", row.text("rpt117"));
            }
            EXPECT_TRUE(s.isOpen("VehiclePicture") && s.isOpen("CompanyLogo"));
            EXPECT_EQ("", s.cursor("VehiclePicture").text("picturefield"));
            // The pictures are closed after each sheet, so the check above shows in every pass
            // that fillSheet opened them itself.
            closeSheetPictures(s);
        }
    }
    // The sheet created the missing row "04"; "05" was there already.
    db::Cursor& texts = s.use("ms002", "count");
    // Four sheets were filled, yet there is one new row: later sheets find the row the first one
    // made.
    EXPECT_EQ(2, texts.count());
}

}  // namespace
}  // namespace torq::vehicles
