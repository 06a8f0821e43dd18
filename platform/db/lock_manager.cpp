// Record and table locks and exclusive opens on open-file-description locks
// (fcntl F_OFD_*). Each owner has its own open of each lock file, so owners
// conflict whether they share a process or not, and the kernel drops an
// owner's locks when that open is closed or its process dies.
#include "platform/db/lock_manager.h"

#include "platform/db/lock_state.h"
#include "platform/db/server_locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace torq::db {

// Layout of a lock file. Every copy of the program reads the same bytes the
// same way, so none of this may change. Each table slot owns a region of
// 2^32 bytes: its first byte is the open marker (a read lock per shared open,
// a write lock for an exclusive one), and byte r of the region stands for
// record r. A table lock is a write lock over all the record bytes, so it
// meets every row lock of the table in the kernel. Locks need no file
// contents: the file stays empty.
namespace {

// Keeps two records of each lock in step: the kernel's byte locks, taken through a descriptor of
// the owner's own, and the owner's lists of what each table name holds. A TableKey says whether a
// table's locks live in a lock file or on a server, and LockOwner hands its calls to OwnerImpl,
// which takes the matching path. Names can share a slot and locks of one descriptor do not
// conflict with each other, so the lists decide when the kernel must be asked. A TableOpen gives
// its open back when destroyed.
constexpr int kSlotBits = 30;
// Slot and region bits add up to 62, so the highest offset, 2^62 - 1, still fits a signed 64-bit
// off_t.
constexpr int kRegionBits = 32;
constexpr off_t kRecordBytes = off_t(kMaxLockableRecord);  // bytes 1 .. 2^32-1

off_t regionStart(std::uint32_t slot) {
    // The slot is widened before the shift, which would otherwise lose its bits. Slot 3 starts at
    // 3 * 2^32 = 12884901888, and its record 5 is byte 12884901893.
    return off_t(slot) << kRegionBits;
}

// Drops blanks at both ends and lowers ASCII letters, so " Orders " and "orders" are one table.
// Other bytes stay as they are, whatever the locale, because processes must agree on the result to
// meet at the same bytes.
std::string normalised(std::string_view table) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!table.empty() && blank(table.front())) table.remove_prefix(1);
    while (!table.empty() && blank(table.back())) table.remove_suffix(1);
    std::string out(table);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::uint32_t slotOfNormalised(std::string_view name) {
    // 64-bit FNV-1a, folded to the slot width.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // The high bits are folded down before the low 30 are kept. Two names can still end in the
    // same slot; they then share its bytes, and their owners can refuse each other though the
    // tables differ.
    h ^= h >> kSlotBits;
    h ^= h >> (2 * kSlotBits);
    return std::uint32_t(h & ((std::uint64_t(1) << kSlotBits) - 1));
}

[[noreturn]] void throwSystem(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// One attempt at a lock; false when another open file description holds a
// conflicting one.
bool kernelLock(int fd, short type, off_t start, off_t length) {
    // Zeroing the whole structure matters: the F_OFD commands require l_pid to be 0.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    for (;;) {
        // This form of the call does not block. Waiting is left to withWait, which calls again; a
        // signal is no refusal, so EINTR simply repeats the attempt.
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return false;
        throwSystem("lock file: lock");
    }
}

// Releasing bytes that are not locked succeeds, so callers may pass a range that is held in part
// or not at all.
void kernelUnlock(int fd, off_t start, off_t length) {
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    while (fcntl(fd, F_OFD_SETLK, &fl) != 0)
        if (errno != EINTR) throwSystem("lock file: unlock");
}

