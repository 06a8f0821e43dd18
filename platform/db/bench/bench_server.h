// What the benchmarks that also run on the database server share: removing
// the schemas of a benchmark's installation when it is done.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace torq::db::bench {

// Drops every schema of `installation` (its name is the schemas' prefix) on
// the server `conninfo` names. Failures are ignored: a benchmark never fails.
inline void dropInstallation(const std::string& conninfo, const std::string& installation) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    PQclear(PQexec(c, "SET client_min_messages TO warning"));
    const std::string prefix = installation + "_";
    const char* values[] = {prefix.c_str()};
    PGresult* r = PQexecParams(c,
                               "SELECT quote_ident(nspname) FROM pg_catalog.pg_namespace WHERE "
                               "left(nspname, length($1)) = $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
        PQclear(
            PQexec(c, ("DROP SCHEMA " + std::string(PQgetvalue(r, i, 0)) + " CASCADE").c_str()));
    PQclear(r);
    PQfinish(c);
}

}  // namespace torq::db::bench
