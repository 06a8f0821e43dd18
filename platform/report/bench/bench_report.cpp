// Renders a 100,000-row columnar listing to PDF and prints the rows per
// second, with the page count and file size: report_* for the program's own
// writer, painter_report_* for the painter's PDF output.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "platform/report/pdf_file.h"
#include "platform/report/report_data.h"

using namespace torq;
using namespace torq::report;

namespace {

// Passes the calls through to another sink in the same order and counts the pages on the way, so
// both writers are counted alike. It keeps only a reference: the sink must outlive the last
// forwarded call.
class PageCounter : public PageSink {
  public:
    explicit PageCounter(PageSink& next) : next_(next) {}
    void begin(const Document& d) override { next_.begin(d); }
    void page(Page&& p, const Document& d) override {
        ++pages;
        next_.page(std::move(p), d);
    }
    void end(const Document& d) override { next_.end(d); }
    int pages = 0;

  private:
    PageSink& next_;
};

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while QGuiApplication is constructed, so it has to be set before
    // that. A value already given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = 100000;

    MemoryTable header{
        "header1",
        {{"rpt100", Type::Character, 60, 0},
         {"rpt101", Type::Character, 45, 0},
         {"rpt102", Type::Character, 100, 0},
         {"rpt103", Type::Character, 60, 0}},
        {{Value::character("G/L ACCOUNT MASTER LISTING"), Value::character("MAPLE RIDGE MOTORS"),
          Value::character("12 KING STREET EAST, HAMILTON ON"), Value::character("ALL ACCOUNTS")}}};
    MemoryTable detail{"detail1",
                       {{"gl101", Type::Character, 8, 0},
                        {"gl102", Type::Character, 50, 0},
                        {"gl103", Type::Character, 30, 0},
                        {"gl104", Type::Date, 8, 0},
                        {"amount", Type::Numeric, 13, 2}},
                       {}};
    detail.rows.reserve(rows);
    const char* types[] = {"CURRENT ASSETS", "CURRENT LIABILITIES", "INCOME", "EXPENSE"};
    // The values depend only on i, so both writers and repeated runs get the same rows. Days stay
    // within 1 to 28, valid in every month: i = 30 gives month 7, day 3. The unscaled amounts run
    // from -5,000,000 to 14,999,999, so the column holds negative values as well.
    for (int i = 0; i < rows; ++i)
        detail.rows.push_back(
            {Value::character(std::to_string(10000000 + i)),
             Value::character("ACCOUNT DESCRIPTION " + std::to_string(i)),
             Value::character(types[i % 4]),
             Value::date(Date::fromYmd(2024, 1 + i % 12, 1 + i % 28)),
             Value::numeric(Decimal::fromScaled((i * 7919LL) % 20000000 - 5000000, 2))});
    MemoryData data({header, detail}, "detail1");

    Layout layout;
    layout.name = "bench";
    layout.kind = LayoutKind::Columnar;
    layout.font = FontSpec{"Courier New", 8};
    // Each column is bound by table and field name, so these must match the tables built above.
    layout.columns = {{"detail1.gl101", "G/L Code", 8, "", std::nullopt, 0},
                      {"detail1.gl102", "Description", 36, "", std::nullopt, 0},
                      {"detail1.gl103", "Type", 20, "", std::nullopt, 0},
                      {"detail1.gl104", "Opened", 8, "", std::nullopt, 0},
                      {"detail1.amount", "Balance", 15, "999,999,999.99", Calc::Sum, 0}};

    // The program's own writer, then the painter's PDF output it falls back to.
    const std::string path =
        (std::filesystem::temp_directory_path() / "torq_bench_report.pdf").string();
    for (const char* prefix : {"report_", "painter_report_"}) {
        std::unique_ptr<PageSink> pdf;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        if (prefix == std::string("report_"))
            pdf = std::make_unique<PdfFileSink>(path);
        else
            pdf = std::make_unique<PdfWriterSink>(path);
        PageCounter counter(*pdf);
        // The clock starts after the sink is constructed, so opening it is not timed.
        const auto start = std::chrono::steady_clock::now();
        render(layout, data, counter);
        // Destroying the sink before the clock is read puts its closing work into the measured
        // time and comes before the file size is taken. The counter still refers to the destroyed
        // sink, so from here on only its pages field may be used.
        pdf.reset();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%srows: %d\n", prefix, rows);
        std::printf("%spages: %d\n", prefix, counter.pages);
        std::printf("%sseconds: %.3f\n", prefix, seconds);
        std::printf("%spdf_bytes: %lld\n", prefix,
                    static_cast<long long>(std::filesystem::file_size(path)));
        // For example, 100,000 rows in 2 seconds print as 50000.
        std::printf("%srows_per_s: %.0f\n", prefix, rows / seconds);
        // Both passes write to the same path; removing the file keeps the second from measuring
        // the first one's output.
        std::filesystem::remove(path);
    }
    return 0;
}
