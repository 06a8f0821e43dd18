// A banded report with two group levels, variables of every reset and a
// page footer, run to PDF and read back with pdftotext.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <map>
#include <regex>
#include <set>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/paint.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

struct Row {
    std::string dept, acct, descr;
    Decimal amount;
};

// 1,000 rows: five departments of four accounts of fifty rows, amounts of
// both signs with cents.
std::vector<Row> salesRows() {
    std::vector<Row> rows;
    for (int i = 0; i < 1000; ++i) {
        int dept = 10 + i / 200 * 10;
        int acct = dept * 100 + i / 50 % 4 + 1;
        long long cents = (static_cast<long long>(i) * 7919) % 200000 - 50000;
        char descr[32];
        std::snprintf(descr, sizeof descr, "ITEM %04d", i);
        rows.push_back(
            {std::to_string(dept), std::to_string(acct), descr, Decimal::fromScaled(cents, 2)});
    }
    return rows;
}

MemoryData salesData(const std::vector<Row>& rows) {
    MemoryTable d;
    d.alias = "detail1";
    d.columns = {{"dept", Type::Character, 2, 0},
                 {"acct", Type::Character, 8, 0},
                 {"descr", Type::Character, 30, 0},
                 {"amount", Type::Numeric, 12, 2}};
    for (const Row& r : rows)
        d.rows.push_back({text(r.dept), text(r.acct), text(r.descr), Value::numeric(r.amount)});
    return MemoryData(
        {header1("SALES BY ACCOUNT", "MAPLE RIDGE MOTORS", "12 KING STREET", "JANUARY 2024"), d},
        "detail1");
}

bool contains(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

class BandedReport : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = salesRows();
        MemoryData data = salesData(rows);
        renderPdf(fixtureLayout("sales_by_account"), data, folder.file("sales.pdf"));
        pages = pdfPages(folder.file("sales.pdf"));
        ASSERT_GT(pages.size(), 5u);
    }
    TempFolder folder;
    std::vector<Row> rows;
    std::vector<std::string> pages;
};

TEST_F(BandedReport, PrintsEveryAccountAndDepartmentTotalAndTheGrandTotal) {
    std::map<std::string, Decimal> byAccount, byDept;
    Decimal grand;
    for (const Row& r : rows) {
        byAccount[r.acct] += r.amount;
        byDept[r.dept] += r.amount;
        grand += r.amount;
    }
    std::string all;
    for (const auto& p : pages) all += p;
    for (const auto& [acct, total] : byAccount)
        EXPECT_TRUE(
            contains(all, "Total for account\\s+" + acct + "\\s+" + withCommas(total) + "\\b"))
            << acct << " " << withCommas(total);
    for (const auto& [dept, total] : byDept)
        EXPECT_TRUE(
            contains(all, "Total for department\\s+" + dept + "\\s+" + withCommas(total) + "\\b"))
            << dept << " " << withCommas(total);
    EXPECT_TRUE(contains(all, "Grand total\\s+" + withCommas(grand) + "\\b")) << withCommas(grand);
    EXPECT_TRUE(contains(all, "Lines listed\\s+1000\\b"));
}

TEST_F(BandedReport, PrintsTheTitleOnceAndThePageHeaderAndNumberOnEveryPage) {
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(i == 0, contains(pages[i], "START OF SALES REPORT")) << "page " << i + 1;
        EXPECT_TRUE(contains(pages[i], "SALES BY ACCOUNT")) << "page " << i + 1;
        EXPECT_TRUE(contains(pages[i], "JANUARY 2024")) << "page " << i + 1;
        EXPECT_TRUE(contains(pages[i], "Page\\s+" + std::to_string(i + 1) + "\\s*$"))
            << "page " << i + 1;
    }
}

