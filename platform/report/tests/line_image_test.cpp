// Line-image layouts: each row is one fixed-pitch line, printed unchanged,
// with a new page wherever the page-number field changes, a detail
// condition skipping rows and a summary after the lines; and pictures kept
// in a memo in base64.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <regex>
#include <sstream>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// Lines numbered L0001.. in fixed columns; pages of 30, 5 and 45 lines.
std::vector<std::pair<std::string, int>> registerLines() {
    // Each entry is the line's text with the page it belongs to. The numbering runs on over the
    // pages: 1 to 30, 31 to 35 and 36 to 80, so the first five characters identify a line.
    std::vector<std::pair<std::string, int>> lines;
    const int perPage[] = {30, 5, 45};
    int n = 0;
    for (int page = 1; page <= 3; ++page)
        for (int i = 0; i < perPage[page - 1]; ++i) {
            char buf[160];
            ++n;
            std::snprintf(buf, sizeof buf, "L%04d  %-22s%6.2f %6.2f %10.2f%*s|", n,
                          n % 3 ? "JOHN Q SMITH" : "ANNE-MARIE TREMBLAY", 40.0 + n % 7, 20.5,
                          1234.5 + n, n % 5 * 3, "");
            lines.emplace_back(buf, page);
        }
    return lines;
}

// Puts the page number beside each text in `pg`, the field whose change has to start a new page.
// The header table goes in too, since the tests look for the company name and the report title at
// the top of the page.
MemoryData registerData(const std::vector<std::pair<std::string, int>>& lines) {
    MemoryTable rept;
    rept.alias = "rept";
    rept.columns = {{"col1", Type::Character, 150, 0}, {"pg", Type::Numeric, 3, 0}};
    for (const auto& [text, page] : lines)
        rept.rows.push_back({Value::character(text), Value::numeric(Decimal::fromInt(page))});
    return MemoryData({header1("Payroll Register"), rept}, "rept");
}

// Cuts the text at each `end`. Empty pieces in between are kept, but nothing is added after a
// final `end`, so "a\fb\f" gives two pieces. `end` must not be empty, or the search would never
// move on.
std::vector<std::string> splitLines(const std::string& page, const char* end) {
    std::vector<std::string> out;
    size_t at = 0, next;
    while ((next = page.find(end, at)) != std::string::npos) {
        out.push_back(page.substr(at, next - at));
        at = next + std::strlen(end);
    }
    if (at < page.size()) out.push_back(page.substr(at));
    return out;
}

TEST(LineImage, StartsANewPageWhenThePageFieldChanges) {
    auto lines = registerLines();
    MemoryData data = registerData(lines);
    TempFolder folder;
    renderPdf(fixtureLayout("payroll_register"), data, folder.file("register.pdf"));
    std::vector<std::string> pages = pdfPages(folder.file("register.pdf"));
    ASSERT_EQ(3u, pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(std::string::npos, pages[p].find("MAPLE RIDGE MOTORS"));
        EXPECT_NE(std::string::npos, pages[p].find("Payroll Register"));
        // Each line is looked for on each page, and its presence must equal whether it belongs
        // there. A line printed twice on different pages fails just as a missing one does.
        for (const auto& [text, page] : lines)
            EXPECT_EQ(page == static_cast<int>(p) + 1,
                      pages[p].find(text.substr(0, 5)) != std::string::npos)
                << text.substr(0, 5) << " on page " << p + 1;
    }
}

TEST(LineImage, KeepsEveryLineUnchangedInItsColumns) {
    auto lines = registerLines();
    MemoryData data = registerData(lines);
    Document doc = renderDocument(fixtureLayout("payroll_register"), data);
    ASSERT_EQ(3u, doc.pages.size());
    // The text form parts pages with form feeds and lines with CR LF.
    std::vector<std::string> pages = splitLines(documentText(doc), "\f");
    ASSERT_EQ(3u, pages.size());
    size_t next = 0;
    for (const std::string& page : pages) {
        std::vector<std::string> rows = splitLines(page, "\r\n");
        // The first three rows are the page's heading, so a page needs more than three to hold any
        // data.
        ASSERT_LT(3u, rows.size());
        EXPECT_EQ(0u, rows[0].find("MAPLE RIDGE MOTORS"));
        for (size_t r = 3; r < rows.size(); ++r) {
            // Stops before reading past the end if more rows were printed than went in.
            ASSERT_LT(next, lines.size());
            // `next` is not reset between pages, so the order of the lines is checked across page
            // breaks as well.
            std::string expected = lines[next++].first;
            EXPECT_EQ(expected, rows[r]);
        }
    }
    // Without this, lines dropped at the end would go unnoticed.
    EXPECT_EQ(lines.size(), next);
}

TEST(LineImage, ADetailConditionSkipsRowsAndTheSummaryFollowsTheLines) {
    MemoryTable rows;
    rows.alias = "rows";
    rows.columns = {{"col1", Type::Character, 20, 0}, {"pg", Type::Numeric, 3, 0}};
    // All three rows have page number 1, so no page break comes between them, and only the second
    // meets the text that the detail condition excludes.
    for (const char* line : {"FIRST", "{SKIP}", "THIRD"})
        rows.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(1))});
    MemoryData data({rows}, "rows");
    const Layout layout = parseLayout(R"(
[report]
kind = lineimage
font = Courier New 8
unit = pt
line = rows.col1
newpage = rows.pg
[band detail]
when = NOT (rows.col1 == "{SKIP}")
[band summary]
height = 20
field
  at = 0 0 200 10
  value = "TOTAL"
)",
                                      "skip.lay");
    const std::vector<std::string> lines =
        splitLines(documentText(renderDocument(layout, data)), "\r\n");
    // The whole list is compared, so a blank line left in place of the skipped row would fail too.
    EXPECT_EQ((std::vector<std::string>{"FIRST", "THIRD", "TOTAL"}), lines);
}

TEST(Pictures, AMemoHoldingAPictureInBase64PrintsIt) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the image is saved; the PNG bytes then land in
    // `png`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // One real picture, a text that is no picture and an empty memo. The last two must neither
    // throw nor print a picture.
    const struct {
        std::string stored;
        bool printed;
    } cases[] = {{png.toBase64().toStdString(), true}, {"not a picture", false}, {"", false}};
    for (const auto& c : cases) {
        // The length is enough to tell the cases apart in a failure message without printing the
        // whole encoded picture.
        SCOPED_TRACE(c.stored.size());
        MemoryTable pictures;
        pictures.alias = "pics";
        pictures.columns = {{"picturefield", Type::Memo, 10, 0}};
        pictures.rows.push_back({Value::memo(c.stored)});
        MemoryData data({pictures}, "pics");
        const Layout layout = parseLayout(R"(
[band detail]
height = 20
picture
  at = 0 0 20 20
  value = pics.picturefield
)",
                                          "picture.lay");
        const Document doc = renderDocument(layout, data);
        // The page is expected even when its picture cannot be read.
        ASSERT_EQ(1u, doc.pages.size());
        bool printed = false;
        // An item counts only if it has an image and that image is not null, so an empty
        // placeholder is not taken for a printed picture.
        for (const PageItem& item : doc.pages[0].items)
            printed =
                printed || (item.kind == ItemKind::Picture && item.image && !item.image->isNull());
        EXPECT_EQ(c.printed, printed);
    }
}

}  // namespace
}  // namespace torq::report
