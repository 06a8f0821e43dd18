// Columnar layouts: a listing written as its columns, with the report
// header from header1, a page number, the print date and time, headings and
// totals made for it; dates print with four-digit years where they fit.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

MemoryTable accounts(int count) {
    MemoryTable d;
    d.alias = "detail1";
    d.columns = {{"gl101", Type::Character, 8, 0},
                 {"gl102", Type::Character, 50, 0},
                 {"gl103", Type::Character, 30, 0},
                 {"amount", Type::Numeric, 13, 2}};
    for (int i = 0; i < count; ++i)
        d.rows.push_back(
            {text(std::to_string(1000 + i)), text("ACCOUNT " + std::to_string(i)),
             text(i % 2 ? "EXPENSE" : "INCOME"),
             Value::numeric(Decimal::fromScaled((i % 2 ? -1 : 1) * (100005 + i * 3), 2))});
    return d;
}

TEST(Columnar, PrintsTheReportHeaderHeadingsRowsAndTotal) {
    MemoryData data({header1("G/L ACCOUNT MASTER LISTING"), accounts(3)}, "detail1");
    TempFolder folder;
    renderPdf(fixtureLayout("chart_listing"), data, folder.file("chart.pdf"));
    std::vector<std::string> pages = pdfPages(folder.file("chart.pdf"));
    ASSERT_EQ(1u, pages.size());
    for (const char* phrase :
         {"MAPLE RIDGE MOTORS", "12 KING STREET EAST, HAMILTON ON", "G/L ACCOUNT MASTER LISTING",
          "ALL ACCOUNTS", "Page 1", "G/L Code Description Type Balance",
          "1000 ACCOUNT 0 INCOME 1,000.05", "1001 ACCOUNT 1 EXPENSE -1,000.08",
          "1002 ACCOUNT 2 INCOME 1,000.11", "1,000.08"})
        EXPECT_TRUE(hasPhrase(pages[0], phrase)) << phrase;
}

// The texts printed on each page of `doc`.
std::vector<std::vector<std::string>> pageTexts(const Document& doc) {
    std::vector<std::vector<std::string>> pages;
    for (const Page& page : doc.pages) {
        pages.emplace_back();
        for (const PageItem& i : page.items)
            if (i.kind == ItemKind::Text) pages.back().push_back(i.text);
    }
    return pages;
}

TEST(Columnar, EveryPageShowsThePrintDateWithItsCenturyAndTheTime) {
    MemoryData data({header1("G/L ACCOUNT MASTER LISTING"), accounts(150)}, "detail1");
    RenderOptions options;
    options.printedAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    Document doc = renderDocument(fixtureLayout("chart_listing"), data, options);
    const auto pages = pageTexts(doc);
    ASSERT_LT(1u, pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& texts = pages[p];
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "03/04/2026 09:05"))
            << "page " << p + 1;
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "MAPLE RIDGE MOTORS"))
            << "page " << p + 1;
    }
}

TEST(Columnar, EveryPageSaysWhichOfHowManyPagesItIs) {
    MemoryData data({header1("G/L ACCOUNT MASTER LISTING"), accounts(150)}, "detail1");
    Document doc = renderDocument(fixtureLayout("chart_listing"), data);
    const auto pages = pageTexts(doc);
    ASSERT_LT(1u, pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string page =
            "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
        EXPECT_NE(pages[p].end(), std::find(pages[p].begin(), pages[p].end(), page)) << page;
    }
}

TEST(Columnar, ADatePrintsItsFourDigitYearWhereTheColumnHasRoom) {
    const struct {
        int width;
        const char* printed;
    } cases[] = {{10, "07/01/2025"}, {12, "07/01/2025"}, {8, "07/01/25"}};
    for (const auto& c : cases) {
        MemoryTable d{"detail1", {{"posted", Type::Date, 8, 0}},
                      {{Value::date(Date::fromYmd(2025, 7, 1))}}};
        MemoryData data({header1("DATES"), d}, "detail1");
        Layout layout;
        layout.kind = LayoutKind::Columnar;
        layout.font = FontSpec{"Courier New", 8};
        layout.columns = {{"detail1.posted", "Posted", c.width, "", std::nullopt, 0}};
        const auto pages = pageTexts(renderDocument(layout, data));
        ASSERT_EQ(1u, pages.size());
        EXPECT_NE(pages[0].end(), std::find(pages[0].begin(), pages[0].end(), c.printed))
            << "width " << c.width;
    }
}

