// Sending through a local SMTP server: what arrives, who logs in, and the
// servers and settings that must give an error with nothing sent.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/mail/smtp.h"
#include "support/test_smtp_server.h"

using namespace torq::mail;
using torq::mail::testing::ServerOptions;
using torq::mail::testing::testCertificates;
using torq::mail::testing::TestSmtpServer;

namespace {

// The default login and password are those a server with default options accepts, and `caFile`
// makes its certificate trusted. The failing cases start from this working connection and spoil
// one thing. The timeouts are shorter than the usual 15 and 40 seconds, so a server that hangs
// fails the test sooner.
Connection connectionTo(const TestSmtpServer& server, const std::string& login = "clerk",
                        const std::string& password = "s3cret-Pa55") {
    Connection c;
    c.host = "127.0.0.1";
    c.port = server.port();
    c.login = login;
    c.password = password;
    c.caFile = testCertificates().certFile;
    c.connectTimeoutSeconds = 5;
    c.transferTimeoutSeconds = 20;
    return c;
}

// Text only, with an unnamed recipient and no files, for the tests in which the content of the
// message does not matter.
Message simpleMessage() {
    Message m;
    m.from = {"SUPERVISOR", "sales@dealer.example"};
    m.to = {{"", "ann@buyer.example"}};
    m.subject = "Inventory Report";
    m.textBody = "20261228<br>";
    return m;
}

// Nothing that could reveal the password was sent before TLS.
void expectNoCleartextLogin(const TestSmtpServer& server, const std::string& password) {
    std::string clear = server.cleartext();
    // Looking for AUTH covers login forms the two searches below would miss: AUTH PLAIN encodes
    // name and password together, and the result need not contain the base64 of the password
    // alone. `password` must not be empty, because find() of an empty string gives 0 instead of
    // npos and the check would fail.
    EXPECT_EQ(std::string::npos, clear.find("AUTH")) << clear;
    EXPECT_EQ(std::string::npos, clear.find(password));
    EXPECT_EQ(std::string::npos,
              clear.find(QByteArray::fromStdString(password).toBase64().toStdString()));
}

}  // namespace

