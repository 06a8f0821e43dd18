// The handler that fails a test for each Qt warning it raises.
#include "platform/testing/qt_warning_failures.h"

#include <gtest/gtest.h>

#include <QtMessageHandler>
#include <cstdio>

namespace torq::testing {

namespace {

QtMessageHandler before = nullptr;

void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    const QString category = context.category ? QString::fromUtf8(context.category) : QString();
    if (!warning || allowedQtWarning(category, text)) {
        if (before) before(type, context, text);
        return;
    }
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "Qt warning: " << text.toStdString();
    } else {
        std::fprintf(stderr, "Qt warning outside a test: %s\n", qPrintable(text));
    }
}

}  // namespace

bool allowedQtWarning(const QString& category, const QString& text) {
    // The offscreen platform has no window manager and no desktop session
    // (no runtime folder): it says so whenever a window or a path asks.
    if (category.startsWith("qt.qpa.")) return true;
    static const char* const kOffscreen[] = {
        "This plugin does not support",
        "XDG_RUNTIME_DIR not set",
    };
    for (const char* part : kOffscreen)
        if (text.contains(QLatin1String(part))) return true;
    return false;
}

void failOnQtWarnings() {
    before = qInstallMessageHandler(failOnWarning);
}

}  // namespace torq::testing
