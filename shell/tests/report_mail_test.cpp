// The e-mail of a report run: its attachment name, question, timestamp and message.
#include "shell/report_mail.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace torq::shell
