// The position check of the fixed-length layouts.
#include "import/fixed_positions.h"

#include <algorithm>

namespace torq::import {

// Two tests are needed: with 5 to 20 against another field's 10 to 12, the value 20 lies outside
// that range, but the range encloses it.
bool checkrangeok(const Positions& p, int n, int v) {
    if (v == 0) return true;
    const size_t i = size_t(n - 1);
    const int s = p.start[i], e = p.end[i];
    if (e != 0 && s > e) return false;
    for (size_t x = 0; x < size_t(kFieldCount); ++x) {
        if (x == i) continue;
        const int sx = p.start[x], ex = p.end[x];
        if (s != 0 && e != 0 &&
            ((sx != 0 && s <= sx && sx <= e) || (ex != 0 && s <= ex && ex <= e)))
            return false;
        if (sx != 0 && ex != 0 && sx <= v && v <= ex) return false;
    }
    return true;
}

PositionCheck checkPosition(Positions& p, int n, bool endBox, int v) {
    const size_t i = size_t(n - 1);
    PositionCheck out;
    int& own = endBox ? p.end[i] : p.start[i];
    // Stored before the test because checkrangeok reads the field's own range from `p`.
    own = v;
    if (v > kLastPosition || !checkrangeok(p, n, v)) {
        own = 0;
        out.refocus = true;
        (endBox ? out.endChanged : out.startChanged) = true;
        return out;
    }
    if (v == 0) return out;
    const int length = vehicleField(n).length;
    if (!endBox && p.end[i] == 0) {
        // A start of 10 with length 17 gives the end 26.
        p.end[i] = v + length - 1;
        if (!checkrangeok(p, n, p.end[i])) p.end[i] = 0;
        out.endChanged = true;
    } else if (endBox && p.start[i] == 0) {
        // An end of 5 with length 17 would give -11, so the start becomes 1.
        p.start[i] = std::max(1, v - length + 1);
        if (!checkrangeok(p, n, p.start[i])) p.start[i] = 0;
        out.startChanged = true;
    }
    return out;
}

// Fields count from 1, which leaves 0 free to mean none.
int halfRange(const Positions& p) {
    for (int n = 1; n <= kFieldCount; ++n)
        if ((p.start[size_t(n - 1)] == 0) != (p.end[size_t(n - 1)] == 0)) return n;
    return 0;
}

}  // namespace torq::import
