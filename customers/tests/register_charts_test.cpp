// The customer register charts: the counting by salesperson from the listed
// rows, the scale and colour rules, the charts' titles, sizes and series,
// and the three picture files.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "customers/register_charts.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

using namespace customers::testing;
namespace fs = std::filesystem;

constexpr int kYear = 2026;

class RegisterCharts : public ::testing::Test {
  protected:
    RegisterCharts() {
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AB")}, {"sp202", text("ANNE BAKER")}});
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("CD")}, {"sp202", text("CARL DUNN")}});
        settings.dealerName = "MAPLE RIDGE MOTORS";
        settings.period = "{Last Month}";
        for (int i = 0; i < 21; ++i) settings.colours.push_back(colour(i));
        settings.folder = folder.path().string();
        settings.year = kYear;
    }

    static std::string colour(int i) {
        return QColor::fromHsv(i * 17, 200, 200).name().toStdString();
    }

    // A listed row of salesperson `code` whose record has delivery `delivered`.
    LookupRow row(const std::string& code, Date delivered = Date()) {
        const long long recno = company.customer("S-" + std::to_string(++serial_), "",
                                                 {{"cu160", Value::date(delivered)}});
        LookupRow r;
        r.salesperson = utf8::padRight(code, 5);
        r.srecno = utf8::padLeft(std::to_string(recno), 10);
        return r;
    }

    struct Counted {
        std::string code;
        std::string name;
        std::vector<long long> counts;
        friend bool operator==(const Counted&, const Counted&) = default;
    };
    std::vector<Counted> table(db::Session& s, ChartKind kind) {
        std::vector<Counted> out;
        db::Cursor& t = s.cursor(kReportTable);
        for (t.goTop(); !t.eof(); t.skip()) {
            Counted c{t.text("tmp100"), kind == ChartKind::Line ? "" : t.text("tmp100x"), {}};
            if (kind == ChartKind::Line)
                for (const char* m : {"tmp101", "tmp102", "tmp103", "tmp104", "tmp105", "tmp106",
                                      "tmp107", "tmp108", "tmp109", "tmp110", "tmp111", "tmp112"})
                    c.counts.push_back(t.integer(m));
            else
                c.counts.push_back(t.integer("tmp101"));
            out.push_back(c);
        }
        return out;
    }

    CustomerCompany company;
    report::testing::TempFolder folder;
    ChartSettings settings;
    int serial_ = 0;
};

TEST_F(RegisterCharts, TheLineChartCountsOnlyThisYearsDeliveriesByMonth) {
    const std::vector<LookupRow> rows = {row("OLD", Date::fromYmd(kYear - 1, 3, 5)),
                                         row("CD", Date::fromYmd(kYear, 3, 1)),
                                         row("AB", Date::fromYmd(kYear, 12, 31)),
                                         row("CD", Date::fromYmd(kYear, 3, 31)),
                                         row("NONE"),
                                         row("AB", Date::fromYmd(kYear, 1, 1)),
                                         row("", Date::fromYmd(kYear + 1, 1, 1))};
    auto s = company.newSession();
    EXPECT_EQ(2, buildReportTable(*s, kCompany, rows, ChartKind::Line, kYear));
    std::vector<long long> march(12, 0), ab(12, 0);
    march[2] = 2;
    ab[0] = 1;
    ab[11] = 1;
    EXPECT_EQ((std::vector<Counted>{{"CD", "", march}, {"AB", "", ab}}),
              table(*s, ChartKind::Line));
}

TEST_F(RegisterCharts, TheBarAndPieChartsCountEveryListedRowByCode) {
    const std::vector<LookupRow> rows = {row("CD"), row(""),   row("AB"), row("ZZ"),
                                         row("CD"), row("  "), row("CD")};
    auto s = company.newSession();
    for (ChartKind kind : {ChartKind::Bar, ChartKind::Pie}) {
        EXPECT_EQ(4, buildReportTable(*s, kCompany, rows, kind, kYear));
        EXPECT_EQ((std::vector<Counted>{{"CD", "CARL DUNN", {3}},
                                        {"", "", {2}},
                                        {"AB", "ANNE BAKER", {1}},
                                        {"ZZ", "", {1}}}),
                  table(*s, kind));
    }
    // a list sorted otherwise changes the order, not the counts
    std::vector<LookupRow> reversed(rows.rbegin(), rows.rend());
    buildReportTable(*s, kCompany, reversed, ChartKind::Bar, kYear);
    EXPECT_EQ(
        (std::vector<Counted>{
            {"CD", "CARL DUNN", {3}}, {"", "", {2}}, {"ZZ", "", {1}}, {"AB", "ANNE BAKER", {1}}}),
        table(*s, ChartKind::Bar));
}

TEST_F(RegisterCharts, TheScaleMaximumAndTheColourTurns) {
    const std::pair<long long, long long> scales[] = {{0, 0},   {1, 1},   {9, 9},
                                                      {10, 11}, {25, 27}, {100, 110}};
    for (const auto& [highest, maximum] : scales)
        EXPECT_EQ(maximum, chartScaleMaximum(highest)) << highest;
    const std::pair<long long, int> colours[] = {{1, 1},  {2, 2},  {20, 20},
                                                 {21, 1}, {22, 2}, {41, 1}};
    for (const auto& [row, number] : colours) EXPECT_EQ(number, chartColourNumber(row)) << row;
}

