// The reminder notes re001: dated notes for one user or for everybody, about
// a customer or about anything else. The table's declaration, the notes'
// save (create and modify) and removal, the agenda's list, and the texts the
// reminder form shows of a note's customer. Every write locks its row with
// marlock, lands in one unit of work and unlocks at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The schema step that added re001.
inline constexpr int kReminderStep = 4;

// Declares re001 in the company database: re100 company C(5), re101 user id
// C(30) (blank: for everybody), re102 reminder date, re103 the customer's
// VIN cu101, re104 the note (memo), re105 C(3) ("No" at creation), re106
// C(2), re107 customer number cu1d9. Tag RE001A = company + user id + date.
void declareReminderTables(db::Catalogue& catalogue);

// A stored note, its texts without trailing blanks.
struct ReminderNote {
    long long recno = 0;
    std::string company;   // re100
    std::string userId;    // re101
    Date date;             // re102
    std::string vin;       // re103
    std::string note;      // re104
    std::string re105;     // as stored
    std::string re106;     // as stored
    std::string customer;  // re107
    friend bool operator==(const ReminderNote&, const ReminderNote&) = default;
};

// A new note as the reminder form gathers it.
struct NewReminder {
    std::string company;  // gcdealercode
    std::string userId;   // gcid when the note is personal, else blank
    Date date;
    std::string vin;  // blank for a non-customer note
    std::string note;
    std::string customer;  // blank for a non-customer note
};

// True when `note` holds nothing but blanks, tabs and line breaks.
bool isEmptyNote(const std::string& note);

// Appends the note (re105 "No", re106 two blanks) under the row's lock;
// returns its record number, or 0 without writing for an empty note. One
// unit of work, or the caller's.
long long create_reminder(db::Session& session, const NewReminder& reminder);
// Replaces the date and the note of record `recno`, nothing else, under the
// row's lock: false, without writing, for an empty note or a record that is
// not a live note. One unit of work, or the caller's.
bool modify_reminder(db::Session& session, long long recno, Date date, const std::string& note);
// The agenda's removal: the row's company code blanked and the row marked
// deleted, under its lock. False when `recno` is no live note.
bool remove_reminder(db::Session& session, long long recno);

// Record `recno` of re001; nullopt when out of range or deleted.
std::optional<ReminderNote> find_reminder(db::Session& session, long long recno);
// The notes of `company` that `userId` may see, his own personal ones and
// everybody's, by date (then in the order they were written).
std::vector<ReminderNote> agenda_notes(db::Session& session, const std::string& company,
                                       const std::string& userId);

// The name a note's header shows: the company name when there is one, else
// the first name and the initial joined by a blank and trimmed, a blank and
// the last name (each part trimmed first).
std::string reminderHeaderName(const std::string& company, const std::string& first,
                               const std::string& initial, const std::string& last);
// The vehicle box: the model year in four digits (nothing when 0), a blank,
// the trimmed make, a blank and the trimmed model.
std::string reminderVehicleText(long long year, const std::string& make, const std::string& model);

}  // namespace torq::customers
