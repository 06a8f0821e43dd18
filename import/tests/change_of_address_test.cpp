// The change-of-address log cx001 as the retention run's journal reads it:
// the company's changes of the chosen month and year, every field copied,
// new values first, then the old ones.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>

#include "import/tests/support/import_company.h"
#include "marketing/retention_reports.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::import {
namespace {

using testing::kCompany;
using testing::text;

TEST(ChangeOfAddressJournal, ListsTheCompanysChangesOfTheChosenMonth) {
    testing::ImportCompany company;
    // Builds one log row: the new values go in the plain fields and the old ones in the fields
    // ending in "i". Only the company, VIN, date and new city vary, so a difference in the journal
    // comes from one of these four.
    auto change = [&](const char* co, const char* vin, Date on, const char* city) {
        db::FieldValues v = {{"cx100", text(co)},       {"cx101", text(vin)},
                             {"cx102", text("Ann")},    {"cx102i", text("Anne")},
                             {"cx108", text(city)},     {"cx108i", text("Hull")},
                             {"cx117", text("a@b.ca")}, {"cx117i", text("old@b.ca")},
                             {"cxdate", Value::date(on)}};
        company.add("cx001", v);
    };
    // The first and the last day of December are both in the list, so a month test that leaves out
    // either end fails.
    change(kCompany, "VIN1", Date::fromYmd(2023, 12, 1), "Ottawa");
    change(kCompany, "VIN2", Date::fromYmd(2023, 11, 30), "Kanata");  // another month
    change(kCompany, "VIN3", Date::fromYmd(2022, 12, 5), "Orleans");  // another year
    change("OTHER", "VIN4", Date::fromYmd(2023, 12, 9), "Nepean");    // another company
    change(kCompany, "VIN5", Date::fromYmd(2023, 12, 31), "Barrhaven");
    db::Session& s = company.session();
    // The return value is the number of changes listed. Of the five rows, VIN1 and VIN5 match the
    // company, the month and the year together; each of the others fails on just one of them.
    EXPECT_EQ(2, marketing::buildChangeOfAddressJournal(s, kCompany, 12, 2023));
    // The build leaves its rows in a cursor of this name in the session, so the cursor is fetched
    // after the build.
    db::Cursor& c = s.cursor(marketing::kChangeOfAddressJournal);
    std::vector<std::string> rows;
    for (c.goTop(); !c.eof(); c.skip())
        rows.push_back(c.text("rptmth") + "|" + c.text("rptyear") + "|" + c.text("xcx101") + "|" +
                       c.text("xcx102") + "|" + c.text("xcx102i") + "|" + c.text("xcx108") + "|" +
                       c.text("xcx108i") + "|" + c.text("xcx117i") + "|" +
                       c.date("xcxdate").toDtos());
    // The month is written as its name and the year as text. Both are repeated on each row, and
    // the rows come in date order.
    EXPECT_EQ((std::vector<std::string>{
                  "December|2023|VIN1|Ann|Anne|Ottawa|Hull|old@b.ca|20231201",
                  "December|2023|VIN5|Ann|Anne|Barrhaven|Hull|old@b.ca|20231231"}),
              rows);
    // The copied field must have room for a whole city: "SAINT-JEAN-SUR-RICHE" in the next test is
    // exactly 20 characters long.
    EXPECT_EQ(20, c.structure().fields[size_t(c.fieldIndex("xcx108i"))].width);
    EXPECT_EQ("xcxdate", c.structure().fields.back().name);
    // A second build in the same session returns 0 for a month without changes, so the two rows of
    // the first build are not counted again.
    EXPECT_EQ(0, marketing::buildChangeOfAddressJournal(s, kCompany, 1, 2024));
}

// The journal printed over a change whose every text is as long as its
// field: the V.I.N. whole before its "NEW" and "OLD" tags, the address lines
// apart from the telephones, and an empty telephone (its dashes only)
// printing nothing.
TEST(ChangeOfAddressJournal, PrintsEachValueInItsOwnRoom) {
    // Asserted before the rendering because the widths of the printed text, which this test is
    // about, depend on the fonts.
    ASSERT_TRUE(report::loadPrintFonts());
    testing::ImportCompany company;
    const std::string vin = "2T1BURHE0JC000002";
    const std::string line1(45, 'A'), line2 = "APT 1501 BUILDING C NORTH TOWER ENTRANCE B";
    // Twelve characters, as long as "450-555-9999". The dashes make it a text that is not blank,
    // so a plain test for blanks would not leave it out.
    const char* empty = "   -   -    ";
    // The new telephones are filled at cx112 and cx115 with empty ones between and after them, and
    // all the old telephones are empty. The printed page therefore shows both the gaps left out
    // and the filled numbers beside their address lines.
    company.add("cx001", {{"cx100", text(kCompany)},
                          {"cx101", text(vin)},
                          {"cx102", text("MARY")},
                          {"cx104", text("JONES")},
                          {"cx106", text(line1)},
                          {"cx107", text(line2)},
                          {"cx108", text("SAINT-JEAN-SUR-RICHE")},
                          {"cx109", text("QC")},
                          {"cx110", text("CAN")},
                          {"cx111", text("J3B 1A1")},
                          {"cx112", text("450-555-9999")},
                          {"cx113", text(empty)},
                          {"cx114", text(empty)},
                          {"cx115", text("450-555-1234")},
                          {"cx116", text(empty)},
                          {"cx117", text("mary.jones@example.com")},
                          {"cx102i", text("MARY")},
                          {"cx104i", text("JONES")},
                          {"cx106i", text("9 OLD RD")},
                          {"cx112i", text(empty)},
                          {"cx113i", text(empty)},
                          {"cx114i", text(empty)},
                          {"cx115i", text(empty)},
                          {"cx116i", text(empty)},
                          {"cxdate", Value::date(Date::fromYmd(2027, 1, 2))}});
    db::Session& s = company.session();
    ASSERT_EQ(1, marketing::buildChangeOfAddressJournal(s, kCompany, 1, 2027));
    // The one-row heading table is made in the same session that SessionData reads, before the
    // rendering starts.
    db::Cursor& header = s.createCursor(
        "HEADER1", db::TableDecl("HEADER1", {db::FieldDecl::character("rpt101", 60)}));
    header.appendRows({{Value::character("NORTH MOTORS")}});
    // The folder is deleted with its contents when this object goes out of scope, so the PDF has
    // to be read back within the test.
    QTemporaryDir folder;
    const std::string pdf = (folder.path() + "/RT116.pdf").toStdString();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::SessionData data(s, marketing::kChangeOfAddressJournal);
    report::renderPdf(store.load("RT116"), data, pdf);
    const std::string printed = torq::testing::pdfText(pdf);
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Returns the first printed line that holds the part, or an empty string when there is none.
    // The checks on an empty string then fail with their message instead of stopping the test.
    auto lineWith = [&](const std::string& part) {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return l;
        return std::string();
    };
    const std::string first = lineWith(vin);
    // Two blanks at least between the V.I.N. and its tag.
    EXPECT_NE(std::string::npos, first.find(vin + "  ")) << printed;
    // The phrase has one blank where the check above demands at least two, so hasPhrase looks at
    // the order of the words and find() at the exact spacing.
    EXPECT_TRUE(torq::testing::hasPhrase(first, vin + " NEW MARY JONES")) << printed;
    // Address line 1 whole and apart from the telephones, the empty ones
    // left out.
    EXPECT_NE(std::string::npos, first.find(line1 + "  ")) << first;
    EXPECT_NE(std::string::npos, first.find("450-555-9999")) << first;
    EXPECT_TRUE(torq::testing::hasPhrase(lineWith(line2), line2 + " 450-555-1234")) << printed;
    EXPECT_NE(std::string::npos, lineWith(line2).find(line2 + "  ")) << printed;
    EXPECT_NE(std::string::npos, lineWith("SAINT-JEAN").find("mary.jones@example.com")) << printed;
    EXPECT_TRUE(torq::testing::hasPhrase(printed, "OLD MARY JONES")) << printed;
    for (const std::string& l : lines) {
        // With its blanks run together an empty telephone would read "- -". The hyphens of the
        // telephones and of the city have no blanks around them, so they do not match.
        const std::string t = torq::testing::singleSpaced(l);
        EXPECT_EQ(std::string::npos, t.find("- -")) << l;
        // back() is undefined on an empty string, and a page has blank lines. The check itself
        // catches a telephone cut off after its last dash.
        if (!t.empty()) {
            EXPECT_NE('-', t.back()) << l;
        }
    }
}

}  // namespace
}  // namespace torq::import
