// Test support for the statements' golden rept files: a statement's lines
// as text, one row a line ("pg|col1|rept101|...", col1 as it stands and
// trailing blanks shown by the closing bar), and the golden file of a name
// in TORQ_GLREPORTS_GOLDEN, written anew when TORQ_UPDATE_GOLDEN=1.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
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

}  // namespace torq::glreports::testing
