// The rules of the service appointment book, without a display: the 68
// quarter-hour slots of a bay's day and the grid drawn from them, the bays
// of the company settings, the automatic colours, the stores of an
// appointment (save, move, delete) each in one unit of work under the
// bay-day's lock, the appointment and repair-order numbers, the operation
// lines and the pick lists of the entry panel.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// --- slots ---------------------------------------------------------------

inline constexpr int kSlots = 68;  // 06:00 to 22:45
inline constexpr int kSlotMinutes = 15;
inline constexpr int kMaxDuration = kSlots * kSlotMinutes;  // 1020
inline constexpr long long kWhite = 16777215;               // a free slot

// "06:00" for slot 1 ... "22:45" for slot 68 (n outside 1..68: "").
std::string slotTime(int slot);
// The slot whose time equals the trimmed `time`; 0 when none.
int slotOf(std::string_view time);
// A slot's time in 12-hour form: "6:00 AM", "12:00 PM", "10:45 PM".
std::string twelveHour(int slot);
// The half-hour labels beside the grid, 1 to 34: "6:00 am" ... "10:30 pm".
std::string halfHourLabel(int label);

// --- messages ------------------------------------------------------------

inline constexpr const char* kWarningTitle = "Warning";
inline constexpr const char* kDurationMessage =
    "UNABLE to DETERMINE NUMBER OF SLOTS to ALLOCATE for GIVEN APPOINTMENT TIME";
inline constexpr const char* kNoSlotMessage =
    "UNABLE TO SAVE APPOINTMENT TO SPECIFIED TIME SLOT - PLEASE SELECT ANOTHER APPOINTMENT TIME";
// M1.
inline constexpr const char* kTakenMessage =
    "SELECTED TIME SLOT(S) HAVE BEEN TAKEN BY ANOTHER CUSTOMER. THEREFORE, APPOINTMENT CAN NOT BE "
    "SAVED - PLEASE SELECT ANOTHER APPOINTMENT TIME";
inline constexpr const char* kDeleteQuestion = "ARE YOU SURE YOU WANT TO DELETE?";
inline constexpr const char* kGoneMessage =
    "THE APPOINTMENT HAS BEEN CHANGED OR REMOVED BY ANOTHER USER - PLEASE RELOAD THE DAY";

// The location refusal of a stock vehicle, naming its location.
std::string locationMessage(std::string_view vehicleLocation);
// Two locations fit when they are equal or either is blank.
bool locationsFit(std::string_view a, std::string_view b);

// --- the grid ------------------------------------------------------------

// One bay's day as the screen last drew it: each slot's colour and the
// `ap002` row drawn in it. Drawing does not clear first, so where rows
// overlap the one drawn last (the later start) owns the shared slots.
class DayGrid {
  public:
    struct Slot {
        long long colour = kWhite;
        long long row = 0;   // the `ap002` row number drawn here; 0 free
        bool blank = false;  // erased (its value shows blank, not 0)
    };
    // The outcome of a paint or a test.
    enum class Paint { Done, NoSlot, ShortDuration };
    struct Test {
        bool conflict = false;
        bool durationMessage = false;  // the duration was under 15
        bool noSlotMessage = false;    // (changed appointment) its time names no slot
    };

    DayGrid() : slots_(kSlots) {}
    // Every slot free, value 0.
    void clear();
    // Paints whole quarter hours of `minutes` from the slot of `time` in
    // `colour` with `row`, stopping after the last slot. NoSlot when `time`
    // names no slot, ShortDuration under 15 minutes: nothing is painted.
    Paint draw(std::string_view time, int minutes, long long colour, long long row);
    // Whitens the same span; each slot's value shows blank.
    Paint erase(std::string_view time, int minutes);

    // A new appointment of `minutes` at `time`: a conflict when any of its
    // slots is taken or lies past the last one. A time that names no slot
    // and a short duration are no conflict (the latter with its message).
    Test newConflict(std::string_view time, int minutes) const;
    // The stored appointment in the slot of `time`, with `minutes` and its
    // own colour `ownColour`: a conflict when a slot of the span from its
    // start is neither free nor of its own colour, or lies past the last.
    Test changedConflict(std::string_view time, int minutes, long long ownColour) const;
    // The automatic colour of an appointment of `minutes` at `time`, from
    // its neighbours above and below (c1 when nothing matches).
    long long chooseColour(std::string_view time, int minutes, long long c1, long long c2,
                           long long c3, bool* durationMessage = nullptr) const;

