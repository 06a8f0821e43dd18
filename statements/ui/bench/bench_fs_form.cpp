// Benchmark of the KIA statistics form on a table holding the records of
// 500 other companies: its first opening for a new company, which makes the
// company's 24 records, and a later opening, each timed from the call that
// creates the form to its first paint. Prints, in milliseconds,
//   statistics_form_open_ms     the first opening (target 100)
//   statistics_form_reopen_ms   the median of later openings
// on SQLite, then with TORQ_TEST_PG naming a server the same prefixed "pg_".
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "framework/app_globals.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"
#include "statements/statement_tables.h"
#include "statements/ui/statistics_form.h"

using namespace torq;

namespace {

const int kOtherCompanies = torq::testing::benchSize(500, 5);
const int kReopenings = torq::testing::benchSize(20, 3);
constexpr const char* kCompany = "00001";

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    session.use("de001").append({{"de100", Value::character(kCompany)},
                                 {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                 {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
    session.use("de_setup").appendBlank();
    db::Cursor& fs000 = session.use("fs000");
    for (int c = 0; c < kOtherCompanies; ++c)
        for (const char* year : {"TY", "LY"})
            for (int p = 1; p <= 12; ++p)
                fs000.append({{"fs100", Value::character("C" + std::to_string(1000 + c))},
                              {"fs101", Value::character(year)},
                              {"fs102", Value::numeric(Decimal::fromInt(p))},
                              {"fs250", Value::numeric(Decimal::fromInt(c + p))}});
    unit.commit();
}

// Opens the form for period 5 of this year, paints it and closes it; the
// milliseconds to the first paint.
double openOnce(const framework::ui::FormContext& context) {
    QElapsedTimer timer;
    timer.start();
    QVariant argument = QVariantList{5, 0};
    framework::ui::cbaseform* form =
        framework::ui::startForm(context, statements::ui::kKiaStatisticsForm, &argument);
    if (!form) return -1;
    form->show();
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    framework::ui::dropForm(form);
    QCoreApplication::processEvents();
    return ms;
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-fs-form", backend, catalogue);
    fill(bench.session);
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = kCompany;
    framework::ui::FormRegistry forms;
    statements::ui::registerStatisticsForms(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.location = &bench.location;
    context.forms = &forms;
    const double first = openOnce(context);
    if (first < 0) {
        std::fprintf(stderr, "the form did not open\n");
        return false;
    }
    const double again = torq::testing::medianMs(kReopenings, [&](int) { openOnce(context); });
    std::printf("%sstatistics_form_open_ms: %.1f\n", prefix, first);
    std::printf("%sstatistics_form_reopen_ms: %.1f\n", prefix, again);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
