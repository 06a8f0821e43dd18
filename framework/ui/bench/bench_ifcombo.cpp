// Benchmark of the incremental combo box over a 1,000,000-row indexed
// table: the time of each typed key (search through the tag, the row's
// text shown and the rest selected), as the median and the largest over
// several typed names. A first argument sets a smaller table. Prints "key: value" lines, on SQLite
// and, when TORQ_TEST_PG names a server, on it as "pg_" figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ui/cifcombobox.h"
#include "framework/ui/testing/scripted_messages.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

using namespace torq;
namespace fs = std::filesystem;

namespace {

// The table's rows; a first argument may name fewer for a quick run.
int tableRows = 1000000;

std::string name(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "N%07lld", (static_cast<long long>(n) * 7919) % tableRows);
    return text;
}

bool report(const char* p, const char* backend) {
    {
        using F = db::FieldDecl;
        auto catalogue = std::make_shared<db::Catalogue>();
        catalogue->declare(
            db::DatabaseKind::Company,
            {"ic001", {F::character("ic101", 8), F::character("ic102", 20)}, {{"ic102", "ic102"}}});
        testing::BenchInstallation bench("torq-bench-ifcombo", backend, catalogue, "COMPANY");
        db::Location& location = bench.location;
        {
            db::Session seed(location);
            db::Session::Transaction unit(seed);
            db::Cursor& rows = seed.use("ic001");
            for (int i = 0; i < tableRows; ++i)
                rows.append({{"ic101", Value::character(std::to_string(i))},
                             {"ic102", Value::character(name(i))}});
            unit.commit();
        }
        framework::testing::ScriptedMessages messages;
        db::Session session(location);
        QWidget page;
        auto* combo = new framework::ui::cifcombobox(&page);
        combo->rowSource = "SELECT ic102, ic101 FROM ic001";
        if (!combo->init(&session)) return false;
        page.show();
        QApplication::setActiveWindow(&page);
        combo->setFocus();
        std::vector<double> keys;
        for (int typed = 0; typed < 20; ++typed) {
            const std::string text = name(typed * 4099 + 11);
            for (char ch : text) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(combo, ch);
                keys.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            for (size_t i = 0; i < text.size(); ++i) QTest::keyClick(combo, Qt::Key_Backspace);
        }
        std::sort(keys.begin(), keys.end());
        std::printf("%sifcombo_rows: %d\n", p, tableRows);
        std::printf("%sifcombo_key_ms: %.2f\n", p, keys[keys.size() / 2]);
        std::printf("%sifcombo_key_max_ms: %.2f\n", p, keys.back());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    if (argc > 1 && std::atoi(argv[1]) > 0) tableRows = std::atoi(argv[1]);
    return torq::testing::reportOnEachBackend(report);
}
