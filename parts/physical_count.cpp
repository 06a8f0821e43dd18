// The count entry's rules: the ring, the duplicate question, recording a
// count and bringing a part into the count.
#include "parts/physical_count.h"

#include "framework/marlock.h"
#include "parts/lookup.h"
#include "parts/parts_tables.h"
#include "parts/physical_inventory.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

// The state field of each warehouse; its five slots follow it.
const int kStateField[kWarehouses] = {139, 175, 181, 187};
// The index here is the index in the `bins` arrays of `CountPart` and `CountEntry`: `shown` reads
// by it and `recordCount` writes by it, so reordering the list would swap a part's bins.
const char* const kBins[] = {"pt125", "pt126", "pt127"};

std::string field(int n) {
    return "pt" + std::to_string(n);
}

// Trims before padding, so a company gives the same five characters with or without trailing
// blanks; the result can be compared directly with the padded `pt100`.
std::string companyKey(std::string_view company) {
    return utf8::padRight(utf8::trimRight(company), kCompanyWidth);
}

// The `PT001B` key: company and the tag right-aligned in eight characters.
std::string tagKey(std::string_view company, long long tag) {
    // Company "01" with tag 42 gives "01", three blanks, six blanks and "42". The right alignment
    // makes text order follow number order, so tag 9 sorts before tag 10; `partAfter` and
    // `highestTag` rely on it.
    return companyKey(company) + utf8::padLeft(std::to_string(tag), 8);
}

// One `pt001` cursor of its own for the length of a call, live rows only;
// the session's settings come back when it goes.
class PartRows : public db::ScopedTable {
  public:
    explicit PartRows(db::Session& session)
        : db::ScopedTable(session, "pt001", privateAlias("physical_count_"),
                          Scope{{}, false, false, false}) {
        session.setDeleted(true);
    }
    // Goes to row `recno`; false when there is no such live row of `company`.
    bool go(long long recno, std::string_view company) {
        db::Cursor& rows = **this;
        // The range is tested before the cursor moves; this also turns away 0, the default `recno`
        // of a `CountEntry`.
        if (recno < 1 || recno > rows.recordCount()) return false;
        rows.go(recno);
        return !rows.isDeleted() && rows.padded("pt100") == companyKey(company);
    }
};

// Copies the fields out, so the result stays usable after the caller's cursor has closed.
CountPart shown(const db::Cursor& part) {
    CountPart p;
    p.recno = part.recno();
    p.tag = part.decimal("pt145").scaled(0);
    p.number = part.text("pt101");
    p.description = part.text("pt102");
    p.unit = part.text("pt103");
    for (int b = 0; b < 3; ++b) p.bins[size_t(b)] = part.text(kBins[b]);
    return p;
}

// Only Main's state is tested: `updatePhysical` sets all four states to "*" in one write, so
// Main's stands for the row.
bool countable(const db::Cursor& part) {
    return part.text("pt138") == "*" && part.text("pt139") != "*";
}

// `warehouse` must be 0 to 3; it is not checked here. Warehouse 1 reads its state from `pt175` and
// its slots from `pt176` to `pt180`.
CountRing readRing(const db::Cursor& part, int warehouse) {
    CountRing ring;
    const int state = kStateField[warehouse];
    ring.state = part.text(field(state));
    for (int slot = 0; slot < 5; ++slot)
        ring.counts[size_t(slot)] = part.decimal(field(state + 1 + slot)).scaled(0);
    return ring;
}

// The company's highest tag number, 0 when no part has one.
long long highestTag(db::Session& session, std::string_view company) {
    PartRows rows(session);
    rows->setOrder("PT001B", true);
    // The key holds the company alone, so the seek must match on a leading part; in descending
    // order the first match is the highest tag.
    session.setExact(false);
    if (!rows->seek(companyKey(company))) return 0;
    return rows->decimal("pt145").scaled(0);
}

// Brings row `recno` into the count inside the caller's unit of work, which
// holds the parts master's write lock.
long long tagInUnit(db::Session& session, std::string_view company, long long recno) {
    // Only the caller's write lock keeps this number current until the new tag is stored; without
    // it two users could both read 41 and both assign 42.
    const long long highest = highestTag(session, company);
    PartRows rows(session);
    if (!rows.go(recno, company)) return 0;
    db::Cursor& part = *rows;
    db::UnlockOnExit release(part);
    framework::marlock(part);
    const long long tag = part.decimal("pt145").scaled(0);
    // A part already tagged is returned unwritten, so bringing it in twice keeps its states and
    // counts.
    if (tag != 0) return tag;
    db::FieldValues values;
    values.emplace_back("pt138", Value::character("*"));
    // The slots are not cleared: with a blank state `latest()` is 0, so old numbers in them are
    // not taken for a count and the next count goes into slot 1.
    for (int state : kStateField) values.emplace_back(field(state), Value::character(""));
    values.emplace_back("pt145", Value::numeric(Decimal::fromInt(highest + 1)));
    part.replace(values);
    return highest + 1;
}

}  // namespace

int CountRing::latest() const {
    if (state.size() != 1 || state[0] < '1' || state[0] > '5') return 0;
    return state[0] - '0';
}

long long CountRing::previous() const {
    const int slot = latest();
    return slot ? counts[size_t(slot - 1)] : 0;
}

