// The appointment book's rules: slots and grid, bays, colours, the stores of
// an appointment under its bay-day's lock, numbers, lines and pick lists.
#include "service/appointment_book.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/appointments.h"
#include "service/opened_table.h"
#include "shell/counters.h"

namespace torq::service {

namespace {

using utf8::trimmed;

// Pads with blanks on the left and never cuts: 7 at width 2 gives " 7", while 123 at width 2 stays
// "123". The index keys below compare numbers in this form, so a number wider than its field would
// shift or lengthen the key.
std::string rightAligned(long long n, int width) {
    std::string digits = std::to_string(n);
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

// Builds the bay-day key that both AP001A and AP002A are searched with: the company padded to 5
// bytes, the date, then the bay in 2 places. In AP002A the start time follows in 5 more bytes, so
// this key alone is the prefix shared by a whole day.
std::string dayKey(std::string_view company, Date date, int bay) {
    return utf8::padBytes(company, 5) + date.toDtos() + rightAligned(bay, 2);
}

// Compares the company without its padding, so a stored "01   " matches a passed "01". Callers use
// it after `go`, where a row number alone proves neither that the row is undeleted nor whose it
// is.
bool live(const db::Cursor& c, std::string_view company, std::string_view companyField) {
    return !c.isDeleted() && trimmed(c.text(companyField)) == trimmed(company);
}

// Integer division: minutes beyond the last whole slot are dropped, and anything shorter than one
// slot gives 0.
int slotsOf(int minutes) {
    return minutes / kSlotMinutes;
}

// Whether the span of `minutes` from `start` fits the day and meets no row
// of `occupied`.
bool spanFree(const DayGrid& occupied, int start, int minutes) {
    // Tests row numbers and not colours, so an appointment painted white still blocks the span. A
    // span running past the last slot is refused here, whereas `DayGrid::draw` merely cuts it off.
    const int n = slotsOf(minutes);
    for (int j = 0; j < n; ++j) {
        if (start + j > kSlots) return false;
        if (occupied.slot(start + j).row != 0) return false;
    }
    return true;
}

bool durationValid(int minutes) {
    return minutes >= kSlotMinutes && minutes <= kMaxDuration;
}

// Makes sure company, date and bay have their `ap001` row, appending it
// under the table lock so that two workstations never both add it.
void ensureBayDay(db::Session& session, std::string_view company, Date date, int bay) {
    OpenedTable ap001(session, "ap001", "apb_ap001_new");
    ap001->setOrder("AP001A");
    const std::string key = dayKey(company, date, bay);
    // The usual case ends here without any lock; the table lock is taken only when the row seems
    // to be missing.
    if (ap001->seek(key)) return;
    // Makes 201 attempts with 200 pauses of 50 ms between them, so about ten seconds pass before
    // error 109 is thrown.
    for (int attempt = 0;; ++attempt) {
        if (ap001->lockTable()) break;
        if (attempt >= 200) throw db::DbError(109, "ap001");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Declared before `unit`, so it is destroyed after it: the table stays locked until the append
    // is committed, and the next workstation to get the lock finds the row.
    db::UnlockOnExit release(*ap001);
    // Another workstation may have added the row while this one waited, so the search is repeated
    // on fresh data under the lock.
    ap001->refresh();
    if (ap001->seek(key)) return;
    db::Session::Transaction unit(session);
    ap001->append({{"ap100", Value::character(std::string(company))},
                   {"ap101", Value::date(date)},
                   {"ap102", Value::numeric(Decimal::fromInt(bay))}});
    unit.commit();
}

// Locks the bay-day's `ap001` row for the rest of the caller's unit; the
// row stays open in `ap001` until the caller's guard releases it.
void lockBayDay(db::Cursor& ap001, std::string_view company, Date date, int bay) {
    ap001.setOrder("AP001A");
    // The row must exist already, which is why both stores call `ensureBayDay` before they open
    // their unit. The single `ap001` row stands for the whole bay-day, so stores into the same bay
    // and date take turns even when their appointments don't touch.
    if (!ap001.seek(dayKey(company, date, bay))) throw db::DbError(4, "ap001");
    framework::marlock(ap001);
}

// The bay's live rows as a grid of row numbers, leaving out `skipRow`.
DayGrid occupiedDay(db::Session& session, std::string_view company, Date date, int bay,
                    long long skipRow) {
    DayGrid grid;
    // Leaving out `skipRow` lets a changed or moved appointment overlap its own stored span. A new
    // appointment passes 0, which is no row's number.
    drawDay(grid, readDay(session, company, date, bay), skipRow);
    return grid;
}

}  // namespace

// --- slots -----------------------------------------------------------------

std::string slotTime(int slot) {
    // Slots count from 1 and slot 1 is 06:00. A number outside the day gives an empty string,
    // which `slotOf` can't match because it tries only 1 to `kSlots`.
    if (slot < 1 || slot > kSlots) return {};
    const int minutes = 6 * 60 + (slot - 1) * kSlotMinutes;
    char out[6];
    std::snprintf(out, sizeof out, "%02d:%02d", minutes / 60, minutes % 60);
    return out;
}

// Finds the slot by comparing with each label `slotTime` makes, so only an exact start counts:
// "06:00" gives 1, while "6:00", a time between two slots and a blank give 0. Callers take 0 as
// "no such slot".
int slotOf(std::string_view time) {
    const std::string t = trimmed(time);
    for (int n = 1; n <= kSlots; ++n)
        if (slotTime(n) == t) return n;
    return 0;
}

namespace {
// Hours 0 and 12 both show as 12: 720 minutes give "12:00" with the `pm` text, and 785 minutes
// give "1:05".
std::string clock12(int minutesOfDay, const char* am, const char* pm) {
    const int hour = minutesOfDay / 60;
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char out[16];
    std::snprintf(out, sizeof out, "%d:%02d %s", h12, minutesOfDay % 60, hour < 12 ? am : pm);
    return out;
}
}  // namespace

std::string twelveHour(int slot) {
    if (slot < 1 || slot > kSlots) return {};
    return clock12(6 * 60 + (slot - 1) * kSlotMinutes, "AM", "PM");
}

// A label covers two slots, hence the limit of half of `kSlots`. Label 1 is "6:00 am" and label
// 13, 360 + 12 * 30 = 720 minutes, is "12:00 pm".
std::string halfHourLabel(int label) {
    if (label < 1 || label > kSlots / 2) return {};
    return clock12(6 * 60 + (label - 1) * 30, "am", "pm");
}

std::string locationMessage(std::string_view vehicleLocation) {
    return "THE VEHICLE YOU HAVE SELECTED IS LOCATED IN\n   LOT: " + std::string(vehicleLocation) +
           "\n\n:NOTE: YOU ARE REQUIRED TO TRANSFER VEHICLE TO YOUR LOCATION!";
}

// A blank location on either side fits everything, so a bay or user without a location is not
// restricted.
bool locationsFit(std::string_view a, std::string_view b) {
    const std::string x = trimmed(a), y = trimmed(b);
    return x.empty() || y.empty() || x == y;
}

// --- the grid ----------------------------------------------------------------

void DayGrid::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    starts_.clear();
}

// Paints the slots and remembers the row's first slot for `startOf`. A span past the end of the
// day is cut there. Slots already painted are overwritten, so where stored rows overlap the one
// drawn last shows.
DayGrid::Paint DayGrid::draw(std::string_view time, int minutes, long long colour, long long row) {
    const int k = slotOf(time);
    if (k == 0) return Paint::NoSlot;
    if (minutes < kSlotMinutes) return Paint::ShortDuration;
    const int n = slotsOf(minutes);
    for (int j = 0; j < n && k + j <= kSlots; ++j) slots_[k + j - 1] = {colour, row, false};
    starts_[row] = k;
    return Paint::Done;
}

DayGrid::Paint DayGrid::erase(std::string_view time, int minutes) {
    const int k = slotOf(time);
    if (k == 0) return Paint::NoSlot;
    if (minutes < kSlotMinutes) return Paint::ShortDuration;
    const int n = slotsOf(minutes);
    // The slots go back to white with row 0, so they count as free. `starts_` is not touched, and
    // `startOf` keeps answering for the row until `clear` or a new `draw`.
    for (int j = 0; j < n && k + j <= kSlots; ++j) slots_[k + j - 1] = {kWhite, 0, true};
    return Paint::Done;
}

int DayGrid::startOf(long long row) const {
    const auto it = starts_.find(row);
    return it == starts_.end() ? 0 : it->second;
}

// Judges by colour on the grid as it was drawn, before anything is stored. An unknown start
// reports no conflict here; `saveAppointment` refuses it later and repeats the span test on row
// numbers under the bay-day's lock.
DayGrid::Test DayGrid::newConflict(std::string_view time, int minutes) const {
    Test test;
    const int k = slotOf(time);
    if (k == 0) return test;
    if (minutes < kSlotMinutes) {
        test.durationMessage = true;
        return test;
    }
    const int n = slotsOf(minutes);
    for (int j = 0; j < n; ++j) {
        if (k + j > kSlots || slot(k + j).colour != kWhite) {
            test.conflict = true;
            break;
        }
    }
    return test;
}

// `time` may name any slot the appointment covers: the slot gives the row and `startOf` gives its
// true first slot, from which the new length is tested. Slots in `ownColour` pass as its own, so
// this test can't tell a neighbour of the same colour; the row test in `saveAppointment` does.
DayGrid::Test DayGrid::changedConflict(std::string_view time, int minutes,
                                       long long ownColour) const {
    Test test;
    const int k0 = slotOf(time);
    if (k0 == 0) {
        // Only stored data can name no slot; the change is not stored.
        test.noSlotMessage = true;
        test.conflict = true;
        return test;
    }
    const long long row = slot(k0).row;
    if (row == 0) return test;
    const int k = startOf(row);
    if (k == 0) return test;
    if (minutes < kSlotMinutes) {
        test.durationMessage = true;
        return test;
    }
    const int n = slotsOf(minutes);
    for (int j = 0; j < n; ++j) {
        if (k + j > kSlots) {
            test.conflict = true;
            break;
        }
        const long long c = slot(k + j).colour;
        if (c != kWhite && c != ownColour) {
            test.conflict = true;
            break;
        }
    }
    return test;
}

// Picks a colour that differs from the slot above the span and the slot below it. Positions
// outside the day count as white. `durationMessage` is only ever set to true, so the caller must
// clear it first.
long long DayGrid::chooseColour(std::string_view time, int minutes, long long c1, long long c2,
                                long long c3, bool* durationMessage) const {
    // An unknown start is treated as slot 1, so that a colour is returned in any case.
    const int k = std::max(1, slotOf(time));
    const long long up = k == 1 ? kWhite : slot(k - 1).colour;
    int n = slotsOf(minutes);
    if (minutes < kSlotMinutes) {
        if (durationMessage) *durationMessage = true;
        n = 1;
    }
    const long long down = k + n <= kSlots ? slot(k + n).colour : kWhite;
    const long long W = kWhite;
    // All sixteen pairs of white, `c1`, `c2` and `c3` are listed, and with three distinct colours
    // no result equals either neighbour. With `c1` above and white below, for example, the result
    // is `c2`. The first match wins, which matters when two of the settings are the same colour.
    const struct {
        long long u, l, colour;
    } table[] = {{W, W, c1},   {c1, c2, c3}, {c1, c3, c2}, {c1, c1, c3}, {c2, c3, c1}, {c2, c1, c3},
                 {c2, c2, c3}, {c3, c1, c2}, {c3, c2, c1}, {c3, c3, c2}, {W, c1, c2},  {W, c2, c3},
                 {W, c3, c1},  {c1, W, c2},  {c2, W, c3},  {c3, W, c1}};
    for (const auto& r : table)
        if (r.u == up && r.l == down) return r.colour;
    // Reached when a neighbour has a colour outside the three settings and white.
    return c1;
}

// --- bays --------------------------------------------------------------------

namespace {
// The tens place runs on into letters after 99: 51 gives "de151", 100 gives "de1a0" and 126 gives
// "de1c6".
std::string de1Field(int index) {
    // de100 ... de199, de1a0 ...: the two-character run after "de1".
    std::string out = "de1";
    if (index < 100) {
        out += char('0' + index / 10);
    } else {
        out += char('a' + (index - 100) / 10);
    }
    out += char('0' + index % 10);
    return out;
}
std::string de2Field(int index) {
    std::string out = "de2";
    if (index < 100) {
        out += char('0' + index / 10);
    } else {
        out += char('a' + (index - 100) / 10);
    }
    out += char('0' + index % 10);
    return out;
}
}  // namespace

// Returns all `kBays` bays, bay n at index n - 1, which `nextOfferedBay` relies on. When a
// settings table is empty its fields keep their defaults and only the number is certain to be set.
std::vector<Bay> readBays(db::Session& session) {
    std::vector<Bay> bays(kBays);
    OpenedTable de001(session, "de001", "apb_de001");
    OpenedTable de002(session, "de002", "apb_de002");
    de001->goTop();
    de002->goTop();
    // de2k7: 'k' is the 11th letter, so index 100 + 10 * 10 + 7.
    const int firstLocation = 100 + ('k' - 'a') * 10 + 7;
    for (int i = 1; i <= kBays; ++i) {
        // Each bay takes five consecutive fields, in two runs: bays 1 to 12 use indexes 51 to 110,
        // and bay 13 starts again at 126. The colour settings read by `readColourSettings`,
        // "de1b7" to "de1c0", are indexes 117 to 120 and lie in the gap between.
        const int first = i <= 12 ? 51 + 5 * (i - 1) : 126 + 5 * (i - 13);
        Bay& bay = bays[size_t(i - 1)];
        bay.number = i;
        if (!de001->eof()) {
            bay.inUse = de001->logical(de1Field(first));
            bay.description = de001->text(de1Field(first + 1));
            bay.from = de001->text(de1Field(first + 2));
            bay.to = de001->text(de1Field(first + 3));
            bay.minutes = int(de001->integer(de1Field(first + 4)));
        }
        // One field per bay: bay 1 reads "de2k7" (207) and bay 4 reads "de2l0" (210).
        if (!de002->eof()) bay.location = de002->text(de2Field(firstLocation + i - 1));
    }
    return bays;
}

bool bayOffered(const Bay& bay, std::string_view userLocation) {
    return bay.inUse && locationsFit(bay.location, userLocation);
}

int firstOfferedBay(const std::vector<Bay>& bays, std::string_view userLocation) {
    for (const Bay& bay : bays)
        if (bayOffered(bay, userLocation)) return bay.number;
    return 0;
}

// Walks from `current` in steps of `step`, normally 1 or -1, without wrapping round; 0 means there
// is no further bay that way. `step` must not be 0, or the loop could stay on one bay for ever.
int nextOfferedBay(const std::vector<Bay>& bays, int current, int step,
                   std::string_view userLocation) {
    for (int n = current + step; n >= 1 && n <= int(bays.size()); n += step)
        if (bayOffered(bays[size_t(n - 1)], userLocation)) return n;
    return 0;
}

std::vector<std::pair<std::string, std::string>> bayDescriptionList(const std::vector<Bay>& bays) {
    std::vector<std::pair<std::string, std::string>> list;
    for (const Bay& bay : bays)
        if (!trimmed(bay.description).empty())
            list.emplace_back(rightAligned(bay.number, 2), bay.description);
    // The closing blank pair lets the user choose no bay; its widths of 2 and 25 keep the columns
    // of the list.
    list.emplace_back(std::string(2, ' '), std::string(25, ' '));
    return list;
}

ColourSettings readColourSettings(db::Session& session) {
    ColourSettings colours;
    OpenedTable de001(session, "de001", "apb_colours");
    de001->goTop();
    // Without a settings row the defaults of `ColourSettings` are returned.
    if (de001->eof()) return colours;
    colours.automatic = de001->logical("de1b7");
    colours.c1 = de001->integer("de1b8");
    colours.c2 = de001->integer("de1b9");
    colours.c3 = de001->integer("de1c0");
    return colours;
}

// --- reading the day ---------------------------------------------------------

std::string appointmentName(std::string_view first, std::string_view last,
                            std::string_view company) {
    const auto trim = [](std::string_view t) {
        const size_t from = t.find_first_not_of(' ');
        if (from == std::string_view::npos) return std::string();
        return std::string(t.substr(from, t.find_last_not_of(' ') - from + 1));
    };
    const std::string a = trim(first), b = trim(last);
    const std::string name = a.empty() || b.empty() ? a + b : a + " " + b;
    return name.empty() ? trim(company) : name;
}

std::vector<DayEntry> readDay(db::Session& session, std::string_view company, Date date, int bay) {
    std::vector<DayEntry> entries;
    OpenedTable ap002(session, "ap002", "apb_day");
    ap002->setOrder("AP002A");
    const std::string key = dayKey(company, date, bay);
    // The key stops before the start time, so the search lands on the first row of the day and the
    // entries come out in order of start.
    if (!ap002->seek(key)) return entries;
    for (; !ap002->eof(); ap002->skip()) {
        // The key is rebuilt from each row, because only the index order marks where the bay-day
        // ends. It must be put together exactly as in `dayKey`, or the loop would stop at once.
        if (ap002->padded("ap200") + ap002->date("ap201").toDtos() +
                rightAligned(ap002->integer("ap202"), 2) !=
            key)
            break;
        if (ap002->isDeleted()) continue;
        entries.push_back(
            {ap002->recno(), ap002->text("ap203"), int(ap002->integer("ap219")),
             ap002->integer("ap218"),
             appointmentName(ap002->text("ap205"), ap002->text("ap207"), ap002->text("ap208"))});
    }
    return entries;
}

// Rows shorter than a slot are not painted but are counted for the caller. Rows whose start names
// no slot are not painted either and are not counted.
int drawDay(DayGrid& grid, const std::vector<DayEntry>& entries, long long skipRow) {
    int short_ = 0;
    for (const DayEntry& e : entries) {
        if (e.row == skipRow) continue;
        if (grid.draw(e.start, e.minutes, e.colour, e.row) == DayGrid::Paint::ShortDuration)
            ++short_;
    }
    return short_;
}

// --- storing -----------------------------------------------------------------

StoreResult saveAppointment(db::Session& session, const SaveRequest& request) {
    StoreResult result;
    ensureBayDay(session, request.company, request.date, request.bay);
    OpenedTable ap001(session, "ap001", "apb_ap001");
    db::UnlockOnExit releaseDay(*ap001);  // after the unit has ended
    db::Session::Transaction unit(session);
    lockBayDay(*ap001, request.company, request.date, request.bay);

    // The length is taken from the fields about to be written, so the tests and the stored row
    // agree. When "ap219" is missing it stays 0 and the save is refused.
    int minutes = 0;
    for (const auto& [field, value] : request.fields)
        if (field == "ap219") minutes = int(value.asDecimal().truncated().scaled(0));
    const int start = slotOf(request.start);
    if (start == 0 || !durationValid(minutes)) {
        result.message = kTakenMessage;
        return result;
    }

    OpenedTable ap002(session, "ap002", "apb_save");
    if (request.row == 0) {
        ap002->setOrder("AP002A");
        const std::string key = dayKey(request.company, request.date, request.bay) +
                                utf8::padBytes(trimmed(request.start), 5);
        // Catches what the grid can't show: a stored row shorter than a slot is never painted, yet
        // it still holds this start.
        if (ap002->seek(key)) {
            result.message = kTakenMessage;
            return result;
        }
    } else {
        ap002->go(request.row);
        // The row may have been deleted or moved to another day or bay since the user opened it,
        // and only the requested bay-day is locked.
        if (ap002->eof() || !live(*ap002, request.company, "ap200") ||
            ap002->date("ap201") != request.date || ap002->integer("ap202") != request.bay) {
            result.message = kGoneMessage;
            return result;
        }
    }
    const DayGrid occupied =
        occupiedDay(session, request.company, request.date, request.bay, request.row);
    // A change keeps its stored start, which is also not among the fields added below for a
    // changed row; a new start goes through `moveAppointment`.
    const int from = request.row == 0 ? start : slotOf(ap002->text("ap203"));
    if (from == 0 || !spanFree(occupied, from, minutes)) {
        result.message = kTakenMessage;
        return result;
    }

    long long number = request.number;
    // Drawn after all tests, so a refused save uses up no number. As a unit is open,
    // `drawDocumentNumber` joins it instead of opening its own.
    if (request.drawNumber)
        number = drawDocumentNumber(session, request.company, kAppointmentCounter);
    db::FieldValues values = request.fields;
    values.push_back({"ap220", Value::numeric(Decimal::fromInt(number))});
    // The fields that place the appointment are added only for a new row. For a change they were
    // just compared with the request and stay as they are.
    if (request.row == 0) {
        values.push_back({"ap200", Value::character(request.company)});
        values.push_back({"ap201", Value::date(request.date)});
        values.push_back({"ap202", Value::numeric(Decimal::fromInt(request.bay))});
        values.push_back({"ap203", Value::character(trimmed(request.start))});
        values.push_back({"ap222", Value::logical(false)});
        values.push_back({"ap224", Value::logical(request.otherCompany)});
        ap002->append(values);
    } else {
        ap002->replace(values);
    }
    result.row = ap002->recno();
    result.number = number;
    unit.commit();
    result.stored = true;
    return result;
}

// Moves the row to another date, bay or start and keeps its length and number. Only the target
// bay-day is locked, since leaving the old one can't cause an overlap there.
StoreResult moveAppointment(db::Session& session, long long row, std::string_view company,
                            Date date, int bay, std::string_view start,
                            std::optional<long long> colour) {
    StoreResult result;
    ensureBayDay(session, company, date, bay);
    OpenedTable ap001(session, "ap001", "apb_ap001");
    OpenedTable ap002(session, "ap002", "apb_move");
    // Both guards are declared before `unit`, so the locks on the day and the row are released
    // only after the unit has ended.
    db::UnlockOnExit releaseDay(*ap001);
    db::UnlockOnExit releaseRow(*ap002);
    db::Session::Transaction unit(session);
    lockBayDay(*ap001, company, date, bay);
    ap002->go(row);
    if (ap002->eof() || !live(*ap002, company, "ap200")) {
        result.message = kGoneMessage;
        return result;
    }
    framework::marlock(*ap002);
    // The first check read the row without a lock. It is read again now that it is held, because
    // another user may have deleted it in between.
    ap002->refresh();
    if (ap002->isDeleted() || !live(*ap002, company, "ap200")) {
        result.message = kGoneMessage;
        return result;
    }
    const int k = slotOf(start);
    const int minutes = int(ap002->integer("ap219"));
    const DayGrid occupied = occupiedDay(session, company, date, bay, row);
    OpenedTable keys(session, "ap002", "apb_move_key");
    // As in a save, the exact start is looked up too, to find rows too short to be painted.
    // Finding the moved row itself is no obstacle.
    keys->setOrder("AP002A");
    bool startTaken = false;
    if (keys->seek(dayKey(company, date, bay) + utf8::padBytes(trimmed(start), 5)))
        startTaken = keys->recno() != row;
    if (k == 0 || !durationValid(minutes) || startTaken || !spanFree(occupied, k, minutes)) {
        result.message = kTakenMessage;
        return result;
    }
    db::FieldValues values = {{"ap201", Value::date(date)},
                              {"ap202", Value::numeric(Decimal::fromInt(bay))},
                              {"ap203", Value::character(trimmed(start))}};
    // Without a colour the row keeps the one it has.
    if (colour) values.push_back({"ap218", Value::numeric(Decimal::fromInt(*colour))});
    ap002->replace(values);
    result.row = row;
    result.number = ap002->integer("ap220");
    unit.commit();
    result.stored = true;
    return result;
}

// Removes the appointment and, when no other live row carries its number, its operation lines, all
// in one unit. Returns false when nothing is stored at that start.
bool deleteAppointment(db::Session& session, std::string_view company, Date date, int bay,
                       std::string_view start) {
    OpenedTable ap002(session, "ap002", "apb_delete");
    ap002->setOrder("AP002A");
    if (!ap002->seek(dayKey(company, date, bay) + utf8::padBytes(trimmed(start), 5))) return false;
    db::Session::Transaction unit(session);
    const long long number = ap002->integer("ap220");
    const long long row = ap002->recno();
    removeAppointmentRow(*ap002);
    // Number 0 means none was given, so there are no lines to look for.
    if (number != 0) {
        OpenedTable others(session, "ap002", "apb_delete_others");
        others->setOrder("AP002C");
        const std::string key = utf8::padBytes(company, 5) + rightAligned(number, 7);
        bool carried = false;
        if (others->seek(key))
            for (; !others->eof() &&
                   others->padded("ap200") + rightAligned(others->integer("ap220"), 7) == key;
                 others->skip())
                if (!others->isDeleted() && others->recno() != row) carried = true;
        if (!carried) {
            OpenedTable ap003(session, "ap003", "apb_delete_lines");
            ap003->setOrder("AP003A");
            const std::string lineKey = utf8::padBytes(company, 5) + rightAligned(number, 7);
            // The record numbers are collected first and the rows removed afterwards, so that the
            // removals can't disturb the walk along the index.
            std::vector<long long> rows;
            if (ap003->seek(lineKey))
                for (; !ap003->eof() &&
                       ap003->padded("ap300") + rightAligned(ap003->integer("ap301"), 7) == lineKey;
                     ap003->skip())
                    if (!ap003->isDeleted()) rows.push_back(ap003->recno());
            for (long long r : rows) {
                ap003->go(r);
                removeAppointmentRow(*ap003);
            }
        }
    }
    unit.commit();
    return true;
}

// --- numbers -----------------------------------------------------------------

NumberRangeError::NumberRangeError(std::string_view code)
    : std::runtime_error("THE DOCUMENT COUNTER " + std::string(code) +
                         " HAS PASSED 9999999 - NO FURTHER NUMBER CAN BE GIVEN") {}

long long drawDocumentNumber(db::Session& session, std::string_view company,
                             std::string_view code) {
    std::optional<db::Session::Transaction> own;
    // Opens a unit only when the caller has none. Inside a caller's unit the number is committed
    // together with the caller's work.
    if (!session.inTransaction()) own.emplace(session);
    const long long number = shell::draw_counter(session, company, code);
    // The throw comes before the commit, so a unit opened here is left uncommitted. A number past
    // the limit would no longer fit the 7 places of the keys.
    if (number > kMaxDocumentNumber) throw NumberRangeError(code);
    if (own) own->commit();
    return number;
}

// Fills with zeros, 42 giving "0000042", while the index keys fill with blanks through
// `rightAligned`. The two forms must not be exchanged.
std::string sevenDigits(long long number) {
    char out[16];
    std::snprintf(out, sizeof out, "%07lld", number);
    return out;
}

// Every call uses up a number, so it is not a way to look at the next one.
std::string get_seqno(db::Session& session, std::string_view company) {
    return sevenDigits(drawDocumentNumber(session, company, kAppointmentCounter));
}

std::string get_ro_number(db::Session& session, std::string_view company) {
    return sevenDigits(drawDocumentNumber(session, company, kRepairOrderCounter));
}

// --- operation lines ---------------------------------------------------------

std::vector<OperationLine> readOperationLines(db::Session& session, std::string_view company,
                                              long long number) {
    std::vector<OperationLine> lines;
    // Number 0 stands for an appointment without a number and has no lines.
    if (number == 0) return lines;
    OpenedTable ap003(session, "ap003", "apb_lines");
    ap003->setOrder("AP003A");
    const std::string key = utf8::padBytes(company, 5) + rightAligned(number, 7);
    if (!ap003->seek(key)) return lines;
    for (; !ap003->eof(); ap003->skip()) {
        if (ap003->padded("ap300") + rightAligned(ap003->integer("ap301"), 7) != key) break;
        if (ap003->isDeleted()) continue;
        lines.push_back({ap003->recno(), ap003->integer("ap302"), ap003->text("ap303"),
                         ap003->text("ap304"), trimmed(ap003->text("ap305")),
                         ap003->decimal("ap307"), ap003->decimal("ap308"),
                         ap003->decimal("ap306")});
    }
    return lines;
}

int durationFromLines(const std::vector<OperationLine>& lines) {
    Decimal hours;
    for (const OperationLine& l : lines) hours += l.hours;
    const Decimal minutes = hours * Decimal::fromInt(60);
    // The sum is rounded up to whole minutes before it is rounded up to whole slots. With
    // 15-minute slots, 1.01 hours are 60.6 minutes, then 61, then 75; dropping the fraction would
    // give 60. No lines give one slot. Unlike `roundDuration` this sets no upper limit.
    long long whole = minutes.ceiling().scaled(0);
    if (whole < kSlotMinutes) whole = kSlotMinutes;
    return int((whole + kSlotMinutes - 1) / kSlotMinutes * kSlotMinutes);
}

int roundDuration(int minutes) {
    // Rounds up to whole slots, then keeps the result between one slot and `kMaxDuration`: with
    // 15-minute slots 50 becomes 60, and 0 or a negative value becomes 15.
    int m = (minutes + kSlotMinutes - 1) / kSlotMinutes * kSlotMinutes;
    return std::clamp(m, kSlotMinutes, kMaxDuration);
}

// Rounded per line, so the stored amounts add up to the total a user sees: 1.25 hours at 89.99 are
// 112.4875 and give 112.49.
Decimal lineAmount(const Decimal& hours, const Decimal& rate) {
    return (hours * rate).rounded(2);
}

// Makes the stored lines match `lines`: stored rows absent from the list are removed, rows with a
// record number are replaced and those with row 0 are appended. `number` must have been drawn
// already, as `readOperationLines` returns nothing for 0.
void saveOperationLines(db::Session& session, std::string_view company, long long number,
                        const std::vector<OperationLine>& lines) {
    const std::vector<OperationLine> stored = readOperationLines(session, company, number);
    OpenedTable ap003(session, "ap003", "apb_save_lines");
    db::Session::Transaction unit(session);
    long long nextLine = 0;
    // Counts the lines about to be removed as well: with 1, 2 and 3 stored, dropping 3 and adding
    // one in the same save gives the new line number 4.
    for (const OperationLine& s : stored) nextLine = std::max(nextLine, s.line);
    const auto values = [](const OperationLine& l) {
        return db::FieldValues{
            {"ap303", Value::character(l.code)},    {"ap304", Value::character(l.description)},
            {"ap305", Value::character(l.payType)}, {"ap306", Value::numeric(l.amount)},
            {"ap307", Value::numeric(l.hours)},     {"ap308", Value::numeric(l.rate)}};
    };
    for (const OperationLine& s : stored) {
        const bool kept = std::any_of(lines.begin(), lines.end(),
                                      [&](const OperationLine& l) { return l.row == s.row; });
        ap003->go(s.row);
        if (!kept) removeAppointmentRow(*ap003);
    }
    for (const OperationLine& l : lines) {
        if (l.row != 0) {
            const bool known = std::any_of(stored.begin(), stored.end(),
                                           [&](const OperationLine& s) { return s.row == l.row; });
            if (!known) continue;  // removed meanwhile by another user
            ap003->go(l.row);
            framework::marlock(*ap003);
            ap003->replace(values(l));
        } else {
            db::FieldValues v = values(l);
            v.push_back({"ap300", Value::character(std::string(company))});
            v.push_back({"ap301", Value::numeric(Decimal::fromInt(number))});
            v.push_back({"ap302", Value::numeric(Decimal::fromInt(++nextLine))});
            ap003->append(v);
        }
    }
    unit.commit();
    // Comes after the commit, so no other user can change the replaced rows before the unit has
    // ended.
    ap003->unlock();
}

std::vector<std::pair<std::string, std::string>> operationCodes(db::Session& session,
                                                                std::string_view company) {
    std::vector<std::pair<std::string, std::string>> codes;
    OpenedTable op001(session, "op001", "apb_codes");
    op001->setOrder("OP001A");
    if (!op001->seek(utf8::padBytes(company, 5))) return codes;
    for (; !op001->eof() && trimmed(op001->text("op100")) == trimmed(company); op001->skip())
        if (!op001->isDeleted()) codes.emplace_back(op001->text("op101"), op001->text("op102"));
    return codes;
}

std::optional<std::string> operationCodeDescription(db::Session& session, std::string_view company,
                                                    std::string_view code) {
    // `nullopt` means a blank, unknown or deleted code, which differs from a code whose stored
    // description is empty.
    if (trimmed(code).empty()) return std::nullopt;
    OpenedTable op001(session, "op001", "apb_code");
    op001->setOrder("OP001A");
    if (!op001->seek(utf8::padBytes(company, 5) + utf8::padBytes(trimmed(code), 20)) ||
        op001->isDeleted())
        return std::nullopt;
    return op001->text("op102");
}

// Accepts digits only, after trimming: "0000042" gives 42, while a blank, "12A" and "-5" give 0,
// the value used for "no number".
long long numberFromText(std::string_view text) {
    const std::string t = trimmed(text);
    long long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// --- pick lists and header ---------------------------------------------------

const std::vector<std::string>& bodyTypes() {
    static const std::vector<std::string> types = {
        "     ",   "ATV",        "CONVERTIBLE", "COUPE",  "HATCHBACK", "LUXURY",
        "MINIVAN", "MOTORCYCLE", "OTHER",       "PICKUP", "SEDAN",     "SPORTY",
        "SUV",     "TRUCK",      "UTILITY",     "VAN",    "WAGON"};
    return types;
}

const std::vector<std::string>& cylinderItems() {
    static const std::vector<std::string> items = {"3", "4", "5", "6", "8", "10", "12"};
    return items;
}

std::vector<std::string> makeList(db::Session& session, std::string_view company) {
    // The list opens with a blank item of the field's width, so it is never empty and the user can
    // pick no make.
    std::vector<std::string> makes = {std::string(20, ' ')};
    OpenedTable mt002(session, "mt002", "apb_makes");
    mt002->setOrder("MT002B");
    if (!mt002->seek(utf8::padBytes(company, 5))) return makes;
    for (; !mt002->eof() && trimmed(mt002->text("mt200")) == trimmed(company); mt002->skip()) {
        if (mt002->isDeleted()) continue;
        // The table holds makes and models together, and a row with a blank "mt202" is a make.
        // Stopping at the first model relies on MT002B placing the company's makes before its
        // models.
        if (!trimmed(mt002->text("mt202")).empty()) break;
        if (mt002->logical("mt203") && !trimmed(mt002->text("mt201")).empty())
            makes.push_back(mt002->padded("mt201"));
    }
    return makes;
}

std::vector<std::string> modelList(db::Session& session, std::string_view company,
                                   std::string_view make) {
    std::vector<std::string> models = {std::string(20, ' ')};
    OpenedTable mt002(session, "mt002", "apb_models");
    mt002->setOrder("MT002A");
    const std::string key = utf8::padBytes(company, 5) + utf8::padBytes(make, 20);
    if (!mt002->seek(key)) return models;
    for (; !mt002->eof() && mt002->padded("mt200") + mt002->padded("mt201") == key; mt002->skip())
        if (!mt002->isDeleted() && mt002->logical("mt203") &&
            !trimmed(mt002->text("mt202")).empty())
            models.push_back(mt002->padded("mt202"));
    return models;
}

std::string advisorCaption(db::Session& session, std::string_view company,
                           std::string_view userId) {
    // The first of the company's advisors with the user's id in code order
    // (then record order): the first row at the key under `SP003B`.
    db::Session::SettingsGuard keep(session);
    // Hides deleted rows so that the search lands on a live one. `keep` puts the session's setting
    // back on return, as the other readers here test `isDeleted` themselves.
    session.setDeleted(true);
    OpenedTable sp003(session, "sp003", "apb_advisor");
    sp003->setOrder("SP003B");
    const std::string key = utf8::padBytes(company, 5) + utf8::padBytes(userId, 30);
    if (!sp003->seek(key) || sp003->padded("sp300") + sp003->padded("sp304") != key) return {};
    return "(" + trimmed(sp003->text("sp301")) + ") " + trimmed(sp003->text("sp302"));
}

std::string todoMonthKey(Date date) {
    static const char* const months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    // Each month takes three letters of the string: March starts at (3 - 1) * 3 = 6, so March 2025
    // gives "MAR2025", the 7 bytes that AP004A is searched with.
    return std::string(months + (date.month() - 1) * 3, 3) + std::to_string(date.year());
}

// Returns the month's memo. When the month has no row yet, one is appended without a text and an
// empty memo is returned, so a mere look at a month can write to the table.
std::string ensureTodoMemo(db::Session& session, std::string_view company, std::string_view key) {
    OpenedTable ap004(session, "ap004", "apb_todo");
    ap004->setOrder("AP004A");
    if (ap004->seek(utf8::padBytes(company, 5) + utf8::padBytes(key, 7)))
        return ap004->text("ap402");
    db::Session::Transaction unit(session);
    ap004->append({{"ap400", Value::character(std::string(company))},
                   {"ap401", Value::character(std::string(key))}});
    unit.commit();
    return {};
}

}  // namespace torq::service
