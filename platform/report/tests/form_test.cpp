// Positioned forms: one page per row, every field at its place on the paper.
#include <gtest/gtest.h>

#include "platform/report/output.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// Builds a one-table data set whose three rows differ in the cheque number and the payee. The
// number comes from the loop index, giving 000120, 000121 and 000122. The payees are repeated in
// the same order in the test below, which looks for payee p on page p, so the two lists must
// change together. The memo holds two stub lines parted by a carriage return alone.
MemoryData cheques() {
    MemoryTable c;
    c.alias = "cheque";
    c.columns = {{"scheque", Type::Character, 20, 0},   {"stxtamt", Type::Character, 120, 0},
                 {"samount", Type::Character, 120, 0},  {"spayableto", Type::Character, 50, 0},
                 {"saddress1", Type::Character, 50, 0}, {"saddress2", Type::Character, 50, 0},
                 {"saddress3", Type::Character, 50, 0}, {"smemo", Type::Character, 60, 0},
                 {"mmemo", Type::Memo, 10, 0}};
    const char* payees[] = {"NORTHERN PARTS SUPPLY", "LAKESHORE TIRE", "CITY OF HAMILTON"};
    for (int i = 0; i < 3; ++i)
        c.rows.push_back(
            {text("00012" + std::to_string(i)),
             text("**ONE THOUSAND TWO HUNDRED and THIRTY FOUR**  50/100 DOLLARS"),
             text("03/15/2024  $*1234.50"), text(payees[i]), text("100 BAY STREET"),
             text("SUITE 4"), text("TORONTO ON  M5J 2N8"), text("INVOICE 7781"),
             Value::memo("INV 7781  03/01/2024  1,000.00\rINV 7790  03/05/2024  234.50")});
    return MemoryData({c}, "cheque");
}

TEST(PositionedForm, PrintsOnePagePerRowWithFieldsAtTheirPlaces) {
    MemoryData data = cheques();
    Document doc = renderDocument(fixtureLayout("cheque"), data);
    ASSERT_EQ(3u, doc.pages.size());
    const char* payees[] = {"NORTHERN PARTS SUPPLY", "LAKESHORE TIRE", "CITY OF HAMILTON"};
    for (int p = 0; p < 3; ++p) {
        const auto& items = doc.pages[p].items;
        auto payee = std::find_if(items.begin(), items.end(),
                                  [&](const PageItem& i) { return i.text == payees[p]; });
        // A fatal check, because the lines below dereference the iterator.
        ASSERT_NE(items.end(), payee);
        // Places are in points, 72 to the inch, so 0.9 in across is 64.8 and 1.8 in down is 129.6.
        EXPECT_DOUBLE_EQ(0.9 * 72, payee->x);
        EXPECT_DOUBLE_EQ(1.8 * 72, payee->y);
        // The stub's two lines, one under the other, inside the box.
        auto stub = std::find_if(items.begin(), items.end(),
                                 [](const PageItem& i) { return i.text.starts_with("INV 7790"); });
        ASSERT_NE(items.end(), stub);
        // The second memo line is the one looked up, as it would be the first to leave the box. It
        // must start between 273.6 and 496.8 points down the page.
        EXPECT_GT(stub->y, 3.8 * 72);
        EXPECT_LT(stub->y, 6.9 * 72);
    }
    TempFolder folder;
    writePdf(doc, folder.file("cheques.pdf"));
    std::vector<std::string> pages = pdfPages(folder.file("cheques.pdf"));
    ASSERT_EQ(3u, pages.size());
    for (int p = 0; p < 3; ++p) {
        // The same pages are checked again as text read back from the PDF. The phrases have single
        // spaces where the rows hold two, so the match must not depend on the width of a gap.
        EXPECT_TRUE(hasPhrase(pages[p], payees[p]));
        EXPECT_TRUE(hasPhrase(pages[p], "03/15/2024 $*1234.50"));
        EXPECT_TRUE(hasPhrase(pages[p], "THIRTY FOUR** 50/100 DOLLARS"));
        EXPECT_TRUE(hasPhrase(pages[p], "INV 7790 03/05/2024 234.50"));
    }
}

}  // namespace
}  // namespace torq::report