    const Slot& slot(int n) const { return slots_[n - 1]; }
    // The start slot of a row drawn into the grid; 0 when not drawn.
    int startOf(long long row) const;

  private:
    std::vector<Slot> slots_;
    std::map<long long, int> starts_;
};

// --- bays ----------------------------------------------------------------

inline constexpr int kBays = 16;

struct Bay {
    int number = 0;
    bool inUse = false;
    std::string description;  // C(25)
    std::string from, to;     // the two C(5) settings, carried only
    int minutes = 0;          // default duration
    std::string location;     // C(4); blank: every location
};

// The sixteen bays from the first rows of `de001` and `de002`.
std::vector<Bay> readBays(db::Session& session);
// In use and of a fitting location.
bool bayOffered(const Bay& bay, std::string_view userLocation);
// The first offered bay; 0 when none.
int firstOfferedBay(const std::vector<Bay>& bays, std::string_view userLocation);
// The next offered bay from `current` in `step` (+1 or -1) without wrapping;
// 0 when none.
int nextOfferedBay(const std::vector<Bay>& bays, int current, int step,
                   std::string_view userLocation);
// The bay list of the prints: (" 3", description) for each bay with a
// description, in bay order, then one blank row.
std::vector<std::pair<std::string, std::string>> bayDescriptionList(const std::vector<Bay>& bays);

// The appointment colours and their switch from `de001`.
struct ColourSettings {
    bool automatic = false;
    long long c1 = 0, c2 = 0, c3 = 0;
};
ColourSettings readColourSettings(db::Session& session);

// --- reading the day -----------------------------------------------------

// A live appointment of a bay's day as the grid draws it.
struct DayEntry {
    long long row = 0;
    std::string start;
    int minutes = 0;
    long long colour = 0;
    std::string name;  // who it is for, as appointmentName gives it
};
// Who an appointment is for, as its slots show it: first and last name,
// else the company; blank when it has neither.
std::string appointmentName(std::string_view first, std::string_view last,
                            std::string_view company);
// The live rows of company, date and bay in `AP002A` order (start time).
std::vector<DayEntry> readDay(db::Session& session, std::string_view company, Date date, int bay);
// Draws them into `grid` (not cleared first), leaving out `skipRow`; the
// number of rows not drawn for a duration under 15 (each is the duration
// message at the screen).
int drawDay(DayGrid& grid, const std::vector<DayEntry>& entries, long long skipRow = 0);

// --- storing -------------------------------------------------------------

// The panel's fields of an appointment: `ap204` to `ap219`, `ap221` and
// `ap223` by name.
using AppointmentFields = db::FieldValues;

struct SaveRequest {
    std::string company;
    Date date;
    int bay = 0;
    std::string start;  // "hh:mm", one of the slot times
    long long row = 0;  // 0: a new appointment; else the stored row changed
    AppointmentFields fields;
    long long number = 0;       // ap220 of a new appointment
    bool drawNumber = false;    // take the next number from counter "005" in the unit
    bool otherCompany = false;  // ap224 of a new appointment
};

struct StoreResult {
    bool stored = false;
    long long row = 0;
    long long number = 0;  // the appointment's number after the store
    std::string message;   // why not stored: M1, the gone message or the number refusal
};

// Saves as one unit of work, after making sure the bay-day's `ap001` row
// exists (kept even when the save is refused). Inside the unit the row is
// locked, so saves of one bay-day follow each other; the bay's live rows
// are read again and the appointment's slots tested against them (a new
// one also against a stored start in its slot): any overlap, a run past
// the last slot, a start naming no slot or a duration outside 15..1020
// refuses with M1 and writes nothing. A changed row keeps its date, bay,
// start time, number, closed and other-company flags. A number drawn for
// the save belongs to the unit. Throws what the table layer throws.
StoreResult saveAppointment(db::Session& session, const SaveRequest& request);

