// The e-mail of a report run: its attachment name, question, timestamp and message.
#include "shell/report_mail.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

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
    EXPECT_EQ("20261228<br>07:05:09<br>",
              mailTimestamp(QDateTime(QDate(2026, 12, 28), QTime(7, 5, 9))));
    ReportMail m;
    m.subjectTail = "Inventory Report";
    m.userId = "CLERK";
    m.senderAddress = "sales@dealer.example";
    m.recipient = " ann@buyer.example ";
    m.dealerName = "  Lakeside Motors  ";
    m.sentAt = "x<br>";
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
        EXPECT_EQ("CLERK", message.to.at(0).name);
        EXPECT_EQ("ann@buyer.example", message.to.at(0).address);
        EXPECT_EQ(c.html, message.htmlBody);
        ASSERT_EQ(c.pictures, message.pictures.size());
        if (c.pictures) EXPECT_EQ(signature.string(), message.pictures[0].path);
        EXPECT_EQ("/tmp/a.pdf", message.attachments.at(0).path);
    }
}

// A mail's files are made new and the user's own: an old file or a link
// standing at the name is taken away, never written through, and both
// files go when the mail is done.
TEST(ReportMail, TheMailFilesAreMadeNewNeverThroughALinkAndRemovedAfter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    const std::filesystem::path victim = root / "victim.txt";
    {
        QFile v(QString::fromStdString(victim.string()));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("keep me");
    }
    const std::string pdf = (root / "20261228-CLERK-IN.PDF").string();
    const std::string jpg = (root / "20261228-CLERK-IN.JPG").string();
    std::filesystem::create_symlink(victim, pdf);
    {
        QFile old(QString::fromStdString(jpg));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    {
        const MailFiles files(pdf);
        files.reservePicture();
        for (const std::string& made : {pdf, jpg}) {
            SCOPED_TRACE(made);
            EXPECT_FALSE(std::filesystem::is_symlink(made));
            ASSERT_TRUE(std::filesystem::is_regular_file(made));
            EXPECT_EQ(0u, std::filesystem::file_size(made));
            EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                      std::filesystem::status(made).permissions());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pdf)));
    EXPECT_FALSE(std::filesystem::exists(jpg));
    QFile v(QString::fromStdString(victim.string()));
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("keep me"), v.readAll());
}

}  // namespace
}  // namespace torq::shell
