// How long every screen of the program takes to open on a large company:
// the screens the every-screen test opens, in its order, each timed from the
// call that opens it to the first paint of its first list (of the form
// itself when it has none; of nothing when it shows none), then closed. An
// entry that starts a run at once (a list printed without a screen of its
// own) is timed to the moment its run progress takes the screen over: the
// run itself is bench_every_run's.
// Prints, in milliseconds of wall time,
//   open_ms:<screen>     each screen (the form class, or the menu entry's
//                        caption or the button's tool tip); a screen opened
//                        as a caller opens it, with an argument, as
//                        "<screen> (<opening>)"
//   slowest_open_ms      the slowest of them
//   screens_over_100     how many took more than 100 (target 0)
// on SQLite; then, with TORQ_TEST_PG naming a server, the same prefixed
// "pg_", with pg_screens_over_200 (target 0) for the server's target.
//
// The company is the large company of app/bench/kept_company.h, kept in
// bench_every_screen.data: --rows 2000 builds and runs in seconds.
// TORQ_BENCH_SCREENS, a regular expression, times only the screens whose
// printed name it finds (the others are still opened, as the walk needs).
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "app/bench/kept_company.h"
#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/main_window.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/testing/bench_backends.h"
#include "support/screen_walk.h"

namespace {

using namespace torq;
namespace ui = framework::ui;

// The form or dialog a widget belongs to, or null.
QWidget* screenOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<ui::cbaseform*>(w) || qobject_cast<QDialog*>(w)) return w;
    return nullptr;
}

// Times the screens: the first paint, after the call, of a list and of any
// form or dialog that was not open before it.
class PaintClock : public QObject {
  public:
    void begin() {
        before_.clear();
        for (QWidget* w : QApplication::allWidgets())
            if (screenOf(w) == w) before_.insert(w);
        painted_.clear();
        list_.reset();
        any_.reset();
        run_.reset();
        clock_.start();
    }
    bool painted(QObject* screen) const { return painted_.contains(screen); }
    double sinceBegin() const { return clock_.nsecsElapsed() / 1e6; }
    // The figure of the screen opened since begin(): the start of its run,
    // else its list, else its form, else `ended` (nothing painted).
    double figure(double ended) const {
        return run_ ? *run_ : list_ ? *list_ : any_ ? *any_ : ended;
    }
    bool startedRun() const { return run_.has_value(); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (!run_ && ui::RunProgressDialog::current()) run_ = sinceBegin();
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        QWidget* screen = screenOf(widget);
        if (!screen || before_.contains(screen)) return false;
        const double now = sinceBegin();
        painted_.insert(screen);
        if (!any_) any_ = now;
        auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        if (!list_ && view && view->viewport() == widget) list_ = now;
        return false;
    }

  private:
    QSet<QObject*> before_;
    QSet<QObject*> painted_;
    std::optional<double> list_;
    std::optional<double> any_;
    std::optional<double> run_;
    QElapsedTimer clock_;
};

// The every-screen test's walk, timed; prints the figures.
void walk(app::Startup& startup, const char* prefix, double target) {
    const ui::FormContext context = startup.goApp()->formContext();
    ui::MainWindow& window = startup.mainWindow();
    ui::ChooserDialogs saved = ui::chooserDialogs();
    ui::chooserDialogs().file = [](QWidget*, const QString&, const QString&, const QString&) {
        return QString();
    };
    PaintClock paints;
    qApp->installEventFilter(&paints);
    // What an opening leaves on top is closed once it has painted (or has
    // had 5 s to), as the every-screen test closes it.
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (!paints.painted(modal) && paints.sinceBegin() < 5000)) return;
        if (auto* form = qobject_cast<ui::cbaseform*>(modal))
            form->release();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    // Each figure is printed as it is taken; an opening that throws is
    // named and the walk goes on.
    const char* only = std::getenv("TORQ_BENCH_SCREENS");
    const std::optional<std::regex> chosen =
        only && *only ? std::optional<std::regex>(std::regex(only, std::regex::icase))
                      : std::nullopt;
    int screens = 0;
    double slowest = 0;
    int over = 0;
    app::testing::walkEveryScreen(context, window, [&](const app::testing::ScreenStep& s) {
        const QList<ui::cbaseform*> before = window.openForms();
        const std::string name =
            (s.name.toUpper() + (s.opening.isEmpty() ? QString() : " (" + s.opening + ")"))
                .toStdString();
        paints.begin();
        closer.start();
        try {
            s.open();
            const double ended = paints.sinceBegin();
            QApplication::processEvents();
            const double ms = paints.figure(ended);
            if (!chosen || std::regex_search(name, *chosen)) {
                std::printf("%s%s:%s: %.1f\n", prefix,
                            paints.startedRun() ? "run_started_ms" : "open_ms", name.c_str(), ms);
                ++screens;
                slowest = std::max(slowest, ms);
                if (ms > target) ++over;
            }
        } catch (const std::exception& e) {
            std::printf("%sopen_failed:%s: %s\n", prefix, name.c_str(), e.what());
        }
        std::fflush(stdout);
        closer.stop();
        for (ui::cbaseform* form : window.openForms())
            if (!before.contains(form)) form->release();
        QApplication::processEvents();
    });
    qApp->removeEventFilter(&paints);
    ui::chooserDialogs() = saved;
    std::printf("%sscreens: %d\n", prefix, screens);
    std::printf("%slarge_table_rows: %lld\n", prefix, app::bench::largeRows());
    std::printf("%sslowest_open_ms: %.1f\n", prefix, slowest);
    std::printf("%sscreens_over_%.0f: %d\n", prefix, target, over);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // At the small size of the test run the walk on the server still takes
    // a minute: that run leaves the server out.
    if (torq::testing::smallBench()) unsetenv("TORQ_TEST_PG");
    torq::app::bench::CompanyBench bench;
    bench.name = "bench_every_screen";
    bench.walk = [](torq::app::Startup& startup, const std::string& backend, const char* prefix) {
        walk(startup, prefix, backend == "sqlite" ? 100 : 200);
    };
    return torq::app::bench::companyBenchMain(argc, argv, bench);
}