// True when another open file description holds a lock that meets a write
// lock on the range.
bool kernelHeldElsewhere(int fd, off_t start, off_t length) {
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    while (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        if (errno != EINTR) throwSystem("lock file: test");
    // The kernel sets the type to F_UNLCK when nothing conflicts. Locks made through `fd` itself
    // are not reported, so holderOf looks in the owner's lists first.
    return fl.l_type != F_UNLCK;
}

// Having no marker maps to F_UNLCK, which lets open and close compare the states before and after
// a change as plain lock types.
short kernelType(lockdetail::OpenMarker marker) {
    switch (marker) {
        case lockdetail::OpenMarker::Shared:
            return F_RDLCK;
        case lockdetail::OpenMarker::Exclusive:
            return F_WRLCK;
        case lockdetail::OpenMarker::None:
            break;
    }
    return F_UNLCK;
}

using lockdetail::checkRecord;

}  // namespace

namespace lockdetail {

struct OwnerFile;

// One lock file, shared by every TableKey and owner of this process that
// uses it. Its own descriptor holds no locks: it fixes the file that owners
// reopen, and it knows this process's owners so that holderOf can tell them
// from other processes.
struct LockFile {
    std::string path;
    int fd = -1;
    // These are plain pointers, guarded by registryMutex. An OwnerFile is taken out by ~OwnerImpl
    // before it is destroyed.
    std::vector<OwnerFile*> owners;
    ~LockFile();
};

namespace {

// Never destroyed, so that keys and owners that outlive main() still find them.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::unordered_map<std::string, std::weak_ptr<LockFile>>& registry() {
    static auto* files = new std::unordered_map<std::string, std::weak_ptr<LockFile>>;
    return *files;
}

std::shared_ptr<LockFile> lockFileFor(const std::string& databasePath) {
    namespace fs = std::filesystem;
    // Different spellings of one path, symbolic links included, must lead to the same lock file,
    // or owners would not see each other's locks.
    const fs::path database = fs::weakly_canonical(fs::absolute(databasePath));
    std::string path = database.string() + ".locks";

    std::lock_guard<std::mutex> guard(registryMutex());
    // The registry holds weak pointers, so it keeps no file open by itself. The mutex is held from
    // the lookup until the entry is filled, so two threads cannot each make a LockFile for one
    // path.
    std::weak_ptr<LockFile>& entry = registry()[path];
    if (auto existing = entry.lock()) return existing;

    // A new lock file takes the database file's permissions, so whoever may
    // write the database may lock in it.
    mode_t mode = 0666;
    struct stat st;
    // Just the read and write bits are taken over; a database file that cannot be examined leaves
    // the mode at 0666.
    if (::stat(database.c_str(), &st) == 0) mode = st.st_mode & 0666;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0) {
        // errno is kept because the erase may change it. The erase takes back the empty entry that
        // the lookup by path has just inserted.
        const int saved = errno;
        registry().erase(path);
        throw std::system_error(saved, std::generic_category(), "lock file " + path);
    }
    auto file = std::make_shared<LockFile>();
    file->path = std::move(path);
    file->fd = fd;
    entry = file;
    return file;
}

}  // namespace

LockFile::~LockFile() {
    ::close(fd);
    std::lock_guard<std::mutex> guard(registryMutex());
    auto it = registry().find(path);
    // Between the last reference going and this lock, another thread may have put a new LockFile
    // under the same path. That entry has not expired and must stay.
    if (it != registry().end() && it->second.expired()) registry().erase(it);
}

// One owner's open of one lock file and everything it holds there.
struct OwnerFile {
    // Keeps the LockFile, and with it the descriptor that fixes the file, alive as long as the
    // owner's open.
    std::shared_ptr<LockFile> file;
    int fd = -1;
    std::unordered_map<std::uint32_t, Slot> slots;
};

// Does the work behind LockOwner. Each operation first asks whether the key belongs to a server.
// For a lock file, the slot's lists tell whether the kernel lock is already there when something
// is taken, and whether it is still needed when something is given back.
struct OwnerImpl {
    LockWait wait;
    // Held by pointer so that an OwnerFile keeps its address when the vector grows;
    // LockFile::owners points at it.
    std::vector<std::unique_ptr<OwnerFile>> files;
    std::unique_ptr<ServerOwner> server;  // made at the owner's first server key

