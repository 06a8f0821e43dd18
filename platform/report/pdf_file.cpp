// Writing report pages as PDF objects: page streams as pages arrive, then
// the fonts the pages used, the page tree and the cross-reference table.
// The pages are drawn on a thread of the writer's own, and their contents
// compressed on another, while the report lays out the pages after them.
#include "platform/report/pdf_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/report/output.h"
#include "platform/report/paint.h"
#include "platform/report/print_fonts.h"
#include "platform/report/true_type.h"

namespace torq::report {

namespace {

// The resolution the painter's PDF output lays text out at: the font
// measures taken here are those it takes.
constexpr double kResolution = 1200;

// Like pointDevice() but at kResolution, so measures taken on it are in 1/1200 inch and must be
// divided by 1200 / 72 to become points. Only the resolution of the one-pixel image matters.
QPaintDevice& layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kResolution / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Characters drawn a glyph each from the font's character map, as the
// painter draws them: scripts that need no shaping, without combining
// marks, controls or invisible characters.
bool drawnAsIs(char32_t c) {
    // The tests below list what is accepted, and whatever falls between the ranges ends at the
    // final false. text() then throws PdfNotDrawn for the character.
    if (c < 0x20) return false;
    if (c < 0x7f) return true;
    // Leaves out DEL, the control characters up to 0x9f and the soft hyphen, which is normally
    // invisible.
    if (c < 0xa0 || c == 0xad) return false;
    if (c <= 0x02ff) return true;                                     // Latin, IPA, modifiers
    if (c >= 0x0370 && c <= 0x03ff) return true;                      // Greek
    // The gap from 0x0483 to 0x0489 holds combining marks, which would have to be placed over the
    // letter before them.
    if ((c >= 0x0400 && c <= 0x0482) || (c >= 0x048a && c <= 0x04ff)) return true;  // Cyrillic
    if (c >= 0x1e00 && c <= 0x1eff) return true;                      // Latin extended
    // The gap from 0x2028 to 0x202f holds line and paragraph separators, direction controls and a
    // narrow blank; the zero-width characters lie just below 0x2010.
    if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205e)) return true;  // punctuation
    if (c >= 0x20a0 && c <= 0x20cf) return true;                      // currency signs
    if (c >= 0x2100 && c <= 0x214f) return true;                      // letter-like symbols
    if (c >= 0x2190 && c <= 0x22ff) return true;                      // arrows, mathematics
    if (c >= 0x2500 && c <= 0x259f) return true;                      // box drawing, blocks
    return false;
}

// A number as PDF writes it: at most three decimals, no trailing zeros.
void number(std::string& out, double v) {
    // Works in whole thousandths, so the result does not depend on the locale: 12.5 becomes 12500,
    // then "12", a point and "500" cut to "5". A value such as -0.0004 rounds to 0 before the sign
    // is looked at and gives "0", not "-0".
    long long m = std::llround(v * 1000);
    if (m < 0) {
        out.push_back('-');
        m = -m;
    }
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, m / 1000);
    out.append(buffer, end);
    int fraction = static_cast<int>(m % 1000);
    if (fraction == 0) return;
    char digits[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                      char('0' + fraction % 10), 0};
    // The loop stops at a digit other than 0 at the latest at the first one, because a fraction of
    // 0 has returned above.
    int n = 3;
    while (digits[n - 1] == '0') --n;
    out.push_back('.');
    out.append(digits, n);
}

// Writes exactly four digits from the low 16 bits, as the two-byte glyph numbers and UTF-16 units
// in the file need. Larger values have to be split first, as utf16Hex() does.
void hex4(std::string& out, uint32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(v >> shift) & 0xf]);
}

// A character as UTF-16 hexadecimal, for the glyph-to-text map.
void utf16Hex(std::string& out, char32_t c) {
    if (c < 0x10000) {
        hex4(out, c);
    } else {
        // Above 0xffff a character takes a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits
        // give D83D and whose lower ten bits give DE00.
        c -= 0x10000;
        hex4(out, 0xd800 + (c >> 10));
        hex4(out, 0xdc00 + (c & 0x3ff));
    }
}

std::string deflated(const std::string& data) {
    // compressBound() gives the largest size the compressed data can have, so the buffer cannot be
    // too small; the string is cut to the real size afterwards.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("A PDF stream cannot be compressed.");
    out.resize(size);
    return out;
}

// A text string of the document's information, as UTF-16 hexadecimal.
std::string textString(const std::string& utf8) {
    // FEFF is the byte order mark that tells a PDF reader the string is UTF-16: "Hi" gives
    // <FEFF00480069>. The loop goes over UTF-16 units, so characters beyond 0xffff come out as
    // their surrogate pairs.
    std::string out = "<FEFF";
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar c : text) hex4(out, c.unicode());
    out += ">";
    return out;
}

