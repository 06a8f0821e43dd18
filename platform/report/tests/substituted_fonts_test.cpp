// Fixed-pitch prints come out the same whatever fonts the machine has: the
// wholesale invoice form and a line-image register rendered by a second
// copy of this test program under a font configuration that holds only
// another monospaced font (wider, with taller lines, standing in for
// "Courier New", "monospace" and every other family) give the same pages,
// the same text and the same pictures as in the normal run.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/testing/child_process.h"
#include "platform/testing/program_files.h"
#include "program_paths.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kOutputVariable = "TORQ_FONT_TEST_OUTPUT";

// The wholesale invoice's data: two top-of-form rows, then every field of
// its one rept row holding its own name, so that each field shows where it
// stands.
MemoryData invoiceData(const std::string& layoutText) {
    MemoryTable top;
    top.alias = "topofform";
    top.columns = {{"col1", Type::Character, 10, 0}, {"pg", Type::Numeric, 3, 0}};
    for (const char* line : {"", ""})
        top.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(1))});
    MemoryTable rept;
    rept.alias = "rept";
    std::vector<Value> row;
    const std::regex field(R"(rept\.(col[0-9]+[a-z]))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(layoutText.begin(), layoutText.end(), field);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    for (const std::string& name : names) {
        rept.columns.push_back({name, Type::Character, 40, 0});
        row.push_back(Value::character("  " + name + " WIDE WWWW iiii 0123456789"));
    }
    rept.rows.push_back(row);
    return MemoryData({top, rept}, "topofform");
}

MemoryData registerData() {
    MemoryTable rept;
    rept.alias = "rept";
    rept.columns = {{"col1", Type::Character, 120, 0}, {"pg", Type::Numeric, 3, 0}};
    for (int n = 1; n <= 40; ++n) {
        char line[120];
        std::snprintf(line, sizeof line, "L%04d  %-22s%9.2f  WWWW iiii |", n,
                      n % 2 ? "JOHN Q SMITH" : "ANNE-MARIE TREMBLAY", 1234.5 + n);
        rept.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(1 + n / 30))});
    }
    return MemoryData({header1("Payroll Register"), rept}, "rept");
}

// What a render gives, in a form two processes can compare: every text
// item's place, width and font, the document's text, and a digest of each
// page's picture.
std::string describe(const Document& document, const fs::path& pictures) {
    std::ostringstream out;
    out << "grid " << document.charWidth << " x " << document.lineHeight << "\n";
    for (const FontSpec& f : document.fonts) out << "font " << f.family << " " << f.size << "\n";
    for (const Page& page : document.pages)
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text)
                out << item.x << " " << item.y << " " << item.w << " " << item.textWidth << " "
                    << item.font << " " << item.text << "\n";
    out << documentText(document) << "\n";
    for (const std::string& file : writePictures(document, pictures.string(), 96)) {
        QFile picture(QString::fromStdString(file));
        if (!picture.open(QIODevice::ReadOnly)) {
            out << "no picture " << file << "\n";
            continue;
        }
        out << "picture "
            << QCryptographicHash::hash(picture.readAll(), QCryptographicHash::Sha256)
                   .toHex()
                   .toStdString()
            << "\n";
    }
    return out.str();
}

// Both prints, described one after the other.
std::string renderBoth(const fs::path& folder) {
    const fs::path output = torq::testing::programFiles() / "output";
    const std::string text = readFile((output / "PS3010.lay").string());
    MemoryData invoice = invoiceData(text);
    MemoryData lines = registerData();
    return describe(renderDocument(LayoutStore({output}).load("PS3010"), invoice),
                    folder / "invoice.png") +
           describe(renderDocument(fixtureLayout("payroll_register"), lines),
                    folder / "register.png");
}

// Writes the font configuration: one folder holding a copy of the
// program's fixed-pitch font with wider characters and taller lines, known
// as "Other Mono", and that family preferred for every family a layout or
// the system may ask for.
void writeFontConfiguration(const fs::path& folder);

class SubstitutedFonts : public ::testing::Test {};

