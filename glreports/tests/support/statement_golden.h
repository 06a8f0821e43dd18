// Test support for the statements' golden rept files: a statement's lines
// as text, one row a line ("pg|col1|rept101|...", col1 as it stands and
// trailing blanks shown by the closing bar), and the golden file of a name
// in TORQ_GLREPORTS_GOLDEN, written anew when TORQ_UPDATE_GOLDEN=1.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "glreports/statement_lines.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {

// The rows with their columns rept101 to `last` (104 on the balance sheet).
inline std::string reptText(const std::vector<StatementLine>& lines, int last = 104) {
    std::string out;
    for (const StatementLine& l : lines) {
        out += std::to_string(l.pg) + "|" + l.col1 + "|";
        for (int n = 101; n <= last; ++n)
            out += std::string(utf8::trimRight(l.rept(n))) + (n < last ? "|" : "\n");
    }
    return out;
}

// The golden file's text (`actual` itself when writing them anew).
inline std::string golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(TORQ_GLREPORTS_GOLDEN) + "/" + name;
    if (const char* update = std::getenv("TORQ_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return actual;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True for an amount or percentage as a column prints it (trimmed).
inline bool isAmountText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("-.0123456789%") == std::string::npos;
}

// The texts of the column `column` (0-based) of the 15-character columns
// after a label of `labelWidth` characters (39 on the balance sheet, 36 on
// the profit and loss statement), trimmed, by line: an account line by the
// section heading it stands under and its label, any other line by its
// label alone.
inline std::map<std::string, std::string> columnTexts(const std::vector<StatementLine>& lines,
                                                      size_t labelWidth, int column) {
    std::map<std::string, std::string> out;
    std::string section;
    for (const StatementLine& l : lines) {
        if (l.col1.size() <= labelWidth) continue;
        const std::string head = utf8::trimmed(l.col1.substr(0, labelWidth));
        const size_t at = labelWidth + size_t(column) * 15;
        const std::string text = l.col1.size() > at ? utf8::trimmed(l.col1.substr(at, 15)) : "";
        if (!isAmountText(text)) {
            if (l.rept(101).empty() && head.rfind("FOR PERIOD", 0) != 0) section = head;
            continue;
        }
        out[l.rept(101).empty() ? head : section + "|" + head] = text;
    }
    return out;
}

// The text a line of `label` shows in column `column`, or "".
inline std::string columnText(const std::vector<StatementLine>& lines, size_t labelWidth,
                              const std::string& label, int column = 0) {
    for (const StatementLine& l : lines)
        if (l.col1.size() > labelWidth && utf8::trimmed(l.col1.substr(0, labelWidth)) == label)
            return utf8::trimmed(l.col1.substr(labelWidth + size_t(column) * 15, 15));
    return "";
}

}  // namespace torq::glreports::testing
