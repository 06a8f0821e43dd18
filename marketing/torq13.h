// The follow-up journal export torq13: the connected company's follow-up
// journal (rows of type "5 ") as fixed-width lines, the customer's name,
// the VIN and the VIN as decimal digits, kept in jr002 and written to a
// text file for the call centre.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/run_progress.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// The 34 digits of a VIN: for each of its 17 characters (blank-filled when
// shorter) two decimal digits, its place in "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
// plus 10 ("0" 10, "A" 20, "Z" 45), "00" for any other character.
std::string vinDigits(std::string_view vin);

// One export line: first name, " ", initial (when not blank) and " ", last
// name, each trimmed, cut or filled to 45 and upper-cased; the VIN in 17;
// its digits. 96 characters: no date part.
std::string journalExportLine(std::string_view first, std::string_view initial,
                              std::string_view last, std::string_view vin);

struct JournalExport {
    long long lines = 0;  // lines written; 0: no file was written or touched
    framework::RunResult result;
};

// Exports the follow-up rows of `company` made by any user (not deleted,
// type "5 ", in JR001A order) whose customer and vehicle record is on file
// (company + VIN on CU001A, not deleted). The company's earlier jr002 lines
// are replaced by this export's in one unit of work, and `file` receives
// this export's lines only, each ended by CR LF, written under a temporary
// name and renamed when whole. Without a line, nothing is written and
// `file` is untouched. Tells `progress` "Percent complete: n%" per row
// visited (n of every jr001 row, all companies); a Cancel before the end
// writes nothing. Throws DbError, text::TextError or std::runtime_error
// with jr002 and the file as they were.
JournalExport torq13(db::Session& session, const std::string& company,
                     const std::filesystem::path& file, framework::RunProgress& progress);
// True when torq13 would export at least one line for `company`.
bool hasJournalExportLines(db::Session& session, const std::string& company);

}  // namespace torq::marketing
