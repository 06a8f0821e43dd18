// Reading TrueType font files and cutting their glyph outlines down.
#include "platform/report/true_type.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace torq::report {

namespace {

// Big-endian reads that answer 0 past the end of the data.
struct Reader {
    // A reference, not a copy: the string must outlive the Reader.
    const std::string& d;
    uint32_t u8(size_t at) const { return at < d.size() ? static_cast<unsigned char>(d[at]) : 0; }
    uint32_t u16(size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    int32_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const { return (u16(at) << 16) | u16(at + 2); }
};

void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

// Overwrites four bytes already in the string, unlike put32, which appends.
void set32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// Adds the bytes as big-endian 32-bit words, wrapping on overflow. A last partial word reads as if
// padded with zeros, so a table sums the same before and after its padding.
uint32_t checksum(const std::string& bytes) {
    uint32_t sum = 0;
    Reader r{bytes};
    for (size_t at = 0; at < bytes.size(); at += 4) sum += r.u32(at);
    return sum;
}

}  // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::load(const std::string& path) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    auto font = std::make_shared<TrueTypeFont>();
    // Read whole in one go: a character at a time cost more than the rest of
    // a one-page PDF.
    font->data_.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(font->data_.data(), size)) return nullptr;
    if (!font->parse()) return nullptr;
    return font;
}

std::string TrueTypeFont::table(const char* tag) const {
    const auto it = tables_.find(tag);
    if (it == tables_.end()) return {};
    return data_.substr(it->second.offset, it->second.length);
}

