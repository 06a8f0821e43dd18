// One run of messages as every mail run of the program sends them (the pay
// statements, the T4 slips, the payroll cheques, the payables' transfer
// notices): one connection, the company's pause after each message tried,
// Cancel between messages, every message not sent kept with why, and a stop
// at the first failure every later message would meet too.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/mail/smtp.h"

namespace torq::framework {
struct AppGlobals;
class MessageService;
class RunProgress;
}  // namespace torq::framework

namespace torq::shell {

// The messages of a mail run that did not go, by why.
struct MailUnsent {
    long long refused = 0;  // the mail server refused the message
    long long failed = 0;   // the send failed otherwise (no server, the login refused)
    long long skipped = 0;  // never tried: no address, or no attachment written
};
// "2 refused by the mail server, 1 not sent, 3 skipped", each left out for
// none; empty when all went.
QString unsentText(const MailUnsent& unsent);
// The box that ends a run that left messages unsent, each with its reason:
// "2 statements not sent:\n\n<reason>\n\n<reason>"; `what` is the singular
// noun ("statement", "cheque").
QString notSentList(const std::vector<std::string>& reasons, const char* what);

class MailRun {
  public:
    // `total` messages, counted to `progress` as "Messages", on the
    // connection of `globals` (mailConnection) with its pause `gcmailpause`.
    MailRun(const framework::AppGlobals& globals, framework::RunProgress& progress,
            long long total);
    MailRun(const MailRun&) = delete;
    MailRun& operator=(const MailRun&) = delete;

    // True while the next message is to be tried: some are left, Cancel was
    // not pressed and the mail server has not stopped the run.
    bool goOn() const;
    // Sends the next message. A failure is kept as "<who>: <why>", counted
    // refused or failed; one every later message would meet too (no mail
    // server set, none reached, its TLS or certificate failing:
    // mail::Sender::serverUnusable) stops the run. The message counts as
    // done; then the pause, which Cancel ends. True when sent.
    bool send(const mail::Message& message, const std::string& who);
    // The next message is not tried (no address, no attachment written):
    // the unit counts as done, and `reason` is kept as it stands (left out
    // of the list when empty: a run that told it already).
    void skip(const std::string& reason = {});

    long long total() const { return total_; }
    long long tried() const { return tried_; }
    long long sent() const { return sent_; }
    const MailUnsent& unsent() const { return unsent_; }
    const std::vector<std::string>& reasons() const { return reasons_; }
    // Why the mail server stopped the run (send()'s words); empty when it did not.
    const std::string& serverStop() const { return serverStop_; }

    // Lists every message not sent with its reason in one box
    // (notSentList, titled "Warning"); no box when all went.
    void tellUnsent(framework::MessageService& messages, const char* what) const;
    // What a run that stopped before its last message says: the mail
    // server's stop (mailServerGoneNote) or Cancel (RunProgress::
    // cancelledNote, "sent" the rest); `what` is the sent units' noun and
    // verb ("statements sent"). Nullopt when every message was tried.
    std::optional<QString> stoppedNote(const QString& what) const;

  private:
    mail::Sender sender_;
    framework::RunProgress& progress_;
    int pauseSeconds_ = 0;
    long long total_ = 0;
    long long tried_ = 0;
    long long sent_ = 0;
    MailUnsent unsent_;
    std::vector<std::string> reasons_;
    std::string serverStop_;
};

}  // namespace torq::shell
