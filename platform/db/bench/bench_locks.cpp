// Cost of locking around a write, through the cursor API: go to a row, lock
// it, replace a field, unlock, against the same replace without the explicit
// lock. Each write on its own (a screen's unbuffered save) and inside one
// unit of work. Prints microseconds per write and "ratio_locked_replace".
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::db;

namespace {

constexpr int kRows = 1000;

std::shared_ptr<Catalogue> benchCatalogue() {
    auto c = std::make_shared<Catalogue>();
    c->declare(DatabaseKind::Company, TableDecl{"gl001",
                                                {FieldDecl::character("gl100", 5, "Company"),
                                                 FieldDecl::character("gl101", 8, "Account"),
                                                 FieldDecl::character("gl102", 50, "Name"),
                                                 FieldDecl::numeric("gl104", 13, 2, "Balance")},
                                                {{"GL001A", "gl100+gl101"}}});
    return c;
}

// Microseconds per step, the middle of several rounds, so that one slow
// round of the disk does not decide the figure.
double microsecondsPer(int times, int rounds, const std::function<void(int)>& step) {
    std::vector<double> took;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; ++i) step(i);
        const std::chrono::duration<double, std::micro> d =
            std::chrono::steady_clock::now() - start;
        took.push_back(d.count() / times);
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "torq-bench-cursor-locks-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    {
        Installation installation(dir, benchCatalogue(), DatabaseOptions{"sqlite", true});
        Location location(installation, "LOC1", true);
        Session session(location);
        Cursor& gl = session.use("gl001");
        {
            Session::Transaction unit(session);
            for (int i = 0; i < kRows; ++i)
                gl.append({{"gl100", Value::character("01")},
                           {"gl101", Value::character(std::to_string(1000 + i))},
                           {"gl102", Value::character("Account")}});
            unit.commit();
        }
        const auto amount = [](int i) { return Decimal::fromScaled(i % 100000, 2); };
        const auto plain = [&](int i) {
            gl.go(i % kRows + 1);
            gl.replace("gl104", amount(i));
        };
        const auto locked = [&](int i) {
            gl.go(i % kRows + 1);
            if (!gl.lock()) std::abort();
            gl.replace("gl104", amount(i));
            gl.unlock();
        };

        // Each write its own unit of work, committed to disk.
        constexpr int kWrites = 500, kRounds = 5;
        plain(0);
        const double plainUs = microsecondsPer(kWrites, kRounds, plain);
        const double lockedUs = microsecondsPer(kWrites, kRounds, locked);
        std::printf("plain_replace_us: %.1f\n", plainUs);
        std::printf("locked_replace_us: %.1f\n", lockedUs);
        std::printf("ratio_locked_replace: %.2f\n", lockedUs / plainUs);
        std::fflush(stdout);

        // Inside one unit of work, where no write waits for the disk.
        constexpr int kUnitWrites = 20000;
        const auto inOneUnit = [&](const std::function<void(int)>& step) {
            Session::Transaction unit(session);
            const double us = microsecondsPer(kUnitWrites, kRounds, step);
            unit.commit();
            return us;
        };
        const double plainInUnitUs = inOneUnit(plain);
        const double lockedInUnitUs = inOneUnit(locked);
        std::printf("plain_replace_in_unit_us: %.2f\n", plainInUnitUs);
        std::printf("locked_replace_in_unit_us: %.2f\n", lockedInUnitUs);
        std::printf("ratio_locked_replace_in_unit: %.2f\n", lockedInUnitUs / plainInUnitUs);
    }
    fs::remove_all(dir);
    return 0;
}
