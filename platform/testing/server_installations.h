// The installations a test process has named on the run's test server:
// databaseOptions records each one, and the test main drops their schemas
// when the program ends (see test_main.cpp).
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace torq::testing {

namespace installationdetail {
struct Named {
    std::mutex mutex;
    std::set<std::string> names;
};
inline Named& named() {
    static Named n;
    return n;
}
}  // namespace installationdetail

// Records that this process named the installation `name` on the server.
inline void recordServerInstallation(const std::string& name) {
    auto& n = installationdetail::named();
    std::lock_guard<std::mutex> hold(n.mutex);
    n.names.insert(name);
}

// Every installation this process has named on the server, by name.
inline std::vector<std::string> namedServerInstallations() {
    auto& n = installationdetail::named();
    std::lock_guard<std::mutex> hold(n.mutex);
    return {n.names.begin(), n.names.end()};
}

}  // namespace torq::testing
