// Drawing pages with QPainter and the 72-dpi device that text is measured on.
#include "platform/report/paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

#include "platform/report/print_fonts.h"

namespace torq::report {

// Builds the font from the print family that stands for the layout's family, so the print fonts
// are loaded before the family is looked up. The size is in points here; PagePainter::font()
// scales it for its device before calling.
QFont qtFont(const FontSpec& spec) {
    loadPrintFonts();
    const QString family = printFamily(spec.family);
    QFont f(family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a line's width is the plain sum of its glyphs' advances, which is how
    // paint() places its glyph runs.
    f.setKerning(false);
    // Latin text is drawn a glyph per letter: a font's ligatures ("fi",
    // "ffl") would read back from a PDF as other characters than printed.
    // Scripts that need shaping to be legible are still shaped.
    f.setStyleStrategy(QFont::PreferNoShaping);
    if (family.contains(QLatin1String("Mono"))) f.setStyleHint(QFont::TypeWriter);
    return f;
}

// A single pixel is enough, since measures depend on the image's resolution and not its size.
// QImage takes dots per metre: 72 / 0.0254 is 2834.6, set as 2835. The image is built at the first
// call and shared from then on.
QPaintDevice& pointDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// One document font sized for the painter's device. The two tables are indexed by character code
// and filled from 32 to 126; paint() reads them only while `glyphRuns` holds, as they may be
// partly filled otherwise.
struct PagePainter::Font {
    QFont font;
    double ascent = 0;
    double height = 0;
    QRawFont raw;
    bool glyphRuns = false;  // plain ASCII may be drawn from the tables below
    quint32 glyph[128] = {};
    double advance[128] = {};
};

PagePainter::PagePainter(QPainter& painter, const Document& document, double unitsPerPoint)
    : painter_(painter), document_(document), k_(unitsPerPoint) {}

PagePainter::~PagePainter() {
    for (Font* f : fonts_) delete f;
}

// Loads fonts in index order up to the one asked for, so fonts_[i] matches document_.fonts[i] even
// when the document's list grows between pages. The index must lie within the document's fonts,
// which paint() checks first. The entries are pointers, so a reference handed out stays good when
// the vector grows.
const PagePainter::Font& PagePainter::font(size_t index) {
    while (fonts_.size() <= index) {
        QPaintDevice* device = painter_.device();
        const double dpi = device ? device->logicalDpiY() : 72;
        FontSpec scaled = document_.fonts[fonts_.size()];
        // A point size is turned into pixels by the device's own resolution, so that is divided
        // out. Size 10 with k_ = 2 on a 96-dpi device becomes 10 * 2 * 72 / 96 = 15 points, which
        // are 20 pixels, or 10 * 2 units.
        scaled.size *= k_ * 72.0 / dpi;
        auto* f = new Font;
        f->font = device ? QFont(qtFont(scaled), device) : qtFont(scaled);
        QFontMetricsF m(f->font, device);
        f->ascent = m.ascent();
        f->height = m.ascent() + m.descent();
        f->raw = QRawFont::fromFont(f->font);
        // The glyph runs built in paint() set no underline, so an underlined font goes through
        // drawText().
        f->glyphRuns = f->raw.isValid() && !scaled.underline;
        for (int c = 32; c < 127 && f->glyphRuns; ++c) {
            const QList<quint32> g = f->raw.glyphIndexesForString(QString(QChar(c)));
            // Glyph 0 means the font lacks the character. One such character other than the blank
            // turns glyph runs off for the whole font, and its text is drawn by drawText().
            if (g.size() != 1 || (g[0] == 0 && c != ' ')) {
                f->glyphRuns = false;
                break;
            }
            f->glyph[c] = g[0];
            f->advance[c] = f->raw.advancesForGlyphIndexes(g).value(0).x();
        }
        fonts_.push_back(f);
    }
    return *fonts_[index];
}

void PagePainter::paint(const Page& page, double offsetX, double offsetY) {
    QPainter& painter = painter_;
    const double k = k_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen pen(Qt::black);
    painter.setPen(pen);
    int currentFont = -1;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (const PageItem& item : page.items) {
        const double x = offsetX + item.x * k;
        const double y = offsetY + item.y * k;
        switch (item.kind) {
            case ItemKind::Text: {
                // A text whose font index is outside the document's list is left out, and the rest
                // of the page is still painted.
                if (item.font >= document_.fonts.size()) break;
                const Font& f = font(item.font);
                if (currentFont != item.font) {
                    painter.setFont(f.font);
                    currentFont = item.font;
                }
                const bool ascii =
                    f.glyphRuns && std::all_of(item.text.begin(), item.text.end(),
                                               [](char c) { return c >= 32 && c < 127; });
                // On a fixed-pitch grid each character stands in its own
                // column, whatever the font's advance.
                const double pitch = item.pitch * k;
                // -1 means the width is not known yet; it is measured further down only if the
                // alignment needs it.
                double width = -1;
                if (ascii) {
                    glyphs.clear();
                    positions.clear();
                    double px = 0;
                    for (char c : item.text) {
                        glyphs.push_back(f.glyph[static_cast<int>(c)]);
                        positions.push_back(QPointF(px, 0));
                        px += pitch > 0 ? pitch : f.advance[static_cast<int>(c)];
                    }
                    width = px;
                }
                const QString text =
                    ascii ? QString()
                          : QString::fromUtf8(item.text.data(),
                                              static_cast<qsizetype>(item.text.size()));
                if (!ascii && pitch > 0) width = double(text.size()) * pitch;
                double left = x;
                if (item.align != Align::Left) {
                    if (width < 0) width = painter.fontMetrics().horizontalAdvance(text);
                    // The room left over in the item: with a width of 100 units and text of 60,
                    // right alignment moves the text by 40 and centring by 20. Text wider than the
                    // item gives a negative room and sticks out to the left, or on both sides.
                    const double room = item.w * k - width;
                    left += item.align == Align::Right ? room : room / 2;
                }
                // Centres the font's height in the line box, then goes down to the baseline: a box
                // of 12 with a font height of 10 and an ascent of 8 puts the baseline 1 + 8 = 9
                // below the top.
                const double baseline = y + (item.h * k - f.height) / 2 + f.ascent;
                if (ascii) {
                    QGlyphRun run;
                    run.setRawFont(f.raw);
                    run.setGlyphIndexes(glyphs);
                    run.setPositions(positions);
                    painter.drawGlyphRun(QPointF(left, baseline), run);
                } else if (pitch > 0) {
                    for (qsizetype i = 0; i < text.size(); ++i)
                        painter.drawText(QPointF(left + double(i) * pitch, baseline),
                                         QString(text[i]));
                } else {
                    painter.drawText(QPointF(left, baseline), text);
                }
                break;
            }
            case ItemKind::Line:
                // A pen is never thinner than half a device unit, however small the scale.
                pen.setWidthF(std::max(item.penWidth * k, 0.5));
                painter.setPen(pen);
                painter.drawLine(QPointF(x, y), QPointF(x + item.w * k, y + item.h * k));
                break;
            case ItemKind::Box:
                pen.setWidthF(std::max(item.penWidth * k, 0.5));
                painter.setPen(pen);
                painter.drawRect(QRectF(x, y, item.w * k, item.h * k));
                break;
            case ItemKind::Picture: {
                if (!item.image || item.image->isNull()) break;
                // The picture keeps its proportions and sits at the item's top-left corner, so it
                // may fill less than the item's width or height.
                QSizeF size =
                    QSizeF(item.image->size()).scaled(item.w * k, item.h * k, Qt::KeepAspectRatio);
                painter.drawImage(QRectF(QPointF(x, y), size), *item.image);
                break;
            }
        }
        if (item.kind != ItemKind::Text) {
            painter.setPen(QPen(Qt::black));
        }
    }
    painter.restore();
}

// The fonts are built anew at each call, so a caller with several pages to draw saves work by
// keeping one PagePainter.
void paintPage(QPainter& painter, const Page& page, const Document& document, double unitsPerPoint,
               double offsetX, double offsetY) {
    PagePainter(painter, document, unitsPerPoint).paint(page, offsetX, offsetY);
}

}  // namespace torq::report
