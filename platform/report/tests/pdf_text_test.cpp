// The text of a printed PDF reads back as it was typed: no letters drawn
// as one ligature glyph, so a name copied or searched in the file is the
// name on record.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// Words the fonts would join ("fi", "fl", "ffi", "ffl"), alone (drawn from
// the ASCII glyph table) and beside an accented letter (drawn as shaped text).
const char* const kWords[] = {"fils",        "flag",        "office",          "affluent",
                              "Côté & fils", "Café office", "Éffluve affluent"};

std::string listing(const std::string& family) {
    return "[report]\nkind = columnar\nfont = " + family +
           " 10\n\n[columns]\ndetail1.name | Name | 30\n";
}

TEST(PdfText, EveryWordReadsBackAsTypedInEveryFamily) {
    for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
        MemoryTable d{"detail1", {{"name", Type::Character, 30, 0}}, {}};
        for (const char* w : kWords) d.rows.push_back({text(w)});
        MemoryData data({header1("Côté & fils"), d}, "detail1");
        TempFolder folder;
        renderPdf(parseLayout(listing(family), "names.lay"), data, folder.file("names.pdf"));
        const std::vector<std::string> pages = pdfPages(folder.file("names.pdf"));
        ASSERT_EQ(1u, pages.size()) << family;
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t at; (at = pages[0].find('\n', from)) != std::string::npos; from = at + 1) {
            const std::string line = pages[0].substr(from, at - from);
            const size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos)
                lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        }
        for (const char* w : kWords)
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), std::string(w)) != lines.end())
                << family << ": " << w << " in\n"
                << pages[0];
        EXPECT_TRUE(hasPhrase(pages[0], "Côté & fils")) << family << ": the title";
    }
}

}  // namespace
}  // namespace torq::report
