// Reading layout files and finding them only in the output folders.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/layout_file.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

TEST(LayoutFile, ReadsEveryPartOfABandedLayout) {
    Layout l = fixtureLayout("sales_by_account");
    EXPECT_EQ("sales_by_account", l.name);
    EXPECT_EQ(LayoutKind::Banded, l.kind);
    EXPECT_DOUBLE_EQ(612, l.page.width);
    EXPECT_DOUBLE_EQ(36, l.page.left);
    // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
    // parting two macro arguments.
    EXPECT_EQ((FontSpec{"Arial", 9}), l.font);
    ASSERT_EQ(5u, l.variables.size());
    EXPECT_EQ(Reset::Group, l.variables[0].reset);
    EXPECT_EQ("account", l.variables[0].group);
    EXPECT_EQ(Calc::Count, l.variables[3].calc);
    EXPECT_EQ(Reset::Page, l.variables[4].reset);
    ASSERT_EQ(2u, l.groups.size());
    EXPECT_TRUE(l.groups[0].newPage);
    EXPECT_EQ("detail1.acct", l.groups[1].key);
    // The count is asserted first because the third element is indexed next.
    ASSERT_EQ(3u, l.detail.elements.size());
    const Element& amount = l.detail.elements[2];
    EXPECT_EQ("999,999,999.99", amount.picture);
    EXPECT_EQ(Align::Right, amount.align);
    EXPECT_DOUBLE_EQ(400, amount.x);
    // An element's font is optional, and dereferencing it is valid only because this heading sets
    // its own.
    EXPECT_EQ((FontSpec{"Arial", 12, true}), *l.pageHeader.elements[0].font);
    const Element& rule = l.pageHeader.elements[3];
    EXPECT_EQ(ElementKind::Line, rule.kind);
    EXPECT_DOUBLE_EQ(540, rule.w);
    EXPECT_DOUBLE_EQ(0, rule.h);
}

TEST(LayoutFile, ReadsUnitsPageSizesAndColumns) {
    Layout l = parseLayout(R"([report]
kind = columnar
page = legal landscape
margins = 0.5in 10mm
[columns]
detail1.a | Name, "quoted | pipe" | 12
IIF(detail1.b > 0, "|", " ") | Flag | 1 | @! | count
)",
                           "c.lay");
    // Legal paper is 8.5 by 14 in. On its side it is 14 * 72 = 1008 points wide and 8.5 * 72 = 612
    // high.
    EXPECT_DOUBLE_EQ(1008, l.page.width);
    EXPECT_DOUBLE_EQ(612, l.page.height);
    EXPECT_DOUBLE_EQ(36, l.page.top);
    // With two margins the first is for top and the second for left. 10 mm is 10 / 25.4 * 72 =
    // 28.346 points, so this is compared with a tolerance.
    EXPECT_NEAR(28.35, l.page.left, 0.01);
    ASSERT_EQ(2u, l.columns.size());
    // A bar inside double quotes belongs to the text and does not end the cell. The same holds in
    // the expression of the second column, whose fifth cell becomes its total.
    EXPECT_EQ("Name, \"quoted | pipe\"", l.columns[0].heading);
    EXPECT_EQ(12, l.columns[0].width);
    EXPECT_EQ("IIF(detail1.b > 0, \"|\", \" \")", l.columns[1].expr);
    EXPECT_EQ(Calc::Count, *l.columns[1].total);
}

TEST(LayoutFile, AGridLayoutCountsColumnsAcrossAndLinesDown) {
    // The order of the keys matters: the grid's size is given in points while `unit = pt` holds,
    // and only then does the unit become the grid itself.
    Layout l = parseLayout(R"([report]
kind = lineimage
unit = pt
grid = 4.8125 9.3125
unit = grid
line = rept.col1
[band summary]
height = 24
field
  at = 70 2 49 1
  value = rept.col1d
)",
                           "g.lay");
    EXPECT_DOUBLE_EQ(4.8125, l.grid.column);
    EXPECT_DOUBLE_EQ(9.3125, l.grid.row);
    // Heights and vertical places are multiplied by the row size, horizontal ones by the column
    // size: 24 lines make 223.5 points, and column 70 starts at 336.875.
    EXPECT_DOUBLE_EQ(24 * 9.3125, l.summary.height);
    ASSERT_EQ(1u, l.summary.elements.size());
    const Element& e = l.summary.elements[0];
    EXPECT_DOUBLE_EQ(70 * 4.8125, e.x);
    EXPECT_DOUBLE_EQ(2 * 9.3125, e.y);
    EXPECT_DOUBLE_EQ(49 * 4.8125, e.w);
    EXPECT_DOUBLE_EQ(9.3125, e.h);
}

