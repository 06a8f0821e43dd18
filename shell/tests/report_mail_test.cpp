// The e-mail of a report run: its attachment name, question, timestamp and message.
#include "shell/report_mail.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

namespace torq::shell {
namespace {

TEST(ReportMail, AttachmentNameQuestionAndMessage) {
    // The screen's suffix and the extension follow the date and the user id.
    const struct {
        const char* folder;
        const char* user;
        const char* suffix;
        const char* extension;
        const char* name;
    } names[] = {
        {" /tmp/u/ ", " CLERK_1 ", "-IN", ".PDF", "/tmp/u/20261228-CLERK_1-IN.PDF"},
        {"/tmp/u/", "../etc/passwd", "-IN", ".PDF", "/tmp/u/20261228-etcpasswd-IN.PDF"},
        {"/tmp/u/", "CLERK", "-PY", ".PDF", "/tmp/u/20261228-CLERK-PY.PDF"},
        {"/tmp/u/", "CLERK", "-PY", ".JPG", "/tmp/u/20261228-CLERK-PY.JPG"},
    };
    for (const auto& n : names)
        EXPECT_EQ(n.name, reportAttachmentName(n.folder, Date::fromYmd(2026, 12, 28), n.user,
                                               n.suffix, n.extension));
    EXPECT_FALSE(emailAddressUsable(""));
    EXPECT_FALSE(emailAddressUsable("ann.example"));
    EXPECT_TRUE(emailAddressUsable("ann@example"));
    EXPECT_EQ(" [E-MAIL] \nARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n  TO: a@b",
              emailQuestion("  a@b  "));
    EXPECT_EQ("20261228\r07:05:09\r",
              mailTimestamp(QDateTime(QDate(2026, 12, 28), QTime(7, 5, 9))));
    EXPECT_EQ("a <b>\r\nc\r\nd\r\n", plainLineEnds("a <b>\r\nc\rd\n"));
    EXPECT_EQ("a &lt;b&gt;<br>c<br>d<br>", htmlParagraphText("a <b>\r\nc\rd\n"));
    ReportMail m;
    m.subjectTail = "Inventory Report";
    m.userId = "CLERK";
    m.senderAddress = "sales@dealer.example";
    m.recipient = " ann@buyer.example ";
    m.dealerName = "  Lakeside Motors  ";
    m.text = "x\r";
    m.attachment = "/tmp/a.pdf";
    // The signature goes inline when its file is there; without it the
    // message goes without the picture and the HTML that shows it.
    QTemporaryDir graphics;
    const std::filesystem::path signature =
        std::filesystem::path(graphics.path().toStdString()) / "SIGNATURE.JPG";
    QFile picture(QString::fromStdString(signature.string()));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(16, '\xd8'));
    picture.close();
    const struct {
        std::filesystem::path signature;
        size_t pictures;
        const char* html;
    } cases[] = {
        {signature, 1,
         "<HTML><BODY><P>x<br></P><P><IMG SRC=\"CID:CONTENT_ID\" /></P></BODY></HTML>"},
        {signature.parent_path() / "MISSING.JPG", 0, "<HTML><BODY><P>x<br></P></BODY></HTML>"},
        {{}, 0, "<HTML><BODY><P>x<br></P></BODY></HTML>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature.string());
        m.signature = c.signature;
        mail::Message message = reportMessage(m);
        EXPECT_EQ("Lakeside Motors - Inventory Report", message.subject);
        // The typed address goes as it is: the sender's user name is not
        // the recipient's, and the plain text part holds no HTML.
        EXPECT_EQ("", message.to.at(0).name);
        EXPECT_EQ("CLERK", message.from.name);
        EXPECT_EQ("x\r\n", message.textBody);
        EXPECT_EQ("ann@buyer.example", message.to.at(0).address);
        EXPECT_EQ(c.html, message.htmlBody);
        ASSERT_EQ(c.pictures, message.pictures.size());
        if (c.pictures) {
            EXPECT_EQ(signature.string(), message.pictures[0].path);
        }
        EXPECT_EQ("/tmp/a.pdf", message.attachments.at(0).path);
    }
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mail's PDF takes its name anew, owner-only: a file left under the name
// is replaced and a link there is removed, never written through.
TEST(ReportMail, MailFilesReplaceAFileOrALinkOfTheirNameWithoutFollowingIt) {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    const std::filesystem::path linked = folder / "20261228-CLERK-TB.PDF";
    std::filesystem::create_symlink(victim, linked);
    const std::filesystem::path stale = folder / "20261228-CLERK-GL.PDF";
    std::ofstream(stale) << "yesterday's report";
    std::filesystem::permissions(stale, std::filesystem::perms::all);
    for (const auto& path : {linked, stale}) {
        SCOPED_TRACE(path.string());
        {
            MailFiles files(path.string(), true);
            ASSERT_TRUE(files.reserved());
            EXPECT_FALSE(std::filesystem::is_symlink(path));
            struct stat st {};
            ASSERT_EQ(0, ::lstat(path.c_str(), &st));
            EXPECT_EQ(0600u, st.st_mode & 0777);
            EXPECT_EQ(0, st.st_size);
            std::ofstream(path) << "report";
        }
        EXPECT_EQ("report", contents(path));  // kept
    }
    EXPECT_EQ("keep me", contents(victim));
    {
        MailFiles gone((folder / "20261228-CLERK-PY.PDF").string());
        EXPECT_TRUE(gone.reserved());
        EXPECT_TRUE(std::filesystem::exists(gone.pdf()));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "20261228-CLERK-PY.PDF"));
    MailFiles nowhere((folder / "missing" / "x.PDF").string());
    EXPECT_FALSE(nowhere.reserved());
}

}  // namespace
}  // namespace torq::shell
