// The chart component: a chart-file object that collects a panel with its
// title and gradient fills, a plot area with two axes (titles, grids, text
// labels along x), line curves with filled symbols, bar series, pie slices
// with labels and a legend, and free box and text items, and draws them
// with the toolkit's painter into a picture file. No outside chart library.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace torq::report {

// A fill from `start` to `end`; mode 2 runs top to bottom, any other mode
// left to right.
struct GradientFill {
    QColor start = Qt::white;
    QColor end = Qt::white;
    int mode = 2;
};

struct ChartAxis {
    QString title;
    bool grid = false;
    bool minorGrid = false;         // a finer grid between the major lines
    double labelAngle = 0;          // degrees, counter-clockwise
    int labelSize = 8;              // points
    QStringList textLabels;         // x axis: one label per category
    bool ticsBetweenLabels = true;  // x axis: tic marks between the labels
    std::optional<double> maximum;  // y axis: the scale's top; none: from the values
};

struct ChartCurve {
    QString name;
    QStringList xValues;  // the categories the values start at (the first label)
    std::vector<double> values;
    QColor colour;
    int style = 0;
    QColor symbolFill = Qt::transparent;  // the point symbols' solid fill
};

struct ChartBarSeries {
    QString name;
    QStringList labels;
    std::vector<double> values;
    QColor colour;
};

struct ChartPieSlice {
    double value = 0;
    QColor first;  // the slice's gradient runs from `first` to `second`
    QColor second;
    int fillMode = 2;
    int explode = 0;  // pixels the slice stands out from the centre
    QString label;
    int labelKind = 3;  // 1 the value, 2 the percentage, 3 the label and the value
    int decimals = 0;   // of the shown value
};

struct ChartBox {
    int left = 0, top = 0, width = 0, height = 0;
    GradientFill fill;
    int stacking = 0;  // boxes are drawn in rising order, over the chart from 1 on
};

struct ChartText {
    QString text;
    int left = 0, top = 0;
    bool fontFill = true;  // an opaque background behind the text
    bool border = true;
    int size = 10;
};

// One chart, set up field by field, then saved. Picture type 5 is PNG (the
// only type this build writes); output kind 1 is a file.
class ChartFile {
  public:
    // The file: `folder` joined with `name` and the picture type's extension.
    void setFileName(const QString& name) { name_ = name; }
    void setFolder(const QString& folder) { folder_ = folder; }
    void setOutputKind(int kind) { outputKind_ = kind; }
    void setPictureType(int type) { pictureType_ = type; }
    // The extension of the picture type, with its dot (".png").
    QString extension() const;
    QString filePath() const;

    // Panel. A fill given twice replaces the first.
    QString title;
    int width = 640;
    int height = 480;
    QString fontFamily;  // its kind picks the print family (print_fonts.h)
    GradientFill panelFill;
    GradientFill plotFill;
    int legendPosition = 0;  // 0 none, 1 below the plot, 2 right of it, 3 above
    int barType = 1;         // 1 clustered, 2 side by side with a gap per category

    ChartAxis xAxis;
    ChartAxis yAxis;

    ChartCurve& addCurve(const QString& name, const QStringList& xValues,
                         const std::vector<double>& values, const QColor& colour, int style);
    ChartBarSeries& addBarSeries(const QString& name, const QStringList& labels,
                                 const std::vector<double>& values, const QColor& colour);
    ChartPieSlice& addPieSlice(double value, const QColor& first, const QColor& second,
                               int fillMode, int explode, const QString& label);
    ChartBox& addBox(int left, int top, int width, int height);
    ChartText& addText(const QString& text, int left, int top);

    const std::vector<ChartCurve>& curves() const { return curves_; }
    const std::vector<ChartBarSeries>& bars() const { return bars_; }
    const std::vector<ChartPieSlice>& slices() const { return slices_; }

    // The top of the value scale: the y axis's maximum, else the highest
    // value (of curves and bars) rounded up to a step of the grid; 1 at least.
    double scaleMaximum() const;

    // Draws the chart at its width and height.
    QImage render() const;
    // Draws and writes the picture; returns the file's path. Throws
    // OutputError when the folder or name is empty, the picture type is
    // not one this build writes, or the file cannot be written.
    std::string save() const;

  private:
    QString name_;
    QString folder_;
    int outputKind_ = 1;
    int pictureType_ = 5;
    std::vector<ChartCurve> curves_;
    std::vector<ChartBarSeries> bars_;
    std::vector<ChartPieSlice> slices_;
    std::vector<ChartBox> boxes_;
    std::vector<ChartText> texts_;
};

}  // namespace torq::report