TEST_F(SubstitutedFonts, FixedPitchPrintsComeOutTheSameUnderAnotherMonospacedFont) {
    TempFolder folder;
    fs::create_directories(folder.path() / "normal");
    fs::create_directories(folder.path() / "other");
    writeFontConfiguration(folder.path());
    const std::string normal = renderBoth(folder.path() / "normal");
    {
        torq::testing::ChildProcess child(
            "SubstitutedFonts.DISABLED_RenderUnderTheConfiguration",
            {"FONTCONFIG_FILE=" + folder.file("fonts.conf"),
             std::string(kOutputVariable) + "=" + folder.file("other")});
        ASSERT_TRUE(child.finish());
    }
    const std::string other = readFile(folder.file("other/described.txt"));
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(normal, other);
    // The configuration is in force in the child: it names the stand-in.
    EXPECT_NE(std::string::npos, readFile(folder.file("other/families.txt")).find("Other Mono"))
        << readFile(folder.file("other/families.txt"));
}

// Run by the test above in a second process, under its font configuration.
TEST_F(SubstitutedFonts, DISABLED_RenderUnderTheConfiguration) {
    const char* folder = std::getenv(kOutputVariable);
    ASSERT_NE(nullptr, folder);
    std::ofstream(fs::path(folder) / "described.txt") << renderBoth(folder);
    std::ofstream families(fs::path(folder) / "families.txt");
    for (const QString& family : QFontDatabase::families())
        families << family.toStdString() << "\n";
}

// The big-endian fields of a font file.
uint16_t get16(const std::string& font, size_t at) {
    return uint16_t((uint8_t(font[at]) << 8) | uint8_t(font[at + 1]));
}
void put16(std::string& font, size_t at, uint16_t value) {
    font[at] = char(value >> 8);
    font[at + 1] = char(value & 0xff);
}
void scale16(std::string& font, size_t at, double factor) {
    put16(font, at, uint16_t(int16_t(std::lround(int16_t(get16(font, at)) * factor))));
}

void writeFontConfiguration(const fs::path& folder) {
    std::string font = readFile(std::string(TORQ_FONT_DIR) + "/DejaVuSansMono.ttf");
    ASSERT_GT(font.size(), 12u);
    const uint16_t tables = get16(font, 4);
    size_t hhea = 0, hmtx = 0, os2 = 0;
    for (uint16_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * size_t(i);
        const std::string tag = font.substr(record, 4);
        const size_t offset = (size_t(get16(font, record + 8)) << 16) | get16(font, record + 10);
        if (tag == "hhea") hhea = offset;
        if (tag == "hmtx") hmtx = offset;
        if (tag == "OS/2") os2 = offset;
    }
    ASSERT_TRUE(hhea && hmtx && os2);
    // Characters a third wider, lines half as tall again.
    const double wider = 1.33, taller = 1.5;
    for (size_t at :
         {hhea + 4, hhea + 6, hhea + 8, os2 + 68, os2 + 70, os2 + 72, os2 + 74, os2 + 76})
        scale16(font, at, taller);
    scale16(font, hhea + 10, wider);
    scale16(font, os2 + 2, wider);
    const uint16_t metrics = get16(font, hhea + 34);
    for (uint16_t i = 0; i < metrics; ++i) scale16(font, hmtx + 4 * size_t(i), wider);
    fs::create_directories(folder / "fonts");
    std::ofstream(folder / "fonts" / "OtherMono.ttf", std::ios::binary) << font;

    std::ofstream conf(folder / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>" << (folder / "fonts").string() << "</dir>\n"
         << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
         << "  <match target=\"scan\">\n"
         << "    <test name=\"file\" compare=\"contains\"><string>OtherMono</string></test>\n"
         << "    <edit name=\"family\" mode=\"assign\" binding=\"strong\">"
            "<string>Other Mono</string></edit>\n"
         << "  </match>\n"
         << "  <match target=\"pattern\">\n"
         << "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\">"
            "<string>Other Mono</string></edit>\n"
         << "  </match>\n"
         << "</fontconfig>\n";
}

}  // namespace
}  // namespace torq::report
