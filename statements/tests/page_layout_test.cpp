// The printed statement pages: the lines and cells a line map writes on a
// page, the layout text that places them, and every declared layout file of
// the output folder being the text of its declaration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/layout_file.h"
#include "platform/testing/program_files.h"
#include "statements/page_layout.h"
#include "statements/statement_run.h"

namespace torq::statements {
namespace {

void noStep(const MapRow&, const ValueSources&, GridFigures&) {}

TEST(PageLayout, WrittenLinesAreEveryCellAnyRowWritesOnThePageInLineAndColumnOrder) {
    MapRow step{1, 147, "b", LineKind::Procedure};
    step.procedure = noStep;
    step.toLine = 149;
    MapRow share{2, 166, "g", LineKind::Formula, {"166f / p4.163f * 100"}};
    share.decimals = 1;
    const std::vector<MapRow> map = {
        {1, 102, "a", LineKind::Balance, {"2000 "}},
        {1, 102, "-b", LineKind::Balance, {"3000 "}},  // sr2 into b only
        {2, 104, "ac", LineKind::Amount, {"7000 "}},
        {2, 104, "", LineKind::Percent},
        {2, 101, "e", LineKind::Formula, {"p4.117b"}},
        {3, 110, "", LineKind::PerUnit},  // another page: not printed on page 2
        {2, 110, "", LineKind::Ratio},
        share,
        step,
    };
    using C = PrintedCell;
    const std::vector<PrintedLine> page1 = {{102, "CASH", {C{'a', 2}, C{'b', 2}}},
                                            {147, "January", {C{'b', 2}}},
                                            {148, "", {C{'b', 2}}},
                                            {149, "", {C{'b', 2}}}};
    EXPECT_EQ(page1, writtenLines(map, 1, {{102, "CASH"}, {147, "January"}, {150, "unwritten"}}));
    const std::vector<PrintedLine> page2 = {{101, "", {C{'e', 2}}},
                                            {104, "", {C{'a', 2}, C{'b', 1}, C{'c', 2}, C{'d', 1}}},
                                            {110, "", {C{'d', 1}, C{'h', 1}}},
                                            {166, "", {C{'g', 1}}}};
    EXPECT_EQ(page2, writtenLines(map, 2));
    EXPECT_EQ((std::vector<PrintedLine>{{110, "", {C{'d', 0}, C{'h', 0}}}}), writtenLines(map, 3));
    EXPECT_TRUE(writtenLines(map, 4).empty());
}

TEST(PageLayout, TheTextReadsAsAFormWithEachCellInItsColumnAndACellOutsideTheColumnsIsRefused) {
    PageLayoutDecl decl;
    decl.name = "test1";
    decl.statement = "TEST";
    decl.page = 2;
    decl.title = "Income & Expense Statement";
    decl.columns = "abcd";
    decl.lines = {{101, "SALES", {{'a', 2}, {'d', 1}}}, {102, "", {{'b', 0}}}};
    const report::Layout layout = report::parseLayout(pageLayoutText(decl), "test1.lay");
    std::map<std::string, double> cellX;
    std::map<std::string, std::string> texts;
    for (const report::Element& e : layout.detail.elements) {
        if (e.kind == report::ElementKind::Text) texts[e.text] = e.text;
        if (e.expr.rfind("STR(page.", 0) == 0) cellX[e.expr] = e.x;
    }
    ASSERT_EQ(3u, cellX.size());
    // a, b and d in the first, second and fourth of four columns to the right edge.
    const double column = 18 * 72 / 25.4;  // 18 mm in points
    const double a = cellX.at("STR(page.xx101a, 13, 2)");
    EXPECT_NEAR(a + column, cellX.at("STR(page.xx102b, 13, 0)"), 0.01);
    EXPECT_NEAR(a + 3 * column, cellX.at("STR(page.xx101d, 13, 1)"), 0.01);
    for (const char* t : {"INCOME & EXPENSE STATEMENT", "LINE", "A", "D", "101", "102", "SALES"})
        EXPECT_TRUE(texts.count(t)) << t;
    decl.lines.push_back({103, "", {{'e', 2}}});
    EXPECT_THROW(pageLayoutText(decl), LineMapError);
}

// The files of the output folder are what their declarations print; run
// with TORQ_WRITE_LAYOUTS=1 to write them from the declarations.
TEST(PageLayout, EveryDeclaredLayoutFileIsTheTextOfItsDeclaration) {
    const bool writing = std::getenv("TORQ_WRITE_LAYOUTS") != nullptr;
    const std::filesystem::path output = torq::testing::programFiles() / "output";
    for (const StatementProgramDecl& program : statementPrograms()) {
        for (const PageLayoutDecl& decl : program.pageLayouts) {
            SCOPED_TRACE(decl.name);
            EXPECT_EQ(program.layout(decl.page), decl.name);
            const std::string text = pageLayoutText(decl);
            const std::filesystem::path file = output / (decl.name + ".lay");
            if (writing) {
                std::ofstream(file, std::ios::binary) << text;
                continue;
            }
            std::ifstream in(file, std::ios::binary);
            std::stringstream stored;
            stored << in.rdbuf();
            EXPECT_EQ(text, stored.str())
                << file << " is not what its declaration prints: run this test with "
                << "TORQ_WRITE_LAYOUTS=1 to write it";
        }
    }
}

}  // namespace
}  // namespace torq::statements