    // For calls that need a server side. The releasing calls test `server` instead: an owner that
    // never made one has nothing to release there.
    ServerOwner& serverOwner() {
        if (!server) server = std::make_unique<ServerOwner>(wait);
        return *server;
    }

    ~OwnerImpl() {
        // The mutex is let go at the end of this body, before `files` is destroyed. That order is
        // needed: destroying `files` may end the last reference to a LockFile, whose destructor
        // takes the same mutex, and it is not recursive.
        std::lock_guard<std::mutex> guard(registryMutex());
        for (auto& f : files) {
            ::close(f->fd);
            auto& owners = f->file->owners;
            owners.erase(std::remove(owners.begin(), owners.end(), f.get()), owners.end());
        }
    }

    OwnerFile* findFile(const TableKey& key) const {
        // Comparing pointers is enough, as lockFileFor gives one live LockFile for a path.
        for (auto& f : files)
            if (f->file == key.file_) return f.get();
        return nullptr;
    }

    OwnerFile& file(const TableKey& key) {
        if (OwnerFile* f = findFile(key)) return *f;
        // A fresh open of the same file: a new open file description, whose
        // locks conflict with every other owner's.
        const std::string self = "/proc/self/fd/" + std::to_string(key.file_->fd);
        const int fd = ::open(self.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) throwSystem("lock file: reopen");
        auto f = std::make_unique<OwnerFile>();
        f->file = key.file_;
        f->fd = fd;
        {
            std::lock_guard<std::mutex> guard(registryMutex());
            key.file_->owners.push_back(f.get());
        }
        files.push_back(std::move(f));
        return *files.back();
    }

    const TableState* findState(const TableKey& key) const {
        if (key.server_) return server ? server->findState(key) : nullptr;
        const OwnerFile* f = findFile(key);
        return f ? lockdetail::findState(f->slots, key.slot_, key.name_) : nullptr;
    }

    // Releases the slot's record bytes except the rows its tables still
    // hold. Only valid while no table of the slot holds a table lock.
    static void releaseRecordsExceptHeld(OwnerFile& f, std::uint32_t slotId, const Slot& slot) {
        std::vector<std::uint32_t> held;
        for (const TableState& t : slot.tables)
            held.insert(held.end(), t.records.begin(), t.records.end());
        // The sweep below moves forward through the region, so the rows must be in rising order;
        // two tables of the slot may hold the same number.
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        const off_t base = regionStart(slotId);
        off_t from = base + 1;
        const off_t end = base + 1 + kRecordBytes;
        // Unlocks the gaps between held rows, so those rows are not free even for a moment. With
        // rows 5 and 9 held, bytes 1 to 4 and 6 to 8 go here, and 10 to the end after the loop.
        for (std::uint32_t r : held) {
            const off_t at = base + r;
            if (at > from) kernelUnlock(f.fd, from, at - from);
            from = at + 1;
        }
        if (end > from) kernelUnlock(f.fd, from, end - from);
    }

    bool lockRecord(const TableKey& key, std::uint64_t record) {
        checkRecord(record);
        const auto r = std::uint32_t(record);
        if (key.server_) return serverOwner().lockRecord(key, r);
        OwnerFile& f = file(key);
        Slot& slot = f.slots[key.slot_];
        // Asked before the row is entered, or the slot would always seem to cover it. When a table
        // lock or another name in the slot already holds the byte, the kernel is not called and
        // just the list changes.
        const bool covered = slot.covers(r);
        TableState& t = slot.state(key.name_);
        if (!covered) {
            const off_t at = regionStart(key.slot_) + r;
            if (!withWait(wait, [&] { return kernelLock(f.fd, F_WRLCK, at, 1); })) {
                // The call to state() may have added an entry for a table that now holds nothing,
                // so a refusal tidies up as a release does.
                prune(f.slots, key.slot_);
                return false;
            }
        }
        t.records.insert(r);
        return true;
    }

