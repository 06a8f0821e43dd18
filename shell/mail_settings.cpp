// de_mail: declaration, the settings screen's read and save, and the mail
// globals. Passwords are sealed before anything is written and opened only
// into the globals.
#include "shell/mail_settings.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/run_progress.h"
#include "framework/secret_box.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::shell {

namespace {

using db::FieldDecl;

// These widths serve both the declaration and the checks in saveMailSettings, so a value that
// passes its check is measured against the same number as its field.
constexpr int kHostWidth = 80;
constexpr int kAddressWidth = 80;
// Room for the sealed text, not for the password as typed; that one is limited by
// kMailPasswordBytes when saving.
constexpr int kSealedWidth = 254;
constexpr int kPathWidth = 254;
// The functions below open de_mail under this one alias and close it again, so every way out after
// the open needs the close.
constexpr const char* kAlias = "mail_de_mail";

// Saving and reading both get the key's place from the installation root. They must agree, or a
// password sealed by one could not be opened by the other.
std::filesystem::path keyFile(db::Session& session) {
    return framework::SecretBox::keyFileOf(session.location().installation().root());
}

// Trimming makes a field of blanks an empty text, on which the tests for a stored password rely.
QString text(db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field)).trimmed();
}

// Measures the trimmed value, since that is what gets stored: 80 characters and a trailing blank
// still fit a width of 80.
void checkWidth(const QString& value, int width, const char* what) {
    if (value.trimmed().size() > width)
        throw std::invalid_argument(std::string("the ") + what + " is too long");
}

}  // namespace

// The table has no order and no company field because it is used as a single row: readers go to
// the top, and saving replaces that row once it exists.
void declareMailTable(db::Catalogue& catalogue) {
    db::TableDecl t;
    t.name = "de_mail";
    t.caption = "Mail settings";
    t.since = 2;
    t.fields = {
        FieldDecl::character("mailhost", kHostWidth, "SMTP host"),
        FieldDecl::numeric("mailport", 5, 0, "SMTP port"),
        FieldDecl::character("smtpuser", kAddressWidth, "SMTP login name"),
        FieldDecl::character("smtppass", kSealedWidth, "SMTP password").asSecret(),
        FieldDecl::character("mailfrom", kAddressWidth, "Sender address"),
        FieldDecl::character("mailpass", kSealedWidth, "Sender password").asSecret(),
        FieldDecl::character("mailca", kPathWidth, "Certificate file of a private server"),
        // Blank for the default: a row stored before the pause was a
        // setting keeps the pause it always had.
        FieldDecl::character("mailpause", 3, "Pause between messages (seconds)")
            .addedIn(kMailPauseStep),
    };
    catalogue.declare(db::DatabaseKind::Company, t);
}

// Tells only whether each password is stored. The sealed text is not opened, so the flags need no
// key file and are true even when the key is gone. Without a row the view keeps its initial
// values.
MailSettingsView readMailSettings(db::Session& session) {
    MailSettingsView view;
    db::Cursor& c = session.use("de_mail", kAlias);
    c.goTop();
    if (!c.eof()) {
        view.host = text(c, "mailhost");
        view.port = int(c.decimal("mailport").scaled(0));
        view.smtpUser = text(c, "smtpuser");
        view.senderAddress = text(c, "mailfrom");
        view.caFile = text(c, "mailca");
        view.pause = text(c, "mailpause");
        view.hasSmtpPassword = !text(c, "smtppass").isEmpty();
        view.hasSenderPassword = !text(c, "mailpass").isEmpty();
    }
    session.close(kAlias);
    return view;
}