// One font file as embedded: its glyphs used and the characters they show.
struct EmbeddedFont {
    std::shared_ptr<const TrueTypeFont> font;
    int object = 0;   // the Type0 font's object
    std::string name; // its resource name, "F1"
    std::vector<bool> used;
    std::unordered_map<uint16_t, char32_t> text;
};

// A font of the document: its file's font and the measures the painter
// places its lines by.
struct DocumentFont {
    int embedded = -1;
    double size = 10;
    double ascent = 0, height = 0;
    uint16_t ascii[128] = {};
    double asciiAdvance[128] = {};  // points
};

}  // namespace

struct PdfFileSink::Impl {
    std::FILE* out = nullptr;
    // Counts the bytes given to write(), including those still in the buffer, so it is the file
    // offset of whatever is written next.
    uint64_t at = 0;
    std::vector<uint64_t> offsets{0};  // by object number; 0 unused
    std::vector<int> pages;
    std::vector<EmbeddedFont> embedded;
    std::map<std::string, int> embeddedByFile;
    std::vector<DocumentFont> fonts;
    std::vector<bool> fontReady;
    // Holds the object number and the resource name ("Im1"), so a picture repeated on many pages,
    // such as a logo, is stored once.
    std::unordered_map<qint64, std::pair<int, std::string>> images;  // by cache key
    std::string content;
    // What the page being drawn uses, without duplicates: indexes into `embedded`, and object
    // numbers of images. writePage() makes the page's resources from them.
    std::vector<int> pageFonts, pageImages;
    std::vector<uint16_t> glyphs;  // of the text being drawn
    std::vector<char32_t> chars;
    // Given to the file as its buffer in begin(), so it must live until the file is closed; the
    // destructor closes the file before the members go.
    std::vector<char> buffer = std::vector<char>(1 << 20);

    // The pages handed over and not yet drawn, each with the document as it
    // stood then (without its pages); the drawing thread is the only one to
    // touch the members above until it has ended.
    struct Handed {
        Page page;
        Document document;
    };
    // Bounds the memory held by pages that are laid out faster than they are drawn: hand() blocks
    // while this many wait.
    static constexpr size_t kPagesAhead = 32;
    std::mutex mutex;
    std::condition_variable handed, taken;
    std::deque<Handed> waiting;
    bool closing = false;
    std::exception_ptr failure;  // the first page's that failed; later pages are dropped
    std::thread drawing;

    // The pages' contents are compressed on a thread of their own while the
    // next page is drawn, and written in their order as each is done (the
    // page's own object, which names its contents, goes at once); at most
    // kSqueezedAhead of them wait. Only the thread that writes the file
    // hands contents over and writes them.
    struct Squeezed {
        int object = 0;
        std::string data;  // the contents; then their compressed bytes
        bool done = false, failed = false;
    };
    static constexpr size_t kSqueezedAhead = 8;
    std::mutex squeezeMutex;
    std::condition_variable squeezeHanded, squeezeDone;
    std::deque<std::shared_ptr<Squeezed>> squeezing;  // in the file's order
    size_t squeezeNext = 0;  // the first of `squeezing` not yet taken by the thread
    bool squeezeClosing = false, writerWaiting = false;
    std::thread squeezer;

