// The postal-code look-up: search texts by company country and first
// character, the second search, leading-characters order, deleted rows, an
// empty code, and the caller's session left as it was.
#include "shell/zipcode.h"

#include <gtest/gtest.h>

#include "framework/ui/testing/printers.h"
#include "platform/db/cursor.h"
#include "support/shell_fixture.h"

namespace torq::shell::testing {
namespace {

class Zipcode : public ShellTest {
  protected:
    void SetUp() override {
        // Appended out of postal-code order: the look-up must follow the tag.
        place("K1A 0B1", "Vanier", "ON", "CAN");
        place("K1A 0A6", "Ottawa", "ON", "CAN");
        place("90210", "Beverly Hills", "CA", "USA");
        place("90209", "Holmby Hills", "CA", "USA");
        place("M5V 3L9", "Toronto", "ON", "CAN");
        place("H2X 1Y4", "Montreal", "QC", "CAN");
        db::Cursor& directory = session().use("cp001");
        directory.goBottom();
        directory.markDeleted();
        session().close("cp001");
    }

    void place(const char* code, const char* city, const char* province, const char* country) {
        add("cp001", {{"cp103", text(code)},
                      {"cp100", text(city)},
                      {"cp101", text(province)},
                      {"cp102", text(country)}});
    }
};

TEST_F(Zipcode, FindsTheFirstCodeThatBeginsWithTheSearchText) {
    struct Case {
        const char* companyCountry;
        const char* code;
        const char* city;  // nullptr: not found
        const char* province;
        const char* country;
    } cases[] = {
        {"CAN", "K1A 0B1", "Ottawa", "ON", "CAN"},  // K1A: the first in code order
        {"CAN", "k1a 0b1", "Ottawa", "ON", "CAN"},  // the directory keeps upper case
        {"CAN", "K1", "Ottawa", "ON", "CAN"},       // shorter than 3: used whole
        {"CAN", "90210", "Beverly Hills", "CA", "USA"},
        {"CAN", "90210-1234", "Beverly Hills", "CA", "USA"},
        {"USA", "90210-1234", "Beverly Hills", "CA", "USA"},
        {"USA", "K1A 0B1", "Ottawa", "ON", "CAN"},  // "K1A 0" begins K1A 0A6
        {"USA", "K1A0B1", "Ottawa", "ON", "CAN"},   // "K1A0B" finds nothing; then "K1A"
        {"CAN", "90208", nullptr, "", ""},
        {"CAN", "H2X 1Y4", nullptr, "", ""},  // its only row is deleted
        {"CAN", "Z9Z 9Z9", nullptr, "", ""},
        {"CAN", "", nullptr, "", ""},
        {"USA", "   ", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        QString city = "before";
        QString province = "before";
        QString country = "before";
        bool found = !c.city;
        zipcode(session(), c.companyCountry, c.code, city, province, country, found);
        EXPECT_EQ(c.city != nullptr, found) << c.companyCountry << " " << c.code;
        EXPECT_EQ(QString(c.city ? c.city : "before"), city) << c.code;
        EXPECT_EQ(QString(c.city ? c.province : "before"), province) << c.code;
        EXPECT_EQ(QString(c.city ? c.country : "before"), country) << c.code;
    }
}

TEST_F(Zipcode, TheCallersSelectionAndPositionsStayAndItsOwnDirectoryStaysOpen) {
    db::Cursor& mine = session().use("cp001");
    mine.go(3);
    session().use("cu001");
    QString city, province, country;
    bool found = false;
    zipcode(session(), "CAN", "M5V 3L9", city, province, country, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(QString("Toronto"), city);
    EXPECT_EQ("cu001", session().selected().alias());
    EXPECT_EQ((std::vector<std::string>{"cp001", "cu001"}), session().aliases());
    EXPECT_EQ(3, session().cursor("cp001").recno());
}

}  // namespace
}  // namespace torq::shell::testing