// The settings and passwords are checked before the table is opened, so an exception from a check
// leaves the row as it was. False means that the row could not be locked and nothing was written.
bool saveMailSettings(db::Session& session, const MailSettingsChange& change) {
    checkWidth(change.host, kHostWidth, "SMTP host");
    checkWidth(change.smtpUser, kAddressWidth, "SMTP login name");
    checkWidth(change.senderAddress, kAddressWidth, "sender address");
    checkWidth(change.caFile, kPathWidth, "certificate file");
    if (change.port < 0 || change.port > 65535)
        throw std::invalid_argument("the SMTP port must be from 0 to 65535");
    // A blank pause passes and is stored blank, so the row goes on following the default.
    if (!mailPauseSeconds(change.pause))
        throw std::invalid_argument("the pause between messages must be from 0 to " +
                                    std::to_string(kLongestMailPause) + " seconds");
    db::FieldValues values = {
        {"mailhost", Value::character(change.host.trimmed().toStdString())},
        {"mailport", Value::numeric(Decimal::fromInt(change.port))},
        {"smtpuser", Value::character(change.smtpUser.trimmed().toStdString())},
        {"mailfrom", Value::character(change.senderAddress.trimmed().toStdString())},
        {"mailca", Value::character(change.caFile.trimmed().toStdString())},
        {"mailpause", Value::character(change.pause.trimmed().toStdString())},
    };
    // Made at the first password that is not empty and shared by both. A save that changes no
    // password, or only clears one, does not touch the key file.
    std::optional<framework::SecretBox> box;
    for (auto [field, password] : {std::pair{"smtppass", &change.smtpPassword},
                                   std::pair{"mailpass", &change.senderPassword}}) {
        // An unset password is left out of the values and so stays as stored; an empty one is
        // written and clears it.
        if (!*password) continue;
        // The limit counts UTF-8 bytes, so an accented letter can use up two.
        if ((*password)->toUtf8().size() > kMailPasswordBytes)
            throw std::invalid_argument("the password is too long");
        if (!box && !(*password)->isEmpty()) box.emplace(keyFile(session), true);
        // An empty password is stored as empty text rather than sealed, because the readers take
        // an empty field to mean that there is none.
        const QString sealed = (*password)->isEmpty() ? QString() : box->seal(**password);
        values.push_back({field, Value::character(sealed.toStdString())});
    }

    // Inside a caller's transaction the write joins it and the caller commits; otherwise this
    // function opens and commits its own.
    std::optional<db::Session::Transaction> own;
    if (!session.inTransaction()) own.emplace(session);
    db::Cursor& c = session.use("de_mail", kAlias);
    c.goTop();
    if (c.eof()) {
        c.append(values);
    } else {
        if (!c.lock()) {
            session.close(kAlias);
            return false;
        }
        c.replace(values);
    }
    session.close(kAlias);
    if (own) own->commit();
    return true;
}

// Unlike readMailSettings, this opens the passwords. It must run before mailConnection, which sees
// only the globals.
void readMailGlobals(db::Session& session, framework::AppGlobals& globals) {
    db::Cursor& c = session.use("de_mail", kAlias);
    c.goTop();
    globals.gchostname = text(c, "mailhost");
    globals.gcportnumber = c.eof() ? 0 : int(c.decimal("mailport").scaled(0));
    globals.gcsmtpusername = text(c, "smtpuser");
    globals.gcemailaddress = text(c, "mailfrom");
    globals.gcmailcafile = text(c, "mailca");
    // A stored pause that is no valid number falls back to the default instead of failing the
    // read.
    globals.gcmailpause = mailPauseSeconds(text(c, "mailpause")).value_or(kDefaultMailPause);
    const QString smtp = text(c, "smtppass");
    const QString sender = text(c, "mailpass");
    session.close(kAlias);
    // Cleared before the early return and before the key is tried, so passwords from an earlier
    // read cannot remain beside the new host and login name.
    globals.gcsmtppassword.clear();
    globals.gcemailpassword.clear();
    if (smtp.isEmpty() && sender.isEmpty()) return;
    try {
        framework::SecretBox box(keyFile(session), false);
        globals.gcsmtppassword = box.open(smtp).value_or(QString());
        globals.gcemailpassword = box.open(sender).value_or(QString());
    } catch (const std::runtime_error&) {
        // No usable key: the passwords stay empty and a send says the login failed.
    }
}

// Blank means the default; nullopt is kept for text that is not a valid pause. "2.5" fails to
// parse and "-1" is out of range, but toInt would accept "+5", hence the separate test for the
// sign.
std::optional<int> mailPauseSeconds(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return kDefaultMailPause;
    bool ok = false;
    const int seconds = t.toInt(&ok);
    if (!ok || seconds < 0 || seconds > kLongestMailPause || t.startsWith('+')) return std::nullopt;
    return seconds;
}

// With 3 sent, a total of 10 and "statements sent" it begins "Stopped: 3 of 10 statements sent". A
// total of 0 leaves out the "of" part.
QString mailServerGoneNote(long long sent, long long total, const QString& what,
                           const std::string& why) {
    using framework::RunProgress;
    const QString of = total > 0 ? " of " + RunProgress::count(total) : QString();
    return "Stopped: " + RunProgress::count(sent) + of + " " + what +
           "; the rest were not sent because the mail server could not be used: " +
           QString::fromStdString(why);
}

// Works on the globals as they stand at the call. MailRun calls it once in its constructor, so
// settings changed during a run do not reach that run.
mail::Connection mailConnection(const framework::AppGlobals& g) {
    mail::MailSettings s;
    s.hostName = g.gchostname.toStdString();
    s.portNumber = g.gcportnumber;
    s.smtpUserName = g.gcsmtpusername.toStdString();
    s.smtpPassword = g.gcsmtppassword.toStdString();
    s.emailAddress = g.gcemailaddress.toStdString();
    s.emailPassword = g.gcemailpassword.toStdString();
    return mail::connectionFor(s, g.gcmailcafile.trimmed().toStdString());
}

}  // namespace torq::shell