// Fills the measures, advances and character map from data_. The tables are found first, since
// everything after looks them up; on false, load drops the half-filled object.
bool TrueTypeFont::parse() {
    const Reader r{data_};
    const uint32_t version = r.u32(0);
    if (version != 0x00010000 && version != 0x74727565) return false;  // 1.0 or 'true'
    const uint32_t count = r.u16(4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 12 + 16 * i;
        Table t{r.u32(at + 8), r.u32(at + 12)};
        // Added in 64 bits, because a large offset plus length could wrap round in 32 and pass the
        // check.
        if (uint64_t(t.offset) + t.length > data_.size()) return false;
        tables_[data_.substr(at, 4)] = t;
    }
    // The lookups below and the at() calls in subset rely on these being present; the other tables
    // are optional.
    for (const char* needed : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap"})
        if (!tables_.count(needed)) return false;

    const size_t head = tables_["head"].offset;
    unitsPerEm = static_cast<int>(r.u16(head + 18));
    if (unitsPerEm <= 0) return false;
    xMin = r.s16(head + 36);
    yMin = r.s16(head + 38);
    xMax = r.s16(head + 40);
    yMax = r.s16(head + 42);
    // Tells subset how to read loca: 32-bit offsets, or 16-bit ones holding half the offset.
    longOffsets_ = r.s16(head + 50) != 0;
    glyphCount_ = static_cast<int>(r.u16(tables_["maxp"].offset + 4));

    const size_t hhea = tables_["hhea"].offset;
    ascender = r.s16(hhea + 4);
    descender = r.s16(hhea + 6);
    // There may be fewer metrics than glyphs; advance() gives the remaining glyphs the last one,
    // so a fixed-pitch font can do with a single entry.
    const uint32_t metrics = std::min<uint32_t>(r.u16(hhea + 34), glyphCount_);
    const Table hmtx = tables_["hmtx"];
    // Each metric takes four bytes, the advance and then the side bearing, of which only the
    // advance is kept.
    if (metrics == 0 || metrics * 4 > hmtx.length) return false;
    advances_.resize(metrics);
    for (uint32_t g = 0; g < metrics; ++g)
        advances_[g] = static_cast<uint16_t>(r.u16(hmtx.offset + 4 * g));

    // The ascender stands in unless OS/2 is of version 2 or later and long enough to hold the cap
    // height at bytes 88 and 89.
    capHeight = ascender;
    if (tables_.count("OS/2")) {
        const size_t os2 = tables_["OS/2"].offset;
        if (r.u16(os2) >= 2 && tables_["OS/2"].length >= 90) capHeight = r.s16(os2 + 88);
    }
    if (tables_.count("post")) {
        const size_t post = tables_["post"].offset;
        // A signed 16.16 fixed-point number: 0xFFF40000 gives -12.0.
        italicAngle = static_cast<int32_t>(r.u32(post + 4)) / 65536.0;
        fixedPitch = r.u32(post + 12) != 0;
    }
    if (tables_.count("name")) {
        const size_t name = tables_["name"].offset;
        const uint32_t records = r.u16(name + 2);
        const size_t strings = name + r.u16(name + 4);
        for (uint32_t i = 0; i < records && postScriptName.empty(); ++i) {
            const size_t rec = name + 6 + 12 * i;
            // Name 6 is the PostScript name; the loop stops at the first record that yields a
            // usable character.
            if (r.u16(rec + 6) != 6) continue;
            const uint32_t platform = r.u16(rec), length = r.u16(rec + 8);
            const size_t at = strings + r.u16(rec + 10);
            // Platforms 0 and 3 store two-byte characters, the others are read a byte at a time.
            const bool wide = platform == 0 || platform == 3;
            for (uint32_t j = 0; j < length; j += wide ? 2 : 1) {
                const uint32_t c = wide ? r.u16(at + j) : r.u8(at + j);
                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-')
                    postScriptName.push_back(static_cast<char>(c));
            }
        }
    }
    if (postScriptName.empty()) postScriptName = "Font";

    // The Unicode character map: the full one (3,10 format 12) where there
    // is one, else the basic plane's (3,1 or 0,x format 4).
    const size_t cmap = tables_["cmap"].offset;
    size_t format4 = 0, format12 = 0;
    for (uint32_t i = 0, n = r.u16(cmap + 2); i < n; ++i) {
        const size_t rec = cmap + 4 + 8 * i;
        const uint32_t platform = r.u16(rec), encoding = r.u16(rec + 2);
        const size_t sub = cmap + r.u32(rec + 4);
        const uint32_t format = r.u16(sub);
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10))) format12 = sub;
        if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1))) format4 = sub;
    }
    // Full size from the start, so glyph() can index it directly; 0 stays wherever the font has no
    // glyph.
    bmp_.assign(0x10000, 0);
    if (format12) {
        for (uint32_t i = 0, n = r.u32(format12 + 12); i < n; ++i) {
            const size_t g = format12 + 16 + 12 * i;
            // Capped at the last Unicode character: with an end of 0xFFFFFFFF, c <= last would
            // hold for every c and the loop would not end.
            const uint32_t first = r.u32(g), last = std::min<uint32_t>(r.u32(g + 4), 0x10ffff);
            uint32_t glyph = r.u32(g + 8);
            for (uint32_t c = first; c <= last; ++c, ++glyph) {
                // Numbers the font does not have are passed over, which also keeps what is stored
                // within 16 bits.
                if (glyph >= uint32_t(glyphCount_)) continue;
                if (c < 0x10000)
                    bmp_[c] = static_cast<uint16_t>(glyph);
                else
                    beyondBmp_[c] = static_cast<uint16_t>(glyph);
            }
        }
    } else if (format4) {
        const uint32_t segments = r.u16(format4 + 6) / 2;
        // Four parallel arrays with one 16-bit entry per segment; the extra 2 skips the padding
        // word after the end codes.
        const size_t ends = format4 + 14, starts = ends + 2 * segments + 2,
                     deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t end = r.u16(ends + 2 * s), start = r.u16(starts + 2 * s);
            const uint32_t delta = r.u16(deltas + 2 * s), range = r.u16(ranges + 2 * s);
            // 0xFFFF is left out, being the end mark of the segment list and not a character.
            for (uint32_t c = start; c <= end && c < 0xffff; ++c) {
                uint32_t glyph = 0;
                if (range == 0) {
                    // The delta is added modulo 65536, so it can also lower the number: character
                    // 65 with delta 0xFFE4 gives glyph 37.
                    glyph = (c + delta) & 0xffff;
                } else {
                    // The range counts bytes from its own entry in the array: with range 8, the
                    // third character of the segment is read 12 bytes past that entry. A 0 found
                    // there means no glyph, so the delta is not added to it.
                    glyph = r.u16(ranges + 2 * s + range + 2 * (c - start));
                    if (glyph != 0) glyph = (glyph + delta) & 0xffff;
                }
                if (glyph < uint32_t(glyphCount_)) bmp_[c] = static_cast<uint16_t>(glyph);
            }
        }
    } else {
        return false;
    }
    return true;
}

