// The letter e-mail through the local test mail server: the recipient's
// name, the subject, the bodies with their line breaks, the escaped HTML and
// the signature picture, and the log row written only after a send.
#include "marketing/letter_mail.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/mail/smtp.h"
#include "platform/mail/tests/support/test_smtp_server.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::text;

TEST(LetterRecipient, TheNamePartsJoinByOneBlankAndTheCompanyFollowsInBrackets) {
    struct Case {
        const char *first, *initial, *last, *company, *name;
    };
    for (const Case& c : {Case{"JOHN", "Q", "SMITH", "ACME LTD", "JOHN Q SMITH [ACME LTD]"},
                          Case{" JOHN ", "", "SMITH ", "", "JOHN SMITH"},
                          Case{"JOHN", "  ", "SMITH", "ACME", "JOHN SMITH [ACME]"},
                          Case{"", "", "", " ACME LTD ", "ACME LTD"},
                          Case{"", "", "SMITH", "", "SMITH"},
                          Case{"", "", "", "", ""}})
        EXPECT_EQ(c.name, letterRecipientName(c.first, c.initial, c.last, c.company)) << c.name;
}

void collect(const QJsonObject& part, std::vector<QJsonObject>& out) {
    out.push_back(part);
    for (const QJsonValue& p : part["parts"].toArray()) collect(p.toObject(), out);
}

class LetterMailTest : public ::testing::Test {
  protected:
    LetterMailTest() {
        company.vehicle("V-0000001", "1HGCM82633A004352",
                        {{"cu102", text("JOHN")}, {"cu103", text("Q")}, {"cu104", text("SMITH")},
                         {"cu105", text("ACME LTD")}, {"cu117", text("john@acme.example")}});
        signature = company.root() / "SIGNATURE.JPG";
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(QString::fromStdString(signature.string()), "JPG"));
    }
    LetterSender sender() const {
        return {kCompany, "MAPLE MOTORS", "ANNE", "office@maple.example", signature};
    }
    SendLetter through(mail::testing::TestSmtpServer& server,
                       const std::string& password = "s3cret-Pa55") const {
        mail::Connection c;
        c.host = "127.0.0.1";
        c.port = server.port();
        c.login = "clerk";
        c.password = password;
        c.caFile = mail::testing::testCertificates().certFile;
        return [c](const mail::Message& m) { return mail::send(c, m); };
    }
    long long logRows() {
        db::Cursor& log = company.session().use("em002", "log");
        const long long n = log.recordCount();
        company.session().close("log");
        return n;
    }

    testing::FollowUpCompany company;
    std::filesystem::path signature;
    const std::string letter = "Dear John,\r\nyour <script>alert(1)</script> & co\r\nThanks";
};

TEST_F(LetterMailTest, TheLetterGoesOutWithItsBreaksEscapedHtmlAndPictureAndIsLogged) {
    mail::testing::TestSmtpServer server;
    const LetterMailResult result =
        mailLetter(company.session(), sender(), "V-0000001", letter, through(server));
    ASSERT_EQ("", result.error);
    EXPECT_TRUE(result.sent);
    const auto sent = server.messages();
    ASSERT_EQ(1u, sent.size());
    const QJsonObject& m = sent[0];
    EXPECT_EQ("\"JOHN Q SMITH [ACME LTD]\" <john@acme.example>", m["to"].toString().toStdString());
    EXPECT_EQ("MAPLE MOTORS", m["subject"].toString().toStdString());
    EXPECT_EQ("ANNE <office@maple.example>", m["from"].toString().toStdString());
    // The plain part is the letter's own lines, with no markup added.
    const std::string plain = m["text"].toString().toStdString();
    EXPECT_NE(std::string::npos, plain.find("Dear John,\r\n")) << plain;
    EXPECT_EQ(std::string::npos, plain.find("<br>")) << plain;
    EXPECT_EQ(2, std::count(plain.begin(), plain.end(), '\n')) << plain;
    const std::string html = m["html"].toString().toStdString();
    EXPECT_NE(std::string::npos, html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; co")) << html;
    EXPECT_EQ(std::string::npos, html.find("<script>"));
    std::vector<QJsonObject> parts;
    collect(m["structure"].toObject(), parts);
    std::string cid;
    for (const QJsonObject& p : parts)
        if (p["type"].toString() == "image/jpeg") cid = p["contentId"].toString().toStdString();
    ASSERT_FALSE(cid.empty());
    EXPECT_NE(std::string::npos, html.find("<IMG SRC=\"CID:" + cid.substr(1, cid.size() - 2) + "\""))
        << html << " " << cid;

    db::Cursor& log = company.session().use("em002", "log");
    ASSERT_EQ(1, log.recordCount());
    log.goTop();
    EXPECT_EQ(kCompany, log.text("em200"));
    EXPECT_EQ("V-0000001", log.text("em201"));
    EXPECT_EQ("ANNE", log.text("em205"));
    EXPECT_EQ("john@acme.example", log.text("em206"));
    EXPECT_EQ("MAPLE MOTORS", log.text("em209"));
    EXPECT_EQ(letter, log.text("em210"));
    EXPECT_EQ("JOHN Q SMITH [ACME LTD]", log.text("em225"));
    EXPECT_EQ("", log.text("em207"));
    EXPECT_EQ(Date::today(), log.date("em204"));
}

TEST_F(LetterMailTest, ARefusedLoginShowsItsErrorAndWritesNoRow) {
    mail::testing::TestSmtpServer server;
    const LetterMailResult refused =
        mailLetter(company.session(), sender(), "V-0000001", letter, through(server, "wrong"));
    EXPECT_TRUE(refused.found);
    EXPECT_FALSE(refused.sent);
    EXPECT_NE("", refused.error);
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ(0, logRows());
    // A customer number the company does not hold sends nothing and says nothing.
    const LetterMailResult unknown =
        mailLetter(company.session(), sender(), "V-0000009", letter, through(server));
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ("", unknown.error);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(LetterMailTest, WithoutTheSignatureTheLetterGoesWithoutPictureOrImage) {
    std::filesystem::remove(signature);
    const mail::Message m = letterMessage("JOHN SMITH", "john@acme.example", letter, sender());
    EXPECT_TRUE(m.pictures.empty());
    EXPECT_EQ(std::string::npos, m.htmlBody.find("<IMG"));
    EXPECT_EQ("<HTML><BODY><P>Dear John,<br>\nyour &lt;script&gt;alert(1)&lt;/script&gt; &amp; "
              "co<br>\nThanks</P></BODY></HTML>",
              m.htmlBody);
}

}  // namespace
}  // namespace torq::marketing