// Moves the stored row to another date, bay and start in place (number,
// lines, closed flag kept; `colour` replaces `ap218` when given), in one
// unit under the target bay-day's lock and the row's own lock, after the
// same slot test against the target bay's other live rows. Refused with M1
// when taken; with kGoneMessage when the row is no longer live.
StoreResult moveAppointment(db::Session& session, long long row, std::string_view company,
                            Date date, int bay, std::string_view start,
                            std::optional<long long> colour = std::nullopt);

// Removes the live appointment of company, date, bay and start, and with it
// the live operation lines of its number when no other live row carries
// that number, in one unit. False when there was no such row.
bool deleteAppointment(db::Session& session, std::string_view company, Date date, int bay,
                       std::string_view start);

// --- numbers -------------------------------------------------------------

inline constexpr const char* kAppointmentCounter = "005";
inline constexpr const char* kRepairOrderCounter = "007";
inline constexpr long long kMaxDocumentNumber = 9999999;

// A counter that has passed 9999999: the draw is refused.
class NumberRangeError : public std::runtime_error {
  public:
    explicit NumberRangeError(std::string_view code);
};

// The next number of counter `code` through the shell's counters: within
// the session's open unit of work it belongs to that unit. Throws
// NumberRangeError past 9999999 (the draw then undone with its unit, or at
// once outside one).
long long drawDocumentNumber(db::Session& session, std::string_view company, std::string_view code);
// Seven digits, zero-filled ("0000001").
std::string sevenDigits(long long number);
// get_seqno and get_ro_number: the next number as seven zero-filled digits.
std::string get_seqno(db::Session& session, std::string_view company);
std::string get_ro_number(db::Session& session, std::string_view company);

// --- operation lines -----------------------------------------------------

struct OperationLine {
    long long row = 0;  // the `ap003` row; 0 for a new line
    long long line = 0;
    std::string code, description, payType;
    Decimal hours, rate, amount;
};
// The live lines of an appointment number in `AP003A` order.
std::vector<OperationLine> readOperationLines(db::Session& session, std::string_view company,
                                              long long number);
// The duration that the lines' hours give: summed hours × 60, at least 15,
// raised to a multiple of 15.
int durationFromLines(const std::vector<OperationLine>& lines);
// A duration typed into the panel raised to the next multiple of 15 and
// held to 15..1020.
int roundDuration(int minutes);
// Hours × rate at two decimals.
Decimal lineAmount(const Decimal& hours, const Decimal& rate);
// Stores `lines` as the number's lines in one unit: a line with a row is
// changed, one without is appended with the next line number, and a live
// line of the number missing from `lines` is removed.
void saveOperationLines(db::Session& session, std::string_view company, long long number,
                        const std::vector<OperationLine>& lines);
// The company's operation codes of `op001` with their descriptions.
std::vector<std::pair<std::string, std::string>> operationCodes(db::Session& session,
                                                                std::string_view company);
// The description of the company's operation code `code` in `op001`,
// found on its key; nothing when the code is not on file.
std::optional<std::string> operationCodeDescription(db::Session& session, std::string_view company,
                                                    std::string_view code);
// The number a caller passes as text: zero- or space-filled seven digits.
long long numberFromText(std::string_view text);

// --- pick lists and header -----------------------------------------------

// The blank entry (5 blanks) and the body types, alphabetical.
const std::vector<std::string>& bodyTypes();
// "3", "4", "5", "6", "8", "10", "12".
const std::vector<std::string>& cylinderItems();
// A blank row (20 blanks), then the listed makes of the company.
std::vector<std::string> makeList(db::Session& session, std::string_view company);
// A blank row, then the listed models of the make.
std::vector<std::string> modelList(db::Session& session, std::string_view company,
                                   std::string_view make);
// "(" + code + ") " + name of the user's advisor in `sp003`; "" when none.
std::string advisorCaption(db::Session& session, std::string_view company, std::string_view userId);
// "DEC2026": the to-do memo key of a month.
std::string todoMonthKey(Date date);
// The month's memo row, appended empty when missing; its text.
std::string ensureTodoMemo(db::Session& session, std::string_view company, std::string_view key);

}  // namespace torq::service
