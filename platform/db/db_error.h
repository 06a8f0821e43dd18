// Table and file errors of the data layer: one exception type carrying the
// system's error number, so the error handler can decide between retry,
// abandon and end without parsing message texts.
#pragma once

#include <stdexcept>
#include <string>

namespace torq::db {

// The error numbers the data layer raises. Each is thrown with its message
// text below, followed where useful by the object concerned (": gl003").
namespace err {
constexpr int kFileNotFound = 1;      // "File does not exist": unknown table or database
constexpr int kFileInUse = 3;         // "File is in use": exclusive open refused
constexpr int kEndOfFile = 4;         // "End of file encountered": skip forward at end of file
constexpr int kRecordOutOfRange = 5;  // "Record is out of range": go to a missing record number
constexpr int kDataTypeMismatch =
    9;  // "Data type mismatch": value of the wrong type for a field or key
constexpr int kSyntaxError = 10;          // "Syntax error": malformed expression or declaration
constexpr int kInvalidArgument = 11;      // "Function argument value, type, or count is invalid"
constexpr int kFieldNotFound = 12;        // "Variable is not found": unknown field
constexpr int kAliasNotFound = 13;        // "Alias is not found"
constexpr int kAliasInUse = 24;           // "Alias name is already in use"
constexpr int kBeginningOfFile = 38;      // "Beginning of file is encountered": skip back at bof
constexpr int kNoTableSelected = 52;      // "No table is open in the current work area"
constexpr int kNumericOverflow = 39;      // "Numeric overflow. Data was lost.": number too wide
constexpr int kRecordInUse = 109;         // "Record is in use by another user"
constexpr int kFileInUseByAnother = 108;  // "File is in use by another user"
constexpr int kExclusiveRequired = 110;   // "File must be opened exclusively": zap, pack, reindex
constexpr int kRecordNotLocked = 130;     // "Record is not locked"
constexpr int kReadOnly = 111;            // "Cannot update the cursor": opened read-only
constexpr int kTriggerFailed = 1539;      // "Trigger failed": a trigger refused the change
constexpr int kPendingChanges = 1545;     // "The cursor has uncommitted changes": buffering mode
constexpr int kFieldRule = 1582;          // "Field rule is violated": parameter the field
constexpr int kRecordRule = 1583;         // "Record rule is violated"
constexpr int kUpdateConflict = 1585;     // "Update conflict": row changed since it was read
constexpr int kFileAccessDenied = 1705;   // "File access is denied": file cannot be read or written
constexpr int kUniquenessViolated = 1884;  // "Uniqueness of index is violated": unique tag
constexpr int kStringTooLong = 1903;       // "String is too long to fit": text wider than its field
constexpr int kNewerDatabase = 2050;  // "Database was written by a newer version of the program"
constexpr int kQueryNotSupported =
    2051;                            // "Query cannot be built": expression or shape not supported
constexpr int kStorageError = 2052;  // "Storage error": the database engine failed unexpectedly
constexpr int kProgramFile =
    2053;  // "A file of the program cannot be used": a layout or picture missing or malformed
}  // namespace err

// The message text of an error number listed above ("Unknown error" otherwise).
const char* errorText(int number);

// A data-layer error. what() is the full message: the number's text, and
// for most errors the object concerned after a colon ("Variable is not
// found: gl999"); for a rule with a message text, that text.
class DbError : public std::runtime_error {
  public:
    DbError(int number, const std::string& detail = {});
    // An error about one row of a cursor: `message` (empty: the number's
    // text with `parameter`), the parameter (a field, a tag), the cursor's
    // alias and, for 1539, the trigger's kind (1 insert, 2 update, 3 delete).
    DbError(int number, const std::string& message, std::string parameter, std::string alias,
            int triggerKind = 0);
    int number() const { return number_; }
    const std::string& detail() const { return detail_; }
    std::string message() const { return what(); }
    // The object the error is about: the parameter when one was given, else
    // the detail.
    const std::string& parameter() const { return parameter_.empty() ? detail_ : parameter_; }
    const std::string& alias() const { return alias_; }
    int triggerKind() const { return triggerKind_; }

  private:
    int number_;
    std::string detail_;
    std::string parameter_;
    std::string alias_;
    int triggerKind_ = 0;
};

// A file the program reads as it stands rather than a table: a report
// layout, a picture. Missing, unreadable or malformed, it costs the
// operation that wanted it and never the program; its number is
// err::kProgramFile, and what() names the file (with the line of a
// malformed one).
class ProgramFileError : public std::runtime_error {
  public:
    ProgramFileError(std::string file, const std::string& message);
    int number() const { return err::kProgramFile; }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace torq::db