    ~Impl() {
        // The order matters. The drawing thread writes to the file and may be waiting for the
        // compressing thread, so it ends first, then the compressing thread, and the file is
        // closed when no thread uses it.
        stopDrawing(true);
        stopSqueezing();
        if (out) std::fclose(out);
    }
    // The thread stops after the job in hand, even if others still wait. To keep all contents,
    // writeSqueezed(0) has to run first, as it does in end().
    void stopSqueezing() {
        if (!squeezer.joinable()) return;
        {
            std::lock_guard lock(squeezeMutex);
            squeezeClosing = true;
        }
        squeezeHanded.notify_all();
        squeezer.join();
    }
    void squeezeWaiting() {
        for (;;) {
            std::shared_ptr<Squeezed> next;
            {
                std::unique_lock lock(squeezeMutex);
                squeezeHanded.wait(
                    lock, [&] { return squeezeClosing || squeezeNext < squeezing.size(); });
                if (squeezeClosing) return;
                next = squeezing[squeezeNext++];
            }
            bool failed = false;
            try {
                // Done without the lock, so contents can be handed over meanwhile. The writer does
                // not touch `data` until `done` is set under the lock.
                next->data = deflated(next->data);
            } catch (const std::exception&) {
                // An exception must not leave the thread's function, as that would end the
                // program; the writer throws in its place when it reaches this job.
                failed = true;
            }
            bool wake = false;
            {
                std::lock_guard lock(squeezeMutex);
                next->done = true;
                next->failed = failed;
                wake = writerWaiting;
            }
            if (wake) squeezeDone.notify_all();
        }
    }
    // Hands a stream object's contents to be compressed and written later.
    void streamLater(int object, std::string&& data) {
        auto job = std::make_shared<Squeezed>();
        job->object = object;
        job->data = std::move(data);
        bool wake = false;
        {
            std::lock_guard lock(squeezeMutex);
            // The thread sleeps only when it has taken all jobs, so a notification is needed only
            // if none was left before this one.
            wake = squeezeNext == squeezing.size();
            squeezing.push_back(std::move(job));
        }
        if (wake) squeezeHanded.notify_one();
        // Started with the first contents handed over. The job is already in the queue by then, so
        // the new thread finds it without a notification.
        if (!squeezer.joinable()) squeezer = std::thread([this] { squeezeWaiting(); });
        // Writes whatever is ready, and waits only when more than kSqueezedAhead jobs are left,
        // which keeps the memory bounded.
        writeSqueezed(kSqueezedAhead);
    }
    // Writes the compressed contents that are done, in their order, and
    // waits for the first until no more than `left` are still to write.
    void writeSqueezed(size_t left) {
        for (;;) {
            std::shared_ptr<Squeezed> first;
            {
                std::unique_lock lock(squeezeMutex);
                if (squeezing.empty()) return;
                // Contents still being compressed are left for a later call while the queue is
                // short enough. With `left` at 8 and nine jobs waiting, the first is waited for;
                // with 0 the loop runs until the queue is empty.
                if (!squeezing.front()->done && squeezing.size() <= left) return;
                writerWaiting = true;
                squeezeDone.wait(lock, [&] { return squeezing.front()->done; });
                writerWaiting = false;
                first = std::move(squeezing.front());
                squeezing.pop_front();
                // The queue has moved up by one, so the index of the next job to take moves with
                // it. The job removed was done and therefore taken, so the index was at least 1.
                --squeezeNext;
            }
            // The lock is released by now, so the compressing thread goes on while the file is
            // written.
            if (first->failed) throw std::runtime_error("A PDF stream cannot be compressed.");
            startObject(first->object);
            write("<< /Filter /FlateDecode /Length " + std::to_string(first->data.size()) +
                  " >>\nstream\n");
            write(first->data);
            write("\nendstream\nendobj\n");
        }
    }
    // Ends the drawing thread: after the pages handed over, or at once
    // dropping them.
    void stopDrawing(bool dropWaiting) {
        // Nothing to do if the thread was not started or has been joined, so the destructor may
        // call this again after end().
        if (!drawing.joinable()) return;
        {
            std::lock_guard lock(mutex);
            closing = true;
            // A page already being drawn is still finished; only those in the queue are dropped.
            if (dropWaiting) waiting.clear();
        }
        handed.notify_all();
        drawing.join();
    }
    void drawWaiting(const std::string& path);
    void hand(Page&& page, const Document& document);
    void rethrowFailure() {
        std::lock_guard lock(mutex);
        if (failure) std::rethrow_exception(failure);
    }
    void draw(const Page& page, const Document& document);

    void write(const char* data, size_t size) {
        // The text of this exception is not shown to the user: drawWaiting() and end() turn it
        // into an OutputError that names the file.
        if (std::fwrite(data, 1, size, out) != size) throw std::runtime_error("write");
        at += size;
    }
    void write(const std::string& s) { write(s.data(), s.size()); }
    // Reserves a number without writing anything, so that an object can be named before it exists.
    // The number is the object's index in `offsets`; startObject() fills in its place in the file
    // later, and objects may be written in any order.
    int newObject() {
        offsets.push_back(0);
        return static_cast<int>(offsets.size() - 1);
    }
    void startObject(int object) {
        offsets[object] = at;
        write(std::to_string(object) + " 0 obj\n");
    }
    void object(int object, const std::string& body) {
        startObject(object);
        write(body);
        write("\nendobj\n");
    }
    // A stream object; `dictionary` holds its entries but the length.
    void stream(int object, const std::string& dictionary, const std::string& data,
                bool compress = true) {
        const std::string bytes = compress ? deflated(data) : data;
        startObject(object);
        write("<< " + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length " +
              std::to_string(bytes.size()) + " >>\nstream\n");
        write(bytes);
        write("\nendstream\nendobj\n");
    }

    DocumentFont& font(size_t index, const Document& document);
    void text(const PageItem& item, const Document& document, bool& inText, int& currentFont,
              double& currentSize);
    std::string image(const QImage& picture);
    void writePage(const Document& document);
    void writeFont(const EmbeddedFont& f);
};

