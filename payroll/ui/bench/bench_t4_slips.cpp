// Speed of a PDF file of federal T4 slips: 2,000 slips, each with its boxes
// decided, its row of the slip cursor made and its page of the plain-paper
// layout PY842x23 written (t4_pdf_s, the seconds of the whole run, as the
// ".PDF File" box of "Print Federal T4s" makes it). Target: 40 s. The run
// reads no table, so it is the same on every backend.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <unistd.h>

#include "payroll/t4_slip.h"
#include "payroll/ui/py840.h"
#include "platform/report/output.h"
#include "platform/testing/bench_backends.h"
#include "program_paths.h"

namespace {

using namespace torq;
using namespace torq::payroll;

const int kSlips = torq::testing::benchSize(2000, 40);

T4Slip slip(int n) {
    T4Slip s;
    s.t4.pya01 = "2024";
    s.t4.pya02 = std::to_string(100000 + n);
    s.t4.pya07 = Decimal::fromScaled(4000000 + 997 * n, 2);
    s.t4.pya13 = Decimal::fromScaled(150000, 2);
    s.t4.pya16 = Decimal::fromScaled(710025, 2);
    s.t4.pya17 = Decimal::fromScaled(305010, 2);
    s.t4.pya18 = Decimal::fromScaled(375445, 2);
    s.t4.pya20 = Decimal::fromScaled(104912, 2);
    s.t4.pya33 = Decimal::fromScaled(1200000, 2);
    s.employee.py101 = s.t4.pya02;
    s.employee.py102 = "FIRST" + std::to_string(n);
    s.employee.py104 = "LAST";
    s.employee.py105 = "12 MAIN STREET";
    s.employee.py107 = "TORONTO";
    s.employee.py108 = "ON ";
    s.employee.py109 = "M5V 2T6";
    s.employee.py112 = "123-456-789";
    s.employee.py137 = "Y";
    s.employee.py138 = "Y";
    s.employee.py167 = "ON ";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QGuiApplication application(argc, argv);  // the fonts the layout prints with
    const T4SlipYearMaxima maxima{Decimal::fromInt(63200), Decimal::fromInt(73200),
                                  Decimal::fromInt(94000)};
    const T4SlipCompany company{"123456789RP0001", false};
    std::vector<T4Slip> slips;
    for (int n = 0; n < kSlips; ++n) slips.push_back(slip(n));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench_t4_slips_" + std::to_string(::getpid()) + ".pdf");
    const auto start = std::chrono::steady_clock::now();
    std::vector<T4SlipRow> rows;
    for (const T4Slip& s : slips)
        rows.push_back(t4SlipRow(t4SlipBoxes(s.t4, s.employee, company, maxima), s.employee,
                                 "BENCH MOTORS", 0, T4RowKind::List));
    const report::Layout layout = t4SlipLayoutFor(nullptr, t4SlipLayout(T4Paper::Plain, "2024"), 0);
    const T4EmployerAddress address{"100 MAIN ST", "", "TORONTO", "ON", "M5V 1A1"};
    report::MemoryData data(
        {t4SlipTable(rows), topOfFormTable(0), employerTable(address)}, "rept");
    report::renderPdf(layout, data, file.string());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    const bool written = std::filesystem::file_size(file, ignored) > 0;
    std::filesystem::remove(file, ignored);
    if (!written) {
        std::fprintf(stderr, "the PDF was not written\n");
        return 1;
    }
    std::printf("t4_pdf_s: %.2f\n", seconds);
    return 0;
}
