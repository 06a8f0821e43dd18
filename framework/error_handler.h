// The global error handler: every error that no code deals with itself
// reaches it (from the event loop's edge, DoForm, the start-up loop, a
// statement that may be retried, or marlock). For each error it writes one
// ERRORLOG row, then puts the error right where it can: it asks again when
// a row or file is held by another user or the printer is not ready, shows
// rule texts and the form-not-available message, gives up the operation of
// a value too long or too large for its field (naming the field by its
// caption; nothing of it is written), and otherwise ends the
// program in order (every unit of work rolled back) with a non-zero code.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "framework/error_handler_errors.h"

namespace torq::db {
class Location;
struct FieldDecl;
}  // namespace torq::db

namespace torq::framework {

class MessageService;
class capplication;
struct AppGlobals;

// What one received error comes to.
enum class ErrorOutcome {
    Retry,     // the failed statement runs again (only where the caller can retry)
    Continue,  // the program goes on after the failed statement
    Abandon,   // the current operation is given up: its session rolls back and
               // the program returns to the event loop
    End,       // not put right: the program was ended (see ErrorHandler::shutdown)
};

// The control that had the focus in the active form, as the log records it.
struct ErrorObject {
    QString name;         // its object name
    QString path;         // form, containers and control with points between
    QString baseClass;    // the toolkit class it is built on ("QLineEdit")
    QString className;    // its own class
    QString parentClass;  // the class it derives from
    bool isSet() const { return !name.isEmpty() || !path.isEmpty(); }
};

// The exit code of a program the handler ended.
inline constexpr int kErrorExitCode = 2;

// The handler, held by the application object for the whole run. Creating
// one installs it as goErrorHandler() and remembers the handler it replaces;
// destroying it puts that one back. One thread only.
//
// Developer mode (every error shown in the developer dialog, where the
// developer cancels, ignores or halts the program) exists in debug builds
// only: in a release build ldeveloper() is always false, whatever DEBUG.TXT
// or setDeveloper say.
class ErrorHandler {
  public:
    struct Setup {
        MessageService* messages = nullptr;      // null: the default message service
        const db::Location* location = nullptr;  // where ERRORLOG lives; null: nothing is logged
        const AppGlobals* globals = nullptr;     // memory section and secrets; may be null
        capplication* app = nullptr;             // the signed-in user; may be null
    };

    explicit ErrorHandler(const Setup& setup);
    virtual ~ErrorHandler();
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;

    // --- the trap -----------------------------------------------------------
    // Receives one error: counts it, logs it, puts it right and returns what
    // it came to. `canRetry` tells whether the caller runs the failed
    // statement again on Retry; at the event loop's edge it cannot, and an
    // error that would be asked about again (a row or file in use, a printer
    // not ready) is shown with its own message, titled like every other box
    // of the handler, and abandons the operation instead. The values of the secret globals
    // (the mail passwords) are replaced by asterisks in whatever the error
    // carries before anything is shown or logged. No error leaves it: one
    // raised while this one is put right (by a lock attempt, a CustomError
    // hook) is received as an error of its own, and this one's operation is
    // then abandoned unless that error ended the program. End is returned
    // only when quit() came back (a test's handler); the program's own quit()
    // does not return.
    ErrorOutcome handleerror(const ErrorInfo& info, bool canRetry);
    // The operation of `session` was given up: its unit of work is rolled back.
    void abandon(db::Session* session);

    // --- the error's properties (filled by handleerror, cleared after it) --
    int nerror = 0;
    QString cmessage;
    QString cmethod;
    QString cprogram;
    QString csource;
    int nlineno = 0;
    QString cerrorparameter;
    ErrorObject oerrorobject;
    // Errors received since the error properties were last cleared, which
    // every error the program survives does: only errors arriving one inside
    // the other (an error while an error is processed) add up, and the one
    // that brings the count to nmaxerrors ends the program unlogged.
    int nerrorcount = 0;
    int nmaxerrors = 99;
    bool lcontinue = false;

    bool ldeveloper() const { return ldeveloper_; }
    // Switches developer mode (refused, false, in a release build); returns it.
    bool setDeveloper(bool on);

    const QString cfatalerrormessage =
        QStringLiteral("An error has forced the application to terminate.");
    const QString ctoomanyfilesmessage = QStringLiteral(
        "Too many files are open. Please increase the number of file handles available for your "
        "workstation.");
    const QString cprinternotreadymessage =
        QStringLiteral("The printer is not ready or may not be configured properly. Try again?");
    const QString crecordislockedmessage = QStringLiteral(
        "A record you are attempting to access is in use by another user or process. Try again?");
    const QString cfileislockedmessage = QStringLiteral(
        "A file you are attempting to access is in use by another user or process. Try again?");

