// Benchmark of scrolling a grid over 500,000 parts (or the row count given as
// the first argument), laid out as the parts file with its part-number key:
// the median time of opening the grid on its first screenful, of one Page
// Down deep in the list (the middle reached first), and of Ctrl+End to the
// last rows, each with the repaint it causes; on SQLite and, when
// TORQ_TEST_PG names a server, on it as "pg_" figures. Prints "key: value"
// lines. Target for scroll_page_ms: 20.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

using namespace torq;
namespace fs = std::filesystem;

namespace {

int kRows = 500000;
constexpr int kPages = 21;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool report(const char* p, const char* backend) {
    {
        using F = db::FieldDecl;
        auto catalogue = std::make_shared<db::Catalogue>();
        catalogue->declare(db::DatabaseKind::Company,
                           db::TableDecl("ls001",
                                         {F::character("pt100", 5), F::character("pt101", 20, "Part"),
                                          F::character("pt102", 30, "Description"),
                                          F::character("pt104", 4, "Make"),
                                          F::character("pt105", 4, "Class"),
                                          F::numeric("pt111", 8, 0, "On hand")},
                                         {{"LS001A", "pt100+pt101"}}));
        testing::BenchInstallation bench("torq-bench-list-scroll", backend, catalogue, "COMPANY");
        db::Location& location = bench.location;
        const char* const words[] = {"BRAKE", "FILTER", "GASKET", "PUMP", "SENSOR", "BELT"};
        {
            db::Session seed(location);
            db::Cursor& rows = seed.use("ls001");
            for (int start = 0; start < kRows; start += 50000) {
                db::Session::Transaction unit(seed);
                for (int i = start; i < start + 50000 && i < kRows; ++i) {
                    // Appended out of key order.
                    const long long n = i * 7919LL % kRows;
                    rows.append({{"pt100", Value::character(kCompany)},
                                 {"pt101", Value::character("P" + digits(n, 6))},
                                 {"pt102", Value::character(std::string(words[n % 6]) +
                                                            " ASSEMBLY " + digits(n % 9973, 4))},
                                 {"pt104", Value::character("M" + digits(n % 20, 2))},
                                 {"pt105", Value::character("C" + digits(n % 7, 2))},
                                 {"pt111", Value::numeric(Decimal::fromInt(n % 50))}});
                }
                unit.commit();
            }
        }
        db::Session session(location);
        db::Cursor& rows = session.use("ls001");
        rows.setOrder("LS001A");
        rows.goTop();
        QWidget window;
        window.resize(700, 420);
        auto* grid = new framework::ui::cgrid(&window);
        grid->resize(700, 420);
        grid->setreadonly(true);
        window.show();
        QCoreApplication::processEvents();
        const double open = testing::medianMs(5, [&](int) {
            grid->setRecordSource(nullptr);
            rows.goTop();
            grid->setRecordSource(&rows);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            grid->viewport()->repaint();
        });
        // Deep in the list: the middle, reached once before the timing.
        grid->setCurrentIndex(grid->model()->index(kRows / 2, 0));
        grid->viewport()->repaint();
        const double page = testing::medianMs(kPages, [&](int) {
            QTest::keyClick(grid, Qt::Key_PageDown);
            grid->viewport()->repaint();
        });
        const int deepRow = grid->currentIndex().row();
        const double end = testing::medianMs(5, [&](int i) {
            if (i % 2)
                QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            else
                QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            grid->viewport()->repaint();
        });
        std::printf("%slist_scroll_rows: %d\n", p, kRows);
        std::printf("%slist_scroll_deep_row: %d\n", p, deepRow);
        std::printf("%slist_open_ms: %.2f\n", p, open);
        std::printf("%sscroll_page_ms: %.2f\n", p, page);
        std::printf("%slist_end_ms: %.2f\n", p, end);
        std::fflush(stdout);
        grid->setRecordSource(nullptr);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    if (argc > 1) {
        const int rows = std::atoi(argv[1]);
        if (rows < 1) {
            std::fprintf(stderr, "usage: %s [rows]\n", argv[0]);
            return 2;
        }
        kRows = rows;
    }
    return torq::testing::reportOnEachBackend(report);
}
