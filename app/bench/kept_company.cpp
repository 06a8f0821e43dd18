// The kept large company of the whole-program benches: its fill from the
// table declarations, its copy for a walk that writes, and the processes
// that fill and walk it.
#include "app/bench/kept_company.h"

#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "app/startup.h"
#include "app/all_tables.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/storage_file.h"
#include "framework/ui/main_window.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

extern char** environ;

namespace torq::app::bench {

namespace {

namespace fs = std::filesystem;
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
            // A table given room for updates is made with it, where an
            // upgrade only leaves the room on the pages written after it.
            if (t.roomForUpdates > 0) add("room " + std::to_string(t.roomForUpdates));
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

const std::string& hashOfDeclarations() {
    static const std::string hash = declarationsHash(*app::declareAllTables());
    return hash;
}

// What a kept company's folders are named after: its backend and size.
std::string keptPrefix(const std::string& backend) {
    return backend + "-" + std::to_string(largeRows()) + "-";
}

// The kept company of a backend at the current size; those of the backend
// and size built for other declarations are removed when a new one is made.
fs::path companyFolder(const CompanyBench& bench, const std::string& backend) {
    const fs::path base = fs::read_symlink("/proc/self/exe").parent_path() / (bench.name + ".data");
    return base / (keptPrefix(backend) + hashOfDeclarations() + bench.dataVersion);
}

// Whether a writing walk works on the kept company itself
// (TORQ_BENCH_IN_PLACE set, not "0"), which is removed after it: for a
// one-off walk at a size whose copy would not fit on the disk.
bool walksInPlace(const CompanyBench& bench) {
    const char* text = std::getenv("TORQ_BENCH_IN_PLACE");
    return bench.walkWrites && text && *text && std::string(text) != "0";
}

// The copy a writing walk works on, beside the kept company (the kept
// company itself for a walk in place).
fs::path walkFolder(const CompanyBench& bench, const std::string& backend) {
    if (walksInPlace(bench)) return companyFolder(bench, backend);
    return companyFolder(bench, backend).string() + "-walk";
}

// The server databases of a writing bench: the kept company's, and the
// walk's copy of it.
std::string keptDatabase(const CompanyBench& bench) {
    std::string name = bench.name + "_" + std::to_string(largeRows()) + "_" + hashOfDeclarations() +
                       bench.dataVersion;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::isalnum(c) ? char(std::tolower(c)) : '_'; });
    return name;
}

std::string walkDatabase(const CompanyBench& bench) {
    return keptDatabase(bench) + "_w";
}

// Runs `sql` on the run's server, in its own database; false, saying why
// on standard error, when it fails.
bool onServer(const std::string& sql) {
    const char* conninfo = std::getenv("TORQ_TEST_PG");
    if (!conninfo || !*conninfo) return false;
    PGconn* c = PQconnectdb(conninfo);
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PQclear(PQexec(c, "SET client_min_messages TO warning"));
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (ok && PQresultStatus(r) == PGRES_TUPLES_OK) ok = PQntuples(r) > 0;
        if (!ok && PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "server: %s", PQresultErrorMessage(r));
        PQclear(r);
    } else {
        std::fprintf(stderr, "server: %s", PQerrorMessage(c));
    }
    PQfinish(c);
    return ok;
}

bool serverDatabaseExists(const std::string& name) {
    return onServer("SELECT 1 FROM pg_database WHERE datname = '" + name + "'");
}