    std::vector<std::uint64_t> lockRecords(const TableKey& key,
                                           const std::vector<std::uint64_t>& records) {
        std::vector<std::uint64_t> refused;
        if (key.server_ && records.size() > 1) {
            std::vector<std::uint32_t> rows;
            for (std::uint64_t r : records) {
                checkRecord(r);
                rows.push_back(std::uint32_t(r));
            }
            // The rows the server hands back from the joint request are tried again one by one,
            // and those that fail there are reported. It is not all or nothing: rows obtained stay
            // locked when others are refused.
            for (std::uint32_t r : serverOwner().lockRecords(key, rows))
                if (!lockRecord(key, r)) refused.push_back(r);
            return refused;
        }
        for (std::uint64_t r : records)
            if (!lockRecord(key, r)) refused.push_back(r);
        return refused;
    }

    void unlockRecords(const TableKey& key, const std::vector<std::uint64_t>& records) {
        if (key.server_ && records.size() > 1) {
            std::vector<std::uint32_t> rows;
            for (std::uint64_t r : records) {
                checkRecord(r);
                rows.push_back(std::uint32_t(r));
            }
            if (server) server->unlockRecords(key, rows);
            return;
        }
        for (std::uint64_t r : records) unlockRecord(key, r);
    }

    void unlockRecord(const TableKey& key, std::uint64_t record) {
        checkRecord(record);
        if (key.server_) {
            if (server) server->unlockRecord(key, std::uint32_t(record));
            return;
        }
        OwnerFile* f = findFile(key);
        if (!f) return;
        auto it = f->slots.find(key.slot_);
        if (it == f->slots.end()) return;
        TableState* t = it->second.find(key.name_);
        const auto r = std::uint32_t(record);
        if (!t || t->records.erase(r) == 0) return;
        // Tested after the row has left the list. The byte stays locked while a table lock or
        // another name in the slot still needs it.
        if (!it->second.covers(r)) kernelUnlock(f->fd, regionStart(key.slot_) + r, 1);
        prune(f->slots, key.slot_);
    }

    bool lockTable(const TableKey& key) {
        if (key.server_) return serverOwner().lockTable(key);
        OwnerFile& f = file(key);
        Slot& slot = f.slots[key.slot_];
        const bool covered = slot.anyTableLocked();
        TableState& t = slot.state(key.name_);
        if (!covered) {
            // Starts one byte into the region, so the open marker is left alone. The owner's own
            // row locks do not stand in the way, being on the same descriptor, and a refused
            // attempt leaves them as they were.
            const off_t start = regionStart(key.slot_) + 1;
            if (!withWait(wait, [&] { return kernelLock(f.fd, F_WRLCK, start, kRecordBytes); })) {
                prune(f.slots, key.slot_);
                return false;
            }
        }
        t.tableLocked = true;
        return true;
    }

    void unlockTable(const TableKey& key) {
        if (key.server_) {
            if (server) server->unlockTable(key);
            return;
        }
        OwnerFile* f = findFile(key);
        if (!f) return;
        auto it = f->slots.find(key.slot_);
        if (it == f->slots.end()) return;
        TableState* t = it->second.find(key.name_);
        if (!t || !t->tableLocked) return;
        t->tableLocked = false;
        // Rows locked under the table lock were entered in the list without a kernel call, so the
        // table's bytes cannot simply be dropped: the rows still listed keep theirs. While another
        // table of the slot is locked, its lock needs the whole range and nothing is released.
        if (!it->second.anyTableLocked()) releaseRecordsExceptHeld(*f, key.slot_, it->second);
        prune(f->slots, key.slot_);
    }

    void unlockAll(const TableKey& key) {
        if (key.server_) {
            if (server) server->unlockAll(key);
            return;
        }
        OwnerFile* f = findFile(key);
        if (!f) return;
        auto it = f->slots.find(key.slot_);
        if (it == f->slots.end()) return;
        TableState* t = it->second.find(key.name_);
        if (!t) return;
        // Clears this name's entries alone. The sweep that follows works from what remains in the
        // slot, so the rows of another table there stay locked.
        t->records.clear();
        t->tableLocked = false;
        if (!it->second.anyTableLocked()) releaseRecordsExceptHeld(*f, key.slot_, it->second);
        prune(f->slots, key.slot_);
    }