// Works in three steps: mark the glyphs to keep, rebuild glyf and loca with the glyph numbers
// unchanged, then write a new font file around them. The font itself is not altered.
std::string TrueTypeFont::subset(const std::vector<bool>& used) const {
    const Reader r{data_};
    const Table loca = tables_.at("loca"), glyf = tables_.at("glyf");
    const auto glyphAt = [&](uint32_t g, uint32_t& from, uint32_t& to) {
        if (longOffsets_) {
            from = r.u32(loca.offset + 4 * g);
            to = r.u32(loca.offset + 4 * g + 4);
        } else {
            from = 2 * r.u16(loca.offset + 2 * g);
            to = 2 * r.u16(loca.offset + 2 * g + 2);
        }
        // Clamped so that to - from cannot go below zero and no outline reaches past the end of
        // glyf.
        to = std::min(to, glyf.length);
        from = std::min(from, to);
    };

    // The glyphs kept: those used, glyph 0, and every part of a composite.
    std::vector<bool> keep(glyphCount_, false);
    std::vector<uint32_t> pending;
    // Marks a glyph before queueing it, so each is queued once and composites that name each other
    // cannot loop. Numbers beyond the font's glyphs are ignored.
    const auto want = [&](uint32_t g) {
        if (g < keep.size() && !keep[g]) {
            keep[g] = true;
            pending.push_back(g);
        }
    };
    want(0);
    for (size_t g = 0; g < used.size(); ++g)
        if (used[g]) want(static_cast<uint32_t>(g));
    while (!pending.empty()) {
        const uint32_t g = pending.back();
        pending.pop_back();
        uint32_t from = 0, to = 0;
        glyphAt(g, from, to);
        // An outline starts with a ten-byte header whose first field is the contour count,
        // negative for a composite. Empty glyphs, such as a space, and simple ones have no parts
        // to follow.
        if (to - from < 10 || r.s16(glyf.offset + from) >= 0) continue;
        size_t at = glyf.offset + from + 10;
        for (int guard = 0; guard < 64; ++guard) {
            const uint32_t flags = r.u16(at);
            want(r.u16(at + 2));
            // The flags give the record's length: word or byte arguments, then a scale of 2, 4 or
            // 8 bytes or none. With 0x0001 and 0x0008 set it is 4 + 4 + 2 = 10 bytes; 0x0020 says
            // another part follows.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020)) break;
        }
    }

    std::string newGlyf, newLoca;
    for (uint32_t g = 0; g < uint32_t(glyphCount_); ++g) {
        // Written for dropped glyphs too: their start equals the next glyph's, which marks them as
        // empty and keeps the numbering.
        put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
        if (!keep[g]) continue;
        uint32_t from = 0, to = 0;
        glyphAt(g, from, to);
        newGlyf.append(data_, glyf.offset + from, to - from);
        while (newGlyf.size() % 4) newGlyf.push_back('\0');
    }
    // One entry more than there are glyphs, since a glyph's end is read from the entry after it.
    put32(newLoca, static_cast<uint32_t>(newGlyf.size()));

    std::string head = table("head");
    // The checksums have to be taken with this field at zero.
    set32(head, 8, 0);                // checkSumAdjustment, set below
    head[50] = 0, head[51] = 1;       // long offsets
    std::vector<std::pair<std::string, std::string>> out;
    // Already in tag order, as the directory requires; the space in "cvt " is part of its
    // four-byte tag.
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        const std::string t(tag);
        if (t == "glyf")
            out.emplace_back(t, newGlyf);
        else if (t == "loca")
            out.emplace_back(t, newLoca);
        else if (t == "head")
            out.emplace_back(t, head);
        else if (tables_.count(t))
            out.emplace_back(t, table(tag));
    }

    // The directory, tables in tag order, each on a four-byte boundary.
    const uint32_t n = static_cast<uint32_t>(out.size());
    // The largest power of two not above the table count, for the directory's search fields: 9
    // tables give 8 and 3, written as 128, 3 and 16.
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) power *= 2, ++log2;
    std::string file;
    put32(file, 0x00010000);
    put16(file, n);
    put16(file, power * 16);
    put16(file, log2);
    put16(file, n * 16 - power * 16);
    uint32_t offset = 12 + 16 * n;
    size_t headAt = 0;
    for (const auto& [tag, bytes] : out) {
        file += tag;
        put32(file, checksum(bytes));
        put32(file, offset);
        put32(file, static_cast<uint32_t>(bytes.size()));
        if (tag == "head") headAt = offset;
        // Rounds up to the next multiple of four, so 10 bytes take 12, while the directory keeps
        // the true length. The padding in the loop below must match, or the offsets would point
        // elsewhere.
        offset += (static_cast<uint32_t>(bytes.size()) + 3) & ~3u;
    }
    for (const auto& [tag, bytes] : out) {
        file += bytes;
        while (file.size() % 4) file.push_back('\0');
    }
    // Comes last because it covers the whole file: with this value in place, the file's words add
    // up to 0xB1B0AFBA. Any later change to the bytes would upset that sum.
    set32(file, headAt + 8, 0xB1B0AFBAu - checksum(file));
    return file;
}

}  // namespace torq::report
