// The customer register charts: counting the listed rows and setting the
// three charts up.
#include "customers/register_charts.h"

#include <QColor>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

constexpr const char* kCustomers = "chart_cu001";
constexpr const char* kSalespeople = "chart_sp002";
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

using utf8::trimmed;

std::string monthField(int month) {
    return "tmp1" + std::string(month < 10 ? "0" : "") + std::to_string(month);
}

db::TableDecl tableLayout(ChartKind kind) {
    std::vector<F> fields = {F::character("tmp100", 5)};
    if (kind == ChartKind::Line) {
        for (int m = 1; m <= 12; ++m) fields.push_back(F::numeric(monthField(m), 10, 0));
    } else {
        fields.push_back(F::character("tmp100x", 45));
        fields.push_back(F::numeric("tmp101", 10, 0));
    }
    return db::TableDecl{kReportTable, fields};
}

// Closes an alias on every way out.
struct CloseOnExit {
    db::Session& session;
    const char* alias;
    ~CloseOnExit() {
        if (session.isOpen(alias)) session.close(alias);
    }
};

QColor colourSetting(const ChartSettings& settings, int number) {
    if (number < 0 || size_t(number) >= settings.colours.size()) return Qt::gray;
    const QColor colour =
        QColor::fromString(QString::fromStdString(settings.colours[size_t(number)]));
    return colour.isValid() ? colour : QColor(Qt::gray);
}

QString titleOf(const ChartSettings& settings) {
    return QString::fromStdString(settings.dealerName) + QChar(10) + "Customer Register" + "   " +
           QString::fromStdString(settings.period);
}

// The panel every chart shares: title, size, the panel's fills.
void setUpPanel(report::ChartFile& chart, const ChartSettings& settings, const char* name,
                int width) {
    chart.setFileName(name);
    chart.setFolder(QString::fromStdString(settings.folder));
    chart.setOutputKind(1);
    chart.setPictureType(5);
    chart.title = titleOf(settings);
    chart.width = width;
    chart.height = 600;
}

}  // namespace

long long buildReportTable(db::Session& session, const std::string& company,
                           const std::vector<LookupRow>& rows, ChartKind kind, int year) {
    const std::string code = utf8::padRight(trimmed(company), 5);
    if (session.isOpen(kReportTable)) session.close(kReportTable);
    db::Cursor& table = session.createCursor(kReportTable, tableLayout(kind));
    db::Cursor& cu001 = session.use("cu001", kCustomers);
    CloseOnExit closeCustomers{session, kCustomers};
    db::Cursor& sp002 = session.use("sp002", kSalespeople);
    CloseOnExit closeSalespeople{session, kSalespeople};
    sp002.setOrder("SP002A");
    std::vector<std::string> codes;  // report_table's codes, trimmed, by row
    for (const LookupRow& row : rows) {
        const std::string salesperson = trimmed(row.salesperson);
        // 1. and 2. the record's delivery in the year
        int month = 0;
        if (kind == ChartKind::Line) {
            long long recno = 0;
            try {
                recno = std::stoll(trimmed(row.srecno));
            } catch (const std::exception&) {
                recno = 0;
            }
            if (recno < 1 || recno > cu001.recordCount()) continue;
            cu001.go(recno);
            const Date delivered = cu001.date("cu160");
            if (delivered.isEmpty() || delivered.year() != year) continue;
            month = delivered.month();
        }
        // 3. and 4. the code's row
        long long at = 0;
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == salesperson) at = static_cast<long long>(i) + 1;
        if (at == 0) {
            db::FieldValues values = {{"tmp100", Value::character(salesperson)}};
            if (kind != ChartKind::Line) {
                std::string name;
                if (!salesperson.empty() && sp002.seek(code + utf8::padRight(salesperson, 5)) &&
                    trimmed(sp002.text("sp201")) == salesperson && !sp002.isDeleted())
                    name = sp002.text("sp202");
                values.push_back({"tmp100x", Value::character(name)});
            }
            table.append(values);
            codes.push_back(salesperson);
            at = static_cast<long long>(codes.size());
        }
        // 5. the count
        table.go(at);
        const std::string field = kind == ChartKind::Line ? monthField(month) : "tmp101";
        table.replace(field, table.decimal(field) + Decimal::fromInt(1));
    }
    table.goTop();
    return static_cast<long long>(codes.size());
}

long long chartScaleMaximum(long long highest) {
    return highest * 110 / 100;
}

int chartColourNumber(long long row) {
    return static_cast<int>((row - 1) % 20) + 1;
}

