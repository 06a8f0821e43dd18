// The storage the database tests run on: SQLite, and in a run that has a
// throwaway server (TORQ_TEST_PG holding its libpq connection text), the
// server too. Header only: every test program that uses it links the table
// engine already.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/server_installations.h"

namespace torq::testing {

// The backend of this test process: "sqlite" unless TORQ_TEST_BACKEND names
// another ("postgres").
inline std::string testBackend() {
    const char* b = std::getenv("TORQ_TEST_BACKEND");
    return b && *b ? std::string(b) : std::string("sqlite");
}

// The run's test server, from TORQ_TEST_PG ("host=/tmp/x port=5432
// dbname=torq user=postgres"). Throws when the run has none: a test meant
// for the server never passes quietly on SQLite.
inline db::ServerAddress testServer() {
    const char* text = std::getenv("TORQ_TEST_PG");
    if (!text || !*text)
        throw std::runtime_error("TORQ_TEST_PG names no test server for the postgres backend");
    db::ServerAddress server;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        auto eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "host") server.host = value;
        if (key == "port") server.port = std::stoi(value);
        if (key == "dbname") server.database = value;
        if (key == "user") server.user = value;
        if (key == "sslmode") server.sslMode = value;
    }
    return server;
}

// Options for an installation under `root`. On the server every temporary
// root is an installation of its own, named after the folder, so tests
// running side by side never meet each other's schemas; the name is
// recorded, and a test program drops that installation's schemas when it
// ends (a helper process it starts never does).
inline db::DatabaseOptions databaseOptions(const std::filesystem::path& root, bool create,
                                           const std::string& backend = testBackend()) {
    db::DatabaseOptions options;
    options.backend = backend;
    options.create = create;
    if (backend == "postgres") {
        options.server = testServer();
        std::string name = std::filesystem::absolute(root).lexically_normal().string();
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        options.server.installation = "t" + std::to_string(h % 1000000000000ull);
        recordServerInstallation(options.server.installation);
    }
    return options;
}

// What a helper's "open <root>" opens: the installation under `root` on
// the test backend (or `backend`), its location LOC1 and a session there.
struct OpenedCompany {
    OpenedCompany(const std::filesystem::path& root, std::shared_ptr<db::Catalogue> catalogue,
                  const std::string& backend = testBackend())
        : installation(root, std::move(catalogue), databaseOptions(root, false, backend)),
          location(installation, "LOC1"),
          session(location) {}

    db::Installation installation;
    db::Location location;
    db::Session session;
};

// Removes the company location in `folder` under `root` as a user removing
// the folder would: its files, and on the server its company database.
inline void removeLocation(const std::filesystem::path& root, const std::string& folder) {
    std::filesystem::remove_all(root / folder);
    db::DatabaseOptions options = databaseOptions(root, false);
    if (options.backend == "sqlite") return;
    auto backend = db::backend::backendFor(options);
    const std::string name = folder + "/TEMPLATE/AUTO.db";
    if (!backend->exists(name)) return;
    backend->open(name, false)
        ->exec(
            "DO $$ BEGIN EXECUTE 'DROP SCHEMA ' || quote_ident(current_schema()) || ' CASCADE'; "
            "END $$");
}

// The backends a test parameterised by backend runs on in this process:
// the process's own. The test run starts every test program once per
// backend, so each test runs on SQLite and, in a run with a server, on the
// server.
inline std::vector<std::string> backendsUnderTest() {
    return {testBackend()};
}

}  // namespace torq::testing
