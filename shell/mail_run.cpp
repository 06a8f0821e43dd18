// The mail runs' one loop: counting, the pause, Cancel and the stop on a
// mail server that cannot take any message.
#include "shell/mail_run.h"

#include <QStringList>

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "shell/mail_settings.h"

namespace torq::shell {

namespace mb = framework::mb;

QString unsentText(const MailUnsent& unsent) {
    QStringList parts;
    if (unsent.refused > 0) parts << QString("%1 refused by the mail server").arg(unsent.refused);
    if (unsent.failed > 0) parts << QString("%1 not sent").arg(unsent.failed);
    if (unsent.skipped > 0) parts << QString("%1 skipped").arg(unsent.skipped);
    return parts.join(", ");
}

QString notSentList(const std::vector<std::string>& reasons, const char* what) {
    const long long n = static_cast<long long>(reasons.size());
    QString text = QString("%1 %2%3 not sent:").arg(n).arg(what).arg(n == 1 ? "" : "s");
    for (const std::string& r : reasons) text += "\n\n" + QString::fromStdString(r);
    return text;
}

MailRun::MailRun(const framework::AppGlobals& g, framework::RunProgress& progress, long long total)
    : sender_(mailConnection(g)), progress_(progress), pauseSeconds_(g.gcmailpause), total_(total) {
    progress_.begin(QStringLiteral("Messages"), total_);
}

bool MailRun::goOn() const {
    return tried_ < total_ && serverStop_.empty() && !progress_.stopRequested();
}

bool MailRun::send(const mail::Message& message, const std::string& who) {
    const std::string error = sender_.send(message);
    ++tried_;
    if (error.empty()) {
        ++sent_;
    } else {
        reasons_.push_back(who + ": " + error);
        ++(mail::refusedByServer(error) ? unsent_.refused : unsent_.failed);
    }
    progress_.progressed(tried_);
    // A server no message can reach takes none of the rest either.
    if (sender_.serverUnusable()) {
        serverStop_ = error;
        return false;
    }
    // The pause after every message tried, the last one too: a message's
    // files go only after it. Cancel ends it.
    progress_.pause(pauseSeconds_ * 1000);
    return error.empty();
}

void MailRun::skip(const std::string& reason) {
    if (!reason.empty()) reasons_.push_back(reason);
    ++unsent_.skipped;
    progress_.progressed(++tried_);
}

void MailRun::tellUnsent(framework::MessageService& messages, const char* what) const {
    if (reasons_.empty()) return;
    messages.messageBox(notSentList(reasons_, what), mb::kOk + mb::kExclamation, "Warning");
}

std::optional<QString> MailRun::stoppedNote(const QString& what) const {
    if (tried_ >= total_) return std::nullopt;
    if (!serverStop_.empty()) return mailServerGoneNote(sent_, total_, what, serverStop_);
    return framework::RunProgress::cancelledNote(sent_, total_, what, "sent");
}

}  // namespace torq::shell
