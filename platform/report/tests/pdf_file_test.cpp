// The program's own PDF writer: its files open in a PDF reader without
// complaint, its text reads back as typed, its pages look as the painter's
// PDF output draws them, and what it does not draw goes to the painter's
// output whole.
#include "platform/report/pdf_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <memory>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

struct ToolRun {
    int code = -1;
    std::string output;  // standard output and error
};

ToolRun tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    ToolRun run;
    if (!p.waitForFinished(60000)) return run;
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.output = p.readAll().toStdString();
    return run;
}

// pdfinfo's answer; the test fails when it reports any error.
std::string checkedInfo(const std::string& pdf) {
    const ToolRun info = tool("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_EQ(0, info.code) << info.output;
    EXPECT_EQ(std::string::npos, info.output.find("Error")) << info.output;
    EXPECT_EQ(std::string::npos, info.output.find("Syntax")) << info.output;
    return info.output;
}

int pageCount(const std::string& pdf) {
    const std::string info = checkedInfo(pdf);
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromStdString(info));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool writtenByOwnWriter(const std::string& pdf) {
    return readFile(pdf).find("/Producer (Torq)") != std::string::npos;
}

// Every word pdftotext finds, with its box, in reading order.
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<Word> words(const std::string& pdf) {
    const ToolRun run = tool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    EXPECT_EQ(0, run.code) << run.output;
    std::vector<Word> out;
    static const QRegularExpression word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
        "([^<]*)</word>");
    auto it = word.globalMatch(QString::fromStdString(run.output));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(),
                       m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

PageItem textItem(uint16_t font, double x, double y, std::string text, Align align = Align::Left,
                  double w = 200, double pitch = 0) {
    PageItem item;
    item.kind = ItemKind::Text;
    item.font = font;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = 14;
    item.align = align;
    item.pitch = pitch;
    item.text = std::move(text);
    return item;
}

PageItem shape(ItemKind kind, double x, double y, double w, double h, double pen = 0.5) {
    PageItem item;
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.penWidth = pen;
    return item;
}

void writeWith(PageSink&& sink, const Document& document) {
    sink.begin(document);
    for (const Page& p : document.pages) sink.page(Page(p), document);
    sink.end(document);
}

// The texts a report prints: accented letters, the characters markup and
// PDF syntax give meaning to, other scripts the print fonts draw as they are.
const char* const kTexts[] = {
    "Côté & fils",         "<Müller> & Søn", "100% (net) \\ 5$", "Ærø naïve façade",
    "Œuvre déjà vu €12.50", "Ελληνικά",       "Москва",           "“quoted” — dash",
};

TEST(PdfFile, TextReadsBackAsTypedInEveryFamily) {
    Document document;
    document.title = "Côté & <fils>";
    document.fonts = {FontSpec{"Arial", 10}, FontSpec{"Courier New", 9, true},
                      FontSpec{"Times New Roman", 11, false, true}};
    Page page;
    double y = 40;
    for (uint16_t font = 0; font < 3; ++font)
        for (const char* t : kTexts) {
            page.items.push_back(textItem(font, 40, y, t));
            y += 18;
        }
    document.pages.push_back(page);
    TempFolder folder;
    const std::string pdf = folder.file("texts.pdf");
    writeWith(PdfFileSink(pdf), document);
    ASSERT_TRUE(writtenByOwnWriter(pdf));
    EXPECT_NE(std::string::npos, checkedInfo(pdf).find("Côté & <fils>"));
    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_EQ(1u, pages.size());
    std::vector<std::string> lines;
    std::string line;
    for (char c : pages[0] + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        line.clear();
    }
    ASSERT_EQ(3 * std::size(kTexts), lines.size()) << pages[0];
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(kTexts[i % std::size(kTexts)], lines[i]) << "font " << i / std::size(kTexts);
    // Each face is embedded once, whatever sizes the document uses it at.
    const ToolRun fonts = tool("pdffonts", {QString::fromStdString(pdf)});
    EXPECT_EQ(0, fonts.code);
    for (const char* face : {"DejaVuSans ", "DejaVuSansMono-Bold ", "DejaVuSerif-Italic "})
        EXPECT_NE(std::string::npos, fonts.output.find(std::string("+") + face)) << fonts.output;
}

// A page of every kind of item: aligned, fixed-pitch and accented text in
// three families, lines of two widths, a box and a picture with see-through
// parts.
Document everyItem() {
    Document document;
    document.title = "Every item";
    document.fonts = {FontSpec{"Arial", 10}, FontSpec{"Courier New", 9, true},
                      FontSpec{"Times New Roman", 12, false, true}};
    Page page;
    page.items.push_back(textItem(0, 40, 40, "Left 1,234.56"));
    page.items.push_back(textItem(0, 40, 60, "Right 1,234.56", Align::Right));
    page.items.push_back(textItem(2, 40, 80, "Centre Côté", Align::Center));
    page.items.push_back(textItem(1, 40, 100, "PITCH 0012 ABC", Align::Left, 200, 7.2));
    page.items.push_back(textItem(1, 40, 120, "Éé àç pitch", Align::Right, 200, 6));
    page.items.push_back(textItem(0, 300, 40, "Ωμέγα Жук", Align::Left, 200));
    page.items.push_back(shape(ItemKind::Line, 40, 150, 500, 0));
    page.items.push_back(shape(ItemKind::Line, 40, 160, 0, 100, 2));
    page.items.push_back(shape(ItemKind::Box, 60, 170, 200, 60, 1));
    auto picture = std::make_shared<QImage>(60, 30, QImage::Format_ARGB32);
    picture->fill(Qt::transparent);
    {
        QPainter p(picture.get());
        p.fillRect(0, 0, 30, 30, QColor(200, 30, 30));
        p.fillRect(30, 10, 30, 10, QColor(20, 20, 160, 128));
    }
    PageItem image = shape(ItemKind::Picture, 300, 170, 120, 120);
    image.image = picture;
    page.items.push_back(image);
    document.pages.push_back(page);
    return document;
}

QImage rendered(const std::string& pdf, const std::string& stem) {
    const ToolRun run = tool("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile",
                                          QString::fromStdString(pdf),
                                          QString::fromStdString(stem)});
    EXPECT_EQ(0, run.code) << run.output;
    return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_Grayscale8);
}