    void unlockAll() {
        if (server) server->unlockAll();
        for (auto& f : files) {
            std::vector<std::uint32_t> ids;
            for (auto& [id, slot] : f->slots) {
                // The slots to prune are gathered first, because erasing one from the map inside
                // the loop would invalidate the iterator.
                ids.push_back(id);
                bool any = false;
                for (TableState& t : slot.tables) {
                    any = any || t.tableLocked || !t.records.empty();
                    t.records.clear();
                    t.tableLocked = false;
                }
                // One call frees the rows and the table lock together. The marker byte before the
                // range is not touched, so the tables stay open.
                if (any) kernelUnlock(f->fd, regionStart(id) + 1, kRecordBytes);
            }
            for (std::uint32_t id : ids) prune(f->slots, id);
        }
    }

    void open(const TableKey& key, bool exclusive) {
        if (key.server_) return serverOwner().open(key, exclusive);
        OwnerFile& f = file(key);
        Slot& slot = f.slots[key.slot_];
        const short before = kernelType(slot.marker());
        TableState& t = slot.state(key.name_);
        // The kernel cannot refuse this, since an owner's locks do not conflict with each other.
        // An owner therefore may not add any open to its exclusive one, nor an exclusive open to
        // its shared ones.
        if (t.exclusiveOpen || (exclusive && t.sharedOpens > 0)) {
            prune(f.slots, key.slot_);
            throw LockError(err::kFileInUseByAnother, key.shown_, 0);
        }
        if (exclusive)
            t.exclusiveOpen = true;
        else
            ++t.sharedOpens;
        // The marker speaks for the whole slot, so a second shared open changes nothing and makes
        // no kernel call. When a call is needed and refused, the count is put back before the
        // throw. There is no wait here, unlike for rows and tables.
        const short after = kernelType(slot.marker());
        if (after != before && !kernelLock(f.fd, after, regionStart(key.slot_), 1)) {
            if (exclusive)
                t.exclusiveOpen = false;
            else
                --t.sharedOpens;
            prune(f.slots, key.slot_);
            throw LockError(err::kFileInUseByAnother, key.shown_, 0);
        }
    }

    void close(const TableKey& key, bool exclusive) {
        if (key.server_) {
            if (server) server->close(key, exclusive);
            return;
        }
        OwnerFile* f = findFile(key);
        if (!f) return;
        auto it = f->slots.find(key.slot_);
        if (it == f->slots.end()) return;
        Slot& slot = it->second;
        TableState* t = slot.find(key.name_);
        if (!t) return;
        const short before = kernelType(slot.marker());
        if (exclusive)
            t->exclusiveOpen = false;
        else if (t->sharedOpens > 0)
            --t->sharedOpens;
        // With two shared opens, closing the first leaves the marker shared and the kernel alone;
        // closing the second releases the byte.
        const short after = kernelType(slot.marker());
        if (after == F_UNLCK && before != F_UNLCK)
            kernelUnlock(f->fd, regionStart(key.slot_), 1);
        else if (after != before)
            kernelLock(f->fd, after, regionStart(key.slot_), 1);  // a downgrade always succeeds
        prune(f->slots, key.slot_);
    }

    LockHolder holderOf(const TableKey& key, std::uint64_t record) {
        checkRecord(record);
        const auto r = std::uint32_t(record);
        if (key.server_) return serverOwner().holderOf(key, r);
        if (const TableState* t = findState(key); t && (t->tableLocked || t->records.count(r)))
            return LockHolder::Self;
        OwnerFile& mine = file(key);
        // The owner's own locks are ruled out above, so a conflict found here belongs to someone
        // else. The answer holds for this moment and may be out of date when the caller acts on
        // it.
        if (!kernelHeldElsewhere(mine.fd, regionStart(key.slot_) + r, 1)) return LockHolder::Nobody;
        std::lock_guard<std::mutex> guard(registryMutex());
        for (const OwnerFile* other : key.file_->owners) {
            if (other == &mine) continue;
            auto it = other->slots.find(key.slot_);
            // Compared by slot and not by table name, because names that share a slot lock the
            // same bytes. If no owner of this process covers the row, the holder must be another
            // process.
            if (it != other->slots.end() && it->second.covers(r)) return LockHolder::OtherOwner;
        }
        return LockHolder::OtherProcess;
    }
};

}  // namespace lockdetail

