// Drawing the page model with QPainter, shared by the preview, printers, PDF
// and picture outputs, and the font measures that rendering lays text out by.
#pragma once

#include <vector>

#include "platform/report/page.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace torq::report {

// The Qt font of a layout font, without hinting, so that measures taken at
// one resolution hold at every other.
QFont qtFont(const FontSpec& spec);

// A paint device of 72 dots per inch: font measures taken on it are points.
QPaintDevice& pointDevice();

// Draws `page` on `painter`, whose device has `unitsPerPoint` device units
// per point, with the page's top-left corner at device (offsetX, offsetY).
// Fonts are sized for the device's resolution.
void paintPage(QPainter& painter, const Page& page, const Document& document, double unitsPerPoint,
               double offsetX = 0, double offsetY = 0);

}  // namespace torq::report