TEST_F(BandedReport, StartsEachDepartmentOnANewPageAndBreaksFullPages) {
    const std::regex detail("^\\s*(\\d{4})\\s+ITEM (\\d{4})");
    std::set<std::string> headed;
    int printed = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        std::set<std::string> depts;
        std::istringstream lines(pages[i]);
        std::string line;
        bool sawDetail = false;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, std::regex("^\\s*Department\\s+(\\d\\d)\\s*$"))) {
                EXPECT_FALSE(sawDetail) << "department header below rows on page " << i + 1;
                headed.insert(m[1]);
            }
            if (std::regex_search(line, m, detail)) {
                sawDetail = true;
                depts.insert(std::string(m[1]).substr(0, 2));
                ++printed;
            }
        }
        EXPECT_GE(1u, depts.size()) << "page " << i + 1 << " mixes departments";
    }
    EXPECT_EQ((std::set<std::string>{"10", "20", "30", "40", "50"}), headed);
    EXPECT_EQ(1000, printed);
}

TEST_F(BandedReport, PageTotalsCountTheRowsPrintedOnTheirPage) {
    const std::regex detail("^\\s*\\d{4}\\s+ITEM \\d{4}\\s+(-?[\\d,]+\\.\\d\\d)\\s*$");
    for (size_t i = 0; i < pages.size(); ++i) {
        Decimal sum;
        std::istringstream lines(pages[i]);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, detail)) {
                std::string amount = m[1];
                std::erase(amount, ',');
                sum += Decimal::parse(amount);
            }
        }
        EXPECT_TRUE(contains(pages[i], "Page total\\s+" + withCommas(sum) + "\\b"))
            << "page " << i + 1 << " expected " << withCommas(sum);
    }
}

TEST(BandedReportBands, MemoFieldsStretchAndPrintWhenHidesElements) {
    Layout layout = parseLayout(R"(
[report]
unit = pt
font = Arial 10
[band detail]
height = 12
field
  at = 0 0 200 12
  value = notes
  stretch = yes
field
  at = 300 0 100 12
  value = flag
  when = flag = "SHOW"
)",
                                "memo.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"notes", Type::Memo, 10, 0}, {"flag", Type::Character, 4, 0}};
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "word" + std::to_string(i) + " ";
    t.rows = {{Value::memo(longText), text("SHOW")},
              {Value::memo("first line\nsecond line"), text("HIDE")},
              {Value::memo("after"), text("SHOW")}};
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(1u, doc.pages.size());
    std::vector<const PageItem*> notes, flags;
    for (const PageItem& item : doc.pages[0].items) (item.x < 150 ? notes : flags).push_back(&item);
    // The long text wraps to several lines inside its 200 points, and the
    // rows below move down by the lines it took.
    ASSERT_LT(5u, notes.size());
    std::string joined;
    for (const PageItem* n : notes) joined += n->text + " ";
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(std::string::npos, joined.find("word" + std::to_string(i) + " "));
    EXPECT_EQ("after", notes.back()->text);
    EXPECT_EQ("second line", notes[notes.size() - 2]->text);
    for (size_t i = 1; i < notes.size(); ++i) EXPECT_LT(notes[i - 1]->y, notes[i]->y);
    ASSERT_EQ(2u, flags.size());
    EXPECT_EQ(notes.front()->y, flags[0]->y);
    EXPECT_EQ(notes.back()->y, flags[1]->y);
}

TEST(BandedReportBands, AMemoOfAccentedWordsAndBulletsWrapsWhereTheFontsOwnMeasureSays) {
    Layout layout = parseLayout(R"(
[report]
unit = pt
font = Arial 10
[band detail]
height = 12
field
  at = 0 0 120 12
  value = notes
  stretch = yes
)",
                                "accents.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"notes", Type::Memo, 10, 0}};
    const std::string notes =
        "\u2022  Cr\u00e8me br\u00fbl\u00e9e fa\u00e7ade na\u00efve r\u00e9sum\u00e9 "
        "d\u00e9j\u00e0 \u00c6r\u00f8 \u00d8resund se\u00f1or jalape\u00f1o \u00a7 12 "
        "\u00b1 3\u00b0 \u2022  Stra\u00dfe \u00fcber K\u00f6ln \u00bd \u20ac 40 "
        "\u00ab\u00a0guillemets\u00a0\u00bb end";
    t.rows = {{Value::memo(notes)}};
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(1u, doc.pages.size());
    const std::vector<PageItem>& lines = doc.pages[0].items;
    ASSERT_LT(3u, lines.size());
    // Each line fits its 120 points as the font itself measures the line,
    // and the next line's first word would not have fitted after it.
    const QFontMetricsF metrics(qtFont(doc.fonts.at(lines[0].font)), &pointDevice());
    const auto width = [&](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(s));
    };
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text);
        EXPECT_LE(width(lines[i].text), 120.0 + 1e-6);
        if (i + 1 < lines.size()) {
            const std::string& next = lines[i + 1].text;
            EXPECT_GT(width(lines[i].text + " " + next.substr(0, next.find(' '))), 120.0);
        }
        joined += (i ? " " : "") + lines[i].text;
    }
    EXPECT_EQ(notes, joined);
}

