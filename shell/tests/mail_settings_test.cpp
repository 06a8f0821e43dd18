// The company's mail settings: passwords sealed in the table and opened
// into the start-up globals, kept, cleared or replaced as the screen asks.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/secret_box.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "shell/de_tables.h"
#include "shell/mail_settings.h"
#include "support/company_fixture.h"

using namespace torq;

namespace {

// Saves mail settings and reads them back by several routes: the start-up globals loaded through a
// new session, the view made for the screen, and the raw fields of the de_mail row. Most tests
// start from one complete set of values, change a field or two, save, and compare. The raw row
// shows what is really stored, while the globals show what the passwords open to, which depends on
// the key file in the installation's directory. The two passwords below are distinctive texts, so
// that a search through stored bytes cannot hit them by chance.
constexpr const char* kSmtpSecret = "Smtp-Secret-1";
constexpr const char* kMailSecret = "Mail-Secret-2";

// Adds to the company fixture a complete set of settings and the ways of reading back what was
// saved.
class MailSettingsTest : public shell::testing::CompanyTest {
  protected:
    // Every value here is acceptable, so a test that spoils one field knows that this field caused
    // the refusal. The blanks around the host are there to show that saving trims them.
    shell::MailSettingsChange full() const {
        shell::MailSettingsChange c;
        c.host = " smtp.dealer.example ";
        c.port = 587;
        c.smtpUser = "mailer";
        c.senderAddress = "sales@dealer.example";
        c.caFile = "/etc/torq/private-mail-ca.pem";
        c.smtpPassword = QString(kSmtpSecret);
        c.senderPassword = QString(kMailSecret);
        return c;
    }
    // Reads through a new session on the same location into new globals, so the values come from
    // what was stored and not from anything held by the session that saved them.
    framework::AppGlobals globalsNow() {
        db::Session fresh(session().location());
        framework::AppGlobals g;
        shell::readCompanyGlobals(fresh, g);
        return g;
    }
    // Returns the text fields as they lie in the table, without opening the passwords. The bar
    // after each field keeps neighbours apart, so a test can look for "host|user|" as one piece.
    std::string storedRow() {
        db::Cursor& c = session().use("de_mail", "raw");
        c.goTop();
        std::string all;
        for (const char* f : {"mailhost", "smtpuser", "smtppass", "mailfrom", "mailpass"})
            all += c.text(f) + "|";
        session().close("raw");
        return all;
    }
    // The key's path depends only on the installation's directory, so a test can find the file and
    // remove it.
    std::filesystem::path keyFile() const {
        return framework::SecretBox::keyFileOf(dir.path().toStdString());
    }
};

}  // namespace

