// A vehicle type's word from a typed or stored text, and its list letter.
#include "vehicles/vehicle_type.h"

#include <gtest/gtest.h>

namespace torq::vehicles {
namespace {

TEST(VehicleType, AnInitialOrAWordInAnyCaseGivesTheWordAndOtherTextsStay) {
    const struct {
        const char* text;
        const char* word;
        const char* letter;
    } cases[] = {{"N", "NEW", " "},    {" n ", "NEW", " "},  {"NEW", "NEW", " "},
                 {"u", "USED", "U"},   {"Used", "USED", "U"}, {"D", "DEMO", "D"},
                 {"demo ", "DEMO", "D"}, {"", "", " "},      {"FLEET", "FLEET", " "},
                 {"NE", "NE", " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.word, vehicleTypeWord(c.text));
        EXPECT_EQ(c.letter, vehicleTypeLetter(vehicleTypeWord(c.text)));
    }
}

}  // namespace
}  // namespace torq::vehicles
