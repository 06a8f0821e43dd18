// The one way a screen sends mail: the busy pointer while the message goes
// out, and the error text to show when it did not.
#pragma once

#include <QString>

#include <string>

#include "platform/mail/smtp.h"

namespace torq::framework {
class MessageService;
}

namespace torq::shell::ui {

// Sends with the busy pointer shown (and taken away again, whatever
// happens). Empty on success; otherwise the mail component's error text,
// which the caller shows. Blocks for at most the connection's transfer
// timeout.
QString sendMail(const mail::Connection& connection, const mail::Message& message);
// The same for one of the messages of a run, on the run's kept connection.
QString sendMail(mail::Sender& sender, const mail::Message& message);

// The "E-Mail" button of a report run: true when `address` is usable (not
// empty, holding an at sign) and the user answers Yes to the question of
// sending the report to it (warning icon, No the default, title "Warning").
bool emailConfirmed(framework::MessageService& messages, const std::string& address);

// The pause after a message: up to `seconds`, ended early by a key press or
// a mouse click anywhere in the program.
void pauseAfterMail(int seconds);

}  // namespace torq::shell::ui
