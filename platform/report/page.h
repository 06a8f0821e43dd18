// The page model every report becomes before it is shown, printed or saved:
// pages of positioned text lines, lines, boxes and pictures. Renderers of
// layouts produce it; preview, printer, PDF, picture and text outputs read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace torq::report {

// A font as layouts name it. The family's kind picks the font printed
// with: "Courier New" prints in the program's fixed-pitch font, "Arial" in
// its sans-serif one (print_fonts.h), whatever the machine has installed.
struct FontSpec {
    std::string family = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Align : uint8_t { Left, Center, Right };

enum class ItemKind : uint8_t { Text, Line, Box, Picture };

// One thing drawn on a page. Every length is in points (1/72 inch) from the
// page's top-left corner. A Text item is one line of text: `y` is the top of
// its line box and `h` the line height; `align` places it within `w`.
// A Line runs from (x, y) to (x + w, y + h).
struct PageItem {
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    uint16_t font = 0;  // index into Document::fonts
    double x = 0, y = 0, w = 0, h = 0;
    double penWidth = 0.5;  // Line and Box outlines
    double textWidth = -1;  // Text: its measured width, -1 when not measured
    double pitch = 0;  // Text: each character's advance on a fixed-pitch grid; 0: the font's own
    std::string text;  // UTF-8, trailing blanks removed
    std::shared_ptr<const QImage> image;  // Picture
};

struct Page {
    std::vector<PageItem> items;
};

// A finished report: page size, the fonts its items name, and its pages.
// `charWidth` and `lineHeight` are the pitch of the layout's grid (or, for
// a layout without one, of its own font) and (`left`, `top`) the corner of
// its printable area; the plain-text output maps item positions to columns
// and lines with them.
struct Document {
    std::string title;
    double width = 612;  // points; US letter portrait by default
    double height = 792;
    double left = 0, top = 0;
    double charWidth = 6;
    double lineHeight = 12;
    std::vector<FontSpec> fonts;
    std::vector<Page> pages;
};

// Receives pages one by one as a renderer finishes them, so that long
// reports can go to a file without holding every page in memory.
class PageSink {
  public:
    virtual ~PageSink() = default;
    // Called once, before the first page, with the document's size and fonts
    // (its `pages` are empty); the fonts list may grow while pages arrive.
    virtual void begin(const Document& document) = 0;
    virtual void page(Page&& page, const Document& document) = 0;
    virtual void end(const Document& document) = 0;
};

// A sink that keeps every page: for the preview and for tests.
class DocumentCollector : public PageSink {
  public:
    void begin(const Document& document) override;
    void page(Page&& page, const Document& document) override;
    void end(const Document& document) override;
    Document& document() { return document_; }
    Document take() { return std::move(document_); }

  private:
    Document document_;
};

}  // namespace torq::report
