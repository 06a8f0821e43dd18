// The fixed texts of the program's own layouts fit the places given them:
// a caption or column heading wider than its box is cut at the box's edge
// when it prints ("Business numbe"), so every one is measured here in the
// font it prints with.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <fstream>
#include <sstream>

#include "platform/report/layout_file.h"
#include "platform/report/paint.h"
#include "platform/report/print_fonts.h"
#include "platform/testing/program_files.h"

namespace torq::report {
namespace {

namespace fs = std::filesystem;

constexpr double kSlack = 0.01;  // points

double textWidth(const FontSpec& font, const std::string& text) {
    return QFontMetricsF(qtFont(font), &pointDevice()).horizontalAdvance(QString::fromStdString(text));
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Each text of `band` that is wider than its element, as "file:line ...".
void checkBand(const Layout& layout, const Band& band, std::vector<std::string>& faults) {
    if (layout.grid.set()) return;  // a grid form cuts by columns, checked by its own tests
    for (const Element& e : band.elements) {
        if (e.kind != ElementKind::Text || e.w <= 0) continue;
        const std::string text = trimmedRight(e.text);
        if (text.empty()) continue;
        const double needed = textWidth(e.font.value_or(layout.font), text);
        if (needed > e.w + kSlack) {
            std::ostringstream out;
            out << layout.file << ":" << e.sourceLine << " \"" << text << "\" needs " << needed
                << " pt, has " << e.w;
            faults.push_back(out.str());
        }
    }
}

void checkColumns(const Layout& layout, std::vector<std::string>& faults) {
    if (layout.kind != LayoutKind::Columnar) return;
    // A heading prints bold over a column of `width` characters of the layout's font.
    FontSpec bold = layout.font;
    bold.bold = true;
    const double column = textWidth(layout.font, "0");
    // Columns stand one character apart and must all lie on the page.
    int characters = -1;
    for (const Column& c : layout.columns) characters += c.width + 1;
    const double room = layout.page.width - layout.page.left - layout.page.right;
    if (characters * column > room + kSlack) {
        std::ostringstream out;
        out << layout.file << ": the columns need " << characters * column << " pt, the page has "
            << room;
        faults.push_back(out.str());
    }
    for (const Column& c : layout.columns) {
        const std::string heading = trimmedRight(c.heading);
        if (heading.empty()) continue;
        const double needed = textWidth(bold, heading);
        if (needed > c.width * column + kSlack) {
            std::ostringstream out;
            out << layout.file << ":" << c.sourceLine << " heading \"" << heading << "\" needs "
                << needed << " pt, has " << c.width * column;
            faults.push_back(out.str());
        }
    }
}

TEST(LayoutTexts, EveryFixedTextOfTheProgramsLayoutsFitsItsPlace) {
    ASSERT_TRUE(loadPrintFonts());
    const fs::path folder = testing::programFiles() / "output";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<std::string> faults;
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lay") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Layout layout = parseLayout(text.str(), entry.path().filename().string());
        ++layouts;
        for (const Band* band : {&layout.title, &layout.pageHeader, &layout.detail,
                                 &layout.pageFooter, &layout.summary})
            checkBand(layout, *band, faults);
        for (const Group& g : layout.groups) {
            checkBand(layout, g.header, faults);
            checkBand(layout, g.footer, faults);
        }
        checkColumns(layout, faults);
    }
    EXPECT_GT(layouts, 0);
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts cut at their edge:" << all.str();
}

}  // namespace
}  // namespace torq::report
