// The change-of-address log cx001 as the retention run's journal reads it:
// the company's changes of the chosen month and year, every field copied,
// new values first, then the old ones.
#include <gtest/gtest.h>

#include "import/tests/support/import_company.h"
#include "marketing/retention_reports.h"

namespace torq::import {
namespace {

using testing::kCompany;
using testing::text;

TEST(ChangeOfAddressJournal, ListsTheCompanysChangesOfTheChosenMonth) {
    testing::ImportCompany company;
    auto change = [&](const char* co, const char* vin, Date on, const char* city) {
        db::FieldValues v = {{"cx100", text(co)},       {"cx101", text(vin)},
                             {"cx102", text("Ann")},    {"cx102i", text("Anne")},
                             {"cx108", text(city)},     {"cx108i", text("Hull")},
                             {"cx117", text("a@b.ca")}, {"cx117i", text("old@b.ca")},
                             {"cxdate", Value::date(on)}};
        company.add("cx001", v);
    };
    change(kCompany, "VIN1", Date::fromYmd(2023, 12, 1), "Ottawa");
    change(kCompany, "VIN2", Date::fromYmd(2023, 11, 30), "Kanata");  // another month
    change(kCompany, "VIN3", Date::fromYmd(2022, 12, 5), "Orleans");  // another year
    change("OTHER", "VIN4", Date::fromYmd(2023, 12, 9), "Nepean");    // another company
    change(kCompany, "VIN5", Date::fromYmd(2023, 12, 31), "Barrhaven");
    db::Session& s = company.session();
    EXPECT_EQ(2, marketing::buildChangeOfAddressJournal(s, kCompany, 12, 2023));
    db::Cursor& c = s.cursor(marketing::kChangeOfAddressJournal);
    std::vector<std::string> rows;
    for (c.goTop(); !c.eof(); c.skip())
        rows.push_back(c.text("rptmth") + "|" + c.text("rptyear") + "|" + c.text("xcx101") + "|" +
                       c.text("xcx102") + "|" + c.text("xcx102i") + "|" + c.text("xcx108") + "|" +
                       c.text("xcx108i") + "|" + c.text("xcx117i") + "|" +
                       c.date("xcxdate").toDtos());
    EXPECT_EQ((std::vector<std::string>{
                  "December|2023|VIN1|Ann|Anne|Ottawa|Hull|old@b.ca|20231201",
                  "December|2023|VIN5|Ann|Anne|Barrhaven|Hull|old@b.ca|20231231"}),
              rows);
    EXPECT_EQ(20, c.structure().fields[size_t(c.fieldIndex("xcx108i"))].width);
    EXPECT_EQ("xcxdate", c.structure().fields.back().name);
    EXPECT_EQ(0, marketing::buildChangeOfAddressJournal(s, kCompany, 1, 2024));
}

}  // namespace
}  // namespace torq::import
