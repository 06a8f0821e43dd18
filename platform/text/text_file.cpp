// The decoded input of the text readers: encoding detection, Latin-1
// decoding, line and column counting and the refusal of control characters.
#include "platform/text/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace torq::text {

namespace {

// Both the read size of the input and the size of the stdio buffer behind TextOutput.
constexpr size_t kPiece = 64 * 1024;

std::string placed(const std::string& message, long long line, long long column) {
    if (line <= 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::FILE* openForReading(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw TextError("cannot open " + path.string() + ": " + std::strerror(errno));
    return f;
}

// A short count means either the end of the file or a failure, and ferror tells them apart. A
// caller that gets fewer bytes than it asked for can therefore take it as the end.
size_t readPiece(std::FILE* f, char* into, size_t size, const std::filesystem::path& path) {
    const size_t n = std::fread(into, 1, size, f);
    if (n < size && std::ferror(f)) throw TextError("cannot read " + path.string());
    return n;
}

bool startsWithBom(const unsigned char* p, size_t n) {
    return n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
}

// The length of the valid UTF-8 prefix of [p, p + n) that ends on a whole
// character; `bad` is set when a byte there can never start or continue a
// character (as opposed to a character cut at the end of the piece).
size_t validUtf8Prefix(const unsigned char* p, size_t n, bool& bad) {
    size_t i = 0;
    bad = false;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 are left out because they could only start an overlong two-byte form. Below,
        // E0 and F0 raise the lower bound of the second byte for the same reason, ED lowers the
        // upper bound to keep out the surrogates, and F4 lowers it to stop at U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            bad = true;
            return i;
        }
        for (size_t k = 1; k < len; ++k) {
            // Returning the start of the cut character with `bad` still false lets detectEncoding
            // carry its one to three bytes into the next piece.
            if (i + k >= n) return i;  // cut at the end of the piece
            const unsigned char d = p[i + k];
            const unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
            if (d < l || d > h) {
                bad = true;
                return i;
            }
        }
        i += len;
    }
    return i;
}

// Windows code page 1252 at 0x80 to 0x9F; the five unassigned bytes give
// their C1 control, which the input then refuses.
constexpr char32_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough because the code points come from kCp1252 or from a single byte, so they
// stay below 0x10000. For example 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string windows1252Html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            out += char(p[i++]);
            continue;
        }
        bool bad = false;
        // Four bytes are the longest character, so this looks no further than needed. The prefix
        // may span several short characters; what counts is whether it covers the first one, since
        // a faulty or cut first character gives 0.
        const size_t whole = validUtf8Prefix(p + i, std::min<size_t>(4, n - i), bad);
        size_t len = p[i] >= 0xF0 ? 4 : p[i] >= 0xE0 ? 3 : 2;
        char32_t c = 0xFFFD;
        if (whole >= len) {
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2,
            // 3 and 4. E2 82 AC thus gives 0x20AC, which is entry 0 of kCp1252 and is written as
            // byte 0x80.
            c = p[i] & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) c = (c << 6) | (p[i + k] & 0x3F);
        } else {
            // Only one byte is skipped, so decoding resumes at the very next one. A text that ends
            // in E2 82 gives two references to U+FFFD.
            len = 1;
        }
        i += len;
        if (c >= 0xA0 && c <= 0xFF) {
            out += char(c);
            continue;
        }
        const char32_t* at = std::find(std::begin(kCp1252), std::end(kCp1252), c);
        // The test c > 0xFF keeps the C1 controls that fill the unassigned places of the table
        // from being written as raw bytes. U+0081 becomes "&#129;" instead.
        if (c > 0xFF && at != std::end(kCp1252)) {
            out += char(0x80 + (at - std::begin(kCp1252)));
            continue;
        }
        out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
    return out;
}

TextError::TextError(const std::string& message, long long line, long long column)
    : std::runtime_error(placed(message, line, column)),
      reason_(message),
      line_(line),
      column_(column) {}

