// Plain-text output: each page's text items set on a grid of characters and
// lines of the layout's own font.
#include <QString>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/report/output.h"

namespace torq::report {

// Items may come in any order: each is placed by its distance from the document's left and top,
// and the map hands the rows back from top to bottom. A document without a grid is set on cells of
// 6 by 12.
std::string documentText(const Document& document) {
    const double cw = document.charWidth > 0 ? document.charWidth : 6;
    const double lh = document.lineHeight > 0 ? document.lineHeight : 12;
    std::string out;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0) out += "\f";
        std::map<long, QString> lines;
        for (const PageItem& item : document.pages[p].items) {
            if (item.kind != ItemKind::Text || item.text.empty()) continue;
            const QString text = QString::fromStdString(item.text);
            // Rounds to the nearest line: 25 below the top with lines of 12 gives row 2. Anything
            // above the top lands on row 0.
            long row = std::max(0L, std::lround((item.y - document.top) / lh));
            long col = std::lround((item.x - document.left) / cw);
            // Aligned text is placed by its character count, not its drawn width: a right edge 120
            // from the left with cells of 6 is column 20, so five characters start at column 15.
            if (item.align == Align::Right)
                col = std::lround((item.x + item.w - document.left) / cw) - text.size();
            else if (item.align == Align::Center)
                col = std::lround((item.x + item.w / 2 - document.left) / cw) - text.size() / 2;
            col = std::max(0L, col);
            QString& line = lines[row];
            // The line must reach the text's end before replace can overwrite in place; where
            // items overlap, the later one wins.
            if (line.size() < col + text.size()) line = line.leftJustified(col + text.size(), ' ');
            line.replace(col, text.size(), text);
        }
        long next = 0;
        for (auto& [row, line] : lines) {
            // Fills the rows without text: after row 0, a next row of 3 first gets two empty
            // lines.
            for (; next < row; ++next) out += "\r\n";
            while (line.endsWith(' ')) line.chop(1);
            out += line.toStdString();
            out += "\r\n";
            next = row + 1;
        }
    }
    return out;
}

void writeText(const Document& document, const std::string& path) {
    // Binary mode keeps the "\r\n" endings as they are on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw OutputError("The file " + path + " cannot be written.");
    file << documentText(document);
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // after it.
    file.close();
    if (!file) throw OutputError("The file " + path + " cannot be written.");
}

}  // namespace torq::report