    // --- the steps, callable on their own -------------------------------
    // Puts the error properties back to their initial values and the error
    // count to 0.
    void clearerrorproperties();
    // Rolls back every unit of work of every data session dataSessions() names.
    void cleardatasessions();
    // Rolls back the session's open unit of work; null is passed over.
    void cleardatasession(db::Session* session);
    // Ends the program in order: the fatal message (user mode), every unit of
    // work rolled back, the close handler and the trap removed, then quit().
    void shutdown();
    // The rule text of the field named by cerrorparameter, or empty.
    QString getfieldmessage() const;
    // The declaration of the field named by cerrorparameter: in the error's
    // cursor, else in the error's session (the selected cursor first); null
    // when none is found.
    const db::FieldDecl* errorfield() const;
    // The message for a value too long or too large for its field: it names
    // the field by its caption, never by its internal name.
    QString toolargemessage() const;

    MessageService& messages() const;

  protected:
    // --- what the screen layer fills in --------------------------------------
    // The title of the handler's messages: the main window's caption.
    virtual QString mainCaption() const;
    // The focused control of the active form; none here.
    virtual ErrorObject focusedObject() const { return {}; }
    // Offers the error to the focused control's CustomError (or its nearest
    // container's); true when one dealt with it. None here.
    virtual bool callobjecterror() { return false; }
    // The data session the status section lists: the active form's; here
    // the error's own.
    virtual db::Session* activeSession() const;
    // Every data session of the program; here the error's own.
    virtual std::vector<db::Session*> dataSessions() const;
    // The stored rule text of `table`.`field`; none here.
    virtual QString ruleText(const QString& table, const QString& field) const;
    virtual void showStatus(const QString& text) { (void)text; }
    // The developer dialog; it sets lcontinue. Shows nothing here.
    virtual void displayerror() {}
    virtual void removeCloseHandler() {}
    // Ends the process with `exitCode` once everything is rolled back. Tests
    // override it to record the end instead.
    virtual void quit(int exitCode);

    // The error being processed (valid inside handleerror).
    const ErrorInfo& currentError() const { return current_; }
    const Setup& setup() const { return setup_; }

  private:
    void processerror();
    void logerror();
    void rectifyerror();
    ErrorOutcome rectifyLock(bool row);
    ErrorOutcome edgeNotice(ErrorOutcome outcome);
    ErrorOutcome askFile();
    QString logmemory() const;
    QString logstatus() const;
    QString logcallstack() const;
    int box(const QString& text, int type, const QString& title = QString());
    void uninstall();

    Setup setup_;
    ErrorHandler* previous_ = nullptr;
    bool installed_ = false;
    bool ldeveloper_ = false;
    ErrorInfo current_;
    bool canRetry_ = false;
    ErrorOutcome outcome_ = ErrorOutcome::End;
    int handlerDepth_ = 0;
    bool hookBarred_ = false;  // an error inside the putting right of another
};

// The handler in force, or null when none is installed.
ErrorHandler* goErrorHandler();

// Runs `statement`. When it throws an error (not OperationAbandoned, which
// passes through), the handler in force decides: Retry runs the statement
// again, Continue returns false, Abandon throws OperationAbandoned for
// `session`, End ends the program. Without a handler the error goes on to
// the caller. True when the statement ran to its end.
bool retryOnError(const std::function<void()>& statement, db::Session* session = nullptr,
                  db::Cursor* cursor = nullptr);

// An edge of the program (the event loop, the start-up loop): runs `body`
// under a frame named `method` and hands any error out of it to the handler
// as one that cannot be retried. OperationAbandoned rolls back its session;
// an abandoned or continued error rolls back `session` as well (the form
// whose event it was; may be null). Returns true when `body` ran to its end.
// Without a handler the error is written to the standard error stream and
// the program ends with kErrorExitCode.
bool guardedCall(const char* method, const std::function<void()>& body,
                 db::Session* session = nullptr);

// The catch block's side of guardedCall, for edges that catch by
// themselves (the event loop's notify): hands the exception being handled
// to the handler. Returns the outcome (Continue or Abandon; End only when
// quit came back).
ErrorOutcome handleCaughtError(std::exception_ptr error, db::Session* session);

// DoForm's report of a class it cannot create: error 1733 from the program
// "DOFORM", logged, and answered with the form-not-available message. Without
// a handler the message is shown through `messages` all the same.
void reportFormNotAvailable(const QString& className, MessageService& messages);

}  // namespace torq::framework
