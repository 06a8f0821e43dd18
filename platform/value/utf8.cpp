// Character-counting text helpers over UTF-8; case mapping per code point
// through Qt's simple case tables.
#include "platform/value/utf8.h"

#include <QChar>
#include <vector>

namespace torq::utf8 {

namespace {

// Lets charPosition() take a byte offset as a character count, because the two agree in ASCII
// text. An empty text passes.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// When `valid` is false, `length` is 1 and `code` holds the raw byte, so a loop that steps by
// `length` still moves forward over broken text.
struct Decoded {
    char32_t code;
    size_t length;
    bool valid;
};

// One character at byte i: a lead byte and the continuation bytes it asks
// for. Anything else is a single stray byte.
Decoded decodeAt(std::string_view s, size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1, true};
    size_t need;
    char32_t code;
    // C0, C1 and F5 to FF match none of these ranges and fall to the stray-byte branch. For é
    // (bytes C3 A9) the lead yields 3, and (3 << 6) | 0x29 gives U+00E9.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        code = b & 0x07;
    } else {
        return {b, 1, false};
    }
    // The last continuation byte sits at i + need, so this test keeps the reads below inside the
    // text. A character cut off at the end of s comes out as single stray bytes.
    if (i + need >= s.size()) return {b, 1, false};
    for (size_t k = 1; k <= need; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {b, 1, false};
        code = (code << 6) | (c & 0x3F);
    }
    return {code, need + 1, true};
}

// Needs i < s.size(). The result is at least 1 and stays within the bytes left, which ends the
// counting loops and keeps byteOffset() at or below s.size().
size_t charLength(std::string_view s, size_t i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) return 1;
    return decodeAt(s, i).length;
}

// Two stages: an in-place pass over the leading ASCII bytes, then, from the first byte of 0x80 or
// more, a rebuild into a second string. The rebuild is needed because a mapped character can take
// a different number of bytes: ı (two bytes) becomes I (one byte) in upper case.
template <typename Map>
void mapCase(std::string& s, char (*ascii)(char), Map map) {
    size_t i = 0;
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) break;
        s[i] = ascii(s[i]);
    }
    if (i == s.size()) return;
    // The i bytes already mapped are carried over. They are all ASCII, so i is the start of a
    // character and decoding can begin there.
    std::string out(s, 0, i);
    out.reserve(s.size());
    while (i < s.size()) {
        Decoded d = decodeAt(s, i);
        if (d.valid)
            appendCodePoint(out, map(d.code));
        else
            out += s[i];
        i += d.length;
    }
    s = std::move(out);
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
// Independent of the locale. Bytes of 0x80 and above fail the range test and come back unchanged,
// so this can run over the inside of a UTF-8 sequence.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The result views either `fill` or a literal, so it must not outlive the text behind `fill`.
std::string_view fillChar(std::string_view fill) {
    if (fill.empty()) return " ";
    return fill.substr(0, charLength(fill, 0));
}

void appendRepeated(std::string& out, std::string_view unit, size_t n) {
    if (unit.size() == 1) {
        out.append(n, unit[0]);
        return;
    }
    for (size_t i = 0; i < n; ++i) out.append(unit);
}

// `where` is the side that receives the fill: negative for left, positive for right, zero for
// both. Widths count characters, while the reserve counts bytes, because one fill character may
// take several.
std::string pad(std::string_view s, size_t width, std::string_view fill, int where) {
    size_t count = charCount(s);
    if (count >= width) return std::string(leftChars(s, width));
    std::string_view f = fillChar(fill);
    size_t extra = width - count;
    // Centring rounds the left share down: "ab" to width 5 has extra 3, so 1 goes left and the
    // other 2 go right.
    size_t left = where < 0 ? extra : (where > 0 ? 0 : extra / 2);
    std::string out;
    out.reserve(s.size() + extra * f.size());
    appendRepeated(out, f, left);
    out.append(s);
    appendRepeated(out, f, extra - left);
    return out;
}

}  // namespace

size_t charCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
    return n;
}

