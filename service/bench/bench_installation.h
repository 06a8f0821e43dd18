// The installation a service benchmark measures on: a fresh folder (and, on
// the server, fresh schemas) with the tables it declares, one location and
// one session, all of it removed when the measuring is done.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace torq::service::bench {

// Runs `measure` on a fresh installation of `backend` ("sqlite" or
// "postgres") in a temporary folder named after `name`, with the tables
// each of `declare` adds to its catalogue. False when the folder cannot be made or
// `measure` returns false; what it made is removed in either case.
inline bool onFreshInstallation(const std::string& name, const char* backend,
                                std::initializer_list<void (*)(db::Catalogue&)> declare,
                                const std::function<bool(db::Session&)>& measure) {
    auto catalogue = std::make_shared<db::Catalogue>();
    for (const auto add : declare) add(*catalogue);
    std::unique_ptr<torq::testing::BenchInstallation> bench;
    try {
        bench = std::make_unique<torq::testing::BenchInstallation>("torq-bench-" + name, backend,
                                                                   catalogue);
    } catch (const std::runtime_error&) {
        return false;
    }
    return measure(bench->session);
}

}  // namespace torq::service::bench