TEST(Columnar, NumbersAreRightAlignedOnTheColumnEdge) {
    MemoryData data({header1("LISTING"), accounts(2)}, "detail1");
    Document doc = renderDocument(fixtureLayout("chart_listing"), data);
    ASSERT_EQ(1u, doc.pages.size());
    std::vector<const PageItem*> amounts;
    for (const PageItem& i : doc.pages[0].items)
        if (i.kind == ItemKind::Text && i.text.find(".0") != std::string::npos)
            amounts.push_back(&i);
    ASSERT_EQ(3u, amounts.size());  // two rows and the total
    for (const PageItem* a : amounts) {
        EXPECT_EQ(Align::Right, a->align);
        EXPECT_DOUBLE_EQ(amounts[0]->x + amounts[0]->w, a->x + a->w);
    }
}

TEST(Columnar, AHeaderWithoutTheStandardFieldsLeavesTheirLinesOut) {
    MemoryTable h{"header1", {{"rpt_description", Type::Character, 60, 0}}, {{text("OTHER")}}};
    MemoryData data({h, accounts(1)}, "detail1");
    Document doc = renderDocument(fixtureLayout("chart_listing"), data);
    ASSERT_EQ(1u, doc.pages.size());
    std::string all = documentText(doc);
    EXPECT_TRUE(hasPhrase(all, "1000 ACCOUNT 0 INCOME 1,000.05"));
}

TEST(Columnar, ASubtitlePrintsUnderTheSelectionOnlyWhereTheLayoutAsksForIt) {
    MemoryTable h = header1("LISTING");
    h.columns.push_back({"rpt104", Type::Character, 50, 0});
    h.rows[0].push_back(text("{Exclude In-Active Parts}"));
    MemoryData data({h, accounts(1)}, "detail1");
    const std::string columns = "\n[columns]\ndetail1.gl101 | G/L Code | 8\n";
    Document plain =
        renderDocument(parseLayout("[report]\nkind = columnar\n" + columns, "a.lay"), data);
    EXPECT_FALSE(hasPhrase(documentText(plain), "{Exclude In-Active Parts}"));
    Document with = renderDocument(
        parseLayout("[report]\nkind = columnar\nsubtitle = header1.rpt104\n" + columns, "b.lay"),
        data);
    const auto pages = pageTexts(with);
    ASSERT_EQ(1u, pages.size());
    const auto at = std::find(pages[0].begin(), pages[0].end(), "{Exclude In-Active Parts}");
    ASSERT_NE(pages[0].end(), at);
    EXPECT_LT(std::find(pages[0].begin(), pages[0].end(), "ALL ACCOUNTS"), at);
    // A header without the field leaves the line out.
    MemoryData bare({header1("LISTING"), accounts(1)}, "detail1");
    EXPECT_TRUE(hasPhrase(
        documentText(renderDocument(
            parseLayout("[report]\nkind = columnar\nsubtitle = header1.rpt104\n" + columns,
                        "c.lay"),
            bare)),
        "1000"));
    EXPECT_THROW(parseLayout("[report]\nsubtitle = header1.rpt104\n", "d.lay"), LayoutError);
}

TEST(Columnar, GroupsGetSubtotalsAndTheLayoutCanBeBuiltInCode) {
    Layout layout;
    layout.kind = LayoutKind::Columnar;
    layout.font = FontSpec{"Courier New", 8};
    layout.columns = {{"detail1.gl103", "Type", 10, "", std::nullopt, 0},
                      {"detail1.amount", "Balance", 15, "999,999.99", Calc::Sum, 0}};
    Group g;
    g.name = "type";
    g.key = "detail1.gl103";
    layout.groups.push_back(g);
    MemoryTable d = accounts(4);
    std::stable_sort(d.rows.begin(), d.rows.end(), [](const auto& a, const auto& b) {
        return a[2].asString() < b[2].asString();
    });
    MemoryData data({header1("BY TYPE"), d}, "detail1");
    std::string all = documentText(renderDocument(layout, data));
    // EXPENSE: -1,000.08 - 1,000.14; INCOME: 1,000.05 + 1,000.11; all: -0.06
    EXPECT_TRUE(hasPhrase(all, "-2,000.22")) << all;
    EXPECT_TRUE(hasPhrase(all, "2,000.16")) << all;
    EXPECT_TRUE(hasPhrase(all, "-0.06")) << all;
}

}  // namespace
}  // namespace torq::report
