// The error handler's processing: receive, log, rectify, end; and the
// edges that hand errors to it.
#include "framework/error_handler.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler_trace.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/output_failure.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

#ifdef NDEBUG
constexpr bool kDeveloperBuild = false;
#else
constexpr bool kDeveloperBuild = true;
#endif

ErrorHandler* trap = nullptr;

const QString kLogOpenFailed = QStringLiteral(
    "An error occurred opening the error log table. The current error will not be logged.");

// DEBUG.TXT in the current folder, then in the folders of the search path.
bool debugMarkerFound(const AppGlobals* globals) {
    const QString marker = QStringLiteral("DEBUG.TXT");
    if (QFileInfo::exists(QDir::current().filePath(marker))) return true;
    if (!globals) return false;
    for (const QString& folder : globals->gcdirectorypathdata.split(QLatin1Char(','))) {
        const QString dir = folder.trimmed();
        if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(marker))) return true;
    }
    return false;
}

// Replaces every secret value in `text`, so that no password reaches the log
// even inside a message.
void scrub(QString& text, const QStringList& secrets) {
    for (const QString& secret : secrets) text.replace(secret, QStringLiteral("********"));
}

QStringList secretValues(const AppGlobals* globals) {
    QStringList out;
    if (!globals) return out;
    for (const QString& value : {globals->gcsmtppassword, globals->gcemailpassword})
        if (!value.isEmpty()) out.append(value);
    return out;
}

bool isPrinterError(int number) {
    return number == 124 || number == 125 || number == 1643 || number == 1644 || number == 1956;
}

}  // namespace

ErrorHandler* goErrorHandler() {
    return trap;
}

ErrorHandler::ErrorHandler(const Setup& setup) : setup_(setup) {
    previous_ = trap;
    trap = this;
    installed_ = true;
    ldeveloper_ = kDeveloperBuild && debugMarkerFound(setup_.globals);
}

ErrorHandler::~ErrorHandler() {
    uninstall();
}

void ErrorHandler::uninstall() {
    if (!installed_) return;
    if (trap == this) trap = previous_;
    installed_ = false;
}

bool ErrorHandler::setDeveloper(bool on) {
    ldeveloper_ = on && kDeveloperBuild;
    return ldeveloper_;
}

MessageService& ErrorHandler::messages() const {
    if (setup_.messages) return *setup_.messages;
    if (setup_.app) return setup_.app->messages();
    return defaultMessageService();
}

QString ErrorHandler::mainCaption() const {
    return applicationName();
}

db::Session* ErrorHandler::activeSession() const {
    return current_.session;
}

std::vector<db::Session*> ErrorHandler::dataSessions() const {
    if (current_.session) return {current_.session};
    return {};
}

QString ErrorHandler::ruleText(const QString&, const QString&) const {
    return QString();
}

