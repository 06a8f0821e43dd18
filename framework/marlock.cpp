// The record-lock helper over the table engine's row locks and the error
// handler's question.
#include "framework/marlock.h"

#include <string>

#include "framework/error_handler.h"
#include "framework/error_handler_trace.h"
#include "platform/db/lock_manager.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

QString fileName(const char* path) {
    const QString file = QString::fromUtf8(path);
    return file.mid(file.lastIndexOf('/') + 1);
}

}  // namespace

void marlock(db::Cursor& cursor, std::source_location where) {
    if (cursor.eof()) throw db::DbError(db::err::kEndOfFile, cursor.alias());
    if (cursor.lock()) return;
    const db::LockError held(db::err::kRecordInUse, cursor.tableName(),
                             static_cast<std::uint64_t>(cursor.recno()));
    ErrorHandler* handler = goErrorHandler();
    if (!handler) throw held;

    ErrorInfo info;
    for (const FramePlace& place : liveFrames()) info.callStack.append(place.name);
    info.callStack.append(QStringLiteral("marlock"));
    info.number = held.number();
    info.message = QString::fromStdString(held.what());
    info.method = QStringLiteral("marlock");
    info.program = fileName(where.file_name());
    info.line = static_cast<int>(where.line());
    info.source = QString::fromUtf8(where.function_name());
    info.parameter = QString::fromStdString(cursor.tableName());
    info.session = &cursor.session();
    info.cursor = &cursor;
    // The handler's Yes has locked the row once Retry comes back; a No, or a
    // handler that ended the program without quitting, gives up the operation.
    if (handler->handleerror(info, true) == ErrorOutcome::Retry && cursor.isLocked()) return;
    throw OperationAbandoned(&cursor.session());
}

void marlock(db::Session& session, std::source_location where) {
    marlock(session.selected(), where);
}

}  // namespace torq::framework
