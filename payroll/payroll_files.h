// Payroll files `py003` and their lines `py004`: the payroll number a new
// file takes from counter "015", and the payroll file pick list `tmp1` that
// the create, modify, delete and print screens share, read a window at a
// time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// Draws the payroll number of a new file of `company` from counter "015"
// (100000 first; after 999999 comes 100000 again) and returns it as six
// characters. A number still held by a payroll file of the company (one
// whose number came round again after the wrap) is passed over and the
// next drawn. Throws as shell::draw_counter.
std::string drawPayrollNumber(db::Session& session, std::string_view company);

// Draws the next number of `code` for `company` ("015" payroll numbers,
// "016" register numbers) and passes over every number `held` says a file
// of the company still holds, once round the counter's range at most.
// Throws as shell::draw_counter.
std::string drawFreeNumber(db::Session& session, std::string_view company, std::string_view code,
                           const std::function<bool(const std::string&)>& held);

// One row of the pick list, as the cursor `tmp1` holds it.
struct PayrollFileRow {
    long long recno = 0;         // of the header in `py003`
    std::string number;          // py301
    Date payEnding;              // py305
    std::string status;          // py303
    std::string internalNumber;  // py308
    Decimal total;               // the sum of the lines' net pay py408
    std::string count;           // "(" + lines + ")" cut to five characters
    Date fileCreation;           // py304
    Date deposit;                // py306
    std::string registerNumber;  // py307
};

// "(" + n + ")" in five characters: "(12)" for twelve lines, "(1234" for 1,234.
std::string lineCountText(long long lines);

// Which files a list shows.
enum class FileSelection {
    All,
    // Open files (`py303` not "*") without a register number: the files a
    // new register can take.
    Unregistered,
    // Open files with a register number: the registers still to post.
    Registered,
    // Files with a register number, posted or open: the registers to print
    // or to pay by bank file.
    AnyRegistered,
    // Files holding at least one line a cheque run takes (chequeLineTaken):
    // a posted line without a cheque number, or with `reprintNumber` on a
    // reprint.
    ChequesDue,
};

// Who reads the list.
struct PayrollFileList {
    std::string company;  // gcdealercode
    bool payrollManager;  // sees private files (py309 true)
    FileSelection selection = FileSelection::All;
    // ChequesDue: the reprint option, and the typed starting number it reprints.
    bool reprint = false;
    std::string reprintNumber = {};
    // Only the files holding a line (not deleted) of this employee; every
    // file when blank.
    std::string employee = {};
};

// The stored form of a cheque number or reference: trimmed, then cut or
// padded to the width of `py436`.
std::string storedChequeNumber(std::string_view typed);

// Whether a cheque run takes the payroll line at `py004`'s row (a live
// row): posted (`py409` "*") and, on a first run, without a cheque number
// `py436`; on a reprint, carrying `reprintNumber` in its stored form.
bool chequeLineTaken(const db::Cursor& py004, bool reprint, std::string_view reprintNumber);

// Up to `n` rows of the list after the file numbered `after` in the list's
// order (newest payroll number first), from the newest when `after` is
// empty. Deleted headers, blank numbers and, for a user who is no payroll
// manager, private files are left out.
std::vector<PayrollFileRow> payrollFilesAfter(db::Session& session, const PayrollFileList& list,
                                              const std::string& after, int n);
// Up to `n` rows before the file numbered `before` (newer files), nearest
// first; from the oldest when `before` is empty.
std::vector<PayrollFileRow> payrollFilesBefore(db::Session& session, const PayrollFileList& list,
                                               const std::string& before, int n);
// The file's row, when it is in the list.
std::optional<PayrollFileRow> payrollFileRow(db::Session& session, const PayrollFileList& list,
                                             long long recno);
// The whole list, newest first (the cursor `tmp1`).
std::vector<PayrollFileRow> payrollFiles(db::Session& session, const PayrollFileList& list);

}  // namespace torq::payroll
