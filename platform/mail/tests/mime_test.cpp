// The MIME text of a message: headers, encoded words, nesting and the
// refusal of anything that could add a header line.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "platform/mail/message.h"

using namespace torq::mail;

namespace {

// The valid message the tests start from: the one unchanged check of validateMessage accepts it,
// so a refusal elsewhere comes from what that test changed. The sender's domain matters too, since
// the tests of message and picture ids look for "@dealer.example" in them.
Message plainMessage() {
    Message m;
    m.from = {"Sales Desk", "sales@dealer.example"};
    m.to = {{"Ann Buyer", "ann@buyer.example"}};
    m.subject = "Inventory Report";
    m.textBody = "Hello";
    return m;
}

// The file is closed when `f` goes out of scope at the return, so its bytes are on disk before
// buildMime reads the path. `dir` removes its folder when it is destroyed and must therefore
// outlive the buildMime call.
std::string writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path.toStdString();
}

// The decoded text of RFC 2047 words joined by folding, for the checks below.
std::string decodeWords(const std::string& header) {
    std::string out;
    size_t at = 0;
    // The 10 is the length of the prefix "=?UTF-8?B?". Base64 has no question mark, so the first
    // "?=" after the prefix ends the word. For "=?UTF-8?B?SGk=?=" the end is found at 14, the four
    // characters "SGk=" decode to "Hi", and the search goes on at 16. Whatever stands between
    // words, folding included, is dropped, so a header without encoded words gives an empty
    // string.
    while ((at = header.find("=?UTF-8?B?", at)) != std::string::npos) {
        size_t end = header.find("?=", at + 10);
        out +=
            QByteArray::fromBase64(QByteArray::fromStdString(header.substr(at + 10, end - at - 10)))
                .toStdString();
        at = end + 2;
    }
    return out;
}

}  // namespace

// In the first case the ampersand of "&lt;" must not be escaped a second time, while the ampersand
// of the text itself becomes "&amp;".
TEST(MailMessage, HtmlTextsAreEscapedAndCarriageReturnsBecomeBreaks) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {{"<b>&", "&lt;b&gt;&amp;"},
                 {"say \"it's\"", "say &quot;it&#39;s&quot;"},
                 {"plain", "plain"}};
    for (const auto& c : cases) EXPECT_EQ(c.escaped, htmlEscaped(c.text)) << c.text;
    // One break per carriage return; line feeds stay.
    EXPECT_EQ("a<br>b<br><br>c\nd<br>\ne", htmlLineBreaks("a\rb\r\rc\nd\r\ne"));
    // Escaping has to come before the line breaks. The other way round, the inserted <br> would be
    // escaped as well and shown to the reader as text.
    EXPECT_EQ("&lt;br&gt;<br>", htmlLineBreaks(htmlEscaped("<br>\r")));
}

TEST(MailMessage, RefusesLineBreaksAndMalformedAddresses) {
    struct Case {
        const char* what;
        // Applied to a fresh plainMessage(), which has exactly one recipient, so to[0] exists for
        // the cases that change it.
        std::function<void(Message&)> change;
    };
    // The NUL case gives the length 3 explicitly. Built from the literal alone, the string would
    // stop at the NUL and hold just "a", which is a valid subject.
    const std::vector<Case> cases = {
        {"CR LF in subject", [](Message& m) { m.subject = "Report\r\nBcc: x@evil.example"; }},
        {"LF in subject", [](Message& m) { m.subject = "Report\nX-Header: 1"; }},
        {"CR in subject", [](Message& m) { m.subject = "Report\rX"; }},
        {"NUL in subject", [](Message& m) { m.subject = std::string("a\0b", 3); }},
        {"LF in sender name", [](Message& m) { m.from.name = "Sales\nBcc: x@evil.example"; }},
        {"LF in recipient name", [](Message& m) { m.to[0].name = "Ann\r\nBcc: x@e.example"; }},
        {"LF in Cc name",
         [](Message& m) {
             m.cc = {{"C\nD", "c@d.example"}};
         }},
        {"LF in Bcc address",
         [](Message& m) {
             m.bcc = {{"", "b@d.example\nRCPT"}};
         }},
        {"LF in sender address", [](Message& m) { m.from.address = "s@d.example\r\n"; }},
        {"no at sign", [](Message& m) { m.to[0].address = "ann.buyer.example"; }},
        {"no local part", [](Message& m) { m.to[0].address = "@buyer.example"; }},
        {"no domain", [](Message& m) { m.to[0].address = "ann@"; }},
        {"two at signs", [](Message& m) { m.to[0].address = "ann@x@buyer.example"; }},
        {"blank inside", [](Message& m) { m.to[0].address = "ann b@buyer.example"; }},
        {"angle bracket", [](Message& m) { m.to[0].address = "ann>@buyer.example"; }},
        {"comma list", [](Message& m) { m.to[0].address = "a@b.example,c@d.example"; }},
        {"no sender", [](Message& m) { m.from.address.clear(); }},
        {"no recipient", [](Message& m) { m.to.clear(); }},
    };
    for (const auto& c : cases) {
        // A new message for each case, so that one case's defect does not carry over and hide that
        // the next one is accepted.
        Message m = plainMessage();
        c.change(m);
        EXPECT_NE("", validateMessage(m)) << c.what;
        // buildMime refuses the same messages by itself, so a caller that did not ask
        // validateMessage first still gets no MIME text.
        EXPECT_THROW(buildMime(m), std::runtime_error) << c.what;
    }
    // The counter-check: without a change the message passes, so the refusals above are due to the
    // changes.
    EXPECT_EQ("", validateMessage(plainMessage()));
}