void ErrorHandler::quit(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

int ErrorHandler::box(const QString& text, int type, const QString& title) {
    return messages().messageBox(text, type, title.isEmpty() ? mainCaption() : title);
}

// --- receiving --------------------------------------------------------------

ErrorOutcome ErrorHandler::handleerror(const ErrorInfo& received, bool canRetry) {
    // An error that arrives while another is processed (from a message box's
    // event loop) is handled whole; the outer one then goes on with its own.
    struct Saved {
        int nerror, nlineno;
        QString cmessage, cmethod, cprogram, csource, cerrorparameter;
        ErrorObject object;
        bool lcontinue, canRetry;
        ErrorInfo current;
        ErrorOutcome outcome;
        int depth;
    } saved{nerror,       nlineno,   cmessage,  cmethod,  cprogram, csource,      cerrorparameter,
            oerrorobject, lcontinue, canRetry_, current_, outcome_, handlerDepth_};

    handlerDepth_ = frameDepth();
    MethodFrame frame("frmerrorhandler.handleerror");
    current_ = received;
    // A message that carries a secret is neither shown nor logged with it.
    const QStringList secrets = secretValues(setup_.globals);
    for (QString* text : {&current_.message, &current_.parameter, &current_.source})
        scrub(*text, secrets);
    const ErrorInfo& info = current_;
    canRetry_ = canRetry;
    nerror = info.number;
    cmessage = info.message;
    cmethod = info.method;
    cprogram = info.program;
    csource = info.source;
    nlineno = info.line;
    cerrorparameter = info.parameter;
    oerrorobject = focusedObject();
    ++nerrorcount;
    lcontinue = false;
    outcome_ = ErrorOutcome::End;

    if (nerrorcount >= nmaxerrors) {
        // Errors inside errors without end: stop before anything else can go
        // wrong.
        uninstall();
        removeCloseHandler();
        box(cfatalerrormessage, mb::kOk + mb::kStop);
        cleardatasessions();
        quit(kErrorExitCode);
    } else {
        try {
            processerror();
        } catch (const OperationAbandoned& abandoned) {
            // The user gave up inside the putting right (a CustomError hook
            // that asked): the operation goes, the program stays.
            abandon(abandoned.session() ? abandoned.session() : current_.session);
            clearerrorproperties();
            outcome_ = ErrorOutcome::Abandon;
        } catch (...) {
            // An error while this one is put right (a lock attempt the
            // database refuses, a CustomError hook that fails) is an error of
            // its own, received here like any other; the operation of the
            // first one is given up unless the second ended the program.
            // It is not offered to the object hook, which may be what raised
            // it and would only raise it again.
            ErrorInfo inner = describeError(std::current_exception());
            inner.session = current_.session;
            const bool barred = hookBarred_;
            hookBarred_ = true;
            const ErrorOutcome second = handleerror(inner, false);
            hookBarred_ = barred;
            clearerrorproperties();
            outcome_ = second == ErrorOutcome::End ? ErrorOutcome::End : ErrorOutcome::Abandon;
            if (outcome_ == ErrorOutcome::Abandon) abandon(current_.session);
        }
    }

    const ErrorOutcome result = outcome_;
    nerror = saved.nerror;
    nlineno = saved.nlineno;
    cmessage = saved.cmessage;
    cmethod = saved.cmethod;
    cprogram = saved.cprogram;
    csource = saved.csource;
    cerrorparameter = saved.cerrorparameter;
    oerrorobject = saved.object;
    lcontinue = saved.lcontinue;
    canRetry_ = saved.canRetry;
    current_ = saved.current;
    outcome_ = saved.outcome;
    handlerDepth_ = saved.depth;
    return result;
}

void ErrorHandler::processerror() {
    MethodFrame frame("frmerrorhandler.processerror");
    logerror();
    rectifyerror();
    if (ldeveloper_) {
        displayerror();
        if (!lcontinue) {
            shutdown();
        } else if (outcome_ == ErrorOutcome::End) {
            outcome_ = ErrorOutcome::Continue;
        }
        return;
    }
    clearerrorproperties();
    if (outcome_ == ErrorOutcome::End) shutdown();
}

void ErrorHandler::clearerrorproperties() {
    nerror = 0;
    cmessage.clear();
    cmethod.clear();
    cprogram.clear();
    csource.clear();
    nlineno = 0;
    cerrorparameter.clear();
    oerrorobject = ErrorObject();
    nerrorcount = 0;
}

// --- logging ----------------------------------------------------------------

void ErrorHandler::logerror() {
    MethodFrame frame("frmerrorhandler.logerror");
    if (ldeveloper_) showStatus(QStringLiteral("Logging Error..."));
    ErrorLogRow row;
    row.nerror = nerror;
    row.cmessage = cmessage;
    row.cmethod = cmethod;
    row.mprogram = cprogram;
    row.msource = csource;
    row.nlineno = nlineno;
    row.cparam = cerrorparameter;
    if (oerrorobject.isSet()) {
        row.cobject = oerrorobject.name;
        row.mobject = oerrorobject.path;
        row.cbaseclass = oerrorobject.baseClass;
        row.cclass = oerrorobject.className;
        row.cparentcls = oerrorobject.parentClass;
    }
    if (setup_.app && setup_.app->oSecurity()) row.cuserid = setup_.app->oSecurity()->cUserId();
    if (ldeveloper_) showStatus(QStringLiteral("Logging Memory..."));
    row.mmemory = logmemory();
    if (ldeveloper_) showStatus(QStringLiteral("Logging Status..."));
    row.mstatus = logstatus();
    if (ldeveloper_) showStatus(QStringLiteral("Logging Call Stack..."));
    row.mcallstack = logcallstack();

    const QStringList secrets = secretValues(setup_.globals);
    for (QString* text : {&row.cmessage, &row.cuserid, &row.cmethod, &row.mprogram, &row.msource,
                          &row.cparam, &row.cobject, &row.mobject, &row.cbaseclass, &row.cclass,
                          &row.cparentcls, &row.mmemory, &row.mstatus, &row.mcallstack})
        scrub(*text, secrets);

    bool written = false;
    if (setup_.location) {
        try {
            appendErrorLog(*setup_.location, row);
            written = true;
        } catch (const std::exception&) {
            written = false;
        }
    }
    if (!written) box(kLogOpenFailed, mb::kOk + mb::kStop);
    if (ldeveloper_) showStatus(QString());
}

QString ErrorHandler::logmemory() const {
    return setup_.globals ? memorySection(*setup_.globals) : QString();
}

QString ErrorHandler::logstatus() const {
    try {
        return statusSection(activeSession());
    } catch (const std::exception&) {
        return QStringLiteral("Log status failed!");
    }
}

QString ErrorHandler::logcallstack() const {
    QStringList lines = current_.callStack;
    const QList<FramePlace> live = liveFrames();
    for (qsizetype i = handlerDepth_; i < live.size(); ++i) lines.append(live.at(i).name);
    QString out;
    for (const QString& line : lines) out += line + QLatin1Char('\r');
    return out;
}

// --- rectifying -------------------------------------------------------------

ErrorOutcome ErrorHandler::edgeNotice(ErrorOutcome outcome) {
    box(cmessage, mb::kOk + mb::kExclamation);
    return outcome;
}

ErrorOutcome ErrorHandler::rectifyLock(bool row) {
    if (!canRetry_) return edgeNotice(ErrorOutcome::Abandon);
    db::Session* session = current_.session;
    db::Cursor* cursor = current_.cursor;
    if (!cursor && session && session->hasSelected()) cursor = &session->selected();
    // Each Yes is one more lock attempt, bounded by the lock layer's wait;
    // No gives up the operation, never the program.
    for (;;) {
        if (box(row ? crecordislockedmessage : cfileislockedmessage, mb::kYesNo + mb::kQuestion) !=
            mb::kAnswerYes)
            return ErrorOutcome::Abandon;
        if (!cursor) return ErrorOutcome::Retry;
        if (row ? cursor->lock() : cursor->lockTable()) return ErrorOutcome::Retry;
    }
}

ErrorOutcome ErrorHandler::askFile() {
    if (!canRetry_) return edgeNotice(ErrorOutcome::Abandon);
    return box(cfileislockedmessage, mb::kYesNo + mb::kQuestion) == mb::kAnswerYes
               ? ErrorOutcome::Retry
               : ErrorOutcome::Abandon;
}

void ErrorHandler::rectifyerror() {
    outcome_ = ErrorOutcome::End;
    if (cmethod.contains(QLatin1Char('.')) && oerrorobject.isSet() && !hookBarred_ &&
        callobjecterror()) {
        outcome_ = ErrorOutcome::Continue;
        lcontinue = true;
        return;
    }
    db::Session* session = current_.session;
    db::Cursor* selected = current_.cursor;
    if (!selected && session && session->hasSelected()) selected = &session->selected();

    switch (nerror) {
        case errnum::kTooManyFiles:
            box(ctoomanyfilesmessage, mb::kOk + mb::kStop);
            break;
        case db::err::kRecordNotLocked:
            if (canRetry_ && selected && selected->lock())
                outcome_ = ErrorOutcome::Retry;
            else
                outcome_ = rectifyLock(true);
            break;
        case db::err::kRecordInUse:
        case 1502:
            outcome_ = rectifyLock(true);
            break;
        case db::err::kFileAccessDenied:
            if (cmethod.toUpper().contains(QLatin1String("CDATAENVIRONMENT.OPENTABLES")))
                outcome_ = ErrorOutcome::Continue;
            else
                outcome_ = askFile();
            break;
        case db::err::kFileInUseByAnother:
            outcome_ = askFile();
            break;
        case errnum::kFileCannotBeLocked:
            if (canRetry_ && selected && selected->lockTable())
                outcome_ = ErrorOutcome::Retry;
            else
                outcome_ = rectifyLock(false);
            break;
        case errnum::kFieldRuleViolated: {
            const QString rule = getfieldmessage();
            box(rule.isEmpty() ? cmessage : rule, mb::kOk + mb::kStop);
            outcome_ = ErrorOutcome::Continue;
            break;
        }
        case db::err::kNumericOverflow:
            // The number is also raised for a declaration no table can
            // have; only a number met in a field of an open cursor is the
            // user's to put right.
            if (!errorfield()) break;
            [[fallthrough]];
        case db::err::kStringTooLong:
            // A value too long or too large for its field: the operation is
            // given up before anything of it is written, and the user can
            // put the value right.
            box(toolargemessage(), mb::kOk + mb::kExclamation);
            outcome_ = ErrorOutcome::Abandon;
            break;
        case errnum::kRowRuleViolated:
        case 1883:
            box(cmessage, mb::kOk + mb::kStop);
            outcome_ = ErrorOutcome::Continue;
            break;
        case db::err::kProgramFile:
            // A layout or picture of the program that is missing or
            // malformed: the message names it, the operation that wanted
            // it is given up and the user goes on.
        case db::err::kOutputFailed:
            // A printer that is not there or a file that cannot be written:
            // the print or file is given up, never the program.
            box(cmessage, mb::kOk + mb::kExclamation);
            outcome_ = ErrorOutcome::Abandon;
            break;
        case errnum::kClassNotFound:
        case 1736:
            if (cprogram.toUpper().contains(QLatin1String("DOFORM"))) {
                box(getstring(QStringLiteral("FORMISNOTAVAILABLE_LOC")),
                    mb::kOk + mb::kExclamation);
                outcome_ = ErrorOutcome::Continue;
            }
            break;
        default:
            if (isPrinterError(nerror)) {
                if (!canRetry_)
                    outcome_ = edgeNotice(ErrorOutcome::Continue);
                else
                    outcome_ = box(cprinternotreadymessage, mb::kRetryCancel + mb::kExclamation) ==
                                       mb::kAnswerRetry
                                   ? ErrorOutcome::Retry
                                   : ErrorOutcome::Continue;
            }
            break;
    }
    lcontinue = outcome_ != ErrorOutcome::End;
}

const db::FieldDecl* ErrorHandler::errorfield() const {
    const std::string name = cerrorparameter.trimmed().section(QLatin1Char('.'), -1).toStdString();
    if (name.empty()) return nullptr;
    const auto in = [&](const db::Cursor& cursor) -> const db::FieldDecl* {
        const db::TableDecl& table = cursor.structure();
        const int at = table.fieldIndex(name);
        return at < 0 ? nullptr : &table.fields[size_t(at)];
    };
    if (current_.cursor)
        if (const db::FieldDecl* field = in(*current_.cursor)) return field;
    db::Session* session = current_.session;
    if (!session) return nullptr;
    // The cursor written is not known: the selected one first, then the
    // latest opened, which is where a form's work usually is.
    if (session->hasSelected())
        if (const db::FieldDecl* field = in(session->selected())) return field;
    const std::vector<std::string> aliases = session->aliases();
    for (auto alias = aliases.rbegin(); alias != aliases.rend(); ++alias)
        if (const db::FieldDecl* field = in(session->cursor(*alias))) return field;
    return nullptr;
}

QString ErrorHandler::toolargemessage() const {
    const db::FieldDecl* field = errorfield();
    const bool text = nerror == db::err::kStringTooLong;
    if (!field || field->caption.empty())
        return text ? QStringLiteral("A text is longer than its field holds. Nothing was saved.")
                    : QStringLiteral("A number is too large for its field. Nothing was saved.");
    const QString caption = QString::fromStdString(field->caption);
    if (text)
        return QStringLiteral(
                   "The text of \"%1\" is longer than the %2 characters it holds. "
                   "Nothing was saved.")
            .arg(caption)
            .arg(field->width);
    return QStringLiteral("The number of \"%1\" is too large for the field. Nothing was saved.")
        .arg(caption);
}

QString ErrorHandler::getfieldmessage() const {
    const QString parameter = cerrorparameter.trimmed();
    if (parameter.isEmpty()) return QString();
    const qsizetype point = parameter.lastIndexOf(QLatin1Char('.'));
    QString alias = point < 0 ? QString() : parameter.left(point);
    const QString field = parameter.mid(point + 1);
    db::Session* session = current_.session;
    if (alias.isEmpty() && session && session->hasSelected())
        alias = QString::fromStdString(session->selected().alias());
    QString table = alias;
    if (session && !alias.isEmpty() && session->isOpen(alias.toStdString()))
        table = QString::fromStdString(session->cursor(alias.toStdString()).tableName());
    return ruleText(table, field);
}

// --- ending -----------------------------------------------------------------

void ErrorHandler::abandon(db::Session* session) {
    cleardatasession(session);
}

void ErrorHandler::cleardatasession(db::Session* session) {
    if (!session) return;
    try {
        while (session->inTransaction()) session->rollback();
    } catch (const std::exception&) {
        // A connection that fails here loses its unit of work all the same
        // when the program ends.
    }
}

void ErrorHandler::cleardatasessions() {
    if (ldeveloper_) showStatus(QStringLiteral("Clearing Data Sessions..."));
    for (db::Session* session : dataSessions()) cleardatasession(session);
    if (ldeveloper_) showStatus(QString());
}

void ErrorHandler::shutdown() {
    MethodFrame frame("frmerrorhandler.shutdown");
    const bool developer = ldeveloper_;
    if (!developer) box(cfatalerrormessage, mb::kOk + mb::kStop);
    cleardatasessions();
    removeCloseHandler();
    uninstall();
    // A cleanup that fails by an error has not succeeded either: the program
    // ends all the same.
    bool released = true;
    if (developer && setup_.app) {
        try {
            released = setup_.app->cleanup();
        } catch (...) {
            released = false;
        }
    }
    if (!released)
        box(QStringLiteral("Could not release the application object. Program will be "
                           "canceled.\r\rPlease issue CLEAR ALL and CLOSE ALL from the Command "
                           "Window before continuing."),
            mb::kOk + mb::kExclamation);
    outcome_ = ErrorOutcome::End;
    lcontinue = false;
    quit(kErrorExitCode);
}

// --- edges ------------------------------------------------------------------

bool retryOnError(const std::function<void()>& statement, db::Session* session,
                  db::Cursor* cursor) {
    for (;;) {
        try {
            statement();
            return true;
        } catch (const OperationAbandoned&) {
            throw;
        } catch (...) {
            ErrorHandler* handler = goErrorHandler();
            if (!handler) throw;
            ErrorInfo info = describeError(std::current_exception());
            info.session = session;
            info.cursor = cursor;
            switch (handler->handleerror(info, true)) {
                case ErrorOutcome::Retry:
                    continue;
                case ErrorOutcome::Continue:
                    return false;
                case ErrorOutcome::Abandon:
                case ErrorOutcome::End:
                    throw OperationAbandoned(session);
            }
        }
    }
}

ErrorOutcome handleCaughtError(std::exception_ptr error, db::Session* session) {
    ErrorHandler* handler = goErrorHandler();
    try {
        std::rethrow_exception(error);
    } catch (const OperationAbandoned& abandoned) {
        db::Session* own = abandoned.session() ? abandoned.session() : session;
        if (handler) {
            handler->abandon(own);
        } else if (own && own->inTransaction()) {
            own->rollback();
        }
        return ErrorOutcome::Abandon;
    } catch (...) {
        ErrorInfo info = describeError(std::current_exception());
        info.session = session;
        if (!handler) {
            std::fprintf(stderr, "Error %d: %s\n", info.number, qUtf8Printable(info.message));
            std::fflush(nullptr);
            std::_Exit(kErrorExitCode);
        }
        const ErrorOutcome outcome = handler->handleerror(info, false);
        if (outcome == ErrorOutcome::Abandon) handler->abandon(session);
        return outcome;
    }
}

bool guardedCall(const char* method, const std::function<void()>& body, db::Session* session) {
    MethodFrame frame(method);
    try {
        body();
        return true;
    } catch (...) {
        handleCaughtError(std::current_exception(), session);
        return false;
    }
}

void reportFormNotAvailable(const QString& className, MessageService& messages) {
    ErrorHandler* handler = goErrorHandler();
    if (!handler) {
        messages.messageBox(getstring(QStringLiteral("FORMISNOTAVAILABLE_LOC")),
                            mb::kOk + mb::kExclamation, applicationName());
        return;
    }
    MethodFrame frame("DoForm");
    ErrorInfo info;
    info.number = errnum::kClassNotFound;
    info.message = QStringLiteral("Class definition %1 is not found.").arg(className.toUpper());
    info.method = QStringLiteral("DoForm");
    info.program = QStringLiteral("DOFORM");
    info.parameter = className;
    for (const FramePlace& place : liveFrames()) info.callStack.append(place.name);
    handler->handleerror(info, false);
}

}  // namespace torq::framework