// Prepares a document font at its first use and returns it from then on. It throws PdfNotDrawn
// wherever the painter's result could not be matched. The reference holds until a later call makes
// the list grow, so text() uses it before asking for another font.
DocumentFont& PdfFileSink::Impl::font(size_t index, const Document& document) {
    if (index >= document.fonts.size()) throw PdfNotDrawn("A text names no font.");
    // The document's list may have grown since the last page, so the tables are brought up to its
    // present size; entries already made keep their values.
    if (fonts.size() <= index) {
        fonts.resize(document.fonts.size());
        fontReady.resize(document.fonts.size(), false);
    }
    DocumentFont& f = fonts[index];
    if (fontReady[index]) return f;
    const FontSpec& spec = document.fonts[index];
    if (spec.underline) throw PdfNotDrawn("Underlined text.");
    if (!loadPrintFonts()) throw PdfNotDrawn("The print fonts are missing.");
    const std::string file = printFontFile(spec.family, spec.bold, spec.italic);
    auto known = embeddedByFile.find(file);
    if (known == embeddedByFile.end()) {
        std::shared_ptr<const TrueTypeFont> ttf = TrueTypeFont::load(file);
        if (!ttf) throw PdfNotDrawn("The font file " + file + " is not a TrueType font.");
        EmbeddedFont e;
        e.font = ttf;
        e.name = "F" + std::to_string(embedded.size() + 1);
        // Reserved now because pages name the font as they are written, while the font itself can
        // be written only when all the glyphs used are known.
        e.object = newObject();
        e.used.assign(ttf->glyphCount(), false);
        embedded.push_back(std::move(e));
        known = embeddedByFile.emplace(file, int(embedded.size() - 1)).first;
    }
    // The painter's own font and measures: the face it draws must be the
    // one embedded.
    QPaintDevice& device = layoutDevice();
    const QFont qt(qtFont(spec), &device);
    EmbeddedFont& e = embedded[known->second];
    // The font's "head" table serves as its fingerprint. If Qt picked another face than the file
    // names, the measures below would not fit the glyphs embedded.
    if (QRawFont::fromFont(qt).fontTable("head").toStdString() != e.font->headTable())
        throw PdfNotDrawn("The painter prints " + spec.family + " in another font.");
    const double k = kResolution / 72.0;
    const QFontMetricsF metrics(qt, &device);
    f.embedded = known->second;
    f.size = spec.size;
    // Measures come in units of 1/1200 inch: an ascent of 150 units is 150 / 16.67 = 9 points.
    f.ascent = metrics.ascent() / k;
    f.height = (metrics.ascent() + metrics.descent()) / k;
    for (int c = 32; c < 127; ++c) {
        f.ascii[c] = e.font->glyph(static_cast<char32_t>(c));
        // Advances come in the font's own units: 1229 units at size 10 in a font of 2048 units per
        // em are about 6 points.
        f.asciiAdvance[c] = e.font->advance(f.ascii[c]) * spec.size / e.font->unitsPerEm;
    }
    // Set last, so a font that failed one of the checks above is never taken as ready.
    fontReady[index] = true;
    return f;
}

