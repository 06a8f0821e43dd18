// Cost of the lock layer's primitives on one lock file, in microseconds per
// operation: the round trips a screen pays around every write of a row.
#include "platform/db/lock_manager.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

using namespace torq::db;

namespace {

double microsecondsPer(int times, const std::function<void(int)>& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) step(i);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / times;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "torq-bench-locks-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    const std::string db = (fs::path(dir) / "company.db").string();
    const TableKey gl003(db, "gl003");
    const TableKey gl001(db, "gl001");
    constexpr int kTimes = 200000;
    {
        LockOwner owner(LockWait{0, 0});
        LockOwner other(LockWait{0, 0});

        std::printf("lock_unlock_record_us: %.3f\n", microsecondsPer(kTimes, [&](int) {
                        owner.lockRecord(gl003, 5);
                        owner.unlockRecord(gl003, 5);
                    }));

        other.lockRecord(gl003, 5);
        std::printf("refused_record_attempt_us: %.3f\n",
                    microsecondsPer(kTimes, [&](int) { owner.tryLockRecord(gl003, 5); }));

        // The kernel keeps a file's locks in one list, so rows held elsewhere
        // in the same database make every lock a little dearer.
        for (int held : {100, 1000}) {
            for (int r = 1; r <= held; ++r) other.lockRecord(gl001, std::uint64_t(r) * 2);
            std::printf("lock_unlock_record_beside_%d_held_rows_us: %.3f\n", held,
                        microsecondsPer(kTimes / 10, [&](int) {
                            owner.lockRecord(gl003, 7);
                            owner.unlockRecord(gl003, 7);
                        }));
            other.unlockAll();
        }

        std::printf("lock_unlock_table_us: %.3f\n", microsecondsPer(kTimes, [&](int) {
                        owner.lockTable(gl003);
                        owner.unlockTable(gl003);
                    }));

        std::printf("open_close_shared_us: %.3f\n", microsecondsPer(kTimes, [&](int) {
                        TableOpen open = owner.openShared(gl003);
                    }));
    }
    fs::remove_all(dir);
    return 0;
}
