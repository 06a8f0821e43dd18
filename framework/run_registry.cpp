// The registry of runs.
#include "framework/run_registry.h"

#include <algorithm>

namespace torq::framework {

// Keeps runs in a vector searched by name; global() builds its registry on first call.
RunRegistry& RunRegistry::global() {
    static RunRegistry registry;
    return registry;
}

void RunRegistry::add(RunEntry entry) {
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const RunEntry& e) { return e.name == entry.name; });
    if (same != entries_.end())
        *same = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

// The pointer aims into the vector, so a later add() can leave it dangling.
const RunEntry* RunRegistry::find(const std::string& name) const {
    for (const RunEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace torq::framework