TEST(BandedReportBands, AverageMinimumAndMaximumVariables) {
    Layout layout = parseLayout(R"(
[report]
unit = pt
[variable avg]
calc = average
value = n
[variable low]
calc = min
value = n
[variable high]
calc = max
value = d
[band summary]
height = 12
field
  at = 0 0 100 12
  value = avg
  format = 999.99
field
  at = 100 0 100 12
  value = low
field
  at = 200 0 100 12
  value = high
)",
                                "stats.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"n", Type::Numeric, 8, 2}, {"d", Type::Date, 8, 0}};
    t.rows = {{number("10.00"), Value::date(Date::fromYmd(2024, 3, 1))},
              {number("-2.50"), Value::date(Date::fromYmd(2024, 12, 31))},
              {number("4.00"), Value::date(Date::fromYmd(2023, 1, 15))}};
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(1u, doc.pages.size());
    ASSERT_EQ(3u, doc.pages[0].items.size());
    EXPECT_EQ("  3.83", doc.pages[0].items[0].text);
    EXPECT_EQ("-2.50", doc.pages[0].items[1].text);
    EXPECT_EQ("12/31/2024", doc.pages[0].items[2].text);
}

TEST(BandedReportBands, ThePageTotalIsTheNumberOfPagesOnEveryPageAndTheRowsPrintOnce) {
    // A header and two rows fill a page: five pages for nine rows.
    Layout layout = parseLayout(R"(
[report]
unit = pt
page = 100 40
margins = 0
[band pageheader]
height = 12
field
  at = 0 0 100 12
  value = "Page " + LTRIM(STR(_PAGENO)) + " of " + LTRIM(STR(_PAGETOTAL))
[band detail]
height = 12
field
  at = 0 0 100 12
  value = n
)",
                                "pages.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"n", Type::Numeric, 3, 0}};
    for (int i = 1; i <= 9; ++i) t.rows.push_back({number(std::to_string(i).c_str())});
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(5u, doc.pages.size());
    std::vector<std::string> rows;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        ASSERT_FALSE(doc.pages[p].items.empty());
        EXPECT_EQ("Page " + std::to_string(p + 1) + " of 5", doc.pages[p].items[0].text);
        for (size_t i = 1; i < doc.pages[p].items.size(); ++i)
            rows.push_back(doc.pages[p].items[i].text);
    }
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}), rows);
    EXPECT_TRUE(data.eof());
}