Encoding detectEncoding(const std::filesystem::path& path) {
    std::FILE* f = openForReading(path);
    // The four extra bytes leave room for the carried start of a character, at most three bytes,
    // in front of a full read.
    std::string piece(kPiece + 4, '\0');
    size_t carry = 0;
    bool first = true;
    Encoding result = Encoding::Utf8;
    try {
        for (;;) {
            const size_t n = readPiece(f, piece.data() + carry, kPiece, path);
            auto* p = reinterpret_cast<const unsigned char*>(piece.data());
            size_t total = carry + n;
            size_t from = 0;
            if (first && startsWithBom(p, total)) from = 3;
            first = false;
            bool bad = false;
            const size_t valid = from + validUtf8Prefix(p + from, total - from, bad);
            // Bytes left over when nothing more can be read are a character cut by the end of the
            // file, so the file is not valid UTF-8. An empty file has none and stays Utf8.
            if (bad || (n == 0 && valid < total)) {
                result = Encoding::Latin1;
                break;
            }
            if (n == 0) break;
            carry = total - valid;
            // The cut character goes to the front so that the next read lands right behind it. The
            // ranges can overlap, hence memmove.
            std::memmove(piece.data(), piece.data() + valid, carry);
        }
    } catch (...) {
        std::fclose(f);
        throw;
    }
    std::fclose(f);
    return result;
}

TextInput::TextInput(const std::filesystem::path& path) : encoding_(detectEncoding(path)) {
    file_ = openForReading(path);
    if (encoding_ == Encoding::Utf8) {
        unsigned char bom[3];
        const size_t n = std::fread(bom, 1, 3, file_);
        // Without a mark the bytes read belong to the text. Rewinding also clears the end-of-file
        // state that a file shorter than three bytes has set.
        if (!startsWithBom(bom, n)) std::rewind(file_);
    }
}

TextInput::~TextInput() {
    if (file_) std::fclose(file_);
}

// Consumed bytes are dropped before each refill and pos_ restarts at 0, so an index into buffer_
// taken before the call no longer holds. The loop may read again while fewer than n bytes are
// there.
bool TextInput::ensure(size_t n) {
    while (buffer_.size() - pos_ < n && !atEnd_) {
        buffer_.erase(0, pos_);
        pos_ = 0;
        char raw[kPiece];
        const size_t got = std::fread(raw, 1, sizeof raw, file_);
        if (got < sizeof raw) {
            if (std::ferror(file_)) throw TextError("cannot read the file");
            atEnd_ = true;
        }
        if (encoding_ == Encoding::Utf8) {
            buffer_.append(raw, got);
        } else {
            // Two bytes per input byte is an estimate. Some kCp1252 characters take three, and the
            // string then grows by itself.
            buffer_.reserve(buffer_.size() + got * 2);
            for (size_t i = 0; i < got; ++i) {
                const unsigned char c = static_cast<unsigned char>(raw[i]);
                if (c < 0x80)
                    buffer_ += char(c);
                else
                    appendUtf8(buffer_, c < 0xA0 ? kCp1252[c - 0x80] : char32_t(c));
            }
        }
    }
    return buffer_.size() - pos_ >= n;
}

int TextInput::peek() {
    if (!ensure(1)) return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

int TextInput::get() {
    if (!ensure(1)) return -1;
    const unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
    // The checks come before pos_ moves, so the error names the place of the character itself and
    // another call raises it again. peek() does not check.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
        throw TextError("a control character (code " + std::to_string(int(c)) + ")", line_,
                        column_);
    // In UTF-8 the C1 controls are C2 80 to C2 9F, so the second byte has to be looked at before
    // the first is given out. C2 A0, the no-break space, passes.
    if (c == 0xC2 && ensure(2)) {
        const unsigned char d = static_cast<unsigned char>(buffer_[pos_ + 1]);
        if (d >= 0x80 && d <= 0x9F)
            throw TextError("a control character (code " + std::to_string(int(d)) + ")", line_,
                            column_);
    }
    ++pos_;
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else if (c == '\r') {
        // CR LF is one line end: the LF that follows counts it.
        if (peek() != '\n') {
            ++line_;
            column_ = 1;
        }
    } else if ((c & 0xC0) != 0x80) {
        ++column_;
    }
    return c;
}

TextOutput::TextOutput(const std::filesystem::path& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw TextError("cannot create " + path.string() + ": " + std::strerror(errno));
    // The buffer size has to be set before the first write to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kPiece);
}

// A failure while closing here goes unreported. A caller that must know whether the file is whole
// calls close() first.
TextOutput::~TextOutput() {
    if (file_) std::fclose(file_);
}

void TextOutput::writeLine(std::string_view line) {
    if (!file_) throw TextError("the file " + path_.string() + " is closed");
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_) != 2)
        throw TextError("cannot write " + path_.string() + ": " + std::strerror(errno));
}

void TextOutput::close() {
    if (!file_) return;
    // ferror also brings up a failure of an earlier write. The stream is closed even after a
    // failed flush, and file_ is cleared before the throw so that the destructor does not close it
    // twice.
    const bool failed = std::fflush(file_) != 0 || std::ferror(file_);
    const bool closeFailed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed || closeFailed) throw TextError("cannot write " + path_.string());
}

}  // namespace torq::text
