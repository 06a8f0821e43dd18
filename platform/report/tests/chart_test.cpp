// The chart component: pictures at the chart's size with the series drawn
// in their colours, the scale's top, the file under its name and type, and
// the writer's error for a file that cannot be written.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/report/chart.h"
#include "platform/report/output.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using testing::TempFolder;

// How many pixels of `image` are (nearly) `colour`.
int pixelsOf(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                12)
                ++n;
        }
    return n;
}

TEST(Chart, CurvesBarsAndSlicesAreDrawnInTheirColours) {
    const QColor curve(20, 160, 40), bar(230, 10, 10), slice(30, 40, 200);
    ChartFile line;
    line.width = 500;
    line.height = 300;
    line.title = "Company\nCustomer Register";
    line.xAxis.textLabels = {"JAN", "FEB", "MAR"};
    line.xAxis.labelAngle = 35;
    line.yAxis.grid = true;
    line.addCurve("AB", {"JAN"}, {1, 4, 2}, curve, 0).symbolFill = Qt::white;
    const QImage drawn = line.render();
    EXPECT_EQ(QSize(500, 300), drawn.size());
    EXPECT_LT(100, pixelsOf(drawn, curve));

    ChartFile bars;
    bars.width = 400;
    bars.height = 300;
    bars.xAxis.textLabels = {"AB", "CD"};
    bars.yAxis.maximum = 11;
    bars.addBarSeries("Last Year", {"AB"}, {10, 3}, bar);
    EXPECT_LT(500, pixelsOf(bars.render(), bar));

    ChartFile pie;
    pie.width = 450;
    pie.height = 300;
    pie.legendPosition = 2;
    pie.addPieSlice(3, slice, slice, 2, 0, "ANNE BAKER");
    pie.addPieSlice(1, Qt::white, QColor(250, 200, 0), 2, 0, "");
    const QImage round = pie.render();
    EXPECT_LT(1000, pixelsOf(round, slice));
    // a chart without slices is the panel and the plot area alone
    ChartFile empty;
    empty.plotFill = {Qt::white, slice, 2};
    EXPECT_EQ(QSize(640, 480), empty.render().size());
}

TEST(Chart, TheScaleTopIsTheAxisMaximumOrTheValuesRoundedUp) {
    ChartFile c;
    EXPECT_EQ(1.0, c.scaleMaximum());
    c.addBarSeries("s", {}, {7, 23}, Qt::red);
    EXPECT_EQ(25.0, c.scaleMaximum());
    c.yAxis.maximum = 27;
    EXPECT_EQ(27.0, c.scaleMaximum());
}

TEST(Chart, SavesAPngUnderItsNameAndFailsWithTheWritersError) {
    TempFolder folder;
    ChartFile c;
    c.width = 320;
    c.height = 200;
    c.setFolder(QString::fromStdString(folder.path().string()));
    c.setFileName("PieChart");
    c.setOutputKind(1);
    c.setPictureType(5);
    EXPECT_EQ(folder.file("PieChart.png"), c.save());
    EXPECT_EQ(QSize(320, 200), QImage(QString::fromStdString(folder.file("PieChart.png"))).size());

    c.setFolder(QString::fromStdString((folder.path() / "missing").string()));
    EXPECT_THROW(c.save(), OutputError);
    c.setFolder(QString::fromStdString(folder.path().string()));
    c.setPictureType(3);
    EXPECT_THROW(c.save(), OutputError);
    c.setPictureType(5);
    c.setFileName("");
    EXPECT_THROW(c.save(), OutputError);
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()),
                               std::filesystem::directory_iterator()));
}

}  // namespace
}  // namespace torq::report