TEST(PdfFile, PagesLookAsThePainterDrawsThem) {
    const Document document = everyItem();
    TempFolder folder;
    const std::string own = folder.file("own.pdf"), painter = folder.file("painter.pdf");
    writeWith(PdfFileSink(own), document);
    writeWith(PdfWriterSink(painter), document);
    ASSERT_TRUE(writtenByOwnWriter(own));
    checkedInfo(own);

    // Each word where the painter's output puts it: on the line to a
    // twentieth of a point, along it to a few tenths (the painter moves
    // each glyph on to a whole dot of its 1200-dpi grid, the writer by the
    // font's own advance).
    const std::vector<Word> a = words(own), b = words(painter);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].text, a[i].text);
        EXPECT_NEAR(b[i].xMin, a[i].xMin, 0.3) << a[i].text;
        EXPECT_NEAR(b[i].xMax, a[i].xMax, 0.3) << a[i].text;
        EXPECT_NEAR(b[i].yMin, a[i].yMin, 0.05) << a[i].text;
        EXPECT_NEAR(b[i].yMax, a[i].yMax, 0.05) << a[i].text;
    }

    // And the page, printed, the same to within its edges' shading.
    const QImage x = rendered(own, folder.file("own")), y = rendered(painter, folder.file("painter"));
    ASSERT_EQ(y.size(), x.size());
    int inked = 0, differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const int p = x.pixelColor(col, row).value(), q = y.pixelColor(col, row).value();
            if (p < 128 || q < 128) ++inked;
            if (std::abs(p - q) > 64) ++differing;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_LT(differing, inked / 50) << differing << " of " << inked << " inked pixels differ";
}

// A listing of `rows` numbered rows.
MemoryData listingRows(int rows) {
    MemoryTable d{"detail1", {{"name", Type::Character, 30, 0}}, {}};
    for (int i = 1; i <= rows; ++i) d.rows.push_back({text("Row " + std::to_string(i) + " é&<>")});
    return MemoryData({header1("Listing"), d}, "detail1");
}

