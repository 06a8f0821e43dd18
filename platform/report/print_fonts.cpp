// Loading and choosing the fonts reports print with.
#include "platform/report/print_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

#include "platform/value/utf8.h"
#include "program_paths.h"

namespace torq::report {

namespace {

// The twelve faces: regular, bold, slanted and bold slanted of each family.
const char* const kFontFiles[] = {
    "DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf",
    "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf",
    "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf",
    "DejaVuSansMono-Oblique.ttf",
    "DejaVuSansMono-BoldOblique.ttf",
    "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf",
    "DejaVuSerif-Italic.ttf",
    "DejaVuSerif-BoldItalic.ttf",
};

// True when the part stands anywhere in the text, case counting, so printFamily lowers the name
// first.
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Fixed-pitch parts are tried first, as "DejaVu Sans Mono" holds "sans" too. A name with "sans"
// then skips the serif parts, or "MS Sans Serif" would print in the serif face. An empty or
// unknown name ends as sans.
QString printFamily(const std::string& family) {
    const std::string f = utf8::lowerAscii(family);
    for (const char* part : {"mono", "courier", "fixed", "console", "typewriter", "terminal"})
        if (contains(f, part)) return QStringLiteral("DejaVu Sans Mono");
    if (!contains(f, "sans")) {
        for (const char* part : {"serif", "times", "roman", "georgia", "garamond", "book"})
            if (contains(f, part)) return QStringLiteral("DejaVu Serif");
    }
    return QStringLiteral("DejaVu Sans");
}

std::string printFontFile(const std::string& family, bool bold, bool italic) {
    const QString f = printFamily(family);
    // The offsets follow the order of kFontFiles, four faces to a family: "Courier New" bold
    // italic gives 4 + 1 + 2 = 7, DejaVuSansMono-BoldOblique.ttf. Reordering the table breaks this
    // sum.
    const int kind = f.endsWith(QLatin1String("Mono")) ? 4 : f.endsWith(QLatin1String("Serif")) ? 8 : 0;
    return std::string(TORQ_FONT_DIR "/") + kFontFiles[kind + (bold ? 1 : 0) + (italic ? 2 : 0)];
}

bool loadPrintFonts() {
    // A static local is initialised once, also when several threads arrive together, so the
    // loading and its warning happen once.
    static const bool loaded = [] {
        QStringList missing;
        for (const char* file : kFontFiles) {
            const QString path = QStringLiteral(TORQ_FONT_DIR "/") + QLatin1String(file);
            // A negative id means the file was not loaded; the loop goes on so the other faces
            // still load and the warning names each missing file.
            if (QFontDatabase::addApplicationFont(path) < 0) missing << path;
        }
        if (!missing.isEmpty()) {
            std::fprintf(stderr,
                         "Torq: these font files cannot be loaded, reports use the "
                         "system's fonts instead: %s\n",
                         qUtf8Printable(missing.join(QStringLiteral(", "))));
        }
        return missing.isEmpty();
    }();
    return loaded;
}

}  // namespace torq::report
