// The chart component's drawing: panel, plot area, axes, curves, bars,
// pie slices, legend and free items, painted into a picture.
#include "platform/report/chart.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/report/output.h"
#include "platform/report/print_fonts.h"

namespace torq::report {

namespace {

// Mode 2 runs the gradient from top to bottom, any other mode from left to right. The gradient is
// laid out in the coordinates of area, so pass the rectangle that will be filled; equal start and
// end colours give a plain fill.
QBrush brushOf(const GradientFill& fill, const QRectF& area) {
    QLinearGradient gradient(area.topLeft(), fill.mode == 2 ? area.bottomLeft() : area.topRight());
    gradient.setColorAt(0, fill.start);
    gradient.setColorAt(1, fill.end);
    return QBrush(gradient);
}

// A grid step of 1, 2 or 5 times a power of ten giving about five lines.
double gridStep(double maximum) {
    // For a maximum of 130, rough is 26 and power is 10; 10 and 20 are too small, so the step is
    // 50. For 300, rough is 60 and only the factor 10 is enough, giving 100.
    const double rough = maximum / 5;
    // The step never falls below 1, because the axis labels are printed without decimals.
    if (rough <= 1) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (rough <= m * power) return m * power;
    return 10 * power;
}

QString numberText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

struct LegendEntry {
    QString name;
    QColor colour;
};

}  // namespace

QString ChartFile::extension() const {
    // An empty extension marks a picture type that cannot be written; save() tests for it.
    return pictureType_ == 5 ? QStringLiteral(".png") : QString();
}

QString ChartFile::filePath() const {
    return QDir(folder_).filePath(name_ + extension());
}

ChartCurve& ChartFile::addCurve(const QString& name, const QStringList& xValues,
                                const std::vector<double>& values, const QColor& colour,
                                int style) {
    // The transparent symbol fill stands for "same as the curve": render() tests its alpha and
    // then uses the curve's colour. The returned reference lets the caller change the stored
    // curve.
    curves_.push_back({name, xValues, values, colour, style, Qt::transparent});
    return curves_.back();
}

ChartBarSeries& ChartFile::addBarSeries(const QString& name, const QStringList& labels,
                                        const std::vector<double>& values, const QColor& colour) {
    bars_.push_back({name, labels, values, colour});
    return bars_.back();
}

ChartPieSlice& ChartFile::addPieSlice(double value, const QColor& first, const QColor& second,
                                      int fillMode, int explode, const QString& label) {
    // Fields not set here, among them the label kind and the decimals that render() reads, keep
    // the defaults of ChartPieSlice.
    ChartPieSlice slice;
    slice.value = value;
    slice.first = first;
    slice.second = second;
    slice.fillMode = fillMode;
    slice.explode = explode;
    slice.label = label;
    slices_.push_back(slice);
    return slices_.back();
}

ChartBox& ChartFile::addBox(int left, int top, int width, int height) {
    // A new box has stacking 0 and a default fill; the caller sets both through the returned
    // reference.
    boxes_.push_back({left, top, width, height, {}, 0});
    return boxes_.back();
}

ChartText& ChartFile::addText(const QString& text, int left, int top) {
    // A new text starts with its white background and border on, at size 10.
    texts_.push_back({text, left, top, true, true, 10});
    return texts_.back();
}

double ChartFile::scaleMaximum() const {
    // A set maximum is used as it stands, but only when positive. Otherwise the highest value of
    // the curves and bars is rounded up to a whole grid step: 130 has step 50 and gives 150.
    if (yAxis.maximum && *yAxis.maximum > 0) return *yAxis.maximum;
    double highest = 0;
    for (const ChartCurve& c : curves_)
        for (double v : c.values) highest = std::max(highest, v);
    for (const ChartBarSeries& b : bars_)
        for (double v : b.values) highest = std::max(highest, v);
    // With no values, or none above zero, the result is 1, so that render() can divide by it.
    if (highest <= 0) return 1;
    const double step = gridStep(highest);
    return std::ceil(highest / step) * step;
}

// Paints from back to front: panel, boxes, title, plot area, chart, legend, free texts. Moving a
// block changes what covers what. The method is const and works on the stored parts without
// altering them.
QImage ChartFile::render() const {
    // A size of at least 1 by 1 keeps the image valid, since QPainter cannot paint on a null
    // image.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF panel(0, 0, width, height);
    p.fillRect(panel, brushOf(panelFill, panel));

    loadPrintFonts();
    QFont base(printFamily(fontFamily.toStdString()));
    base.setPixelSize(12);

    // the free boxes lie on the panel, in rising stacking order
    std::vector<ChartBox> boxes = boxes_;
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const ChartBox& a, const ChartBox& b) { return a.stacking < b.stacking; });
    for (const ChartBox& b : boxes) {
        const QRectF area(b.left, b.top, b.width, b.height);
        p.fillRect(area, brushOf(b.fill, area));
    }

    // the title, one line per line feed
    QFont titleFont = base;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    const QStringList titleLines = title.split('\n');
    const int titleLine = QFontMetrics(titleFont).height();
    // Splitting an empty title still gives one empty line, hence the separate test that makes its
    // height 0.
    const int titleHeight = title.isEmpty() ? 0 : titleLine * int(titleLines.size());
    for (int i = 0; i < titleLines.size(); ++i)
        p.drawText(QRectF(0, 10 + i * titleLine, width, titleLine), Qt::AlignCenter, titleLines[i]);

    // the legend's entries
    std::vector<LegendEntry> legend;
    for (const ChartCurve& c : curves_) legend.push_back({c.name, c.colour});
    for (const ChartBarSeries& b : bars_) legend.push_back({b.name, b.colour});
    // A slice is shown by its second colour, the end of its gradient and the base of its outline.
    for (const ChartPieSlice& s : slices_) legend.push_back({s.label, s.second});
    QFont legendFont = base;
    legendFont.setPixelSize(11);
    const QFontMetrics legendMetrics(legendFont);
    int legendWidth = 0;
    for (const LegendEntry& e : legend)
        legendWidth = std::max(legendWidth, legendMetrics.horizontalAdvance(e.name) + 24);
    const int legendRow = legendMetrics.height() + 4;

    // One slice is enough to make a pie, and curves and bars are then not drawn. A chart with no
    // data also counts as a pie, so it gets no axes.
    const bool pie = !slices_.empty() || (curves_.empty() && bars_.empty());
    const bool axes = !pie;
    // Slanted labels need more height: 20 at angle 0, about 62 at 45 degrees, 80 at 90. The
    // absolute value treats negative angles alike.
    const double labelRoom = axes ? 20 + std::abs(std::sin(xAxis.labelAngle * M_PI / 180)) * 60 : 0;
    double left = axes ? 70 : 20;
    double right = width - 20.0;
    double top = 20.0 + titleHeight + 10;
    double bottom = height - (axes ? 30 + labelRoom : 20.0);
    // The legend's room is taken off the plot area here, and the drawing further down relies on
    // it. Position 2 is at the right, 1 below and 3 above.
    if (legendPosition == 2 && !legend.empty()) right -= legendWidth + 20;
    if (legendPosition == 1 && !legend.empty()) bottom -= legendRow * 2;
    if (legendPosition == 3 && !legend.empty()) top += legendRow * 2;
    // The plot area is kept at least 10 pixels wide and high, however small the chart. At 400 by
    // 300 with axes, level labels, no title and no legend it spans x 70 to 380 and y 30 to 250.
    const QRectF plot(QPointF(left, top),
                      QPointF(std::max(left + 10, right), std::max(top + 10, bottom)));
    p.fillRect(plot, brushOf(plotFill, plot));

    if (axes) {
        const double maximum = scaleMaximum();
        const double step = gridStep(maximum);
        // Zero lies on the bottom edge and the maximum on the top edge. With a maximum of 150 and
        // a plot from y 30 to 250, the value 75 falls at 140.
        const auto yAt = [&](double v) { return plot.bottom() - v / maximum * plot.height(); };
        QFont small = base;
        small.setPixelSize(10);
        p.setFont(small);
        if (yAxis.minorGrid) {
            p.setPen(QPen(QColor(215, 215, 215), 0.5, Qt::DotLine));
            // Minor lines lie halfway between the main ones: at 25, 75 and 125 for a step of 50.
            for (double v = step / 2; v < maximum; v += step)
                p.drawLine(QPointF(plot.left(), yAt(v)), QPointF(plot.right(), yAt(v)));
        }
        // The small allowance keeps the top line when adding up the steps has gone slightly past
        // the maximum. Zero gets a label but no grid line, since the axis runs there.
        for (double v = 0; v <= maximum + 1e-9; v += step) {
            if (yAxis.grid && v > 0) {
                p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
                p.drawLine(QPointF(plot.left(), yAt(v)), QPointF(plot.right(), yAt(v)));
            }
            p.setPen(Qt::black);
            p.drawText(QRectF(plot.left() - 50, yAt(v) - 8, 44, 16),
                       Qt::AlignRight | Qt::AlignVCenter, numberText(v, 0));
        }

        // The longest of the label list, the curves and the bar series sets the number of
        // categories, so shorter ones leave their last slots empty. At least one category keeps
        // the slot width finite.
        size_t categories = size_t(xAxis.textLabels.size());
        for (const ChartCurve& c : curves_) categories = std::max(categories, c.values.size());
        for (const ChartBarSeries& b : bars_) categories = std::max(categories, b.values.size());
        categories = std::max<size_t>(categories, 1);
        const double slot = plot.width() / double(categories);
        // Points sit in the middle of their slot: with the plot starting at 70 and slots of 62,
        // the first is at 101.
        const auto xAt = [&](size_t i) { return plot.left() + (double(i) + 0.5) * slot; };
        if (xAxis.grid || xAxis.minorGrid) {
            for (size_t i = 0; i < categories; ++i) {
                if (xAxis.grid) {
                    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
                    p.drawLine(QPointF(xAt(i), plot.top()), QPointF(xAt(i), plot.bottom()));
                }
                // Minor lines mark the borders between slots; the first is left out because it is
                // the y axis.
                if (xAxis.minorGrid && i > 0) {
                    p.setPen(QPen(QColor(215, 215, 215), 0.5, Qt::DotLine));
                    const double x = plot.left() + double(i) * slot;
                    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
                }
            }
        }

        // bars: side by side in each category, a gap between categories
        if (!bars_.empty()) {
            // Half the gap goes on each side of the group. With a slot of 62, bar type 2 and two
            // series, the gap is 12.4 and each bar is 24.8 wide.
            const double gap = barType == 2 ? slot * 0.2 : slot * 0.05;
            const double barWidth = (slot - gap) / double(bars_.size());
            for (size_t s = 0; s < bars_.size(); ++s) {
                const ChartBarSeries& series = bars_[s];
                for (size_t i = 0; i < series.values.size(); ++i) {
                    const double x =
                        plot.left() + double(i) * slot + gap / 2 + double(s) * barWidth;
                    const QRectF bar(QPointF(x, yAt(series.values[i])),
                                     QPointF(x + barWidth, plot.bottom()));
                    QLinearGradient shade(bar.topLeft(), bar.topRight());
                    shade.setColorAt(0, series.colour.lighter(140));
                    shade.setColorAt(1, series.colour);
                    p.fillRect(bar, shade);
                    p.setPen(series.colour.darker(130));
                    p.drawRect(bar);
                }
            }
        }
        // curves with their point symbols
        for (const ChartCurve& c : curves_) {
            QPainterPath path;
            for (size_t i = 0; i < c.values.size(); ++i) {
                const QPointF point(xAt(i), yAt(c.values[i]));
                if (i == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            p.setPen(QPen(c.colour, 2));
            // The previous curve left its symbol brush set, and drawPath would fill the open path
            // with it.
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setBrush(c.symbolFill.alpha() == 0 ? QBrush(c.colour) : QBrush(c.symbolFill));
            for (size_t i = 0; i < c.values.size(); ++i)
                p.drawEllipse(QPointF(xAt(i), yAt(c.values[i])), 4, 4);
        }
        // Clears the symbol brush, so that later outlines such as the borders of free texts are
        // not filled.
        p.setBrush(Qt::NoBrush);

        // the axes, the tics and the labels
        p.setPen(QPen(Qt::black, 1));
        // The axes come after the bars and curves, so they stay visible on top of them.
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
        if (xAxis.ticsBetweenLabels)
            for (size_t i = 0; i <= categories; ++i) {
                const double x = plot.left() + double(i) * slot;
                p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 5));
            }
        QFont labelFont = base;
        labelFont.setPointSize(std::max(1, xAxis.labelSize));
        p.setFont(labelFont);
        const QFontMetrics labelMetrics(labelFont);
        for (int i = 0; i < xAxis.textLabels.size(); ++i) {
            const QString& label = xAxis.textLabels[i];
            const double x = xAt(size_t(i));
            p.save();
            // Moves the origin under the category's centre, so a slanted label turns about that
            // point; save and restore keep the shift from adding up over the labels.
            p.translate(x, plot.bottom() + 8);
            if (xAxis.labelAngle == 0) {
                p.drawText(QRectF(-slot / 2, 0, slot, labelMetrics.height()), Qt::AlignCenter,
                           label);
            } else {
                // QPainter turns clockwise for positive angles, so the sign is reversed to make
                // labels rise to the right. The box ends at the origin, which puts the end of the
                // text under its category.
                p.rotate(-xAxis.labelAngle);
                const int w = labelMetrics.horizontalAdvance(label) + 2;
                p.drawText(QRectF(-w, -labelMetrics.height() / 2.0, w, labelMetrics.height()),
                           Qt::AlignRight | Qt::AlignVCenter, label);
            }
            p.restore();
        }
        QFont axisTitle = base;
        axisTitle.setPixelSize(12);
        axisTitle.setBold(true);
        p.setFont(axisTitle);
        if (!xAxis.title.isEmpty())
            p.drawText(QRectF(plot.left(), plot.bottom() + labelRoom + 6, plot.width(), 20),
                       Qt::AlignCenter, xAxis.title);
        if (!yAxis.title.isEmpty()) {
            p.save();
            p.translate(14, plot.center().y());
            // After the quarter turn the text reads upwards, and the width of its box runs along
            // the plot's height.
            p.rotate(-90);
            p.drawText(QRectF(-plot.height() / 2, -10, plot.height(), 20), Qt::AlignCenter,
                       yAxis.title);
            p.restore();
        }
    } else if (!slices_.empty()) {
        double total = 0;
        // Negative values count as zero here and in the spans below, so they take no share of the
        // circle.
        for (const ChartPieSlice& s : slices_) total += std::max(0.0, s.value);
        // The 50 pixels left free hold the labels, which stand 24 outside the edge, and slices
        // that are moved out.
        const double radius = std::max(10.0, std::min(plot.width(), plot.height()) / 2 - 50);
        const QPointF centre = plot.center();
        QFont labelFont = base;
        labelFont.setPixelSize(11);
        p.setFont(labelFont);
        // Qt measures angles counter-clockwise from three o'clock, so the first slice starts at
        // the top and the others follow to the left.
        double start = 90;
        for (const ChartPieSlice& s : slices_) {
            const double span = total > 0 ? std::max(0.0, s.value) / total * 360 : 0;
            // The slice is pushed out along its middle angle; the sine is negated because y grows
            // downwards. Values 30 and 10 give spans of 270 and 90; the first has its middle at
            // 225 degrees, so an explode of 10 moves it about 7 left and 7 down.
            const double middle = (start + span / 2) * M_PI / 180;
            const QPointF offset(std::cos(middle) * s.explode, -std::sin(middle) * s.explode);
            const QRectF box(centre + offset - QPointF(radius, radius),
                             QSizeF(2 * radius, 2 * radius));
            QLinearGradient shade(box.topLeft(),
                                  s.fillMode == 2 ? box.bottomLeft() : box.topRight());
            shade.setColorAt(0, s.first);
            shade.setColorAt(1, s.second);
            p.setBrush(shade);
            p.setPen(QPen(s.second.darker(140), 1));
            // A slice that fills the circle is drawn as an ellipse, as drawPie would add a line
            // from the centre to the edge. drawPie takes sixteenths of a degree, so 270 becomes
            // 4320.
            if (span >= 360)
                p.drawEllipse(box);
            else if (span > 0)
                p.drawPie(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
            QString text;
            const QString value = numberText(s.value, s.decimals);
            const QString percent =
                numberText(total > 0 ? s.value / total * 100 : 0, s.decimals) + "%";
            // Kind 1 shows the value and kind 2 the percentage; any other kind shows the label
            // followed by the value, or the value alone if the label is empty.
            if (s.labelKind == 1)
                text = value;
            else if (s.labelKind == 2)
                text = percent;
            else
                text = s.label.isEmpty() ? value : s.label + " " + value;
            const QPointF at =
                centre + offset +
                QPointF(std::cos(middle) * (radius + 24), -std::sin(middle) * (radius + 24));
            p.setPen(Qt::black);
            p.drawText(QRectF(at.x() - 60, at.y() - 8, 120, 16), Qt::AlignCenter, text);
            // The start is carried on unrounded, so rounding to sixteenths does not build up from
            // slice to slice.
            start += span;
        }
        p.setBrush(Qt::NoBrush);
    }

    // the legend
    if (legendPosition >= 1 && legendPosition <= 3 && !legend.empty()) {
        p.setFont(legendFont);
        const auto entry = [&](const LegendEntry& e, QPointF at) {
            p.fillRect(QRectF(at.x(), at.y() + 3, 12, legendRow - 8), e.colour);
            p.setPen(Qt::black);
            p.drawText(QRectF(at.x() + 18, at.y(), legendWidth, legendRow), Qt::AlignVCenter,
                       e.name);
        };
        if (legendPosition == 2) {
            for (size_t i = 0; i < legend.size(); ++i)
                entry(legend[i], QPointF(plot.right() + 20, plot.top() + double(i) * legendRow));
        } else {
            const double y = legendPosition == 1 ? plot.bottom() + (axes ? 0 : 8) + 4
                                                 : plot.top() - legendRow * 2;
            double x = plot.left();
            for (const LegendEntry& e : legend) {
                entry(e, QPointF(x, y));
                // Entries stand in one row at equal distances, each as wide as the longest name
                // needs.
                x += legendWidth + 10;
            }
        }
    }

    // the free texts
    for (const ChartText& t : texts_) {
        QFont f = base;
        // QFont does not accept a point size of zero or less, so 1 is the smallest used.
        f.setPointSize(std::max(1, t.size));
        p.setFont(f);
        const QFontMetrics m(f);
        // The box is measured from the text, with a few pixels to spare, so the white fill and the
        // border fit it.
        const QRectF area(t.left, t.top, m.horizontalAdvance(t.text) + 6, m.height() + 2);
        if (t.fontFill) p.fillRect(area, Qt::white);
        p.setPen(Qt::black);
        if (t.border) p.drawRect(area);
        p.drawText(area, Qt::AlignCenter, t.text);
    }
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

std::string ChartFile::save() const {
    // The name and picture type are checked before the chart is rendered, so a refused chart
    // leaves the disk untouched.
    if (folder_.isEmpty() || name_.isEmpty()) throw OutputError("The chart has no file name.");
    if (outputKind_ != 1 || extension().isEmpty())
        throw OutputError("The chart's picture type cannot be written.");
    const QString path = filePath();
    const QImage picture = render();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. The conditions
    // run in order, so if encoding fails commit is never reached and an existing picture stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        throw OutputError("The file " + path.toStdString() + " cannot be written.");
    return path.toStdString();
}

}  // namespace torq::report