// Stops at whichever comes first, the end of the text or the character wanted, so the result can
// be passed to substr() without a range check.
size_t byteOffset(std::string_view s, size_t chars) {
    size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) i += charLength(s, i);
    return i;
}

std::string_view leftChars(std::string_view s, size_t n) {
    return s.substr(0, byteOffset(s, n));
}

// Counts the whole text first, then walks again to the cut. The n >= count test also keeps count -
// n from wrapping around.
std::string_view rightChars(std::string_view s, size_t n) {
    size_t count = charCount(s);
    return n >= count ? s : s.substr(byteOffset(s, count - n));
}

// A start past the end gives b == s.size(), and so an empty result instead of an exception from
// substr().
std::string_view midChars(std::string_view s, size_t start, size_t n) {
    size_t b = byteOffset(s, start);
    std::string_view rest = s.substr(b);
    return rest.substr(0, byteOffset(rest, n));
}

std::string_view trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view trimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return s.substr(b);
}

std::string_view trim(std::string_view s) {
    return trimLeft(trimRight(s));
}

std::string trimmed(std::string_view s) {
    return std::string(trim(s));
}

void toUpper(std::string& s) {
    mapCase(s, asciiUpper, [](char32_t c) { return QChar::toUpper(c); });
}

void toLower(std::string& s) {
    mapCase(s, asciiLower, [](char32_t c) { return QChar::toLower(c); });
}

// Comparing sizes first is valid because ASCII case changes keep the byte count. Two texts are
// equal here exactly when lowerAscii() gives the same result for both, so its output can serve as
// a lookup key. É and é stay different.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

std::string padLeft(std::string_view s, size_t width, std::string_view fill) {
    return pad(s, width, fill, -1);
}

std::string padRight(std::string_view s, size_t width, std::string_view fill) {
    return pad(s, width, fill, 1);
}

std::string padCenter(std::string_view s, size_t width, std::string_view fill) {
    return pad(s, width, fill, 0);
}

