// Benchmark of the grid's incremental search over 500,000 rows (or the row
// count given as the first argument): the median time of one typed key
// (three keys a word, each seeking the table's index near), on SQLite and,
// when TORQ_TEST_PG names a server, on it as "pg_" figures. Prints
// "key: value" lines.
#include <QApplication>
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
constexpr int kWords = 30;

// Four letters from a number, so that names spread over the alphabet.
std::string name(int n) {
    std::string text(4, 'a');
    for (int i = 3; i >= 0; --i, n /= 26) text[size_t(i)] = char('a' + n % 26);
    return text;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        catalogue->declare(db::DatabaseKind::Company,
                           db::TableDecl("gs001",
                                         {db::FieldDecl::character("gs101", 12, "Name"),
                                          db::FieldDecl::numeric("gs102", 8, 0, "Number")},
                                         {{"GS101", "UPPER(gs101)"}}));
        testing::BenchInstallation bench("torq-bench-grid-search", backend, catalogue, "COMPANY");
        db::Location& location = bench.location;
        {
            db::Session seed(location);
            db::Session::Transaction unit(seed);
            db::Cursor& rows = seed.use("gs001");
            for (int i = 0; i < kRows; ++i)
                rows.append({{"gs101", Value::character(name(int(i * 7919LL % kRows)) + "x")},
                             {"gs102", Value::numeric(Decimal::fromInt(i))}});
            unit.commit();
        }
        db::Session session(location);
        db::Cursor& rows = session.use("gs001");
        rows.setOrder("GS101");
        rows.goTop();
        QWidget window;
        window.resize(600, 400);
        auto* grid = new framework::ui::cgrid(&window);
        grid->resize(600, 400);
        double now = 1000;
        grid->clock = [&now] { return now; };
        grid->lshowsearchstring = false;
        grid->setreadonly(true);
        grid->setRecordSource(&rows);
        window.show();
        QCoreApplication::processEvents();
        int word = 0;
        const double perKey = testing::medianMs(3 * kWords, [&](int i) {
            if (i % 3 == 0) {
                now += 10;  // a pause: a new word
                ++word;
            } else {
                now += 1;
            }
            const std::string w = name(word * 331 % (26 * 26 * 26 * 26));
            const QString key = QString(QChar(w[size_t(i % 3)]));
            grid->search(key.toUpper()[0].unicode(), key);
        });
        std::printf("%sgrid_search_rows: %d\n", p, kRows);
        std::printf("%ssearch_ms_per_key: %.2f\n", p, perKey);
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
