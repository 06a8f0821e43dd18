// The web pages of the vehicles in stock: only vehicles in stock, in
// stock-number order, every value escaped, the second format's further
// columns, and a page that cannot be written leaving the old file.
#include "import/web_pages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::money;
using testing::number;
using testing::text;

// Binary mode keeps the line ends as they are on disk. A file that can't be opened gives an empty
// string, so a check that some text is absent means something only beside one that finds text.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WebPagesTest : public ::testing::Test {
  protected:
    // Two of the four vehicles belong on a page, VINB and VINA. The "DEAL" in ve110 keeps the
    // third off it and the "{INACTIVE}" in ve119 the fourth. B2 is added before A1, so a page in
    // order of entry would fail the order check. GoogleTest builds the fixture anew for each test.
    WebPagesTest() {
        company.vehicle("1", "VINB", "B2", {{"ve101", number(1997)}, {"ve102", text("Toyota")},
                                             {"ve103", text("<Corolla> & \"LE\"")},
                                             {"ve116", money("12500")}, {"ve106", text("RED")},
                                             {"ve109", Value::memo("One owner")}});
        company.vehicle("2", "VINA", "A1", {{"ve102", text("Ford")}});
        company.vehicle("3", "VINS", "S3", {{"ve110", text("DEAL")}, {"ve102", text("Sold")}});
        company.vehicle("4", "VINI", "I4",
                        {{"ve119", text("{INACTIVE}")}, {"ve102", text("Inactive")}});
    }
    ImportCompany company;
};

TEST_F(WebPagesTest, TheFirstFormatListsTheVehiclesInStockEscaped) {
    const auto path = company.root() / "page.htm";
    // The result is the number of vehicles written, here two of the four.
    EXPECT_EQ(2, writeWebPage(company.session(), "", WebPageFormat::One, "North & Sons", path));
    const std::string page = contents(path);
    EXPECT_NE(std::string::npos, page.find("<h1>North &amp; Sons</h1>"));
    // One search over the whole run of cells fixes their order as well as their values; the price
    // 12500 is shown with two decimals.
    EXPECT_NE(std::string::npos,
              page.find("<td>1997</td><td>Toyota</td><td>&lt;Corolla&gt; &amp; &quot;LE&quot;"
                        "</td><td>B2</td><td>12500.00</td></tr>"));
    // A missing B2 would give npos and still pass this comparison; the row search above has
    // already shown that B2 is there.
    EXPECT_LT(page.find("<td>A1</td>"), page.find("<td>B2</td>"));  // stock-number order
    EXPECT_EQ(std::string::npos, page.find("Sold"));
    EXPECT_EQ(std::string::npos, page.find("Inactive"));
    // RED belongs to B2, which is on the page, so its absence shows that this format leaves the
    // colour out.
    EXPECT_EQ(std::string::npos, page.find("RED"));
}

TEST_F(WebPagesTest, TheSecondFormatAddsColoursAndDescription) {
    const auto path = company.root() / "page2.htm";
    writeWebPage(company.session(), "", WebPageFormat::Two, "North", path);
    const std::string page = contents(path);
    EXPECT_NE(std::string::npos, page.find("<th>Exterior Color</th><th>Interior Color</th>"
                                           "<th>Description</th>"));
    // VINB has no interior colour; its cell is written empty so that the description stays under
    // its own heading.
    EXPECT_NE(std::string::npos, page.find("<td>RED</td><td></td><td>One owner</td>"));
}

TEST_F(WebPagesTest, APageThatCannotBeWrittenLeavesTheOldFile) {
    const auto path = company.root() / "page.htm";
    // The temporary stream closes at the end of this statement, so OLD is on disk before the page
    // is attempted.
    std::ofstream(path) << "OLD";
    EXPECT_THROW(writeWebPage(company.session(), "NOFOLDER/", WebPageFormat::One, "N", path),
                 std::exception);
    EXPECT_EQ("OLD", contents(path));
    // Missing folders on the way to the target are not created; the call throws.
    EXPECT_THROW(writeWebPage(company.session(), "", WebPageFormat::One, "N",
                              company.root() / "no" / "such" / "page.htm"),
                 std::exception);
}

}  // namespace
}  // namespace torq::import