TEST(MailSend, DeliversNamedRecipientHtmlWithInlinePictureAndPdf) {
    QTemporaryDir dir;
    QByteArray picture;
    // 7 and 256 have no common factor, so the picture runs through all 256 byte values, NUL, CR
    // and LF among them.
    for (int i = 0; i < 5000; ++i) picture.append(char(i * 7 % 256));
    // A line with a single dot ends the message text in SMTP, and a leading dot is doubled on the
    // way. The file holds such lines, followed by all byte values in falling order, and must
    // arrive byte for byte.
    QByteArray pdf("%PDF-1.4\r\n.\r\n..\r\n%%EOF\r\n");
    for (int i = 0; i < 3000; ++i) pdf.append(char(255 - i % 256));
    std::string picturePath = (dir.path() + "/SIGNATURE.JPG").toStdString();
    std::string pdfPath = (dir.path() + "/20261228-SUPERVISOR-IN.PDF").toStdString();
    for (auto [path, bytes] : {std::pair{picturePath, picture}, std::pair{pdfPath, pdf}}) {
        // The file is closed at the end of each turn, so both are complete on disk before send()
        // needs them.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Message m;
    m.from = {"Gérald Côté", "sales@dealer.example"};
    m.to = {{"SUPERVISOR", "ann@buyer.example"}};
    m.subject = "Côté Motors - Inventory Report";
    m.textBody = "20261228<br>14:05:09<br>";
    // The text goes into the HTML as it stands, tags included, while the plain text part must keep
    // the same <br> as ordinary characters.
    m.htmlBody =
        "<HTML><BODY><P>" + m.textBody + "</P><P><IMG SRC=\"CID:CONTENT_ID\" /></P></BODY></HTML>";
    // Returns the id that takes the place of CONTENT_ID in the HTML. It is kept to compare the
    // link in the HTML with the header of the picture part.
    std::string id = m.addInlinePicture(picturePath);
    m.addAttachment(pdfPath);

    TestSmtpServer server;
    // An assertion that ends the test, because without a delivered message nothing below could be
    // checked. sys/socket.h declares a global send() as well; the argument types select the one
    // for mail.
    ASSERT_EQ("", send(connectionTo(server), m));
    auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    const QJsonObject& r = got[0];
    EXPECT_EQ("sales@dealer.example", r["mailFrom"].toString().toStdString());
    EXPECT_EQ(QJsonArray{"ann@buyer.example"}, r["rcptTos"].toArray());
    EXPECT_EQ("clerk", r["login"].toString().toStdString());
    // The server reports the header decoded, so the encoded words of the accented name must have
    // turned back into the original text.
    EXPECT_EQ("Gérald Côté <sales@dealer.example>", r["from"].toString().toStdString());
    EXPECT_EQ("SUPERVISOR <ann@buyer.example>", r["to"].toString().toStdString());
    EXPECT_EQ(m.subject, r["subject"].toString().toStdString());
    EXPECT_EQ(m.textBody, r["text"].toString().toStdString());
    std::string html = "<HTML><BODY><P>20261228<br>14:05:09<br></P><P><IMG SRC=\"CID:" + id +
                       "\" /></P></BODY></HTML>";
    EXPECT_EQ(html, r["html"].toString().toStdString());
    EXPECT_EQ(0, r["defects"].toInt());

    // The expected tree is mixed (alternative (plain, related (HTML, picture)), PDF). The size of
    // each level is asserted before its parts are taken by index.
    QJsonObject mixed = r["structure"].toObject();
    EXPECT_EQ("multipart/mixed", mixed["type"].toString());
    QJsonArray top = mixed["parts"].toArray();
    ASSERT_EQ(2, top.size());
    QJsonObject alternative = top[0].toObject();
    EXPECT_EQ("multipart/alternative", alternative["type"].toString());
    QJsonArray alt = alternative["parts"].toArray();
    ASSERT_EQ(2, alt.size());
    EXPECT_EQ("text/plain", alt[0].toObject()["type"].toString());
    QJsonObject related = alt[1].toObject();
    EXPECT_EQ("multipart/related", related["type"].toString());
    QJsonArray rel = related["parts"].toArray();
    ASSERT_EQ(2, rel.size());
    EXPECT_EQ("text/html", rel[0].toObject()["type"].toString());
    QJsonObject pic = rel[1].toObject();
    EXPECT_EQ("image/jpeg", pic["type"].toString());
    // The Content-ID header has the id in angle brackets, the link in the HTML has it without
    // them.
    EXPECT_EQ("<" + id + ">", pic["contentId"].toString().toStdString());
    // The server hands over the bytes of a part as base64, since a JSON string cannot carry
    // arbitrary bytes; they are decoded before the comparison.
    EXPECT_EQ(picture, QByteArray::fromBase64(pic["data"].toString().toLatin1()));
    QJsonObject attachment = top[1].toObject();
    EXPECT_EQ("application/pdf", attachment["type"].toString());
    EXPECT_EQ("attachment", attachment["disposition"].toString());
    EXPECT_EQ("20261228-SUPERVISOR-IN.PDF", attachment["filename"].toString());
    EXPECT_EQ(pdf, QByteArray::fromBase64(attachment["data"].toString().toLatin1()));
    EXPECT_FALSE(r["date"].toString().isEmpty());
    EXPECT_FALSE(r["messageId"].toString().isEmpty());
    // After a successful login this shows that the login took place inside TLS.
    expectNoCleartextLogin(server, "s3cret-Pa55");
}

TEST(MailSend, BccAndCcReachTheEnvelopeButOnlyCcTheHeaders) {
    Message m = simpleMessage();
    m.cc = {{"Cee", "cee@buyer.example"}};
    m.bcc = {{"Bee", "bee@buyer.example"}};
    TestSmtpServer server;
    ASSERT_EQ("", send(connectionTo(server), m));
    auto got = server.messages();
    ASSERT_EQ(1u, got.size());
    // The envelope names the recipients in the order To, Cc, Bcc, each with its bare address.
    EXPECT_EQ((QJsonArray{"ann@buyer.example", "cee@buyer.example", "bee@buyer.example"}),
              got[0]["rcptTos"].toArray());
    EXPECT_EQ("Cee <cee@buyer.example>", got[0]["cc"].toString().toStdString());
    EXPECT_EQ("", got[0]["bcc"].toString().toStdString());
    // The text as it arrived is searched too, in case the address stands somewhere other than in a
    // Bcc header. rawMessage() counts from 1.
    EXPECT_EQ(std::string::npos, server.rawMessage(1).find("bee@"));
}

TEST(MailSend, LoginFollowsTheCompanySettingsRule) {
    struct Case {
        const char* what;
        MailSettings settings;
        std::string login, password;
    };
    // The settings stand in the order host, port, SMTP name and password, sender address and
    // password. The port stays 0 here because it is known only once a server runs. Blank fields
    // count as not set, and one half of the sender pair changes nothing: with "clerk", "smtppw"
    // and a sender address without a password, the login remains "clerk".
    const std::vector<Case> cases = {
        {"no login", {"127.0.0.1", 0, "", "", "sales@dealer.example", ""}, "", ""},
        {"only the sender address", {"127.0.0.1", 0, "  ", "", "sales@dealer.example", ""}, "", ""},
        {"only the sender password", {"127.0.0.1", 0, "", "", "", "mailpw"}, "", ""},
        {"SMTP pair", {"127.0.0.1", 0, "clerk   ", " smtppw ", "", ""}, "clerk", "smtppw"},
        {"SMTP pair and half the sender pair",
         {"127.0.0.1", 0, "clerk", "smtppw", "sales@dealer.example", ""},
         "clerk",
         "smtppw"},
        {"sender pair replaces the SMTP pair",
         {"127.0.0.1", 0, "clerk", "smtppw", "sales@dealer.example  ", "mailpw  "},
         "sales@dealer.example",
         "mailpw"},
        {"sender pair alone",
         {"127.0.0.1", 0, "", "", "sales@dealer.example", "mailpw"},
         "sales@dealer.example",
         "mailpw"},
    };
    for (const auto& c : cases) {
        // First the connection alone is checked, port 0 and all; the sending below uses a copy of
        // the settings with the real port.
        Connection conn = connectionFor(c.settings, testCertificates().certFile);
        EXPECT_EQ(c.login, conn.login) << c.what;
        EXPECT_EQ(c.password, conn.password) << c.what;
        EXPECT_TRUE(conn.startTls) << c.what;
        EXPECT_FALSE(conn.implicitTls) << c.what;

        ServerOptions options;
        // When no login is expected, the server still gets a name and a password. The login it
        // records must then be empty, which shows that the client did not attempt one.
        options.user = c.login.empty() ? "nobody" : c.login;
        options.password = c.password.empty() ? "unused" : c.password;
        TestSmtpServer server(options);
        // A copy, because the cases are const and the port belongs to this turn's server.
        MailSettings s = c.settings;
        s.portNumber = server.port();
        EXPECT_EQ("", send(connectionFor(s, testCertificates().certFile), simpleMessage()))
            << c.what;
        auto got = server.messages();
        ASSERT_EQ(1u, got.size()) << c.what;
        EXPECT_EQ(c.login, got[0]["login"].toString().toStdString()) << c.what;
        // Skipped for an empty password, which expectNoCleartextLogin cannot search for.
        if (!c.password.empty()) expectNoCleartextLogin(server, c.password);
    }
}

// A server of `server`'s options reached by a connection `change` makes,
// and how send()'s error begins.
namespace {
struct ServerCase {
    const char* what;
    ServerOptions server;
    // Runs on the connection made by connectionTo(), after the server has started, so host and
    // port are already filled in.
    std::function<void(Connection&)> change;
    const char* errorStart;
};
}  // namespace

TEST(MailSend, UnsafeOrFailingServersGiveAnErrorAndReceiveNothing) {
    // Each case leaves a single reason for the failure. The certificate for another host is itself
    // trusted through `caFile`, so just the name is wrong; the untrusted one fits the host, but
    // without `caFile` the system's store alone decides. In the last two cases `implicitTls` is
    // false by default, so turning `startTls` off leaves no encryption at all, and that is refused
    // with or without a login.
    const std::vector<ServerCase> cases = {
        {"server without STARTTLS",
         {.startTls = false},
         [](Connection&) {},
         "The mail server does not offer an encrypted connection"},
        {"certificate for another host",
         {.matchingCertificate = false},
         [](Connection& c) { c.caFile = testCertificates().otherCertFile; },
         "The mail server's certificate could not be verified"},
        {"certificate not trusted",
         {},
         [](Connection& c) { c.caFile.clear(); },
         "The mail server's certificate could not be verified"},
        {"wrong password",
         {},
         [](Connection& c) { c.password = "wrong"; },
         "The mail server refused the login"},
        {"login without TLS",
         {},
         [](Connection& c) { c.startTls = false; },
         "The connection to the mail server must be encrypted"},
        {"no login and no TLS",
         {.startTls = false},
         [](Connection& c) {
             c.startTls = false;
             c.login.clear();
         },
         "The connection to the mail server must be encrypted"},
    };
    for (const auto& c : cases) {
        TestSmtpServer server(c.server);
        Connection conn = connectionTo(server);
        c.change(conn);
        std::string error = send(conn, simpleMessage());
        // rfind() with position 0 can match at the beginning alone, so 0 means "starts with". The
        // remainder of the error may vary and is printed on failure.
        EXPECT_EQ(0u, error.rfind(c.errorStart, 0)) << c.what << ": " << error;
        EXPECT_TRUE(server.messages().empty()) << c.what;
        // Takes the password after the change, so in the wrong password case it is the wrong one
        // that must not have crossed in the clear.
        expectNoCleartextLogin(server, conn.password);
    }
}

TEST(MailSend, ClosedPortGivesAnErrorQuickly) {
    // A port that was free a moment ago: bound, read back and closed.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind() choose a free one; getsockname()
    // then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    ASSERT_EQ(0, getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len));
    int port = ntohs(addr.sin_port);
    // Closed before sending, and listen() was not called on it, so the system refuses the
    // connection at once instead of letting it wait.
    close(fd);
    // `startTls` keeps its default of true, so the send passes the encryption rule and fails on
    // the connection itself, the error looked for here.
    Connection c;
    c.host = "127.0.0.1";
    c.port = port;
    c.connectTimeoutSeconds = 5;
    std::string error = send(c, simpleMessage());
    EXPECT_EQ(
        0u,
        error.rfind("The mail server 127.0.0.1:" + std::to_string(port) + " cannot be reached", 0))
        << error;
}

TEST(MailSend, RefusedMessageNeverReachesTheServer) {
    struct Case {
        const char* what;
        std::function<void(Message&)> change;
    };
    const std::vector<Case> cases = {
        {"subject with a line break", [](Message& m) { m.subject = "Report\r\nBcc: x@e.example"; }},
        {"display name with a line break",
         [](Message& m) { m.to[0].name = "Ann\nBcc: x@e.example"; }},
        {"address without domain", [](Message& m) { m.to[0].address = "ann@"; }},
    };
    // One server for all the cases: a single message or command from any of them would show in the
    // checks after the loop.
    TestSmtpServer server;
    for (const auto& c : cases) {
        Message m = simpleMessage();
        c.change(m);
        EXPECT_NE("", send(connectionTo(server), m)) << c.what;
    }
    EXPECT_TRUE(server.messages().empty());
    // Not even a greeting command arrived, so the message is checked before anything is said to
    // the server.
    EXPECT_EQ("", server.cleartext());
}

TEST(MailSend, MalformedServerSettingsAreRefused) {
    // An empty host, ports below and above the valid 1 to 65535, and host names with a slash or a
    // blank. The first entry spells out its type because the list takes its element type from it;
    // the others are converted to that.
    for (auto [host, port] : {std::pair<std::string, int>{"", 25},
                              {"127.0.0.1", 0},
                              {"127.0.0.1", 70000},
                              {"evil/path", 25},
                              {"a b", 25}}) {
        Connection c;
        c.host = host;
        c.port = port;
        EXPECT_NE("", send(c, simpleMessage())) << host << ":" << port;
    }
    // No server at all: the user is told where one is set.
    Connection none;
    // A valid port, so that the missing host is the one thing wrong.
    none.port = 25;
    const std::string said = send(none, simpleMessage());
    // Compared as a whole, whereas the loop above accepts any error text. The search below keeps
    // the name of the settings page in the message should its wording change.
    EXPECT_EQ(kNoMailServerMessage, said);
    EXPECT_NE(std::string::npos, said.find("\"Mail\" page of Company Settings")) << said;
}

namespace {

// The number in the subject tells the messages of a run apart, so the list from subjectsOf() shows
// which arrived, in what order, and whether one came twice.
Message numbered(int n) {
    Message m = simpleMessage();
    m.subject = "Statement " + std::to_string(n);
    return m;
}

std::vector<std::string> subjectsOf(const TestSmtpServer& server) {
    std::vector<std::string> subjects;
    for (const QJsonObject& m : server.messages())
        subjects.push_back(m["subject"].toString().toStdString());
    return subjects;
}

}  // namespace

TEST(MailSender, TheMessagesOfARunShareOneConnectionEachLoggedInOverTls) {
    TestSmtpServer server;
    {
        // The inner block ends the sender, and with it the connection, before the server's side is
        // examined.
        Sender sender(connectionTo(server));
        for (int n = 1; n <= 5; ++n) EXPECT_EQ("", sender.send(numbered(n))) << n;
        EXPECT_EQ(1, sender.connections());
    }
    // The count kept by the sender and the one seen by the server must agree: five messages, one
    // connection.
    EXPECT_EQ(1, server.connections());
    const std::vector<QJsonObject> got = server.messages();
    ASSERT_EQ(5u, got.size());
    // The login is done once, yet it counts for each message on that connection.
    for (const QJsonObject& m : got) EXPECT_EQ("clerk", m["login"].toString());
    EXPECT_EQ((std::vector<std::string>{"Statement 1", "Statement 2", "Statement 3", "Statement 4",
                                        "Statement 5"}),
              subjectsOf(server));
    expectNoCleartextLogin(server, "s3cret-Pa55");
}

TEST(MailSender, AServerThatClosesTheConnectionBetweenMessagesGetsTheRestOnANewOne) {
    TestSmtpServer server({.hangUpAfter = 2});
    Sender sender(connectionTo(server));
    // Messages 1 and 2 use the first connection, 3 finds it closed and opens the second, 4 follows
    // on that one. The caller notices nothing: each answer is empty.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ("", sender.send(numbered(n))) << n;
    EXPECT_EQ(2, sender.connections());
    EXPECT_EQ(2, server.connections());
    EXPECT_EQ(
        (std::vector<std::string>{"Statement 1", "Statement 2", "Statement 3", "Statement 4"}),
        subjectsOf(server));
}

TEST(MailSender, AConnectionDroppedUnderAMessageFailsThatOneAndTheNextGoesOnANewConnection) {
    // The server has the whole text when it drops: it may have taken it, so
    // it is not sent again, it is told as not sent.
    TestSmtpServer server({.dropAt = 2});
    Sender sender(connectionTo(server));
    EXPECT_EQ("", sender.send(numbered(1)));
    // The kept connection breaks under this message. It is reported as failed and not repeated,
    // because a repeat could deliver it twice.
    const std::string error = sender.send(numbered(2));
    EXPECT_EQ(0u, error.rfind("The message could not be sent.", 0)) << error;
    EXPECT_EQ("", sender.send(numbered(3)));
    EXPECT_EQ("", sender.send(numbered(4)));
    // Message 3 opens the second connection and 4 shares it. A hidden repeat of message 2 would
    // show as an extra subject in the list below.
    EXPECT_EQ(2, server.connections());
    EXPECT_EQ((std::vector<std::string>{"Statement 1", "Statement 3", "Statement 4"}),
              subjectsOf(server));
}

TEST(MailSender, AKeptConnectionThatBreaksBeforeTheTextIsGivenSendsTheMessageOnANewOne) {
    // Dropped at the third message's MAIL command: the server cannot have
    // taken it, so it goes again, once, and arrives once.
    TestSmtpServer server({.dropAtMail = 3});
    Sender sender(connectionTo(server));
    // Message 3 is tried on the first connection and goes through on the second, which message 4
    // then uses. Its answer is empty, as if nothing had happened.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ("", sender.send(numbered(n))) << n;
    EXPECT_EQ(2, server.connections());
    // The exact list excludes both a lost and a doubled message.
    EXPECT_EQ(
        (std::vector<std::string>{"Statement 1", "Statement 2", "Statement 3", "Statement 4"}),
        subjectsOf(server));
}

TEST(MailSender, ARefusedMessageIsToldAndTheRestStillGo) {
    // The error expected below begins with kMessageRefused, the start refusedByServer() tests for,
    // and gives the server's answer in brackets.
    TestSmtpServer server({.refuseFirst = 1});
    Sender sender(connectionTo(server));
    // In the server's own words.
    EXPECT_EQ("The mail server refused the message (554 5.6.0 Message refused by the test server).",
              sender.send(numbered(1)));
    // The refusal of the first message does not stick to the sender: the following ones are
    // accepted.
    EXPECT_EQ("", sender.send(numbered(2)));
    EXPECT_EQ("", sender.send(numbered(3)));
    EXPECT_EQ((std::vector<std::string>{"Statement 2", "Statement 3"}), subjectsOf(server));
}

// A server gone is told apart from a message it refuses or a connection
// broken under a message: a run of messages stops on it alone.
TEST(MailSender, AServerThatGoesAwayLeavesEveryLaterMessageWithItsReason) {
    // An optional, so that the server can be destroyed in the middle of the test while the sender
    // lives on with its open connection.
    std::optional<TestSmtpServer> server;
    server.emplace();
    // Read now, because the expected error names the port and the server no longer exists by then.
    const int port = server->port();
    Connection c = connectionTo(*server);
    c.connectTimeoutSeconds = 2;
    Sender sender(c);
    EXPECT_EQ("", sender.send(numbered(1)));
    EXPECT_FALSE(sender.serverUnusable());
    server.reset();
    // Message 2 still has the connection kept from message 1, which is now dead, and a new one
    // cannot be made; message 3 meets the same closed port. Both must give the same reason and set
    // the flag.
    for (int n = 2; n <= 3; ++n) {
        const std::string error = sender.send(numbered(n));
        EXPECT_EQ(
            0u, error.rfind(
                    "The mail server 127.0.0.1:" + std::to_string(port) + " cannot be reached", 0))
            << n << ": " << error;
        EXPECT_TRUE(sender.serverUnusable()) << n;
    }
}

// No mail server set, or one whose encrypted connection fails, fails every
// message alike: a run stops on it as on a server gone.
TEST(MailSender, AServerNotSetOrFailingOnTlsIsToldUnusable) {
    // In the first case a server is running, but with the host cleared it is not contacted. The
    // file in the last case does not exist, and its path must appear in the error so that the
    // administrator can find the setting.
    const std::vector<ServerCase> cases = {
        {"no mail server set", {}, [](Connection& c) { c.host.clear(); }, kNoMailServerMessage},
        {"no encryption asked",
         {},
         [](Connection& c) { c.startTls = false; },
         "The connection to the mail server must be encrypted"},
        {"server without STARTTLS",
         {.startTls = false},
         [](Connection&) {},
         "The mail server does not offer an encrypted connection"},
        {"certificate not trusted",
         {},
         [](Connection& c) { c.caFile.clear(); },
         "The mail server's certificate could not be verified"},
        {"certificate file that cannot be read",
         {},
         [](Connection& c) { c.caFile = "/nonexistent/torq-test-ca.pem"; },
         "The certificate file of the mail server (/nonexistent/torq-test-ca.pem) could not be "
         "read."},
    };
    for (const auto& c : cases) {
        TestSmtpServer server(c.server);
        Connection conn = connectionTo(server);
        // Changed before the sender is made: the sender takes the connection by value, so later
        // changes to `conn` would not reach it.
        c.change(conn);
        Sender sender(conn);
        // The second message shows that the failure repeats with the same text and that the flag
        // is still set after it.
        for (int n = 1; n <= 2; ++n) {
            const std::string error = sender.send(numbered(n));
            EXPECT_EQ(0u, error.rfind(c.errorStart, 0)) << c.what << ": " << error;
            EXPECT_TRUE(sender.serverUnusable()) << c.what;
        }
        EXPECT_TRUE(server.messages().empty()) << c.what;
    }
}

TEST(MailSender, ARefusedMessageOrLoginOrABrokenConnectionIsNotToldUnusable) {
    {
        TestSmtpServer server({.refuseFirst = 1});
        Sender sender(connectionTo(server));
        EXPECT_NE("", sender.send(numbered(1)));
        // The server answered and turned down this one message, so the next may well be accepted.
        EXPECT_FALSE(sender.serverUnusable());
    }
    {
        TestSmtpServer server({.dropAt = 2});
        Sender sender(connectionTo(server));
        EXPECT_EQ("", sender.send(numbered(1)));
        EXPECT_NE("", sender.send(numbered(2)));
        // The connection broke, but the server still accepts new ones, as the next message shows.
        // Had the flag been set, a run would have stopped here for no reason.
        EXPECT_FALSE(sender.serverUnusable());
        EXPECT_EQ("", sender.send(numbered(3)));
    }
    {
        TestSmtpServer server;
        // The server is reachable and its encryption works; it is the login it refuses, which does
        // not count as unusable.
        Sender sender(connectionTo(server, "clerk", "wrong-password"));
        EXPECT_NE("", sender.send(numbered(1)));
        EXPECT_FALSE(sender.serverUnusable());
    }
}

TEST(MailSender, ABenchServerTakesEachMessageWholeWithoutReadingItBack) {
    TestSmtpServer server({.rawOnly = true});
    Sender sender(connectionTo(server));
    Message m = numbered(1);
    // The body has a line that is just a dot, the mark that ends a message in SMTP, and one that
    // begins with two dots. Neither may cut the text short or change its length.
    m.textBody = "A line\r\n.\r\n..two dots\r\n";
    EXPECT_EQ("", sender.send(m));
    EXPECT_EQ("", sender.send(numbered(2)));
    // With `rawOnly` the server lists no parsed messages, so the checks below work on the raw
    // text.
    EXPECT_TRUE(server.messages().empty());
    const std::string first = server.rawMessage(1), second = server.rawMessage(2);
    EXPECT_NE(std::string::npos, first.find("Subject: Statement 1\r\n")) << first;
    EXPECT_NE(std::string::npos, second.find("Subject: Statement 2\r\n")) << second;
    // The sizes are compared and not the texts, because each buildMime call makes a new
    // Message-ID. An equal size means that no dot was added or lost on the way.
    EXPECT_EQ(buildMime(m).size(), first.size());
    // The text arrived up to and including its last line end.
    EXPECT_TRUE(second.ends_with("\r\n"));
}
