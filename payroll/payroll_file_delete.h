// `deletepayrollfile`: removing a payroll file that is not posted, with its
// lines and its time and piece-work entries, in one unit of work.
#pragma once

#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::payroll {

inline constexpr const char* kDeleteQuestion = "ARE YOU SURE YOU WANT TO DELETE?";
inline constexpr const char* kPostedFileMessage = "A POSTED PAYROLL FILE CANNOT BE DELETED";

enum class FileDeletion {
    deleted,  // the header, every line and every entry of the file are gone
    posted,   // py303 "*": nothing removed (kPostedFileMessage)
    missing,  // no such file of the company (removed meanwhile): nothing removed
};

// Whether the file of `company` numbered `number` may be deleted now
// (asked before the question is put).
FileDeletion payrollFileDeletable(db::Session& session, std::string_view company,
                                  std::string_view number);

// Removes the file: every entry `py008` of the file, every line `py004` and
// the header `py003` get blank company codes and deletion marks (the rows
// leave the company at once). The header is read again inside the unit, so
// a file posted since the question was asked is left whole. A file with a
// register number that is not posted is removed like an open one.
// `lines` receives the number of lines removed.
FileDeletion deletePayrollFile(db::Session& session, std::string_view company,
                               std::string_view number, long long* lines = nullptr);

}  // namespace torq::payroll