// The storage a writing bench's company uses on the server: its own
// database `database`, the installation named as the kept one.
db::ServerAddress serverStorage(const CompanyBench& bench, const std::string& database) {
    db::ServerAddress server =
        testing::databaseOptions(companyFolder(bench, "postgres") / "home", true, "postgres").server;
    server.database = database;
    return server;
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
// as with Esc, as the every-screen test closes a box it did not expect, its
// text told on standard error (a run's list of what it left undone).
class Answers : public framework::MessageService {
  public:
    int messageBox(const QString& text, int type, const QString&) override {
        if (text.contains("Exit Torq?")) return mb::kAnswerYes;
        std::fprintf(stderr, "box: %s\n", text.left(2000).toStdString().c_str());
        return mb::escapeAnswer(type);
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

// One run of the program on the kept company of `backend` (`fill`: its
// first start and fill), or on the walk's copy of it.
int runProgram(int argc, char** argv, const CompanyBench& bench, const std::string& backend,
               bool fill, const char* prefix) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const fs::path kept = companyFolder(bench, backend);
    const fs::path folder = !fill && bench.walkWrites ? walkFolder(bench, backend) : kept;
    const fs::path home = folder / "home";
    if (fill) {
        std::error_code ec;
        for (const auto& old : fs::directory_iterator(kept.parent_path(), ec))
            if (old.path().filename().string().rfind(keptPrefix(backend), 0) == 0)
                fs::remove_all(old.path(), ec);
        fs::create_directories(home);
        if (backend != "sqlite") {
            db::ServerAddress server =
                testing::databaseOptions(home, true, backend).server;
            if (bench.walkWrites) {
                const std::string database = keptDatabase(bench);
                onServer("DROP DATABASE IF EXISTS " + walkDatabase(bench));
                onServer("DROP DATABASE IF EXISTS " + database);
                if (!onServer("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0"))
                    return 1;
                server = serverStorage(bench, database);
            }
            framework::writeStorage(home, server);
        }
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
            const db::Location& location = *startup.goApp()->formContext().location;
            const std::string company = startup.globals().gcdealercode.toStdString();
            for (const std::string& table : fillCompany(location, company))
                marker << table << '\n';
            if (bench.shape) bench.shape(location, company);
        } else if (stillFilled(*startup.goApp()->formContext().location, kept / "filled")) {
            // Walked in place, the company is no longer the fill's: without
            // its marker a walk cut short leaves it to be filled anew.
            if (walksInPlace(bench)) fs::remove(kept / "filled");
            bench.walk(startup, backend, prefix);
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
    // The running image itself, not its name: a bench rebuilt while it
    // runs (an hour at the full size) goes on with the program it began.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes the walk's copy of the kept company anew; false when it cannot.
bool copyForWalk(const CompanyBench& bench, const std::string& backend) {
    const fs::path kept = companyFolder(bench, backend);
    const fs::path walk = walkFolder(bench, backend);
    std::error_code ec;
    fs::remove_all(walk, ec);
    fs::create_directories(walk, ec);
    fs::copy(kept, walk, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "walk: the kept company cannot be copied: %s\n", ec.message().c_str());
        return false;
    }
    if (backend == "sqlite") return true;
    onServer("DROP DATABASE IF EXISTS " + walkDatabase(bench));
    if (!onServer("CREATE DATABASE " + walkDatabase(bench) + " TEMPLATE " + keptDatabase(bench)))
        return false;
    return framework::writeStorage(walk / "home", serverStorage(bench, walkDatabase(bench)));
}

void removeWalkCopy(const CompanyBench& bench, const std::string& backend) {
    std::error_code ec;
    fs::remove_all(walkFolder(bench, backend), ec);
    if (backend != "sqlite")
        onServer("DROP DATABASE IF EXISTS " +
                 (walksInPlace(bench) ? keptDatabase(bench) : walkDatabase(bench)));
}

bool report(const CompanyBench& bench, const char* prefix, const char* backend) {
    const auto fill = [&] { return runChild({"--fill", backend}) == 0; };
    const bool kept = fs::exists(companyFolder(bench, backend) / "filled") &&
                      (!bench.walkWrites || std::string(backend) == "sqlite" ||
                       serverDatabaseExists(keptDatabase(bench)));
    if (!kept && !fill()) return false;
    const auto walk = [&] {
        if (bench.walkWrites && !walksInPlace(bench) && !copyForWalk(bench, backend)) return -1;
        const int code = runChild({"--walk", backend, prefix});
        if (bench.walkWrites) removeWalkCopy(bench, backend);
        return code;
    };
    int walked = walk();
    if (walked == kNotFilled) walked = fill() ? walk() : -1;
    return walked == 0;
}

}  // namespace

long long largeRows() {
    const char* text = std::getenv("TORQ_BENCH_ROWS");
    const long long n = text && *text ? std::atoll(text) : 0;
    return n > 0 ? n : 200000;
}

int companyBenchMain(int argc, char** argv, const CompanyBench& bench) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--rows") {
        setenv("TORQ_BENCH_ROWS", args[1].c_str(), 1);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() >= 2 && (args[0] == "--fill" || args[0] == "--walk"))
        return runProgram(argc, argv, bench, args[1], args[0] == "--fill",
                          args.size() >= 3 ? args[2].c_str() : "");
    // One backend alone, so that a large company of each need not be kept
    // on the disk at once.
    if (args.size() >= 2 && args[0] == "--backend") {
        const bool server = args[1] == "postgres";
        if (!server && args[1] != "sqlite") return 1;
        return report(bench, server ? "pg_" : "", args[1].c_str()) ? 0 : 1;
    }
    return testing::reportOnEachBackend(
        [&](const char* prefix, const char* backend) { return report(bench, prefix, backend); });
}

}  // namespace torq::app::bench
