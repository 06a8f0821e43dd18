// Raising the framework's errors and describing any exception for the
// error handler.
#include "framework/error_handler_errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "framework/error_handler_trace.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_manager.h"
#include "platform/db/output_failure.h"

namespace torq::framework {

namespace {

// "module(_ZN4torq3fooEv+0x1c) [0x...]" with the mangled name made readable.
QString demangled(const char* symbol) {
    QString line = QString::fromLocal8Bit(symbol);
    const qsizetype open = line.indexOf('(');
    const qsizetype plus = line.indexOf('+', open);
    if (open < 0 || plus <= open + 1) return line;
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name) return line;
    return line.left(open + 1) + QString::fromUtf8(name.get()) + line.mid(plus);
}

QString fileName(const char* path) {
    const QString file = QString::fromUtf8(path);
    return file.mid(file.lastIndexOf('/') + 1);
}

}  // namespace

AppError::AppError(int number, const std::string& message, std::string parameter,
                   std::source_location where)
    : std::runtime_error(message),
      number_(number),
      parameter_(std::move(parameter)),
      where_(where) {
    depth_ = backtrace(stack_.data(), static_cast<int>(stack_.size()));
}

QStringList AppError::nativeFrames() const {
    QStringList out;
    if (depth_ <= 0) return out;
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(stack_.data(), depth_),
                                                         &std::free);
    if (!symbols) return out;
    // The first frame is this constructor.
    for (int i = 1; i < depth_; ++i) out.append(demangled(symbols.get()[i]));
    return out;
}

ErrorInfo describeError(std::exception_ptr error) {
    ErrorInfo info;
    const QList<FramePlace> frames = errorFrames();
    for (const FramePlace& frame : frames) info.callStack.append(frame.name);
    if (!frames.isEmpty()) {
        info.method = frames.last().name;
        info.program = frames.last().file;
        info.line = frames.last().line;
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        info.number = e.number();
        info.message = QString::fromStdString(e.what());
        info.parameter = QString::fromStdString(e.parameter());
        info.program = fileName(e.where().file_name());
        info.line = static_cast<int>(e.where().line());
        info.source = QString::fromUtf8(e.where().function_name());
        const QStringList native = e.nativeFrames();
        if (!native.isEmpty()) info.source += QLatin1Char('\n') + native.join(QLatin1Char('\n'));
        if (info.method.isEmpty()) info.method = QString::fromUtf8(e.where().function_name());
    } catch (const db::LockError& e) {
        info.number = e.number();
        info.message = QString::fromStdString(e.what());
        info.parameter = QString::fromStdString(e.table());
    } catch (const db::DbError& e) {
        info.number = e.number();
        info.message = QString::fromStdString(e.what());
        info.parameter = QString::fromStdString(e.detail());
    } catch (const db::ProgramFileError& e) {
        info.number = e.number();
        info.message = QString::fromStdString(e.what());
        info.parameter = QString::fromStdString(e.file());
    } catch (const db::OutputFailure& e) {
        info.number = e.number();
        info.message = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        info.number = errnum::kOutOfMemory;
        info.message = QStringLiteral("There is not enough memory to complete this operation.");
    } catch (const std::exception& e) {
        info.number = errnum::kUnexpected;
        info.message = QString::fromStdString(e.what());
    } catch (...) {
        info.number = errnum::kUnknown;
        info.message = QStringLiteral("Unknown error");
    }
    return info;
}

}  // namespace torq::framework
