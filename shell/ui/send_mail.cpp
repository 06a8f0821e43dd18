// Sending mail from a screen.
#include "shell/ui/send_mail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/form_context.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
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
    BusyPointer busy;
    return QString::fromStdString(mail::send(connection, message));
}

bool sendReportMail(const framework::ui::FormContext& context, const report::Layout& layout,
                    report::ReportData& data, std::string_view kind, const std::string& subject,
                    const std::string& address, const ReportMailOptions& options) {
    data.first();
    if (data.eof() || !context.app) return false;
    const framework::AppGlobals& g = context.app->globals();
    const QDateTime now = QDateTime::currentDateTime();
    std::string folder = g.gcusertempfiles.toStdString();
    if (options.freshFolder) {
        QTemporaryDir fresh(QString::fromStdString(utf8::trimmed(folder)) + "mail-XXXXXX");
        fresh.setAutoRemove(false);
        if (fresh.isValid()) folder = fresh.path().toStdString() + "/";
    }
    const MailFiles files(reportAttachmentName(g, now, "-" + std::string(kind), folder), true);
    if (!files.reserved()) {
        context.messageService().messageBox(
            QString::fromStdString("The e-mail's attachment " + files.pdf() +
                                   " cannot be written."),
            framework::mb::kOk, QString());
        return false;
    }
    report::renderPdf(layout, data, files.pdf());
    const std::filesystem::path graphics =
        options.graphics.empty() ? framework::programFolder("graphics") : options.graphics;
    const QString error =
        sendMail(mailConnection(g),
                 reportMessage(reportMail(g, address, subject, now, graphics, files.pdf())));
    if (!error.isEmpty()) {
        context.messageService().messageBox(error, framework::mb::kOk, QString());
        return false;
    }
    report::tellStatus(subject + ": e-mailed to " + utf8::trimmed(address) + ".");
    return true;
}

}  // namespace torq::shell::ui
