// The main of a benchmark that measures the engine on each backend: the
// figures on SQLite, then, when TORQ_TEST_PG names a server, the same
// figures prefixed "pg_". A benchmark prints figures and never fails a run
// for them; it returns 1 only when a measurement could not be made.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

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

}  // namespace torq::testing