std::string padRightWhole(std::string_view s, size_t width) {
    std::string out(s);
    const size_t chars = charCount(s);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

// Trimming comes first so that surplus blanks don't make a code too long: "AB" followed by six
// blanks, at width 5, becomes "AB" and three blanks.
std::string fitField(std::string_view s, size_t width) {
    return padRightWhole(trimRight(s), width);
}

// The substr() cuts and the resize() fills, so the result has exactly `width` bytes in both cases.
std::string padBytes(std::string_view s, size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string padBytesWhole(std::string_view s, size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

namespace {
// Turns a byte offset into a 1-based character position. For "=" in "é=1" the byte offset is 2,
// one character precedes it, and the result is 2.
size_t charPosition(std::string_view hay, size_t byte) {
    return (isAscii(hay.substr(0, byte)) ? byte : charCount(hay.substr(0, byte))) + 1;
}

// Knuth-Morris-Pratt over the bytes of the texts, read left to right or
// right to left: after a mismatch the part of the needle already matched is
// never read again, so a search costs one pass over the hay.
template <bool FromRight>
class NeedleScan {
  public:
    // Builds the border table in one pass, extending the previous border or falling back to
    // shorter ones. For "aab" the entries for lengths 1, 2 and 3 are 0, 1 and 0.
    explicit NeedleScan(std::string_view needle) : needle_(needle), border_(needle.size() + 1) {
        size_t m = needle.size();
        border_[0] = 0;
        if (m > 0) border_[1] = 0;
        size_t k = 0;
        for (size_t i = 1; i < m; ++i) {
            while (k > 0 && at(needle_, i) != at(needle_, k)) k = border_[k];
            if (at(needle_, i) == at(needle_, k)) ++k;
            border_[i + 1] = k;
        }
    }

    // Calls match(offset) with the byte offset of each occurrence, in scan
    // order, until it returns false. `disjoint` skips occurrences that
    // overlap one already reported.
    template <class Match>
    void run(std::string_view hay, size_t from, bool disjoint, Match match) const {
        size_t m = needle_.size(), n = hay.size();
        // An empty needle must leave here, since the loop reads needle_[k] at k = 0. Testing from
        // > n first keeps n - from from wrapping.
        if (m == 0 || from > n || n - from < m) return;
        size_t k = 0;
        // Here k is the number of needle characters matched so far. It is below m at the top of
        // each round, because a full match resets it, so at(needle_, k) stays in range.
        for (size_t i = from; i < n; ++i) {
            char c = at(hay, i);
            while (k > 0 && c != at(needle_, k)) k = border_[k];
            if (c == at(needle_, k)) ++k;
            if (k == m) {
                size_t start = i + 1 - m;
                // A right-to-left scan counts `start` from the end of the hay. For "ab" in "abcab"
                // the first hit has start 0, and 5 - 0 - 2 gives byte offset 3.
                if (!match(FromRight ? n - start - m : start)) return;
                // Falling back to the border allows overlaps: "aa" in "aaaa" is reported at 0, 1
                // and 2. With `disjoint` the count restarts at zero and the reports are 0 and 2.
                k = disjoint ? 0 : border_[k];
            }
        }
    }

  private:
    static char at(std::string_view s, size_t i) { return FromRight ? s[s.size() - 1 - i] : s[i]; }

    // A view, not a copy: the needle's text must outlive the scan.
    std::string_view needle_;
    std::vector<size_t> border_;  // border_[k]: the longest proper border of needle[0, k)
};

template <bool FromRight>
size_t nthMatch(std::string_view hay, std::string_view needle, size_t n) {
    if (needle.empty() || n == 0) return 0;
    size_t found = std::string_view::npos;
    // The lambda counts down this function's own copy of n, and returns false at the n-th hit to
    // end the scan.
    NeedleScan<FromRight>(needle).run(hay, 0, false, [&](size_t p) {
        if (--n > 0) return true;
        found = p;
        return false;
    });
    return found == std::string_view::npos ? 0 : charPosition(hay, found);
}

}  // namespace

size_t find(std::string_view hay, std::string_view needle, size_t n) {
    return nthMatch<false>(hay, needle, n);
}

size_t findLast(std::string_view hay, std::string_view needle, size_t n) {
    return nthMatch<true>(hay, needle, n);
}

size_t occurrences(std::string_view hay, std::string_view needle) {
    size_t count = 0;
    NeedleScan<false>(needle).run(hay, 0, false, [&](size_t) { return ++count, true; });
    return count;
}

size_t findBytes(std::string_view hay, std::string_view needle, size_t from) {
    if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
    size_t found = std::string_view::npos;
    // The scan ends at the first hit, so the `disjoint` argument makes no difference here.
    NeedleScan<false>(needle).run(hay, from, true, [&](size_t p) { return found = p, false; });
    return found;
}

char32_t firstCodePoint(std::string_view s) {
    return s.empty() ? 0 : decodeAt(s, 0).code;
}

// Writes the shortest form for the value, without checking that c is a valid code point. The euro
// sign U+20AC falls in the three-byte branch and becomes E2 82 AC.
void appendCodePoint(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<std::string> nextPrefix(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // Walks back over continuation bytes to the start of the last character.
    size_t last = s.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(s[last]) & 0xC0) == 0x80) --last;
    const std::string_view tail = s.substr(last);
    const char32_t c = decodeAt(s, last).code;
    std::string check;
    appendCodePoint(check, c);
    // Encoding the decoded value again must reproduce the tail byte for byte. A lone FF decodes to
    // the value FF, which encodes as C3 BF, so it is refused.
    if (check != tail || c >= 0x10FFFF) return std::nullopt;
    // Steps over the surrogate range D800 to DFFF: the successor of U+D7FF is U+E000. The new
    // character may be longer than the old one, as from U+007F to U+0080.
    const char32_t next = c + 1 == 0xD800 ? 0xE000 : c + 1;
    std::string out(s.substr(0, last));
    appendCodePoint(out, next);
    return out;
}

}  // namespace torq::utf8