std::optional<report::ChartFile> lineChart(db::Session& session, const ChartSettings& settings) {
    db::Cursor& table = session.cursor(kReportTable);
    if (table.recordCount() == 0) return std::nullopt;
    report::ChartFile chart;
    setUpPanel(chart, settings, "ComboChart", 1000);
    chart.fontFamily = "Arial Black";
    chart.panelFill = {Qt::white, QColor(208, 224, 244), 2};
    chart.panelFill = {Qt::white, colourSetting(settings, 0), 2};
    chart.plotFill = {Qt::white, QColor(255, 255, 190), 2};
    chart.plotFill = {Qt::white, Qt::white, 2};
    chart.xAxis.title = QString::number(settings.year).rightJustified(4, '0');
    chart.xAxis.grid = true;
    chart.xAxis.minorGrid = true;
    for (const char* month : kMonths) chart.xAxis.textLabels << month;
    chart.xAxis.labelAngle = 35;
    chart.xAxis.labelSize = 6;
    chart.yAxis.title = "No.Customers";
    chart.yAxis.grid = true;
    chart.yAxis.minorGrid = true;
    long long row = 0;
    for (table.goTop(); !table.eof(); table.skip()) {
        ++row;
        std::vector<double> counts;
        for (int m = 1; m <= 12; ++m) counts.push_back(double(table.integer(monthField(m))));
        report::ChartCurve& curve =
            chart.addCurve(QString::fromStdString(table.text("tmp100")), {kMonths[0]}, counts,
                           colourSetting(settings, chartColourNumber(row)), 0);
        curve.symbolFill = Qt::white;
    }
    report::ChartBox& box = chart.addBox(0, 100, 800, 30);
    box.fill = {Qt::white, QColor(179, 255, 179), 2};
    box.stacking = 2;
    report::ChartText& text = chart.addText("   ", 25, 25);
    text.fontFill = false;
    text.border = false;
    text.size = 10;
    return chart;
}

std::optional<report::ChartFile> barChart(db::Session& session, const ChartSettings& settings) {
    db::Cursor& table = session.cursor(kReportTable);
    if (table.recordCount() == 0) return std::nullopt;
    long long highest = 0;
    QStringList codes;
    std::vector<double> counts;
    for (table.goTop(); !table.eof(); table.skip()) {
        const long long count = table.integer("tmp101");
        highest = std::max(highest, count);
        codes << QString::fromStdString(table.text("tmp100"));
        counts.push_back(double(count));
    }
    report::ChartFile chart;
    setUpPanel(chart, settings, "BarChartWithTextLabels", 1000);
    chart.fontFamily = "Arial Black";
    chart.panelFill = {Qt::white, QColor(208, 224, 244), 2};
    chart.panelFill = {Qt::white, colourSetting(settings, 0), 2};
    chart.plotFill = {Qt::white, QColor(249, 253, 200), 2};
    chart.plotFill = {Qt::white, Qt::white, 2};
    chart.xAxis.textLabels = codes;
    chart.xAxis.labelAngle = 90;
    chart.xAxis.labelSize = 6;
    chart.xAxis.ticsBetweenLabels = false;
    chart.xAxis.title = "";
    chart.yAxis.title = "No.Customers";
    chart.yAxis.maximum = double(chartScaleMaximum(highest));
    chart.yAxis.grid = true;
    chart.barType = 2;
    QString series = QString::fromStdString(settings.period);
    series.remove('{').remove('}');
    chart.addBarSeries(series, {codes.first()}, counts, QColor(255, 0, 0));
    return chart;
}

report::ChartFile pieChart(db::Session& session, const ChartSettings& settings) {
    db::Cursor& table = session.cursor(kReportTable);
    report::ChartFile chart;
    setUpPanel(chart, settings, "PieChart", 900);
    chart.plotFill = {Qt::white, colourSetting(settings, 0), 2};
    chart.legendPosition = 2;
    long long row = 0;
    for (table.goTop(); !table.eof(); table.skip()) {
        ++row;
        report::ChartPieSlice& slice =
            chart.addPieSlice(double(table.integer("tmp101")), Qt::white,
                              colourSetting(settings, chartColourNumber(row)), 2, 0,
                              QString::fromStdString(trimmed(table.text("tmp100x"))));
        slice.labelKind = 3;
        slice.decimals = 0;
    }
    return chart;
}

std::string drawRegisterChart(db::Session& session, const std::string& company,
                              const std::vector<LookupRow>& rows, ChartKind kind,
                              const ChartSettings& settings) {
    CloseOnExit closeTable{session, kReportTable};
    buildReportTable(session, company, rows, kind, settings.year);
    std::optional<report::ChartFile> chart;
    if (kind == ChartKind::Line) chart = lineChart(session, settings);
    if (kind == ChartKind::Bar) chart = barChart(session, settings);
    if (kind == ChartKind::Pie) chart = pieChart(session, settings);
    if (!chart) return {};
    return chart->save();
}

}  // namespace torq::customers
