// Label layouts: n across by m down on a sheet, filled left to right and
// then down from a start position.
#include <gtest/gtest.h>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// Makes `count` rows named CUSTOMER 01, CUSTOMER 02 and so on. The two-digit number keeps one name
// from being the start of another up to 99, which the substring searches in the PDF text rely on.
// The second address is left empty in each row, so a label prints three lines out of four columns.
MemoryData customers(int count) {
    MemoryTable d;
    d.alias = "detail1";
    d.columns = {{"fullname", Type::Character, 45, 0},
                 {"address1", Type::Character, 45, 0},
                 {"address2", Type::Character, 45, 0},
                 {"address3", Type::Character, 45, 0}};
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "CUSTOMER %02d", i);
        d.rows.push_back({text(name), text(std::to_string(i) + " MAIN STREET"), text(""),
                          text("HAMILTON, ON  L8P 4R5")});
    }
    return MemoryData({d}, "detail1");
}

TEST(Labels, ThirtyUpSheetStartedAtPositionSevenFillsFromThere) {
    MemoryData data = customers(30);
    Layout layout = fixtureLayout("mailing_labels");
    RenderOptions options;
    // Start positions count from 1, so the first six labels of the sheet stay blank.
    options.startLabel = 7;
    Document doc = renderDocument(layout, data, options);
    ASSERT_EQ(2u, doc.pages.size());
    // Expected places are worked out from the layout's own sheet measurements, so only the insets
    // of 0.15 in and 0.1 in are fixed here.
    const LabelSheet& s = layout.sheet;
    for (int k = 0; k < 30; ++k) {
        // Customer 24 (k = 23) takes position 29, the last on the first sheet. Customer 25 takes
        // position 30, which is page 1, place 0.
        const int position = 6 + k;  // 0-based over both sheets
        const Page& page = doc.pages[position / 30];
        char name[32];
        std::snprintf(name, sizeof name, "CUSTOMER %02d", k + 1);
        auto it = std::find_if(page.items.begin(), page.items.end(),
                               [&](const PageItem& i) { return i.text == name; });
        ASSERT_NE(page.items.end(), it) << name;
        const int at = position % 30;
        // Three labels across: the remainder gives the column and the quotient the row. The first
        // customer, at = 6, stands in column 0 of row 2.
        EXPECT_DOUBLE_EQ(s.left + at % 3 * s.pitchX + 0.15 * 72, it->x) << name;
        EXPECT_DOUBLE_EQ(s.top + at / 3 * s.pitchY + 0.1 * 72, it->y) << name;
    }
    // Three lines each (the empty second address line prints nothing).
    EXPECT_EQ(24u * 3, doc.pages[0].items.size());
    EXPECT_EQ(6u * 3, doc.pages[1].items.size());

    TempFolder folder;
    // Fresh rows, so that the PDF run does not depend on the state the first rendering left its
    // data in.
    MemoryData again = customers(30);
    renderPdf(layout, again, folder.file("labels.pdf"), options);
    std::vector<std::string> pages = pdfPages(folder.file("labels.pdf"));
    ASSERT_EQ(2u, pages.size());
    EXPECT_NE(std::string::npos, pages[0].find("CUSTOMER 01"));
    EXPECT_NE(std::string::npos, pages[0].find("CUSTOMER 24"));
    EXPECT_EQ(std::string::npos, pages[0].find("CUSTOMER 25"));
    EXPECT_NE(std::string::npos, pages[1].find("CUSTOMER 25"));
    EXPECT_NE(std::string::npos, pages[1].find("CUSTOMER 30"));
    EXPECT_TRUE(hasPhrase(pages[1], "HAMILTON, ON L8P 4R5"));
}

TEST(Labels, StartPositionComesFromTheLayoutUnlessTheCallerGivesOne) {
    Layout layout = fixtureLayout("mailing_labels");
    // The last place on the sheet: index 29 is column 2 of row 9, hence the nine pitches below.
    // The second customer has to go to a second page.
    layout.startLabel = 30;
    MemoryData data = customers(2);
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(2u, doc.pages.size());
    EXPECT_EQ("CUSTOMER 01", doc.pages[0].items[0].text);
    EXPECT_DOUBLE_EQ(layout.sheet.top + 9 * layout.sheet.pitchY + 0.1 * 72,
                     doc.pages[0].items[0].y);
}

TEST(Labels, APositionOffTheSheetIsRefused) {
    MemoryData data = customers(1);
    RenderOptions options;
    // One past the 30 places of the sheet, the smallest number that must be refused.
    options.startLabel = 31;
    EXPECT_THROW(renderDocument(fixtureLayout("mailing_labels"), data, options), LayoutError);
}

}  // namespace
}  // namespace torq::report
