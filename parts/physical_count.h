// The count entry's rules (misc/part72): finding a part of the count by its
// tag, the ring of the last five counts of each warehouse, recording one
// count with the part's bins, and bringing a part into the count with the
// company's next tag number. Every write is one unit of work that reads the
// row again under its lock.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::parts {

// One warehouse's counts: its state (blank, "1" to "5" the slot of the
// latest count, "*" updated) and its five count slots.
struct CountRing {
    std::string state;
    std::array<long long, 5> counts{};

    // The slot (1 to 5) holding the latest count; 0 when the state names none.
    int latest() const;
    // The latest count; 0 when there is none.
    long long previous() const;
    friend bool operator==(const CountRing&, const CountRing&) = default;
};

// The ring after a count of `quantity`: with `addToPrevious` and a latest
// count, that slot takes the sum; otherwise the next slot takes it, and a
// full ring drops its oldest count.
CountRing advanced(const CountRing& ring, long long quantity, bool addToPrevious);

// The question asked before a second count of one part and warehouse, its
// six lines joined by "\n".
std::string duplicateQuestion(long long previous, long long quantity);

// What the count entry shows of a part.
struct CountPart {
    long long recno = 0;
    long long tag = 0;
    std::string number;       // pt101
    std::string description;  // pt102
    std::string unit;         // pt103
    std::array<std::string, 3> bins;
};

// The warehouses a count is of: 0 "Main", 1 to 3 "ALT-1" to "ALT-3".
inline constexpr int kWarehouses = 4;

// The company's live part carrying `tag` when it is in the count and not
// updated; none otherwise (tag 0 included).
std::optional<CountPart> partOfCount(db::Session& session, std::string_view company, long long tag);

// The company's live part with the next tag above `tag`, whatever its state.
std::optional<CountPart> partAfter(db::Session& session, std::string_view company, long long tag);

// The ring of warehouse `warehouse` (0 Main, 1 to 3 the alternates) of the
// part row `recno` as stored now.
CountRing ringOf(db::Session& session, long long recno, int warehouse);

struct CountEntry {
    std::string company;
    long long recno = 0;
    int warehouse = 0;
    long long quantity = 0;
    std::array<std::string, 3> bins;  // written as they stand, blanks included
    CountRing seen;                   // the ring the user's answer was given on
    bool addToPrevious = false;       // "Yes" to the duplicate question
};

enum class CountOutcome {
    Recorded,     // the count and the bins are stored
    RingChanged,  // another user counted meanwhile: nothing written, ask again
    NotInCount,   // the part left the count or has been updated: nothing written
};

struct CountResult {
    CountOutcome outcome = CountOutcome::NotInCount;
    CountRing ring;  // as written, or as found when it had changed
};

// Records one count in one unit of work: the row is locked and read again;
// when its ring is no longer `seen` nothing is written and the ring found is
// returned to be asked about again. Throws PhysicalError (kCycleLocked)
// while a physical inventory pass of the company runs.
CountResult recordCount(db::Session& session, const CountEntry& entry);

// Brings the part row `recno` into the count when it has no tag number: the
// in-count mark, the four states blank and the company's highest tag plus
// one, read and written in one unit of work so that two users never give
// two parts one tag. Returns the part's tag (its own when it had one), 0
// when the row is not a live part of the company. Throws PhysicalError
// (kCycleLocked) while a pass runs.
long long bringIntoCount(db::Session& session, std::string_view company, long long recno);

// Restores the `pt001h` row `historyRecno` into the parts master (as the
// parts look-up does) and brings the part into the count, in one unit of
// work. Returns its tag, 0 when there is no such history row.
long long bringHistoryIntoCount(db::Session& session, std::string_view company,
                                long long historyRecno);

}  // namespace torq::parts
