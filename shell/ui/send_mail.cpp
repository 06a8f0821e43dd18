// Sending mail from a screen.
#include "shell/ui/send_mail.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "framework/message_service.h"
#include "shell/report_mail.h"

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

// Ends `loop` at the first key press or mouse click the program receives.
class EndOnInput : public QObject {
  public:
    explicit EndOnInput(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QEventLoop& loop_;
};

}  // namespace

bool emailConfirmed(framework::MessageService& messages, const std::string& address) {
    namespace mb = framework::mb;
    if (!emailAddressUsable(address)) return false;
    return messages.messageBox(QString::fromStdString(emailQuestion(address)),
                               mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                               "Warning") == mb::kAnswerYes;
}

void pauseAfterMail(int seconds) {
    if (seconds <= 0 || !QCoreApplication::instance()) return;
    QEventLoop loop;
    EndOnInput filter(loop);
    QCoreApplication::instance()->installEventFilter(&filter);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&filter);
}

QString sendMail(const mail::Connection& connection, const mail::Message& message) {
    mail::Sender sender(connection);
    return sendMail(sender, message);
}

QString sendMail(mail::Sender& sender, const mail::Message& message) {
    BusyPointer busy;
    return QString::fromStdString(sender.send(message));
}

}  // namespace torq::shell::ui
