// The main of a benchmark that measures the engine on each backend: the
// figures on SQLite, then, when TORQ_TEST_PG names a server, the same
// figures prefixed "pg_". A benchmark prints figures and never fails a run
// for them; it returns 1 only when a measurement could not be made.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <vector>

namespace torq::testing {

// `report(prefix, backend)` measures one backend ("sqlite" or "postgres")
// and prints its figures, each name starting with `prefix`.
inline int reportOnEachBackend(const std::function<bool(const char*, const char*)>& report) {
    if (!report("", "sqlite")) return 1;
    const char* server = std::getenv("TORQ_TEST_PG");
    if (!server || !*server) {
        std::printf("pg: left out, TORQ_TEST_PG names no server\n");
        return 0;
    }
    try {
        if (!report("pg_", "postgres")) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pg: %s\n", e.what());
        return 1;
    }
    return 0;
}

// The median milliseconds of `runs` runs of `run(i)`, i from 0.
template <class F>
double medianMs(int runs, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run(i);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace torq::testing
