// The collector of Qt's warnings.
#include "framework/ui/testing/qt_warnings.h"

namespace torq::framework::testing {

namespace {

QtWarnings* current = nullptr;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (current && (type == QtWarningMsg || type == QtCriticalMsg)) {
        current->texts << text;
        return;
    }
    if (previous) previous(type, context, text);
}

}  // namespace

QtWarnings::QtWarnings() : before_(qInstallMessageHandler(collect)) {
    previous = before_;
    current = this;
}

QtWarnings::~QtWarnings() {
    current = nullptr;
    qInstallMessageHandler(before_);
    previous = nullptr;
}

}  // namespace torq::framework::testing