Layout listingLayout() {
    return parseLayout(
        "[report]\nkind = columnar\nfont = Courier New 9\n\n[columns]\ndetail1.name | Name | 30\n",
        "names.lay");
}

TEST(PdfFile, ManyPagesAndNoneOpenWhole) {
    struct Case {
        int rows;
        int pagesAtLeast;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{20000, 200}}) {
        MemoryData data = listingRows(c.rows);
        TempFolder folder;
        const std::string pdf = folder.file("listing.pdf");
        renderPdf(listingLayout(), data, pdf);
        ASSERT_TRUE(writtenByOwnWriter(pdf)) << c.rows;
        const int pages = pageCount(pdf);
        EXPECT_GE(pages, c.pagesAtLeast) << c.rows;
        const std::vector<std::string> text = pdfPages(pdf);
        if (c.rows == 0) {
            EXPECT_EQ(1, pages);
            continue;
        }
        ASSERT_EQ(size_t(pages), text.size());
        EXPECT_TRUE(hasPhrase(text.front(), "Row 1 é&<>")) << text.front();
        EXPECT_TRUE(hasPhrase(text.back(), "Row " + std::to_string(c.rows) + " é&<>"))
            << text.back();
        // Each page shows its own rows: every row once, in order, page
        // after page (a page's contents are written after later pages are
        // drawn).
        const QRegularExpression row(QStringLiteral("Row (\\d+) "));
        int next = 1;
        for (size_t p = 0; p < text.size(); ++p) {
            const int first = next;
            auto found = row.globalMatch(QString::fromStdString(text[p]));
            while (found.hasNext()) {
                const int n = found.next().captured(1).toInt();
                ASSERT_EQ(next, n) << "page " << p + 1;
                ++next;
            }
            EXPECT_LT(first, next) << "page " << p + 1 << " shows no row";
        }
        EXPECT_EQ(c.rows + 1, next);
    }
}

TEST(PdfFile, ACancelledReportLeavesNoFile) {
    MemoryData data = listingRows(5000);
    TempFolder folder;
    const std::string pdf = folder.file("listing.pdf");
    RenderOptions options;
    options.keepGoing = [](long long done, long long) { return done < 3000; };
    EXPECT_THROW(renderPdf(listingLayout(), data, pdf, options), RenderCancelled);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// What the program's writer does not draw is written by the painter's
// output, whole: text in a script that needs shaping, underlined text.
TEST(PdfFile, WhatItDoesNotDrawThePainterWrites) {
    struct Case {
        FontSpec font;
        std::string text;
    };
    const Case cases[] = {
        {FontSpec{"Arial", 10}, "Plain Côté"},
        {FontSpec{"Arial", 10, false, false, true}, "Underlined Côté"},
        {FontSpec{"Arial", 10}, "مرحبا Côté"},
    };
    for (const Case& c : cases) {
        Document document;
        document.fonts = {FontSpec{"Arial", 10}, c.font};
        Page page;
        page.items.push_back(textItem(0, 40, 40, "First page"));
        Page second;
        second.items.push_back(textItem(1, 40, 40, c.text));
        document.pages = {page, second};
        {
            TempFolder folder;
            PdfFileSink sink(folder.file("x.pdf"));
            sink.begin(document);
            sink.page(Page(page), document);
            // The page is drawn while the report goes on: what it cannot draw
            // is refused from a later call, end's at the latest.
            const auto rest = [&] {
                sink.page(Page(second), document);
                sink.end(document);
            };
            if (&c == cases)
                EXPECT_NO_THROW(rest());
            else
                EXPECT_THROW(rest(), PdfNotDrawn) << c.text;
        }
        TempFolder folder;
        const std::string pdf = folder.file("report.pdf");
        writePdf(document, pdf);
        EXPECT_EQ(&c == cases, writtenByOwnWriter(pdf)) << c.text;
        const std::vector<std::string> pages = pdfPages(pdf);
        ASSERT_EQ(2u, pages.size()) << c.text;
        EXPECT_TRUE(hasPhrase(pages[0], "First page"));
        EXPECT_TRUE(hasPhrase(pages[1], "Côté")) << c.text << ":\n" << pages[1];
        EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(folder.path()),
                                    std::filesystem::directory_iterator()));
    }
}

}  // namespace
}  // namespace torq::report