// Adds one line of text to the page's contents. The three references are draw()'s record of the
// text block's state, which lets lines that follow each other share a block and a font setting.
void PdfFileSink::Impl::text(const PageItem& item, const Document& document, bool& inText,
                             int& currentFont, double& currentSize) {
    if (item.text.empty()) return;
    DocumentFont& f = font(item.font, document);
    EmbeddedFont& e = embedded[f.embedded];
    const TrueTypeFont& ttf = *e.font;

    // The glyphs, and the line's width as the painter measures it.
    glyphs.clear();
    chars.clear();
    double width = 0;
    const bool ascii = std::all_of(item.text.begin(), item.text.end(),
                                   [](char c) { return c >= 32 && c < 127; });
    if (ascii) {
        for (char c : item.text) {
            const int i = static_cast<unsigned char>(c);
            // Glyph 0 is the font's sign for a missing character. Giving up here keeps a box or a
            // gap from being printed in place of the text.
            if (f.ascii[i] == 0) throw PdfNotDrawn("A character is not in the print font.");
            glyphs.push_back(f.ascii[i]);
            chars.push_back(static_cast<char32_t>(i));
            width += f.asciiAdvance[i];
        }
    } else {
        const QString decoded =
            QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
        for (char32_t c : decoded.toUcs4()) {
            const uint16_t g = drawnAsIs(c) ? ttf.glyph(c) : 0;
            if (g == 0) throw PdfNotDrawn("A character is not drawn by the print fonts.");
            glyphs.push_back(g);
            chars.push_back(c);
            width += ttf.advance(g) * f.size / ttf.unitsPerEm;
        }
    }
    const double pitch = item.pitch;
    // On a grid the width is the number of columns times the pitch, whatever the glyphs' own
    // advances: 10 characters at a pitch of 7.2 take 72 points.
    if (pitch > 0) width = double(glyphs.size()) * pitch;
    double left = item.x;
    if (item.align == Align::Right) left += item.w - width;
    if (item.align == Align::Center) left += (item.w - width) / 2;
    // The same centring in the line box as in PagePainter::paint(), so both outputs place a line
    // at the same height.
    const double baseline = item.y + (item.h - f.height) / 2 + f.ascent;

    for (size_t i = 0; i < glyphs.size(); ++i) {
        const uint16_t g = glyphs[i];
        if (!e.used[g]) {
            e.used[g] = true;
            // emplace() keeps the first entry, so if two characters share a glyph, copied text
            // shows the one drawn first.
            e.text.emplace(g, chars[i]);
        }
    }
    std::string& c = content;
    if (!inText) {
        c += "BT\n";
        inText = true;
        currentFont = -1;
    }
    // Fonts are compared by file and size, so two document fonts that agree in both do not cause
    // another setting.
    if (currentFont != f.embedded || currentSize != f.size) {
        c += '/';
        c += e.name;
        c += ' ';
        number(c, f.size);
        c += " Tf\n";
        currentFont = f.embedded;
        currentSize = f.size;
        if (std::find(pageFonts.begin(), pageFonts.end(), f.embedded) == pageFonts.end())
            pageFonts.push_back(f.embedded);
    }
    // Sets the position outright rather than relative to the line before. PDF measures upwards
    // from the bottom of the page: a baseline 100 points down a page of 792 is written as 692.
    c += "1 0 0 1 ";
    number(c, left);
    c += ' ';
    number(c, document.height - baseline);
    c += " Tm\n";
    bool adjusted = false;
    std::string run = "[<";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        hex4(run, glyphs[i]);
        // The last glyph needs no adjustment, as nothing follows it in the run.
        if (pitch > 0 && i + 1 < glyphs.size()) {
            // On a fixed-pitch grid each glyph moves on by the pitch.
            const double adjust =
                ttf.advance(glyphs[i]) * 1000.0 / ttf.unitsPerEm - pitch * 1000.0 / f.size;
            // A smaller adjustment would be written as 0 with three decimals, so the run is not
            // broken up for it.
            if (std::fabs(adjust) >= 0.0005) {
                run += "> ";
                number(run, adjust);
                run += " <";
                adjusted = true;
            }
        }
    }
    if (adjusted) {
        c += run;
        c += ">] TJ\n";
    } else {
        // With no adjustment the run is one plain string, shown by Tj. Starting at index 1 leaves
        // out the "[" that only TJ needs.
        c.append(run, 1, std::string::npos);
        c += "> Tj\n";
    }
}

// Returns the resource name of the picture and writes it to the file at its first use. Qt's cache
// key identifies the contents, so copies of one image share an entry.
std::string PdfFileSink::Impl::image(const QImage& picture) {
    const auto known = images.find(picture.cacheKey());
    if (known != images.end()) return known->second.second;
    const bool alpha = picture.hasAlphaChannel();
    const QImage rgb = picture.convertToFormat(alpha ? QImage::Format_RGBA8888
                                                     : QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    std::string colours, opacity;
    colours.reserve(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are fetched one at a time because QImage pads each to a multiple of four bytes: a
        // row of 3 pixels at 3 bytes takes 12, not 9. The padding must not get into the stream.
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar* p = line + (alpha ? 4 : 3) * x;
            colours.append(reinterpret_cast<const char*>(p), 3);
            if (alpha) opacity.push_back(static_cast<char>(p[3]));
        }
    }
    const std::string size = " /Width " + std::to_string(w) + " /Height " + std::to_string(h) +
                             " /BitsPerComponent 8";
    int mask = 0;
    // PDF keeps opacity apart from colour, as a grey image of the same size. It is written first,
    // and the colour image then names it as its soft mask.
    if (alpha) {
        mask = newObject();
        stream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, opacity);
    }
    const int object = newObject();
    stream(object,
           "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size +
               (alpha ? " /SMask " + std::to_string(mask) + " 0 R" : std::string()),
           colours);
    const std::string name = "Im" + std::to_string(images.size() + 1);
    images.emplace(picture.cacheKey(), std::make_pair(object, name));
    return name;
}

// Closes the page whose contents and resources have been collected. The contents are named by a
// number reserved here and may land in the file after the page object, which the cross-reference
// table allows.
void PdfFileSink::Impl::writePage(const Document& document) {
    const int contents = newObject();
    streamLater(contents, std::move(content));
    // A moved-from string is valid but its contents are not defined, so it is emptied before the
    // next page uses it.
    content.clear();
    std::string resources = "/Resources << /ProcSet [/PDF /Text /ImageC]";
    if (!pageFonts.empty()) {
        resources += " /Font <<";
        for (int i : pageFonts)
            resources += " /" + embedded[i].name + " " + std::to_string(embedded[i].object) + " 0 R";
        resources += " >>";
    }
    if (!pageImages.empty()) {
        resources += " /XObject <<";
        for (int object : pageImages)
            for (const auto& [key, image] : images)
                if (image.first == object)
                    resources += " /" + image.second + " " + std::to_string(object) + " 0 R";
        resources += " >>";
    }
    resources += " >>";
    std::string box = "/MediaBox [0 0 ";
    number(box, document.width);
    box += ' ';
    number(box, document.height);
    box += ']';
    const int page = newObject();
    // Object 2 is the page tree, reserved in begin() and written in end(), when all pages are
    // known.
    object(page, "<< /Type /Page /Parent 2 0 R " + box + " " + resources + " /Contents " +
                     std::to_string(contents) + " 0 R >>");
    pages.push_back(page);
}

