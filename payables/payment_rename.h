// Giving a supplier payment another number (the right-click on the
// supplier inquiry's payments list): the question asked, and the rename of
// the payment's cheque or reference number in the seven payables tables
// that carry it, as one unit of work.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payables {

// The field the new number is typed in, and the question's title.
inline constexpr const char* kRenameFieldCaption = "Change/Rename Control #";
inline constexpr int kRenameFieldWidth = 10;
inline constexpr const char* kRenameQuestionTitle = "Warning";

// True when `userId` may rename a payment: only "SUPERVISOR" (the
// framework's test of that user).
bool mayRenamePayment(std::string_view userId);

// True when leaving the field asks the question: the typed value, trimmed,
// is not empty and differs from the row's reference text, trimmed.
bool renameAsked(std::string_view reference, std::string_view typed);

// The question's three lines: " [CONTROL NO.] ", "ARE YOU SURE YOU WANT TO
// CHANGE/RENAME?", and "FROM: " + the trimmed reference + two blanks +
// "TO:" + the trimmed typed value. Shown with the warning icon, Yes/No, No
// the default.
std::array<std::string, 3> renameQuestion(std::string_view reference, std::string_view typed);

// The number a reference text or typed value stands for: without one
// leading "#", trimmed.
std::string renameNumber(std::string_view text);

// One rename, as the payments list's row and the field give it.
struct PaymentRenameRequest {
    std::string company;    // gcdealercode
    std::string user;       // gcid
    std::string supplier;   // the inquiry's supplier
    std::string reference;  // the payments row's reference text ("#" + cheque number ...)
    Date date;              // the payments row's date
    std::string typed;      // the field's value, with or without a leading "#"
    // Called inside the unit after every row is written, before the
    // commit (tests stop a process there).
    std::function<void()> midway;
};

// The seven tables in the order they are gone through.
inline constexpr std::array<const char*, 7> kRenameTables = {"pa001", "pa002", "pa004", "pa005",
                                                             "pa007", "pa008", "pa009"};

enum class RenameOutcome {
    Renamed,     // rows changed (possibly none found: `changed` all 0)
    NotAllowed,  // the user is not "SUPERVISOR": nothing read or written
    Unchanged,   // the typed number is empty or the old one: nothing written
    InUse,       // the supplier already has the new number: refused, `message` says so
};

struct PaymentRenameResult {
    RenameOutcome outcome = RenameOutcome::Unchanged;
    std::string from, to;  // the old and new numbers, without "#", trimmed
    // Rows changed per table, in the order of kRenameTables.
    std::array<int, 7> changed{};
    std::string message;  // the duplicate-cheque message when InUse, else empty
    int total() const;
};

// The rename. Refused, nothing written, for a user other than
// "SUPERVISOR", for an empty typed number or one equal to the old number,
// and when the new number is already one of the supplier's (its open or
// settled lines, its queued cheques, its cheques of this or earlier years;
// upper case, any date) with kDuplicateChequeMessage.
//
// Otherwise, in one unit of work under the company database's write lock,
// the seven tables are gone through in order, each over the company's rows
// of the supplier, skipping deleted rows; a row matches when its date is
// the payment's and its number, trimmed, is the old number exactly. A
// remembered sync id starts at 0: a matching row is renamed when the
// remembered sync id is 0 or equals the row's, and the row's sync id is
// then remembered, so the first matching row decides whose rows change in
// every later table. In pa004 the rows are tested the same way against
// `pa406` but never change what is remembered (with it still 0 every
// matching row changes). Each renamed row is locked while it is written.
// One audit row records the rename when any row changed; it is owed to
// the system database by the unit (declarePaymentRenameWork), so it lands
// with the rename, also after a crash between the two files. Throws DbError
// (and PayableError for a bad company or supplier code) with the unit
// rolled back: nothing is renamed then; except db::PendingLeft, thrown
// when the rename has landed and only its audit row waits for the next
// open of the company (the system database busy or missing).
PaymentRenameResult rename_payment(db::Session& session, const PaymentRenameRequest& request);

// The routine that writes a rename's audit row into APPAUDIT (declared
// with the payables tables).
void declarePaymentRenameWork(db::Catalogue& catalogue);

// What the status bar says after a rename: "Payment A renamed B: 2 lines,
// 1 payment, ..." naming the tables changed, "Payment A: nothing found to
// rename", or the refusal; empty when refused quietly.
std::string renameSummary(const PaymentRenameResult& result);

}  // namespace torq::payables