TEST(MailMessage, EncodesNonAsciiHeaderTextInShortWords) {
    EXPECT_EQ("Inventory Report", encodeHeaderText("Inventory Report"));
    // A short accented name; characters of two and three bytes after long runs of ASCII, where a
    // cut between words could fall inside a character; and plain ASCII that is too long for one
    // line. The last must be encoded too, because decodeWords returns nothing for unencoded text.
    for (const std::string& text :
         {std::string("Gérald Côté"), std::string(40, 'x') + "é" + std::string(60, 'y') + "€€€",
          std::string(2000, 'a')}) {
        std::string h = encodeHeaderText(text);
        EXPECT_EQ(text, decodeWords(h));
        size_t start = 0;
        // Measures each folded line without its CR LF against the 76 characters allowed to a line
        // with encoded words. `start` ends up behind the last CR LF.
        for (size_t end; (end = h.find("\r\n", start)) != std::string::npos; start = end + 2)
            EXPECT_LE(end - start, 76u);
        // The last line has no CR LF after it, so the loop does not measure it.
        EXPECT_LE(h.size() - start, 76u);
        // From the last character of the closing "?=" onwards there may be no line break: the
        // caller ends the header line, and a second break would end the header block early.
        EXPECT_EQ(std::string::npos, h.find_first_of("\r\n", h.find_last_of("?=")));
    }
}

TEST(MailMessage, HeadersNameSenderRecipientsSubjectDateAndIdButNeverBcc) {
    Message m = plainMessage();
    // A comma separates addresses and a quote ends a quoted name. This name holds both, so it must
    // come out in quotes with its inner quotes escaped by a backslash.
    m.to.push_back({"O'Neil, \"Jr\"", "jr@buyer.example"});
    m.cc = {{"", "cc@buyer.example"}};
    // Name and address both carry the word searched for below, in different case, so a leak of
    // either one is found.
    m.bcc = {{"Hidden", "hidden@buyer.example"}};
    m.subject = "Côté - Inventory Report";
    // Date and id are passed in here so that their header lines can be compared exactly; the next
    // test lets buildMime make them.
    std::string text = buildMime(m, "Mon, 28 Dec 2026 10:00:00 +0000", "abc@dealer.example");
    size_t headerEnd = text.find("\r\n\r\n");
    // The + 2 keeps the CR LF of the last header line, so each header can be looked for together
    // with its line end.
    std::string headers = text.substr(0, headerEnd + 2);
    EXPECT_NE(std::string::npos, headers.find("Date: Mon, 28 Dec 2026 10:00:00 +0000\r\n"));
    EXPECT_NE(std::string::npos, headers.find("From: \"Sales Desk\" <sales@dealer.example>\r\n"));
    EXPECT_NE(std::string::npos, headers.find("To: \"Ann Buyer\" <ann@buyer.example>,\r\n"
                                              " \"O'Neil, \\\"Jr\\\"\" <jr@buyer.example>\r\n"));
    EXPECT_NE(std::string::npos, headers.find("Cc: <cc@buyer.example>\r\n"));
    EXPECT_NE(std::string::npos, headers.find("Message-ID: <abc@dealer.example>\r\n"));
    EXPECT_NE(std::string::npos, headers.find("Subject: =?UTF-8?B?"));
    EXPECT_NE(std::string::npos, headers.find("MIME-Version: 1.0\r\n"));
    // The search covers the whole text and not just the headers, so the blind recipient may not
    // turn up in the body either.
    EXPECT_EQ(std::string::npos, text.find("hidden"));
    EXPECT_EQ(std::string::npos, text.find("Hidden"));
    // recipients() still lists the blind recipient, after To and Cc: the envelope needs the
    // address that the text leaves out.
    EXPECT_EQ((std::vector<std::string>{"ann@buyer.example", "jr@buyer.example", "cc@buyer.example",
                                        "hidden@buyer.example"}),
              m.recipients());
}

