// How long every screen of the program takes to open on a large company:
// the screens the every-screen test opens, in its order, each timed from the
// call that opens it to the first paint of its first list (of the form
// itself when it has none; of nothing when it shows none), then closed.
// Prints, in milliseconds of wall time,
//   open_ms:<screen>     each screen (the form class, with the argument of
//                        a main-menu entry that gives one, or the menu
//                        entry's caption or the button's tool tip)
//   slowest_open_ms      the slowest of them
//   screens_over_100     how many took more than 100 (target 0)
// on SQLite; then, with TORQ_TEST_PG naming a server, the same prefixed
// "pg_", with pg_screens_over_200 (target 0) for the server's target.
//
// The company is built once per backend and size, and kept in the build
// folder beside this program (bench_every_screen.data) until the table
// declarations change: every company table the program leaves empty on its
// first start is filled from its declaration with valid values of each
// field's type, its unique keys distinct, the company's code in its company
// field; masters, open items, registers and histories to the large size
// (200,000 rows), every other table to half of it. TORQ_BENCH_ROWS (or
// --rows N) sets the large size: --rows 2000 builds and runs in seconds.
// Each backend's build and walk runs as a process of its own
// (--fill BACKEND, --walk BACKEND), as the program would.
// TORQ_BENCH_SCREENS, a regular expression, times only the screens whose
// printed name it finds (the others are still opened, as the walk needs).
#include <spawn.h>
#include <sys/wait.h>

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
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/all_tables.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/storage_file.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/main_window.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "support/screen_walk.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace torq;
namespace ui = framework::ui;
namespace mb = framework::mb;

const QString kPassword = "Tr0ub4dor&3";
// Raised when the filler writes other rows: the kept companies are rebuilt.
constexpr int kFillerVersion = 1;
// The exit code of a walk that found the kept company empty.
constexpr int kNotFilled = 3;

// The tables filled to the large size: customers, parts, suppliers,
// accounts, open items, registers and histories, by their captions and, for
// those declared without one, by name.
bool isLarge(const db::TableDecl& t) {
    static const std::regex kinds(
        "\\b(customers?|parts?|suppliers?|accounts?|open items?|registers?|history|histories)\\b",
        std::regex::icase);
    static const std::set<std::string> named = {"cu001", "pt001", "su001", "gl001", "gl003"};
    return named.count(t.name) || std::regex_search(t.caption, kinds);
}

long long largeRows() {
    const char* text = std::getenv("TORQ_BENCH_ROWS");
    const long long n = text && *text ? std::atoll(text) : 0;
    return n > 0 ? n : 200000;
}

