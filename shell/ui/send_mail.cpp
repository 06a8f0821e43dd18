// Sending mail from a screen.
#include "shell/ui/send_mail.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace torq::shell::ui {

namespace {

struct BusyPointer {
    BusyPointer() {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

QString sendMail(const mail::Connection& connection, const mail::Message& message) {
    BusyPointer busy;
    return QString::fromStdString(mail::send(connection, message));
}

}  // namespace torq::shell::ui
