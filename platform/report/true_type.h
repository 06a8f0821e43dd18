// A TrueType font file read for embedding in a PDF: its character map, its
// glyph advances and the measures a font descriptor gives, and the font
// program cut down to the glyphs a document used (glyph numbers kept, so a
// document names glyphs by their number in the file).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace torq::report {

class TrueTypeFont {
  public:
    // The font of the file, or null when the file cannot be read or holds no
    // TrueType outlines (a font of PostScript outlines, a collection).
    static std::shared_ptr<const TrueTypeFont> load(const std::string& path);

    // The glyph of a character, 0 when the font has none.
    uint16_t glyph(char32_t c) const {
        if (c < bmp_.size()) return bmp_[c];
        const auto it = beyondBmp_.find(c);
        return it == beyondBmp_.end() ? 0 : it->second;
    }
    // A glyph's advance, in font units.
    int advance(uint16_t glyph) const {
        if (advances_.empty()) return 0;
        return advances_[glyph < advances_.size() ? glyph : advances_.size() - 1];
    }
    int glyphCount() const { return glyphCount_; }

    int unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int ascender = 0, descender = 0, capHeight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
    std::string postScriptName;  // letters, digits and '-' only
    // The bytes of the file's own head table: which file a font was made from.
    std::string headTable() const { return table("head"); }

    // The font program with only the outlines of `used` glyphs (indexed by
    // glyph; glyph 0 and the parts of composite glyphs are kept too), the
    // others left empty, and only the tables a PDF viewer draws with.
    std::string subset(const std::vector<bool>& used) const;

  private:
    struct Table {
        uint32_t offset = 0, length = 0;
    };
    std::string table(const char* tag) const;
    bool parse();

    std::string data_;
    std::unordered_map<std::string, Table> tables_;
    std::vector<uint16_t> bmp_;
    std::unordered_map<char32_t, uint16_t> beyondBmp_;
    std::vector<uint16_t> advances_;
    int glyphCount_ = 0;
    bool longOffsets_ = false;
};

}  // namespace torq::report
