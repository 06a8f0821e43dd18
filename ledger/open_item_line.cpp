// The open-item line numbers as the line tables store them.
#include "ledger/open_item_line.h"

#include "ledger/open_item_access.h"

namespace torq::ledger::items {

namespace {
constexpr size_t kLineWidth = 3;
}

std::string lineNumberText(int number) {
    return rightAligned(std::to_string(number), kLineWidth);
}

int lineNumberOf(std::string_view text) {
    const std::string t = utf8::trimmed(text);
    if (t.empty() || t.size() > kLineWidth) return -1;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace torq::ledger::items
