// Every listing the program prints from a layout with a page header shows
// on each page the company name, the date and time it was printed and
// "Page N of M", each wide enough for its field; documents
// (invoices, repair orders, worksheets, cheque copies) and pre-printed forms
// keep their own lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetricsF>

#include "platform/report/layout_file.h"
#include "platform/report/paint.h"
#include "platform/report/print_fonts.h"
#include "platform/testing/program_files.h"

namespace torq::report {
namespace {

namespace fs = std::filesystem;

// Layouts with a page header that print one document each, not a listing.
const std::set<std::string> kDocuments = {
    "INV210", "INV211",                                                   // wholesale invoices
    "OE200", "OE200A", "OE200B", "OE200BX", "OE200C", "OE200D", "OE200F",  // parts invoices and
    "OE200H", "PS7102", "PS7114", "PS7115",                               // repair orders
    "VE800",                                                              // a deal's worksheet
    "PA902",                                                              // cheques' copy
    "FS010A", "FS010B", "FS010C", "FS010D",  // a maker's statement pages, one form a page
    "FS012A", "FS012B", "FS012C", "FS012D",
    "FS011A", "FS011B", "FS011C", "FS011D", "FS080A", "FS080B", "FS080C", "FS080D", "FS013E",
};

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool mentions(const Band& band, std::initializer_list<const char*> names) {
    for (const Element& e : band.elements) {
        const std::string expr = upper(e.expr);
        for (const char* n : names)
            if (expr.find(n) != std::string::npos) return true;
    }
    return false;
}

// The print moment's field and the page number's hold their widest texts
// whole: a right-aligned text too wide for its field loses its last
// characters ("Page 12518 of 12"). A run over a large company prints tens
// of thousands of pages (a statement a customer, 20,000 customers): the
// page number holds five digits twice.
void checkWidths(const Layout& layout, const std::string& name, std::ostringstream& faults) {
    for (const Element& e : layout.pageHeader.elements) {
        const std::string expr = upper(e.expr);
        const bool printed = expr == "_PRINTED";
        const bool pages = expr.find("_PAGETOTAL") != std::string::npos;
        if (!printed && !pages) continue;
        const QFontMetricsF metrics(qtFont(e.font.value_or(layout.font)), &pointDevice());
        const double needed = metrics.horizontalAdvance(
            printed ? QStringLiteral("12/31/2026 23:59") : QStringLiteral("Page 99999 of 99999"));
        if (needed > e.w + 0.01)
            faults << name << (printed ? ": the print date and time need " : ": the page number needs ")
                   << needed << " pt, has " << e.w << "\n";
    }
}

// Every layout file of the program's output folder, parsed, with its path.
std::vector<std::pair<fs::path, Layout>> everyLayout() {
    const fs::path output = torq::testing::programFiles() / "output";
    EXPECT_TRUE(fs::is_directory(output)) << output;
    std::vector<std::pair<fs::path, Layout>> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(output)) {
        if (entry.path().extension() != ".lay") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        layouts.emplace_back(entry.path(), parseLayout(text.str(), entry.path().string()));
    }
    return layouts;
}

TEST(ListingHeaders, EveryListingShowsTheCompanyThePrintMomentAndThePageNumber) {
    ASSERT_TRUE(loadPrintFonts());
    int listings = 0;
    std::ostringstream faults;
    for (const auto& [path, layout] : everyLayout()) {
        const std::string name = upper(path.stem().string());
        // A columnar layout's page header is made with every one of them.
        if (layout.kind == LayoutKind::Columnar) {
            ++listings;
            continue;
        }
        if (layout.kind != LayoutKind::Banded && layout.kind != LayoutKind::LineImage) continue;
        if (layout.pageHeader.elements.empty() || kDocuments.count(name)) continue;
        ++listings;
        checkWidths(layout, name, faults);
        const Band& head = layout.pageHeader;
        if (!mentions(head, {"RPT101", "DE101"})) faults << name << ": no company name\n";
        if (!mentions(head, {"_PRINTED"}) && !(mentions(head, {"_PRINTDATE"}) &&
                                               mentions(head, {"_PRINTTIME"})))
            faults << name << ": no print date and time\n";
        if (!mentions(head, {"_PAGENO"}) || !mentions(head, {"_PAGETOTAL"}))
            faults << name << ": no \"Page N of M\"\n";
    }
    EXPECT_LT(40, listings);
    EXPECT_EQ("", faults.str());
}

// Each layout's name is the report's title, which its preview's window and
// the status bar's "... 1 page shown." read: never a file code such as
// "PA900" or "OE300a".
TEST(ListingHeaders, EveryLayoutIsNamedByItsTitleNotItsCode) {
    std::ostringstream faults;
    for (const auto& [path, layout] : everyLayout()) {
        const bool code = layout.name.find(' ') == std::string::npos &&
                          std::any_of(layout.name.begin(), layout.name.end(),
                                      [](unsigned char c) { return std::isdigit(c); });
        if (code) faults << path.filename().string() << ": named " << layout.name << "\n";
    }
    EXPECT_EQ("", faults.str());
}

}  // namespace
}  // namespace torq::report