// A hash of every declaration of the catalogue, and of the filler.
std::string declarationsHash(const db::Catalogue& catalogue) {
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    };
    add(std::to_string(kFillerVersion));
    for (db::DatabaseKind kind :
         {db::DatabaseKind::Installation, db::DatabaseKind::System, db::DatabaseKind::Company}) {
        for (const db::TableDecl& t : catalogue.tables(kind)) {
            add(t.name);
            add(t.companyField);
            for (const db::FieldDecl& f : t.fields)
                add(f.name + ' ' + std::to_string(int(f.type)) + ' ' + std::to_string(f.width) +
                    ' ' + std::to_string(f.decimals));
            for (const db::TagDecl& g : t.tags)
                add(g.name + ' ' + g.key + ' ' + g.forCondition + (g.unique ? " u" : ""));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The kept company of a backend at the current size; those of the backend
// and size built for other declarations are removed when a new one is made.
fs::path companyFolder(const std::string& backend) {
    const fs::path base =
        fs::read_symlink("/proc/self/exe").parent_path() / "bench_every_screen.data";
    static const std::string hash = declarationsHash(*app::declareAllTables());
    return base / (backend + "-" + std::to_string(largeRows()) + "-" + hash);
}

// --- the generic filler ------------------------------------------------------

long long power10(int digits) {
    long long p = 1;
    for (int i = 0; i < std::min(digits, 9); ++i) p *= 10;
    return p;
}

// The numbers the filler writes to an N field: whole numbers from the
// lowest a user may type (0 when lower or unset) to the highest, or to what
// the width holds before the point, a place kept for the sign.
std::pair<long long, long long> numericRange(const db::FieldDecl& f) {
    const int digits = std::max(0, f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - 1);
    long long high = power10(digits) - 1;
    if (f.highest) high = std::min(high, f.highest->truncated().scaled(0));
    const long long low = f.lowest ? std::max(0LL, f.lowest->ceiling().scaled(0)) : 0;
    return {low, std::max(low, high)};
}

// How many distinct values the filler writes to a field.
long long distinctValues(const db::TableDecl& t, const db::FieldDecl& f) {
    if (f.name == t.companyField || f.secret) return 1;
    switch (f.type) {
        case Type::Character:
            return power10(f.width);
        case Type::Numeric: {
            const auto [low, high] = numericRange(f);
            return high - low + 1;
        }
        case Type::Date:
            return 3650;
        case Type::DateTime:
            return 86400LL * 3650;
        case Type::Logical:
            return 2;
        case Type::Memo:
            return 1;
        default:
            return 1LL << 40;
    }
}

// The rows the table can take with every unique key distinct: the filler's
// values of row i are i modulo each field's count, so a key is distinct as
// far as its field with the most values goes.
long long uniqueCapacity(const db::TableDecl& t) {
    long long capacity = 1LL << 40;
    static const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
    for (const db::TagDecl& tag : t.tags) {
        if (!tag.unique) continue;
        long long most = 1;
        for (std::sregex_iterator w(tag.key.begin(), tag.key.end(), word), end; w != end; ++w) {
            const int index = t.fieldIndex(w->str());
            if (index >= 0) most = std::max(most, distinctValues(t, t.fields[size_t(index)]));
        }
        capacity = std::min(capacity, most);
    }
    return capacity;
}

// The value of field `f` in row `i`.
Value fieldValue(const db::TableDecl& t, const db::FieldDecl& f, long long i,
                 const std::string& company, Date today) {
    if (f.name == t.companyField) return Value::character(company);
    if (f.secret) return Value::empty(f.type);
    const long long n = i % distinctValues(t, f);
    switch (f.type) {
        case Type::Character: {
            std::string digits = std::to_string(n);
            const size_t width = size_t(std::min(f.width, 9));
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return Value::character(digits);
        }
        case Type::Numeric:
            return Value::numeric(Decimal::fromInt(numericRange(f).first + n));
        case Type::Date:
            return Value::date(today.addDays(-n));
        case Type::DateTime:
            return Value::dateTime(DateTime(today.addDays(-(n / 86400)), int(n % 86400)));
        case Type::Logical:
            return Value::logical(n == 1);
        case Type::Integer:
            return Value::integer(n + 1);
        default:
            return Value::empty(f.type);
    }
}

// `v`, or the field's empty value where a field rule refuses it.
Value allowed(const db::TableDecl& t, const db::FieldDecl& f, Value v) {
    if (!t.rules) return v;
    for (const db::FieldRule& rule : t.rules->fieldRules)
        if (rule.field == f.name && !rule.holds(v)) return Value::empty(f.type);
    return v;
}

// Fills every empty company table; prints what it wrote and returns the
// tables filled.
std::vector<std::string> fillCompany(const db::Location& location, const std::string& company) {
    std::vector<std::string> filled;
    const db::Catalogue& catalogue = location.companyDatabase()->catalogue();
    db::Session session(location);
    const Date today = Date::today();
    long long total = 0;
    QElapsedTimer clock;
    clock.start();
    for (const db::TableDecl& t : catalogue.tables(db::DatabaseKind::Company)) {
        db::Cursor& cursor = session.use(t.name, "fill");
        if (cursor.recordCount() == 0) {
            const long long target = isLarge(t) ? largeRows() : largeRows() / 2;
            const long long rows = std::min(target, uniqueCapacity(t));
            const qint64 started = clock.elapsed();
            long long i = 0;
            try {
                cursor.appendRows([&](std::vector<Value>& row) {
                    if (i >= rows) return false;
                    for (const db::FieldDecl& f : t.fields)
                        row.push_back(allowed(t, f, fieldValue(t, f, i, company, today)));
                    ++i;
                    return true;
                });
                total += rows;
                if (rows > 0) filled.push_back(t.name);
                std::fprintf(stderr, "fill: %s (%s) %lld rows %.1f s\n", t.name.c_str(),
                             t.caption.c_str(), rows, (clock.elapsed() - started) / 1000.0);
            } catch (const db::DbError& e) {
                std::fprintf(stderr, "fill: %s left empty: %s\n", t.name.c_str(), e.what());
            }
        }
        session.close("fill");
    }
    std::fprintf(stderr, "fill: %lld rows in %.0f s\n", total, clock.elapsed() / 1000.0);
    return filled;
}

// True when the kept company's first filled table (as the marker file
// lists them) has rows: a server started anew since holds none.
bool stillFilled(const db::Location& location, const fs::path& marker) {
    std::ifstream in(marker);
    std::string table;
    if (!std::getline(in, table)) return false;
    db::Session session(location);
    return session.use(table).recordCount() > 0;
}

// --- the program run -------------------------------------------------------------

// The program's questions: "Exit Torq?" answered Yes, any other box closed
// as with Esc, as the every-screen test closes a box it did not expect.
class Answers : public framework::MessageService {
  public:
    int messageBox(const QString& text, int type, const QString&) override {
        return text.contains("Exit Torq?") ? mb::kAnswerYes : mb::escapeAnswer(type);
    }
    void notice(const QString&, int) override {}
    void beep() override {}
};

// One sign-in as the supervisor (the password set on the first start); the
// next login asked ends the program.
class Prompt : public framework::LoginPrompt {
  public:
    std::function<void()> signedIn;
    std::optional<Credentials> askLogin(const QString&, const QString&) override {
        if (logins_++ > 0) return std::nullopt;
        QTimer::singleShot(0, signedIn);
        return Credentials{"SUPERVISOR", kPassword};
    }
    std::optional<NewPassword> askNewPassword(const QString&, const QString&) override {
        return NewPassword{kPassword, kPassword};
    }

  private:
    int logins_ = 0;
};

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
        clock_.start();
    }
    bool painted(QObject* screen) const { return painted_.contains(screen); }
    double sinceBegin() const { return clock_.nsecsElapsed() / 1e6; }
    // The figure of the screen opened since begin(): its list, else its
    // form, else `ended` (nothing painted).
    double figure(double ended) const { return list_ ? *list_ : any_ ? *any_ : ended; }

    bool eventFilter(QObject* object, QEvent* event) override {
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
        // An entry that opens its form with an argument is named with it.
        const std::string name =
            (s.argument.isEmpty() ? s.name.toUpper() : s.name.toUpper() + " " + s.argument)
                .toStdString();
        paints.begin();
        closer.start();
        try {
            s.open();
            const double ended = paints.sinceBegin();
            QApplication::processEvents();
            const double ms = paints.figure(ended);
            if (!chosen || std::regex_search(name, *chosen)) {
                std::printf("%sopen_ms:%s: %.1f\n", prefix, name.c_str(), ms);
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
    std::printf("%slarge_table_rows: %lld\n", prefix, largeRows());
    std::printf("%sslowest_open_ms: %.1f\n", prefix, slowest);
    std::printf("%sscreens_over_%.0f: %d\n", prefix, target, over);
    std::fflush(stdout);
}

// One run of the program on the kept company of `backend`: the first start
// and the fill (`fill`), or the walk.
int runProgram(int argc, char** argv, const std::string& backend, bool fill, const char* prefix) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const fs::path folder = companyFolder(backend);
    const fs::path home = folder / "home";
    if (fill) {
        std::error_code ec;
        for (const auto& old : fs::directory_iterator(folder.parent_path(), ec))
            if (old.path().filename().string().rfind(
                    backend + "-" + std::to_string(largeRows()) + "-", 0) == 0)
                fs::remove_all(old.path(), ec);
        fs::create_directories(home);
        if (backend != "sqlite")
            framework::writeStorage(home, testing::databaseOptions(home, true, backend).server);
    }
    Answers answers;
    framework::setDefaultMessageService(&answers);
    Prompt prompt;
    app::Startup::Options options;
    options.dataFolder = home;
    options.settingsFolder = folder / "user";
    options.prompt = &prompt;
    options.messages = &answers;
    options.passwordCost = framework::PasswordCost::minimum();
    app::Startup startup(options);
    int code = 0;
    prompt.signedIn = [&] {
        if (fill) {
            std::ofstream marker(folder / "filled");
            for (const std::string& table :
                 fillCompany(*startup.goApp()->formContext().location,
                             startup.globals().gcdealercode.toStdString()))
                marker << table << '\n';
        } else if (stillFilled(*startup.goApp()->formContext().location, folder / "filled")) {
            walk(startup, prefix, backend == "sqlite" ? 100 : 200);
        } else {
            code = kNotFilled;
        }
        startup.mainWindow().close();
    };
    const int ran = startup.run();
    return code ? code : ran;
}

// Runs this program again with `args`, its output going to this one's;
// returns its exit code (-1 when it did not end by itself).
int runChild(const std::vector<std::string>& args) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool report(const char* prefix, const char* backend) {
    const auto fill = [&] { return runChild({"--fill", backend}) == 0; };
    if (!fs::exists(companyFolder(backend) / "filled") && !fill()) return false;
    int walked = runChild({"--walk", backend, prefix});
    if (walked == kNotFilled) walked = fill() ? runChild({"--walk", backend, prefix}) : -1;
    return walked == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--rows") setenv("TORQ_BENCH_ROWS", args[1].c_str(), 1);
    // At the small size of the test run the walk on the server still takes
    // a minute: that run leaves the server out.
    if (torq::testing::smallBench()) unsetenv("TORQ_TEST_PG");
    if (args.size() >= 2 && (args[0] == "--fill" || args[0] == "--walk"))
        return runProgram(argc, argv, args[1], args[0] == "--fill",
                          args.size() >= 3 ? args[2].c_str() : "");
    return torq::testing::reportOnEachBackend(report);
}
