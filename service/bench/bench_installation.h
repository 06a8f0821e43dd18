// The installation a service benchmark measures on: a fresh folder (and, on
// the server, fresh schemas) with the tables it declares, one location and
// one session, all of it removed when the measuring is done.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "platform/db/bench/bench_server.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::service::bench {

// Runs `measure` on a fresh installation of `backend` ("sqlite" or
// "postgres") in a temporary folder named after `name`, with the tables
// each of `declare` adds to its catalogue. False when the folder cannot be made or
// `measure` returns false; what it made is removed in either case.
inline bool onFreshInstallation(const std::string& name, const char* backend,
                                std::initializer_list<void (*)(db::Catalogue&)> declare,
                                const std::function<bool(db::Session&)>& measure) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("torq-bench-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return false;
    const fs::path root = pattern;
    auto catalogue = std::make_shared<db::Catalogue>();
    for (const auto add : declare) add(*catalogue);
    const db::DatabaseOptions options = torq::testing::databaseOptions(root, true, backend);
    bool ok = true;
    {
        db::Installation installation(root, catalogue, options);
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        ok = measure(session);
    }
    if (std::string(backend) == "postgres")
        db::bench::dropInstallation(std::getenv("TORQ_TEST_PG"), options.server.installation);
    std::error_code ec;
    fs::remove_all(root, ec);
    return ok;
}

}  // namespace torq::service::bench
