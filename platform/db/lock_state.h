// What one lock owner holds, table by table and slot by slot, kept the same
// way whether its locks live on a lock file or on a database server; and the
// bounded wait both retry with. Internal to the lock manager.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/db/lock_manager.h"

namespace torq::db::lockdetail {

// What an owner's opens of a slot ask of the other owners.
enum class OpenMarker { None, Shared, Exclusive };

// What one owner holds in one table.
struct TableState {
    std::string name;
    std::set<std::uint32_t> records;
    bool tableLocked = false;
    int sharedOpens = 0;
    bool exclusiveOpen = false;

    bool empty() const {
        return records.empty() && !tableLocked && sharedOpens == 0 && !exclusiveOpen;
    }
};

// The tables of one owner that share a slot: nearly always one. When two
// names meet in a slot the lock store holds the union of their locks, and a
// lock is released only when no table of the slot still needs it.
struct Slot {
    std::vector<TableState> tables;

    bool anyTableLocked() const {
        return std::any_of(tables.begin(), tables.end(),
                           [](const TableState& t) { return t.tableLocked; });
    }
    // True when a table of the slot holds a row lock on the record.
    bool anyRowLock(std::uint32_t record) const {
        return std::any_of(tables.begin(), tables.end(),
                           [&](const TableState& t) { return t.records.count(record) > 0; });
    }
    bool covers(std::uint32_t record) const { return anyTableLocked() || anyRowLock(record); }
    // The open marker the lock store should hold for this slot.
    OpenMarker marker() const {
        bool shared = false;
        for (const TableState& t : tables) {
            if (t.exclusiveOpen) return OpenMarker::Exclusive;
            shared = shared || t.sharedOpens > 0;
        }
        return shared ? OpenMarker::Shared : OpenMarker::None;
    }

    TableState* find(const std::string& name) {
        for (TableState& t : tables)
            if (t.name == name) return &t;
        return nullptr;
    }
    TableState& state(const std::string& name) {
        if (TableState* t = find(name)) return *t;
        tables.push_back(TableState{name, {}, false, 0, false});
        return tables.back();
    }
};

using Slots = std::unordered_map<std::uint32_t, Slot>;

// The state of one table within an owner's slots, or null.
inline const TableState* findState(const Slots& slots, std::uint32_t slotId,
                                   const std::string& name) {
    auto it = slots.find(slotId);
    if (it == slots.end()) return nullptr;
    for (const TableState& t : it->second.tables)
        if (t.name == name) return &t;
    return nullptr;
}

// Forgets the tables of a slot that hold nothing, and the slot once empty.
inline void prune(Slots& slots, std::uint32_t slotId) {
    auto it = slots.find(slotId);
    if (it == slots.end()) return;
    auto& tables = it->second.tables;
    tables.erase(
        std::remove_if(tables.begin(), tables.end(), [](const TableState& t) { return t.empty(); }),
        tables.end());
    if (tables.empty()) slots.erase(it);
}

// Tries `attempt` until it succeeds or the wait runs out.
template <class Attempt>
bool withWait(const LockWait& wait, Attempt attempt) {
    using namespace std::chrono;
    if (attempt()) return true;
    if (wait.totalMs <= 0) return false;
    const auto deadline = steady_clock::now() + milliseconds(wait.totalMs);
    const microseconds longest =
        std::max<microseconds>(milliseconds(wait.longestSleepMs), microseconds(100));
    microseconds sleep(100);
    for (;;) {
        const auto now = steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<steady_clock::duration>(sleep, deadline - now));
        if (attempt()) return true;
        sleep = std::min(sleep * 2, longest);
    }
}

inline void checkRecord(std::uint64_t record) {
    if (record < 1 || record > kMaxLockableRecord)
        throw std::out_of_range("record number out of lockable range: " + std::to_string(record));
}

}  // namespace torq::db::lockdetail