TEST_F(MailSettingsTest, PasswordsAreStoredSealedAndTheGlobalsHoldThemClear) {
    ASSERT_TRUE(shell::saveMailSettings(session(), full()));
    const std::string row = storedRow();
    EXPECT_EQ(std::string::npos, row.find(kSmtpSecret));
    EXPECT_EQ(std::string::npos, row.find(kMailSecret));
    // Shows that the row really was read. Without this, the two searches above would also succeed
    // on an empty text.
    EXPECT_NE(std::string::npos, row.find("smtp.dealer.example|mailer|"));
    // With sqlite the database consists of files under this directory, so its bytes can be
    // searched directly.
    if (torq::testing::testBackend() == "sqlite") {
        // Nothing of the passwords in any file of the installation but the key.
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(dir.path().toStdString())) {
            // Directories cannot be read as files and are passed over. Every regular file is
            // searched, whatever its name.
            if (!e.is_regular_file()) continue;
            QFile f(QString::fromStdString(e.path().string()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_FALSE(bytes.contains(kSmtpSecret)) << e.path();
            EXPECT_FALSE(bytes.contains(kMailSecret)) << e.path();
        }
    }
    const framework::AppGlobals g = globalsNow();
    EXPECT_EQ("smtp.dealer.example", g.gchostname);
    EXPECT_EQ(587, g.gcportnumber);
    EXPECT_EQ("mailer", g.gcsmtpusername);
    EXPECT_EQ(kSmtpSecret, g.gcsmtppassword);
    EXPECT_EQ("sales@dealer.example", g.gcemailaddress);
    EXPECT_EQ(kMailSecret, g.gcemailpassword);
    EXPECT_EQ("/etc/torq/private-mail-ca.pem", g.gcmailcafile);
    // The globals hold two logins, the SMTP user and the sender's address, each with its password.
    // With both filled in, the connection must take name and password from the same pair.
    const mail::Connection conn = shell::mailConnection(g);
    EXPECT_EQ("smtp.dealer.example", conn.host);
    EXPECT_EQ(587, conn.port);
    EXPECT_EQ("sales@dealer.example", conn.login);  // the sender pair wins
    EXPECT_EQ(kMailSecret, conn.password);
    EXPECT_EQ("/etc/torq/private-mail-ca.pem", conn.caFile);
    EXPECT_TRUE(conn.startTls);
    const shell::MailSettingsView view = shell::readMailSettings(session());
    // The view is asked only whether a password is stored, which is enough for a screen to offer
    // keeping, clearing or replacing it.
    EXPECT_TRUE(view.hasSmtpPassword);
    EXPECT_TRUE(view.hasSenderPassword);
}

// The optional carries three wishes: no value keeps the stored password, an empty string clears
// it, and any other text replaces it.
TEST_F(MailSettingsTest, PasswordIsKeptClearedOrReplacedAsTheSaveAsks) {
    struct Case {
        const char* what;
        std::optional<QString> smtp, sender;
        QString smtpAfter, senderAfter;
    };
    const std::vector<Case> cases = {
        {"both kept", std::nullopt, std::nullopt, kSmtpSecret, kMailSecret},
        {"SMTP cleared", QString(), std::nullopt, "", kMailSecret},
        {"sender replaced", std::nullopt, QString("New-3"), kSmtpSecret, "New-3"},
        {"both cleared", QString(), QString(), "", ""},
    };
    for (const auto& c : cases) {
        // Restores both passwords before each case, since the case before may have cleared or
        // replaced them.
        ASSERT_TRUE(shell::saveMailSettings(session(), full()));
        shell::MailSettingsChange change = full();
        // A changed host proves that the second save was written, even in the case where both
        // passwords are kept.
        change.host = "other.dealer.example";
        change.smtpPassword = c.smtp;
        change.senderPassword = c.sender;
        ASSERT_TRUE(shell::saveMailSettings(session(), change));
        const framework::AppGlobals g = globalsNow();
        EXPECT_EQ("other.dealer.example", g.gchostname) << c.what;
        EXPECT_EQ(c.smtpAfter, g.gcsmtppassword) << c.what;
        EXPECT_EQ(c.senderAfter, g.gcemailpassword) << c.what;
        const shell::MailSettingsView view = shell::readMailSettings(session());
        // The flag has to follow the result: a cleared password counts as none, not as an empty
        // one that is stored.
        EXPECT_EQ(!c.smtpAfter.isEmpty(), view.hasSmtpPassword) << c.what;
        EXPECT_EQ(!c.senderAfter.isEmpty(), view.hasSenderPassword) << c.what;
    }
}

TEST_F(MailSettingsTest, WithoutItsKeyFileNoPasswordOpens) {
    ASSERT_TRUE(shell::saveMailSettings(session(), full()));
    // The removal returns true only if the file was there, so this also shows that the first save
    // made a key.
    ASSERT_TRUE(std::filesystem::remove(keyFile()));
    framework::AppGlobals g = globalsNow();
    // A password that cannot be opened becomes empty without an error, and the unsealed fields of
    // the same row still load.
    EXPECT_EQ("", g.gcsmtppassword);
    EXPECT_EQ("", g.gcemailpassword);
    EXPECT_EQ("mailer", g.gcsmtpusername);
    // A new key (made by the next save) does not open the old sealed texts.
    shell::MailSettingsChange keep = full();
    // Keeping leaves the text sealed under the lost key in place, so it stays unreadable, while
    // "Fresh-4" is sealed under the new key and opens.
    keep.smtpPassword = std::nullopt;
    keep.senderPassword = QString("Fresh-4");
    ASSERT_TRUE(shell::saveMailSettings(session(), keep));
    g = globalsNow();
    EXPECT_EQ("", g.gcsmtppassword);
    EXPECT_EQ("Fresh-4", g.gcemailpassword);
}

TEST_F(MailSettingsTest, NoRowGivesEmptyMailGlobals) {
    // Starts with old values on purpose: with no row in the table the reader must overwrite them,
    // not leave them alone. That is why it is called directly here and not through globalsNow,
    // which begins with new globals.
    framework::AppGlobals g;
    g.gchostname = "stale";
    g.gcsmtppassword = "stale";
    shell::readMailGlobals(session(), g);
    EXPECT_EQ("", g.gchostname);
    EXPECT_EQ(0, g.gcportnumber);
    EXPECT_EQ("", g.gcsmtppassword);
}

TEST_F(MailSettingsTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten) {
    ASSERT_TRUE(shell::saveMailSettings(session(), full()));
    using Change = std::function<void(shell::MailSettingsChange&)>;
    // One bad value per case: a host of 81 characters, a port above 65535, and a password of 121
    // characters.
    const std::vector<Change> changes = {
        [](shell::MailSettingsChange& c) { c.host = QString(81, 'h'); },
        [](shell::MailSettingsChange& c) { c.port = 70000; },
        [](shell::MailSettingsChange& c) { c.smtpPassword = QString(121, 'p'); },
    };
    for (const Change& change : changes) {
        shell::MailSettingsChange c = full();
        // A good new password goes along with the bad field. Had a refused save written even part
        // of its values, "Never-5" could be in the table.
        c.senderPassword = QString("Never-5");
        change(c);
        EXPECT_THROW(shell::saveMailSettings(session(), c), std::invalid_argument);
    }
    // One check after the loop covers all the cases, because nothing in it would put the first
    // password back.
    EXPECT_EQ(kMailSecret, globalsNow().gcemailpassword);
}

TEST(MailSettingsLayout, PasswordFieldsAreSecretAndTheOthersNot) {
    db::Catalogue catalogue;
    shell::declareMailTable(catalogue);
    const db::TableDecl* t = catalogue.find(db::DatabaseKind::Company, "de_mail");
    // Ends the test if the table is not declared, before the pointer is used.
    ASSERT_NE(nullptr, t);
    std::vector<std::string> secret;
    for (const auto& f : t->fields)
        if (f.secret) secret.push_back(f.name);
    // Compares the full list in the order of declaration, so it fails both when a password loses
    // its mark and when another field gains one.
    EXPECT_EQ((std::vector<std::string>{"smtppass", "mailpass"}), secret);
}

// The pause a mail run keeps between two messages is a mail setting: blank
// (a new company, a row kept from before the setting) is 10 seconds, a
// number of seconds up to 600 is that pause, anything else is refused with
// nothing written.
TEST_F(MailSettingsTest, ThePauseBetweenMessagesIsASettingOfTenSecondsUnlessSet) {
    // Nothing has been saved yet, so this is the value for a company without a mail row.
    EXPECT_EQ(10, globalsNow().gcmailpause);
    struct Case {
        const char* typed;
        std::optional<int> seconds;
    };
    // Blank and "0" are different answers, ten seconds and no pause at all. 600 is the last value
    // accepted, and "+5" is refused although it could be read as a number, so only plain digits
    // pass.
    const Case cases[] = {{"", 10}, {" ", 10}, {"0", 0}, {"25", 25}, {"600", 600},
                          {"601", std::nullopt}, {"-1", std::nullopt}, {"1x", std::nullopt},
                          {"+5", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(c.seconds, shell::mailPauseSeconds(c.typed)) << c.typed;
    shell::MailSettingsChange change = full();
    change.pause = "0";
    ASSERT_TRUE(shell::saveMailSettings(session(), change));
    EXPECT_EQ(0, globalsNow().gcmailpause);
    EXPECT_EQ("0", shell::readMailSettings(session()).pause);
    change.pause = "abc";
    // The refusal must leave the earlier zero in place, neither storing the text nor falling back
    // to ten.
    EXPECT_THROW(shell::saveMailSettings(session(), change), std::invalid_argument);
    EXPECT_EQ(0, globalsNow().gcmailpause);
    // Saving a blank pause takes the setting back to its default, so a stored zero does not stick.
    change.pause = "";
    ASSERT_TRUE(shell::saveMailSettings(session(), change));
    EXPECT_EQ(10, globalsNow().gcmailpause);
}
