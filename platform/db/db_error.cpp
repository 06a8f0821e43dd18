// Error numbers and texts of the data layer.
#include "platform/db/db_error.h"

#include "platform/db/output_failure.h"

namespace torq::db {

const char* errorText(int number) {
    switch (number) {
        case err::kFileNotFound:
            return "File does not exist";
        case err::kFileInUse:
            return "File is in use";
        case err::kEndOfFile:
            return "End of file encountered";
        case err::kRecordOutOfRange:
            return "Record is out of range";
        case err::kDataTypeMismatch:
            return "Data type mismatch";
        case err::kSyntaxError:
            return "Syntax error";
        case err::kInvalidArgument:
            return "Function argument value, type, or count is invalid";
        case err::kReadOnly:
            return "Cannot update the cursor";
        case err::kTriggerFailed:
            return "Trigger failed";
        case err::kFieldRule:
            return "Field rule is violated";
        case err::kRecordRule:
            return "Record rule is violated";
        case err::kPendingChanges:
            return "The cursor has uncommitted changes";
        case err::kUpdateConflict:
            return "Update conflict";
        case err::kFieldNotFound:
            return "Variable is not found";
        case err::kAliasNotFound:
            return "Alias is not found";
        case err::kAliasInUse:
            return "Alias name is already in use";
        case err::kBeginningOfFile:
            return "Beginning of file is encountered";
        case err::kNumericOverflow:
            return "Numeric overflow. Data was lost.";
        case err::kFileInUseByAnother:
            return "File is in use by another user";
        case err::kRecordInUse:
            return "Record is in use by another user";
        case err::kExclusiveRequired:
            return "File must be opened exclusively";
        case err::kRecordNotLocked:
            return "Record is not locked";
        case err::kFileAccessDenied:
            return "File access is denied";
        case err::kUniquenessViolated:
            return "Uniqueness of index is violated";
        case err::kStringTooLong:
            return "String is too long to fit";
        case err::kNewerDatabase:
            return "Database was written by a newer version of the program";
        case err::kQueryNotSupported:
            return "Query cannot be built";
        case err::kStorageError:
            return "Storage error";
        case err::kProgramFile:
            return "A file of the program cannot be used";
        case err::kOutputFailed:
            return "The output cannot be made";
        case err::kNoTableSelected:
            return "No table is open in the current work area";
        default:
            return "Unknown error";
    }
}

static std::string composeMessage(int number, const std::string& detail) {
    std::string message = errorText(number);
    if (!detail.empty()) message += ": " + detail;
    return message;
}

DbError::DbError(int number, const std::string& detail)
    : std::runtime_error(composeMessage(number, detail)), number_(number), detail_(detail) {}

DbError::DbError(int number, const std::string& message, std::string parameter, std::string alias,
                 int triggerKind)
    : std::runtime_error(message.empty() ? composeMessage(number, parameter) : message),
      number_(number),
      detail_(parameter),
      parameter_(std::move(parameter)),
      alias_(std::move(alias)),
      triggerKind_(triggerKind) {}

ProgramFileError::ProgramFileError(std::string file, const std::string& message)
    : std::runtime_error(message), file_(std::move(file)) {}

}  // namespace torq::db