CountRing advanced(const CountRing& ring, long long quantity, bool addToPrevious) {
    CountRing next = ring;
    const int slot = ring.latest();
    if (addToPrevious && slot) {
        // With state "2" and counts 5, 7, a quantity of 3 makes the second slot 10 and the state
        // stays "2".
        next.counts[size_t(slot - 1)] += quantity;
        return next;
    }
    if (slot == 5) {
        // Counts 1, 2, 3, 4, 5 and a new 9 become 2, 3, 4, 5, 9; the state stays "5".
        for (size_t i = 0; i < 4; ++i) next.counts[i] = next.counts[i + 1];
        next.counts[4] = quantity;
        return next;
    }
    // `slot` counts from 1 and the array from 0, so index `slot` is the slot after the latest.
    // With no latest count it is the first slot, also when `addToPrevious` is set.
    next.counts[size_t(slot)] = quantity;
    next.state = std::to_string(slot + 1);
    return next;
}

std::string duplicateQuestion(long long previous, long long quantity) {
    return "  [ DUPLICATE ENTRY ]\n"
           "ON HAND QUANTITY FOR PART HAS ALREADY BEEN ENTERED\n"
           "DO YOU WISH TO [ADD] QUANTITYs TO PREVIOUS COUNT?\n"
           "\n"
           "  [YES]: QTY: " +
           std::to_string(previous) + "+" + std::to_string(quantity) + " = " +
           std::to_string(previous + quantity) + "\n   [NO]: QTY: " + std::to_string(quantity);
}

std::optional<CountPart> partOfCount(db::Session& session, std::string_view company,
                                     long long tag) {
    // Parts outside the count carry tag 0, so a seek for 0 could find any of them.
    if (tag <= 0) return std::nullopt;
    PartRows rows(session);
    rows->setOrder("PT001B");
    session.setExact(true);
    if (!rows->seek(tagKey(company, tag)) || !countable(*rows)) return std::nullopt;
    return shown(*rows);
}

std::optional<CountPart> partAfter(db::Session& session, std::string_view company, long long tag) {
    PartRows rows(session);
    rows->setOrder("PT001B");
    session.setExact(false);
    session.setNear(true);
    // The seek's result is ignored on purpose: with near set, a missing tag leaves the cursor on
    // the next higher one. With tags 3 and 7, asking after 3 seeks 4 and stops at 7.
    rows->seek(tagKey(company, tag + 1));
    // Past the company's last tag the cursor may stand on another company's row.
    if (rows->eof() || rows->padded("pt100") != companyKey(company)) return std::nullopt;
    return shown(*rows);
}

// Reads without a lock, so the ring may be outdated by the time the user answers; `recordCount`
// compares it again as `seen`.
CountRing ringOf(db::Session& session, long long recno, int warehouse) {
    PartRows rows(session);
    if (recno < 1 || recno > rows->recordCount()) return {};
    rows->go(recno);
    return readRing(*rows, warehouse);
}

CountResult recordCount(db::Session& session, const CountEntry& entry) {
    db::Session::Transaction unit(session);
    refuseWhilePassRuns(session, entry.company);
    db::holdWriteLock(session, "pt001");
    PartRows rows(session);
    if (!rows.go(entry.recno, entry.company)) return {};
    db::Cursor& part = *rows;
    db::UnlockOnExit release(part);
    framework::marlock(part);
    if (!countable(part)) return {};
    const CountRing now = readRing(part, entry.warehouse);
    // The comparison covers the state and all five slots, and it must follow the lock: a ring read
    // earlier could change before the write.
    if (now != entry.seen) return {CountOutcome::RingChanged, now};
    const CountRing next = advanced(now, entry.quantity, entry.addToPrevious);
    db::FieldValues values;
    for (int b = 0; b < 3; ++b)
        values.emplace_back(kBins[b], Value::character(entry.bins[size_t(b)]));
    const int state = kStateField[entry.warehouse];
    values.emplace_back(field(state), Value::character(next.state));
    for (int slot = 0; slot < 5; ++slot)
        values.emplace_back(field(state + 1 + slot),
                            Value::numeric(Decimal::fromInt(next.counts[size_t(slot)])));
    part.replace(values);
    unit.commit();
    return {CountOutcome::Recorded, next};
}

long long bringIntoCount(db::Session& session, std::string_view company, long long recno) {
    db::Session::Transaction unit(session);
    refuseWhilePassRuns(session, company);
    db::holdWriteLock(session, "pt001");
    const long long tag = tagInUnit(session, company, recno);
    unit.commit();
    return tag;
}

long long bringHistoryIntoCount(db::Session& session, std::string_view company,
                                long long historyRecno) {
    db::Session::Transaction unit(session);
    refuseWhilePassRuns(session, company);
    db::holdWriteLock(session, "pt001");
    std::string number;
    {
        db::ScopedTable history(session, "pt001h",
                                db::ScopedTable::privateAlias("physical_history_"),
                                db::ScopedTable::Scope{{}, false, false, false});
        if (historyRecno >= 1 && historyRecno <= history->recordCount()) {
            history->go(historyRecno);
            // Kept padded to the field's width, because it is joined to the company below as a
            // full `PT001A` key.
            number = history->padded("pt101");
        }
    }
    if (number.empty() || !restoreFromHistory(session, company, historyRecno)) return 0;
    // The history row's number means nothing in `pt001`, so the restored part is found again by
    // its key.
    long long recno = 0;
    {
        PartRows rows(session);
        rows->setOrder("PT001A");
        session.setExact(true);
        if (rows->seek(companyKey(company) + number)) recno = rows->recno();
    }
    const long long tag = recno ? tagInUnit(session, company, recno) : 0;
    // Restoring and tagging are committed together, so a failure in tagging does not leave a
    // restored part without a tag.
    unit.commit();
    return tag;
}

}  // namespace torq::parts
