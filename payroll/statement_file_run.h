// The pay statements of `misc/py510` written to one file (".PDF File" or
// ".XLS File", then OK) as a run a user waits on: the statements are read
// a line a unit, then the file is written whole beside its name and only
// then put in its place, so that a Cancel leaves no file under that name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "payroll/pay_statements.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

struct StatementFileRun {
    StatementRequest request;
    bool registerDetails = false;     // "Print Payroll Register Details"
    bool spreadsheet = false;         // ".XLS File"; a PDF otherwise
    std::string file;                 // the chosen name
    std::string dealerName, address;  // the report header's
    // The folders the layout is looked up in.
    std::vector<std::filesystem::path> layoutFolders;
};

// The run under `progress`. Says "Payroll Information Sheets: 3 statements
// written to <file>.", "Payroll Information Sheets: no statement to print."
// (no file written), or on Cancel "Cancelled: no file was written." (a file
// there before stays as it was). Throws report::OutputError when the file
// cannot be written, and what the layout store throws.
framework::RunResult writeStatementsFile(db::Session& session, const StatementFileRun& run,
                                         framework::RunProgress& progress);

}  // namespace torq::payroll
