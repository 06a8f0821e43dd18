// The recording of a printed follow-up letter run: for each customer
// vehicle record the run covers, the letter's printed mark, its history
// row, its journal and label rows for the user who ran it, the letter
// limits, and for the reminder run the potential-lost step and the
// roll-over to the next due date. One recorder serves the letter screen's
// own recordings (update_thk, update_app, update_rem) and the run recorders
// other screens call (progs/torq3 to progs/torq6 and their one-customer
// members); where the two differ, RecorderRules says how.
#pragma once

#include <string>

#include "framework/run_progress.h"
#include "marketing/followup_run.h"
#include "marketing/next_due_date.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// The kinds of run a recording records.
enum class RecordingKind {
    Booklet,      // "BOK"
    ThankYou,     // "THK"
    Appointment,  // "APP", with the birthday and anniversary letters ("LET")
    Reminder,     // "REM", the potential lost ("PLC") and the roll-over
};

// How the letter screen's recordings and the run recorders differ.
struct RecorderRules {
    // Records left out: a cu101 beginning "S-" or "D-" (false), or any cu101
    // whose second character is "-" (true).
    bool anyPrefixedNumber = false;
    // The potential-lost step needs both marks cu1b7 and cu1b8 set.
    bool potentialLostNeedsMarks = false;
    // The thank-you: "2A" rows, "5 ", the history row, then the due-date
    // step (false); or "5 " first, the "2A" rows and the history row, the
    // due date left (true).
    bool thankYouFollowUpFirst = false;
    // The form of the due-date step (thank-you and roll-over).
    DueDateForm dueDateForm = DueDateForm::Full;
    // hi109: the two-character basis code (false) or its text "MTH", "KMS"
    // or blank (true); the appointment run over all customers writes "*B*"
    // for a "B" basis and takes the blank language's 12-month row when the
    // customer's language has none.
    bool basisAsText = false;
    // hi107 of "THK", "APP", "REM" and "PLC" rows: the run's letter code
    // (true) or blank (false).
    bool letterCodeInHistory = false;
    // jr109 and la104: the customer number (true) or blank (false).
    bool customerInQueues = true;
    // After a roll-over, cu137 off when the "APP" rows reach cu138 or
    // exceed the "SRV" rows by cu142.
    bool activityLimit = true;
    // The reminder run's second walk covers the whole company even when
    // the run is for one customer.
    bool secondWalkWholeCompany = false;
};

// The letter screen's recordings.
inline constexpr RecorderRules kLetterScreenRules{};
// The run recorders.
inline constexpr RecorderRules kRunRecorderRules{.anyPrefixedNumber = true,
                                                 .potentialLostNeedsMarks = true,
                                                 .thankYouFollowUpFirst = true,
                                                 .dueDateForm = DueDateForm::Short,
                                                 .basisAsText = true,
                                                 .letterCodeInHistory = true,
                                                 .customerInQueues = false,
                                                 .activityLimit = false,
                                                 .secondWalkWholeCompany = true};

// What a recording is given.
struct FollowUpRecording {
    DueDateSettings settings;  // the company, its country and option 59, the run's day
    std::string user;          // jr103, la103, hi118
    bool journal = false;      // the journal rows of the run's letters
    bool labels = false;       // their label rows
    std::string letterCode;    // hi107 of the run recorders
    Date from, to;             // the run window (appointment and reminder runs)
    std::string customer;      // one customer number (cu1d9); blank: all customers
};

// Records a run over the company's records: every record of the company,
// or of one customer number, that the kind's selection tests pass. Each
// record is one unit of work with its marks, switches, due date and rows,
// written under its row lock in batches (CompanyRecords): a Cancel stops
// between records, those recorded stay whole and the rest are untouched.
// result.changed counts the records changed and result.letters the letters
// recorded (a reminder run's potential-lost letters included). A record another user holds is left and named.
FollowUpRunResult recordFollowUpRun(db::Session& session, const RecorderRules& rules,
                                    RecordingKind kind, const FollowUpRecording& recording,
                                    framework::RunProgress& progress);

// Records the first record of the customer number (the one added first):
// the booklet and thank-you without a test, the appointment and reminder
// unless the vehicle has a future appointment, and after the reminder the
// potential-lost step and the roll-over by their dates alone. One unit of
// work. Returns the letters recorded (0 when the customer has no record).
// Throws DbError (109 when another user holds the record).
long long recordFollowUpCustomer(db::Session& session, const RecorderRules& rules,
                                 RecordingKind kind, const FollowUpRecording& recording);

// The letter screen's recordings, with its run values.
FollowUpRunResult update_thk(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress);
FollowUpRunResult update_app(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress);
FollowUpRunResult update_rem(db::Session& session, const FollowUpRecording& recording,
                             framework::RunProgress& progress);

// The run recorders. The bulk members take a blank customer number for all
// customers; torq5 takes the same values as torq6.
FollowUpRunResult torq3(db::Session& session, const DueDateSettings& settings,
                        const std::string& user, const std::string& customer = {});
long long torq3a(db::Session& session, const DueDateSettings& settings, const std::string& user,
                 const std::string& customer);
FollowUpRunResult torq4(db::Session& session, const FollowUpRecording& recording);
long long torq4a(db::Session& session, const FollowUpRecording& recording);
FollowUpRunResult torq5(db::Session& session, const FollowUpRecording& recording);
long long torq5a(db::Session& session, const FollowUpRecording& recording);
FollowUpRunResult torq6(db::Session& session, const FollowUpRecording& recording);
long long torq6a(db::Session& session, const FollowUpRecording& recording);

// The caption of the recording's progress window.
inline constexpr const char* kRecordingRun = "Record Follow-Up Letters";
// What a recording tells the user: "Letters recorded: 12." (after a stop:
// "Cancelled after 5,000 of 100,000 customer records: 12 letters recorded;
// the rest were not recorded."), and the records left as its problems.
framework::RunResult recordingRunResult(const FollowUpRunResult& result, long long total);

// The month-day rule of the birthday and anniversary letters: the date's
// MMDD (four blanks when empty) between those of `from` and `to` within one
// year, at or after from's or at or before to's across one year end, and
// any date when the window spans more.
bool monthDayQualifies(Date date, Date from, Date to);

}  // namespace torq::marketing