// Writes the five objects of one font: the cut-down font file, its descriptor, the font with its
// widths, the glyph-to-text map, and last the Type0 font that pages already name by its reserved
// number. Must run after the last page is drawn, since it embeds just the glyphs marked as used.
void PdfFileSink::Impl::writeFont(const EmbeddedFont& f) {
    const TrueTypeFont& ttf = *f.font;
    // PDF font measures are in thousandths of the font size: 1024 units in a font of 2048 units
    // per em become 500.
    const double scale = 1000.0 / ttf.unitsPerEm;
    const auto scaled = [&](double v) {
        std::string s;
        number(s, v * scale);
        return s;
    };
    // A tag of six capitals marks the font as cut down.
    std::string tag = "TQ";
    // Spells the font's number in base 26, lowest digit first, so the fonts of one file get
    // different tags: "F1" gives "TQBAAA" and "F27" gives "TQBBAA".
    for (int i = 0, n = std::stoi(f.name.substr(1)); i < 4; ++i, n /= 26)
        tag.push_back(static_cast<char>('A' + n % 26));
    const std::string baseFont = "/" + tag + "+" + ttf.postScriptName;

    const std::string program = ttf.subset(f.used);
    const int file = newObject();
    // Length1 is the size of the font file before compression, which PDF asks for beside the
    // stream's own length.
    stream(file, "/Length1 " + std::to_string(program.size()), program);

    int flags = 4;  // symbolic: glyphs named by number
    // Bits of the descriptor's flags: 1 marks a fixed-pitch font, 64 an italic one.
    if (ttf.fixedPitch) flags |= 1;
    if (ttf.italicAngle != 0) flags |= 64;
    const int descriptor = newObject();
    // The angle is in degrees, not font units, so it is divided by `scale` to cancel the factor
    // scaled() applies.
    object(descriptor, "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags " +
                           std::to_string(flags) + " /FontBBox [" + scaled(ttf.xMin) + " " +
                           scaled(ttf.yMin) + " " + scaled(ttf.xMax) + " " + scaled(ttf.yMax) +
                           "] /ItalicAngle " + scaled(ttf.italicAngle / scale) + " /Ascent " +
                           scaled(ttf.ascender) + " /Descent " + scaled(ttf.descender) +
                           " /CapHeight " + scaled(ttf.capHeight) +
                           " /StemV 80 /FontFile2 " + std::to_string(file) + " 0 R >>");

    // The advance of every glyph used, in runs of consecutive glyphs.
    std::string widths = "[";
    // With glyphs 3, 4 and 7 used, this gives "[3 [a b ] 7 [c ] ]", where a, b and c are the
    // advances. The inner loop moves `g` past the run, so the outer one has no step of its own.
    for (int g = 0; g < ttf.glyphCount();) {
        if (!f.used[g]) {
            ++g;
            continue;
        }
        widths += std::to_string(g) + " [";
        for (; g < ttf.glyphCount() && f.used[g]; ++g)
            widths += scaled(ttf.advance(static_cast<uint16_t>(g))) + " ";
        widths += "] ";
    }
    widths += "]";
    const int cidFont = newObject();
    object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement "
                        "0 >> /FontDescriptor " +
                        std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths +
                        " >>");

    std::vector<std::pair<uint16_t, char32_t>> mapped(f.text.begin(), f.text.end());
    // The hash map has no fixed order; sorting by glyph number makes the map come out in ascending
    // order.
    std::sort(mapped.begin(), mapped.end());
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A beginbfchar block may hold at most 100 entries, so 250 characters are written in blocks of
    // 100, 100 and 50.
    for (size_t from = 0; from < mapped.size(); from += 100) {
        const size_t to = std::min(mapped.size(), from + 100);
        cmap += std::to_string(to - from) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            cmap += '<';
            hex4(cmap, mapped[i].first);
            cmap += "> <";
            utf16Hex(cmap, mapped[i].second);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int toUnicode = newObject();
    stream(toUnicode, "", cmap);

    // Identity-H reads the text's codes as two-byte glyph numbers, which is why text() writes four
    // hexadecimal digits per glyph.
    object(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont +
                         " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                         " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

PdfFileSink::PdfFileSink(std::string path) : path_(std::move(path)) {}

PdfFileSink::~PdfFileSink() = default;

void PdfFileSink::begin(const Document&) {
    impl_ = std::make_unique<Impl>();
    // O_NOFOLLOW makes the call fail if the path itself is a symbolic link, and O_CLOEXEC keeps
    // the descriptor from programs started meanwhile. A file already there is emptied.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd >= 0) impl_->out = ::fdopen(fd, "wb");
    if (!impl_->out) {
        // After a successful fdopen() the stream owns the descriptor; it is closed here only when
        // that call failed.
        if (fd >= 0) ::close(fd);
        throw OutputError("The file " + path_ + " cannot be written.");
    }
    // The buffer has to be set before anything is written to the stream.
    std::setvbuf(impl_->out, impl_->buffer.data(), _IOFBF, impl_->buffer.size());
    try {
        // Objects 1 to 3: the catalogue, the page tree and the information,
        // written last.
        for (int i = 0; i < 3; ++i) impl_->newObject();
        // The second line is a comment of bytes above 127, by which other programs recognise the
        // file as binary.
        impl_->write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    } catch (const std::runtime_error&) {
        throw OutputError("The file " + path_ + " cannot be written.");
    }
    // Started last, since from here on the writer's members belong to the drawing thread until it
    // is joined. It gets its own copy of the path for messages.
    impl_->drawing = std::thread([d = impl_.get(), path = path_] { d->drawWaiting(path); });
}

void PdfFileSink::Impl::draw(const Page& page, const Document& document) {
    Impl& d = *this;
    d.content.clear();
    d.pageFonts.clear();
    d.pageImages.clear();
    // The painter's pen: square caps and bevelled corners.
    d.content += "2 J 2 j\n";
    bool inText = false;
    int currentFont = -1;
    double currentSize = 0, currentWidth = -1;
    try {
        for (const PageItem& item : page.items) {
            if (item.kind == ItemKind::Text) {
                d.text(item, document, inText, currentFont, currentSize);
                continue;
            }
            // Lines, boxes and pictures may not stand inside a PDF text block, so an open one is
            // ended first; the next text opens a new one.
            if (inText) {
                d.content += "ET\n";
                inText = false;
            }
            std::string& c = d.content;
            if (item.kind == ItemKind::Line || item.kind == ItemKind::Box) {
                // The painter's lower limit of half a device unit, in points: 0.5 * 72 / 1200 =
                // 0.03.
                const double width = std::max(item.penWidth, 0.5 * 72.0 / kResolution);
                if (width != currentWidth) {
                    number(c, width);
                    c += " w\n";
                    currentWidth = width;
                }
                number(c, item.x);
                c += ' ';
                if (item.kind == ItemKind::Line) {
                    number(c, document.height - item.y);
                    c += " m ";
                    number(c, item.x + item.w);
                    c += ' ';
                    number(c, document.height - item.y - item.h);
                    c += " l S\n";
                } else {
                    // A PDF rectangle starts at its lower-left corner: a box at y = 100 with a
                    // height of 50 on a page of 792 starts at 642.
                    number(c, document.height - item.y - item.h);
                    c += ' ';
                    number(c, item.w);
                    c += ' ';
                    number(c, item.h);
                    c += " re S\n";
                }
            } else if (item.kind == ItemKind::Picture) {
                if (!item.image || item.image->isNull()) continue;
                // Fits the picture into the item without distorting it, as the painter does: 200
                // by 100 pixels in an item of 72 by 72 points are drawn 72 by 36, at its top-left
                // corner.
                const QSizeF size =
                    QSizeF(item.image->size()).scaled(item.w, item.h, Qt::KeepAspectRatio);
                const std::string name = d.image(*item.image);
                const int object = d.images.at(item.image->cacheKey()).first;
                if (std::find(d.pageImages.begin(), d.pageImages.end(), object) ==
                    d.pageImages.end())
                    d.pageImages.push_back(object);
                // An image fills a square of 1 by 1, which the matrix stretches to the size wanted
                // and moves into place. The q and Q around it keep the matrix from affecting the
                // items that follow.
                c += "q ";
                number(c, size.width());
                c += " 0 0 ";
                number(c, size.height());
                c += ' ';
                number(c, item.x);
                c += ' ';
                number(c, document.height - item.y - size.height());
                c += " cm /" + name + " Do Q\n";
            }
        }
        if (inText) d.content += "ET\n";
        d.writePage(document);
    } catch (const std::runtime_error& e) {
        // These two already say what is wrong and are passed on as they are; other runtime errors
        // are reported by drawWaiting() as a file that cannot be written.
        if (dynamic_cast<const PdfNotDrawn*>(&e) || dynamic_cast<const OutputError*>(&e)) throw;
        throw std::runtime_error("write");
    }
}

void PdfFileSink::Impl::drawWaiting(const std::string& path) {
    for (;;) {
        std::unique_lock lock(mutex);
        // Closing alone does not end the loop: pages still in the queue are drawn first, and the
        // thread returns when it finds none.
        handed.wait(lock, [&] { return closing || !waiting.empty(); });
        if (waiting.empty()) return;
        Handed next = std::move(waiting.front());
        waiting.pop_front();
        const bool failed = failure != nullptr;
        // The layout, held at a full queue, goes on once half of it is
        // drawn rather than at each page: each wake is a switch of threads.
        const bool room = waiting.size() <= kPagesAhead / 2;
        // Drawing goes on without the lock, so the layout can hand over more pages meanwhile.
        lock.unlock();
        if (room || failed) taken.notify_one();
        // After a failure the remaining pages are taken and dropped. The notification before this
        // lets a hand() blocked at a full queue wake up and throw the failure.
        if (failed) continue;
        try {
            draw(next.page, next.document);
        } catch (const std::exception& e) {
            std::exception_ptr caught = std::current_exception();
            if (!dynamic_cast<const PdfNotDrawn*>(&e) && !dynamic_cast<const OutputError*>(&e))
                caught = std::make_exception_ptr(
                    OutputError("The file " + path + " cannot be written."));
            lock.lock();
            // No notification is needed here: if hand() is blocked, pages are waiting, and the
            // next turn of the loop takes one and notifies.
            failure = caught;
        } catch (...) {
            lock.lock();
            failure = std::current_exception();
        }
    }
}

void PdfFileSink::Impl::hand(Page&& page, const Document& document) {
    // The document is copied without its pages, because the layout may add fonts to its own while
    // this page is still waiting. This happens before the lock is taken, to hold it briefly.
    Handed next{std::move(page), Document{}};
    next.document.title = document.title;
    next.document.width = document.width;
    next.document.height = document.height;
    next.document.left = document.left;
    next.document.top = document.top;
    next.document.charWidth = document.charWidth;
    next.document.lineHeight = document.lineHeight;
    next.document.fonts = document.fonts;
    bool wake = false;
    {
        std::unique_lock lock(mutex);
        // Blocks the layout while the queue is full. A failure also ends the wait, so an error in
        // drawing one page surfaces when a later page is handed over, or in end().
        taken.wait(lock, [&] { return failure || waiting.size() < kPagesAhead; });
        if (failure) std::rethrow_exception(failure);
        // The drawing thread waits only on an empty queue.
        wake = waiting.empty();
        waiting.push_back(std::move(next));
    }
    if (wake) handed.notify_one();
}

void PdfFileSink::page(Page&& page, const Document& document) {
    impl_->hand(std::move(page), document);
}

void PdfFileSink::end(const Document& document) {
    Impl& d = *impl_;
    // Draws the pages still waiting and joins the thread; only then may this thread use the
    // writer's members. The failure is checked next, before the file is completed without the
    // pages dropped after it.
    d.stopDrawing(false);
    d.rethrowFailure();
    try {
        // A report without pages gets one blank page.
        if (d.pages.empty()) {
            d.content.clear();
            d.pageFonts.clear();
            d.pageImages.clear();
            d.writePage(document);
        }
        // Must come before the thread is stopped, which would leave contents uncompressed, and
        // before the cross-reference table, which needs the place of every object.
        d.writeSqueezed(0);
        d.stopSqueezing();
        for (const EmbeddedFont& f : d.embedded) d.writeFont(f);
        std::string kids;
        for (int p : d.pages) kids += std::to_string(p) + " 0 R ";
        d.object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                        std::to_string(d.pages.size()) + " >>");
        d.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
        const QString now =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        d.object(3, "<< /Title " + textString(document.title) +
                        " /Creator (Torq) /Producer (Torq) /CreationDate (D:" +
                        now.toStdString() + "Z) >>");
        const uint64_t xref = d.at;
        // Entry 0 is the fixed head of the list of free objects, so the count is the highest
        // object number plus one, which is the size of `offsets`.
        std::string table = "xref\n0 " + std::to_string(d.offsets.size()) +
                            "\n0000000000 65535 f \n";
        char entry[24];
        for (size_t i = 1; i < d.offsets.size(); ++i) {
            // Each entry must be exactly 20 bytes, since readers reach an entry by its number: ten
            // digits, a blank, five digits, a blank, "n", a blank and the line end.
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                          static_cast<unsigned long long>(d.offsets[i]));
            table += entry;
        }
        table += "trailer\n<< /Size " + std::to_string(d.offsets.size()) +
                 " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        d.write(table);
        std::FILE* out = d.out;
        // Cleared before closing, so that the destructor does not close the file again when
        // fclose() reports a failure.
        d.out = nullptr;
        // Closing writes out what is still in the buffer, so a full disk may show only here; the
        // file counts as written only if this succeeds.
        if (std::fclose(out) != 0) throw std::runtime_error("close");
    } catch (const std::runtime_error& e) {
        if (dynamic_cast<const PdfNotDrawn*>(&e)) throw;
        throw OutputError("The file " + path_ + " cannot be written.");
    }
}

}  // namespace torq::report