TEST(LayoutFile, AMalformedLayoutNamesTheFileAndLine) {
    // Lines count from 1, and 0 stands for a problem of the layout as a whole. A field with no
    // value is reported at the line that opens it, 3 in that case, not at its last key.
    struct Case {
        const char* text;
        int line;
        const char* problem;
    } cases[] = {
        {"[report]\nkind = pie\n", 2, "unknown kind"},
        {"[report]\n[band detail]\nheigth = 5\n", 3, "unknown key 'heigth'"},
        {"[report]\n[band detail]\nfield\n  at = 1 2 3\n", 4, "expected 4 lengths"},
        {"[report]\n[band detail]\nfield\n  value = a +\n", 4, "in expression"},
        {"[report]\n[band detail]\nfield\n  at = 1 2 3 4\n", 3, "needs 'value"},
        {"[report]\nfont = Arial\n", 2, "family and a size"},
        {"[report]\n[band groupfooter nosuch]\n", 2, "no group 'nosuch'"},
        {"[variable t]\nreset = group g\n", 2, "no group 'g'"},
        {"kind = banded\n", 1, "before the first [section]"},
        {"[report]\n[columns]\n", 0, "needs a [columns]"},
        {"[report]\nmargins = 1 2 3\n", 2, "margins are"},
        {"[report]\n[band detail]\nwhatever\n", 3, "unknown element"},
        {"[report]\nunit = furlong\n", 2, "unknown unit"},
        {"[report]\nunit = grid\n[band detail]\nheight = 2\n", 4, "needs 'grid = column row'"},
        {"[report]\ngrid = 0 9pt\n", 2, "above 0"},
        {"[report]\ngrid = 5pt\n", 2, "expected 2 lengths"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // This case parses a columnar layout with no columns section in place of the text in the
        // table.
        if (std::string(c.problem) == "needs a [columns]") text = "[report]\nkind = columnar\n";
        try {
            parseLayout(text, "/install/output/X.lay");
            // Not fatal, so the remaining cases still run after one is wrongly accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayoutError& e) {
            EXPECT_EQ(c.line, e.line()) << c.text;
            EXPECT_EQ("/install/output/X.lay", e.file());
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.problem)) << e.what();
            // A message carries the line prefix only where there is a line to name, and it must
            // then begin with it, hence position 0.
            if (c.line) {
                EXPECT_EQ(0u, std::string(e.what()).find("/install/output/X.lay line " +
                                                         std::to_string(c.line) + ": "))
                    << e.what();
            }
        }
    }
}

class LayoutStoreTest : public ::testing::Test {
  protected:
    // Lays out two layouts in the output folder, one of them in a subfolder, and one beside it in
    // a folder that must stay out of reach. The link lies inside the output folder but points to
    // the outside file, so a check of the path's text alone would let it through.
    void SetUp() override {
        namespace fs = std::filesystem;
        output = folder.path() / "output";
        fs::create_directories(output / "FORMS");
        fs::create_directories(folder.path() / "secret");
        write(output / "GL100.lay");
        write(output / "FORMS" / "PS6011.lay");
        write(folder.path() / "secret" / "other.lay");
        fs::create_symlink(folder.path() / "secret" / "other.lay", output / "link.lay");
    }
    static void write(const std::filesystem::path& p) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(p) << "[report]\nkind = banded\n";
    }
    TempFolder folder;
    std::filesystem::path output;
};

TEST_F(LayoutStoreTest, FindsLayoutsByNameInTheOutputFoldersOnly) {
    LayoutStore store({output});
    // The accepted spellings all lead to the path as it is on disk: any letter case, with or
    // without the extension or a leading output folder, with either slash, or as a full path.
    EXPECT_EQ(output / "GL100.lay", store.resolve("GL100"));
    EXPECT_EQ(output / "GL100.lay", store.resolve("gl100"));
    EXPECT_EQ(output / "GL100.lay", store.resolve("output/gl100.lay"));
    EXPECT_EQ(output / "FORMS" / "PS6011.lay", store.resolve("output\\FORMS\\PS6011"));
    EXPECT_EQ(output / "FORMS" / "PS6011.lay", store.resolve("forms/ps6011"));
    EXPECT_EQ(output / "GL100.lay", store.resolve((output / "GL100.lay").string()));
    // The file sets no name of its own, so the layout is named after the file.
    EXPECT_EQ("GL100", store.load("GL100").name);
    // These cover climbing out at once or from within a subfolder, full paths outside the folder,
    // the link, a drive path, an unknown name and an empty one.
    for (const std::string& refused : std::vector<std::string>{
             "../secret/other", "FORMS/../../secret/other",
             (folder.path() / "secret" / "other.lay").string(),
             (output / ".." / "secret" / "other.lay").string(), std::string("link"),
             std::string("C:\\layouts\\GL100"), std::string("nosuch"), std::string("")})
        EXPECT_THROW(store.resolve(refused), LayoutError) << refused;
}

}  // namespace
}  // namespace torq::report
