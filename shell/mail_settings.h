// The company's outgoing-mail settings: the table de_mail (one row per
// company database) with its two passwords sealed under the installation's
// key file, and the six mail globals that start-up reads from it.
#pragma once

#include <QString>
#include <optional>

#include "platform/mail/smtp.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::framework {
struct AppGlobals;
}

namespace torq::shell {

// The schema step that added the pause between messages to de_mail.
inline constexpr int kMailPauseStep = 22;
// The pause between two messages of a mail run when none is set, seconds.
inline constexpr int kDefaultMailPause = 10;
// The longest pause that may be set, seconds.
inline constexpr int kLongestMailPause = 600;

// Declares de_mail for the company database; its password fields are
// secret. Throws DbError when declared already.
void declareMailTable(db::Catalogue& catalogue);

// What the settings screen shows: every setting but the passwords, and
// whether each password is set.
struct MailSettingsView {
    QString host;
    int port = 0;
    QString smtpUser;
    QString senderAddress;
    QString caFile;  // certificate file of a private server, "" for none
    QString pause;   // seconds between two messages of a mail run; "" for the default
    bool hasSmtpPassword = false;
    bool hasSenderPassword = false;
};
// The first row of de_mail; an empty view when there is none.
MailSettingsView readMailSettings(db::Session& session);

// A save of the settings. A password left nullopt keeps what is stored;
// an empty one clears it; another replaces it.
struct MailSettingsChange {
    QString host;
    int port = 0;
    QString smtpUser;
    QString senderAddress;
    QString caFile;
    QString pause;  // digits, 0 to kLongestMailPause; "" for the default
    std::optional<QString> smtpPassword;
    std::optional<QString> senderPassword;
};
// The longest password kept, in UTF-8 bytes (its sealed text fills the field).
inline constexpr int kMailPasswordBytes = 120;
// Writes the first row of de_mail (made when missing) under its lock, in the
// session's unit of work when one is open, else in one of its own. New
// passwords are sealed under the installation's key file, which is made when
// missing. False when the row is locked by another user; nothing is written
// then. Throws std::invalid_argument for a value that does not fit its field
// or a pause that is not a number of seconds up to kLongestMailPause
// (nothing written), std::runtime_error for an unusable key file and DbError.
bool saveMailSettings(db::Session& session, const MailSettingsChange& change);

// Sets gchostname, gcportnumber, gcsmtpusername, gcsmtppassword,
// gcemailaddress, gcemailpassword, gcmailcafile and gcmailpause from the
// first row of de_mail (all empty without one, the pause its default). A password that cannot be
// opened (no key file, a key file readable by others, another installation's key) becomes empty.
void readMailGlobals(db::Session& session, framework::AppGlobals& globals);

// The pause `text` sets, in seconds: kDefaultMailPause when blank; nullopt
// when it is not a whole number from 0 to kLongestMailPause.
std::optional<int> mailPauseSeconds(const QString& text);

// The connection every screen that sends mail uses: the mail globals with
// the login rule of mail::connectionFor and the certificate file.
mail::Connection mailConnection(const framework::AppGlobals& globals);

// What a mail run stopped by its mail server (mail::Sender::serverUnusable:
// none set, none reached, its TLS or certificate failing) says it did, `why`
// being send()'s words: "Stopped: 4 of 300 statements sent; the rest were
// not sent because the mail server could not be used: The mail server ...
// cannot be reached. (...)". `what` is the sent units' noun and verb
// ("statements sent"); a total of 0 leaves "of ..." out. What was sent
// stays sent, as on Cancel.
QString mailServerGoneNote(long long sent, long long total, const QString& what,
                           const std::string& why);

}  // namespace torq::shell
