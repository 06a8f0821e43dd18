// The stock quote's picker by dealer type, the picker's answer, and the
// equipment text of its print over a table of option flags and codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/stock_quote.h"

namespace torq::customers {
namespace {

// Joins the entries with a carriage return between them and none at the end, the form the
// equipment text is expected in. An empty list gives an empty string.
std::string lines(std::initializer_list<const char*> entries) {
    std::string out;
    for (const char* e : entries) {
        if (!out.empty()) out += '\r';
        out += e;
    }
    return out;
}

// The type is compared with its case, so "rv" opens nothing, but trailing blanks do not count: "MA
// " gives the same picker as "MA".
TEST(StockQuote, EachDealerTypeOpensItsPickerAndAnyOtherNone) {
    const std::vector<std::pair<const char*, const char*>> cases = {{"NV", "misc/ve300"},
                                                                    {"UV", "misc/ve300"},
                                                                    {"CY", "misc/ve300"},
                                                                    {"RV", "misc/VE300RV"},
                                                                    {"MA", "misc/VE300RV"},
                                                                    {"MA ", "misc/VE300RV"},
                                                                    {"BT", ""},
                                                                    {"", ""},
                                                                    {"rv", ""}};
    for (const auto& [type, picker] : cases) EXPECT_EQ(picker, stockQuotePicker(type)) << type;
}

// The first character names the table and the id follows it. An empty answer means no vehicle was
// picked and gives no value, which is why each result is checked before it is read.
TEST(StockQuote, ThePickersAnswerNamesTheTableAndTheFifteenCharacterId) {
    EXPECT_FALSE(readVehiclePick(""));
    const std::optional<PickedVehicle> stock = readVehiclePick(" 000000000000042");
    ASSERT_TRUE(stock);
    EXPECT_FALSE(stock->history);
    EXPECT_EQ("000000000000042", stock->id);
    const std::optional<PickedVehicle> history = readVehiclePick("H42");
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->history);
    // A short id is filled with blanks on the right to its full length: "42" and 13 blanks make
    // 15.
    EXPECT_EQ("42" + std::string(13, ' '), history->id);
    // Only 15 characters count; a first character other than "H" is the stock.
    const std::optional<PickedVehicle> longer = readVehiclePick("X1234567890123456789");
    ASSERT_TRUE(longer);
    EXPECT_FALSE(longer->history);
    EXPECT_EQ("123456789012345", longer->id);
}

TEST(StockQuote, TheEquipmentTextSplitsTheOptionsAndAddsTheAttributeLinesThatHaveAText) {
    const AttributeCodes none{};
    // The first seventeen options fill option1, and the eighteenth, Navigation, opens option2. The
    // names stand in the order of their flag positions.
    const std::string first17 =
        lines({"Cassette", "AM/FM", "CD Player", "Passenger AirBag", "Driver AirBag", "Side AirBag",
               "Power Windows", "Power Mirror", "Power Locks", "Power Seats", "Memory Seats",
               "Heated Seats", "Air Conditioning", "Rear Air Conditioning", "Cruise Control",
               "Traction Control", "ABS Brakes"});
    // Each flag character stands for one option by its position, so a blank still takes up a
    // place: in "1 2x1" the first and fifth count, Cassette and Driver AirBag. A missing position
    // is an absent option.
    struct Case {
        const char* name;
        std::string flags;
        AttributeCodes codes;
        std::string option1, option2;
    };
    // The nine codes give their lines in a fixed order, always in option2, even when option1 has
    // room: "00001" with a fourth code of 2 leaves Driver AirBag in option1 and puts RWD in
    // option2. A code without a text leaves no empty line; in {0, -1, 0, 0, -2, 0, 0, 3, 3} only
    // the eighth has one, Alloy Wheels.
    const std::vector<Case> cases = {
        {"positions 1 to 20", std::string(20, '1'), none, first17,
         lines({"Navigation", "Remote Entry", "Sunroof"})},
        {"the options before the attribute lines",
         std::string(20, '1'),
         {2, 1, 2, 4, 3, 1, 3, 3, 2},
         first17,
         lines({"Navigation", "Remote Entry", "Sunroof", "Diesel", "Power Steering",
                "Tilt Steering", "4WD", "Manual (5 Speed)", "Turbo", "4 Door", "Alloy Wheels",
                "Leather Seats"})},
        {"every last code",
         "",
         {5, 2, 1, 1, 5, 2, 4, 2, 2},
         "",
         lines({"Electric", "Manual Steering", "Telescoping Steering", "FWD", "Semi-Automatic",
                "SuperCharged", "5 Door", "Chrome Wheels", "Leather Seats"})},
        {"codes outside the table add nothing", "", {1, 3, 3, 5, 6, 3, 5, 1, 1}, "", ""},
        {"zero and negative codes add nothing",
         "",
         {0, -1, 0, 0, -2, 0, 0, 3, 3},
         "",
         "Alloy Wheels"},
        {"the 28th option and a flag past it", std::string(27, '0') + "11", none, "Extra Cab", ""},
        {"a flag other than 1 is absent", "1 2x1", none, lines({"Cassette", "Driver AirBag"}), ""},
        {"few options stay in option1", "00001", {0, 0, 0, 2}, "Driver AirBag", "RWD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquipmentText t = getoptions(c.flags, c.codes);
        EXPECT_EQ(c.option1, t.option1);
        EXPECT_EQ(c.option2, t.option2);
    }
}

}  // namespace
}  // namespace torq::customers
