// Drawing the page model with QPainter, shared by the preview, printers, PDF
// and picture outputs, and the font measures that rendering lays text out by.
#pragma once

#include <vector>

#include "platform/report/page.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace torq::report {

// The Qt font of a layout font: the print family of its kind (see
// print_fonts.h), without hinting, so that measures taken at one resolution
// hold at every other, and without ligatures, so that printed text reads
// back from a PDF letter for letter.
QFont qtFont(const FontSpec& spec);

// A paint device of 72 dots per inch: font measures taken on it are points.
QPaintDevice& pointDevice();

// Draws pages of one document on `painter`, whose device has `unitsPerPoint`
// device units per point; fonts are sized for the device's resolution and
// kept from page to page. Plain ASCII text is drawn as glyph runs of the
// font's own glyphs, without shaping; it stays real text in a PDF.
class PagePainter {
  public:
    PagePainter(QPainter& painter, const Document& document, double unitsPerPoint);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // The page's top-left corner goes to device (offsetX, offsetY).
    void paint(const Page& page, double offsetX = 0, double offsetY = 0);

  private:
    struct Font;
    const Font& font(size_t index);

    QPainter& painter_;
    const Document& document_;
    double k_;
    std::vector<Font*> fonts_;
};

// One page with a PagePainter of its own.
void paintPage(QPainter& painter, const Page& page, const Document& document, double unitsPerPoint,
               double offsetX = 0, double offsetY = 0);

}  // namespace torq::report
