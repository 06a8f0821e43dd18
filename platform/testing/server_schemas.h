// The schemas an installation keeps on a database server, found and dropped
// by the installation's name (the prefix of every schema it makes): how test
// programs and benchmarks leave the run's throwaway server as they found it.
// Header only, over libpq: the test main links no table engine.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace torq::testing {

namespace schemadetail {

// One connection to the server `conninfo` names, closed when it leaves.
struct Connection {
    explicit Connection(const std::string& conninfo) : c(PQconnectdb(conninfo.c_str())) {}
    ~Connection() { PQfinish(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return PQstatus(c) == CONNECTION_OK; }
    std::string error() const { return PQerrorMessage(c); }
    PGconn* c;
};

inline std::vector<std::string> schemasOf(Connection& server, const std::string& installation,
                                          std::string* error) {
    std::vector<std::string> names;
    const std::string prefix = installation + "_";
    const char* values[] = {prefix.c_str()};
    PGresult* r = PQexecParams(server.c,
                               "SELECT nspname FROM pg_catalog.pg_namespace WHERE "
                               "left(nspname, length($1)) = $1 ORDER BY nspname",
                               1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r); ++i) names.emplace_back(PQgetvalue(r, i, 0));
    } else if (error) {
        *error = PQresultErrorMessage(r);
    }
    PQclear(r);
    return names;
}

}  // namespace schemadetail

// The schemas of `installation` on the server `conninfo` (libpq's connection
// text) names, by name. Empty, with the server's reason in `error`, when the
// server cannot be read.
inline std::vector<std::string> serverSchemas(const std::string& conninfo,
                                              const std::string& installation,
                                              std::string* error = nullptr) {
    schemadetail::Connection server(conninfo);
    if (!server.ok()) {
        if (error) *error = server.error();
        return {};
    }
    return schemadetail::schemasOf(server, installation, error);
}

// Drops every schema of `installation` on the server `conninfo` names, with
// all they hold. A drop that waits more than 30 s for another connection's
// locks gives up. True when none of its schemas is left; otherwise false,
// with the server's reason in `error`.
inline bool dropServerSchemas(const std::string& conninfo, const std::string& installation,
                              std::string* error = nullptr) {
    schemadetail::Connection server(conninfo);
    if (!server.ok()) {
        if (error) *error = server.error();
        return false;
    }
    PQclear(PQexec(server.c, "SET client_min_messages TO warning"));
    PQclear(PQexec(server.c, "SET lock_timeout TO '30s'"));
    std::string reason;
    for (const std::string& schema : schemadetail::schemasOf(server, installation, &reason)) {
        char* quoted = PQescapeIdentifier(server.c, schema.c_str(), schema.size());
        if (!quoted) continue;
        PGresult* r = PQexec(server.c, ("DROP SCHEMA " + std::string(quoted) + " CASCADE").c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) reason = PQresultErrorMessage(r);
        PQclear(r);
        PQfreemem(quoted);
    }
    const bool dropped =
        reason.empty() && schemadetail::schemasOf(server, installation, &reason).empty();
    if (!dropped && error) *error = reason.empty() ? "schemas are left" : reason;
    return dropped;
}

}  // namespace torq::testing