TEST(MailMessage, MadeDateAndMessageIdAreWellFormed) {
    // The CR LF put in front lets the very first header be found by the same "line break, name,
    // colon" search as the others, which cannot match in the middle of a line.
    std::string text = "\r\n" + buildMime(plainMessage());
    auto header = [&](const std::string& name) {
        // The + 2 steps over the CR LF, and the next line steps over the name, the colon and the
        // blank. For "Date" the value starts 6 characters after `at`.
        size_t at = text.find("\r\n" + name + ": ") + 2;
        size_t start = at + name.size() + 2;
        return text.substr(start, text.find("\r\n", start) - start);
    };
    QDateTime date = QDateTime::fromString(QString::fromStdString(header("Date")), Qt::RFC2822Date);
    EXPECT_TRUE(date.isValid()) << header("Date");
    std::string id = header("Message-ID");
    EXPECT_EQ('<', id.front());
    EXPECT_NE(std::string::npos, id.find("@dealer.example>"));
    // A second build of an equal message must get another id. The 12 is the length of "Message-ID:
    // ".
    EXPECT_NE(id, [] {
        std::string t = buildMime(plainMessage());
        size_t at = t.find("Message-ID: ");
        return t.substr(at + 12, t.find("\r\n", at) - at - 12);
    }());
}

TEST(MailMessage, NestsAlternativeRelatedAndMixedPartsWithCrlfLines) {
    QTemporaryDir dir;
    Message m = plainMessage();
    m.htmlBody = "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    // 3000 bytes make 4000 characters of base64, far beyond one line, so the line length check at
    // the end has something to catch.
    std::string id = m.addInlinePicture(writeFile(dir, "SIGNATURE.JPG", QByteArray(3000, '\xff')));
    m.addAttachment(writeFile(dir, "report.pdf", QByteArray("%PDF-1.4\n")));
    EXPECT_NE(std::string::npos, id.find("@dealer.example"));
    std::string text = buildMime(m);

    std::vector<std::string> order;
    for (const char* t : {"multipart/mixed", "multipart/alternative", "text/plain",
                          "multipart/related", "text/html", "image/jpeg", "application/pdf"})
        order.push_back(t);
    size_t at = 0;
    // Each search starts where the previous type was found, so the types must appear in exactly
    // this order: outer level before inner, plain text before HTML, the attachment last.
    for (const auto& t : order) {
        size_t next = text.find("Content-Type: " + t, at);
        ASSERT_NE(std::string::npos, next) << t;
        at = next;
    }
    EXPECT_NE(std::string::npos, text.find("Content-ID: <" + id + ">\r\n"));
    // The placeholder in the HTML has been replaced by the picture's id; left in place, it would
    // point to no part.
    EXPECT_EQ(std::string::npos, text.find("CONTENT_ID"));
    EXPECT_NE(std::string::npos, text.find("filename=\"report.pdf\""));
    // CR and LF may occur only as a pair, in this order. A CR as the last character of the text
    // fails as well.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n');
        }
    }
    // 998 characters, without the CR LF, is the most a mail line may have.
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        ASSERT_LE(end - start, 998u);
}

TEST(MailMessage, SimplerMessagesLeaveOutTheEmptyLevels) {
    Message m = plainMessage();
    std::string textOnly = buildMime(m);
    EXPECT_NE(std::string::npos, textOnly.find("Content-Type: text/plain; charset=UTF-8"));
    EXPECT_EQ(std::string::npos, textOnly.find("multipart/"));
    // With HTML but no picture and no file, just the alternative level is added.
    m.htmlBody = "<P>Hi</P>";
    std::string both = buildMime(m);
    EXPECT_NE(std::string::npos, both.find("Content-Type: multipart/alternative"));
    EXPECT_EQ(std::string::npos, both.find("multipart/mixed"));
    EXPECT_EQ(std::string::npos, both.find("multipart/related"));
}

TEST(MailMessage, UnreadablePictureOrAttachmentIsAnError) {
    Message m = plainMessage();
    // Adding a missing file raises no error; it shows when buildMime runs.
    m.addAttachment("/nonexistent/folder/report.pdf");
    EXPECT_THROW(buildMime(m), std::runtime_error);
    Message p = plainMessage();
    p.htmlBody = "<IMG SRC=\"cid:CONTENT_ID\">";
    p.addInlinePicture("/nonexistent/folder/SIGNATURE.JPG");
    EXPECT_THROW(buildMime(p), std::runtime_error);
}

TEST(MailMessage, NonAsciiFileNamesArePercentEncoded) {
    QTemporaryDir dir;
    Message m = plainMessage();
    m.addAttachment(writeFile(dir, "relevé \"1\".pdf", QByteArray("x")));
    std::string text = buildMime(m);
    // Percent encoding works on the UTF-8 bytes: é becomes %C3%A9, the blank %20 and each quote
    // %22, so no quote in the name can end the parameter early.
    EXPECT_NE(std::string::npos, text.find("filename*=UTF-8''relev%C3%A9%20%221%22.pdf"));
}
