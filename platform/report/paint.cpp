// Drawing pages with QPainter and the 72-dpi device that text is measured on.
#include "platform/report/paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace torq::report {

QFont qtFont(const FontSpec& spec) {
    QFont f(QString::fromStdString(spec.family));
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    QString family = f.family().toLower();
    if (family.contains("courier") || family.contains("mono") || family.contains("fixed"))
        f.setStyleHint(QFont::TypeWriter);
    return f;
}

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

namespace {

struct DeviceFont {
    QFont font;
    double ascent = 0;
    double height = 0;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, const Document& document, double unitsPerPoint,
               double offsetX, double offsetY) {
    QPaintDevice* device = painter.device();
    const double dpi = device ? device->logicalDpiY() : 72;
    const double fontScale = unitsPerPoint * 72.0 / dpi;
    const double k = unitsPerPoint;
    std::vector<DeviceFont> fonts;
    fonts.reserve(document.fonts.size());
    for (const FontSpec& spec : document.fonts) {
        FontSpec scaled = spec;
        scaled.size = spec.size * fontScale;
        DeviceFont f{qtFont(scaled)};
        QFontMetricsF m(f.font, device);
        f.ascent = m.ascent();
        f.height = m.ascent() + m.descent();
        fonts.push_back(std::move(f));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen pen(Qt::black);
    painter.setPen(pen);
    int currentFont = -1;
    for (const PageItem& item : page.items) {
        const double x = offsetX + item.x * k;
        const double y = offsetY + item.y * k;
        switch (item.kind) {
            case ItemKind::Text: {
                if (item.font >= fonts.size()) break;
                const DeviceFont& f = fonts[item.font];
                if (currentFont != item.font) {
                    painter.setFont(f.font);
                    currentFont = item.font;
                }
                const QString text =
                    QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
                double left = x;
                if (item.align != Align::Left) {
                    const double advance = painter.fontMetrics().horizontalAdvance(text);
                    const double room = item.w * k - advance;
                    left += item.align == Align::Right ? room : room / 2;
                }
                const double baseline = y + (item.h * k - f.height) / 2 + f.ascent;
                painter.drawText(QPointF(left, baseline), text);
                break;
            }
            case ItemKind::Line:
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

}  // namespace torq::report
