// The tests' read-back of PDF and spreadsheet files, on files made here with
// known contents: pages and layout of a PDF, cells of every kind and of a
// second sheet, and a clear failure when the PDF reader is missing.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <fstream>
#include <regex>

#include "platform/testing/read_back.h"

namespace torq::testing {
namespace {

// Each test gets its own fixture object and so its own temporary folder, removed with its files
// when the test ends. The file method only builds a path in it; nothing is created until a test
// writes there.
class ReadBack : public ::testing::Test {
  protected:
    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }

    // Two pages: "LEFT" and "RIGHT" far apart on one line, a second line
    // under them; "PAGE TWO" on the second page.
    std::string twoPagePdf() {
        const std::string pdf = file("known.pdf");
        QPdfWriter writer(QString::fromStdString(pdf));
        // At 72 dots per inch one painter unit is one point. LEFT, at about 7.2 points a letter,
        // ends near 69, which leaves some 330 points, or about 46 letters' width, before RIGHT at
        // 400.
        writer.setResolution(72);
        QPainter p(&writer);
        p.setFont(QFont("DejaVu Sans Mono", 12));
        p.drawText(40, 60, "LEFT");
        p.drawText(400, 60, "RIGHT");
        p.drawText(40, 120, "SECOND LINE");
        writer.newPage();
        p.drawText(40, 60, "PAGE TWO");
        // Ending the painter completes the PDF, so the path returned names a file ready to be
        // read.
        p.end();
        return pdf;
    }

    QTemporaryDir dir;
};

TEST_F(ReadBack, APdfReadsBackPageByPageWithItsLayoutKept) {
    const std::string pdf = twoPagePdf();
    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_EQ(2u, pages.size());
    // Ten blanks or more show that the gap on the page is kept; the line break straight after
    // RIGHT shows that both words came back on one line.
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("LEFT {10,}RIGHT\n"))) << pages[0];
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("RIGHT\n\\s*SECOND LINE"))) << pages[0];
    EXPECT_EQ(std::string::npos, pages[0].find("PAGE TWO"));
    EXPECT_NE(std::string::npos, pages[1].find("PAGE TWO"));

    const std::string all = pdfText(pdf);
    // A form feed separates the pages in the joined text, so the words of page one must come
    // before it and those of page two after it.
    const size_t feed = all.find('\f');
    ASSERT_NE(std::string::npos, feed);
    EXPECT_LT(all.find("SECOND LINE"), feed);
    EXPECT_GT(all.find("PAGE TWO"), feed);
    EXPECT_TRUE(hasPhrase(all, "LEFT RIGHT"));
    // The words of a phrase must be neighbours: RIGHT stands between LEFT and SECOND, so this one
    // is not found, while the wide gap in the phrase above counts as a single blank.
    EXPECT_FALSE(hasPhrase(all, "LEFT SECOND"));
    EXPECT_EQ("LEFT RIGHT\n", singleSpaced("LEFT       RIGHT\n"));
}

TEST_F(ReadBack, AMissingReaderOrAFileThatIsNoPdfFailsNamingTheCause) {
    const std::string pdf = twoPagePdf();
    const std::string notPdf = file("not.pdf");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // reader opens the file.
    std::ofstream(notPdf) << "plain text";
    // Turns a thrown error into its message. When nothing is thrown it returns words that none of
    // the searches below can match, so a missing error fails the test too.
    const auto failure = [](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_NE(std::string::npos, failure([&] { pdfText(notPdf); }).find("cannot read " + notPdf));

    const QByteArray path = qgetenv("PATH");
    // The temporary folder holds no programs, so pdftotext cannot be found there. PATH belongs to
    // the whole process and must be put back before anything else runs; the helper catches the
    // expected error, so the next lines are reached.
    qputenv("PATH", dir.path().toUtf8());
    const std::string missing = failure([&] { pdfPages(pdf); });
    qputenv("PATH", path);
    EXPECT_NE(std::string::npos, missing.find("pdftotext is not installed")) << missing;
    EXPECT_NE(std::string::npos, missing.find(pdf)) << missing;
}

TEST_F(ReadBack, ASpreadsheetReadsBackCellByCellOnEachSheet) {
    const std::string xlsx = file("known.xlsx");
    lxw_workbook* book = workbook_new(xlsx.c_str());
    lxw_worksheet* first = workbook_add_worksheet(book, "First");
    worksheet_write_string(first, 0, 0, "NAME", nullptr);
    worksheet_write_number(first, 0, 2, 12.5, nullptr);
    worksheet_write_boolean(first, 1, 0, 1, nullptr);
    worksheet_write_string(first, 3, 1, "fourth row", nullptr);
    worksheet_write_number(first, 3, 27, -3, nullptr);
    lxw_worksheet* second = workbook_add_worksheet(book, "Second");
    worksheet_write_string(second, 0, 0, "OTHER", nullptr);
    // Closing is what writes the file, and it also frees the workbook with its sheets, so first
    // and second must not be used after it.
    ASSERT_EQ(LXW_NO_ERROR, workbook_close(book));

    // Rows and columns are written counting from 0, so column 27 is the 28th cell: Z is 25, AA 26,
    // AB 27. Blanks before a filled cell come back as empty strings, a row ends at its last filled
    // cell, and the unwritten third row comes back as an empty list. The boolean reads as 1.
    std::vector<std::string> fourth(28);
    fourth[1] = "fourth row";
    fourth[27] = "-3";  // column AB
    const std::vector<std::vector<std::string>> cells = {{"NAME", "", "12.5"}, {"1"}, {}, fourth};
    EXPECT_EQ(cells, xlsxCells(xlsx));
    // Sheets are numbered from 1, unlike the rows and columns above; without a number the first
    // sheet is read.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"OTHER"}}), xlsxCells(xlsx, 2));

    const std::vector<std::string> names = zipEntryNames(xlsx);
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "xl/worksheets/sheet2.xml"));
    EXPECT_NE(std::string::npos, zipEntry(xlsx, "xl/workbook.xml").find("Second"));
    EXPECT_THROW(zipEntry(xlsx, "xl/worksheets/sheet3.xml"), std::runtime_error);
    EXPECT_THROW(xlsxCells(file("missing.xlsx")), std::runtime_error);
}

TEST_F(ReadBack, ASheetOfNumbersOnlyNeedsNoSharedStrings) {
    const std::string xlsx = file("numbers.xlsx");
    lxw_workbook* book = workbook_new(xlsx.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_number(sheet, 0, 0, 0.1, nullptr);
    worksheet_write_number(sheet, 0, 1, 1234567.01, nullptr);
    ASSERT_EQ(LXW_NO_ERROR, workbook_close(book));
    const std::vector<std::string> names = zipEntryNames(xlsx);
    // Confirms the premise first: with no text cells the workbook has no shared strings entry, so
    // the read below must manage without it. Its numbers must come back as short decimals, 0.1 and
    // not a long binary approximation.
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "xl/sharedStrings.xml"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"0.1", "1234567.01"}}), xlsxCells(xlsx));
}

}  // namespace
}  // namespace torq::testing
