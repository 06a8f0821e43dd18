// What the benchmarks share: the main of one that measures the engine on
// each backend (the figures on SQLite, then, when TORQ_TEST_PG names a
// server, the same figures prefixed "pg_"), the installation a run measures
// on, made and removed whole on either backend, the small size the test run
// starts every benchmark at, and a median of timed runs. A benchmark prints
// figures and never fails a run for them; it returns 1 only when a
// measurement could not be made.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/server_schemas.h"
#include "platform/testing/test_database.h"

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

// True when TORQ_BENCH_SMALL is set (not "0"): the test run starts every
// benchmark so, to see that it still runs, in seconds; its figures then
// mean nothing.
inline bool smallBench() {
    const char* small = std::getenv("TORQ_BENCH_SMALL");
    return small && *small && std::string(small) != "0";
}

// `full`, or `small` in a small run (smallBench).
inline int benchSize(int full, int small) {
    return smallBench() ? small : full;
}

// Removes what a benchmark made for the installation at `root` on
// `backend`: the folder, and on the server its schemas. False, saying why on
// standard error, when schemas are left.
inline bool removeBenchInstallation(const std::filesystem::path& root, const std::string& backend) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (backend != "postgres") return true;
    const char* server = std::getenv("TORQ_TEST_PG");
    const std::string installation = databaseOptions(root, false, backend).server.installation;
    std::string error;
    if (server && dropServerSchemas(server, installation, &error)) return true;
    std::fprintf(stderr, "the schemas of installation %s are left: %s\n", installation.c_str(),
                 server ? error.c_str() : "TORQ_TEST_PG names no server");
    return false;
}

// A new folder under the temporary folder, named `name` and a unique
// ending. Throws std::runtime_error when none can be made.
inline std::filesystem::path newBenchFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no folder for " + name);
    return pattern;
}

// A run's installation on `backend` ("sqlite" or "postgres"): created over
// `catalogue` in a new folder named after `name` (newBenchFolder), its
// location in the folder `location` under it (LOC1 unless named) and a
// session there. Leaving removes what the run made (removeBenchInstallation),
// also when the installation could not be opened. Throws what opening throws.
class BenchInstallation {
  public:
    BenchInstallation(const std::string& name, const std::string& backend,
                      std::shared_ptr<db::Catalogue> catalogue,
                      const std::string& locationFolder = "LOC1")
        : removal_{newBenchFolder(name), backend},
          installation(removal_.root, std::move(catalogue),
                       databaseOptions(removal_.root, true, backend)),
          location(installation, removal_.root / locationFolder, true),
          session(location) {}

    const std::filesystem::path& root() const { return removal_.root; }

  private:
    struct Removal {
        std::filesystem::path root;
        std::string backend;
        ~Removal() { removeBenchInstallation(root, backend); }
    };
    Removal removal_;

  public:
    db::Installation installation;
    db::Location location;
    db::Session session;
};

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