TEST(BandedReportBands, AGroupWithItsOwnPagesNumbersThemOfItsOwnPageCount) {
    // A header and two rows fill a page. Customer A's one row is one page,
    // B's three rows are two, C's one row one more: each customer's pages
    // count from 1 of its own number of pages; without ownpages, of the run's.
    const char* text = R"(
[report]
unit = pt
page = 100 40
margins = 0
[group customer]
key = who
newpage = yes
%s
[band pageheader]
height = 12
field
  at = 0 0 100 12
  value = who + " page " + LTRIM(STR(_PAGENO)) + " of " + LTRIM(STR(_PAGETOTAL))
[band detail]
height = 12
field
  at = 0 0 100 12
  value = n
)";
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"who", Type::Character, 1, 0}, {"n", Type::Numeric, 3, 0}};
    for (const auto& [who, n] : std::vector<std::pair<const char*, const char*>>{
             {"A", "1"}, {"B", "2"}, {"B", "3"}, {"B", "4"}, {"C", "5"}})
        t.rows.push_back({Value::character(who), number(n)});
    const struct {
        const char* key;
        std::vector<std::string> headers;
    } cases[] = {
        {"ownpages = yes", {"A page 1 of 1", "B page 1 of 2", "B page 2 of 2", "C page 1 of 1"}},
        {"", {"A page 1 of 4", "B page 2 of 4", "B page 3 of 4", "C page 4 of 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        char source[1024];
        std::snprintf(source, sizeof source, text, c.key);
        Layout layout = parseLayout(source, "own_pages.lay");
        MemoryData data({t}, "detail1");
        Document doc = renderDocument(layout, data);
        std::vector<std::string> headers;
        for (const Page& page : doc.pages)
            headers.push_back(page.items.empty() ? std::string() : page.items[0].text);
        EXPECT_EQ(c.headers, headers);
    }
}

TEST(BandedReportBands, ThePageTotalCountsTheBreaksOfABandTallerThanAPage) {
    // Each row's band is taller than a page and splits between its fields:
    // the count of pages must take those breaks, not only the band's height.
    Layout layout = parseLayout(R"(
[report]
unit = pt
page = 100 40
margins = 0
[band pageheader]
height = 12
field
  at = 0 0 100 12
  value = "Page " + LTRIM(STR(_PAGENO)) + " of " + LTRIM(STR(_PAGETOTAL))
[band detail]
height = 70
field
  at = 0 0 100 12
  value = "A" + LTRIM(STR(n))
field
  at = 0 20 100 12
  value = "B" + LTRIM(STR(n))
field
  at = 0 40 100 12
  value = "C" + LTRIM(STR(n))
field
  at = 0 60 100 12
  value = "D" + LTRIM(STR(n))
)",
                                "tall.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"n", Type::Numeric, 3, 0}};
    for (int i = 1; i <= 2; ++i) t.rows.push_back({number(std::to_string(i).c_str())});
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(8u, doc.pages.size());
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        ASSERT_EQ(2u, doc.pages[p].items.size()) << p;
        EXPECT_EQ("Page " + std::to_string(p + 1) + " of 8", doc.pages[p].items[0].text);
    }
    EXPECT_EQ("D2", doc.pages[7].items[1].text);
}

TEST(BandedReportBands, TheFirstPageHeaderReadsTheFirstRowAlsoWhenThePagesAreCounted) {
    // A statement's name block is in its page header, read from the rows.
    Layout layout = parseLayout(R"(
[report]
unit = pt
page = 300 40
margins = 0
[band pageheader]
height = 12
field
  at = 0 0 300 12
  value = "To " + TRIM(name) + ", page " + LTRIM(STR(_PAGENO)) + " of " + LTRIM(STR(_PAGETOTAL))
[band detail]
height = 28
field
  at = 0 0 100 12
  value = name
)",
                                "statement.lay");
    MemoryTable t;
    t.alias = "detail1";
    t.columns = {{"name", Type::Character, 8, 0}};
    for (const char* name : {"JANE", "JOHN"}) t.rows.push_back({text(name)});
    MemoryData data({t}, "detail1");
    Document doc = renderDocument(layout, data);
    ASSERT_EQ(2u, doc.pages.size());
    EXPECT_EQ("To JANE, page 1 of 2", doc.pages[0].items[0].text);
    EXPECT_EQ("To JOHN, page 2 of 2", doc.pages[1].items[0].text);
}

TEST(BandedReportBands, AnUnknownFieldNamesTheLayoutLine) {
    Layout layout = parseLayout(
        "[report]\n[band detail]\nheight = 5\nfield\n  at = 0 0 10 5\n"
        "  value = detail1.nosuch\n",
        "bad.lay");
    MemoryTable t{"detail1", {{"a", Type::Character, 1, 0}}, {}};
    MemoryData data({t}, "detail1");
    try {
        renderDocument(layout, data);
        FAIL() << "rendered a layout with an unknown field";
    } catch (const LayoutError& e) {
        EXPECT_EQ(4, e.line());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("bad.lay line 4"));
    }
}

}  // namespace
}  // namespace torq::report