TEST_F(RegisterCharts, TheChartsTitlesSizesAndSeries) {
    std::vector<LookupRow> rows;
    for (int i = 0; i < 21; ++i)
        rows.push_back(row("S" + std::to_string(i), Date::fromYmd(kYear, 1 + i % 12, 1)));
    rows.push_back(row("S0", Date::fromYmd(kYear, 1, 2)));
    auto s = company.newSession();
    const QString title = "MAPLE RIDGE MOTORS\nCustomer Register   {Last Month}";

    buildReportTable(*s, kCompany, rows, ChartKind::Line, kYear);
    const auto line = lineChart(*s, settings);
    ASSERT_TRUE(line);
    EXPECT_EQ(title, line->title);
    EXPECT_EQ(1000, line->width);
    EXPECT_EQ(600, line->height);
    EXPECT_EQ(QColor(QString::fromStdString(colour(0))), line->panelFill.end);
    EXPECT_EQ(QString::number(kYear), line->xAxis.title);
    EXPECT_EQ(QStringList({"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                           "NOV", "DEC"}),
              line->xAxis.textLabels);
    ASSERT_EQ(21u, line->curves().size());
    EXPECT_EQ(QColor(QString::fromStdString(colour(1))), line->curves()[0].colour);
    EXPECT_EQ(line->curves()[0].colour, line->curves()[20].colour);
    EXPECT_EQ(QColor(QString::fromStdString(colour(20))), line->curves()[19].colour);
    EXPECT_EQ((std::vector<double>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), line->curves()[0].values);
    EXPECT_EQ(QColor(Qt::white), line->curves()[0].symbolFill);

    buildReportTable(*s, kCompany, rows, ChartKind::Bar, kYear);
    const auto bar = barChart(*s, settings);
    ASSERT_TRUE(bar);
    EXPECT_EQ(title, bar->title);
    ASSERT_EQ(1u, bar->bars().size());
    EXPECT_EQ("Last Month", bar->bars()[0].name);
    EXPECT_EQ(QColor(255, 0, 0), bar->bars()[0].colour);
    EXPECT_EQ(2.0, *bar->yAxis.maximum);  // a highest count of 2
    EXPECT_EQ(21, bar->xAxis.textLabels.size());
    EXPECT_EQ(90, bar->xAxis.labelAngle);

    buildReportTable(*s, kCompany, rows, ChartKind::Pie, kYear);
    const report::ChartFile pie = pieChart(*s, settings);
    EXPECT_EQ(900, pie.width);
    EXPECT_EQ(600, pie.height);
    EXPECT_EQ(2, pie.legendPosition);
    ASSERT_EQ(21u, pie.slices().size());
    EXPECT_EQ(pie.slices()[0].second, pie.slices()[20].second);
    EXPECT_EQ(QColor(Qt::white), pie.slices()[0].first);
    EXPECT_EQ(2.0, pie.slices()[0].value);
}

TEST_F(RegisterCharts, TheThreePicturesAreWrittenUnderTheirFixedNames) {
    const std::vector<LookupRow> rows = {row("AB", Date::fromYmd(kYear, 3, 3)), row("CD"),
                                         row("AB")};
    auto s = company.newSession();
    const struct {
        ChartKind kind;
        const char* file;
        int width;
    } charts[] = {{ChartKind::Line, "ComboChart.png", 1000},
                  {ChartKind::Bar, "BarChartWithTextLabels.png", 1000},
                  {ChartKind::Pie, "PieChart.png", 900}};
    for (const auto& c : charts) {
        const std::string written = drawRegisterChart(*s, kCompany, rows, c.kind, settings);
        EXPECT_EQ((folder.path() / c.file).string(), written);
        const QImage picture(QString::fromStdString(written));
        ASSERT_FALSE(picture.isNull()) << c.file;
        EXPECT_EQ(QSize(c.width, 600), picture.size()) << c.file;
        EXPECT_FALSE(s->isOpen(kReportTable));
    }
}

TEST_F(RegisterCharts, AnEmptyListWritesOnlyThePieChart) {
    auto s = company.newSession();
    for (ChartKind kind : {ChartKind::Line, ChartKind::Bar, ChartKind::Pie})
        drawRegisterChart(*s, kCompany, {}, kind, settings);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"PieChart.png"}, files);
    EXPECT_EQ(QSize(900, 600),
              QImage(QString::fromStdString(settings.folder + "/PieChart.png")).size());
}

TEST_F(RegisterCharts, AFolderThatCannotBeWrittenGivesTheWritersError) {
    settings.folder = (folder.path() / "missing").string();
    auto s = company.newSession();
    EXPECT_THROW(drawRegisterChart(*s, kCompany, {}, ChartKind::Pie, settings),
                 report::OutputError);
}

}  // namespace
}  // namespace torq::customers