// Record 0 stands for the table as a whole and is left out of the message. The base class is built
// before the members, so the message reads `table` before it is moved from.
LockError::LockError(int number, std::string table, std::uint64_t record)
    : DbError(number, record ? table + ", record " + std::to_string(record) : table),
      table_(std::move(table)),
      record_(record) {}

TableKey::TableKey(const std::string& databasePath, std::string_view table)
    : name_(normalised(table)) {
    if (databasePath.empty()) throw std::invalid_argument("lock key: empty database path");
    if (name_.empty()) throw std::invalid_argument("lock key: empty table name");
    std::string_view shown = table;
    const auto first = shown.find_first_not_of(" \t\r\n");
    const auto last = shown.find_last_not_of(" \t\r\n");
    // Keeps the caller's spelling for messages, while name_ is the form compared. `first` and
    // `last` are valid positions, as an all-blank name was refused above.
    shown_ = std::string(shown.substr(first, last - first + 1));
    const std::string_view server = "pgsql:";
    if (databasePath.compare(0, server.size(), server) != 0) {
        slot_ = slotOfNormalised(name_);
        file_ = lockdetail::lockFileFor(databasePath);
        return;
    }
    const std::string_view rest = std::string_view(databasePath).substr(server.size());
    const auto colon = rest.find(':');
    const std::string_view schema = rest.substr(0, colon);
    const bool plain = std::all_of(schema.begin(), schema.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    // A missing colon must be caught before the options are cut out: npos + 1 wraps to 0 and would
    // take the whole text as options.
    if (colon == std::string_view::npos || schema.empty() || !plain)
        throw std::invalid_argument("lock key: a server database needs pgsql:<schema>:<options>");
    std::string options;
    // Fills `options`, which the next line needs. For "pgsql:sales:opts" the schema is "sales" and
    // the text passed on is "opts".
    server_ = lockdetail::serverSpaceFor(rest.substr(colon + 1), options);
    space_ = "pgsql:" + std::string(schema) + ":" + options;
    // The schema becomes part of the name, so "orders" in two schemas are two tables. The slot is
    // worked out again from the longer name.
    name_ = std::string(schema) + "." + name_;
    slot_ = slotOfNormalised(name_);
}

const std::string& TableKey::lockFilePath() const {
    return server_ ? space_ : file_->path;
}

// Hashes the name as given. A server key's slot comes from schema and table together, so the bare
// table name does not lead to it.
std::uint32_t TableKey::slotOf(std::string_view table) {
    return slotOfNormalised(normalised(table));
}

// The weak pointer lets a TableOpen outlive its owner: the owner's end has already dropped its
// locks, and closing then does nothing.
TableOpen::TableOpen(std::weak_ptr<lockdetail::OwnerImpl> owner, const TableKey& key,
                     bool exclusive)
    : owner_(std::move(owner)), key_(std::make_unique<TableKey>(key)), exclusive_(exclusive) {}

// Leaves `other` without a key, which close takes as already closed, so the open is given back
// once.
TableOpen::TableOpen(TableOpen&& other) noexcept
    : owner_(std::move(other.owner_)), key_(std::move(other.key_)), exclusive_(other.exclusive_) {}

TableOpen& TableOpen::operator=(TableOpen&& other) noexcept {
    if (this != &other) {
        // The open held so far is given back before the new one is taken over, or its marker would
        // stay until the owner ends.
        close();
        owner_ = std::move(other.owner_);
        key_ = std::move(other.key_);
        exclusive_ = other.exclusive_;
    }
    return *this;
}

TableOpen::~TableOpen() {
    close();
}

void TableOpen::close() {
    // The key is cleared at the end, so a second call, or the destructor after an explicit close,
    // returns here.
    if (!key_) return;
    if (auto owner = owner_.lock()) {
        try {
            owner->close(*key_, exclusive_);
        } catch (const std::system_error&) {
            // The marker stays until the owner ends; nothing better can be
            // done while closing.
        }
    }
    key_.reset();
    owner_.reset();
}

LockOwner::LockOwner(LockWait wait) : impl_(std::make_shared<lockdetail::OwnerImpl>()) {
    impl_->wait = wait;
}

LockOwner::~LockOwner() = default;

void LockOwner::setWait(LockWait wait) {
    impl_->wait = wait;
}
LockWait LockOwner::wait() const {
    return impl_->wait;
}

void LockOwner::lockRecord(const TableKey& table, std::uint64_t record) {
    // Differs from tryLockRecord in how a refusal is told, not in waiting: both go through the
    // same call with the owner's wait setting.
    if (!impl_->lockRecord(table, record))
        throw LockError(err::kRecordInUse, table.table(), record);
}

bool LockOwner::tryLockRecord(const TableKey& table, std::uint64_t record) {
    return impl_->lockRecord(table, record);
}

std::vector<std::uint64_t> LockOwner::tryLockRecords(const TableKey& table,
                                                     const std::vector<std::uint64_t>& records) {
    return impl_->lockRecords(table, records);
}

void LockOwner::unlockRecords(const TableKey& table, const std::vector<std::uint64_t>& records) {
    impl_->unlockRecords(table, records);
}

void LockOwner::unlockRecord(const TableKey& table, std::uint64_t record) {
    impl_->unlockRecord(table, record);
}

void LockOwner::lockTable(const TableKey& table) {
    if (!impl_->lockTable(table)) throw LockError(err::kFileInUseByAnother, table.table(), 0);
}

bool LockOwner::tryLockTable(const TableKey& table) {
    return impl_->lockTable(table);
}
void LockOwner::unlockTable(const TableKey& table) {
    impl_->unlockTable(table);
}
void LockOwner::unlockAll(const TableKey& table) {
    impl_->unlockAll(table);
}
void LockOwner::unlockAll() {
    impl_->unlockAll();
}

TableOpen LockOwner::openShared(const TableKey& table) {
    impl_->open(table, false);
    // The open is entered first, so a refusal throws before there is a TableOpen that would close
    // something never opened.
    return TableOpen(impl_, table, false);
}

TableOpen LockOwner::openExclusive(const TableKey& table) {
    impl_->open(table, true);
    return TableOpen(impl_, table, true);
}

bool LockOwner::holdsRecord(const TableKey& table, std::uint64_t record) const {
    checkRecord(record);
    const lockdetail::TableState* t = impl_->findState(table);
    // Answers from the owner's lists without asking the kernel. A table lock counts as holding any
    // of its records.
    return t && (t->tableLocked || t->records.count(std::uint32_t(record)) > 0);
}

bool LockOwner::holdsTable(const TableKey& table) const {
    const lockdetail::TableState* t = impl_->findState(table);
    return t && t->tableLocked;
}

std::vector<std::uint64_t> LockOwner::lockedRecords(const TableKey& table) const {
    const lockdetail::TableState* t = impl_->findState(table);
    if (!t) return {};
    // Lists rows locked one by one. A table lock adds none, so the list can be empty while
    // holdsRecord is true.
    return std::vector<std::uint64_t>(t->records.begin(), t->records.end());
}

LockHolder LockOwner::holderOf(const TableKey& table, std::uint64_t record) const {
    return impl_->holderOf(table, record);
}

void LockOwner::deferReleases() {
    // Concerns server keys alone; locks in a lock file are still released at once. The server side
    // is made here if need be, so that the setting has a place to be kept.
    impl_->serverOwner().deferReleases();
}

void LockOwner::sendReleases() {
    if (impl_->server) impl_->server->sendReleases();
}

}  // namespace torq::db
