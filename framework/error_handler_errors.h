// What the error handler receives: the error's description (number,
// message, place, call stack, the data session it arose in), the
// framework's own error type that remembers where it was raised, and the
// exception by which an operation the user gave up unwinds to the event loop.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {

// Numbers of the conditions the handler itself gives a number to. The data
// layer's numbers (db::err) and the handler's rectification numbers keep
// their meanings; these come after them.
namespace errnum {
constexpr int kTooManyFiles = 6;
constexpr int kOutOfMemory = 43;
constexpr int kPrinterNotReady = 125;
constexpr int kFileCannotBeLocked = 1503;
constexpr int kFieldRuleViolated = 1582;
constexpr int kRowRuleViolated = 1583;
constexpr int kClassNotFound = 1733;
constexpr int kUnexpected = 2100;  // any other exception with a message
constexpr int kUnknown = 2101;     // an exception of no known type
}  // namespace errnum

// An error raised by the framework or a subsystem: a number from the lists
// above or db::err, a message, an optional parameter (the field, file or
// class the message is about) and the place of the raise. It also keeps the
// raw return addresses of the native stack at the raise; nativeFrames()
// turns them into text only when asked (the error log).
class AppError : public std::runtime_error {
  public:
    AppError(int number, const std::string& message, std::string parameter = {},
             std::source_location where = std::source_location::current());

    int number() const { return number_; }
    const std::string& parameter() const { return parameter_; }
    const std::source_location& where() const { return where_; }
    // The native frames at the raise, innermost first, as the symbol table
    // names them ("module(function+offset) [address]").
    QStringList nativeFrames() const;

  private:
    int number_;
    std::string parameter_;
    std::source_location where_;
    std::array<void*, 32> stack_{};
    int depth_ = 0;
};

// Thrown when the user gives up an operation (answers No to "try again?").
// It unwinds to the event loop's edge, which rolls back the unit of work of
// `session` (the data session of the form whose operation it was; may be
// null) and returns to the loop. It is not an error: nothing more is logged.
class OperationAbandoned : public std::exception {
  public:
    explicit OperationAbandoned(db::Session* session) : session_(session) {}
    db::Session* session() const { return session_; }
    const char* what() const noexcept override { return "Operation abandoned"; }

  private:
    db::Session* session_;
};

// One error as the handler receives it: the eight values of the trap and
// the call stack, taken where the error arose or was caught.
struct ErrorInfo {
    int number = 0;
    QString message;
    QString method;         // the method or program in which it arose
    QString program;        // the source file that was executing
    QString source;         // the failing place: function and native frames, when known
    int line = 0;           // its line number, 0 when unknown
    QString parameter;      // field, file or class the message is about
    QStringList callStack;  // outer to inner, up to the error's place

    // Where it arose, for the rectifications that lock or roll back; either
    // may be null. A cursor belongs to `session` when both are given.
    db::Session* session = nullptr;
    db::Cursor* cursor = nullptr;
};

// Describes an exception: its number and message (AppError, db::LockError
// and db::DbError carry theirs; std::bad_alloc is kOutOfMemory, any other
// std::exception kUnexpected with its message, anything else kUnknown), the
// call stack of errorFrames(), the method and program of the innermost
// frame, and for an AppError the place and native frames of its raise. Call
// it in the catch block that received `error`.
ErrorInfo describeError(std::exception_ptr error);

}  // namespace torq::framework
